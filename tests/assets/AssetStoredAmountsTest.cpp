// An asset's figures as an older version or another program stored them, planted by SQL: a text
// that is no number ("12a,5", "12a", "abc", an empty text) kept in the numeric column, a number, a
// number beyond the largest amount. The manager is opened through its command and its dialogs are
// worked by keys: a figure is shown as it stands, and a save the clerk gave without touching it
// keeps it byte for byte (its SQLite type too) or refuses by name with the focus in the field;
// never stored as 0 or as the number its first characters make. The change or delete of a
// depreciation and the depreciation run work no residual out of such a figure: they name it and
// write nothing of that asset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "DepreciationRun.h"
#include "../documents/DocumentFixture.h"
#include "assets/AssetDialogs.h"
#include "assets/AssetHooks.h"
#include "assets/TfiPagia.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"

namespace vlt::assetamounts {
namespace {

using test::str;
using test::showActive;
using test::settle;
using test::u8;

class AssetStoredAmounts : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        test::dialogs().reset();
        StartupHooks hooks;
        assets::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }
    Database& db() { return co.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString pag() { return db().qualified(Scope::Company, QStringLiteral("Pag")); }
    QString aposv() { return db().qualified(Scope::Company, QStringLiteral("PagAposv")); }

    // An asset bought on 10/01/2023 (10%, 1.000,00, residual 900,00 after its row of 100,00 for the
    // year 1 when `rows`, else 0 without rows: its save writes the opening row), sold on 30/06/2024
    // for 300,00 when `sold`; then the column set to the form's SQL.
    int plant(const char* column = nullptr, const char* sql = nullptr, bool rows = false, bool sold = false) {
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        db().exec(QStringLiteral("DELETE FROM %1").arg(aposv()));
        db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, "
                                 "BuyDateForShow, ParAA, SoldDate, SoldDateForShow, AxiaSold) "
                                 "VALUES (0, '14.03.001', ?, 10, 1000, ?, '2023/01/10', '10/01/2023', 0, ?, ?, ?)")
                      .arg(pag()),
                  {u8("ΜΗΧΑΝΗ"), rows ? 900 : 0, sold ? QStringLiteral("2024/06/30") : QString(),
                   sold ? QStringLiteral("30/06/2024") : QString(), sold ? 300 : 0});
        const int aa = int(db().lastInsertId());
        if (rows)
            db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, 1, 100)").arg(aposv()), {aa});
        if (column)
            db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = ?").arg(pag(), QLatin1String(column), QLatin1String(sql)),
                      {aa});
        return aa;
    }
    // A column of the asset as SQLite holds it: its type and its value as SQL quotes it.
    std::string held(const char* column) {
        return str(db().scalar(QStringLiteral("SELECT typeof(%2) || ' ' || quote(%2) FROM %1").arg(pag(), QLatin1String(column)))
                       .toString());
    }
    // Both tables, every column as SQL quotes it.
    QStringList image() {
        QStringList out;
        for (const QString& t : {pag(), aposv()})
            for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t))) {
                QStringList cells;
                for (const QVariant& v : r) cells << QString::fromLatin1(v.typeName()) + u':' + v.toString();
                out << cells.join(u'|');
            }
        return out;
    }
    // The manager through «Διαχείριση Παγίων», the work done in it, then closed.
    void inManager(const std::function<void(assets::TfiPagia&)>& work) {
        dlg().modals.enqueue([&](QDialog& d) {
            auto& m = dynamic_cast<assets::TfiPagia&>(d);
            showActive(m);
            work(m);
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acPagia"));
        EXPECT_TRUE(dlg().modals.isEmpty());
    }
};

// ---- The sale ------------------------------------------------------------------------------------

// «Πώληση Παγίου» of a sold asset whose sale value is planted in each form: the value as it stands;
// «Αποδοχή» given at once (Enter on the date) keeps it as stored; an empty text, shown as no value
// beside the date, and a number beyond the largest amount are refused by name with the focus in the
// value, nothing written; a value typed over it replaces it.
TEST_F(AssetStoredAmounts, TheSaleKeepsAStoredSaleValueOrNamesIt) {
    for (const test::StoredForm& form : test::kStoredForms) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(form.name) + (typed ? ", a value typed over it" : ", «Αποδοχή» at once"));
            plant("AxiaSold", form.sql, false, true);
            const std::string before = held("AxiaSold");
            const QStringList imageBefore = image();
            dlg().reset();
            QString shown;
            QStringList said;
            bool focusInValue = false;
            inManager([&](assets::TfiPagia& m) {
                dlg().modals.enqueue([&](QDialog& d) {
                    auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
                    showActive(s);
                    shown = s.edAxiaSold->text();
                    if (typed) {
                        s.edAxiaSold->setFocus(Qt::TabFocusReason);
                        test::type(s.edAxiaSold, QStringLiteral("450"));
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
                    settle();
                    said = dlg().messages;
                    focusInValue = QApplication::focusWidget() == s.edAxiaSold;
                    if (s.isVisible() && s.result() != QDialog::Accepted) s.reject();
                    return s.result();
                });
                test::clickAsDesktop(m.btPagioSold);
            });
            EXPECT_EQ(str(shown), form.shown);
            if (typed) {
                EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
                EXPECT_EQ(held("AxiaSold"), "real 450.0");
                continue;
            }
            const bool empty = QByteArray(form.sql) == "''";
            if (empty || test::beyondLimit(form)) {
                EXPECT_EQ(str(said.join(u'|')),
                          empty ? "Για την πώληση του παγίου δώστε και την Ημερομηνία και την Αξία Πώλησης. Αφήστε και τα "
                                  "δύο κενά για να ακυρώσετε την πώληση"
                                : str(u8("Η αξία πώλησης του παγίου (1.000.000.000.000,00)") + u8(test::kBeyondLimit)));
                EXPECT_TRUE(focusInValue);
                EXPECT_EQ(image(), imageBefore);
                continue;
            }
            EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
            EXPECT_EQ(held("AxiaSold"), before);
            EXPECT_EQ(held("SoldDate"), "text '2024/06/30'");
        }
    }
}

