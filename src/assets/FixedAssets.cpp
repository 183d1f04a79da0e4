/*
 * Reads and writes the fixed-asset register over the company tables Pag and PagAposv. Every read
 * of assets goes through forEachAsset, which selects one fixed column list and maps each row by
 * position in assetOf, keeping each figure both as a double and as a StoredAmount. readAsset,
 * AssetList and the writes all build on that read. Each write opens a Transaction, reads the asset
 * again inside it, and returns an AssetOutcome refusal before any exec; it commits only as its
 * last step. Figure checks funnel through unreadRefusal for amounts the reading refuses and
 * through boundsRefusal for assetBoundsFault.
 */
#include "assets/FixedAssets.h"

#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/DateReading.h"
#include "platform/Storage.h"

namespace vlt::assets {

namespace msg {
QString emptyBuyDate() {
    return QStringLiteral("Δεν επιτρέπεται κενή Ημερομηνία Αγοράς. Παρακαλώ πληκτρολογείστε ημερομηνία");
}
QString purchaseNotPositive() {
    return QStringLiteral("Η αξία αγοράς παγίου πρέπει να είναι μεγαλύτερη του 0. παρακαλώ πληκτρολογείστε την αξία "
                          "αγοράς παγίου");
}
QString onlyLastChange() {
    return QStringLiteral("Επιτρέπεται να τροποιήσετε μόνο την τελευταία αξία απόσβεσης. Η διαδικασία ακυρώνεται");
}
QString onlyLastDelete() {
    return QStringLiteral("Επιτρέπεται να διαγράψετε μόνο την τελευταία αξία απόσβεσης. Η διαδικασία ακυρώνεται");
}
QString noNewDepreciation() {
    return QStringLiteral("Δεν δώσατε νέα αξία απόσβεσης. Παρακαλούμε πληκτρολογήστε νέα αξία απόσβεσης.");
}
QString depreciationPutBack(const QString& amount, const QString& residual) {
    return QStringLiteral("Η αξία απόσβεσης %1 πρέπει να είναι πάνω από 0 και έως την αναπόσβεστη αξία %2. "
                          "Η αξία απόσβεσης έγινε 0.")
        .arg(amount, residual);
}
QString deleteDepreciationQuestion(const QString& descr) {
    return QStringLiteral("Θέλετε να διαγράψετε την απόσβεση του παγίου \"") + descr + QStringLiteral("\";");
}
QString deleteAssetQuestion(const QString& descr) {
    return QStringLiteral("Θέλετε να διαγράψετε το πάγιο  \"") + descr + QStringLiteral("\";");
}
QString saleIncomplete() {
    return QStringLiteral("Για την πώληση του παγίου δώστε και την Ημερομηνία και την Αξία Πώλησης. Αφήστε και τα "
                          "δύο κενά για να ακυρώσετε την πώληση");
}
QString assetMissing() { return QStringLiteral("Το πάγιο δεν βρέθηκε στο αρχείο. Η διαδικασία ακυρώνεται"); }
// The first code form is written in Greek capital chi, the second in Latin X.
QString groupingQuestion() {
    return QStringLiteral("Θέλετε να γίνει ομαδοποίηση των παγίων με βάση τον κωδικό τους; (μορφή κωδικού : "
                          "\"\u03A7\u03A7.\u03A7\u03A7.\u03A7\u03A7\u03A7\" ή \"XX-XX-XXX\") ");
}
}  // namespace msg

namespace {

// Amounts are compared to the cent: what the edits show has two decimals, what is stored may
// carry the dust of the floating-point sums.
constexpr double kCent = 0.005;

// Every statement takes its table names from these two helpers, qualified under the company scope.
QString pag(Database& db) { return db.qualified(Scope::Company, QStringLiteral("Pag")); }
QString aposv(Database& db) { return db.qualified(Scope::Company, QStringLiteral("PagAposv")); }

// The column order here is the positional contract with assetOf: adding or moving a column means
// changing both.
const QString kAssetColumns = QStringLiteral(
    "AA, YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, ParAA, SoldDate, "
    "SoldDateForShow, AxiaSold");

// Maps a row selected with kAssetColumns by position. AA is narrowed to int while ParAA keeps its
// 64-bit value.
AssetRow assetOf(const Row& r) {
    AssetRow a;
    a.AA = int(r.integer(0));
    a.YpokCode = int(r.integer(1));
    a.Code = r.text(2);
    a.Descr = r.text(3);
    a.Synt = r.number(4);
    a.AxiaAgoras = r.number(5);
    a.RestAxia = r.number(6);
    a.BuyDate = r.text(7);
    a.BuyDateForShow = r.text(8);
    a.ParAA = r.integer(9);
    a.SoldDate = r.text(10);
    a.SoldDateForShow = r.text(11);
    a.AxiaSold = r.number(12);
    // Columns 4, 5, 6 and 12 feed the anonymous struct's members in their declared order: Synt,
    // AxiaAgoras, RestAxia, AxiaSold.
    a.asStored = {storedAmount(r, 4), storedAmount(r, 5), storedAmount(r, 6), storedAmount(r, 12)};
    return a;
}

// The asset's last depreciation row up to maxCode: (XrisiCode, AposvAxia as stored), or code -1.
std::pair<int, StoredAmount> lastRow(Database& db, int aa, int maxCode) {
    // A code of -1 with a default StoredAmount stands for no row found up to maxCode.
    std::pair<int, StoredAmount> last{-1, StoredAmount()};
    // Descending order with LIMIT 1 yields the highest code not above maxCode. For rows with codes
    // 0, 3 and 5 and maxCode 4, the result is 3.
    db.forEach(QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ? AND XrisiCode <= ? "
                              "ORDER BY XrisiCode DESC LIMIT 1")
                   .arg(aposv(db)),
               {aa, maxCode}, [&](const Row& r) {
                   last = {int(r.integer(0)), storedAmount(r, 1)};
                   // Returning false ends the visit after the single row.
                   return false;
               });
    return last;
}

// The card's field of a figure.
AssetOutcome::Field fieldOf(AssetFigure figure) {
    switch (figure) {
    case AssetFigure::Synt: return AssetOutcome::Synt;
    case AssetFigure::AxiaAgoras: return AssetOutcome::AxiaAgoras;
    case AssetFigure::RestAxia:
    case AssetFigure::AposvAxia: return AssetOutcome::RestAxia;  // the opening row is the residual's
    case AssetFigure::AxiaSold: return AssetOutcome::AxiaSold;
    }
    // Reached only for a value outside the enum, which has no card field.
    return AssetOutcome::None;
}

// The refusal of a figure the reading refuses as stored where a write takes it, named.
AssetOutcome unreadRefusal(AssetFigure figure, const StoredAmount& amount, const QString& tail) {
    // The message is the figure's unreadAmount text, a space, then the caller's tail; the field
    // points the card at that figure.
    return AssetOutcome::refused(unreadAmount(assetFigureName(figure), amount) + u' ' + tail, fieldOf(figure));
}

// What a write is about to store of an asset, through the one check of the bounds.
AssetOutcome boundsRefusal(const AssetFiguresWritten& figures) {
    // Only the figures set in `figures` are checked; a default outcome (ok) means none is out of
    // bounds.
    const std::optional<AssetBoundsFault> fault = assetBoundsFault(figures);
    if (!fault) return {};
    return AssetOutcome::refused(fault->message, fieldOf(fault->figure));
}

// Writes the difference as the code-0 row only when purchase exceeds residual. For purchase 1000
// and residual 700 it stores 300. When they are equal no row is written, so purchase = residual +
// rows still holds.
void writeOpeningRow(Database& db, int aa, double purchase, double residual) {
    if (purchase > residual)
        db.exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, 0, ?)").arg(aposv(db)),
                {aa, purchase - residual});
}

}  // namespace

