#include "budget/B6Figures.h"

#include <QDir>

#include "books/BookExcel.h"
#include "books/Workbook.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::budget {

namespace {

// The slot of a line by its account code, and its amount (gross for classes 2 and 6 of a company
// outside VAT, bound as the first value), with the document's sign. Lines of other classes are
// left out by the WHERE clause.
const char* const kSlot =
    "CASE substr(k.LogCode, 1, 1) "
    "WHEN '2' THEN 20 "
    "WHEN '6' THEN CASE substr(k.LogCode, 1, 2) "
    "  WHEN '60' THEN CASE substr(k.LogCode, 4, 2) WHEN '02' THEN 60 ELSE 61 END "
    "  WHEN '65' THEN 65 WHEN '66' THEN 66 ELSE 61 END "
    "ELSE CASE substr(k.LogCode, 1, 2) WHEN '70' THEN 70 WHEN '71' THEN 70 WHEN '73' THEN 70 ELSE 79 END END";
const char* const kAmount =
    "CASE WHEN ? = 1 AND substr(k.LogCode, 1, 1) <> '7' THEN k.TotalAxia ELSE k.KathariAxia END";

}  // namespace

B6Totals ComputeB6Totals(Database& db, const EdraRec& company) {
    B6Totals totals;
    // Summed per slot and document type first, so that each type's sign is looked up once.
    const QString sql =
        QStringLiteral("SELECT g.slot, SUM(CASE WHEN c.Prosimo = '-' THEN -g.amount ELSE g.amount END) FROM "
                       "(SELECT %4 AS slot, p.ParCatType AS type, SUM(%5) AS amount "
                       " FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                       " WHERE p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ? "
                       "   AND substr(k.LogCode, 1, 1) IN ('2', '6', '7') "
                       " GROUP BY slot, p.ParCatType) g "
                       "LEFT JOIN %3 c ON c.Code = g.type GROUP BY g.slot")
            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                 db.qualified(Scope::Shared, QStringLiteral("ParCat")), QLatin1String(kSlot), QLatin1String(kAmount));
    db.forEach(sql,
               {company.NoFPA == 1 ? 1 : 0, company.CurrentXrisiCode, company.XrisiStartDate.str(),
                company.XrisiEndDate.str()},
               [&](const Row& r) {
                   totals.AddB6Amounts(int(r.integer(0)), Round2(r.number(1)));
                   return true;
               });
    return totals;
}

books::Workbook B6Workbook(const EdraRec& c, const B6Totals& t) {
    books::Workbook wb;
    const int s = wb.addSheet(QStringLiteral("Αποτελέσματα"));
    const int year = c.XrisiEndDate.str().left(4).toInt();
    const books::CellStyle title{true, 12, false, false, {}};
    const books::CellStyle bold{true, 0, false, false, {}};
    const books::CellStyle heading{true, 0, true, false, {}};
    const books::CellStyle amount{false, 0, false, false, QStringLiteral("#,##0.00")};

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
    books::openWorkbook(path);
    return true;
}

}  // namespace vlt::budget
