// The forms' own face: loaded from the files the set-up installs and drawn as itself, whatever
// fonts the machine has (the tests run under each set of fonts), with the Greek letters the forms
// print; the faces the forms name map to it, a user's own choice stays. Its fonts are readied a
// step at a time once the main window is on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/report/FormFont.h"

using namespace vlt;

TEST(FormFont, IsLoadedFromItsFilesAndDrawnAsItself) {
    for (const QString& file : report::formFontFiles())
        EXPECT_TRUE(QFileInfo::exists(QDir(report::formFontFolder()).filePath(file))) << file.toStdString();
    const QString family = report::formFontFamily();
    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
    for (const bool bold : {false, true})
        for (const bool italic : {false, true}) {
            QFont f(family);
            f.setPixelSize(12);
            f.setBold(bold);
            f.setItalic(italic);
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), family) << bold << italic;  // no substitute
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
            const QFontMetricsF fm(f);
            for (const QChar c : QStringLiteral("ΣτοιχείανόμιμουεκπροσώπουΆΈΉΊΌΎΏ€0123456789,."))
                EXPECT_TRUE(fm.inFontUcs4(c.unicode())) << QString(c).toStdString();
        }
}

TEST(FormFont, NamedFacesOfTheFormsBecomeItsOwn) {
    const QString own = report::formFontFamily();
    const struct {
        const char* named;
        QString drawn;
    } cases[] = {
        {"Arial", own},
        {"arial", own},
        {" Arial ", own},
        {"MS Sans Serif", own},
        {"", own},
        {"Courier New", QStringLiteral("Courier New")},
        {"DejaVu Sans", QStringLiteral("DejaVu Sans")},
        {"Arial Black", QStringLiteral("Arial Black")},
    };
    for (const auto& c : cases) EXPECT_EQ(report::formFamilyFor(QString::fromUtf8(c.named)), c.drawn) << c.named;
}

// ---- The forms' fonts readied before the first form ---------------------------------------------

namespace {

QFont formFontAt(int px, bool bold = false, QFont::Stretch stretch = QFont::AnyStretch) {
    QFont f = report::formFont(px);
    f.setBold(bold);
    f.setStretch(stretch);
    return f;
}

// A main window that notes how many steps the warm-up had taken when it was first painted.
class PaintedWindow : public QWidget {
public:
    const report::FormFontWarmUp* warmUp = nullptr;
    int stepsAtFirstPaint = -1;

protected:
    void paintEvent(QPaintEvent*) override {
        if (stepsAtFirstPaint < 0 && warmUp) stepsAtFirstPaint = warmUp->steps();
    }
};

QStringList keysOf(const QList<QFont>& fonts) {
    QStringList keys;
    for (const QFont& f : fonts) keys << report::formFontKey(f);
    return keys;
}

}  // namespace

// Nothing happens while the main window is hidden, however often the event loop turns; once it is
// on the screen (painted first) the face is loaded, then each source is asked once, in its own
// step, and each of its fonts (a font two sources give, once) readied in a step of its own, so no
// turn of the event loop readies more than one; no window is opened, and the work stops when done.
TEST(FormFontWarmUp, StartsOnceTheWindowIsShownAndReadiesAFontATurn) {
    report::formFontFamily();  // the face's files loaded: its step only names the family
    PaintedWindow mainWindow;
    mainWindow.resize(300, 200);
    int asked[2] = {0, 0};
    const QList<QFont> first{formFontAt(12), formFontAt(9, true), formFontAt(12, false, QFont::Condensed)};
    const QList<QFont> second{formFontAt(9, true), formFontAt(11)};  // 9 bold given twice
    auto* warmUp = new report::FormFontWarmUp(mainWindow, {[&] {
                                                               ++asked[0];
                                                               return first;
                                                           },
                                                           [&] {
                                                               ++asked[1];
                                                               return second;
                                                           }});
    mainWindow.warmUp = warmUp;
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(warmUp->started());
    EXPECT_EQ(warmUp->steps(), 0);
    EXPECT_EQ(asked[0] + asked[1], 0);

    const QWidgetList widgetsBefore = QApplication::topLevelWidgets();
    const QWindowList windowsBefore = QGuiApplication::topLevelWindows();
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    int turns = 0;
    while (!warmUp->finished() && turns < 100) {
        const qsizetype before = warmUp->readied().size();
        QCoreApplication::processEvents();
        EXPECT_LE(warmUp->readied().size() - before, 1) << "turn " << turns;
        ++turns;
    }
    ASSERT_TRUE(warmUp->finished());
    EXPECT_EQ(keysOf(warmUp->readied()),
              keysOf({formFontAt(12), formFontAt(9, true), formFontAt(12, false, QFont::Condensed), formFontAt(11)}));
    EXPECT_EQ(asked[0], 1);
    EXPECT_EQ(asked[1], 1);
    // The face, the two sources, the four fonts.
    EXPECT_EQ(warmUp->steps(), 1 + 2 + 4 * report::FormFontWarmUp::kStepsPerFont);
    EXPECT_EQ(mainWindow.stepsAtFirstPaint, 0);
    EXPECT_EQ(QApplication::topLevelWidgets(), widgetsBefore);
    EXPECT_EQ(QGuiApplication::topLevelWindows(), windowsBefore + QWindowList{mainWindow.windowHandle()});
    const int steps = warmUp->steps();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(warmUp->steps(), steps);
}

// The program's warm-up is made once in a process: not for a second main window while the first
// one's lives, nor once one has readied everything; a main window that went before its warm-up was
// done leaves the work to the next.
TEST(FormFontWarmUp, IsMadeOncePerProcess) {
    {
        QWidget gone, another;
        report::FormFontWarmUp* made = report::readyFormFontsOnceShown(gone, {});
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(report::formFontWarmUp(), made);
        EXPECT_EQ(report::readyFormFontsOnceShown(another, {}), nullptr);
        EXPECT_FALSE(made->started());  // neither window shown
    }
    EXPECT_EQ(report::formFontWarmUp(), nullptr);
    QWidget mainWindow, later;
    int asked = 0;
    report::FormFontWarmUp* made = report::readyFormFontsOnceShown(mainWindow, {[&] {
                                                                       ++asked;
                                                                       return QList<QFont>{formFontAt(10)};
                                                                   }});
    ASSERT_NE(made, nullptr);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return made->finished(); }, 10000));
    EXPECT_EQ(asked, 1);
    mainWindow.hide();
    delete made;
    EXPECT_EQ(report::readyFormFontsOnceShown(later, {}), nullptr);
}
