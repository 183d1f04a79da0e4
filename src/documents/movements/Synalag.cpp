/*
 * Describes each movement kind 1 to 12 in one constant table (its text, its sign on a
 * counterparty's balance and on the cash balance, and the views that show it), and derives from it
 * the dialog items, the balances and the turnover over lists of amounts. Synalag rows are read and
 * written in one column order: writtenColumns holds every column but KinAA, selectList puts KinAA
 * first, and values, fromRow and movementFromRow work by position in that order, so all of them
 * must change together. Document movements are found and deleted by ParAA together with a date
 * condition.
 */
#include "documents/movements/Synalag.h"

#include <QStringList>
#include <array>

#include "core/StoredAmount.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::movements {

namespace {

// What each kind is, by code (index 0 unused).
struct KindData {
    const char16_t* text;      // its own text; empty for 7 and 8
    // -1, 0 or +1; balance() and runningBalances() multiply it by the amount.
    int counterparty;          // effect on a counterparty's balance
    int cash;                  // effect on the cash balance
    bool customer, supplier, cashBook;
};

// Indexed by kind code; data() sends any code outside 1..12 to the empty row 0, so an unknown kind
// moves neither balance and is in no view. Kinds 11 and 12 carry the opposite signs of 9 and 10
// because they are a supplier's: a supplier's opening credit (+1) raises the balance as a
// customer's opening debit does.
constexpr std::array<KindData, 13> kKinds = {{
    {u"", 0, 0, false, false, false},
    {u"Χρέωση", +1, 0, true, false, false},
    {u"Πίστωση", +1, 0, false, true, false},
    {u"Είσπραξη από Πελάτη (Μετρητά)", -1, +1, true, false, true},
    {u"Είσπραξη από Πελάτη (Επιταγή)", -1, +1, true, false, false},
    {u"Πληρωμή σε Προμηθευτή (Μετρητά)", -1, -1, false, true, true},
    {u"Πληρωμή σε Προμηθευτή (Επιταγή)", -1, -1, false, true, false},
    {u"", 0, +1, false, false, true},
    {u"", 0, -1, false, false, true},
    {u"Χρέωση Απογραφής", +1, 0, true, false, false},
    {u"Πίστωση Απογραφής", -1, 0, true, false, false},
    {u"Χρέωση Απογραφής", -1, 0, false, true, false},
    {u"Πίστωση Απογραφής", +1, 0, false, true, false},
}};

const KindData& data(int kinisiType) { return kKinds[isKind(kinisiType) ? kinisiType : 0]; }

// The counterparty dialog's kinds by view and item.
constexpr int kCustomerItems[kCounterpartyItems] = {3, 4, 9, 10};
// Both arrays are aligned by item, so counterpartyItem gives the same index for a customer's kind
// and its supplier counterpart.
constexpr int kSupplierItems[kCounterpartyItems] = {5, 6, 11, 12};

const QString kTable = QStringLiteral("Synalag");

// The qualified name can differ between databases; the cached insert statements below are keyed on
// it.
QString synalag(Database& db) { return db.qualified(Scope::Company, kTable); }

// Every column but KinAA, in the table's order.
const QStringList& writtenColumns() {
    static const QStringList cols = {
        QStringLiteral("CompAFM"),        QStringLiteral("SynAFM"),
        QStringLiteral("CompYpokCode"),   QStringLiteral("SynYpokDescr"),
        QStringLiteral("KinDate"),        QStringLiteral("KinDateForShow"),
        QStringLiteral("KinisiType"),     QStringLiteral("KinisiTypeStr"),
        QStringLiteral("Poso"),           QStringLiteral("PayType"),
        QStringLiteral("EpitagiBank"),    QStringLiteral("EpitagiNbr"),
        QStringLiteral("EpitagiEkdDateForShow"), QStringLiteral("EpitagiEkdDate"),
        QStringLiteral("EpitagiLixiDate"), QStringLiteral("EpitagiLixiDateForShow"),
        QStringLiteral("ParAA"),          QStringLiteral("ParInfo"),
        QStringLiteral("Ypoloipo"),
    };
    return cols;
}

// Must follow writtenColumns one for one, since insertMovement binds these values to those columns
// by position; Ypoloipo is stored as the record holds it.
QVariantList values(const SynalagRec& r) {
    return {r.CompAFM,         r.SynAFM,          r.CompYpokCode,          r.SynYpokDescr,   r.KinDate,
            r.KinDateForShow,  r.KinisiType,      r.KinisiTypeStr,         r.Poso,           r.PayType,
            r.EpitagiBank,     r.EpitagiNbr,      r.EpitagiEkdDateForShow, r.EpitagiEkdDate, r.EpitagiLixiDate,
            r.EpitagiLixiDateForShow, r.ParAA,    r.ParInfo,               r.Ypoloipo};
}

QString selectList() { return QStringLiteral("KinAA, ") + writtenColumns().join(QStringLiteral(", ")); }

// Expects the columns of selectList. QList::value gives an invalid QVariant past the end, so a
// short row yields empty texts and zeros.
SynalagRec fromRow(const QVariantList& v) {
    SynalagRec r;
    int i = 0;
    r.KinAA = v.value(i++).toLongLong();
    r.CompAFM = v.value(i++).toString();
    r.SynAFM = v.value(i++).toString();
    r.CompYpokCode = v.value(i++).toInt();
    r.SynYpokDescr = v.value(i++).toString();
    r.KinDate = v.value(i++).toString();
    r.KinDateForShow = v.value(i++).toString();
    r.KinisiType = v.value(i++).toInt();
    r.KinisiTypeStr = v.value(i++).toString();
    // The value is kept either way; PosoUnread is set only when the stored amount is not sound, so
    // callers can leave such a row out of balances and name it.
    const StoredAmount poso = storedAmount(v.value(i++));
    r.Poso = poso.value;
    if (!poso.sound()) r.PosoUnread = poso;
    r.PayType = v.value(i++).toInt();
    r.EpitagiBank = v.value(i++).toString();
    r.EpitagiNbr = v.value(i++).toString();
    r.EpitagiEkdDateForShow = v.value(i++).toString();
    r.EpitagiEkdDate = v.value(i++).toString();
    r.EpitagiLixiDate = v.value(i++).toString();
    r.EpitagiLixiDateForShow = v.value(i++).toString();
    r.ParAA = v.value(i++).toLongLong();
    r.ParInfo = v.value(i++).toString();
    // Only the value of the stored balance is kept; its soundness is not recorded.
    r.Ypoloipo = storedAmount(v.value(i++)).value;
    return r;
}

}  // namespace

