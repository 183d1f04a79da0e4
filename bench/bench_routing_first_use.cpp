// The first use, in a fresh process, of what a tax-only account's routing is checked against,
// and the first open of a return's and of the E3's window, each figure beside its floor. Each
// measurement starts a child process of this program (the same binary, with --child=<kind>),
// which readies its data, times the first use and then the later ones, and prints them; so every
// first use is truly the first of its process.
//
//   first exit:    the account editor "Νέος Τριτοβάθμιος Λογαριασμός" of a new tax-only account,
//                  shown, its periodic-return code typed (304) and left with Tab, the first time
//                  in the process: the code looked up among the returns' boxes (those the returns
//                  compute, those of a rate, a coefficient or a percentage)
//   floor:         the same exit later in that process (another code typed each time)
//   first f2 open: the F2 command of the menu "Φ.Π.Α." for the fourth quarter of 2024 (a new
//                  initial return), whose documents hold a line of a tax-only account routed to
//                  box 304: the chooser answered, the return computed, shown and painted, the
//                  first time in the process, once the main window has been shown and the event
//                  loop turned until the forms' fonts are readied, as the program runs
//   floor:         the same command later in that process
//   and beside it the same first open where the account is not routed (its line reaches no
//   return): what any first window of a process costs, the routing aside; and the same first
//   open with the forms' fonts left cold (the main window shown, the first F2 at once), which
//   the readying is there to spare
//   first e3 open: the command "Έντυπο Ε3" of the fiscal year 2024, its refresh from the books
//                  answered Yes: the declaration computed, shown and painted, the first time in
//                  the process, after the readying as above; the floor the same later, and beside
//                  it the first open with the fonts cold
// Each child that readies the fonts also prints the readying's steps, fonts, longest step and
// whole time (from the main window's show to its end).
//
// The year: N documents of three lines and the routed one; N = 3,000, with VELTRANO_BENCH_SMALL
// set 300. Children: 8 of each kind; with VELTRANO_BENCH_SMALL set, 2. The first use must take
// at most 50 ms.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "ReturnCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "e3/TfiE3.h"
#include "platform/Dialogs.h"
#include "reference/chart/TfiNewLog.h"
#include "support/NewTaxOnlyAccount.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2_2015.h"
#include "vat/VatHooks.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int children() { return small() ? 2 : 8; }
int yearSize() { return small() ? 300 : 3000; }
constexpr int kLaterUses = 5;
constexpr double kTargetMs = 50;

// ---- The children.

double msSince(Clock::time_point t0) { return secondsSince(t0) * 1000; }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What a child prints for its parent: the first use and the median of the later ones, and how
// the readying of the fonts went; a child that found its work undone (a code refused, no window,
// a message shown) fails instead.
int report(double firstMs, const std::vector<double>& laterMs, int messages, const QString& fault,
           const FontWarmUpFigures& warmUp = {}) {
    if (!fault.isEmpty() || messages > 0) {
        std::fprintf(stderr, "%s (messages shown: %d)\n", fault.toUtf8().constData(), messages);
        return 1;
    }
    std::printf("first_ms=%.3f later_ms=%.3f warm_steps=%d warm_fonts=%d warm_longest_ms=%.3f warm_ms=%.3f\n", firstMs,
                median(laterMs), warmUp.steps, warmUp.fonts, warmUp.longestStepMs, warmUp.wholeMs);
    std::fflush(stdout);
    return 0;
}

// A key pressed in the widget that has the focus, as the window system delivers it.
void pressKey(int key) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        if (!w) return;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// The account editor of a new tax-only account of group 08 without VAT, shown; the periodic
// code typed and left with Tab: the first time, then kLaterUses times more.
int childExit() {
    CompanyYear root;
    root.makeCurrent();
    Session& session = root.session();
    session.CurrentUser.Rights = QStringLiteral("D");
    auto dialogs = std::make_unique<CountingDialogs>();
    CountingDialogs* counted = dialogs.get();
    Dialogs::install(std::move(dialogs));
    vat::installRoutingBoxes();  // as the program does at start-up

    chart::TfiNewLog w;
    test::showNewTaxOnlyAccount(w);
    QCoreApplication::processEvents();

    // Types the code into the periodic code (entered as Tab enters it) and leaves it with Tab.
    QString fault;
    const auto exitWith = [&](const QString& code) {
        w.edFPAPerCode->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w.edFPAPerCode->selectAll();
        typeText(code);
        const auto t0 = Clock::now();
        pressKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
        const double ms = msSince(t0);
        if (QApplication::focusWidget() == w.edFPAPerCode || !w.chFPAPer->isChecked())
            fault = QStringLiteral("the code %1 was not taken").arg(code);
        return ms;
    };
    const double first = exitWith(QStringLiteral("304"));
    std::vector<double> later;
    const char* const codes[] = {"303", "304", "306", "361", "402"};
    for (int i = 0; i < kLaterUses; ++i) later.push_back(exitWith(QString::fromLatin1(codes[i % 5])));
    w.hide();
    return report(first, later, counted->messages, fault);
}

