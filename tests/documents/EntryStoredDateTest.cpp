// A stored document whose date the date reading refuses, as an older file holds it («2024-04-19»,
// «abc», a day that does not exist, a year before 1900), opened in the entry window as the clerk
// opens it: the window shows the date as it stands, and no save the clerk makes without typing a
// date over it writes anything, since the fiscal-year and duplicate checks, the movements, the
// fixed assets and the books are all made from that date. The document list shows such a
// document whatever its period, so that it is opened, mended or deleted from there; its delete and
// its rewrite take its own rows and never those of another fiscal year's document of the same AA.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <initializer_list>
#include <optional>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/DataModule.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/FiscalYears.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "documents/movements/Synalag.h"
#include "platform/RowGrid.h"
#include "platform/Table.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::str;
using test::u8;

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

// A purchase paid in cash through the window: a fixed asset (line 1, group 10) and goods (line
// 2), dated 30/03/2024 or as typed (ddmmyyyy); its key. The save writes its lines, its two
// movements and its asset.
int storePurchase(EntryDesk& d, const QString& typedDate = {}) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    if (typedDate.isEmpty()) {
        d.header(QStringLiteral("7"), true);
    } else {
        d.fill(w->edParDate, typedDate);
        d.fill(w->edParNbr, QStringLiteral("7"));
        d.fill(w->edCustAFM, EntryDesk::kSupplier);
    }
    d.pickAccount(1, QStringLiteral("10.00.024"));
    d.net(1, QStringLiteral("1000"));
    d.pickAccount(2, QStringLiteral("20.00.024"));
    d.net(2, QStringLiteral("100"));
    w->rgPayType->setItemIndex(0);  // cash
    dlg().reset();
    dlg().answers.enqueue(Answer::No);  // the fixed assets question
    const int aa = d.save();
    EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()}) << str(joined(dlg().messages));
    return aa;
}

// Each row the statements read for the document `aa` (their %1 the table), its columns as stored;
// named by its table where `named`.
struct Read {
    Scope scope;
    const char* table;
    const char* sql;
};
QStringList rowsOf(EntryDesk& d, int aa, std::initializer_list<Read> reads, bool named) {
    Database& db = d.co.db();
    QStringList out;
    for (const Read& r : reads)
        for (const QVariantList& row :
             db.select(QString::fromLatin1(r.sql).arg(db.qualified(r.scope, QString::fromLatin1(r.table))), {aa})) {
            QStringList cells;
            for (const QVariant& v : row) cells << v.toString();
            out << (named ? QString::fromLatin1(r.table) + u':' : QString()) + cells.join(u'|');
        }
    return out;
}

