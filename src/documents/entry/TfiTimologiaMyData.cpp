// The entry window's myDATA labels: the document type the shown document implies and each
// line's income or expense classification, recomputed after every change that can alter them,
// so that a document that cannot be transmitted shows it before it is saved.
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "core/DataModule.h"
#include "core/DocumentTypeFacts.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "documents/mydata/MyDataInvoice.h"
#include "documents/mydata/MyDataRules.h"
#include "platform/Storage.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/eforoi/SpecialTaxes.h"

namespace vlt {

namespace {

using namespace Qt::StringLiterals;
using mydata::MyDataInvoiceTypeRow;

const QColor clWhite(0xFF, 0xFF, 0xFF);
const QColor clSkyBlue(166, 202, 240);

const QString kNotDefined = u"Δεν ορίζεται"_s;

// Caption and colours of a label; a label already showing them is left untouched, so that a
// recomputation that changes nothing costs no repaint.
void paintLabel(QLabel* l, const QString& caption, const QColor& back, const QColor& font) {
    if (!l) return;
    if (l->text() != caption) l->setText(caption);
    const QPalette& now = l->palette();
    if (!l->autoFillBackground() || now.color(QPalette::Window) != back || now.color(QPalette::WindowText) != font) {
        QPalette pal = now;
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::WindowText, font);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
    }
}

void setHint(QLabel* l, const QString& hint) {
    if (l->toolTip() != hint) l->setToolTip(hint);
}

// The myDATA columns of one account (Log).
struct AccountMyData {
    int EidosPar = 0;
    int KorapiXarType = 0;
    int KatXar = 0;
    int TypeXar = 0;
};

// The myDATA columns of the accounts of one recomputation, each account read once.
class AccountCache {
public:
    explicit AccountCache(Database& db) : m_db(db) {}

    std::optional<AccountMyData> of(const KinisiRec& l) {
        const QString key = QString::number(l.LogType) + u'|' + l.LogPrimeLog.str() + u'|' + l.LogSecLog.str() + u'|' +
                            QString::number(l.LogFPAType) + u'|' + QString::number(l.LogFPAKat);
        auto it = m_rows.constFind(key);
        if (it == m_rows.constEnd()) it = m_rows.insert(key, read(l));
        return *it;
    }

private:
    Database& m_db;
    QHash<QString, std::optional<AccountMyData>> m_rows;

    std::optional<AccountMyData> read(const KinisiRec& l) {
        const QList<QVariantList> rows =
            m_db.select(u"SELECT MyDataEidosPar, MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar FROM %1 "
                        "WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?"_s
                            .arg(m_db.qualified(Scope::Shared, u"Log"_s)),
                        {l.LogType, l.LogPrimeLog.str(), l.LogSecLog.str(), l.LogFPAType, l.LogFPAKat});
        if (rows.isEmpty()) return std::nullopt;
        const QVariantList& r = rows.first();
        return AccountMyData{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()};
    }
};

// The activity kind of an activity code: Mskk.F3 of the first row with that code, as a whole
// number; 0 without such a row or number.
int activityKindOf(Database& db, const QString& code) {
    const QList<QVariantList> rows = db.select(
        u"SELECT F3 FROM %1 WHERE F2 = ? ORDER BY rowid LIMIT 1"_s.arg(db.qualified(Scope::Company, u"Mskk"_s)), {code});
    if (rows.isEmpty()) return 0;
    bool ok = false;
    const int kind = rows.first().value(0).toString().trimmed().toInt(&ok);
    return ok ? kind : 0;
}

// Puts the document record back as it was, however the recomputation ends.
class RecordRestore {
public:
    explicit RecordRestore(ParastatRec& rec) : m_rec(rec), m_copy(rec) {}
    ~RecordRestore() { m_rec = m_copy; }
    RecordRestore(const RecordRestore&) = delete;
    RecordRestore& operator=(const RecordRestore&) = delete;

private:
    ParastatRec& m_rec;
    ParastatRec m_copy;
};

// The document type over the window's lines (lines with an account and a net or gross value
// above 0), with the document's side, its type's sign, services flag and myDATA kind, and the
// counterparty `syn` of the tax-number field.
MyDataInvoiceTypeRow deriveType(const TfiTimologia& w, Database& db, AccountCache& accounts,
                                const std::optional<counterparties::SynRec>& syn) {
    const ParastatRec& doc = Session::current().CurrentParastat;
    documents::MyDataDocumentInputs in;
    in.ParType = doc.ParType;
    if (const std::optional<reference::DocumentType> type = reference::findDocumentType(db, doc.ParCatType)) {
        in.Sign = DocumentTypeFacts::signUnlessPlus(type->Prosimo);
        in.IsParoxi = type->IsParoxi;
        in.ParEidosMyData = type->ParEidosMyData;
    }
    in.HasCounterparty = !w.edCustAFM->text().isEmpty();
    if (syn) {
        in.CountryType = documents::MyDataCountryType(syn->CountryType);
        in.CounterpartyObliged = syn->FUELEidos != 1;
    }
    QList<documents::MyDataTypeLine> lines;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = w.L[size_t(n)];
        if (l.edLogCode->text().isEmpty() || (l.edKathariAxia->Value() <= 0 && l.edTotalAxia->Value() <= 0)) continue;
        const KinisiRec& k = doc.line(n);
        const std::optional<AccountMyData> account = accounts.of(k);
        lines.append({k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, account ? account->EidosPar : 0});
    }
    return documents::MyDataTypeOverLines(in, lines);
}

