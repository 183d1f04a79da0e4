// A movement's amount as an older version or another program stored it, planted by SQL: a text
// that is no number ("12a,5", "12a", an empty text), nothing (the table rebuilt without NOT
// NULL), a number, a number beyond the largest amount. The counterparty window, the cash book and
// the counterparty list are opened through their commands and worked as a clerk works them: the
// amount is shown and printed as it stands, never as 0 or as the number its first characters
// make; it adds to no balance, turnover or total and the window names it; the change of the
// movement keeps it byte for byte (its SQLite type too) while the clerk leaves it alone, or
// refuses it by name with the focus in the field where it shows nothing; a typed amount replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "DocumentFixture.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "documents/cash/TfiSynKatalog.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/cash/TfiTameio.h"
#include "documents/movements/MovementBook.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/lists/ListGrid.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"

namespace vlt::movementamounts {
namespace {

using namespace vlt::documents;
using namespace vlt::movements;
using test::str;
using test::showActive;
using test::settle;
using test::u8;

const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
// What the reading refuses, said of the movement's amount.
QString unread(const test::StoredForm& f) { return test::unreadAmount("Το ποσό της κίνησης", f); }
// The notice of one movement whose amount the reading refuses.
QString notice(qint64 kinAA, const char* date, const char* kind, const test::StoredForm& f) {
    return u8(test::kUnreadAmountsNoticeHead) + u8("\nΚίνηση Α/Α %1, %2, «%3»: ").arg(kinAA).arg(QLatin1String(date), u8(kind)) + unread(f);
}

QString money(double x) { return greek::formatFixed(x, 2); }

QStringList column(const StringGrid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r) out << g.cell(col, r);
    return out;
}

class MovementStoredAmounts : public ::testing::Test {
protected:
    test::DocumentCompany company;
    std::unique_ptr<TfiMain> main;
    QTemporaryDir dir;