// ---- The manager's list ----------------------------------------------------------------------

void AssetList::openOn(int branch) {
    // Clearing m_branchOnly makes reload apply the listedAtOpening filter.
    m_branch = branch;
    m_branchOnly = false;
    reload();
}

void AssetList::chooseBranch(int branch) {
    m_branch = branch;
    // Setting m_branchOnly makes reload keep every asset of the branch, sold or not.
    m_branchOnly = true;
    reload();
}

namespace {

// Whether the opening lists the asset: bought by the year's end and not sold before its start
// (start, end: the year's dates as read, empty for one that is no date, which bounds nothing). Its
// dates are read as a date field reads them, never compared as text: an asset whose date no field
// reads is listed, so that the clerk sees it and mends it.
bool listedAtOpening(const AssetRow& a, const QString& start, const QString& end) {
    // An unreadable purchase date reads as empty and never excludes the asset. With a year end of
    // 2024/12/31, a purchase read as 2025/01/03 is left out.
    const QString bought = readStoredDate(a.BuyDate);
    if (!bought.isEmpty() && !end.isEmpty() && bought > end) return false;
    // No sale date means the asset is listed whatever the year.
    if (a.SoldDate.trimmed().isEmpty()) return true;
    const QString sold = readStoredDate(a.SoldDate);
    // The test uses >=, so an asset sold on the year's first day is still listed.
    return sold.isEmpty() || start.isEmpty() || sold >= start;
}

}  // namespace

