#include "core/SharedRecords.h"

#include <QHash>
#include <stdexcept>

#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/Session.h"
#include "core/StoredAmount.h"

namespace vlt {

namespace {

// The data module's master-detail link of a component, nullptr when it has none.
const ComponentDef* defaultLink(const QString& component) {
    static const QHash<QString, const ComponentDef*> links = [] {
        QHash<QString, const ComponentDef*> h;
        for (const auto& c : componentDefs())
            if (!c.master.isEmpty()) h.insert(c.component, &c);
        return h;
    }();
    return links.value(component);
}

// An auxiliary table of one routine: opened afresh in key order over the whole table, closed when
// the routine ends (also when the caller had it open, see SharedRecords.h). A master-detail link
// of the data module (tblOristiks follows tblXrisi) is lifted for the call, so the routine sees
// the rows it searches by key whatever the master stands on, and put back afterwards.
class AuxTable {
public:
    explicit AuxTable(Table& t) : m_t(t), m_link(defaultLink(t.component())) {
        m_t.close();
        if (m_link) m_t.clearMaster();
        try {
            m_t.open();
        } catch (...) {
            relink();
            throw;
        }
    }
    ~AuxTable() {
        m_t.close();
        relink();
    }
    AuxTable(const AuxTable&) = delete;
    AuxTable& operator=(const AuxTable&) = delete;
    Table* operator->() { return &m_t; }
    Table& operator*() { return m_t; }

private:
    void relink() {
        if (m_link) m_t.setMaster(&dmTables().tbl(m_link->master), m_link->masterFields, m_link->detailFields);
    }

