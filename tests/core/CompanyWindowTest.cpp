// The company master-data window: its controls, loading and saving the company record with the
// save's refusals, the close with its question and the reload of the company and its active
// fiscal year, the activities, fiscal years and branches of page 2, the keys, the pickers, and
// the launchers of the main window.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "core/Rights.h"
#include "core/TfiListOfKAD.h"
#include "core/companies/Activities.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/CompanyForm.h"
#include "core/companies/CompanyOpen.h"
#include "core/companies/CompanyPickers.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/CompanyWindowCommands.h"
#include "core/companies/CompanyYears.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiCreateComp.h"
#include "core/companies/TfiNewComp.h"
#include "core/companies/TfiNewMSKK.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewXrisiPrd.h"
#include "core/companies/TfiNewYpokat.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/DesktopFit.h"
#include "platform/StringGrid.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

using namespace vlt;


// The form an activity code's refusal shows.
#define KAD_FORM "Ο Κ.Α.Δ. γράφεται με τις ομάδες ψηφίων του επίσημου καταλόγου, π.χ. 47.11.10.01."

namespace {

const QString kAfm = QStringLiteral("094019245");
const QString kSaved = QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία");
const QString kNoAfm = QStringLiteral("Δεν δώσατε ΑΦΜ. Η αποθήκευση ακυρώνεται");
const QString kNoName = QStringLiteral("Δεν δώσατε Επωνυμία ή Επώνυμο. Η αποθήκευση ακυρώνεται");
const QString kNoBook = QStringLiteral("Δεν δώσατε κατηγορία βιβλίων έδρας. Η αποθήκευση ακυρώνεται");
const QString kNoYear = QStringLiteral("Δεν δώσατε ημερομηνίες χρήσης ή περιόδους χρήσης. Η αποθήκευση ακυρώνεται");
// The last letter is a Latin "o".
const QString kCloseQuestion =
    QStringLiteral("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδ") + QLatin1Char('o') + QLatin1Char(';');
const QString kRefused = QStringLiteral(
    "Δεν έχετε δικαιώματα για αυτήν την εργασία. Συνδεθείτε στην εφαρμογή με χρήστη που έχει τα κατάλληλα "
    "δικαιώματα.");
const QString kParamsSaved = QStringLiteral(" Η Αποθήκευση των στοιχείων έγινε με επιτυχία");
const QString kDeleteActivity = QStringLiteral("Να γίνει διαγραφή της δραστηριότητας ;");

struct YearIn {
    const char* descr;
    const char* start;
    const char* end;
};

class CompanyWindow : public ::testing::Test {
protected:
    test::DataRoot root;
    TfiMain m;
    test::ScriptedDialogs& dialogs = test::dialogs();

    CompanyWindow() {
        registerCompanyOpenCommands(m);
        registerCompanyWindowCommands(m);
        root.signIn("D", "admin");
    }
    ~CompanyWindow() override {
        companyWindowOpener() = nullptr;
        taxOfficePicker() = nullptr;
    }

    Session& s() { return root.session(); }
    EdraRec& company() { return s().CurrentCompany; }
    Database& db() { return root.db(); }
    TdmTables& dm() { return root.dm(); }
    QStringList& messages() { return dialogs.messages; }

    // A company with its Comps and Edra rows and its fiscal years (each with its quarterly
    // periods), opened as the chooser opens it.
    void addCompany(const QList<YearIn>& years = {}, const QString& code019 = QStringLiteral("2")) {
        root.createCompany(kAfm);
        db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName, UserName) VALUES (?, 'ΑΛΦΑ', 'admin')"), {kAfm});
        db().exec(QStringLiteral("INSERT INTO comp.Edra (AFM, CompanyName, Code019, KatFpaCode, HasMskk) "
                                 "VALUES (?, 'ΑΛΦΑ Α.Ε.', ?, 1, 1)"),
                  {kAfm, code019});
        for (const YearIn& y : years) addYear(y);
        m.CompanyBookCategory = openCompany(kAfm, QStringLiteral("ΑΛΦΑ"));
    }
    int addYear(const YearIn& y) {
        XrisiInput in;
        in.Descr = QString::fromUtf8(y.descr);
        in.StartDateKey = QString::fromLatin1(y.start);
        in.EndDateKey = QString::fromLatin1(y.end);
        return SaveXrisi(dm(), kAfm, in);
    }

    TfiNewComp* open() {
        m.runCommand(QStringLiteral("acCompChange"));
        return companyWindow(m);
    }
    // The company's record read again and its window opened in the main window shown; null when
    // the main window does not become active.
    TfiNewComp* openShown() {
        companyform::reloadCompany(dm());
        m.resize(1280, 800);
        m.show();
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m)) return nullptr;
        return open();
    }
    // Lets the closed window's frame go, as the event loop would.
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void closeWindow(TfiNewComp* w) {
        w->miClose->trigger();
        settle();
    }

    QVariant edra(const QString& column) {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM comp.Edra WHERE AFM = ?").arg(column), {kAfm});
    }
    void setEdra(const QString& column, const QVariant& value) {
        db().exec(QStringLiteral("UPDATE comp.Edra SET \"%1\" = ?").arg(column), {value});
    }

    template <class W>
    void onModal(std::function<int(W&)> f) {
        dialogs.modals.enqueue([f](QDialog& d) {
            auto* w = qobject_cast<W*>(&d);
            EXPECT_NE(w, nullptr) << d.metaObject()->className();
            return w ? f(*w) : int(QDialog::Rejected);
        });
    }
    bool on(const char* name) { return m.action(QString::fromLatin1(name))->isEnabled(); }
};

// Unchecks every button of an exclusive group, which a click cannot do.
void uncheckAll(QAbstractButton* member) {
    QButtonGroup* g = member->group();
    ASSERT_NE(g, nullptr);
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

QString edraWidthOf(const QString& column) {
    const TableDef* t = Schema::instance().find(Scope::Company, QStringLiteral("Edra"));
    const Column* c = t ? t->column(column) : nullptr;
    return c ? QString::number(c->width) : QStringLiteral("none");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

TEST_F(CompanyWindow, ControlsCarryTheirNamesCaptionsAndLimits) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("fiNewComp"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Καταχώριση στοιχείων Εταιρείας"));
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(w->pcCompany->tabText(0), QStringLiteral("Βασικά στοιχεία Εταιρείας - Επιχείρησης"));
    EXPECT_EQ(w->pcCompany->tabText(1), QStringLiteral("Περίοδοι Χρήσης - Υποκαταστήματα - Δραστηριότητες"));
    EXPECT_EQ(w->pcCompany->currentIndex(), 0);
    EXPECT_NE(qobject_cast<QScrollArea*>(w->pcCompany->widget(0)), nullptr);

    // Every edit takes at most what its field keeps.
    struct Edit {
        const char* name;
        int maxLength;
        const char* field;  // the Edra column; empty for the two halves of KatDhmos
    };
    const Edit edits[] = {
        {"edCompanyName", 100, "CompanyName"}, {"edKAD1", 12, "Kad1"},          {"edKAD2", 12, "Kad2"},
        {"edActDescr", 100, "ActDescr"},       {"edLastNameA", 60, "LastNameA"}, {"edLastNameB", 60, "LastNameB"},
        {"edName", 40, "Name"},                {"edFatherName", 40, "FatherName"}, {"edGEMINbr", 20, ""},
        {"edAEK", 40, "AEK"},                  {"edW_LastName", 60, "W_LastName"}, {"edW_Name", 40, "W_Name"},
        {"edSubmitDoy", 40, "SubmitDoy"},      {"ed005", 10, "Code005"},         {"edTaxisUserName", 20, "Code728"},
        {"edTaxisPassword", 20, "Code729"},    {"edDhmos", 60, "Dhmos"},         {"edOdos", 60, "Odos"},
        {"edArithmos", 15, "Arithmos"},        {"edTK", 6, "TK"},                {"edPhone", 15, "Phone"},
        {"edFAX", 15, "FAX"},                  {"edKinito", 15, "Kinito"},       {"edemail", 50, "email"},
        {"edKatast", 50, "Katast"},            {"edATType", 5, "ATType"},        {"edATNbr", 10, "ATNbr"},
        {"edBornPlace", 50, "BornPlace"},      {"edKatPlace", 50, "KatPlace"},   {"edM_BigName", 40, "M_Bigname"},
        {"edM_Name", 20, "M_Name"},            {"edKatDhmos", 40, ""},           {"edKatOdos", 60, "KatOdos"},
        {"edKatArithmos", 15, "KatArithmos"},  {"edKatTK", 6, "KatTK"},          {"edNationality", 30, "Nationality"},
        {"edPreSubmitDoy", 40, "PreSubmitDoy"}, {"ed017", 10, "Code017"},        {"edW_AFM", 15, "W_AFM"},
        {"edW_FatherName", 40, "W_FatherName"}, {"edTitle", 50, "Title"},
    };
    for (const Edit& e : edits) {
        auto* edit = w->findChild<QLineEdit*>(QLatin1String(e.name));
        ASSERT_NE(edit, nullptr) << e.name;
        EXPECT_EQ(edit->maxLength(), e.maxLength) << e.name;
        if (*e.field) {
            EXPECT_LE(e.maxLength, edraWidthOf(QLatin1String(e.field)).toInt()) << e.name;
        }
    }
    EXPECT_EQ(edraWidthOf(QStringLiteral("Code729")), QStringLiteral("20"));
    EXPECT_EQ(decltype(EdraRec::Code729)::capacity, 20);
    EXPECT_EQ(w->edGEMINbr->maxLength() + w->edKatDhmos->maxLength(), edraWidthOf(QStringLiteral("KatDhmos")).toInt());

    // Credentials are never shown.
    EXPECT_EQ(w->edW_LastName->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->edTaxisPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->edAFM->isEnabled());
    EXPECT_TRUE(w->edAFM->isReadOnly());
    for (auto* d : {w->edSistasi, w->edEnarxi, w->edDiarkeia, w->edBornDate}) EXPECT_NE(d, nullptr);

    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
    for (const char* caption :
         {"Α.Φ.Μ. :", "Επωνυμία μη φυσικού προσώπου :", "ΚΑΔ Κύριας Δραστηριότητας :", "ΚΑΔ Με τα μεγαλύτερα έσοδα :",
          "Δραστηριότητα με τα μεγαλύτερα έσοδα :", "Επώνυμο Α' :", "Επώνυμο Β' :", "Όνομα :", "Πατρώνυμο :",
          "Αριθμός Μητρώου ΓΕ.ΜΗ. : ", "Επάγγελμα (εκτύπωσης παρ/κού) :", "Subscription key :", "Όνομα Χρήστη :",
          "Κατηγορία Βιβλίων :", "Δ.Ο.Υ. Φορολογούμενου :", "Κωδικός Πρόσβασης :", "Δήμος", "Οδός", "Αριθμός", "Τ.Κ.",
          "Τηλ.", "FAX", "Κινητό τηλ.", "e-mail", "Σύσταση", "Έναρξη Δραστ.", "Διάρκεια μέχρι",
          "Αρ. και Χρον. Δημοσ. Καταστ.", "Ταυτότητα : Είδος", "Ημ/νία Γέννησης", "Τόπος Γέννησης", "Τόπος Κατοικίας",
          "Επώνυμο μητέρας", "Όνομα μητέρας", "Δ/νση κατοικίας :", "Οικογ. Καταστ.", "Υπηκοότητα"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;

    QStringList groups;
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) groups << g->title();
    for (const char* title :
         {"Στοιχεία Φορολογούμενου", "Στοιχεία Πρόσβασης στο myData", "Στοιχεία Τήρησης Βιβλίων", "Καθεστώς Φ.Π.Α",
          "Κατηγορίες δραστηριοτήτων επιχείρησης", "Κωδικοί Πρόσβασης Πελάτη (TaxisNet)", "Στοιχεία Έδρας",
          "Ειδικά Συμπληρωματικά Στοιχεία (Φυσικού Προσώπου)", "Πληροφοριακά Στοιχεία Εκκαθαριστικής Φ.Π.Α.",
          "Πληροφορίες Χρήσης", "Περίοδοι Χρήσης", "Υποκαταστήματα που χρησιμοιποιούνται στη Χρήση", "Δραστηριότητες"})
        EXPECT_TRUE(groups.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(w->pnHidden->isHidden());
    EXPECT_TRUE(w->gb044->isHidden());
    EXPECT_TRUE(w->btQuarterly->isHidden());

    const std::pair<QAbstractButton*, const char*> captions[] = {
        {w->cbHasMskk, "Να Τηρούνται Οι Εκροές Ως Προς Κ.Α.Δ."},
        {w->cbNoFPA, "Η εταιρεία ανήκει στην κατηγορία των μη υπόχρεων σε απόδοση Φ.Π.Α. "},
        {w->cbFreeAgent, "Η εταιρεία ανήκει στην κατηγορία των ελεύθερων επαγγελματιών"},
        {w->cbEdraYpokTogether,
         "Η εταιρεία δεν τηρεί ξεχωριστή \"ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ\" για κάθε Υποκατάστημά της."},
        {w->cbFarmakeia,
         "Η εταιρεία εξακολουθεί να χρησιμοποιεί τους παλιούς συντελεστές Φ.Π.Α. ακόμα και μετά την 15/03/2010 (π.χ. "
         "Φαρμακεία)"},
        {w->cb726, "Εμπορική δραστηριότητα"},
        {w->cb727, "Παραγωγική δραστηριότητα"},
        {w->cb075, "Αγροτική - Βιολογική δραστηριότητα"},
        {w->cb020, "Παροχή Υπηρεσιών"},
        {w->sbBook1, "Απλογραφικά"},
        {w->sbBook2, "Διπλόγραφικά"},
        {w->sbBook3, "Μή υπόχρεοι "},
        {w->sb044_1, "1"},
        {w->sb044_2, "2"},
        {w->rgKatFpa->button(0), "Κανονικό"},
        {w->rgKatFpa->button(1), "Μειωμένο"},
        {w->btNewXrisi, "Νέα Χρήση"},
        {w->btChangeXrisi, "Μεταβολή Χρήσης"},
        {w->btDeleteXrisi, "Διαγραφή Χρήσης"},
        {w->btNewPeriod, "Νέα Περίοδος"},
        {w->btChangePeriod, "Μεταβολή Περιόδου"},
        {w->btDeletePeriod, "Διαγραφή Περιόδου"},
        {w->btQuarterly, "Περίοδοι ανά Τρίμηνο"},
        {w->btNewYpokat, "Νέο Υποκατάστημα"},
        {w->btChangeYpokat, "Μεταβολή Υποκαταστήματος"},
        {w->btDeleteYpokat, "Διαγραφή Υποκαταστήματος"},
        {w->btNewMskk, "Νέα Δραστηριότητα"},
        {w->btChangeMskk, "Μεταβολή Δραστηριότητας"},
        {w->btDeleteMskk, "Διαγραφή Δραστηριότητας"},
    };
    for (const auto& [button, caption] : captions) EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << caption;

    // The pickers' captions are drawn as glyphs.
    for (QToolButton* picker : {w->sbKAD1, w->sbKAD2, w->sbDOY}) {
        EXPECT_TRUE(picker->text().isEmpty()) << picker->objectName().toStdString();
        EXPECT_FALSE(picker->icon().isNull()) << picker->objectName().toStdString();
    }

    const QStringList entries = {
        QStringLiteral("--- Επιλέξτε κατηγορία αιτίας εξαίρεσης ΦΠΑ ---"),
        QStringLiteral(" 1. Χωρίς ΦΠΑ - άρθρο  3 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 2. Χωρίς ΦΠΑ - άρθρο  5 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 3. Χωρίς ΦΠΑ - άρθρο 13 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 4. Χωρίς ΦΠΑ - άρθρο 14 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 5. Χωρίς ΦΠΑ - άρθρο 16 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 6. Χωρίς ΦΠΑ - άρθρο 19 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 7. Χωρίς ΦΠΑ - άρθρο 22 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 8. Χωρίς ΦΠΑ - άρθρο 24 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 9. Χωρίς ΦΠΑ - άρθρο 25 του Κωδικα ΦΠΑ"),
        QStringLiteral("10. Χωρίς ΦΠΑ - άρθρο 26 του Κωδικα ΦΠΑ"),
        QStringLiteral("11. Χωρίς ΦΠΑ - άρθρο 27 του Κωδικα ΦΠΑ"),
        QStringLiteral("12. Χωρίς ΦΠΑ - άρθρο 27 - Πλοία του Κωδικα ΦΠΑ"),
        QStringLiteral("13. Χωρίς ΦΠΑ - άρθρο 27.1.γ - Πλοία του Κωδικα ΦΠΑ"),
        QStringLiteral("14. Χωρίς ΦΠΑ - άρθρο 28 του Κωδικα ΦΠΑ"),
        QStringLiteral("15. Χωρίς ΦΠΑ - άρθρο 39 του Κωδικα ΦΠΑ"),
        QStringLiteral("16. Χωρίς ΦΠΑ - άρθρο 39α του Κωδικα ΦΠΑ"),
        QStringLiteral("17. Χωρίς ΦΠΑ - άρθρο 40 του Κωδικα ΦΠΑ"),
        QStringLiteral("18. Χωρίς ΦΠΑ - άρθρο 41 του Κωδικα ΦΠΑ"),
        QStringLiteral("19. Χωρίς ΦΠΑ - άρθρο 47 του Κωδικα ΦΠΑ"),
        QStringLiteral("20. ΦΠΑ εμπεριεχόμενος - άρθρο 43 του Κωδικα ΦΠΑ"),
        QStringLiteral("21. ΦΠΑ εμπεριεχόμενος - άρθρο 44 του Κωδικα ΦΠΑ"),
        QStringLiteral("22. ΦΠΑ εμπεριεχόμενος - άρθρο 45 του Κωδικα ΦΠΑ"),
        QStringLiteral("23. ΦΠΑ εμπεριεχόμενος - άρθρο 46 του Κωδικα ΦΠΑ"),
        QStringLiteral("24. Χωρίς ΦΠΑ - άρθρο  6 του Κωδικα ΦΠΑ"),
        QStringLiteral("25. Χωρίς ΦΠΑ - ΠΟΛ 1029/1995"),
        QStringLiteral("26. Χωρίς ΦΠΑ - ΠΟΛ 1167/2015"),
        QStringLiteral("27. Λοιπές Εξαιρέσεις ΦΠΑ"),
    };
    QStringList shown;
    for (int i = 0; i < w->cb007->count(); ++i) shown << w->cb007->itemText(i);
    EXPECT_EQ(shown, entries);
    QStringList family;
    for (int i = 0; i < w->cbFamilyType->count(); ++i) family << w->cbFamilyType->itemText(i);
    EXPECT_EQ(family, (QStringList{QStringLiteral("Άγαμος"), QStringLiteral("Έγγαμος"), QStringLiteral("Σε διάσταση"),
                                   QStringLiteral("Σε χηρεία")}));

    auto headers = [](StringGrid* g) {
        QStringList h;
        for (int c = 0; c < g->colCount(); ++c) h << g->cell(c, 0);
        return h;
    };
    EXPECT_EQ(headers(w->sgXrisi), (QStringList{QStringLiteral("Περιγραφή"), QStringLiteral("Ημερ/νία Έναρξης"),
                                                QStringLiteral("Ημερ/νία Λήξης")}));
    EXPECT_EQ(headers(w->sgPeriods), (QStringList{QStringLiteral("Περίοδος"), QStringLiteral("Ημερ/νία Έναρξης"),
                                                  QStringLiteral("Ημερ/νία Λήξης")}));
    EXPECT_EQ(headers(w->sgYpokat), (QStringList{QStringLiteral("Αρ."), QStringLiteral("Περιγραφή"), QStringLiteral("Δήμος"),
                                                 QStringLiteral("Οδός"), QStringLiteral("Αριθμός"), QStringLiteral("Τ.Κ.")}));
    EXPECT_EQ(headers(w->sgMskk), (QStringList{QStringLiteral("Περιγραφή"), QStringLiteral("Κ.Α.Δ.")}));

    // The items the main toolbar reaches; F2 belongs to the main window's Save.
    EXPECT_EQ(w->miSave->text(), QStringLiteral("Αποθήκευση"));
    EXPECT_EQ(w->miClose->text(), QStringLiteral("Κλείσιμο"));
    EXPECT_TRUE(w->miSave->shortcut().isEmpty());
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("miSave")), w->miSave);
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("miClose")), w->miClose);
    EXPECT_FALSE(w->Modified);
}

