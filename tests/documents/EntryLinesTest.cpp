// The line area of the entry window: the account picker, the amounts and totals, the special
// taxes, the look of the lines, the keys, the line commands, the copies between controls and
// slots, and the items dialog of a line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "DocumentFixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimol_Eidh.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/items/Items.h"

using namespace vlt;
namespace lines = vlt::documents::lines;

namespace {

using test::u8;

// Colours the tests read back from palettes: kCream is the base of the fields and number labels of
// every line that is not current, kInfo is the base of the current line's fields after
// RefreshLineControls(n), and kRed is both the number label of a line with GoToMYF 2 and the text
// of the amounts of a credit type.
const QColor kCream(0xFF, 0xFB, 0xF0);
const QColor kInfo(0xFF, 0xFF, 0xE1);
const QColor kRed(0xFF, 0x00, 0x00);

// An item with only its code and description set, the rest left at their defaults; EntryLineItems
// stores four of these so that the items dialog has a list to show.
items::Item item(const QString& code, const QString& descr) {
    items::Item i;
    i.Code = code;
    i.Descr = descr;
    return i;
}

// A special-tax record with only name, rate and calculation type set;
// SpecialTaxesComeFromTheLinesThatBearThem stores three of them and picks each one by the name
// written into lbEForosDescr or lbEForosDescr2.
eforoi::SpecialTaxRec tax(const QString& name, double rate, int calcType) {
    eforoi::SpecialTaxRec t;
    t.ForosDescr = name;
    t.ForosPososto = rate;
    t.ForosCalcType = calcType;
    return t;
}

// The entry window on its own, with no main window, driven mostly by calling its exit and key
// slots directly. Only tests that call showActive depend on real focus moves. Each test gets a
// fresh company and a fresh window.
class EntryLines : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiTimologia> w;