bool isKind(int kinisiType) { return kinisiType >= 1 && kinisiType <= 12; }

QString kindText(int kinisiType, bool isReturn) {
    // The return text replaces only charge and credit; any other kind keeps its table text
    // whatever isReturn says.
    if (isReturn && (kinisiType == code(Kind::Charge) || kinisiType == code(Kind::Credit)))
        return QStringLiteral("Επιστροφή");
    return QString::fromUtf16(data(kinisiType).text);
}

QString kindText(Kind k, bool isReturn) { return kindText(code(k), isReturn); }

bool inView(View view, int kinisiType) {
    const KindData& d = data(kinisiType);
    switch (view) {
    case View::Customer: return d.customer;
    case View::Supplier: return d.supplier;
    case View::Cash: return d.cashBook;
    }
    // Reached only for a View value outside the enumerators.
    return false;
}

QList<Kind> kindsOf(View view) {
    QList<Kind> out;
    // Kinds come out in ascending code order.
    for (int k = 1; k <= 12; ++k)
        if (inView(view, k)) out << Kind(k);
    return out;
}

// An item outside 0..kCounterpartyItems-1, or the Cash view, gives -1, which counterpartyItemTexts
// skips through its k > 0 test.
int counterpartyKind(View view, int item) {
    if (item < 0 || item >= kCounterpartyItems) return -1;
    switch (view) {
    case View::Customer: return kCustomerItems[item];
    case View::Supplier: return kSupplierItems[item];
    case View::Cash: return -1;
    }
    return -1;
}

// Kinds 1, 2, 7, 8 and any unknown code give -1; kind 3 and kind 5 both give item 0.
int counterpartyItem(int kinisiType) {
    for (int i = 0; i < kCounterpartyItems; ++i)
        if (kCustomerItems[i] == kinisiType || kSupplierItems[i] == kinisiType) return i;
    return -1;
}

QStringList counterpartyItemTexts(View view) {
    QStringList out;
    for (int i = 0; i < kCounterpartyItems; ++i) {
        const int k = counterpartyKind(view, i);
        if (k > 0) out << kindText(k);
    }
    return out;
}

int cashKind(int item) {
    switch (item) {
    case 0: return code(Kind::OtherReceipt);
    case 1: return code(Kind::OtherPayment);
    default: return -1;
    }
}

// Any kind other than OtherReceipt, cash or not, gives item 1.
int cashItem(int kinisiType) { return kinisiType == code(Kind::OtherReceipt) ? 0 : 1; }

