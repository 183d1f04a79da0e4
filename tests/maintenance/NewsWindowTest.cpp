// The news window with its page from a local web server: shown at the main window's first
// activation while its marker exists and its address is set, and the marker's end.
// The suite's name begins with "Web": it runs the embedded browser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "UpdateServer.h"
#include "core/startup/TfiMain.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/TfiPro.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"
#include "webview/WebView.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::dialogs;
using test::u8;

namespace {

// A fresh data root (also the working directory) and the news page on the local server.
struct WebNews : ::testing::Test {
    test::DataRoot root;
    test::UpdateServer server;
    void SetUp() override {
        server.page("/news.html", "<html><head><title>Νέα</title></head><body><p>Νέα της έκδοσης</p></body></html>");
        paths::settings().setValue(TfiPro::pageSetting(), server.base() + QStringLiteral("news.html"));
    }
    // Removes the address again so that it does not stay in the settings after the test.
    void TearDown() override { paths::settings().remove(TfiPro::pageSetting()); }
    QString marker() const { return QDir(root.path()).filePath(QStringLiteral("editorial22.ini")); }
    // Opening the file write-only creates it empty. A failed ASSERT here only leaves this helper,
    // not the calling test.
    void touchMarker() {
        QFile f(marker());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST_F(WebNews, WindowTextsAndItsPage) {
    TfiPro w;
    EXPECT_EQ(w.objectName(), QStringLiteral("fiPro"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ΚΟΡΑΠΙ"));
    EXPECT_EQ(w.cbNot->text(), QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"));
    EXPECT_FALSE(w.cbNot->isChecked());
    EXPECT_EQ(w.Button2->text(), QStringLiteral("Έξοδος"));
    EXPECT_EQ(w.iwb->objectName(), QStringLiteral("iwb"));
    // The spy is attached before show() so that a load finishing during show() is still counted.
    // That is also why the count is checked before waiting.
    QSignalSpy loaded(w.iwb, &QWebEngineView::loadFinished);
    w.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
    // The first argument of loadFinished is the success flag of the load.
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(w.iwb->url(), QUrl(server.base() + QStringLiteral("news.html")));
    EXPECT_EQ(w.iwb->title(), u8("Νέα"));
    // Exactly one request reached the server, and its target is the bare path.
    EXPECT_EQ(server.targets, QList<QByteArray>{"/news.html"});
    // ctest starts this without QTWEBENGINE_DISABLE_SANDBOX: run as root, the view switched the
    // engine's sandbox off itself (with it on, the engine would have ended the process).
    if (::geteuid() == 0) {
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    }
}

TEST_F(WebNews, WithoutAWebAddressTheWindowAsksNothing) {
    // None of the three values is an absolute web address: empty, a file URL and a relative name.
    // Each must leave pageAddress empty and the view without a URL.
    for (const QString& address : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("news.html")}) {
        SCOPED_TRACE(address.toStdString());
        paths::settings().setValue(TfiPro::pageSetting(), address);
        EXPECT_TRUE(TfiPro::pageAddress().isEmpty());
        TfiPro w;
        EXPECT_TRUE(w.iwb->url().isEmpty());
    }
    // Over all three windows, the server never received a request.
    EXPECT_TRUE(server.targets.isEmpty());
}

TEST_F(WebNews, MarkerGoesOnlyWhenTickedAndLeftWithExit) {
    enum How { Button, Escape, CloseBox };
    struct Case {
        const char* name;
        How how;
        bool ticked;
        bool markerStays;
    };
    // The marker is removed only when the box is ticked and the window is left by the Exit button
    // or Escape. The close box keeps it even when ticked.
    const QList<Case> cases = {
        {"Έξοδος ticked", Button, true, false},
        {"Έξοδος unticked", Button, false, true},
        {"Escape ticked", Escape, true, false},
        {"Escape unticked", Escape, false, true},
        {"close box ticked", CloseBox, true, true},
        {"close box unticked", CloseBox, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case recreates the marker, because an earlier case may have deleted it.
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

TEST_F(WebNews, ShownModallyAtTheFirstActivationWhileTheMarkerAndTheAddressExist) {
    StartupHooks hooks;
    installStartupHooks(hooks);
    struct Case {
        const char* name;
        bool marker;
        bool address;
        bool shown;
    };
    const QList<Case> cases = {
        {"no marker", false, true, false},
        {"no address", true, false, false},
        {"marker and address", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the queued modal handlers and messages left over from the previous case.
        dialogs().reset();
        QFile::remove(marker());
        if (c.marker) touchMarker();
        // The "no address" case drops the setting. The SetUp call at the end of the loop stores it
        // again.
        if (!c.address) paths::settings().remove(TfiPro::pageSetting());
        TfiMain main(hooks);
        int shown = 0;
        // A modal handler is queued only when the window is expected. The later check that the
        // queue is empty proves that it was consumed.
        if (c.shown)
            dialogs().modals.enqueue([&](QDialog& d) {
                ++shown;
                EXPECT_EQ(d.objectName(), QStringLiteral("fiPro"));
                EXPECT_EQ(d.parentWidget(), &main);
                auto& news = dynamic_cast<TfiPro&>(d);
                EXPECT_TRUE(QTest::qWaitFor([&] { return news.iwb->url() == TfiPro::pageAddress(); }, 30000));
                // Ticking and leaving with Exit is the combination that removes the marker. So
                // after a showing the marker must be gone.
                news.cbNot->setChecked(true);
                QTest::mouseClick(news.Button2, Qt::LeftButton);
                return d.result();
            });
        // AfterLogin runs first, then two activations. At most the first one may show the window.
        main.AfterLogin();
        main.FormActivate();
        main.FormActivate();  // later activations show nothing
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        EXPECT_TRUE(dialogs().modals.isEmpty());
        // Traced per case: "no marker" gives false && ... = false; "no address" gives true &&
        // !false = true, so the marker stays; "marker and address" gives true && !true = false,
        // removed by the handler.
        EXPECT_EQ(QFile::exists(marker()), c.marker && !c.shown);
        SetUp();  // the address again
    }
}
