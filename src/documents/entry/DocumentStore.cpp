#include "documents/entry/DocumentStore.h"

#include <QStringList>
#include <QVariantList>
#include <cmath>

#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DocumentTypeFacts.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "documents/entry/DocumentRows.h"
#include "documents/movements/Synalag.h"
#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::documents {

namespace msg {
QString duplicateDocument() {
    return QStringLiteral("Υπάρχει αποθηκευμένο παραστατικό με ίδια στοιχεία (Ημερομηνία-Τύπο & Αριθμό "
                          "Παραστατικού). η αποθήκευση ακυρώνεται ");
}
QString storedDocumentMissing() {
    return QStringLiteral("Το παραστατικό δεν βρέθηκε στο αρχείο. Η αποθήκευση ακυρώνεται");
}
QString fixedAssetsQuestion() {
    return QStringLiteral("Στο παραστατικό που μόλις καταχωρήσατε υπάρχουν πάγιο/α. Θέλετε να τα επεξεργαστείτε τώρα;");
}
QString fixedAssetsWindowMissing() {
    return QStringLiteral("Η διαχείριση των παγίων δεν είναι διαθέσιμη σε αυτή την έκδοση του προγράμματος.");
}
QString deleteRefusedFinal() {
    return QStringLiteral("Το παραστατικό που επιλέξατε για Διαγραφή είναι οριστικοποιημένο ή έχει αποσταλεί στο "
                          "myData. Η διαδικασία ακυρώνεται");
}
QString changeRefusedFinal() {
    return QStringLiteral("Το παραστατικό που επιλέξατε για Μεταβολή είναι οριστικοποιημένο ή έχει αποσταλεί στο "
                          "myData. Η διαδικασία ακυρώνεται");
}
QString deleteQuestion() { return QStringLiteral("Να γίνει Διαγραφή του Παραστατικού;"); }
}  // namespace msg

namespace {

// The WHERE clause over Parastat "p" that picks the selection's documents, with its binds.
QString selectionWhere(const DocumentSelection& which, QVariantList& binds) {
    if (which.AA != 0) {
        binds << which.AA;
        return QStringLiteral("p.AA = ?");
    }
    QString where = QStringLiteral("p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ?");
    binds << which.XrisiCode << which.start << which.end;
    if (which.branch) {
        where += QStringLiteral(" AND p.CompYpokCode = ?");
        binds << *which.branch;
    }
    if (which.importedOnly) where += QStringLiteral(" AND p.IsFromEmporiko = 1");
    return where;
}

}  // namespace

std::optional<AwaitingMyData> awaitingMyData(Database& db, const DocumentSelection& which) {
    QVariantList binds;
    const QString where = selectionWhere(which, binds);
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT p.AA, q.Action, p.ParCatType, p.ParNbr || p.ParNbrPart2, p.ParDate FROM %1 p "
                                 "JOIN %2 q ON q.ParAA = p.AA WHERE %3 ORDER BY p.ParDate, p.AA LIMIT 1")
                      .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                           db.qualified(Scope::Year, QStringLiteral("MyDataPending")), where),
                  binds);
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& r = rows.first();
    return AwaitingMyData{r.value(0).toLongLong(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString(),
                          FlipDateOrder(r.value(4).toString())};
}

MarkedDocuments markedDocuments(Database& db, const DocumentSelection& which, int limit) {
    QVariantList binds;
    const QString where = selectionWhere(which, binds) + QStringLiteral(" AND p.InvoiceMark <> ''");
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    MarkedDocuments marked;
    marked.count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE %2").arg(parastat, where), binds).toInt();
    if (marked.count == 0 || limit <= 0) return marked;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT p.ParCatType, p.ParNbr || p.ParNbrPart2, p.ParDate, p.InvoiceMark FROM %1 p "
                                  "WHERE %2 ORDER BY p.ParDate, p.AA LIMIT %3")
                       .arg(parastat, where)
                       .arg(limit),
                   binds))
        marked.first.append(MarkedDocument{r.value(0).toString(), r.value(1).toString(),
                                           FlipDateOrder(r.value(2).toString()), r.value(3).toString()});
    return marked;
}