// The fiscal year's row and its four quarters, a tax-only account routed to 304 (or, not routed,
// feeding no return) and a document of the fourth quarter with a line on it.
void prepareReturnQuarters(YearBench& b, int documents, bool routed) {
    insertYearWithQuarters(b);
    Database& db = b.root.db();
    db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType, "
                           "TaxisFPAPer, TaxisFPAPerCode) VALUES (3, '55', '09', 1, 0, 1, 1, ?, ?)")
                .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
            {routed ? 1 : 0, routed ? QStringLiteral("304") : QString()});
    ParastatRec p = b.maker.make(documents);
    p.ParDate = QStringLiteral("15/11/2024");
    KinisiRec& l = p.line(1);
    l.LogType = 3;
    l.LogPrimeLog = QStringLiteral("55");
    l.LogSecLog = QStringLiteral("09");
    l.LogFPAType = 1;
    l.LogFPAKat = 0;
    l.LogCode = QStringLiteral("55.09.000");
    RawDocumentWriter w(db);
    rawExec(w.handle(), "BEGIN IMMEDIATE");
    w.store(p);
    rawExec(w.handle(), "COMMIT");
}

// Runs the command `kLaterUses` + 1 times; each time the window it opens (of type W) is checked
// by `check` and closed. The first time and the later ones.
template <typename W>
int openFirstAndLater(ReturnCommandDesk& desk, const QString& command, const std::function<QString(W&)>& check) {
    TfiMain& fiMain = *desk.fiMain;
    QString fault;
    const auto open = [&] {
        const auto t0 = Clock::now();
        fiMain.runCommand(command);
        QCoreApplication::processEvents();  // the window painted
        const double ms = msSince(t0);
        auto* w = qobject_cast<W*>(fiMain.activeMdiChild());
        if (!w) {
            fault = QStringLiteral("no window opened: ") + desk.answers->messages.value(desk.answers->messages.size() - 1);
            return ms;
        }
        const QString wrong = check(*w);
        if (!wrong.isEmpty()) fault = wrong;
        w->Modified = false;
        fiMain.mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        return ms;
    };
    const double first = open();
    std::vector<double> later;
    for (int i = 0; i < kLaterUses; ++i) later.push_back(open());
    return report(first, later, int(desk.answers->messages.size()), fault, desk.warmUp);
}

// The F2 command of the fourth quarter: the first time, then kLaterUses times more.
int childF2(bool routed, FormFonts fonts) {
    YearBench b;
    const int documents = yearSize();
    generateDocumentYear(b.root, b.maker, documents);
    prepareReturnQuarters(b, documents, routed);
    b.root.makeCurrent();
    b.root.session().CurrentUser.Rights = QStringLiteral("D");
    ReturnCommandDesk desk(fonts);
    return openFirstAndLater<vat::TfiF2Periodic>(desk, QStringLiteral("acF2"), [routed](vat::TfiF2Periodic& f) {
        if ((f.F2().Amounts(304) != 0) == routed) return QString();
        return routed ? QStringLiteral("the routed line is not in box 304") : QStringLiteral("box 304 is not empty");
    });
}

// The E3 command of the fiscal year, refreshed from the books: the first time, then kLaterUses
// times more.
int childE3(FormFonts fonts) {
    YearBench b;
    generateDocumentYear(b.root, b.maker, yearSize());
    prepareReturnQuarters(b, yearSize(), false);
    b.root.makeCurrent();
    b.root.session().CurrentUser.Rights = QStringLiteral("D");
    ReturnCommandDesk desk(fonts);
    desk.answers->yesTo = e3::e3RefreshQuestion();
    return openFirstAndLater<e3::TfiE3>(desk, QStringLiteral("acEntypoE3"), [](e3::TfiE3& w) {
        return w.amountEdit(161)->Value() != 0 ? QString() : QStringLiteral("the declaration shows no sales (161)");
    });
}

// ---- The parent.

struct FirstUse {
    std::vector<double> first, later;
    std::vector<double> warmSteps, warmFonts, warmLongestMs, warmMs;
    QString error;
};

// Starts `count` children of the kind, one after another, each a fresh process.
FirstUse runChildren(const char* kind, int count) {
    FirstUse out;
    static const QRegularExpression line(QStringLiteral("first_ms=([0-9.]+) later_ms=([0-9.]+) warm_steps=([0-9]+) "
                                                        "warm_fonts=([0-9]+) warm_longest_ms=([0-9.]+) warm_ms=([0-9.]+)"));
    for (int i = 0; i < count; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=%1").arg(QString::fromLatin1(kind))});
        const bool ended = child.waitForFinished(120000);
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(child.readAllStandardOutput()));
        if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !m.hasMatch()) {
            const QStringList errors = QString::fromUtf8(child.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
            out.error = QStringLiteral("the child (%1) failed: %2").arg(QString::fromLatin1(kind), errors.mid(errors.size() - 3).join(QStringLiteral(" | ")));
            return out;
        }
        out.first.push_back(m.captured(1).toDouble());
        out.later.push_back(m.captured(2).toDouble());
        out.warmSteps.push_back(m.captured(3).toDouble());
        out.warmFonts.push_back(m.captured(4).toDouble());
        out.warmLongestMs.push_back(m.captured(5).toDouble());
        out.warmMs.push_back(m.captured(6).toDouble());
    }
    return out;
}