// ---------------------------------------------------------------------------------------------
// Save

TEST_F(CompanyWindow, SaveRefusalsComeInOrderAndWriteNothing) {
    addCompany();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edAFM->text(), kAfm);
    EXPECT_TRUE(w->sbBook2->isChecked());

    w->edAFM->setText(QString());
    EXPECT_FALSE(w->Save());
    w->edAFM->setText(kAfm);
    w->edCompanyName->clear();
    w->edLastNameA->setText(QStringLiteral("   "));
    EXPECT_FALSE(w->Save());
    w->edLastNameA->setText(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    uncheckAll(w->sbBook1);
    EXPECT_FALSE(w->Save());
    w->sbBook1->setChecked(true);
    EXPECT_FALSE(w->Save());  // no fiscal year at all

    // A fiscal year without periods does not do either.
    const int year = addYear({"Χρήση 2025", "2025/01/01", "2025/12/31"});
    db().exec(QStringLiteral("DELETE FROM comp.XrisiPrd"));
    w->RefreshYears();
    EXPECT_EQ(w->selectedXrisi(), year);
    EXPECT_FALSE(w->Save());
    EXPECT_EQ(messages(), (QStringList{kNoAfm, kNoName, kNoBook, kNoYear, kNoYear}));
    EXPECT_TRUE(w->Modified);
    // Nothing reached the row.
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_EQ(edra(QStringLiteral("LastNameA")).toString(), QString());
    EXPECT_EQ(edra(QStringLiteral("Code019")).toString(), QStringLiteral("2"));

    // A surname alone is a name.
    QuarterlySplit(dm(), year);
    w->years().selectXrisi(year);
    w->RefreshYears();
    messages().clear();
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QString());
    EXPECT_EQ(edra(QStringLiteral("LastNameA")).toString(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_EQ(edra(QStringLiteral("Code019")).toString(), QStringLiteral("1"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Edra")).toInt(), 1);
}

TEST_F(CompanyWindow, SaveNeedsTheInsertLevel) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = open();
    root.signIn("V", "maria");
    w->edCompanyName->setText(QStringLiteral("ΑΛΛΑΓΗ"));
    EXPECT_FALSE(w->Save());
    EXPECT_EQ(messages(), QStringList{kRefused});
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    root.signIn("I", "maria");
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΑΛΛΑΓΗ"));
}

TEST_F(CompanyWindow, EveryFieldIsSavedAndShownAgainAsTyped) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    // Fields no window shows, and a column no record carries: they pass through unchanged.
    setEdra(QStringLiteral("PreSubmitDoy"), QStringLiteral("ΠΑΛΙΑ Δ.Ο.Υ."));
    setEdra(QStringLiteral("Code017"), QStringLiteral("0170"));
    setEdra(QStringLiteral("W_AFM"), QStringLiteral("123456789012345"));
    setEdra(QStringLiteral("W_FatherName"), QStringLiteral("ΠΑΤΕΡΑΣ"));
    setEdra(QStringLiteral("Title"), QStringLiteral("ΤΙΤΛΟΣ ΕΝΤΥΠΩΝ"));
    setEdra(QStringLiteral("Code063"), QStringLiteral("2"));
    setEdra(QStringLiteral("Department"), QStringLiteral("Λογιστήριο"));
    companyform::reloadCompany(dm());

    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString password = QStringLiteral("Pa55'word-0123456789");  // 20 characters
    ASSERT_EQ(password.size(), 20);
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    struct Text {
        const char* edit;  // the edit's name
        QString text;
        const char* column;  // empty: checked apart
    };
    const Text texts[] = {
        {"edCompanyName", QStringLiteral("Ο'ΝΗΛ & ΣΙΑ Ο.Ε."), "CompanyName"},
        {"edKAD1", QStringLiteral("47.11"), "Kad1"},
        {"edKAD2", QStringLiteral("56.10.10.01"), "Kad2"},
        {"edActDescr", QStringLiteral("Εστιατόρια"), "ActDescr"},
        {"edLastNameA", QStringLiteral("Παπαδόπουλος"), "LastNameA"},
        {"edLastNameB", QStringLiteral("Γεωργίου"), "LastNameB"},
        {"edName", QStringLiteral("Νίκος"), "Name"},
        {"edFatherName", QStringLiteral("Ιωάννης"), "FatherName"},
        {"edAEK", QStringLiteral("Έμπορος"), "AEK"},
        {"edW_LastName", key, "W_LastName"},
        {"edW_Name", QStringLiteral("mydatauser"), "W_Name"},
        {"edSubmitDoy", QStringLiteral("Α' ΑΘΗΝΩΝ"), "SubmitDoy"},
        {"ed005", QStringLiteral("1101"), "Code005"},
        {"edTaxisUserName", QStringLiteral("taxisuser"), "Code728"},
        {"edTaxisPassword", password, "Code729"},
        {"edDhmos", QStringLiteral("Αθήνα"), "Dhmos"},
        {"edOdos", QStringLiteral("Σταδίου"), "Odos"},
        {"edArithmos", QStringLiteral("5Α"), "Arithmos"},
        {"edTK", QStringLiteral("10562"), "TK"},
        {"edPhone", QStringLiteral("2101234567"), "Phone"},
        {"edFAX", QStringLiteral("2101234568"), "FAX"},
        {"edKinito", QStringLiteral("6912345678"), "Kinito"},
        {"edemail", QStringLiteral("info@alfa.gr"), "email"},
        {"edKatast", QStringLiteral("ΦΕΚ 123/1998"), "Katast"},
        {"edATType", QStringLiteral("ΑΔΤ"), "ATType"},
        {"edATNbr", QStringLiteral("ΑΒ123456"), "ATNbr"},
        {"edBornPlace", QStringLiteral("Πάτρα"), "BornPlace"},
        {"edKatPlace", QStringLiteral("Κηφισιά"), "KatPlace"},
        {"edM_BigName", QStringLiteral("Νικολάου"), "M_Bigname"},
        {"edM_Name", QStringLiteral("Μαρία"), "M_Name"},
        {"edKatDhmos", QStringLiteral("Κηφισιάς"), ""},
        {"edGEMINbr", QStringLiteral("123456789012"), ""},
        {"edKatOdos", QStringLiteral("Λεβίδου"), "KatOdos"},
        {"edKatArithmos", QStringLiteral("12"), "KatArithmos"},
        {"edKatTK", QStringLiteral("14562"), "KatTK"},
        {"edNationality", QStringLiteral("Ελληνική"), "Nationality"},
    };
    auto edit = [](TfiNewComp* window, const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); };
    for (const Text& t : texts) edit(w, t.edit)->setText(t.text);
    struct Date {
        const char* edit;
        const char* stored;  // what the edit is given ("yyyy/mm/dd")
        const char* column;
        const char* shown;
    };
    const Date dates[] = {{"edSistasi", "1998/03/05", "Sistasi", "05/03/1998"},
                          {"edEnarxi", "2001/01/15", "Enarxi", "15/01/2001"},
                          {"edDiarkeia", "2050/12/31", "Diarkeia", "31/12/2050"},
                          {"edBornDate", "1970/07/09", "BornDate", "09/07/1970"}};
    auto date = [](TfiNewComp* window, const char* name) { return window->findChild<TMaskEditDate*>(QLatin1String(name)); };
    for (const Date& d : dates) date(w, d.edit)->setDateStr(QString::fromLatin1(d.stored));
    w->sbBook3->setChecked(true);
    w->rgKatFpa->button(1)->click();
    for (QCheckBox* c : {w->cbHasMskk, w->cbNoFPA, w->cbFreeAgent, w->cbEdraYpokTogether, w->cbFarmakeia, w->cb726, w->cb075})
        c->setChecked(true);
    w->cbHasMskk->setChecked(false);
    w->cb727->setChecked(false);
    w->cb020->setChecked(false);
    w->cb007->setCurrentIndex(27);
    w->cbFamilyType->setCurrentIndex(1);
    EXPECT_TRUE(w->Modified);

    EXPECT_TRUE(w->Save());
    EXPECT_EQ(messages(), QStringList{kSaved});
    for (const Text& t : texts) {
        if (!*t.column) continue;
        EXPECT_EQ(edra(QLatin1String(t.column)).toString(), t.text) << t.column;
    }
    for (const Date& d : dates) EXPECT_EQ(edra(QLatin1String(d.column)).toString(), QLatin1String(d.shown)) << d.column;
    EXPECT_EQ(edra(QStringLiteral("KatDhmos")).toString(),
              QStringLiteral("Κηφισιάς") + QString(32, QLatin1Char(' ')) + QStringLiteral("123456789012"));
    const std::pair<const char*, QVariant> values[] = {
        {"AFM", kAfm},
        {"Code019", QStringLiteral("3")},
        {"KatFpaCode", 2},
        {"HasMskk", 0},
        {"NoFPA", 1},
        {"Code066", QStringLiteral("1")},
        {"Code069", QStringLiteral("1")},
        {"Code072", QStringLiteral("1")},
        {"Code007", QStringLiteral("27")},
        {"Code726", QStringLiteral("1")},
        {"Code727", QStringLiteral("0")},
        {"Code075", QStringLiteral("1")},
        {"Code020", QStringLiteral("0")},
        {"FamilyType", 2},
        {"PreSubmitDoy", QStringLiteral("ΠΑΛΙΑ Δ.Ο.Υ.")},
        {"Code017", QStringLiteral("0170")},
        {"W_AFM", QStringLiteral("123456789012345")},
        {"W_FatherName", QStringLiteral("ΠΑΤΕΡΑΣ")},
        {"Title", QStringLiteral("ΤΙΤΛΟΣ ΕΝΤΥΠΩΝ")},
        {"Code063", QStringLiteral("2")},
        {"Department", QStringLiteral("Λογιστήριο")},
    };
    for (const auto& [column, value] : values) EXPECT_EQ(edra(QLatin1String(column)).toString(), value.toString()) << column;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Edra")).toInt(), 1);

    // Saved: closing asks nothing; the record stays as saved.
    closeWindow(w);
    EXPECT_EQ(companyWindow(m), nullptr);
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_EQ(company().Code729.str(), password);
    EXPECT_EQ(company().CompanyName.str(), QStringLiteral("Ο'ΝΗΛ & ΣΙΑ Ο.Ε."));

    w = open();
    ASSERT_NE(w, nullptr);
    // The residence keeps the blanks that fill it to 40 characters.
    for (const Text& t : texts) {
        const QString shown = QLatin1String(t.edit) == QLatin1String("edKatDhmos") ? t.text + QString(32, QLatin1Char(' ')) : t.text;
        EXPECT_EQ(edit(w, t.edit)->text(), shown) << t.edit;
    }
    for (const Date& d : dates) {
        EXPECT_EQ(date(w, d.edit)->text(), QLatin1String(d.shown)) << d.column;
        EXPECT_EQ(date(w, d.edit)->DateStr(), QLatin1String(d.stored)) << d.column;
    }
    EXPECT_TRUE(w->sbBook3->isChecked());
    EXPECT_EQ(w->rgKatFpa->ItemIndex(), 1);
    EXPECT_FALSE(w->cbHasMskk->isChecked());
    EXPECT_TRUE(w->cbNoFPA->isChecked());
    EXPECT_TRUE(w->cbFreeAgent->isChecked());
    EXPECT_TRUE(w->cbEdraYpokTogether->isChecked());
    EXPECT_TRUE(w->cbFarmakeia->isChecked());
    EXPECT_EQ(w->cb007->currentIndex(), 27);
    EXPECT_EQ(w->cb007->currentText(), QStringLiteral("27. Λοιπές Εξαιρέσεις ΦΠΑ"));
    EXPECT_TRUE(w->cb726->isChecked());
    EXPECT_FALSE(w->cb727->isChecked());
    EXPECT_TRUE(w->cb075->isChecked());
    EXPECT_FALSE(w->cb020->isChecked());
    EXPECT_EQ(w->cbFamilyType->currentIndex(), 1);
    EXPECT_TRUE(w->sb044_2->isChecked());
    EXPECT_FALSE(w->Modified);

    // The credentials never reach a message.
    for (const QString& text : messages()) {
        EXPECT_FALSE(text.contains(password));
        EXPECT_FALSE(text.contains(key));
    }
}