QString awaitingMyDataMessage(const AwaitingMyData& doc, AwaitingRefusal what) {
    QString head;
    switch (what) {
    case AwaitingRefusal::Change: head = QStringLiteral("Η μεταβολή δεν αποθηκεύτηκε"); break;
    case AwaitingRefusal::Delete: head = QStringLiteral("Το παραστατικό δεν διαγράφηκε"); break;
    case AwaitingRefusal::DeleteImported: head = QStringLiteral("Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε"); break;
    case AwaitingRefusal::UndoFinalisation: head = QStringLiteral("Η αναίρεση της οριστικοποίησης δεν έγινε"); break;
    }
    const QString name = doc.ParCatType + u' ' + doc.ParNbr + QStringLiteral(" της ") + doc.ParDate;
    if (doc.action == 2)
        return head + QStringLiteral(": ζητήθηκε η ακύρωση του παραστατικού ") + name +
               QStringLiteral(" στο myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα μπορεί να το έχει ακυρώσει.\n"
                              "Ακυρώστε το ξανά από τη «Διαχείριση πλατφόρμας myDATA»: η ακύρωση ρωτά πρώτα την "
                              "πλατφόρμα και, αν το έχει ήδη ακυρώσει, αφαιρεί το ΜΑΡΚ χωρίς να ζητήσει δεύτερη ακύρωση.");
    return head + QStringLiteral(": το παραστατικό ") + name +
           QStringLiteral(" στάλθηκε στο myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα μπορεί να το έχει δεχτεί όπως "
                          "στάλθηκε.\nΣτείλτε το ξανά από τη «Διαχείριση πλατφόρμας myDATA»: η αποστολή ρωτά πρώτα την "
                          "πλατφόρμα και, αν το έχει ήδη δεχτεί, αποθηκεύει το ΜΑΡΚ του χωρίς να το στείλει δεύτερη φορά.");
}

