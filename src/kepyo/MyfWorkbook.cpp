/*
 * Turns a written MYF XML file into a spreadsheet workbook. myfWorkbookLayout builds the sheets
 * with their headings, fillMyfWorkbook reads the file's revenue, expense, cashregister and
 * otherExpenses elements into rows, and saveMyfWorkbook writes the xlsx. The export functions run
 * these three in that order and then open the result. MyfSheets is an in-memory grid keyed by
 * 1-based row and column that both the layout and the filling write into, and saving shifts every
 * cell to 0-based. The layout must come before filling, because Filler finds its sheets by these
 * names.
 */
#include "kepyo/MyfWorkbook.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

#include "platform/Workbook.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace vlt::kepyo {

// These names are the keys Filler passes to sheetOf, so the layout and the filling must both use
// these functions.
QString revenueSheetName() { return QStringLiteral("ΜΥΦ-ΕΣΟΔΑ"); }
QString expenseSheetName() { return QStringLiteral("ΜΥΦ-ΕΞΟΔΑ"); }
QString registerSheetName() { return QStringLiteral("Ταμειακές Μηχανές"); }

// ---- MyfSheets --------------------------------------------------------------------------------

int MyfSheets::addSheet(const QString& name) {
    // The returned index is what every other MyfSheets call takes. Names are not checked for
    // duplicates, and sheetOf returns the first match.
    m_sheets.push_back(Sheet{name, {}});
    return int(m_sheets.size()) - 1;
}

// Linear search that returns -1 when the name is absent, as the register sheet is in the layout up
// to 2014.
int MyfSheets::sheetOf(const QString& name) const {
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name == name) return int(i);
    return -1;
}

void MyfSheets::setText(int sheet, int row, int col, const QString& text, bool heading) {
    // operator[] creates a missing cell. Resetting to Cell{} clears the number fields, so a cell
    // holds either text or a number, never both. The sheet must be an index returned by addSheet.
    Cell& c = m_sheets[size_t(sheet)].cells[{row, col}];
    c = Cell{};
    c.text = text;
    c.heading = heading;
}

void MyfSheets::setNumber(int sheet, int row, int col, double value, bool whole) {
    Cell& c = m_sheets[size_t(sheet)].cells[{row, col}];
    c = Cell{};
    c.isNumber = true;
    c.number = value;
    c.whole = whole;
}

// The current value counts as 0 when the cell is missing or holds text, so adding onto a text cell
// replaces the text. For example, 100 then 50 gives 150. The whole flag comes from the last call.
void MyfSheets::addNumber(int sheet, int row, int col, double value, bool whole) {
    setNumber(sheet, row, col, number(sheet, row, col) + value, whole);
}

const MyfSheets::Cell* MyfSheets::cell(int sheet, int row, int col) const {
    const auto& cells = m_sheets[size_t(sheet)].cells;
    const auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
}

QString MyfSheets::text(int sheet, int row, int col) const {
    const Cell* c = cell(sheet, row, col);
    if (!c) return {};
    if (!c->isNumber) return c->text;
    // Whole numbers are cut to an integer (3.0 gives "3"); all other numbers are written with two
    // decimals by the greek formatter.
    return c->whole ? QString::number(qint64(c->number)) : greek::formatFixed(c->number, 2, false);
}

double MyfSheets::number(int sheet, int row, int col) const {
    const Cell* c = cell(sheet, row, col);
    return c && c->isNumber ? c->number : 0;
}

// ---- Layout -----------------------------------------------------------------------------------

namespace {

// Rows and columns here are 1-based; saveMyfWorkbook subtracts 1 from each.
constexpr int kFirstPartyRow = 6;     // customers' and suppliers' rows
constexpr int kTotalsRow = 2;         // uncoded cash registers, other expenses
constexpr int kFirstRegisterRow = 5;  // coded cash registers

// An empty title leaves its column blank. This is how the gap between the normal and the credit
// groups is made.
void headings(MyfSheets& s, int sheet, int row, int firstCol, const QStringList& titles) {
    for (int i = 0; i < titles.size(); ++i)
        if (!titles[i].isEmpty()) s.setText(sheet, row, firstCol + i, titles[i], true);
}

}  // namespace

