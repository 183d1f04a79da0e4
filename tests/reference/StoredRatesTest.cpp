// Rates as an older version or another program stored them, planted by SQL: a text that is no
// number ("12a,5", "12a", an empty text), nothing (a column rebuilt without NOT NULL), a number, a
// number beyond the largest amount. The special-tax editor and the account editor are opened
// through their commands and worked as a clerk works them: a rate is shown as it stands, never
// as 0 or as the number its first characters make; the save of the tax it was loaded from keeps
// it byte for byte (its SQLite type too) while the clerk leaves it alone, a rate typed over it
// replaces it, and a save that would give it to another row refuses it by name with the focus in
// the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/chart/TfiNewLog.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/eforoi/TfiEForoi.h"
#include "reference/eforoi/TfiSelectEForo.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

namespace vlt::storedrates {
namespace {

using test::str;
using test::showActive;
using test::settle;
using test::u8;

// One stored form of a rate: the SQL that plants it, what a field shows of it, whether the reading
// takes it (a number), and what the account texts write of it.
struct StoredForm {
    const char* name;
    const char* sql;
    const char* shown;
    bool number;
    const char* inCode;  // the rate part of an account's code
};

const StoredForm kForms[] = {
    {"the text 12a,5", "'12a,5'", "12a,5", false, "12a,5"},
    {"the text 12a", "'12a'", "12a", false, "12a"},
    {"an empty text", "''", "", false, ""},
    {"nothing (NULL)", "NULL", "", false, ""},
    {"12,50 as the number 12.5", "12.5", "12,50", true, "12,5"},
    {"a number beyond the largest amount", "1e12", "1.000.000.000.000,00", true, "1000000000000"},
};

bool isNull(const StoredForm& f) { return QByteArray(f.sql) == "NULL"; }

// What the reading refuses, said of the tax's rate.
QString unreadRate(const StoredForm& f) {
    return test::unreadAmount("Το ποσοστό του ειδικού φόρου", test::StoredForm{f.name, f.sql, f.shown, f.number});
}

class StoredRates : public ::testing::Test {
protected:
    test::DataRoot root;
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        test::dialogs().reset();
        root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
        StartupHooks hooks;
        reference::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }
    Database& db() { return root.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString q(const char* table) { return db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    // A value as SQLite holds it: its type and its value as SQL quotes it.
    std::string held(const QString& sql, const QVariantList& binds = {}) { return str(db().scalar(sql, binds).toString()); }
    // Every row of a table, every column as SQL quotes it.
    QStringList image(const char* table) {
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(q(table)))) {
            QStringList cells;
            for (const QVariant& v : r) cells << QString::fromLatin1(v.typeName()) + u':' + v.toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // A column planted in the form's SQL; for NULL the table is rebuilt without NOT NULL first.
    void plant(const char* table, const char* column, const StoredForm& f, const QString& where, const QVariantList& binds) {
        if (isNull(f)) test::allowNulls(db(), QString::fromLatin1(table), Scope::Shared);
        db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(q(table), QLatin1String(column), QLatin1String(f.sql), where),
                  binds);
    }
};

// ---- The special-tax editor -------------------------------------------------------------------------

const char* const kTax = "Δημοτικός Φόρος";

// «Επεξεργασία Ειδικών Φόρων» with a tax no document uses, its rate planted in each form, loaded
// through «Κατάλογος / Ευρετήριο»: the rate is shown as it stands. «Αποθήκευση» after the kind
// alone was changed overwrites the tax (the question answered «Ναι») and keeps the rate byte for
// byte; a rate typed over it replaces it; under another name (a new tax) a rate the reading refuses
// is refused by name, the focus in the rate and nothing written, while a number read is saved.
TEST_F(StoredRates, TheTaxEditorKeepsAStoredRateOrNamesIt) {
    enum class Work { KindOnly, RateTyped, AnotherName };
    for (const StoredForm& form : kForms) {
        for (const Work work : {Work::KindOnly, Work::RateTyped, Work::AnotherName}) {
            SCOPED_TRACE(std::string(form.name) + (work == Work::KindOnly    ? ", the kind changed"
                                                   : work == Work::RateTyped ? ", a rate typed"
                                                                             : ", saved under another name"));
            db().exec(QStringLiteral("DELETE FROM ") + q("EForoi"));
            db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, ForosCalcType, IsActive, EidosForoyMyData, "
                                     "KatForoyMyData) VALUES (?, 20, 3, 0, 0, 0)")
                          .arg(q("EForoi")),
                      {u8(kTax)});
            plant("EForoi", "ForosPososto", form, QStringLiteral("ForosDescr = ?"), {u8(kTax)});
            const QString rateSql = QStringLiteral("SELECT typeof(ForosPososto) || ' ' || quote(ForosPososto) FROM %1 WHERE "
                                                   "ForosDescr = ?")
                                        .arg(q("EForoi"));
            const std::string before = held(rateSql, {u8(kTax)});
            const QStringList imageBefore = image("EForoi");
            dlg().reset();
            if (work != Work::AnotherName) dlg().answers.enqueue(Answer::Yes);  // the overwrite question
            QString shown;
            bool focusInRate = false;
            dlg().modals.enqueue([&](QDialog& d) {
                auto& w = dynamic_cast<eforoi::TfiEForoi&>(d);
                showActive(w);
                dlg().modals.enqueue([](QDialog& p) {
                    auto& picker = dynamic_cast<eforoi::TfiSelectEForo&>(p);
                    QTest::keyClick(picker.dbgEntypa, Qt::Key_Return);
                    return p.result();
                });
                test::clickAsDesktop(w.btSelect);
                shown = w.edForosPososto->text();
                // The kind: "1. Παρακρατούμενος Φόρος", by the arrow key.
                w.cbEidosForoyMyData->setFocus(Qt::TabFocusReason);
                QTest::keyClick(w.cbEidosForoyMyData, Qt::Key_Down);
                if (work == Work::RateTyped) {
                    w.edForosPososto->setFocus(Qt::TabFocusReason);
                    test::type(w.edForosPososto, QStringLiteral("7,5"));
                }
                if (work == Work::AnotherName) {
                    w.edForosDescr->setFocus(Qt::TabFocusReason);
                    test::type(w.edForosDescr, u8("Νέος Φόρος"));
                }
                test::clickAsDesktop(w.btSave);
                settle();
                focusInRate = QApplication::focusWidget() == w.edForosPososto;
                return int(QDialog::Rejected);
            });
            main->runCommand(QStringLiteral("acEForoi"));
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_EQ(str(shown), form.shown);
            if (work == Work::AnotherName) {
                if (!form.number) {
                    EXPECT_EQ(str(dlg().messages.join(u'|')), str(unreadRate(form) + u8(test::kTypeTheRightAmount)));
                    EXPECT_TRUE(focusInRate);
                    EXPECT_EQ(image("EForoi"), imageBefore);
                } else {
                    EXPECT_EQ(str(dlg().messages.join(u'|')), "Η αποθήκεση ολοκληρώθηκε με επιτυχία");
                    EXPECT_EQ(held(rateSql, {u8("Νέος Φόρος")}), before);
                }
                continue;
            }
            EXPECT_EQ(str(dlg().messages.join(u'|')), str(eforoi::msg::overwriteQuestion()));
            EXPECT_EQ(held(QStringLiteral("SELECT EidosForoyMyData FROM %1 WHERE ForosDescr = ?").arg(q("EForoi")), {u8(kTax)}), "1");
            EXPECT_EQ(held(rateSql, {u8(kTax)}), work == Work::RateTyped ? "real 7.5" : before);
        }
    }
}

