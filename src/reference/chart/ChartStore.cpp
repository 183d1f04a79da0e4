/*
 * Reads and edits the chart of accounts kept in the shared Log, PrimeLog, SecLog and FpaValues
 * tables. Accounts are keyed by the five-part LogKey and read through readAccounts and accountOf
 * in kAccountColumns order. The data module then gives each one its code and description at a
 * date. Edits validate first and return an Outcome carrying a msg text. saveNewAccount and
 * deleteAccount change the account row and its category's IsActive counter in one transaction, and
 * a positive counter marks an account or category as in use. fillPrintBuffer turns the described
 * accounts into twelve text columns of tblGenPrn.
 */
#include "reference/chart/ChartStore.h"

#include "core/CompanyDatabases.h"

#include <QFileInfo>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::chart {

namespace msg {
// User-facing texts of the refusals and questions below; the ones taking a code and a description
// join them as code-descr inside quotes.
QString noType() {
    return QStringLiteral("Δεν έχετε δηλώσει τύπο λογαριασμού (Εσόδων / Εξόδων / Τάξης). Η διαδικασία ακυρώνεται");
}
QString noGroup() {
    return QStringLiteral("Δεν έχετε δηλώσει ομάδα λογαριασμού (πρωτοβάθμιος λογαριασμός ). Η διαδικασία ακυρώνεται");
}
QString noCategory() {
    return QStringLiteral(
        "Δεν έχετε επιλέξει κατηγορία χονδρικής λιανικής ( δευτεροβάθμιος λογαραισμός ). Η διαδικασία ακυρώνεται");
}
QString noRegime() { return QStringLiteral("Δεν έχετε επιλέξει καθεστώς ΦΠΑ. Η διαδικασία ακυρώνεται"); }
QString noClass() { return QStringLiteral("Δεν έχετε επιλέξει κατηγορία ΦΠΑ. Η διαδικασία ακυρώνεται"); }
QString noPeriodicCode() {
    return QStringLiteral(
        "Δεν έχετε συμπληρώσει κωδικό περιοδικής ΦΠΑ που ενημερώνει ο λογαριασμός ΤΑΞΗΣ. Η διαδικασία ακυρώνεται");
}
QString noClearanceCode() {
    return QStringLiteral(
        "Δεν έχετε συμπληρώσει κωδικό εκαθαριστικής ΦΠΑ που ενημερώνει ο λογαριασμός ΤΑΞΗΣ. Η διαδικασία ακυρώνεται");
}
QString noE3Code() {
    return QStringLiteral(
        "Δεν έχετε συμπληρώσει κωδικό εντύπου Ε3 που ενημερώνει ο λογαριασμός ΤΑΞΗΣ. Η διαδικασία ακυρώνεται");
}
QString accountExists() { return QStringLiteral(" Ο λογαριασμός υπάρχει. Η διαδικασία ακυρώνεται"); }
QString accountSaved() { return QStringLiteral(" Ο λογαριασμός αποθηκεύτηκε με επιτυχία"); }
QString noRateForClass() {
    return QStringLiteral(
        "Για το καθεστώς ΦΠΑ και την κατηγορία ΦΠΑ που επιλέξατε δεν υπάρχει συντελεστής ΦΠΑ σε καμία περίοδο, οπότε ο "
        "λογαριασμός δεν θα εμφανιζόταν σε καμία λίστα λογαριασμών. Η διαδικασία ακυρώνεται");
}
QString deleteAccountQuestion(const QString& code, const QString& descr) {
    return QStringLiteral("Θέλετε να γίνει η διαγραφή του Τριτοβάθμιου Λογαριασμών \"") + code + QLatin1Char('-') + descr +
           QLatin1Char('"');
}
QString accountInUse(const QString& code, const QString& descr) {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε το λογαριασμό \"") + code + QLatin1Char('-') + descr +
           QStringLiteral("\" γιατί χρησιμοποιείται από την εφαρμογή");
}
QString categoryCodeTooShort() {
    return QStringLiteral("Ο κωδικός πρέπει απαραίτητα να αποτελείται από δύο ψηφία. Η διαδικασία ακυρώνεται");
}
QString categoryNoDescr() {
    return QStringLiteral("Δεν δώσατε περιγραφή δευτεροβάθμιας κατηγορίας. Η διαδικασία ακυρώνεται");
}
QString categoryExists() {
    return QStringLiteral(
        "ΠΡΟΣΟΧΗ!!!! Η δευτεροβάθμια κατηγορία που προσπαθήσατε να εισάγετε υπάρχει ήδη. Η αποθήκευση ακυρώνεται");
}
QString categorySaved() { return QStringLiteral("Η αποθήκεση ολοκληρώθηκε με επιτυχία"); }
QString categoryInUse() {
    return QStringLiteral(
        "Δεν μπορείτε να διαγράψετε το συγκεκριμένο δευτεροβάθμιο λογαριασμό γιατί χρησιμοποιείται από την εφαρμογή");
}
QString deleteCategoryQuestion(const QString& code, const QString& descr) {
    return QStringLiteral("Θέλετε να γίνει η διαγραφή της Δευτεροβάμιας Κατηγορίας Λογαριασμών \"") + code +
           QLatin1Char('-') + descr + QLatin1Char('"');
}
QString noAccountChosen() { return QStringLiteral("Δεν έχετε επιλέξει λογαριασμό"); }
}  // namespace msg

