/*
 * Writes the book grids into .xlsx workbooks through libxlsxwriter. makeFormats creates one set of
 * formats per workbook, and every sheet shares them. writeSheet lays out one grid per worksheet:
 * three header rows, the amount titles in sheet row 5, grid row r in sheet row r + 5. It widens
 * each column to the longest text or amount written there. WriteBookWorkbook passes the sheet loop
 * to xlsx::writeWorkbookFile, and the path helpers build the file names from shown or stored
 * dates.
 */
#include "books/BookExcel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

#include "platform/Workbook.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt::books {

namespace {

// "dd/mm/yyyy" becomes "ddmmyyyy" for the file name.
QString digits(const QString& shownDate) { return QString(shownDate).remove(QLatin1Char('/')); }

// The data root's "Books/" + year, where year is the four digits the callers cut from the start
// date.
QString booksFolder(const QString& year) { return QDir(paths::dataRoot()).filePath(QStringLiteral("Books/") + year); }

QByteArray utf8(QStringView s) { return s.toUtf8(); }

// The formats of one workbook.
struct Formats {
    lxw_format* title = nullptr;
    lxw_format* company = nullptr;
    lxw_format* heading = nullptr;
    lxw_format* number = nullptr;
    // Indexed by kindIndex: 0 document and other rows, 1 month total, 2 progressive.
    lxw_format* text[3] = {};    // plain, month total, progressive
    lxw_format* amount[3] = {};  // the same, with the rows' borders
};

// Index 0 is left plain, with only the number format on amounts. Indices 1 and 2 get a fill and
// bold on both, and a border on the amount format only: thin for the month total, double for the
// progressive row.
Formats makeFormats(lxw_workbook* wb) {
    Formats f;
    f.title = workbook_add_format(wb);
    format_set_bold(f.title);
    format_set_font_size(f.title, 12);
    format_set_align(f.title, LXW_ALIGN_CENTER);
    f.company = workbook_add_format(wb);
    format_set_bold(f.company);
    format_set_font_size(f.company, 10);
    f.heading = workbook_add_format(wb);
    format_set_bold(f.heading);
    format_set_text_wrap(f.heading);
    format_set_align(f.heading, LXW_ALIGN_CENTER);
    // The entries at index 0 are never read, since only k > 0 uses them.
    const lxw_color_t fills[3] = {0, 0xE4DFEC, 0xEBF1DE};
    const uint8_t borders[3] = {0, LXW_BORDER_THIN, LXW_BORDER_DOUBLE};
    for (int k = 0; k < 3; ++k) {
        f.text[k] = workbook_add_format(wb);
        f.amount[k] = workbook_add_format(wb);
        format_set_num_format(f.amount[k], "#,##0.00");
        if (k > 0) {
            format_set_bg_color(f.text[k], fills[k]);
            format_set_bg_color(f.amount[k], fills[k]);
            format_set_bold(f.text[k]);
            format_set_bold(f.amount[k]);
            format_set_border(f.amount[k], borders[k]);
        }
    }
    return f;
}

// Every kind other than month total and progressive (document, branch total, carried forward)
// takes the plain formats.
int kindIndex(RowKind kind) {
    if (kind == RowKind::MonthTotal) return 1;
    if (kind == RowKind::Progressive) return 2;
    return 0;
}

// `WriteMonthlySheetTitle` / `WriteJournalSheetTitle` and the rows of one grid.
bool writeSheet(lxw_workbook* wb, const Formats& f, const ExcelSheet& s, const ExcelCompany& c, bool a3) {
    // Null when the writer refuses the sheet name; the whole workbook then fails.
    lxw_worksheet* ws = workbook_add_worksheet(wb, utf8(s.name).constData());
    if (!ws) return false;
    worksheet_set_landscape(ws);
    // The writer's paper codes: 9 is A4, 8 is A3.
    worksheet_set_paper(ws, a3 ? 8 : 9);
    // One page wide, any number of pages high (0 leaves the height free).
    worksheet_fit_to_pages(ws, 1, 0);
    const BookGrid& g = *s.grid;
    // Sheet column (0-based) of a grid column; the journal's key column is sheet column A.
    const int shift = s.journal ? 1 : -1;
    const int firstGridCol = s.journal ? 0 : 1;
    // At least 1, so the headers always have column B. Example: a monthly grid of 10 columns gives
    // 10 - 1 - 1 = 8, column I.
    const int lastCol = std::max(1, g.colCount() - 1 + shift);  // X, 0-based
    // A merge needs two or more cells, so with only column B the text is written into that one
    // cell.
    const auto header = [&](int row, const QString& text, lxw_format* fmt) {
        if (lastCol > 1) worksheet_merge_range(ws, lxw_row_t(row), 1, lxw_row_t(row), lxw_col_t(lastCol), utf8(text).constData(), fmt);
        else worksheet_write_string(ws, lxw_row_t(row), 1, utf8(text).constData(), fmt);
    };
    header(0, s.title, f.title);
    header(1, QStringLiteral("ΕΠΩΝΥΜΙΑ : ") + c.name, f.company);
    header(2, QStringLiteral("Α.Φ.Μ.   : ") + c.afm + QStringLiteral(" ,       Δ.Ο.Υ. : ") + c.doy, f.company);

    // Every column starts at width 8; note and the amount loop only ever raise it, and never past
    // 60.
    std::vector<int> widths(size_t(lastCol + 1), 8);
    const auto note = [&](int col, QStringView text, int extra = 2) {
        if (col >= 0 && col <= lastCol) widths[size_t(col)] = std::max(widths[size_t(col)], std::min(60, int(text.size()) + extra));
    };
    // The headings wrap, so their width comes from the first word of the title only.
    for (int gc = 3; gc < g.colCount(); ++gc) {
        const int col = gc + shift;
        worksheet_write_string(ws, 4, lxw_col_t(col), utf8(g.titles.value(gc)).constData(), f.heading);
        note(col, TitleWords(g.titles.value(gc)).value(0));
    }
    // Grid row 0 holds the titles, so the rows start at 1; grid row r is sheet row r + 4
    // (0-based).
    for (int r = 1; r < g.rowCount(); ++r) {
        const BookRow& row = *g.row(r);
        const int k = kindIndex(row.kind);
        const lxw_row_t sr = lxw_row_t(r + 4);
        // A total row is first painted blank across every column with its kind's format, so the
        // fill and border span the whole row even where there is no value.
        if (k > 0)
            for (int col = 0; col <= lastCol; ++col) worksheet_write_blank(ws, sr, lxw_col_t(col), col >= 3 + shift ? f.amount[k] : f.text[k]);
        for (int gc = firstGridCol; gc < 3; ++gc) {
            // Grid column 0 is the date, shown only in the journal; column 1 is the document and
            // column 2 the text. An empty text writes nothing and does not widen the column.
            const QStringView text = gc == 0 ? (s.journal ? QStringView(row.date) : QStringView()) : gc == 1 ? row.document.view() : QStringView(row.text);
            if (text.isEmpty()) continue;
            const int col = gc + shift;
            // A document row's text has the plain format, the same as the workbook's default: the
            // writer would look such a format up again for every cell, so it is left to the default.
            worksheet_write_string(ws, sr, lxw_col_t(col), utf8(text).constData(), k > 0 ? f.text[k] : nullptr);
            note(col, text);
        }
        for (int gc = 3; gc < g.colCount(); ++gc) {
            // An empty amount cell is left unwritten.
            const std::optional<double> v = g.amountAt(gc, r);
            if (!v) continue;
            const double x = shownAmount(*v);
            worksheet_write_number(ws, sr, lxw_col_t(gc + shift), x, f.amount[k]);
            // The shown length: the digits with their thousands points, the cents, the sign.
            int digits = 1;
            // Digits before the point, counted up to 16. Example: 1234567.89 gives 7 digits, 2
            // thousands points, 3 for the point and cents, no sign and 3 of margin, 15 in all.
            for (double a = std::abs(x); a >= 10.0 && digits < 16; a /= 10.0) ++digits;
            const int col = gc + shift;
            const int length = digits + (digits - 1) / 3 + 3 + (x < 0 ? 1 : 0) + 3;
            if (length > widths[size_t(col)]) widths[size_t(col)] = std::min(60, length);
        }
    }
    // The widths are set once, after every row has been seen.
    for (int col = 0; col <= lastCol; ++col) worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), widths[size_t(col)], nullptr);
    return true;
}

}  // namespace

