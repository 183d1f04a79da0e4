// The repair tools of the activity coefficients over every company: the fixed-table correction
// of the lines, the change from the current list of activity codes, the activity code of the
// lines, and the frame of the main window's hidden items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QFile>
#include <QPlainTextEdit>
#include <clocale>
#include <cmath>
#include <optional>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiMSKKResults.h"
#include "core/startup/TfiMain.h"
#include "maintenance/ToolsHooks.h"
#include "maintenance/repair/MskkRepair.h"
#include "maintenance/repair/MskkTools.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::u8;

namespace {

struct ActivityRow {
    const char* code;
    double sales;
    double purchases = 1;
};

// Companies of Comps, each with its activities and the coefficients of its lines by fiscal year.
class RepairData {
public:
    explicit RepairData(test::DataRoot& root) : m_root(root) {
        db().exec(QStringLiteral("DELETE FROM main.Jobs"));
        db().exec(QStringLiteral("DELETE FROM main.Jobs06"));
    }
    Database& db() { return m_root.db(); }

    // planted: the SQL of the sales coefficient of one more activity, «1234», as an older
    // version or another program stored it.
    void company(const QString& afm, const QList<ActivityRow>& activities, const QList<QList<double>>& years,
                 const test::StoredForm* planted = nullptr) {
        m_root.createCompany(afm);
        db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, ?)"), {afm, afm});
        for (const ActivityRow& a : activities)
            db().exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2, F4, F5) VALUES ('', ?, ?, ?)"),
                      {QString::fromLatin1(a.code), a.purchases, a.sales});
        if (planted) {
            if (test::isNull(*planted)) test::allowNulls(db(), QStringLiteral("Mskk"), Scope::Company);
            db().exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2, F4, F5) VALUES ('', '1234', 1, %1)")
                          .arg(QLatin1String(planted->sql)));
        }
        for (int y = 1; y <= years.size(); ++y) {
            db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (?, ?)"), {y, QString::number(y)});
            m_root.createYear(afm, y);
            int n = 0;
            for (double mskk : years[y - 1])
                db().exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, MSKK) VALUES (?, 1, ?)"), {++n, mskk});
        }
        m_root.session().CurrentCompany.AFM.clear();
        m_root.session().CurrentCompany.CurrentXrisiCode = 0;
        m_root.dm().BindCompanyTables(QString());
    }
    // The current list (Jobs06) and the older one (Jobs).
    void currentList(const char* code, double sales, double purchases) {
        db().exec(QStringLiteral("INSERT INTO main.Jobs06 (F2, F5, F4) VALUES (?, ?, ?)"), {QString::fromLatin1(code), sales, purchases});
    }
    void oldList(const char* code, double sales) {
        db().exec(QStringLiteral("INSERT INTO main.Jobs (F2, F5, F4) VALUES (?, ?, 0)"), {QString::fromLatin1(code), sales});
    }

    // "MSKK/MSKKCode" of the year's lines in order.
    QStringList lines(const QString& afm, int year) {
        QStringList out;
        db().attach(Database::dbFileIn(db().yearFolder(afm, year)), QStringLiteral("chk"));
        for (const QVariantList& r : db().select(QStringLiteral("SELECT MSKK, MSKKCode FROM chk.Kiniseis ORDER BY ParAA")))
            out << greek::formatFixed(r[0].toDouble(), 3) + u'/' + r[1].toString();
        db().detach(QStringLiteral("chk"));
        return out;
    }
    // "F2 F5 F4" of the company's activities in order.
    QStringList activities(const QString& afm) {
        QStringList out;
        db().attach(Database::dbFileIn(db().companyFolder(afm)), QStringLiteral("chk"));
        for (const QVariantList& r : db().select(QStringLiteral("SELECT F2, F5, F4 FROM chk.Mskk ORDER BY RowNo_")))
            out << r[0].toString() + u' ' + greek::formatFixed(r[1].toDouble()) + u' ' + greek::formatFixed(r[2].toDouble());
        db().detach(QStringLiteral("chk"));
        return out;
    }

    QStringList run(MskkTool tool) {
        QStringList log;
        runMskkTool(db(), tool, [&log](const QString& line) { log << line; });
        return log;
    }

private:
    test::DataRoot& m_root;
};

const QString kA = QStringLiteral("094014201");
const QString kB = QStringLiteral("094014202");
const QString kC = QStringLiteral("094014203");
const QString kD = QStringLiteral("094014204");
const QString kE = QStringLiteral("094014205");

