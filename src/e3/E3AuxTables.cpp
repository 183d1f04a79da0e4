/*
 * Keeps the E3 declaration's auxiliary tables in one SQLite file per company and year, attached to
 * the open database under an alias. AuxTableFile attaches the file when constructed, creating the
 * folders and table if needed, and detaches it when destroyed, so rows, totals, save and remove
 * work only while one lives. Reading passes the two number columns through the stored-amount test;
 * a refused value is kept as it stands, so a later save writes it back unchanged. Each save or
 * remove runs in a transaction together with the optional setWithEveryWrite work, and commits only
 * after that work. The free functions check a row's fields and supply the tables' Greek messages
 * and titles.
 */
#include "e3/E3AuxTables.h"

#include <QDir>

#include "core/Common.h"
#include "core/schema/AuxTables.h"
#include "platform/AttachedTable.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Storage.h"

namespace vlt::e3 {

namespace {

// Character sets tested with QString::contains, one character at a time, so an accented Greek
// capital such as Ά is in none of them.
const QString kAuxLatinCapitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kAuxLatinSmall = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kAuxGreekCapitals = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
const QString kAuxDigits = QStringLiteral("0123456789");

QString auxAlias() { return QString::fromLatin1(kE3PlusAlias); }
QString auxTable() { return auxAlias() + QStringLiteral(".E3Plus"); }

QString auxColumns() {
    // The order must match auxValues and the indexes read in rows(): after the row number at 0,
    // PinaxNum is 1, ColStr1..8 are 2 to 9, ColNum1 is 10 and ColInt1 is 11.
    return QStringLiteral("PinaxNum, ColStr1, ColStr2, ColStr3, ColStr4, ColStr5, ColStr6, ColStr7, ColStr8, ColNum1, "
                          "ColInt1");
}

QVariantList auxValues(const AuxRow& r) {
    // Values in the order of auxColumns, with each text cut to 40 characters.
    QVariantList v{r.PinaxNum};
    for (const QString& s : r.ColStr) v << s.left(40);
    // A number the reading refused is written back as stored, not as the 0 held in ColNum1.
    v << (r.ColNum1Stored ? *r.ColNum1Stored : QVariant(r.ColNum1)) << (r.ColInt1Stored ? *r.ColInt1Stored : QVariant(r.ColInt1));
    return v;
}

// Whether every character of text is one of the allowed sets.
bool auxOnly(const QString& text, std::initializer_list<const QString*> sets, QChar extra1 = QChar(),
             QChar extra2 = QChar()) {
    // An empty text passes. A null extra character is never compared, so the extras are optional.
    for (QChar c : text) {
        bool ok = (!extra1.isNull() && c == extra1) || (!extra2.isNull() && c == extra2);
        for (const QString* s : sets) ok = ok || s->contains(c);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

const QList<int>& auxTableNumbers() {
    static const QList<int> n = {37, 38, 39, 40, 41, 42, 45, 60};
    return n;
}

QString auxTableFile(const QString& dataRoot, const QString& afm, int yearCode) {
    const QString company = paths::inside(dataRoot + QStringLiteral("/Data"), afm);
    // paths::inside gives empty when the name leaves the folder. An empty AFM would point at the
    // Data folder itself, so it is refused as well.
    if (company.isEmpty() || afm.isEmpty()) return {};
    return paths::inside(company, QStringLiteral("TablesPlus/E3/") + QString::number(yearCode) + QStringLiteral(".sqlite"));
}

AuxTableFile::AuxTableFile(Database& db, const QString& afm, int yearCode) : m_db(db) {
    const QString file = auxTableFile(db.dataRoot(), afm, yearCode);
    if (file.isEmpty()) throw DbError(dbmsg::failed(), QStringLiteral("auxiliary table file outside the data"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    db.attach(file, auxAlias());
    // A constructor that throws gets no destructor call, so a failed table creation must detach
    // the alias here before rethrowing.
    try {
        createTableIn(db, auxAlias(), schema::e3PlusTable());
    } catch (...) {
        db.detach(auxAlias());
        throw;
    }
}

AuxTableFile::~AuxTableFile() {
    // Errors are swallowed because a destructor must not throw.
    try {
        m_db.detach(auxAlias());
    } catch (...) {
    }
}

namespace {

// The number column i of r holds, and in `stored` what it holds when the reading refuses it.
StoredAmount readStored(const Row& r, int i, bool whole, std::optional<QVariant>& stored) {
    const StoredAmount a = storedAmount(r, i, whole);
    // The raw value is kept only when the test refuses it, so a readable number leaves stored
    // empty.
    stored = a.sound() ? std::nullopt : std::optional(r.value(i));
    return a;
}

// The line of auxNum1Unread and auxInt1Unread: the row, then what names the number.
QString auxUnread(const AuxRow& row, int n, const QString& name, const StoredAmount& amount) {
    // The row's own name: the company of 037, the shareholder of 038, the address of 060.
    const QString rowName = row.ColStr[row.PinaxNum == 37 ? 2 : row.PinaxNum == 38 ? 1 : 0];
    // The table number is zero-padded to three digits (60 gives "060"). The row name is ColStr3
    // for 37, ColStr2 for 38 and ColStr1 otherwise.
    return QStringLiteral("Πίνακας %1, εγγραφή %2").arg(row.PinaxNum, 3, 10, QLatin1Char('0')).arg(n) +
           (rowName.isEmpty() ? QString() : QStringLiteral(" (") + rowName + u')') + QStringLiteral(": ") +
           unreadAmount(name, amount);
}

}  // namespace

void readAuxNumbers(AuxRow& row, const Row& r, int i) {
    // ColInt1 is read from the next column as a whole number, then narrowed through qint64 to int.
    row.ColNum1 = readStored(r, i, false, row.ColNum1Stored).value;
    row.ColInt1 = int(qint64(readStored(r, i + 1, true, row.ColInt1Stored).value));
}

StoredAmount auxNum1(const AuxRow& row) { return storedOrRead(row.ColNum1Stored, row.ColNum1); }
StoredAmount auxInt1(const AuxRow& row) { return storedOrRead(row.ColInt1Stored, row.ColInt1, true); }

QString shownAuxNum1(const AuxRow& row, int decimals) { return shownStoredAmount(auxNum1(row), decimals); }
QString shownAuxInt1(const AuxRow& row) {
    const StoredAmount a = auxInt1(row);
    // A refused count shows its stored text instead of a formatted number.
    return a.sound() ? greek::formatInt(row.ColInt1) : a.asStored;
}

QString auxNum1Name(int pinaxNum) {
    return pinaxNum == 60 ? QStringLiteral("Το ποσό") : QStringLiteral("Το ποσοστό");
}

QString auxNum1Unread(const AuxRow& row, int n) { return auxUnread(row, n, auxNum1Name(row.PinaxNum), auxNum1(row)); }
QString auxInt1Unread(const AuxRow& row, int n) { return auxUnread(row, n, QStringLiteral("Ο αριθμός μετοχών"), auxInt1(row)); }

QList<AuxRow> AuxTableFile::rows(int pinaxNum) const {
    QList<AuxRow> out;
    const QString id = QString::fromLatin1(Schema::kRowNo);
    // Ordering by the row number within one PinaxNum gives entry order.
    m_db.forEach(QStringLiteral("SELECT %1, %2 FROM %3 WHERE PinaxNum = ? ORDER BY PinaxNum, %1")
                     .arg(id, auxColumns(), auxTable()),
                 {pinaxNum}, [&](const Row& r) {
                     AuxRow a;
                     a.rowId = r.value(0).toLongLong();
                     a.PinaxNum = r.value(1).toInt();
                     for (int i = 0; i < 8; ++i) a.ColStr[i] = r.value(2 + i).toString();
                     readAuxNumbers(a, r, 10);
                     out << a;
                     return true;
                 });
    return out;
}

AuxTotals AuxTableFile::totals(int pinaxNum) const {
    AuxTotals t;
    // Summed in entry order in C++, so the total is the same on any engine.
    for (const AuxRow& r : rows(pinaxNum)) {
        // The count is raised first, so the place passed to the unread line starts at 1.
        ++t.count;
        // A refused ColNum1 is listed and left out of sumNum1. A refused ColInt1 is reported only
        // for 038 and is otherwise just skipped.
        if (r.ColNum1Stored)
            t.unread << auxNum1Unread(r, t.count);
        else
            t.sumNum1 += r.ColNum1;
        // Only 038 keeps a whole number (its shares).
        if (!r.ColInt1Stored)
            t.sumInt1 += r.ColInt1;
        else if (pinaxNum == 38)
            t.unread << auxInt1Unread(r, t.count);
    }
    return t;
}

void AuxTableFile::save(AuxRow& row) {
    Transaction tx(m_db);
    // A rowId of 0 means the row is not stored yet: it is inserted, with 11 placeholders for the
    // 11 columns, and gets the new identity.
    if (row.rowId == 0) {
        m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(auxTable(), auxColumns(), Database::placeholders(11)),
                  auxValues(row));
        row.rowId = m_db.lastInsertId();
    } else {
        QVariantList v = auxValues(row);
        v << row.rowId;
        m_db.exec(QStringLiteral("UPDATE %1 SET PinaxNum = ?, ColStr1 = ?, ColStr2 = ?, ColStr3 = ?, ColStr4 = ?, "
                                 "ColStr5 = ?, ColStr6 = ?, ColStr7 = ?, ColStr8 = ?, ColNum1 = ?, ColInt1 = ? WHERE %2 = ?")
                      .arg(auxTable(), QString::fromLatin1(Schema::kRowNo)),
                  v);
    }
    // The hook runs inside the transaction before commit, so if it throws, the commit is never
    // reached.
    if (m_withEveryWrite) m_withEveryWrite();
    tx.commit();
}

void AuxTableFile::remove(qint64 rowId) {
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(auxTable(), QString::fromLatin1(Schema::kRowNo)), {rowId});
    if (m_withEveryWrite) m_withEveryWrite();
    tx.commit();
}

bool IsGreekOrLatinCapitals(const QString& text) {
    // Spaces pass. A text mixing the two alphabets, such as "ABC ΔΕ", is refused, and an empty
    // text passes.
    bool greek = false, latin = false;
    for (QChar c : text) {
        if (kAuxGreekCapitals.contains(c))
            greek = true;
        else if (kAuxLatinCapitals.contains(c))
            latin = true;
        else if (c != QLatin1Char(' '))
            return false;
    }
    return !(greek && latin);
}

bool IsValidWebName(const QString& text) {
    // At least one dot is required. Lowercase letters, Latin capitals, digits and dots are
    // allowed, so any Greek letter or hyphen fails.
    return text.contains(QLatin1Char('.')) &&
           auxOnly(text, {&kAuxLatinCapitals, &kAuxLatinSmall, &kAuxDigits}, QLatin1Char('.'));
}

bool IsValidEmailText(const QString& text) {
    // "@" is allowed, not required: the check asks for the dot only.
    return text.contains(QLatin1Char('.')) &&
           auxOnly(text, {&kAuxLatinCapitals, &kAuxLatinSmall, &kAuxDigits}, QLatin1Char('.'), QLatin1Char('@'));
}

QString auxRowRefusal(const AuxRow& row) {
    const QString* s = row.ColStr;
    switch (row.PinaxNum) {
    case 37:
    case 45: {
        // An empty name passes this test and is caught by the filled check below unless the row is
        // Greek.
        if (!IsGreekOrLatinCapitals(s[2]))
            return QStringLiteral("Αδυναμία καταχώρισης δεδομένων. Η Επωνυμία δέχεται μόνο κεφαλαίους ελληνικούς ή λατινικούς χαρακτήρες.");
        // A first field containing "GR" marks the row as Greek: the second field must then be a
        // valid AFM and the name may stay empty.
        const bool greek = s[0].contains(QStringLiteral("GR"));
        if (greek && !IsValidAFM(s[1]))
            return QStringLiteral("Αδυναμία καταχώρισης δεδομένων. Ο Α.Φ.Μ. που δώσατε είναι λανθασμένος.");
        bool filled = !s[0].isEmpty() && !s[1].isEmpty() && (greek || !s[2].isEmpty());
        // Table 037 also needs a nonzero ColNum1, and 045 a non-empty fourth field.
        if (row.PinaxNum == 37) filled = filled && row.ColNum1 != 0;
        if (row.PinaxNum == 45) filled = filled && !s[3].isEmpty();
        if (!filled) return QStringLiteral("Αδυναμία καταχώρισης δεδομένων. Δεν επιτρέπονται κενά πεδία.");
        return {};
    }
    case 39:
        if (!IsValidWebName(s[0]))
            return QStringLiteral("Αδυναμία καταχώρισης δεδομένων. Το πεδίο δέχεται μόνο λατινικούς χαρακτήρες και τουλάχιστον μία τελεία (.)");
        return {};
    case 42:
        if (!IsValidEmailText(s[0]))
            return QStringLiteral("Αδυναμία καταχώρισης δεδομένων. Το πεδίο δέχεται μόνο λατινικούς χαρακτήρες και τουλάχιστον τον χαρακτήρα \"@\" και την \".\"");
        return {};
    // Other tables are written without any field check.
    default:
        return {};
    }
}

QString auxTablesNeedDeclarationMessage() {
    return QStringLiteral("Δεν μπορείτε να καταχωρήσετε extra πίνακες αν δεν καταχωρήσετε πρώτα τη Δήλωση Ε3");
}

QString auxRowCountText(int count) {
    // Zero or a negative count gives an empty text.
    if (count <= 0) return {};
    if (count == 1) return QStringLiteral("Υπάρχει 1 καταχωρημένη εγγραφή");
    return QStringLiteral("Υπάρχουν ") + QString::number(count) + QStringLiteral(" καταχωρημένες εγγραφές");
}

QString auxRowDeleteQuestion() { return QStringLiteral("Έίστε σίγουροι ότι θέλετε να διαγράψετε την εγγραφή;"); }

QString auxTableTitle(int pinaxNum) {
    // 037 and 045 share one title; an unknown table number gives an empty title.
    switch (pinaxNum) {
    case 37:
    case 45: return QStringLiteral("Συνδεδεμένες επιχειρήσεις (αρ.2 ν.4172/2013) ημεδαπής/αλλοδαπής");
    case 38: return QStringLiteral("Στοιχεία Μετόχων Ανωνύμων Εταιρειών Μη Εισηγμένων");
    case 39: return QStringLiteral("Ενεργές Ιστοσελίδες Επιχείρησης");
    case 40: return QStringLiteral("Ενεργοί Επαγγελματικοί Λογαριασμοί Επιχείρησης");
    case 41: return QStringLiteral("Ενεργά Τερματικά POS");
    case 42: return QStringLiteral("Ενεργές Ηλεκτρονικές Διευθύνσεις Επιχείρησης");
    case 60: return QStringLiteral("Στοιχεία Ενοικίων που καταβλήθηκαν");
    default: return {};
    }
}

}  // namespace vlt::e3
