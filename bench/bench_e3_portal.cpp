// The E3 window's fill of the portal's E3 page, with Qt WebEngine against the test portal on
// 127.0.0.1:
//
//   fill:  btFillFormClick of the portal tab for a natural person: the header selects, the code
//          fields, the breakdown lines and the closing fields of about 500 inputs, each written
//          and clicked as the command does
//   floor: one script call that writes the same inputs and clicks them
//   round trip: one empty script call into the page, the cost the fill pays per page operation
//
// Rounds: 3; with VELTRANO_BENCH_SMALL set, 1.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <cstdio>

#include "DocumentYear.h"
#include "TestPortal.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3Record.h"
#include "e3/TfiE3.h"
#include "portal/E3.h"
#include "portal/E3PortalTab.h"
#include "webview/WebBrowser.h"

using namespace vlt;

namespace {

using vlt::bench::small;
// Each round is one whole fill of the page, so the rates are counted as fields times rounds.
int rounds() { return small() ? 1 : 3; }

// Set by BM_E3PortalFill and printed by main once the benchmarks have run; fillRate and floorRate
// are fields a second.
struct Figures {
    double fillRate = 0, floorRate = 0, roundTripMs = 0;
    int fields = 0;
} g_figures;

// The constructor gives the test portal its list of inputs and installs it, builds an E3 window
// with amounts in its code edits, loads the portal's E3 page into a shell browser window and waits
// for the load, then hands that browser to the window's portal tab, so btFillFormClick needs no
// further setup.
struct E3PortalBench {
    test::TestPortal portal;
    std::unique_ptr<e3::TfiE3> w;
    portal::E3PortalTab* tab = nullptr;
    webview::WebBrowserWindow* browser = nullptr;
    QList<QPair<QString, QString>> written;  // the inputs the fill writes, with their texts