// Group codes are compared as text, so the ranges fit two-digit codes: "75" is income, "15" and
// "65" are expense, "05" is tax-only. A one-character "1" also sorts below "10" and passes as
// tax-only, and an unknown type matches nothing.
bool groupInTypeRange(int type, const QString& g) {
    switch (type) {
    case Income: return g >= QLatin1String("70") && g <= QLatin1String("79");
    case Expense:
        return (g >= QLatin1String("10") && g <= QLatin1String("29")) || (g >= QLatin1String("60") && g <= QLatin1String("69"));
    case Taxis: return g < QLatin1String("10");
    default: return false;
    }
}

// Maps a position in the class picker to a VAT class: entry 3 holds class 0, entries 0 to 2 hold
// classes 1 to 3, and entries 4 to 6 hold classes 4 to 6.
const QList<int>& classOfEntry() {
    static const QList<int> classes = {1, 2, 3, 0, 4, 5, 6};
    return classes;
}

// The inverse of classOfEntry: class 0 gives entry 3, class 1 gives entry 0, and a class not in
// the list gives -1.
int entryOfClass(int kat) { return int(classOfEntry().indexOf(kat)); }

// Takes the three characters from position 6 of an account code and drops leading zeros, always
// keeping the last character. "123456024" shows "24%" and "123456000" shows "0%", while a code
// shorter than seven characters yields just "%".
QString rateShown(const QString& code) {
    QString rate = code.mid(6, 3);
    while (rate.size() > 1 && rate.startsWith(QLatin1Char('0'))) rate.remove(0, 1);
    return rate + QLatin1Char('%');
}

