/*
 * Builds the program's main window: its menus and commands, the toolbar band, the MDI area with
 * the start tiles and the help-video panel, and a four-panel status bar. Every command, whether it
 * comes from a menu, a key, a toolbar button or a tile, goes through runCommand. runCommand leaves
 * the typing field, applies the admin and rights gates and calls the handler registered under the
 * command's name in m_handlers: either the window's own forwarding handlers or those installed by
 * the subsystems through StartupHooks. acmMainUpdate re-derives the state of commands, menus,
 * tiles and file buttons from the open company, its year and the active MDI child whenever the
 * event loop is about to block. The constructor runs FormCreate (Greek locale, data upgrade),
 * AfterLogin follows the login, the first activation shows the news, and closing asks every MDI
 * child before the company lock is removed.
 */
#include "core/startup/TfiMain.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/mainwindow/HelpPages.h"
#include "core/mainwindow/HelpVideos.h"
#include "core/mainwindow/StartTiles.h"
#include "core/startup/BookWorkTables.h"
#include "core/startup/CompanyWork.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/report/FormFont.h"

namespace vlt {

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window;
// instance() returns it.
TfiMain* g_instance = nullptr;

// Background of the toolbar band built in buildToolbar.
const QColor kBandColour(70, 143, 222);
// Background of the status bar built in buildStatusBar.
const QColor kStatusColour(166, 202, 240);  // sky blue

// The commands on the open company: enabled only while a company is open and no MDI child is.
const QStringList& groupW() {
    // Built once, on the first call. Menu names such as "mnSenariaComp" are in the list too:
    // action() falls back to the menu's own action, so setEnabled switches whole submenus. A name
    // that has neither is skipped.
    static const QStringList names = {
        QStringLiteral("acThBookEE"),        QStringLiteral("acHmerologio"),       QStringLiteral("acCompChange"),
        QStringLiteral("acTamiakes"),        QStringLiteral("mnSenariaComp"),      QStringLiteral("acSelectXrisi"),
        QStringLiteral("acBackUpComp"),      QStringLiteral("acRestoreComp"),      QStringLiteral("acCompClose"),
        QStringLiteral("acNewKinPolisi"),    QStringLiteral("acViewKinhseis"),     QStringLiteral("acOristikKin"),
        QStringLiteral("acIsozygio"),        QStringLiteral("acKartelaLog"),       QStringLiteral("acKatastEForoi"),
        QStringLiteral("acKatastKinMhEkpFPA"), QStringLiteral("acKinAnaMSKK"),     QStringLiteral("acFUEL"),
        QStringLiteral("acEndokParad"),      QStringLiteral("acEndokApokt"),       QStringLiteral("acKinAnaAnamorfosi"),
        QStringLiteral("acEmporEidh"),       QStringLiteral("acDefineEidhProtFile"), QStringLiteral("acKatastF1Check"),
        QStringLiteral("mnPagia"),           QStringLiteral("mnApografi"),         QStringLiteral("miDeOristikKin"),
        QStringLiteral("acErgoBook"),        QStringLiteral("acPwlAnaEidos"),      QStringLiteral("acKentraKostoys"),
        QStringLiteral("acKEPYO"),           QStringLiteral("acF1"),               QStringLiteral("acF2"),
        QStringLiteral("acF3"),              QStringLiteral("acCheckFPA"),         QStringLiteral("mnF1"),
        QStringLiteral("acApodosiFPA"),      QStringLiteral("acTameio"),           QStringLiteral("acSynalages"),
        QStringLiteral("acPrintSynKatalog"), QStringLiteral("acEntypoE3"),         QStringLiteral("acEntypoB6"),
        QStringLiteral("acEntypo1599"),      QStringLiteral("acShowDocs"),         QStringLiteral("mnEntypaM"),
        QStringLiteral("mnDilwseis"),        QStringLiteral("mnVevaioseis"),
    };
    return names;
}

// The part of group W that is switched off while no company is open (the rest lies in menus
// that are off then).
const QStringList& groupWWithoutCompany() {
    // Unlike groupW, this list includes acCompanyParams.
    static const QStringList names = {
        QStringLiteral("acCompChange"),   QStringLiteral("acCompanyParams"), QStringLiteral("acTamiakes"),
        QStringLiteral("mnSenariaComp"),  QStringLiteral("acSelectXrisi"),   QStringLiteral("acBackUpComp"),
        QStringLiteral("acRestoreComp"),  QStringLiteral("acCompClose"),     QStringLiteral("acNewKinPolisi"),
        QStringLiteral("acViewKinhseis"), QStringLiteral("acHmerologio"),    QStringLiteral("acThBookEE"),
    };
    return names;
}

// The commands of the start tiles, by tile number.
const QHash<int, QString>& tileCommands() {
    // Numbers 1 and 2 are the tiles of MainPanel, shown without a company; 11 to 17 are the tiles
    // of MainPanel2. A number that is missing here maps to an empty string, which runTile ignores.
    static const QHash<int, QString> tiles = {
        {1, QStringLiteral("acNewComp")},       {2, QStringLiteral("acOpenCompany")},
        {11, QStringLiteral("acNewKinPolisi")}, {12, QStringLiteral("acThBookEE")},
        {13, QStringLiteral("acF2")},           {14, QStringLiteral("acEntypoE3")},
        {15, QStringLiteral("acViewKinhseis")}, {16, QStringLiteral("acHmerologio")},
        {17, QStringLiteral("acViewMyData")},
    };
    return tiles;
}

// A plain toolbar picture where the style has none: a short word on a rounded square.
QIcon glyphIcon(const QString& text, const QColor& colour) {
    // Draws on a transparent 64-pixel square, leaving a 4-pixel margin around a 56-pixel rounded
    // square.
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    QFont f = p.font();
    f.setBold(true);
    // Longer words get a smaller face. For example, "ΕΚΤ" has three characters and is drawn at 18
    // pixels, while "Α" is drawn at 26.
    f.setPixelSize(text.size() > 2 ? 18 : 26);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, text);
    return QIcon(pm);
}

}  // namespace

TfiMain::TfiMain(StartupHooks hooks, QWidget* parent) : QMainWindow(parent), m_hooks(std::move(hooks)) {
    // Set first so that instance() already answers while the menus are built and while FormCreate
    // and the command installers run.
    g_instance = this;
    setObjectName(QStringLiteral("fiMain"));
    // Replaced by mainCaptionAfterLogin in AfterLogin.
    setWindowTitle(mainCaptionBeforeLogin());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    // The order matters. buildToolbar looks up actions that buildMenus creates and gives some of
    // them icons. buildPanels puts buildToolbar's band above m_mdi and reads those icons for the
    // tiles. The status bar comes last.
    buildMenus();
    buildToolbar();
    buildPanels();
    buildStatusBar();
    tmUserTime = new QTimer(this);
    tmUserTime->setObjectName(QStringLiteral("tmUserTime"));
    // 60000 ms is one minute; each tick adds one minute to the current user's WorkMinutes.
    tmUserTime->setInterval(60000);
    connect(tmUserTime, &QTimer::timeout, this, &TfiMain::tmUserTimeTimer);
    tmUserTime->start();

    // The state of the commands follows the work whenever the program is idle.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &TfiMain::acmMainUpdate);
    // A change of active child updates the commands at once, without waiting for the loop to go
    // idle.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TfiMain::acmMainUpdate);

    // Runs after every widget exists, because upgrade steps may show windows and messages.
    FormCreate();
    // The installers run after buildMenus, so every named action exists. Empty installers are
    // skipped. A handler an installer registers under a name the window already handles replaces
    // it, because QHash::insert overwrites.
    for (const auto& install : m_hooks.commandInstallers)
        if (install) install(*this);
    // Sets the initial state now that every handler is in place.
    acmMainUpdate();
}

