// The document entry window as a whole: its controls, the header rules, the counterparty, the
// branches and the VAT regime, the save's refusals, the keys and the close question. Offscreen,
// with every message, question and picker answered through the scripted dialog service.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "DocumentFixture.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/doctypes/TfiViewPar.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

namespace entrymsg = documents::entrymsg;
using test::str;
using test::u8;

// Drives the entry window TfiTimologia through its fields, keys and click handlers, then checks
// three things: the widgets, the session's current document record that the window reads and
// writes (Session::current().CurrentParastat, reached as doc()), and the texts collected by the
// scripted dialog service. Each test calls start first, which builds a fresh DocumentCompany and
// opens the window; every helper that touches the database or the window needs it. Tests often set
// doc() fields directly to put the window into a state, such as a regime in force. Answers to
// questions and callbacks for pickers are enqueued before the call that raises them. messages() is
// cleared before each step so that an expectation covers that step alone.
const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
// Tax number of the fixture's second counterparty, the one the window marks as
// ForeignCounterparty; kCustomer is the domestic one, with regime 1.
const QString kForeign = QString::fromLatin1(test::DocumentCompany::kForeignAfm);

// Fixture shared by every test below; it owns the company and the window for the length of one
// test.
class EntryWindow : public ::testing::Test {
protected:
    // Declared before w, so the window is destroyed before the company and its database when the
    // fixture ends.
    std::unique_ptr<test::DocumentCompany> company;
    std::unique_ptr<TfiTimologia> w;

    // A company whose fiscal year starts in `year`, and the window shown and active.
    void start(int year = 2024) {
        company = std::make_unique<test::DocumentCompany>(year);
        w = openWindow();
    }
    // Also used by CloseQuestion to get a new window for each case; a failed activation is
    // reported but the window is still returned.
    std::unique_ptr<TfiTimologia> openWindow() {
        auto window = std::make_unique<TfiTimologia>();
        // Set after the window is built and before it is shown. CommandOpensOneEntryWindow checks
        // that the command path sets the issuer regime without this help.
        doc().IssuerVatCategory = session().CurrentCompany.KatFpaCode;
        window->show();
        window->activateWindow();
        // Focus only counts inside the active window, and most tests check hasFocus, so the window
        // must be active before it is handed out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    Session& session() { return Session::current(); }
    ParastatRec& doc() { return session().CurrentParastat; }
    Database& db() { return company->db(); }
    // A named component of the data module; pickers leave these tables positioned on the chosen
    // row, and several tests check that the table is closed again afterwards.
    Table& tbl(const char* component) { return dmTables().tbl(QString::fromLatin1(component)); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    // Every message and question text the dialog service showed, in the order shown.
    QStringList& messages() { return dlg().messages; }

    // Gives the field the focus, as Tab or a click does.
    static void enter(QWidget* field) {
        field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(field->hasFocus()) << str(field->objectName());
    }
    // Types `text` into the field in place of what it held and leaves it for `next` (where the
    // field's exit handler may send the focus on elsewhere).
    static void fill(QLineEdit* field, const QString& text, QWidget* next) {
        enter(field);
        // The whole content is replaced at once, so the window sees one new value and not one
        // keystroke at a time.
        field->setText(text);
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // a refusal gives the focus back once the move has ended
    }
    // Answers the counterparty picker by choosing `afm` (or cancelling when empty).
    void chooseCounterparty(const QString& afm) {
        // The callback runs in place of the picker's modal loop. Its return value is the dialog
        // result the window receives.
        dlg().modals.enqueue([this, afm](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u8("Επιλογή Συναλλασσόμενου"));
            if (afm.isEmpty()) return int(QDialog::Rejected);
            // Leaves tblSyn's current record on `afm` before accepting, so the window takes that
            // row as the choice.
            EXPECT_TRUE(tbl("tblSyn").findKey({afm}));
            return int(QDialog::Accepted);
        });
    }
    // Writes a counterparty straight into the company's store, so a typed tax number can find it;
    // `regime` becomes its KatFpaCode.
    void addCounterparty(const char* afm, const char* name, int regime, int countryType = 0) {
        counterparties::SynRec r;
        r.Afm = QString::fromLatin1(afm);
        r.LastName = u8(name);
        r.KatFpaCode = regime;
        r.CountryType = countryType;
        counterparties::saveCounterparty(db(), r, false);
    }
    // The date field as typed and left.
    void leaveDate(const char* shown) { fill(w->edParDate, QString::fromLatin1(shown), w->edParCat); }
};

// Reads the visible caption of each widget kind the texts table lists. QCheckBox entries such as
// cbF9 go through QAbstractButton. Any other kind returns a placeholder, so the comparison fails
// and shows that placeholder instead of crashing.
QString textOf(QWidget* widget) {
    if (auto* l = qobject_cast<QLabel*>(widget)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(widget)) return g->title();
    return QStringLiteral("<no text>");
}

// A freshly opened window: object names, captions, tooltips, the popup menu's items, which widgets
// are hidden, which skip Tab, and that nothing counts as modified yet.
TEST_F(EntryWindow, ControlsCarryTheirNamesAndTexts) {
    start();
    EXPECT_EQ(w->objectName(), QStringLiteral("fiTimologia"));
    EXPECT_EQ(w->windowTitle(), u8("Καταχώριση Κινήσεων"));
    const struct {
        const char* name;
        const char* text;
    } texts[] = {
        {"gbParItems", "Γενικά Στοιχεία Κίνησης"},
        {"pnSenaria", "Έτοιμα Σενάρια"},
        {"btZ", "Ημερήσιο Ζ"},
        {"btSales", "Πωλήσεις"},
        {"btAgores", "Αγορές"},
        {"btEnergy", "Ρεύμα"},
        {"btTelephone", "Τηλεφωνία"},
        {"btNero", "Ύδρευση"},
        {"btEmployees", "Προσωπικό"},
        {"lbParCat", "Είδος Παραστατικού :"},
        {"lbParSeira", "Παραστατικό - Σειρά :"},
        {"lbParNbr", "Αριθμός :"},
        {"lbParDate", "Ημερομηνία :"},
        {"lbYpokat", "Υποκατάστημα Εταιρείας :"},
        {"lbSenario", "Σενάριο :"},
        {"lbTamiakiCode", "Ταμειακή Μηχανή :"},
        {"btOpenParastatiko", "Προβολή Καταχωρήσεων"},
        {"btClearParastatiko", "Νέα Καταχώρηση"},
        {"btPrintParastatiko", "Εκτύπωση Παραστατικού"},
        {"gbSyn", "Στοιχεία Συναλλασσόμενου"},
        {"lbCustAFM", "Α.Φ.Μ. :"},
        {"lbCustLastName", "Επωνυμία :"},
        {"lbCustJob", "Επάγγελμα :"},
        {"lbCustAddress", "Διεύθυνση :"},
        {"lbCustPhone1", "Τηλέφωνο  :"},
        {"lbSynYpok", "Υποκατάστημα :"},
        {"cbF9", "Ο συναλλασσόμενος να επαναλαμβάνεται σε διαδοχικές καταχωρήσεις"},
        {"cbNoSyn", "Χωρίς Χρήση Συναλλασσόμενου"},
        {"lbAitia", "Αιτιολογία :"},
        {"cbSendParToMyData", "Το παραστατικό να αποσταλεί στο myData"},
        {"lbMyDataEidosParTitle", "Είδος Παραστατικού"},
        {"sbTimolPanel1", "Πλήκτρα Συντόμευσης : (F12 = Συμμετοχή ή μη τρέχουσας γραμμής στο ΚΕΠΥΟ) "},
        {"sbTimolPanel2", " (F8 = Αυτόματος υπολογισμός καθαρής αξίας τρέχουσας γραμμής)"},
    };
    // findChild searches the whole widget tree. The ASSERT stops the test at the first name that
    // is missing, rather than dereferencing null.
    for (const auto& t : texts) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(widget, nullptr) << t.name;
        EXPECT_EQ(textOf(widget), u8(t.text)) << t.name;
    }
    const struct {
        const char* name;
        const char* hint;
    } hints[] = {
        {"sbSelectParCat", "Επιλογή Τύπου Παραστατικού"},
        {"sbSelectCompYpok", "Επιλογή Υποκαταστήματος Εταιρείας"},
        {"sbSelectSenario", "Επιλογή έτοιμου σεναρίου"},
        {"sbSelectTamiaki", "Επιλογή Ταμειακής Μηχανής"},
        {"sbCustAfm", "Επιλογή Συναλλασσόμενου"},
        {"sbSelectSynYpok", "Επιλογή Υποκαταστήματος Εταιρείας"},
    };
    // The two branch pickers, the company's and the counterparty's, are expected to share one
    // tooltip text.
    for (const auto& h : hints) {
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(h.name));
        ASSERT_NE(button, nullptr) << h.name;
        EXPECT_EQ(button->toolTip(), u8(h.hint)) << h.name;
    }
    EXPECT_TRUE(w->sbTimol->isVisible());

    // The menu the main toolbar fires: Save has no key of its own.
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"miClearDocument", "Εκκαθάριση"}, {"miSave", "Αποθήκευση"}, {"miSaveAs", "Αποθήκευση Ως..."},
                 {"miPreview", "Προεπισκόπηση"},    {"miPrint", "Εκτύπωση"},  {"miClose", "Κλείσιμο"}};
    // The loop below reads the actions by index, so both the count and the order of the six items
    // are part of the check.
    ASSERT_EQ(w->PopupMenu1->actions().size(), 6);
    for (int i = 0; i < 6; ++i) {
        QAction* a = w->PopupMenu1->actions()[i];
        EXPECT_EQ(str(a->objectName()), items[i].name);
        EXPECT_EQ(a->text(), u8(items[i].caption));
        // The action found by name must be the menu's own object, not another action carrying the
        // same name.
        EXPECT_EQ(w->findChild<QAction*>(QString::fromLatin1(items[i].name)), a);
    }
    EXPECT_TRUE(w->miSave->shortcut().isEmpty());

    // Shown only when needed, or never.
    for (QWidget* hidden : {static_cast<QWidget*>(w->edParAA), static_cast<QWidget*>(w->lbInvoiceMARK),
                            static_cast<QWidget*>(w->edAitia), static_cast<QWidget*>(w->lbAitia),
                            static_cast<QWidget*>(w->edCustDOY), static_cast<QWidget*>(w->sbSelectSenarioComp)})
        EXPECT_FALSE(hidden->isVisible()) << str(hidden->objectName());
    EXPECT_FALSE(w->cbSendParToMyData->isVisible());
    // Not tab stops.
    for (QWidget* noTab : {static_cast<QWidget*>(w->edYpokat), static_cast<QWidget*>(w->cbF9),
                           static_cast<QWidget*>(w->btOpenParastatiko), static_cast<QWidget*>(w->btClearParastatiko),
                           static_cast<QWidget*>(w->btPrintParastatiko)})
        EXPECT_FALSE(noTab->focusPolicy() & Qt::TabFocus) << str(noTab->objectName());
    // Opening the window and setting the issuer regime in openWindow do not mark the document as
    // changed.
    EXPECT_FALSE(w->Modified);
}

