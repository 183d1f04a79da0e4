#include "budget/B6Figures.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/Workbook.h"
#include "core/DocumentTypeFacts.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DamageNotice.h"
#include "core/PeriodReader.h"
#include "core/Records.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::budget {

namespace {

// The slot of a line by its account code (`LogCode`, compared as SQLite compares texts: by their
// bytes), or 0 for a code that counts nowhere: class 2; 60.02 (a code of 60 whose fourth and
// fifth characters are "02"); 65; 66; the other class 6; 70, 71, 73; the other class 7.
int b6Slot(QByteArrayView code) {
    if (code.isEmpty()) return 0;
    const char c = code[0], d = code.size() > 1 ? code[1] : '\0';
    if (c == '2') return 20;
    if (c == '6') {
        if (d == '5' || d == '6') return d == '5' ? 65 : 66;
        if (d != '0') return 61;
        // The fourth and fifth characters: the bytes when the third is a character of one byte.
        const bool fifth02 = code.size() > 2 && uchar(code[2]) >= 0x80
                                 ? QString::fromUtf8(code).mid(3, 2) == QLatin1String("02")
                                 : code.size() >= 5 && code[3] == '0' && code[4] == '2';
        return fifth02 ? 60 : 61;
    }
    if (c == '7') return d == '0' || d == '1' || d == '3' ? 70 : 79;
    return 0;
}

}  // namespace

B6Totals ComputeB6Totals(Database& db, const EdraRec& company) {
    // The documents of the active fiscal year dated inside it, each with its branch and its sign
    // (-1 for a type whose Prosimo is "-"), then their lines of classes 2, 6 and 7, through the
    // period reader.
    const DocumentTypeTable typeFacts(db);
    struct Document {
        bool branched;  // a branch is set; the documents without come first
        qint64 branch;
        double sign;
    };
    std::vector<Document> docs;
    PeriodReader reader(db, PeriodChoice{company.XrisiStartDate.str(), company.XrisiEndDate.str(), company.CurrentXrisiCode, std::nullopt});
    reader.readDocuments(QStringLiteral("p.CompYpokCode IS NOT NULL, p.CompYpokCode, p.ParCatType"), [&](const Row& r) {
        docs.push_back({r.integer(2) != 0, r.integer(3), double(typeFacts.of(r.utf8(4)).sign)});
        return true;
    });
    // Each counted line's signed amount: classes 2 and 6 of a company outside VAT take the gross,
    // class 7 and the others the net.
    struct Amount {
        quint32 doc;
        int slot;
        qint64 number;
        double value;
    };
    std::vector<Amount> amounts;
    const bool gross = company.NoFPA == 1;
    reader.readLines(
        QStringLiteral("k.LogCode, k.KathariAxia, k.TotalAxia"),
        [&](const Row& r, size_t doc) {
            const int slot = b6Slot(r.utf8(2));
            if (slot == 0) return;
            const double amount = gross && slot != 70 && slot != 79 ? r.number(4) : r.number(3);
            amounts.push_back({quint32(doc), slot, r.integer(1), docs[doc].sign * amount});
        },
        QStringLiteral("k.LogCode >= '2' AND k.LogCode < '3' OR k.LogCode >= '6' AND k.LogCode < '8'"), LineAmounts{3, 4});
    // Summed branch by branch, each branch's documents in key order and their lines by number
    // (the order of the year's index of fiscal year and branch, which the sums have always
    // followed, so that every bit of a sum stays as it was); each slot's sum is taken to the cent
    // (the lines are stored to the cent, so only floating-point noise goes, and a slot whose lines
    // cancel out sums to exactly 0).
    const auto inOrder = [&](const Amount& a, const Amount& b) {
        const Document &x = docs[a.doc], &y = docs[b.doc];
        return std::tuple(x.branched, x.branch, a.doc, a.number) < std::tuple(y.branched, y.branch, b.doc, b.number);
    };
    if (!std::is_sorted(amounts.begin(), amounts.end(), inOrder)) std::stable_sort(amounts.begin(), amounts.end(), inOrder);
    std::array<double, 1000> sums{};
    for (const Amount& a : amounts) sums[size_t(a.slot)] += a.value;
    B6Totals totals;
    totals.damage = reader.damage().message(db);
    for (const int slot : {20, 60, 65, 66, 61, 70, 79}) totals.AddB6Amounts(slot, greek::roundShown(sums[size_t(slot)], 2));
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
    QString damage;
    try {
        WaitCursor wait;
        const B6Totals totals = ComputeB6Totals(dmTables().db(), c);
        damage = totals.damage;
        written = B6Workbook(c, totals).save(path, error);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
        return false;
    }
    showDamage(damage, parent);
    if (!written) {
        Dialogs::error(error, parent);
        return false;
    }
    xlsx::showWrittenWorkbook(path, parent);
    return true;
}

}  // namespace vlt::budget