TfiMain::~TfiMain() {
    // The MDI area and the event loop still signal while the base classes take the children
    // down: nothing may reach this window's members from then on.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) disconnect(d, nullptr, this, nullptr);
    disconnect(m_mdi, nullptr, this, nullptr);
    // If acmMainUpdate is still reached from now on, it returns at once.
    m_updating = true;
    // Cleared only when it still points to this window, so a newer instance is left in place.
    if (g_instance == this) g_instance = nullptr;
}

TfiMain* TfiMain::instance() { return g_instance; }

// ---------------------------------------------------------------------------------------------
// Menus and commands

QAction* TfiMain::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                             bool hidden) {
    // Parented to the window, so it is deleted with the window.
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    if (hidden) a->setVisible(false);
    if (menu) menu->addAction(a);
    else addAction(a);  // a command of the toolbar or the tiles only: its key still works
    // Commands are looked up by this name; a second command with the same name would replace the
    // first in the map.
    m_actions.insert(name, a);
    // The name is captured by value, so every way of triggering the action reaches runCommand
    // under the same name.
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    return a;
}

QMenu* TfiMain::addMenu(QMenu* parent, const QString& name, const QString& caption, bool hidden) {
    // A null parent makes a top-level menu in the menu bar.
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    // The menu's own action gets an "Item" suffix, for example "mnFileItem". action(name) still
    // reaches it through m_menus under the plain name.
    m->menuAction()->setObjectName(name + QStringLiteral("Item"));
    if (hidden) m->menuAction()->setVisible(false);
    // Registered so acmMainUpdate and menu() can reach it by name.
    m_menus.insert(name, m);
    return m;
}