TEST_F(CompanyWindow, StoredCodesLoadAsTheirControls) {
    addCompany();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* code007;
        int entry;
        const char* code019;
        QToolButton* TfiNewComp::*book;
        const char* code063;
        int box044;  // -1: neither button down
        int familyType;
        int familyIndex;
        int katFpa;
        int katFpaIndex;
    };
    const Case cases[] = {
        {"", 0, "", &TfiNewComp::sbBook1, "", -1, 0, -1, 1, 0},
        {"0", 0, "1", &TfiNewComp::sbBook1, "1", 0, 1, 0, 2, 1},
        {"27", 27, "2", &TfiNewComp::sbBook2, "2", 1, 4, 3, 0, -1},
        {"28", 0, "3", &TfiNewComp::sbBook3, "3", -1, 5, -1, 3, -1},
        {"abc", 0, "x", &TfiNewComp::sbBook1, "", -1, 2, 1, 1, 0},
        {"5", 5, "2", &TfiNewComp::sbBook2, "", -1, 3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        EdraRec& r = company();
        r.Code007 = QString::fromLatin1(c.code007);
        r.Code019 = QString::fromLatin1(c.code019);
        r.Code063 = QString::fromLatin1(c.code063);
        r.FamilyType = c.familyType;
        r.KatFpaCode = c.katFpa;
        w->LoadCompanyForm();
        EXPECT_EQ(w->cb007->currentIndex(), c.entry) << c.code007;
        EXPECT_TRUE((w->*c.book)->isChecked()) << c.code019;
        EXPECT_EQ(w->sb044_1->isChecked(), c.box044 == 0) << c.code063;
        EXPECT_EQ(w->sb044_2->isChecked(), c.box044 == 1) << c.code063;
        EXPECT_EQ(w->cbFamilyType->currentIndex(), c.familyIndex) << c.familyType;
        EXPECT_EQ(w->rgKatFpa->ItemIndex(), c.katFpaIndex) << c.katFpa;
    }
}

TEST_F(CompanyWindow, EveryControlChangeSetsModified) {
    addCompany();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"company name", [w] { w->edCompanyName->setText(QStringLiteral("Χ")); }},
        {"tax office", [w] { w->edSubmitDoy->setText(QStringLiteral("Χ")); }},
        {"address", [w] { w->edDhmos->setText(QStringLiteral("Χ")); }},
        {"phone", [w] { w->edPhone->setText(QStringLiteral("1")); }},
        {"personal", [w] { w->edM_Name->setText(QStringLiteral("Χ")); }},
        {"residence", [w] { w->edKatDhmos->setText(QStringLiteral("Χ")); }},
        {"registry number", [w] { w->edGEMINbr->setText(QStringLiteral("1")); }},
        {"access data", [w] { w->edTaxisPassword->setText(QStringLiteral("x")); }},
        {"myDATA key", [w] { w->edW_LastName->setText(QStringLiteral("x")); }},
        {"date", [w] { w->edBornDate->setDateStr(QStringLiteral("1980/01/01")); }},
        {"activity category", [w] { w->cb726->setChecked(true); }},
        {"book category", [w] { w->sbBook3->setChecked(true); }},
        {"old VAT rates", [w] { w->cbFarmakeia->setChecked(true); }},
        {"exemption", [w] { w->cb007->setCurrentIndex(3); }},
        {"family status", [w] { w->cbFamilyType->setCurrentIndex(2); }},
        {"VAT regime", [w] { w->rgKatFpa->button(1)->click(); }},
        {"outputs per activity", [w] { w->cbHasMskk->setChecked(!w->cbHasMskk->isChecked()); }},
        {"hidden field", [w] { w->edTitle->setText(QStringLiteral("Χ")); }},
        {"box 044", [w] { w->sb044_1->setChecked(true); }},
    };
    for (const Case& c : cases) {
        w->Modified = false;
        c.change();
        EXPECT_TRUE(w->Modified) << c.what;
    }

    // Walking through the controls changes nothing.
    w->LoadCompanyForm();
    w->Modified = false;
    m.resize(1280, 800);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    w->edCompanyName->setFocus();
    QStringList visited;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_FALSE(w->Modified);
    // The walk went through every kind of control of the page, and stayed on it.
    for (const char* name : {"edW_Name", "edSubmitDoy", "cbFarmakeia", "cb007", "edSistasi", "edBornDate", "cbFamilyType",
                             "edNationality", "edCompanyName"})
        EXPECT_TRUE(visited.contains(QLatin1String(name))) << name;
    for (const QString& name : visited) EXPECT_TRUE(w->ScrollBox1->widget()->findChild<QWidget*>(name)) << name.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Close

TEST_F(CompanyWindow, ClosingWithChangesAsksAndNoDropsThem) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    m.UpdateStatusBar();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    w->edCompanyName->setText(QStringLiteral("ΑΛΛΟ ΟΝΟΜΑ"));
    w->StoreCompanyForm();  // as a refused save leaves the record
    EXPECT_EQ(company().CompanyName.str(), QStringLiteral("ΑΛΛΟ ΟΝΟΜΑ"));
    dialogs.answers.enqueue(Answer::No);
    closeWindow(w);
    EXPECT_EQ(messages(), QStringList{kCloseQuestion});
    EXPECT_EQ(companyWindow(m), nullptr);
    EXPECT_EQ(company().CompanyName.str(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_EQ(company().AFM.str(), kAfm);
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_EQ(m.statusText(0), QStringLiteral("Ενεργή Εταιρεία : ΑΛΦΑ Α.Ε."));
}

TEST_F(CompanyWindow, ClosingWithARefusedSaveKeepsTheWindowAndItsEdits) {
    addCompany();  // no fiscal year: the save is refused
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    w->edCompanyName->setText(QStringLiteral("ΝΕΟ ΟΝΟΜΑ"));
    dialogs.answers.enqueue(Answer::Yes);
    closeWindow(w);
    EXPECT_EQ(messages(), (QStringList{kCloseQuestion, kNoYear}));
    ASSERT_EQ(companyWindow(m), w);
    EXPECT_FALSE(w->isHidden());
    EXPECT_FALSE(w->parentWidget()->isHidden());
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(w->edCompanyName->text(), QStringLiteral("ΝΕΟ ΟΝΟΜΑ"));
    EXPECT_FALSE(on("acCompChange"));

    // With a fiscal year the same close saves and goes.
    addYear({"Χρήση 2025", "2025/01/01", "2025/12/31"});
    w->RefreshYears();
    messages().clear();
    dialogs.answers.enqueue(Answer::Yes);
    closeWindow(w);
    EXPECT_EQ(messages(), (QStringList{kCloseQuestion, kSaved}));
    EXPECT_EQ(companyWindow(m), nullptr);
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΝΕΟ ΟΝΟΜΑ"));
    EXPECT_EQ(company().CompanyName.str(), QStringLiteral("ΝΕΟ ΟΝΟΜΑ"));
    // The window's fiscal year became the active one.
    EXPECT_EQ(company().CurrentXrisiCode, 1);
    EXPECT_TRUE(on("acCompChange"));
}

TEST_F(CompanyWindow, ClosingChoosesTheActiveFiscalYearAgain) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}, {"Χρήση 2025", "2025/01/01", "2025/12/31"}},
               QStringLiteral("1"));
    ASSERT_EQ(company().CurrentXrisiCode, 2);
    // A branch of category 2 in 2024: with the head office's category 1 that makes 3.
    db().exec(QStringLiteral("INSERT INTO comp.Ypokat (XrisiCode, AA, ArYpokat, Descr, BookType) VALUES (1, 1, 1, 'Κατάστημα', 2)"));
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);

    auto deleteYear = [&](int row) {
        w->sgXrisi->setRow(row);
        const int year = w->selectedXrisi();
        while (!w->periodList().isEmpty()) w->btDeletePeriod->click();
        dialogs.answers.enqueue(Answer::Yes);
        w->btDeleteXrisi->click();
        EXPECT_FALSE(XrisiCodes(dm()).contains(year));
    };
    // Deleting the active year: the last one left becomes active.
    deleteYear(2);
    EXPECT_EQ(w->sgXrisi->rowCount(), 2);
    closeWindow(w);
    EXPECT_EQ(company().CurrentXrisiCode, 1);
    EXPECT_EQ(company().XrisiDescr, QStringLiteral("Χρήση 2024"));
    EXPECT_EQ(company().XrisiStartDate.str(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(company().XrisiPeriodCount, 4);
    EXPECT_EQ(db().boundYear(), 1);
    EXPECT_EQ(m.CompanyBookCategory, 3);
    EXPECT_EQ(m.statusText(2), QStringLiteral("Ενεργή Χρήση : Χρήση 2024 ( 01/01/2024 - 31/12/2024 )"));

    // Deleting every year leaves none active, and none bound.
    w = open();
    ASSERT_NE(w, nullptr);
    deleteYear(1);
    closeWindow(w);
    EXPECT_EQ(company().CurrentXrisiCode, 0);
    EXPECT_TRUE(company().XrisiStartDate.isEmpty());
    EXPECT_TRUE(company().XrisiEndDate.isEmpty());
    EXPECT_TRUE(company().XrisiDescr.isEmpty());
    EXPECT_EQ(db().boundYear(), 0);
    EXPECT_EQ(m.CompanyBookCategory, 1);
    EXPECT_FALSE(m.menu(QStringLiteral("mnBooks"))->menuAction()->isEnabled());
}

TEST_F(CompanyWindow, ClosingKeepsTheActiveYearWhileItExists) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}, {"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    // The active year is the older one, as after a switch of the fiscal year.
    Table& x = dm().tbl(QStringLiteral("tblXrisi"));
    x.open();
    ASSERT_TRUE(x.locate({Cond{QStringLiteral("AA"), Cond::Eq, 1}}));
    switchFiscalYear(x);
    ASSERT_EQ(company().CurrentXrisiCode, 1);
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    // A third year created in the window does not take over.
    addYear({"Χρήση 2026", "2026/01/01", "2026/12/31"});
    closeWindow(w);
    EXPECT_EQ(company().CurrentXrisiCode, 1);
    EXPECT_EQ(db().boundYear(), 1);
    EXPECT_EQ(m.CompanyBookCategory, 2);
}

// ---------------------------------------------------------------------------------------------
// Writing the row

TEST_F(CompanyWindow, AMissingRowIsInsertedWithTheHeadOfficesPrintParameters) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    db().exec(QStringLiteral("DELETE FROM comp.Edra"));
    db().exec(QStringLiteral("DELETE FROM comp.Params"));

    // All or nothing: a failing print-parameter row leaves no company row either.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER ParamsRefused AFTER INSERT ON comp.Params BEGIN SELECT RAISE(FAIL, 'refused'); END"));
    w->edCompanyName->setText(QStringLiteral("ΑΛΦΑ ΝΕΑ"));
    EXPECT_FALSE(w->Save());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Edra")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Params")).toInt(), 0);
    EXPECT_TRUE(w->Modified);
    db().exec(QStringLiteral("DROP TRIGGER temp.ParamsRefused"));

    messages().clear();
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(messages(), (QStringList{kParamsSaved, kSaved}));
    EXPECT_EQ(edra(QStringLiteral("CompanyName")).toString(), QStringLiteral("ΑΛΦΑ ΝΕΑ"));
    EXPECT_EQ(db().select(QStringLiteral("SELECT XrisiCode, YpokCode, PaperSize, PrintLogType, PrintFPAType, PrinterType "
                                         "FROM comp.Params")),
              (QList<QVariantList>{{1, 0, 1, 1, 1, 1}}));
    EXPECT_EQ(s().PrintParams.XrisiCode, 1);
    EXPECT_EQ(s().PrintParams.PrinterType, 1);
    // The next save edits the row.
    messages().clear();
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Edra")).toInt(), 1);
}

