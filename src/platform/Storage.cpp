#include "platform/Storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSet>
#include <QStringEncoder>
#include <QUrl>
#include <QUuid>
#include <QVarLengthArray>

#include "platform/Dialogs.h"
#include "platform/IndexDefinitions.h"

namespace vlt {

DbError::DbError(const QString& message, const QString& detail)
    : std::runtime_error((message + QLatin1Char(' ') + detail).toStdString()),
      m_message(message), m_detail(detail) {}

DbError DbError::ofFile(const QString& message, const QString& detail, int code) {
    DbError e(message, detail);
    e.m_aboutFile = true;
    e.m_code = code;
    return e;
}

namespace dbmsg {
QString busy() {
    return QStringLiteral("Η βάση δεδομένων χρησιμοποιείται αυτή τη στιγμή από άλλο σταθμό. "
                          "Δοκιμάστε ξανά σε λίγο.");
}
QString keyViolation() {
    return QStringLiteral("Υπάρχει ήδη εγγραφή με το ίδιο κλειδί.");
}
QString failed() {
    return QStringLiteral("Σφάλμα της βάσης δεδομένων. Η εργασία δεν ολοκληρώθηκε.");
}
QString folderMissing(const QString& folder) {
    return QStringLiteral("Δεν βρέθηκε ο φάκελος %1").arg(folder);
}
QString fileMissing(const QString& file) {
    return QStringLiteral("Δεν βρέθηκε το αρχείο δεδομένων %1. Επαναφέρετέ το από αντίγραφο ασφαλείας.\n"
                          "Αιτία: το αρχείο λείπει.")
        .arg(file);
}
QString fileEmpty(const QString& file) {
    return QStringLiteral("Το αρχείο δεδομένων %1 είναι κενό. Επαναφέρετέ το από αντίγραφο ασφαλείας.\n"
                          "Αιτία: το αρχείο έχει μέγεθος 0 bytes.")
        .arg(file);
}
QString fileDamaged(const QString& file, const QString& reason) {
    return QStringLiteral("Το αρχείο δεδομένων %1 είναι κατεστραμμένο. Επαναφέρετέ το από αντίγραφο ασφαλείας.\n")
               .arg(file) +
           reason;
}
QString fileFailed(const QString& file, const QString& reason) {
    return QStringLiteral("Σφάλμα στο αρχείο δεδομένων %1. Η εργασία δεν ολοκληρώθηκε.\n").arg(file) + reason;
}
QString reason(int code, const QString& engineText) {
    QString why;
    switch (code & 0xff) {
    case SQLITE_CORRUPT: why = QStringLiteral("τα δεδομένα του αρχείου είναι κατεστραμμένα"); break;
    case SQLITE_NOTADB: why = QStringLiteral("το αρχείο δεν είναι βάση δεδομένων"); break;
    case SQLITE_IOERR: why = QStringLiteral("σφάλμα ανάγνωσης ή εγγραφής στον δίσκο"); break;
    case SQLITE_CANTOPEN: why = QStringLiteral("το αρχείο δεν ανοίγει"); break;
    case SQLITE_READONLY: why = QStringLiteral("το αρχείο επιτρέπει μόνο ανάγνωση"); break;
    case SQLITE_FULL: why = QStringLiteral("ο δίσκος είναι γεμάτος"); break;
    case SQLITE_PERM: why = QStringLiteral("δεν επιτρέπεται η πρόσβαση στο αρχείο"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: why = QStringLiteral("το αρχείο χρησιμοποιείται από άλλο σταθμό"); break;
    default: why = QStringLiteral("σφάλμα της βάσης δεδομένων"); break;
    }
    QString line = QStringLiteral("Αιτία: ") + why;
    if (!engineText.isEmpty()) line += QStringLiteral(" (") + engineText + QLatin1Char(')');
    return line + QLatin1Char('.');
}
}  // namespace dbmsg

namespace {

// The page cache of each database file of the connection, in KiB (a negative cache_size). SQLite's
// default of 2 MB holds a small fraction of a busy fiscal year: a computation that walks a date
// index over the year (the books, the VAT returns, the ledger) then misses the cache on nearly
// every row, because the rows of neighbouring dates lie on pages far apart, and pays a read of the
// file per row. 64 MB holds the documents and lines of about a million lines' year; it is only
// taken as pages are read, so small companies use no more than before.
constexpr int kPageCacheKiB = 64 * 1024;

QString pageCachePragma(const QString& schema) {
    return QStringLiteral("PRAGMA %1.cache_size = -%2").arg(schema).arg(kPageCacheKiB);
}

// The Greek collation, on the database's own UTF-8 texts (SQLite converts nothing before the
// call). Equal texts, and texts of digits and "/" only (dates "yyyy/mm/dd", numbers, tax
// numbers), order alike in the collation and by code, so they need no collator; the rest go to
// the collator for the Greek locale, ties broken by code point: a total order.
int greekCompare(void*, int l1, const void* s1, int l2, const void* s2) {
    static QCollator coll = [] {
        QCollator c(QLocale(QLocale::Greek, QLocale::Greece));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const char* a8 = static_cast<const char*>(s1);
    const char* b8 = static_cast<const char*>(s2);
    if (l1 == l2 && std::memcmp(a8, b8, size_t(l1)) == 0) return 0;
    const auto digitsOnly = [](const char* s, int n) {
        for (int i = 0; i < n; ++i)
            if (s[i] < '/' || s[i] > '9') return false;
        return true;
    };
    if (digitsOnly(a8, l1) && digitsOnly(b8, l2)) {
        int r = std::memcmp(a8, b8, size_t(std::min(l1, l2)));
        if (r == 0) r = l1 - l2;
        return r < 0 ? -1 : 1;
    }
    const QString a = QString::fromUtf8(a8, l1);
    const QString b = QString::fromUtf8(b8, l2);
    int r = coll.compare(a, b);
    if (r == 0) r = a.compare(b);  // ties broken by code point: a total order
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool isFileFailure(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

bool isDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// A failure of one database file, with the message that fits its cause.
DbError fileError(const QString& file, int code, const QString& engineText) {
    const QString why = dbmsg::reason(code, engineText);
    if (isDamage(code)) return DbError::ofFile(dbmsg::fileDamaged(file, why), engineText, code & 0xff);
    if ((code & 0xff) == SQLITE_FULL)
        return DbError::ofFile(QStringLiteral("Ο δίσκος του αρχείου %1 είναι γεμάτος. Η εργασία δεν ολοκληρώθηκε.\n").arg(file) + why,
                               engineText, SQLITE_FULL);
    return DbError::ofFile(dbmsg::fileFailed(file, why), engineText, code & 0xff);
}

// What is wrong with the fixed fields of a database file's 100-byte header, in SQLite's terms;
// empty when they are sound. SQLite itself takes some damaged fields silently (a text encoding
// of UTF-16 in the main file turns every text into another), so they are read here first. The
// fields that change in use (counters, sizes, cookies, versions) are left to SQLite and its
// quick check.
QString headerFault(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};  // SQLite says why it cannot open it
    const QByteArray h = f.read(100);
    if (h.size() < 100) return QStringLiteral("file is not a database");
    const auto byte = [&h](int at) { return uchar(h[at]); };
    const auto be32 = [&byte](int at) {
        return quint32(byte(at)) << 24 | quint32(byte(at + 1)) << 16 | quint32(byte(at + 2)) << 8 | quint32(byte(at + 3));
    };
    if (!h.startsWith(QByteArrayView("SQLite format 3\0", 16))) return QStringLiteral("file is not a database");
    const quint32 pageSize = quint32(byte(16)) << 8 | byte(17);
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)) return QStringLiteral("bad page size");
    if (byte(18) < 1 || byte(18) > 2 || byte(19) < 1 || byte(19) > 2) return QStringLiteral("unsupported file format");
    if (byte(21) != 64 || byte(22) != 32 || byte(23) != 32) return QStringLiteral("bad payload fractions");
    // 0 in a file that has never held a table.
    if (be32(44) > 4) return QStringLiteral("unsupported schema format");
    if (be32(56) > SQLITE_UTF8) return QStringLiteral("text encoding is not UTF-8");
    for (int at = 72; at < 92; ++at)
        if (byte(at) != 0) return QStringLiteral("reserved header bytes are not zero");
    return {};
}

DbError damaged(const QString& file, const QString& engineText) {
    return DbError::ofFile(dbmsg::fileDamaged(file, dbmsg::reason(SQLITE_NOTADB, engineText)), engineText, SQLITE_NOTADB);
}

// A database file that exists and has content: its header is read before SQLite opens it.
void checkHeader(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists() || fi.size() == 0) return;
    const QString fault = headerFault(file);
    if (!fault.isEmpty()) throw damaged(file, fault);
}

// Any failure while a file is opened, attached or checked is a failure of that file, whatever
// SQLite's code: a damaged header answers "unsupported file format" or a text encoding
// mismatch as plain errors. Only a lock held by another station stays what it is.
DbError fileFailure(const QString& file, const DbError& e) {
    if (e.aboutFile()) return fileError(file, e.code(), e.detail());
    if (e.message() == dbmsg::busy()) return e;
    QString text = e.detail();
    const qsizetype sql = text.indexOf(QStringLiteral(" ["));
    if (sql >= 0) text.truncate(sql);
    return damaged(file, text);
}

// Runs work on the file, its failures reported as the file's.
template <class Work>
void asFile(const QString& file, Work&& work) {
    try {
        work();
    } catch (const DbError& e) {
        throw fileFailure(file, e);
    }
}

// A database file of the data that should be there: missing or empty is refused, and a damaged
// header too.
void requireDataFile(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.exists()) throw DbError::ofFile(dbmsg::fileMissing(file), QStringLiteral("missing"), SQLITE_CANTOPEN);
    if (fi.size() == 0) throw DbError::ofFile(dbmsg::fileEmpty(file), QStringLiteral("empty"), SQLITE_NOTADB);
    checkHeader(file);
}

// Whether a data root holds the database of at least one company ("Data/<AFM>/data.sqlite").
bool holdsCompanyDatabases(const QString& dataRoot) {
    const QDir data(dataRoot + QStringLiteral("/Data"));
    if (!data.exists()) return false;
    for (const QString& sub : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(Database::dbFileIn(data.filePath(sub)))) return true;
    return false;
}

// Whether some journal still names the super-journal: each journal that took part in the write
// is listed in it, and one that still holds the super-journal's name decides, when its own
// database is next opened, whether the write is rolled back. Such a super-journal must stay.
bool superJournalNamed(const QString& superJournal) {
    QFile f(superJournal);
    if (!f.open(QIODevice::ReadOnly)) return true;  // unreadable: left alone
    const QByteArray list = f.readAll();
    f.close();
    const QByteArray ownName = QFile::encodeName(QFileInfo(superJournal).fileName());
    for (const QByteArray& child : list.split('\0')) {
        if (child.isEmpty()) continue;
        QFile journal(QFile::decodeName(child));
        if (!journal.exists()) continue;
        if (!journal.open(QIODevice::ReadOnly)) return true;
        const qint64 size = journal.size();
        if (size == 0) continue;
        uchar* bytes = journal.map(0, size);
        const bool names = bytes ? QByteArrayView(bytes, size).indexOf(ownName) >= 0 : journal.readAll().contains(ownName);
        if (names) return true;
    }
    return false;
}

}  // namespace