    void SetUp() override {
        // The counterparty lives in the header control, while type, date and VAT regime live in
        // the session's record. AccountPickerRefusesWithoutCounterpartyTypeOrDate changes them in
        // exactly those places, so both must be filled before any line slot runs.
        w = std::make_unique<TfiTimologia>();
        // What the header keeps current while a document is typed: an income invoice of
        // 15/03/2024 to the Greek customer, normal VAT regime.
        w->edCustAFM->setText(QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
        ParastatRec& d = doc();
        d.ParType = 1;
        d.ParCatType = u8("ΤΠ");
        d.ParDate = QStringLiteral("15/03/2024");
        d.KathFPA = 1;
        w->edParCat->setText(d.ParCatType);
        w->edParDate->setDateStr(QStringLiteral("2024/03/15"));
        // The type allows only group 70/00 and gives new lines GoToMYF 1. ApplyTypeMyfDefault runs
        // after the default is set, and the later tests expect untouched lines to start with
        // GoToMYF 1.
        w->TypeMyfDefault = 1;
        w->TypeGroups = {};
        w->TypeGroups[0] = {QStringLiteral("70"), QStringLiteral("00")};
        w->ApplyTypeMyfDefault();
        w->RefreshLineControls(0);
        // Drops any message or queued answer left by the setup, so each test starts with empty
        // queues.
        test::dialogs().reset();
    }

    // The record shared with the window: tests write header values into it and read what the line
    // slots stored.
    ParastatRec& doc() { return co.session().CurrentParastat; }
    // Controls of line n, counted from 1 to kMaxLines as every test uses it.
    LineControls& line(int n) { return w->L[size_t(n)]; }
    // Messages the scripted dialogs collected instead of showing them; an empty list means the
    // window said nothing.
    QStringList& messages() { return test::dialogs().messages; }

    // Shows the window with the focus in the lines, so that no header field is entered or left.
    void showActive() {
        line(1).edLogCode->setFocus();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_EQ(QApplication::focusWidget(), line(1).edLogCode);
    }

    // An account on line n as the picker leaves it.
    void setAccount(int n, const QString& code, double rate) {
        // Does what the picker leaves behind, on both the controls and the record. LogPrimeLog
        // takes the first two characters, so "70.00.024" gives "70". RefreshLineControls(n) then
        // makes n current and opens its amount fields; a line without an account keeps them
        // closed.
        line(n).edLogCode->setText(code);
        line(n).edLogDescr->setText(u8("Λογαριασμός ") + code);
        line(n).edFPAValue->setValue(rate);
        doc().line(n).LogCode = code;
        doc().line(n).LogPrimeLog = code.left(2);
        w->RefreshLineControls(n);
    }
    void setNet(int n, double net) {
        // Calls the net's exit slot directly, as leaving the field does. At rate 24, a net of 100
        // gives VAT 24,00 and gross 124,00, and the document totals are summed again.
        line(n).edKathariAxia->setValue(net);
        w->KathariExit(n);
    }
    bool press(int n, QWidget* control, int key) {
        // Sends a bare key press with no modifiers straight to lineKeyPress, bypassing any event
        // filter. The result tells whether the window handled the key; F1 in the activity code,
        // for example, returns false.
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
        return w->lineKeyPress(n, control, &ev);
    }
    // Codes of lines 1..count.
    QStringList codes(int count) {
        // Empty strings stand for lines without an account, so lists can be compared after lines
        // move.
        QStringList out;
        for (int n = 1; n <= count; ++n) out << line(n).edLogCode->text();
        return out;
    }
    // Texts as displayed, with the window's grouping and decimals, for example "1.000,00".
    QStringList nets(int count) {
        QStringList out;
        for (int n = 1; n <= count; ++n) out << line(n).edKathariAxia->text();
        return out;
    }
    // Net, VAT and gross of the document in that order; all three are empty once no line has an
    // amount.
    QStringList totals() { return {w->edKathariAxia->text(), w->edAxiaFpa->text(), w->edTotalAxia->text()}; }

    // Answers the account picker with the row of that code on the given page.
    void answerPicker(const QString& code, int page, int expectedPage, const QString& firstTab) {
        // The handler runs at the picker's next showing. It checks the page the picker opened on
        // and its first tab's caption, then switches to `page` (0 is sgLogs, any other page is
        // sgTaxis). It selects the row whose first column equals the code, keeping the last match
        // if there are several, and confirms it. If no row matches, the current row stays and the
        // expectation fails.
        test::dialogs().modals.enqueue([=](QDialog& d) {
            auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
            EXPECT_EQ(p.pcLogs->currentIndex(), expectedPage);
            EXPECT_EQ(p.pcLogs->tabText(0), firstTab);
            p.pcLogs->setCurrentIndex(page);
            StringGrid* g = page == 0 ? p.sgLogs : p.sgTaxis;
            for (int r = g->fixedRows(); r < g->rowCount(); ++r)
                if (g->cell(0, r) == code) g->setRow(r);
            EXPECT_EQ(g->cell(0, g->row()), code);
            p.btSelectClick();
            return p.result();
        });
    }
};

// Object names are the control name plus the line number. lineOf maps any control of a line back
// to that line, and returns 0 for the document's own total fields.
TEST_F(EntryLines, LineAreaHasItsControlsAndCaptions) {
    for (int n : {1, 7, 20}) {
        const QString num = QString::number(n);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("AA") + num), line(n).AA);
        EXPECT_EQ(line(n).AA->text(), num);
        EXPECT_EQ(w->findChild<TEditReal*>(QStringLiteral("edKathariAxia") + num), line(n).edKathariAxia);
        EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cbExeresiFPA") + num), line(n).cbExeresiFPA);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edMSKKCode") + num), line(n).edMSKKCode);
        EXPECT_EQ(w->lineOf(line(n).edTotalAxia), n);
        EXPECT_EQ(w->lineOf(line(n).cbFPA), n);
    }
    EXPECT_EQ(w->lineOf(w->edTotalAxia), 0);
    EXPECT_EQ(line(4).AA->toolTip(), u8("Μπλε = Συμμετέχει στην ΜΥΦ / Κόκκινο = Δεν Συμμετέχει στην ΜΥΦ"));
    EXPECT_FALSE(line(4).edFPAValue->isEnabled());
    EXPECT_TRUE(line(4).edLogCode->isReadOnly() && line(4).edLogDescr->isReadOnly());

    // Compared entry by entry, duplicates included. The stored exemption is the index in this
    // list; index 13 reads "άρθρο 27.1γ", as ReadDocumentFromControlsFillsTheSlots checks.
    const QStringList exemptions = {
        u8(" ----------"), u8("άρθρο  3"), u8("άρθρο  5"), u8("άρθρο 13"), u8("άρθρο 14"), u8("άρθρο 16"),
        u8("άρθρο 19"), u8("άρθρο 22"), u8("άρθρο 24"), u8("άρθρο 25"), u8("άρθρο 26"), u8("άρθρο 27"),
        u8("άρθρο 27"), u8("άρθρο 27.1γ"), u8("άρθρο 28"), u8("άρθρο 39"), u8("άρθρο 39α"), u8("άρθρο 40"),
        u8("άρθρο 41"), u8("άρθρο 47"), u8("άρθρο 43"), u8("άρθρο 44"), u8("άρθρο 45"), u8("άρθρο 46"),
        u8("άρθρο  6"), u8("1029/95"), u8("1167/15"), u8("Λοιπές")};
    QStringList entries, choices;
    for (int i = 0; i < line(9).cbExeresiFPA->count(); ++i) entries << line(9).cbExeresiFPA->itemText(i);
    for (int i = 0; i < line(9).cbFPA->count(); ++i) choices << line(9).cbFPA->itemText(i);
    EXPECT_EQ(entries, exemptions);
    EXPECT_EQ(choices, (QStringList{QStringLiteral("NAI"), QStringLiteral("OXI")}));  // Latin letters
    EXPECT_EQ(line(9).cbFPA->currentIndex(), 0);
    EXPECT_EQ(line(9).cbExeresiFPA->currentIndex(), 0);
    // The exemption combo stays hidden on a line with no account.
    EXPECT_TRUE(line(9).cbExeresiFPA->isHidden());

    QStringList heads;
    // The number labels are children of pnEidh too, so the heads are checked with contains rather
    // than equality.
    for (const QLabel* l : w->pnEidh->findChildren<QLabel*>()) heads << l->text();
    for (const char* h : {"A/A", "Κωδικός Λογαριασμού", "Περιγραφή Λογαριασμού", "Φ.Π.Α.", "Καθαρή Αξία", "Αξία ΦΠΑ",
                          "Μεικτή Αξία", "Κ.Α.Δ.", "Κατηγορία Χαρακτηρισμού", "Τύπος Χαρακτηρισμού", "Εξαίρεση ΦΠΑ"})
        EXPECT_TRUE(heads.contains(u8(h))) << h;
    EXPECT_EQ(w->pnMSKKAKat->objectName(), QStringLiteral("pnMSKKAKat"));

    QStringList commands;
    // Order matters here: the menu is compared as objectName=text pairs in the order it shows
    // them.
    for (const QAction* a : w->pmEdit->actions()) commands << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(commands, (QStringList{u8("miInsert=Εισαγωγή Γραμμής"), u8("miCopy=Αντιγραφή Γραμμής"),
                                     u8("miPaste=Επικόληση Γραμμής"), u8("miClear=Καθαρισμός Γραμμής"),
                                     u8("miDelete=Διαγραφή Γραμμής")}));

    EXPECT_EQ(w->rgPayType->title(), u8("Τρόπος Εξόφλησης"));
    ASSERT_EQ(w->rgPayType->count(), 2);
    EXPECT_EQ(w->rgPayType->button(0)->text(), u8("Μετρητά"));
    EXPECT_EQ(w->rgPayType->button(1)->text(), u8("Με Πίστωση"));
    // The cash button is the default; ReadDocumentFromControlsFillsTheSlots stores button index 1
    // as PayType 2.
    EXPECT_EQ(w->rgPayType->ItemIndex(), 0);
    // The document totals are read-only and outside the tab order, so only the line exits change
    // them.
    for (TEditReal* t : {w->edKathariAxia, w->edAxiaFpa, w->edTotalAxia}) {
        EXPECT_TRUE(t->isReadOnly());
        EXPECT_FALSE(t->focusPolicy() & Qt::TabFocus);
    }
    for (QLabel* euro : {w->lbEuro1, w->lbEuro2, w->lbEuro3}) EXPECT_EQ(euro->text(), u8("€"));
    EXPECT_TRUE(w->gbeForos->isHidden());
}