void TfiMain::buildMenus() {
    // Turns the UTF-8 literals of the Greek captions into QString.
    auto S = [](const char* s) { return QString::fromUtf8(s); };
    const bool hidden = true;

    QMenu* file = addMenu(nullptr, QStringLiteral("mnFile"), S("Αρχείο"));
    addCommand(file, QStringLiteral("acSave"), S("Αποθήκευση"), QKeySequence(Qt::Key_F2));
    addCommand(file, QStringLiteral("acPreview"), S("Προεπισκόπιση"));
    addCommand(file, QStringLiteral("acPrint"), S("Εκτύπωση"));
    file->addSeparator();
    miExit = addCommand(file, QStringLiteral("miExit"), S("Έξοδος"), QKeySequence(Qt::ALT | Qt::Key_X));
    addCommand(nullptr, QStringLiteral("acExportBookToExcel"), S("Εξαγωγή σε Excel"));
    addCommand(nullptr, QStringLiteral("acCloseMdiForm"), S("Κλείσιμο Φόρμας"));
    // Closing commands: a value a field refuses does not stop them (the windows' questions decide).
    setClosesWindow(miExit);
    setClosesWindow(action(QStringLiteral("acCloseMdiForm")));

    QMenu* comp = addMenu(nullptr, QStringLiteral("mnCompanies"), S("Εταιρείες"));
    addCommand(comp, QStringLiteral("acNewComp"), S("Δημιουργία Εταιρείας"));
    addCommand(comp, QStringLiteral("acOpenCompany"), S("&Eπιλογή Εταιρείας"), QKeySequence(Qt::Key_F11));
    addCommand(comp, QStringLiteral("acDeleteCompany"), S("Διαγραφή Εταιρείας"));
    addCommand(comp, QStringLiteral("acCompChange"), S("Μεταβολή Στοιχείων Εταιρείας"));
    addCommand(comp, QStringLiteral("acTamiakes"), S("Διαχείριση Ταμειακών Μηχανών"));
    addCommand(comp, QStringLiteral("acCompanyParams"), S("Παράμετροι Εταιρείας"), {}, hidden);
    QMenu* senComp = addMenu(comp, QStringLiteral("mnSenariaComp"), S("Σενάρια Εταιρείας"));
    addCommand(senComp, QStringLiteral("acSenariaComp"), S("Επεξεργασία Σεναρίων Εταιρείας"));
    addCommand(senComp, QStringLiteral("acCopySenaria"), S("Αντιγραφή Σεναρίων από άλλη Εταιρεία"));
    addCommand(comp, QStringLiteral("acSelectXrisi"), S("Επιλογή Διαχειριστικής Χρήσης"), QKeySequence(Qt::Key_F5));
    addCommand(comp, QStringLiteral("acBackUpComp"), S("BackUp Εταιρείας"), {}, hidden);
    addCommand(comp, QStringLiteral("acRestoreComp"), S("Restore Εταιρείας"), {}, hidden);
    addCommand(comp, QStringLiteral("acCompClose"), S("Τέλος Εργασιών Εταιρείας"), QKeySequence(Qt::ALT | Qt::Key_T));

    QMenu* kin = addMenu(nullptr, QStringLiteral("mnKiniseis"), S("Κινήσεις"));
    addCommand(kin, QStringLiteral("acNewKinPolisi"), S("Καταχώριση Κινήσεων"));
    addCommand(kin, QStringLiteral("acViewKinhseis"), S("Προβολή Κινήσεων"));
    addCommand(kin, QStringLiteral("acOristikKin"), S("Οριστικοποίηση Κινήσεων"));
    addCommand(kin, QStringLiteral("miDeOristikKin"), S("Ακύρωση Οριστικοποίησης Κινήσεων"));
    addCommand(kin, QStringLiteral("acKartelaLog"), S("Καρτέλα Λογαριασμού"));
    addCommand(kin, QStringLiteral("acIsozygio"), S("Ισοζύγιο Λογαριασμών"));
    addCommand(kin, QStringLiteral("acKatastEForoi"), S("Κατάσταση Ειδικών Φόρων"));
    addCommand(kin, QStringLiteral("acKinAnaMSKK"), S("Κατάσταση Κινήσεων ανά Κ.Α.Δ."));
    addCommand(kin, QStringLiteral("acKinAnaAnamorfosi"), S("Κατάσταση Κινήσεων ανά Κατηγορία Αναμόρφωσης"), {},
               hidden);
    addCommand(kin, QStringLiteral("acKatastKinMhEkpFPA"), S("Κατάσταση Κινήσεων Μη Εκπιπτόμενου ΦΠΑ"));
    addCommand(kin, QStringLiteral("acFUEL"), S("Κατάσταση Ελέγχου Πετρελαίου Θέρμανσης"), {}, hidden);
    addCommand(kin, QStringLiteral("acKatastF1Check"), S("Κατάσταση Ελέγχου Συσχέτισης Ειδών με Κινήσεις"));
    addCommand(kin, QStringLiteral("acEndokParad"), S("Κατάσταση Ενδοκοινοτικών Παραδόσεων"));
    addCommand(kin, QStringLiteral("acEndokApokt"), S("Κατάσταση Ενδοκοινοτικών Αποκτήσεων"));
    QMenu* empor = addMenu(kin, QStringLiteral("mnParamEmpor"), S("Παραμετροποίηση Δεδομένων Εμπορικού"), hidden);
    addCommand(empor, QStringLiteral("acDefineFile"), S("Ορισμός Γραμμογράφησης Αρχείου"));
    addCommand(empor, QStringLiteral("acCreateBridge"), S("Επεξεργασία Αντιστοιχίας Παραστατικών"));
    addCommand(kin, QStringLiteral("acEmporKin"), S("Εισαγωγή Κινήσεων από εμπορικό"), {}, hidden);
    addCommand(kin, QStringLiteral("acDelKinFromEmporiko"), S("Διαγραφή Κινήσεων που εισήχθησαν από εμπορικού"), {},
               hidden);

    QMenu* books = addMenu(nullptr, QStringLiteral("mnBooks"), S("Βιβλία"));
    addCommand(books, QStringLiteral("acThBookEE"), S("Μηνιαία Κατάσταση Εσόδων - Εξόδων"));
    addCommand(books, QStringLiteral("acHmerologio"), S("Ημερολόγιο ανά Παραστατικό"));
    addCommand(books, QStringLiteral("acProBook"), S("Προεκτύπωση Βιβλίου Εσόδων - Εξόδων"), {}, hidden);
    addCommand(books, QStringLiteral("acProypologismos"), S("Κατάρτιση Προϋπολογισμού Εσόδων-Εξόδων"), {}, hidden);
    QMenu* pagia = addMenu(books, QStringLiteral("mnPagia"), S("Βιβλίο Παγίων"));
    addCommand(pagia, QStringLiteral("acPagia"), S("Διαχείριση Παγίων"));
    addCommand(pagia, QStringLiteral("acCalcAposv"), S("Υπολογισμός Αποσβέσεων Παγίων"));
    addCommand(pagia, QStringLiteral("acSoldPagia"), S("Κατάσταση Πωληθέντων Παγίων"));
    QMenu* apogr = addMenu(books, QStringLiteral("mnApografi"), S("Βιβλίο Απογραφής Αποθήκης"));
    addCommand(apogr, QStringLiteral("acEidh"), S("Αρχείο Ειδών"));
    addCommand(apogr, QStringLiteral("acApografi"), S("Διαχείριση Απογραφής"));
    addCommand(apogr, QStringLiteral("acCopyEidh"), S("Αντιγραφή Αρχείου Ειδών από άλλη Εταιρεία"));
    addCommand(apogr, QStringLiteral("acDefineEidhProtFile"), S("Ορισμός Γραμμογράφησης Αρχείου Ειδών"), {}, hidden);
    addCommand(apogr, QStringLiteral("acEmporEidh"), S("Εισαγωγή Ειδών από Αρχείο"), {}, hidden);
    addCommand(books, QStringLiteral("acErgoBook"), S("Βιβλίο Κοστολογίου Οικοδομών"));
    addCommand(books, QStringLiteral("acPwlAnaEidos"), S("Αγορές - Πωλήσεις ανά Είδος"));
    addCommand(books, QStringLiteral("acKentraKostoys"), S("Αποτέλεσμα ανά Κέντρο Κόστους"));
    addCommand(books, QStringLiteral("acKEPYO"), S("Καταστάσεις Πελατών - Προμηθευτών (Μ.Υ.Φ.)"));

    QMenu* fpa = addMenu(nullptr, QStringLiteral("mnFPA"), S("Φ.Π.Α."));
    QMenu* f1 = addMenu(fpa, QStringLiteral("mnF1"), S("Εκκαθαριστική Δήλωση Φ.Π.Α. Φ1"));
    addCommand(f1, QStringLiteral("acF1"), S("Δήλωση έτους 2010"));
    addCommand(f1, QStringLiteral("acF1_2011"), S("Δήλωση έτους 2011"));
    addCommand(f1, QStringLiteral("acF1_2012"), S("Δήλωση έτους 2012"));
    addCommand(f1, QStringLiteral("acF1_2013"), S("Δήλωση έτους 2013"));
    addCommand(f1, QStringLiteral("acF1_2014"), S("Δήλωση έτους 2014"));
    f1->addSeparator();
    addCommand(f1, QStringLiteral("acF1_2016"), S("Δήλωση Φορολογικού έτους 2016"));
    addCommand(fpa, QStringLiteral("acF2"), S("Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Β,Γ)"));
    addCommand(fpa, QStringLiteral("acF3"), S("Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Α)"));
    addCommand(fpa, QStringLiteral("acCheckFPA"), S("Κατάσταση Ελέγχου Φ.Π.Α."));
    addCommand(fpa, QStringLiteral("acApodosiFPA"), S("Κατάσταση Απόδοσης Φ.Π.Α."));

    QMenu* syn = addMenu(nullptr, QStringLiteral("mnSynalages"), S("Συναλλαγές"));
    addCommand(syn, QStringLiteral("acSynalages"), S("Διαχείριση Συναλλαγών"));
    addCommand(syn, QStringLiteral("acTameio"), S("Διαχείριση Ταμείου"));
    addCommand(syn, QStringLiteral("acPrintSynKatalog"), S("Εκτύπωση Κατάστασης Συναλλασσόμενων"));

    QMenu* ent = addMenu(nullptr, QStringLiteral("mnEntypa"), S("Έντυπα"));
    addCommand(ent, QStringLiteral("acEntypoE3"), S("Έντυπο Ε3"));
    addCommand(ent, QStringLiteral("acEntypoB6"), S("Έντυπο Β6"));
    QMenu* entM = addMenu(ent, QStringLiteral("mnEntypaM"), S("Έντυπα Μ1..Μ12"));
    addCommand(entM, QStringLiteral("acM1"), S("Έντυπο Μ1"));
    addCommand(entM, QStringLiteral("acM2"), S("Έντυπο Μ2"));
    addCommand(entM, QStringLiteral("acM3"), S("Έντυπο Μ3"));
    addCommand(entM, QStringLiteral("acM4"), S("Έντυπο Μ4"));
    addCommand(entM, QStringLiteral("acM6"), S("Έντυπο Μ6"));
    QMenu* dil = addMenu(ent, QStringLiteral("mnDilwseis"), S("Δηλώσεις"));
    addCommand(dil, QStringLiteral("acEntypo1599"), S("Δήλωση Ν.1599"));
    addCommand(dil, QStringLiteral("acErgolavos"), S("Δήλωση Απόδοσης Παρακ. Φόρων (Φ -01.019)"));
    QMenu* vev = addMenu(ent, QStringLiteral("mnVevaioseis"), S("Βεβαιώσεις"));
    addCommand(vev, QStringLiteral("acFAEEP"), S("Βεβαίωση Απόδοσης Παρακρατηθέντων Φόρων"));
    addCommand(ent, QStringLiteral("acShowDocs"), S("Εμφάνιση Ηλεκτρονικών Εγγράφων"), {}, hidden);

    QMenu* cps = addMenu(nullptr, QStringLiteral("mnSyn"), S("Συναλλασσόμενοι"));
    addCommand(cps, QStringLiteral("acNewSyn"), S("Νέος Συναλλασσόμενος"), QKeySequence(Qt::Key_F6));
    addCommand(cps, QStringLiteral("acIndexSyn"), S("Ευρετήριο Συναλλασσομένων"));

    QMenu* gen = addMenu(nullptr, QStringLiteral("mnGeneral"), S("Γενικές Εργασίες"));
    QMenu* logs = addMenu(gen, QStringLiteral("mnLogariasmoi"), S("Λογαριασμοί"));
    addCommand(logs, QStringLiteral("acLogKategories"), S("Κατηγορίες Λογαριασμών"));
    addCommand(logs, QStringLiteral("acInsertLog"), S("Εισαγωγή 3-βάθμιων Λογαριασμών"));
    addCommand(logs, QStringLiteral("acViewLog"), S("Προβολή 3-βάθμιων Λογαριασμών"));
    addCommand(logs, QStringLiteral("acPrintLS"), S("Εκτύπωση Λογιστικού Σχεδίου"));
    QMenu* pars = addMenu(gen, QStringLiteral("mnParastatika"), S("Παραστατικά"));
    addCommand(pars, QStringLiteral("acParCat"), S("Εισαγωγή Παραστατικών"));
    addCommand(pars, QStringLiteral("acViewPar"), S("Προβολή Παραστατικών"));
    addCommand(pars, QStringLiteral("acPrnParastatika"), S("Εκτύπωση Παραστατικών"));
    QMenu* sen = addMenu(gen, QStringLiteral("mnSenaria"), S("Σεναρια"));
    addCommand(sen, QStringLiteral("acSenario"), S("Επεξεργασία Σεναρίων"));
    addCommand(sen, QStringLiteral("acPrnSenaria"), S("Εκτύπωση Σεναρίων"));
    QMenu* efor = addMenu(gen, QStringLiteral("mnEForoi"), S("Ειδικοί Φόροι"));
    addCommand(efor, QStringLiteral("acEForoi"), S("Επεξεργασία Ειδικών Φόρων"));
    QMenu* genika = addMenu(gen, QStringLiteral("mnGenika"), S("Γενικά"));
    addCommand(genika, QStringLiteral("acMonMetr"), S("Μονάδες Μέτρησης"));
    addCommand(genika, QStringLiteral("acBanks"), S("Τράπεζες"));
    addCommand(genika, QStringLiteral("acKEPYOKat"), S("Κατηγορίες ΚΕ.Π.Υ.Ο."), {}, hidden);
    addCommand(genika, QStringLiteral("acCountries"), S("Κωδικοί Χωρών (για Intrastat)"));
    addCommand(genika, QStringLiteral("acSyntsEFK"), S("Συντελεστές Ε.Φ.Κ. Πετρελαίου Θέρμανσης"), {}, hidden);
    QMenu* tools = addMenu(gen, QStringLiteral("mnTools"), S("Εργαλεία Εφαρμογής"));
    addCommand(tools, QStringLiteral("acNewVer"), S("Ενημέρωση νέων εκδόσεων"));
    addCommand(tools, QStringLiteral("acLogistis"), S("Στοιχεία Λογιστή"));
    miUsers = addCommand(tools, QStringLiteral("acUsers"), S("Διαχείριση Χειριστών"));
    // Only the object name changes. The m_actions key stays "acUsers", so action("acUsers") still
    // finds it and runCommand still receives "acUsers".
    miUsers->setObjectName(QStringLiteral("miUsers"));
    miCheckUsers = addCommand(tools, QStringLiteral("acCheckUsers"), S("Κοστολόγηση Πελατών"));
    // As with miUsers, the command name stays "acCheckUsers".
    miCheckUsers->setObjectName(QStringLiteral("miCheckUsers"));
    addCommand(tools, QStringLiteral("acNewPass"), S("Αλλαγή Password"));
    QMenu* office = addMenu(tools, QStringLiteral("mnCompsReports"), S("Καταστάσεις Πελατών Γραφείου"));
    addCommand(office, QStringLiteral("acCompsByAFM"), S("Ανά τελευταίο ψηφίο Α.Φ.Μ."));
    addCommand(office, QStringLiteral("acCompsByDOY"), S("Ανά Δ.Ο.Υ."));
    addCommand(office, QStringLiteral("acCompsByTK"), S("Ανά Ταχυδρομικό Κώδικα"));
    addCommand(office, QStringLiteral("acCompsByAFMKanonika"), S("Ανά Α.Φ.Μ."));
    addCommand(office, QStringLiteral("acCompsByLastName"), S("Ανά Επωνυμία"));
    // The activity-coefficient repair tools, after a separator: always hidden; the maintenance
    // subsystem gives them their handlers.
    QAction* repairSeparator = tools->addSeparator();
    repairSeparator->setObjectName(QStringLiteral("N_RepairTools"));
    repairSeparator->setVisible(false);
    addCommand(tools, QStringLiteral("miDekMSKK"), S("Διόρθωση Δεκαδικών ΜΣΚΚ στις κινήσεις"), {}, hidden);
    addCommand(tools, QStringLiteral("miChangeMSKK"), S("Αλλαγή συντελεστών Μ.Σ.Κ.Κ. "), {}, hidden);
    addCommand(tools, QStringLiteral("miUpdateMSKKToKin"), S("Ενημέρωση Κωδικών ΜΣΚΚ στις κινήσεις"), {}, hidden);

    QMenu* help = addMenu(nullptr, QStringLiteral("mnHelp"), S("Βοήθητικά"));
    QMenu* info = nullptr;
    // Visible help pages go into a submenu; hidden pages go directly under the help menu, where
    // addCommand hides them.
    for (const HelpPageItem& page : helpPageItems()) {
        QMenu* target = help;
        if (!page.hidden) {
            // Created only on the first visible page, so no empty submenu appears when every page
            // is hidden.
            if (!info) info = addMenu(help, QStringLiteral("mnUsefulInfo"), S("Χρήσιμες Πληροφορίες"));
            target = info;
        }
        addCommand(target, page.name, page.caption, {}, page.hidden);
        const QString file = page.file;
        // The file name is captured by value, one copy per page.
        m_handlers.insert(page.name, [this, file] { openHelpPage(file, this); });
    }

    // Commands that only a tile or the toolbar reaches.
    addCommand(nullptr, QStringLiteral("acViewMyData"), S("Διαχείριση πλατφόρμας myDATA"));

    // The forwarding commands and the exit belong to the main window itself.
    m_handlers.insert(QStringLiteral("acSave"), [this] { acSaveExecute(); });
    m_handlers.insert(QStringLiteral("acPrint"), [this] { acPrintExecute(); });
    m_handlers.insert(QStringLiteral("acPreview"), [this] { acPreviewExecute(); });
    m_handlers.insert(QStringLiteral("acExportBookToExcel"), [this] { acExportBookToExcelExecute(); });
    m_handlers.insert(QStringLiteral("acCloseMdiForm"), [this] { acCloseMdiFormExecute(); });
    // close() leads to closeEvent, which lets every MDI child refuse.
    m_handlers.insert(QStringLiteral("miExit"), [this] { close(); });
}

