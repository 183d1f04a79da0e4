// A VAT rate, an activity's sales coefficient and a special tax's rate as an older version or
// another program stored them, planted by SQL in each stored form (a text that is no number, an
// empty text, nothing, a number, a number beyond the largest amount), met by the entry window as
// the clerk works it from the main window: no line and no tax is ever worked out at such a value as
// 0. The account or activity picked is refused by name and the line keeps what it held; a
// scenario's lines that need such a value are left out and named; a special tax borne by lines it
// cannot be worked out for keeps its amount and the save names it. A number the reading takes works
// as always.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/GreekFormat.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "reference/entrypickers/TfiMSKK.h"
#include "reference/scenarios/ScenarioWindows.h"
#include "reference/scenarios/Scenarios.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::StoredForm;
using test::str;
using test::u8;

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

// The document's date as header() types it, and the rate set in force then.
const QString kDocumentDate = QStringLiteral("2024/03/30");

// The rate part of the code of an account whose rate is stored in the form: a number as the codes
// write it, any other as it stands.
QString rateCode(const StoredForm& f) {
    if (!f.number) return u8(f.shown);
    return test::beyondLimit(f) ? QStringLiteral("1000000000000") : QStringLiteral("12,5");
}

// The normal rate of the mainland (regime 1, class 1) in the set in force at the document's date,
// planted in the form; what the reading says of it.
QString plantRate(EntryDesk& d, const StoredForm& f) {
    Database& db = d.co.db();
    if (test::isNull(f)) test::allowNulls(db, QStringLiteral("FpaValues"), Scope::Shared);
    const QString set = vatRateSetAt(db, kDocumentDate);
    db.exec(QStringLiteral("UPDATE %1 SET Value = %2 WHERE FPADate = ? AND FPAType = 1 AND FPAKat = 1")
                .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues")), QLatin1String(f.sql)),
            {set});
    const QString name = u8("Ο συντελεστής ΦΠΑ (καθεστώς 1, κατηγορία 1) των συντελεστών σε ισχύ έως ") + FlipDateOrder(set);
    return test::unreadAmount(name.toUtf8().constData(), f);
}

// The company's activities: 47.11 at 0,5, and `planted` whose sales coefficient is stored in the form.
void activities(EntryDesk& d, const char* planted, const StoredForm& f) {
    Database& db = d.co.db();
    const QString mskk = db.qualified(Scope::Company, QStringLiteral("Mskk"));
    if (test::isNull(f)) test::allowNulls(db, QStringLiteral("Mskk"), Scope::Company);
    db.exec(QStringLiteral("INSERT INTO %1 (F2, Descr, F5) VALUES ('47.11', ?, 0.5)").arg(mskk), {u8("ΛΙΑΝΙΚΟ")});
    db.exec(QStringLiteral("INSERT INTO %1 (F2, Descr, F5) VALUES (?, ?, %2)").arg(mskk, QLatin1String(f.sql)),
            {QString::fromLatin1(planted), u8("ΧΟΝΔΡΙΚΟ")});
}
QString unreadCoefficient(const char* code, const StoredForm& f) {
    return test::unreadAmount((std::string("Ο συντελεστής Μ.Σ.Κ.Κ. πωλήσεων της δραστηριότητας ") + code).c_str(), f);
}

// A stored line of document aa, its columns as SQL quotes them.
QStringList storedLine(EntryDesk& d, int aa, int n, const char* columns) {
    QStringList out;
    for (const QVariant& v : d.co.db()
                                 .select(QStringLiteral("SELECT %1 FROM %2 WHERE ParAA = ? AND KinisiNbr = ?")
                                             .arg(QLatin1String(columns), d.co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                                         {aa, n})
                                 .value(0))
        out << v.toString();
    return out;
}

// A number as SQL gives it back (12.5, 1e12 as 1000000000000.0).
QString asStored(double x) { return QVariant(x).toString(); }

// The activity picker's next showing answered with the activity of the code.
void answerActivityPicker(const char* code) {
    dlg().modals.enqueue([code](QDialog& d) {
        auto& p = dynamic_cast<entrypickers::TfiMSKK&>(d);
        for (int r = 1; r < p.dbgMSKK->rowCount(); ++r)
            if (p.dbgMSKK->cell(1, r) == QLatin1String(code)) p.dbgMSKK->setRow(r);
        EXPECT_EQ(p.dbgMSKK->cell(1, p.dbgMSKK->row()), QLatin1String(code));
        QTest::keyClick(p.dbgMSKK, Qt::Key_Return);
        return p.result();
    });
}

// The shared-scenario picker's next showing answered with the scenario of the name.
void answerScenarioPicker(const QString& name) {
    dlg().modals.enqueue([name](QDialog& d) {
        auto& p = dynamic_cast<scenarios::TScenarioPicker&>(d);
        for (int r = 1; r < p.dbgEntypa->rowCount(); ++r)
            if (p.dbgEntypa->cell(0, r) == name) p.dbgEntypa->setRow(r);
        EXPECT_EQ(p.chosen()->Descr, name);
        return int(QDialog::Accepted);
    });
}

// "code/activity" of every line that holds an account.
QStringList lines(TfiTimologia* w) {
    QStringList r;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = w->L[size_t(n)];
        if (l.edLogCode->text().isEmpty()) continue;
        r << l.edLogCode->text() + (l.edMSKKCode->text().isEmpty() ? QString() : QLatin1Char('/') + l.edMSKKCode->text());
    }
    return r;
}

