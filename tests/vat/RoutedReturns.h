#pragma once
// The periodic returns as the clerk builds them from the books, for the tests of the tax-only
// accounts' routed amounts: a company of the return's year with its quarters, documents saved
// through the document store, the account's routing stored as an older version stored it or made
// in the account editor, the return made through its command and chooser, shown, saved and read
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "F2Fixture.h"
#include "NamedRouteLines.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/entry/DocumentStore.h"
#include "reference/chart/ChartStore.h"
#include "reference/chart/TfiNewLog.h"
#include "support/NewTaxOnlyAccount.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace routed_amounts_test {

using test::dialogs;
using test::u8;
using test_named::countedIn;

// The amounts of the tax-only line: the sales of the first case found, and their VAT at 24 %.
constexpr double kRoutedNet = 623.45;
constexpr double kRoutedVat = 149.63;

// A periodic return as the clerk reaches it: its command, the fiscal year (the calendar year) and
// the quarter chosen.
struct ReturnKind {
    const char* name;
    const char* command;
    int year;
    int quarter;
};

// The F3 of a year of the rates of 2010 and of one after them, the F2 up to 2015/03 and each
// F2 layout from 2015/04.
inline const ReturnKind kF3_2024{"F3 of 2024", "acF3", 2024, 3};
inline const ReturnKind kF3_2011{"F3 of 2011", "acF3", 2011, 1};
inline const ReturnKind kF3_2010{"F3 of 2010", "acF3", 2010, 1};
inline const ReturnKind kF2Older{"F2 of 2012", "acF2", 2012, 2};
inline const ReturnKind kF2_2015{"F2 of 2015/04", "acF2", 2015, 2};
inline const ReturnKind kF2_2015_New{"F2 of 2015/07", "acF2", 2015, 3};
inline const ReturnKind kF2_2016{"F2 of 2016/04", "acF2", 2016, 2};
inline const ReturnKind kF2_2016_New{"F2 of 2024", "acF2", 2024, 3};
inline const ReturnKind* const kKinds[] = {&kF3_2024, &kF3_2011, &kF3_2010, &kF2Older,
                                    &kF2_2015, &kF2_2015_New, &kF2_2016, &kF2_2016_New};

// The quarter's books: a sale, and a purchase of goods with or without an activity code (which
// makes a row of the tables of page 2); a credit quarter buys more than it sells. (The F3 books
// no sale: its outputs are those its tables give from an activity's purchases, so its quarter
// without one is a credit quarter whatever it sells.)
struct Quarter {
    bool activity;
    bool credit;
    bool reduced = false;    // the purchase at the reduced rate (13 %) instead of the normal one
    bool shortVat = false;  // the purchase's VAT booked a cent short: the return's input VAT above the books'
};
inline const Quarter kQuarters[] = {{false, false}, {true, false}, {false, true}, {true, true}, {false, false, false, true}};

// The rate of the period's normal class.
inline double normalRate(int year) { return year >= 2016 ? 24 : year == 2010 ? 19 : 23; }

inline QString day(const ReturnKind& k, int dayOfQuarter) {
    return QDate(k.year, (k.quarter - 1) * 3 + 1, 1).addDays(dayOfQuarter).toString(QStringLiteral("dd/MM/yyyy"));
}

// A document of one line as the entry window saves it: through the document store.
// A tax-only line is on category "09" of its group unless sec names another; a credit note counts
// with the opposite sign.
inline void enter(const QString& date, int parType, const QString& afm, int logType, const char* prime, int fpaKat, double net,
           double vat, double rate, const char* mskk = "", const char* sec = nullptr, bool credit = false) {
    static int number = 0;
    ParastatRec p;
    p.ParType = parType;
    p.ParCatType = credit ? QStringLiteral("F2C") : QStringLiteral("F2T");
    p.ParDate = date;
    p.ParNbr = QString::number(++number);
    p.CustAFM = afm;
    p.PayType = 2;
    p.KathFPA = 1;
    KinisiRec& l = p.line(1);
    l.KinisiNbr = 1;
    l.LogType = logType;
    l.LogPrimeLog = QString::fromLatin1(prime);
    l.LogSecLog = sec ? QString::fromLatin1(sec) : logType == 3 ? QStringLiteral("09") : QStringLiteral("00");
    l.LogFPAType = 1;
    l.LogFPAKat = fpaKat;
    if (logType != 3)
        l.LogCode = QStringLiteral("%1.00.%2").arg(QLatin1String(prime)).arg(int(rate), 3, 10, QLatin1Char('0'));
    l.FPAValue = rate;
    l.KathariAxia = net;
    l.AxiaFPA = vat;
    l.TotalAxia = net + vat;
    l.MSKKCode = QString::fromLatin1(mskk);
    p.KathariAxia = net;
    p.AxiaFPA = vat;
    p.TotalAxia = net + vat;
    const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{false});
    ASSERT_EQ(r.status, documents::SaveStatus::Stored) << date.toStdString();
}