Database::Database() {
    m_connName = QStringLiteral("vlt-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Database::~Database() { close(); }

QString Database::dbFileIn(const QString& folder) { return folder + QStringLiteral("/data.sqlite"); }

QString Database::sharedFolder() const { return m_dataRoot + QStringLiteral("/Tables"); }

QString Database::companyFolder(const QString& afm) const {
    return m_dataRoot + QStringLiteral("/Data/") + afm;
}

QString Database::yearFolder(const QString& afm, int code) const {
    return companyFolder(afm) + QLatin1Char('/') + QString::number(code);
}

sqlite3* Database::handle() const {
    if (m_handle) return m_handle;
    QVariant v = m_db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

void Database::registerCollations() {
    sqlite3* h = handle();
    if (!h) throw DbError(dbmsg::failed(), QStringLiteral("no sqlite handle"));
    sqlite3_create_collation(h, "GREEK", SQLITE_UTF8, nullptr, greekCompare);
}

void Database::open(const QString& dataRoot, const QString& workFolder) {
    close();
    m_dataRoot = QDir(dataRoot).absolutePath();
    m_workFolder = QDir(workFolder).absolutePath();
    const QString sharedFile = dbFileIn(sharedFolder());
    // The shared file is made only for a new data root: re-made beside existing companies it
    // would hold none of them, and its users only "admin" without a password.
    if (holdsCompanyDatabases(m_dataRoot)) requireDataFile(sharedFile);
    else checkHeader(sharedFile);
    if (!QDir().mkpath(sharedFolder()) || !QDir().mkpath(m_workFolder))
        throw DbError(dbmsg::folderMissing(sharedFolder()));
    static qint64 serial = 0;
    m_openSerial = ++serial;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
    m_db.setDatabaseName(sharedFile);
    // File names of attached databases may be URIs (attachReadOnly); the paths of the data root
    // are absolute, so none of them reads as one.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!m_db.open()) {
        const QString why = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connName);
        throw DbError::ofFile(dbmsg::fileFailed(sharedFile, dbmsg::reason(SQLITE_CANTOPEN, why)), why, SQLITE_CANTOPEN);
    }
    m_open = true;
    m_handle = handle();  // every statement asks for it: looked up once per opening
    try {
        registerCollations();
        sqlite3_busy_timeout(handle(), 10000);
        exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        exec(pageCachePragma(QStringLiteral("main")));
        quickCheck(QStringLiteral("main"), sharedFile);
        removeLeftoverSuperJournals();
    } catch (const DbError& e) {
        close();
        throw fileFailure(sharedFile, e);
    } catch (...) {
        close();
        throw;
    }
    asFile(sharedFile, [&] { reconcile(QStringLiteral("main"), Scope::Shared); });
    checkHeader(dbFileIn(m_workFolder));
    attachFile(dbFileIn(m_workFolder), QStringLiteral("work"));
    reconcile(QStringLiteral("work"), Scope::Work);
    for (const auto* t : Schema::instance().tables(Scope::Temp)) createTable(QStringLiteral("temp"), *t, true);
}

void Database::close() {
    clearCache();
    // Statements still in use have no caller left to release them.
    for (auto* st : std::as_const(m_retired)) sqlite3_finalize(st);
    m_retired.clear();
    m_inUse.clear();
    m_checked.clear();
    if (m_open) {
        if (m_depth > 0) {
            try { exec(QStringLiteral("ROLLBACK")); } catch (...) {}
            m_depth = 0;
        }
        m_handle = nullptr;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connName);
    }
    m_open = false;
    m_afm.clear();
    m_year = 0;
}