FirstUse g_exit, g_f2, g_f2Unrouted, g_f2Cold, g_e3, g_e3Cold;

void measure(benchmark::State& state, const char* kind, FirstUse& out) {
    for (auto _ : state) {
        out = runChildren(kind, children());
        if (!out.error.isEmpty()) {
            state.SkipWithError(out.error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(median(out.first) / 1000);
        state.counters["first_ms"] = median(out.first);
        state.counters["floor_ms"] = median(out.later);
        state.counters["worst_first_ms"] = *std::max_element(out.first.begin(), out.first.end());
    }
}

void BM_FirstExitOfThePeriodicCode(benchmark::State& state) { measure(state, "exit", g_exit); }
void BM_FirstF2Open(benchmark::State& state) { measure(state, "f2", g_f2); }
void BM_FirstF2OpenUnrouted(benchmark::State& state) { measure(state, "f2-unrouted", g_f2Unrouted); }
void BM_FirstF2OpenFontsCold(benchmark::State& state) { measure(state, "f2-cold", g_f2Cold); }
void BM_FirstE3Open(benchmark::State& state) { measure(state, "e3", g_e3); }
void BM_FirstE3OpenFontsCold(benchmark::State& state) { measure(state, "e3-cold", g_e3Cold); }

VLT_BENCHMARK_ONCE(BM_FirstExitOfThePeriodicCode);
VLT_BENCHMARK_ONCE(BM_FirstF2Open);
VLT_BENCHMARK_ONCE(BM_FirstF2OpenUnrouted);
VLT_BENCHMARK_ONCE(BM_FirstF2OpenFontsCold);
VLT_BENCHMARK_ONCE(BM_FirstE3Open);
VLT_BENCHMARK_ONCE(BM_FirstE3OpenFontsCold);

// "what: first 3.1 ms (worst of 8 processes 4.0 ms), floor 0.8 ms (…), ratio 3.9 (target: first
// <= 50 ms; load …)", and for a child that readied the fonts a second line of the readying.
void printFirstUse(const char* what, const FirstUse& u) {
    if (u.first.empty() || u.later.empty()) return;
    const double first = median(u.first), floor = median(u.later);
    std::printf("%s: first %.1f ms (worst of %zu processes %.1f ms), floor %.1f ms (the same later in the process), "
                "ratio %.1f (target: first <= %.0f ms; %s)\n",
                what, first, u.first.size(), *std::max_element(u.first.begin(), u.first.end()), floor,
                floor > 0 ? first / floor : 0.0, kTargetMs, loadAverage().c_str());
    if (median(u.warmSteps) > 0)
        std::printf("  the fonts readied before it: %.0f fonts in %.0f steps, longest step %.2f ms (worst of the processes "
                    "%.2f ms), %.0f ms from the main window's show to the end\n",
                    median(u.warmFonts), median(u.warmSteps), median(u.warmLongestMs),
                    *std::max_element(u.warmLongestMs.begin(), u.warmLongestMs.end()), median(u.warmMs));
}

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    const struct {
        const char* arg;
        int (*run)();
    } kinds[] = {{"--child=exit", [] { return childExit(); }},
                 {"--child=f2", [] { return childF2(true, FormFonts::Readied); }},
                 {"--child=f2-unrouted", [] { return childF2(false, FormFonts::Readied); }},
                 {"--child=f2-cold", [] { return childF2(true, FormFonts::Cold); }},
                 {"--child=e3", [] { return childE3(FormFonts::Readied); }},
                 {"--child=e3-cold", [] { return childE3(FormFonts::Cold); }}};
    for (int i = 1; i < argc; ++i)
        for (const auto& k : kinds) {
            if (std::strcmp(argv[i], k.arg) != 0) continue;
            QApplication app(argc, argv);
            try {
                return k.run();
            } catch (const DbError& e) {
                std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
            return 1;
        }
    QApplication app(argc, argv);
    return run(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        printFirstUse("routing code first exit in a fresh process", g_exit);
        printFirstUse("f2 first open with a routed line in a fresh process", g_f2);
        printFirstUse("f2 first open without a routed line in a fresh process", g_f2Unrouted);
        printFirstUse("f2 first open with a routed line, the forms' fonts cold", g_f2Cold);
        printFirstUse("e3 first open in a fresh process", g_e3);
        printFirstUse("e3 first open, the forms' fonts cold", g_e3Cold);
    });
}
