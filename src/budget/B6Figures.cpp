#include "budget/B6Figures.h"

#include <QDir>

#include "platform/Workbook.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::budget {

namespace {

// The account codes of a slot, as conditions on the line's `LogCode` (text ranges stand for "begins
// with": a code from "65" up to, not including, "66" is one that begins with "65").
const char* const kClass2 = "k.LogCode >= '2' AND k.LogCode < '3'";
const char* const kClass6 = "k.LogCode >= '6' AND k.LogCode < '7'";
const char* const kClass7 = "k.LogCode >= '7' AND k.LogCode < '8'";
const char* const k6002 = "k.LogCode >= '60' AND k.LogCode < '61' AND substr(k.LogCode, 4, 2) = '02'";
const char* const k65 = "k.LogCode >= '65' AND k.LogCode < '66'";
const char* const k66 = "k.LogCode >= '66' AND k.LogCode < '67'";
const char* const kSales = "(k.LogCode >= '70' AND k.LogCode < '72' OR k.LogCode >= '73' AND k.LogCode < '74')";

struct SlotColumn {
    int slot;
    QString condition;
    bool net;  // class 7: always the net amount
};

}  // namespace

B6Totals ComputeB6Totals(Database& db, const EdraRec& company) {
    const auto l1 = [](const char* s) { return QString::fromLatin1(s); };
    const QList<SlotColumn> columns = {
        {20, l1(kClass2), false},
        {60, l1(k6002), false},
        {65, l1(k65), false},
        {66, l1(k66), false},
        {61, QStringLiteral("%1 AND NOT (%2) AND NOT (k.LogCode >= '65' AND k.LogCode < '67')").arg(l1(kClass6), l1(k6002)), false},
        {70, l1(kSales), true},
        {79, QStringLiteral("%1 AND NOT %2").arg(l1(kClass7), l1(kSales)), true},
    };
    // Classes 2 and 6 of a company outside VAT take the gross; a fixed choice between two columns.
    const QString amount26 = company.NoFPA == 1 ? QStringLiteral("k.TotalAxia") : QStringLiteral("k.KathariAxia");
    // One aggregate over the year's lines, a column per slot, each line with its document's sign;
    // lines of other classes meet no condition. (Sums by condition rather than GROUP BY slot: no
    // sort of every line by its slot.)
    QStringList sums;
    for (const SlotColumn& c : columns)
        sums << QStringLiteral("SUM(CASE WHEN %1 THEN CASE WHEN c.Prosimo = '-' THEN -%2 ELSE %2 END END)")
                    .arg(c.condition, c.net ? QStringLiteral("k.KathariAxia") : amount26);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 p LEFT JOIN %4 c ON c.Code = p.ParCatType JOIN %3 k ON k.ParAA = p.AA "
                       "WHERE p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ?")
            .arg(sums.join(QStringLiteral(", ")), db.qualified(Scope::Year, QStringLiteral("Parastat")),
                 db.qualified(Scope::Year, QStringLiteral("Kiniseis")), db.qualified(Scope::Shared, QStringLiteral("ParCat")));
    B6Totals totals;
    db.forEach(sql, {company.CurrentXrisiCode, company.XrisiStartDate.str(), company.XrisiEndDate.str()}, [&](const Row& r) {
        for (int i = 0; i < columns.size(); ++i) totals.AddB6Amounts(columns[i].slot, greek::roundShown(r.number(i), 2));
        return false;
    });
    return totals;
}