void AssetList::reload() {
    m_rows.clear();
    // The year's dates are read once per reload rather than once per asset.
    const QString start = readStoredDate(m_year.startDate), end = readStoredDate(m_year.endDate);
    // SQL orders the rows but cannot filter them, because the dates must pass through
    // readStoredDate; the filter runs here.
    forEachAsset(m_db, QStringLiteral("WHERE YpokCode = ? ORDER BY BuyDate, AA"), {m_branch}, [&](const AssetRow& a) {
        if (m_branchOnly || listedAtOpening(a, start, end)) m_rows.append(a);
        return true;
    });
}

int AssetList::indexOf(int aa) const {
    // Linear scan; the first match wins.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].AA == aa) return i;
    return -1;
}

int AssetList::nearest(const QString& buyDate) const {
    if (m_rows.isEmpty()) return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].BuyDate >= buyDate) return i;
    return int(m_rows.size()) - 1;
}

QList<DepreciationRow> AssetList::depreciation(int aa) const {
    QList<DepreciationRow> out;
    // The LEFT JOIN keeps rows whose XrisiCode matches no Xrisi row, the opening code 0 among
    // them. Rows of years after m_year.code are not returned.
    m_db.forEach(QStringLiteral("SELECT a.PagioAA, a.XrisiCode, a.AposvAxia, x.Descr FROM %1 a LEFT JOIN %2 x "
                                "ON x.AA = a.XrisiCode WHERE a.PagioAA = ? AND a.XrisiCode <= ? ORDER BY a.XrisiCode")
                     .arg(aposv(m_db), m_db.qualified(Scope::Company, QStringLiteral("Xrisi"))),
                 {aa, m_year.code}, [&](const Row& r) {
                     // Column 2 is taken twice: as a double, and through the stored-amount test.
                     out.append({int(r.integer(0)), int(r.integer(1)), r.number(2), r.text(3), storedAmount(r, 2)});
                     return true;
                 });
    return out;
}

// ---- Reading ---------------------------------------------------------------------------------

AssetRow readAsset(Database& db, int aa) {
    // A default AssetRow (AA 0) is what callers test to detect a missing asset.
    AssetRow a;
    forEachAsset(db, QStringLiteral("WHERE AA = ?"), {aa}, [&](const AssetRow& r) {
        a = r;
        // AA is the key, so the visit stops after the first row.
        return false;
    });
    return a;
}

void forEachAsset(Database& db, const QString& condition, const QVariantList& binds,
                  const std::function<bool(const AssetRow&)>& visit) {
    // The condition text follows the table name as given, and binds fill its placeholders in
    // order. Each row reaches visit already mapped by assetOf.
    db.forEach(QStringLiteral("SELECT %1 FROM %2 %3").arg(kAssetColumns, pag(db), condition), binds,
               [&](const Row& r) { return visit(assetOf(r)); });
}