// Commands are looked up first, then menus, whose own action is returned; an unknown name gives
// nullptr.
QAction* TfiMain::action(const QString& name) const {
    if (QAction* a = m_actions.value(name)) return a;
    if (QMenu* m = m_menus.value(name)) return m->menuAction();
    return nullptr;
}

QMenu* TfiMain::menu(const QString& name) const { return m_menus.value(name); }

// The names come in QHash order, not in menu order.
QStringList TfiMain::commandNames() const { return m_actions.keys(); }

void TfiMain::setCommandHandler(const QString& name, CommandHandler handler) {
    // Replaces any earlier handler under the same name, including the window's own handlers.
    m_handlers.insert(name, std::move(handler));
}

// A name that is missing yields an empty std::function, which converts to false; so does an empty
// handler that was registered.
bool TfiMain::hasCommandHandler(const QString& name) const { return bool(m_handlers.value(name)); }

QString TfiMain::commandGate(const QString& name) {
    // The letters are passed to RightsGate unchanged. Commands not listed here get an empty string
    // and run without a rights check.
    static const QHash<QString, QString> gates = {
        {QStringLiteral("acNewSyn"), QStringLiteral("I")},
        {QStringLiteral("acNewComp"), QStringLiteral("I")},
        {QStringLiteral("acDeleteCompany"), QStringLiteral("D")},
        {QStringLiteral("acNewKinPolisi"), QStringLiteral("I")},
        {QStringLiteral("acOristikKin"), QStringLiteral("I")},
        {QStringLiteral("acInsertLog"), QStringLiteral("I")},
        {QStringLiteral("acParCat"), QStringLiteral("I")},
        {QStringLiteral("acNewVer"), QStringLiteral("I")},
        {QStringLiteral("acKEPYOKat"), QStringLiteral("I")},
        {QStringLiteral("acCountries"), QStringLiteral("I")},
        {QStringLiteral("acCopySenaria"), QStringLiteral("I")},
        {QStringLiteral("acCopyEidh"), QStringLiteral("I")},
        {QStringLiteral("acEmporKin"), QStringLiteral("I")},
        {QStringLiteral("acDelKinFromEmporiko"), QStringLiteral("I")},
        {QStringLiteral("acDefineFile"), QStringLiteral("I")},
        {QStringLiteral("acCreateBridge"), QStringLiteral("I")},
        {QStringLiteral("acDefineEidhProtFile"), QStringLiteral("I")},
        {QStringLiteral("acEmporEidh"), QStringLiteral("I")},
    };
    return gates.value(name);
}

