/*
 * Builds an invoice record for the myDATA platform from a stored document and then writes that
 * record as an InvoicesDoc XML text. FillMyDataInvoice first works out the document's direction
 * (ParType 1 income, 2 expense), its type code and the counterparty's country in an InvoiceFacts.
 * It then fills the parties, the payment, the header, one detail row per counting line, the
 * special taxes, the totals and the classification sums, in that order. Later steps read what
 * earlier ones wrote. WriteInvoicesDocXml walks the filled record with an InvoiceXml. The writer
 * decides again from the document which optional blocks appear, so the rules of both halves must
 * be changed together.
 */
#include "documents/mydata/MyDataInvoice.h"

#include <QXmlStreamWriter>

#include "core/Common.h"
#include "platform/GreekFormat.h"

namespace vlt::documents {

namespace {

using namespace Qt::StringLiterals;

const QString kGreece = u"GR"_s;

// Every type code beginning "17." counts as a regularisation. Such a document has the company as
// issuer and no counterpart, both here and in the XML.
bool isRegularisation(const QString& typeCode) { return typeCode.startsWith(u"17."); }

// The counterparty's country for the platform: empty means Greece, and the country table's
// "EL" is the platform's "GR".
QString partyCountry(const QString& synCountryCode) {
    // For example, "", "EL" and "GR" all give "GR", while "DE" passes through unchanged. synAbroad
    // is true for any result other than "GR".
    if (synCountryCode.isEmpty() || synCountryCode == u"EL") return kGreece;
    return synCountryCode;
}

// An amount rounded to cents the way the XML shows it.
double xmlCents(double x) { return FormatXmlAmount(x).toDouble(); }

// Only the expense categories listed here get a VAT classification. For all others the line's VAT
// is folded into its expense amount, and no VAT-only summary entry is made.
bool hasVatClassification(const QString& category) {
    return category == u"category2_1" || category == u"category2_2" || category == u"category2_3" ||
           category == u"category2_4" || category == u"category2_7" || category == u"category2_9";
}

// The VAT classification of an expense line by its VAT category and the document's country.
QString vatClassification(int vatCategory, int countryType, const KinisiRec& line, bool services) {
    // Categories 1 to 6 count as carrying VAT, and 7 as carrying none. A category outside 1..7
    // gets no classification. So does category 7 with countryType 0 or another value.
    const bool withVat = vatCategory >= 1 && vatCategory <= 6;
    const QString& prime = line.LogPrimeLog.str();
    if (withVat && countryType == 0) {
        // With VAT and countryType 0: prime "10" or "20" with secondary "14" gives VAT_366. Any
        // other prime "10" gives VAT_362, and everything else gives VAT_361.
        if ((prime == u"10" || prime == u"20") && line.LogSecLog == u"14"_s) return u"VAT_366"_s;
        return prime == u"10" ? u"VAT_362"_s : u"VAT_361"_s;
    }
    if (withVat && countryType == 1) return u"VAT_364"_s;
    // The `services` flag only matters here. For example, category 7, countryType 1 and IsParoxi
    // true give VAT_365; with IsParoxi false they give VAT_364.
    if (vatCategory == 7 && countryType == 1) return services ? u"VAT_365"_s : u"VAT_364"_s;
    if (vatCategory == 7 && countryType == 2) return u"VAT_363"_s;
    // A third-country line that carries VAT: fixed-asset purchases are deducted as at home,
    // everything else as an import.
    if (withVat && countryType == 2) return prime == u"10" ? u"VAT_362"_s : u"VAT_363"_s;
    // An empty result leaves the line without a VAT classification. The writer then emits no
    // second expense group for it, and summariseExpenses skips it.
    return {};
}

// Adds the entry to the first summary entry of the same type and category, or appends it.
void addToSummary(QList<IncomeExpensesClassificationType>& summary, const IncomeExpensesClassificationType& e,
                  qsizetype from, qsizetype to) {
    // The search is linear over [from, to). Entries match on type and category only. A later entry
    // with the same pair but another vatClassification is added into the first one, and that first
    // entry keeps its own vatClassification.
    for (qsizetype k = from; k < to; ++k) {
        IncomeExpensesClassificationType& s = summary[k];
        if (s.classificationType == e.classificationType && s.classificationCategory == e.classificationCategory) {
            s.amount += e.amount;
            return;
        }
    }
    // A new entry is built field by field, so only these four fields carry over into the summary.
    IncomeExpensesClassificationType n;
    n.classificationType = e.classificationType;
    n.classificationCategory = e.classificationCategory;
    n.amount = e.amount;
    n.vatClassification = e.vatClassification;
    summary.append(n);
}

}  // namespace

// Writes two decimals and then replaces greek::DecimalSeparator with '.', so every XML amount uses
// a dot whatever the Greek format's separator is. xmlCents parses this same text back. Row amounts
// therefore equal the numbers printed for them.
QString FormatXmlAmount(double x) {
    QString s = greek::formatFixed(x, 2, false);
    s.replace(greek::DecimalSeparator, u'.');
    return s;
}

namespace {

// What the filling steps share about the document: its direction, its kind and its counterparty's
// country.
struct InvoiceFacts {
    // For example, ParType 2, type "3.2" and SynCountryCode "EL" with an empty SynCity give:
    // income false, titleOfAcquisition true, synCountry "GR", synAbroad false, synAddressMissing
    // true.
    InvoiceFacts(const ParastatRec& d, const QString& type, const EdraRec& c)
        : doc(d), typeCode(type), company(c), income(d.ParType == 1), regularisation(isRegularisation(type)),
          titleOfAcquisition(type == u"3.1" || type == u"3.2"), synCountry(partyCountry(d.SynCountryCode)),
          synAbroad(synCountry != kGreece), synAddressMissing(d.SynPostalCode.isEmpty() || d.SynCity.isEmpty()) {}