TEST_F(CompanyWindow, ADatabaseWithTheOldNarrowPasswordColumnKeepsTwentyCharacters) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    // The company row as an older program left it: the password column declared 10 wide.
    const QString columns = db().scalar(QStringLiteral("SELECT sql FROM comp.sqlite_master WHERE name = 'Edra'")).toString();
    ASSERT_TRUE(columns.contains(QStringLiteral("\"Code729\" VARCHAR(20)")) || columns.contains(QStringLiteral("Code729 VARCHAR(20)")))
        << columns.toStdString();
    QString old = columns;
    old.replace(QStringLiteral("Code729\" VARCHAR(20)"), QStringLiteral("Code729\" VARCHAR(10)"));
    old.replace(QStringLiteral("Code729 VARCHAR(20)"), QStringLiteral("Code729 VARCHAR(10)"));
    old.replace(QStringLiteral("CREATE TABLE \"Edra\""), QStringLiteral("CREATE TABLE comp.\"Edra\""));
    old.replace(QStringLiteral("CREATE TABLE Edra"), QStringLiteral("CREATE TABLE comp.Edra"));
    db().exec(QStringLiteral("DROP TABLE comp.Edra"));
    db().exec(old);
    db().exec(QStringLiteral("INSERT INTO comp.Edra (AFM, CompanyName, Code019) VALUES (?, 'ΑΛΦΑ', '2')"), {kAfm});

    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    w->edTaxisPassword->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(edra(QStringLiteral("Code729")).toString(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    closeWindow(w);
    EXPECT_EQ(company().Code729.str(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

// ---------------------------------------------------------------------------------------------
// Page 2

TEST_F(CompanyWindow, ActivityButtonsAddChangeAndDeleteRows) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sgMskk->rowCount(), 1);

    onModal<TfiNewMSKK>([](TfiNewMSKK& d) {
        EXPECT_FALSE(d.Change);
        d.edCode->setText(QStringLiteral("47.11"));
        d.edDescr->setText(QStringLiteral("Λιανικό εμπόριο"));
        d.rgDrast->setItemIndex(0);
        d.btSave->click();
        return d.result();
    });
    w->btNewMskk->click();
    activities::add(dm(), ActivityRec{0, QStringLiteral("Εστίαση"), QStringLiteral("56.10"), QStringLiteral("4"), 0.5, 0.25});
    w->RefreshActivities();
    ASSERT_EQ(w->sgMskk->rowCount(), 3);
    EXPECT_EQ(w->sgMskk->rowCells(1), (QStringList{QStringLiteral("Λιανικό εμπόριο"), QStringLiteral("47.11")}));
    EXPECT_EQ(w->sgMskk->rowCells(2), (QStringList{QStringLiteral("Εστίαση"), QStringLiteral("56.10")}));

    // A double click changes the selected row.
    w->sgMskk->setRow(2);
    onModal<TfiNewMSKK>([](TfiNewMSKK& d) {
        EXPECT_TRUE(d.Change);
        EXPECT_EQ(d.edDescr->text(), QStringLiteral("Εστίαση"));
        EXPECT_EQ(d.rgDrast->ItemIndex(), 3);
        d.rgDrast->setItemIndex(1);
        d.edDescr->setText(QStringLiteral("Εστίαση και καφέ"));
        d.btSave->click();
        return d.result();
    });
    emit w->sgMskk->doubleClicked();
    EXPECT_EQ(db().select(QStringLiteral("SELECT Descr, F2, F3, F4, F5 FROM comp.Mskk ORDER BY RowNo_")),
              (QList<QVariantList>{{QStringLiteral("Λιανικό εμπόριο"), QStringLiteral("47.11"), QStringLiteral("1"), 0.0, 0.0},
                                   {QStringLiteral("Εστίαση και καφέ"), QStringLiteral("56.10"), QStringLiteral("2"), 0.5, 0.25}}));
    EXPECT_EQ(w->sgMskk->cell(0, 2), QStringLiteral("Εστίαση και καφέ"));
    EXPECT_EQ(w->sgMskk->row(), 2);

    // Deleting asks; No keeps the row.
    dialogs.answers.enqueue(Answer::No);
    w->btDeleteMskk->click();
    EXPECT_EQ(w->sgMskk->rowCount(), 3);
    dialogs.answers.enqueue(Answer::Yes);
    w->btDeleteMskk->click();
    EXPECT_EQ(messages(), (QStringList{kDeleteActivity, kDeleteActivity}));
    ASSERT_EQ(w->sgMskk->rowCount(), 2);
    EXPECT_EQ(w->sgMskk->cell(0, 1), QStringLiteral("Λιανικό εμπόριο"));
    // Nothing of this is a change of the record.
    EXPECT_FALSE(w->Modified);
}

// An activity's coefficients as an older version or another program stored them, planted by SQL:
// a text that is no number ("12a,5", "12a", an empty text), nothing (the table rebuilt without
// NOT NULL), a number, a number beyond the largest amount. «Μεταβολή» of the activity from the
// company window, its description typed and «Αποθήκευση» clicked: the editor's coefficient shows
// it as it stands and the save keeps it byte for byte (its SQLite type too), never 0 or the number
// its first characters make. A row without a code saves while its sales coefficient shows
// something, and is refused for want of a profession while it shows nothing.
TEST_F(CompanyWindow, AnActivityKeepsAStoredCoefficientTheReadingRefuses) {
    const struct {
        const char* name;
        const char* sql;
        const char* shown;
    } forms[] = {{"the text 12a,5", "'12a,5'", "12a,5"},
                 {"the text 12a", "'12a'", "12a"},
                 {"an empty text", "''", ""},
                 {"nothing (NULL)", "NULL", ""},
                 {"12,50 as the number 12.5", "12.5", "12,50"},
                 {"a number beyond the largest amount", "1e12", "1.000.000.000.000,00"}};
    const QString kNoJob = QStringLiteral("Δεν έχετε επιλέξει επάγγελμα. Η αποθήκευση ακυρώνεται");
    addCompany();
    test::allowNulls(db(), QStringLiteral("Mskk"), Scope::Company);
    for (const auto& form : forms) {
        for (const char* column : {"F4", "F5"}) {
            for (const bool withCode : {true, false}) {
                if (!withCode && QByteArray(column) == "F4") continue;  // without a code the sales coefficient decides
                SCOPED_TRACE(std::string(column) + " " + form.name + (withCode ? "" : ", a row without a code"));
                db().exec(QStringLiteral("DELETE FROM comp.Mskk"));
                const qint64 row = activities::add(
                    dm(), ActivityRec{0, QStringLiteral("Εστίαση"), withCode ? QStringLiteral("56.10") : QString(),
                                      withCode ? QStringLiteral("4") : QString(), 0.5, 0.25});
                db().exec(QStringLiteral("UPDATE comp.Mskk SET %1 = %2 WHERE RowNo_ = ?").arg(QLatin1String(column), QLatin1String(form.sql)),
                          {row});
                const auto held = [&](const char* c) {
                    return db().scalar(QStringLiteral("SELECT typeof(%1) || ' ' || quote(%1) FROM comp.Mskk").arg(QLatin1String(c))).toString();
                };
                const QString before = held(column);
                const QList<QVariantList> rowsBefore = db().select(QStringLiteral("SELECT * FROM comp.Mskk"));
                dialogs.reset();
                TfiNewComp* w = open();
                ASSERT_NE(w, nullptr);
                w->sgMskk->setRow(1);
                QString shown;
                onModal<TfiNewMSKK>([&](TfiNewMSKK& d) {
                    d.show();
                    d.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                    shown = (QByteArray(column) == "F4" ? d.edAgora : d.edPwlisi)->text();
                    d.edDescr->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(d.edDescr, Qt::Key_End);
                    test::type(d.edDescr, QStringLiteral(" 2"));
                    test::clickAsDesktop(d.btSave);
                    return d.result();
                });
                w->btChangeMskk->click();
                EXPECT_TRUE(dialogs.modals.isEmpty());
                EXPECT_EQ(test::str(shown), form.shown);
                const bool showsNothing = QByteArray(form.shown).isEmpty();
                if (!withCode && showsNothing) {
                    EXPECT_EQ(messages(), QStringList{kNoJob});
                    EXPECT_EQ(db().select(QStringLiteral("SELECT * FROM comp.Mskk")), rowsBefore);
                } else {
                    EXPECT_TRUE(messages().isEmpty()) << test::str(messages().join(u'|'));
                    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Descr FROM comp.Mskk")).toString(), QStringLiteral("Εστίαση 2"));
                    EXPECT_EQ(test::str(held(column)), test::str(before));
                }
                closeWindow(w);
            }
        }
    }
}

// «Μεταβολή Χρήσης» over the active fiscal year whose pro-rata is planted in each stored form of a
// numeric column (KeptAmounts.h), the window worked by keys: the pro-rata is shown as it stands,
// never as 0 or as the number its first characters make. A save after the description alone was
// changed (the pro-rata entered and left by Tab on the way to «Αποθήκευση») keeps it byte for byte
// (its SQLite type too); 7,5 typed over it replaces it. (A number beyond the largest amount is a
// number read: leaving its field refuses it by name, as for any amount.) Closing the company window makes the year
// the active one again: the session carries a pro-rata the reading refuses as stored, its number 0.
TEST_F(CompanyWindow, AFiscalYearKeepsAStoredProrataTheReadingRefuses) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}});
    const int code = company().CurrentXrisiCode;
    test::allowNulls(db(), QStringLiteral("Xrisi"), Scope::Company);
    const auto held = [&] {
        return test::str(db().scalar(QStringLiteral("SELECT typeof(Prorata) || ' ' || quote(Prorata) FROM comp.Xrisi WHERE AA = ?"),
                                     {code})
                             .toString());
    };
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string("the pro-rata ") + form.name + (typed ? ", 7,5 typed over it" : ", the description changed"));
            db().exec(QStringLiteral("UPDATE comp.Xrisi SET Descr = 'Χρήση 2024', Prorata = %1 WHERE AA = ?").arg(QLatin1String(form.sql)),
                      {code});
            const std::string before = held();
            dialogs.reset();
            TfiNewComp* w = open();
            ASSERT_NE(w, nullptr);
            QString shown;
            bool refusedInProrata = false;
            onModal<TfiNewXrisi>([&](TfiNewXrisi& d) {
                d.show();
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                EXPECT_EQ(QApplication::focusWidget(), d.edDescr);
                shown = d.edProrata->text();
                QTest::keyClick(d.edDescr, Qt::Key_End);
                test::type(d.edDescr, QStringLiteral(" Α"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the start, held by its periods
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), d.edProrata);
                if (typed) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    test::type(QApplication::focusWidget(), QStringLiteral("7,5"));
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() == d.btSave) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                }
                refusedInProrata = QApplication::focusWidget() == d.edProrata;
                if (d.isVisible()) test::click(d.btExit);
                return d.result();
            });
            w->btChangeXrisi->click();
            EXPECT_TRUE(dialogs.modals.isEmpty());
            EXPECT_EQ(test::str(shown), form.shown);
            if (test::beyondLimit(form) && !typed) {
                // A number read beyond the largest amount: its field's exit check refuses it by
                // name, and nothing is written.
                EXPECT_EQ(test::str(messages().join(u'|')), std::string("Το ποσό (") + form.shown + ")" + test::kBeyondLimit);
                EXPECT_TRUE(refusedInProrata);
                EXPECT_EQ(test::str(ReadXrisi(dm(), code)->Descr), "Χρήση 2024");
            } else {
                EXPECT_TRUE(messages().isEmpty()) << test::str(messages().join(u'|'));
                EXPECT_EQ(test::str(ReadXrisi(dm(), code)->Descr), "Χρήση 2024 Α");
            }
            EXPECT_EQ(held(), typed ? "real 7.5" : before);
            closeWindow(w);
            const bool keptUnread = !typed && !form.number;
            EXPECT_EQ(company().XrisiProrataStored.has_value(), keptUnread);
            if (keptUnread) {
                EXPECT_EQ(test::str(storedAmount(*company().XrisiProrataStored).asStored), form.shown);
            }
            EXPECT_DOUBLE_EQ(company().XrisiProrata, typed ? 7.5 : form.number ? test::numberOf(form) : 0);
        }
    }
}

TEST_F(CompanyWindow, ActivityButtonsApplyTheirGates) {
    addCompany();
    activities::add(dm(), ActivityRec{0, QStringLiteral("Εστίαση"), QStringLiteral("56.10"), QStringLiteral("4"), 0, 0});
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    w->sgMskk->setRow(1);
    root.signIn("V", "maria");
    w->btNewMskk->click();
    w->btChangeMskk->click();
    root.signIn("I", "maria");
    w->btDeleteMskk->click();
    EXPECT_EQ(messages(), (QStringList{kRefused, kRefused, kRefused}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Mskk")).toInt(), 1);
    EXPECT_TRUE(dialogs.modals.isEmpty());
}

TEST_F(CompanyWindow, YearAndBranchButtonsRefreshTheirGrids) {
    addCompany();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sgXrisi->rowCount(), 1);
    onModal<TfiNewXrisi>([](TfiNewXrisi& d) {
        d.edDescr->setText(QStringLiteral("Χρήση 2025"));
        d.edStartDate->setDateStr(QStringLiteral("2025/07/01"));
        d.edStartDateExit();
        d.edEndDate->setDateStr(QStringLiteral("2026/06/30"));
        d.edEndDateExit();
        d.btSave->click();
        return d.result();
    });
    w->btNewXrisi->click();
    ASSERT_EQ(w->sgXrisi->rowCount(), 2);
    EXPECT_EQ(w->sgXrisi->rowCells(1),
              (QStringList{QStringLiteral("Χρήση 2025"), QStringLiteral("01/07/2025"), QStringLiteral("30/06/2026")}));
    ASSERT_EQ(w->sgPeriods->rowCount(), 5);
    EXPECT_EQ(w->sgPeriods->rowCells(4), (QStringList{QStringLiteral("4"), QStringLiteral("01/04/2026"), QStringLiteral("30/06/2026")}));
    EXPECT_EQ(w->periodList().count(), 4);

    onModal<TfiNewYpokat>([](TfiNewYpokat& d) {
        d.edArYpokat->setValue(3);
        d.edDescr->setText(QStringLiteral("Κατάστημα Πάτρας"));
        d.edDhmos->setText(QStringLiteral("Πάτρα"));
        d.btSave->click();
        return d.result();
    });
    w->btNewYpokat->click();
    ASSERT_EQ(w->sgYpokat->rowCount(), 2);
    EXPECT_EQ(w->sgYpokat->cell(0, 1), QStringLiteral("3"));
    EXPECT_EQ(w->sgYpokat->cell(1, 1), QStringLiteral("Κατάστημα Πάτρας"));
    EXPECT_EQ(w->sgYpokat->cell(2, 1), QStringLiteral("Πάτρα"));
    EXPECT_EQ(w->selectedBranch(), 1);

    // Now the record can be saved.
    w->edLastNameA->setText(QStringLiteral("ΝΙΚΟΛΑΟΥ"));
    EXPECT_TRUE(w->Save());
}

// ---------------------------------------------------------------------------------------------
// Keys and pickers

TEST_F(CompanyWindow, KeysOfTheWindow) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    m.resize(1280, 800);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);

    w->edCompanyName->setFocus();
    QTest::keyClick(w->edCompanyName, Qt::Key_Return);
    EXPECT_TRUE(w->edKAD1->hasFocus());
    EXPECT_TRUE(w->edCompanyName->text() == QStringLiteral("ΑΛΦΑ Α.Ε."));
    QTest::keyClick(w->edKAD1, Qt::Key_Down);
    EXPECT_TRUE(w->edKAD2->hasFocus());
    QTest::keyClick(w->edKAD2, Qt::Key_Up);
    EXPECT_TRUE(w->edKAD1->hasFocus());

    // Drop-down lists take no typed characters and keep their arrows.
    w->cb007->setFocus();
    QTest::keyClicks(w->cb007, QStringLiteral("2"));
    EXPECT_EQ(w->cb007->currentIndex(), 0);
    QTest::keyClick(w->cb007, Qt::Key_Down);
    EXPECT_EQ(w->cb007->currentIndex(), 1);
    EXPECT_TRUE(w->cb007->hasFocus());

    QTest::keyClick(w->edDhmos, Qt::Key_PageDown);
    EXPECT_EQ(w->pcCompany->currentIndex(), 1);
    w->edDhmos->setFocus();
    QTest::keyClick(w->edDhmos, Qt::Key_PageUp);
    EXPECT_EQ(w->pcCompany->currentIndex(), 0);

    // F2 in an edit saves once, through the main window's Save.
    w->edDhmos->setFocus();
    QTest::keyClick(w->edDhmos, Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_FALSE(w->Modified);

    // Esc closes the window and its frame.
    w->edOdos->setFocus();
    QTest::keyClick(w->edOdos, Qt::Key_Escape);
    settle();
    EXPECT_EQ(companyWindow(m), nullptr);
    EXPECT_EQ(m.mdiChildCount(), 0);
    EXPECT_TRUE(on("acCompChange"));
}

