/*
 * Reads and writes counterparties (Syn) and their branches (SynYpok) in the shared database, and
 * decides whether they may be deleted. Every key is first put into its stored form (the AFM
 * trimmed), so that lookups bind the same value a write would store. Saves run in one transaction:
 * an IsActive value found by the key means the row exists, an existing row is updated only when
 * overwrite is set, and a new row starts with IsActive 0. IsActive works as a use counter. Deletes
 * go through deleteUnused, which refuses a row whose counter is above zero or that documents of
 * the open company or of any other company name. The user messages and a schema lookup of column
 * widths are also kept here.
 */
#include "reference/counterparties/Counterparties.h"

#include <QStringList>
#include <QVariantList>

#include "core/CompanyDatabases.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::counterparties {

namespace {

const QString kSyn = QStringLiteral("Syn");
const QString kSynYpok = QStringLiteral("SynYpok");
const QString kKepyoKat = QStringLiteral("KepyoKat");

// The columns a counterparty save writes, in this order (every column but the counter).
const QStringList kSynColumns = {
    QStringLiteral("Afm"),      QStringLiteral("KatFpaCode"), QStringLiteral("LastName"),    QStringLiteral("Name"),
    QStringLiteral("FatherName"), QStringLiteral("AT"),       QStringLiteral("Profession"),  QStringLiteral("CountryType"),
    QStringLiteral("Country"),  QStringLiteral("CountryCode"), QStringLiteral("Dhmos"),      QStringLiteral("Odos"),
    QStringLiteral("Arithmos"), QStringLiteral("TK"),         QStringLiteral("Tel1"),        QStringLiteral("Tel2"),
    QStringLiteral("Fax"),      QStringLiteral("Comments"),   QStringLiteral("MYF"),         QStringLiteral("MYFCategory"),
    QStringLiteral("DOY"),      QStringLiteral("DOYCode"),    QStringLiteral("FUELEidos")};

// The columns a branch save overwrites; an insert writes Afm and these.
const QStringList kBranchColumns = {QStringLiteral("Descr"), QStringLiteral("Country"),  QStringLiteral("Dhmos"),
                                    QStringLiteral("Odos"),  QStringLiteral("Arithmos"), QStringLiteral("TK"),
                                    QStringLiteral("KatFpaCode"), QStringLiteral("ArYpokat")};

QString shared(Database& db, const QString& table) { return db.qualified(Scope::Shared, table); }

// {"A", "B"} gives "A = ?, B = ?". The values are bound in the same order, and the WHERE keys come
// after them.
QString assignments(const QStringList& columns) {
    QStringList a;
    for (const QString& c : columns) a << c + QStringLiteral(" = ?");
    return a.join(QStringLiteral(", "));
}

// Keys as the write stores them, so that a key compared before a write is the key it stores.
QString afmKey(const QString& afm) {
    return Database::stored(Scope::Shared, kSyn, QStringLiteral("Afm"), afm.trimmed()).toString();
}
QString branchKey(const QString& descr) {
    return Database::stored(Scope::Shared, kSynYpok, QStringLiteral("Descr"), descr).toString();
}

// Afm goes in key form, and the MYF flag is stored as 1 or 0.
QVariantList synValues(const SynRec& r) {
    return {afmKey(r.Afm), r.KatFpaCode, r.LastName, r.Name,  r.FatherName, r.AT,       r.Profession,  r.CountryType,
            r.Country,     r.CountryCode, r.Dhmos,   r.Odos,  r.Arithmos,   r.TK,       r.Tel1,        r.Tel2,
            r.Fax,         r.Comments,   r.MYF ? 1 : 0, r.MYFCategory, r.DOY, r.DOYCode, r.FUELEidos};
}

QVariantList branchValues(const SynYpokRec& r) {
    return {r.Descr, r.Country, r.Dhmos, r.Odos, r.Arithmos, r.TK, r.KatFpaCode, r.ArYpokat};
}

// QList::value returns an empty QVariant past the end, so a short list yields empty strings and
// zeros, not a crash.
SynRec synFromValues(const QVariantList& v) {
    // v holds kSynColumns followed by IsActive.
    SynRec r;
    int i = 0;
    r.Afm = v.value(i++).toString();
    r.KatFpaCode = v.value(i++).toInt();
    r.LastName = v.value(i++).toString();
    r.Name = v.value(i++).toString();
    r.FatherName = v.value(i++).toString();
    r.AT = v.value(i++).toString();
    r.Profession = v.value(i++).toString();
    r.CountryType = v.value(i++).toInt();
    r.Country = v.value(i++).toString();
    r.CountryCode = v.value(i++).toString();
    r.Dhmos = v.value(i++).toString();
    r.Odos = v.value(i++).toString();
    r.Arithmos = v.value(i++).toString();
    r.TK = v.value(i++).toString();
    r.Tel1 = v.value(i++).toString();
    r.Tel2 = v.value(i++).toString();
    r.Fax = v.value(i++).toString();
    r.Comments = v.value(i++).toString();
    r.MYF = v.value(i++).toInt() != 0;
    r.MYFCategory = v.value(i++).toString();
    r.DOY = v.value(i++).toString();
    r.DOYCode = v.value(i++).toString();
    r.FUELEidos = v.value(i++).toInt();
    r.IsActive = v.value(i++).toInt();
    return r;
}

SynYpokRec branchFromValues(const QString& afm, const QVariantList& v) {
    // v holds kBranchColumns followed by IsActive.
    SynYpokRec r;
    // Afm is passed in separately, because the branch selects do not read the Afm column.
    r.Afm = afm;
    r.Descr = v.value(0).toString();
    r.Country = v.value(1).toString();
    r.Dhmos = v.value(2).toString();
    r.Odos = v.value(3).toString();
    r.Arithmos = v.value(4).toString();
    r.TK = v.value(5).toString();
    r.KatFpaCode = v.value(6).toInt();
    r.ArYpokat = v.value(7).toInt();
    r.IsActive = v.value(8).toInt();
    return r;
}

// The counter of a row, or nothing when the row does not exist.
std::optional<int> counter(Database& db, const QString& table, const QString& where, const QVariantList& binds) {
    // IsActive serves as the counter; an invalid result means no row matched.
    const QVariant v =
        db.scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE %2").arg(shared(db, table), where), binds);
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

const QString kSynWhere = QStringLiteral("Afm = ?");
const QString kBranchWhere = QStringLiteral("Afm = ? AND Descr = ?");

bool documentIn(Database& db, const QString& schema, const QString& where, const QVariantList& binds) {
    // A schema without a Parastat table counts as holding no document. LIMIT 1 stops at the first
    // match.
    if (!db.hasTable(schema, QStringLiteral("Parastat"))) return false;
    return db.scalar(QStringLiteral("SELECT 1 FROM %1.Parastat WHERE %2 LIMIT 1").arg(schema, where), binds).isValid();
}

// The documents of the company that is open now: its own file (documents kept while no fiscal
// year is active) and the active fiscal year. Both are attached already, so this reads them
// inside a transaction too.
bool documentInBound(Database& db, const QString& where, const QVariantList& binds) {
    // With no company open there is nothing bound to search.
    if (!db.scopeAvailable(Scope::Company)) return false;
    if (documentIn(db, db.schemaOf(Scope::Company), where, binds)) return true;
    // The year file is searched only when a fiscal year is bound (boundYear() > 0).
    return db.boundYear() > 0 && documentIn(db, db.schemaOf(Scope::Year), where, binds);
}

// The documents of every company of the installation: each company's own file and each of its
// fiscal years. The walk attaches the other companies' files one after another, which SQLite
// allows only outside a transaction.
bool documentAnywhere(Database& db, const QString& where, const QVariantList& binds) {
    // The open company is searched first, without attaching anything. After that, the result is
    // what forEachCompanyDatabase returns for the company and year callbacks.
    if (documentInBound(db, where, binds)) return true;
    return forEachCompanyDatabase(
        db, [&](const CompanyDatabase& c) { return documentIn(db, c.schema, where, binds); },
        [&](const FiscalYearDatabase& y) { return documentIn(db, y.schema, where, binds); });
}

const QString kCounterpartyDocs = QStringLiteral("CustAFM = ?");
const QString kBranchDocs = QStringLiteral("CustAFM = ? AND YpokDescr = ?");

// The delete of a row that must not be in use. The walk over every company runs first; inside
// the transaction the counter and the open company's documents are tested again. A document
// saved meanwhile by another station is caught there as well: every document save raises the
// counters in the same transaction as the document, and this transaction holds the shared
// database's write lock from its first statement on.
DeleteResult deleteUnused(Database& db, const QString& table, const QString& where, const QVariantList& key,
                          const QString& docsWhere, const std::function<void()>& remove) {
    if (documentAnywhere(db, docsWhere, key)) return DeleteResult::InUse;
    Transaction tr(db);
    const std::optional<int> n = counter(db, table, where, key);
    // The row is gone by the time the transaction starts.
    if (!n) return DeleteResult::Missing;
    // A positive counter, or a document in the open company, refuses the delete. Nothing is
    // removed, and the transaction is left uncommitted.
    if (*n > 0 || documentInBound(db, docsWhere, key)) return DeleteResult::InUse;
    // The removal runs inside the transaction and becomes durable only at commit.
    remove();
    tr.commit();
    return DeleteResult::Deleted;
}

}  // namespace

// ---- Messages -----------------------------------------------------------------------------------

namespace msg {
QString noAfm() { return QStringLiteral("Δεν δώσατε ΑΦΜ Συναλλασσόμενου. Η αποθήκευση ακυρώνεται"); }
QString saved() { return QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία"); }
QString overwriteQuestion() {
    return QStringLiteral("Ο Συναλλασσόμενος με αυτό το ΑΦΜ υπάρχει ήδη.Θέλετε να γίνει επικάλυψη των στοιχείων;");
}
QString closeQuestion() { return QStringLiteral("Έχετε κάνει αλλαγές.Θέλετε να αποθηκευτούν;"); }
QString storedShown() {
    return QStringLiteral("Ο Συναλλασσόμενος με αυτό το ΑΦΜ υπάρχει ήδη. Εμφανίζονται τα αποθηκευμένα στοιχεία του "
                          "και η αποθήκευση ακυρώνεται");
}
QString emptyFile() { return QStringLiteral("Το αρχείο δεν περιέχει εγγραφές"); }
QString inUse() {
    return QStringLiteral("Ο συναλλασσόμενος που επιλέξατε συμμετέχει σε κινήσεις. Η διαγραφή του δεν είναι εφικτή");
}
QString deleteQuestion(const QString& afm) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε τον πελάτη με ΑΦΜ : \"") + afm +
           QStringLiteral(" \";");
}
QString branchNoDescr() { return QStringLiteral("Δεν δώσατε Περιγραφή"); }
QString branchOverwriteQuestion() {
    return QStringLiteral(
        "Το τμήμα με αυτή την περιγραφή υπάρχει ήδη. Θα γίνει επικάλυψη των στοιχείων. Θέλετε να συνεχίσετε ;");
}
QString branchInUse() {
    return QStringLiteral("Το υποκατάστημα που επιλέξατε συμμετέχει σε κινήσεις. Η διαγραφή του δεν είναι εφικτή");
}
QString branchDeleteQuestion(const QString& descr) {
    return QStringLiteral("Θέλετε να διαγράψετε το Υποκατάστημα \"") + descr + QStringLiteral("\";");
}
}  // namespace msg