// ---- The card ------------------------------------------------------------------------------------

// «Μεταβολή Παγίου» of an asset whose rate, purchase value or residual is planted in each form,
// with depreciation rows (its figures shown only) or without: the manager's list and the card show
// the figure as it stands; the description typed and F2 keep a rate as stored, and a shown-only
// figure too; a purchase value or residual the save writes (the opening row is made from them) is
// refused by name with the focus in it, and so is any figure written beyond the largest amount;
// nothing is written then.
TEST_F(AssetStoredAmounts, TheCardKeepsAStoredRateAndNamesAPurchaseValueOrResidualItWrites) {
    const struct {
        const char* column;
        const char* name;
        int gridColumn;
    } figures[] = {{"Synt", "Ο συντελεστής απόσβεσης του παγίου", 3},
                   {"AxiaAgoras", "Η αξία αγοράς του παγίου", 4},
                   {"RestAxia", "Η αναπόσβεστη αξία του παγίου", 5}};
    for (const auto& figure : figures) {
        for (const test::StoredForm& form : test::kStoredForms) {
            for (const bool rows : {false, true}) {
                SCOPED_TRACE(std::string(figure.column) + " " + form.name + (rows ? ", with depreciation rows" : ""));
                plant(figure.column, form.sql, rows);
                const std::string before = held(figure.column);
                const QStringList imageBefore = image();
                dlg().reset();
                QString inList, inCard;
                QStringList said;
                bool focusInFigure = false;
                inManager([&](assets::TfiPagia& m) {
                    inList = m.DBGrid1->cell(figure.gridColumn, m.DBGrid1->row());
                    dlg().modals.enqueue([&](QDialog& d) {
                        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
                        showActive(p);
                        const QString column = QLatin1String(figure.column);
                        QLineEdit* field = column == QLatin1String("Synt") ? static_cast<QLineEdit*>(p.edSynt)
                                           : column == QLatin1String("AxiaAgoras") ? p.edAxiaAgoras
                                                                                   : p.edRestAxia;
                        inCard = field->text();
                        p.edDescr->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(p.edDescr, Qt::Key_End);
                        test::type(p.edDescr, QStringLiteral(" 2"));
                        QTest::keyClick(p.edDescr, Qt::Key_F2);
                        settle();
                        said = dlg().messages;
                        focusInFigure = QApplication::focusWidget() == field;
                        if (p.isVisible() && p.result() != QDialog::Accepted) p.reject();
                        return p.result();
                    });
                    test::clickAsDesktop(m.btModifyPagio);
                });
                // The list shows a rate ungrouped.
                QString listed = u8(form.shown);
                if (QLatin1String(figure.column) == QLatin1String("Synt") && form.number) listed.remove(u'.');
                EXPECT_EQ(str(inList), str(listed));
                EXPECT_EQ(str(inCard), form.shown);
                const bool written = QLatin1String(figure.column) == QLatin1String("Synt") || !rows;
                const bool madeFrom = QLatin1String(figure.column) != QLatin1String("Synt") && !rows;
                if (written && test::beyondLimit(form)) {
                    EXPECT_EQ(str(said.join(u'|')), str(u8(figure.name) + u8(" (1.000.000.000.000,00)") + u8(test::kBeyondLimit)));
                    EXPECT_TRUE(focusInFigure);
                    EXPECT_EQ(image(), imageBefore);
                    continue;
                }
                if (madeFrom && !form.number) {
                    EXPECT_EQ(str(said.join(u'|')), str(test::unreadAmount(figure.name, form) + u8(test::kTypeTheRightAmount)));
                    EXPECT_TRUE(focusInFigure);
                    EXPECT_EQ(image(), imageBefore);
                    continue;
                }
                EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
                EXPECT_EQ(held("Descr"), "text 'ΜΗΧΑΝΗ 2'");
                EXPECT_EQ(held(figure.column), before);
            }
        }
    }
}