TEST_F(CompanyWindow, F2SavesAWindowWithoutTheMainWindowToo) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp w;
    w.LoadCompanyForm();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.edOdos->setFocus();
    w.edOdos->setText(QStringLiteral("Ερμού"));
    QTest::keyClick(w.edOdos, Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_EQ(edra(QStringLiteral("Odos")).toString(), QStringLiteral("Ερμού"));
}

// A stored date typed over by a slip and saved at once is refused where it was typed, named as
// typed, and nothing is written: F2 in the field, the toolbar's save clicked as on a desktop
// (under real message boxes), and «Ναι» to the closing question all stop at the refusal.
TEST_F(CompanyWindow, ASlipOverAStoredDateStopsTheSaveAndErasesNothing) {
    const QString notWhole =
        test::u8("Η ημερομηνία «10/05» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.");
    const QString noSuchDate = test::u8("Η ημερομηνία 31/02/2020 δεν υπάρχει.");
    const struct {
        const char* edit;
        const char* keys;
        QString refusal;
    } slips[] = {{"edEnarxi", "31022020", noSuchDate}, {"edSistasi", "1005", notWhole}};
    enum Route { F2, Toolbar, CloseYes };
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    for (const auto& slip : slips) {
        for (const Route route : {F2, Toolbar, CloseYes}) {
            SCOPED_TRACE(std::string(slip.edit) + " " + slip.keys + " route " + std::to_string(route));
            setEdra(QStringLiteral("Enarxi"), QStringLiteral("15/01/2001"));
            setEdra(QStringLiteral("Sistasi"), QStringLiteral("05/03/1998"));
            TfiNewComp* w = openShown();
            ASSERT_NE(w, nullptr);
            auto* date = w->findChild<TMaskEditDate*>(QLatin1String(slip.edit));
            ASSERT_NE(date, nullptr);
            date->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(date->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(slip.keys));
            messages().clear();
            if (route == F2) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            } else if (route == Toolbar) {
                test::RealBoxes boxes;
                QWidget* save = m.tlbMain->widgetForAction(m.action(QStringLiteral("acSave")));
                ASSERT_NE(save, nullptr);
                test::clickAsDesktop(save);
                EXPECT_EQ(boxes.shown(), 1);
            } else {
                dialogs.answers.enqueue(Answer::Yes);
                closeWindow(w);
            }
            QCoreApplication::processEvents();
            // Said once (after the closing question's answer the refusal stands, unsaid again),
            // never «…με επιτυχία», and the window still open on what was typed.
            EXPECT_EQ(messages().count(slip.refusal), 1) << test::str(messages().join(u'|'));
            EXPECT_FALSE(messages().contains(kSaved));
            ASSERT_EQ(companyWindow(m), w);
            EXPECT_EQ(date->displayText(), slip.refusal == noSuchDate ? QStringLiteral("31/02/2020") : QStringLiteral("10/05/____"));
            EXPECT_EQ(edra(QStringLiteral("Enarxi")).toString(), QStringLiteral("15/01/2001"));
            EXPECT_EQ(edra(QStringLiteral("Sistasi")).toString(), QStringLiteral("05/03/1998"));
            // Mended as the clerk means it, the same save stores it.
            ASSERT_EQ(QApplication::focusWidget(), date);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // typed over whole
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16032024"));
            messages().clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_EQ(messages(), QStringList{kSaved});
            EXPECT_EQ(edra(QLatin1String(slip.edit == std::string("edEnarxi") ? "Enarxi" : "Sistasi")).toString(),
                      QStringLiteral("16/03/2024"));
            w->Modified = false;
            closeWindow(w);
        }
    }
}

// «Διάρκεια μέχρι» holding 31/12/2030: a paste the field refuses or takes, undone by Ctrl+Z, gives
// the date back; Tab (or none) and F2 store 31/12/2030 again, never an empty date.
TEST_F(CompanyWindow, AnUndoAfterAPasteKeepsTheStoredDurationDate) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    for (const char* pasted : {"abc", "31-02-2024", "16-03-2024"}) {
        for (const bool tab : {true, false}) {
            SCOPED_TRACE(std::string("«") + pasted + (tab ? "» undone, Tab, F2" : "» undone, F2"));
            setEdra(QStringLiteral("Diarkeia"), QStringLiteral("31/12/2030"));
            TfiNewComp* w = openShown();
            ASSERT_NE(w, nullptr);
            w->edDiarkeia->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(w->edDiarkeia->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            test::ctrlV(test::u8(pasted));
            ASSERT_NE(w->edDiarkeia->displayText(), QStringLiteral("31/12/2030"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(w->edDiarkeia->displayText(), QStringLiteral("31/12/2030"));
            messages().clear();
            if (tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_EQ(messages(), QStringList{kSaved});
            EXPECT_EQ(edra(QStringLiteral("Diarkeia")).toString(), QStringLiteral("31/12/2030"));
            w->Modified = false;
            closeWindow(w);
        }
    }
}

// The company's dates hold the full year: two year digits typed or pasted are the year the clerk
// means (a company founded in 1995 typed 150395; the rows hold for a current year from 2011 to
// 2060), stored and shown with four; a year of four digits outside 1900 to 2099 is refused by
// name at the F2 pressed at once, and the date stored stays.
TEST_F(CompanyWindow, TwoYearDigitsOfTheCompanysDatesAreTheYearsTheClerkMeans) {
    const QString typedOutside = test::u8("Η ημερομηνία 16/03/0024 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.");
    const QString pastedOutside = test::u8("Η ημερομηνία «16/03/0024» είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.");
    const struct {
        const char* edit;
        const char* column;
        const char* text;
        bool pasted;
        const char* stored;  // null: refused
        QString refusal;
    } cases[] = {
        {"edSistasi", "Sistasi", "150395", false, "15/03/1995", {}},
        {"edSistasi", "Sistasi", "150395", true, "15/03/1995", {}},
        {"edBornDate", "BornDate", "160380", false, "16/03/1980", {}},
        {"edBornDate", "BornDate", "160380", true, "16/03/1980", {}},
        {"edBornDate", "BornDate", "16/03/80", false, "16/03/1980", {}},
        {"edBornDate", "BornDate", "16/03/80", true, "16/03/1980", {}},
        {"edEnarxi", "Enarxi", "311224", false, "31/12/2024", {}},
        {"edDiarkeia", "Diarkeia", "311230", true, "31/12/2030", {}},
        {"edDiarkeia", "Diarkeia", "311230", false, "31/12/2030", {}},
        {"edSistasi", "Sistasi", "16/03/0024", false, nullptr, typedOutside},
        {"edBornDate", "BornDate", "16/03/0024", true, nullptr, pastedOutside},
    };
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " «" + c.text + (c.pasted ? "» pasted" : "» typed"));
        const QString column = QString::fromLatin1(c.column);
        setEdra(column, QStringLiteral("01/02/2001"));
        TfiNewComp* w = openShown();
        ASSERT_NE(w, nullptr);
        auto* date = w->findChild<TMaskEditDate*>(QLatin1String(c.edit));
        ASSERT_NE(date, nullptr);
        date->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(date->hasFocus());
        test::typeOrPaste(QApplication::focusWidget(), QString::fromLatin1(c.text), c.pasted);
        messages().clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        if (c.stored) {
            EXPECT_EQ(messages(), QStringList{kSaved});
            EXPECT_EQ(edra(column).toString(), QString::fromLatin1(c.stored));
            EXPECT_EQ(date->displayText(), QString::fromLatin1(c.stored));
        } else {
            EXPECT_EQ(messages(), QStringList{c.refusal});
            EXPECT_EQ(edra(column).toString(), QStringLiteral("01/02/2001"));
            EXPECT_EQ(QApplication::focusWidget(), date);
        }
        w->Modified = false;
        closeWindow(w);
    }
}


// The company's dates as an older version stored them, of kinds the fields' reading refuses (a
// year before 1900 or after 2099, a day that does not exist, a text of no date form): each field
// shows its date as it stands, and a save with the fields untouched says it is done and stores
// every date unchanged, whether the focus is elsewhere, in a date field, or has passed through
// one by Tab; never an empty date. A field the clerk types a date into stores that date, the
// others still their own.
TEST_F(CompanyWindow, StoredDatesTheFieldsCannotReadAreSavedAsTheyStand) {
    const char* const columns[] = {"Sistasi", "Enarxi", "Diarkeia", "BornDate"};
    const char* const edits[] = {"edSistasi", "edEnarxi", "edDiarkeia", "edBornDate"};
    const struct {
        const char* name;
        const char* stored[4];  // Sistasi, Enarxi, Diarkeia, BornDate as stored
    } records[] = {
        {"incorporation in year 24, start in 1899", {"16/03/0024", "16/03/1899", "31/12/2030", "09/07/1970"}},
        {"years outside 1900 to 2099", {"16/03/1899", "01/01/2100", "16/03/0024", "31/12/1899"}},
        {"days that do not exist", {"31/02/2024", "30/02/1998", "31/04/2030", "29/02/1971"}},
        {"texts of no date form", {"16/3/24", "1-1-1998", "2030", "9.7.70"}},
    };
    enum Route { FocusElsewhere, FocusInTheDate, TabThroughTheDate };
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    int n = 0;
    for (const auto& r : records) {
        for (const Route route : {FocusElsewhere, FocusInTheDate, TabThroughTheDate}) {
            SCOPED_TRACE(std::string(r.name) + ", route " + std::to_string(route));
            for (int c = 0; c < 4; ++c) setEdra(QLatin1String(columns[c]), QString::fromLatin1(r.stored[c]));
            TfiNewComp* w = openShown();
            ASSERT_NE(w, nullptr);
            for (int c = 0; c < 4; ++c) {
                auto* date = w->findChild<TMaskEditDate*>(QLatin1String(edits[c]));
                ASSERT_NE(date, nullptr);
                // Shown as it stands: in the mask, or the mask set aside for a text of no date form.
                EXPECT_EQ(test::str(date->showsPastedText() ? date->text() : date->displayText()), r.stored[c]) << edits[c];
            }
            auto* field = w->findChild<TMaskEditDate*>(QLatin1String(edits[n++ % 4]));
            if (route == FocusElsewhere) {
                w->edCompanyName->setFocus(Qt::TabFocusReason);
            } else {
                field->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(field->hasFocus());
                if (route == TabThroughTheDate) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            messages().clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_EQ(messages(), QStringList{kSaved});
            for (int c = 0; c < 4; ++c) EXPECT_EQ(test::str(edra(QLatin1String(columns[c])).toString()), r.stored[c]) << columns[c];
            w->Modified = false;
            closeWindow(w);
        }
    }
    // The clerk types a date over one of them: that date is stored, the others as they stand.
    const auto& r = records[0];
    for (int c = 0; c < 4; ++c) setEdra(QLatin1String(columns[c]), QString::fromLatin1(r.stored[c]));
    TfiNewComp* w = openShown();
    ASSERT_NE(w, nullptr);
    w->edEnarxi->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16031999"));
    messages().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_EQ(edra(QStringLiteral("Enarxi")).toString(), QStringLiteral("16/03/1999"));
    EXPECT_EQ(edra(QStringLiteral("Sistasi")).toString(), QStringLiteral("16/03/0024"));
    EXPECT_EQ(w->edEnarxi->displayText(), QStringLiteral("16/03/1999"));
    w->Modified = false;
    closeWindow(w);
}

TEST_F(CompanyWindow, PickersFillTheirEdits) {
    addCompany();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    const QString descr =
        db().scalar(QStringLiteral("SELECT Descr FROM main.AllKAD WHERE Code = '56.10'")).toString();
    ASSERT_FALSE(descr.isEmpty());
    auto choose = [this](const QString& code) {
        onModal<TfiListOfKAD>([code](TfiListOfKAD& list) {
            for (int r = 1; r < list.sgKAD->rowCount(); ++r)
                if (list.sgKAD->cell(0, r) == code) list.sgKAD->setRow(r);
            list.btSelectKAD->click();
            return list.result();
        });
    };
    w->edActDescr->setText(QStringLiteral("πριν"));
    choose(QStringLiteral("47.11"));
    w->sbKAD1->click();
    EXPECT_EQ(w->edKAD1->text(), QStringLiteral("47.11"));
    EXPECT_EQ(w->edActDescr->text(), QStringLiteral("πριν"));
    choose(QStringLiteral("56.10"));
    w->sbKAD2->click();
    EXPECT_EQ(w->edKAD2->text(), QStringLiteral("56.10"));
    EXPECT_EQ(w->edActDescr->text(), descr.left(100));

    // Without a tax-office picker the button does nothing; with one it fills name and code.
    w->sbDOY->click();
    EXPECT_TRUE(w->edSubmitDoy->text().isEmpty());
    taxOfficePicker() = [](QWidget*, TaxOfficeChoice& choice) {
        choice = {QStringLiteral("1104"), QStringLiteral("Δ' ΑΘΗΝΩΝ")};
        return true;
    };
    w->sbDOY->click();
    EXPECT_EQ(w->edSubmitDoy->text(), QStringLiteral("Δ' ΑΘΗΝΩΝ"));
    EXPECT_EQ(w->ed005->text(), QStringLiteral("1104"));
    EXPECT_TRUE(w->Modified);
    EXPECT_TRUE(messages().isEmpty());
}

// A code typed into the tax-office or an activity box is looked up as the box is left: a code of
// nobody is refused there (said, the text and the focus kept), and no path of the save stores it:
// F2, the toolbar's Save, the window's own item, the close's question answered Yes; the box's
// own picker still opens over it. A code found is stored, with its name where the window shows
// one; an emptied box is stored empty.
TEST_F(CompanyWindow, TypedCodesAreLookedUpAsTheirBoxesAreLeft) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    setEdra(QStringLiteral("Code005"), QStringLiteral("1101"));
    setEdra(QStringLiteral("Kad1"), QStringLiteral("01.11"));
    setEdra(QStringLiteral("Kad2"), QStringLiteral("01.11"));
    TfiNewComp* w = openShown();
    ASSERT_NE(w, nullptr);
    const auto doyName = [this](const char* code) {
        return db().scalar(QStringLiteral("SELECT Name FROM main.DOYS WHERE Code = ?"), {QString::fromLatin1(code)}).toString();
    };
    const auto kadDescr = [this](const char* code) {
        return db().scalar(QStringLiteral("SELECT Descr FROM main.AllKAD WHERE Code = ?"), {QString::fromLatin1(code)}).toString();
    };
    taxOfficePicker() = [](QWidget*, TaxOfficeChoice& choice) {
        choice = {QStringLiteral("1104"), QStringLiteral("Δ' ΑΘΗΝΩΝ")};
        return true;
    };
    struct Case {
        QLineEdit* field;
        const char* column;
        const char* bad;      // a code of nobody
        const char* refusal;  // its message
        const char* found;    // a code of the table
        QLineEdit* named;     // where the found code's name shows (none: nowhere)
        QString name;
        QToolButton* picker;
    };
    const Case cases[] = {
        {w->ed005, "Code005", "99999", "Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.", "1112", w->edSubmitDoy, doyName("1112"), w->sbDOY},
        {w->edKAD1, "Kad1", "ZZ9999", "Δεν υπάρχει Κ.Α.Δ. με κωδικό ZZ9999. " KAD_FORM, "47.11", nullptr, {}, nullptr},
        {w->edKAD2, "Kad2", "ZZ9999", "Δεν υπάρχει Κ.Α.Δ. με κωδικό ZZ9999. " KAD_FORM, "56.10", w->edActDescr,
         kadDescr("56.10").left(100), nullptr},
    };
    // Each case runs twice: with the dialog service's direct answers, then with real modal boxes
    // and the clicks delivered through the window system, as on a desktop.
    QWidget* toolbarSave = m.tlbMain->widgetForAction(m.action(QStringLiteral("acSave")));
    ASSERT_NE(toolbarSave, nullptr);
    for (const bool real : {false, true})
    for (const Case& c : cases) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        SCOPED_TRACE(std::string(c.column) + (real ? ", real boxes, desktop clicks" : ", scripted answers"));
        const QString column = QString::fromLatin1(c.column);
        const QVariant stored = edra(column);
        const QString bad = QString::fromUtf8(c.bad);
        messages().clear();
        c.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), bad);
        const auto refusedInPlace = [&](const char* how) {
            SCOPED_TRACE(how);
            QCoreApplication::processEvents();  // the focus given back once the refused move has ended
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), c.field);
            EXPECT_EQ(c.field->text(), bad);
            EXPECT_EQ(edra(column), stored);  // nothing written
            messages().clear();
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        refusedInPlace("F2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        refusedInPlace("Tab");
        if (real) test::click(toolbarSave);
        else m.runCommand(QStringLiteral("acSave"));
        refusedInPlace("the toolbar's Save");
        w->miSave->trigger();  // the item run past the box's exit
        refusedInPlace("the window's Save item");
        w->pcCompany->setCurrentIndex(1);  // the box's page hidden
        QCoreApplication::processEvents();
        messages().clear();
        w->miSave->trigger();
        EXPECT_EQ(w->pcCompany->currentIndex(), 0);  // shown again, for the box to take the focus
        refusedInPlace("the save from page 2");
        dialogs.answers.enqueue(Answer::Yes);
        w->Modified = true;
        w->CloseForm();
        settle();
        ASSERT_EQ(companyWindow(m), w);  // kept open, its box as typed
        EXPECT_TRUE(dialogs.answers.isEmpty());
        // The close says why the box refuses, then asks; «Ναι» saves nothing (the refusal stands)
        // and keeps the window.
        EXPECT_EQ(messages(), (QStringList{QString::fromUtf8(c.refusal), kCloseQuestion}));
        messages().clear();
        EXPECT_EQ(c.field->text(), bad);
        EXPECT_EQ(edra(column), stored);

        if (c.picker) {
            // The box's own picker opens over the code of nobody and fills it.
            c.field->setFocus(Qt::TabFocusReason);
            test::click(c.picker);
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(c.field->text(), QStringLiteral("1104"));
            EXPECT_EQ(c.named->text(), QStringLiteral("Δ' ΑΘΗΝΩΝ"));
        }

        // A code of the table: its name shown, stored by F2.
        c.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.found));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(messages(), QStringList{kSaved});
        EXPECT_EQ(edra(column).toString(), QString::fromLatin1(c.found));
        if (c.named) {
            ASSERT_FALSE(c.name.isEmpty());
            EXPECT_EQ(c.named->text(), c.name);
        }
        messages().clear();

        // Emptied: stored empty.
        c.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(messages(), QStringList{kSaved});
        EXPECT_EQ(edra(column).toString(), QString());
        // Under real boxes every message and question above was a box of its own: seven refusals
        // (one as page 2 hid the box), the close's question, two confirmations of the save.
        if (boxes) {
            EXPECT_EQ(boxes->shown(), 10);
        }
    }
    EXPECT_EQ(edra(QStringLiteral("SubmitDoy")).toString(), doyName("1112"));
}