// Every stored row of the document: its header, its lines, its movements and its fixed assets,
// each column as stored.
QStringList storedRows(EntryDesk& d, int aa) {
    return rowsOf(d, aa,
                  {{Scope::Year, "Parastat", "SELECT * FROM %1 WHERE AA = ? ORDER BY AA"},
                   {Scope::Year, "Kiniseis", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr"},
                   {Scope::Company, "Synalag", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY KinAA"},
                   {Scope::Company, "Pag", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY AA"}},
                  true);
}

// The dates of the document's own rows: the header's, then each movement's and fixed asset's
// with the shown form beside it.
QStringList storedDates(EntryDesk& d, int aa) {
    return rowsOf(d, aa,
                  {{Scope::Year, "Parastat", "SELECT ParDate FROM %1 WHERE AA = ?"},
                   {Scope::Company, "Synalag", "SELECT KinDate || ' ' || KinDateForShow FROM %1 WHERE ParAA = ? ORDER BY KinAA"},
                   {Scope::Company, "Pag", "SELECT BuyDate || ' ' || BuyDateForShow FROM %1 WHERE ParAA = ? ORDER BY AA"}},
                  false);
}

// The header's date column as an older file holds it.
void plantDate(EntryDesk& d, int aa, const QString& date) {
    Database& db = d.co.db();
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {date, aa});
}

// The stored document brought up in the entry window as the clerk does: the document list through
// the main window, its row chosen, «Μεταβολή».
void openFromList(EntryDesk& d, int aa) {
    d.onListRow(aa, [](documents::TfiIndexKin& list) { list.acChangeExecute(); });
}

// The stored document deleted from the document list: its row chosen, «Διαγραφή», «Ναι».
void deleteFromList(EntryDesk& d, int aa) {
    d.onListRow(aa, [](documents::TfiIndexKin& list) {
        dlg().answers.enqueue(Answer::Yes);
        list.acDelExecute();
    });
}

// What the date field shows: the mask's text, or a text of no date form as it stands.
QString shownInField(const TMaskEditDate* f) { return f->showsPastedText() ? f->text() : f->displayText(); }

// The focus is in the date field, its whole text selected: what the clerk types next replaces it.
void expectInDateField(TfiTimologia* w) {
    EXPECT_EQ(QApplication::focusWidget(), w->edParDate)
        << str(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
    EXPECT_EQ(str(w->edParDate->selectedText()), str(shownInField(w->edParDate)));
}

const struct StoredDate {
    const char* stored;
    QString refusal;  // the field's own message, naming what the document holds
} kStoredDates[] = {
    {"2024-04-19", u8("Η ημερομηνία «2024-04-19» δεν είναι γραμμένη ως ηη/μμ/εεεε: δώστε ημέρα, μήνα και έτος ή σβήστε την.")},
    {"abc", u8("Το «abc» δεν είναι ημερομηνία: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε το.")},
    {"2024/02/31", u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.")},
    {"1899/03/16", u8("Η ημερομηνία 16/03/1899 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.")},
};

// Opened as the clerk opens it, the document shows its date as it stands and holds no change.
// The series typed, F2: the save is refused by the field's message, the focus in the date, and
// nothing of the document is written (header, lines, movements, fixed asset). A date of the
// fiscal year typed over it, F2: the document is stored on it, with the series, and its movements
// and fixed asset are made again from it, none left of those before.
TEST(EntryStoredDate, ADateTheFieldRefusesStopsTheSaveUntilADateIsTyped) {
    for (const StoredDate& c : kStoredDates) {
        SCOPED_TRACE(c.stored);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storePurchase(d);
        ASSERT_NE(aa, 0);
        const QStringList madeFirst = storedDates(d, aa);
        ASSERT_EQ(madeFirst, (QStringList{QStringLiteral("2024/03/30"), QStringLiteral("2024/03/30 30/03/2024"),
                                          QStringLiteral("2024/03/30 30/03/2024"), QStringLiteral("2024/03/30 30/03/2024")}));
        const QString stored = QString::fromLatin1(c.stored);
        plantDate(d, aa, stored);
        const QStringList before = storedRows(d, aa);

        dlg().reset();
        openFromList(d, aa);
        ASSERT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(shownInField(w->edParDate)), str(storedDateShown(stored)));
        EXPECT_FALSE(w->Modified);
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));

        // The date passed through by Tab, another field changed, F2.
        w->edParDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
        w->edParSeira->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), u8("Α"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg().messages, QStringList{c.refusal}) << str(joined(dlg().messages));
        expectInDateField(w);
        EXPECT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(joined(storedRows(d, aa))), str(joined(before)));

        // A date typed over it, F2.
        dlg().reset();
        test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
        dlg().answers.enqueue(Answer::No);  // the fixed assets question
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()}) << str(joined(dlg().messages));
        EXPECT_TRUE(w->edParAA->text().isEmpty());  // the next document
        EXPECT_EQ(storedDates(d, aa), (QStringList{QStringLiteral("2024/04/20"), QStringLiteral("2024/04/20 20/04/2024"),
                                                   QStringLiteral("2024/04/20 20/04/2024"), QStringLiteral("2024/04/20 20/04/2024")}));
        Database& db = d.co.db();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ParSeira FROM %1 WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                            {aa})
                      .toString(),
                  u8("Α"));
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag")), 2);
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Pag")), 1);
        EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {aa}), 2);
    }
}

