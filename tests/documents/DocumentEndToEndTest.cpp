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
#include <map>
#include <numeric>
#include <random>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/DocumentListStore.h"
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
        test::answerAccountPicker(code);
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
    QList<QPair<int, double>> movements(qint64 aa) {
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

// Document 2^32 + 7 beside document 7: a key cut to 32 bits would reach document 7. The list
// shows both; the one chosen opens with its own lines, is saved again under its own key and is
// deleted alone, document 7 keeping its header, lines and movement.
TEST_F(DocumentRoad, ADocumentKeyedBeyond32BitsIsOpenedSavedAndDeletedAsItself) {
    constexpr qint64 seven = 7, big = (qint64(1) << 32) + 7;
    // The document numbered `number` takes the key `to`, with its lines and movements.
    const auto rekey = [&](const char* number, qint64 to) {
        const qint64 from = db().scalar(QStringLiteral("SELECT AA FROM %1 WHERE ParNbr = ?")
                                            .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                        {QString::fromLatin1(number)})
                                .toLongLong();
        ASSERT_NE(from, 0);
        db().exec(QStringLiteral("UPDATE %1 SET AA = ? WHERE AA = ?").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {to, from});
        for (const auto& [scope, table] : {std::pair{Scope::Year, "Kiniseis"}, std::pair{Scope::Company, "Synalag"}})
            db().exec(QStringLiteral("UPDATE %1 SET ParAA = ? WHERE ParAA = ?").arg(db().qualified(scope, QString::fromLatin1(table))),
                      {to, from});
    };
    type(u8("ΤΠ"), QStringLiteral("17"), {{"70.00.024", 100}}, 1);
    save();
    ASSERT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
    rekey("17", seven);
    type(u8("ΤΠ"), QStringLiteral("18"), {{"70.00.024", 300}, {"70.00.013", 50}}, 1);
    save();
    ASSERT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
    rekey("18", big);
    const auto lineAmounts = [&](qint64 aa) {
        QList<QPair<qint64, double>> out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT KinisiNbr, KathariAxia FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                             .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                         {aa}))
            out.append({r[0].toLongLong(), r[1].toDouble()});
        return out;
    };
    const QList<QPair<qint64, double>> sevenLines = lineAmounts(seven);
    const QList<QPair<int, double>> sevenMovements = movements(seven);
    ASSERT_EQ(sevenLines.size(), 1);
    ASSERT_EQ(sevenMovements.size(), 1);

    // Stands on the row of document aa (its row click shows its lines below the list).
    const auto choose = [](documents::TfiIndexKin& list, qint64 aa) {
        RowGrid* g = list.sgParastatika;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(documents::gridcol::AA, r) == QString::number(aa)) {
                if (g->row() == r) list.sgParastatikaClick();
                else g->setRow(r);
                return;
            }
        ADD_FAILURE() << "no row of document " << aa;
    };
    const auto runList = [&](const std::function<void(documents::TfiIndexKin&)>& act) {
        dlg().modals.enqueue([&act](QDialog& d) {
            act(dynamic_cast<documents::TfiIndexKin&>(d));
            return d.result();
        });
        main->runCommand(QStringLiteral("acViewKinhseis"));
        EXPECT_TRUE(dlg().modals.isEmpty());
    };

    // Listed both, the big one chosen by Enter: the entry window holds its key and its lines.
    runList([&](documents::TfiIndexKin& list) {
        RowGrid* g = list.sgParastatika;
        QStringList keys;
        for (int r = 1; r < g->rowCount(); ++r) keys << g->cell(documents::gridcol::AA, r);
        keys.sort();
        EXPECT_EQ(keys, (QStringList{QStringLiteral("4294967303"), QStringLiteral("7")}));
        choose(list, big);
        EXPECT_EQ(list.currentAA(), big);
        ASSERT_EQ(list.dbKiniseis->rowCount(), 3);  // the heading and its two lines
        EXPECT_EQ(list.dbKiniseis->rowCells(1).value(1), u8("300,00"));
        EXPECT_EQ(list.dbKiniseis->rowCells(2).value(1), u8("50,00"));
        test::press(g, Qt::Key_Return);
    });
    ASSERT_EQ(w->edParAA->text(), QStringLiteral("4294967303"));
    EXPECT_EQ(w->edParNbr->text(), QStringLiteral("18"));
    EXPECT_EQ(w->L[1].edKathariAxia->text(), u8("300,00"));
    EXPECT_EQ(w->L[2].edKathariAxia->text(), u8("50,00"));
    EXPECT_TRUE(w->L[3].edKathariAxia->text().isEmpty());

    // Saved again: its key, its two lines with the new amount, its movement; document 7 as it was.
    LineControls& l = w->L[1];
    enter(l.edKathariAxia);
    l.edKathariAxia->selectAll();
    test::type(l.edKathariAxia, QStringLiteral("200"));
    leave(l.edKathariAxia);
    save();
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
    EXPECT_EQ(count(Scope::Year, "Parastat"), 2);
    EXPECT_EQ(count(Scope::Year, "Parastat", QStringLiteral("AA = ? AND ParNbr = '18'"), {big}), 1);
    EXPECT_EQ(lineAmounts(big), (QList<QPair<qint64, double>>{{1, 200}, {2, 50}}));
    EXPECT_EQ(movements(big), (QList<QPair<int, double>>{{1, 304.5}}));
    EXPECT_EQ(count(Scope::Year, "Parastat", QStringLiteral("AA = ? AND ParNbr = '17'"), {seven}), 1);
    EXPECT_EQ(lineAmounts(seven), sevenLines);
    EXPECT_EQ(movements(seven), sevenMovements);

    // Deleted from the list: it goes with its lines and movement, document 7 stays whole.
    co.root.signIn(QStringLiteral("D"));
    runList([&](documents::TfiIndexKin& list) {
        choose(list, big);
        dlg().answers.enqueue(Answer::Yes);
        list.acDelExecute();
        EXPECT_EQ(dlg().messages, QStringList{documents::msg::deleteQuestion()});
        ASSERT_EQ(list.sgParastatika->rowCount(), 2);
        EXPECT_EQ(list.sgParastatika->cell(documents::gridcol::AA, 1), QStringLiteral("7"));
    });
    EXPECT_EQ(count(Scope::Year, "Parastat"), 1);
    EXPECT_EQ(count(Scope::Year, "Parastat", QStringLiteral("AA = ?"), {seven}), 1);
    EXPECT_TRUE(lineAmounts(big).isEmpty());
    EXPECT_TRUE(movements(big).isEmpty());
    EXPECT_EQ(lineAmounts(seven), sevenLines);
    EXPECT_EQ(movements(seven), sevenMovements);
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