    // These three members are references to the caller's objects. An InvoiceFacts is therefore
    // only valid while the document, type code and company it was built from still exist.
    // FillMyDataInvoice keeps it local for that reason.
    const ParastatRec& doc;
    const QString& typeCode;
    const EdraRec& company;
    const bool income;
    const bool regularisation;
    const bool titleOfAcquisition;
    const QString synCountry;
    const bool synAbroad;
    const bool synAddressMissing;
};

// The issuer: the company on income, regularisations and titles of acquisition of type 3.1, the
// counterparty otherwise (named, with an address, when abroad).
void fillIssuer(const InvoiceFacts& f, PartyType& issuer) {
    const ParastatRec& doc = f.doc;
    // Type 3.1 makes the company the issuer even on an expense. fillCounterpart then takes the
    // counterparty for it, because 3.1 is also a title of acquisition.
    if (f.income || f.regularisation || f.typeCode == u"3.1") {
        issuer.vatNumber = f.company.AFM;
        issuer.country = kGreece;
        issuer.branch = doc.CompBranchNumber;
    } else {
        issuer.vatNumber = doc.CustAFM;
        issuer.country = f.synCountry;
        issuer.branch = doc.SynBranchNumber;
        if (f.synAbroad) {
            issuer.name = doc.SynName;
            // When a foreign issuer has no postal code or no city, the postal code becomes
            // "99999". The city is copied as it stands, even when it is empty.
            issuer.address.postalCode = f.synAddressMissing ? u"99999"_s : doc.SynPostalCode.str();
            issuer.address.city = doc.SynCity;
        }
    }
}

// The counterpart: the counterparty on income and on titles of acquisition of expenses, the
// company on other expenses, none on regularisations.
void fillCounterpart(const InvoiceFacts& f, PartyType& cp) {
    const ParastatRec& doc = f.doc;
    // On income, or on an expense that is a title of acquisition, the counterparty becomes the
    // counterpart only when CustAFM is set. Without it the counterpart stays default, and the
    // writer leaves it out on income.
    if (f.income || (doc.ParType == 2 && f.titleOfAcquisition)) {
        if (!doc.CustAFM.isEmpty()) {
            cp.vatNumber = doc.CustAFM;
            cp.country = f.synCountry;
            cp.branch = doc.SynBranchNumber;
            if (f.synAbroad) cp.name = doc.SynName;
            cp.address.postalCode = doc.SynPostalCode;
            cp.address.city = doc.SynCity;
            // "99999" replaces a missing postal code only when the counterparty is abroad, the
            // document is a title of acquisition, or its type is 7.1. Otherwise a domestic
            // counterpart keeps its possibly empty postal code.
            if (f.synAddressMissing && (f.synAbroad || f.titleOfAcquisition || f.typeCode == u"7.1"))
                cp.address.postalCode = u"99999"_s;
        }
    } else if (!f.regularisation) {
        // A regularisation falls through both branches and keeps a default counterpart, which the
        // writer never outputs.
        cp.vatNumber = f.company.AFM;
        cp.country = kGreece;
        cp.branch = doc.CompBranchNumber;
        cp.address.postalCode = f.company.TK;
        cp.address.city = f.company.Dhmos;
    }
}

void fillPayment(const InvoiceFacts& f, AadeBookInvoiceType& inv) {
    const ParastatRec& doc = f.doc;
    // This condition is repeated in InvoiceXml::invoice. It must stay identical there, or the
    // payment block would be filled but not written, or written empty.
    if ((f.income && f.typeCode != u"17.3") || f.typeCode == u"17.1" || f.typeCode == u"3.1") {
        // PayType 1 maps to method 3, PayType 2 to method 5, and any other value to 0.
        inv.paymentMethods.type = doc.PayType == 1 ? 3 : doc.PayType == 2 ? 5 : 0;
        // The payment amount leaves out both special taxes. For example, TotalAxia 124.00 with
        // EForosPoso 4.00 and no second tax gives 120.00.
        inv.paymentMethods.amount = doc.TotalAxia - doc.EForosPoso - doc.EForosPoso2;
    }
}

void fillHeader(const InvoiceFacts& f, InvoiceHeaderType& h) {
    const ParastatRec& doc = f.doc;
    // A series that is empty or only spaces becomes "0". Any other series is kept untrimmed.
    h.series = doc.ParSeira.str().trimmed().isEmpty() ? u"0"_s : doc.ParSeira.str();
    h.aa = doc.ParNbr;
    // The stored date's order is flipped, and every slash in it is turned into a dash.
    h.issueDate = FlipDateOrder(doc.ParDate).replace(u'/', u'-');
    h.invoiceType = f.typeCode;
    h.vatPaymentSuspension = false;
    h.currency = u"EUR"_s;
}

// One row per line that counts, in the line's place: its amounts, VAT treatment and income or
// expense classification.
void fillLines(const InvoiceFacts& f, int countryType, const QString& typeNr, AadeBookInvoiceType& inv) {
    const ParastatRec& doc = f.doc;
    const PartyType& issuer = inv.issuer;
    const PartyType& cp = inv.counterpart;
    const bool foreignParty = (!cp.vatNumber.isEmpty() && cp.country != kGreece) ||
                              (!issuer.vatNumber.isEmpty() && issuer.country != kGreece);
    // Lines are numbered 1..kMaxLines. Each one is written to slot n-1, so a skipped line leaves a
    // gap, not a shift. The filled flag marks the slots the writer emits and the summaries read.
    for (int n = 1; n <= kMaxLines; ++n) {
        const KinisiRec& l = doc.line(n);
        // foreignParty above reads the already filled issuer and counterpart. For that reason
        // fillIssuer and fillCounterpart must run before this function.
        if (!MyDataLineCounts(l)) continue;
        InvoiceRowType& row = inv.invoiceDetails[size_t(n - 1)];
        row.filled = true;
        row.lineNumber = l.KinisiNbr;
        // A line whose LogCode starts with "06.54" becomes recType 2. The writer then adds
        // feesPercentCategory 8 to it and gives it no income classification.
        row.recType = l.LogCode.str().startsWith(u"06.54") ? 2 : 0;
        row.netValue = xmlCents(l.KathariAxia);
        row.vatAmount = xmlCents(l.AxiaFPA);
        // The VAT treatment is computed from the `countryType` argument. The VAT classification
        // below reads doc.CountryType instead.
        const MyDataVatTreatment vat = MyDataLineVatTreatment(f.typeCode, l, f.company.Code007, foreignParty, countryType);
        row.vatCategory = vat.vatCategory;
        row.vatExemptionCategory = vat.vatExemptionCategory;
        IncomeExpensesClassificationType c =
            ClassifyMyDataLine(typeNr, l.MyDataTypeCode, l.MyDataCategoryCode, l.ActivityKind, l.EkpFPA, l.LogFPAKat,
                               l.LogSecLog, l.LogPrimeLog, countryType);
        if (f.income) {
            c.amount = row.netValue;
            row.incomeClassification = c;
        } else {
            // For example, a line with net 100.00 and VAT 24.00 gets amount 100.00 plus a VAT
            // classification when its category is listed in hasVatClassification. Otherwise it
            // gets amount 124.00 and no VAT classification.
            if (hasVatClassification(c.classificationCategory)) {
                c.amount = row.netValue;
                c.vatClassification = vatClassification(row.vatCategory, doc.CountryType, l, doc.IsParoxi);
            } else {
                c.amount = row.netValue + row.vatAmount;
            }
            row.expensesClassification = c;
        }
    }
}

// The special taxes: the combined acquisition tax as its withholding and stamp duty, otherwise
// the first tax as it stands; the second tax after them.
void fillSpecialTaxes(const ParastatRec& doc, AadeBookInvoiceType& inv) {
    int nextTax = 0;
    if (!doc.EForosDescr.isEmpty()) {
        if (doc.EForosDescr.str() == QStringView(kCombinedAcquisitionTax)) {
            // The combined tax is split back into its base. For example, EForosPoso 23.60 gives
            // base 100. That base yields 20.00 withheld as type 1 and 3.60 stamp duty as type 4,
            // using slots 0 and 1.
            const double base = doc.EForosPoso * 100 / 23.6;
            inv.taxesTotals[0].taxType = 1;
            inv.taxesTotals[0].taxAmount = base * 0.2;
            inv.taxesTotals[1].taxType = 4;
            inv.taxesTotals[1].taxAmount = base * 0.036;
            nextTax = 2;
        } else {
            inv.taxesTotals[0].taxType = doc.EidosForoyMyData1;
            inv.taxesTotals[0].taxAmount = doc.EForosPoso;
            nextTax = 1;
        }
    }
    if (!doc.EForosDescr2.isEmpty()) {
        // The second tax goes to slot 2 after a combined tax, and to slot 1 otherwise. This
        // includes the case with no first tax, which leaves slot 0 untouched. The writer uses the
        // same index.
        TaxTotalsType& t = inv.taxesTotals[size_t(nextTax == 2 ? 2 : 1)];
        t.taxType = doc.EidosForoyMyData2;
        t.taxAmount = doc.EForosPoso2;
    }
}

// The summary's totals: the document's net and VAT, the taxes by their kind, and the gross.
void fillSummaryTotals(const ParastatRec& doc, AadeBookInvoiceType& inv) {
    InvoiceSummaryType& s = inv.invoiceSummary;
    s.totalNetValue = doc.KathariAxia;
    s.totalVatAmount = doc.AxiaFPA;
    // Each slot adds to the total of its type. Slots with any type outside 1..5, such as untouched
    // slots, add nothing.
    for (const TaxTotalsType& t : inv.taxesTotals) {
        switch (t.taxType) {
        case 1: s.totalWithheldAmount += t.taxAmount; break;
        case 2: s.totalFeesAmount += t.taxAmount; break;
        case 3: s.totalOtherTaxesAmount += t.taxAmount; break;
        case 4: s.totalStampDutyAmount += t.taxAmount; break;
        case 5: s.totalDeductionsAmount += t.taxAmount; break;
        default: break;
        }
    }
    // For example, TotalAxia 124.00 with 20.00 withheld and 3.60 stamp duty gives a gross of
    // 107.60.
    s.totalGrossValue = doc.TotalAxia - s.totalWithheldAmount + s.totalFeesAmount + s.totalOtherTaxesAmount +
                        s.totalStampDutyAmount - s.totalDeductionsAmount;
}

// The expense classification sums, then one VAT-only entry per VAT classification and category
// after them.
void summariseExpenses(const AadeBookInvoiceType& inv, QList<IncomeExpensesClassificationType>& e) {
    // First pass: expense classifications are merged by type and category into entries
    // 0..created-1.
    for (const InvoiceRowType& row : inv.invoiceDetails)
        if (row.filled && !row.expensesClassification.classificationType.isEmpty())
            addToSummary(e, row.expensesClassification, 0, e.size());
    // Second pass: for each merged entry that has a VAT classification, its amount is added to a
    // VAT-only entry, one per VAT classification and category. These entries are appended after
    // `created` and have an empty classificationType.
    const qsizetype created = e.size();
    for (qsizetype k = 0; k < created; ++k) {
        // This is a copy, not a reference, because the e.append below can reallocate the list
        // while the entry is still in use.
        const IncomeExpensesClassificationType entry = e[k];
        if (entry.vatClassification.isEmpty()) continue;
        bool added = false;
        for (qsizetype j = created; j < e.size() && !added; ++j) {
            if (e[j].vatClassification == entry.vatClassification &&
                e[j].classificationCategory == entry.classificationCategory) {
                e[j].amount += entry.amount;
                added = true;
            }
        }
        if (!added) {
            IncomeExpensesClassificationType v;
            v.classificationCategory = entry.classificationCategory;
            v.amount = entry.amount;
            v.vatClassification = entry.vatClassification;
            e.append(v);
        }
    }
}

// The classification sums of the summary: income rows on income, expense rows on expenses.
void summariseClassifications(const ParastatRec& doc, bool income, AadeBookInvoiceType& inv) {
    InvoiceSummaryType& s = inv.invoiceSummary;
    // Income rows go to the income summary, and ParType 2 goes to the expense summary. Any other
    // ParType leaves both summaries empty.
    if (income) {
        for (const InvoiceRowType& row : inv.invoiceDetails)
            if (row.filled && !row.incomeClassification.classificationType.isEmpty())
                addToSummary(s.incomeClassification, row.incomeClassification, 0, s.incomeClassification.size());
    } else if (doc.ParType == 2) {
        summariseExpenses(inv, s.expensesClassification);
    }
}

}  // namespace

AadeBookInvoiceType FillMyDataInvoice(const ParastatRec& doc, const QString& typeCode, int countryType,
                                      const QString& typeNr, const EdraRec& company) {
    const InvoiceFacts f(doc, typeCode, company);
    AadeBookInvoiceType inv;
    // The order is required. fillLines reads the issuer and counterpart, fillSummaryTotals reads
    // the taxes filled by fillSpecialTaxes, and the classification sums read the filled detail
    // rows.
    fillIssuer(f, inv.issuer);
    fillCounterpart(f, inv.counterpart);
    fillPayment(f, inv);
    fillHeader(f, inv.invoiceHeader);
    fillLines(f, countryType, typeNr, inv);
    fillSpecialTaxes(doc, inv);
    fillSummaryTotals(doc, inv);
    summariseClassifications(doc, f.income, inv);
    return inv;
}

// ---- XML ----------------------------------------------------------------------------------------

namespace {

class InvoiceXml {
public:
    // The writer appends to the caller's byte array, indenting nested elements by two spaces.
    explicit InvoiceXml(QByteArray* out) : w(out) {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(2);
    }