int depreciationCount(Database& db, int aa) {
    // Counts rows of every fiscal year including the opening row. An asset saved with purchase
    // above residual therefore counts as having depreciation, and its figures are locked from then
    // on.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PagioAA = ?").arg(aposv(db)), {aa}).toInt();
}

// ---- Asset ----------------------------------------------------------------------------------

AssetOutcome checkAsset(const AssetInput& in, bool locked) {
    // The purchase date is checked first, so its refusal wins over any figure's.
    if (in.BuyDate.trimmed().isEmpty()) return AssetOutcome::refused(msg::emptyBuyDate(), AssetOutcome::BuyDate);
    if (!locked) {
        // The opening row is made from them: no figure to write as stored.
        if (!in.AxiaAgoras.sound()) return unreadRefusal(AssetFigure::AxiaAgoras, in.AxiaAgoras, typeTheRightAmount());
        if (!in.RestAxia.sound()) return unreadRefusal(AssetFigure::RestAxia, in.RestAxia, typeTheRightAmount());
    }
    // A new asset's rate is typed: one as stored would be written as nothing.
    if (in.AA == 0 && !in.Synt.sound()) return unreadRefusal(AssetFigure::Synt, in.Synt, typeTheRightAmount());
    // These may hold meaningless values when not sound; every later use is guarded by sound() or
    // by !locked, under which they were already required sound.
    const double purchase = in.AxiaAgoras.value, residual = in.RestAxia.value;
    // The purchase value is held above 0 even for a locked asset, whenever it reads as sound.
    if (in.AxiaAgoras.sound() && !(purchase > 0))
        return AssetOutcome::refused(msg::purchaseNotPositive(), AssetOutcome::AxiaAgoras);
    AssetFiguresWritten written;
    // A rate kept as stored is not written, so it is left out of the bounds check too.
    if (in.Synt.sound()) written.Synt = in.Synt.value;
    if (!locked) {
        written.AxiaAgoras = purchase;
        written.RestAxia = residual;
        // AposvAxia is set under the same condition writeOpeningRow uses, so the check covers
        // exactly the row that would be written.
        if (purchase > residual) written.AposvAxia = {purchase - residual};
    }
    return boundsRefusal(written);
}

// SaveAsset of the manager.
AssetOutcome SaveAsset(Database& db, int branch, const AssetInput& in) {
    const QString buyDate = in.BuyDate;
    // The transaction opens before the read, so the missing-asset test, the row count and the
    // writes all see the same data.
    Transaction t(db);
    int aa = in.AA;
    const AssetRow stored = aa != 0 ? readAsset(db, aa) : AssetRow{};
    if (aa != 0 && stored.AA == 0) return AssetOutcome::refused(msg::assetMissing());
    // A stored purchase date kept as it stands keeps its shown form as stored too.
    const QString shown = shownFormToWrite(buyDate, stored.BuyDate, stored.BuyDateForShow);
    // An asset with depreciation rows keeps its figures: they are not written, nor checked.
    const AssetOutcome checked = checkAsset(in, aa != 0 && depreciationCount(db, aa) > 0);
    if (!checked.ok) return checked;
    const double purchase = in.AxiaAgoras.value, residual = in.RestAxia.value;
    if (aa == 0) {
        db.exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, "
                               "BuyDateForShow, ParAA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)")
                    .arg(pag(db)),
                Database::storedRow(Scope::Company, QStringLiteral("Pag"),
                                    {QStringLiteral("YpokCode"), QStringLiteral("Code"), QStringLiteral("Descr"),
                                     QStringLiteral("Synt"), QStringLiteral("AxiaAgoras"), QStringLiteral("RestAxia"),
                                     QStringLiteral("BuyDate"), QStringLiteral("BuyDateForShow")},
                                    {branch, in.Code, in.Descr, in.Synt.value, purchase, residual, buyDate, shown}));
        // The new AA is needed as PagioAA for the opening row.
        aa = int(db.lastInsertId());
        writeOpeningRow(db, aa, purchase, residual);
    } else {
        // A rate the reading refuses, left alone, stays as the row holds it.
        QStringList names{QStringLiteral("YpokCode"), QStringLiteral("Code"), QStringLiteral("Descr")};
        QVariantList values{branch, in.Code, in.Descr};
        if (in.Synt.sound()) {
            names << QStringLiteral("Synt");
            values << in.Synt.value;
        }
        // With depreciation rows its figures are tied to them: they are not written.
        const bool figures = depreciationCount(db, aa) == 0;
        if (figures) {
            names << QStringLiteral("AxiaAgoras") << QStringLiteral("RestAxia") << QStringLiteral("BuyDate")
                  << QStringLiteral("BuyDateForShow");
            values << purchase << residual << buyDate << shown;
        }
        // The join gives "YpokCode = ?, Code = ?, Descr = ?" and the template supplies the last "
        // = ?". The AA appended after the values binds the WHERE placeholder.
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE AA = ?").arg(pag(db), names.join(QStringLiteral(" = ?, "))),
                Database::storedRow(Scope::Company, QStringLiteral("Pag"), names, values) << aa);
        // Written only when the asset had no rows, so no second code-0 row can appear.
        if (figures) writeOpeningRow(db, aa, purchase, residual);
    }
    t.commit();
    // Returns the asset's number, which for a new asset is the one just assigned.
    return {true, QString(), aa};
}