// A return as built: the message it gave, each box as the window's amount edit holds it, drawn
// or kept out of sight (none for a box the window has no edit for), and as the store keeps it.
struct Built {
    QString message;
    std::map<int, std::optional<double>> shown;
    std::map<int, double> stored;
};

class RoutedAmounts : public ::testing::Test {
protected:
    // A company of the kind's year with its quarters, the books of the quarter and the tax-only
    // account 55.09 (of the outputs' side, TaxisType 1, or of the inputs', 2) with its line in the
    // quarter; the fiscal year's pro-rata.
    void open(const ReturnKind& k, const Quarter& q, int taxisType = 1, double prorata = 0, double routedNet = kRoutedNet,
              double routedVat = kRoutedVat) {
        company(k, prorata);
        co->taxOnlyAccount("55", "303", taxisType);
        const double rate = normalRate(k.year);
        const double sale = q.credit ? 500 : 5000, bought = q.credit ? 10000 : 1000;
        enter(day(k, 3), 1, test::kF2GreekAfm, 1, "70", 1, sale, RoundCents(sale * rate / 100), rate);
        const double boughtRate = q.reduced ? 13 : rate;
        enter(day(k, 10), 2, test::kF2GreekAfm, 2, "20", q.reduced ? 2 : 1, bought,
              RoundCents(bought * boughtRate / 100) - (q.shortVat ? 0.01 : 0), boughtRate, q.activity ? "A" : "");
        enter(day(k, 20), 1, test::kF2GreekAfm, 3, "55", 0, routedNet, routedVat, 0);
    }

    // A company of the kind's year with its quarters, an activity and the fiscal year's pro-rata,
    // its books empty; the main window.
    void company(const ReturnKind& k, double prorata = 0) {
        main.reset();
        co.reset();
        co = std::make_unique<test::F2Company>(k.year);
        // The F2 up to 2015/03 fills its page 2 for books of category 1.
        if (&k == &kF2Older) co->setHeadOfficeCategory("1");
        co->addActivity("A", 25, 20);
        for (int n = 0; n < 4; ++n) {
            const QDate from(k.year, n * 3 + 1, 1);
            co->db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, "
                                         "EndDateForShow) VALUES (1, ?, ?, ?, ?, ?)")
                              .arg(co->db().qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                          {n + 1, from.toString(QStringLiteral("yyyy/MM/dd")),
                           from.addMonths(3).addDays(-1).toString(QStringLiteral("yyyy/MM/dd")),
                           from.toString(QStringLiteral("dd/MM/yyyy")),
                           from.addMonths(3).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))});
        }
        co->session().CurrentCompany.XrisiProrata = prorata;
        StartupHooks hooks;
        installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }

    // The account routed to code, or feeding no return (code 0).
    void route(int code) {
        co->db().exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = ?, TaxisFPAPerCode = ? WHERE Type = 3 AND PrimeLog = '55'")
                          .arg(co->db().qualified(Scope::Shared, QStringLiteral("Log"))),
                      {code > 0 ? 1 : 0, QString::number(code)});
    }

    // The new initial return of the kind's quarter through its command and chooser: shown (with
    // «Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία» ticked by the clerk once it is, when asked),
    // saved and read back; then closed and taken off the file, so the quarter's next return is new
    // too.
    Built build(const ReturnKind& k, bool ticked = false) {
        Built b;
        dialogs().reset();
        dialogs().modals.enqueue([&k](QDialog& d) {
            auto* c = qobject_cast<TReturnChooser*>(&d);
            EXPECT_NE(c, nullptr);
            if (c) {
                c->selectPeriod(k.quarter - 1);
                c->btFirstDilosi->click();
            }
            return d.result();
        });
        main->runCommand(QString::fromLatin1(k.command));
        auto* f = qobject_cast<TReturnForm*>(main->activeMdiChild());
        EXPECT_NE(f, nullptr) << k.name;
        if (!f) return b;
        b.message = dialogs().messages.join(QLatin1Char('\n'));
        if (ticked) {
            auto* calc = f->findChild<QCheckBox*>(QStringLiteral("cbCalc402_412"));
            EXPECT_NE(calc, nullptr);
            if (calc) QTest::mouseClick(calc, Qt::LeftButton, {}, QPoint(8, calc->height() / 2));
            EXPECT_TRUE(calc && calc->isChecked());
        }
        for (int box = 1; box <= kAmountCount; ++box)
            if (TEditReal* e = f->amountEdit(box)) b.shown[box] = e->Value();
        EXPECT_TRUE(f->miSaveClick());
        const std::optional<ReturnKey> key = lastReturn(co->db(), f->record().layout());
        EXPECT_TRUE(key.has_value());
        ReturnRecord stored(f->record().layout());
        if (key && loadReturn(co->db(), stored, key->AA))
            for (int box = 1; box <= kAmountCount; ++box) b.stored[box] = stored.Amounts(box);
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<TReturnForm*>(sub->widget())) w->Modified = false;
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        co->db().exec(QStringLiteral("DELETE FROM %1")
                          .arg(co->db().qualified(Scope::Company, QString::fromLatin1(stored.layout().table))));
        return b;
    }

    std::unique_ptr<test::F2Company> co;
    std::unique_ptr<TfiMain> main;
};