// Each PickLineAccount call takes one queued answer. An income type (ParType 1) opens the picker
// on page 0 under the income-accounts caption.
TEST_F(EntryLines, PickedAccountsAndTypedNetsMakeTheTotals) {
    showActive();
    answerPicker(QStringLiteral("70.00.024"), 0, 0, u8("Λογαριασμοί Εσόδων"));
    w->PickLineAccount(1);
    answerPicker(QStringLiteral("70.00.013"), 0, 0, u8("Λογαριασμοί Εσόδων"));
    w->PickLineAccount(2);
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    // Picking 70.00.013 fills the record's type, groups and VAT category, shows rate 13,00, and
    // moves the focus on to the line's net.
    const KinisiRec& s = doc().line(2);
    EXPECT_EQ(s.LogType, 1);
    EXPECT_EQ(s.LogPrimeLog.str(), QStringLiteral("70"));
    EXPECT_EQ(s.LogSecLog.str(), QStringLiteral("00"));
    EXPECT_EQ(s.LogFPAType, 1);
    EXPECT_EQ(s.LogFPAKat, 2);
    EXPECT_EQ(line(2).edFPAValue->text(), QStringLiteral("13,00"));
    EXPECT_FALSE(line(2).edLogDescr->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), line(2).edKathariAxia);

    // Typed nets, each computed when its field is left.
    line(1).edKathariAxia->setFocus();
    QTest::keyClicks(line(1).edKathariAxia, QStringLiteral("100"));
    line(2).edKathariAxia->setFocus();
    QTest::keyClicks(line(2).edKathariAxia, QStringLiteral("50"));
    line(1).edLogCode->setFocus();

    EXPECT_EQ(line(1).edAxiaFPA->text(), QStringLiteral("24,00"));
    EXPECT_EQ(line(1).edTotalAxia->text(), QStringLiteral("124,00"));
    EXPECT_EQ(line(2).edAxiaFPA->text(), QStringLiteral("6,50"));
    EXPECT_EQ(line(2).edTotalAxia->text(), QStringLiteral("56,50"));
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("150,00"), QStringLiteral("30,50"), QStringLiteral("180,50")}));
    for (QLabel* euro : {w->lbEuro1, w->lbEuro2, w->lbEuro3}) EXPECT_FALSE(euro->isHidden());
    // Typing marks the document modified.
    EXPECT_TRUE(w->Modified);
}

TEST_F(EntryLines, AccountPickerRefusesWithoutCounterpartyTypeOrDate) {
    // The counterparty goes into the control, the rest into the record. Two spaces count as no
    // counterparty. With NoSyn set, a missing counterparty is allowed, so the missing type is what
    // gets reported. In each case exactly one message is expected.
    const struct {
        const char* afm;
        bool noSyn;
        const char* type;
        const char* date;
        QString message;
    } cases[] = {
        {"", false, "ΤΠ", "15/03/2024", lines::msg::noCounterparty()},
        {"  ", false, "ΤΠ", "15/03/2024", lines::msg::noCounterparty()},
        {"", true, "", "15/03/2024", lines::msg::noDocumentType()},
        {"094019245", false, "ΤΠ", "", lines::msg::noDocumentDate()},
    };
    for (const auto& c : cases) {
        messages().clear();
        w->edCustAFM->setText(QString::fromLatin1(c.afm));
        doc().NoSyn = c.noSyn;
        doc().ParCatType = u8(c.type);
        doc().ParDate = QString::fromLatin1(c.date);
        w->PickLineAccount(3);  // no picker may open
        EXPECT_EQ(messages(), QStringList{c.message}) << c.afm << c.type << c.date;
        EXPECT_TRUE(line(3).edLogCode->text().isEmpty());
        EXPECT_FALSE(line(3).sbLogCode->isHidden());  // the lines are refreshed for line 3
    }
}

TEST_F(EntryLines, TypeWithoutOrdinaryGroupsOffersTheTaxOnlyAccounts) {
    // A purchase of type ΤΑ. Both cases leave the type without an ordinary group, so the picker is
    // expected to open on page 1, sgTaxis, under the expense-accounts caption.
    doc().ParType = 2;
    doc().ParCatType = u8("ΤΑ");
    const struct {
        const char* what;
        std::array<TypeGroup, 1> groups;
    } cases[] = {
        {"no allowed groups", {TypeGroup{}}},
        {"only groups below 10", {TypeGroup{QStringLiteral("08"), QStringLiteral("00")}}},
    };
    for (const auto& c : cases) {
        w->TypeGroups = {};
        w->TypeGroups[0] = c.groups[0];
        // The slot is reset so the second case cannot pass on what the first one stored.
        doc().line(4) = KinisiRec();
        answerPicker(QStringLiteral("08.00.024"), 1, 1, u8("Λογαριασμοί Εξόδων"));
        w->PickLineAccount(4);
        const KinisiRec& s = doc().line(4);
        EXPECT_EQ(line(4).edLogCode->text(), QStringLiteral("08.00.024")) << c.what;
        EXPECT_EQ(line(4).edFPAValue->text(), QStringLiteral("24,00")) << c.what;
        // A tax-only account is stored as LogType 3, with the tax flags and codes that the pick
        // fills in.
        EXPECT_EQ(s.LogType, 3) << c.what;
        EXPECT_EQ(s.TaxisType, 0);
        EXPECT_TRUE(s.TaxisFPAPer);
        EXPECT_EQ(s.TaxisFPAPerCode.str(), QStringLiteral("303"));
        EXPECT_FALSE(s.TaxisFPAEka);
        EXPECT_TRUE(s.TaxisE3);
        EXPECT_EQ(s.TaxisE3Code.str(), QStringLiteral("106"));
        EXPECT_EQ(s.TaxisE3Prosimo.str(), QStringLiteral("+"));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntryLines, TypedTotalAndVatFollowTheLineRules) {
    setAccount(1, QStringLiteral("70.00.024"), 24);
    // A typed gross of 124 at 24% is split back into net 100,00 and VAT 24,00.
    line(1).edTotalAxia->setValue(124);
    w->meiktiAxiaExit(1);
    EXPECT_EQ(line(1).edKathariAxia->text(), QStringLiteral("100,00"));
    EXPECT_EQ(line(1).edAxiaFPA->text(), QStringLiteral("24,00"));
    EXPECT_EQ(totals().last(), QStringLiteral("124,00"));

    line(1).edTotalAxia->setValue(120);  // lowered: the line is emptied
    w->meiktiAxiaExit(1);
    EXPECT_EQ(nets(1), QStringList{QString()});
    EXPECT_EQ(line(1).edTotalAxia->text(), QString());
    EXPECT_EQ(totals(), (QStringList{QString(), QString(), QString()}));

    line(1).edAxiaFPA->setValue(5);  // VAT without a net
    w->AxiaFPAExit(1);
    EXPECT_EQ(line(1).edAxiaFPA->text(), QString());
    setNet(1, 100);
    // A typed VAT on a net of 100 is kept as typed, not recomputed: 23 gives gross 123,00.
    line(1).edAxiaFPA->setValue(23);
    w->AxiaFPAExit(1);
    EXPECT_EQ(line(1).edTotalAxia->text(), QStringLiteral("123,00"));
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("100,00"), QStringLiteral("23,00"), QStringLiteral("123,00")}));
}