namespace {

FixedAssetsOpener& opener() {
    static FixedAssetsOpener o;
    return o;
}

SaveStageHook& stageHook() {
    static SaveStageHook h;
    return h;
}

void stage(const char* name) {
    if (const SaveStageHook& h = stageHook()) h(name);
}

bool isIncome(const ParastatRec& doc) { return doc.ParType == 1; }

// A line slot in use: its line number is set.
bool inUse(const KinisiRec& l) { return l.KinisiNbr != 0; }

// An amount as the store writes it: to the cent by the rule it checks with (storeCents).
double storeAmount(double x) { return double(storeCents(x)) / 100; }

// The sign of a document type's amounts: -1 for a type whose Prosimo is "-".
int readTypeSign(Database& db, const QString& type) {
    return documentTypeFacts(db, Database::stored(Scope::Shared, QStringLiteral("ParCat"), QStringLiteral("Code"), type).toString().toUtf8())
        .sign;
}

// The sign of the document's amounts (documentSign), from the window's signs when it has some.
int documentSign(Database& db, const ParastatRec& doc, TypeSigns* signs) {
    return signs ? signs->sign(db, doc.ParCatType.str()) : readTypeSign(db, doc.ParCatType.str());
}

// The fixed assets a save wrote, or the refusal of one it could not (nothing of the save is kept).
struct CreatedAssets {
    int count = 0;
    std::optional<QString> refusal;
};

// CreateFixedAssetsFromLines: one fixed asset for every line slot in use on first-level account
// "10": its value is the line's total for a company outside VAT (NoFPA 1), its net otherwise.
// Code, description and rate stay empty for the fixed-asset window. Each asset's figures pass the
// fixed-asset store's one check of their bounds (assetBoundsFault) before it is written: a line
// whose asset would be out of them (a negative value) is refused by its number.
CreatedAssets createFixedAssets(Database& db, const ParastatRec& doc, int noFPA) {
    QString sql;
    CreatedAssets created;
    const QString buyDate = FlipDateOrder(doc.ParDate);
    for (const KinisiRec& l : doc.Lines) {
        if (!inUse(l) || l.LogPrimeLog.str() != QLatin1String("10")) continue;
        if (sql.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 (YpokCode, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, ParAA) "
                                 "VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(db.qualified(Scope::Company, QStringLiteral("Pag")));
        const double value = noFPA == 1 ? l.TotalAxia : l.KathariAxia;
        AssetFiguresWritten figures;
        figures.AxiaAgoras = value;
        figures.RestAxia = value;
        if (const std::optional<AssetBoundsFault> fault = assetBoundsFault(figures)) {
            created.refusal = QStringLiteral("Το παραστατικό ") +
                              documentName(doc.ParCatType.str(), doc.ParNbr.str(), doc.ParDate.str()) +
                              QStringLiteral(" δεν αποθηκεύτηκε: το πάγιο της γραμμής ") + QString::number(l.KinisiNbr) +
                              QStringLiteral(" δεν καταχωρείται. ") + fault->message;
            return created;
        }
        db.exec(sql, {doc.CompYpokCode, value, value, buyDate, doc.ParDate.str(), doc.AA});
        ++created.count;
    }
    return created;
}

// WriteCounterpartyMovements: the counterparty and cash movements of a stored document (doc.AA set).
void writeMovements(Database& db, const ParastatRec& doc, bool foreignCounterparty, TypeSigns* signs) {
    using movements::Kind;
    movements::SynalagRec row;
    row.CompYpokCode = doc.CompYpokCode;
    row.KinDate = FlipDateOrder(doc.ParDate);
    row.KinDateForShow = doc.ParDate.str();
    row.ParAA = doc.AA;
    row.ParInfo = doc.ParCatType.str() + QStringLiteral(" - ") + doc.ParNbr.str();  // cut by the column

    if (doc.CustAFM.isEmpty()) {
        // No counterparty: only a document paid in cash moves the cash, by its total.
        if (doc.PayType != 1) return;
        const int sign = documentSign(db, doc, signs);
        row.KinisiType = movements::code(isIncome(doc) ? Kind::OtherReceipt : Kind::OtherPayment);
        row.KinisiTypeStr = doc.Aitia.str();
        row.Poso = sign * doc.TotalAxia;
        movements::insertDocumentMovement(db, row);
        return;
    }

    const int sign = documentSign(db, doc, signs);
    row.SynAFM = doc.CustAFM.str();
    row.SynYpokDescr = doc.YpokDescr.isEmpty() ? QStringLiteral("Έδρα") : doc.YpokDescr.str();
    const MovementSums sums = movementSums(doc, foreignCounterparty);
    const auto write = [&](Kind kind, double sum) {
        if (!(sum > 0)) return;
        double amount = sum;
        if (doc.EForosToSyn == 1) amount = amount - doc.EForosPoso - doc.EForosPoso2;
        movements::SynalagRec r = row;
        r.KinisiType = movements::code(kind);
        r.KinisiTypeStr = movements::kindText(kind, sign == -1);
        r.Poso = sign * storeAmount(amount);  // a sum of whole cents, written as one
        movements::insertDocumentMovement(db, r);
        if (doc.PayType != 1) return;
        // Paid in cash: the receipt from the customer or the payment to the supplier at once.
        const Kind cash = kind == Kind::Charge ? Kind::CustomerCash : Kind::SupplierCash;
        r.KinisiType = movements::code(cash);
        r.KinisiTypeStr = movements::kindText(cash);
        r.ParInfo.clear();
        movements::insertDocumentMovement(db, r);
    };
    if (isIncome(doc)) {
        write(Kind::Charge, sums.charge);
        write(Kind::Credit, sums.credit);
    } else {
        write(Kind::Credit, sums.credit);
        write(Kind::Charge, sums.charge);
    }
}

// The rows a save adds after the header and the lines: fixed assets and movements; or, when an
// asset is refused, the refusal (the caller leaves its transaction uncommitted).
CreatedAssets writeSideRows(Database& db, const ParastatRec& doc, const SaveContext& ctx) {
    const CreatedAssets assets = createFixedAssets(db, doc, Session::current().CurrentCompany.NoFPA);
    if (assets.refusal) return assets;
    writeMovements(db, doc, ctx.foreignCounterparty, ctx.signs);
    return assets;
}

// The header of a rewrite: the columns SaveParastat writes and no other, so the finalisation
// number and the myDATA mark, uid and cancellation stay as they are. Then, as SaveParastat does,
// the counter of the first special tax is raised (the second is not counted).
void rewriteHeader(Database& db, const ParastatRec& p, int xrisiCode) {
    const QString parastat = QStringLiteral("Parastat");
    QStringList sets;
    QVariantList values;
    for (const ColumnValue& c : parastatHeaderValues(p, xrisiCode)) {
        sets << c.column + QStringLiteral(" = ?");
        values << (c.asStored ? c.value : Database::stored(Scope::Year, parastat, c.column, c.value));
    }
    values << p.AA;
    const QString table = db.qualified(Scope::Year, parastat);
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE AA = ?").arg(table, sets.join(QStringLiteral(", "))), values);
    rows::raiseTaxUsage(db, p.EForosDescr.str());
}

// A save that wrote nothing.
SaveResult storeRefused(SaveStatus status, qint64 aa) {
    SaveResult r;
    r.status = status;
    r.AA = aa;
    return r;
}
// A save whose fixed asset was refused: nothing of it is written.
SaveResult assetRefused(const CreatedAssets& assets, qint64 aa) {
    SaveResult r = storeRefused(SaveStatus::BadAmount, aa);
    r.refusal = *assets.refusal;
    return r;
}

// A header or a line whose amount fails the range test: what is wrong with it.
std::optional<QString> storeAmountFault(const DocumentAmounts& a) {
    const struct {
        double value;
        const char* caption;
    } amounts[] = {{a.net, "Αξία"}, {a.vat, "Φ.Π.Α."}, {a.total, "Σύνολο"}};
    for (const auto& x : amounts) {
        if (withinAmountLimit(x.value)) continue;
        const QString where = QStringLiteral("το ποσό «") + QString::fromUtf8(x.caption) + QStringLiteral("» ") +
                              (a.line == 0 ? QStringLiteral("του παραστατικού")
                                           : QStringLiteral("της γραμμής ") + QString::number(a.line));
        if (!std::isfinite(x.value))
            return where + QStringLiteral(" δεν είναι αριθμός (") + readableAmount(x.value) + QStringLiteral(").");
        return where + u' ' + beyondAmountLimit(x.value);
    }
    return std::nullopt;
}

// The special taxes of a header held to the same range test.
std::optional<QString> specialTaxFault(const ParastatRec& doc) {
    const struct {
        double value;
        const QString& name;
    } taxes[] = {{doc.EForosPoso, doc.EForosDescr.str()}, {doc.EForosPoso2, doc.EForosDescr2.str()}};
    for (const auto& t : taxes) {
        if (withinAmountLimit(t.value)) continue;
        const QString where = QStringLiteral("το ποσό του ειδικού φόρου «") + t.name + QStringLiteral("»");
        if (!std::isfinite(t.value))
            return where + QStringLiteral(" δεν είναι αριθμός (") + readableAmount(t.value) + QStringLiteral(").");
        return where + u' ' + beyondAmountLimit(t.value);
    }
    return std::nullopt;
}

// The document as it is written: every amount the checks passed taken to the cent, so that what
// is stored is what was checked and shown, whoever wrote the record.
void toWholeCents(ParastatRec& d) {
    for (double* x : {&d.KathariAxia, &d.AxiaFPA, &d.TotalAxia, &d.EForosPoso, &d.EForosPoso2}) *x = storeAmount(*x);
    for (KinisiRec& l : d.Lines) {
        if (!inUse(l)) continue;
        for (double* x : {&l.KathariAxia, &l.AxiaFPA, &l.TotalAxia}) *x = storeAmount(*x);
    }
}

// Runs a save with the session's CurrentParastat set to the document: on any failure the
// record is put back as the caller left it, so no key of a rolled-back row stays behind.
// The body works on its own copy of the document and hands it over to the session's record when
// it stores (one copy of the record per save: it holds twenty lines).
template <class Body>
SaveResult withDocument(const ParastatRec& doc, Body body) {
    if (doc.HasMoreLines) throw DbError(tooManyLinesMessage());
    if (std::optional<AmountsRefusal> refusal = checkDocumentAmounts(doc)) {
        SaveResult r = storeRefused(refusal->kind == AmountsRefusal::BadAmount ? SaveStatus::BadAmount : SaveStatus::Inconsistent,
                               doc.AA);
        r.refusal = std::move(refusal->message);
        return r;
    }
    ParastatRec& current = Session::current().CurrentParastat;
    ParastatRec d = doc;  // doc may be the session's record itself: copied before it is moved aside
    toWholeCents(d);
    ParastatRec callers = std::move(current);
    SaveResult r;
    try {
        r = body(d);
    } catch (...) {
        current = std::move(callers);
        throw;
    }
    if (r.status == SaveStatus::Stored)
        stage("committed");
    else
        current = std::move(callers);
    return r;
}

// The lines in use of a document as the rule reads them.
QList<DocumentAmounts> storeLinesInUse(const ParastatRec& doc) {
    QList<DocumentAmounts> out;
    for (const KinisiRec& l : doc.Lines)
        if (inUse(l)) out.append(DocumentAmounts{l.KathariAxia, l.AxiaFPA, l.TotalAxia, l.KinisiNbr});
    return out;
}

QString storeShownCents(qint64 cents) { return greek::formatFixed(double(cents) / 100, 2, true); }

}  // namespace

qint64 storeCents(double x) { return std::llround(greek::roundShown(x, 2) * 100); }

std::optional<QString> amountFault(const DocumentAmounts& amounts) { return storeAmountFault(amounts); }

QString documentName(const QString& type, const QString& number, const QString& shownDate) {
    return type + u' ' + number + QStringLiteral(" της ") + shownDate;
}

std::optional<AmountsRefusal> checkDocumentAmounts(const std::function<QString()>& name, const DocumentAmounts& header,
                                                   std::span<const DocumentAmounts> lines) {
    const auto head = [&] { return QStringLiteral("Το παραστατικό ") + name() + QStringLiteral(" δεν αποθηκεύτηκε: "); };
    for (const DocumentAmounts& l : lines)
        if (std::optional<QString> fault = storeAmountFault(l)) return AmountsRefusal{AmountsRefusal::BadAmount, head() + *fault};
    DocumentAmounts h = header;
    h.line = 0;
    if (std::optional<QString> fault = storeAmountFault(h)) return AmountsRefusal{AmountsRefusal::BadAmount, head() + *fault};
    qint64 net = 0, vat = 0, total = 0;
    for (const DocumentAmounts& l : lines) {
        net += storeCents(l.net);
        vat += storeCents(l.vat);
        total += storeCents(l.total);
    }
    const qint64 hNet = storeCents(h.net), hVat = storeCents(h.vat), hTotal = storeCents(h.total);
    if (lines.empty()) {
        if (hNet == 0 && hVat == 0 && hTotal == 0) return std::nullopt;
        return AmountsRefusal{AmountsRefusal::NoLines,
                              head() + QStringLiteral("έχει ποσά (Αξία, Φ.Π.Α., Σύνολο) χωρίς καμία γραμμή.")};
    }
    // Sums of amounts below the limit: at most 2^31 lines keep them inside 64 bits.
    if (hNet != net || hVat != vat || hTotal != total)
        return AmountsRefusal{
            AmountsRefusal::Sums,
            head() + QStringLiteral("τα ποσά του (Αξία %1, Φ.Π.Α. %2, Σύνολο %3) δεν συμφωνούν με τα αθροίσματα των "
                                  "γραμμών του (%4, %5, %6).")
                       .arg(storeShownCents(hNet), storeShownCents(hVat), storeShownCents(hTotal), storeShownCents(net), storeShownCents(vat),
                            storeShownCents(total))};
    return std::nullopt;
}

std::optional<AmountsRefusal> checkDocumentAmounts(const ParastatRec& doc) {
    const QList<DocumentAmounts> lines = storeLinesInUse(doc);
    const auto name = [&] { return documentName(doc.ParCatType.str(), doc.ParNbr.str(), doc.ParDate.str()); };
    std::optional<AmountsRefusal> r =
        checkDocumentAmounts(name, DocumentAmounts{doc.KathariAxia, doc.AxiaFPA, doc.TotalAxia, 0}, lines);
    if (r) return r;
    if (std::optional<QString> fault = specialTaxFault(doc))
        return AmountsRefusal{AmountsRefusal::BadAmount,
                              QStringLiteral("Το παραστατικό ") + name() + QStringLiteral(" δεν αποθηκεύτηκε: ") + *fault};
    return std::nullopt;
}

std::optional<QString> inconsistencyRefusal(const ParastatRec& doc) {
    std::optional<AmountsRefusal> r = checkDocumentAmounts(doc);
    if (!r) return std::nullopt;
    return std::move(r->message);
}

DocumentAmounts lineSums(const ParastatRec& doc) {
    qint64 net = 0, vat = 0, total = 0;
    const auto cents = [](double x) { return withinAmountLimit(x) ? storeCents(x) : 0; };
    for (const DocumentAmounts& l : storeLinesInUse(doc)) {
        net += cents(l.net);
        vat += cents(l.vat);
        total += cents(l.total);
    }
    return DocumentAmounts{double(net) / 100, double(vat) / 100, double(total) / 100, 0};
}

QString headerFromLinesQuestion(const DocumentAmounts& sums) {
    return QStringLiteral("Να γραφτούν στο παραστατικό τα αθροίσματα των γραμμών του (Αξία %1, Φ.Π.Α. %2, Σύνολο %3) "
                          "και να αποθηκευτεί;")
        .arg(greek::formatFixed(sums.net, 2, true), greek::formatFixed(sums.vat, 2, true),
             greek::formatFixed(sums.total, 2, true));
}

int TypeSigns::sign(Database& db, const QString& type) {
    if (const auto it = m_signs.constFind(type); it != m_signs.constEnd()) return *it;
    const int s = readTypeSign(db, type);
    m_signs.insert(type, s);
    return s;
}

MovementSums movementSums(const ParastatRec& doc, bool foreignCounterparty) {
    MovementSums s;
    const bool income = isIncome(doc);
    for (const KinisiRec& l : doc.Lines) {
        if (!inUse(l)) continue;
        if (l.LogPrimeLog.str() < QLatin1String("10")) {
            // Tax-only accounts go by their routing to the counterparty.
            switch (l.TaxisEnimSyn) {
            case 0: (income ? s.charge : s.credit) += l.TotalAxia; break;
            case 1: s.charge += l.TotalAxia; break;
            case 2: s.credit += l.TotalAxia; break;
            default: break;
            }
        } else if (income) {
            s.charge += l.TotalAxia;
        } else {
            s.credit += foreignCounterparty ? l.KathariAxia : l.TotalAxia;
        }
    }
    return s;
}

SaveResult insertNewDocument(const ParastatRec& doc, const SaveContext& ctx) {
    Database& db = dmTables().db();
    return withDocument(doc, [&](ParastatRec& d) {
        // StoreNewDocument's header and lines inside this save's one transaction (no savepoint
        // of their own); made before the transaction, so a failed write's cursor clean-up runs
        // after the rollback.
        NewDocumentStore store;
        Transaction tx(db);
        if (rows::isDuplicate(db, d, 0)) return storeRefused(SaveStatus::Duplicate, 0);
        ParastatRec& cur = Session::current().CurrentParastat;
        cur = std::move(d);
        cur.AA = store.write();
        stage("lines");
        rows::adjustCounterpartyUsage(db, cur.CustAFM.str(), cur.YpokDescr.str(), +1);
        SaveResult r;
        r.AA = cur.AA;
        const CreatedAssets assets = writeSideRows(db, cur, ctx);
        if (assets.refusal) return assetRefused(assets, 0);
        r.fixedAssets = assets.count;
        stage("written");
        tx.commit();
        return r;
    });
}

SaveResult rewriteDocument(const ParastatRec& doc, const SaveContext& ctx) {
    Database& db = dmTables().db();
    return withDocument(doc, [&](ParastatRec& d) {
        // Read before the transaction: another fiscal year's database is attached for it.
        const std::optional<movements::FurtherDates> further = rows::furtherDates(db, d.AA);
        Transaction tx(db);
        // A change whose stored row is gone writes nothing (its movements and assets are not
        // written again for a document that is not there). A change meets the duplicate test a
        // new document meets, against every other document: a new number or date must not store
        // what the entry of a new document refuses.
        const std::optional<rows::StoredDocument> stored = rows::storedDocument(db, d.AA);
        if (!stored) return storeRefused(SaveStatus::Missing, d.AA);
        // The platform may hold it as it was sent: nothing of what named it may change.
        if (std::optional<AwaitingMyData> awaiting = awaitingMyData(db, DocumentSelection::document(d.AA))) {
            SaveResult r = storeRefused(SaveStatus::AwaitingMyData, d.AA);
            r.awaiting = std::move(awaiting);
            return r;
        }
        if (rows::isDuplicate(db, d, d.AA)) return storeRefused(SaveStatus::Duplicate, d.AA);
        // Everything is removed as it was stored: the movements and assets by the stored date
        // whatever lines the document has now, the counters of the stored lines and of the stored
        // special tax; so a line moved off group "10" or a special tax changed leaves nothing of
        // the old one behind.
        rows::removeDocumentRows(db, *stored, further);
        stage("removed");

        ParastatRec& cur = Session::current().CurrentParastat;
        cur = std::move(d);
        rewriteHeader(db, cur, Session::current().CurrentCompany.CurrentXrisiCode);
        SaveKiniseis();
        stage("lines");
        if (stored->CustAFM != rows::storedAfm(cur.CustAFM) || stored->YpokDescr != rows::storedBranch(cur.YpokDescr)) {
            rows::adjustCounterpartyUsage(db, stored->CustAFM, stored->YpokDescr, -1);
            rows::adjustCounterpartyUsage(db, cur.CustAFM.str(), cur.YpokDescr.str(), +1);
        }
        SaveResult r;
        r.AA = cur.AA;
        const CreatedAssets assets = writeSideRows(db, cur, ctx);
        if (assets.refusal) return assetRefused(assets, cur.AA);
        r.fixedAssets = assets.count;
        stage("written");
        tx.commit();
        return r;
    });
}

void setFixedAssetsOpener(FixedAssetsOpener o) { opener() = std::move(o); }
const FixedAssetsOpener& fixedAssetsOpener() { return opener(); }

void setSaveStageHook(SaveStageHook hook) { stageHook() = std::move(hook); }

}  // namespace vlt::documents