// ---- A depreciation changed or deleted ---------------------------------------------------------------

// «Μεταβολή» and «Διαγραφή» of the last depreciation of an asset whose residual, purchase value or
// that depreciation is stored as a text: the depreciation grid shows it as it stands, and neither
// works a residual out of it: each names the figure before its dialog or question, and nothing is
// written.
TEST_F(AssetStoredAmounts, AChangeOrDeleteOfADepreciationNamesAStoredFigure) {
    enum class Kind { Change, Delete };
    const struct {
        const char* name;
        const char* table;  // "Pag" or "PagAposv"
        const char* column;
        const char* sql;
        Kind kind;
        const char* refusal;
    } cases[] = {
        {"a residual 12a, changed", "Pag", "RestAxia", "'12a'", Kind::Change,
         "Η αναπόσβεστη αξία του παγίου έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Η διαδικασία ακυρώνεται"},
        {"a residual 12a, deleted", "Pag", "RestAxia", "'12a'", Kind::Delete,
         "Η αναπόσβεστη αξία του παγίου έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Η διαδικασία ακυρώνεται"},
        {"a purchase value abc, changed", "Pag", "AxiaAgoras", "'abc'", Kind::Change,
         "Η αξία αγοράς του παγίου έχει αποθηκευτεί ως «abc», που δεν είναι αριθμός. Η διαδικασία ακυρώνεται"},
        {"a depreciation 12a,5, deleted", "PagAposv", "AposvAxia", "'12a,5'", Kind::Delete,
         "Η αξία απόσβεσης του παγίου έχει αποθηκευτεί ως «12a,5», που δεν είναι αριθμός. Η διαδικασία ακυρώνεται"},
        {"a depreciation 12a,5, changed", "PagAposv", "AposvAxia", "'12a,5'", Kind::Change,
         "Η αξία απόσβεσης του παγίου έχει αποθηκευτεί ως «12a,5», που δεν είναι αριθμός. Η διαδικασία ακυρώνεται"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plant(nullptr, nullptr, true);
        db().exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                      .arg(db().qualified(Scope::Company, QLatin1String(c.table)), QLatin1String(c.column), QLatin1String(c.sql)));
        const QStringList before = image();
        dlg().reset();
        QString inGrid;
        inManager([&](assets::TfiPagia& m) {
            ASSERT_FALSE(m.sgPagAposv->isHidden());
            m.sgPagAposv->setRow(m.sgPagAposv->rowCount() - 1);
            inGrid = m.sgPagAposv->cell(1, m.sgPagAposv->row());
            test::clickAsDesktop(c.kind == Kind::Change ? m.btModifyAposv : m.btDeleteAposv);
        });
        EXPECT_EQ(str(dlg().messages.join(u'|')), c.refusal);
        EXPECT_EQ(image(), before);
        if (QLatin1String(c.column) == QLatin1String("AposvAxia")) {
            EXPECT_EQ(str(inGrid), "12a,5");
        }
    }
}

