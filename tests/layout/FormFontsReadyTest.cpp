// The fonts the program readies once its main window is on the screen are the fonts of the forms'
// face that the return and E3 windows draw, as the main window opens them (every layout of the
// returns): every text a return's page paints (the report layer's draw log names its font) and
// every control over a page.
#include "EveryWindow.h"

#include <QImage>
#include <QSet>

#include "platform/report/Printout.h"

namespace vlt::test {
namespace {

using everywindow::EveryWindow;

// The fonts of every control over `page` (the page's own included), "<where>: <font key>" each.
void noteControlFonts(const QWidget& page, const QString& where, QMap<QString, QString>& used) {
    const auto note = [&](const QWidget& w) {
        const QString key = report::formFontKey(w.font());
        if (!used.contains(key)) used.insert(key, where + QStringLiteral(" ") + w.objectName());
    };
    note(page);
    for (const QWidget* w : page.findChildren<QWidget*>()) note(*w);
}

TEST_F(EveryWindow, TheFontsReadiedOnceTheMainWindowShowsAreThoseTheReturnAndE3PagesDraw) {
    m->readyFormFontsOnceShown();  // as the program does, on its main window (shown)
    const report::FormFontWarmUp* warmUp = report::formFontWarmUp();
    ASSERT_NE(warmUp, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return warmUp->finished(); }, 30000));
    QSet<QString> readied;
    for (const QFont& f : warmUp->readied()) readied << report::formFontKey(f);

    QMap<QString, QString> used;  // font key -> where it is first seen
    QMdiArea& area = *m->mdiArea();
    // Each return form on the screen: the pages painted (under the draw log) and their controls.
    const auto visitReturn = [&](const QString& what) {
        ASSERT_NE(area.currentSubWindow(), nullptr) << what.toStdString();
        auto* form = qobject_cast<vat::TReturnForm*>(area.currentSubWindow()->widget());
        ASSERT_NE(form, nullptr) << what.toStdString();
        int pages = 0;
        for (QWidget* page : form->findChildren<QWidget*>()) {
            if (!dynamic_cast<vat::ReturnPage*>(page)) continue;
            ++pages;
            const QString where = what + QStringLiteral(" ") + page->objectName();
            report::DrawLog drawn;
            QImage image(page->size(), QImage::Format_RGB32);
            page->render(&image);
            EXPECT_FALSE(drawn.drawn.isEmpty()) << where.toStdString();
            for (const report::DrawLog::Entry& e : drawn.drawn)
                if (!used.contains(report::formFontKey(e.font)))
                    used.insert(report::formFontKey(e.font), where + QStringLiteral(" «") + e.text + QStringLiteral("»"));
            noteControlFonts(*page, where, used);
        }
        EXPECT_GT(pages, 0) << what.toStdString();
        form->Modified = false;
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // As the commands open them (past their choosers, new initial returns), and every layout of
    // the returns as the main window shows it.
    for (const char* command : {"acF2", "acF3", "acF1_2011", "acF1_2016"}) {
        everywindow::answerInitialReturn();
        m->runCommand(QString::fromLatin1(command));
        QCoreApplication::processEvents();
        visitReturn(QString::fromLatin1(command));
    }
    const auto& layouts = everywindow::everyReturnLayout();
    for (const auto& [name, make] : layouts) {
        vat::showReturnWindow(*m, make());
        QCoreApplication::processEvents();
        visitReturn(QString::fromLatin1(name));
    }

    dialogs().reset();
    dialogs().answers.enqueue(Answer::No);  // not refreshed from the books
    m->runCommand(QStringLiteral("acEntypoE3"));
    QCoreApplication::processEvents();
    ASSERT_NE(area.currentSubWindow(), nullptr);
    auto* e3 = qobject_cast<e3::TfiE3*>(area.currentSubWindow()->widget());
    ASSERT_NE(e3, nullptr);
    for (int n = 1; n <= 4; ++n) noteControlFonts(*e3->sbPage[size_t(n - 1)]->widget(), QStringLiteral("E3 page %1").arg(n), used);
    e3->Modified = false;
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList missing;
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (!readied.contains(it.key())) missing << it.key() + QStringLiteral(" (") + it.value() + QStringLiteral(")");
    EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(used.size(), 5);
}

}  // namespace
}  // namespace vlt::test