    void document(const ParastatRec& doc, const AadeBookInvoiceType& inv) {
        const QString invNs = QString::fromLatin1(kInvoiceNamespace);
        w.writeStartDocument();
        w.writeStartElement(u"InvoicesDoc"_s);
        w.writeDefaultNamespace(invNs);
        w.writeNamespace(QString::fromLatin1(kSchemaInstanceNamespace), u"xsi"_s);
        w.writeNamespace(icls, u"icls"_s);
        w.writeNamespace(ecls, u"ecls"_s);
        // schemaLocation pairs the invoice namespace with the schema file under that same
        // namespace, separated by a space.
        w.writeAttribute(QString::fromLatin1(kSchemaInstanceNamespace), u"schemaLocation"_s,
                         invNs + u' ' + invNs + u"/InvoicesDoc-v0.6.xsd"_s);
        invoice(doc, inv);
        w.writeEndElement();
        w.writeEndDocument();
    }

private:
    QXmlStreamWriter w;
    const QString icls = QString::fromLatin1(kIncomeClassificationNamespace);
    const QString ecls = QString::fromLatin1(kExpensesClassificationNamespace);

    void text(const QString& name, const QString& value) { w.writeTextElement(name, value); }
    void amount(const QString& name, double value) { w.writeTextElement(name, FormatXmlAmount(value)); }
    void integer(const QString& name, qint64 value) { w.writeTextElement(name, QString::number(value)); }