// Returns the width of a text column in the shared schema, or 0 for an unknown table, an unknown
// column or a column that is not text.
int columnWidth(const QString& table, const QString& column) {
    const TableDef* def = Schema::instance().find(Scope::Shared, table);
    const Column* c = def ? def->column(column) : nullptr;
    return c && c->type == ColType::Text ? c->width : 0;
}

// ---- Counterparties -----------------------------------------------------------------------------

SynRec counterpartyFromRow(const Table& syn) {
    QVariantList v;
    // Builds the same list shape as the SELECT (kSynColumns, then IsActive), so synFromValues
    // reads a table row and a query row alike.
    for (const QString& c : kSynColumns) v << syn.value(c);
    v << syn.value(QStringLiteral("IsActive"));
    return synFromValues(v);
}

std::optional<SynRec> loadCounterparty(Database& db, const QString& afm) {
    const auto rows = db.select(QStringLiteral("SELECT %1, IsActive FROM %2 WHERE Afm = ?")
                                    .arg(kSynColumns.join(QStringLiteral(", ")), shared(db, kSyn)),
                                {afmKey(afm)});
    if (rows.isEmpty()) return std::nullopt;
    return synFromValues(rows.first());
}

bool counterpartyExists(Database& db, const QString& afm) { return counter(db, kSyn, kSynWhere, {afmKey(afm)}).has_value(); }