std::optional<counterparties::SynRec> counterpartyOf(Database& db, const QString& afm) {
    if (afm.isEmpty()) return std::nullopt;
    return counterparties::loadCounterparty(db, afm);
}

}  // namespace

// Reads the tables; the caller guards storage failures.
MyDataInvoiceTypeRow TfiTimologia::DeriveMyDataInvoiceType() {
    Database& db = dmTables().db();
    AccountCache accounts(db);
    return deriveType(*this, db, accounts, counterpartyOf(db, edCustAFM->text()));
}

void TfiTimologia::ShowMyDataClassification() {
    ParastatRec& doc = Session::current().CurrentParastat;
    const EdraRec& company = Session::current().CurrentCompany;
    // The labels' final state is worked out first and painted once (ClearMyDataLabels'
    // blank state is where every label that shows nothing ends).
    MyDataInvoiceTypeRow type;
    documents::AadeBookInvoiceType invoice;
    bool computed = false;
    {
        const RecordRestore restore(doc);
        ReadDocumentFromControls();
        // A line whose account field is empty takes no part, whatever its slot still holds.
        for (int n = 1; n <= kMaxLines; ++n)
            if (L[size_t(n)].edLogCode->text().isEmpty()) doc.line(n) = KinisiRec();
        computed = guarded(this, [&] {
            Database& db = dmTables().db();
            AccountCache accounts(db);
            const QString afm = edCustAFM->text();
            const std::optional<counterparties::SynRec> syn = counterpartyOf(db, afm);
            type = deriveType(*this, db, accounts, syn);

            // The counterparty and its branch.
            int countryType = 0;
            if (syn) {
                countryType = documents::MyDataCountryType(syn->CountryType);
                doc.SynVatCategory = doc.CounterpartyVatCategory = syn->KatFpaCode;
                doc.SynName = syn->LastName;
                doc.SynCountryCode = syn->CountryCode;
                doc.SynCity = syn->Dhmos;
                doc.SynPostalCode = syn->TK;
                doc.SynBranchNumber = 0;
                if (!doc.YpokDescr.isEmpty())
                    if (const auto branch = counterparties::loadBranch(db, afm, doc.YpokDescr)) {
                        doc.SynBranchVatCategory = doc.CounterpartyVatCategory = branch->KatFpaCode;
                        doc.SynBranchNumber = branch->ArYpokat;
                        doc.SynCity = branch->Dhmos;
                        doc.SynPostalCode = branch->TK;
                    }
            }
            doc.CountryType = countryType;

            // Activity kinds of the lines.
            QHash<QString, int> kinds;
            for (int n = 1; n <= kMaxLines; ++n) {
                const QString code = L[size_t(n)].edMSKKCode->text();
                if (code.isEmpty()) continue;
                auto it = kinds.constFind(code);
                if (it == kinds.constEnd()) it = kinds.insert(code, activityKindOf(db, code));
                int kind = *it;
                if (kind == 0) kind = company.Code727 == u"1"_s ? 2 : company.Code075 == u"1"_s ? 3 : 0;
                doc.line(n).ActivityKind = kind;
            }

            // The myDATA kinds of the special taxes.
            if (!lbEForosDescr->text().isEmpty())
                if (const auto tax = eforoi::findTax(db, lbEForosDescr->text())) {
                    doc.EidosForoyMyData1 = tax->EidosForoyMyData;
                    doc.KatForoyMyData1 = tax->KatForoyMyData;
                }
            if (!lbEForosDescr2->text().isEmpty())
                if (const auto tax = eforoi::findTax(db, lbEForosDescr2->text())) {
                    doc.EidosForoyMyData2 = tax->EidosForoyMyData;
                    doc.KatForoyMyData2 = tax->KatForoyMyData;
                }

            // The codes of each counted line's account.
            for (KinisiRec& k : doc.Lines)
                if (documents::MyDataLineCounts(k))
                    if (const std::optional<AccountMyData> account = accounts.of(k))
                        documents::ApplyMyDataAccountCodes(k, account->KorapiXarType, account->KatXar, account->TypeXar);

            invoice = documents::FillMyDataInvoice(doc, type.Code, countryType, QString::number(type.Nr), company);
        });
    }
    if (!computed) {
        ClearMyDataLabels();
        return;
    }

    // The document type.
    if (invoice.issuer.address.postalCode == u"99999"_s || invoice.counterpart.address.postalCode == u"99999"_s)
        type = documents::MyDataTypeByCode(u"99.9"_s);
    if (type.Nr >= 1 && type.Nr <= 45)
        paintLabel(lbMyDataEidosPar, type.Code + u" - "_s + type.Descr, clSkyBlue, QColor(Qt::black));
    else if (type.Nr > 45)
        paintLabel(lbMyDataEidosPar, type.Descr, QColor(Qt::red), clWhite);
    else
        paintLabel(lbMyDataEidosPar, QString(), clWhite, QColor(Qt::black));

    // The lines.
    const bool income = doc.ParType == 1;
    for (int n = 1; n <= kMaxLines; ++n) {
        LineControls& l = L[size_t(n)];
        const documents::InvoiceRowType& row = invoice.invoiceDetails[size_t(n - 1)];
        const documents::IncomeExpensesClassificationType& c =
            income ? row.incomeClassification : row.expensesClassification;
        QString category = c.classificationCategory, e3 = c.classificationType;
        setHint(l.lbMyDataXarKat, category.isEmpty()           ? QString()
                                  : income                     ? mydata::IncomeCategoryDescr(category)
                                                               : mydata::ExpenseCategoryDescr(category));
        setHint(l.lbMyDataXarType, e3.isEmpty() ? QString()
                                   : income     ? mydata::IncomeTypeDescr(e3)
                                                : mydata::ExpenseTypeDescr(e3));
        if (income) l.cbExeresiFPA->setVisible(!category.isEmpty());
        if (row.vatExemptionCategory == 98 || row.vatExemptionCategory == 99) {
            category.clear();
            e3.clear();
        }
        if (!l.edLogCode->text().isEmpty() && l.edKathariAxia->Value() > 0) {
            if (!category.isEmpty() && !e3.isEmpty()) {
                paintLabel(l.lbMyDataXarKat, category, clSkyBlue, QColor(Qt::black));
                paintLabel(l.lbMyDataXarType, e3, clSkyBlue, QColor(Qt::black));
            } else {
                paintLabel(l.lbMyDataXarKat, kNotDefined, QColor(Qt::red), clWhite);
                paintLabel(l.lbMyDataXarType, kNotDefined, QColor(Qt::red), clWhite);
            }
        } else {
            paintLabel(l.lbMyDataXarKat, category, clWhite, QColor(Qt::black));
            paintLabel(l.lbMyDataXarType, e3, clWhite, QColor(Qt::black));
        }
    }
    FitLineColumns();
}

void TfiTimologia::ClearMyDataLabels() {
    paintLabel(lbMyDataEidosPar, QString(), clWhite, QColor(Qt::black));
    for (int n = 1; n <= kMaxLines; ++n) {
        paintLabel(L[size_t(n)].lbMyDataXarKat, QString(), clWhite, QColor(Qt::black));
        paintLabel(L[size_t(n)].lbMyDataXarType, QString(), clWhite, QColor(Qt::black));
    }
    FitLineColumns();
}

}  // namespace vlt