QString TfiMain::commandNotAvailableMessage() {
    return QStringLiteral("Η εργασία αυτή δεν είναι διαθέσιμη σε αυτή την έκδοση του προγράμματος.");
}

void TfiMain::readyFormFontsOnceShown() {
    // First the interface font around the forms (their tabs, choosers and captions), in its
    // regular and bold cuts: loading the forms' face drops what Qt had readied of it.
    std::vector<report::FormFontSource> sources{[this] {
        QFont bold = font();
        bold.setBold(true);
        return QList<QFont>{font(), bold};
    }};
    sources.insert(sources.end(), m_hooks.formFonts.begin(), m_hooks.formFonts.end());
    report::readyFormFontsOnceShown(*this, std::move(sources));
}

void TfiMain::runCommand(const QString& name) {
    // A menu item, a toolbar button, a key or a tile: the field being typed in is left first, and
    // a value it refuses keeps the command from running.
    if (!closesWindow(action(name)) && !leaveTypingField()) return;
    // The user-management commands are kept for "admin", also when reached other than by the
    // menu that hides them.
    if (name == QLatin1String("acUsers") || name == QLatin1String("acCheckUsers")) {
        if (!AdminGate(this)) return;
    }
    const QString gate = commandGate(name);
    if (!gate.isEmpty() && !RightsGate(gate, this)) return;
    // Looked up at run time, so a handler installed later takes effect without any change to the
    // action.
    const CommandHandler handler = m_handlers.value(name);
    if (!handler) {
        // This also covers commands that have an action but no handler from any subsystem.
        Dialogs::message(commandNotAvailableMessage(), Icon::Information, this);
        return;
    }
    // No command ends the program: whatever it throws becomes a message.
    guarded(this, handler);
}