// The year of the folder is taken from characters 6 to 9 of the shown start "dd/mm/yyyy".
QString monthlyWorkbookPath(const QString& afm, const QString& shownStart, const QString& shownEnd) {
    return QDir(booksFolder(shownStart.mid(6, 4)))
        .filePath(afm + QStringLiteral("_Book_Monthly_") + digits(shownStart) + QLatin1Char('_') + digits(shownEnd) +
                  QStringLiteral(".xlsx"));
}

QString journalWorkbookPath(const QString& afm, const QString& storedStart, const QString& storedEnd) {
    // The stored "yyyy/mm/dd" rearranged into "ddmmyyyy"; the folder's year is its first four
    // characters.
    const auto shown = [](const QString& d) { return d.mid(8, 2) + d.mid(5, 2) + d.mid(0, 4); };
    return QDir(booksFolder(storedStart.left(4)))
        .filePath(afm + QStringLiteral("_Book_") + shown(storedStart) + QLatin1Char('_') + shown(storedEnd) + QStringLiteral(".xlsx"));
}

QString monthlyInUseMessage() {
    return QStringLiteral("Έχετε ήδη ανοικτό ένα αρχείο excel με την ίδια μηνιαία κατάσταση. Παρακαλούμε κλείστε το "
                          "ανοικτό αρχείο excel και προσπαθείστε ξανά");
}
QString journalInUseMessage() {
    return QStringLiteral("Έχετε ήδη ανοικτό ένα αρχείο excel με το ημερολόγιο ανά παραστατικό. Παρακαλούμε κλείστε το "
                          "ανοικτό αρχείο excel και προσπαθείστε ξανά");
}
QString monthlySheetTitle(const QString& sheet) {
    return QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ (") + sheet + QLatin1Char(')');
}
QString journalSheetTitle(const QString& sheet) {
    return QStringLiteral("ΗΜΕΡΟΛΟΓΙΟ ΑΝΑ ΠΑΡΑΣΤΑΤΙΚΟ (") + sheet + QLatin1Char(')');
}

bool WriteBookWorkbook(const QString& path, const std::vector<ExcelSheet>& sheets, const ExcelCompany& company, bool a3,
                       QString& error) {
    return xlsx::writeWorkbookFile(
        path,
        [&](lxw_workbook* wb) {
            const Formats f = makeFormats(wb);
            bool ok = true;
            // Once a sheet fails or has no grid, ok stays false and the sheets after it are not
            // written.
            for (const ExcelSheet& s : sheets) ok = ok && s.grid && writeSheet(wb, f, s, company, a3);
            return ok;
        },
        error);
}

}  // namespace vlt::books