    void address(const PartyType& p) {
        w.writeStartElement(u"address"_s);
        text(u"postalCode"_s, p.address.postalCode);
        text(u"city"_s, p.address.city);
        w.writeEndElement();
    }

    // The wrapper element is written in the default namespace, and its three children in `ns`.
    void classification(const QString& ns, const QString& element, const QString& type, const QString& category,
                        double value) {
        w.writeStartElement(element);
        w.writeTextElement(ns, u"classificationType"_s, type);
        w.writeTextElement(ns, u"classificationCategory"_s, category);
        w.writeTextElement(ns, u"amount"_s, FormatXmlAmount(value));
        w.writeEndElement();
    }
    void incomeGroup(const IncomeExpensesClassificationType& c) {
        classification(icls, u"incomeClassification"_s, c.classificationType, c.classificationCategory, c.amount);
    }
    // The type is passed separately so that one row can be written twice: once under its
    // classification type and once under its VAT classification.
    void expenseGroup(const QString& type, const IncomeExpensesClassificationType& c) {
        classification(ecls, u"expensesClassification"_s, type, c.classificationCategory, c.amount);
    }

    void taxes(const TaxTotalsType& t) {
        w.writeStartElement(u"taxes"_s);
        integer(u"taxType"_s, t.taxType);
        amount(u"taxAmount"_s, t.taxAmount);
        w.writeEndElement();
    }