// ---- The depreciation run ----------------------------------------------------------------------------

// «Υπολογισμός Αποσβέσεων» for 2025 over assets whose rate or residual is stored as a text: each is
// named in the run's account and left as it was, never depreciated at the rate the text's first
// characters make; the others are depreciated as ever.
TEST_F(AssetStoredAmounts, TheRunLeavesOutAndNamesAnAssetWhoseStoredFigureIsNoNumber) {
    db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate) VALUES (2, '2025', '2025/01/01', '2025/12/31')")
                  .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))));
    db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, "
                             "ParAA) VALUES (0, ?, ?, %2, 1000, %3, '2023/01/10', '10/01/2023', 0)")
                  .arg(pag(), QStringLiteral("'12a'"), QStringLiteral("1000")),
              {QStringLiteral("14.03.001"), u8("ΡΥΘΜΟΣ")});
    const int rate = int(db().lastInsertId());
    db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, "
                             "ParAA) VALUES (0, ?, ?, 10, 1000, 'abc', '2023/01/10', '10/01/2023', 0)")
                  .arg(pag()),
              {QStringLiteral("14.03.002"), u8("ΥΠΟΛΟΙΠΟ")});
    const int residual = int(db().lastInsertId());
    db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, "
                             "ParAA) VALUES (0, '14.03.003', 'OK', 10, 1200, 1200, '2023/01/10', '10/01/2023', 0)")
                  .arg(pag()));
    const int fine = int(db().lastInsertId());
    const QStringList damagedBefore = [&] {
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT quote(Synt), quote(RestAxia) FROM %1 WHERE AA IN (?, ?)").arg(pag()),
                                                 {rate, residual}))
            out << r[0].toString() + u'|' + r[1].toString();
        return out;
    }();

    test::runDepreciationFor(*main, 2);

    EXPECT_EQ(str(dlg().messages.join(u'|')),
              str(u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους είναι εκτός ορίων ή "
                     "δεν διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:\n"
                     "Πάγιο Α/Α %1, κωδικός «14.03.001», «ΡΥΘΜΟΣ», αγορά 10/01/2023: Ο συντελεστής απόσβεσης του παγίου "
                     "έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός.\n"
                     "Πάγιο Α/Α %2, κωδικός «14.03.002», «ΥΠΟΛΟΙΠΟ», αγορά 10/01/2023: Η αναπόσβεστη αξία του παγίου "
                     "έχει αποθηκευτεί ως «abc», που δεν είναι αριθμός.")
                      .arg(rate)
                      .arg(residual)));
    const auto rowsOf = [&](int aa) {
        return db().select(QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ?").arg(aposv()), {aa});
    };
    EXPECT_TRUE(rowsOf(rate).isEmpty());
    EXPECT_TRUE(rowsOf(residual).isEmpty());
    EXPECT_EQ(rowsOf(fine).size(), 1);
    QStringList damagedAfter;
    for (const QVariantList& r : db().select(QStringLiteral("SELECT quote(Synt), quote(RestAxia) FROM %1 WHERE AA IN (?, ?)").arg(pag()),
                                             {rate, residual}))
        damagedAfter << r[0].toString() + u'|' + r[1].toString();
    EXPECT_EQ(damagedAfter, damagedBefore);
}

// ---- The statements ---------------------------------------------------------------------------------

QString printedAmount(double x) { return greek::formatFixed(x, 2, true); }
QString squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// What a statement's notice says of one figure of the planted asset.
QString statementNotice(int aa, const char* figureName, const test::StoredForm& f) {
    return u8(test::kUnreadAmountsNoticeHead) + u8("\nΠάγιο Α/Α %1, κωδικός «14.03.001», «ΜΗΧΑΝΗ», αγορά 10/01/2023: ").arg(aa) +
           test::unreadAmount(figureName, f);
}

class AssetStatementAmounts : public AssetStoredAmounts {
protected:
    QTemporaryDir dir;