namespace {

// The columns of Log read into an Account, in this order.
const QString kAccountColumns = QStringLiteral(
    "Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType, TaxisFPAPer, TaxisFPAPerCode, TaxisFPAPerCode2, "
    "TaxisFPAPerCodeProsimo, TaxisFPAPerCode2Prosimo, TaxisFPAEka, TaxisFPAEkaCode, TaxisFPAEkaCode2, "
    "TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2Prosimo, TaxisE3, TaxisE3Code, TaxisE3Prosimo, TaxisE3Code2, "
    "TaxisE3Code2Prosimo, TaxisEnimSyn, MyDataEidosPar, MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar");
// Appended after any condition, so accounts always come back sorted by the full key.
const QString kKeyOrder = QStringLiteral(" ORDER BY Type, PrimeLog, SecLog, FPAType, FPAKat");
// Its five placeholders take keyBinds in the same order; it is appended straight after the table
// name or SET list, hence the leading space.
const QString kKeyWhere = QStringLiteral(" WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?");

// Reads by position, so each index must stay matched to kAccountColumns: 0 to 4 form the key, 5 is
// the account's own counter and 6 to 26 the routing. Flags are true for any nonzero value.
Account accountOf(const Row& r) {
    Account a;
    a.key = {int(r.integer(0)), r.text(1), r.text(2), int(r.integer(3)), int(r.integer(4))};
    a.IsActive = int(r.integer(5));
    Routing& t = a.routing;
    t.TaxisType = int(r.integer(6));
    t.TaxisFPAPer = r.integer(7) != 0;
    t.TaxisFPAPerCode = r.text(8);
    t.TaxisFPAPerCode2 = r.text(9);
    t.TaxisFPAPerCodeProsimo = r.text(10);
    t.TaxisFPAPerCode2Prosimo = r.text(11);
    t.TaxisFPAEka = r.integer(12) != 0;
    t.TaxisFPAEkaCode = r.text(13);
    t.TaxisFPAEkaCode2 = r.text(14);
    t.TaxisFPAEkaCodeProsimo = r.text(15);
    t.TaxisFPAEkaCode2Prosimo = r.text(16);
    t.TaxisE3 = r.integer(17) != 0;
    t.TaxisE3Code = r.text(18);
    t.TaxisE3Prosimo = r.text(19);
    t.TaxisE3Code2 = r.text(20);
    t.TaxisE3Code2Prosimo = r.text(21);
    t.TaxisEnimSyn = int(r.integer(22));
    t.MyDataEidosPar = int(r.integer(23));
    t.MyDataKorapiXarType = int(r.integer(24));
    t.MyDataKatXar = int(r.integer(25));
    t.MyDataTypeXar = int(r.integer(26));
    return a;
}

// Values in the order Type, PrimeLog, SecLog, FPAType, FPAKat, matching kKeyWhere and the
// Log-prefixed columns searched in referencedBy.
QVariantList keyBinds(const LogKey& k) { return {k.Type, k.PrimeLog, k.SecLog, k.FPAType, k.FPAKat}; }

// The accounts of Log that the condition (fixed text with bound values; empty: every one) lets
// through, in key order.
QList<Account> readAccounts(Database& db, const QString& where, const QVariantList& binds) {
    QList<Account> out;
    // The condition is concatenated as given, so a non-empty one must begin with " WHERE"; its
    // placeholders are filled from binds in order.
    db.forEach(QStringLiteral("SELECT %1 FROM %2").arg(kAccountColumns, db.qualified(Scope::Shared, QStringLiteral("Log"))) +
                   where + kKeyOrder,
               binds, [&](const Row& r) {
                   out.append(accountOf(r));
                   return true;
               });
    return out;
}

// The usage counter of each category (SecLog.IsActive).
const QString kCounter = QStringLiteral("IsActive");

// Texts cut to their column widths, as the storage layer cuts what a cursor writes.
QString cut(const QString& s, int width) { return s.left(width); }

// The routing columns in the order of kRoutingAssignments, neutral for an income or expense account.
QVariantList routingBinds(const Routing& t) {
    // Twenty values, one per column of kRoutingColumns and in the same order. Flags become 1 or 0,
    // codes are cut to 3 characters and the Prosimo signs to 1. TaxisEnimSyn is not among them.
    return {t.TaxisType,
            t.TaxisFPAPer ? 1 : 0,
            cut(t.TaxisFPAPerCode, 3),
            cut(t.TaxisFPAPerCode2, 3),
            cut(t.TaxisFPAPerCodeProsimo, 1),
            cut(t.TaxisFPAPerCode2Prosimo, 1),
            t.TaxisFPAEka ? 1 : 0,
            cut(t.TaxisFPAEkaCode, 3),
            cut(t.TaxisFPAEkaCode2, 3),
            cut(t.TaxisFPAEkaCodeProsimo, 1),
            cut(t.TaxisFPAEkaCode2Prosimo, 1),
            t.TaxisE3 ? 1 : 0,
            cut(t.TaxisE3Code, 3),
            cut(t.TaxisE3Prosimo, 1),
            cut(t.TaxisE3Code2, 3),
            cut(t.TaxisE3Code2Prosimo, 1),
            t.MyDataEidosPar,
            t.MyDataKorapiXarType,
            t.MyDataKatXar,
            t.MyDataTypeXar};
}
// Shared by the INSERT of saveNewAccount and the SET list of saveChangedAccount; any change here
// must be matched in routingBinds.
const QString kRoutingColumns = QStringLiteral(
    "TaxisType, TaxisFPAPer, TaxisFPAPerCode, TaxisFPAPerCode2, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2Prosimo, "
    "TaxisFPAEka, TaxisFPAEkaCode, TaxisFPAEkaCode2, TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2Prosimo, TaxisE3, "
    "TaxisE3Code, TaxisE3Prosimo, TaxisE3Code2, TaxisE3Code2Prosimo, MyDataEidosPar, MyDataKorapiXarType, "
    "MyDataKatXar, MyDataTypeXar");


}  // namespace