// ---- The account editor -----------------------------------------------------------------------------

// Drives a list as a clerk does: the entry, then the list's change handler.
void choose(QComboBox* list, const QString& prefix) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(prefix)) {
            list->setCurrentIndex(i);
            emit list->activated(i);
            return;
        }
    ADD_FAILURE() << "no entry " << str(prefix);
}

// «Νέος Τριτοβάθμιος Λογαριασμός» for 70.00, normal regime, the standard class, whose rate in the
// rate set in force is planted in each form: the code's rate part and the description write the
// rate as it stands (a number read as always), never as 0; the rate table is left as it was.
TEST_F(StoredRates, TheAccountEditorWritesAStoredRateAsItStands) {
    const QString set = vatRateSetAt(db(), QStringLiteral("2099/12/31"));
    for (const StoredForm& form : kForms) {
        SCOPED_TRACE(form.name);
        plant("FpaValues", "Value", form, QStringLiteral("FPADate = ? AND FPAType = 1 AND FPAKat = 1"), {set});
        const QStringList rates = image("FpaValues");
        dlg().reset();
        QString code, descr;
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<chart::TfiNewLog&>(d);
            showActive(w);
            choose(w.cbLogType, u8("Εσόδων"));
            choose(w.cbLogTeam, QStringLiteral("70"));
            choose(w.cbSaleType, QStringLiteral("00"));
            choose(w.cbKathestos, u8("Κανονικό"));
            choose(w.cbFpa, u8("Κανονικός Συντελεστής Φ.Π.Α."));
            code = w.edLog1->text() + u'.' + w.edLog2->text() + u'.' + w.edLog3->text();
            descr = w.edDescr->text();
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acInsertLog"));
        EXPECT_TRUE(dlg().modals.isEmpty());
        EXPECT_EQ(str(code), std::string("70.00.") + form.inCode);
        EXPECT_EQ(str(descr), str(u8("Πωλήσεις εμπορευμάτων ΧΟΝΔΡΙΚΩΣ ( με ΦΠΑ ") + u8(form.inCode) + u8("% )")));
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
        EXPECT_EQ(image("FpaValues"), rates);
    }
}

}  // namespace
}  // namespace vlt::storedrates