    void SetUp() override {
        AssetStoredAmounts::SetUp();
        co.session().PrintSetup.output = report::PrintSetup::PdfFile;
        co.session().PrintSetup.outputFileName = dir.filePath(QStringLiteral("print.pdf"));
        for (const char* table : {"Pag", "PagAposv"}) test::allowNulls(db(), QString::fromLatin1(table), Scope::Company);
    }
    // An asset of the company, with its depreciation rows (fiscal year code, amount).
    int asset(const char* code, const char* descr, double synt, double purchase, const QList<std::pair<int, double>>& rows,
              const char* soldDate = "", double sale = 0) {
        const QString sold = QString::fromLatin1(soldDate);
        db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, "
                                 "ParAA, SoldDate, SoldDateForShow, AxiaSold) VALUES (0, ?, ?, ?, ?, 0, '2023/01/10', "
                                 "'10/01/2023', 0, ?, ?, ?)")
                      .arg(pag()),
                  {QString::fromLatin1(code), u8(descr), synt, purchase, sold, sold.isEmpty() ? QString() : FlipDateOrder(sold), sale});
        const int aa = int(db().lastInsertId());
        for (const auto& [year, amount] : rows)
            db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(aposv()), {aa, year, amount});
        return aa;
    }
    // The print buffer, Col1..Col13, in its order.
    QList<QStringList> buffer() {
        QStringList cols;
        for (int c = 1; c <= 13; ++c) cols << QStringLiteral("Col%1").arg(c);
        QList<QStringList> out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT %1 FROM %2 ORDER BY Col1")
                                                     .arg(cols.join(QStringLiteral(", ")),
                                                          db().qualified(Scope::Temp, QStringLiteral("TempPrn"))))) {
            QStringList cells;
            for (const QVariant& v : r) cells << v.toString();
            out << cells;
        }
        return out;
    }
    QString printedText() {
        if (!test::havePdfToText()) return {};
        return test::pdfPages(co.session().PrintSetup.outputFileName).join(u'\n');
    }
};

