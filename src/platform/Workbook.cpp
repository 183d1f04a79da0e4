#include "platform/Workbook.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <xlsxwriter.h>

#include "platform/Dialogs.h"
#include "platform/OutputFile.h"

namespace vlt::xlsx {

namespace {

std::function<void(const QString&)>& workbookOpener() {
    static std::function<void(const QString&)> f;
    return f;
}

}  // namespace

int Workbook::addSheet(const QString& name) {
    sheets_.push_back({name, {}, {}});
    return int(sheets_.size()) - 1;
}

void Workbook::text(int sheet, int row, int col, const QString& value, const CellStyle& style) {
    sheets_.at(size_t(sheet)).cells.push_back({row, col, -1, false, 0, value, style});
}

void Workbook::number(int sheet, int row, int col, double value, const CellStyle& style) {
    sheets_.at(size_t(sheet)).cells.push_back({row, col, -1, true, value, {}, style});
}

void Workbook::merge(int sheet, int row, int firstCol, int lastCol, const QString& value, const CellStyle& style) {
    sheets_.at(size_t(sheet)).cells.push_back({row, firstCol, lastCol, false, 0, value, style});
}

void Workbook::columnWidth(int sheet, int firstCol, int lastCol, double width) {
    for (int c = firstCol; c <= lastCol; ++c) sheets_.at(size_t(sheet)).widths.emplace_back(c, width);
}

void Workbook::autoFit(int sheet, int firstCol, int lastCol) {
    Sheet& s = sheets_.at(size_t(sheet));
    for (int c = firstCol; c <= lastCol; ++c) {
        qsizetype chars = 0;
        for (const Cell& cell : s.cells) {
            if (cell.col != c || cell.lastCol >= cell.col) continue;
            const qsizetype n = cell.isNumber ? QString::number(cell.value, 'f', 2).size() + 3 : cell.text.size();
            chars = std::max(chars, n);
        }
        // Excel's width unit is about one digit of the default font; a little room beside it.
        s.widths.emplace_back(c, std::max<double>(8.43, double(chars) * 1.1 + 2));
    }
}

bool Workbook::save(const QString& path, QString& error) const {
    return writeWorkbookFile(
        path,
        [this](lxw_workbook* wb) {
            std::vector<std::pair<CellStyle, lxw_format*>> formats;
            const auto formatOf = [&](const CellStyle& st) -> lxw_format* {
                if (st == CellStyle{}) return nullptr;
                for (const auto& [k, f] : formats)
                    if (k == st) return f;
                lxw_format* f = workbook_add_format(wb);
                if (st.bold) format_set_bold(f);
                if (st.size > 0) format_set_font_size(f, st.size);
                if (st.centre) format_set_align(f, LXW_ALIGN_CENTER);
                if (st.red) format_set_font_color(f, 0xFF0000);
                if (!st.numberFormat.isEmpty()) format_set_num_format(f, st.numberFormat.toUtf8().constData());
                formats.emplace_back(st, f);
                return f;
            };
            for (const Sheet& s : sheets_) {
                lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
                if (!ws) return false;
                for (const Cell& c : s.cells) {
                    lxw_format* f = formatOf(c.style);
                    const auto row = lxw_row_t(c.row);
                    const auto col = lxw_col_t(c.col);
                    if (c.lastCol >= c.col)
                        worksheet_merge_range(ws, row, col, row, lxw_col_t(c.lastCol), c.text.toUtf8().constData(), f);
                    else if (c.isNumber)
                        worksheet_write_number(ws, row, col, c.value, f);
                    else
                        worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), f);
                }
                for (const auto& [col, width] : s.widths)
                    worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr);
            }
            return true;
        },
        error);
}

bool writeWorkbookFile(const QString& path, const std::function<bool(lxw_workbook*)>& fill, QString& error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return output::writeFile(
        path,
        [&fill](const QString& side) {
            lxw_workbook* wb = workbook_new(QFile::encodeName(side).constData());
            if (!wb) return false;
            const bool ok = fill(wb);
            return workbook_close(wb) == LXW_NO_ERROR && ok;
        },
        &error);
}

bool workbookInUse(const QString& path) {
    const QFileInfo info(path);
    if (QFile::exists(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#')))) return true;
    if (!info.exists()) return false;
    QFile f(path);
    return !f.open(QIODevice::ReadWrite);
}

void setWorkbookOpener(std::function<void(const QString&)> f) { workbookOpener() = std::move(f); }

void openWorkbook(const QString& path) {
    if (workbookOpener()) workbookOpener()(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString workbookWrittenMessage(const QString& path) {
    return QStringLiteral("Η εξαγωγή σε Excel ολοκληρώθηκε. Το αρχείο γράφτηκε στο \"%1\".")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void showWrittenWorkbook(const QString& path, QWidget* parent) {
    openWorkbook(path);
    Dialogs::message(workbookWrittenMessage(path), Icon::Information, parent);
}

}  // namespace vlt::xlsx