TEST_F(EntryLines, SpecialTaxesComeFromTheLinesThatBearThem) {
    const eforoi::SpecialTaxRec inside = tax(u8("ΦΟΡΟΣ ΜΕΣΑ"), 20, 3);
    const eforoi::SpecialTaxRec onNet = tax(u8("ΤΕΛΟΣ"), 10, 1);
    const eforoi::SpecialTaxRec second = tax(u8("ΔΕΥΤΕΡΟΣ"), 5, 2);
    for (const auto& t : {inside, onNet, second}) eforoi::saveTax(co.db(), t, false);
    setAccount(1, QStringLiteral("70.00.024"), 24);
    setAccount(2, QStringLiteral("70.00.024"), 24);
    doc().line(1).CalcEForo = 1;
    setNet(2, 1000);  // not a base of the taxes

    const struct {
        QString first, second;
        QString amount1, amount2;
    } cases[] = {
        {inside.ForosDescr, {}, QStringLiteral("20,00"), QString()},
        {onNet.ForosDescr, second.ForosDescr, QStringLiteral("12,00"), QStringLiteral("6,00")},  // p2 of the second
        {u8("ΑΓΝΩΣΤΟΣ"), second.ForosDescr, QStringLiteral("12,00"), QStringLiteral("6,00")},   // unchanged
    };
    // Cases run in order, so the third one starts from the amounts the second one left.
    for (const auto& c : cases) {
        w->lbEForosDescr->setText(c.first);
        w->lbEForosDescr2->setText(c.second);
        setNet(1, 120);
        EXPECT_EQ(w->edEForosPoso->text(), c.amount1) << test::str(c.first);
        EXPECT_EQ(w->edEForosPoso2->text(), c.amount2) << test::str(c.first);
    }
}

TEST_F(EntryLines, RefreshShowsTheColumnsTheAccountsAllow) {
    const struct {
        const char* what;
        int parType;
        const char* code;
        bool foreign;
        const char* code019;
        const char* extraCaption;  // nullptr: the extra column is hidden
        bool edMSKK, cbFPA, sbMSKK, vatEnabled;
    } cases[] = {
        {"income", 1, "70.00.024", false, "2", nullptr, false, false, true, true},
        {"income without VAT", 1, "70.00.000", false, "2", nullptr, false, false, true, false},
        {"purchase, Greek supplier", 2, "20.00.024", false, "2", nullptr, false, false, true, true},
        {"purchase abroad", 2, "20.00.024", true, "2", "Πραγματική Αξία", true, false, true, true},
        {"purchase abroad, book category 1", 2, "20.00.024", true, "1", nullptr, false, false, true, true},
        {"expense with VAT", 2, "64.00.024", false, "2", "Εκπιπτώμενο Φ.Π.Α.", false, true, false, true},
        {"expense without VAT", 2, "64.00.000", false, "2", nullptr, false, false, false, false},
    };
    for (const auto& c : cases) {
        doc().ParType = c.parType;
        w->ForeignCounterparty = c.foreign;
        co.session().CurrentCompany.Code019 = QString::fromLatin1(c.code019);
        setAccount(1, QString::fromLatin1(c.code), 24);
        w->RefreshLineControls(1);
        EXPECT_EQ(!w->pnMSKK->isHidden(), c.extraCaption != nullptr) << c.what;
        EXPECT_EQ(w->lbMSKK->text(), c.extraCaption ? u8(c.extraCaption) : QString()) << c.what;
        EXPECT_EQ(!line(1).edMSKK->isHidden(), c.edMSKK) << c.what;
        EXPECT_EQ(!line(1).cbFPA->isHidden(), c.cbFPA) << c.what;
        EXPECT_EQ(!line(1).sbMSKK->isHidden(), c.sbMSKK) << c.what;
        EXPECT_EQ(line(1).edAxiaFPA->isEnabled(), c.vatEnabled) << c.what;
        EXPECT_TRUE(line(1).edKathariAxia->isEnabled());
        EXPECT_FALSE(line(2).edKathariAxia->isEnabled() || line(2).edAxiaFPA->isEnabled() ||
                     line(2).edTotalAxia->isEnabled());
    }

    // Only the current line's picker buttons; line 1's account button when there is none.
    doc().ParType = 1;
    w->RefreshLineControls(0);
    for (int n = 1; n <= kMaxLines; ++n) {
        EXPECT_EQ(!line(n).sbLogCode->isHidden(), n == 1) << n;
        EXPECT_TRUE(line(n).sbMSKK->isHidden()) << n;
    }
    w->RefreshLineControls(7);
    for (int n = 1; n <= kMaxLines; ++n) {
        EXPECT_EQ(!line(n).sbLogCode->isHidden(), n == 7) << n;
        EXPECT_EQ(!line(n).sbMSKK->isHidden(), n == 7) << n;
        const QColor back = n == 7 ? kInfo : kCream;
        for (QWidget* f : {static_cast<QWidget*>(line(n).edLogCode), static_cast<QWidget*>(line(n).edLogDescr),
                           static_cast<QWidget*>(line(n).edTotalAxia), static_cast<QWidget*>(line(n).edMSKKCode)})
            EXPECT_EQ(f->palette().color(QPalette::Base), back) << n << " " << test::str(f->objectName());
        EXPECT_EQ(line(n).AA->palette().color(QPalette::Window), kCream) << n;
    }
}