// The line of the message naming the account 55.09 and the code, or none.
inline QString namedLine(const QString& message, int code) {
    const QString prefix = QStringLiteral("Λογαριασμός 55.09, κωδικός %1 (").arg(code);
    for (const QString& line : message.split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line;
    return {};
}

// The boxes that differ between two returns, to the cent: as stored (the record's every box) or
// as shown (the boxes the window has an edit for in both).
inline std::map<int, double> storedMoves(const Built& with, const Built& without) {
    std::map<int, double> moved;
    for (int box = 1; box <= kAmountCount; ++box)
        if (const double d = with.stored.at(box) - without.stored.at(box); std::fabs(d) >= 0.005) moved[box] = d;
    return moved;
}
inline std::map<int, double> shownMoves(const Built& with, const Built& without) {
    std::map<int, double> moved;
    for (const auto& [box, v] : with.shown)
        if (const auto w = without.shown.find(box); w != without.shown.end())
            if (const double d = *v - *w->second; std::fabs(d) >= 0.005) moved[box] = d;
    return moved;
}

// Two quarters of the F2 from 2016/07.
inline const ReturnKind kF2_2016_Q3{"F2 of 2016/07", "acF2", 2016, 3};
inline const ReturnKind kF2_2024_Q1{"F2 of 2024/01", "acF2", 2024, 1};

// A document of one line of the quarter: a sale (70.00) or a purchase of goods (20.00) of the
// normal class at 24 %, or a tax-only line on account 08.00 (the shipped one of the normal class,
// or one of no class the clerk made), on a credit note or not.
struct QuarterLine {
    enum Kind { Sale, Purchase, Shipped0800, Made0800 } kind;
    double net;
    double vat = 0;
    bool credit = false;
};

class CountedRoutes : public RoutedAmounts {
protected:
    void enterLines(const ReturnKind& k, std::initializer_list<QuarterLine> lines) {
        int n = 0;
        for (const QuarterLine& l : lines) {
            const QString date = day(k, 2 + 3 * n++);
            switch (l.kind) {
            case QuarterLine::Sale: enter(date, 1, test::kF2GreekAfm, 1, "70", 1, l.net, l.vat, 24, "", nullptr, l.credit); break;
            case QuarterLine::Purchase:
                enter(date, 2, test::kF2GreekAfm, 2, "20", 1, l.net, l.vat, 24, "", nullptr, l.credit);
                break;
            case QuarterLine::Shipped0800:
                enter(date, 1, test::kF2GreekAfm, 3, "08", 1, l.net, l.vat, 24, "", "00", l.credit);
                break;
            case QuarterLine::Made0800: enter(date, 1, test::kF2GreekAfm, 3, "08", 0, l.net, l.vat, 0, "", "00", l.credit); break;
            }
        }
    }

    // The tax-only account 08.00 of no class made in the account editor as the clerk makes it: the
    // periodic codes typed (each with its sign chosen; none: no second code), the book it feeds
    // (TaxisType) clicked, saved with its button.
    void makeAccount(const char* code1, bool minus1, const char* code2, bool minus2, int taxisType) {
        using chart::TfiNewLog;
        TfiNewLog w;
        test::showNewTaxOnlyAccount(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const auto type = [](QLineEdit* edit, const char* text) {
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        };
        type(w.edFPAPerCode, code1);
        test::chooseEntry(w.cbFPAPerProsimo, minus1 ? 1 : 0);
        if (code2) {
            type(w.edFPAPerCode2, code2);
            test::chooseEntry(w.cbFPAPerCode2Prosimo, minus2 ? 1 : 0);
        }
        QTest::mouseClick(w.rgTaxisType->button(taxisType), Qt::LeftButton);
        dialogs().reset();
        QTest::mouseClick(w.btSave, Qt::LeftButton);
        ASSERT_EQ(dialogs().messages, QStringList{chart::msg::accountSaved()});
        ASSERT_TRUE(w.chFPAPer->isChecked());
    }
};

}  // namespace routed_amounts_test
}  // namespace vlt::vat