// ---- Depreciation rows -----------------------------------------------------------------------

double residualBefore(const AssetRow& asset, const DepreciationRow& last) { return asset.RestAxia + last.AposvAxia; }

AssetOutcome unreadDepreciationFigures(const AssetRow& asset, const StoredAmount& last) {
    // Every refusal below ends with this tail.
    const QString tail = QStringLiteral("Η διαδικασία ακυρώνεται");
    // Checked in the order residual, purchase value, last depreciation; only the first failing
    // figure is named.
    if (!asset.asStored.RestAxia.sound()) return unreadRefusal(AssetFigure::RestAxia, asset.asStored.RestAxia, tail);
    if (!asset.asStored.AxiaAgoras.sound()) return unreadRefusal(AssetFigure::AxiaAgoras, asset.asStored.AxiaAgoras, tail);
    if (!last.sound()) return unreadRefusal(AssetFigure::AposvAxia, last, tail);
    return {};
}

AssetOutcome changeLastDepreciation(Database& db, int aa, int xrisiCode, int maxCode, double amount) {
    Transaction t(db);
    const AssetRow asset = readAsset(db, aa);
    if (asset.AA == 0) return AssetOutcome::refused(msg::assetMissing());
    const auto [lastCode, last] = lastRow(db, aa, maxCode);
    // A row of a year after maxCode is invisible here, so "last" means last up to the shown year.
    if (lastCode < 0 || lastCode != xrisiCode) return AssetOutcome::refused(msg::onlyLastChange());
    if (const AssetOutcome unread = unreadDepreciationFigures(asset, last); !unread.ok) return unread;
    // The residual with the last amount given back. A residual of 700 and a last row of 300 give
    // 1000.
    const double before = asset.RestAxia + last.value;
    // !(amount > 0) rejects 0, negatives and NaN. The cent tolerance accepts 1000.004 against a
    // residual-before of 1000.
    if (!(amount > 0) || amount > before + kCent) return AssetOutcome::refused(msg::noNewDepreciation());
    AssetFiguresWritten written;
    written.AxiaAgoras = asset.AxiaAgoras;
    written.RestAxia = before - amount;
    written.AposvAxia = {amount};
    if (const AssetOutcome bounds = boundsRefusal(written); !bounds.ok) return bounds;
    // The row and the residual are updated in one transaction, so purchase = residual + rows holds
    // after commit.
    db.exec(QStringLiteral("UPDATE %1 SET AposvAxia = ? WHERE PagioAA = ? AND XrisiCode = ?").arg(aposv(db)),
            {amount, aa, xrisiCode});
    db.exec(QStringLiteral("UPDATE %1 SET RestAxia = ? WHERE AA = ?").arg(pag(db)), {before - amount, aa});
    t.commit();
    return {true, QString(), aa};
}

