// A document's whole road through the windows: typed into the entry window, saved through the
// main window's Save, found in the document list and deleted there, with every row and counter
// the save wrote checked in the tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "DocumentFixture.h"
#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/entrypickers/TfiSelectCompYpok.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);

struct Line {
    const char* code;  // as the account picker shows it
    double net;
};

class DocumentRoad : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiMain> main;
    TfiTimologia* w = nullptr;

    void SetUp() override {
        StartupHooks hooks;
        documents::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        main->show();
        main->runCommand(QStringLiteral("acNewKinPolisi"));
        w = main->findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        dlg().reset();
    }

    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    Database& db() { return co.db(); }
    Session& session() { return co.session(); }

    void enter(QWidget* field) {
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus()) << str(field->objectName());
    }
    // Types into the field and leaves it (its exit work may send the focus on elsewhere).
    void fill(QLineEdit* field, const QString& text) {
        enter(field);
        field->selectAll();
        test::type(field, text);
        leave(field);
    }
    void leave(QWidget* field) {
        QWidget* other = field == w->edParSeira ? static_cast<QWidget*>(w->edParNbr) : w->edParSeira;
        other->setFocus(Qt::TabFocusReason);
    }
    void pickAccount(int n, const QString& code) {
        dlg().modals.enqueue([code](QDialog& d) {
            auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
            StringGrid* g = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
            for (int r = g->fixedRows(); r < g->rowCount(); ++r)
                if (g->cell(0, r) == code) g->setRow(r);
            EXPECT_EQ(g->cell(0, g->row()), code);
            p.btSelectClick();
            return p.result();
        });
        w->PickLineAccount(n);
        EXPECT_TRUE(dlg().modals.isEmpty());
    }
    // The whole document as a user types it; payType 0 cash, 1 on credit.
    void type(const QString& docType, const QString& number, const QList<Line>& lines, int payType) {
        fill(w->edParCat, docType);
        fill(w->edParDate, QStringLiteral("15032024"));
        fill(w->edParNbr, number);
        fill(w->edCustAFM, kCustomer);
        int n = 0;
        for (const Line& l : lines) {
            pickAccount(++n, QString::fromLatin1(l.code));
            LineControls& c = w->L[size_t(n)];
            enter(c.edKathariAxia);
            c.edKathariAxia->selectAll();
            test::type(c.edKathariAxia, greek(l.net));
            leave(c.edKathariAxia);
        }
        w->rgPayType->setItemIndex(payType);
    }
    static QString greek(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
    QStringList totals() { return {w->edKathariAxia->text(), w->edAxiaFpa->text(), w->edTotalAxia->text()}; }
    void save() { main->runCommand(QStringLiteral("acSave")); }

    int count(Scope s, const char* table, const QString& where = QStringLiteral("1=1"), const QVariantList& b = {}) {
        return co.count(s, QString::fromLatin1(table), where, b);
    }
    int logCounter(int type, const char* prime, int fpaKat) {
        return co.counter(Scope::Shared, QStringLiteral("Log"),
                          QStringLiteral("Type = ? AND PrimeLog = ? AND SecLog = '00' AND FPAType = 1 AND FPAKat = ?"),
                          {type, QString::fromLatin1(prime), fpaKat});
    }
    int synCounter() { return co.counter(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("AFM = ?"), {kCustomer}); }
    // (KinisiType, Poso) of the movements of document aa, in the order written.
    QList<QPair<int, double>> movements(int aa) {
        QList<QPair<int, double>> out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT KinisiType, Poso FROM %1 WHERE ParAA = ? ORDER BY KinAA")
                             .arg(db().qualified(Scope::Company, QStringLiteral("Synalag"))),
                         {aa}))
            out.append({r[0].toInt(), r[1].toDouble()});
        return out;
    }
    int lastAA() {
        return db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))))
            .toInt();
    }
};

