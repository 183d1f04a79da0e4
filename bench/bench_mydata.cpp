// myDATA work beside its floors:
//
//   classification: the entry window's ShowMyDataClassification on a 20-line sales invoice (its
//                   document type, counterparty, accounts, invoice record and 41 labels), as it
//                   runs after every exit of a field; floor: the bare statement that reads the
//                   same 20 lines with their accounts' Log rows
//   xml:            WriteInvoicesDocXml of 1,000 filled invoices of 5 lines; floor: a bare
//                   QXmlStreamWriter writing the same elements with the same values
//
// The document sits in a generated fiscal year of 20,000 documents (VELTRANO_BENCH_SMALL: 1,000,
// and 100 invoices for the XML).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamWriter>
#include <chrono>
#include <cstdio>

#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "documents/mydata/MyDataInvoice.h"
#include "reference/counterparties/Counterparties.h"

using namespace vlt;
using namespace vlt::bench;
using namespace vlt::documents;

namespace {

// Times two myDATA paths of the program against bare equivalents over a generated year, recording
// each rate into g_rates for the closing report. The setup lambda in main saves the customer and
// stores the twenty-line invoice into the year; it must run before the benchmarks, which read
// g->doc and g->docAA. BM_ShowMyDataClassification loads that invoice into an entry window and
// repeats the classification, timing a joined read of the same stored lines next to it.
// BM_WriteInvoicesDocXml fills invoice records once, then writes each through the program's writer
// and through bareXml, comparing the summed output sizes.
int yearSize() { return small() ? 1000 : 20000; }
int showRepeats() { return small() ? 20 : 2000; }
int invoiceCount() { return small() ? 100 : 1000; }

using Clock = std::chrono::steady_clock;

// Used both for the counterparty saved in setup and for the invoice's CustAFM, so the document
// names a counterparty that exists in the year.
const QString kCustomer = QStringLiteral("094019245");

// root is declared before maker, so the database exists when maker is built from root.db(); docAA
// is the AA returned on storing doc, and the floor filters on it.
struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    int docAA = 0;
    ParastatRec doc;
} * g = nullptr;

// Filled by recordRate and recordFloor during the benchmarks and read by main's report lambda
// afterwards.
struct Rates {
    double show = 0, showFloor = 0, xml = 0, xmlFloor = 0;
} g_rates;

// A sales invoice "ΤΠ" to the Greek customer with 20 lines on accounts 70/00 at the three VAT
// classes of the normal regime.
ParastatRec twentyLineInvoice() {
    ParastatRec p;
    p.ParType = 1;
    p.ParCatType = QStringLiteral("ΤΠ");
    p.ParDate = QStringLiteral("15/06/2024");
    p.ParNbr = QStringLiteral("900001");
    p.CustAFM = kCustomer;
    p.PayType = 2;
    // The VAT class cycles 1, 2, 3 over the lines: n = 1 gives class 1 at 0.24, n = 3 class 3 at
    // 0.06, n = 4 back to class 1.
    for (int n = 1; n <= kMaxLines; ++n) {
        KinisiRec& l = p.line(n);
        const int kat = 1 + (n - 1) % 3;
        const double rate = kat == 1 ? 0.24 : kat == 2 ? 0.13 : 0.06;
        l.KinisiNbr = n;
        l.LogType = 1;
        l.LogPrimeLog = QStringLiteral("70");
        l.LogSecLog = QStringLiteral("00");
        l.LogFPAType = 1;
        l.LogFPAKat = kat;
        // The rate digits are padded to two places, so class 1 gives "70.00.024" and class 3 gives
        // "70.00.006".
        l.LogCode = QStringLiteral("70.00.0%1").arg(kat == 1 ? 24 : kat == 2 ? 13 : 6, 2, 10, QLatin1Char('0'));
        l.KathariAxia = 10.0 * n;
        // VAT is rounded per line and the header sums the rounded values, so the header totals
        // equal the sum of the lines; for n = 1, 10.00 net gives 2.40 VAT and 12.40 total.
        l.AxiaFPA = Round2(l.KathariAxia * rate);
        l.TotalAxia = l.KathariAxia + l.AxiaFPA;
        p.KathariAxia += l.KathariAxia;
        p.AxiaFPA += l.AxiaFPA;
        p.TotalAxia += l.TotalAxia;
    }
    return p;
}