// An empty code returns empty without a query, and so does a code with no KepyoKat row.
QString categoryDescr(Database& db, const QString& code) {
    if (code.isEmpty()) return {};
    const QVariant v = db.scalar(QStringLiteral("SELECT Descr FROM %1 WHERE Code = ?").arg(shared(db, kKepyoKat)), {code});
    return v.isValid() ? v.toString() : QString();
}

SaveResult saveCounterparty(Database& db, const SynRec& rec, bool overwrite) {
    const QString afm = afmKey(rec.Afm);
    // A blank or all-space AFM is refused before any transaction starts.
    if (afm.isEmpty()) return SaveResult::Refused;
    // The values are converted to stored form before the transaction.
    const QVariantList values = Database::storedRow(Scope::Shared, kSyn, kSynColumns, synValues(rec));
    Transaction tr(db);
    SaveResult result;
    // The existence test and the write run in the same transaction, so they commit together.
    if (counter(db, kSyn, kSynWhere, {afm})) {
        // Returns Exists before commit, so nothing is written.
        if (!overwrite) return SaveResult::Exists;
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Afm = ?").arg(shared(db, kSyn), assignments(kSynColumns)),
                values + QVariantList{afm});
        result = SaveResult::Overwritten;
    } else {
        // A new counterparty starts with counter 0, and the placeholders match the 23 columns.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, IsActive) VALUES (%3, 0)")
                    .arg(shared(db, kSyn), kSynColumns.join(QStringLiteral(", ")), Database::placeholders(kSynColumns.size())),
                values);
        result = SaveResult::Inserted;
    }
    tr.commit();
    return result;
}