// ---- The account picker -----------------------------------------------------------------------------

// Line 1 holds 70.00.000 with a net of 8; F3 in its account field then picks 70.00.x, whose rate is
// planted: a rate the reading refuses is named with the account and the line, the line keeps its
// account and its amounts, the focus in its account field, and F2 stores the line as it was; a
// number read gives the line its VAT at that rate, and F2 stores both.
TEST(EntryStoredRates, TheAccountPickerRefusesAnAccountWhoseVatRateTheReadingRefuses) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const QString unread = plantRate(d, form);
        d.fill(w->edParCat, u8("ΤΠ"));
        d.header(QStringLiteral("17"), true);
        d.pickAccount(1, QStringLiteral("70.00.000"));
        d.net(1, QStringLiteral("8"));
        dlg().reset();
        const QString code = QStringLiteral("70.00.") + rateCode(form);
        d.pickAccount(1, code);
        const LineControls& l = w->L[1];
        if (!form.number) {
            EXPECT_EQ(str(joined(dlg().messages)), str(unread + u8(" Ο λογαριασμός ") + code +
                                                       u8(" δεν μπαίνει στη γραμμή 1, γιατί ο ΦΠΑ της δεν υπολογίζεται με "
                                                          "αυτόν τον συντελεστή.")));
            EXPECT_EQ(l.edLogCode->text(), QStringLiteral("70.00.000"));
            EXPECT_EQ(l.edKathariAxia->text(), QStringLiteral("8,00"));
            EXPECT_EQ(l.edAxiaFPA->text(), QString());
            EXPECT_EQ(QApplication::focusWidget(), l.edLogCode);
        } else {
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            EXPECT_EQ(l.edLogCode->text(), code);
            EXPECT_EQ(l.edAxiaFPA->text(), greek::formatFixed(documents::lines::fromNet(test::numberOf(form), 8).vat, 2, true));
        }
        dlg().reset();
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        const double vat = form.number ? documents::lines::fromNet(test::numberOf(form), 8).vat : 0;
        EXPECT_EQ(storedLine(d, aa, 1, "LogCode, FPAValue, KathariAxia, AxiaFPA"),
                  (QStringList{form.number ? code : QStringLiteral("70.00.000"), asStored(form.number ? test::numberOf(form) : 0),
                               QStringLiteral("8"), asStored(vat)}));
    }
}

// ---- The activity picker ----------------------------------------------------------------------------

// Line 1 (70.00.024, a net of 8) takes activity 47.11 by F3 in its activity field, then 56.10,
// whose sales coefficient is planted: one the reading refuses is named with the line, which keeps
// 47.11 and its coefficient, and F2 stores them; a number read is the line's coefficient.
TEST(EntryStoredRates, TheActivityPickerRefusesACoefficientTheReadingRefuses) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        activities(d, "56.10", form);
        d.fill(w->edParCat, u8("ΤΠ"));
        d.header(QStringLiteral("17"), true);
        d.pickAccount(1, QStringLiteral("70.00.024"));
        d.net(1, QStringLiteral("8"));
        const LineControls& l = w->L[1];
        for (const char* code : {"47.11", "56.10"}) {
            dlg().reset();
            answerActivityPicker(code);
            l.edMSKKCode->setFocus(Qt::TabFocusReason);
            test::press(l.edMSKKCode, Qt::Key_F3);
            EXPECT_TRUE(dlg().modals.isEmpty());
        }
        if (!form.number) {
            EXPECT_EQ(str(joined(dlg().messages)),
                      str(unreadCoefficient("56.10", form) + u8(" Η δραστηριότητα δεν μπαίνει στη γραμμή 1.")));
            EXPECT_EQ(l.edMSKKCode->text(), QStringLiteral("47.11"));
        } else {
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            EXPECT_EQ(l.edMSKKCode->text(), QStringLiteral("56.10"));
        }
        dlg().reset();
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        EXPECT_EQ(storedLine(d, aa, 1, "MSKKCode, MSKK"),
                  form.number ? (QStringList{QStringLiteral("56.10"), asStored(test::numberOf(form))})
                              : (QStringList{QStringLiteral("47.11"), QStringLiteral("0.5")}));
    }
}