// Esc with a change made, «Ναι» to the save question: the save meets the same refusal, so the
// window stays, the focus in the date, nothing written. With a date typed, Esc and «Ναι» store the
// document on it and the window goes. Once with real boxes answered by clicks.
TEST(EntryStoredDate, TheCloseQuestionsYesMeetsTheSameRefusal) {
    const StoredDate& c = kStoredDates[0];
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real boxes" : "scripted boxes");
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storePurchase(d);
        ASSERT_NE(aa, 0);
        plantDate(d, aa, QString::fromLatin1(c.stored));
        const QStringList before = storedRows(d, aa);
        openFromList(d, aa);
        ASSERT_EQ(w->edParAA->text(), QString::number(aa));

        w->edParSeira->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), u8("Α"));
        dlg().reset();
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        dlg().answers.enqueue(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (boxes) {
            EXPECT_EQ(boxes->shown(), 2);
        }
        EXPECT_EQ(dlg().messages, (QStringList{documents::entrymsg::closeQuestion(), c.refusal})) << str(joined(dlg().messages));
        ASSERT_TRUE(w->isVisible());
        expectInDateField(w);
        EXPECT_EQ(str(joined(storedRows(d, aa))), str(joined(before)));

        dlg().reset();
        test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
        dlg().answers.enqueue(Answer::Yes);  // the save question
        dlg().answers.enqueue(Answer::No);   // the fixed assets question
        const QPointer<TfiTimologia> window = w;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        boxes.reset();
        EXPECT_EQ(dlg().messages, (QStringList{documents::entrymsg::closeQuestion(), documents::msg::fixedAssetsQuestion()}))
            << str(joined(dlg().messages));
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_EQ(storedDates(d, aa).value(0), QStringLiteral("2024/04/20"));
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag"), QStringLiteral("KinDate = '2024/04/20'")), 2);
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag")), 2);
    }
}

// ---- Another fiscal year's document of the same AA, and the document list ----------------------

// The company's second fiscal year, saved as the fiscal years window saves it: it starts on the
// first one's last day, 31/12/2024, which the two share. Its code.
int addYearFromTheLastDay(EntryDesk& d) {
    // The first fiscal year with its periods, as its own save made them.
    QuarterlySplit(d.co.root.dm(), d.co.session().CurrentCompany.CurrentXrisiCode);
    XrisiInput in;
    in.Descr = QStringLiteral("2025");
    in.StartDateKey = QStringLiteral("2024/12/31");
    in.EndDateKey = QStringLiteral("2025/12/31");
    return SaveXrisi(d.co.root.dm(), d.co.session().CurrentCompany.AFM, in);
}

// Makes the fiscal year the active one, as the choice of a fiscal year does, and the clerk opens
// the entry window anew in it.
void activate(EntryDesk& d, int code) {
    d.main->mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Table& xrisi = d.co.root.dm().tbl(QStringLiteral("tblXrisi"));
    xrisi.open();
    ASSERT_TRUE(xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, code}}));
    switchFiscalYear(xrisi);
    ASSERT_EQ(d.co.session().CurrentCompany.CurrentXrisiCode, code);
    d.main->runCommand(QStringLiteral("acNewKinPolisi"));
    d.w = d.main->findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
    ASSERT_NE(d.w, nullptr) << str(joined(dlg().messages));
}

// A depreciation row of the active fiscal year for each fixed asset of document aa, as the
// depreciation run stores it.
void depreciate(EntryDesk& d, int aa) {
    Database& db = d.co.db();
    db.exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) SELECT AA, ?, 100 FROM %2 WHERE ParAA = ?")
                .arg(db.qualified(Scope::Company, QStringLiteral("PagAposv")), db.qualified(Scope::Company, QStringLiteral("Pag"))),
            {d.co.session().CurrentCompany.CurrentXrisiCode, aa});
}

// A movement of document aa written by an older version under its date as that version stored it.
void addOlderMovement(EntryDesk& d, int aa, const QString& kinDate) {
    movements::SynalagRec r;
    r.SynAFM = EntryDesk::kSupplier;
    r.KinDate = kinDate;
    r.KinisiType = int(movements::Kind::Credit);
    r.Poso = 1340;
    r.ParAA = aa;
    movements::insertMovement(d.co.db(), r);
}

// The company's rows of every document with the AA: each movement's date and kind, each fixed
// asset's date with the fiscal years of its depreciation rows.
QStringList rowsOfAA(EntryDesk& d, int aa) {
    Database& db = d.co.db();
    QStringList out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT KinDate, KinisiType FROM %1 WHERE ParAA = ? ORDER BY KinDate, KinisiType")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Synalag"))),
                   {aa}))
        out << QStringLiteral("Synalag %1 %2").arg(r.value(0).toString(), r.value(1).toString());
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT p.BuyDate, (SELECT group_concat(XrisiCode) FROM %2 WHERE PagioAA = p.AA) FROM %1 p "
                                  "WHERE p.ParAA = ? ORDER BY p.BuyDate")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Pag")), db.qualified(Scope::Company, QStringLiteral("PagAposv"))),
                   {aa}))
        out << QStringLiteral("Pag %1 %2").arg(r.value(0).toString(), r.value(1).toString());
    return out;
}

