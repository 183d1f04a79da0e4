// The printed sales document of the entry window: the checks, the form's rows, VAT groups and
// amount payable, and the PDF written to the data root and opened in the viewer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <memory>

#include "DocumentFixture.h"
#include "core/StoredAmount.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentPrint.h"
#include "documents/entry/TfiTimologia.h"
#include "reference/items/Items.h"

using namespace vlt;
using namespace vlt::documents;
using test::u8;

namespace {

// Builds a print line with its first field set to 0, the rate kept as text, and a default item
// description. Tests that only care about amounts and rates still get a row that can be printed.
PrintLine priced(double net, double vat, const char* rate, const char* descr = "ΕΙΔΟΣ") {
    return PrintLine{0, net, vat, QString::fromLatin1(rate), QString::fromUtf8(descr)};
}

// Fixture for print tests. It gives a test company with street, number, postcode, municipality,
// activity and tax office filled in, so the PDF header has issuer data. It stores one item "E1"
// and opens an entry window holding income document 77 for a named customer.
class DocumentPrint : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiTimologia> w;

    // Each test starts with no recorded dialogs, no opened URLs and no PDF on disk. A message, an
    // opened file or an existing PDF can then only come from that test's own print.
    void SetUp() override {
        EdraRec& c = co.session().CurrentCompany;
        c.Odos = u8("ΕΡΜΟΥ");
        c.Arithmos = QStringLiteral("5");
        c.TK = QStringLiteral("10563");
        c.Dhmos = u8("ΑΘΗΝΑ");
        c.AEK = u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ");
        c.SubmitDoy = u8("Α ΑΘΗΝΩΝ");
        items::Item it;
        it.Code = QStringLiteral("E1");
        it.Descr = u8("ΒΙΔΕΣ ΙΝΟΧ");
        // A fatal assertion here stops the test before its body runs. Every line that names "E1"
        // relies on this item being stored.
        ASSERT_TRUE(items::insertItem(co.db(), it).ok);
        w = std::make_unique<TfiTimologia>();
        ParastatRec& d = co.session().CurrentParastat;
        // ParType 1 marks an income document, the only kind the print accepts. The first fixture
        // test switches it to 2 to get the refusal.
        d.ParType = 1;
        // The category text carries the bracketed suffix "[ΕΣΟΔΟ]". The PDF test checks that the
        // suffix is not printed.
        w->edParCatDescr->setText(u8("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ [ΕΣΟΔΟ]"));
        w->edParNbr->setText(QStringLiteral("77"));
        w->edCustLastName->setText(u8("ΠΕΛΑΤΗΣ ΑΕ"));
        test::dialogs().reset();
        test::openedUrls().clear();
        // With the old file gone, QFile::exists is proof that this run wrote the PDF.
        QFile::remove(pdfPath());
    }

    // The tests expect the print to write its PDF under this fixed name in the current directory.
    QString pdfPath() const { return QDir::current().filePath(QStringLiteral("Parastatiko.Pdf")); }
    // Fills slot n in two places: the window's line widgets get rate, net and VAT, and the session
    // record's line n gets its item kind. The same n addresses both L and line(), so it is the
    // line number that refusals quote, such as "γραμμή 3". An empty item leaves the line without
    // an item.
    void setLine(int n, double net, double vat, double rate, const char* item) {
        w->L[size_t(n)].edFPAValue->setValue(rate);
        w->L[size_t(n)].edKathariAxia->setValue(net);
        w->L[size_t(n)].edAxiaFPA->setValue(vat);
        co.session().CurrentParastat.line(n).EidosKinisis = QString::fromLatin1(item);
    }
};

}  // namespace