// ---- A scenario -------------------------------------------------------------------------------------

// The shared scenario «ΑΝΑ ΚΑΔ» of ΤΠ, split by activity, for 70.00 at the normal rate (planted)
// and at the reduced one, over the activities 47.11 and 46.19 (its coefficient planted), taken by
// F3 in the scenario field: the lines that need a rate or a coefficient the reading refuses are
// left out and named once each in one notice, the others made; a number read makes every line.
// F2 then stores line 1 with its rate and coefficient.
TEST(EntryStoredRates, AScenarioLeavesOutTheLinesThatNeedAValueTheReadingRefuses) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const QString unread = plantRate(d, form);
        activities(d, "46.19", form);
        scenarios::ScenarioRec s;
        s.ParCatCode = u8("ΤΠ");
        s.Descr = u8("ΑΝΑ ΚΑΔ");
        s.WithMSKK = true;
        ASSERT_TRUE(scenarios::insertScenario(d.co.db(), scenarios::Kind::Shared, s).ok);
        for (const int kat : {1, 2}) {
            scenarios::ScenarioAccount a;
            a.ParCatCode = s.ParCatCode;
            a.Descr = s.Descr;
            a.LogType = 1;
            a.LogPrimeLog = QStringLiteral("70");
            a.LogSecLog = QStringLiteral("00");
            a.LogFPAType = 1;
            a.LogFPAKat = kat;
            ASSERT_TRUE(scenarios::addAccount(d.co.db(), scenarios::Kind::Shared, a).ok);
        }
        d.fill(w->edParCat, u8("ΤΠ"));
        d.header(QStringLiteral("17"), true);
        dlg().reset();
        answerScenarioPicker(s.Descr);
        w->edSenario->setFocus(Qt::TabFocusReason);
        test::press(w->edSenario, Qt::Key_F3);
        EXPECT_TRUE(dlg().modals.isEmpty());
        const QString code = QStringLiteral("70.00.") + rateCode(form);
        if (!form.number) {
            EXPECT_EQ(lines(w), QStringList{QStringLiteral("70.00.013/47.11")});
            EXPECT_EQ(str(joined(dlg().messages)),
                      str(u8("Οι παρακάτω γραμμές του σεναρίου δεν συμπληρώθηκαν, γιατί ο συντελεστής που χρειάζονται δεν "
                             "διαβάζεται ως αριθμός:\n") +
                          code + QStringLiteral(": ") + unread + u'\n' + unreadCoefficient("46.19", form)));
        } else {
            EXPECT_EQ(lines(w), (QStringList{code + QStringLiteral("/47.11"), code + QStringLiteral("/46.19"),
                                             QStringLiteral("70.00.013/47.11"), QStringLiteral("70.00.013/46.19")}));
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        }
        d.net(1, QStringLiteral("8"));
        dlg().reset();
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        EXPECT_EQ(storedLine(d, aa, 1, "LogCode, FPAValue, MSKKCode, MSKK"),
                  form.number ? (QStringList{code, asStored(test::numberOf(form)), QStringLiteral("47.11"), QStringLiteral("0.5")})
                              : (QStringList{QStringLiteral("70.00.013"), QStringLiteral("13"), QStringLiteral("47.11"),
                                             QStringLiteral("0.5")}));
    }
}

// ---- A special tax ----------------------------------------------------------------------------------

const char* const kTax = "ΠΑΡΑΚΡΑΤΗΣΗ ΑΜΟΙΒΩΝ";