// «Εκτύπωση Μητρώου Παγίων» from the manager, with and without grouping, over an asset whose rate,
// purchase value, depreciation of the year, opening depreciation or sale value is planted in each
// form, beside one whose figures are sound. A figure the reading refuses is printed as it stands
// from its own cell, its amount cell empty: no group sum or summary total holds it, and no residual
// is worked out of it. The manager names it before the print dialog. A number is printed and
// counted as ever.
TEST_F(AssetStatementAmounts, TheRegisterPrintsAStoredFigureAsItStandsAndAddsItToNoSum) {
    enum class Figure { Synt, AxiaAgoras, YearDepreciation, OpeningDepreciation, AxiaSold };
    const struct {
        Figure figure;
        const char* name;
        const char* said;
    } figures[] = {{Figure::Synt, "the rate", "Ο συντελεστής απόσβεσης του παγίου"},
                   {Figure::AxiaAgoras, "the purchase value", "Η αξία αγοράς του παγίου"},
                   {Figure::YearDepreciation, "the depreciation of the year", "Η αξία απόσβεσης του παγίου"},
                   {Figure::OpeningDepreciation, "the opening depreciation", "Η αξία απόσβεσης του παγίου"},
                   {Figure::AxiaSold, "the sale value", "Η αξία πώλησης του παγίου"}};
    for (const auto& figure : figures) {
        for (const test::StoredForm& form : test::kStoredFormsWithNull) {
            for (const bool grouped : {false, true}) {
                SCOPED_TRACE(std::string(figure.name) + " " + form.name + (grouped ? ", grouped" : ""));
                db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
                db().exec(QStringLiteral("DELETE FROM %1").arg(aposv()));
                const int a = asset("14.03.001", "ΜΗΧΑΝΗ", 10, 1000, {{0, 100}, {1, 100}}, "2024/06/30", 300);
                asset("14.03.002", "ΠΡΕΣΑ", 20, 2000, {{1, 400}});
                switch (figure.figure) {
                case Figure::Synt:
                case Figure::AxiaAgoras:
                case Figure::AxiaSold:
                    db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = ?")
                                  .arg(pag(),
                                       figure.figure == Figure::Synt         ? QStringLiteral("Synt")
                                       : figure.figure == Figure::AxiaAgoras ? QStringLiteral("AxiaAgoras")
                                                                             : QStringLiteral("AxiaSold"),
                                       QLatin1String(form.sql)),
                              {a});
                    break;
                case Figure::YearDepreciation:
                case Figure::OpeningDepreciation:
                    db().exec(QStringLiteral("UPDATE %1 SET AposvAxia = %2 WHERE PagioAA = ? AND XrisiCode = ?")
                                  .arg(aposv(), QLatin1String(form.sql)),
                              {a, figure.figure == Figure::YearDepreciation ? 1 : 0});
                    break;
                }
                // The planted asset's figures as the statement reads them.
                const bool read = form.number;
                const double v = read ? test::numberOf(form) : 0;
                const bool syntUnread = figure.figure == Figure::Synt && !read;
                const bool purchaseUnread = figure.figure == Figure::AxiaAgoras && !read;
                const bool yearUnread = figure.figure == Figure::YearDepreciation && !read;
                const bool openingUnread = figure.figure == Figure::OpeningDepreciation && !read;
                const bool saleUnread = figure.figure == Figure::AxiaSold && !read;
                const double purchase = figure.figure == Figure::AxiaAgoras ? v : 1000;
                const double year = figure.figure == Figure::YearDepreciation ? v : 100;
                const double opening = figure.figure == Figure::OpeningDepreciation ? v : 100;
                const double sale = figure.figure == Figure::AxiaSold ? v : 300;
                const bool hasRest = !purchaseUnread && !yearUnread && !openingUnread;
                const double rest = qMax(0.0, purchase - opening - year);
                const QString shown = u8(form.shown);
                const QString rate = syntUnread                       ? shown
                                     : figure.figure != Figure::Synt ? QStringLiteral("10")
                                     : v == 12.5                      ? QStringLiteral("12,5")
                                                                      : QStringLiteral("1000000000000");
                const QStringList rowA = {QStringLiteral("14.03.001"),
                                          QStringLiteral("2023/01/10"),
                                          u8("ΜΗΧΑΝΗ"),
                                          rate,
                                          purchaseUnread ? QString() : printedAmount(purchase),
                                          yearUnread ? QString() : printedAmount(year),
                                          hasRest ? printedAmount(rest) : QString(),
                                          saleUnread ? QString() : printedAmount(sale),
                                          hasRest && !saleUnread ? printedAmount(rest - sale) : QString(),
                                          QStringLiteral("10/01/2023"),
                                          purchaseUnread ? shown : QString(),
                                          yearUnread ? shown : QString(),
                                          saleUnread ? shown : QString()};
                const QStringList rowB = {QStringLiteral("14.03.002"), QStringLiteral("2023/01/10"), u8("ΠΡΕΣΑ"),
                                          QStringLiteral("20"),        QStringLiteral("2.000,00"),   QStringLiteral("400,00"),
                                          QStringLiteral("1.600,00"),  QString(),                    QStringLiteral("1.600,00"),
                                          QStringLiteral("10/01/2023"), QString(),                   QString(),
                                          QString()};
                const double total5 = 2000 + (purchaseUnread ? 0 : purchase);
                const double total6 = 400 + (yearUnread ? 0 : year);
                const double total7 = 1600 + (hasRest ? rest : 0);
                const double total8 = saleUnread ? 0 : sale;
                const double total9 = 1600 + (hasRest && !saleUnread ? rest - sale : 0);

                dlg().reset();
                dlg().answers.enqueue(grouped ? Answer::Yes : Answer::No);
                QList<QStringList> printed;
                QString pages;
                inManager([&](assets::TfiPagia& m) {
                    dlg().modals.enqueue([](QDialog& d) {
                        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
                        return int(QDialog::Accepted);
                    });
                    test::clickAsDesktop(m.btPrintPagia);
                    printed = buffer();
                    pages = printedText();
                });
                QList<QStringList> expected{rowA, rowB};
                if (grouped) {
                    const auto group = [&](const char* code, const char* title) {
                        return QStringList{QString::fromLatin1(code), QString(), u8(title), QString(), printedAmount(total5),
                                           printedAmount(total6), printedAmount(total7),
                                           total8 > 0 ? printedAmount(total8) : QString(),
                                           total9 != 0 ? printedAmount(total9) : QString(), QString(), QString(), QString(),
                                           QString()};
                    };
                    expected = {group("14", "ΕΠΙΠΛΑ & ΛΟΙΠΟΣ ΕΞΟΠΛΙΣΜΟΣ"), group("14.03", "ΗΛΕΚΤΡΟΝΙΚΟΙ ΥΠΟΛΟΓΙΣΤΕΣ"), rowA, rowB};
                }
                EXPECT_EQ(printed, expected);
                QStringList said = dlg().messages.mid(1);  // after the grouping question
                EXPECT_EQ(str(said.join(u'|')), read ? "" : str(statementNotice(a, figure.said, form)));
                if (!pages.isEmpty() && !grouped) {
                    EXPECT_TRUE(squeezed(pages).contains(u8("ΣΥΝΟΛΑ:") + printedAmount(total5) + printedAmount(total6) +
                                                         printedAmount(total7)))
                        << str(pages);
                    // The opening depreciation has no column of its own: it is named, not printed.
                    if (!read && !shown.isEmpty() && figure.figure != Figure::OpeningDepreciation) {
                        EXPECT_TRUE(pages.contains(shown)) << str(pages);
                    }
                }
            }
        }
    }
}