void TfiMain::hideAdminItems() {
    // The commands are only hidden here; runCommand keeps gating them through AdminGate, so a
    // shortcut still meets the check.
    miUsers->setVisible(false);
    miCheckUsers->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Toolbar, panels, status bar

void TfiMain::buildToolbar() {
    // The 44-pixel band that buildPanels puts above the MDI area; it holds the toolbar, the help
    // button and btMetatropi.
    pnMenuBar = new QWidget(this);
    pnMenuBar->setObjectName(QStringLiteral("pnMenuBar"));
    pnMenuBar->setFixedHeight(44);
    pnMenuBar->setAutoFillBackground(true);
    QPalette pal = pnMenuBar->palette();
    pal.setColor(QPalette::Window, kBandColour);
    pnMenuBar->setPalette(pal);
    auto* band = new QHBoxLayout(pnMenuBar);
    band->setContentsMargins(2, 2, 6, 2);
    band->setSpacing(4);

    tlbMain = new QToolBar(pnMenuBar);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlbMain->setIconSize(QSize(30, 30));
    // Every button is fixed at 38 by 39 pixels. A button whose popupMode is 1 (MenuButtonPopup) is
    // 50 wide; fitPrintDropDowns switches acPrint and acPreview between the two modes.
    tlbMain->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"
                                          "QToolButton { min-width: 38px; max-width: 38px; min-height: 39px; "
                                          "max-height: 39px; }"
                                          // a drop-down button has room for its arrow
                                          "QToolButton[popupMode=\"1\"] { min-width: 50px; max-width: 50px; }"));
    QStyle* st = style();
    struct Button {
        const char* name;
        QIcon icon;
    };
    const QColor blue(30, 90, 170), green(30, 130, 60), red(180, 40, 40), grey(90, 90, 90);
    // Each inner list is one group of buttons; groups are divided by separators.
    const std::vector<std::vector<Button>> groups = {
        {{"acNewComp", glyphIcon(QStringLiteral("+"), green)},
         {"acOpenCompany", glyphIcon(QStringLiteral("Α"), green)},
         {"acDeleteCompany", st->standardIcon(QStyle::SP_TrashIcon)},
         {"acCompChange", glyphIcon(QStringLiteral("Ε"), blue)}},
        {{"acSelectXrisi", glyphIcon(QStringLiteral("Χ"), blue)}},
        {{"acCompClose", glyphIcon(QStringLiteral("Τ"), red)}},
        {{"acThBookEE", glyphIcon(QStringLiteral("Β"), green)},
         {"acHmerologio", glyphIcon(QStringLiteral("Η"), green)},
         {"acProBook", glyphIcon(QStringLiteral("Π"), grey)}},
        {{"acSave", st->standardIcon(QStyle::SP_DialogSaveButton)}},
        {{"acCloseMdiForm", st->standardIcon(QStyle::SP_DialogCloseButton)}},
        {{"acPreview", st->standardIcon(QStyle::SP_FileDialogContentsView)},
         {"acPrint", glyphIcon(QStringLiteral("ΕΚΤ"), grey)},
         {"acExportBookToExcel", glyphIcon(QStringLiteral("XLS"), green)}},
    };
    bool first = true;
    for (const auto& group : groups) {
        // Separators go between groups only, so the seven groups get six separators.
        if (!first) tlbMain->addSeparator();
        first = false;
        for (const Button& b : group) {
            // Each name must be a command created in buildMenus. The tooltip repeats the command's
            // caption.
            QAction* a = action(QString::fromLatin1(b.name));
            a->setIcon(b.icon);
            a->setToolTip(a->text());
            tlbMain->addAction(a);
        }
    }
    band->addWidget(tlbMain);
    band->addStretch();

    // Pictures of the commands that only the start tiles show.
    const QColor orange(200, 110, 20), purple(110, 60, 150);
    // These icons are set before buildPanels, which reads them when it builds the tiles.
    action(QStringLiteral("acNewKinPolisi"))->setIcon(glyphIcon(QStringLiteral("ΚΚ"), blue));
    action(QStringLiteral("acViewKinhseis"))->setIcon(glyphIcon(QStringLiteral("ΠΚ"), blue));
    action(QStringLiteral("acF2"))->setIcon(glyphIcon(QStringLiteral("ΦΠΑ"), orange));
    action(QStringLiteral("acEntypoE3"))->setIcon(glyphIcon(QStringLiteral("Ε3"), purple));
    action(QStringLiteral("acViewMyData"))->setIcon(glyphIcon(QStringLiteral("myD"), red));

    pnHelp = new QPushButton(st->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Οδηγίες χρήσης "),
                             pnMenuBar);
    pnHelp->setObjectName(QStringLiteral("pnHelp"));
    pnHelp->setFlat(true);
    pnHelp->setCursor(Qt::PointingHandCursor);
    pnHelp->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; }"));
    connect(pnHelp, &QPushButton::clicked, this, &TfiMain::pnHelpClick);
    band->addWidget(pnHelp);

    btMetatropi = new QPushButton(QStringLiteral("Μετατροπή"), pnMenuBar);
    btMetatropi->setObjectName(QStringLiteral("btMetatropi"));
    btMetatropi->setVisible(false);
    // Runs as a command with no menu action. It does something only when a subsystem registers a
    // handler for "btMetatropi"; otherwise runCommand shows the not-available message.
    connect(btMetatropi, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("btMetatropi")); });
}

void TfiMain::buildPanels() {
    // Layout: the band on top; below it, the MDI area takes all the spare width, with the
    // help-video panel at its right.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnCentral"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(pnMenuBar);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(m_mdi, 1);
    pnVideoHelp = new THelpVideoPanel(central);
    h->addWidget(pnVideoHelp);
    v->addLayout(h, 1);
    setCentralWidget(central);

    // The start tiles lie on the MDI background, under every MDI window.
    auto tile = [this](int n, int left, int top) {
        const QString cmd = tileCommands().value(n);
        QAction* a = action(cmd);
        StartTile entry;
        entry.n = n;
        entry.pos = QPoint(left, top);
        // The '&' marks are removed from captions, so "&Eπιλογή Εταιρείας" shows as "Eπιλογή
        // Εταιρείας".
        entry.caption = a ? a->text().remove(QLatin1Char('&')) : QString();
        // When a command has no icon of its own, a standard style icon stands in.
        entry.icon = a && !a->icon().isNull() ? a->icon() : style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        return entry;
    };
    // Children of the MDI viewport, so they lie on the background; eventFilter keeps them the
    // viewport's size.
    MainPanel = new TStartPanel(QStringLiteral("MainPanel"), {tile(1, 56, 44), tile(2, 256, 44)}, m_mdi->viewport());
    MainPanel2 = new TStartPanel(QStringLiteral("MainPanel2"),
                                 {tile(11, 56, 44), tile(12, 256, 44), tile(13, 456, 44), tile(14, 456, 244),
                                  tile(15, 56, 244), tile(16, 256, 244), tile(17, 56, 444)},
                                 m_mdi->viewport());
    for (TStartPanel* p : {MainPanel, MainPanel2}) {
        // Lowered so every MDI window is drawn above the tiles.
        p->lower();
        connect(p, &TStartPanel::tileClicked, this, &TfiMain::runTile);
    }
    // Hidden until acmMainUpdate finds a company open and no child open.
    MainPanel2->hide();
    // Viewport resizes reach eventFilter, which stretches both tile panels.
    m_mdi->viewport()->installEventFilter(this);
}

void TfiMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kStatusColour);
    bar->setPalette(pal);
    // Four panels start 20 pixels wide; UpdateStatusBar and fitStatusName size them.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setFixedWidth(20);
        bar->addWidget(l);
        m_status[i] = l;
    }
    // Wrapping lets the company name take several lines when fitStatusName narrows panel 0.
    m_status[0]->setWordWrap(true);
    // Bar resizes reach eventFilter, which calls fitStatusName.
    bar->installEventFilter(this);
}

void TfiMain::fitStatusName() {
    QStatusBar* bar = statusBar();
    QLabel* name = m_status[0];
    // The row of panels inside the bar: its margins and the spacing between panels.
    int spacing = 6, margins = 4;
    if (QLayout* outer = bar->layout())
        for (int i = 0; i < outer->count(); ++i)
            if (QLayout* row = outer->itemAt(i)->layout()) {
                spacing = std::max(row->spacing(), 0);
                margins = row->contentsMargins().left() + row->contentsMargins().right() + outer->contentsMargins().left() +
                          outer->contentsMargins().right();
            }
    // Three gaps separate the four panels. For example, a 1000-pixel bar with margins 4 and
    // spacing 6 leaves 1000-4-18-4 = 974; panels 1 to 3 of 200, 150 and 300 pixels then leave 324
    // for the name.
    int room = bar->width() - margins - 3 * spacing - 4;
    for (int i = 1; i < 4; ++i) room -= m_status[i]->width();
    // The text width plus 20 pixels, or just 20 when the text is empty.
    const int wanted = name->text().isEmpty() ? 20 : name->fontMetrics().horizontalAdvance(name->text()) + 20;
    // Until the bar is shown it has no room of its own: the name asks for its whole width, and
    // the bar's first resize fits it.
    const int width = bar->isVisible() ? std::max(std::min(wanted, room), 120) : wanted;
    const int oneLine = name->fontMetrics().height() + 2 * name->frameWidth();
    // Only a narrowed name is taller. At 324 pixels it takes the height its wrapped text needs,
    // but never less than one line.
    const int height = width < wanted ? std::max(name->heightForWidth(width), oneLine) : oneLine;
    // Sizes are set only when they differ from the current ones.
    if (name->width() != width || name->minimumHeight() != height) {
        name->setFixedWidth(width);
        name->setMinimumHeight(height);
    }
}