// The shared scenario «ΜΕ ΦΟΡΟ» of ΤΠ: 70.00.024 bearing the special tax kTax (type 1, 20 %).
void taxScenario(EntryDesk& d) {
    Database& db = d.co.db();
    db.exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, ForosCalcType, IsActive, EidosForoyMyData, KatForoyMyData) "
                           "VALUES (?, 20, 1, 0, 0, 0)")
                .arg(db.qualified(Scope::Shared, QStringLiteral("EForoi"))),
            {u8(kTax)});
    scenarios::ScenarioRec s;
    s.ParCatCode = u8("ΤΠ");
    s.Descr = u8("ΜΕ ΦΟΡΟ");
    s.EForosDescr = u8(kTax);
    ASSERT_TRUE(scenarios::insertScenario(db, scenarios::Kind::Shared, s).ok);
    scenarios::ScenarioAccount a;
    a.ParCatCode = s.ParCatCode;
    a.Descr = s.Descr;
    a.LogType = 1;
    a.LogPrimeLog = QStringLiteral("70");
    a.LogSecLog = QStringLiteral("00");
    a.LogFPAType = 1;
    a.LogFPAKat = 1;
    a.CalcEForo = 1;
    ASSERT_TRUE(scenarios::addAccount(db, scenarios::Kind::Shared, a).ok);
}

void plantTaxRate(EntryDesk& d, const StoredForm& f) {
    Database& db = d.co.db();
    if (test::isNull(f)) test::allowNulls(db, QStringLiteral("EForoi"), Scope::Shared);
    db.exec(QStringLiteral("UPDATE %1 SET ForosPososto = %2 WHERE ForosDescr = ?")
                .arg(db.qualified(Scope::Shared, QStringLiteral("EForoi")), QLatin1String(f.sql)),
            {u8(kTax)});
}

QString taxRefusal(const StoredForm& f) {
    return test::unreadAmount((std::string("Το ποσοστό του ειδικού φόρου «") + kTax + "»").c_str(), f) +
           u8(" Το ποσό του φόρου δεν υπολογίζεται για τις γραμμές που τον φέρουν, και το παραστατικό δεν αποθηκεύεται.");
}

// The document's net and special tax as stored, as SQL gives them back.
QStringList storedTax(EntryDesk& d, int aa) {
    QStringList out;
    for (const QVariant& v : d.co.db()
                                 .select(QStringLiteral("SELECT KathariAxia, EForosDescr, EForosPoso FROM %1 WHERE AA = ?")
                                             .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                         {aa})
                                 .value(0))
        out << v.toString();
    return out;
}

// Document aa opened in the entry window through its button «Προβολή Καταχωρήσεων»: its row
// chosen in the list, Enter.
void openFromTheList(EntryDesk& d, int aa) {
    dlg().modals.enqueue([aa](QDialog& dialog) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
        RowGrid* g = list.sgParastatika;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(documents::gridcol::AA, r) == QString::number(aa)) g->setRow(r);
        test::press(g, Qt::Key_Return);
        return dialog.result();
    });
    d.click(d.w->btOpenParastatiko);
}

// The scenario «ΜΕ ΦΟΡΟ» taken by F3 in the scenario field and its line's net typed.
void typeTaxedSale(EntryDesk& d, const QString& net) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΠ"));
    d.header(QStringLiteral("17"), true);
    answerScenarioPicker(u8("ΜΕ ΦΟΡΟ"));
    w->edSenario->setFocus(Qt::TabFocusReason);
    test::press(w->edSenario, Qt::Key_F3);
    d.net(1, net);
}

// The tax's rate planted before a new document is typed with a net of 8: a rate the reading
// refuses leaves the tax unworked (its amount shows nothing) and F2 names it, nothing stored, the
// document still on screen; a number read is worked out and stored.
TEST(EntryStoredRates, ANewDocumentsSpecialTaxAtARateTheReadingRefusesIsNamedBySave) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        taxScenario(d);
        plantTaxRate(d, form);
        dlg().reset();
        typeTaxedSale(d, QStringLiteral("8"));
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        const double tax = form.number ? 8 * test::numberOf(form) / 100 : 0;
        EXPECT_EQ(d.w->edEForosPoso->text(), form.number ? greek::formatFixed(tax, 2, true) : QString());
        const int aa = d.save();
        if (!form.number) {
            EXPECT_EQ(aa, 0);
            EXPECT_EQ(str(joined(dlg().messages)), str(taxRefusal(form)));
            EXPECT_EQ(d.lastAA(), 0);
            EXPECT_EQ(d.w->L[1].edKathariAxia->text(), QStringLiteral("8,00"));
        } else {
            ASSERT_NE(aa, 0) << str(joined(dlg().messages));
            EXPECT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("8"), u8(kTax), asStored(tax)}));
        }
    }
}

