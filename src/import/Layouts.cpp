/*
 * Reads sample and import files as raw bytes, turns them into text by code page, and cuts fields
 * out of lines by 1-based position and length. A documents layout is either fixed, with every
 * field on the first line, or a listing, where the date comes from the first line and the other
 * fields from the first line that begins at the layout's start column. Layouts move between memory
 * and the ProtFile and EidProtF tables as flat lists of numbers. The order of those lists must
 * match protFileNumberColumns and eidProtFNumberColumns, so numbers, setNumbers and the column
 * lists change together.
 */
#include "import/Layouts.h"

#include <QFile>
#include <QStringDecoder>

#include "core/Common.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::import {

namespace msg {
QString noTestFile() { return QStringLiteral("Δεν έχετε επιλέξει αρχείο για δομική της γραμμογράφησης"); }
QString dosQuestion() { return QStringLiteral("Το αρχείο περιλαμβάνει χαρακτήρες DOS;"); }
QString fieldUndefined() { return QStringLiteral("Δεν έχετε ορίσει τιμές θέσης ή/και μήκους "); }
QString noDocumentLine() {
    return QStringLiteral("Πρόβλημα με το αρχείο δοκιμής. Είτε δεν έχετε ορίσει σωστά τη στήλη αρχής των εγγραφών "
                          "είτε το αρχείο δεν είναι τέτοιου τύπου");
}
QString noLayoutName() { return QStringLiteral("Δεν έχετε δώσει ονομασία προτύπου. Η διαδικασία ακυρώνεται"); }
QString overwriteQuestion() {
    return QStringLiteral("Υπάρχει πρότυπο με την ίδια ονομασία. Θέλετε να γίνει επικάλυψη των στοιχείων του;");
}
QString saved() { return QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία"); }
QString deleteQuestion(const QString& name) {
    return QStringLiteral("Πρόκειται να διαγράψετε το πρότυπο γραμμογράφησης με ονομασία ") + QLatin1Char('"') + name +
           QLatin1Char('"') + QStringLiteral(". Είστε σίγουροι για τη διαγραφή;");
}
QString notStored(const QString& name) {
    return QStringLiteral("Το πρότυπο γραμμογράφησης με ονομασία ") + QLatin1Char('"') + name + QLatin1Char('"') +
           QStringLiteral(" δεν έχει αποθηκευτεί. Η διαδικασία ακυρώνεται.");
}
QString fileUnreadable(const QString& file) {
    return QStringLiteral("Το αρχείο ") + QLatin1Char('"') + file + QLatin1Char('"') +
           QStringLiteral(" δεν μπορεί να ανοιχτεί για ανάγνωση. Η διαδικασία ακυρώνεται.");
}
}  // namespace msg

// Splits on LF only and drops one CR right before it, so "a\r\nb\n" gives "a" and "b". The final
// LF ends the loop with no empty line after it. An empty file gives an empty list, not nullopt,
// and an empty name is refused before any open is tried.
std::optional<QList<QByteArray>> readLines(const QString& fileName) {
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray all = f.readAll();
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < all.size()) {
        qsizetype end = all.indexOf('\n', from);
        if (end < 0) end = all.size();
        qsizetype stop = end;
        if (stop > from && all[stop - 1] == '\r') --stop;
        lines << all.mid(from, stop - from);
        from = end + 1;
    }
    return lines;
}

ImportLineReader::ImportLineReader(const QString& fileName) : m_file(fileName) {
    m_ok = !fileName.isEmpty() && m_file.open(QIODevice::ReadOnly);
}

// Any byte at or below 0x20 (blank, tab, control characters) counts as blank, so an empty line is
// blank too.
bool ImportLineReader::isBlank(QByteArrayView line) {
    for (const char c : line)
        if (uchar(c) > 0x20) return false;
    return true;
}