    E3PortalBench() {
        QStringList names;
        // The code is zero-padded to three digits and prefixed with "e1": 101 gives "e1101", and a
        // code of 23 would give "023".
        const auto code = [](int c) { return QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0')); };
        for (int c : {101, 103, 104, 105, 106, 201, 203, 204, 205, 207, 208, 209, 210, 212, 301, 303, 304, 305, 307, 308, 309,
                      310, 312, 314, 315, 317, 318, 401, 123, 223, 323, 423, 125, 225, 325, 425})
            names << QStringLiteral("e1") + code(c);
        // Each pair is an inclusive range: {700, 705} adds e1700 through e1705, six names.
        for (const auto& [from, to] : {std::pair{700, 705}, {708, 713}, {141, 143}, {145, 149}, {156, 158}, {241, 243}, {245, 249},
                                       {256, 258}, {341, 343}, {345, 349}, {356, 358}, {441, 443}, {445, 449}, {456, 458},
                                       {162, 168}, {262, 268}, {362, 368}, {462, 468}, {182, 184}, {186, 189}, {282, 284},
                                       {286, 289}, {382, 384}, {386, 389}, {482, 484}, {486, 489}, {195, 197}, {295, 297},
                                       {395, 396}, {495, 497}, {650, 654}, {656, 659}, {666, 670}})
            for (int c = from; c <= to; ++c) names << QStringLiteral("e1") + code(c);
        for (const portal::E3BreakdownField& f : portal::e3BreakdownFields()) names << f.name;
        // Dropped from the inputs the test portal serves and from those the floor writes.
        names.removeAll(QStringLiteral("e21021"));  // the page has it outside the form
        portal.e3Inputs = names;
        portal.install();
        portal::installE3PortalTab();
        w = std::make_unique<e3::TfiE3>();
        tab = w->findChild<portal::E3PortalTab*>();
        w->textEdit(QStringLiteral("edAFM"))->setText(QStringLiteral("094014201"));
        w->cbFP->setChecked(true);
        for (const QString& n : names) {
            // Only five-character "e1" names are code fields; mid(2) gives the code, so "e1105"
            // sets edit 105 to 1105.25, and a code with no edit is skipped.
            if (!n.startsWith(QLatin1String("e1")) || n.size() != 5) continue;
            if (TEditReal* e = w->amountEdit(n.mid(2).toInt())) e->setValue(1000 + n.mid(2).toInt() + 0.25);
        }
        std::memset(static_cast<void*>(&w->record().Details), 0, sizeof(e3::E3Details));
        for (const portal::E3BreakdownField& f : portal::e3BreakdownFields()) w->record().Details.pinBlock(f.code)[f.line].set(f.line * 100.5);
        browser = static_cast<webview::WebBrowserWindow*>(webview::ShellWindows::instance().createWindow());
        // Waits for loadFinished or a 30-second timer, whichever comes first; on a timeout or a
        // failed load, loaded stays false and the constructor throws.
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(browser->view(), &QWebEngineView::loadFinished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        browser->navigate(portal.portalBase() + QStringLiteral("/webtax/incomefp/login.done?form=E3Form_2021&afm=094014201&quiet=1"));
        loop.exec();
        if (!loaded) throw std::runtime_error("the test portal's E3 page did not load");
        tab->host()->PortalBrowser = browser;
        portal::PortalE3FormName() = QStringLiteral("E3Form_2021");
        // Every input gets the same text here, and the floor's script writes these pairs.
        for (const QString& n : names) written << qMakePair(n, QStringLiteral("1.234,50"));
        g_figures.fields = int(names.size()) + 1;
    }
};

E3PortalBench* g_bench = nullptr;

void BM_E3PortalFill(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        // Only the tab's fill is timed; the floor and the round trip are measured after the loop.
        for (int r = 0; r < rounds(); ++r) g_bench->tab->btFillFormClick();
        const double secs = bench::secondsSince(start);
        bench::recordRate(state, "fields", g_figures.fields * rounds(), secs, g_figures.fillRate);
    }
    // The floor: one script call writing and clicking the same inputs.
    QJsonArray ops;
    for (const auto& [name, value] : g_bench->written) ops.append(QJsonArray{name, value});
    // Each [name, text] pair is looked up among the form's elements; names the form lacks are
    // skipped, and each one found is written and then clicked.
    const QString script = QStringLiteral("(function(ops){var f=document.forms['E3Form_2021'];ops.forEach(function(o){var e=f.elements[o[0]];"
                                          "if(e){e.value=o[1];e.click();}});return ops.length;})(%1)")
                               .arg(QString::fromUtf8(QJsonDocument(ops).toJson(QJsonDocument::Compact)));
    // The floor and the round trip run on the page the fill has just written.
    std::shared_ptr<webview::HtmlDocument> doc = g_bench->browser->document();
    const auto floorStart = bench::Clock::now();
    for (int r = 0; r < rounds(); ++r) doc->runPageScript(script);
    bench::recordFloor(state, "fields", g_figures.fields * rounds(), bench::secondsSince(floorStart), g_figures.floorRate);
    const auto tripStart = bench::Clock::now();
    // Fifty empty calls, averaged: the time in ms for one call into the page.
    for (int i = 0; i < 50; ++i) doc->runPageScript(QStringLiteral("1"));
    g_figures.roundTripMs = bench::secondsSince(tripStart) * 1000 / 50;
}

VLT_BENCHMARK_ONCE(BM_E3PortalFill);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Settings, data and cache go under a temporary folder. It is declared before the application,
    // so the folder outlives it and is removed at the end of main.
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    // Set only when it is empty or unset, so a value given by the caller stays.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    bench::offscreenUnlessSet();
    // Qt WebEngine needs this attribute set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VeltranoBench"));
    QApplication::setApplicationName(QStringLiteral("VeltranoBench"));
    auto counting = std::make_unique<bench::CountingDialogs>();
    // Ownership moves into Dialogs::install, but the pointer stays to read the message count after
    // the run.
    bench::CountingDialogs* dialogs = counting.get();
    Dialogs::install(std::move(counting));
    return vlt::bench::run(argc, argv, [&] {
        // The company is made current before the bench object is built, because its constructor
        // creates the E3 window; g_bench is valid only while the benchmarks run.
        bench::CompanyYear company;
        company.makeCurrent();
        E3PortalBench b;
        g_bench = &b;
        benchmark::RunSpecifiedBenchmarks();
        g_bench = nullptr;
        if (dialogs->messages > 0) throw std::runtime_error("the fill showed a message");
        std::printf("%d rounds of an E3 page of %d fields\n", rounds(), g_figures.fields);
        bench::printRatio("E3 page fill", "fields", g_figures.fillRate, g_figures.floorRate, 3.0);
        std::printf("round trip into the page: %.2f ms\n", g_figures.roundTripMs);
        // Closes every browser window the shell holds, including the one the bench created.
        for (webview::Browser* w : webview::ShellWindows::instance().windows()) w->close();
    });
}