// Keeps a reference to the data module, whose database and cursor tables every method uses, so the
// module must outlive the store.
ChartStore::ChartStore(TdmTables& dm) : m_dm(dm) {}

// ---- Reading -----------------------------------------------------------------------------------

QList<Group> ChartStore::groups() {
    // Every group of PrimeLog sorted by code, each with its LogType.
    QList<Group> out;
    m_dm.db().forEach(QStringLiteral("SELECT Code, Descr, LogType FROM %1 ORDER BY Code").arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("PrimeLog"))),
                      {}, [&](const Row& r) {
                          out.append({r.text(0), r.text(1), int(r.integer(2))});
                          return true;
                      });
    return out;
}

// Filters the full group list in memory with groupInTypeRange rather than in SQL.
QList<Group> ChartStore::groupsOfType(int type) {
    QList<Group> out;
    for (const Group& g : groups())
        if (groupInTypeRange(type, g.Code)) out.append(g);
    return out;
}

std::optional<Group> ChartStore::group(const QString& code) {
    const auto rows = m_dm.db().select(
        QStringLiteral("SELECT Code, Descr, LogType FROM %1 WHERE Code = ?").arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("PrimeLog"))),
        {code});
    // An unknown code gives nullopt; otherwise the first matching row is used.
    if (rows.isEmpty()) return std::nullopt;
    return Group{rows[0][0].toString(), rows[0][1].toString(), rows[0][2].toInt()};
}

QList<Category> ChartStore::categories(const QString& group) {
    QList<Category> out;
    // Only the categories of the given group, sorted by code; IsActive here is the category's
    // usage counter.
    m_dm.db().forEach(QStringLiteral("SELECT PrimeLogCode, Code, Descr, IsActive, IsQxLog FROM %1 WHERE PrimeLogCode = ? ORDER BY Code")
                          .arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("SecLog"))),
                      {group}, [&](const Row& r) {
                          out.append({r.text(0), r.text(1), r.text(2), int(r.integer(3)), int(r.integer(4))});
                          return true;
                      });
    return out;
}

std::optional<Category> ChartStore::category(const QString& group, const QString& code) {
    const auto rows = m_dm.db().select(QStringLiteral("SELECT PrimeLogCode, Code, Descr, IsActive, IsQxLog FROM %1 WHERE PrimeLogCode = ? AND Code = ?")
                                           .arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("SecLog"))),
                                       {group, code});
    // Group and code together select the category; no row gives nullopt.
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& r = rows[0];
    return Category{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toInt(), r[4].toInt()};
}