// The floor of the classification: the document's 20 lines with their accounts' myDATA columns.
int showFloorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT k.KinisiNbr, k.LogCode, k.KathariAxia, k.AxiaFPA, k.TotalAxia, k.MSKKCode, "
                                       "l.MyDataEidosPar, l.MyDataKorapiXarType, l.MyDataKatXar, l.MyDataTypeXar "
                                       "FROM %1 k JOIN %2 l ON l.Type = k.LogType AND l.PrimeLog = k.LogPrimeLog AND "
                                       "l.SecLog = k.LogSecLog AND l.FPAType = k.LogFPAType AND l.FPAKat = k.LogFPAKat "
                                       "WHERE k.ParAA = ? ORDER BY k.KinisiNbr")
                            .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                                 db.qualified(Scope::Shared, QStringLiteral("Log"))));
    // The join is inner, so a line whose account has no matching Log row is not counted, and the
    // caller's check against kMaxLines then fails.
    s.integer(1, g->docAA);
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(s.col(c));
        ++rows;
    }
    return rows;
}

void BM_ShowMyDataClassification(benchmark::State& state) {
    g->root.makeCurrent();
    TfiTimologia w;
    // The session's current document is set before the lines are shown, and the two edits carry
    // the document type and customer the classification uses.
    Session::current().CurrentParastat = g->doc;
    const ParastatRec& p = g->doc;
    w.edParCat->setText(p.ParCatType);
    w.edCustAFM->setText(p.CustAFM);
    w.ShowLinesFromRecord();
    sqlite3* raw = g->root.db().handle();
    // The first run paints the labels and warms the statement cache, as the window's opening does.
    w.ShowMyDataClassification();
    showFloorRun(raw);
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < showRepeats(); ++k) {
            auto t0 = Clock::now();
            w.ShowMyDataClassification();
            secs += secondsSince(t0);
            t0 = Clock::now();
            // SkipWithError marks the run as failed but does not stop the loop; the remaining
            // repeats still run.
            if (showFloorRun(raw) != kMaxLines) state.SkipWithError("the floor did not read 20 lines");
            floorSecs += secondsSince(t0);
        }
        // Checked once per iteration, outside the timed section, on the first line's label after
        // the last repeat.
        if (w.L[1].lbMyDataXarType->text() != QLatin1String("E3_561_001"))
            state.SkipWithError("the lines were not classified");
        recordRate(state, "documents", showRepeats(), secs, g_rates.show);
        recordFloor(state, "documents", showRepeats(), floorSecs, g_rates.showFloor);
    }
}

// ---- XML ------------------------------------------------------------------------------------------

struct Invoice {
    ParastatRec doc;
    AadeBookInvoiceType inv;
};

std::vector<Invoice> invoices() {
    std::vector<Invoice> out;
    EdraRec company;
    company.AFM = QStringLiteral("099999999");
    company.TK = QStringLiteral("10431");
    company.Dhmos = QStringLiteral("ΑΘΗΝΑ");
    for (int i = 0; i < invoiceCount(); ++i) {
        ParastatRec p = twentyLineInvoice();
        for (int n = 6; n <= kMaxLines; ++n) p.line(n) = KinisiRec();
        p.ParNbr = QString::number(i + 1);
        p.SynCity = QStringLiteral("ΑΘΗΝΑ");
        p.SynPostalCode = QStringLiteral("10563");
        // Alternates the payment type: i = 0 gives 1, i = 1 gives 2.
        p.PayType = 1 + i % 2;
        // The myDATA record is built here, untimed, so both writers format the same record in the
        // benchmark.
        out.push_back({p, FillMyDataInvoice(p, QStringLiteral("1.1"), 0, QStringLiteral("1"), company)});
    }
    return out;
}

