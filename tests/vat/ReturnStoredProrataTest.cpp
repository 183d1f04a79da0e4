// The fiscal year's pro-rata as an older version or another program stored it, planted by SQL in
// each stored form (a text that is no number, an empty text, nothing, a number) and read into the
// session as the change of fiscal year reads it, met by a new periodic return of a quarter whose
// books route an amount to 377, opened from the menu as the clerk opens it: 411 (377 by the
// pro-rata) is never worked out of a pro-rata the reading refuses as 0. It stays as it is (as the
// clerk types it), the window names the pro-rata once, and the save stores 411 as shown; a number
// read works 411 out as always. A quarter with nothing in 377 names nothing.
#include "ReturnKeys.h"
#include "RoutedReturns.h"
#include "core/DataModule.h"
#include "core/companies/CompanyStore.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"

namespace vlt::vat {
namespace routed_amounts_test {
namespace {

using test_keys::typeBox;

using test::str;

// What the window says of the pro-rata the reading refuses.
QString unreadProrata(const test::StoredForm& form) {
    return test::unreadAmount("Το pro-rata της χρήσης", form) +
           u8(" Ο κωδικός 411 δεν υπολογίζεται από αυτό και μένει όπως είναι. Πληκτρολογήστε το pro-rata ξανά στη "
              "«Μεταβολή Χρήσης» (Μεταβολή Στοιχείων Εταιρείας, «Περίοδοι Χρήσης - Υποκαταστήματα - Δραστηριότητες») "
              "και ανοίξτε ξανά τη δήλωση.");
}

class StoredProrata : public CountedRoutes {
protected:
    // The fiscal year's pro-rata planted in the form's SQL, then the fiscal year made the active
    // one again, as the change of fiscal year does: the session reads it from the row.
    void plantProrata(const test::StoredForm& form) {
        Database& db = co->db();
        if (test::isNull(form)) test::allowNulls(db, QStringLiteral("Xrisi"), Scope::Company);
        db.exec(QStringLiteral("UPDATE %1 SET Prorata = %2 WHERE AA = 1")
                    .arg(db.qualified(Scope::Company, QStringLiteral("Xrisi")), QLatin1String(form.sql)));
        Table& x = dmTables().tbl(QStringLiteral("tblXrisi"));
        x.open();
        ASSERT_TRUE(x.locate({Cond{QStringLiteral("AA"), Cond::Eq, 1}}));
        switchFiscalYear(x);
        ASSERT_EQ(co->session().CurrentCompany.CurrentXrisiCode, 1);
    }

    // The new initial return of the kind's quarter through its command and chooser, the main
    // window shown; null when it does not open.
    TReturnForm* openReturn(const ReturnKind& k) {
        main->show();
        if (!QTest::qWaitForWindowActive(main.get())) return nullptr;
        dialogs().reset();
        dialogs().modals.enqueue([&k](QDialog& d) {
            auto& c = dynamic_cast<TReturnChooser&>(d);
            c.selectPeriod(k.quarter - 1);
            c.btFirstDilosi->click();
            return d.result();
        });
        main->runCommand(QString::fromLatin1(k.command));
        return qobject_cast<TReturnForm*>(main->activeMdiChild());
    }

    // 411 of the return saved by the clerk («Αποθήκευση») and read back from the file.
    std::optional<double> stored411(TReturnForm& f) {
        dialogs().reset();
        if (!f.miSaveClick()) return std::nullopt;
        const std::optional<ReturnKey> key = lastReturn(co->db(), f.record().layout());
        ReturnRecord rec(f.record().layout());
        if (!key || !loadReturn(co->db(), rec, key->AA)) return std::nullopt;
        return rec.Amounts(411);
    }

    void closeReturns() {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<TReturnForm*>(sub->widget())) w->Modified = false;
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A quarter of the F2 layouts from 2015/04 and of the F3 and the older F2: a sale of 1.000,00 at
// the normal rate r, an expense (64.00) of 100,00 at r and a tax-only line of 500,00 + 120,00 on
// 08.00 routed to 377 "+" (of neither book), or the sale alone (377 stays 0). With 377 = r +
// 500,00 and a pro-rata read of 12,50 %, 411 = 377 × 12,5 ÷ 100. A pro-rata the reading refuses
// leaves 411 at 0 on the new return, named once; the clerk's 65,50 typed into 411 stays through
// the return's recalculation and is stored. A number beyond the largest amount is a number read
// as any other and is left out here: the figures it makes pass the amount limit.
TEST_F(StoredProrata, AReturnNeverWorks411OutOfAProrataTheReadingRefuses) {
    const ReturnKind* const kinds[] = {&kF2_2015, &kF2_2015_New, &kF2_2016_Q3, &kF2_2024_Q1, &kF3_2024, &kF2Older};
    for (const ReturnKind* k : kinds) {
        for (const test::StoredForm& form : test::kStoredFormsWithNull) {
            if (test::beyondLimit(form)) continue;
            for (const bool routed : {true, false}) {
                SCOPED_TRACE(std::string(k->name) + ", the pro-rata " + form.name + (routed ? "" : ", nothing routed to 377"));
                company(*k);
                makeAccount("377", false, nullptr, false, 0);
                const double r = normalRate(k->year);
                enter(day(*k, 2), 1, test::kF2GreekAfm, 1, "70", 1, 1000, 10 * r, r);
                if (routed) {
                    enter(day(*k, 5), 2, test::kF2GreekAfm, 2, "64", 1, 100, r, r);
                    enterLines(*k, {{QuarterLine::Made0800, 500, 120}});
                }
                plantProrata(form);
                TReturnForm* f = openReturn(*k);
                ASSERT_NE(f, nullptr) << str(dialogs().messages.join(u'|'));
                const QString said = dialogs().messages.join(u'|');
                const double box377 = f->record().Amounts(377);
                EXPECT_DOUBLE_EQ(box377, routed ? r + 500 : 0);
                if (form.number || !routed) {
                    EXPECT_EQ(str(said), "");
                    EXPECT_DOUBLE_EQ(f->amountEdit(411)->Value(), RoundCents(box377 * test::numberOf(form) / 100));
                    EXPECT_EQ(stored411(*f), RoundCents(box377 * test::numberOf(form) / 100));
                } else {
                    EXPECT_EQ(str(said), str(unreadProrata(form)));
                    EXPECT_DOUBLE_EQ(f->amountEdit(411)->Value(), 0);
                    dialogs().reset();
                    typeBox(*f, 411, QStringLiteral("65,50"));
                    f->headerEdit(QStringLiteral("edAfm"))->setFocus(Qt::TabFocusReason);  // out of the boxes
                    EXPECT_EQ(str(dialogs().messages.join(u'|')), "");  // named once
                    EXPECT_EQ(f->amountEdit(411)->text(), QStringLiteral("65,50"));
                    EXPECT_EQ(stored411(*f), 65.5);
                }
                closeReturns();
            }
        }
    }
}

}  // namespace
}  // namespace routed_amounts_test
}  // namespace vlt::vat