std::optional<Account> ChartStore::account(const LogKey& key) {
    // Reuses readAccounts with the full key condition; only the first match is returned.
    const QList<Account> found = readAccounts(m_dm.db(), kKeyWhere, keyBinds(key));
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

void ChartStore::describe(const LogKey& key, const QString& date, QString& code, QString& descr) {
    // The three OpenForCall guards are scoped to the method and so span the LogDescrAndCode call.
    // Note its argument order: descr before code, and FPAKat before FPAType.
    OpenForCall prime(m_dm.tbl(QStringLiteral("tblPrimeLog")));
    OpenForCall sec(m_dm.tbl(QStringLiteral("tblSecLog")));
    OpenForCall fpa(m_dm.tbl(QStringLiteral("tblFpaValues")));
    m_dm.LogDescrAndCode(key.PrimeLog, key.SecLog, descr, code, key.FPAKat, key.FPAType, date);
}

// Opens the three tables once for the whole list, then fills each account's descr and code for the
// date in place.
void ChartStore::describeAll(QList<Account>& accounts, const QString& date) {
    OpenForCall prime(m_dm.tbl(QStringLiteral("tblPrimeLog")));
    OpenForCall sec(m_dm.tbl(QStringLiteral("tblSecLog")));
    OpenForCall fpa(m_dm.tbl(QStringLiteral("tblFpaValues")));
    for (Account& a : accounts)
        m_dm.LogDescrAndCode(a.key.PrimeLog, a.key.SecLog, a.descr, a.code, a.key.FPAKat, a.key.FPAType, date);
}

// Every account of Log in key order, described at the date; accounts left without a code or
// description are kept here.
QList<Account> ChartStore::accounts(const QString& date) {
    QList<Account> out = readAccounts(m_dm.db(), {}, {});
    describeAll(out, date);
    return out;
}

QList<Account> ChartStore::pickerAccounts(const AccountFilter& f, const QString& date) {
    QString where;
    QVariantList binds;
    // Builds "((pair OR pair…) [AND FPAKat <= 3] [AND (FPAType = ? OR FPAKat = 0)]) OR (Type = 3
    // AND …)", binding the pairs, then the regime, then the side. With no pairs only the tax-only
    // term remains. For two pairs, regime 1 and the income side, the binds are g1, c1, g2, c2, 1,
    // 1.
    if (!f.pairs.isEmpty()) {
        QStringList terms;
        for (const AccountFilter::Pair& p : f.pairs) {
            terms << QStringLiteral("(PrimeLog = ? AND SecLog = ?)");
            binds << p.group << p.category;
        }
        where = QStringLiteral("((") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (f.firstClassesOnly) where += QStringLiteral(" AND FPAKat <= 3");
        if (f.regime) {
            where += QStringLiteral(" AND (FPAType = ? OR FPAKat = 0)");
            binds << *f.regime;
        }
        where += QStringLiteral(") OR ");
    }
    // The tax-only accounts of no book and of the side's book are always offered.
    where += QStringLiteral("(Type = 3 AND (TaxisType = 0 OR TaxisType = ?))");
    // The income side asks for TaxisType 1, any other side for 2.
    binds << (f.side == Income ? 1 : 2);

    QList<Account> out = readAccounts(m_dm.db(), QStringLiteral(" WHERE ") + where, binds);
    describeAll(out, date);
    // Accounts that the date leaves without a code or description are dropped, so the picker
    // offers only what it can show.
    out.removeIf([](const Account& a) { return a.code.isEmpty() || a.descr.isEmpty(); });
    return out;
}

// True when FpaValues holds any row for the regime and class, in any rate set.
bool ChartStore::classHasRate(int regime, int kat) {
    return !m_dm.db()
                .select(QStringLiteral("SELECT 1 FROM %1 WHERE FPAType = ? AND FPAKat = ? LIMIT 1")
                            .arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("FpaValues"))),
                        {regime, kat})
                .isEmpty();
}

std::optional<QString> ChartStore::rateCode(const QString& date, int regime, int kat) {
    Database& db = m_dm.db();
    const QString fpa = db.qualified(Scope::Shared, QStringLiteral("FpaValues"));
    // The rate set in force at the date is found first, then the Value of that set for the regime
    // and class; no such row gives nullopt.
    const QString set = vatRateSetAt(db, date);
    const auto rows = db.select(QStringLiteral("SELECT Value FROM %1 WHERE FPADate = ? AND FPAType = ? AND FPAKat = ?").arg(fpa),
                                {set, regime, kat});
    if (rows.isEmpty()) return std::nullopt;
    // Through the one test of a stored number: a rate stored as a text is shown as it stands.
    return accountRateCode(storedAmount(rows[0][0]));
}

// ---- The account editor ------------------------------------------------------------------------

QString ChartStore::routingRefusal(const Routing& r) {
    // Each enabled form needs its first code. Checks run in this order and the first failure's
    // message is returned; an empty string means accepted.
    if (r.TaxisFPAPer && r.TaxisFPAPerCode.isEmpty()) return msg::noPeriodicCode();
    if (r.TaxisFPAEka && r.TaxisFPAEkaCode.isEmpty()) return msg::noClearanceCode();
    if (r.TaxisE3 && r.TaxisE3Code.isEmpty()) return msg::noE3Code();
    return {};
}