TEST_F(DocumentRoad, IncomeDocumentIsStoredWholeOnceAndItsKindsOfSettlementAndSign) {
    const int log24 = logCounter(1, "70", 1), log13 = logCounter(1, "70", 2);
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}, {"70.00.013", 50}}, 1);
    EXPECT_EQ(totals(), (QStringList{u8("150,00"), u8("30,50"), u8("180,50")}));
    EXPECT_TRUE(w->Modified);

    save();
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
    EXPECT_EQ(count(Scope::Year, "Parastat"), 1);
    const int aa = lastAA();
    EXPECT_EQ(count(Scope::Year, "Kiniseis", QStringLiteral("ParAA = ?"), {aa}), 2);
    EXPECT_EQ(logCounter(1, "70", 1), std::max(log24, 0) + 1);
    EXPECT_EQ(logCounter(1, "70", 2), std::max(log13, 0) + 1);
    EXPECT_EQ(synCounter(), 1);
    EXPECT_EQ(movements(aa), (QList<QPair<int, double>>{{1, 180.5}}));
    EXPECT_TRUE(w->edParAA->text().isEmpty());  // ready for the next document
    EXPECT_FALSE(w->Modified);
    EXPECT_TRUE(w->edParDate->hasFocus());
    EXPECT_EQ(session().CurrentUser.WorkMovementCount, 1);

    // The same document again: the duplicate message, nothing stored.
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}, {"70.00.013", 50}}, 1);
    save();
    EXPECT_EQ(dlg().messages, QStringList{documents::msg::duplicateDocument()});
    EXPECT_EQ(count(Scope::Year, "Parastat"), 1);
    EXPECT_EQ(count(Scope::Year, "Kiniseis"), 2);
    EXPECT_EQ(count(Scope::Company, "Synalag"), 1);
    EXPECT_EQ(synCounter(), 1);
    EXPECT_TRUE(w->Modified);

    // Paid in cash: the charge and the receipt.
    dlg().reset();
    w->btClearParastatikoClick();
    type(u8("ΤΠ"), QStringLiteral("18"), {{"70.00.024", 100}, {"70.00.013", 50}}, 0);
    save();
    EXPECT_TRUE(dlg().messages.isEmpty());
    EXPECT_EQ(movements(lastAA()), (QList<QPair<int, double>>{{1, 180.5}, {3, 180.5}}));

    // A credit note takes the amount back.
    w->btClearParastatikoClick();
    type(u8("ΠΤ"), QStringLiteral("19"), {{"70.00.024", 100}, {"70.00.013", 50}}, 1);
    save();
    EXPECT_TRUE(dlg().messages.isEmpty());
    EXPECT_EQ(movements(lastAA()), (QList<QPair<int, double>>{{1, -180.5}}));
    EXPECT_EQ(synCounter(), 3);
}

TEST_F(DocumentRoad, ExpenseOnAFixedAssetAccountAsksAboutTheAsset) {
    type(u8("ΤΑ"), QStringLiteral("55"), {{"10.00.024", 1000}}, 1);
    EXPECT_EQ(totals(), (QStringList{u8("1.000,00"), u8("240,00"), u8("1.240,00")}));
    dlg().answers.enqueue(Answer::Yes);
    save();
    EXPECT_EQ(dlg().messages,
              (QStringList{documents::msg::fixedAssetsQuestion(), documents::msg::fixedAssetsWindowMissing()}));
    const int aa = lastAA();
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("ParAA = ? AND BuyDate = '2024/03/15' AND AxiaAgoras = 1000"),
                    {aa}),
              1);
    EXPECT_EQ(movements(aa), (QList<QPair<int, double>>{{2, 1240}}));
}

