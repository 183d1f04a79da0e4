// The list window: its launcher, the quarter buttons, the checks before a run, the overwrite
// question, the choice of writer by list year, and the workbook it offers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

#include "KepyoFixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/MyfList.h"
#include "kepyo/MyfWorkbook.h"
#include "kepyo/TfiCreateDisk.h"
#include "platform/Paths.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

namespace {

const char* const kOverwrite =
    "Το ηλεκτρονικό αρχείό ΜΥΦ για την περίοδο που επιλέξατε υπάρχει ήδη. Θέλετε να γίνει επικάλυψη των στοιχείων;";
const char* const kSaved = "Η αποθήκευση του αρχείου ολοκληρώθηκε με επιτυχία στην τοποθεσία : ";

QString savedQuestion(const QString& year) {
    return u8(kSaved) + QStringLiteral("\"KEPYO/094014201/") + year + QStringLiteral("\".Θελετε να το ανοίξετε για έλεγχο εγγραφών;");
}

struct ListWindow : ::testing::Test {
    void SetUp() override { dialogs().reset(); }

    // A window as its launcher prepares it.
    static std::unique_ptr<TfiCreateDisk> window() {
        auto w = std::make_unique<TfiCreateDisk>();
        w->LoadCompanyFields();
        return w;
    }
    static void period(TfiCreateDisk& w, const char* start, const char* end) {
        w.edStartDate->setDateStr(QString::fromLatin1(start));
        w.edEndDate->setDateStr(QString::fromLatin1(end));
    }
    static QString listFile(const char* year, const char* name = "MYF_APO_MINA_01_EOS_MINA_03.xml") {
        return QDir::current().filePath(QStringLiteral("KEPYO/094014201/%1/%2").arg(QString::fromLatin1(year), QString::fromLatin1(name)));
    }
};

// The first quarter within the fiscal year: that of its calendar year, or of the second calendar
// year of a year from July.
TEST_F(ListWindow, TheLauncherOpensTheFirstQuarterWithinTheFiscalYear) {
    const struct {
        const char* startMonthDay;
        const char* start;
        const char* end;
        int quarter;
        const char* yearEnd = nullptr;  // another end than a year after the start
    } cases[] = {{"01/01", "2015/01/01", "2015/03/31", 0},
                 {"07/01", "2016/01/01", "2016/03/31", 0},
                 // A short first year from May holds no day of the 1st quarter: its first own is the 2nd.
                 {"05/01", "2015/05/01", "2015/06/30", 1, "2015/12/31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMonthDay);
        KepyoCompany k(2015, QString::fromLatin1(c.startMonthDay));
        if (c.yearEnd) k.session().CurrentCompany.XrisiEndDate = QString::fromLatin1(c.yearEnd);
        k.session().CurrentCompany.CompanyName = u8("ΔΟΚΙΜΗ ΑΕ");
        k.session().CurrentCompany.SubmitDoy = u8("Α ΑΘΗΝΩΝ");
        k.session().CurrentCompany.email = QStringLiteral("info@example.gr");
        StartupHooks hooks;
        kepyo::installStartupHooks(hooks);
        TfiMain main(hooks);
        EXPECT_EQ(main.action(QStringLiteral("acKEPYO"))->text(), u8("Καταστάσεις Πελατών - Προμηθευτών (Μ.Υ.Φ.)"));
        dialogs().reset();
        bool shown = false;
        dialogs().modals.enqueue([&](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.objectName(), QStringLiteral("fiCreateDisk"));
            auto& w = dynamic_cast<TfiCreateDisk&>(d);
            EXPECT_EQ(w.edStartDate->DateStr(), QString::fromLatin1(c.start));
            EXPECT_EQ(w.edEndDate->DateStr(), QString::fromLatin1(c.end));
            EXPECT_EQ(w.rgTrimino->ItemIndex(), c.quarter);
            EXPECT_EQ(w.edAFM->text(), QStringLiteral("094014201"));
            EXPECT_EQ(w.edName->text(), u8("ΔΟΚΙΜΗ ΑΕ"));
            EXPECT_EQ(w.edDOY->text(), u8("Α ΑΘΗΝΩΝ"));
            EXPECT_EQ(w.edEmail->text(), QStringLiteral("info@example.gr"));
            EXPECT_FALSE(w.gbDeclarant->isVisibleTo(&w));
            EXPECT_FALSE(w.gbOldLists->isVisibleTo(&w));
            EXPECT_TRUE(w.btNewMYF2014->isVisibleTo(&w));
            return int(QDialog::Rejected);
        });
        main.runCommand(QStringLiteral("acKEPYO"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialogs().messages, QStringList{});
    }
}

// Each quarter button sets the calendar quarter that lies within the active fiscal year, cut to
// the year's days where the year holds only a part of it, empty where it holds none.
TEST_F(ListWindow, EachQuarterSetsItsCalendarQuarterWithinTheFiscalYear) {
    KepyoCompany k(2015, QStringLiteral("07/01"));
    auto w = window();
    // Without a company name the declarant is the surname and first name.
    EXPECT_EQ(w->edName->text(), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
    EXPECT_EQ(w->edStartDate->DateStr(), QStringLiteral("2015/07/01"));
    const struct {
        const char* what;
        const char* yearStart;
        const char* yearEnd;
        const char* quarters[4][2];
    } years[] = {
        {"calendar year", "2024/01/01", "2024/12/31",
         {{"2024/01/01", "2024/03/31"}, {"2024/04/01", "2024/06/30"}, {"2024/07/01", "2024/09/30"}, {"2024/10/01", "2024/12/31"}}},
        {"July to June", "2024/07/01", "2025/06/30",
         {{"2025/01/01", "2025/03/31"}, {"2025/04/01", "2025/06/30"}, {"2024/07/01", "2024/09/30"}, {"2024/10/01", "2024/12/31"}}},
        {"short first year from May", "2024/05/01", "2024/12/31",
         {{"", ""}, {"2024/05/01", "2024/06/30"}, {"2024/07/01", "2024/09/30"}, {"2024/10/01", "2024/12/31"}}},
        {"May to April: the first part of the second quarter", "2024/05/01", "2025/04/30",
         {{"2025/01/01", "2025/03/31"}, {"2024/05/01", "2024/06/30"}, {"2024/07/01", "2024/09/30"}, {"2024/10/01", "2024/12/31"}}},
    };
    for (const auto& y : years) {
        SCOPED_TRACE(y.what);
        k.session().CurrentCompany.XrisiStartDate = QString::fromLatin1(y.yearStart);
        k.session().CurrentCompany.XrisiEndDate = QString::fromLatin1(y.yearEnd);
        for (int q = 3; q >= 0; --q) {
            SCOPED_TRACE(q + 1);
            QTest::mouseClick(w->rgTrimino->button(q), Qt::LeftButton);
            EXPECT_EQ(w->rgTrimino->ItemIndex(), q);
            EXPECT_EQ(w->edStartDate->DateStr(), QString::fromLatin1(y.quarters[q][0]));
            EXPECT_EQ(w->edEndDate->DateStr(), QString::fromLatin1(y.quarters[q][1]));
        }
    }
}

TEST_F(ListWindow, TheStartDateIsCheckedBeforeTheEndDate) {
    KepyoCompany k;
    auto w = window();
    period(*w, "", "");
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία")});
    dialogs().reset();
    period(*w, "2015/01/01", "");
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία")});
    EXPECT_FALSE(QDir(QStringLiteral("KEPYO/094014201")).exists());
}

TEST_F(ListWindow, ARunWritesTheQuartersFileAndOffersItsWorkbook) {
    KepyoCompany k;
    k.goldenQuarter();
    EXPECT_TRUE(QDir(QStringLiteral("KEPYO")).exists());  // a new data root holds it
    paths::setWorkFolder(QDir::current().filePath(QStringLiteral("station")));
    auto w = window();
    period(*w, "2015/01/01", "2015/03/31");
    // The success question answered No: the file, and no workbook.
    dialogs().answers.enqueue(Answer::No);
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{savedQuestion(QStringLiteral("2015"))});
    EXPECT_EQ(w->ListYear, QStringLiteral("2015"));
    EXPECT_EQ(readAll(listFile("2015")), kepyoFile(QStringLiteral("golden/myf2015.xml")));
    EXPECT_TRUE(openedUrls().isEmpty());

    // Again: the overwrite question answered No leaves the file as it was.
    QFile::remove(listFile("2015"));
    QFile f(listFile("2015"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    dialogs().reset();
    dialogs().answers.enqueue(Answer::No);
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8(kOverwrite)});
    EXPECT_EQ(readAll(listFile("2015")), QByteArray("earlier"));

    // Yes to both: the file is replaced and its workbook written and opened.
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().answers.enqueue(Answer::Yes);
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, (QStringList{u8(kOverwrite), savedQuestion(QStringLiteral("2015"))}));
    EXPECT_EQ(readAll(listFile("2015")), kepyoFile(QStringLiteral("golden/myf2015.xml")));
    const QString book = QDir::current().filePath(QStringLiteral("station/094014201_MYF.xlsx"));
    EXPECT_TRUE(QFile::exists(book));
    EXPECT_EQ(openedUrls(), QList<QUrl>{QUrl::fromLocalFile(book)});
}

TEST_F(ListWindow, TheListYearChoosesTheWriter) {
    // Two registers in each year: up to 2014 they form one register with an empty id, from 2015
    // on each its own.
    for (const int year : {2014, 2015}) {
        SCOPED_TRACE(year);
        KepyoCompany k(year);
        const QByteArray y = QByteArray::number(year);
        k.doc(y + "/02/01", "MAL", 1, "", 10, 2.4, "R1");
        k.doc(y + "/02/02", "MAL", 1, "", 20, 4.8, "R2");
        auto w = window();
        period(*w, (y + "/01/01").constData(), (y + "/03/31").constData());
        dialogs().reset();
        dialogs().answers.enqueue(Answer::No);
        w->btNewMYF2014->click();
        EXPECT_EQ(dialogs().messages, QStringList{savedQuestion(QString::number(year))});
        const QByteArray written = readAll(listFile(y.constData()));
        EXPECT_EQ(written.count("<cashregister>"), year == 2014 ? 1 : 2);
        EXPECT_EQ(written.contains("<cashreg_id></cashreg_id>"), year == 2014);
        EXPECT_EQ(written.contains("<cashreg_id>R2</cashreg_id>"), year == 2015);
    }
}

TEST_F(ListWindow, NothingToListSaysSoAndAsksNothingElse) {
    KepyoCompany k;
    k.goldenQuarter();
    auto w = window();
    period(*w, "2015/05/01", "2015/06/30");
    QDir().mkpath(QStringLiteral("KEPYO/094014201/2015"));
    QFile f(listFile("2015", "MYF_APO_MINA_05_EOS_MINA_06.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    dialogs().answers.enqueue(Answer::Yes);
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, (QStringList{u8(kOverwrite), nothingToListMessage()}));
    EXPECT_FALSE(f.exists());
}

TEST_F(ListWindow, FoldersThatCannotBeMadeStopTheRun) {
    KepyoCompany k;
    k.goldenQuarter();
    auto w = window();
    period(*w, "2015/01/01", "2015/03/31");
    // The year's folder is taken by a file.
    QDir().mkpath(QStringLiteral("KEPYO/094014201"));
    QFile year(QStringLiteral("KEPYO/094014201/2015"));
    ASSERT_TRUE(year.open(QIODevice::WriteOnly));
    year.close();
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν μπορεί να δημιουργηθεί το Directory της συγκεκριμένης χρονιάς")});
    // Without "KEPYO" the company's folder is not made.
    ASSERT_TRUE(QDir(QStringLiteral("KEPYO")).removeRecursively());
    dialogs().reset();
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν μπορεί να δημιουργηθεί το Directory της εταιρείας")});
    // A company tax number that is not nine digits stops before any folder is made.
    QDir().mkpath(QStringLiteral("KEPYO"));
    k.session().CurrentCompany.AFM = QStringLiteral("0940142");
    w->edAFM->setText(QStringLiteral("0940142"));
    dialogs().reset();
    w->btNewMYF2014->click();
    EXPECT_EQ(dialogs().messages, QStringList{badCompanyAfmMessage(QStringLiteral("0940142"))});
    EXPECT_TRUE(QDir(QStringLiteral("KEPYO")).isEmpty());
}

TEST_F(ListWindow, EnterMovesToTheNextFieldAndTheRowsOfTheListCategoriesAreShipped) {
    KepyoCompany k;
    auto w = window();
    w->show();
    w->edStartDate->setFocus();
    QApplication::processEvents();
    press(w->edStartDate, Qt::Key_Return);
    EXPECT_TRUE(w->edEndDate->hasFocus());
    press(w->edEndDate, Qt::Key_Up);
    EXPECT_TRUE(w->edStartDate->hasFocus());
    const auto rows = k.db().select(QStringLiteral("SELECT Code FROM %1 ORDER BY Code").arg(k.db().qualified(Scope::Shared, QStringLiteral("KepyoKat"))));
    QStringList codes;
    for (const auto& r : rows) codes << r.value(0).toString();
    EXPECT_TRUE(codes.contains(u8("ΛΙΑΝΙΚΗ")) && codes.contains(u8("ΔΕΚΟ")) && codes.contains(u8("ΙΔΙΩΤΗΣ"))) << str(codes.join(u' '));
}

}  // namespace