AssetOutcome deleteLastDepreciation(Database& db, int aa, int xrisiCode, int maxCode) {
    Transaction t(db);
    const AssetRow asset = readAsset(db, aa);
    if (asset.AA == 0) return AssetOutcome::refused(msg::assetMissing());
    const auto [lastCode, last] = lastRow(db, aa, maxCode);
    if (lastCode < 0 || lastCode != xrisiCode) return AssetOutcome::refused(msg::onlyLastDelete());
    if (const AssetOutcome unread = unreadDepreciationFigures(asset, last); !unread.ok) return unread;
    AssetFiguresWritten written;
    written.AxiaAgoras = asset.AxiaAgoras;
    // The last amount returns to the residual: 700 + 300 = 1000. The bounds check refuses the
    // delete if that would exceed the purchase value.
    written.RestAxia = asset.RestAxia + last.value;
    if (const AssetOutcome bounds = boundsRefusal(written); !bounds.ok) return bounds;
    db.exec(QStringLiteral("UPDATE %1 SET RestAxia = ? WHERE AA = ?").arg(pag(db)), {*written.RestAxia, aa});
    // Only that fiscal year's row is removed; earlier rows stay.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE PagioAA = ? AND XrisiCode = ?").arg(aposv(db)), {aa, xrisiCode});
    t.commit();
    return {true, QString(), aa};
}

void deleteAsset(Database& db, int aa) {
    Transaction t(db);
    // Rows go before the asset, both in one transaction. An unknown AA deletes nothing and raises
    // no refusal.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE PagioAA = ?").arg(aposv(db)), {aa});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(pag(db)), {aa});
    t.commit();
}

// ---- Sale ------------------------------------------------------------------------------------

AssetOutcome checkSale(const QString& soldDate, const StoredAmount& axiaSold) {
    // The date is only tested for blankness here, never parsed.
    const bool noDate = soldDate.trimmed().isEmpty();
    if (!axiaSold.sound()) {
        // Kept as stored: a sale when it shows something, none when it shows nothing.
        const bool shown = !axiaSold.asStored.trimmed().isEmpty();
        // A date with a non-blank stored text, or no date with a blank one, passes; either
        // mismatch is refused.
        if (noDate == !shown) return {};
        return AssetOutcome::refused(msg::saleIncomplete(), AssetOutcome::AxiaSold);
    }
    const double amount = axiaSold.value;
    // Exactly 0 counts as no amount given.
    const bool noAmount = amount == 0;
    if (noDate && noAmount) return {};
    // Refuses a date without an amount, an amount without a date, and a negative amount.
    if (noDate || !(amount > 0)) return AssetOutcome::refused(msg::saleIncomplete(), AssetOutcome::AxiaSold);
    AssetFiguresWritten written;
    written.AxiaSold = amount;
    return boundsRefusal(written);
}

AssetOutcome sellAsset(Database& db, int aa, const QString& soldDate, const StoredAmount& axiaSold) {
    // Checked before the transaction opens; a refusal touches no storage.
    const AssetOutcome checked = checkSale(soldDate, axiaSold);
    if (!checked.ok) return checked;
    const QString date = soldDate.trimmed();
    Transaction t(db);
    const AssetRow stored = readAsset(db, aa);
    if (stored.AA == 0) return AssetOutcome::refused(msg::assetMissing());
    // A stored sale date kept as it stands keeps its shown form as stored too; a sale value the
    // reading refuses, left alone, stays as the row holds it.
    QVariantList binds{date, date.isEmpty() ? QString() : shownFormToWrite(date, stored.SoldDate, stored.SoldDateForShow)};
    // A sound amount is written, as 0 when the sale is undone; an unsound one is not bound, and
    // the column keeps its stored value.
    if (axiaSold.sound()) binds << (date.isEmpty() ? 0.0 : axiaSold.value);
    binds << aa;
    // The AxiaSold assignment is added under the same test that added its bind, so placeholders
    // and binds stay in step.
    db.exec(QStringLiteral("UPDATE %1 SET SoldDate = ?, SoldDateForShow = ?%2 WHERE AA = ?")
                .arg(pag(db), axiaSold.sound() ? QStringLiteral(", AxiaSold = ?") : QString()),
            binds);
    t.commit();
    return {true, QString(), aa};
}

}  // namespace vlt::assets