    void SetUp() override {
        test::dialogs().reset();
        StartupHooks hooks;
        documents::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        test::allowNulls(db(), QStringLiteral("Synalag"), Scope::Company);
        company.session().PrintSetup.output = report::PrintSetup::PdfFile;
        company.session().PrintSetup.outputFileName = pdf();
    }
    Database& db() { return company.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString synalag() { return db().qualified(Scope::Company, QStringLiteral("Synalag")); }
    QString pdf() { return dir.filePath(QStringLiteral("print.pdf")); }

    qint64 add(const QString& afm, int kind, const char* date, double poso, const QString& text = {}) {
        SynalagRec r;
        r.SynAFM = afm;
        r.SynYpokDescr = afm.isEmpty() ? QString() : u8("Έδρα");
        r.KinDate = QString::fromLatin1(date);
        r.KinDateForShow = FlipDateOrder(r.KinDate);
        r.KinisiType = kind;
        r.KinisiTypeStr = text.isEmpty() ? kindText(kind) : text;
        r.Poso = poso;
        return insertMovement(db(), r);
    }
    void plant(qint64 kinAA, const test::StoredForm& f) {
        db().exec(QStringLiteral("UPDATE %1 SET Poso = %2 WHERE KinAA = ?").arg(synalag(), QLatin1String(f.sql)), {kinAA});
    }
    // A column of a movement as SQLite holds it: its type and its value as SQL quotes it.
    std::string held(qint64 kinAA, const char* column = "Poso") {
        return str(db().scalar(QStringLiteral("SELECT typeof(%2) || ' ' || quote(%2) FROM %1 WHERE KinAA = ?")
                                   .arg(synalag(), QLatin1String(column)),
                               {kinAA})
                       .toString());
    }
    QStringList image() {
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM %1 ORDER BY KinAA").arg(synalag()))) {
            QStringList cells;
            for (const QVariant& v : r) cells << QString::fromLatin1(v.typeName()) + u':' + v.toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The print buffer's cells, in its order.
    QList<QStringList> buffer(const QStringList& columns) {
        QList<QStringList> out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT %1 FROM %2 ORDER BY Col1, rowid")
                                                     .arg(columns.join(QStringLiteral(", ")),
                                                          db().qualified(Scope::Temp, QStringLiteral("TempPrn"))))) {
            QStringList cells;
            for (const QVariant& v : r) cells << v.toString();
            out << cells;
        }
        return out;
    }
    // The printed pages' text, or empty where pdftotext is not installed.
    QString printed() {
        if (!test::havePdfToText()) return {};
        return test::pdfPages(pdf()).join(u'\n');
    }
    // The main window's print dialog, answered «OK».
    void acceptPrintDialog() {
        dlg().modals.enqueue([](QDialog& d) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
            return int(QDialog::Accepted);
        });
    }
    // The movement dialog of a change: the amount as shown, then (typed) an amount typed over it or
    // the text field typed anew, and F2.
    void changeInDialog(QString& shown, bool typed, bool& focusInAmount) {
        dlg().modals.enqueue([&shown, typed, &focusInAmount](QDialog& d) {
            auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
            showActive(k);
            shown = k.edPoso->text();
            if (typed) {
                k.edPoso->setFocus(Qt::TabFocusReason);
                test::type(k.edPoso, QStringLiteral("45"));
            } else {
                k.edAitiologia->setFocus(Qt::TabFocusReason);
                test::type(k.edAitiologia, u8("ΑΠΥ 9"));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            settle();
            focusInAmount = QApplication::focusWidget() == k.edPoso;
            if (k.isVisible() && k.result() != QDialog::Accepted) k.reject();
            return k.result();
        });
    }
};

// ---- The counterparty window ---------------------------------------------------------------------

// «Διαχείριση Συναλλαγών» of a customer with a charge of 500,00, a cash receipt planted in each
// form and a charge of 200,00: the grid shows the receipt as it stands; a receipt the reading
// refuses adds to no running balance or turnover, its balance cell is empty, and the window names
// it once. «Μεταβολή Κίνησης» keeps it (the document field typed, F2) or refuses it by name where
// it shows nothing; an amount typed over it replaces it. The card printed holds it as it stands.
TEST_F(MovementStoredAmounts, TheCounterpartyWindowShowsAStoredAmountAsItStandsAndKeepsIt) {
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (typed ? ", an amount typed over it" : ", left untouched"));
            db().exec(QStringLiteral("DELETE FROM ") + synalag());
            add(kCustomer, 1, "2024/02/01", 500);
            const qint64 receipt = add(kCustomer, 3, "2024/03/01", 1);
            add(kCustomer, 1, "2024/04/01", 200);
            plant(receipt, form);
            const std::string before = held(receipt);
            const QStringList imageBefore = image();
            dlg().reset();
            QStringList amounts, balances, said;
            QString turnover, shown;
            bool focusInAmount = false;
            QList<QStringList> card;
            QString pages;
            dlg().modals.enqueue([&](QDialog& d) {
                auto& w = dynamic_cast<TfiSynalages&>(d);
                showActive(w);
                dlg().modals.enqueue([](QDialog& p) {
                    auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(p);
                    EXPECT_TRUE(picker.grid->moveTo(kCustomer));
                    picker.btChange->click();
                    return p.result();
                });
                test::clickAsDesktop(w.sbGetSyn);
                amounts = column(*w.dbgKiniseis, 3);
                balances = column(*w.dbgKiniseis, 4);
                turnover = w.edTziros->text();
                said = dlg().messages;
                // The card, printed.
                acceptPrintDialog();
                test::clickAsDesktop(w.btPrintKartelaSyn);
                card = buffer({QStringLiteral("Col5"), QStringLiteral("Col6"), QStringLiteral("Col7")});
                pages = printed();
                // The receipt changed.
                dlg().messages.clear();
                w.dbgKiniseis->setRow(2);
                changeInDialog(shown, typed, focusInAmount);
                test::clickAsDesktop(w.btModifyKinisi);
                return int(QDialog::Rejected);
            });
            main->runCommand(QStringLiteral("acSynalages"));
            EXPECT_TRUE(dlg().modals.isEmpty());