TEST_F(EntryLines, AmountsOfACreditTypeAreRed) {
    const struct {
        const char* type;
        QColor color;
    } cases[] = {{"ΠΤ", kRed}, {"ΤΠ", QColor(Qt::black)}, {"ΑΓΝΩΣΤΟ", QColor(Qt::black)}};  // unknown: unchanged
    // Cases run in order, each starting from the colours the previous case left; the first and
    // last lines are checked.
    for (const auto& c : cases) {
        doc().ParCatType = u8(c.type);
        w->ColorAmountsBySign();
        for (int n : {1, 20})
            for (QWidget* f : {line(n).edKathariAxia, line(n).edAxiaFPA, line(n).edTotalAxia})
                EXPECT_EQ(f->palette().color(QPalette::Text), c.color) << c.type << " " << n;
    }
}

TEST_F(EntryLines, AutomaticNetOnlyFromTheThirdLine) {
    showActive();
    for (int n : {1, 2, 3, 4, 20}) setAccount(n, QStringLiteral("70.00.024"), 24);
    setNet(1, 1000);
    setNet(2, 300);
    setNet(3, 200);

    EXPECT_TRUE(press(1, line(1).edKathariAxia, Qt::Key_F8));
    EXPECT_TRUE(press(2, line(2).edLogCode, Qt::Key_F8));
    EXPECT_EQ(nets(4), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("300,00"), QStringLiteral("200,00"), QString()}));

    // Line 20 takes its net and keeps the focus: there is no line after it.
    line(20).edKathariAxia->setFocus();
    press(20, line(20).edKathariAxia, Qt::Key_F8);
    // Worked: 500,00 equals 1000 − 300 − 200.
    EXPECT_EQ(line(20).edKathariAxia->text(), QStringLiteral("500,00"));
    EXPECT_EQ(QApplication::focusWidget(), line(20).edKathariAxia);
    setNet(20, 0);

    line(4).edLogCode->setFocus();
    press(4, line(4).edLogCode, Qt::Key_F8);
    EXPECT_EQ(line(4).edKathariAxia->text(), QStringLiteral("500,00"));
    EXPECT_EQ(line(4).edAxiaFPA->text(), QStringLiteral("120,00"));
    EXPECT_EQ(line(4).edTotalAxia->text(), QStringLiteral("620,00"));
    EXPECT_EQ(QApplication::focusWidget(), line(5).edLogCode);
    EXPECT_EQ(totals().first(), QStringLiteral("2.000,00"));
}