// A document stored with the tax at 20 % (a net of 8, a tax of 1,60), its rate then planted, opened
// from «Προβολή Καταχωρήσεων» and saved again: with its lines as stored it keeps its tax as stored;
// with its line's net changed to 4, a rate the reading refuses is named and the stored document
// is left as it was, while a number read gives the tax anew.
TEST(EntryStoredRates, AStoredDocumentsSpecialTaxAtARateTheReadingRefusesIsKeptOrNamed) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        for (const bool netChanged : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (netChanged ? ", the net changed" : ", the number changed"));
            EntryDesk d;
            taxScenario(d);
            typeTaxedSale(d, QStringLiteral("8"));
            dlg().reset();
            const int aa = d.save();
            ASSERT_NE(aa, 0) << str(joined(dlg().messages));
            ASSERT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("8"), u8(kTax), QStringLiteral("1.6")}));
            plantTaxRate(d, form);

            openFromTheList(d, aa);
            EXPECT_TRUE(dlg().modals.isEmpty());
            ASSERT_EQ(d.w->edParAA->text(), QString::number(aa));
            EXPECT_EQ(d.w->edEForosPoso->text(), QStringLiteral("1,60"));
            if (netChanged) {
                d.net(1, QStringLiteral("4"));
            } else {
                d.fill(d.w->edParNbr, QStringLiteral("18"));
            }
            dlg().reset();
            d.main->runCommand(QStringLiteral("acSave"));
            const QString number = d.co.db()
                                       .scalar(QStringLiteral("SELECT ParNbr FROM %1 WHERE AA = ?")
                                                   .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                               {aa})
                                       .toString();
            if (netChanged && !form.number) {
                EXPECT_EQ(str(joined(dlg().messages)), str(taxRefusal(form)));
                EXPECT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("8"), u8(kTax), QStringLiteral("1.6")}));
                EXPECT_EQ(d.w->edParAA->text(), QString::number(aa));  // still on screen
            } else if (netChanged) {
                EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
                EXPECT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("4"), u8(kTax), asStored(4 * test::numberOf(form) / 100)}));
            } else {
                EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
                EXPECT_EQ(number, QStringLiteral("18"));
                EXPECT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("8"), u8(kTax), QStringLiteral("1.6")}));
            }
        }
    }
}


// A document stored with the tax at 20 % (1,60 on a net of 8), its tax's amount then planted in each
// form the reading refuses, opened from «Προβολή Καταχωρήσεων»: the amount is shown as it stands,
// and a save that changes only the number keeps it as stored; the line's net changed, the tax is
// worked out anew and stored.
TEST(EntryStoredRates, AStoredDocumentsSpecialTaxAmountTheReadingRefusesIsShownAndKeptUntilTheLinesGiveItAnew) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        if (form.number) continue;
        SCOPED_TRACE(form.name);
        EntryDesk d;
        taxScenario(d);
        typeTaxedSale(d, QStringLiteral("8"));
        dlg().reset();
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        Database& db = d.co.db();
        if (test::isNull(form)) test::allowNulls(db, QStringLiteral("Parastat"), Scope::Year);
        db.exec(QStringLiteral("UPDATE %1 SET EForosPoso = %2 WHERE AA = ?")
                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), QLatin1String(form.sql)),
                {aa});
        const QStringList planted = storedTax(d, aa);
        openFromTheList(d, aa);
        ASSERT_EQ(d.w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(d.w->edEForosPoso->text()), form.shown);
        d.fill(d.w->edParNbr, QStringLiteral("18"));
        dlg().reset();
        d.main->runCommand(QStringLiteral("acSave"));
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        const auto quoted = [&] {
            return db.scalar(QStringLiteral("SELECT quote(EForosPoso) || ParNbr FROM %1 WHERE AA = ?")
                                 .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                             {aa})
                .toString();
        };
        // Byte for byte, its type too.
        EXPECT_EQ(str(quoted()), str(QString::fromLatin1(form.sql) + QStringLiteral("18")));
        EXPECT_EQ(storedTax(d, aa), planted);
        openFromTheList(d, aa);
        ASSERT_EQ(d.w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(d.w->edEForosPoso->text()), form.shown);
        d.net(1, QStringLiteral("4"));
        EXPECT_EQ(d.w->edEForosPoso->text(), QStringLiteral("0,80"));
        dlg().reset();
        d.main->runCommand(QStringLiteral("acSave"));
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        EXPECT_EQ(storedTax(d, aa), (QStringList{QStringLiteral("4"), u8(kTax), QStringLiteral("0.8")}));
    }
}

}  // namespace
}  // namespace vlt
