// A VAT rate of the rate table as an older version or another program stored it, planted by SQL in
// each stored form (a text that is no number, an empty text, nothing, a number, a number beyond
// the largest amount), met by a new periodic return opened from the menu as the clerk opens it:
// no VAT box is worked out at such a rate as 0. The box the rate gives stays as the clerk typed it,
// the window names the rate once, and the save stores the box as shown; a number read works the
// box out as always.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "F2Fixture.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnForm.h"
#include "ReturnKeys.h"
#include "vat/ReturnPrintouts.h"
#include "vat/ReturnRecords.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2_2015.h"
#include "vat/VatHooks.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"

namespace vlt::vat {
namespace {

using test_keys::quarters;
using test_keys::typeBox;
using test::StoredForm;
using test::dialogs;
using test::str;
using test::u8;

// The normal mainland rate of the rate set in force on the date planted in the form.
void plantNormalRate(Database& db, const QString& date, const StoredForm& form) {
    if (test::isNull(form)) test::allowNulls(db, QStringLiteral("FpaValues"), Scope::Shared);
    db.exec(QStringLiteral("UPDATE %1 SET Value = %2 WHERE FPADate = ? AND FPAType = 1 AND FPAKat = 1")
                .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues")), QLatin1String(form.sql)),
            {vatRateSetAt(db, date)});
}

// The return's chooser, at its next showing: the third period, «Αρχική Δήλωση».
void chooseTheFirstReturnOfQuarter3() {
    dialogs().modals.enqueue([](QDialog& d) {
        auto& c = dynamic_cast<TReturnChooser&>(d);
        c.selectPeriod(2);
        c.btFirstDilosi->click();
        return d.result();
    });
}


// The new initial return of quarter 3 (the chooser's third period, «Αρχική Δήλωση») of each window
// whose calculation takes the normal mainland rate into box 333 from box 303: the F2 of 2024, the
// F3 of 2024, the older F2 of 2010. The rate in force at the quarter's start is planted; the clerk
// types 8 into 303 and 77 into 333. A rate the reading refuses leaves 333 at 77, and one notice
// names it however often the return is worked out again; F2 stores 303 and 333 as shown. A
// number read gives 333 its VAT at that rate.
TEST(ReturnStoredRates, AVatBoxIsNeverWorkedOutAtARateTheReadingRefuses) {
    const struct {
        const char* command;
        int year;
        const Layout& layout;
    } windows[] = {{"acF2", 2024, f2Layout()}, {"acF3", 2024, f3Layout()}, {"acF2", 2010, f2Layout()}};
    for (const auto& window : windows) {
        for (const StoredForm& form : test::kStoredFormsWithNull) {
            SCOPED_TRACE(std::string(window.command) + " of " + std::to_string(window.year) + ", " + form.name);
            test::F2Company co(window.year);
            Database& db = co.db();
            quarters(db, window.year);
            const QString set = vatRateSetAt(db, QStringLiteral("%1/07/01").arg(window.year));
            plantNormalRate(db, set, form);
            StartupHooks hooks;
            installStartupHooks(hooks);
            TfiMain main(hooks);
            main.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            dialogs().reset();
            chooseTheFirstReturnOfQuarter3();
            main.runCommand(QString::fromLatin1(window.command));
            auto* f = qobject_cast<TReturnForm*>(main.activeMdiChild());
            ASSERT_NE(f, nullptr) << str(dialogs().messages.join(u'|'));
            typeBox(*f, 303, QStringLiteral("8"));
            typeBox(*f, 333, QStringLiteral("77"));
            typeBox(*f, 303, QStringLiteral("8"));
            f->headerEdit(QStringLiteral("edAfm"))->setFocus(Qt::TabFocusReason);  // out of the boxes
            if (!form.number) {
                const QString name = u8("Ο συντελεστής ΦΠΑ (καθεστώς 1, κατηγορία 1) των συντελεστών σε ισχύ έως ") + FlipDateOrder(set);
                EXPECT_EQ(str(dialogs().messages.join(u'|')),
                          str(u8("Συντελεστές ΦΠΑ που δεν διαβάζονται ως αριθμοί: τα ποσά ΦΠΑ της δήλωσης που βγαίνουν από "
                                 "αυτούς δεν υπολογίζονται και μένουν όπως είναι.\n") +
                              test::unreadAmount(name.toUtf8().constData(), form)));
                EXPECT_EQ(f->amountEdit(333)->text(), QStringLiteral("77,00"));
            } else {
                EXPECT_EQ(dialogs().messages, QStringList{}) << str(dialogs().messages.join(u'|'));
                EXPECT_EQ(f->amountEdit(333)->text(), test::beyondLimit(form) ? u8("80.000.000.000,00") : u8("1,00"));
            }
            dialogs().reset();
            main.runCommand(QStringLiteral("acSave"));
            const QList<ReturnKey> stored = returnsOf(db, window.layout, 1, 3);
            ASSERT_EQ(stored.size(), 1) << str(dialogs().messages.join(u'|'));
            ReturnRecord rec(window.layout);
            ASSERT_TRUE(loadReturn(db, rec, stored.first().AA));
            EXPECT_DOUBLE_EQ(rec.Amounts(303), 8);
            EXPECT_DOUBLE_EQ(rec.Amounts(333), form.number ? 8 * test::numberOf(form) / 100 : 77);
            f->Modified = false;
            main.mdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The new initial F2 of quarter 3 of 2024 opened from the menu, the normal mainland rate in force
// at the quarter's end (the date its calculation and its printed page take the rates at) planted:
// the page prints beside 303 the rate as the window holds it, one the reading refuses as it stands,
// never the page's own «23»; the islands' rate as read. The preview, a PDF, shows it so.
TEST(ReturnStoredRates, TheF2PagePrintsARateTheReadingRefusesAsItStands) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        test::F2Company co(2024);
        Database& db = co.db();
        quarters(db, 2024);
        plantNormalRate(db, QStringLiteral("2024/09/30"), form);
        StartupHooks hooks;
        installStartupHooks(hooks);
        TfiMain main(hooks);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        dialogs().reset();
        chooseTheFirstReturnOfQuarter3();
        main.runCommand(QStringLiteral("acF2"));
        auto* f = qobject_cast<TfiF2Periodic*>(main.activeMdiChild());
        ASSERT_NE(f, nullptr) << str(dialogs().messages.join(u'|'));
        const QString printed = form.number ? (test::beyondLimit(form) ? QStringLiteral("1000000000000") : QStringLiteral("12,5"))
                                            : u8(form.shown);
        const QHash<QString, QString> labels =
            TfiEntypoF21Prn_2015_New(f->F2(), co.session().CurrentCompany, LogistisData{}, 0, f->printedRates())
                .FillF21Printout();
        EXPECT_EQ(str(labels.value(QStringLiteral("qrfpa24"))), str(printed));
        EXPECT_EQ(str(labels.value(QStringLiteral("qrfpa17"))), "17");
        if (QByteArray(form.sql) == "'12a,5'" && test::havePdfToText()) {
            test::openedUrls().clear();
            f->miPreviewClick();
            ASSERT_EQ(test::openedUrls().size(), 1);
            const QString text = test::pdfPages(test::openedUrls().first().toLocalFile()).join(QString());
            EXPECT_TRUE(text.contains(QStringLiteral("12a,5"))) << str(text);
        }
        f->Modified = false;
        main.mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace vlt::vat