bool documentsNameCounterparty(Database& db, const QString& afm) {
    return documentAnywhere(db, kCounterpartyDocs, {afmKey(afm)});
}

bool counterpartyInUse(Database& db, const QString& afm) {
    const std::optional<int> n = counter(db, kSyn, kSynWhere, {afmKey(afm)});
    // A positive counter answers without the walk over every company.
    return (n && *n > 0) || documentsNameCounterparty(db, afm);
}

DeleteResult deleteCounterparty(Database& db, const QString& afm) {
    const QString key = afmKey(afm);
    return deleteUnused(db, kSyn, kSynWhere, {key}, kCounterpartyDocs, [&] {
        // The branches are deleted before the counterparty, in the same transaction.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Afm = ?").arg(shared(db, kSynYpok)), {key});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Afm = ?").arg(shared(db, kSyn)), {key});
    });
}

// ---- Branches -----------------------------------------------------------------------------------

SynYpokRec branchFromRow(const Table& synYpok) {
    QVariantList v;
    for (const QString& c : kBranchColumns) v << synYpok.value(c);
    v << synYpok.value(QStringLiteral("IsActive"));
    return branchFromValues(synYpok.value(QStringLiteral("Afm")).toString(), v);
}

QList<SynYpokRec> branchesOf(Database& db, const QString& afm) {
    const QString key = afmKey(afm);
    QList<SynYpokRec> out;
    // Branches come back ordered by description, each carrying the AFM in key form.
    const auto rows = db.select(QStringLiteral("SELECT %1, IsActive FROM %2 WHERE Afm = ? ORDER BY Descr")
                                    .arg(kBranchColumns.join(QStringLiteral(", ")), shared(db, kSynYpok)),
                                {key});
    for (const QVariantList& r : rows) out << branchFromValues(key, r);
    return out;
}

