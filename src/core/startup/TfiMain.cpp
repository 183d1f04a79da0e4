#include "core/startup/TfiMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/startup/BookWorkTables.h"
#include "core/startup/CompanyWork.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt {

TfiMain::TfiMain(StartupHooks hooks, QWidget* parent) : QMainWindow(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("fiMain"));
    setWindowTitle(mainCaptionBeforeLogin());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);
    buildMenus();
    tmUserTime = new QTimer(this);
    tmUserTime->setObjectName(QStringLiteral("tmUserTime"));
    tmUserTime->setInterval(60000);
    connect(tmUserTime, &QTimer::timeout, this, &TfiMain::tmUserTimeTimer);
    tmUserTime->start();
    FormCreate();
}

TfiMain::~TfiMain() = default;

void TfiMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Αρχείο"));
    file->setObjectName(QStringLiteral("mnFile"));
    miExit = file->addAction(QStringLiteral("Έξοδος"));
    miExit->setObjectName(QStringLiteral("miExit"));
    miExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(miExit, &QAction::triggered, this, &QWidget::close);

    QMenu* general = menuBar()->addMenu(QStringLiteral("Γενικές Εργασίες"));
    general->setObjectName(QStringLiteral("mnGeneral"));
    QMenu* tools = general->addMenu(QStringLiteral("Εργαλεία Εφαρμογής"));
    tools->setObjectName(QStringLiteral("mnTools"));
    miUsers = tools->addAction(QStringLiteral("Διαχείριση Χειριστών"));
    miUsers->setObjectName(QStringLiteral("miUsers"));
    miCheckUsers = tools->addAction(QStringLiteral("Κοστολόγηση Πελατών"));
    miCheckUsers->setObjectName(QStringLiteral("miCheckUsers"));
}

void TfiMain::FormCreate() {
    // Number and date formats are always the Greek ones, whatever the machine's locale.
    LocaleSettings = QLocale(QLocale::Greek, QLocale::Greece);
    QLocale::setDefault(LocaleSettings);
    PeriodStartDate.clear();
    PeriodEndDate.clear();
    UpgradeData();
    TdmTables* dm = Session::current().dmTables;
    if (dm && dm->db().isOpen()) prepareBookWorkTables(dm->db(), dm->db().workFolder());
}

void TfiMain::UpgradeData() {
    TdmTables* dm = Session::current().dmTables;
    if (!dm) return;
    const QString root = dm->db().dataRoot();
    for (const UpgradeStep& step : m_hooks.upgradeSteps) {
        if (!step.run) continue;
        if (!step.marker.isEmpty() && QFile::exists(QDir(root).filePath(step.marker))) continue;
        std::unique_ptr<TfiWait> wait;
        if (step.withWaitWindow) {
            wait = std::make_unique<TfiWait>();
            wait->show();
        }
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
        wait.reset();
        if (stop) {
            // An error that left the step: the later steps do not run at this start.
            Dialogs::error(failure);
            m_endRequested = true;
            break;
        }
        if (ctx.endRequested) m_endRequested = true;
    }
}

void TfiMain::AfterLogin() {
    setWindowTitle(mainCaptionAfterLogin());
    LoadHelpVideos();
    FirstActivation = true;
}

void TfiMain::LoadHelpVideos() {
    // The help-video list joins the main window with its video panel.
}

void TfiMain::FormActivate() {
    if (!FirstActivation) return;
    FirstActivation = false;
    if (QFile::exists(QDir(paths::dataRoot()).filePath(QStringLiteral("editorial22.ini"))) && m_hooks.showNews)
        m_hooks.showNews(this);
}

void TfiMain::hideAdminItems() {
    miUsers->setVisible(false);
    miCheckUsers->setVisible(false);
}

bool TfiMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        const bool r = QMainWindow::event(e);
        FormActivate();
        return r;
    }
    return QMainWindow::event(e);
}

bool TfiMain::mdiChildrenMayClose() {
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        QWidget* w = sub->widget() ? sub->widget() : sub;
        QCloseEvent ask;
        QCoreApplication::sendEvent(w, &ask);
        if (!ask.isAccepted()) return false;
    }
    return true;
}

void TfiMain::FormCloseQuery() {
    Session& s = Session::current();
    if (s.CurrentCompany.AFM.isEmpty()) return;
    TdmTables* dm = s.dmTables;
    removeCompanyLock(dm ? dm->db().dataRoot() : paths::dataRoot(), s.CurrentCompany.AFM);
    if (!dm) return;
    try {
        AddWorkToUserTime(*dm, s.CurrentUser);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
}

void TfiMain::closeEvent(QCloseEvent* e) {
    if (!mdiChildrenMayClose()) {
        e->ignore();
        return;
    }
    FormCloseQuery();
    e->accept();
    emit closed();
}

void TfiMain::tmUserTimeTimer() { Session::current().CurrentUser.WorkMinutes += 1; }

}  // namespace vlt