xlsx::Workbook B6Workbook(const EdraRec& c, const B6Totals& t) {
    xlsx::Workbook wb;
    const int s = wb.addSheet(QStringLiteral("Αποτελέσματα"));
    const int year = c.XrisiEndDate.str().left(4).toInt();
    const xlsx::CellStyle title{true, 12, false, false, {}};
    const xlsx::CellStyle bold{true, 0, false, false, {}};
    const xlsx::CellStyle heading{true, 0, true, false, {}};
    const xlsx::CellStyle amount{false, 0, false, false, QStringLiteral("#,##0.00")};

    wb.text(s, 0, 0, QStringLiteral("Χρηματοοικονομικές Καταστάσεις περιόδου ") + c.XrisiEndDate.str().left(4), title);
    wb.text(s, 1, 0, companyPrintName(c.CompanyName, c.LastNameA, c.Name), bold);
    wb.text(s, 2, 0, QStringLiteral("Κατάσταση αποτελεσμάτων"), bold);
    wb.text(s, 2, 1, QString::number(year - 1), heading);
    wb.text(s, 2, 2, QString::number(year), heading);

    // Rows 4 to 12 (sheet rows 3 to 11): the figure, negated for the expense slots; a slot that
    // sums to 0 is an empty cell. Column A says what each figure sums.
    struct Figure {
        int row;
        int slot;
        int sign;
        const char* label;
    };
    static const Figure figures[] = {
        {3, 70, +1, "Πωλήσεις (λογαριασμοί 70, 71, 73)"},
        {6, 20, -1, "Αγορές (ομάδα 2)"},
        {7, 60, -1, "Παρεπόμενες παροχές και έξοδα προσωπικού (λογαριασμοί 60.02)"},
        {8, 66, -1, "Αποσβέσεις (λογαριασμοί 66)"},
        {9, 61, -1, "Λοιπά έξοδα (ομάδα 6)"},
        {10, 79, +1, "Λοιπά έσοδα (ομάδα 7)"},
        {11, 65, -1, "Τόκοι και έξοδα δανείων (λογαριασμοί 65)"},
    };
    for (const Figure& f : figures) {
        wb.text(s, f.row, 0, QString::fromUtf8(f.label));
        const double v = t[f.slot];
        if (v == 0) wb.text(s, f.row, 1, QString());
        else wb.number(s, f.row, 1, f.sign * v, amount);
    }

    wb.text(s, 21, 0,
            QStringLiteral("1. Διεύθυνση : ") + c.Odos.str() + QLatin1Char(' ') + c.Arithmos.str() + QStringLiteral(", ") +
                c.TK.str() + QStringLiteral(", ") + c.Dhmos.str());
    wb.text(s, 23, 0, QStringLiteral("2. Αριθμός μητρώου ΓΕ.ΜΗ. : ") + c.KatDhmos.str().mid(40, 20));
    wb.columnWidth(s, 0, 0, 60);
    wb.columnWidth(s, 1, 2, 16);
    return wb;
}

QString B6WorkbookPath(const EdraRec& c) {
    const QString base = QDir(paths::dataRoot()).filePath(QStringLiteral("Apotelesmata"));
    return paths::inside(base, c.AFM.str() + QStringLiteral("_Entypo_B6_") + c.XrisiDescr + QStringLiteral(".xlsx"));
}

QString B6PathRefusedMessage(const QString& xrisiDescr) {
    return QStringLiteral("Η περιγραφή της χρήσης \"%1\" δεν μπορεί να γίνει μέρος ονόματος αρχείου μέσα στο φάκελο "
                          "\"Apotelesmata\". Διορθώστε την περιγραφή της χρήσης και ξαναδοκιμάστε.")
        .arg(xrisiDescr);
}

bool acEntypoB6Execute(QWidget* parent) {
    const EdraRec& c = session().CurrentCompany;
    if (c.CurrentXrisiCode <= 0 || c.XrisiStartDate.isEmpty() || c.XrisiEndDate.isEmpty()) return false;
    const QString path = B6WorkbookPath(c);
    if (path.isEmpty()) {
        Dialogs::error(B6PathRefusedMessage(c.XrisiDescr), parent);
        return false;
    }
    QString error;
    bool written = false;
    try {
        WaitCursor wait;
        written = B6Workbook(c, ComputeB6Totals(dmTables().db(), c)).save(path, error);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
        return false;
    }
    if (!written) {
        Dialogs::error(error, parent);
        return false;
    }
    xlsx::showWrittenWorkbook(path, parent);
    return true;
}

}  // namespace vlt::budget