    void invoice(const ParastatRec& doc, const AadeBookInvoiceType& inv) {
        const bool income = doc.ParType == 1;
        const QString& typeCode = inv.invoiceHeader.invoiceType;
        w.writeStartElement(u"invoice"_s);

        const PartyType& is = inv.issuer;
        // An issuer with an empty VAT number is left out entirely.
        if (!is.vatNumber.isEmpty()) {
            w.writeStartElement(u"issuer"_s);
            text(u"vatNumber"_s, is.vatNumber);
            // On income the country is always written as "GR". The name and address are written
            // only for a foreign issuer of a document that is not income.
            text(u"country"_s, income ? kGreece : is.country);
            integer(u"branch"_s, is.branch);
            if (!income && is.country != kGreece) {
                text(u"name"_s, is.name);
                address(is);
            }
            w.writeEndElement();
        }

        const PartyType& cp = inv.counterpart;
        // On income a counterpart needs a CustAFM and a ParEidosMyData other than 2 or 3. On
        // expenses every document except a regularisation gets one.
        const bool withCounterpart = income ? !doc.CustAFM.isEmpty() && doc.ParEidosMyData != 2 && doc.ParEidosMyData != 3
                                            : !isRegularisation(typeCode);
        if (withCounterpart) {
            w.writeStartElement(u"counterpart"_s);
            text(u"vatNumber"_s, cp.vatNumber);
            // On expenses the counterpart's country is written as "GR", whatever the filled record
            // holds. The address is always written.
            text(u"country"_s, income ? cp.country : kGreece);
            integer(u"branch"_s, cp.branch);
            if (income && cp.country != kGreece) text(u"name"_s, cp.name);
            address(cp);
            w.writeEndElement();
        }

        const InvoiceHeaderType& h = inv.invoiceHeader;
        w.writeStartElement(u"invoiceHeader"_s);
        text(u"series"_s, h.series);
        text(u"aa"_s, h.aa);
        text(u"issueDate"_s, h.issueDate);
        text(u"invoiceType"_s, h.invoiceType);
        text(u"vatPaymentSuspension"_s, h.vatPaymentSuspension ? u"true"_s : u"false"_s);
        text(u"currency"_s, h.currency);
        w.writeEndElement();

        if ((income && typeCode != u"17.3") || typeCode == u"17.1" || typeCode == u"3.1") {
            w.writeStartElement(u"paymentMethods"_s);
            w.writeStartElement(u"paymentMethodDetails"_s);
            integer(u"type"_s, inv.paymentMethods.type);
            amount(u"amount"_s, inv.paymentMethods.amount);
            w.writeEndElement();
            w.writeEndElement();
        }

        // Only slots marked filled by fillLines are written, in slot order.
        for (const InvoiceRowType& row : inv.invoiceDetails) {
            if (!row.filled) continue;
            w.writeStartElement(u"invoiceDetails"_s);
            integer(u"lineNumber"_s, row.lineNumber);
            if (row.recType == 2) integer(u"recType"_s, 2);
            amount(u"netValue"_s, row.netValue);
            integer(u"vatCategory"_s, row.vatCategory);
            amount(u"vatAmount"_s, row.vatAmount);
            // An exemption category is written only when it is above zero.
            if (row.vatExemptionCategory > 0) integer(u"vatExemptionCategory"_s, row.vatExemptionCategory);
            if (row.recType == 2) integer(u"feesPercentCategory"_s, 8);
            if (income) {
                if (row.recType == 0) incomeGroup(row.incomeClassification);
            } else {
                const IncomeExpensesClassificationType& c = row.expensesClassification;
                expenseGroup(c.classificationType, c);
                // A row with a VAT classification produces a second expense group. That group has
                // the same category and amount, with the VAT classification as its type.
                if (!c.vatClassification.isEmpty()) expenseGroup(c.vatClassification, c);
            }
            w.writeEndElement();
        }

        const bool tax1 = !doc.EForosDescr.isEmpty(), tax2 = !doc.EForosDescr2.isEmpty();
        // This block mirrors fillSpecialTaxes: slots 0 and 1 after a combined tax, otherwise slot
        // 0 for a first tax, and slot 1 or 2 for the second.
        if (tax1 || tax2) {
            const bool combined = doc.EForosDescr.str() == QStringView(kCombinedAcquisitionTax);
            w.writeStartElement(u"taxesTotals"_s);
            if (combined) {
                taxes(inv.taxesTotals[0]);
                taxes(inv.taxesTotals[1]);
            } else if (tax1) {
                taxes(inv.taxesTotals[0]);
            }
            if (tax2) taxes(inv.taxesTotals[combined ? 2 : 1]);
            w.writeEndElement();
        }

        // Every total is written, including those that are zero.
        const InvoiceSummaryType& s = inv.invoiceSummary;
        w.writeStartElement(u"invoiceSummary"_s);
        amount(u"totalNetValue"_s, s.totalNetValue);
        amount(u"totalVatAmount"_s, s.totalVatAmount);
        amount(u"totalWithheldAmount"_s, s.totalWithheldAmount);
        amount(u"totalFeesAmount"_s, s.totalFeesAmount);
        amount(u"totalStampDutyAmount"_s, s.totalStampDutyAmount);
        amount(u"totalOtherTaxesAmount"_s, s.totalOtherTaxesAmount);
        amount(u"totalDeductionsAmount"_s, s.totalDeductionsAmount);
        amount(u"totalGrossValue"_s, s.totalGrossValue);
        if (income) {
            for (const IncomeExpensesClassificationType& c : s.incomeClassification)
                if (!c.classificationType.isEmpty()) incomeGroup(c);
        } else if (doc.ParType == 2) {
            for (const IncomeExpensesClassificationType& c : s.expensesClassification) {
                // VAT-only entries from summariseExpenses have an empty type, so they are written
                // under their VAT classification.
                if (!c.classificationType.isEmpty()) expenseGroup(c.classificationType, c);
                else if (!c.vatClassification.isEmpty()) expenseGroup(c.vatClassification, c);
            }
        }
        w.writeEndElement();

        w.writeEndElement();  // invoice
    }
};

}  // namespace

// The XML is complete when document() returns. The writer is a temporary, and only the byte array
// outlives this call.
QByteArray WriteInvoicesDocXml(const ParastatRec& doc, const AadeBookInvoiceType& invoice) {
    QByteArray out;
    InvoiceXml(&out).document(doc, invoice);
    return out;
}

}  // namespace vlt::documents