// The usage counters along a road through the windows: documents typed and saved, opened from
// the list and changed, deleted from the list. After every step each account's counter is what
// the scenarios and the documents that remain give: one per scenario line naming the account (the
// shipped sales scenario names the sales accounts, so their counters never fall below 1) and one
// per stored document line; the counterparty's is one per document.
class CounterRoad : public DocumentRoad {
protected:
    struct AccountKey {
        QVariantList key;
        int base = 0;  // the scenario lines naming the account
    };
    std::map<QString, AccountKey> accounts;   // picker code -> Log key and its scenario lines
    std::map<QString, QStringList> documents;  // number -> the codes of its stored lines

    int logCounterOf(const QVariantList& k) {
        return co.counter(Scope::Shared, QStringLiteral("Log"),
                          QStringLiteral("Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?"), k);
    }
    // Picks the account on line n and learns its key from the picker's choice the first time.
    void pick(int n, const QString& code) {
        pickAccount(n, code);
        const KinisiRec& slot = session().CurrentParastat.line(n);
        ASSERT_EQ(slot.LogCode.str(), code);
        const QVariantList key{slot.LogType, slot.LogPrimeLog.str(), slot.LogSecLog.str(), slot.LogFPAType, slot.LogFPAKat};
        if (!accounts.count(code)) {
            const QString where = QStringLiteral("LogType = ? AND LogPrimeLog = ? AND LogSecLog = ? AND LogFPAType = ? AND LogFPAKat = ?");
            accounts[code] = {key, count(Scope::Shared, "SenLogs", where, key) + count(Scope::Company, "SenLogs", where, key)};
        }
        ASSERT_EQ(accounts[code].key, key) << str(code);
    }
    void net(int n, double value) {
        LineControls& c = w->L[size_t(n)];
        enter(c.edKathariAxia);
        c.edKathariAxia->selectAll();
        test::type(c.edKathariAxia, greek(value));
        leave(c.edKathariAxia);
    }
    void typeDocument(const QString& number, const QStringList& codes) {
        fill(w->edParCat, u8("ΤΠ"));
        fill(w->edParDate, QStringLiteral("15032024"));
        fill(w->edParNbr, number);
        fill(w->edCustAFM, kCustomer);
        for (int n = 1; n <= codes.size(); ++n) {
            pick(n, codes[n - 1]);
            net(n, 10.0 * n);
        }
        w->rgPayType->setItemIndex(1);
    }
    // The codes of the lines the window would store: every line with an account, whatever its amount.
    QStringList shownLines() {
        QStringList codes;
        for (int n = 1; n <= kMaxLines; ++n) {
            const LineControls& l = w->L[size_t(n)];
            if (!l.edLogCode->text().isEmpty()) codes << l.edLogCode->text();
        }
        return codes;
    }
    void check(const std::string& step) {
        std::map<QString, int> uses;
        for (const auto& [number, codes] : documents)
            for (const QString& c : codes) ++uses[c];
        for (const auto& [code, a] : accounts)
            EXPECT_EQ(logCounterOf(a.key), a.base + uses[code]) << step << ": " << str(code);
        EXPECT_EQ(synCounter(), int(documents.size())) << step;
        EXPECT_EQ(count(Scope::Year, "Parastat"), int(documents.size())) << step;
        EXPECT_EQ(count(Scope::Year, "Kiniseis"),
                  int(std::accumulate(documents.begin(), documents.end(), size_t(0),
                                      [](size_t n, const auto& d) { return n + size_t(d.second.size()); })))
            << step;
    }
    void saveClean(const std::string& step) {
        save();
        EXPECT_TRUE(dlg().messages.isEmpty()) << step << ": " << str(dlg().messages.join(QLatin1Char('|')));
        dlg().reset();
    }
    // Opens document `number` from the list: for a change in the entry window, or deleted there.
    void fromList(const QString& number, bool remove) {
        dlg().modals.enqueue([&, number, remove](QDialog& d) {
            auto& list = dynamic_cast<documents::TfiIndexKin&>(d);
            RowGrid* g = list.sgParastatika;
            int found = -1;
            for (int r = g->fixedRows(); r < g->rowCount(); ++r)
                if (g->cell(2, r) == number) found = r;
            EXPECT_GE(found, 0) << str(number);
            if (found < 0) return int(QDialog::Rejected);
            g->setRow(found);
            if (!remove) {
                list.acChangeExecute();
                return list.result();
            }
            co.root.signIn(QStringLiteral("D"));
            dlg().answers.enqueue(Answer::Yes);
            list.acDelExecute();
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acViewKinhseis"));
        EXPECT_TRUE(dlg().modals.isEmpty());
        dlg().reset();
    }
};

TEST_F(CounterRoad, FollowTheDocumentsThatRemainThroughTheWindows) {
    const QString a = QStringLiteral("70.00.024"), b = QStringLiteral("70.00.013"), c = QStringLiteral("70.00.006");

    typeDocument(QStringLiteral("31"), {a, b});
    saveClean("first saved");
    documents[QStringLiteral("31")] = {a, b};
    check("first saved");

    typeDocument(QStringLiteral("32"), {b, c, a});
    saveClean("second saved");
    documents[QStringLiteral("32")] = {b, c, a};
    check("second saved");

    // The first document: line 1 takes another account, line 2 is cleared, a third line is added.
    fromList(QStringLiteral("31"), false);
    ASSERT_EQ(w->edParNbr->text(), QStringLiteral("31"));
    pick(1, c);
    w->SelectedLine = 2;
    w->miClearClick();
    pick(3, b);
    net(3, 70);
    saveClean("first changed");
    documents[QStringLiteral("31")] = {c, b};
    check("first changed");

    // The second document: its first line deleted (the others move up), the last one re-picked.
    fromList(QStringLiteral("32"), false);
    ASSERT_EQ(w->edParNbr->text(), QStringLiteral("32"));
    w->SelectedLine = 1;
    w->miDeleteClick();
    pick(2, b);
    saveClean("second changed");
    documents[QStringLiteral("32")] = {c, b};
    check("second changed");

    // Opened for a change and saved as it is: nothing moves.
    fromList(QStringLiteral("31"), false);
    saveClean("first saved unchanged");
    check("first saved unchanged");

    fromList(QStringLiteral("31"), true);
    documents.erase(QStringLiteral("31"));
    check("first deleted");
    fromList(QStringLiteral("32"), true);
    documents.erase(QStringLiteral("32"));
    check("second deleted");
    // Every document gone: what stays is the shipped sales scenario's one line on each account.
    for (const auto& [code, acc] : accounts) {
        EXPECT_EQ(acc.base, 1) << str(code);
        EXPECT_EQ(logCounterOf(acc.key), acc.base) << str(code);
    }
}

// A seeded random road of new documents, changes (accounts picked over others, lines cleared,
// deleted, inserted, copied and pasted, amounts emptied, lines added) and deletes, all through the
// windows, with the counters checked after every step against what the window showed when saved.
TEST_F(CounterRoad, StayEqualToTheDocumentsAlongARandomRoadThroughTheWindows) {
    const QStringList codes = {QStringLiteral("70.00.024"), QStringLiteral("70.00.013"), QStringLiteral("70.00.006"),
                               QStringLiteral("70.01.024")};
    std::mt19937 rng(57);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    int next = 100;
    std::map<std::string, int> kinds;  // how many steps of each kind the road took
    for (int step = 0; step < 24 && !HasFatalFailure(); ++step) {
        const int what = documents.empty() ? 0 : roll(4);
        std::string done;
        if (what == 0) {
            QStringList lines;
            for (int i = 0, n = 1 + roll(4); i < n; ++i) lines << codes[roll(int(codes.size()))];
            const QString number = QString::number(++next);
            typeDocument(number, lines);
            if (roll(3) == 0) net(int(lines.size()), 0);  // a line without an amount is not stored
            documents[number] = shownLines();
            saveClean("new " + number.toStdString());
            done = "new " + number.toStdString();
        } else {
            auto it = documents.begin();
            std::advance(it, roll(int(documents.size())));
            const QString number = it->first;
            if (what == 3) {
                fromList(number, true);
                documents.erase(number);
                done = "delete " + number.toStdString();
            } else {
                fromList(number, false);
                ASSERT_EQ(w->edParNbr->text(), number);
                const int used = int(it->second.size());
                for (int k = 0, changes = 1 + roll(3); k < changes; ++k) {
                    const int line = 1 + roll(std::max(1, used));
                    switch (roll(6)) {
                    case 0: pick(line, codes[roll(int(codes.size()))]); break;
                    case 1: w->SelectedLine = line; w->miClearClick(); break;
                    case 2: w->SelectedLine = line; w->miDeleteClick(); break;
                    case 3: w->SelectedLine = line; w->miInsertClick(); break;
                    case 4:
                        w->SelectedLine = line;
                        w->miCopyClick();
                        w->SelectedLine = used + 1;
                        w->miPasteClick();
                        break;
                    default: {
                        const int n = int(shownLines().size()) + 1;
                        if (n > 6) break;
                        int free = 1;
                        while (free <= kMaxLines && !w->L[size_t(free)].edLogCode->text().isEmpty()) ++free;
                        pick(free, codes[roll(int(codes.size()))]);
                        net(free, 5);
                        break;
                    }
                    }
                }
                const QStringList shown = shownLines();
                const LineControls& first = w->L[1];
                if (first.edLogCode->text().isEmpty() || first.edKathariAxia->text().isEmpty()) {
                    // A change without a first line is refused; the document stays as it was.
                    save();
                    dlg().reset();
                    w->btClearParastatikoClick();
                    done = "change refused " + number.toStdString();
                } else {
                    saveClean("change " + number.toStdString());
                    it->second = shown;
                    done = "change " + number.toStdString();
                }
            }
        }
        check("step " + std::to_string(step) + " (" + done + ")");
        ++kinds[done.substr(0, done.rfind(' '))];
    }
    EXPECT_GE(kinds["new"], 3);
    EXPECT_GE(kinds["change"], 3);
    EXPECT_GE(kinds["delete"], 2);
    while (!documents.empty() && !HasFatalFailure()) {
        const QString number = documents.begin()->first;
        fromList(number, true);
        documents.erase(number);
        check("final delete " + number.toStdString());
    }
    for (const auto& [code, acc] : accounts) EXPECT_EQ(logCounterOf(acc.key), acc.base) << str(code);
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