// An activity code is taken when the shipped list holds it, or holds its class (its first four
// digits) where the list lacks the code itself, with the name of its nearest parent the list has;
// a code of no class the list holds, a section letter of the list and a code of another form are
// refused, the message showing the official form.
TEST_F(CompanyWindow, AnActivityCodeIsTakenOnlyWhenItOrItsClassIsReal) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = openShown();
    ASSERT_NE(w, nullptr);
    const auto kadDescr = [this](const char* code) {
        return db().scalar(QStringLiteral("SELECT Descr FROM main.AllKAD WHERE Code = ?"), {QString::fromUtf8(code)}).toString();
    };
    for (const char* code : {"47.11.10.01", "62.01.11.00", "00.00.00.00", "04.11.11.11", "99.99.99.99"})
        ASSERT_TRUE(kadDescr(code).isEmpty()) << code;  // none shipped
    ASSERT_FALSE(kadDescr("99").isEmpty());            // the division of the last is
    ASSERT_FALSE(kadDescr("Α").isEmpty());             // and so is the section «Α»
    const struct {
        const char* typed;
        const char* named;  // the code whose name shows; none: refused
        const char* read = nullptr;  // the code the refusal names, where it is read otherwise than typed
    } cases[] = {
        {"47.11.10.01", "47.11"},       {"62.01.11.00", "62.01"}, {"47.11.1", "47.11"},
        {"01.11.12.01", "01.11.12.01"}, {"47", "47"},             {"00.00.00.00", nullptr},
        {"04.11.11.11", nullptr},       {"99.99.99.99", nullptr}, {"99.99", nullptr},
        {"α", nullptr, "Α"},            {"4711", nullptr},        {"47.111", nullptr},
        {"47.11.10.1", nullptr},        {"47.11.10.011", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages().clear();
        w->edKAD2->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        if (!c.named) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("Δεν υπάρχει Κ.Α.Δ. με κωδικό %1. " KAD_FORM)
                                                  .arg(QString::fromUtf8(c.read ? c.read : c.typed))});
            EXPECT_EQ(QApplication::focusWidget(), w->edKAD2);
            EXPECT_NE(edra(QStringLiteral("Kad2")).toString(), QString::fromUtf8(c.read ? c.read : c.typed));
            w->edKAD2->selectAll();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            continue;
        }
        EXPECT_EQ(messages(), QStringList{kSaved});
        EXPECT_EQ(edra(QStringLiteral("Kad2")).toString(), QString::fromUtf8(c.typed));
        EXPECT_EQ(w->edActDescr->text(), kadDescr(c.named).left(100));
    }
}

// Codes stored before, that no table has, stay as they are: the window opens and saves them, and
// passing through their boxes refuses nothing until the clerk types there.
TEST_F(CompanyWindow, StoredCodesOfNobodyOpenAndSaveAsTheyWere) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    setEdra(QStringLiteral("Code005"), QStringLiteral("99999"));
    setEdra(QStringLiteral("Kad1"), QStringLiteral("ZZ9999"));
    TfiNewComp* w = openShown();
    ASSERT_NE(w, nullptr);
    for (QLineEdit* field : {w->edKAD1, w->ed005}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), field);
    }
    w->edDhmos->setFocus(Qt::TabFocusReason);
    test::type(QApplication::focusWidget(), QStringLiteral("Αθήνα"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{kSaved});
    EXPECT_EQ(edra(QStringLiteral("Code005")).toString(), QStringLiteral("99999"));
    EXPECT_EQ(edra(QStringLiteral("Kad1")).toString(), QStringLiteral("ZZ9999"));
    EXPECT_EQ(edra(QStringLiteral("Dhmos")).toString(), QStringLiteral("Αθήνα"));
}

// ---------------------------------------------------------------------------------------------
// A period's limits as older versions stored them

// The quarters of 2024 as the periods of a fiscal year.
PeriodList listOf2024Quarters() {
    PeriodList l;
    for (const PeriodRec& p : QuarterlyPeriods(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"))) l.add(p);
    return l;
}

// The rows of a fiscal year's periods from the second on, each StartDate|EndDate|StartDateForShow|
// EndDateForShow.
QStringList periodRowsFromTheSecond(Database& db, int xrisiCode) {
    QStringList out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT StartDate, EndDate, StartDateForShow, EndDateForShow FROM %1 WHERE XrisiCode = ? "
                                  "AND Period >= 2 ORDER BY Period")
                       .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                   {xrisiCode}))
        out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|');
    return out;
}

// The second quarter of 2024 with one of its limits as an older version stored it, in every form
// (a date of the other form, of no date form, of a year the fields refuse, a text, nothing), divided
// through the company window's «Μεταβολή Περιόδου» as the clerk works: the period's window opens in
// the start, the dates typed over the focused field, Tab after each, Enter on «Αποθήκευση». The period is
// divided at the limits its window shows: a limit of the other form is the date it shows (written
// anew in both forms), one the fields refuse is kept as stored in both forms, and one that is no date
// bounds nothing (a date typed over an empty one takes its place); a date typed outside the limits
// shown is put back, saying so.
TEST_F(CompanyWindow, APeriodIsDividedAtTheLimitsItsWindowShows) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}});
    const int code = company().CurrentXrisiCode;
    const QString june = QStringLiteral("2024/06/01|2024/06/30|01/06/2024|30/06/2024");
    const QString april = QStringLiteral("2024/04/01|2024/04/30|01/04/2024|30/04/2024");
    const QString mayToJune = QStringLiteral("2024/05/01|2024/06/30|01/05/2024|30/06/2024");
    const QStringList laterQuarters = {QStringLiteral("2024/07/01|2024/09/30|01/07/2024|30/09/2024"),
                                       QStringLiteral("2024/10/01|2024/12/31|01/10/2024|31/12/2024")};
    const auto putBack = [](const char* typed, const char* from, const char* to, const char* back) {
        return yearmsg::periodDatePutBack(QString::fromLatin1(typed), QString::fromLatin1(from), QString::fromLatin1(to),
                                          QString::fromLatin1(back));
    };
    struct Case {
        const char* column;       // the limit of period 2 stored as below: "StartDate" or "EndDate"
        const char* stored;       // ... as stored
        const char* storedShown;  // its ForShow column
        const char* startKeys;    // typed over the start (null: left alone)
        const char* endKeys;      // typed over the end (null: left alone)
        QStringList said;
        QStringList after;  // period 2 and the later ones, as stored
    };
    const QString may19 = QStringLiteral("2024/04/19|2024/05/31|19/04/2024|31/05/2024");
    const Case cases[] = {
        // The start, the end typed.
        {"StartDate", "2024/04/19", "19/04/2024", nullptr, "31052024", {}, QStringList{may19, june} + laterQuarters},
        {"StartDate", "19/04/2024", "19/04/2024", nullptr, "31052024", {}, QStringList{may19, june} + laterQuarters},
        {"StartDate", "19/04/2024", "2024/04/19", nullptr, "31052024", {}, QStringList{may19, june} + laterQuarters},
        {"StartDate", "19/04/2024", "19/04/2024", "10042024", "31052024",
         {putBack("10/04/2024", "19/04/2024", "30/06/2024", "19/04/2024")}, QStringList{may19, june} + laterQuarters},
        {"StartDate", "2024-04-19", "19/04/2024", nullptr, "31052024", {},
         QStringList{"2024-04-19|2024/05/31|19/04/2024|31/05/2024", june} + laterQuarters},
        {"StartDate", "1899/12/30", "30/12/1899", nullptr, "31052024", {},
         QStringList{"1899/12/30|2024/05/31|30/12/1899|31/05/2024", june} + laterQuarters},
        {"StartDate", "ab", "ab", nullptr, "31052024", {}, QStringList{"ab|2024/05/31|ab|31/05/2024", june} + laterQuarters},
        {"StartDate", "", "", nullptr, "31052024", {yearmsg::noPeriodDates()},
         QStringList{"|2024/06/30||30/06/2024"} + laterQuarters},
        {"StartDate", "", "", "19042024", "31052024", {}, QStringList{may19, june} + laterQuarters},
        // The end, the start typed.
        {"EndDate", "2024/06/30", "30/06/2024", "01052024", nullptr, {}, QStringList{april, mayToJune} + laterQuarters},
        {"EndDate", "30/06/2024", "30/06/2024", "01052024", nullptr, {}, QStringList{april, mayToJune} + laterQuarters},
        {"EndDate", "30/06/2024", "30/06/2024", "01052024", "01072024",
         {putBack("01/07/2024", "01/05/2024", "30/06/2024", "30/06/2024")}, QStringList{april, mayToJune} + laterQuarters},
        {"EndDate", "2024-06-30", "30/06/2024", "01052024", nullptr, {},
         QStringList{april, "2024/05/01|2024-06-30|01/05/2024|30/06/2024"} + laterQuarters},
        {"EndDate", "1899/12/30", "30/12/1899", "01052024", nullptr,
         {putBack("01/05/2024", "01/04/2024", "30/12/1899", "01/04/2024")},
         QStringList{"2024/04/01|1899/12/30|01/04/2024|30/12/1899"} + laterQuarters},
        {"EndDate", "ab", "ab", "01052024", nullptr, {}, QStringList{april, "2024/05/01|ab|01/05/2024|ab"} + laterQuarters},
        {"EndDate", "", "", "01052024", nullptr, {yearmsg::noPeriodDates()},
         QStringList{"2024/04/01||01/04/2024|"} + laterQuarters},
        {"EndDate", "", "", "01052024", "30062024", {}, QStringList{april, mayToJune} + laterQuarters},
    };
    const QString xrisiPrd = db().qualified(Scope::Company, QStringLiteral("XrisiPrd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " stored " + c.stored + " shown " + c.storedShown +
                     (c.startKeys ? std::string(", start typed ") + c.startKeys : std::string()) +
                     (c.endKeys ? std::string(", end typed ") + c.endKeys : std::string()));
        RewritePeriods(dm(), code, listOf2024Quarters());
        const QString column = QString::fromLatin1(c.column);
        db().exec(QStringLiteral("UPDATE %1 SET %2 = ?, %2ForShow = ? WHERE XrisiCode = ? AND Period = 2").arg(xrisiPrd, column),
                  {QString::fromLatin1(c.stored), QString::fromLatin1(c.storedShown), code});
        TfiNewComp* w = open();
        ASSERT_NE(w, nullptr);
        w->sgPeriods->setRow(2);
        messages().clear();
        onModal<TfiNewXrisiPrd>([&](TfiNewXrisiPrd& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_EQ(QApplication::focusWidget(), d.edStartDate);
            const auto typeOver = [](const char* keys) {
                if (!keys) return;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
            };
            typeOver(c.startKeys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
            typeOver(c.endKeys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.btSave);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            if (d.isVisible()) test::click(d.btExit);  // refused: left by «Έξοδος»
            return d.result();
        });
        w->btChangePeriod->click();
        EXPECT_TRUE(dialogs.modals.isEmpty());
        EXPECT_EQ(messages(), c.said) << test::str(messages().join(u'|'));
        EXPECT_EQ(test::str(periodRowsFromTheSecond(db(), code).join(QStringLiteral("; "))),
                  test::str(c.after.join(QStringLiteral("; "))));
        closeWindow(w);
    }
}