// m_line counts only the lines handed out, so the blank lines dropped at the end of the content
// are never counted.
bool ImportLineReader::next(QByteArray& line) {
    if (!m_ok || m_end) return false;
    if (m_file.atEnd()) {
        m_end = true;
        return false;
    }
    // One line without its end; a line that holds the end-of-file mark is cut there and is the last.
    const auto read = [this](QByteArray& to) {
        to = m_file.readLine();
        qsizetype n = to.size();
        if (n > 0 && to[n - 1] == '\n') --n;
        if (n > 0 && to[n - 1] == '\r') --n;
        to.truncate(n);
        const qsizetype mark = to.indexOf('\x1a');
        if (mark < 0) return false;
        to.truncate(mark);
        return true;
    };
    // A line cut at the mark is still returned, and m_end makes the following call return false.
    if (read(line)) m_end = true;
    if (isBlank(line)) {
        // A blank line that held the mark is the last one, and it is dropped with nothing after
        // it.
        if (m_end) return false;
        // A blank line counts only when some content follows it; once content is seen ahead, the
        // blank lines before it need no second look.
        const qint64 at = m_file.pos();
        // Example with lines "A", "", "", "B": the first blank scans past the second blank to "B"
        // and stores where "B" starts. Each scan seeks back to just after its blank line, so the
        // lines read ahead are read again as lines of their own. The scan is skipped only when
        // that position lies before the stored start of content.
        if (at >= m_contentAt) {
            bool content = false;
            QByteArray ahead;
            while (!content && !m_file.atEnd()) {
                const qint64 start = m_file.pos();
                // A look-ahead line that holds the mark ends the scan, but its text before the
                // mark still decides whether content follows.
                const bool last = read(ahead);
                content = !isBlank(ahead);
                if (content) m_contentAt = start;
                if (last) break;
            }
            // Only blank lines up to the end or the mark means the content is over, and m_end
            // keeps later calls returning false.
            if (!content) {
                m_end = true;
                return false;
            }
            m_file.seek(at);
        }
    }
    ++m_line;
    return true;
}

namespace {

// Each byte's character in code page 1253, made once.
const std::array<QChar, 256>& cp1253() {
    // Decoding each byte on its own fills all 256 entries once. A byte that decodes to nothing
    // maps to the replacement character, so every byte gives exactly one character.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        QStringDecoder decode("windows-1253");
        for (int b = 0; b < 256; ++b) {
            const QString s = decode(QByteArray(1, char(b)));
            t[size_t(b)] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
        }
        return t;
    }();
    return table;
}

}  // namespace

QString lineText(const QByteArray& line, bool dos) {
    if (dos) return StrFrom737(line);
    const auto& t = cp1253();
    // The output is sized to the byte count and filled one character per byte from the table.
    QString out(line.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const char b : line) *o++ = t[uchar(b)];
    return out;
}

// Example with "ABCDEF": position 3, length 2 gives "CD"; position 5, length 10 gives "EF";
// position 7 gives an empty text; position 0 gives the message instead of a value.
QString fieldValue(const QString& line, int position, int length) {
    if (position < 1 || length < 1) return msg::fieldUndefined();
    if (position > line.size()) return QString(QLatin1String(""));
    return line.mid(position - 1, length);
}

// Example with start column 3: "  X12" is a document line, while " XY" and "   " are not, nor is "
// ", which ends before the column.
bool isDocumentLine(const QString& line, int startColumn) {
    if (startColumn < 1 || line.size() < startColumn) return false;
    for (int i = 0; i < startColumn - 1; ++i)
        if (line[i] != QLatin1Char(' ')) return false;
    return line[startColumn - 1] != QLatin1Char(' ');
}

// Indexed by LayoutField, so this array and the captions below must keep the enum's order; an
// index out of range gives a null text.
QString layoutFieldName(int field) {
    static const char* const names[kLayoutFieldCount] = {"Date",      "ParCode",  "ParNbr",    "ParDescr",  "Syn",
                                                         "Exoda",     "MhYpok",   "Kathari19", "Kathari9",  "Kathari45",
                                                         "Kathari13", "Kathari6", "Kathari3"};
    return field >= 0 && field < kLayoutFieldCount ? QString::fromLatin1(names[field]) : QString();
}

QString layoutFieldCaption(int field) {
    static const char* const captions[kLayoutFieldCount] = {
        "Ημερομηνία",
        "Κωδικός Παραστατικού",
        "Αριθμός Παραστατικού",
        "Περιγραφή Παραστατικού",
        "Συναλλασσόμενος",
        "Άλλα Έξοδα",
        "Μη υποκείμενο",
        "Καθαρή Αξία Κανονικού Συντελεστή",
        "Καθαρή Αξία Μειωμένου Συντελεστή",
        "Καθαρή Αξία Υπερμειωμένου Συντελεστή",
        "Καθαρή Αξία Κανονικού Συντελεστή Νήσων",
        "Καθαρή Αξία Μειωμένου Συντελεστή Νήσων",
        "Καθαρή Αξία Υπερμειωμένου Συντελεστή Νήσων",
    };
    return field >= 0 && field < kLayoutFieldCount ? QString::fromUtf8(captions[field]) : QString();
}

const QStringList& protFileNumberColumns() {
    // Built once: LinesPerRec, ThesiAxia, then a Thesi and a Length column per field, 28 names in
    // all, in the order numbers() writes them.
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("LinesPerRec"), QStringLiteral("ThesiAxia")};
        for (int f = 0; f < kLayoutFieldCount; ++f)
            c << QStringLiteral("Thesi") + layoutFieldName(f) << QStringLiteral("Length") + layoutFieldName(f);
        return c;
    }();
    return columns;
}

QList<int> ProtypoFileRec::numbers() const {
    QList<int> n = {LinesPerRec, ThesiAxia};
    for (const Field& f : Fields) n << f.Thesi << f.Length;
    return n;
}