Outcome ChartStore::saveNewAccount(const AccountDraft& d) {
    // Checks run in this order and stop at the first refusal: type, group, category, regime 1 or
    // 2, class, the routing of a tax-only account, a rate for the class, then a duplicate key.
    if (d.type < Income || d.type > Taxis) return {false, msg::noType()};
    if (d.group.isEmpty()) return {false, msg::noGroup()};
    if (d.category.isEmpty()) return {false, msg::noCategory()};
    if (d.regime < 1 || d.regime > 2) return {false, msg::noRegime()};
    if (d.kat < 0) return {false, msg::noClass()};
    if (d.type == Taxis) {
        const QString refusal = routingRefusal(d.routing);
        if (!refusal.isEmpty()) return {false, refusal};
    }
    // An account that no rate set can describe would be listed nowhere.
    if (!classHasRate(d.regime, d.kat)) return {false, msg::noRateForClass()};
    // Group and category are cut to two characters before the duplicate check, so the key looked
    // up is the one that gets stored.
    const LogKey key{d.type, cut(d.group, 2), cut(d.category, 2), d.regime, d.kat};
    if (account(key)) return {false, msg::accountExists()};

    Routing routing;  // neutral for income and expense accounts
    if (d.type == Taxis) {
        routing = d.routing;
    } else {
        // TaxisType -1 marks the neutral routing, and TaxisEnimSyn is written as 0 below whatever
        // the draft holds.
        routing.TaxisType = -1;
    }
    Database& db = m_dm.db();
    Transaction tr(db);
    // Twenty-six values: the five key parts, TaxisEnimSyn, then the twenty routing columns,
    // matching the column list; IsActive is written as a literal 0.
    const QVariantList binds = keyBinds(key) + QVariantList{d.type == Taxis ? routing.TaxisEnimSyn : 0} + routingBinds(routing);
    db.exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisEnimSyn, %2, IsActive) VALUES (%3, 0)")
                .arg(db.qualified(Scope::Shared, QStringLiteral("Log")), kRoutingColumns, Database::placeholders(binds.size())),
            binds);
    // The category counts the accounts under it (a missing category is left alone).
    m_dm.tbl(QStringLiteral("tblSecLog")).raiseCounter({key.PrimeLog, key.SecLog}, kCounter);
    tr.commit();
    return {true, msg::accountSaved()};
}