// The fiscal year's window, opened by «Μεταβολή Χρήσης» over a year whose last period ends on a
// limit stored in any form: a date the clerk passes through or types is refused only when it lies
// before that end as the period's window shows it (an end that is no date bounds nothing).
TEST_F(CompanyWindow, AFiscalYearsDatesAreHeldToItsLastPeriodsEndAsShown) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}});
    const int code = company().CurrentXrisiCode;
    struct Case {
        const char* stored;  // the last period's EndDate
        const char* storedShown;
        const char* endKeys;  // typed over the year's end (null: passed through)
        const char* said;     // the date refused, as shown (null: none)
        const char* endAfter;
    };
    const Case cases[] = {
        {"2024/12/31", "31/12/2024", nullptr, nullptr, "2024/12/31"},
        {"31/12/2024", "31/12/2024", nullptr, nullptr, "2024/12/31"},
        {"31/12/2024", "31/12/2024", "30112024", "30/11/2024", "2024/12/31"},
        {"2024-12-31", "31/12/2024", nullptr, nullptr, "2024/12/31"},
        {"1899/12/30", "30/12/1899", "30112024", nullptr, "2024/11/30"},
        {"ab", "ab", nullptr, nullptr, "2024/12/31"},
        {"", "", "30112024", nullptr, "2024/11/30"},
    };
    const QString xrisiPrd = db().qualified(Scope::Company, QStringLiteral("XrisiPrd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the last period's end stored ") + c.stored +
                     (c.endKeys ? std::string(", the year's end typed ") + c.endKeys : std::string()));
        RewritePeriods(dm(), code, listOf2024Quarters());
        db().exec(QStringLiteral("UPDATE %1 SET EndDate = ?, EndDateForShow = ? WHERE XrisiCode = ? AND Period = 4").arg(xrisiPrd),
                  {QString::fromLatin1(c.stored), QString::fromLatin1(c.storedShown), code});
        db().exec(QStringLiteral("UPDATE comp.Xrisi SET Descr = 'Χρήση 2024', EndDate = '2024/12/31', "
                                 "EndDateForShow = '31/12/2024' WHERE AA = ?"),
                  {code});
        TfiNewComp* w = open();
        ASSERT_NE(w, nullptr);
        messages().clear();
        bool refusedInEnd = false;
        onModal<TfiNewXrisi>([&](TfiNewXrisi& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_EQ(QApplication::focusWidget(), d.edDescr);
            QTest::keyClick(d.edDescr, Qt::Key_End);
            test::type(d.edDescr, QStringLiteral(" Α"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the start, held by its periods
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
            if (c.endKeys) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.endKeys));
            }
            test::click(d.btSave);
            QCoreApplication::processEvents();
            refusedInEnd = d.isVisible() && QApplication::focusWidget() == d.edEndDate;
            if (d.isVisible()) test::click(d.btExit);
            return d.result();
        });
        w->btChangeXrisi->click();
        EXPECT_TRUE(dialogs.modals.isEmpty());
        const auto row = ReadXrisi(dm(), code);
        ASSERT_TRUE(row.has_value());
        if (c.said) {
            EXPECT_EQ(messages(), QStringList{yearmsg::dateBeforeLastPeriod(QString::fromLatin1(c.said),
                                                                            QStringLiteral("31/12/2024"))});
            EXPECT_TRUE(refusedInEnd);
            EXPECT_EQ(test::str(row->Descr), "Χρήση 2024");
        } else {
            EXPECT_EQ(messages(), QStringList()) << test::str(messages().join(u'|'));
            EXPECT_EQ(test::str(row->Descr), "Χρήση 2024 Α");
        }
        EXPECT_EQ(test::str(row->EndDate), c.endAfter);
        closeWindow(w);
    }
}

// Every period of a fiscal year as stored, each StartDate|EndDate|StartDateForShow|EndDateForShow.
QStringList periodRows(Database& db, int xrisiCode) {
    QStringList out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT StartDate, EndDate, StartDateForShow, EndDateForShow FROM %1 WHERE XrisiCode = ? "
                                  "ORDER BY Period")
                       .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                   {xrisiCode}))
        out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|');
    return out;
}

// A stored date of a fiscal year's row or of one of its periods, as an older version or another
// program left it beside its shown form.
struct StoredLimit {
    const char* table;   // "Xrisi" (the year's row) or "XrisiPrd"
    int period;          // the period's number (XrisiPrd)
    const char* column;  // "StartDate" or "EndDate"; its ForShow column takes `shown`
    const char* stored;
    const char* shown;
};

// The 2024 year of the company as the quarters of its first `periods` quarters, with the limit
// stored as given (a null table: none).
void storeYearWith(Database& db, TdmTables& dm, int code, int periods, const StoredLimit& limit) {
    db.exec(QStringLiteral("UPDATE comp.Xrisi SET StartDate = '2024/01/01', EndDate = '2024/12/31', "
                           "StartDateForShow = '01/01/2024', EndDateForShow = '31/12/2024' WHERE AA = ?"),
            {code});
    PeriodList quarters;
    for (const PeriodRec& p : QuarterlyPeriods(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")))
        if (quarters.count() < periods) quarters.add(p);
    RewritePeriods(dm, code, quarters);
    if (!limit.table) return;
    const bool year = QLatin1String(limit.table) == QLatin1String("Xrisi");
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %2ForShow = ? WHERE %3")
                .arg(db.qualified(Scope::Company, QString::fromLatin1(limit.table)), QString::fromLatin1(limit.column),
                     year ? QStringLiteral("AA = ?") : QStringLiteral("XrisiCode = ? AND Period = ?")),
            year ? QVariantList{QString::fromLatin1(limit.stored), QString::fromLatin1(limit.shown), code}
                 : QVariantList{QString::fromLatin1(limit.stored), QString::fromLatin1(limit.shown), code, limit.period});
}

// «Νέα Περίοδος» of the company window over a year whose last period's end, or the year's own start
// or end, is stored in any form, as the clerk works: the button clicked, the end typed over the
// focused field of the period's window, Tab, Enter on «Αποθήκευση». The new period starts the day
// after the last period's end as the period's window shows it (or on the year's start) and ends by
// the year's end as its window shows it; a limit it is reckoned from that is no day the fields read
// refuses the command, naming it as stored, and nothing is written. The limits left alone stay as
// stored.
TEST_F(CompanyWindow, ANewPeriodIsReckonedFromTheLimitsTheWindowsShow) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}});
    const int code = company().CurrentXrisiCode;
    const QString q1 = QStringLiteral("2024/01/01|2024/03/31|01/01/2024|31/03/2024");
    const QString q2 = QStringLiteral("2024/04/01|2024/06/30|01/04/2024|30/06/2024");
    const QString rest = QStringLiteral("2024/07/01|2024/12/31|01/07/2024|31/12/2024");
    const QString whole = QStringLiteral("2024/01/01|2024/12/31|01/01/2024|31/12/2024");
    const auto q2Ending = [](const char* stored, const char* shown) {
        return QStringLiteral("2024/04/01|%1|01/04/2024|%2").arg(QString::fromLatin1(stored), QString::fromLatin1(shown));
    };
    struct Case {
        int periods;        // the first quarters of 2024 the year has
        StoredLimit limit;  // stored as older versions left it
        const char* start;  // what the period's window shows as the new start (null: it does not open)
        const char* endKeys;
        QStringList said;
        QStringList after;  // every period, as stored
    };
    const auto lastEnd = [](const char* stored, const char* shown) { return StoredLimit{"XrisiPrd", 2, "EndDate", stored, shown}; };
    const auto year = [](const char* column, const char* stored, const char* shown) {
        return StoredLimit{"Xrisi", 0, column, stored, shown};
    };
    const QString reaches = yearmsg::lastPeriodReachesEnd();
    const Case cases[] = {
        {2, {}, "01/07/2024", "31122024", {}, {q1, q2, rest}},
        {2, lastEnd("30/06/2024", "30/06/2024"), "01/07/2024", "31122024", {}, {q1, q2Ending("30/06/2024", "30/06/2024"), rest}},
        {2, lastEnd("2024/06/30", "30/6/2024"), "01/07/2024", "31122024", {}, {q1, q2Ending("2024/06/30", "30/6/2024"), rest}},
        {2, lastEnd("2024-06-30", "30/06/2024"), nullptr, nullptr,
         {test::u8("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της τελευταίας Περιόδου είναι "
             "«2024-06-30», που δεν διαβάζεται ως ημερομηνία, και η νέα Περίοδος αρχίζει την επόμενη ημέρα της. "
             "Διορθώστε ή διαγράψτε την τελευταία Περίοδο και προσπαθήστε ξανά")},
         {q1, q2Ending("2024-06-30", "30/06/2024")}},
        {2, lastEnd("ab", "ab"), nullptr, nullptr, {yearmsg::lastPeriodEndNoDate(QStringLiteral("ab"))}, {q1, q2Ending("ab", "ab")}},
        {2, lastEnd("", ""), nullptr, nullptr,
         {test::u8("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της τελευταίας Περιόδου είναι κενή, "
             "και η νέα Περίοδος αρχίζει την επόμενη ημέρα της. Διορθώστε ή διαγράψτε την τελευταία Περίοδο και "
             "προσπαθήστε ξανά")},
         {q1, q2Ending("", "")}},
        {2, lastEnd("1899/12/30", "30/12/1899"), nullptr, nullptr,
         {yearmsg::lastPeriodEndNoDate(QStringLiteral("1899/12/30"))}, {q1, q2Ending("1899/12/30", "30/12/1899")}},
        {2, lastEnd("2024/06/31", "31/06/2024"), nullptr, nullptr,
         {test::u8("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της τελευταίας Περιόδου είναι "
             "«31/06/2024», που δεν διαβάζεται ως ημερομηνία, και η νέα Περίοδος αρχίζει την επόμενη ημέρα της. "
             "Διορθώστε ή διαγράψτε την τελευταία Περίοδο και προσπαθήστε ξανά")},
         {q1, q2Ending("2024/06/31", "31/06/2024")}},
        {4, {}, nullptr, nullptr, {reaches}, {}},
        {4, {"XrisiPrd", 4, "EndDate", "31/12/2024", "31/12/2024"}, nullptr, nullptr, {reaches}, {}},
        // The year's own limits.
        {0, year("StartDate", "2024/01/01", "1/1/2024"), "01/01/2024", "31122024", {}, {whole}},
        {0, year("StartDate", "01/01/2024", "01/01/2024"), "01/01/2024", "31122024", {}, {whole}},
        {0, year("StartDate", "2024-01-01", "01/01/2024"), nullptr, nullptr,
         {test::u8("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία έναρξης της Χρήσης είναι «2024-01-01», "
             "που δεν διαβάζεται ως ημερομηνία, και η πρώτη Περίοδος αρχίζει από αυτήν. Διορθώστε την στη Μεταβολή "
             "Χρήσης και προσπαθήστε ξανά")},
         {}},
        {2, year("EndDate", "31/12/2024", "31/12/2024"), "01/07/2024", "31032025",
         {yearmsg::periodEndOutside(QStringLiteral("31/03/2025"), QStringLiteral("01/07/2024"), QStringLiteral("31/12/2024"))},
         {q1, q2}},
        {2, year("EndDate", "31/12/2024", "31/12/2024"), "01/07/2024", "31122024", {}, {q1, q2, rest}},
        {2, year("EndDate", "ab", "ab"), nullptr, nullptr,
         {test::u8("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της Χρήσης είναι «ab», που δεν "
             "διαβάζεται ως ημερομηνία, και η Περίοδος πρέπει να λήγει έως αυτήν. Διορθώστε την στη Μεταβολή Χρήσης "
             "και προσπαθήστε ξανά")},
         {q1, q2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.periods) + " periods" +
                     (c.limit.table ? std::string(", ") + c.limit.table + "." + c.limit.column + " stored «" + c.limit.stored +
                                          "» shown «" + c.limit.shown + "»"
                                    : std::string()) +
                     (c.endKeys ? std::string(", end typed ") + c.endKeys : std::string()));
        storeYearWith(db(), dm(), code, c.periods, c.limit);
        const QStringList before = periodRows(db(), code);
        TfiNewComp* w = open();
        ASSERT_NE(w, nullptr);
        messages().clear();
        QString startShown;
        if (c.start) {
            onModal<TfiNewXrisiPrd>([&](TfiNewXrisiPrd& d) {
                d.show();
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                startShown = d.edStartDate->displayText();
                EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.endKeys));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() == d.btSave) QTest::keyClick(d.btSave, Qt::Key_Return);
                QCoreApplication::processEvents();
                if (d.isVisible()) test::click(d.btExit);  // refused: left by «Έξοδος»
                return d.result();
            });
        }
        w->btNewPeriod->click();
        EXPECT_TRUE(dialogs.modals.isEmpty());
        if (c.start) {
            EXPECT_EQ(test::str(startShown), c.start);
        }
        EXPECT_EQ(messages(), c.said) << test::str(messages().join(u'|'));
        EXPECT_EQ(test::str(periodRows(db(), code).join(QStringLiteral("; "))),
                  test::str((c.after.isEmpty() ? before : c.after).join(QStringLiteral("; "))));
        closeWindow(w);
    }
}