QString changedLines(const QString& afm, int n) {
    return afm + u8(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. σε ") + QString::number(n) + u8(" κινήσεις");
}
QString total(int n) { return u8("           Πλήθος κινήσεων που τροποποιήθηκαν : ") + QString::number(n); }

}  // namespace

TEST(MskkCoefficients, RoundToTwoDecimalsAsTheirGreekText) {
    struct Case {
        double x;
        qint64 cents;
        const char* text;
    };
    for (const Case& c : {Case{1.0, 100, "1,00"}, Case{1.004, 100, "1,00"}, Case{1.005, 101, "1,01"}, Case{1.15, 115, "1,15"},
                          Case{0.9, 90, "0,90"}, Case{0.0, 0, "0,00"}, Case{1234.5, 123450, "1.234,50"},
                          Case{2.675, 268, "2,68"}, Case{1.0049999999, 100, "1,00"}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(coefficientCents(c.x), c.cents);
        EXPECT_EQ(coefficientText(coefficientCents(c.x)), QString::fromLatin1(c.text));
    }
    // The bounds the tools select lines by agree with the rounding on both sides.
    for (qint64 c : {0LL, 1LL, 90LL, 100LL, 101LL, 115LL, 450LL, 2200LL}) {
        SCOPED_TRACE(c);
        const double lo = coefficientLowerBound(c);
        EXPECT_EQ(coefficientCents(lo), c);
        EXPECT_EQ(coefficientCents(std::nextafter(lo, -1e9)), c - 1);
    }
}

TEST(MskkRepair, TheDecimalsToolFollowsTheFixedTable) {
    // The same results whatever the machine's locale.
    QStringList firstLog;
    for (const char* localeName : {"el_GR", "C"}) {
        SCOPED_TRACE(localeName);
        QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
        test::DataRoot root;
        RepairData data(root);
        // A: two wrong coefficients at once: reported only, though 4214 is in the table.
        data.company(kA, {{"4214", 1}, {"4212", 1}, {"5402", 1}}, {{1.0, 1.0}});
        // B: 4214 comes first and changes the "1,00" lines of both years (1.004 too); 5402 finds
        // none left.
        data.company(kB, {{"4214", 1}, {"5402", 1}}, {{1.0, 1.004, 2.0}, {1.0, 0.9}});
        // C: the other pair of wrong coefficients.
        data.company(kC, {{"5313", 4}, {"5403", 4}}, {{4.0}});
        // D: no activities; E: a code of the table whose lines all have another coefficient.
        data.company(kD, {}, {{1.0}});
        data.company(kE, {{"5314", 2}, {"5403", 4}}, {{2.0, 2.001, 4.0}});
        const QStringList log = data.run(MskkTool::DekMSKK);
        EXPECT_EQ(log, (QStringList{
                           kA + u8(" : Προβληματική Εταιρεία. Περιέχει περισσότερους από έναν λάθος συντελεστές Μ.Σ.Κ.Κ."),
                           changedLines(kB, 3),
                           kC + u8(" : Προβληματική Εταιρεία. Περιέχει περισσότερους από έναν λάθος συντελεστές Μ.Σ.Κ.Κ."),
                           changedLines(kE, 3),
                       }));
        EXPECT_EQ(data.lines(kA, 1), (QStringList{u8("1,000/"), u8("1,000/")}));
        EXPECT_EQ(data.lines(kB, 1), (QStringList{u8("1,150/"), u8("1,150/"), u8("2,000/")}));
        EXPECT_EQ(data.lines(kB, 2), (QStringList{u8("1,150/"), u8("0,900/")}));
        EXPECT_EQ(data.lines(kC, 1), (QStringList{u8("4,000/")}));
        EXPECT_EQ(data.lines(kE, 1), (QStringList{u8("2,500/"), u8("2,500/"), u8("4,500/")}));
        EXPECT_EQ(data.activities(kB), (QStringList{u8("4214 1,00 1,00"), u8("5402 1,00 1,00")}));
        // Run again: nothing is left with a replaced coefficient.
        EXPECT_EQ(data.run(MskkTool::DekMSKK).size(), 2);
        if (firstLog.isEmpty()) firstLog = log;
        else EXPECT_EQ(log, firstLog);
    }
    QLocale::setDefault(QLocale::c());
}

TEST(MskkRepair, EqualSalesCoefficientsAreReportedByTheSlotTools) {
    test::DataRoot root;
    RepairData data(root);
    data.company(kA, {{"1111", 1.5}, {"2222", 2}, {"3333", 1.5}}, {{1.5, 2.0}});
    data.currentList("1111", 1.6, 1);
    data.currentList("2222", 2.1, 1);
    data.currentList("3333", 1.7, 1);
    const QString problem =
        kA + u8(" : Προβληματική Εταιρεία. Περιέχει περισσότερους από έναν συντελεστές Μ.Σ.Κ.Κ. με το ίδιο ποσοστό ΠΩΛΗΣΕΩΝ");
    EXPECT_EQ(data.run(MskkTool::ChangeMSKK), QStringList{problem});
    EXPECT_EQ(data.run(MskkTool::UpdateMSKKToKin), QStringList{problem});
    EXPECT_EQ(data.run(MskkTool::DekMSKK), QStringList{});
    EXPECT_EQ(data.lines(kA, 1), (QStringList{u8("1,500/"), u8("2,000/")}));
    EXPECT_EQ(data.activities(kA), (QStringList{u8("1111 1,50 1,00"), u8("2222 2,00 1,00"), u8("3333 1,50 1,00")}));
}

TEST(MskkRepair, TheChangeToolTakesTheCurrentListsCoefficients) {
    test::DataRoot root;
    RepairData data(root);
    // 1234 had 1,10 in the old list and has 0,90 (purchases 0,50) in the current one: the lines of
    // the company's 1,00 and of the old 1,10 change, those already at 0,90 are not counted. 5555
    // agrees everywhere and is left alone.
    data.company(kA, {{"1234", 1.0, 0.7}, {"5555", 2.0, 1.0}}, {{1.0, 1.1, 0.9, 2.0}, {1.004}});
    data.oldList("1234", 1.1);
    data.currentList("1234", 0.9, 0.5);
    data.oldList("5555", 2.0);
    data.currentList("5555", 2.0, 1.0);
    data.company(kB, {}, {{1.0}});
    EXPECT_EQ(data.run(MskkTool::ChangeMSKK),
              (QStringList{kA + u8(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. : 1234 σε 0,90%"), total(3), QString()}));
    EXPECT_EQ(data.lines(kA, 1), (QStringList{u8("0,900/"), u8("0,900/"), u8("0,900/"), u8("2,000/")}));
    EXPECT_EQ(data.lines(kA, 2), (QStringList{u8("0,900/")}));
    EXPECT_EQ(data.activities(kA), (QStringList{u8("1234 0,90 0,50"), u8("5555 2,00 1,00")}));
    // Again: the texts agree now.
    EXPECT_EQ(data.run(MskkTool::ChangeMSKK), QStringList{});
}

TEST(MskkRepair, ACodeMissingFromTheCurrentListStopsTheToolWithThatCompanyUnchanged) {
    test::DataRoot root;
    RepairData data(root);
    data.company(kA, {{"1234", 1.0}}, {{1.0}});
    data.currentList("1234", 0.9, 0.5);
    data.company(kB, {{"1234", 1.0}, {"9999", 3.0}}, {{1.0, 3.0}});
    QStringList log;
    EXPECT_THROW(runMskkTool(data.db(), MskkTool::ChangeMSKK, [&log](const QString& l) { log << l; }), greek::ConversionError);
    EXPECT_EQ(log, (QStringList{kA + u8(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. : 1234 σε 0,90%"), total(1), QString()}));
    // The stop names the company, the activity and the entry that lacks its number.
    try {
        runMskkTool(data.db(), MskkTool::ChangeMSKK, [](const QString&) {});
        ADD_FAILURE() << "no stop";
    } catch (const MskkListError& e) {
        const QString m = e.message();
        EXPECT_TRUE(m.startsWith(u8("Το «» δεν είναι έγκυρος αριθμός."))) << test::str(m);
        EXPECT_TRUE(m.contains(kB)) << test::str(m);
        EXPECT_TRUE(m.contains(u8("δραστηριότητα 9999"))) << test::str(m);
        EXPECT_TRUE(m.contains(u8("τρέχουσα λίστα κωδικών δραστηριότητας"))) << test::str(m);
        EXPECT_FALSE(m.contains(kA));
    }
    EXPECT_EQ(data.lines(kA, 1), QStringList{u8("0,900/")});
    EXPECT_EQ(data.lines(kB, 1), (QStringList{u8("1,000/"), u8("3,000/")}));
    EXPECT_EQ(data.activities(kB), (QStringList{u8("1234 1,00 1,00"), u8("9999 3,00 1,00")}));
}

// A sales coefficient stored as no number (a text, an empty text, nothing), of company B's
// activity 1234 or of the current list's entry for it, stops each slot tool at B with its message,
// B unchanged (its lines at 12, the number the first characters of «12a,5» make, keep their code
// and coefficient), A before it changed; a number read is the coefficient, as always.
TEST(MskkRepair, ACoefficientStoredAsNoNumberStopsTheSlotToolsWithThatCompanyUnchanged) {
    for (const bool ofList : {false, true}) {
        for (const test::StoredForm& form : test::kStoredFormsWithNull) {
            for (const MskkTool tool : {MskkTool::ChangeMSKK, MskkTool::UpdateMSKKToKin}) {
                if (ofList && tool == MskkTool::UpdateMSKKToKin) continue;  // the code tool reads no list
                SCOPED_TRACE(std::string(ofList ? "the list's, " : "the activity's, ") + form.name +
                             (tool == MskkTool::ChangeMSKK ? ", change tool" : ", code tool"));
                test::DataRoot root;
                RepairData data(root);
                data.company(kA, {{"5555", 2.0}}, {{2.0}});
                data.oldList("5555", 3.0);
                data.currentList("5555", 2.5, 1.0);
                const test::StoredForm sound{"12", "12", "12,00", true};
                data.company(kB, {{"5555", 2.0}}, {{12.0, 2.0}}, ofList ? &sound : &form);
                data.oldList("1234", 12.0);
                if (ofList) {
                    if (test::isNull(form)) test::allowNulls(data.db(), QStringLiteral("Jobs06"), Scope::Shared);
                    data.db().exec(QStringLiteral("INSERT INTO main.Jobs06 (F2, F5, F4) VALUES ('1234', %1, 1)")
                                       .arg(QLatin1String(form.sql)));
                } else {
                    data.currentList("1234", 13.0, 1.0);
                }
                const QStringList beforeB = data.lines(kB, 1);
                QStringList log;
                std::optional<QString> stop;
                try {
                    runMskkTool(data.db(), tool, [&log](const QString& l) { log << l; });
                } catch (const MskkListError& e) {
                    stop = e.message();
                }
                const bool a = tool == MskkTool::ChangeMSKK;  // A's change, logged before B
                if (form.number) {
                    EXPECT_FALSE(stop) << test::str(*stop);
                    continue;
                }
                const QString what = ofList ? u8("Ο συντελεστής Μ.Σ.Κ.Κ. πωλήσεων του κωδικού 1234 της τρέχουσας λίστας "
                                                 "κωδικών δραστηριότητας")
                                            : u8("Ο συντελεστής Μ.Σ.Κ.Κ. πωλήσεων της δραστηριότητας 1234");
                ASSERT_TRUE(stop);
                EXPECT_EQ(test::str(*stop), test::str(u8("Εταιρεία ") + kB + u8(" (Α.Φ.Μ. ") + kB + u8("): ") +
                                                      test::unreadAmount(what.toUtf8().constData(), form) +
                                                      u8("\nΗ εταιρεία αυτή έμεινε χωρίς αλλαγές· όσες προηγούνται "
                                                         "κράτησαν τις αλλαγές τους.")));
                EXPECT_EQ(log, a ? (QStringList{kA + u8(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. : 5555 σε 2,50%"), total(1),
                                                QString()})
                                 : (QStringList{kA + u8(" : Πραγματοποιήθηκε εισαγωγή του Μ.Σ.Κ.Κ. : 5555 στις κινήσεις "),
                                                total(1), QString()}));
                EXPECT_EQ(data.lines(kB, 1), beforeB);
                EXPECT_EQ(data.activities(kB).first(), u8("5555 2,00 1,00"));
            }
        }
    }
}

TEST(MskkRepair, TheCodeToolFillsTwentySlotsAndLeavesTheRest) {
    test::DataRoot root;
    RepairData data(root);
    // A coefficient of 0 takes the first slot until the next activity takes it over; the
    // twenty-first coefficient finds no slot.
    QList<ActivityRow> activities{{"Z00", 0}};
    static const QList<QByteArray> codes = [] {
        QList<QByteArray> c;
        for (int i = 1; i <= 21; ++i) c << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        return c;
    }();
    for (int i = 1; i <= 21; ++i) activities.append({codes[i - 1].constData(), double(i)});
    data.company(kA, activities, {{1.0, 0.0, 20.004, 21.0}, {2.0, 1.001}});
    EXPECT_EQ(data.run(MskkTool::UpdateMSKKToKin),
              (QStringList{kA + u8(" : Πραγματοποιήθηκε εισαγωγή του Μ.Σ.Κ.Κ. : C01 στις κινήσεις "),
                           kA + u8(" : Πραγματοποιήθηκε εισαγωγή του Μ.Σ.Κ.Κ. : C02 στις κινήσεις "),
                           kA + u8(" : Πραγματοποιήθηκε εισαγωγή του Μ.Σ.Κ.Κ. : C20 στις κινήσεις "), total(4), QString()}));
    EXPECT_EQ(data.lines(kA, 1), (QStringList{u8("1,000/C01"), u8("0,000/"), u8("20,004/C20"), u8("21,000/")}));
    EXPECT_EQ(data.lines(kA, 2), (QStringList{u8("2,000/C02"), u8("1,001/C01")}));
}

TEST(MskkRepair, TheHiddenItemsRunAToolAndShowItsLog) {
    test::DataRoot root;
    RepairData data(root);
    data.company(kB, {{"4214", 1}}, {{1.0}});
    data.company(kA, {}, {});
    data.oldList("4214", 1.0);
    data.currentList("4214", 1.0, 1.0);
    root.createCompany(kA);  // open, as the main window has it
    root.session().CurrentCompany.CompanyName = u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ");
    root.signIn(QStringLiteral("I"));
    StartupHooks hooks;
    installToolsHooks(hooks);
    TfiMain m(hooks);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    int opens = 0;
    m.setCommandHandler(QStringLiteral("acOpenCompany"), [&opens] { ++opens; });
    struct Item {
        const char* name;
        const char* caption;
        const char* log;
        bool closesCompany;  // the first tool finds the company open
        bool results;        // a results window, else "nothing to correct"
    };
    for (const Item& i : {Item{"miDekMSKK", "Διόρθωση Δεκαδικών ΜΣΚΚ στις κινήσεις", "ProblemWithMSKK.txt", true, true},
                          Item{"miChangeMSKK", "Αλλαγή συντελεστών Μ.Σ.Κ.Κ. ", "AllagiMSKK.txt", false, false},
                          Item{"miUpdateMSKKToKin", "Ενημέρωση Κωδικών ΜΣΚΚ στις κινήσεις", "AllagiMSKKCode.txt", false, false}}) {
        SCOPED_TRACE(i.name);
        QAction* a = m.action(QString::fromLatin1(i.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), u8(i.caption));
        EXPECT_FALSE(a->isVisible());
        test::dialogs().reset();
        QString shown;
        if (i.results)
            test::dialogs().modals.enqueue([&](QDialog& d) {
                EXPECT_EQ(d.objectName(), QStringLiteral("fiMSKKResults"));
                EXPECT_EQ(d.windowTitle(), u8("Αποτελέσματα Αλλαγής Μ.Σ.Κ.Κ."));
                shown = static_cast<TfiMSKKResults&>(d).mmMSKKResults->toPlainText();
                // Shown as for a user: it takes the activation until it closes.
                d.show();
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                d.hide();
                return int(QDialog::Accepted);
            });
        m.runCommand(QString::fromLatin1(i.name));
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        QStringList said;
        if (i.closesCompany) said << companyClosedForToolMessage(u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
        if (!i.results) said << nothingToCorrectMessage();
        EXPECT_EQ(test::dialogs().messages, said);
        // The company was closed first.
        EXPECT_TRUE(root.session().CurrentCompany.AFM.isEmpty());
        QFile log(root.path() + u'/' + QString::fromLatin1(i.log));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(log.readAll());
        if (i.results) {
            EXPECT_EQ(test::str(shown), test::str(written));
            EXPECT_EQ(test::str(shown), test::str(changedLines(kB, 1) + u'\n'));
        } else {
            EXPECT_EQ(written, QString());
        }
        // The main window has the focus back: its keys work at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &m; }, 2000));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const int before = opens;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        EXPECT_EQ(opens, before + 1);
    }
    // A failure ends the tool with its message and no results window.
    data.db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES ('094014299', 'x')"));
    test::dialogs().reset();
    m.runCommand(QStringLiteral("miChangeMSKK"));
    ASSERT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_TRUE(test::dialogs().messages[0].contains(QStringLiteral("094014299")));
}