Outcome ChartStore::saveChangedAccount(const AccountDraft& d) {
    // Changes only the routing columns of an existing tax-only account. The key's type is always
    // Taxis and group and category are used uncut; TaxisEnimSyn, the key and IsActive keep their
    // stored values. A key that matches no row still returns success.
    const QString refusal = routingRefusal(d.routing);
    if (!refusal.isEmpty()) return {false, refusal};
    const LogKey key{Taxis, d.group, d.category, d.regime, d.kat};
    QStringList sets;
    // Turns kRoutingColumns into "col = ?" terms so the SET list and routingBinds share one order,
    // followed by the key binds for kKeyWhere.
    for (const QString& c : kRoutingColumns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
    Database& db = m_dm.db();
    db.exec(QStringLiteral("UPDATE %1 SET ").arg(db.qualified(Scope::Shared, QStringLiteral("Log"))) + sets.join(QStringLiteral(", ")) +
                kKeyWhere,
            routingBinds(d.routing) + keyBinds(key));
    return {true, {}};
}

// ---- In use ------------------------------------------------------------------------------------

bool ChartStore::referencedBy(const QString& schema, const LogKey& key, bool lines, bool scenarios) {
    Database& db = m_dm.db();
    const auto has = [&](const char* table) {
        const QString t = QString::fromLatin1(table);
        // A schema without SenLogs or Kiniseis counts as not referencing the account, so no query
        // is run on a missing table.
        if (!db.hasTable(schema, t)) return false;
        return !db.select(QStringLiteral("SELECT 1 FROM %1.%2 WHERE LogType = ? AND LogPrimeLog = ? AND LogSecLog = ? "
                                         "AND LogFPAType = ? AND LogFPAKat = ? LIMIT 1")
                              .arg(schema, t),
                          keyBinds(key))
                    .isEmpty();
    };
    // scenarios selects SenLogs and lines selects Kiniseis; the scenario search runs first and a
    // hit skips the other.
    return (scenarios && has("SenLogs")) || (lines && has("Kiniseis"));
}

bool ChartStore::accountInUse(const LogKey& key) {
    const std::optional<Account> a = account(key);
    // The account's own counter decides first; a positive IsActive means in use without any
    // search.
    if (a && a->IsActive > 0) return true;
    Database& db = m_dm.db();
    // The main schema is searched for scenario references only, not for document lines.
    if (referencedBy(QStringLiteral("main"), key, false, true)) return true;

    // Every company: its scenarios and, in each of its fiscal years, the document lines. The
    // company file also holds the documents kept while no fiscal year was active.
    return forEachCompanyDatabase(
        db, [&](const CompanyDatabase& c) { return referencedBy(c.schema, key, true, true); },
        [&](const FiscalYearDatabase& y) { return referencedBy(y.schema, key, true, false); });
}

bool ChartStore::categoryInUse(const QString& group, const QString& code) {
    const std::optional<Category> c = category(group, code);
    // A category is in use when its counter is positive, or when any Log account or ParTeam row
    // still names its group and code.
    if (c && c->IsActive > 0) return true;
    Database& db = m_dm.db();
    const auto has = [&](const char* table) {
        return !db.select(QStringLiteral("SELECT 1 FROM %1 WHERE PrimeLog = ? AND SecLog = ? LIMIT 1")
                              .arg(db.qualified(Scope::Shared, QString::fromLatin1(table))),
                          {group, code})
                    .isEmpty();
    };
    return has("Log") || has("ParTeam");
}

// ---- Deletions ---------------------------------------------------------------------------------

bool ChartStore::deleteAccount(const LogKey& key) {
    Database& db = m_dm.db();
    // The transaction opens before the lookup, so the check and both writes see one state. Only
    // the account's counter is checked here, not the references that accountInUse searches.
    Transaction tr(db);
    const std::optional<Account> a = account(key);
    if (!a || a->IsActive > 0) return false;
    // The category's counter is lowered before the account row is removed, inside the same
    // transaction.
    m_dm.tbl(QStringLiteral("tblSecLog")).lowerCounter({key.PrimeLog, key.SecLog}, kCounter, true);
    db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Shared, QStringLiteral("Log"))) + kKeyWhere, keyBinds(key));
    tr.commit();
    return true;
}

bool ChartStore::deleteCategory(const QString& group, const QString& code) {
    Database& db = m_dm.db();
    Transaction tr(db);
    // Refuses a missing category or one that categoryInUse reports, checked inside the transaction
    // that deletes it.
    if (!category(group, code) || categoryInUse(group, code)) return false;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE PrimeLogCode = ? AND Code = ?").arg(db.qualified(Scope::Shared, QStringLiteral("SecLog"))),
            {group, code});
    tr.commit();
    return true;
}

// ---- Categories --------------------------------------------------------------------------------

Outcome ChartStore::insertCategory(const QString& group, const QString& code, const QString& descr) {
    // The length is checked before cutting, so a code of three or more characters passes and is
    // stored as its first two.
    if (code.size() < 2) return {false, msg::categoryCodeTooShort()};
    if (descr.trimmed().isEmpty()) return {false, msg::categoryNoDescr()};
    // The duplicate check uses the code as given, while the insert cuts group and code to two
    // characters and the description to 100; counter and IsQxLog start at 0.
    if (category(group, code)) return {false, msg::categoryExists()};
    m_dm.db().exec(QStringLiteral("INSERT INTO %1 (PrimeLogCode, Code, Descr, IsActive, IsQxLog) VALUES (?, ?, ?, 0, 0)")
                       .arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("SecLog"))),
                   {cut(group, 2), cut(code, 2), cut(descr, 100)});
    return {true, msg::categorySaved()};
}

Outcome ChartStore::changeCategory(const QString& group, const QString& code, const QString& descr) {
    if (code.size() < 2) return {false, msg::categoryCodeTooShort()};
    if (descr.trimmed().isEmpty()) return {false, msg::categoryNoDescr()};
    // Only the description changes, and no existence check is made, so an unknown group and code
    // update nothing yet still return success.
    m_dm.db().exec(QStringLiteral("UPDATE %1 SET Descr = ? WHERE PrimeLogCode = ? AND Code = ?")
                       .arg(m_dm.db().qualified(Scope::Shared, QStringLiteral("SecLog"))),
                   {cut(descr, 100), group, code});
    return {true, {}};
}