void ProtypoFileRec::setNumbers(const QList<int>& n) {
    // Missing trailing numbers read as 0 and extra ones are ignored. Field f takes indices 2+2f
    // and 3+2f, so fParCode (1) takes 4 and 5.
    auto at = [&](qsizetype i) { return i < n.size() ? n[i] : 0; };
    LinesPerRec = at(0);
    ThesiAxia = at(1);
    for (int f = 0; f < kLayoutFieldCount; ++f) {
        Fields[size_t(f)].Thesi = at(2 + 2 * f);
        Fields[size_t(f)].Length = at(3 + 2 * f);
    }
}

LayoutTest testLayout(const ProtypoFileRec& layout, const QStringList& lines) {
    LayoutTest r;
    // With no lines, the first line is a null text, so each defined field comes out empty and each
    // undefined one shows the message.
    const QString first = lines.isEmpty() ? QString() : lines.first();
    auto value = [&](int f, const QString& line) {
        const ProtypoFileRec::Field& d = layout.Fields[size_t(f)];
        r.values[size_t(f)] = fieldValue(line, d.Thesi, d.Length);
    };
    if (layout.ThesiAxia < 1) {
        // Fixed records: every field on the first line, whatever LinesPerRec holds.
        for (int f = 0; f < kLayoutFieldCount; ++f) value(f, first);
        return r;
    }
    // In a listing, the date is taken from the first line even when that line is no document line.
    value(fDate, first);
    for (const QString& line : lines) {
        // Only the first document line is used; the function returns right after filling it.
        if (!isDocumentLine(line, layout.ThesiAxia)) continue;
        for (int f = fParCode; f < kLayoutFieldCount; ++f) value(f, line);
        return r;
    }
    // No line begins at the start column, so only the date is filled.
    r.noDocumentLine = true;
    return r;
}

std::optional<ProtypoFileRec> loadProtypoFile(Database& db, const QString& name) {
    OpenedTable t(db, Scope::Company, QStringLiteral("ProtFile"));
    if (!t.findKey({name})) return std::nullopt;
    ProtypoFileRec rec;
    // The description is read back from the found row rather than copied from the name passed in.
    rec.ProtypoDescr = t.asString(QStringLiteral("ProtypoDescr"));
    rec.setNumbers(layoutNumbers(t, protFileNumberColumns()));
    return rec;
}

const QStringList& eidProtFNumberColumns() {
    static const QStringList columns = {QStringLiteral("LinesPerRec"), QStringLiteral("ThesiCode"),
                                        QStringLiteral("LengthCode"), QStringLiteral("ThesiDescr"),
                                        QStringLiteral("LengthDescr")};
    return columns;
}

// Same order as eidProtFNumberColumns; setNumbers reads the list back with missing values as 0.
QList<int> EidhProtypoFileRec::numbers() const { return {LinesPerRec, ThesiCode, LengthCode, ThesiDescr, LengthDescr}; }

void EidhProtypoFileRec::setNumbers(const QList<int>& n) {
    auto at = [&](qsizetype i) { return i < n.size() ? n[i] : 0; };
    LinesPerRec = at(0);
    ThesiCode = at(1);
    LengthCode = at(2);
    ThesiDescr = at(3);
    LengthDescr = at(4);
}

std::optional<EidhProtypoFileRec> loadEidhProtypoFile(Database& db, const QString& name) {
    OpenedTable t(db, Scope::Company, QStringLiteral("EidProtF"));
    if (!t.findKey({name})) return std::nullopt;
    EidhProtypoFileRec rec;
    rec.ProtypoDescr = t.asString(QStringLiteral("ProtypoDescr"));
    rec.setNumbers(layoutNumbers(t, eidProtFNumberColumns()));
    return rec;
}

bool findLayout(Table& table, const QString& name) { return table.findKey({name}); }

bool writeLayout(Table& table, const QString& name, const QStringList& columns, const QList<int>& numbers) {
    // A found row is edited where findKey left the cursor, and a new row gets its name before the
    // numbers.
    const bool inserted = !table.findKey({name});
    if (inserted) {
        table.insert();
        table.setValue(QStringLiteral("ProtypoDescr"), name);
    } else {
        table.edit();
    }
    // Columns beyond the given numbers are written as 0, so a short list clears the remaining
    // columns.
    for (qsizetype i = 0; i < columns.size(); ++i) table.setValue(columns[i], i < numbers.size() ? numbers[i] : 0);
    table.post();
    return inserted;
}

// Reads the cursor's current row, so findLayout or findKey must place the cursor first.
QList<int> layoutNumbers(const Table& table, const QStringList& columns) {
    QList<int> n;
    for (const QString& c : columns) n << table.asInteger(c);
    return n;
}

}  // namespace vlt::import