bool TfiMain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == statusBar() && e->type() == QEvent::Resize) fitStatusName();
    // Both tile panels always cover the whole viewport.
    if (watched == m_mdi->viewport() && e->type() == QEvent::Resize) {
        const QRect r = m_mdi->viewport()->rect();
        MainPanel->setGeometry(r);
        MainPanel2->setGeometry(r);
    }
    return QMainWindow::eventFilter(watched, e);
}

void TfiMain::runTile(int n) {
    // A tile runs its command directly: its panel being shown is what limits it.
    const QString cmd = tileCommands().value(n);
    // Tile numbers without a command are ignored.
    if (!cmd.isEmpty()) runCommand(cmd);
}

void TfiMain::UpdateStatusBar() {
    const EdraRec& c = Session::current().CurrentCompany;
    // No company open: every panel is cleared and the name panel shrinks back to 20 pixels.
    if (c.AFM.isEmpty()) {
        for (QLabel* l : m_status) l->clear();
        fitStatusName();
        return;
    }
    QStringList texts(4);
    {
        texts[0] = QStringLiteral("Ενεργή Εταιρεία : ") + companyPrintName(c.CompanyName, c.LastNameA, c.Name);
        texts[1] = QStringLiteral("ΑΦΜ : ") + c.AFM.str();
        texts[2] = QStringLiteral("Ενεργή Χρήση : ") + c.XrisiDescr + QStringLiteral(" ( ") +
                   FlipDateOrder(c.XrisiStartDate) + QStringLiteral(" - ") + FlipDateOrder(c.XrisiEndDate) +
                   QStringLiteral(" )");
        texts[3] = QStringLiteral("Ημ/νία Συστήματος : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    for (int i = 0; i < 4; ++i) {
        m_status[i]->setText(texts[i]);
        // Panels 1 to 3 are sized to their text plus 20 pixels before fitStatusName runs, because
        // the name's room is what they leave.
        if (i > 0) m_status[i]->setFixedWidth(m_status[i]->fontMetrics().horizontalAdvance(texts[i]) + 20);
    }
    fitStatusName();
}

// panel must be 0 to 3.
QString TfiMain::statusText(int panel) const { return m_status[panel]->text(); }

// ---------------------------------------------------------------------------------------------
// MDI children and the state of the commands

QMdiSubWindow* TfiMain::addMdiChild(QWidget* child) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(child);
    // Closing a subwindow destroys it and its child.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // Updated at once instead of waiting for the loop to go idle.
    acmMainUpdate();
    return sub;
}

QWidget* TfiMain::activeMdiChild() const {
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    if (!sub) return nullptr;
    // Returns the content widget, or the subwindow itself when it has none; acmMainUpdate matches
    // windows by this widget's objectName.
    return sub->widget() ? sub->widget() : sub;
}

int TfiMain::mdiChildCount() const { return int(m_mdi->subWindowList().size()); }

void TfiMain::setEnabled(const QStringList& names, bool enabled) {
    for (const QString& n : names)
        if (QAction* a = action(n)) a->setEnabled(enabled);
}

void TfiMain::acmMainUpdate() {
    // Setting state and visibility below can lead back here through signals; the flag makes such
    // re-entry return at once. The destructor sets it for good.
    if (m_updating) return;
    m_updating = true;
    const EdraRec& c = Session::current().CurrentCompany;
    // A company counts as open when its AFM is not empty.
    const bool company = !c.AFM.isEmpty();
    const bool child = mdiChildCount() > 0;
    QWidget* active = activeMdiChild();
    const QString activeName = active ? active->objectName() : QString();
    // A year needs a positive code and both dates.
    const bool year = c.CurrentXrisiCode > 0 && !c.XrisiStartDate.isEmpty() && !c.XrisiEndDate.isEmpty();

    setEnabled({QStringLiteral("acNewComp"), QStringLiteral("acOpenCompany"), QStringLiteral("acDeleteCompany")},
               !company);
    // Visibility changes only when it differs, so repeated idle calls change nothing.
    if (MainPanel->isHidden() == !company) MainPanel->setVisible(!company);
    if (!company) {
        // Only part of group W is turned off; the other commands sit in menus that the year test
        // below disables.
        setEnabled(groupWWithoutCompany(), false);
    } else {
        // With a company open, the company commands are lit only while no MDI child is open.
        setEnabled(groupW(), !child);
        // Without a usable year the two books stay off, even with no child open.
        if (!year) setEnabled({QStringLiteral("acHmerologio"), QStringLiteral("acThBookEE")}, false);
    }
    const bool tiles2 = company && !child;
    if (MainPanel2->isHidden() == tiles2) MainPanel2->setVisible(tiles2);
    // Always off, whatever the lines above did.
    setEnabled({QStringLiteral("acCompanyParams"), QStringLiteral("acProBook")}, false);

    const bool yearMenus = company && year;
    // These four menus need both an open company and a year. FPA also needs NoFPA to differ from
    // 1.
    for (const char* m : {"mnKiniseis", "mnBooks", "mnSynalages", "mnEntypa"})
        m_menus.value(QString::fromLatin1(m))->menuAction()->setEnabled(yearMenus);
    m_menus.value(QStringLiteral("mnFPA"))->menuAction()->setEnabled(yearMenus && c.NoFPA != 1);

    // Opening a child hides the video panel; pnHelpClick is the only way to show it again.
    if (child && !pnVideoHelp->isHidden()) pnVideoHelp->hide();

    // Save, Close, Preview, Print and Excel.
    auto files = [this](bool save, bool closeForm, bool preview, bool print, bool excel) {
        action(QStringLiteral("acSave"))->setEnabled(save);
        action(QStringLiteral("acCloseMdiForm"))->setEnabled(closeForm);
        action(QStringLiteral("acPreview"))->setEnabled(preview);
        action(QStringLiteral("acPrint"))->setEnabled(print);
        action(QStringLiteral("acExportBookToExcel"))->setEnabled(excel);
    };
    auto carries = [active](const char* item) {
        // Looks for an action of that name inside the active window. These are the same names that
        // forwardToChild triggers.
        return active && active->findChild<QAction*>(QString::fromLatin1(item)) != nullptr;
    };
    // Excel is lit only where the window has an export to run.
    const bool excel = carries("miExportToExcel");
    // Example: with a company open, the active window is "fiBookEE" and has miPreview but no
    // miPrint. Save and Print are off, Close is on, and Preview is on.
    if (!child)
        files(false, false, false, false, false);
    else if (!company)
        files(true, true, true, true, excel);
    else if (activeName == QLatin1String("fiBookEE") || activeName == QLatin1String("fiBookEEByParast"))
        // The book and the journal print through their own print and preview items.
        files(false, true, carries("miPreview"), carries("miPrint"), excel);
    else if (activeName == QLatin1String("fiNewComp") || activeName == QLatin1String("fiTimologia"))
        files(true, true, false, false, false);
    else if (activeName == QLatin1String("fiF2_2016_New") || activeName == QLatin1String("fiE3"))
        files(true, true, true, true, excel);
    else  // any other window: it can always be closed, saved when it has something to save, and
          // previewed where it has a preview to run
        files(carries("miSave"), true, carries("miPreview"), true, excel);
    // Runs on every update so the drop-downs follow the active window.
    fitPrintDropDowns(active);
    // Cleared last, after all changes, so nothing re-entered while they were made.
    m_updating = false;
}