TEST_F(EntryLines, LineKeysMoveTheFocusAndOpenThePicker) {
    showActive();
    setAccount(1, QStringLiteral("70.00.024"), 24);
    setAccount(2, QStringLiteral("70.00.000"), 0);
    const struct {
        int line;
        QWidget* from;
        int key;
        QWidget* to;
    } cases[] = {
        {1, line(1).edLogCode, Qt::Key_Return, line(1).edLogDescr},
        {1, line(1).edLogDescr, Qt::Key_Down, line(1).edKathariAxia},
        {1, line(1).edKathariAxia, Qt::Key_Up, line(1).edLogDescr},
        {1, line(1).edTotalAxia, Qt::Key_Enter, line(1).edMSKKCode},
        {1, line(1).edMSKKCode, Qt::Key_Down, line(2).edLogCode},
        {2, line(2).edKathariAxia, Qt::Key_Return, line(2).edTotalAxia},  // no VAT at rate "000"
        {1, line(1).edAxiaFPA, Qt::Key_PageDown, line(1).edAxiaFPA},     // line 2's VAT is closed
        {1, line(1).edTotalAxia, Qt::Key_PageDown, line(2).edTotalAxia},
        {2, line(2).edKathariAxia, Qt::Key_PageUp, line(1).edKathariAxia},
        {2, line(2).edKathariAxia, Qt::Key_PageDown, line(2).edKathariAxia},  // line 3 has no account
    };
    for (const auto& c : cases) {
        c.from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.from) << test::str(c.from->objectName());
        EXPECT_TRUE(press(c.line, c.from, c.key)) << test::str(c.from->objectName());
        EXPECT_EQ(QApplication::focusWidget(), c.to) << test::str(c.from->objectName()) << " " << c.key;
    }

    // Enter in the empty account field of the current line opens the account picker.
    line(3).edLogCode->setFocus();
    ASSERT_FALSE(line(3).sbLogCode->isHidden());
    bool opened = false;
    test::dialogs().modals.enqueue([&opened](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(press(3, line(3).edLogCode, Qt::Key_Down));
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::focusWidget(), line(3).edLogCode);
    EXPECT_TRUE(messages().isEmpty());

    // F3 in the activity code opens the activity picker, whatever the line's account.
    opened = false;
    test::dialogs().modals.enqueue([&opened](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(press(2, line(2).edMSKKCode, Qt::Key_F3));
    EXPECT_TRUE(opened);
    // F1 is not a key of the activity code, so lineKeyPress reports it as not handled.
    EXPECT_FALSE(press(2, line(2).edMSKKCode, Qt::Key_F1));
}

TEST_F(EntryLines, F12TogglesListParticipation) {
    setAccount(1, QStringLiteral("70.00.024"), 24);
    setNet(1, 10);
    // Modified is cleared first, so the final check proves that F12 sets it.
    w->Modified = false;
    const struct {
        QWidget* control;
        int goToMyf;
        QString message;
        QColor aa;
    } cases[] = {
        {line(1).edLogCode, 2, lines::msg::lineNotInLists(), kRed},
        {line(1).edKathariAxia, 1, lines::msg::lineInLists(), kCream},
        {line(1).edLogDescr, 2, lines::msg::lineNotInLists(), kRed},
    };
    // Starting from 1, each F12 flips GoToMYF between 1 and 2 in whichever control of the line it
    // is pressed. It posts the matching message and paints the number label kRed for 2 or kCream
    // for 1.
    for (const auto& c : cases) {
        messages().clear();
        EXPECT_TRUE(press(1, c.control, Qt::Key_F12));
        EXPECT_EQ(doc().line(1).GoToMYF, c.goToMyf);
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(line(1).AA->palette().color(QPalette::Window), c.aa);
    }
    EXPECT_TRUE(w->Modified);

    // A line without account, or an empty amount, says nothing.
    messages().clear();
    press(2, line(2).edLogCode, Qt::Key_F12);
    line(1).edAxiaFPA->setValue(0);
    press(1, line(1).edAxiaFPA, Qt::Key_F12);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(doc().line(2).GoToMYF, 1);
}

TEST_F(EntryLines, LineCommandsMoveCopyAndClearLines) {
    const QString a = QStringLiteral("70.00.024"), b = QStringLiteral("70.00.013"), c = QStringLiteral("70.00.006");
    setAccount(1, a, 24);
    setAccount(2, b, 13);
    setAccount(3, c, 6);
    setNet(1, 100);
    setNet(2, 200);
    setNet(3, 300);
    line(2).cbFPA->setCurrentIndex(1);
    doc().line(2).GoToMYF = 2;

    // The pop-up menu of a number label chooses the line.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), line(2).AA->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(line(2).AA, &menu);
    EXPECT_EQ(w->SelectedLine, 2);
    w->pmEdit->hide();
    EXPECT_FALSE(w->miPaste->isEnabled());
    EXPECT_EQ(w->miInsert->text(), u8("Εισαγωγή Γραμμής"));
    EXPECT_EQ(w->miPaste->text(), u8("Επικόληση Γραμμής"));

    w->miInsert->trigger();
    EXPECT_EQ(codes(5), (QStringList{a, QString(), b, c, QString()}));
    EXPECT_EQ(nets(4), (QStringList{QStringLiteral("100,00"), QString(), QStringLiteral("200,00"), QStringLiteral("300,00")}));
    EXPECT_EQ(line(3).cbFPA->currentIndex(), 1);
    EXPECT_EQ(doc().line(2).GoToMYF, 1);
    EXPECT_EQ(doc().line(3).GoToMYF, 2);
    EXPECT_EQ(totals().first(), QStringLiteral("600,00"));
    EXPECT_FALSE(line(2).edKathariAxia->isEnabled());  // the moved lines are open at once
    EXPECT_TRUE(line(4).edKathariAxia->isEnabled());

    w->miDelete->trigger();  // line 2 again
    EXPECT_EQ(codes(4), (QStringList{a, b, c, QString()}));
    EXPECT_EQ(doc().line(2).GoToMYF, 2);
    EXPECT_EQ(doc().line(20).GoToMYF, 1);
    EXPECT_EQ(w->SelectedLine, 20);

    w->SelectedLine = 1;
    w->miCopy->trigger();
    EXPECT_TRUE(w->miPaste->isEnabled());
    w->SelectedLine = 5;
    w->miPaste->trigger();
    EXPECT_EQ(codes(5), (QStringList{a, b, c, QString(), a}));
    EXPECT_EQ(line(5).edTotalAxia->text(), QStringLiteral("124,00"));
    EXPECT_EQ(totals().first(), QStringLiteral("700,00"));

    w->SelectedLine = 1;
    w->miClear->trigger();
    EXPECT_EQ(codes(5), (QStringList{QString(), b, c, QString(), a}));
    EXPECT_EQ(totals().first(), QStringLiteral("600,00"));

    w->SelectedLine = 2;
    // An insert empties the copied line, so Paste is off again.
    w->miInsert->trigger();
    EXPECT_FALSE(w->miPaste->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntryLines, InsertIsRefusedWhileLine20IsInUse) {
    setAccount(1, QStringLiteral("70.00.024"), 24);
    setAccount(20, QStringLiteral("70.00.013"), 13);
    setNet(1, 10);
    setNet(20, 20);
    w->SelectedLine = 1;
    w->miInsert->trigger();
    EXPECT_EQ(messages(), QStringList{u8("Η γραμμή 20 χρησιμοποιείται. Η εισαγωγή γραμμής δεν είναι εφικτή.")});
    EXPECT_EQ(codes(2), (QStringList{QStringLiteral("70.00.024"), QString()}));
    EXPECT_EQ(line(20).edLogCode->text(), QStringLiteral("70.00.013"));
    EXPECT_EQ(line(20).edKathariAxia->text(), QStringLiteral("20,00"));
}

// Whether the line edit shows all of its text: the text's advance fits inside the frame and the
// edit's own margins.
bool showsWhole(const QLineEdit* e) {
    // Worked: a text advance of 280 with a frame of 1 needs a width of at least 280 + 2 + 4 = 286.
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    return e->fontMetrics().horizontalAdvance(e->text()) + 2 * frame + 4 <= e->width();
}

TEST_F(EntryLines, LongAccountDescriptionsShowWholeOnEveryLineAndTheHeadsFollow) {
    const int least = line(5).edLogDescr->width();
    ASSERT_GE(least, 300);  // the window's own width stays the least
    // A stored document with two long descriptions, then a third one as the picker leaves it.
    const QString long1 = u8("ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΜΑΤΩΝ ΕΣΩΤΕΡΙΚΟΥ ΑΠΟ ΥΠΟΚΕΙΜΕΝΟΥΣ ΣΕ ΦΠΑ ( με ΦΠΑ 24% )");
    const QString long2 = u8("ΠΑΡΟΧΗ ΥΠΗΡΕΣΙΩΝ ΣΕ ΠΕΛΑΤΕΣ ΤΗΣ ΕΥΡΩΠΑΪΚΗΣ ΕΝΩΣΗΣ ΧΩΡΙΣ ΦΠΑ ΑΡΘΡΟ 14 ( με ΦΠΑ 0% )");
    doc().line(1).LogCode = QStringLiteral("20.00.024");
    doc().line(1).LogDescr = long1;
    doc().line(2).LogCode = QStringLiteral("70.04.000");
    doc().line(2).LogDescr = long2;
    // Loads the stored lines into the controls, then refreshes with no line current. processEvents
    // lets the layout apply the new widths before they are measured.
    w->ShowLinesFromRecord();
    w->RefreshLineControls(0);
    w->show();
    QApplication::processEvents();
    for (int n : {1, 2}) {
        EXPECT_EQ(line(n).edLogDescr->text(), n == 1 ? long1 : long2);
        EXPECT_TRUE(showsWhole(line(n).edLogDescr)) << n << ": " << line(n).edLogDescr->width() << " for "
                                                    << line(n).edLogDescr->fontMetrics().horizontalAdvance(line(n).edLogDescr->text());
        EXPECT_TRUE(showsWhole(line(n).edLogCode)) << n;
    }
    // Every line of the column is as wide, and so is its head, so that the column stays straight.
    const int width = line(2).edLogDescr->width();
    EXPECT_GT(width, least);
    EXPECT_EQ(line(1).edLogDescr->width(), width);
    EXPECT_EQ(line(20).edLogDescr->width(), width);
    EXPECT_EQ(w->LineHeads[2]->width(), width);
    EXPECT_EQ(w->LineHeads[2]->text(), u8("Περιγραφή Λογαριασμού"));
    EXPECT_EQ(line(1).edLogDescr->mapTo(w.get(), QPoint()).x(), w->LineHeads[2]->mapTo(w.get(), QPoint()).x());

    // A longer one picked on line 3 widens the column again.
    const QString long3 = long2 + u8(" ΚΑΙ ΛΟΙΠΑ");
    line(3).edLogDescr->setText(long3);
    line(3).edLogCode->setText(QStringLiteral("70.04.000"));
    w->RefreshLineControls(3);
    QApplication::processEvents();
    for (int n : {1, 2, 3}) EXPECT_TRUE(showsWhole(line(n).edLogDescr)) << n;
    EXPECT_GT(line(1).edLogDescr->width(), width);
    // The heads move with their columns at once.
    for (int c : {2, 3, 11})
        EXPECT_EQ(w->LineHeads[size_t(c)]->mapTo(w.get(), QPoint()).x(),
                  (c == 2 ? line(1).edLogDescr : c == 3 ? static_cast<QWidget*>(line(1).edFPAValue)
                                                        : static_cast<QWidget*>(line(1).cbExeresiFPA))
                      ->mapTo(w.get(), QPoint()).x())
            << c;
    EXPECT_EQ(w->LineHeads[2]->width(), line(1).edLogDescr->width());

    // Emptied lines give the column back its own width.
    w->ClearLines();
    EXPECT_EQ(line(1).edLogDescr->width(), least);
}

TEST_F(EntryLines, ReadDocumentFromControlsFillsTheSlots) {
    setAccount(1, QStringLiteral("64.00.024"), 24);
    setAccount(3, QStringLiteral("70.00.013"), 13);
    // A description of 120 characters is stored cut to 100.
    line(1).edLogDescr->setText(QString(120, QLatin1Char('D')));
    setNet(1, 100);
    setNet(3, 50);
    line(1).cbFPA->setCurrentIndex(1);
    line(3).cbExeresiFPA->setCurrentIndex(13);
    line(3).edMSKKCode->setText(QStringLiteral("47.11"));
    line(3).edMSKK->setValue(1.5);
    doc().line(2).KinisiNbr = 7;  // a line that was emptied
    doc().line(2).LogCode = QStringLiteral("stale");
    doc().line(3).EidosKinisis = QStringLiteral("ΑΒΓ@@@10");
    w->rgPayType->setItemIndex(1);
    w->lbEForosDescr->setText(QStringLiteral("Φ"));
    ASSERT_EQ(line(3).cbExeresiFPA->itemText(13), u8("άρθρο 27.1γ"));

    // Worked totals: net 100 + 50 = 150, VAT 24 + 6,50 = 30,50, gross 180,50. KinisiNbr becomes
    // the line number for lines with an account (1 and 3) and 0 for all others. cbFPA index 1 is
    // stored as EkpFPA 1.
    w->ReadDocumentFromControls();
    const ParastatRec& d = doc();
    EXPECT_EQ(d.CustAFM.str(), QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
    EXPECT_EQ(d.KathariAxia, 150);
    EXPECT_EQ(d.AxiaFPA, 30.5);
    EXPECT_EQ(d.TotalAxia, 180.5);
    EXPECT_EQ(d.PayType, 2);
    EXPECT_EQ(d.EForosDescr.str(), QStringLiteral("Φ"));
    EXPECT_EQ(d.line(1).KinisiNbr, 1);
    EXPECT_EQ(d.line(1).LogDescr.size(), 100);
    EXPECT_EQ(d.line(1).EkpFPA, 1);
    EXPECT_EQ(d.line(1).AxiaFPA, 24);
    EXPECT_EQ(d.line(2).KinisiNbr, 0);
    EXPECT_EQ(d.line(3).KinisiNbr, 3);
    EXPECT_EQ(d.line(3).LogCode.str(), QStringLiteral("70.00.013"));
    EXPECT_EQ(d.line(3).FPAValue, 13);
    EXPECT_EQ(d.line(3).TotalAxia, 56.5);
    EXPECT_EQ(d.line(3).ExeresiFPA, 13);
    EXPECT_EQ(d.line(3).MSKKCode.str(), QStringLiteral("47.11"));
    EXPECT_EQ(d.line(3).MSKK, 1.5);
    EXPECT_EQ(d.line(3).EidosKinisis.str(), u8("ΑΒΓ@@@10"));  // not a control: kept
    for (int n = 4; n <= kMaxLines; ++n) EXPECT_EQ(d.line(n).KinisiNbr, 0) << n;

    // The line commands' copy empties a line without account and gives it the type's default.
    w->TypeMyfDefault = 2;
    w->ReadLinesFromControls();
    EXPECT_TRUE(doc().line(2).LogCode.isEmpty());
    EXPECT_EQ(doc().line(2).GoToMYF, 2);
    EXPECT_EQ(doc().line(3).EidosKinisis.str(), u8("ΑΒΓ@@@10"));

    // Clearing the lines empties slots and controls, and closes what the accounts opened.
    doc().ParType = 2;
    w->RefreshLineControls(1);
    ASSERT_FALSE(line(1).cbFPA->isHidden() || w->lbEuro1->isHidden());
    w->ClearLines();
    EXPECT_EQ(codes(3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(line(1).cbFPA->currentIndex(), 0);
    EXPECT_EQ(line(3).cbExeresiFPA->currentIndex(), 0);
    EXPECT_TRUE(doc().line(3).EidosKinisis.isEmpty());
    EXPECT_EQ(doc().line(3).GoToMYF, 2);
    EXPECT_EQ(totals(), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(line(1).edKathariAxia->isEnabled());
    EXPECT_TRUE(line(1).cbFPA->isHidden());
    EXPECT_TRUE(w->lbEuro1->isHidden());
}

class EntryLineItems : public EntryLines {
protected:
    void SetUp() override {
        EntryLines::SetUp();
        for (const auto& [code, descr] : {std::pair{"ΠΕΤΡ-01", "Πετρέλαιο θέρμανσης"}, std::pair{"ΑΒΓ", "Άλλο είδος"},
                                          std::pair{"DSL", "Diesel κίνησης"}})
            ASSERT_TRUE(items::insertItem(co.db(), item(u8(code), u8(descr))).ok);
        ASSERT_TRUE(items::insertItem(co.db(), item(QString(47, QLatin1Char('K')), QStringLiteral("long"))).ok);
        setAccount(1, QStringLiteral("70.00.024"), 24);
    }

    // The first list entry whose code, as listLineCode reads it from the text, equals `code`;
    // nullptr when none matches.
    static QListWidgetItem* find(TfiTimol_Eidh& d, const QString& code) {
        for (int i = 0; i < d.clEidh->count(); ++i)
            if (lines::listLineCode(d.clEidh->item(i)->text()) == code) return d.clEidh->item(i);
        return nullptr;
    }
    // Opens the dialog with F1 on line 1; `act` drives it and returns its result.
    void run(const std::function<int(TfiTimol_Eidh&)>& act) {
        // `act` becomes the handler of the next modal. The empty queue afterwards proves that F1
        // actually opened the dialog.
        test::dialogs().modals.enqueue([act](QDialog& d) { return act(dynamic_cast<TfiTimol_Eidh&>(d)); });
        EXPECT_TRUE(press(1, line(1).edKathariAxia, Qt::Key_F1));
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
    }
};

TEST_F(EntryLineItems, ItemDialogKeepsTheQuantityOfTheLine) {
    // With "@@@" the quantity 150 appears in edPetrelaio and edDiesel stays empty. Picking DSL
    // keeps that quantity: "DSL@@@150".
    doc().line(1).EidosKinisis = u8("ΠΕΤΡ-01@@@150");
    run([](TfiTimol_Eidh& d) {
        EXPECT_EQ(d.windowTitle(), u8("Διαχείριση Ειδών ανά Κίνηση"));
        EXPECT_EQ(d.btSelectEidos->text(), u8("Επιλογή είδους"));
        EXPECT_EQ(d.btExit->text(), u8("Έξοδος    "));
        EXPECT_EQ(d.btInsertEidos->text(), u8("Αρχείο Ειδών"));
        EXPECT_TRUE(d.gbPetrelaio->isHidden());
        EXPECT_EQ(d.clEidh->count(), 4);
        EXPECT_EQ(d.tickedLine(), u8("ΠΕΤΡ-01 --- Πετρέλαιο θέρμανσης"));
        EXPECT_EQ(d.clEidh->currentItem(), find(d, u8("ΠΕΤΡ-01")));
        EXPECT_EQ(d.edPetrelaio->text(), QStringLiteral("150"));
        EXPECT_TRUE(d.edDiesel->text().isEmpty());
        // Greek text order of the lines.
        EXPECT_LT(d.clEidh->row(find(d, u8("ΑΒΓ"))), d.clEidh->row(find(d, u8("ΠΕΤΡ-01"))));
        find(d, QStringLiteral("DSL"))->setCheckState(Qt::Checked);  // unticks the other
        EXPECT_EQ(d.tickedLine(), u8("DSL --- Diesel κίνησης"));
        d.btSelectEidos->click();
        return d.result();
    });
    EXPECT_EQ(doc().line(1).EidosKinisis.str(), QStringLiteral("DSL@@@150"));

    // Leaving with Exit writes nothing back, so the line keeps "DSL@@@150".
    run([](TfiTimol_Eidh& d) {
        EXPECT_EQ(d.tickedLine(), u8("DSL --- Diesel κίνησης"));
        d.btExit->click();
        return d.result();
    });
    EXPECT_EQ(doc().line(1).EidosKinisis.str(), QStringLiteral("DSL@@@150"));

    // A code no longer listed ticks nothing; its quantity stays with the line.
    doc().line(1).EidosKinisis = QStringLiteral("GONE###5");
    // With "###" the quantity 5 appears in edDiesel. The unknown code ticks no entry.
    run([](TfiTimol_Eidh& d) {
        EXPECT_TRUE(d.tickedLine().isEmpty());
        EXPECT_EQ(d.edDiesel->text(), QStringLiteral("5"));
        find(d, QString(47, QLatin1Char('K')))->setCheckState(Qt::Checked);
        d.btSelectEidos->click();
        return d.result();
    });
    EXPECT_EQ(doc().line(1).EidosKinisis.str(), QStringLiteral("###5"));  // the long code does not fit

    // OK with nothing ticked clears the item text.
    run([](TfiTimol_Eidh& d) {
        d.btSelectEidos->click();
        return d.result();
    });
    EXPECT_TRUE(doc().line(1).EidosKinisis.isEmpty());
}

TEST_F(EntryLineItems, ItemFileCommandAddsItemsForTheNextOpening) {
    // A main window exists so that the dialog's item-file button can run acEidh. The handler
    // counts its runs and stores a new item.
    TfiMain m;
    int runs = 0;
    m.setCommandHandler(QStringLiteral("acEidh"), [&] {
        ++runs;
        items::insertItem(co.db(), item(QStringLiteral("NEO"), QStringLiteral("new")));
    });
    // The open dialog still lists four items after the command; only the next opening shows the
    // new one.
    run([](TfiTimol_Eidh& d) {
        d.btInsertEidos->click();
        EXPECT_EQ(d.clEidh->count(), 4);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(runs, 1);
    run([](TfiTimol_Eidh& d) {
        EXPECT_NE(find(d, QStringLiteral("NEO")), nullptr);
        return int(QDialog::Rejected);
    });
}

}  // namespace