// Input is four lines: 100+24 at 24, an unpriced 0+0 at 24, 50+12 at 24, and 30+0 with no rate.
// Special taxes are 10 and 2,50. Priced lines fill rows in order and the zero line is skipped, so
// row 1 shows 50,00. The 24 group sums 150 + 36 = 186 and the rateless line forms a group of its
// own. Payable is 186 + 30 − 12,50 = 203,50.
TEST(DocumentPrintRows, GroupsByRateAndPayableLessSpecialTaxes) {
    PrnTIMData d;
    FillPrnTIMRows({priced(100, 24, "24"), priced(0, 0, "24"), priced(50, 12, "24"), priced(30, 0, "")}, 10, 2.5, d);
    EXPECT_EQ(test::str(d.EidosKathariAxia[0]), "100,00");
    EXPECT_EQ(test::str(d.EidosKathariAxia[1]), "50,00");  // the unpriced line takes no row
    EXPECT_EQ(test::str(d.TotalKathAxia[0]), "150,00");
    EXPECT_EQ(test::str(d.TotalAxiaFPA[0]), "36,00");
    EXPECT_EQ(test::str(d.TotalAxia[0]), "186,00");
    EXPECT_EQ(test::str(d.FPAType[0]), "24");
    EXPECT_EQ(test::str(d.TotalKathAxia[1]), "30,00");
    EXPECT_EQ(test::str(d.FPAType[1]), "");  // rate 0: its rate column stays empty
    EXPECT_EQ(test::str(d.TotalKathAxia[2]), "");
    EXPECT_EQ(test::str(d.TotalPliroteo), "203,50");  // 186 + 30 - 12,50
}

// PrintableCheck returns an empty text when the lines fit the form. Five priced lines pass, and a
// sixth gives the "more than five lines" refusal.
TEST(DocumentPrintRows, OnlyWhatFitsTheFormIsPrinted) {
    QList<PrintLine> five, six, fourRates;
    for (int i = 0; i < 5; ++i) five << priced(10, 2.4, "24");
    six = five;
    six << priced(10, 2.4, "24");
    // Four distinct rates, counting the empty one, exceed the three VAT groups the form holds. The
    // empty rate counts as a group, as in the test above.
    for (const char* r : {"24", "13", "6", ""}) fourRates << priced(10, 1, r);
    EXPECT_TRUE(PrintableCheck(five).isEmpty());
    EXPECT_EQ(test::str(PrintableCheck(six)),
              "Το παραστατικό έχει περισσότερες από πέντε γραμμές με αξία και δεν χωρά στο έντυπο. Η εκτύπωση δεν έγινε");
    EXPECT_EQ(test::str(PrintableCheck(fourRates)),
              "Το παραστατικό έχει περισσότερους από τρεις συντελεστές Φ.Π.Α. και δεν χωρά στο έντυπο. Η εκτύπωση δεν έγινε");
}

// Three prints in a row, each stopped by a different check. Each adds exactly one message, and
// none writes a PDF or calls the viewer.
TEST_F(DocumentPrint, ExpenseDocumentsAndLinesWithoutItemAreNotPrinted) {
    // An expense document (ParType 2) is refused before its lines are looked at.
    co.session().CurrentParastat.ParType = 2;
    btPrintParastatikoClick(*w);
    co.session().CurrentParastat.ParType = 1;
    setLine(1, 100, 24, 24, "E1");
    setLine(3, 50, 12, 24, "");
    btPrintParastatikoClick(*w);
    // Six priced lines, all with an item, so the only check left to fail is the five-line limit.
    for (int n = 1; n <= 6; ++n) setLine(n, 10, 2.4, 24, "E1");
    btPrintParastatikoClick(*w);
    // Exactly three messages shows that each click stopped at its first refusal and raised nothing
    // else.
    ASSERT_EQ(test::dialogs().messages.size(), 3);
    EXPECT_EQ(test::str(test::dialogs().messages[0]), "Η εκτύπωση επιτρέπεται μόνο σε παραστατικά εσόδων");
    EXPECT_EQ(test::str(test::dialogs().messages[1]),
              "Στην γραμμή 3 δεν έχετε δηλώσει είδος-αγαθό. Πατήστε F1 στη γραμμή για να επιλέξετε το είδος-αγαθό "
              "που θα εκτυπωθεί στο παραστατικό ");
    EXPECT_TRUE(test::dialogs().messages[2].startsWith(u8("Το παραστατικό έχει περισσότερες από πέντε")));
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_TRUE(test::openedUrls().isEmpty());
}

