#include "import/ItemsImport.h"

#include <array>

#include "core/Common.h"
#include "import/Layouts.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::import {

namespace msg {
QString noItemsFile() { return QStringLiteral("Δεν έχετε επιλέξει αρχείο Ειδών προς εισαγωγή"); }
QString noItemsLayout() { return QStringLiteral("Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Ειδών"); }
QString itemsImported(int count) {
    return QStringLiteral("Εισήχθησαν ") + QString::number(count) + QStringLiteral(" Είδη στο αρχείο Ειδών");
}
QString linesWithoutCode(int count) {
    return QStringLiteral("Δεν εισήχθησαν ") + QString::number(count) +
           QStringLiteral(" γραμμές του αρχείου γιατί δεν έχουν κωδικό είδους");
}
}  // namespace msg

QString importedItemUnit() { return QStringLiteral("ΤΕΜΑΧΙΟ"); }

namespace {

// Each byte of code page 737 as the import reads it: StrFrom737, then LatinLookalikesToGreek.
// Both work one character at a time, so the table of the 256 bytes gives the same text.
const std::array<QChar, 256>& itemChars() {
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString s = LatinLookalikesToGreek(StrFrom737(QByteArray(1, char(b))));
            t[size_t(b)] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
        }
        return t;
    }();
    return table;
}

QString cut(const QString& line, int position, int length) {
    if (length < 1) return {};
    const int from = position < 1 ? 0 : position - 1;
    if (from >= line.size()) return {};
    return line.mid(from, length).trimmed();
}

int width(const TableDef* t, const char* column) {
    const Column* c = t ? t->column(QString::fromLatin1(column)) : nullptr;
    return c && c->width > 0 ? c->width : -1;
}

}  // namespace

void cutItemLine(const QString& line, const EidhProtypoFileRec& layout, QString& code, QString& descr) {
    code = cut(line, layout.ThesiCode, layout.LengthCode);
    descr = cut(line, layout.ThesiDescr, layout.LengthDescr);
}

ItemsImportResult importItems(Database& db, const QString& fileName, const EidhProtypoFileRec& layout,
                              const std::function<void(int)>& lineDone) {
    ItemsImportResult r;
    // The file's content: up to its end-of-file mark, without the blank lines that close it.
    ImportLineReader file(fileName);
    if (!file.ok()) {
        r.status = ItemsImportResult::FileUnreadable;
        return r;
    }
    const TableDef* eidh = Schema::instance().find(Scope::Company, QStringLiteral("Eidh"));
    const int codeWidth = width(eidh, "Code"), descrWidth = width(eidh, "Descr");
    // An existing item keeps every column but these three.
    const QString upsert = QStringLiteral("INSERT INTO %1 (Code, Descr, MonMetr) VALUES (?, ?, ?) "
                                          "ON CONFLICT (Code) DO UPDATE SET Descr = excluded.Descr, MonMetr = excluded.MonMetr")
                               .arg(db.qualified(Scope::Company, QStringLiteral("Eidh")));
    const QString unit = importedItemUnit();
    const auto& chars = itemChars();

    Transaction tx(db);
    QByteArray bytes;
    QString line, code, descr;
    int handled = 0;
    for (int i = 0; i < layout.LinesPerRec; ++i)
        if (!file.next(bytes)) break;
    while (file.next(bytes)) {
        const qsizetype n = bytes.size();
        if (n > 0 && bytes[0] == '-') break;  // the closing line of dashes is no item
        line.resize(n);
        QChar* o = line.data();
        for (qsizetype i = 0; i < n; ++i) o[i] = chars[uchar(bytes[i])];
        cutItemLine(line, layout, code, descr);
        if (code.isEmpty()) {
            // Stored under an empty key, the item would be overwritten by every later blank line.
            ++r.skipped;
        } else {
            if (codeWidth > 0) code.truncate(codeWidth);
            if (descrWidth > 0) descr.truncate(descrWidth);
            db.exec(upsert, {code, descr, unit});
            ++r.count;
        }
        if (lineDone) lineDone(++handled);
    }
    tx.commit();
    return r;
}

}  // namespace vlt::import
