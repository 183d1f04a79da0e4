// The maintenance services the start-up uses without a service to ask: the silent version check
// and the hooks that wire it in.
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

TEST_F(Maintenance, VersionCheckWithoutServiceAddressAsksNothingAndSaysSoOnlyWhenAskedFor) {
    paths::settings().remove(TfiNewVer::serviceSetting());
    TfiNewVer w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής"));
    EXPECT_EQ(w.btNewVersion->text(), QStringLiteral("Ενημέρωση Εφαρμογής"));
    EXPECT_EQ(w.btExit->text(), QStringLiteral("Έξοδος    "));
    EXPECT_EQ(w.lbNotice->text(), QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                                 "απαραιτήτως να συνδεθείτε στο internet"));
    EXPECT_EQ(w.pbInfo->maximum(), 100);
    EXPECT_EQ(TfiNewVer::versionText(), QStringLiteral("2022 (ver 05.03)"));
    // The start-up check says nothing; the window's button says why nothing happens. No modal
    // window either way (an unexpected one would fail), no window left open.
    EXPECT_FALSE(w.CheckNewVersion(false));
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    w.btNewVersion->click();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Δεν έχει οριστεί διεύθυνση της υπηρεσίας ενημερώσεων (ρύθμιση UpdateService): ο "
                                         "έλεγχος για νέα έκδοση της εφαρμογής δεν μπορεί να γίνει.")});
    for (QWidget* t : QApplication::topLevelWidgets()) EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("autocheck.ini"))));
}

TEST_F(Maintenance, StartupHooksRunTheSilentCheck) {
    StartupHooks hooks;
    installStartupHooks(hooks);
    // First, at every start (no marker), the settling of an interrupted restore; then the upgrade.
    ASSERT_EQ(hooks.upgradeSteps.size(), 5u);
    EXPECT_EQ(hooks.upgradeSteps[0].name, QStringLiteral("FinishInterruptedRestore"));
    EXPECT_TRUE(hooks.upgradeSteps[0].marker.isEmpty());
    EXPECT_EQ(hooks.upgradeSteps[1].marker, QStringLiteral("CnvVer20210131.ini"));
    EXPECT_TRUE(hooks.upgradeSteps[1].withWaitWindow);
    EXPECT_EQ(hooks.upgradeSteps[2].marker, QStringLiteral("tblE32021Convered.txt"));
    EXPECT_EQ(hooks.upgradeSteps[3].marker, QStringLiteral("CnvVer20211020.ini"));
    EXPECT_EQ(hooks.upgradeSteps[4].marker, QStringLiteral("CnvVer20220426.ini"));
    ASSERT_TRUE(hooks.checkNewVersionSilent);
    ASSERT_TRUE(hooks.showNews);
    paths::settings().remove(TfiNewVer::serviceSetting());
    EXPECT_FALSE(hooks.checkNewVersionSilent());
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}