MyfSheets myfWorkbookLayout(bool layout2015) {
    MyfSheets s;
    const QStringList figures = {QStringLiteral("Καθαρή Αξία"), QStringLiteral("Φ.Π.Α."), QStringLiteral("Πλήθος Παραστατικών"),
                                 QStringLiteral("Ημερομηνία Τελευταίου")};
    const QString normal = QStringLiteral("Κανονικά Παραστατικά");
    const QString credit = QStringLiteral("Πιστωτικά Παραστατικά");

    const int rev = s.addSheet(revenueSheetName());
    s.setText(rev, 1, 2, QStringLiteral("Μ.Υ.Φ. - Έσοδα ανά Πελάτη"), true);
    // The label sits at row 2, column 2, and Filler sums the cash-register amount and VAT into
    // columns 3 and 4 of that row.
    s.setText(rev, kTotalsRow, 2,
              layout2015 ? QStringLiteral("Ταμειακές μηχανές χωρίς κωδικό :") : QStringLiteral("Ταμειακές μηχανές (λιανικές πωλήσεις) :"),
              true);
    s.setText(rev, 4, 3, normal, true);
    s.setText(rev, 4, 8, credit, true);
    // AFM is at column 2, the normal figures at 3–6, a gap at 7 and the credit figures at 8–11.
    // These match the 3 and 8 that Filler::revenue picks.
    headings(s, rev, 5, 2, QStringList{QStringLiteral("Α.Φ.Μ.")} + figures + QStringList{QString()} + figures);

    const int exp = s.addSheet(expenseSheetName());
    s.setText(exp, 1, 2, QStringLiteral("Μ.Υ.Φ. - Έξοδα ανά Προμηθευτή"), true);
    s.setText(exp, kTotalsRow, 2, QStringLiteral("Λοιπά έξοδα :"), true);
    s.setText(exp, 4, 4, normal, true);
    s.setText(exp, 4, 9, credit, true);
    // The extra "Υπόχρεος" column at 3 shifts the figures to 4–7 and 9–12, matching the 4 and 9 in
    // Filler::expense.
    headings(s, exp, 5, 2,
             QStringList{QStringLiteral("Α.Φ.Μ."), QStringLiteral("Υπόχρεος")} + figures + QStringList{QString()} + figures);

    // Without this sheet, sheetOf returns -1 and Filler sums every cash register into the revenue
    // totals row.
    if (layout2015) {
        const int reg = s.addSheet(registerSheetName());
        s.setText(reg, 1, 2, QStringLiteral("Ταμειακές Μηχανές με Κωδικό"), true);
        headings(s, reg, 4, 2, {QStringLiteral("Κωδικός Ταμειακής Μηχανής"), QStringLiteral("Καθαρή Αξία"), QStringLiteral("Φ.Π.Α.")});
    }
    return s;
}

// ---- Filling from the file -----------------------------------------------------------------------

namespace {

using Fields = QHash<QString, QString>;

// The child elements of the current element, by name, up to its end.
Fields readFields(QXmlStreamReader& xml) {
    Fields f;
    while (xml.readNextStartElement()) f.insert(xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements));
    return f;
}

// "yyyy-mm-dd" as "dd/mm/yyyy".
QString shownDate(const QString& d) { return d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4); }

class Filler {
public:
    // m_reg is -1 when the layout has no register sheet.
    Filler(MyfSheets& s, bool layout2015)
        : m_s(s), m_layout2015(layout2015), m_rev(s.sheetOf(revenueSheetName())), m_exp(s.sheetOf(expenseSheetName())),
          m_reg(s.sheetOf(registerSheetName())) {}