    Table& m_t;
    const ComponentDef* m_link;
};

Table& component(const QString& name) { return dmTables().tbl(name); }

void checkSlot(int slot) {
    if (slot < 1 || slot > kMaxLines) throw std::out_of_range("line slot out of range 1..20");
}

// Row -> record and record -> row, one field at a time, by column name.
struct RowReader {
    const Table& t;
    template <int N>
    void operator()(const QString& f, FixedText<N>& v) const { v = t.asString(f); }
    void operator()(const QString& f, int& v) const { v = t.asInteger(f); }
    void operator()(const QString& f, qint64& v) const { v = t.asInteger64(f); }
    void operator()(const QString& f, bool& v) const { v = t.asBoolean(f); }
    void operator()(const QString& f, double& v) const { v = t.asFloat(f); }
};

struct RowWriter {
    Table& t;
    template <int N>
    void operator()(const QString& f, const FixedText<N>& v) const { t.setValue(f, v.str()); }
    void operator()(const QString& f, int v) const { t.setValue(f, v); }
    void operator()(const QString& f, qint64 v) const { t.setValue(f, v); }
    void operator()(const QString& f, bool v) const { t.setValue(f, v); }
    void operator()(const QString& f, double v) const { t.setValue(f, v); }
};

#define VLT_COL(field) v(QStringLiteral(#field), r.field)

// The Edra columns, in the order of EdraRec (the fiscal-year fields have no column).
template <class R, class V>
void edraColumns(R& r, V&& v) {
    VLT_COL(AFM); VLT_COL(Kad1); VLT_COL(Kad2); VLT_COL(ActDescr); VLT_COL(LastNameA);
    VLT_COL(LastNameB); VLT_COL(Name); VLT_COL(FatherName); VLT_COL(CompanyName); VLT_COL(W_AFM);
    VLT_COL(W_LastName); VLT_COL(W_Name); VLT_COL(W_FatherName); VLT_COL(SubmitDoy);
    VLT_COL(PreSubmitDoy); VLT_COL(AEK); VLT_COL(Code005); VLT_COL(Code007); VLT_COL(Code017);
    VLT_COL(Code019); VLT_COL(KatFpaCode); VLT_COL(HasMskk);
    VLT_COL(NoFPA); VLT_COL(Dhmos); VLT_COL(Odos); VLT_COL(Arithmos); VLT_COL(TK); VLT_COL(Phone);
    VLT_COL(FAX); VLT_COL(email); VLT_COL(Kinito); VLT_COL(Sistasi); VLT_COL(Enarxi);
    VLT_COL(Diarkeia); VLT_COL(Katast); VLT_COL(ATType); VLT_COL(ATNbr); VLT_COL(BornDate);
    VLT_COL(BornPlace); VLT_COL(KatPlace); VLT_COL(M_Bigname); VLT_COL(M_Name); VLT_COL(FamilyType);
    VLT_COL(Nationality); VLT_COL(KatDhmos); VLT_COL(KatOdos); VLT_COL(KatArithmos); VLT_COL(KatTK);
    VLT_COL(Title); VLT_COL(Code726); VLT_COL(Code727); VLT_COL(Code075); VLT_COL(Code020);
    VLT_COL(Code063); VLT_COL(Code066); VLT_COL(Code069); VLT_COL(Code072); VLT_COL(Code728);
    VLT_COL(Code729);
}

// The Kiniseis columns of a line after ParAA, in table order (ExeresiFPA last). ActivityKind
// and the two myDATA codes have no column.
template <class R, class V>
void kinisiColumns(R& r, V&& v) {
    VLT_COL(KinisiNbr); VLT_COL(LogCode); VLT_COL(LogDescr); VLT_COL(FPAValue); VLT_COL(MSKK);
    VLT_COL(KathariAxia); VLT_COL(AxiaFPA); VLT_COL(TotalAxia); VLT_COL(LogType);
    VLT_COL(LogPrimeLog); VLT_COL(LogSecLog); VLT_COL(LogFPAType); VLT_COL(LogFPAKat);
    VLT_COL(EkpFPA); VLT_COL(TaxisType); VLT_COL(TaxisFPAPer); VLT_COL(TaxisFPAPerCode);
    VLT_COL(TaxisFPAEka); VLT_COL(TaxisFPAEkaCode); VLT_COL(TaxisE3); VLT_COL(TaxisE3Code);
    VLT_COL(TaxisE3Prosimo); VLT_COL(TaxisEnimSyn); VLT_COL(CalcEForo); VLT_COL(GoToMYF);
    VLT_COL(EidosKinisis); VLT_COL(MSKKCode); VLT_COL(ExeresiFPA);
}

#undef VLT_COL

// The activity kind of each activity code: Mskk.F3 of the first row (in key order) whose F2 is
// the code, as a whole number; 0 when F3 is empty or not a whole number, or no row has the code.
// The table is read once, from the row it stands on (a freshly opened cursor stands on the
// first row), and never written.
class ActivityKinds {
public:
    ActivityKinds() = default;
    explicit ActivityKinds(Table& mskk) {
        if (!mskk.hasRow()) return;
        const QString f2 = QStringLiteral("F2"), f3 = QStringLiteral("F3");
        do {
            const QString code = mskk.asString(f2);
            if (!m_kinds.contains(code)) {
                bool ok = false;
                const int kind = mskk.asString(f3).toInt(&ok);
                m_kinds.insert(code, ok ? kind : 0);
            }
        } while (mskk.next());
    }
    int of(const QString& code) const { return m_kinds.value(code, 0); }

private:
    QHash<QString, int> m_kinds;
};

// The activity kinds read last, kept while no row anywhere has changed since: showing one
// document after another then reads the activities once.
const ActivityKinds& currentActivityKinds(Table& mskk) {
    static QString stamp;
    static ActivityKinds kinds;
    const QString now = dmTables().db().changeStamp();
    if (now != stamp) {
        kinds = ActivityKinds(mskk);
        stamp = now;
    }
    return kinds;
}

// A rate or coefficient of the line's row through the one test of a stored number: one the
// reading refuses is kept as stored beside a number of 0, never read as 0 or as the number its
// first characters make.
void readStoredNumber(const Table& kin, const QString& column, double& number, std::optional<QVariant>& stored) {
    const QVariant v = kin.value(column);
    const StoredAmount read = storedAmount(v);
    number = read.value;
    if (read.sound()) stored.reset();
    else stored = v;
}

void readLine(const Table& kin, const ActivityKinds& kinds, KinisiRec& line) {
    line = KinisiRec{};
    kinisiColumns(line, RowReader{kin});
    readStoredNumber(kin, QStringLiteral("FPAValue"), line.FPAValue, line.FPAValueStored);
    readStoredNumber(kin, QStringLiteral("MSKK"), line.MSKK, line.MSKKStored);
    readStoredNumber(kin, QStringLiteral("KathariAxia"), line.KathariAxia, line.KathariAxiaStored);
    readStoredNumber(kin, QStringLiteral("AxiaFPA"), line.AxiaFPA, line.AxiaFPAStored);
    readStoredNumber(kin, QStringLiteral("TotalAxia"), line.TotalAxia, line.TotalAxiaStored);
    line.ActivityKind = kinds.of(line.MSKKCode);
}

// A line with an account is stored as the clerk sees it, a line left at 0,00 (one a scenario gave
// its account) too: a document keeps every line it showed, never some of them.
bool isStored(const KinisiRec& l) {
    return l.KinisiNbr != 0 && !l.LogPrimeLog.isEmpty() && !l.LogSecLog.isEmpty();
}

void raiseAccountUsage(Table& log, const KinisiRec& l) {
    log.raiseCounter({l.LogType, l.LogPrimeLog.str(), l.LogSecLog.str(), l.LogFPAType, l.LogFPAKat},
                     QStringLiteral("IsActive"));
}

// Writes one slot into the inserted row of tblKin and raises its account's counter.
void writeLine(Table& kin, Table& log, int slot) {
    const ParastatRec& p = Session::current().CurrentParastat;
    const KinisiRec& l = p.line(slot);
    kin.setValue(QStringLiteral("ParAA"), p.AA);
    kinisiColumns(l, RowWriter{kin});
    raiseAccountUsage(log, l);
}

void refuseTooManyLines(const ParastatRec& p) {
    if (p.HasMoreLines) throw DbError(tooManyLinesMessage());
}

// The header of CurrentParastat into the row of tblParastat in insert or edit state.
void writeHeader() {
    const Session& s = Session::current();
    Table& par = component(QStringLiteral("tblParastat"));
    for (const ColumnValue& c : parastatHeaderValues(s.CurrentParastat, s.CurrentCompany.CurrentXrisiCode))
        par.setValue(c.column, c.value);
}

// The usage counter of the document's first special tax (the second is not counted).
void raiseTaxUsage() {
    // A document without a special tax has no counter to raise (no row has an empty key).
    const QString tax = Session::current().CurrentParastat.EForosDescr.str();
    if (tax.isEmpty()) return;
    AuxTable eforoi(component(QStringLiteral("tblEForoi")));
    eforoi->raiseCounter({tax}, QStringLiteral("IsActive"));
}

// The statement that inserts a line (ParAA, then the line's columns in kinisiColumns' order) and
// the declared column of each value (kept as a copy; no name when undeclared); made again only
// when the table's schema name changes.
struct LineInsert {
    QString table;
    QString sql;
    QList<Column> columns;
    qsizetype fpaValue = -1, mskk = -1;  // the places of FPAValue and MSKK among the values
};

// A value as its declared column stores it (as it stands when the column is undeclared).
QVariant columnValue(const Column& c, const QVariant& v) { return c.name.isEmpty() ? v : Database::toColumnValue(c, v); }

// The declared column `name` of a table, or one without a name.
Column declaredColumn(const TableDef* def, const QString& name) {
    const Column* c = def ? def->column(name) : nullptr;
    return c ? *c : Column{};
}

const LineInsert& lineInsert(Database& db) {
    thread_local LineInsert li;
    const QString qn = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    if (qn != li.table) {
        QStringList names{QStringLiteral("ParAA")};
        const KinisiRec none;
        kinisiColumns(none, [&](const QString& field, const auto&) { names << field; });
        const TableDef* def = Schema::instance().find(Scope::Year, QStringLiteral("Kiniseis"));
        li.columns.clear();
        QStringList quotedNames;
        for (const QString& n : std::as_const(names)) {
            li.columns << declaredColumn(def, n);
            quotedNames << QLatin1Char('"') + n + QLatin1Char('"');
        }
        li.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(qn, quotedNames.join(QLatin1Char(',')), Database::placeholders(names.size()));
        li.fpaValue = names.indexOf(QStringLiteral("FPAValue"));
        li.mskk = names.indexOf(QStringLiteral("MSKK"));
        li.table = qn;
    }
    return li;
}

// The header of CurrentParastat inserted as a new Parastat row by one cached statement: the
// columns SaveParastat writes, each value as its column stores it; the others take their
// defaults, as in the cursor's new row. Returns the AA the table gave it.
qint64 insertHeader(Database& db) {
    struct HeaderInsert {
        QString table;
        QString sql;
        QList<Column> columns;  // copies; no name when undeclared
    };
    thread_local HeaderInsert h;
    const Session& s = Session::current();
    const QList<ColumnValue> values = parastatHeaderValues(s.CurrentParastat, s.CurrentCompany.CurrentXrisiCode);
    const QString qn = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    if (qn != h.table) {
        const TableDef* def = Schema::instance().find(Scope::Year, QStringLiteral("Parastat"));
        h.columns.clear();
        QStringList quotedNames;
        for (const ColumnValue& c : values) {
            h.columns << declaredColumn(def, c.column);
            quotedNames << QLatin1Char('"') + c.column + QLatin1Char('"');
        }
        h.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(qn, quotedNames.join(QLatin1Char(',')), Database::placeholders(values.size()));
        h.table = qn;
    }
    QVariantList row;
    row.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        row << (values[i].asStored ? values[i].value : columnValue(h.columns.value(i), values[i].value));
    db.execRow(h.sql, row, -1);
    return db.lastInsertId();
}

// A line's field as the cursor's setValue takes it.
template <int N>
QVariant fieldValue(const FixedText<N>& v) { return v.str(); }
inline QVariant fieldValue(int v) { return v; }
inline QVariant fieldValue(qint64 v) { return v; }
inline QVariant fieldValue(bool v) { return v; }
inline QVariant fieldValue(double v) { return v; }

// One Kiniseis row for every slot to be stored, with the account counters: the row the cursor's
// insert, setValue and post would store (every column given, each value as its column stores
// it), written by one cached statement instead of through the cursor's row of values. The cursor
// then stands on the last line written when the caller holds it open, as after its own post.
void writeLines(Table& kin, bool callerHoldsKin) {
    const ParastatRec& p = Session::current().CurrentParastat;
    Database& db = dmTables().db();
    const LineInsert& li = lineInsert(db);
    qint64 last = 0;
    {
        AuxTable log(component(QStringLiteral("tblLog")));
        QVariantList row;
        row.reserve(li.columns.size());
        const auto add = [&](const QVariant& v) { row << columnValue(li.columns.value(row.size()), v); };
        for (int slot = 1; slot <= kMaxLines; ++slot) {
            const KinisiRec& l = p.line(slot);
            if (!isStored(l)) continue;
            row.clear();
            add(p.AA);
            kinisiColumns(l, [&](const QString&, const auto& v) { add(fieldValue(v)); });
            // A rate or coefficient the reading refused as stored goes back as it was.
            if (l.FPAValueStored) row[li.fpaValue] = *l.FPAValueStored;
            if (l.MSKKStored) row[li.mskk] = *l.MSKKStored;
            raiseAccountUsage(*log, l);
            db.execRow(li.sql, row, -1);
            last = l.KinisiNbr;
        }
    }
    if (callerHoldsKin && last != 0) kin.locate({QStringLiteral("ParAA"), QStringLiteral("KinisiNbr")}, {p.AA, last});
}

}  // namespace

QString tooManyLinesMessage() {
    return QStringLiteral("Το παραστατικό έχει περισσότερες από 20 γραμμές και δεν μπορεί να "
                          "αποθηκευτεί από αυτή την οθόνη.");
}

namespace {
// A special tax's amount: as stored where the reading refused it and the window kept it so.
ColumnValue taxAmount(const char* column, double amount, const std::optional<QVariant>& stored) {
    if (stored) return {QString::fromLatin1(column), *stored, true};
    return {QString::fromLatin1(column), amount};
}
}  // namespace

QList<ColumnValue> parastatHeaderValues(const ParastatRec& p, int xrisiCode) {
    return {
        {QStringLiteral("XrisiCode"), xrisiCode},
        {QStringLiteral("CompYpokCode"), p.CompYpokCode},
        {QStringLiteral("CustAFM"), p.CustAFM.str()},
        {QStringLiteral("YpokDescr"), p.YpokDescr.str()},
        {QStringLiteral("ParCatType"), p.ParCatType.str()},
        {QStringLiteral("ParSeira"), p.ParSeira.str()},
        {QStringLiteral("ParNbr"), p.ParNbr.str().left(10)},
        {QStringLiteral("ParNbrPart2"), p.ParNbr.str().mid(10, 20)},
        {QStringLiteral("ParType"), p.ParType},
        {QStringLiteral("ParDate"), shownDateStored(p.ParDate)},
        {QStringLiteral("KathFPA"), p.KathFPA},
        {QStringLiteral("CountryType"), p.CountryType},
        {QStringLiteral("KathariAxia"), p.KathariAxia},
        {QStringLiteral("AxiaFPA"), p.AxiaFPA},
        {QStringLiteral("TotalAxia"), p.TotalAxia},
        {QStringLiteral("Aitia"), p.Aitia.str()},
        {QStringLiteral("Senario"), p.Senario.str()},
        {QStringLiteral("NoSyn"), p.NoSyn},
        {QStringLiteral("PayType"), p.PayType},
        {QStringLiteral("IsParoxi"), p.IsParoxi},
        {QStringLiteral("EForosDescr"), p.EForosDescr.str()},
        taxAmount("EForosPoso", p.EForosPoso, p.EForosPosoStored),
        {QStringLiteral("EForosToSyn"), p.EForosToSyn},
        {QStringLiteral("EForosDescr2"), p.EForosDescr2.str()},
        taxAmount("EForosPoso2", p.EForosPoso2, p.EForosPoso2Stored),
        {QStringLiteral("TamiakiCode"), p.TamiakiCode.str()},
        {QStringLiteral("SendParToMyData"), p.SendParToMyData},
    };
}

void LoadEdra() {
    edraColumns(Session::current().CurrentCompany, RowReader{component(QStringLiteral("tblEdra"))});
}

void SaveEdra() {
    const EdraRec& r = Session::current().CurrentCompany;
    edraColumns(r, RowWriter{component(QStringLiteral("tblEdra"))});
}

void LoadParastat() {
    ParastatRec& p = Session::current().CurrentParastat;
    Table& par = component(QStringLiteral("tblParastat"));
    Table& kin = component(QStringLiteral("tblKin"));
    p = ParastatRec{};

    p.AA = par.asInteger64(QStringLiteral("AA"));
    p.CompYpokCode = par.asInteger(QStringLiteral("CompYpokCode"));
    p.CustAFM = par.asString(QStringLiteral("CustAFM"));
    p.YpokDescr = par.asString(QStringLiteral("YpokDescr"));
    p.ParCatType = par.asString(QStringLiteral("ParCatType"));
    p.ParSeira = par.asString(QStringLiteral("ParSeira"));
    p.ParNbr = par.asString(QStringLiteral("ParNbr")) + par.asString(QStringLiteral("ParNbrPart2"));
    p.ParType = par.asInteger(QStringLiteral("ParType"));
    // Turned round only when it is of the stored form: any other text (an older version's
    // «2024-04-19», a damaged cell) stays as it stands, never made into another date.
    p.ParDate = storedDateShown(par.asString(QStringLiteral("ParDate")));
    p.KathFPA = par.asInteger(QStringLiteral("KathFPA"));
    p.CountryType = par.asInteger(QStringLiteral("CountryType"));
    readStoredNumber(par, QStringLiteral("KathariAxia"), p.KathariAxia, p.KathariAxiaStored);
    readStoredNumber(par, QStringLiteral("AxiaFPA"), p.AxiaFPA, p.AxiaFPAStored);
    readStoredNumber(par, QStringLiteral("TotalAxia"), p.TotalAxia, p.TotalAxiaStored);
    p.AAArticle = par.asInteger(QStringLiteral("AAArticle"));
    p.Senario = par.asString(QStringLiteral("Senario"));
    p.NoSyn = par.asBoolean(QStringLiteral("NoSyn"));
    p.Aitia = par.asString(QStringLiteral("Aitia"));
    p.PayType = par.asInteger(QStringLiteral("PayType"));
    p.IsParoxi = par.asBoolean(QStringLiteral("IsParoxi"));
    p.EForosDescr = par.asString(QStringLiteral("EForosDescr"));
    readStoredNumber(par, QStringLiteral("EForosPoso"), p.EForosPoso, p.EForosPosoStored);
    p.EForosToSyn = par.asInteger(QStringLiteral("EForosToSyn"));
    p.EForosDescr2 = par.asString(QStringLiteral("EForosDescr2"));
    readStoredNumber(par, QStringLiteral("EForosPoso2"), p.EForosPoso2, p.EForosPoso2Stored);
    p.TamiakiCode = par.asString(QStringLiteral("TamiakiCode"));
    p.SendParToMyData = par.asInteger(QStringLiteral("SendParToMyData"));
    p.InvoiceMARK = par.asString(QStringLiteral("InvoiceMark"));

    AuxTable mskk(component(QStringLiteral("tblMskk")));
    const ActivityKinds& kinds = currentActivityKinds(*mskk);
    OpenForCall kinOpen(kin);
    if (!kin.findKey({p.AA})) return;
    // Lines come in key order: slot n takes the n-th smallest KinisiNbr and keeps it.
    const QString parAA = QStringLiteral("ParAA");
    int filled = 0;
    while (filled < kMaxLines && !kin.eof() && kin.asInteger64(parAA) == p.AA) {
        readLine(kin, kinds, p.line(++filled));
        kin.next();
    }
    p.HasMoreLines = filled == kMaxLines && !kin.eof() && kin.asInteger64(parAA) == p.AA;
}

void LoadKinisi(int slot) {
    checkSlot(slot);
    Table& kin = component(QStringLiteral("tblKin"));
    AuxTable mskk(component(QStringLiteral("tblMskk")));
    readLine(kin, ActivityKinds(*mskk), Session::current().CurrentParastat.line(slot));
}

void SaveParastat() {
    refuseTooManyLines(Session::current().CurrentParastat);
    writeHeader();
    // Only the first special tax is counted. The counter is a read-modify-write: it runs in a
    // transaction, a savepoint of the caller's document save.
    Transaction tx(dmTables().db());
    raiseTaxUsage();
    tx.commit();
}

void SaveKinisi(int slot) {
    checkSlot(slot);
    Table& kin = component(QStringLiteral("tblKin"));
    Transaction tx(dmTables().db());
    {
        AuxTable log(component(QStringLiteral("tblLog")));
        writeLine(kin, *log, slot);
    }
    tx.commit();
}

void SaveKiniseis() {
    refuseTooManyLines(Session::current().CurrentParastat);
    Table& kin = component(QStringLiteral("tblKin"));
    const bool callerHoldsKin = kin.active();
    OpenForCall kinOpen(kin);
    Transaction tx(dmTables().db());
    writeLines(kin, callerHoldsKin);
    tx.commit();
}

NewDocumentStore::NewDocumentStore()
    : m_par(component(QStringLiteral("tblParastat"))),
      m_kin(component(QStringLiteral("tblKin"))),
      m_callerHoldsPar(m_par.active()),
      m_callerHoldsKin(m_kin.active()),
      m_parOpen(m_par),
      m_kinOpen(m_kin) {}

NewDocumentStore::~NewDocumentStore() {
    // A failed write has been rolled back by now (the caller's transaction went first): leave no
    // cursor on a row that is not there.
    if (m_posted && m_failed) {
        try {
            m_par.refresh();
        } catch (...) {
        }
    }
}

qint64 NewDocumentStore::write() {
    ParastatRec& p = Session::current().CurrentParastat;
    refuseTooManyLines(p);
    const qint64 formerAA = p.AA;
    m_posted = false;
    try {
        // The steps of SaveParastat and SaveKiniseis. A documents' cursor the caller holds open
        // is moved onto the new row by its own insert and post; one opened for this object alone
        // is closed again unseen, so the header then goes in by a plain insert.
        if (m_callerHoldsPar) {
            m_par.insert();
            writeHeader();
            raiseTaxUsage();
            m_par.post();
            m_posted = true;
            p.AA = m_par.asInteger64(QStringLiteral("AA"));
        } else {
            raiseTaxUsage();
            p.AA = insertHeader(dmTables().db());
        }
        writeLines(m_kin, m_callerHoldsKin);
    } catch (...) {
        m_failed = true;
        p.AA = formerAA;
        m_par.cancel();
        m_kin.cancel();
        throw;
    }
    return p.AA;
}

qint64 StoreNewDocument() {
    refuseTooManyLines(Session::current().CurrentParastat);
    NewDocumentStore store;  // made first, so its clean-up follows the rollback
    Transaction tx(dmTables().db());
    const qint64 aa = store.write();
    tx.commit();
    return aa;
}

void LoadOristikDates(int xrisiCode) {
    OristikDatesArr& dates = Session::current().CurrentCompany.OristikDates;
    dates.clear();
    AuxTable o(component(QStringLiteral("tblOristiks")));
    o->findNearest({xrisiCode, 0});
    while (o->hasRow() && !o->eof() && o->asInteger(QStringLiteral("XrisiCode")) == xrisiCode) {
        OristikDatesRec r;
        r.YpokCode = o->asInteger(QStringLiteral("YpokCode"));
        r.OristikDate = o->asString(QStringLiteral("OristikDate"));
        r.OristikKinDate = o->asString(QStringLiteral("OristikKinDate"));
        if (!r.OristikDate.isEmpty()) {
            bool yearOk = false, monthOk = false;
            r.OristikYear = r.OristikDate.str().mid(0, 4).toInt(&yearOk);
            r.OristikMonth = r.OristikDate.str().mid(5, 2).toInt(&monthOk);
            if (!yearOk || !monthOk)
                throw DbError(QStringLiteral("Η ημερομηνία οριστικοποίησης «%1» δεν είναι έγκυρη.").arg(r.OristikDate.str()));
        }
        dates.append(r);
        o->next();
    }
}

bool LoadPrintParams(int, int) {
    PrintParamsRec& pp = Session::current().PrintParams;
    pp.PaperSize = 1;
    pp.PrintLogType = 2;
    pp.PrintFPAType = 2;
    pp.PrinterType = 2;
    return true;
}

}  // namespace vlt