void Database::clearCache() {
    for (auto* st : std::as_const(m_cache)) {
        if (m_inUse.contains(st))
            m_retired.insert(st);
        else
            sqlite3_finalize(st);
    }
    m_cache.clear();
}

sqlite3_stmt* Database::prepared(const QString& sql, bool* cached) {
    if (!m_open) throw DbError(dbmsg::failed(), QStringLiteral("database not open"));
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd() && !m_inUse.contains(*it)) {
        *cached = true;
        m_inUse.insert(*it);
        return *it;
    }
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v3(handle(), sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(sql, rc);
    }
    // A statement already running (a query inside another's callback) gets a private copy.
    *cached = it == m_cache.constEnd();
    if (*cached) {
        if (m_cache.size() > 400) clearCache();
        m_cache.insert(sql, st);
        m_inUse.insert(st);
    }
    return st;
}

void Database::release(sqlite3_stmt* st, bool cached) {
    if (!cached) {
        sqlite3_finalize(st);
        return;
    }
    // A statement no longer known here was finalised when the connection closed.
    if (!m_inUse.remove(st)) return;
    if (m_retired.remove(st)) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void Database::fail(const QString& sql, int rc) {
    sqlite3* h = handle();
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw DbError(dbmsg::busy(), text);
    if (primary == SQLITE_CONSTRAINT) throw DbError(dbmsg::keyViolation(), text);
    if (isFileFailure(primary)) throw fileError(filesOf(sql), rc, text);
    throw DbError(dbmsg::failed(), text + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

QString Database::filesOf(const QString& sql) const {
    sqlite3* h = handle();
    QStringList named, all;
    auto fileOf = [&](const QByteArray& schema) -> QString {
        const char* f = sqlite3_db_filename(h, schema.constData());
        return f && *f ? QString::fromUtf8(f) : QString();
    };
    for (int i = 0;; ++i) {
        const char* name = sqlite3_db_name(h, i);
        if (!name) break;
        const QString file = fileOf(QByteArray(name));
        if (file.isEmpty()) continue;
        all << file;
        const QString prefix = QString::fromUtf8(name) + QLatin1Char('.');
        for (qsizetype at = sql.indexOf(prefix, 0, Qt::CaseInsensitive); at >= 0;
             at = sql.indexOf(prefix, at + 1, Qt::CaseInsensitive)) {
            const bool wordStart = at == 0 || !(sql[at - 1].isLetterOrNumber() || sql[at - 1] == QLatin1Char('_'));
            if (wordStart) {
                named << file;
                break;
            }
        }
    }
    return (named.isEmpty() ? all : named).join(QStringLiteral(", "));
}

void Database::quickCheck(const QString& schema, const QString& file) {
    QStringList faults;
    try {
        forEach(QStringLiteral("PRAGMA %1.quick_check(3)").arg(schema), {}, [&](const Row& r) {
            const QString line = r.text(0);
            if (line != QLatin1String("ok")) faults << line;
            return true;
        });
    } catch (const DbError& e) {
        throw fileFailure(file, e);
    }
    if (!faults.isEmpty())
        throw DbError::ofFile(dbmsg::fileDamaged(file, dbmsg::reason(SQLITE_CORRUPT, faults.join(QStringLiteral("; ")))),
                              faults.join(QLatin1Char('\n')), SQLITE_CORRUPT);
}

void Database::removeLeftoverSuperJournals() {
    const QDir dir(sharedFolder());
    const QString prefix = QFileInfo(dbFileIn(sharedFolder())).fileName() + QStringLiteral("-mj");
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    if (names.isEmpty()) return;
    // Under the write lock of the shared database no write across files is under way: each
    // such write holds it from before its super-journal is made until after it is deleted.
    sqlite3_busy_timeout(handle(), 250);
    try {
        Transaction tr(*this);
        for (const QString& name : names) {
            const QString file = dir.filePath(name);
            if (!superJournalNamed(file)) QFile::remove(file);
        }
        tr.commit();
    } catch (const DbError&) {
        // Another station is writing: the leftovers go at a later opening.
    }
    sqlite3_busy_timeout(handle(), 10000);
}

namespace {

// The UTF-8 texts of one statement's bound values, kept until the statement has run: the texts
// are bound without a copy (SQLITE_STATIC), so binding a row allocates nothing. Room for all of
// them is taken before the first is written, so no text moves once bound.
class BoundTexts {
public:
    explicit BoundTexts(const QVariantList& binds) {
        // The largest UTF-8 form of a UTF-16 text: three bytes for each of its units.
        qsizetype room = 0;
        for (const QVariant& v : binds)
            if (v.typeId() == QMetaType::QString) room += static_cast<const QString*>(v.constData())->size() * 3;
        m_buf.resize(room);
    }
    // The text's UTF-8 bytes in the room: their start, and their length in `bytes`.
    const char* add(const QString& s, int* bytes) {
        char* start = m_buf.data() + m_used;
        char* end = m_encoder.appendToBuffer(start, s);
        *bytes = int(end - start);
        m_used += *bytes;
        return start;
    }

private:
    QVarLengthArray<char, 4096> m_buf;  // a statement's texts are short: mostly on the stack
    qsizetype m_used = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Binds the values in order (1, 2, ...), leaving out the one at position `skip` (-1: none). The
// texts' bytes live in `texts`, which must outlive the statement's run (until it is reset).
void bindValues(sqlite3_stmt* st, const QVariantList& binds, BoundTexts& texts, qsizetype skip = -1) {
    int n = 0;
    for (qsizetype i = 0; i < binds.size(); ++i) {
        if (i == skip) continue;
        const QVariant& v = binds[i];
        ++n;
        switch (v.typeId()) {
        case QMetaType::LongLong: sqlite3_bind_int64(st, n, *static_cast<const qlonglong*>(v.constData())); break;
        case QMetaType::Int: sqlite3_bind_int64(st, n, *static_cast<const int*>(v.constData())); break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Bool: sqlite3_bind_int64(st, n, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(st, n, *static_cast<const double*>(v.constData())); break;
        case QMetaType::Float: sqlite3_bind_double(st, n, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: sqlite3_bind_null(st, n); break;
        case QMetaType::QString: {
            // Text columns are NOT NULL: a null QString is bound as the empty text. Bound as
            // UTF-8, the database's own encoding, so SQLite need not convert it again.
            const QString& s = *static_cast<const QString*>(v.constData());
            if (s.isEmpty()) {
                sqlite3_bind_text(st, n, "", 0, SQLITE_STATIC);
            } else {
                int bytes = 0;
                const char* t = texts.add(s, &bytes);
                sqlite3_bind_text(st, n, t, bytes, SQLITE_STATIC);
            }
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, n, t.isNull() ? "" : t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

}  // namespace

int Row::count() const { return sqlite3_column_count(m_st); }

QVariant Row::value(int i) const {
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_st, i));
    case SQLITE_TEXT: return QVariant(text(i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_st, i)), sqlite3_column_bytes(m_st, i)));
    default: return QVariant();
    }
}

QString Row::text(int i) const {
    // Stored as UTF-8: converting here is cheaper than asking SQLite for UTF-16.
    const QByteArrayView t = utf8(i);
    if (t.isNull()) return QString::fromLatin1("");
    return QString::fromUtf8(t);
}

QByteArrayView Row::utf8(int i) const {
    // The column's value asked of the statement once (a kept one not again), its text and length
    // read from it: a reader of many rows asks for texts on every row.
    sqlite3_value* v = unsigned(i) < unsigned(kKept) && (m_kept >> i & 1) ? m_values[i] : sqlite3_column_value(m_st, i);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}

qint64 Row::integer(int i) const {
    if (unsigned(i) < unsigned(kKept) && (m_kept >> i & 1)) return sqlite3_value_int64(m_values[i]);
    return sqlite3_column_int64(m_st, i);
}
double Row::number(int i) const {
    if (unsigned(i) < unsigned(kKept) && (m_kept >> i & 1)) return sqlite3_value_double(m_values[i]);
    return sqlite3_column_double(m_st, i);
}

bool Row::storedAsNumbers(quint64 numbers, quint64 integers) const {
    // Each column's value asked of the statement once and kept; its type and number read from it.
    // (A connection serves one thread, so its values need no lock of their own.)
    for (quint64 m = numbers | integers; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        sqlite3_value* v = sqlite3_column_value(m_st, i);
        if (i < kKept) {
            m_values[i] = v;
            m_kept |= quint32(1) << i;
        }
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: continue;
        case SQLITE_FLOAT:
            if ((integers >> i & 1) == 0 && std::isfinite(sqlite3_value_double(v))) continue;
            return false;
        default: return false;
        }
    }
    return true;
}

Row::Kind Row::kind(int i) const {
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER: return Kind::integer;
    case SQLITE_FLOAT: return Kind::real;
    case SQLITE_TEXT: return Kind::text;
    case SQLITE_BLOB: return Kind::blob;
    default: return Kind::null;
    }
}

void Database::exec(const QString& sql, const QVariantList& binds) { execCount(sql, binds); }

int Database::execCount(const QString& sql, const QVariantList& binds) { return execRow(sql, binds, -1); }

int Database::execRow(const QString& sql, const QVariantList& row, qsizetype skip) {
    bool cached = false;
    sqlite3_stmt* st = prepared(sql, &cached);
    BoundTexts texts(row);
    bindValues(st, row, texts, skip);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    release(st, cached);
    if (rc != SQLITE_DONE) fail(sql, rc);
    sqlite3* h = handle();
    m_lastInsertId = sqlite3_last_insert_rowid(h);
    return sqlite3_changes(h);
}

QList<QVariantList> Database::select(const QString& sql, const QVariantList& binds) {
    QList<QVariantList> rows;
    forEach(sql, binds, [&](const Row& r) {
        const int n = r.count();
        QVariantList v;
        v.reserve(n);
        for (int i = 0; i < n; ++i) v << r.value(i);
        rows << std::move(v);
        return true;
    });
    return rows;
}

qint64 Database::counterHighWater(Scope scope, const QString& table) {
    return scalar(QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(schemaOf(scope)), {table})
        .toLongLong();
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds) {
    QVariant v;
    forEach(sql, binds, [&](const Row& r) {
        v = r.value(0);
        return false;
    });
    return v;
}

void Database::forEach(const QString& sql, const QVariantList& binds, const std::function<bool(const Row&)>& row) {
    bool cached = false;
    sqlite3_stmt* st = prepared(sql, &cached);
    BoundTexts texts(binds);
    bindValues(st, binds, texts);
    Row r(st);
    int rc;
    try {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            r.stepped();
            if (!row(r)) {
                rc = SQLITE_DONE;
                break;
            }
        }
    } catch (...) {
        release(st, cached);
        throw;
    }
    release(st, cached);
    if (rc != SQLITE_DONE) fail(sql, rc);
}

void Database::begin() {
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Database::commit() {
    if (m_depth <= 0) return;
    if (m_depth == 1) {
        exec(QStringLiteral("COMMIT"));
    } else {
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth - 1));
    }
    --m_depth;
}

void Database::rollback() {
    if (m_depth <= 0) return;
    --m_depth;
    if (m_depth == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
    }
}

void Database::attachFile(const QString& file, const QString& alias, const QString& name) {
    clearCache();
    try {
        exec(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {name.isEmpty() ? file : name});
        // An attached file starts with SQLite's default cache, not the main file's.
        exec(pageCachePragma(alias));
    } catch (const DbError& e) {
        // The message names the file being attached, not the files already there.
        throw fileFailure(file, e);
    }
}

void Database::attachExisting(const QString& file, const QString& alias) {
    requireDataFile(file);
    attachFile(file, alias);
    if (!m_quickCheckOnBind || m_checked.contains(file)) return;
    try {
        quickCheck(alias, file);
    } catch (...) {
        try {
            detachIfAttached(alias);
        } catch (const DbError&) {
        }
        throw;
    }
    m_checked.insert(file);
}

void Database::detachIfAttached(const QString& alias) {
    const auto rows = select(QStringLiteral("PRAGMA database_list"));
    for (const auto& r : rows) {
        if (r.value(1).toString() == alias) {
            clearCache();
            exec(QStringLiteral("DETACH DATABASE ") + alias);
            return;
        }
    }
}

void Database::checkAlias(const QString& alias) {
    static const QStringList reserved = {QStringLiteral("main"), QStringLiteral("temp"), QStringLiteral("comp"),
                                         QStringLiteral("xrisi"), QStringLiteral("work")};
    for (QChar c : alias)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            throw DbError(dbmsg::failed(), QStringLiteral("bad alias"));
    if (reserved.contains(alias)) throw DbError(dbmsg::failed(), QStringLiteral("reserved alias"));
}

void Database::attach(const QString& file, const QString& alias) {
    checkAlias(alias);
    detachIfAttached(alias);
    checkHeader(file);
    // Absolute, so that no path is ever read as a "file:" URI (the connection accepts those).
    attachFile(file.isEmpty() ? file : QFileInfo(file).absoluteFilePath(), alias);
}

void Database::attachReadOnly(const QString& file, const QString& alias) {
    checkAlias(alias);
    detachIfAttached(alias);
    requireDataFile(file);
    // "mode=ro": no write reaches the file; "immutable=1": no lock is taken and no journal beside
    // it is looked at, played back or removed.
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/")) +
                        QStringLiteral("?mode=ro&immutable=1");
    attachFile(file, alias, uri);
}

void Database::attachDataFile(const QString& file, const QString& alias) {
    checkAlias(alias);
    detachIfAttached(alias);
    requireDataFile(file);
    attachFile(QFileInfo(file).absoluteFilePath(), alias);
}

void Database::detach(const QString& alias) { detachIfAttached(alias); }

void Database::bindCompany(const QString& afm, int xrisiCode) {
    if (m_depth > 0) throw DbError(dbmsg::failed(), QStringLiteral("bindCompany inside a transaction"));
    detachIfAttached(QStringLiteral("xrisi"));
    detachIfAttached(QStringLiteral("comp"));
    if (afm != m_afm) m_checked.clear();
    m_afm.clear();
    m_year = 0;
    if (afm.isEmpty()) return;
    const QString cf = companyFolder(afm);
    if (!QFileInfo(cf).isDir()) throw DbError(dbmsg::folderMissing(cf));
    attachExisting(dbFileIn(cf), QStringLiteral("comp"));
    m_afm = afm;
    asFile(dbFileIn(cf), [&] { reconcile(QStringLiteral("comp"), Scope::Company); });
    if (xrisiCode > 0) {
        const QString yf = yearFolder(afm, xrisiCode);
        if (!QFileInfo(yf).isDir()) throw DbError(dbmsg::folderMissing(yf));
        attachExisting(dbFileIn(yf), QStringLiteral("xrisi"));
        m_year = xrisiCode;
        asFile(dbFileIn(yf), [&] { reconcile(QStringLiteral("xrisi"), Scope::Year); });
    }
}

bool Database::scopeAvailable(Scope scope) const {
    switch (scope) {
    case Scope::Shared:
    case Scope::Work:
    case Scope::Temp: return m_open;
    case Scope::Company:
    case Scope::Year: return m_open && !m_afm.isEmpty();
    }
    return false;
}

QString Database::schemaOf(Scope scope) const {
    if (!scopeAvailable(scope)) throw DbError(QStringLiteral("Δεν έχει ανοίξει εταιρεία."));
    if (scope == Scope::Year && m_year == 0) return QStringLiteral("comp");
    return scopeSchemaName(scope);
}

QString Database::qualified(Scope scope, const QString& table) const {
    return schemaOf(scope) + QLatin1Char('.') + table;
}

QString Database::qualified(const QString& table) const {
    const TableDef* t = Schema::instance().findAny(table);
    if (!t) throw DbError(dbmsg::failed(), QStringLiteral("unknown table ") + table);
    return qualified(t->scope, t->name);
}

QString Database::sqlType(const Column& c) {
    switch (c.type) {
    case ColType::Integer: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case ColType::SmallInt:
    case ColType::Logical: return QStringLiteral("SMALLINT NOT NULL DEFAULT 0");
    case ColType::Double: return QStringLiteral("DOUBLE PRECISION NOT NULL DEFAULT 0");
    case ColType::Text: return QStringLiteral("VARCHAR(%1) NOT NULL DEFAULT ''").arg(qMax(1, c.width));
    case ColType::Memo: return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case ColType::Blob: return QStringLiteral("BLOB");
    case ColType::AutoInc: return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

QVariant Database::defaultValue(const Column& c) {
    switch (c.type) {
    case ColType::Integer:
    case ColType::SmallInt:
    case ColType::Logical:
    case ColType::AutoInc: return QVariant(qlonglong(0));
    case ColType::Double: return QVariant(0.0);
    case ColType::Text:
    case ColType::Memo: return QVariant(QString::fromLatin1(""));
    case ColType::Blob: return QVariant(QByteArray());
    }
    return {};
}

namespace {

// A real kept in an integer column: its whole part; nothing (0) for no number, and the end of
// the range for one beyond it (2^63 and more, below -2^63), which no conversion holds.
qlonglong wholeOfReal(double d) {
    constexpr double kEnd = 9223372036854775808.0;  // 2^63
    if (std::isnan(d)) return 0;
    if (d >= kEnd) return std::numeric_limits<qlonglong>::max();
    if (d < -kEnd) return std::numeric_limits<qlonglong>::min();
    return qlonglong(d);
}

}  // namespace

QVariant Database::toColumnValue(const Column& c, const QVariant& v) {
    // A value that already has the column's type and fits is kept as it is (no new value made).
    const bool integral = c.type == ColType::Integer || c.type == ColType::SmallInt || c.type == ColType::AutoInc;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        if (integral) return v;
        if (c.type == ColType::Logical) return qlonglong(*static_cast<const qlonglong*>(v.constData()) != 0 ? 1 : 0);
        break;
    case QMetaType::Int:
        if (integral) return qlonglong(*static_cast<const int*>(v.constData()));
        if (c.type == ColType::Logical) return qlonglong(*static_cast<const int*>(v.constData()) != 0 ? 1 : 0);
        break;
    case QMetaType::Bool:
        if (integral || c.type == ColType::Logical) return qlonglong(*static_cast<const bool*>(v.constData()) ? 1 : 0);
        break;
    case QMetaType::Double:
        if (c.type == ColType::Double) return v;
        break;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (!s.isNull() && (c.type == ColType::Memo || (c.type == ColType::Text && (c.width <= 0 || s.size() <= c.width))))
            return v;
        break;
    }
    default: break;
    }
    switch (c.type) {
    case ColType::Integer:
    case ColType::SmallInt:
    case ColType::AutoInc:
        if (!v.isValid() || v.isNull()) return qlonglong(0);
        if (v.typeId() == QMetaType::Double) return wholeOfReal(v.toDouble());
        return v.toLongLong();
    case ColType::Logical:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            return qlonglong((s == QLatin1String("true") || s == QLatin1String("1")) ? 1 : 0);
        }
        return qlonglong(v.toLongLong() != 0 || v.toBool() ? 1 : 0);
    case ColType::Double: return (!v.isValid() || v.isNull()) ? 0.0 : v.toDouble();
    case ColType::Text: {
        QString s = v.toString();
        if (c.width > 0 && s.size() > c.width) s.truncate(c.width);
        return s.isNull() ? QString::fromLatin1("") : s;
    }
    case ColType::Memo: {
        QString s = v.toString();
        return s.isNull() ? QString::fromLatin1("") : s;
    }
    case ColType::Blob: return v.toByteArray();
    }
    return v;
}