// «Κατάσταση Πωληθέντων Παγίων» over a sold asset whose sale value is planted in each form, an
// unsold one (no sale date) whose sale value is planted the same way, and one sold for 500,00: a
// sale value the reading refuses is printed as it stands and named; an unsold asset is listed only
// where its value is a number above 0 or shows something, never because a text compares above 0.
TEST_F(AssetStatementAmounts, TheSoldAssetsStatementListsASaleByWhatItShows) {
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        const int a = asset("14.03.001", "ΜΗΧΑΝΗ", 10, 1000, {}, "2024/06/30", 300);
        const int d = asset("14.03.004", "ΑΠΟΘΗΚΗ", 10, 800, {});
        asset("14.03.003", "ΟΧΗΜΑ", 20, 2000, {}, "2024/07/01", 500);
        db().exec(QStringLiteral("UPDATE %1 SET AxiaSold = %2 WHERE AA IN (?, ?)").arg(pag(), QLatin1String(form.sql)), {a, d});
        const bool read = form.number;
        const QString shown = u8(form.shown);
        const QString sale = read ? printedAmount(test::numberOf(form)) : QString();
        dlg().reset();
        dlg().modals.enqueue([](QDialog& dialog) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
            return int(QDialog::Accepted);
        });
        dlg().modals.enqueue([](QDialog& dialog) {
            EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acSoldPagia"));
        EXPECT_TRUE(dlg().modals.isEmpty());
        QList<QStringList> expected{{QStringLiteral("14.03.001"), QStringLiteral("2023/01/10"), u8("ΜΗΧΑΝΗ"), QStringLiteral("10"),
                                     QStringLiteral("1.000,00"), QString(), QStringLiteral("30/06/2024"), sale, QString(),
                                     QStringLiteral("10/01/2023"), QString(), QString(), read ? QString() : shown},
                                    {QStringLiteral("14.03.003"), QStringLiteral("2023/01/10"), u8("ΟΧΗΜΑ"), QStringLiteral("20"),
                                     QStringLiteral("2.000,00"), QString(), QStringLiteral("01/07/2024"),
                                     QStringLiteral("500,00"), QString(), QStringLiteral("10/01/2023"), QString(), QString(),
                                     QString()}};
        const bool unsoldListed = read || !shown.isEmpty();
        if (unsoldListed)
            expected << QStringList{QStringLiteral("14.03.004"), QStringLiteral("2023/01/10"), u8("ΑΠΟΘΗΚΗ"), QStringLiteral("10"),
                                    QStringLiteral("800,00"),  QString(), QString(), sale, QString(),
                                    QStringLiteral("10/01/2023"), QString(), QString(), read ? QString() : shown};
        EXPECT_EQ(buffer(), expected);
        QString said;
        if (!read) {
            said = statementNotice(a, "Η αξία πώλησης του παγίου", form);
            if (unsoldListed)
                said += u8("\nΠάγιο Α/Α %1, κωδικός «14.03.004», «ΑΠΟΘΗΚΗ», αγορά 10/01/2023: ").arg(d) +
                        test::unreadAmount("Η αξία πώλησης του παγίου", form);
        }
        EXPECT_EQ(str(dlg().messages.join(u'|')), str(said));
    }
}

}  // namespace
}  // namespace vlt::assetamounts