std::optional<SynYpokRec> loadBranch(Database& db, const QString& afm, const QString& descr) {
    const QString key = afmKey(afm);
    const auto rows = db.select(QStringLiteral("SELECT %1, IsActive FROM %2 WHERE Afm = ? AND Descr = ?")
                                    .arg(kBranchColumns.join(QStringLiteral(", ")), shared(db, kSynYpok)),
                                {key, branchKey(descr)});
    if (rows.isEmpty()) return std::nullopt;
    return branchFromValues(key, rows.first());
}

SaveResult saveBranch(Database& db, const SynYpokRec& rec, bool overwrite) {
    // Only a blank description is refused; the AFM is not checked here.
    if (rec.Descr.trimmed().isEmpty()) return SaveResult::Refused;
    const QString afm = afmKey(rec.Afm);
    const QString descr = branchKey(rec.Descr);
    const QVariantList values = Database::storedRow(Scope::Shared, kSynYpok, kBranchColumns, branchValues(rec));
    Transaction tr(db);
    SaveResult result;
    // A branch is identified by the pair (AFM, description), both in stored form.
    if (counter(db, kSynYpok, kBranchWhere, {afm, descr})) {
        if (!overwrite) return SaveResult::Exists;
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Afm = ? AND Descr = ?")
                    .arg(shared(db, kSynYpok), assignments(kBranchColumns)),
                values + QVariantList{afm, descr});
        result = SaveResult::Overwritten;
    } else {
        // The AFM is bound first, then the 8 branch values, and the counter starts at 0.
        db.exec(QStringLiteral("INSERT INTO %1 (Afm, %2, IsActive) VALUES (?, %3, 0)")
                    .arg(shared(db, kSynYpok), kBranchColumns.join(QStringLiteral(", ")),
                         Database::placeholders(kBranchColumns.size())),
                QVariantList{afm} + values);
        result = SaveResult::Inserted;
    }
    tr.commit();
    return result;
}

bool documentsNameBranch(Database& db, const QString& afm, const QString& descr) {
    return documentAnywhere(db, kBranchDocs, {afmKey(afm), branchKey(descr)});
}

bool branchInUse(Database& db, const QString& afm, const QString& descr) {
    const std::optional<int> n = counter(db, kSynYpok, kBranchWhere, {afmKey(afm), branchKey(descr)});
    // A positive counter answers without the walk over every company.
    return (n && *n > 0) || documentsNameBranch(db, afm, descr);
}

DeleteResult deleteBranch(Database& db, const QString& afm, const QString& descr) {
    const QVariantList key = {afmKey(afm), branchKey(descr)};
    // Removes only this branch row; the counterparty itself is kept.
    return deleteUnused(db, kSynYpok, kBranchWhere, key, kBranchDocs, [&] {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Afm = ? AND Descr = ?").arg(shared(db, kSynYpok)), key);
    });
}

}  // namespace vlt::counterparties