QVariant Database::stored(Scope scope, const QString& table, const QString& column, const QVariant& value) {
    const TableDef* def = Schema::instance().find(scope, table);
    const Column* c = def ? def->column(column) : nullptr;
    return c ? toColumnValue(*c, value) : value;
}

QVariantList Database::storedRow(Scope scope, const QString& table, const QStringList& columns,
                                 const QVariantList& values) {
    // The table is looked up once for the row (stored() would look it up column by column).
    const TableDef* def = Schema::instance().find(scope, table);
    QVariantList out;
    out.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column* c = def ? def->column(columns[i]) : nullptr;
        const QVariant v = values.value(i);
        out << (c ? toColumnValue(*c, v) : v);
    }
    return out;
}

QString Database::placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

bool Database::hasTable(const QString& schema, const QString& table) {
    return scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND lower(name)=lower(?)").arg(schema),
                  {table})
               .toInt() > 0;
}

bool Database::hasColumn(const QString& schema, const QString& table, const QString& column) {
    const auto rows = select(QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table));
    for (const auto& r : rows)
        if (r.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Database::createTable(const QString& schema, const TableDef& t, bool temp) {
    QStringList cols;
    const QString ai = t.autoIncColumn();
    if (t.hasHiddenRowNo())
        cols << QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(Schema::kRowNo));
    for (const auto& c : t.columns) {
        if (c.type == ColType::AutoInc)
            cols << QStringLiteral("\"%1\" INTEGER PRIMARY KEY AUTOINCREMENT").arg(c.name);
        else
            cols << QStringLiteral("\"%1\" %2").arg(c.name, sqlType(c));
    }
    if (ai.isEmpty() && !t.key.isEmpty()) {
        QStringList k;
        for (const auto& f : t.key) k << QLatin1Char('"') + f + QLatin1Char('"');
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QLatin1Char(',')));
    }
    const QString sql = temp ? QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"%1\" (%2)").arg(t.name, cols.join(QLatin1Char(',')))
                             : QStringLiteral("CREATE TABLE IF NOT EXISTS %1.\"%2\" (%3)").arg(schema, t.name, cols.join(QLatin1Char(',')));
    exec(sql);
    createIndexes(schema, t);
}