            const double v = (form.number ? test::numberOf(form) : 0);
            const bool read = form.number;
            EXPECT_EQ(amounts, (QStringList{QStringLiteral("500,00"), u8(form.shown), QStringLiteral("200,00")}));
            EXPECT_EQ(balances, (QStringList{QStringLiteral("500,00"), read ? money(500 - v) : QString(), money(700 - v)}));
            EXPECT_EQ(str(turnover), "700,00");
            const QString named = read ? QString() : notice(receipt, "01/03/2024", "Είσπραξη από Πελάτη (Μετρητά)", form);
            EXPECT_EQ(str(said.join(u'|')), str(named));
            EXPECT_EQ(card, (QList<QStringList>{{QStringLiteral("500,00"), QStringLiteral("500,00"), QString()},
                                                {read ? money(v) : QString(), read ? money(500 - v) : QString(),
                                                 read ? QString() : u8(form.shown)},
                                                {QStringLiteral("200,00"), money(700 - v), QString()}}));
            if (!pages.isEmpty() && !QByteArray(form.shown).isEmpty()) {
                EXPECT_TRUE(pages.contains(u8(form.shown))) << str(pages);
            }

            EXPECT_EQ(str(shown), form.shown);
            // After the save the window computes again: the notice once more while the amount stays.
            const QStringList afterSave = read || typed ? QStringList{} : QStringList{named};
            if (typed) {
                EXPECT_EQ(held(receipt), "real 45.0");
                EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
            } else if (!read && QByteArray(form.shown).isEmpty()) {
                EXPECT_EQ(str(dlg().messages.join(u'|')), str(unread(form) + u8(test::kTypeTheRightAmount)));
                EXPECT_TRUE(focusInAmount);
                EXPECT_EQ(image(), imageBefore);
            } else {
                EXPECT_EQ(str(dlg().messages.join(u'|')), str(afterSave.join(u'|')));
                EXPECT_EQ(held(receipt), before);
                EXPECT_EQ(held(receipt, "ParInfo"), str(u8("text 'ΑΠΥ 9'")));
            }
        }
    }
}

// ---- The cash book -------------------------------------------------------------------------------