void TfiMain::fitPrintDropDowns(QWidget* active) {
    const struct {
        const char* command;
        const char* menu;
    } buttons[] = {{"acPrint", "pmPrintBook"}, {"acPreview", "pmPreviewBook"}};
    for (const auto& b : buttons) {
        // widgetForAction gives nullptr for an action that is not on the toolbar; such buttons are
        // skipped.
        auto* button = tlbMain ? qobject_cast<QToolButton*>(tlbMain->widgetForAction(action(QString::fromLatin1(b.command))))
                               : nullptr;
        if (!button) continue;
        // The menu comes from the active window; no window means no drop-down.
        QMenu* menu = active ? active->findChild<QMenu*>(QString::fromLatin1(b.menu)) : nullptr;
        // No change when the button already has this menu.
        if (button->menu() == menu) continue;
        // The button itself still runs the command; its arrow drops the window's menu down.
        button->setMenu(menu);
        // The popup mode switches, and unpolish/polish reapply the style sheet's popupMode
        // selector, so the button's width changes between 38 and 50 pixels.
        button->setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void TfiMain::forwardToChild(const QString& itemName) {
    // Nothing happens without a child, or when the field being typed in refuses to give up its
    // value.
    if (mdiChildCount() == 0 || !leaveTypingField()) return;
    QWidget* child = activeMdiChild();
    if (!child) return;
    QAction* item = child->findChild<QAction*>(itemName);
    // A window without the item ignores the command silently.
    if (!item) return;
    // The item's handler runs whether or not the item itself is enabled.
    emit item->triggered(false);
}

void TfiMain::acSaveExecute() { forwardToChild(QStringLiteral("miSave")); }
void TfiMain::acPrintExecute() { forwardToChild(QStringLiteral("miPrint")); }
void TfiMain::acPreviewExecute() { forwardToChild(QStringLiteral("miPreview")); }
void TfiMain::acExportBookToExcelExecute() { forwardToChild(QStringLiteral("miExportToExcel")); }

void TfiMain::acCloseMdiFormExecute() {
    // The child may refuse to close; the commands are updated either way.
    if (QMdiSubWindow* sub = m_mdi->currentSubWindow()) sub->close();
    acmMainUpdate();
}

// Toggles the video panel.
void TfiMain::pnHelpClick() { pnVideoHelp->setVisible(pnVideoHelp->isHidden()); }

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void TfiMain::FormCreate() {
    // Number and date formats are always the Greek ones, whatever the machine's locale.
    LocaleSettings = QLocale(QLocale::Greek, QLocale::Greece);
    // Every QLocale constructed by default after this uses the Greek settings.
    QLocale::setDefault(LocaleSettings);
    PeriodStartDate.clear();
    PeriodEndDate.clear();
    // The upgrade steps run before the book work tables are prepared.
    UpgradeData();
    TdmTables* dm = Session::current().dmTables;
    // Prepared only when the data module exists and its database is open.
    if (dm && dm->db().isOpen()) prepareBookWorkTables(dm->db(), dm->db().workFolder());
}

void TfiMain::UpgradeData() {
    TdmTables* dm = Session::current().dmTables;
    // Without a data module no step can run.
    if (!dm) return;
    const QString root = dm->db().dataRoot();
    for (const UpgradeStep& step : m_hooks.upgradeSteps) {
        // Steps run in vector order; a step without a run function is skipped.
        if (!step.run) continue;
        // A step with an empty marker has nothing to check, so it runs at every start.
        if (!step.marker.isEmpty() && QFile::exists(QDir(root).filePath(step.marker))) continue;
        std::unique_ptr<TfiWait> wait;
        if (step.withWaitWindow) {
            wait = std::make_unique<TfiWait>();
            wait->show();
        }
        // The wait window is captured as a raw pointer, which is null when the step has none;
        // progress then does nothing.
        UpgradeContext ctx{*dm, root, [w = wait.get()](int p) {
                               if (w) w->setPosition(p);
                           }};
        bool stop = false;
        QString failure;
        try {
            step.run(ctx);
        } catch (const DbError& e) {
            failure = e.message();
            stop = true;
        } catch (const std::exception&) {
            failure = dbmsg::failed();
            stop = true;
        }
        // The wait window is removed before any message, so the message is not shown behind it.
        wait.reset();
        if (stop) {
            // An error that left the step: the later steps do not run at this start.
            Dialogs::error(failure);
            m_endRequested = true;
            break;
        }
        // A step that called requestEnd does not stop the later steps; only the end of the program
        // is recorded.
        if (ctx.endRequested) m_endRequested = true;
    }
}

void TfiMain::AfterLogin() {
    setWindowTitle(mainCaptionAfterLogin());
    LoadHelpVideos();
    // The next WindowActivate runs FormActivate's once-only work.
    FirstActivation = true;
}

void TfiMain::LoadHelpVideos() { pnVideoHelp->LoadHelpVideos(); }

void TfiMain::FormActivate() {
    if (!FirstActivation) return;
    // Cleared first, so later activations do nothing.
    FirstActivation = false;
    // The news is shown only when this file exists in the data root and a showNews hook was
    // supplied.
    if (QFile::exists(QDir(paths::dataRoot()).filePath(QStringLiteral("editorial22.ini"))) && m_hooks.showNews)
        m_hooks.showNews(this);
}

bool TfiMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The base handling finishes before the news window opens over the window.
        const bool r = QMainWindow::event(e);
        FormActivate();
        return r;
    }
    return QMainWindow::event(e);
}

bool TfiMain::mdiChildrenMayClose() {
    // Each child closes for real with its own close handling; one that refuses stays open, and
    // so does the program.
    m_mdi->closeAllSubWindows();
    // Any child still visible means it refused to close; the program then stays open.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!sub->isHidden()) return false;
    return true;
}

void TfiMain::FormCloseQuery() {
    Session& s = Session::current();
    // With no company open there is no lock to remove and no work time is added.
    if (s.CurrentCompany.AFM.isEmpty()) return;
    TdmTables* dm = s.dmTables;
    // The lock is removed even without a data module, using the data root from paths.
    removeCompanyLock(dm ? dm->db().dataRoot() : paths::dataRoot(), s.CurrentCompany.AFM, StationId);
    if (!dm) return;
    try {
        AddWorkToUserTime(*dm, s.CurrentUser);
    } catch (const DbError& e) {
        // The error is shown, but the close goes on.
        Dialogs::error(e.message(), this);
    }
}

void TfiMain::closeEvent(QCloseEvent* e) {
    if (!mdiChildrenMayClose()) {
        // Ignoring the event keeps the main window and the program open.
        e->ignore();
        return;
    }
    FormCloseQuery();
    e->accept();
    // Emitted only after a close that was accepted.
    emit closed();
}

// One minute is added per timer tick, whether or not the user is active.
void TfiMain::tmUserTimeTimer() { Session::current().CurrentUser.WorkMinutes += 1; }

}  // namespace vlt