void Database::createIndexes(const QString& schema, const TableDef& t) {
    // A table just made has no index yet.
    StoredIndexes none;
    bringIndexes(*this, schema, t, none);
}

QStringList Database::ensureTables(const QString& schema, Scope scope) {
    QStringList kept;
    QSet<QString> existing;
    for (const auto& r : select(QStringLiteral("SELECT lower(name) FROM %1.sqlite_master WHERE type='table'").arg(schema)))
        existing.insert(r.value(0).toString());
    StoredIndexes stored = storedIndexes(*this, schema);
    for (const auto* t : Schema::instance().tablesInFile(scope)) {
        if (!existing.contains(t->name.toLower())) {
            createTable(schema, *t, false);
            continue;
        }
        QSet<QString> cols;
        for (const auto& r : select(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?, ?)"), {t->name, schema}))
            cols.insert(r.value(0).toString());
        for (const auto& c : t->columns)
            if (c.type != ColType::AutoInc && !cols.contains(c.name.toLower()))
                exec(QStringLiteral("ALTER TABLE %1.\"%2\" ADD COLUMN \"%3\" %4").arg(schema, t->name, c.name, sqlType(c)));
        // Every index as declared: one of an earlier definition (another condition, other
        // columns) is made again, so that a changed declaration reaches existing files.
        kept << bringIndexes(*this, schema, *t, stored);
    }
    return kept;
}

void Database::reconcile(const QString& schema, Scope scope) {
    const int want = Schema::instance().version(scope);
    const int have = scalar(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt();
    if (have == want) {
        // The version alone does not say that the indexes are as declared: a file reconciled by
        // an earlier build kept an index's earlier definition. One read of the file's indexes
        // says it; nothing is written when they are.
        if (indexesAsDeclared(storedIndexes(*this, schema), scope, want)) return;
    }
    Transaction tr(*this);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.SchemaInfo_ (Name VARCHAR(40) PRIMARY KEY, Value INTEGER NOT NULL DEFAULT 0)").arg(schema));
    const QStringList kept = ensureTables(schema, scope);
    const int done = scalar(QStringLiteral("SELECT Value FROM %1.SchemaInfo_ WHERE Name='seed'").arg(schema)).toInt();
    int last = done;
    for (const auto* s : Schema::instance().seeds(scope)) {
        if (s->number <= done) continue;
        s->run(*this, schema);
        last = s->number;
    }
    exec(QStringLiteral("INSERT OR REPLACE INTO %1.SchemaInfo_ (Name, Value) VALUES ('seed', ?)").arg(schema), {last});
    exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(want));
    tr.commit();
    // Told once the transaction is over; each open tries those indexes again until the rows allow.
    if (!kept.isEmpty())
        Dialogs::message(keptIndexesMessage(QString::fromUtf8(sqlite3_db_filename(handle(), schema.toUtf8().constData())), kept),
                         Icon::Warning);
}

void Database::createFiles(Scope scope, const QString& folder) {
    if (!QFileInfo(folder).isDir()) throw DbError(dbmsg::folderMissing(folder));
    if (m_depth > 0) throw DbError(dbmsg::failed(), QStringLiteral("createFiles inside a transaction"));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    auto same = [&](const QString& other) { return QFileInfo(other).canonicalFilePath() == canonical; };
    // A folder that is bound right now is completed through its own attachment: SQLite would
    // lock against a second attachment of the same file.
    QString alias;
    if (!m_afm.isEmpty() && same(companyFolder(m_afm))) alias = QStringLiteral("comp");
    else if (m_year > 0 && same(yearFolder(m_afm, m_year))) alias = QStringLiteral("xrisi");
    const bool ownAttachment = alias.isEmpty();
    if (ownAttachment) {
        alias = QStringLiteral("newfiles");
        detachIfAttached(alias);
        attachFile(dbFileIn(folder), alias);
    }
    try {
        Transaction tr(*this);
        // A unique index the rows refuse is told when the file is opened.
        ensureTables(alias, scope);
        tr.commit();
    } catch (...) {
        if (ownAttachment) detachIfAttached(alias);
        throw;
    }
    if (ownAttachment) detachIfAttached(alias);
}

void Database::addColumn(Scope scope, const QString& table, const Column& col) { addColumn(schemaOf(scope), table, col); }

void Database::addColumn(const QString& schema, const QString& table, const Column& col) {
    if (!hasColumn(schema, table, col.name))
        exec(QStringLiteral("ALTER TABLE %1.\"%2\" ADD COLUMN \"%3\" %4").arg(schema, table, col.name, sqlType(col)));
}

void Database::changeParadoxField(const QString& schema, const QString& table, const QString& field) {
    bool attached = false;
    for (const auto& r : select(QStringLiteral("PRAGMA database_list")))
        if (r.value(1).toString() == schema) attached = true;
    if (!attached || !hasTable(schema, table)) throw DbError(QStringLiteral("Table must be opened to restructure"));
    if (m_depth == 0) throw DbError(QStringLiteral("Table must be opened exclusively to restructure"));
    // The field must be the table's one INTEGER PRIMARY KEY, declared AUTOINCREMENT: only such a
    // key keeps a high-water mark that later rows continue from.
    int keys = 0;
    bool isKey = false;
    for (const auto& r : select(QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(schema, table))) {
        if (r.value(5).toInt() == 0) continue;
        ++keys;
        isKey = r.value(1).toString().compare(field, Qt::CaseInsensitive) == 0 &&
                r.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    const QString ddl = scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(schema), {table})
                            .toString();
    if (keys != 1 || !isKey || !ddl.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        throw DbError(QStringLiteral("Field altering can only occur on Paradox or dBASE tables"));
    const QString highest = QStringLiteral("coalesce(max(\"%1\"), 0) FROM %2.\"%3\"").arg(field, schema, table);
    if (execCount(QStringLiteral("UPDATE %1.sqlite_sequence SET seq = max(seq, (SELECT %2)) WHERE name = ?").arg(schema, highest), {table}) == 0)
        exec(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) SELECT ?, %2").arg(schema, highest), {table});
}

QString Database::changeStamp() {
    QString stamp = m_connName + QLatin1Char('/') + QString::number(m_openSerial) + QLatin1Char('/') + m_afm + QLatin1Char('/') + QString::number(m_year) + QLatin1Char('/') +
                    QString::number(sqlite3_total_changes64(handle()));
    if (!m_afm.isEmpty()) stamp += QLatin1Char('/') + scalar(QStringLiteral("PRAGMA comp.data_version")).toString();
    return stamp;
}

void Database::copyDatabase(const QString& schema, const QString& file) {
    QFile::remove(file);
    exec(QStringLiteral("VACUUM %1 INTO ?").arg(schema), {file});
}

}  // namespace vlt