// «Διαχείριση Ταμείου» over a receipt of 100,00, a payment planted in each form and a receipt of
// 50,00: the grid and the cash card show the payment as it stands, out of the running balance, and
// the book names it; «Μεταβολή Κίνησης» keeps it, refuses it by name where it shows nothing, or takes
// an amount typed over it. The cheque register prints such a cheque as it stands and leaves it out
// of its period total.
TEST_F(MovementStoredAmounts, TheCashBookShowsAStoredAmountAsItStandsAndKeepsIt) {
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (typed ? ", an amount typed over it" : ", left untouched"));
            db().exec(QStringLiteral("DELETE FROM ") + synalag());
            add(QString(), 7, "2024/02/01", 100, u8("ΕΙΣΠΡΑΞΗ"));
            const qint64 payment = add(QString(), 8, "2024/03/01", 1, u8("ΠΛΗΡΩΜΗ"));
            add(QString(), 7, "2024/04/01", 50, u8("ΕΙΣΠΡΑΞΗ"));
            add(kCustomer, 4, "2024/03/10", 1000);
            const qint64 cheque = add(kCustomer, 4, "2024/03/20", 1);
            plant(payment, form);
            plant(cheque, form);
            const std::string before = held(payment);
            const QStringList imageBefore = image();
            dlg().reset();
            QStringList amounts, balances, said;
            QString shown, pages;
            bool focusInAmount = false;
            QList<QStringList> cashCard, register_;
            dlg().modals.enqueue([&](QDialog& d) {
                auto& w = dynamic_cast<TfiTameio&>(d);
                showActive(w);
                said = dlg().messages;  // the book names what it left out as it opens
                amounts = column(*w.dbgKiniseis, 2);
                balances = column(*w.dbgKiniseis, 3);
                acceptPrintDialog();
                test::clickAsDesktop(w.btPrintTameio);
                cashCard = buffer({QStringLiteral("Col5"), QStringLiteral("Col6"), QStringLiteral("Col7")});
                // The cheques received, printed.
                w.cbTameioType->setCurrentIndex(1);
                emit w.cbTameioType->activated(1);
                acceptPrintDialog();
                test::clickAsDesktop(w.btPrintTameio);
                register_ = buffer({QStringLiteral("Col6"), QStringLiteral("Col7")});
                pages = printed();
                w.cbTameioType->setCurrentIndex(0);
                emit w.cbTameioType->activated(0);
                dlg().messages.clear();
                w.dbgKiniseis->setRow(2);
                changeInDialog(shown, typed, focusInAmount);
                test::clickAsDesktop(w.btModifyKinisi);
                return int(QDialog::Rejected);
            });
            main->runCommand(QStringLiteral("acTameio"));
            EXPECT_TRUE(dlg().modals.isEmpty());

            const double v = (form.number ? test::numberOf(form) : 0);
            const bool read = form.number;
            EXPECT_EQ(amounts, (QStringList{QStringLiteral("100,00"), u8(form.shown), QStringLiteral("50,00")}));
            EXPECT_EQ(balances, (QStringList{QStringLiteral("100,00"), read ? money(100 - v) : QString(), money(150 - v)}));
            const QString named = read ? QString() : notice(payment, "01/03/2024", "ΠΛΗΡΩΜΗ", form);
            EXPECT_EQ(str(said.join(u'|')), str(named));
            EXPECT_EQ(cashCard, (QList<QStringList>{{QStringLiteral("100,00"), QStringLiteral("100,00"), QString()},
                                                    {read ? money(v) : QString(), read ? money(100 - v) : QString(),
                                                     read ? QString() : u8(form.shown)},
                                                    {QStringLiteral("50,00"), money(150 - v), QString()}}));
            EXPECT_EQ(register_, (QList<QStringList>{{QStringLiteral("1.000,00"), QString()},
                                                     {read ? money(v) : QString(), read ? QString() : u8(form.shown)}}));
            if (!pages.isEmpty()) {
                EXPECT_TRUE(pages.contains(money(1000 + v))) << str(pages);  // the period's total
                if (!QByteArray(form.shown).isEmpty()) {
                    EXPECT_TRUE(pages.contains(u8(form.shown))) << str(pages);
                }
            }

            EXPECT_EQ(str(shown), form.shown);
            if (typed) {
                EXPECT_EQ(held(payment), "real 45.0");
            } else if (!read && QByteArray(form.shown).isEmpty()) {
                EXPECT_EQ(str(dlg().messages.join(u'|')), str(unread(form) + u8(test::kTypeTheRightAmount)));
                EXPECT_TRUE(focusInAmount);
                EXPECT_EQ(image(), imageBefore);
            } else {
                // The book computes again and names the payment by its new reason.
                EXPECT_EQ(str(dlg().messages.join(u'|')), read ? "" : str(notice(payment, "01/03/2024", "ΑΠΥ 9", form)));
                EXPECT_EQ(held(payment), before);
                EXPECT_EQ(held(payment, "KinisiTypeStr"), str(u8("text 'ΑΠΥ 9'")));
            }
        }
    }
}

// ---- The counterparty list ---------------------------------------------------------------------------

// «Εκτύπωση Καταλόγου Συναλλασσόμενων» with balances, the customer's receipt planted in each form:
// the balance leaves out an amount the reading refuses, which the window names before the print.
TEST_F(MovementStoredAmounts, TheCounterpartyListLeavesAStoredAmountOutOfTheBalanceAndNamesIt) {
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        db().exec(QStringLiteral("DELETE FROM ") + synalag());
        add(kCustomer, 1, "2024/02/01", 500);
        const qint64 receipt = add(kCustomer, 3, "2024/03/01", 1);
        plant(receipt, form);
        dlg().reset();
        QList<QStringList> listed;
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiSynKatalog&>(d);
            showActive(w);
            w.rgPrintType->setItemIndex(1);  // every counterparty, with its balance
            acceptPrintDialog();
            test::clickAsDesktop(w.btPrint);
            listed = buffer({QStringLiteral("Col2"), QStringLiteral("Col6")});
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acPrintSynKatalog"));
        EXPECT_TRUE(dlg().modals.isEmpty());
        const bool read = form.number;
        EXPECT_EQ(listed, (QList<QStringList>{{kCustomer, money(500 - (form.number ? test::numberOf(form) : 0))}}));
        EXPECT_EQ(dlg().messages,
                  read ? QStringList{} : QStringList{notice(receipt, "01/03/2024", "Είσπραξη από Πελάτη (Μετρητά)", form)});
    }
}

}  // namespace
}  // namespace vlt::movementamounts