QStringList cashItemTexts() { return {QStringLiteral("Είσπραξη Μετρητών"), QStringLiteral("Πληρωμή Μετρητών")}; }

int counterpartyEffect(int kinisiType) { return data(kinisiType).counterparty; }
int cashEffect(int kinisiType) { return data(kinisiType).cash; }
// Only the exact text "-" gives -1; an empty or any other string gives +1.
int documentSign(const QString& prosimo) { return prosimo == QLatin1String("-") ? -1 : +1; }

bool inTurnover(int kinisiType) {
    return kinisiType == code(Kind::Charge) || kinisiType == code(Kind::Credit) ||
           kinisiType == code(Kind::CustomerOpeningDebit) || kinisiType == code(Kind::SupplierOpeningCredit);
}

int effect(Rule rule, int kinisiType) {
    return rule == Rule::Cash ? cashEffect(kinisiType) : counterpartyEffect(kinisiType);
}

// Example under Rule::Counterparty: kind 1 amount 100 and kind 3 amount 40 give 100 - 40 = 60;
// under Rule::Cash the same rows give 0 + 40 = 40.
double balance(Rule rule, const QList<Amount>& rows) {
    double sum = 0;
    for (const Amount& a : rows) sum += effect(rule, a.KinisiType) * a.Poso;
    return sum;
}

// Each entry is the sum up to and including its row, so the result depends on the list's order;
// the example above gives 100, then 60.
QList<double> runningBalances(Rule rule, const QList<Amount>& rows) {
    QList<double> out;
    out.reserve(rows.size());
    double sum = 0;
    for (const Amount& a : rows) {
        sum += effect(rule, a.KinisiType) * a.Poso;
        out << sum;
    }
    return out;
}

// Adds the amount unsigned, whatever the kind's effect. Dates compare as strings, which orders
// "yyyy/mm/dd" correctly because its fields are zero-padded; both bounds are included, so kind 2
// of 50 on 2024/01/31 counts for from 2024/01/01, to 2024/01/31.
double turnover(const QList<Amount>& rows, const QString& from, const QString& to) {
    double sum = 0;
    for (const Amount& a : rows)
        if (inTurnover(a.KinisiType) && a.KinDate >= from && a.KinDate <= to) sum += a.Poso;
    return sum;
}

// ---- Rows ----------------------------------------------------------------------------------------

QString movementColumns() { return selectList(); }

// The Row counterpart of fromRow, reading the same positions.
SynalagRec movementFromRow(const Row& row) {
    SynalagRec r;
    int i = 0;
    r.KinAA = row.integer(i++);
    r.CompAFM = row.text(i++);
    r.SynAFM = row.text(i++);
    r.CompYpokCode = int(row.integer(i++));
    r.SynYpokDescr = row.text(i++);
    r.KinDate = row.text(i++);
    r.KinDateForShow = row.text(i++);
    r.KinisiType = int(row.integer(i++));
    r.KinisiTypeStr = row.text(i++);
    const StoredAmount poso = storedAmount(row, i++);
    r.Poso = poso.value;
    if (!poso.sound()) r.PosoUnread = poso;
    r.PayType = int(row.integer(i++));
    r.EpitagiBank = row.text(i++);
    r.EpitagiNbr = row.text(i++);
    r.EpitagiEkdDateForShow = row.text(i++);
    r.EpitagiEkdDate = row.text(i++);
    r.EpitagiLixiDate = row.text(i++);
    r.EpitagiLixiDateForShow = row.text(i++);
    r.ParAA = row.integer(i++);
    r.ParInfo = row.text(i++);
    r.Ypoloipo = storedAmount(row, i++).value;
    return r;
}

// ---- Row writes --------------------------------------------------------------------------------

qint64 insertMovement(Database& db, const SynalagRec& row) {
    const QStringList& cols = writtenColumns();
    // The statement's text depends only on the schema the table lives in: built again only when
    // that changes.
    thread_local QString table, sql;
    const QString qn = synalag(db);
    // Rebuilt when this database qualifies the table differently from the last call on this
    // thread.
    if (qn != table || sql.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(qn, cols.join(QStringLiteral(", ")), Database::placeholders(cols.size()));
        table = qn;
    }
    // KinAA is not among the columns; the id the insert produced is returned through lastInsertId.
    db.exec(sql, Database::storedRow(Scope::Company, kTable, cols, values(row)));
    return db.lastInsertId();
}