// A fiscal year 2025 that starts on 31/12/2024 holds its own purchase AA 1 of that day, paid in
// cash: two movements and a fixed asset with its depreciation, all of AA 1 dated 2024/12/31, a
// day of fiscal year 2024 too. Fiscal year 2024's AA 1, whose stored date no date field reads
// («2024-04-19»), deleted from the list or mended from it (a date typed, F2), takes its own rows:
// those written under its date before that was damaged and the one an older version wrote under
// the stored text; never those of 2025's document.
TEST(EntryStoredDate, ItsRowsGoAndAnotherYearsDocumentOfTheSameAAKeepsItsOwn) {
    const QString stored = QStringLiteral("2024-04-19");
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "a date typed over it, F2" : "deleted from the list");
        EntryDesk d;
        d.co.root.signIn(QStringLiteral("D"));
        const int aa = storePurchase(d);
        ASSERT_EQ(aa, 1);
        depreciate(d, aa);
        addOlderMovement(d, aa, stored);
        const int year2025 = addYearFromTheLastDay(d);
        ASSERT_EQ(year2025, 2);
        activate(d, year2025);
        dlg().reset();
        ASSERT_EQ(storePurchase(d, QStringLiteral("31122024")), 1);
        depreciate(d, 1);
        const QStringList of2025 = {QStringLiteral("Synalag 2024/12/31 2"), QStringLiteral("Synalag 2024/12/31 5"),
                                    QStringLiteral("Pag 2024/12/31 2")};
        activate(d, 1);
        // 2025's depreciation reaches 2024's fixed asset too.
        ASSERT_EQ(str(joined(rowsOfAA(d, 1))),
                  str(joined({QStringLiteral("Synalag 2024-04-19 2"), QStringLiteral("Synalag 2024/03/30 2"),
                              QStringLiteral("Synalag 2024/03/30 5"), of2025[0], of2025[1], QStringLiteral("Pag 2024/03/30 1,2"),
                              of2025[2]})));
        plantDate(d, aa, stored);

        dlg().reset();
        if (mended) {
            openFromList(d, aa);
            TfiTimologia* w = d.w;
            ASSERT_EQ(w->edParAA->text(), QString::number(aa));
            w->edParDate->setFocus(Qt::TabFocusReason);
            test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
            dlg().answers.enqueue(Answer::No);  // the fixed assets question
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCoreApplication::processEvents();
            EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()}) << str(joined(dlg().messages));
            EXPECT_EQ(storedDates(d, aa).value(0), QStringLiteral("2024/04/20"));
            EXPECT_EQ(str(joined(rowsOfAA(d, 1))),
                      str(joined({QStringLiteral("Synalag 2024/04/20 2"), QStringLiteral("Synalag 2024/04/20 5"), of2025[0], of2025[1],
                                  QStringLiteral("Pag 2024/04/20 "), of2025[2]})));
        } else {
            deleteFromList(d, aa);
            EXPECT_EQ(str(joined(dlg().messages)), str(documents::msg::deleteQuestion()));
            EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Parastat")), 0);
            EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Kiniseis")), 0);
            EXPECT_EQ(str(joined(rowsOfAA(d, 1))), str(joined(of2025)));
        }
        // 2025's document, read in its own fiscal year, is as it was stored.
        activate(d, year2025);
        EXPECT_EQ(storedDates(d, 1).value(0), QStringLiteral("2024/12/31"));
        EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = 1")), 2);
    }
}