    void revenue(const Fields& f) {
        const int row = partyRow(m_revRows, m_nextRev, f.value(QStringLiteral("afm")));
        // Any note other than "normal", including a missing note, is counted as credit.
        const int c = f.value(QStringLiteral("note")) == QLatin1String("normal") ? 3 : 8;
        figures(m_rev, row, c, f);
    }
    void expense(const Fields& f) {
        const int row = partyRow(m_expRows, m_nextExp, f.value(QStringLiteral("afm")));
        // This only sets the marker; a later entry for the same AFM never clears it.
        if (f.value(QStringLiteral("nonObl")) == QLatin1String("1")) m_s.setText(m_exp, row, 3, QStringLiteral("OXI"));
        const int c = f.value(QStringLiteral("note")) == QLatin1String("normal") ? 4 : 9;
        figures(m_exp, row, c, f);
    }
    void cashRegister(const Fields& f) {
        const QString code = f.value(QStringLiteral("cashreg_id"));
        // Each coded register takes a new row, even when a code repeats, and its values are set
        // rather than added.
        if (m_layout2015 && !code.isEmpty() && m_reg >= 0) {
            m_s.setText(m_reg, m_nextRegister, 2, code);
            m_s.setNumber(m_reg, m_nextRegister, 3, amount(f, "amount"));
            m_s.setNumber(m_reg, m_nextRegister, 4, amount(f, "tax"));
            ++m_nextRegister;
            return;
        }
        // Uncoded registers, and every register in the layout up to 2014, are summed into the
        // revenue sheet's row 2.
        m_s.addNumber(m_rev, kTotalsRow, 3, amount(f, "amount"));
        m_s.addNumber(m_rev, kTotalsRow, 4, amount(f, "tax"));
    }
    void otherExpenses(const Fields& f) {
        m_s.addNumber(m_exp, kTotalsRow, 3, amount(f, "amount"));
        m_s.addNumber(m_exp, kTotalsRow, 4, amount(f, "tax"));
    }

private:
    // The party's row: the one that already holds its AFM, else the next free one.
    int partyRow(QHash<QString, int>& rows, int& next, const QString& afm) {
        // Rows are kept per AFM, separately for each sheet. All entries with an empty AFM share
        // one row.
        auto it = rows.constFind(afm);
        if (it != rows.cend()) return *it;
        const int row = next++;
        rows.insert(afm, row);
        return row;
    }
    static double amount(const Fields& f, const char* name) {
        const QString v = f.value(QString::fromLatin1(name));
        // A missing or empty value counts as 0. A malformed value raises ConversionError, which
        // fillMyfWorkbook catches.
        return v.isEmpty() ? 0 : greek::toDoubleOrThrow(v);
    }
    // AFM, then amount, tax, invoices and date from column c on; the figures add up.
    void figures(int sheet, int row, int c, const Fields& f) {
        m_s.setText(sheet, row, 2, f.value(QStringLiteral("afm")));
        m_s.addNumber(sheet, row, c, amount(f, "amount"));
        m_s.addNumber(sheet, row, c + 1, amount(f, "tax"));
        const QString invoices = f.value(QStringLiteral("invoices"));
        m_s.addNumber(sheet, row, c + 2, invoices.isEmpty() ? 0 : double(greek::toIntOrThrow(invoices)), true);
        const QString date = f.value(QStringLiteral("date"));
        // Dates that are not 10 characters are skipped. A later date overwrites an earlier one, so
        // the row shows the last date read.
        if (date.size() == 10) m_s.setText(sheet, row, c + 3, shownDate(date));
    }

    MyfSheets& m_s;
    bool m_layout2015;
    int m_rev, m_exp, m_reg;
    QHash<QString, int> m_revRows, m_expRows;
    // The next free row on each sheet; parties start at row 6 and coded registers at row 5.
    int m_nextRev = kFirstPartyRow, m_nextExp = kFirstPartyRow, m_nextRegister = kFirstRegisterRow;
};

}  // namespace