qint64 insertDocumentMovement(Database& db, const SynalagRec& row) {
    // The columns a document's movement fills; the others keep their defaults, the empty text and
    // 0, which is what insertMovement stores for them from a document's movement.
    static const QStringList cols = {
        QStringLiteral("SynAFM"),        QStringLiteral("CompYpokCode"), QStringLiteral("SynYpokDescr"),
        QStringLiteral("KinDate"),       QStringLiteral("KinDateForShow"), QStringLiteral("KinisiType"),
        QStringLiteral("KinisiTypeStr"), QStringLiteral("Poso"),          QStringLiteral("ParAA"),
        QStringLiteral("ParInfo"),
    };
    // The statement and the declared column of each value (copies), made again only when the
    // schema the table lives in changes.
    thread_local QString table, sql;
    // Aligned by index with cols and with the values list below; a column the schema does not
    // declare gets Column{}, whose empty name leaves its value unconverted.
    thread_local QList<Column> columns;
    const QString qn = synalag(db);
    if (qn != table || sql.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(qn, cols.join(QStringLiteral(", ")), Database::placeholders(cols.size()));
        // def is null when the schema has no such table, and then every value goes through
        // unconverted.
        const TableDef* def = Schema::instance().find(Scope::Company, kTable);
        columns.clear();
        for (const QString& c : cols) {
            const Column* declared = def ? def->column(c) : nullptr;
            columns << (declared ? *declared : Column{});
        }
        table = qn;
    }
    QVariantList values{row.SynAFM, row.CompYpokCode, row.SynYpokDescr, row.KinDate, row.KinDateForShow,
                        row.KinisiType, row.KinisiTypeStr, row.Poso, row.ParAA, row.ParInfo};
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!columns.value(i).name.isEmpty()) values[i] = Database::toColumnValue(columns[i], values[i]);
    db.exec(sql, values);
    return db.lastInsertId();
}

// A default-constructed record when no row has that KinAA.
SynalagRec movement(Database& db, qint64 kinAA) {
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE KinAA = ?").arg(selectList(), synalag(db)), {kinAA});
    return rows.isEmpty() ? SynalagRec{} : fromRow(rows.first());
}

QList<SynalagRec> documentMovements(Database& db, qint64 parAA, const QString& parDate) {
    QList<SynalagRec> out;
    // A hand-entered movement has ParAA 0, so querying with 0 would return every hand-entered
    // movement; the empty list is returned instead.
    if (parAA == 0) return out;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE ParAA = ? AND KinDate = ? ORDER BY KinAA").arg(selectList(), synalag(db));
    for (const QVariantList& r : db.select(sql, {parAA, parDate})) out << fromRow(r);
    return out;
}

int deleteDocumentMovements(Database& db, qint64 parAA, const QString& parDate) {
    // Returns 0 without touching the table, for the same reason as documentMovements.
    if (parAA == 0) return 0;
    return db.execCount(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND KinDate = ?").arg(synalag(db)),
                        {parAA, parDate});
}

// Without further dates, or with either bound empty, gives "column = ?" and binds nothing, relying
// on the caller having bound the document's date already. Otherwise it appends from, to and the
// owned dates in placeholder order, for example (KinDate = ? OR (KinDate >= ? AND KinDate <= ? AND
// KinDate NOT IN (?))): with date 2024/03/01, range 2024/01/01..2024/12/31 and owned {2024/05/10},
// rows of any 2024 date but 2024/05/10 match.
QString documentDateCondition(const QString& column, const FurtherDates* further, QVariantList& binds) {
    if (!further || further->from.isEmpty() || further->to.isEmpty()) return column + QStringLiteral(" = ?");
    binds << further->from << further->to;
    QString inYear = QStringLiteral("%1 >= ? AND %1 <= ?").arg(column);
    if (!further->owned.isEmpty()) {
        inYear += QStringLiteral(" AND %1 NOT IN (%2)").arg(column, Database::placeholders(further->owned.size()));
        for (const QString& d : further->owned) binds << d;
    }
    return QStringLiteral("(%1 = ? OR (%2))").arg(column, inYear);
}

int deleteDocumentMovements(Database& db, qint64 parAA, const QString& parDate, const FurtherDates& further) {
    if (parAA == 0) return 0;
    // parAA and parDate are bound first, matching the order of "ParAA = ?" and the condition's
    // leading "= ?" placeholder.
    QVariantList binds{parAA, parDate};
    const QString dated = documentDateCondition(QStringLiteral("KinDate"), &further, binds);
    return db.execCount(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND %2").arg(synalag(db), dated), binds);
}

}  // namespace vlt::movements