// The same elements with the same values, by a bare QXmlStreamWriter.
QByteArray bareXml(const Invoice& d) {
    // Fixed two decimals, so 12.4 is written as "12.40".
    const auto amount = [](double x) { return QString::number(x, 'f', 2); };
    const QString icls = QString::fromLatin1(kIncomeClassificationNamespace);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("InvoicesDoc"));
    // The default and prefixed namespaces are declared on the root element, so later elements
    // inherit them.
    w.writeDefaultNamespace(QString::fromLatin1(kInvoiceNamespace));
    w.writeNamespace(QString::fromLatin1(kSchemaInstanceNamespace), QStringLiteral("xsi"));
    w.writeNamespace(icls, QStringLiteral("icls"));
    w.writeNamespace(QString::fromLatin1(kExpensesClassificationNamespace), QStringLiteral("ecls"));
    w.writeAttribute(QString::fromLatin1(kSchemaInstanceNamespace), QStringLiteral("schemaLocation"),
                     QStringLiteral("http://www.aade.gr/myDATA/invoice/v1.0 http://www.aade.gr/myDATA/invoice/v1.0/InvoicesDoc-v0.6.xsd"));
    w.writeStartElement(QStringLiteral("invoice"));
    const AadeBookInvoiceType& inv = d.inv;
    w.writeStartElement(QStringLiteral("issuer"));
    w.writeTextElement(QStringLiteral("vatNumber"), inv.issuer.vatNumber);
    w.writeTextElement(QStringLiteral("country"), inv.issuer.country);
    w.writeTextElement(QStringLiteral("branch"), QString::number(inv.issuer.branch));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("counterpart"));
    w.writeTextElement(QStringLiteral("vatNumber"), inv.counterpart.vatNumber);
    w.writeTextElement(QStringLiteral("country"), inv.counterpart.country);
    w.writeTextElement(QStringLiteral("branch"), QString::number(inv.counterpart.branch));
    w.writeStartElement(QStringLiteral("address"));
    w.writeTextElement(QStringLiteral("postalCode"), inv.counterpart.address.postalCode);
    w.writeTextElement(QStringLiteral("city"), inv.counterpart.address.city);
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("invoiceHeader"));
    w.writeTextElement(QStringLiteral("series"), inv.invoiceHeader.series);
    w.writeTextElement(QStringLiteral("aa"), inv.invoiceHeader.aa);
    w.writeTextElement(QStringLiteral("issueDate"), inv.invoiceHeader.issueDate);
    w.writeTextElement(QStringLiteral("invoiceType"), inv.invoiceHeader.invoiceType);
    // Written as a literal rather than taken from the record.
    w.writeTextElement(QStringLiteral("vatPaymentSuspension"), QStringLiteral("false"));
    w.writeTextElement(QStringLiteral("currency"), inv.invoiceHeader.currency);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("paymentMethods"));
    w.writeStartElement(QStringLiteral("paymentMethodDetails"));
    w.writeTextElement(QStringLiteral("type"), QString::number(inv.paymentMethods.type));
    w.writeTextElement(QStringLiteral("amount"), amount(inv.paymentMethods.amount));
    w.writeEndElement();
    w.writeEndElement();
    // The wrapper element is in the default namespace while its three children carry the icls
    // namespace; the lambda is shared by the detail rows and the summary.
    const auto classification = [&](const IncomeExpensesClassificationType& c) {
        w.writeStartElement(QStringLiteral("incomeClassification"));
        w.writeTextElement(icls, QStringLiteral("classificationType"), c.classificationType);
        w.writeTextElement(icls, QStringLiteral("classificationCategory"), c.classificationCategory);
        w.writeTextElement(icls, QStringLiteral("amount"), amount(c.amount));
        w.writeEndElement();
    };
    for (const InvoiceRowType& r : inv.invoiceDetails) {
        // Rows not marked filled produce no element, so the five-line invoices yield five detail
        // elements.
        if (!r.filled) continue;
        w.writeStartElement(QStringLiteral("invoiceDetails"));
        w.writeTextElement(QStringLiteral("lineNumber"), QString::number(r.lineNumber));
        w.writeTextElement(QStringLiteral("netValue"), amount(r.netValue));
        w.writeTextElement(QStringLiteral("vatCategory"), QString::number(r.vatCategory));
        w.writeTextElement(QStringLiteral("vatAmount"), amount(r.vatAmount));
        classification(r.incomeClassification);
        w.writeEndElement();
    }
    const InvoiceSummaryType& s = inv.invoiceSummary;
    w.writeStartElement(QStringLiteral("invoiceSummary"));
    w.writeTextElement(QStringLiteral("totalNetValue"), amount(s.totalNetValue));
    w.writeTextElement(QStringLiteral("totalVatAmount"), amount(s.totalVatAmount));
    w.writeTextElement(QStringLiteral("totalWithheldAmount"), amount(s.totalWithheldAmount));
    w.writeTextElement(QStringLiteral("totalFeesAmount"), amount(s.totalFeesAmount));
    w.writeTextElement(QStringLiteral("totalStampDutyAmount"), amount(s.totalStampDutyAmount));
    w.writeTextElement(QStringLiteral("totalOtherTaxesAmount"), amount(s.totalOtherTaxesAmount));
    w.writeTextElement(QStringLiteral("totalDeductionsAmount"), amount(s.totalDeductionsAmount));
    w.writeTextElement(QStringLiteral("totalGrossValue"), amount(s.totalGrossValue));
    for (const IncomeExpensesClassificationType& c : s.incomeClassification) classification(c);
    w.writeEndElement();
    // Closes invoice, then the root InvoicesDoc.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void BM_WriteInvoicesDocXml(benchmark::State& state) {
    // Built once before timing; only the two writers are measured.
    const std::vector<Invoice> docs = invoices();
    for (auto _ : state) {
        qsizetype bytes = 0, floorBytes = 0;
        double secs = 0, floorSecs = 0;
        // Three alternating rounds even out the machine's noise.
        for (int round = 0; round < 3; ++round) {
            auto t0 = Clock::now();
            // Sizes accumulate over all three rounds for both writers, so the comparison below
            // covers every write.
            for (const Invoice& d : docs) bytes += WriteInvoicesDocXml(d.doc, d.inv).size();
            secs += secondsSince(t0);
            t0 = Clock::now();
            for (const Invoice& d : docs) floorBytes += bareXml(d).size();
            floorSecs += secondsSince(t0);
        }
        // Only the summed sizes are compared, not the texts themselves.
        if (bytes != floorBytes) state.SkipWithError("the writer and the floor wrote different texts");
        // Each round writes every invoice, so the count is three times the number of invoices.
        recordRate(state, "documents", 3 * int(docs.size()), secs, g_rates.xml);
        recordFloor(state, "documents", 3 * double(docs.size()), floorSecs, g_rates.xmlFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_ShowMyDataClassification);
VLT_BENCHMARK_ONCE(BM_WriteInvoicesDocXml);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    // runOverYear is given g and the year size; the first lambda prepares the bench before the
    // benchmarks run and the second reports after them.
    return runOverYear(
        argc, argv, g, yearSize(),
        [](Bench& b, const DocumentYear&) {
            b.root.makeCurrent();
            counterparties::SynRec customer;
            customer.Afm = kCustomer;
            customer.LastName = QStringLiteral("ΠΕΛΑΤΗΣ ΑΕ");
            customer.Dhmos = QStringLiteral("ΑΘΗΝΑ");
            customer.TK = QStringLiteral("10563");
            counterparties::saveCounterparty(b.root.db(), customer, true);
            b.doc = twentyLineInvoice();
            // The returned AA is kept for the floor's ParAA filter, while the record itself stays
            // in b.doc for the window.
            b.docAA = RawDocumentWriter(b.root.db()).store(b.doc);
        },
        [](Bench&, const DocumentYear&) {
            // Both ratios read g_rates, so they are meaningful only after both benchmarks have
            // run.
            printRatio("mydata classification", "documents", g_rates.show, g_rates.showFloor, 3.0);
            printRatio("mydata xml", "documents", g_rates.xml, g_rates.xmlFloor, 1.5);
        });
}