// Where another fiscal year's database cannot be read (missing, or not a database), what its
// documents own cannot be told: the delete of a document whose stored date no date field reads,
// and its rewrite with a date typed, are refused by a message that names the file, and nothing of
// the document is written.
TEST(EntryStoredDate, AnotherYearsDatabaseThatCannotBeReadStopsItsDeleteAndItsRewrite) {
    const struct {
        const char* what;
        bool missing;  // else not a database
        bool mended;   // else deleted
    } cases[] = {{"missing, deleted", true, false}, {"not a database, mended", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDesk d;
        d.co.root.signIn(QStringLiteral("D"));
        const int aa = storePurchase(d);
        ASSERT_EQ(addYearFromTheLastDay(d), 2);
        plantDate(d, aa, QStringLiteral("2024-04-19"));
        const QString file = Database::dbFileIn(d.co.db().yearFolder(d.co.session().CurrentCompany.AFM, 2));
        if (c.missing) {
            ASSERT_TRUE(QFile::remove(file));
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        }
        const QStringList before = storedRows(d, aa) + rowsOfAA(d, aa);

        dlg().reset();
        if (c.mended) {
            openFromList(d, aa);
            TfiTimologia* w = d.w;
            ASSERT_EQ(w->edParAA->text(), QString::number(aa));
            w->edParDate->setFocus(Qt::TabFocusReason);
            test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCoreApplication::processEvents();
            EXPECT_EQ(w->edParAA->text(), QString::number(aa));  // the document stays in the window
            ASSERT_EQ(dlg().messages.size(), 1) << str(joined(dlg().messages));
        } else {
            deleteFromList(d, aa);
            ASSERT_EQ(dlg().messages.size(), 2) << str(joined(dlg().messages));
            EXPECT_EQ(str(dlg().messages.first()), str(documents::msg::deleteQuestion()));
        }
        EXPECT_TRUE(dlg().messages.last().contains(file)) << str(dlg().messages.last());
        EXPECT_EQ(str(joined(storedRows(d, aa) + rowsOfAA(d, aa))), str(joined(before)));
    }
}

// The grid rows of the list from the first: date, type and number as shown, and the key.
QStringList listedRows(documents::TfiIndexKin& list) {
    QStringList out;
    RowGrid* g = list.sgParastatika;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QStringList cells = g->rowCells(r);
        out << QStringList{cells[documents::gridcol::ParDate], cells[documents::gridcol::ParCatType],
                           cells[documents::gridcol::ParNbr], cells[documents::gridcol::AA]}
                   .join(u'|');
    }
    return out;
}

// A document whose stored date no date field reads is listed first, its date as it stands (turned
// round only where it is of digits, as the entry window shows it; never made into another date by
// its characters' places), whatever the period the clerk asks for, so that it is found: the whole
// fiscal year as the list opens, a month without it, a month with another document. From its row
// it opens in the entry window, and it is deleted with everything its save wrote, the other
// document's rows left as they are.
TEST(EntryStoredDate, TheListShowsItWhateverThePeriodAndOpensAndDeletesIt) {
    const struct {
        const char* stored;
        const char* shown;    // in the list
        const char* inField;  // in the entry window's date field
    } cases[] = {{"2024-04-19", "2024-04-19", "2024-04-19"},
                 {"1899/12/30", "30/12/1899", "30/12/1899"},
                 {"2100/01/01", "01/01/2100", "01/01/2100"},
                 {"abc", "abc", "abc"},
                 {"", "", "__/__/20__"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EntryDesk d;
        d.co.root.signIn(QStringLiteral("D"));
        TfiTimologia* w = d.w;
        const int aa = storePurchase(d);
        dlg().reset();
        const int other = storePurchase(d, QStringLiteral("15052024"));
        ASSERT_NE(other, 0);
        const QStringList otherRows = rowsOfAA(d, other);
        plantDate(d, aa, QString::fromLatin1(c.stored));
        const QString damaged = QStringLiteral("%1|%2|7|%3").arg(QString::fromLatin1(c.shown), u8("ΤΑ")).arg(aa);
        const QString dated = QStringLiteral("15/05/2024|%1|7|%2").arg(u8("ΤΑ")).arg(other);

        QList<QStringList> seen;
        d.onListRow(aa, [&](documents::TfiIndexKin& list) {
            seen << listedRows(list);
            for (const auto& [from, to] : {std::pair{"2024/03/01", "2024/03/31"}, std::pair{"2024/05/01", "2024/05/31"}}) {
                list.edBookStartDate->setDateStr(QString::fromLatin1(from));
                list.edBookEndDate->setDateStr(QString::fromLatin1(to));
                list.btGo->click();
                seen << listedRows(list);
            }
        });
        QStringList seenRows;
        for (const QStringList& l : seen) seenRows << joined(l);
        EXPECT_EQ(str(seenRows.join(u'\n')), str(QStringList{joined({damaged, dated}), damaged, joined({damaged, dated})}.join(u'\n')));

        dlg().reset();
        openFromList(d, aa);
        EXPECT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(shownInField(w->edParDate)), c.inField);
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));

        dlg().reset();
        deleteFromList(d, aa);
        EXPECT_EQ(str(joined(dlg().messages)), str(documents::msg::deleteQuestion()));
        EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = ?"), {aa}), 0);
        EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {aa}), 0);
        EXPECT_EQ(str(joined(rowsOfAA(d, aa))), "");
        EXPECT_EQ(str(joined(rowsOfAA(d, other))), str(joined(otherRows)));
    }
}

}  // namespace
}  // namespace vlt