bool fillMyfWorkbook(const QString& myfFile, bool layout2015, MyfSheets& sheets, QString& error) {
    QFile f(myfFile);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου \"%1\".").arg(myfFile);
        return false;
    }
    QXmlStreamReader xml(&f);
    Filler fill(sheets, layout2015);
    try {
        while (!xml.atEnd()) {
            // Unknown elements are skipped, but readNext still enters their children, so nested
            // known elements are filled too. Known elements are consumed whole by readFields.
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QStringView name = xml.name();
            if (name == u"revenue") fill.revenue(readFields(xml));
            else if (name == u"expense") fill.expense(readFields(xml));
            else if (name == u"cashregister") fill.cashRegister(readFields(xml));
            else if (name == u"otherExpenses") fill.otherExpenses(readFields(xml));
        }
    } catch (const greek::ConversionError& e) {
        // A conversion error stops the filling, and the sheets keep whatever rows were filled
        // before it.
        error = e.message();
        return false;
    }
    // Malformed XML makes atEnd true and ends the loop, so the parse error is reported here.
    if (xml.hasError()) {
        error = QStringLiteral("Το αρχείο \"%1\" δεν είναι αρχείο ΜΥΦ (%2).").arg(myfFile, xml.errorString());
        return false;
    }
    return true;
}

bool saveMyfWorkbook(const MyfSheets& sheets, const QString& path, QString& error) {
    xlsx::Workbook wb;
    xlsx::CellStyle heading;
    heading.bold = true;
    xlsx::CellStyle amount;
    // Only fractional amounts get this format; whole numbers such as invoice counts keep the
    // default style.
    amount.numberFormat = QStringLiteral("#,##0.00");
    for (int s = 0; s < sheets.sheetCount(); ++s) {
        const int sheet = wb.addSheet(sheets.sheetName(s));
        wb.columnWidth(sheet, 1, 1, 14);
        wb.columnWidth(sheet, 2, 12, 16);
        for (const auto& [at, c] : sheets.cells(s)) {
            // Converts MyfSheets' 1-based coordinates to the workbook's 0-based ones.
            const int row = at.first - 1, col = at.second - 1;
            if (c.isNumber) wb.number(sheet, row, col, c.number, c.whole ? xlsx::CellStyle{} : amount);
            else wb.text(sheet, row, col, c.text, c.heading ? heading : xlsx::CellStyle{});
        }
    }
    return wb.save(path, error);
}

QString myfWorkbookPath(const QString& companyAfm) {
    return paths::inside(paths::workFolder(), companyAfm + QStringLiteral("_MYF.xlsx"));
}

namespace {

bool exportMyf(const QString& myfFile, const QString& companyAfm, bool layout2015, QString& error) {
    const QString path = myfWorkbookPath(companyAfm);
    // An empty path is treated as a file that cannot be written.
    if (path.isEmpty()) {
        error = QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\".").arg(companyAfm + QStringLiteral("_MYF.xlsx"));
        return false;
    }
    MyfSheets sheets = myfWorkbookLayout(layout2015);
    if (!fillMyfWorkbook(myfFile, layout2015, sheets, error)) return false;
    if (!saveMyfWorkbook(sheets, path, error)) return false;
    // Opening the file comes after saving, so the workbook exists on disk even when this returns
    // false.
    if (!shell::open(QUrl::fromLocalFile(path))) {
        error = QStringLiteral("Το αρχείο \"%1\" δημιουργήθηκε, αλλά δεν βρέθηκε πρόγραμμα που να το ανοίγει.").arg(path);
        return false;
    }
    return true;
}

}  // namespace

// Uses the layout up to 2014, with no register sheet.
bool ExportMyfToExcel(const QString& myfFile, const QString& companyAfm, QString& error) {
    return exportMyf(myfFile, companyAfm, false, error);
}

bool ExportMyfToExcel2015(const QString& myfFile, const QString& companyAfm, QString& error) {
    return exportMyf(myfFile, companyAfm, true, error);
}

}  // namespace vlt::kepyo
