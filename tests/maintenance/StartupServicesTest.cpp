// The maintenance services the start-up uses: the news window, the silent version check and
// the hooks that wire them in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "maintenance/MaintenanceHooks.h"
#include "maintenance/TfiNewVer.h"
#include "maintenance/TfiPro.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;

namespace {

// The working directory is a fresh temporary folder (the data root the markers live in).
struct Maintenance : ::testing::Test {
    QTemporaryDir dir;
    QString oldCwd;
    void SetUp() override {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(oldCwd); }
    QString marker() const { return dir.filePath(QStringLiteral("editorial22.ini")); }
    void touchMarker() {
        QFile f(marker());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST_F(Maintenance, NewsWindowTexts) {
    TfiPro w;
    EXPECT_EQ(w.objectName(), QStringLiteral("fiPro"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ΚΟΡΑΠΙ"));
    EXPECT_EQ(w.cbNot->text(), QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"));
    EXPECT_FALSE(w.cbNot->isChecked());
    EXPECT_EQ(w.Button2->text(), QStringLiteral("Έξοδος"));
    EXPECT_EQ(w.iwb->objectName(), QStringLiteral("iwb"));
    EXPECT_TRUE(w.iwb->toPlainText().isEmpty());  // no address set: no page
}

TEST_F(Maintenance, NewsWindowDeletesItsMarkerOnlyWhenTickedAndLeftWithExit) {
    enum How { Button, Escape, CloseBox };
    struct Case {
        const char* name;
        How how;
        bool ticked;
        bool markerStays;
    };
    const QList<Case> cases = {
        {"Έξοδος ticked", Button, true, false},
        {"Έξοδος unticked", Button, false, true},
        {"Escape ticked", Escape, true, false},
        {"Escape unticked", Escape, false, true},
        {"close box ticked", CloseBox, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchMarker();
        TfiPro w;
        w.show();
        w.cbNot->setChecked(c.ticked);
        switch (c.how) {
        case Button: QTest::mouseClick(w.Button2, Qt::LeftButton); break;
        case Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
        case CloseBox: w.close(); break;
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(QFile::exists(marker()), c.markerStays);
    }
}

TEST_F(Maintenance, VersionCheckWithoutServiceAddressAsksAndShowsNothing) {
    paths::settings().remove(TfiNewVer::serviceSetting());
    TfiNewVer w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής"));
    EXPECT_EQ(w.btNewVersion->text(), QStringLiteral("Ενημέρωση Εφαρμογής"));
    EXPECT_EQ(w.btExit->text(), QStringLiteral("Έξοδος    "));
    EXPECT_EQ(w.lbNotice->text(), QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                                 "απαραιτήτως να συνδεθείτε στο internet"));
    EXPECT_EQ(w.pbInfo->maximum(), 100);
    EXPECT_EQ(TfiNewVer::versionText(), QStringLiteral("2022 (ver 05.03)"));
    for (bool verbose : {false, true}) {
        EXPECT_FALSE(w.CheckNewVersion(verbose));
    }
    // No message, no modal window (an unexpected one would fail), no window left open.
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("autocheck.ini"))));
}

TEST_F(Maintenance, StartupHooksRunTheNewsWindowModallyAndTheSilentCheck) {
    StartupHooks hooks;
    installStartupHooks(hooks);
    EXPECT_TRUE(hooks.upgradeSteps.empty());
    ASSERT_TRUE(hooks.checkNewVersionSilent);
    ASSERT_TRUE(hooks.showNews);
    paths::settings().remove(TfiNewVer::serviceSetting());
    EXPECT_FALSE(hooks.checkNewVersionSilent());

    touchMarker();
    QWidget parent;
    test::dialogs().modals.enqueue([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fiPro"));
        EXPECT_EQ(d.parentWidget(), &parent);
        auto& news = static_cast<TfiPro&>(d);
        news.cbNot->setChecked(true);
        news.Button2Click();
        return d.result();
    });
    hooks.showNews(&parent);
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_FALSE(QFile::exists(marker()));
}