// «Διαγραφή Περιόδου» of the company window over a year whose start, or the start of the period
// after the one deleted, is stored in any form, as the clerk works: the period chosen in its grid,
// the button clicked. The period before takes over the deleted days up to the day before the next
// period starts as its window shows it, and a new first period starts on the year's start as the
// year's window shows it, each written in both forms; a limit a date is reckoned from that is no day
// the fields read refuses the delete, naming it as stored, and nothing is written. Deleting the
// last period reckons nothing.
TEST_F(CompanyWindow, ADeletedPeriodsDaysAreReckonedFromTheLimitsTheWindowsShow) {
    addCompany({{"Χρήση 2024", "2024/01/01", "2024/12/31"}});
    const int code = company().CurrentXrisiCode;
    const QString q1 = QStringLiteral("2024/01/01|2024/03/31|01/01/2024|31/03/2024");
    const QString q3 = QStringLiteral("2024/07/01|2024/09/30|01/07/2024|30/09/2024");
    const QString q4 = QStringLiteral("2024/10/01|2024/12/31|01/10/2024|31/12/2024");
    const QString toJune = QStringLiteral("2024/01/01|2024/06/30|01/01/2024|30/06/2024");
    const auto q3Starting = [](const char* stored, const char* shown) {
        return QStringLiteral("%1|2024/09/30|%2|30/09/2024").arg(QString::fromLatin1(stored), QString::fromLatin1(shown));
    };
    const auto q2Starting = [](const char* stored, const char* shown) {
        return QStringLiteral("%1|2024/06/30|%2|30/06/2024").arg(QString::fromLatin1(stored), QString::fromLatin1(shown));
    };
    const auto nextStart = [](const char* stored, const char* shown) {
        return StoredLimit{"XrisiPrd", 3, "StartDate", stored, shown};
    };
    const auto yearStart = [](const char* stored, const char* shown) {
        return StoredLimit{"Xrisi", 0, "StartDate", stored, shown};
    };
    struct Case {
        StoredLimit limit;
        int period;  // chosen in the grid and deleted
        QStringList said;
        QStringList after;  // every period, as stored (empty: as before)
    };
    const Case cases[] = {
        {{}, 2, {}, {toJune, q3, q4}},
        {nextStart("2024/07/01", "1/7/2024"), 2, {}, {toJune, q3Starting("2024/07/01", "1/7/2024"), q4}},
        {nextStart("01/07/2024", "2024/07/01"), 2, {}, {toJune, q3Starting("01/07/2024", "2024/07/01"), q4}},
        {nextStart("ab", "ab"), 2,
         {test::u8("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η ημερομηνία έναρξης της Περιόδου 3 είναι "
             "«ab», που δεν διαβάζεται ως ημερομηνία, και η Περίοδος 1 θα έληγε την προηγούμενη ημέρα της")},
         {}},
        {nextStart("2024-07-01", "01/07/2024"), 2,
         {yearmsg::deleteNextStartNoDate(1, 3, QStringLiteral("2024-07-01"))}, {}},
        {nextStart("", ""), 2,
         {test::u8("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η ημερομηνία έναρξης της Περιόδου 3 είναι "
             "κενή, και η Περίοδος 1 θα έληγε την προηγούμενη ημέρα της")},
         {}},
        {nextStart("2024/06/31", "31/06/2024"), 2, {yearmsg::deleteNextStartNoDate(1, 3, QStringLiteral("31/06/2024"))}, {}},
        // The last period: nothing to reckon.
        {{"XrisiPrd", 4, "StartDate", "ab", "ab"}, 4, {}, {q1, QStringLiteral("2024/04/01|2024/06/30|01/04/2024|30/06/2024"), q3}},
        // The first: the next one starts on the year's start.
        {yearStart("2024/01/01", "1/1/2024"), 1, {}, {q2Starting("2024/01/01", "01/01/2024"), q3, q4}},
        {yearStart("01/01/2024", "01/01/2024"), 1, {}, {q2Starting("2024/01/01", "01/01/2024"), q3, q4}},
        {yearStart("ab", "01/01/2024"), 1,
         {test::u8("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η ημερομηνία έναρξης της Χρήσης είναι «ab», "
             "που δεν διαβάζεται ως ημερομηνία, και η νέα πρώτη Περίοδος θα άρχιζε από αυτήν")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("period ") + std::to_string(c.period) + " deleted" +
                     (c.limit.table ? std::string(", ") + c.limit.table + "." + c.limit.column + " stored «" + c.limit.stored +
                                          "» shown «" + c.limit.shown + "»"
                                    : std::string()));
        storeYearWith(db(), dm(), code, 4, c.limit);
        const QStringList before = periodRows(db(), code);
        TfiNewComp* w = open();
        ASSERT_NE(w, nullptr);
        w->sgPeriods->setRow(c.period);
        messages().clear();
        w->btDeletePeriod->click();
        EXPECT_TRUE(dialogs.modals.isEmpty());
        EXPECT_EQ(messages(), c.said) << test::str(messages().join(u'|'));
        EXPECT_EQ(test::str(periodRows(db(), code).join(QStringLiteral("; "))),
                  test::str((c.after.isEmpty() ? before : c.after).join(QStringLiteral("; "))));
        closeWindow(w);
    }
}

// ---------------------------------------------------------------------------------------------
// Launchers

TEST_F(CompanyWindow, OneWindowOnlyTheSecondCommandBringsItToTheFront) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edCompanyName->text(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_FALSE(w->Modified);
    EXPECT_FALSE(on("acCompChange"));
    EXPECT_FALSE(on("acNewComp"));
    EXPECT_TRUE(on("acSave"));
    EXPECT_TRUE(on("acCloseMdiForm"));

    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("fiOther"));
    m.addMdiChild(other);
    EXPECT_EQ(m.activeMdiChild(), other);
    m.runCommand(QStringLiteral("acCompChange"));
    EXPECT_EQ(m.mdiChildCount(), 2);
    EXPECT_EQ(m.activeMdiChild(), w);
    EXPECT_EQ(companyWindow(m), w);

    // The main toolbar's Save and Close reach the window.
    w->edAEK->setText(QStringLiteral("Έμπορος"));
    m.runCommand(QStringLiteral("acSave"));
    EXPECT_EQ(edra(QStringLiteral("AEK")).toString(), QStringLiteral("Έμπορος"));
    m.runCommand(QStringLiteral("acCloseMdiForm"));
    settle();
    EXPECT_EQ(companyWindow(m), nullptr);
    EXPECT_EQ(m.mdiChildCount(), 1);
}

TEST_F(CompanyWindow, NothingOpensWithoutACompany) {
    m.runCommand(QStringLiteral("acCompChange"));
    EXPECT_EQ(m.mdiChildCount(), 0);
}

TEST_F(CompanyWindow, CreatingACompanyOpensTheWindowOnIt) {
    onModal<TfiCreateComp>([](TfiCreateComp& d) {
        d.edAfm->setText(kAfm);
        d.edCompName->setText(QStringLiteral("ΝΕΑ ΕΤΑΙΡΕΙΑ"));
        d.btCreate->click();
        return d.result();
    });
    m.runCommand(QStringLiteral("acNewComp"));
    TfiNewComp* w = companyWindow(m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edAFM->text(), kAfm);
    EXPECT_TRUE(w->cbHasMskk->isChecked());
    EXPECT_EQ(w->rgKatFpa->ItemIndex(), 0);
    EXPECT_TRUE(w->sbBook1->isChecked());
    EXPECT_EQ(w->cb007->currentIndex(), 0);
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->sgXrisi->rowCount(), 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();

    // The new company goes on without a fiscal year until one is made here.
    onModal<TfiNewXrisi>([](TfiNewXrisi& d) {
        d.edDescr->setText(QStringLiteral("Χρήση 2026"));
        d.edStartDate->setDateStr(QStringLiteral("2026/01/01"));
        d.edStartDateExit();
        d.edEndDate->setDateStr(QStringLiteral("2026/12/31"));
        d.edEndDateExit();
        d.btSave->click();
        return d.result();
    });
    w->btNewXrisi->click();
    w->edCompanyName->setText(QStringLiteral("ΝΕΑ ΕΤΑΙΡΕΙΑ Α.Ε."));
    dialogs.answers.enqueue(Answer::Yes);
    closeWindow(w);
    EXPECT_EQ(messages(), (QStringList{kCloseQuestion, kSaved}));
    EXPECT_EQ(company().CurrentXrisiCode, 1);
    EXPECT_EQ(company().XrisiPeriodCount, 4);
    EXPECT_EQ(company().Code019.str(), QStringLiteral("1"));
    EXPECT_EQ(m.CompanyBookCategory, 1);
    EXPECT_EQ(m.statusText(0), QStringLiteral("Ενεργή Εταιρεία : ΝΕΑ ΕΤΑΙΡΕΙΑ Α.Ε."));
    EXPECT_TRUE(m.menu(QStringLiteral("mnBooks"))->menuAction()->isEnabled());
}

// Saves pictures of both pages of a filled window when VELTRANO_SCREENSHOTS names a folder (run
// under xvfb-run by scripts/screenshot.sh); otherwise it only checks that the pages paint.
TEST_F(CompanyWindow, TheWheelOverTheUnfocusedExemptionListScrollsThePageAndChangesNothing) {
    DesktopFit::install(*qApp);  // as the program's start installs it
    struct Uninstall {
        ~Uninstall() { delete qApp->findChild<DesktopFit*>(QString(), Qt::FindDirectChildrenOnly); }
    } uninstall;
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    m.resize(1024, 600);
    m.show();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    QScrollArea* area = w->ScrollBox1;
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);  // the page scrolls in a window of this size
    QComboBox* list = w->cb007;
    ASSERT_EQ(list->currentIndex(), 0);
    ASSERT_TRUE(list->currentText().startsWith(QStringLiteral("--- Επιλέξτε")));
    ASSERT_FALSE(list->hasFocus());
    area->ensureWidgetVisible(list);
    const int top = bar->value();
    ASSERT_LT(top, bar->maximum());
    for (int turn = 0; turn < 3; ++turn) {
        if (!area->viewport()->rect().contains(list->mapTo(area->viewport(), list->rect().center()))) break;
        EXPECT_TRUE(test::turnWheel(list, -1));
    }
    EXPECT_GT(bar->value(), top);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_FALSE(w->Modified);
}

TEST_F(CompanyWindow, Screenshot) {
    addCompany({{"Χρήση 2025", "2025/01/01", "2025/12/31"}});
    db().exec(QStringLiteral("INSERT INTO comp.Ypokat (XrisiCode, AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, BookType) "
                             "VALUES (1, 1, 1, 'Κατάστημα Πάτρας', 'Πάτρα', 'Μαιζώνος', '12', '26221', 2)"));
    activities::add(dm(), ActivityRec{0, QStringLiteral("Λιανικό εμπόριο τροφίμων"), QStringLiteral("47.11"),
                                      QStringLiteral("1"), 0, 0});
    activities::add(dm(), ActivityRec{0, QStringLiteral("Υπηρεσίες εστιατορίων"), QStringLiteral("56.10"),
                                      QStringLiteral("4"), 0, 0});
    EdraRec& c = company();
    c.Kad1 = QStringLiteral("47.11");
    c.Kad2 = QStringLiteral("56.10");
    c.ActDescr = QStringLiteral("Υπηρεσίες εστιατορίων");
    c.LastNameA = QStringLiteral("Παπαδόπουλος");
    c.Name = QStringLiteral("Νίκος");
    c.FatherName = QStringLiteral("Ιωάννης");
    c.AEK = QStringLiteral("Εστιάτορας");
    c.SubmitDoy = QStringLiteral("Δ' ΑΘΗΝΩΝ");
    c.Code005 = QStringLiteral("1104");
    c.Code007 = QStringLiteral("12");
    c.Dhmos = QStringLiteral("Αθήνα");
    c.Odos = QStringLiteral("Σταδίου");
    c.Arithmos = QStringLiteral("5");
    c.TK = QStringLiteral("10562");
    c.Phone = QStringLiteral("2101234567");
    c.email = QStringLiteral("info@alfa.gr");
    c.Sistasi = QStringLiteral("05/03/1998");
    c.BornDate = QStringLiteral("09/07/1970");
    c.KatDhmos = QStringLiteral("Κηφισιάς");
    c.FamilyType = 2;
    c.Nationality = QStringLiteral("Ελληνική");
    c.W_Name = QStringLiteral("mydatauser");
    c.W_LastName = QStringLiteral("0123456789abcdef");
    c.Code728 = QStringLiteral("taxisuser");
    c.Code729 = QStringLiteral("secret");
    c.Code726 = QStringLiteral("1");

    m.resize(1280, 800);
    m.show();
    m.UpdateStatusBar();
    TfiNewComp* w = open();
    ASSERT_NE(w, nullptr);
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    auto save = [&](QWidget* what, const QString& name, bool screen) {
        QCoreApplication::processEvents();
        m.acmMainUpdate();
        QCoreApplication::processEvents();
        QPixmap shot = what->grab();
        EXPECT_FALSE(shot.isNull());
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        if (QScreen* sc = m.screen(); screen && sc && QGuiApplication::platformName() == QLatin1String("xcb"))
            shot = sc->grabWindow(0);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(name)));
    };
    // Page 1 whole (it scrolls), page 2 as the screen shows it.
    save(w->ScrollBox1->widget(), QStringLiteral("companywindow-page1.png"), false);
    w->pcCompany->setCurrentIndex(1);
    save(&m, QStringLiteral("companywindow-page2.png"), true);
}
