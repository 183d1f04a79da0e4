#pragma once
// Layout templates of a commercial program's text files: where each field of a document (table
// ProtFile) or of an item (table EidProtF) lies on a line. The files are read as bytes and turned
// into text explicitly: Windows Greek (code page 1253) or, for DOS files, code page 737.
//
// Nothing here shows a message; the editors and the imports do.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vlt {
class Database;
class Table;
}  // namespace vlt

namespace vlt::import {

namespace msg {
QString noTestFile();        // "Δεν έχετε επιλέξει αρχείο για δομική της γραμμογράφησης"
QString dosQuestion();       // "Το αρχείο περιλαμβάνει χαρακτήρες DOS;"
QString fieldUndefined();    // "Δεν έχετε ορίσει τιμές θέσης ή/και μήκους " (trailing blank)
QString noDocumentLine();    // the listing test found no document line
QString noLayoutName();      // "Δεν έχετε δώσει ονομασία προτύπου. Η διαδικασία ακυρώνεται"
QString overwriteQuestion(); // "Υπάρχει πρότυπο με την ίδια ονομασία. ..."
QString saved();             // "Η αποθήκευση ολοκληρώθηκε με επιτυχία"
QString deleteQuestion(const QString& name);
QString notStored(const QString& name);
// A file that cannot be read: its name, and the work is not done.
QString fileUnreadable(const QString& file);
}  // namespace msg

// The lines of a text file as bytes, each without its line end (LF, CR LF); nullopt when the file
// cannot be opened for reading.
std::optional<QList<QByteArray>> readLines(const QString& fileName);

// The lines of an import file as bytes, each without its line end (LF, CR LF), read one at a time.
// The file's content ends at the DOS end-of-file mark (Ctrl-Z, 0x1A: it and what follows it are no
// content) and before the blank lines that close it: a blank line (blanks and control characters
// only) after which only blank lines come is no line of the file. A blank line between lines of
// content is a line like any other.
class ImportLineReader {
public:
    explicit ImportLineReader(const QString& fileName);
    bool ok() const { return m_ok; }
    // The next line of the content into `line`; false at the end of the content.
    bool next(QByteArray& line);
    // The number of the line last read, from 1.
    int lineNumber() const { return m_line; }

    static bool isBlank(QByteArrayView line);

private:
    QFile m_file;
    bool m_ok = false;
    bool m_end = false;
    int m_line = 0;
    qint64 m_contentAt = 0;  // where a line of content was last seen ahead of blank lines
};

// One line as text: from DOS code page 737 (StrFrom737) or from Windows Greek (code page 1253).
QString lineText(const QByteArray& line, bool dos);

// The characters of a line from the 1-based position on, as many as the length says, untrimmed
// (fewer when the line ends sooner, none when the position lies beyond its end); the undefined
// field message when the position or the length is below 1.
QString fieldValue(const QString& line, int position, int length);

// Whether a listing's line begins a document: a character other than a blank at the 1-based start
// column and only blanks before it (a line that ends before the column is none).
bool isDocumentLine(const QString& line, int startColumn);

// ---- Documents layout (table ProtFile) -----------------------------------------------------------

// The thirteen fields of a document, in the order of the editor and of ProtypoFileRec.
enum LayoutField {
    fDate, fParCode, fParNbr, fParDescr, fSyn, fExoda, fMhYpok,
    fKathari19, fKathari9, fKathari45, fKathari13, fKathari6, fKathari3,
    kLayoutFieldCount
};
// The field's name in its columns: "Date" gives ThesiDate and LengthDate.
QString layoutFieldName(int field);
// The field as the clerk knows it ("Ημερομηνία", "Καθαρή Αξία Κανονικού Συντελεστή"), without the
// editor's colon.
QString layoutFieldCaption(int field);

// `ProtypoFileRec`: a documents layout in memory.
struct ProtypoFileRec {
    struct Field {
        qint32 Thesi = 0;   // 1-based column, 0: undefined
        qint32 Length = 0;  // characters, 0: undefined
    };
    QString ProtypoDescr;
    qint32 LinesPerRec = 0;
    qint32 ThesiAxia = 0;  // 0: fixed records; 1 or more: a listing's start column
    std::array<Field, kLayoutFieldCount> Fields{};

    // The 28 numbers in the order of the table's columns (LinesPerRec, ThesiAxia, then position
    // and length of each field).
    QList<int> numbers() const;
    void setNumbers(const QList<int>& n);
};

// The table's number columns in order (LinesPerRec, ThesiAxia, ThesiDate, LengthDate, ...).
const QStringList& protFileNumberColumns();

// The test of a documents layout on a sample file's lines (already turned into text): the value
// shown for each field, and whether a listing's document line was missing (then only the date's
// value is given; the others are left as they were, as null texts).
struct LayoutTest {
    std::array<QString, kLayoutFieldCount> values;
    bool noDocumentLine = false;
};
LayoutTest testLayout(const ProtypoFileRec& layout, const QStringList& lines);

// Reads the layout with that name from ProtFile (a cleared record first); nullopt when absent.
std::optional<ProtypoFileRec> loadProtypoFile(Database& db, const QString& name);

// ---- Items layout (table EidProtF) ---------------------------------------------------------------

// `EidhProtypoFileRec`: an items layout in memory.
struct EidhProtypoFileRec {
    QString ProtypoDescr;
    qint32 LinesPerRec = 0;  // heading lines skipped at the start of the file
    qint32 ThesiCode = 0;
    qint32 LengthCode = 0;
    qint32 ThesiDescr = 0;
    qint32 LengthDescr = 0;

    QList<int> numbers() const;
    void setNumbers(const QList<int>& n);
};

const QStringList& eidProtFNumberColumns();

std::optional<EidhProtypoFileRec> loadEidhProtypoFile(Database& db, const QString& name);

// ---- Saving and deleting a layout row (either table), through the data module's cursor --------

// Whether a row with that name is in the table (the cursor is left on it when it is).
bool findLayout(Table& table, const QString& name);
// Writes the name and the numbers into the row with that name, inserting it when absent; true
// when a new row was inserted.
bool writeLayout(Table& table, const QString& name, const QStringList& columns, const QList<int>& numbers);
// The numbers of the cursor's row.
QList<int> layoutNumbers(const Table& table, const QStringList& columns);

}  // namespace vlt::import