// ---- Printout ----------------------------------------------------------------------------------

QList<QStringList> ChartStore::fillPrintBuffer() {
    // Index 0 is empty, so typeWords.value(Type) gives the word for types 1 to 3 and an empty
    // string for any other.
    static const QStringList typeWords = {QString(), QStringLiteral("Εσόδων"), QStringLiteral("Εξόδων"), QStringLiteral("Τάξης")};
    // Regime 1 reads the first table and regime 2 the second, for classes 0 to 3. Other regimes,
    // classes outside 0 to 3 and class 0 of regime 2 give an empty suffix; regime 1 with class 2
    // gives "05".
    const auto classSuffix = [](int regime, int kat) -> QString {
        static const char* normal[] = {"00", "07", "05", "03"};
        static const char* reduced[] = {nullptr, "06", "04", "02"};
        if (kat < 0 || kat > 3) return {};
        const char* s = regime == 1 ? normal[kat] : regime == 2 ? reduced[kat] : nullptr;
        return s ? QString::fromLatin1(s) : QString();
    };
    // Appends the sign in parentheses, as "361 (+)" or spaced as "361 ( + )"; an empty code gives
    // an empty cell whatever the sign.
    const auto withSign = [](const QString& code, const QString& sign, bool spaced) {
        if (code.isEmpty()) return QString();
        return spaced ? code + QStringLiteral(" ( ") + sign + QStringLiteral(" )") : code + QStringLiteral(" (") + sign + QLatin1Char(')');
    };

    // Each account is described at farDate(), and accounts left without a description are skipped
    // below.
    const QList<Account> all = accounts(farDate());
    PrintBuffer buf(m_dm, QStringLiteral("tblGenPrn"));
    // The buffer is emptied and refilled in one transaction.
    Transaction tx(m_dm.db());
    buf.clear();
    for (const Account& a : all) {
        if (a.descr.isEmpty()) continue;
        const Routing& t = a.routing;
        const QString suffix = classSuffix(a.key.FPAType, a.key.FPAKat);
        QString enim;
        // The entry-mode word is shown only for a positive TaxisType, and only when TaxisEnimSyn
        // is 0, 1 or 2.
        if (t.TaxisType > 0) {
            static const QStringList words = {QStringLiteral("Κανονικά"), QStringLiteral("Χρεώνει"), QStringLiteral("Πιστώνει")};
            if (t.TaxisEnimSyn >= 0 && t.TaxisEnimSyn < words.size()) enim = words[t.TaxisEnimSyn];
        }
        // Twelve cells in Col1 to Col12 order. The second joins the code's first six characters to
        // the class suffix and stays empty without a suffix, and cells 5 and 6 mark TaxisType 1 or
        // 2.
        buf.add({typeWords.value(a.key.Type),
                 suffix.isEmpty() ? QString() : a.code.left(6) + suffix,
                 a.code,
                 a.descr,
                 t.TaxisType == 1 ? QStringLiteral("NAI") : QString(),
                 t.TaxisType == 2 ? QStringLiteral("NAI") : QString(),
                 t.TaxisFPAPerCode,
                 withSign(t.TaxisFPAEkaCode, t.TaxisFPAEkaCodeProsimo, false),
                 withSign(t.TaxisE3Code, t.TaxisE3Prosimo, true),
                 enim,
                 withSign(t.TaxisFPAEkaCode2, t.TaxisFPAEkaCode2Prosimo, false),
                 withSign(t.TaxisE3Code2, t.TaxisE3Code2Prosimo, false)});
    }
    tx.commit();
    // Reopened on Col1_2Idx only after the commit, so the rows read back are the refilled ones.
    buf.reopen(QStringLiteral("Col1_2Idx"));
    QStringList fields;
    // Reads back all twelve columns, Col1 to Col12, as the printout's rows.
    for (int i = 1; i <= 12; ++i) fields << QStringLiteral("Col%1").arg(i);
    return buf.rows(fields);
}

}  // namespace vlt::chart