// The steps run in order against one window. Each expected field and ParDate is what is left after
// all earlier steps: a refused date leaves the last accepted one in both places.
TEST_F(EntryWindow, DateFieldRules) {
    start();
    // Finalises the data up to the end of a month. The second step types that very day and is
    // refused, so a document date must fall strictly after the finalisation day.
    company->addFinalisation(0, QStringLiteral("2024/03/31"));
    const QString finalised = u8(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι μικρότερη από την τελευταία "
                                 "μέρα οριστικοποίησης στοιχείων.( 31/03/2024 )");
    // Expected for the third step, a date in the year after the fiscal year the company was built
    // with.
    const QString outside = u8(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι εκτός ορίων χρήσης.");
    const struct {
        const char* typed;
        const char* field;    // afterwards
        const char* parDate;  // afterwards
        QString message;
    } steps[] = {
        {"5 /4 /2024", "05/04/2024", "05/04/2024", {}},
        {"31/03/2024", "05/04/2024", "05/04/2024", finalised},
        {"01/01/2025", "05/04/2024", "05/04/2024", outside},
        {"01/04/2024", "01/04/2024", "01/04/2024", {}},
        // A date that does not exist is refused by the field itself, named as typed; the
        // document keeps its date.
        {"31/02/2024", "", "01/04/2024", u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.")},
    };
    for (const auto& s : steps) {
        messages().clear();
        leaveDate(s.typed);
        // normalized lets the comparison ignore how the mask shows blanks. The last step expects
        // an empty result, even though ParDate keeps the earlier date.
        EXPECT_EQ(str(TMaskEditDate::normalized(w->edParDate->displayText())), s.field) << s.typed;
        EXPECT_EQ(str(doc().ParDate), s.parDate) << s.typed;
        EXPECT_EQ(messages(), s.message.isEmpty() ? QStringList() : QStringList{s.message}) << s.typed;
        EXPECT_EQ(w->edParDate->hasFocus(), !s.message.isEmpty()) << s.typed;  // a refusal keeps the focus
    }
}

// The fiscal year is built for a year in which the fixture's VAT rates change between the last day
// of May and the first of June; moving across that boundary raises the question.
TEST_F(EntryWindow, MovingTheDateAcrossAChangeOfVatRatesAsksFirst) {
    start(2016);
    const struct {
        const char* to;
        std::optional<Answer> answer;  // no question when the rates stay
        const char* parDate;
    } cases[] = {
        {"01/06/2016", Answer::Yes, "01/06/2016"},
        {"01/06/2016", Answer::No, "31/05/2016"},
        {"30/05/2016", std::nullopt, "30/05/2016"},
    };
    for (const auto& c : cases) {
        // Emptying ParDate lets every case start from the same accepted date, whatever the
        // previous case left, before the move under test.
        doc().ParDate.clear();
        leaveDate("31/05/2016");
        messages().clear();
        // A question is expected only in the cases that carry an answer. The third case queues
        // nothing, because a move within the same rates asks nothing.
        if (c.answer) dlg().answers.enqueue(*c.answer);
        leaveDate(c.to);
        EXPECT_EQ(messages(), c.answer ? QStringList{entrymsg::vatRatesChanged()} : QStringList()) << c.to;
        // Answering No keeps the old date in both the record and the field; Yes takes the new one.
        EXPECT_EQ(str(doc().ParDate), c.parDate) << c.to;
        EXPECT_EQ(str(w->edParDate->text()), c.parDate) << c.to;
    }
}

// Save is called with the fields filled by setText, without leaving them, so none of the exit
// handlers run. The save must check the values itself. Each case expects exactly one message: the
// first check that fails.
TEST_F(EntryWindow, SaveRefusesAnIncompleteDocument) {
    start();
    const QString digitsOnly = entrymsg::numberDigitsOnly();
    const struct {
        const char* what;
        const char* date;
        const char* number;
        QString afm;
        const char* storedAA;  // a change when not empty
        QString message;
    } cases[] = {
        {"a number with a letter", "15/03/2024", "12A", kCustomer, "", digitsOnly},
        {"no number", "15/03/2024", "", kCustomer, "", digitsOnly},
        {"no date", "", "17", kCustomer, "", entrymsg::noDate()},
        {"a date outside the year says only that", "15/03/2025", "17", kCustomer, "", entrymsg::dateOutsideYear()},
        {"no counterparty", "15/03/2024", "17", QString(), "", entrymsg::noCounterparty()},
        {"a change without lines", "15/03/2024", "17", kCustomer, "7", entrymsg::noLines()},
    };
    for (const auto& c : cases) {
        doc().ParDate.clear();
        w->edParDate->setText(QString::fromLatin1(c.date));
        w->edParNbr->setText(QString::fromLatin1(c.number));
        w->edCustAFM->setText(c.afm);
        w->edParAA->setText(QString::fromLatin1(c.storedAA));
        // Reset before every case, so a true left over from earlier could not hide a failure.
        w->SaveSucceeded = false;
        messages().clear();
        w->miSaveClick();
        EXPECT_EQ(messages(), QStringList{c.message}) << c.what;
        EXPECT_FALSE(w->SaveSucceeded) << c.what;
    }
    // Refused saves leave the user's count of work movements untouched; a successful one adds 1.
    EXPECT_EQ(session().CurrentUser.WorkMovementCount, 0);

    // A document sent to myDATA is refused without a word.
    doc().InvoiceMARK = QStringLiteral("400001234567");
    messages().clear();
    w->miSaveClick();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(w->SaveSucceeded);
}

// With a fiscal year before 2021, the number check passes letters. An empty number gets its own
// message, and "12A" gets through to the next check, the missing counterparty.
TEST_F(EntryWindow, NumbersOfYearsBefore2021MayHoldLetters) {
    start(2020);
    const struct {
        const char* number;
        QString message;
    } cases[] = {{"", entrymsg::noNumber()}, {"12A", entrymsg::noCounterparty()}};
    for (const auto& c : cases) {
        // A date inside the 2020 year, so the date checks pass and the number check decides the
        // first case.
        w->edParDate->setText(QStringLiteral("15/03/2020"));
        w->edParNbr->setText(QString::fromLatin1(c.number));
        messages().clear();
        w->miSaveClick();
        EXPECT_EQ(messages(), QStringList{c.message}) << c.number;
    }
}

// Every field is filled and left as a user would, so all exit handlers run and Modified becomes
// true. A new document with a date, a type, a number and a counterparty passes the checks without
// any lines.
TEST_F(EntryWindow, ANewDocumentThatPassesTheChecksGoesToTheStoreAndTheWindowMovesOn) {
    start();
    leaveDate("15/03/2024");
    fill(w->edParCat, u8("ΤΠ"), w->edParNbr);
    fill(w->edParNbr, QStringLiteral("17"), w->edCustAFM);
    fill(w->edCustAFM, kCustomer, w->edSynYpok);
    ASSERT_TRUE(w->Modified);
    messages().clear();
    w->miSaveClick();
    // On failure the collected texts are printed joined by '|', to show which check refused.
    EXPECT_TRUE(messages().isEmpty()) << str(messages().join(QLatin1Char('|')));
    EXPECT_TRUE(w->SaveSucceeded);
    EXPECT_FALSE(w->Modified);
    // The successful save adds one to the user's work movement count, which stays 0 after
    // refusals.
    EXPECT_EQ(session().CurrentUser.WorkMovementCount, 1);
    // Ready for the next entry: the date stays, the rest of a document without scenario goes.
    EXPECT_EQ(w->edParDate->text(), QStringLiteral("15/03/2024"));
    for (QLineEdit* e : {static_cast<QLineEdit*>(w->edParNbr), static_cast<QLineEdit*>(w->edParCat),
                         static_cast<QLineEdit*>(w->edCustAFM), w->edCustLastName, w->edParAA})
        EXPECT_TRUE(e->text().isEmpty()) << str(e->objectName());
    EXPECT_TRUE(w->edParDate->hasFocus());
}

TEST_F(EntryWindow, CloseQuestion) {
    start();
    // The fixture's window is dropped, so each case works with the one window it opens for itself;
    // that window is destroyed at the end of its loop pass.
    w.reset();
    const struct {
        const char* what;
        bool modified;
        std::optional<Answer> answer;
        bool staysOpen;
        QStringList messages;
    } cases[] = {
        {"no change: no question", false, std::nullopt, false, {}},
        {"Cancel stays", true, Answer::Cancel, true, {entrymsg::closeQuestion()}},
        {"No closes", true, Answer::No, false, {entrymsg::closeQuestion()}},
        {"Yes with a refused save stays", true, Answer::Yes, true, {entrymsg::closeQuestion(), entrymsg::noDate()}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TfiTimologia> window = openWindow();
        // A programmatic setText already counts as a change: Modified is expected true straight
        // after it.
        if (c.modified) window->edParNbr->setText(QStringLiteral("17"));  // a change the user made
        EXPECT_EQ(window->Modified, c.modified) << c.what;
        if (c.answer) dlg().answers.enqueue(*c.answer);
        messages().clear();
        window->miCloseClick();
        // Closing is seen as the window no longer being visible; the object lives on until its
        // unique_ptr goes at the end of the pass.
        EXPECT_EQ(window->isVisible(), c.staysOpen) << c.what;
        EXPECT_EQ(messages(), c.messages) << c.what;
        // A window that stays open keeps both the unsaved number and its modified state, so no
        // data is lost by Cancel or by a refused save.
        if (c.staysOpen) {
            EXPECT_TRUE(window->Modified) << c.what;
            EXPECT_EQ(window->edParNbr->text(), QStringLiteral("17")) << c.what;
        }
    }
}

// Keys are sent straight to the named widget with test::press. The header order shown here goes
// date, type, then scenario.
TEST_F(EntryWindow, KeysOfTheHeader) {
    start();
    // Enter and Down go on, Up goes back; the Enter character is swallowed.
    enter(w->edParDate);
    test::press(w->edParDate, Qt::Key_Return);
    EXPECT_TRUE(w->edParCat->hasFocus());
    test::press(w->edParCat, Qt::Key_Down);
    EXPECT_TRUE(w->edSenario->hasFocus());
    test::press(w->edSenario, Qt::Key_Up);
    EXPECT_TRUE(w->edParCat->hasFocus());

    // F9 ticks and unticks the repeat box from any header field.
    test::press(w->edParNbr, Qt::Key_F9);
    EXPECT_TRUE(w->cbF9->isChecked());
    test::press(w->edCustAFM, Qt::Key_F9);
    EXPECT_FALSE(w->cbF9->isChecked());

    // Type and scenario codes are typed as unaccented Greek capitals.
    enter(w->edParCat);
    w->edParCat->clear();
    // Latin letters typed one at a time come out as Greek capitals. A lowercase accented vowel
    // becomes its unaccented capital, and digits pass as typed.
    test::type(w->edParCat, QStringLiteral("tp"));
    EXPECT_EQ(w->edParCat->text(), u8("ΤΠ"));
    enter(w->edSenario);
    test::type(w->edSenario, u8("ά1"));
    EXPECT_EQ(w->edSenario->text(), u8("Α1"));

    // Esc closes the window (nothing typed that matters: answer No).
    dlg().answers.enqueue(Answer::No);
    test::press(w->edSenario, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// Leaving the type field fills ParCatType, ParType, the description field and the record's
// description from the type table. A code that is not found changes nothing in the record.
TEST_F(EntryWindow, TypedDocumentType) {
    start();
    fill(w->edParCat, u8("ΤΠ"), w->edSenario);
    EXPECT_EQ(doc().ParCatType, u8("ΤΠ"));
    // ParType 1 for this sale type; the purchase type chosen in TypePickerOffersTheFrequentTypes
    // gives 2.
    EXPECT_EQ(doc().ParType, 1);
    EXPECT_EQ(w->edParCatDescr->text(), u8("Τιμολόγιο Πώλησης"));
    EXPECT_EQ(doc().ParCatDescr, u8("Τιμολόγιο Πώλησης"));
    EXPECT_EQ(doc().KathFPA, 1);  // no counterparty yet: the company's regime
    EXPECT_TRUE(messages().isEmpty());

    // A code that does not exist is refused where it was typed, with the message: the type and
    // the scenario stay.
    w->edSenario->setText(u8("ΠΩΛΗΣΕΙΣ"));
    doc().Senario = u8("ΠΩΛΗΣΕΙΣ");
    fill(w->edParCat, u8("ΧΧ"), w->edSenario);
    EXPECT_EQ(messages(), QStringList{entrymsg::noDocumentType(u8("ΧΧ"))});
    // The refused code stays in the field with the focus, so the clerk can correct it where it was
    // typed.
    EXPECT_TRUE(w->edParCat->hasFocus());
    EXPECT_EQ(w->edParCat->text(), u8("ΧΧ"));
    EXPECT_EQ(doc().ParCatType, u8("ΤΠ"));
    EXPECT_EQ(doc().Senario, u8("ΠΩΛΗΣΕΙΣ"));
    messages().clear();

    // Emptied, the field empties the type and the scenario.
    fill(w->edParCat, QString(), w->edSenario);
    EXPECT_TRUE(w->edParCat->text().isEmpty());
    EXPECT_TRUE(w->edParCatDescr->text().isEmpty());
    EXPECT_TRUE(doc().ParCatType.isEmpty());
    EXPECT_TRUE(doc().ParCatDescr.isEmpty());
    EXPECT_EQ(doc().ParType, 0);
    EXPECT_TRUE(w->edSenario->text().isEmpty());
    EXPECT_TRUE(doc().Senario.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntryWindow, TypePickerOffersTheFrequentTypes) {
    start();
    // The picker is the document type list in a picking role: its change button is relabelled and
    // its delete button hidden. The callback positions tblParCat on a purchase type before
    // accepting.
    dlg().modals.enqueue([this](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        EXPECT_EQ(list.btChange->text(), u8("Επιλογή Παραστατικού"));
        EXPECT_TRUE(list.btDelete->isHidden());
        EXPECT_TRUE(tbl("tblParCat").findKey({u8("ΤΑ")}));
        return int(QDialog::Accepted);
    });
    w->sbSelectParCatClick();
    EXPECT_EQ(w->edParCat->text(), u8("ΤΑ"));
    EXPECT_EQ(w->edParCatDescr->text(), u8("Τιμολόγιο Αγοράς"));
    EXPECT_EQ(doc().ParCatType, u8("ΤΑ"));
    // Choosing from the picker fills the record as typing the code does, and the type table is
    // closed again once the picker ends.
    EXPECT_EQ(doc().ParType, 2);
    EXPECT_EQ(doc().KathFPA, 1);
    EXPECT_FALSE(tbl("tblParCat").active());
    EXPECT_TRUE(w->edSenario->hasFocus());

    // Left without a choice: the type stays, and so does the field, with the focus.
    enter(w->edParCat);
    // A cancelled picker keeps the type already chosen and leaves the focus in the type field.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w->sbSelectParCatClick();
    EXPECT_EQ(doc().ParCatType, u8("ΤΑ"));
    EXPECT_TRUE(w->edParCat->hasFocus());

    // No frequent type at all: the message, and the focus stays where it was.
    db().exec(QStringLiteral("UPDATE %1 SET MYF = 2").arg(db().qualified(Scope::Shared, QStringLiteral("ParCat"))));
    enter(w->edParCat);
    messages().clear();
    w->sbSelectParCatClick();
    EXPECT_EQ(messages(), QStringList{u8("Το αρχείο των παραστατικών δεν περιέχει εγγραφές")});
    EXPECT_EQ(doc().ParCatType, u8("ΤΑ"));
    EXPECT_TRUE(w->edParCat->hasFocus());
}

// Counterparty pickers, first with no counterparty yet, then switching, then cancelled. Each call
// to chooseCounterparty queues one picker answer, consumed by the next sbCustAfmClick.
TEST_F(EntryWindow, CounterpartyPicker) {
    start();
    // The first counterparty sets the regime without a question.
    chooseCounterparty(kCustomer);
    w->sbCustAfmClick();
    // The first counterparty of a document is taken without a question, since no counterparty
    // regime is in force yet.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->edCustAFM->text(), kCustomer);
    EXPECT_EQ(w->edCustLastName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_EQ(w->edCustJob->text(), u8("ΕΜΠΟΡΙΟ"));
    EXPECT_EQ(w->edCustAddress->text(), u8("ΕΡΜΟΥ 10"));
    EXPECT_EQ(w->edCustPhone1->text(), QStringLiteral("2101234567"));
    // The tax office field is filled even though it stays hidden
    // (ControlsCarryTheirNamesAndTexts).
    EXPECT_EQ(w->edCustDOY->text(), u8("Α ΑΘΗΝΩΝ"));
    EXPECT_EQ(doc().KathFPA, 1);
    EXPECT_EQ(doc().CounterpartyVatCategory, 1);
    EXPECT_FALSE(w->ForeignCounterparty);
    // The picker closes the counterparty table once it ends.
    EXPECT_FALSE(tbl("tblSyn").active());

    // A foreign counterparty asks even with the same regime; No takes nothing.
    const struct {
        Answer answer;
        QString afm;
        const char* name;
        bool foreign;
    } cases[] = {{Answer::No, kCustomer, "ΠΕΛΑΤΗΣ ΑΕ", false}, {Answer::Yes, kForeign, "LIEFERANT GMBH", true}};
    for (const auto& c : cases) {
        messages().clear();
        chooseCounterparty(kForeign);
        dlg().answers.enqueue(c.answer);
        w->sbCustAfmClick();
        EXPECT_EQ(messages(), QStringList{entrymsg::counterpartyRegimeQuestion()});
        EXPECT_EQ(w->edCustAFM->text(), c.afm);
        EXPECT_EQ(w->edCustLastName->text(), u8(c.name));
        EXPECT_EQ(w->ForeignCounterparty, c.foreign);
    }

    // A picker left without a choice changes nothing.
    messages().clear();
    // An empty tax number makes the queued callback reject the picker, so the foreign counterparty
    // from the last case stays.
    chooseCounterparty(QString());
    w->sbCustAfmClick();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->edCustAFM->text(), kForeign);
}

// F3 in the tax number field opens the picker. The focus then moves to L[1].edLogCode, and the tax
// number field's exit that follows must not run the lookup again: no question is asked, and none
// is answered.
TEST_F(EntryWindow, F3InTheTaxNumberPicksAndTheExitThatFollowsDoesNothing) {
    start();
    enter(w->edCustAFM);
    chooseCounterparty(kForeign);
    test::press(w->edCustAFM, Qt::Key_F3);
    EXPECT_EQ(w->edCustAFM->text(), kForeign);
    EXPECT_TRUE(w->L[1].edLogCode->hasFocus());  // the picker ends on the first line's account
    EXPECT_TRUE(messages().isEmpty());      // the AFM field's exit did not take it a second time
    // The flag stays set after the F3 path.
    EXPECT_TRUE(w->AfmExitArmed);

    // A picker run from the button while another field has the focus leaves the next visit of
    // the AFM field its exit handler.
    enter(w->edParNbr);
    // The picker is started from the button while the number field has the focus. The flag is
    // cleared afterwards, yet the next typed number below still goes through the lookup.
    chooseCounterparty(kCustomer);
    w->sbCustAfmClick();
    EXPECT_EQ(w->edCustAFM->text(), kCustomer);
    EXPECT_FALSE(w->AfmExitArmed);
    messages().clear();
    // Answers the question asked when the typed foreign number replaces the domestic counterparty.
    dlg().answers.enqueue(Answer::Yes);
    fill(w->edCustAFM, kForeign, w->edParNbr);
    EXPECT_EQ(messages(), QStringList{entrymsg::counterpartyRegimeQuestion()});
    EXPECT_EQ(w->edCustLastName->text(), QStringLiteral("LIEFERANT GMBH"));
}

// The regime in force is set directly to 2, while the chosen counterparty has regime 1, so every
// choice raises the regime question.
TEST_F(EntryWindow, CounterpartyOfAnotherRegimeAsksBeforeClearingTheLines) {
    start();
    doc().ParType = 1;
    doc().KathFPA = 2;  // the regime in force, from an island counterparty
    const struct {
        Answer answer;
        int regime;
        const char* afm;
    } cases[] = {{Answer::No, 2, ""}, {Answer::Yes, 1, test::DocumentCompany::kCustomerAfm}};
    for (const auto& c : cases) {
        messages().clear();
        chooseCounterparty(kCustomer);
        // The second case still meets regime 2, because the first case's No changed nothing, so it
        // is asked again.
        dlg().answers.enqueue(c.answer);
        w->sbCustAfmClick();
        EXPECT_EQ(messages(), QStringList{entrymsg::counterpartyRegimeQuestion()});
        EXPECT_EQ(doc().KathFPA, c.regime);
        EXPECT_EQ(doc().SynVatCategory, c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(str(w->edCustAFM->text()), c.afm);
    }
}

// A typed tax number is looked up when the field is left, and fills the counterparty fields much
// as the picker does; the address here is expected without its blank.
TEST_F(EntryWindow, TypedTaxNumber) {
    start();
    // Known: taken as the picker takes it, the address without a blank.
    fill(w->edCustAFM, kForeign, w->edParNbr);
    EXPECT_EQ(w->edCustLastName->text(), QStringLiteral("LIEFERANT GMBH"));
    EXPECT_TRUE(w->ForeignCounterparty);
    EXPECT_EQ(doc().KathFPA, 1);
    // Moving from the foreign counterparty to the domestic one asks nothing here; messages are
    // still empty after both fills.
    fill(w->edCustAFM, kCustomer, w->edParNbr);
    EXPECT_EQ(w->edCustAddress->text(), u8("ΕΡΜΟΥ10"));
    EXPECT_FALSE(w->ForeignCounterparty);
    EXPECT_TRUE(messages().isEmpty());

    // Unknown: the former number comes back, and the clerk is told.
    fill(w->edCustAFM, QStringLiteral("999999999"), w->edParNbr);
    EXPECT_EQ(w->edCustAFM->text(), kCustomer);
    EXPECT_EQ(w->edCustLastName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_EQ(messages(), QStringList{entrymsg::noCounterpartyWithAfm(QStringLiteral("999999999"))});
    messages().clear();

    // Passing through the field of a foreign counterparty asks nothing.
    dlg().answers.enqueue(Answer::Yes);
    fill(w->edCustAFM, kForeign, w->edParNbr);
    messages().clear();
    enter(w->edCustAFM);
    enter(w->edParNbr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(w->ForeignCounterparty);

    // Refusing the regime question keeps the counterparty and its number.
    doc().ParType = 1;
    doc().KathFPA = 2;
    dlg().answers.enqueue(Answer::No);
    fill(w->edCustAFM, kCustomer, w->edParNbr);
    EXPECT_EQ(messages(), QStringList{entrymsg::counterpartyRegimeQuestion()});
    // After No the field shows the foreign number again, not the typed one, so the window never
    // shows a mix of two counterparties.
    EXPECT_EQ(w->edCustAFM->text(), kForeign);
    EXPECT_EQ(w->edCustLastName->text(), QStringLiteral("LIEFERANT GMBH"));
    EXPECT_EQ(doc().KathFPA, 2);
    messages().clear();

    // With the repeat box ticked, passing through the field keeps the counterparty; a number
    // typed over it is looked up all the same, so the window shows one counterparty whole.
    // (Leaving the number field would now send the focus on to the first line, so the series
    // field is used.)
    enter(w->edParSeira);
    // The box is ticked while the series field has the focus, so that ticking it is not itself a
    // pass through the tax number field.
    w->cbF9->setChecked(true);
    enter(w->edCustAFM);
    enter(w->edParSeira);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->edCustLastName->text(), QStringLiteral("LIEFERANT GMBH"));
    // Brought back to the domestic counterparty's regime, so the typed number below raises no
    // question and only the lookup is tested.
    doc().KathFPA = 1;
    fill(w->edCustAFM, kCustomer, w->edParSeira);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->edCustLastName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_FALSE(w->ForeignCounterparty);
}

// Ticking cbNoSyn acts at once through the box's change handler: the counterparty pane is hidden,
// the reason field shown, and the counterparty, its regimes and the foreign flag are all dropped.
TEST_F(EntryWindow, DocumentWithoutCounterparty) {
    start();
    fill(w->edCustAFM, kForeign, w->edParNbr);
    // Set directly so that the regime after ticking can be told apart from the counterparty's 1:
    // it becomes the issuer's 2.
    doc().IssuerVatCategory = 2;
    w->cbNoSyn->setChecked(true);
    EXPECT_TRUE(w->pnSyn->isHidden());
    EXPECT_FALSE(w->edAitia->isHidden());
    EXPECT_FALSE(w->lbAitia->isHidden());
    EXPECT_TRUE(doc().NoSyn);
    EXPECT_EQ(doc().KathFPA, 2);  // the company side's regime
    EXPECT_EQ(doc().SynVatCategory, 0);
    EXPECT_EQ(doc().CounterpartyVatCategory, 0);
    EXPECT_FALSE(w->ForeignCounterparty);
    EXPECT_TRUE(w->edCustAFM->text().isEmpty());
    EXPECT_TRUE(w->edCustLastName->text().isEmpty());

    // The reason is set in both the widget and the record, so the test can check that unticking
    // clears both.
    w->edAitia->setText(u8("ΠΩΛΗΣΕΙΣ ΗΜΕΡΑΣ"));
    doc().Aitia = u8("ΠΩΛΗΣΕΙΣ ΗΜΕΡΑΣ");
    w->cbNoSyn->setChecked(false);
    EXPECT_FALSE(w->pnSyn->isHidden());
    EXPECT_TRUE(w->edAitia->isHidden());
    EXPECT_TRUE(w->lbAitia->isHidden());
    EXPECT_TRUE(w->edAitia->text().isEmpty());
    EXPECT_TRUE(doc().Aitia.isEmpty());
    EXPECT_FALSE(doc().NoSyn);
}

// Company branches: the picker's message when there are none, the choice of one, and the regime
// question when the field is emptied back to the head office.
TEST_F(EntryWindow, CompanyBranch) {
    start();
    w->sbSelectCompYpokClick();
    EXPECT_EQ(messages(), QStringList{u8("Δεν υπάρχουν ενεργά υποκαταστήματα στην Εταιρεία")});

    company->addBranch(1, u8("ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ"), 2, 1);
    // A second branch is written straight into the company table under a different fiscal year
    // code. The picker must leave it out, so its table is expected to hold one row.
    db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr, KatFpaCode, BookType) VALUES (2, 5, ?, 1, 2)")
                  .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
              {u8("ΑΛΛΗΣ ΧΡΗΣΗΣ")});
    messages().clear();
    dlg().modals.enqueue([this](QDialog&) {
        Table& ypokat = tbl("tblYpokat");
        EXPECT_EQ(ypokat.recordCount(), 1);  // the branches of the active fiscal year
        // Positions the table on its only row, the branch just added, before accepting.
        ypokat.first();
        return int(QDialog::Accepted);
    });
    w->sbSelectCompYpokClick();
    EXPECT_TRUE(messages().isEmpty());  // no regime yet: taken without a question
    EXPECT_EQ(w->edYpokat->text(), u8("ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ"));
    EXPECT_EQ(doc().CompYpokCode, 1);
    // The chosen branch's regime, 2, becomes both the issuer's regime and the regime in force. The
    // branch's book type is kept on the window as BranchBookType.
    EXPECT_EQ(doc().IssuerVatCategory, 2);
    EXPECT_EQ(doc().KathFPA, 2);
    EXPECT_EQ(w->BranchBookType, 1);
    EXPECT_FALSE(tbl("tblYpokat").active());

    // The type of a branch's document takes its regime from the branch, not from the company:
    // a sale of the island branch to an island customer keeps the reduced rates.
    addCounterparty("123456783", "ΝΗΣΙΩΤΗΣ", 2);
    fill(w->edCustAFM, QStringLiteral("123456783"), w->edParNbr);
    fill(w->edParCat, u8("ΤΠ"), w->edSenario);
    EXPECT_TRUE(messages().isEmpty());
    // The type's regime comes from the branch: KathFPA stays 2, whereas the company's regime of 1
    // would have been used without a branch (TypedDocumentType).
    EXPECT_EQ(doc().KathFPA, 2);

    // Emptying the field returns to the head office, asking first since its regime differs.
    const struct {
        Answer answer;
        const char* field;
        int branch;
        int issuer;
    } cases[] = {{Answer::No, "ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ", 1, 2}, {Answer::Yes, "", 0, 1}};
    for (const auto& c : cases) {
        messages().clear();
        dlg().answers.enqueue(c.answer);
        // Leaving the field empty is how the head office is chosen; the branch regime differs from
        // the company's, so the question is asked.
        fill(w->edYpokat, QString(), w->edParNbr);
        EXPECT_EQ(messages(), QStringList{entrymsg::branchRegimeQuestion()});
        EXPECT_EQ(w->edYpokat->text(), u8(c.field));
        EXPECT_EQ(doc().CompYpokCode, c.branch);
        EXPECT_EQ(doc().IssuerVatCategory, c.issuer);
        EXPECT_EQ(doc().KathFPA, c.issuer);
    }
    // At the head office, leaving the empty field asks nothing.
    messages().clear();
    fill(w->edYpokat, QString(), w->edParNbr);
    EXPECT_TRUE(messages().isEmpty());
}

// Counterparty branches: no action without a counterparty, a message when it has none, a choice of
// one, and emptying the field.
TEST_F(EntryWindow, CounterpartyBranch) {
    start();
    // With no counterparty the picker neither shows a message nor opens; no modal answer is queued
    // for it.
    w->sbSelectSynYpokClick();  // no counterparty: nothing at all
    EXPECT_TRUE(messages().isEmpty());

    fill(w->edCustAFM, kCustomer, w->edParNbr);
    w->sbSelectSynYpokClick();
    EXPECT_EQ(messages(), QStringList{entrymsg::noCounterpartyBranches()});

    // A branch of the domestic counterparty, saved with that counterparty's own regime of 1.
    counterparties::SynYpokRec branch;
    branch.Afm = kCustomer;
    branch.Descr = u8("ΠΕΙΡΑΙΑΣ");
    branch.KatFpaCode = 1;
    counterparties::saveBranch(db(), branch, false);
    messages().clear();
    dlg().modals.enqueue([this](QDialog&) {
        EXPECT_TRUE(tbl("tblSynYpok").first());
        return int(QDialog::Accepted);
    });
    w->sbSelectSynYpokClick();
    EXPECT_TRUE(messages().isEmpty());  // the same regime
    EXPECT_EQ(w->edSynYpok->text(), u8("ΠΕΙΡΑΙΑΣ"));
    // The branch's regime is kept apart from the counterparty's own in SynBranchVatCategory.
    EXPECT_EQ(doc().SynBranchVatCategory, 1);
    EXPECT_FALSE(tbl("tblSynYpok").active());

    // An emptied branch field zeroes only the branch regime; the counterparty's own regime of 1
    // stays.
    fill(w->edSynYpok, QString(), w->edParNbr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(w->edSynYpok->text().isEmpty());
    EXPECT_EQ(doc().SynBranchVatCategory, 0);
    EXPECT_EQ(doc().CounterpartyVatCategory, 1);
}

// The cash register picker refuses with a message while the company has no registers, and opens
// once one exists.
TEST_F(EntryWindow, CashRegisterPickerNeedsRegisters) {
    start();
    w->sbSelectTamiakiClick();
    EXPECT_EQ(messages(), QStringList{u8("Δεν έχετε καταχωρημένες Ταμειακές Μηχανές. Η καταχώρηση γίνεται από την "
                                         "επιλογή του  menu \"Εταιρείες-->Διαχείριση Ταμειακών Μηχανών\"")});

    // A register written straight into the company table; its Code is what the picker puts into
    // the field.
    db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES ('TM-1', ?)")
                  .arg(db().qualified(Scope::Company, QStringLiteral("Tamiakes"))),
              {u8("ΤΑΜΕΙΑΚΗ")});
    messages().clear();
    dlg().modals.enqueue([this](QDialog&) {
        EXPECT_TRUE(tbl("tblTamiakes").first());
        return int(QDialog::Accepted);
    });
    w->sbSelectTamiakiClick();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->edTamiakiCode->text(), QStringLiteral("TM-1"));
}

// A stored document is shown from the Parastat table, first one without MARK and then one with a
// MARK and a branch. A set MARK disables the editing areas but leaves the buttons for opening and
// for a new entry enabled.
TEST_F(EntryWindow, StoredDocumentIsShownAndATransmittedOneLocked) {
    start();
    company->addBranch(1, u8("ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ"), 2, 1);
    const struct {
        int branch;
        const char* mark;
        const char* branchField;
        int issuer;
    } cases[] = {{0, "", "", 1}, {1, "400001234567", "ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ", 2}};
    for (const auto& c : cases) {
        // The row is inserted in the year scope with a stored date in year-first form. The window
        // is expected to show that date day-first.
        db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, "
                                 "CustAFM, KathFPA, PayType, InvoiceMark) VALUES (1, 1, ?, '2024/03/15', ?, '17', ?, "
                                 "1, 2, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {c.branch, u8("ΤΠ"), kCustomer, QString::fromLatin1(c.mark)});
        // The newest AA is taken to be the row just inserted; it is used both to find the row and
        // to check edParAA.
        const int aa = db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1")
                                       .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))))
                           .toInt();
        // A value the stored document must replace, so the check below proves the number came from
        // the row.
        w->edParNbr->setText(QStringLiteral("999"));  // what the window held before
        Table& parastat = tbl("tblParastat");
        // ShowStoredDocument reads the table's current record, so the table is opened and
        // positioned on the row first, and closed after.
        parastat.open();
        ASSERT_TRUE(parastat.findKey({aa}));
        w->ShowStoredDocument();
        parastat.close();

        EXPECT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(w->edParCat->text(), u8("ΤΠ"));
        EXPECT_EQ(w->edParCatDescr->text(), u8("Τιμολόγιο Πώλησης"));
        EXPECT_EQ(w->edParDate->text(), QStringLiteral("15/03/2024"));
        EXPECT_EQ(w->edParNbr->text(), QStringLiteral("17"));
        EXPECT_EQ(w->edCustAFM->text(), kCustomer);
        EXPECT_EQ(w->edCustLastName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
        EXPECT_EQ(w->edCustAddress->text(), u8("ΕΡΜΟΥ10"));
        EXPECT_EQ(w->edYpokat->text(), u8(c.branchField));
        // The issuer's regime follows the stored branch: the company's 1 without a branch, and the
        // branch's 2 with branch 1.
        EXPECT_EQ(doc().IssuerVatCategory, c.issuer);
        EXPECT_EQ(doc().CounterpartyVatCategory, 1);
        EXPECT_FALSE(w->Modified);
        // True when the mark string is not empty.
        const bool locked = *c.mark != 0;
        for (QWidget* area : {w->pnGeneral, w->pnSenaria, static_cast<QWidget*>(w->gbSyn)})
            EXPECT_EQ(area->isEnabled(), !locked) << str(area->objectName());
        EXPECT_TRUE(w->btClearParastatiko->isEnabled());
        EXPECT_TRUE(w->btOpenParastatiko->isEnabled());
        EXPECT_EQ(w->lbInvoiceMARK->isHidden(), !locked);
        if (locked) {
            EXPECT_EQ(w->lbInvoiceMARK->text(), u8("ΜΑΡΚ : 400001234567"));
        }
    }

    // "Νέα Καταχώρηση" unlocks the window for a new document.
    w->btClearParastatikoClick();
    EXPECT_TRUE(w->pnGeneral->isEnabled());
    EXPECT_TRUE(w->gbSyn->isEnabled());
    EXPECT_TRUE(w->lbInvoiceMARK->isHidden());
    EXPECT_TRUE(w->edParAA->text().isEmpty());
    EXPECT_TRUE(w->edCustAFM->text().isEmpty());
    EXPECT_TRUE(doc().InvoiceMARK.isEmpty());
}

// PrepareNextDocument after a save. With a scenario set, the type, the date and the first line's
// account stay; only an income number is advanced. Without a scenario, all of these go. In every
// case the line's amount and edParAA are emptied, and the branch and issuer regime are kept.
TEST_F(EntryWindow, NextDocumentAfterOneWithAScenario) {
    start();
    const struct {
        const char* what;
        const char* scenario;
        int parType;
        const char* number;
        const char* nextField;   // edParNbr afterwards
        const char* nextNumber;  // ParNbr afterwards
        bool keepsType;
    } cases[] = {
        {"income from a scenario: the number advances", "ΠΩΛΗΣΕΙΣ", 1, "A0017", "A18", "A18", true},
        {"eleven characters are not advanced", "ΠΩΛΗΣΕΙΣ", 1, "A1234567890", "A1234567890", "", true},
        {"expense numbers are not advanced", "ΑΓΟΡΕΣ", 2, "17", "17", "", true},
        {"without a scenario everything goes", "", 1, "A0017", "", "", false},
    };
    for (const auto& c : cases) {
        ParastatRec& p = doc();
        // The shared record is reset for every case, so nothing carries over from the previous
        // one.
        p = ParastatRec{};
        p.Senario = u8(c.scenario);
        p.ParType = c.parType;
        p.ParCatType = u8("ΤΠ");
        p.ParDate = QStringLiteral("15/03/2024");
        p.ParNbr = QString::fromLatin1(c.number);
        p.CompYpokCode = 3;
        p.IssuerVatCategory = 2;
        p.line(1).LogPrimeLog = QStringLiteral("70");
        p.line(1).KathariAxia = 100;
        w->edSenario->setText(u8(c.scenario));
        w->edParCat->setText(u8("ΤΠ"));
        w->edParNbr->setText(QString::fromLatin1(c.number));
        w->edParAA->setText(QStringLiteral("4"));
        w->PrepareNextDocument();
        EXPECT_EQ(str(w->edParNbr->text()), c.nextField) << c.what;
        EXPECT_EQ(str(p.ParNbr), c.nextNumber) << c.what;
        EXPECT_EQ(p.ParCatType == u8("ΤΠ"), c.keepsType) << c.what;
        EXPECT_EQ(w->edParCat->text() == u8("ΤΠ"), c.keepsType) << c.what;
        EXPECT_EQ(p.ParDate == QStringLiteral("15/03/2024"), c.keepsType) << c.what;
        EXPECT_EQ(p.line(1).LogPrimeLog == QStringLiteral("70"), c.keepsType) << c.what;
        EXPECT_EQ(p.line(1).KathariAxia, 0) << c.what;
        EXPECT_EQ(p.CompYpokCode, 3) << c.what;
        EXPECT_EQ(p.IssuerVatCategory, 2) << c.what;
        EXPECT_TRUE(w->edParAA->text().isEmpty()) << c.what;
    }
}

// The counterparty survives PrepareNextDocument only when a scenario is set and the repeat box is
// ticked. Each case first empties the tax number, then types the foreign one, so every case starts
// from the same counterparty.
TEST_F(EntryWindow, RepeatedCounterpartyNeedsAScenarioAndTheRepeatBox) {
    start();
    const struct {
        bool scenario;
        bool f9;
        bool kept;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        fill(w->edCustAFM, QString(), w->edParNbr);
        fill(w->edCustAFM, kForeign, w->edParNbr);
        ASSERT_TRUE(w->ForeignCounterparty);
        doc().Senario = c.scenario ? u8("ΑΓΟΡΕΣ") : QString();
        w->edSenario->setText(doc().Senario);
        w->cbF9->setChecked(c.f9);
        w->PrepareNextDocument();
        EXPECT_EQ(w->edCustAFM->text() == kForeign, c.kept) << c.scenario << c.f9;
        EXPECT_EQ(w->edCustLastName->text().isEmpty(), !c.kept) << c.scenario << c.f9;
        EXPECT_EQ(w->ForeignCounterparty, c.kept) << c.scenario << c.f9;
        // Unticked again so that the next case's fills go through the normal lookup; a ticked box
        // changes how passing through the tax number field behaves (TypedTaxNumber).
        w->cbF9->setChecked(false);
    }
}

TEST_F(EntryWindow, CommandOpensOneEntryWindow) {
    start();
    // The fixture's window is dropped, so the window the command opens is the only one.
    w.reset();
    session().CurrentCompany.KatFpaCode = 2;
    // With no periods, the command refuses with a message and opens nothing.
    session().CurrentCompany.XrisiPeriodCount = 0;  // a fiscal year without periods yet
    StartupHooks hooks;
    // TfiMain finds the documents' commands through the hooks installed here.
    documents::installStartupHooks(hooks);
    TfiMain m(hooks);

    m.runCommand(QStringLiteral("acNewKinPolisi"));
    EXPECT_EQ(messages(), QStringList{u8("Δεν έχετε ορίσει ημερομηνίες χρήσης ή περιόδους χρήσης. Η διαδικασία δεν "
                                         "μπορεί να εκτελεστεί")});
    EXPECT_EQ(m.mdiChildCount(), 0);

    session().CurrentCompany.XrisiPeriodCount = 4;
    messages().clear();
    // Running the command twice still leaves one child window, since the second run finds the
    // first window. The window is opened maximised, with the company's regime of 2 as issuer.
    for (int run = 0; run < 2; ++run) m.runCommand(QStringLiteral("acNewKinPolisi"));
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(m.mdiChildCount(), 1);
    QMdiSubWindow* frame = m.mdiArea()->subWindowList().first();
    EXPECT_EQ(frame->widget()->objectName(), QStringLiteral("fiTimologia"));
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(doc().IssuerVatCategory, 2);

    // The main toolbar's Save reaches the window's miSave.
    m.acSaveExecute();
    EXPECT_EQ(messages(), QStringList{entrymsg::numberDigitsOnly()});
}

}  // namespace
}  // namespace vlt
