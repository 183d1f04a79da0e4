/*
 * Reads the documents of a period, or a single document, with their lines for the myDATA window,
 * and turns each into the invoice the platform is sent. read drives PeriodReader: first the
 * documents with unreadable dates, then those in the period in key order. It then loads their
 * counterparties by tax number in batches, reads their lines, attaches each document's own damaged
 * rows, and puts the documents in date order. loadStatic caches accounts, document types, taxes,
 * activity kinds and company branches once per object. ClassifyRow chains ResolveMyDataType,
 * prepare (which ends in FillMyDataInvoice) and ValidateLines. The free functions keep the
 * MyDataPending rows (one per document as they write them) and the mark a document got.
 */
#include "documents/mydata/MyDataReadiness.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/DateRanking.h"
#include "core/DateReading.h"
#include "core/DocumentTypeFacts.h"
#include "core/PeriodReader.h"
#include "platform/Storage.h"
#include "reference/mydata/MyDataCodes.h"

namespace vlt::documents {

namespace {

using namespace Qt::StringLiterals;
using mydata::MyDataInvoiceTypeRow;

// The action of the document's request whose answer is awaited (MyDataPending), 0 for none, as a
// column over Parastat as "p".
QString pendingColumn(Database& db) {
    // COALESCE makes the column 0 for a document that has no MyDataPending row, so parseHeader
    // always reads an integer for d.pending.
    return u"COALESCE((SELECT q.Action FROM %1 q WHERE q.ParAA = p.AA), 0)"_s.arg(db.qualified(Scope::Year, u"MyDataPending"_s));
}

// The header columns read, in the order parseHeader takes them.
const char* const kHeaderColumns =
    "p.AA, p.CompYpokCode, p.CustAFM, p.YpokDescr, p.ParCatType, p.ParSeira, p.ParNbr, p.ParNbrPart2, p.ParType, "
    "p.ParDate, p.KathFPA, p.CountryType, p.KathariAxia, p.AxiaFPA, p.TotalAxia, p.AAArticle, p.Senario, p.NoSyn, "
    "p.Aitia, p.PayType, p.IsParoxi, p.EForosDescr, p.EForosPoso, p.EForosToSyn, p.EForosDescr2, p.EForosPoso2, "
    "p.TamiakiCode, p.SendParToMyData, p.InvoiceMark, p.InvoiceUid";

// The header of a row whose columns from `first` on are kHeaderColumns, then the pending action,
// into a document made empty.
void parseHeader(const Row& r, int first, MdDocument& d) {
    // The read order must match kHeaderColumns column for column, with the pending action last; a
    // column added to one and not the other shifts every later field.
    MdHeader& p = d.rec;
    int i = first;
    p.AA = r.integer(i++);
    p.CompYpokCode = int(r.integer(i++));
    p.CustAFM = r.text(i++);
    p.YpokDescr = r.text(i++);
    p.ParCatType = r.text(i++);
    p.ParSeira = r.text(i++);
    p.ParNbr = r.text(i++);
    // The second part of the number is appended with no separator, e.g. "123" and "A" give "123A";
    // an empty part leaves ParNbr as it is.
    if (const QString part2 = r.text(i++); !part2.isEmpty()) p.ParNbr += part2;
    p.ParType = int(r.integer(i++));
    // The raw stored text is kept in storedDate because the undated list is sorted on it and
    // DateRanking orders on it. ParDate holds only the form shown.
    d.storedDate = r.text(i++);
    // A date of no date form as it stands, never made into another by its characters' places.
    p.ParDate = storedDateShown(d.storedDate);
    p.KathFPA = int(r.integer(i++));
    p.CountryType = int(r.integer(i++));
    p.KathariAxia = r.number(i++);
    p.AxiaFPA = r.number(i++);
    p.TotalAxia = r.number(i++);
    p.AAArticle = int(r.integer(i++));
    p.Senario = r.text(i++);
    p.NoSyn = r.integer(i++) != 0;
    p.Aitia = r.text(i++);
    p.PayType = int(r.integer(i++));
    p.IsParoxi = r.integer(i++) != 0;
    p.EForosDescr = r.text(i++);
    p.EForosPoso = r.number(i++);
    p.EForosToSyn = int(r.integer(i++));
    p.EForosDescr2 = r.text(i++);
    p.EForosPoso2 = r.number(i++);
    p.TamiakiCode = r.text(i++);
    p.SendParToMyData = int(r.integer(i++));
    p.InvoiceMARK = r.text(i++);
    d.invoiceUid = r.text(i++);
    // This is the COALESCE column from pendingColumn, which read and readUnreadableDates append
    // after kHeaderColumns.
    d.pending = int(r.integer(i++));
}

// The line columns read after the line's document (0) and number (1), as parseLine takes them.
const char* const kLineColumns =
    "k.LogCode, k.FPAValue, k.MSKK, k.KathariAxia, k.AxiaFPA, k.TotalAxia, k.LogType, "
    "k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, k.EkpFPA, k.TaxisType, k.CalcEForo, k.GoToMYF, "
    "k.MSKKCode, k.ExeresiFPA";

// The places of the line's net, VAT and total, the amounts the document is sent with.
const LineAmounts kLineAmounts{5, 6, 7};

// A line row into a line made empty.
void parseLine(const Row& r, KinisiRec& l) {
    // Starts at 1 because column 0 is the line's document. This puts KathariAxia, AxiaFPA and
    // TotalAxia at 5, 6 and 7, the places kLineAmounts names.
    int i = 1;
    l.KinisiNbr = r.integer(i++);
    l.LogCode = r.text(i++);
    l.FPAValue = r.number(i++);
    l.MSKK = r.number(i++);
    l.KathariAxia = r.number(i++);
    l.AxiaFPA = r.number(i++);
    l.TotalAxia = r.number(i++);
    l.LogType = int(r.integer(i++));
    l.LogPrimeLog = r.text(i++);
    l.LogSecLog = r.text(i++);
    l.LogFPAType = int(r.integer(i++));
    l.LogFPAKat = int(r.integer(i++));
    l.EkpFPA = int(r.integer(i++));
    l.TaxisType = int(r.integer(i++));
    l.CalcEForo = int(r.integer(i++));
    l.GoToMYF = int(r.integer(i++));
    l.MSKKCode = r.text(i++);
    l.ExeresiFPA = int(r.integer(i++));
}

// How the lines of one document came: the greatest whole number so far, and whether one came
// after a greater one.
struct LinesSeen {
    // The highest line number seen so far for the document, compared with each new number to
    // detect lines that arrive out of order.
    qint64 greatest = 0;
    // False until the first line of the document arrives, so the first number is never compared
    // with the initial 0.
    bool any = false;
    // Set once, at the first number lower than greatest, and never reset; from then on every later
    // line is kept so the lines can be sorted afterwards.
    bool unordered = false;
};

// Whether a damaged row is one of the document's own (not a line that names no document, or no
// whole one).
bool ownFault(const DamagedRow& r) {
    // Faults that name no document, or whose key is missing or bad, cannot be tied to an AA. They
    // appear only in the overall damage message, never in a document's own list.
    return r.fault != RowFault::noDocument && r.fault != RowFault::noDocumentKey && r.fault != RowFault::badDocumentKey;
}

}  // namespace

// One damageReason per damaged row, joined with "; ". With no damaged rows the result is empty.
QString MdDocument::heldBackReason() const {
    QStringList why;
    for (const DamagedRow& r : damaged) why << damageReason(r);
    return why.join(u"; "_s);
}

// The whole record is overwritten because prepare reuses one ParastatRec (m_scratch) for every
// document. Any field not reset here would carry over from the previous document.
void MdDocument::toRecord(ParastatRec& p) const {
    const MdHeader& h = rec;
    // Only the fields a stored document carries: the working fields start empty, as after LoadParastat.
    p.AA = h.AA;
    p.ParType = h.ParType;
    p.CompYpokCode = h.CompYpokCode;
    p.ParCatType = h.ParCatType;
    p.ParCatDescr.clear();
    p.ParDate = h.ParDate;
    p.ParNbr = h.ParNbr;
    p.CustAFM = h.CustAFM;
    p.YpokDescr = h.YpokDescr;
    p.KathFPA = h.KathFPA;
    p.CountryType = h.CountryType;
    p.KathariAxia = h.KathariAxia;
    p.AxiaFPA = h.AxiaFPA;
    p.TotalAxia = h.TotalAxia;
    p.AAArticle = h.AAArticle;
    p.Senario = h.Senario;
    p.NoSyn = h.NoSyn;
    p.Aitia = h.Aitia;
    p.PayType = h.PayType;
    p.IsParoxi = h.IsParoxi;
    p.EForosDescr = h.EForosDescr;
    p.EForosPoso = h.EForosPoso;
    p.EForosToSyn = h.EForosToSyn;
    p.EForosDescr2 = h.EForosDescr2;
    p.EForosPoso2 = h.EForosPoso2;
    p.TamiakiCode = h.TamiakiCode;
    p.ParSeira = h.ParSeira;
    p.SendParToMyData = h.SendParToMyData;
    p.InvoiceMARK = h.InvoiceMARK;
    p.HasMoreLines = hasMoreLines;
    p.CompVatCategory = p.CompBranchVatCategory = p.IssuerVatCategory = 0;
    p.SynVatCategory = p.SynBranchVatCategory = p.CounterpartyVatCategory = 0;
    p.CompBranchNumber = p.SynBranchNumber = 0;
    p.SynName.clear();
    p.SynCountryCode.clear();
    p.SynCity.clear();
    p.SynPostalCode.clear();
    p.ParEidosMyData = 0;
    p.EidosForoyMyData1 = p.KatForoyMyData1 = p.EidosForoyMyData2 = p.KatForoyMyData2 = 0;
    // Slots are 1-based. Slots past the document's lines are reset only when they still hold
    // something (a line number or account code), which skips assigning slots that are already
    // empty.
    for (int n = 1; n <= kMaxLines; ++n) {
        KinisiRec& slot = p.line(n);
        if (n <= lines.size()) slot = lines[n - 1];
        else if (slot.KinisiNbr != 0 || !slot.LogCode.isEmpty()) slot = KinisiRec();
    }
}

// A counterparty's fields, cached by tax number in m_syn. A failed lookup is also cached, as an
// empty optional.
struct MyDataWindowData::Syn {
    int KatFpaCode = 0;
    QString LastName, Profession, CountryCode, Dhmos, TK;
    int CountryType = 0;
    int FUELEidos = 0;
};
// A counterparty branch, cached under the tax number and the branch description joined by a
// newline.
struct MyDataWindowData::SynBranch {
    int KatFpaCode = 0;
    int ArYpokat = 0;
    QString Dhmos, TK;
};
// The myDATA codes of an account, looked up by AccountKey (type, primary and secondary account,
// VAT type and VAT category).
struct MyDataWindowData::Account {
    int EidosPar = 0, KorapiXarType = 0, KatXar = 0, TypeXar = 0;
};
// The myDATA kind and category of a special tax, looked up by its description.
struct MyDataWindowData::Tax {
    int eidos = 0, kat = 0;
};

MyDataWindowData::MyDataWindowData(Database& db, const EdraRec& company) : m_db(db), m_company(company) {}
MyDataWindowData::~MyDataWindowData() = default;

// Runs its queries only on the first call; later calls return at once. Company branches come only
// from the company's current XrisiCode.
void MyDataWindowData::loadStatic() {
    if (m_static) return;
    m_db.forEach(u"SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, MyDataEidosPar, MyDataKorapiXarType, "
                 "MyDataKatXar, MyDataTypeXar FROM %1"_s.arg(m_db.qualified(Scope::Shared, u"Log"_s)),
                 {}, [&](const Row& r) {
                     m_accounts.insert(AccountKey{int(r.integer(0)), r.text(1), r.text(2), int(r.integer(3)),
                                                  int(r.integer(4))},
                                       Account{int(r.integer(5)), int(r.integer(6)), int(r.integer(7)),
                                               int(r.integer(8))});
                     return true;
                 });
    m_types = std::make_unique<DocumentTypeTable>(m_db);
    m_db.forEach(u"SELECT ForosDescr, EidosForoyMyData, KatForoyMyData FROM %1"_s.arg(m_db.qualified(Scope::Shared, u"EForoi"_s)),
                 {}, [&](const Row& r) {
                     m_taxes.insert(r.text(0), Tax{int(r.integer(1)), int(r.integer(2))});
                     return true;
                 });
    // Rows are read in rowid order and the first row of a code wins. A kind that is not an integer
    // gives 0: rows "A"→"5" then "A"→"7" give A=5, and "B"→"x" gives B=0.
    m_db.forEach(u"SELECT F2, F3 FROM %1 ORDER BY rowid"_s.arg(m_db.qualified(Scope::Company, u"Mskk"_s)), {},
                 [&](const Row& r) {
                     const QString code = r.text(0);
                     if (!m_activityKinds.contains(code)) {
                         bool ok = false;
                         const int kind = r.text(1).trimmed().toInt(&ok);
                         m_activityKinds.insert(code, ok ? kind : 0);
                     }
                     return true;
                 });
    m_db.forEach(u"SELECT AA, KatFpaCode, ArYpokat FROM %1 WHERE XrisiCode = ?"_s.arg(m_db.qualified(Scope::Company, u"Ypokat"_s)),
                 {m_company.CurrentXrisiCode}, [&](const Row& r) {
                     m_companyBranches.insert(int(r.integer(0)), {int(r.integer(1)), int(r.integer(2))});
                     return true;
                 });
    m_static = true;
}

// Two batched IN lookups over the collected tax numbers. QHash::insert replaces existing keys, so
// a later duplicate row wins. Branches are keyed by tax number, a newline and the description.
void MyDataWindowData::loadCounterparties(const InternedBytes& afms) {
    forEachByCodes(m_db,
                   u"SELECT Afm, KatFpaCode, LastName, Profession, CountryCode, Dhmos, TK, CountryType, FUELEidos "
                   "FROM %1 WHERE Afm IN (%2)"_s.arg(m_db.qualified(Scope::Shared, u"Syn"_s), u"%1"_s),
                   afms, [&](const Row& r) {
                       m_syn.insert(r.text(0), Syn{int(r.integer(1)), r.text(2), r.text(3), r.text(4), r.text(5),
                                                   r.text(6), int(r.integer(7)), int(r.integer(8))});
                       return true;
                   });
    forEachByCodes(m_db,
                   u"SELECT Afm, Descr, KatFpaCode, ArYpokat, Dhmos, TK FROM %1 WHERE Afm IN (%2)"_s.arg(
                       m_db.qualified(Scope::Shared, u"SynYpok"_s), u"%1"_s),
                   afms, [&](const Row& r) {
                       m_synBranches.insert(r.text(0) + u'\n' + r.text(1),
                                            SynBranch{int(r.integer(2)), int(r.integer(3)), r.text(4), r.text(5)});
                       return true;
                   });
}

QList<MdDocument> MyDataWindowData::read(const PeriodChoice& choice, const DocumentFilter& filter, bool withinPeriodKeys,
                                         bool unreadableDates) {
    loadStatic();
    // The counterparty caches and the damage are cleared on every read, so nothing from an earlier
    // period or filter survives into this one.
    m_syn.clear();
    m_synBranches.clear();
    m_damage.clear();
    m_rows = RowDamage();
    PeriodReader reader(m_db, choice);
    InternedBytes afms;
    // First those whose date no date field reads, whatever the period (few or none), each listed
    // once: one whose text the walk below passes as a date of the period is not listed twice.
    QList<MdDocument> undated;
    if (unreadableDates) undated = readUnreadableDates(reader, filter, afms);
    QSet<qint64> listed;
    for (const MdDocument& d : undated) listed.insert(d.rec.AA);
    // The documents in key order through the period reader, each made once where it stays, with
    // their counterparties' tax numbers; then put in date order (ParDate as stored, then AA).
    QList<MdDocument> byKey;
    // The reservation is capped at 2^20 documents, so a very large key count does not allocate a
    // huge list up front.
    if (withinPeriodKeys) byKey.reserve(qsizetype(std::min<qint64>(reader.periodKeys().count, qint64(1) << 20)));
    DateRanking dates;
    std::vector<quint32> dateOf;
    constexpr int kHeaderAt = 2;  // the header's columns after the reader's key and date
    reader.readDocuments(
        u"%1, %2"_s.arg(QLatin1String(kHeaderColumns), pendingColumn(m_db)),
        [&](const Row& r) {
            // A document already in the undated list is not made a second time when the period
            // walk also passes it.
            if (!listed.isEmpty() && listed.contains(r.integer(0))) return false;
            // dateOf[i] holds the rank of byKey[i]'s stored date text. The two grow together and
            // must stay index-aligned for inDateOrder.
            dateOf.push_back(dates.numberOf(r.utf8(1)));
            parseHeader(r, kHeaderAt, byKey.emplace_back());
            // Offset 2 within the header is CustAFM (after AA and CompYpokCode). The interned
            // bytes are collected for the single batched counterparty load.
            const QByteArrayView afm = r.utf8(kHeaderAt + 2);  // p.CustAFM
            if (!afm.isNull()) afms.insert(afm);
            return true;
        },
        filter, withinPeriodKeys);
    // Counterparties are loaded before the lines and before any prepare, so syn() finds them in
    // m_syn without a query per document.
    if (!byKey.isEmpty() || !undated.isEmpty()) loadCounterparties(afms);
    if (!byKey.isEmpty()) readLines(reader, byKey);
    // The damage is taken only after the lines are read, so faults in line rows are included.
    m_rows = reader.damage();
    m_damage = m_rows.message(m_db);
    // Each held back by its date (noted first), then by whatever else of its own is damaged.
    noteOwnDamage(undated);
    // A stable sort on the raw stored text keeps key order among equal texts.
    std::stable_sort(undated.begin(), undated.end(),
                     [](const MdDocument& a, const MdDocument& b) { return a.storedDate < b.storedDate; });
    if (byKey.isEmpty()) return undated;
    noteOwnDamage(byKey);
    // order lists byKey indices by date rank; e.g. ranks {2,0,1} give order {1,2,0}.
    const std::vector<quint32> order = dates.inDateOrder(size_t(byKey.size()), [&](size_t i) { return dateOf[i]; });
    bool inKeyOrder = true;
    // The list is moved and returned unchanged when it is already in date order (order {0,1,2,…})
    // and there are no undated documents to put first.
    for (size_t i = 0; i < order.size() && inKeyOrder; ++i) inKeyOrder = order[i] == i;
    if (inKeyOrder && undated.isEmpty()) return byKey;
    // The undated documents come first, then the period's documents in date order, each moved out
    // of byKey.
    QList<MdDocument> docs = std::move(undated);
    docs.reserve(docs.size() + qsizetype(order.size()));
    for (const quint32 i : order) docs.emplace_back(std::move(byKey[i]));
    return docs;
}

// Same header columns as read, but through the reader's walk of unreadable dates. Each document is
// flagged unreadableDate and has its lines read on its own list.
QList<MdDocument> MyDataWindowData::readUnreadableDates(PeriodReader& reader, const DocumentFilter& filter,
                                                        InternedBytes& afms) {
    QList<MdDocument> docs;
    constexpr int kHeaderAt = 2;  // the header's columns after the reader's key and date
    reader.readUnreadableDates(
        u"%1, %2"_s.arg(QLatin1String(kHeaderColumns), pendingColumn(m_db)),
        [&](const Row& r) {
            MdDocument& d = docs.emplace_back();
            parseHeader(r, kHeaderAt, d);
            d.unreadableDate = true;
            const QByteArrayView afm = r.utf8(kHeaderAt + 2);  // p.CustAFM
            if (!afm.isNull()) afms.insert(afm);
            return true;
        },
        filter);
    if (!docs.isEmpty()) readLines(reader, docs);
    return docs;
}

void MyDataWindowData::readLines(PeriodReader& reader, QList<MdDocument>& docs) {
    // Each line is made once, in its document, while the document's lines come in the order of
    // their whole numbers: the first kMaxLines are kept and the rest only noted. A document whose
    // lines come out of that order (given lines after others were written) keeps every line that
    // comes after, with its number, and is put in order and cut afterwards.
    std::vector<LinesSeen> seen(size_t(docs.size()));
    std::vector<std::pair<quint32, qint64>> numbers;  // (document, line number) of each line made
    bool anyUnordered = false;
    reader.readLines(QLatin1String(kLineColumns), [&](const Row& r, size_t doc) {
        MdDocument& d = docs[qsizetype(doc)];
        LinesSeen& s = seen[doc];
        const qint64 number = r.integer(1);
        // With numbers 1, 3, 2 the arrival of 2 (less than 3) marks the document unordered, and
        // anyUnordered enables the second pass.
        if (s.any && number < s.greatest && !s.unordered) s.unordered = anyUnordered = true;
        if (!s.any || number > s.greatest) s.greatest = number;
        s.any = true;
        // While the document is still ordered, lines past kMaxLines are counted but not made.
        // After it becomes unordered, every line is kept for the sort.
        if (!s.unordered && d.lines.size() == kMaxLines) {
            d.hasMoreLines = true;
            return;
        }
        KinisiRec& l = d.lines.emplace_back();
        parseLine(r, l);
        // The activity kind comes from the Mskk code read in loadStatic, or 0 when the code is not
        // there (prepare may then choose a default).
        l.ActivityKind = m_activityKinds.value(l.MSKKCode, 0);
        // Recorded only for lines that were made, in the same order as d.lines. For each document,
        // entry i of numbersOf therefore matches d.lines[i].
        numbers.emplace_back(quint32(doc), number);
    }, {}, kLineAmounts);
    if (!anyUnordered) return;
    std::vector<std::vector<qint64>> numbersOf(docs.size());
    for (const auto& [doc, number] : numbers)
        if (seen[doc].unordered) numbersOf[doc].push_back(number);
    for (size_t doc = 0; doc < seen.size(); ++doc) {
        if (!seen[doc].unordered) continue;
        MdDocument& d = docs[qsizetype(doc)];
        const std::vector<qint64>& nbr = numbersOf[doc];
        std::vector<quint32> byNumber(nbr.size());
        for (size_t i = 0; i < byNumber.size(); ++i) byNumber[i] = quint32(i);
        // The stable sort leaves lines with equal numbers in arrival order. Numbers {1,3,2} give
        // byNumber {0,2,1}.
        std::stable_sort(byNumber.begin(), byNumber.end(), [&](quint32 a, quint32 b) { return nbr[a] < nbr[b]; });
        QList<KinisiRec> kept;
        kept.reserve(std::min<qsizetype>(d.lines.size(), kMaxLines));
        for (const quint32 i : byNumber) {
            // Reaching kMaxLines with lines still left marks hasMoreLines, just as on the ordered
            // path.
            if (kept.size() == kMaxLines) {
                d.hasMoreLines = true;
                break;
            }
            kept.emplace_back(std::move(d.lines[i]));
        }
        d.lines = std::move(kept);
    }
}

// Groups the rows with a fault of their own by document key and gives each document its group.
// This replaces d.damaged; documents with no damaged rows keep theirs.
void MyDataWindowData::noteOwnDamage(QList<MdDocument>& docs) const {
    if (m_rows.empty()) return;
    QHash<qint64, std::vector<DamagedRow>> own;
    for (const DamagedRow& r : m_rows.rows())
        if (ownFault(r)) own[r.key].push_back(r);
    if (own.isEmpty()) return;
    for (MdDocument& d : docs)
        if (const auto it = own.constFind(d.rec.AA); it != own.constEnd()) d.damaged = *it;
}

QList<MdDocument> MyDataWindowData::readDocuments(const MdFilter& f) {
    // A null date is compared as the empty text (as a null text is bound), not as an open end.
    const auto bound = [](const QString& d) { return d.isNull() ? u""_s : d; };
    DocumentFilter filter;
    if (!f.type.isEmpty()) {
        filter.sql = u"p.ParCatType = ?"_s;
        filter.binds << f.type;
    }
    if (!f.afm.isEmpty()) {
        filter.sql += filter.sql.isEmpty() ? u"p.CustAFM = ?"_s : u" AND p.CustAFM = ?"_s;
        filter.binds << f.afm;
    }
    // Both the within-period walk and the unreadable-date walk are requested, so the window lists
    // undated documents whatever the period.
    return read(PeriodChoice{bound(f.start), bound(f.end), std::nullopt, qint64(f.branch)}, filter, true, true);
}

std::optional<MdDocument> MyDataWindowData::rereadDocument(qint64 aa, QString* why) {
    // Reads one document by AA, with no period and no within-period walk. m_rows then holds only
    // this read's damage for the explanation below.
    QList<MdDocument> one = read(PeriodChoice{}, DocumentFilter{u"p.AA = ?"_s, {aa}, true}, false);
    if (!one.isEmpty()) return std::move(one.first());
    // Not read: gone, or a row of its own that the reader leaves it out for (its date).
    if (why) {
        MdDocument unread;
        for (const DamagedRow& r : m_rows.rows())
            if (r.key == aa && ownFault(r)) unread.damaged.push_back(r);
        *why = unread.heldBack() ? unread.heldBackReason() : u"δεν βρέθηκε στο αρχείο των παραστατικών"_s;
    }
    return std::nullopt;
}

// Unlike rereadDocument, a document that was read but has damaged rows is refused, with their
// reason.
std::optional<MdDocument> MyDataWindowData::readDocument(qint64 aa, QString* why) {
    std::optional<MdDocument> d = rereadDocument(aa, why);
    if (d && d->heldBack()) {
        if (why) *why = d->heldBackReason();
        return std::nullopt;
    }
    return d;
}

// An empty tax number returns null without a query. A miss is queried once and cached either way,
// so an unknown number is not queried again until read clears m_syn.
const MyDataWindowData::Syn* MyDataWindowData::syn(const QString& afm) {
    if (afm.isEmpty()) return nullptr;
    auto it = m_syn.find(afm);
    if (it == m_syn.end()) {
        // Not among the counterparties read with the documents: read on its own.
        std::optional<Syn> s;
        const QList<QVariantList> rows = m_db.select(
            u"SELECT KatFpaCode, LastName, Profession, CountryCode, Dhmos, TK, CountryType, FUELEidos FROM %1 WHERE Afm = ?"_s
                .arg(m_db.qualified(Scope::Shared, u"Syn"_s)),
            {afm});
        if (!rows.isEmpty()) {
            const QVariantList& r = rows.first();
            s = Syn{r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString(),
                    r[6].toInt(), r[7].toInt()};
        }
        it = m_syn.insert(afm, s);
    }
    // The pointer points into m_syn, so it should not be kept across a later read, which clears
    // the cache.
    return it->has_value() ? &**it : nullptr;
}

// Looks only in what loadCounterparties read; there is no single-row fallback as in syn().
const MyDataWindowData::SynBranch* MyDataWindowData::synBranch(const QString& afm, const QString& descr) {
    const auto it = m_synBranches.constFind(afm + u'\n' + descr);
    return it != m_synBranches.constEnd() && it->has_value() ? &**it : nullptr;
}

const DocumentTypeFacts& MyDataWindowData::docType(const QString& code) {
    loadStatic();
    return m_types->of(code.toUtf8());
}

int MyDataWindowData::typeSign(const QString& parCatType) { return docType(parCatType).signUnlessPlus(); }

std::optional<MyDataWindowData::SynLabels> MyDataWindowData::counterpartyLabels(const QString& afm) {
    const Syn* s = syn(afm);
    if (!s) return std::nullopt;
    return SynLabels{s->LastName, afm, s->Profession};
}

// Builds the inputs of MyDataTypeOverLines. A counterparty whose FUELEidos is not 1 counts as
// obliged, and a line whose account is not cached contributes EidosPar 0.
MyDataInvoiceTypeRow MyDataWindowData::ResolveMyDataType(const MdDocument& d) {
    loadStatic();
    const MdHeader& p = d.rec;
    MyDataDocumentInputs in;
    in.ParType = p.ParType;
    if (const DocumentTypeFacts& t = docType(p.ParCatType); t.found) {
        in.Sign = t.signUnlessPlus();
        in.IsParoxi = t.isParoxi;
        in.ParEidosMyData = t.parEidosMyData;
    }
    in.HasCounterparty = !p.CustAFM.isEmpty();
    if (const Syn* s = syn(p.CustAFM)) {
        in.CountryType = MyDataCountryType(s->CountryType);
        in.CounterpartyObliged = s->FUELEidos != 1;
    }
    QList<MyDataTypeLine> lines;
    for (const KinisiRec& l : d.lines) {
        const auto a = m_accounts.constFind(accountOf(l));
        lines.append({l.LogPrimeLog, l.LogSecLog, l.LogFPAKat, a != m_accounts.constEnd() ? a->EidosPar : 0});
    }
    return MyDataTypeOverLines(in, lines);
}

// countryType comes from rec.CountryType after prepare, which replaced it with the counterparty's
// value when the counterparty was found.
MdPrepared MyDataWindowData::LoadDocumentForSend(const MdDocument& d, const QString& typeCode, int typeNr) {
    MdPrepared out;
    prepare(d, typeCode, typeNr, out.rec, out.invoice);
    out.countryType = MyDataCountryType(out.rec.CountryType);
    return out;
}

void MyDataWindowData::prepare(const MdDocument& d, const QString& typeCode, int typeNr, ParastatRec& p,
                               AadeBookInvoiceType& inv) {
    loadStatic();
    d.toRecord(p);
    // The company side.
    const auto branch = m_companyBranches.constFind(p.CompYpokCode);
    // A branch is used only when CompYpokCode is non-zero and it exists in the current year's
    // branches. Otherwise the company's own category applies with branch number 0.
    if (p.CompYpokCode != 0 && branch != m_companyBranches.constEnd()) {
        p.CompBranchVatCategory = p.IssuerVatCategory = branch->first;
        p.CompBranchNumber = branch->second;
    } else {
        p.CompVatCategory = p.IssuerVatCategory = m_company.KatFpaCode;
        p.CompBranchNumber = 0;
    }
    // The counterparty and its branch.
    int countryType = 0;
    if (const Syn* s = syn(p.CustAFM)) {
        p.SynVatCategory = p.CounterpartyVatCategory = s->KatFpaCode;
        p.SynName = s->LastName;
        p.SynBranchNumber = 0;
        p.SynCountryCode = s->CountryCode;
        p.SynCity = s->Dhmos;
        p.SynPostalCode = s->TK;
        countryType = MyDataCountryType(s->CountryType);
        p.CountryType = s->CountryType;
        // A branch found under the description replaces the counterparty's VAT category, city and
        // postal code, and gives its branch number.
        if (!p.YpokDescr.isEmpty())
            if (const SynBranch* b = synBranch(p.CustAFM, p.YpokDescr)) {
                p.SynBranchVatCategory = p.CounterpartyVatCategory = b->KatFpaCode;
                p.SynBranchNumber = b->ArYpokat;
                p.SynCity = b->Dhmos;
                p.SynPostalCode = b->TK;
            }
    }
    if (const DocumentTypeFacts& t = docType(p.ParCatType); t.found) p.ParEidosMyData = t.parEidosMyData;
    // Activity kinds, special taxes and the accounts' codes.
    for (KinisiRec& l : p.Lines) {
        if (l.LogCode.isEmpty()) continue;
        // A line with no activity kind gets 2 when Code727 is "1", otherwise 3 when Code075 is
        // "1", otherwise it stays 0.
        if (l.ActivityKind == 0) l.ActivityKind = m_company.Code727 == u"1"_s ? 2 : m_company.Code075 == u"1"_s ? 3 : 0;
        const auto a = m_accounts.constFind(accountOf(l));
        if (a != m_accounts.constEnd()) ApplyMyDataAccountCodes(l, a->KorapiXarType, a->KatXar, a->TypeXar);
    }
    // A tax description that is not in EForoi leaves its kind and category at the 0 set by
    // toRecord.
    if (!p.EForosDescr.isEmpty())
        if (const auto t = m_taxes.constFind(p.EForosDescr); t != m_taxes.constEnd()) {
            p.EidosForoyMyData1 = t->eidos;
            p.KatForoyMyData1 = t->kat;
        }
    if (!p.EForosDescr2.isEmpty())
        if (const auto t = m_taxes.constFind(p.EForosDescr2); t != m_taxes.constEnd()) {
            p.EidosForoyMyData2 = t->eidos;
            p.KatForoyMyData2 = t->kat;
        }
    // typeNr is passed as decimal text, as FillMyDataInvoice expects.
    inv = FillMyDataInvoice(p, typeCode, countryType, QString::number(typeNr), m_company);
}

MdLineCheck MyDataWindowData::ValidateLines(int parType, const AadeBookInvoiceType& inv) {
    MdLineCheck c;
    // A postal code of "99999" on either party gives document code 54 and skips the line checks.
    if (inv.issuer.address.postalCode == u"99999"_s || inv.counterpart.address.postalCode == u"99999"_s) {
        c.documentCode = 54;
        return c;
    }
    const bool income = parType == 1;
    for (const InvoiceRowType& row : inv.invoiceDetails) {
        // Rows with no line number (entries not filled from a document line) are skipped.
        if (row.lineNumber <= 0) continue;
        if (income) {
            // For income only rows with recType 0 need both classification parts, so fee rows
            // (recType 2) pass; for expenses every row needs them.
            if (row.recType == 0 && (row.incomeClassification.classificationCategory.isEmpty() ||
                                     row.incomeClassification.classificationType.isEmpty()))
                c.lineFlag = 1;
        } else if (row.expensesClassification.classificationCategory.isEmpty() ||
                   row.expensesClassification.classificationType.isEmpty()) {
            c.lineFlag = 1;
        }
        if (row.vatExemptionCategory == 99) c.lineFlag = 99;
        if (row.vatExemptionCategory == 98) c.lineFlag = 98;
    }
    return c;
}

// A type number outside 1..45 is treated as a readiness code rather than a document type, so no
// type text is shown for it yet.
MdReadiness MyDataWindowData::ClassifyRow(const MdDocument& d) {
    MyDataInvoiceTypeRow type = ResolveMyDataType(d);
    const bool readiness = [](const MyDataInvoiceTypeRow& t) { return t.Nr < 1 || t.Nr > 45; }(type);
    MdReadiness out;
    if (!readiness) {
        out.shown = type.Code + u' ' + type.Descr;
        out.code = type.Code;
        out.nr = type.Nr;
    }
    // One record is reused for every document; toRecord inside prepare resets it each time.
    if (!m_scratch) m_scratch = std::make_unique<ParastatRec>();
    AadeBookInvoiceType invoice;
    prepare(d, type.Code, type.Nr, *m_scratch, invoice);
    const MdLineCheck check = ValidateLines(d.rec.ParType, invoice);
    // A document code from the checks replaces the resolved type, and its number is then tested on
    // the next line like any other.
    if (check.documentCode > 0) type = mydata::MyDataInvoiceType(check.documentCode);
    if (type.Nr < 1 || type.Nr > 45) {
        out.shown.clear();
        out.code = type.Code;
        out.nr = type.Nr;
    } else if (check.lineFlag == 1 || check.lineFlag == 98 || check.lineFlag == 99) {
        const MyDataInvoiceTypeRow r =
            mydata::MyDataReadinessCode(check.lineFlag == 1 ? 10 : check.lineFlag == 98 ? 11 : 12);
        out.shown = r.Code + u' ' + r.Descr;
        out.code = r.Code;
        out.nr = r.Nr;
    }
    return out;
}

// Finds the first exact "<tag>" and the next closing tag after it, so a tag with attributes or a
// namespace prefix is not matched. "<a><b>7</b></a>" with tag "b" gives "7"; a missing tag gives
// an empty string.
QString XmlTagValue(const QString& answer, const QString& tag) {
    const QString open = u'<' + tag + u'>';
    const qsizetype start = answer.indexOf(open);
    if (start < 0) return {};
    const qsizetype from = start + open.size();
    const qsizetype end = answer.indexOf(u"</"_s + tag + u'>', from);
    if (end < 0) return {};
    return answer.mid(from, end - from);
}

// The mark and uid are stored and the pending request is cleared in one transaction. The pending
// row is deleted even when no Parastat row matched; the return value says whether one was updated.
bool storeInvoiceMark(Database& db, qint64 aa, const QString& mark, const QString& uid) {
    Transaction t(db);
    const int changed = db.execCount(u"UPDATE %1 SET InvoiceMark = ?, InvoiceUid = ? WHERE AA = ?"_s.arg(
                                         db.qualified(Scope::Year, u"Parastat"_s)),
                                     {mark, uid, aa});
    db.exec(u"DELETE FROM %1 WHERE ParAA = ?"_s.arg(db.qualified(Scope::Year, u"MyDataPending"_s)), {aa});
    t.commit();
    return changed > 0;
}

// Copies the identifying header fields of the invoice. uid is not set here and stays at its
// default.
MdSentIdentity sentIdentity(const AadeBookInvoiceType& invoice) {
    MdSentIdentity s;
    s.issuerVatNumber = invoice.issuer.vatNumber;
    s.issuerBranch = invoice.issuer.branch;
    s.issueDate = invoice.invoiceHeader.issueDate;
    s.series = invoice.invoiceHeader.series;
    s.aa = invoice.invoiceHeader.aa;
    s.invoiceType = invoice.invoiceHeader.invoiceType;
    return s;
}

// Delete then insert, in one transaction, keeps a single pending row per document. SentAt is local
// time as "yyyy/MM/dd HH:mm:ss".
void markRequestLeft(Database& db, qint64 aa, MdPending action, const QString& mark, const MdSentIdentity& sent) {
    Transaction t(db);
    const QString table = db.qualified(Scope::Year, u"MyDataPending"_s);
    db.exec(u"DELETE FROM %1 WHERE ParAA = ?"_s.arg(table), {aa});
    db.exec(u"INSERT INTO %1 (ParAA, Action, InvoiceMark, SentAt, IssuerVatNumber, IssuerBranch, IssueDate, Series, "
            "InvoiceAA, InvoiceType, InvoiceUid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(table),
            {aa, int(action), mark, QDateTime::currentDateTime().toString(u"yyyy/MM/dd HH:mm:ss"_s), sent.issuerVatNumber,
             sent.issuerBranch, sent.issueDate, sent.series, sent.aa, sent.invoiceType, sent.uid});
    t.commit();
}

// Only the first row is read. QVariantList::value gives an invalid variant past the end, which
// converts to 0 or an empty string.
std::optional<MdPendingRequest> pendingRequestOf(Database& db, qint64 aa) {
    const QList<QVariantList> rows =
        db.select(u"SELECT Action, InvoiceMark, IssuerVatNumber, IssuerBranch, IssueDate, Series, InvoiceAA, InvoiceType, "
                  "InvoiceUid FROM %1 WHERE ParAA = ?"_s.arg(db.qualified(Scope::Year, u"MyDataPending"_s)),
                  {aa});
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& r = rows.first();
    MdPendingRequest p;
    p.action = r.value(0).toInt();
    p.mark = r.value(1).toString();
    p.sent.issuerVatNumber = r.value(2).toString();
    p.sent.issuerBranch = r.value(3).toInt();
    p.sent.issueDate = r.value(4).toString();
    p.sent.series = r.value(5).toString();
    p.sent.aa = r.value(6).toString();
    p.sent.invoiceType = r.value(7).toString();
    p.sent.uid = r.value(8).toString();
    return p;
}

// Removes the document's pending request in its own transaction, as storeInvoiceMark does after
// storing a mark.
void clearRequestLeft(Database& db, qint64 aa) {
    Transaction t(db);
    db.exec(u"DELETE FROM %1 WHERE ParAA = ?"_s.arg(db.qualified(Scope::Year, u"MyDataPending"_s)), {aa});
    t.commit();
}

// The same Action that pendingColumn gives each document in the list, read here for one AA.
int pendingRequest(Database& db, qint64 aa) {
    return db.scalar(u"SELECT Action FROM %1 WHERE ParAA = ?"_s.arg(db.qualified(Scope::Year, u"MyDataPending"_s)), {aa})
        .toInt();
}

}  // namespace vlt::documents