TEST_F(DocumentPrint, PdfShowsIssuerTypeVatGroupsAndPayable) {
    setLine(1, 100, 24, 24, "E1");
    setLine(2, 50, 6.5, 13, "E1");
    w->lbEForosDescr->setText(u8("ΠΑΡΑΚΡΑΤΗΣΗ ΦΟΡΟΥ 20%"));
    w->edEForosPoso->setValue(20);
    btPrintParastatikoClick(*w);
    // On failure, the stream shows every message the print raised, joined with "|".
    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << test::str(test::dialogs().messages.join(u'|'));
    ASSERT_TRUE(QFile::exists(pdfPath()));
    ASSERT_EQ(test::openedUrls().size(), 1);
    // The viewer is asked once, with the local file URL of the PDF just written.
    EXPECT_EQ(test::openedUrls()[0], QUrl::fromLocalFile(pdfPath()));

    // Reading the PDF's text needs pdftotext on the PATH. Without it the test ends as skipped
    // after the file and viewer checks have run.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // -layout keeps the columns in place, -enc UTF-8 keeps the Greek text intact, and "-" sends
    // the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"))) << test::str(text);
    EXPECT_TRUE(text.contains(u8("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ")));
    // The category is printed without its bracketed suffix.
    EXPECT_FALSE(text.contains(u8("[ΕΣΟΔΟ]")));
    EXPECT_TRUE(text.contains(u8("ΒΙΔΕΣ ΙΝΟΧ")));
    EXPECT_TRUE(text.contains(QStringLiteral("124,00")));  // VAT group 24 %
    EXPECT_TRUE(text.contains(QStringLiteral("56,50")));   // VAT group 13 %
    EXPECT_TRUE(text.contains(QStringLiteral("160,50")));  // 180,50 less 20,00
}

// A rate or amount of a line, or a special tax's amount, that the window keeps as stored because the
// reading refuses it (a document an older version left) stops the print by name: no form is
// written with it left out or taken as 0.
TEST_F(DocumentPrint, AFigureTheReadingRefusesStopsThePrintByName) {
    // Each case has a name for the trace, a function that picks the widget to load with the
    // unreadable value, and the words the refusal must start with.
    struct Case {
        const char* name;
        std::function<TEditReal*(TfiTimologia&)> field;
        const char* said;
    };
    const Case cases[] = {
        {"the net", [](TfiTimologia& t) { return t.L[2].edKathariAxia; }, "Το ποσό «Αξία» της γραμμής 2"},
        {"the VAT", [](TfiTimologia& t) { return t.L[2].edAxiaFPA; }, "Το ποσό «Φ.Π.Α.» της γραμμής 2"},
        {"the rate", [](TfiTimologia& t) { return t.L[2].edFPAValue; }, "Ο συντελεστής ΦΠΑ της γραμμής 2"},
        {"the tax", [](TfiTimologia& t) { return t.edEForosPoso; }, "Το ποσό του ειδικού φόρου «ΦΟΡΟΣ»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so messages are cleared per case. The PDF and URL
        // checks rely on no earlier case having printed.
        test::dialogs().reset();
        // Every case first restores valid values in all fields, so only the field chosen below
        // carries the value that cannot be read.
        setLine(1, 100, 24, 24, "E1");
        setLine(2, 50, 12, 24, "E1");
        w->lbEForosDescr->setText(u8("ΦΟΡΟΣ"));
        w->edEForosPoso->setValue(5);
        // A stored amount built from the text "12a". The refusal quotes that text back as the
        // stored value.
        StoredAmount unread = storedAmount(QVariant(QStringLiteral("12a")));
        c.field(*w)->setStored(unread);
        btPrintParastatikoClick(*w);
        // The refusal is the only message. It names the field, quotes «12a» and says the document
        // is not printed.
        EXPECT_EQ(test::str(test::dialogs().messages.join(u'|')),
                  test::str(u8(c.said) + u8(" έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Το παραστατικό δεν εκτυπώνεται.")));
        EXPECT_FALSE(QFile::exists(pdfPath()));
        EXPECT_TRUE(test::openedUrls().isEmpty());
    }
}
