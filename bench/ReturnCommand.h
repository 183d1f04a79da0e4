#pragma once
// What the benchmarks of the return commands share: the fiscal year's row with its four quarters,
// the answers a user gives to a return's chooser, and the main window with the VAT and E3
// commands, its forms' fonts readied as the program readies them or left cold.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <memory>

#include "DocumentYear.h"
#include "core/startup/TfiMain.h"
#include "e3/E3Hooks.h"
#include "platform/Dialogs.h"
#include "platform/report/FormFont.h"
#include "vat/ReturnChoosers.h"
#include "vat/VatHooks.h"

namespace vlt::bench {

// The fiscal year 2024 of the generated company and its four quarters.
inline void insertYearWithQuarters(YearBench& b) {
    Database& db = b.root.db();
    db.exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                           "VALUES (?, '2024', '2024/01/01', '2024/12/31', '01/01/2024', '31/12/2024')")
                .arg(db.qualified(Scope::Company, QStringLiteral("Xrisi"))),
            {CompanyYear::kYear});
    const char* const quarters[4][4] = {{"2024/01/01", "2024/03/31", "01/01/2024", "31/03/2024"},
                                        {"2024/04/01", "2024/06/30", "01/04/2024", "30/06/2024"},
                                        {"2024/07/01", "2024/09/30", "01/07/2024", "30/09/2024"},
                                        {"2024/10/01", "2024/12/31", "01/10/2024", "31/12/2024"}};
    for (int q = 0; q < 4; ++q)
        db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, "
                               "EndDateForShow) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                {CompanyYear::kYear, q + 1, QString::fromLatin1(quarters[q][0]), QString::fromLatin1(quarters[q][1]),
                 QString::fromLatin1(quarters[q][2]), QString::fromLatin1(quarters[q][3])});
}

// The answers a user gives: the fourth quarter and a new initial return in the chooser; a
// question that starts with `yesTo` (when set) answered Yes, and every other message and
// question kept, and answered No.
class ChoosingDialogs : public WidgetDialogService {
public:
    QStringList messages;
    QString yesTo;
    void message(QWidget*, const QString& text, Icon) override { messages << text; }
    Answer ask(QWidget*, const QString& text, Buttons) override {
        if (!yesTo.isEmpty() && text.startsWith(yesTo)) return Answer::Yes;
        messages << text;
        return Answer::No;
    }
    int execModal(QDialog& dialog) override {
        if (auto* c = qobject_cast<vat::TReturnChooser*>(&dialog)) {
            c->selectPeriod(3);
            c->btFirstDilosi->click();
        }
        return dialog.result();
    }
};

// How the readying of the forms' fonts went: its steps, the fonts it readied, its longest step
// and the time from the main window's show to its end.
struct FontWarmUpFigures {
    int steps = 0, fonts = 0;
    double longestStepMs = 0, wholeMs = 0;
};

// Whether the desk readies the forms' fonts as the program does (after the main window is shown,
// the event loop turned until it is done) or leaves them to the first form.
enum class FormFonts { Cold, Readied };

// The main window with the VAT and E3 commands, shown, its boxes answered by ChoosingDialogs for
// the desk's life (the program's own boxes again after it).
struct ReturnCommandDesk {
    ChoosingDialogs* answers = nullptr;
    std::unique_ptr<TfiMain> fiMain;
    FontWarmUpFigures warmUp;

    explicit ReturnCommandDesk(FormFonts fonts = FormFonts::Cold) {
        auto dialogs = std::make_unique<ChoosingDialogs>();
        answers = dialogs.get();
        Dialogs::install(std::move(dialogs));
        StartupHooks hooks;
        vat::installStartupHooks(hooks);
        e3::installStartupHooks(hooks);
        fiMain = std::make_unique<TfiMain>(hooks);
        fiMain->resize(1200, 900);
        if (fonts == FormFonts::Readied) fiMain->readyFormFontsOnceShown();  // as RunApplication does
        QElapsedTimer shown;
        shown.start();
        fiMain->show();
        QCoreApplication::processEvents();
        if (fonts == FormFonts::Cold) return;
        const report::FormFontWarmUp* w = report::formFontWarmUp();
        while (w && !w->finished() && shown.elapsed() < 20000) QCoreApplication::processEvents();
        if (!w || !w->finished()) return;
        warmUp = {w->steps(), int(w->readied().size()), w->longestStepMs(), shown.nsecsElapsed() / 1e6};
    }
    ~ReturnCommandDesk() {
        fiMain.reset();
        Dialogs::install(std::make_unique<WidgetDialogService>());
    }
    ReturnCommandDesk(const ReturnCommandDesk&) = delete;
    ReturnCommandDesk& operator=(const ReturnCommandDesk&) = delete;
};

}  // namespace vlt::bench