TEST_F(DocumentRoad, TheListShowsTheDocumentAndOnlyLevelDDeletesItWithEverythingItWrote) {
    const int log24 = logCounter(1, "70", 1), log13 = logCounter(1, "70", 2);
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}, {"70.00.013", 50}}, 0);
    save();
    ASSERT_TRUE(dlg().messages.isEmpty());
    const int aa = lastAA();

    // Runs the list and hands the list window to `act` (which ends it).
    const auto runList = [&](const std::function<void(documents::TfiIndexKin&)>& act) {
        dlg().modals.enqueue([&act](QDialog& d) {
            act(dynamic_cast<documents::TfiIndexKin&>(d));
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acViewKinhseis"));
        EXPECT_TRUE(dlg().modals.isEmpty());
    };
    runList([&](documents::TfiIndexKin& list) {
        RowGrid* g = list.sgParastatika;
        ASSERT_GE(g->rowCount(), 2);
        EXPECT_EQ((QStringList{g->cell(0, 1), g->cell(1, 1), g->cell(2, 1), g->cell(3, 1), g->cell(4, 1), g->cell(5, 1)}),
                  (QStringList{QStringLiteral("15/03/2024"), u8("ΤΠ"), QStringLiteral("17"), kCustomer, u8("150,00"),
                               u8("30,50")}));
        co.root.signIn(QStringLiteral("I"));
        list.acDelExecute();
        EXPECT_EQ(dlg().messages, QStringList{rightsRefusalMessage()});
        co.root.signIn(QStringLiteral("D"));
        dlg().messages.clear();
        dlg().answers.enqueue(Answer::Yes);
        list.acDelExecute();
        EXPECT_EQ(dlg().messages, QStringList{documents::msg::deleteQuestion()});
    });
    EXPECT_EQ(count(Scope::Year, "Parastat"), 0);
    EXPECT_EQ(count(Scope::Year, "Kiniseis"), 0);
    EXPECT_EQ(count(Scope::Company, "Synalag", QStringLiteral("ParAA = ?"), {aa}), 0);
    EXPECT_EQ(logCounter(1, "70", 1), std::max(log24, 0));
    EXPECT_EQ(logCounter(1, "70", 2), std::max(log13, 0));
    EXPECT_EQ(synCounter(), 0);
}

TEST_F(DocumentRoad, ADocumentChosenInTheListIsChangedInPlace) {
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}, {"70.00.013", 50}}, 1);
    save();
    ASSERT_TRUE(dlg().messages.isEmpty());
    const int aa = lastAA();

    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(d);
        list.acChangeExecute();
        return list.result();
    });
    main->runCommand(QStringLiteral("acViewKinhseis"));
    ASSERT_EQ(w->edParAA->text(), QString::number(aa));
    EXPECT_EQ(w->edParNbr->text(), QStringLiteral("17"));
    EXPECT_EQ(w->L[1].edKathariAxia->text(), u8("100,00"));
    EXPECT_EQ(totals(), (QStringList{u8("150,00"), u8("30,50"), u8("180,50")}));
    EXPECT_FALSE(w->Modified);

    LineControls& l = w->L[1];
    enter(l.edKathariAxia);
    l.edKathariAxia->selectAll();
    test::type(l.edKathariAxia, QStringLiteral("200"));
    leave(l.edKathariAxia);
    EXPECT_EQ(totals(), (QStringList{u8("250,00"), u8("54,50"), u8("304,50")}));
    save();
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
    EXPECT_EQ(count(Scope::Year, "Parastat"), 1);
    EXPECT_EQ(lastAA(), aa);
    EXPECT_EQ(count(Scope::Year, "Kiniseis", QStringLiteral("ParAA = ?"), {aa}), 2);
    EXPECT_EQ(movements(aa), (QList<QPair<int, double>>{{1, 304.5}}));
    EXPECT_EQ(synCounter(), 1);  // the same counterparty: counted once
    EXPECT_TRUE(w->edParAA->text().isEmpty());
}

TEST_F(DocumentRoad, TheRealValueColumnFollowsTheBranchChosen) {
    co.addBranch(1, u8("ΥΠΟΚ. ΒΟΛΟΥ"), 1, 1);  // keeps the books of category 1
    fill(w->edParCat, u8("ΤΑ"));
    fill(w->edParDate, QStringLiteral("15032024"));
    fill(w->edParNbr, QStringLiteral("5"));
    dlg().answers.enqueue(Answer::Yes);  // a foreign counterparty always asks
    fill(w->edCustAFM, QString::fromLatin1(test::DocumentCompany::kForeignAfm));
    ASSERT_TRUE(w->ForeignCounterparty);
    pickAccount(1, QStringLiteral("20.00.024"));
    EXPECT_EQ(w->lbMSKK->text(), u8("Πραγματική Αξία"));
    EXPECT_FALSE(w->pnMSKK->isHidden());  // the head office keeps category 2

    dlg().modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<entrypickers::TfiSelectCompYpok&>(d);
        picker.btSelectYpokClick();
        return picker.result();
    });
    w->sbSelectCompYpokClick();
    EXPECT_EQ(w->edYpokat->text(), u8("ΥΠΟΚ. ΒΟΛΟΥ"));
    EXPECT_TRUE(w->pnMSKK->isHidden());
    EXPECT_TRUE(w->L[1].edMSKK->isHidden());
}

// Pictures of the entry window holding a typed document and of the list showing it, for a person
// to check under a virtual display (scripts/screenshot.sh); elsewhere they are only drawn.
TEST_F(DocumentRoad, Screenshot) {
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    const auto grab = [&dir](QWidget& widget, const char* name) {
        QCoreApplication::processEvents();
        const QPixmap shot = widget.grab();
        EXPECT_FALSE(shot.isNull());
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QString::fromLatin1(name))));
    };
    main->resize(1280, 800);
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}, {"70.00.013", 50}}, 1);
    grab(*main, "entry-window.png");
    save();
    ASSERT_TRUE(dlg().messages.isEmpty());
    dlg().modals.enqueue([&grab](QDialog& d) {
        d.show();
        grab(d, "document-list.png");
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acViewKinhseis"));
}

}  // namespace
}  // namespace vlt
