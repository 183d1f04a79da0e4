// The bounds of a fixed asset's figures (a rate, purchase value and depreciation not below 0, a
// residual from 0 up to the purchase value, every figure within the amount limit) on every write
// of the fixed-asset store: the asset card typed by keys, the change and delete of a depreciation
// through the manager's buttons, the depreciation run through its command (which names the assets
// an older version stored out of bounds and leaves them as they are), and a long seeded walk of
// writes of every kind. And the card's dates: a stored date its field cannot read is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "../documents/DocumentFixture.h"
#include "DepreciationRun.h"
#include "assets/AssetDialogs.h"
#include "assets/AssetHooks.h"
#include "assets/AssetStatements.h"
#include "assets/Depreciation.h"
#include "assets/FixedAssets.h"
#include "assets/TfiPagia.h"
#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/DateReading.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/AmountLimit.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"
#include "support/KeptDates.h"
#include "support/PaperFit.h"

namespace vlt {
namespace boundstest {
namespace {

using test::str;
using test::u8;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const assets::AssetYear k2024{1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};

// An asset as an older version could store it, written by SQL: its figures as given.
struct Planted {
    const char* code;
    const char* descr;
    double synt;
    double purchase;
    double residual;
    const char* buyDate = "2023/01/10";
    QList<QPair<int, double>> rows = {};  // (XrisiCode, AposvAxia)
    const char* soldDate = "";
    double sold = 0;
};

class AssetFigureBounds : public ::testing::Test {
protected:
    test::DocumentCompany co;

    void SetUp() override { test::dialogs().reset(); }

    Database& db() { return co.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString pag() { return db().qualified(Scope::Company, QStringLiteral("Pag")); }
    QString aposv() { return db().qualified(Scope::Company, QStringLiteral("PagAposv")); }

    int plant(const Planted& p) {
        const QString buy = QString::fromLatin1(p.buyDate);
        const QString sold = QString::fromLatin1(p.soldDate);
        db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, "
                                 "BuyDateForShow, ParAA, SoldDate, SoldDateForShow, AxiaSold) "
                                 "VALUES (0, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)")
                      .arg(pag()),
                  {u8(p.code), u8(p.descr), p.synt, p.purchase, p.residual, buy, FlipDateOrder(buy), sold,
                   sold.isEmpty() ? QString() : FlipDateOrder(sold), p.sold});
        const int aa = int(db().lastInsertId());
        for (const auto& [code, amount] : p.rows)
            db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(aposv()),
                      {aa, code, amount});
        return aa;
    }
    void addYear(int aa, const char* start, const char* end) {
        db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate) VALUES (?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                  {aa, QString::fromLatin1(start).left(4), QString::fromLatin1(start), QString::fromLatin1(end)});
    }
    // Every row of both tables, every column as SQL quotes it: equal images, equal data.
    QStringList image(const QString& where = QStringLiteral("1=1"), const QVariantList& binds = {}) {
        QStringList out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT quote(AA) || '|' || quote(YpokCode) || '|' || quote(Code) || '|' || "
                                        "quote(Descr) || '|' || quote(Synt) || '|' || quote(AxiaAgoras) || '|' || "
                                        "quote(RestAxia) || '|' || quote(BuyDate) || '|' || quote(BuyDateForShow) || '|' || "
                                        "quote(ParAA) || '|' || quote(SoldDate) || '|' || quote(SoldDateForShow) || '|' || "
                                        "quote(AxiaSold) FROM %1 WHERE %2 ORDER BY AA")
                             .arg(pag(), where),
                         binds))
            out << QStringLiteral("Pag ") + r[0].toString();
        const QString rowsWhere = where == QStringLiteral("1=1") ? where : QStringLiteral("PagioAA IN (SELECT AA FROM %1 WHERE %2)").arg(pag(), where);
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT quote(PagioAA) || '|' || quote(XrisiCode) || '|' || quote(AposvAxia) FROM %1 "
                                        "WHERE %2 ORDER BY PagioAA, XrisiCode")
                             .arg(aposv(), rowsWhere),
                         binds))
            out << QStringLiteral("PagAposv ") + r[0].toString();
        return out;
    }
    int assetCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pag())).toInt(); }
    QList<QPair<int, double>> rowsOf(int aa) {
        QList<QPair<int, double>> out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ? ORDER BY XrisiCode").arg(aposv()),
                         {aa}))
            out.append({r[0].toInt(), r[1].toDouble()});
        return out;
    }
    double residual(int aa) {
        return db().scalar(QStringLiteral("SELECT RestAxia FROM %1 WHERE AA = ?").arg(pag()), {aa}).toDouble();
    }

    // Every stored figure within its bounds, and every asset's purchase value the sum of its residual
    // and its depreciation rows, to the cent.
    void expectEveryFigureWithinBounds() {
        const auto cents = [](double x) { return std::llround(x * 100); };
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT p.AA, p.Synt, p.AxiaAgoras, p.RestAxia, p.AxiaSold, "
                                        "(SELECT COUNT(*) FROM %2 a WHERE a.PagioAA = p.AA) FROM %1 p ORDER BY p.AA")
                             .arg(pag(), aposv()))) {
            const int aa = r[0].toInt();
            const double synt = r[1].toDouble(), purchase = r[2].toDouble(), rest = r[3].toDouble(), sold = r[4].toDouble();
            for (const double x : {synt, purchase, rest, sold}) ASSERT_TRUE(withinAmountLimit(x)) << "asset " << aa << ": " << x;
            EXPECT_GE(cents(synt), 0) << "asset " << aa;
            EXPECT_GE(cents(rest), 0) << "asset " << aa;
            EXPECT_LE(cents(rest), cents(purchase)) << "asset " << aa;
            qint64 sum = cents(rest);
            for (const auto& [code, amount] : rowsOf(aa)) {
                ASSERT_TRUE(withinAmountLimit(amount)) << "asset " << aa << " year " << code << ": " << amount;
                EXPECT_GE(cents(amount), 0) << "asset " << aa << " year " << code;
                sum += cents(amount);
            }
            EXPECT_NEAR(double(sum), double(cents(purchase)), 1) << "asset " << aa;
        }
    }
};

// ---- The one check -----------------------------------------------------------------------------

// The check's own table: each figure at and around its bounds, and its words.
TEST(AssetBoundsCheck, EachFigureAtAndAroundItsBounds) {
    const QString beyond = u8(" ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    const auto figures = [](std::optional<double> synt, std::optional<double> purchase, std::optional<double> rest,
                            QList<double> aposv = {}, std::optional<double> sold = std::nullopt) {
        AssetFiguresWritten f;
        f.Synt = synt;
        f.AxiaAgoras = purchase;
        f.RestAxia = rest;
        f.AposvAxia = aposv;
        f.AxiaSold = sold;
        return f;
    };
    const struct {
        const char* name;
        AssetFiguresWritten figures;
        const char* fault;  // null: within bounds
        AssetFigure figure;
    } cases[] = {
        {"all at 0", figures(0, 0, 0, {0}, 0), nullptr, {}},
        {"a residual equal to the purchase value", figures(10, 1000, 1000), nullptr, {}},
        {"a residual 0,004 above it is the same to the cent", figures(10, 1000, 1000.004), nullptr, {}},
        {"a residual a cent above it", figures(10, 1000, 1000.01),
         "Η αναπόσβεστη αξία του παγίου (1.000,01) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).",
         AssetFigure::RestAxia},
        {"a residual a cent below 0", figures(10, 1000, -0.01),
         "Η αναπόσβεστη αξία του παγίου (-0,01) δεν μπορεί να είναι μικρότερη από 0.", AssetFigure::RestAxia},
        {"a residual alone is held to 0 but not to a purchase value it is not given", figures({}, {}, 5000), nullptr, {}},
        {"a rate a cent below 0", figures(-0.01, 1000, 1000),
         "Ο συντελεστής απόσβεσης του παγίου (-0,01) δεν μπορεί να είναι αρνητικός.", AssetFigure::Synt},
        {"a negative purchase value", figures(10, -5, 0),
         "Η αξία αγοράς του παγίου (-5,00) δεν μπορεί να είναι αρνητική.", AssetFigure::AxiaAgoras},
        {"a negative depreciation", figures({}, 1000, 1092, {-92}),
         "Η αναπόσβεστη αξία του παγίου (1.092,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).",
         AssetFigure::RestAxia},
        {"a negative depreciation alone", figures({}, {}, {}, {100, -92}),
         "Η αξία απόσβεσης του παγίου (-92,00) δεν μπορεί να είναι μικρότερη από 0.", AssetFigure::AposvAxia},
        {"every figure at the limit", figures(kLargestAmount, kLargestAmount, kLargestAmount, {kLargestAmount}, kLargestAmount),
         nullptr, {}},
        {"a purchase value past the limit", figures(10, 1e11, 0), "Η αξία αγοράς του παγίου (100.000.000.000,00)",
         AssetFigure::AxiaAgoras},
        {"a residual past the limit", figures(10, kLargestAmount, 191666666666.99),
         "Η αναπόσβεστη αξία του παγίου (191.666.666.666,99)", AssetFigure::RestAxia},
        {"a rate past the limit", figures(1e11, 1000, 1000), "Ο συντελεστής απόσβεσης του παγίου (100.000.000.000,00)",
         AssetFigure::Synt},
        {"a depreciation past the limit", figures({}, {}, {}, {199999999999.98}),
         "Η αξία απόσβεσης του παγίου (199.999.999.999,98)", AssetFigure::AposvAxia},
        {"a sale value past the limit", figures({}, {}, {}, {}, -1e11), "Η αξία πώλησης του παγίου (-100.000.000.000,00)",
         AssetFigure::AxiaSold},
        {"a residual that is no number", figures(10, 1000, kNaN), "Η αναπόσβεστη αξία του παγίου (μη ορισμένη τιμή)",
         AssetFigure::RestAxia},
        {"the limit before the order of the other bounds", figures(-10, -5, 1e12),
         "Η αναπόσβεστη αξία του παγίου (1.000.000.000.000,00)", AssetFigure::RestAxia},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AssetBoundsFault> fault = assetBoundsFault(c.figures);
        if (!c.fault) {
            EXPECT_FALSE(fault) << str(fault->message);
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->figure, c.figure);
        const QString expected = u8(c.fault);
        // A figure past the limit is said in the limit's own words.
        EXPECT_EQ(str(fault->message), str(expected.endsWith(u')') ? expected + beyond : expected));
    }
}

// ---- The asset card, typed -------------------------------------------------------------------

enum class Last { Rate, Residual };
enum class Command { F2, SaveButton };

// The card of a new asset typed as a clerk types it: code, description and date, then the rate,
// the purchase value (left: the residual takes it) and the residual, the field of the case typed
// last and the save given there. A residual or rate out of its bounds is refused by name, the card
// kept with the focus in the field, nothing stored; one within them is stored as typed.
TEST_F(AssetFigureBounds, TheCardTakesAResidualAndARateWithinTheirBoundsOnly) {
    const char* const beyond = " ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).";
    const struct {
        const char* name;
        const char* rate;
        const char* purchase;
        const char* residual;  // null: not typed, as leaving the purchase value gives it
        Last last;
        Command command;
        const char* refusal;  // null: stored as typed
        double synt, axia, rest;
    } cases[] = {
        {"residual -0,01", "10", "1000", "-0,01", Last::Residual, Command::F2,
         "Η αναπόσβεστη αξία του παγίου (-0,01) δεν μπορεί να είναι μικρότερη από 0.", 0, 0, 0},
        {"residual -500 (the older card took it)", "10", "1000", "-500", Last::Residual, Command::SaveButton,
         "Η αναπόσβεστη αξία του παγίου (-500,00) δεν μπορεί να είναι μικρότερη από 0.", 0, 0, 0},
        {"residual 0", "10", "1000", "0", Last::Residual, Command::F2, nullptr, 10, 1000, 0},
        {"residual the purchase value", "10", "1000", "1000", Last::Residual, Command::SaveButton, nullptr, 10, 1000, 1000},
        {"residual a cent above the purchase value", "10", "1000", "1000,01", Last::Residual, Command::F2,
         "Η αναπόσβεστη αξία του παγίου (1.000,01) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).", 0,
         0, 0},
        {"residual and purchase at the limit", "10", "99999999999,99", nullptr, Last::Rate, Command::F2, nullptr, 10,
         kLargestAmount, kLargestAmount},
        {"residual 0 of a purchase at the limit", "10", "99999999999,99", "0", Last::Residual, Command::SaveButton,
         nullptr, 10, kLargestAmount, 0},
        {"residual the negative limit (the older card took it)", "10", "99999999999,99", "-99999999999,99",
         Last::Residual, Command::F2,
         "Η αναπόσβεστη αξία του παγίου (-99.999.999.999,99) δεν μπορεί να είναι μικρότερη από 0.", 0, 0, 0},
        {"residual past the limit", "10", "99999999999,99", "100000000000", Last::Residual, Command::F2,
         "Η αναπόσβεστη αξία του παγίου (100.000.000.000,00)", 0, 0, 0},
        {"residual past the limit, the save button", "10", "99999999999,99", "100000000000", Last::Residual,
         Command::SaveButton, "Η αναπόσβεστη αξία του παγίου (100.000.000.000,00)", 0, 0, 0},
        {"rate -0,01", "-0,01", "1000", nullptr, Last::Rate, Command::F2,
         "Ο συντελεστής απόσβεσης του παγίου (-0,01) δεν μπορεί να είναι αρνητικός.", 0, 0, 0},
        {"rate -10 (the older card took it)", "-10", "1000", nullptr, Last::Rate, Command::SaveButton,
         "Ο συντελεστής απόσβεσης του παγίου (-10,00) δεν μπορεί να είναι αρνητικός.", 0, 0, 0},
        {"rate -100 on a purchase at the limit", "-100", "99999999999,99", nullptr, Last::Rate, Command::F2,
         "Ο συντελεστής απόσβεσης του παγίου (-100,00) δεν μπορεί να είναι αρνητικός.", 0, 0, 0},
        {"rate 0", "0", "1000", nullptr, Last::Rate, Command::F2, nullptr, 0, 1000, 1000},
        {"rate the purchase value", "1000", "1000", nullptr, Last::Rate, Command::SaveButton, nullptr, 1000, 1000, 1000},
        {"rate at the limit", "99999999999,99", "1000", "600", Last::Rate, Command::F2, nullptr, kLargestAmount, 1000, 600},
        {"rate past the limit", "100000000000", "1000", nullptr, Last::Rate, Command::F2,
         "Ο συντελεστής απόσβεσης του παγίου (100.000.000.000,00)", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DocumentCompany company;
        dlg().reset();
        Database& cdb = company.db();
        assets::TfiPagia manager(cdb, k2024, 0);
        QStringList said;
        bool keptOpen = false;
        bool focusInField = false;
        dlg().modals.enqueue([&](QDialog& d) {
            auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
            p.show();
            p.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            // Keys into the focused field (the Greek letters as the keyboard gives their text).
            const auto typeInto = [](QWidget* field, const char* text) {
                field->setFocus(Qt::TabFocusReason);
                test::type(QApplication::focusWidget(), u8(text));
            };
            typeInto(p.edCode, "12.00.007");
            typeInto(p.edDescr, "ΤΟΡΝΟΣ");
            typeInto(p.edBuyDate, "05032024");
            const auto amounts = [&] {
                typeInto(p.edAxiaAgoras, c.purchase);
                if (c.residual) typeInto(p.edRestAxia, c.residual);
            };
            if (c.last == Last::Rate) {
                amounts();
                typeInto(p.edSynt, c.rate);
            } else {
                typeInto(p.edSynt, c.rate);
                amounts();
            }
            QWidget* field = c.last == Last::Rate ? static_cast<QWidget*>(p.edSynt) : p.edRestAxia;
            EXPECT_EQ(QApplication::focusWidget(), field);
            if (c.command == Command::F2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            else QTest::mouseClick(p.btSave, Qt::LeftButton);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            said = dlg().messages;
            keptOpen = p.isVisible() && p.result() != QDialog::Accepted;
            focusInField = QApplication::focusWidget() == field;
            if (keptOpen) p.reject();
            return p.result();
        });
        manager.btInsertPagClick();
        EXPECT_TRUE(dlg().modals.isEmpty());
        const QList<QVariantList> stored =
            cdb.select(QStringLiteral("SELECT Synt, AxiaAgoras, RestAxia FROM %1").arg(cdb.qualified(Scope::Company, QStringLiteral("Pag"))));
        const QList<QVariantList> opening = cdb.select(
            QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1").arg(cdb.qualified(Scope::Company, QStringLiteral("PagAposv"))));
        if (c.refusal) {
            const QString expected = u8(c.refusal);
            EXPECT_EQ(str(said.join(u'|')), str(expected.endsWith(u')') ? expected + u8(beyond) : expected));
            EXPECT_TRUE(keptOpen);
            EXPECT_TRUE(focusInField);
            EXPECT_TRUE(stored.isEmpty());
            EXPECT_TRUE(opening.isEmpty());
            continue;
        }
        EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_DOUBLE_EQ(stored[0][0].toDouble(), c.synt);
        EXPECT_DOUBLE_EQ(stored[0][1].toDouble(), c.axia);
        EXPECT_DOUBLE_EQ(stored[0][2].toDouble(), c.rest);
        if (c.axia > c.rest) {
            ASSERT_EQ(opening.size(), 1);
            EXPECT_EQ(opening[0][0].toInt(), 0);
            EXPECT_DOUBLE_EQ(opening[0][1].toDouble(), c.axia - c.rest);
        } else {
            EXPECT_TRUE(opening.isEmpty());
        }
    }
}

// An existing asset without depreciation rows, its residual and rate typed over: the same bounds,
// the asset left as stored when they are refused.
TEST_F(AssetFigureBounds, TheCardOfAStoredAssetHoldsItsTypedFiguresToTheSameBounds) {
    const int a = plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, "2024/02/01"});
    const struct {
        const char* name;
        QLineEdit* (*field)(assets::TfiNewPagio&);
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"residual -0,01", [](assets::TfiNewPagio& p) -> QLineEdit* { return p.edRestAxia; }, "-0,01",
         "Η αναπόσβεστη αξία του παγίου (-0,01) δεν μπορεί να είναι μικρότερη από 0."},
        {"residual above the purchase value", [](assets::TfiNewPagio& p) -> QLineEdit* { return p.edRestAxia; }, "1200",
         "Η αναπόσβεστη αξία του παγίου (1.200,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00)."},
        {"rate -10", [](assets::TfiNewPagio& p) -> QLineEdit* { return p.edSynt; }, "-10",
         "Ο συντελεστής απόσβεσης του παγίου (-10,00) δεν μπορεί να είναι αρνητικός."},
    };
    auto manager = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
    const QStringList before = image();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg().reset();
        bool focusInField = false;
        dlg().modals.enqueue([&](QDialog& d) {
            auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
            p.show();
            p.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            QLineEdit* field = c.field(p);
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, u8(c.typed));
            QTest::keyClick(field, Qt::Key_F2);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            focusInField = QApplication::focusWidget() == field && p.isVisible();
            p.reject();
            return p.result();
        });
        manager->btModifyPagio->click();
        EXPECT_EQ(str(dlg().messages.join(u'|')), c.refusal);
        EXPECT_TRUE(focusInField);
        EXPECT_EQ(image(), before);
    }
    EXPECT_EQ(manager->currentAsset().AA, a);
}

// ---- A change or delete of a depreciation ------------------------------------------------------

// Stored as an older version could store them, a change or delete of the last depreciation that
// would leave the residual above the purchase value or beyond the limit is refused by the store
// with its words and changes nothing; one that brings the residual back within its bounds is taken.
TEST_F(AssetFigureBounds, AChangeOrDeleteOfADepreciationKeepsTheResidualWithinItsBounds) {
    const char* const beyond = " ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).";
    enum Kind { Change, Delete };
    const struct {
        const char* name;
        Planted asset;
        Kind kind;
        const char* typed;    // the new amount of a change
        const char* refusal;  // null: taken
        double residualAfter;
    } cases[] = {
        {"a delete over a row the residual was never lowered by", {"14.03.001", "ΠΑΓΙΟ Α", 10, 1000, 1000, "2023/01/10", {{1, 100}}},
         Delete, nullptr,
         "Η αναπόσβεστη αξία του παγίου (1.100,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).", 0},
        {"a change over such a row", {"14.03.001", "ΠΑΓΙΟ Α", 10, 1000, 1000, "2023/01/10", {{1, 100}}}, Change, "50",
         "Η αναπόσβεστη αξία του παγίου (1.050,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).", 0},
        {"a delete past the limit", {"14.03.002", "ΠΑΓΙΟ Β", 10, kLargestAmount, 141666666666.99, "2023/01/10", {{1, 50000000000.0}}},
         Delete, nullptr, "Η αναπόσβεστη αξία του παγίου (191.666.666.666,99)", 0},
        {"a change past the limit", {"14.03.002", "ΠΑΓΙΟ Β", 10, kLargestAmount, 141666666666.99, "2023/01/10", {{1, 50000000000.0}}},
         Change, "1", "Η αναπόσβεστη αξία του παγίου (191.666.666.665,99)", 0},
        {"a delete that mends a residual below 0", {"14.03.003", "ΠΑΓΙΟ Γ", 10, 1000, -500, "2023/01/10", {{0, 1500}}}, Delete,
         nullptr, nullptr, 1000},
        {"a change that mends a negative depreciation", {"14.03.004", "ΠΑΓΙΟ Δ", 10, 1000, 1092, "2023/01/10", {{1, -92}}},
         Change, "100", nullptr, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        db().exec(QStringLiteral("DELETE FROM %1").arg(aposv()));
        const int aa = plant(c.asset);
        auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
        ASSERT_EQ(m->currentAsset().AA, aa);
        ASSERT_FALSE(m->sgPagAposv->isHidden());
        m->sgPagAposv->setRow(m->sgPagAposv->rowCount() - 1);
        const QStringList before = image();
        dlg().reset();
        if (c.kind == Delete) {
            dlg().answers.enqueue(Answer::Yes);
            m->btDeleteAposv->click();
        } else {
            dlg().modals.enqueue([&](QDialog& d) {
                auto& p = dynamic_cast<assets::TfiNewAposv&>(d);
                p.show();
                p.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                p.edNewAposv->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(p.edNewAposv, u8(c.typed));
                QTest::mouseClick(p.btSave, Qt::LeftButton);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                return p.result();
            });
            m->btModifyAposv->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
        }
        QStringList said = dlg().messages;
        if (c.kind == Delete) {
            ASSERT_FALSE(said.isEmpty());
            EXPECT_EQ(said.takeFirst(), u8("Θέλετε να διαγράψετε την απόσβεση του παγίου \"%1\";").arg(u8(c.asset.descr)));
        }
        if (c.refusal) {
            const QString expected = u8(c.refusal);
            EXPECT_EQ(str(said.join(u'|')), str(expected.endsWith(u')') ? expected + u8(beyond) : expected));
            EXPECT_EQ(image(), before);
            continue;
        }
        EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
        EXPECT_DOUBLE_EQ(residual(aa), c.residualAfter);
        expectEveryFigureWithinBounds();
    }
}

// ---- A document's line on group "10" --------------------------------------------------------------

// A purchase typed in the entry window with a negative net on a fixed-asset account: the save
// refuses the whole document by its line, with the fixed-asset store's words, and stores nothing
// (no document, no asset); the clerk is not asked about assets.
TEST_F(AssetFigureBounds, ADocumentLineWhoseAssetIsOutOfBoundsIsRefusedWhole) {
    StartupHooks hooks;
    documents::installStartupHooks(hooks);
    assets::installStartupHooks(hooks);
    TfiMain main(hooks);
    main.show();
    main.runCommand(QStringLiteral("acNewKinPolisi"));
    auto* w = main.findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    dlg().reset();
    const auto fill = [&](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        test::type(field, text);
        (field == w->edParSeira ? static_cast<QWidget*>(w->edParNbr) : w->edParSeira)->setFocus(Qt::TabFocusReason);
    };
    fill(w->edParCat, u8("ΤΑ"));
    fill(w->edParDate, QStringLiteral("15032024"));
    fill(w->edParNbr, QStringLiteral("56"));
    fill(w->edCustAFM, QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
        StringGrid* g = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
        for (int r = g->fixedRows(); r < g->rowCount(); ++r)
            if (g->cell(0, r) == QStringLiteral("10.00.024")) g->setRow(r);
        p.btSelectClick();
        return p.result();
    });
    w->PickLineAccount(1);
    fill(w->L[1].edKathariAxia, QStringLiteral("-1000,00"));
    const QString documents =
        QStringLiteral("SELECT COUNT(*) FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat")));
    main.runCommand(QStringLiteral("acSave"));
    EXPECT_EQ(str(dlg().messages.join(u'|')),
              "Το παραστατικό ΤΑ 56 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 1 δεν καταχωρείται. Η αξία "
              "αγοράς του παγίου (-1.000,00) δεν μπορεί να είναι αρνητική.");
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_EQ(db().scalar(documents).toInt(), 0);
    EXPECT_EQ(assetCount(), 0);
    EXPECT_TRUE(image().isEmpty());

    // Mended to a positive net, the same document is stored with its asset.
    dlg().reset();
    fill(w->L[1].edKathariAxia, QStringLiteral("1000,00"));
    dlg().answers.enqueue(Answer::No);
    main.runCommand(QStringLiteral("acSave"));
    EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()});
    EXPECT_EQ(db().scalar(documents).toInt(), 1);
    EXPECT_EQ(co.count(Scope::Company, QStringLiteral("Pag"), QStringLiteral("AxiaAgoras = 1000 AND RestAxia = 1000")), 1);
}

// ---- The depreciation run ----------------------------------------------------------------------

// The run's rule of one asset: one due for the year whose stored figures are out of their bounds
// gets no row, only the fault that names what is wrong; one not due for the year is not looked at.
TEST(AssetBoundsRun, AnAssetDueWithFiguresOutOfBoundsGetsItsFaultAndNoRow) {
    const assets::DepreciationYear y2025{2, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")};
    const auto figures = [](double synt, double purchase, double rest, int last = -1, const char* bought = "2023/01/10",
                            const char* sold = "") {
        assets::AssetFigures f;
        f.BuyDate = QString::fromLatin1(bought);
        f.SoldDate = QString::fromLatin1(sold);
        f.Synt = synt;
        f.AxiaAgoras = purchase;
        f.RestAxia = rest;
        f.lastXrisiCode = last;
        return f;
    };
    const QString beyond = u8(" ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    const struct {
        const char* name;
        assets::AssetFigures asset;
        const char* fault;  // null: none
        bool depreciated;
    } cases[] = {
        {"a residual below 0", figures(10, 1000, -500, 0), "Η αναπόσβεστη αξία του παγίου (-500,00) δεν μπορεί να είναι "
                                                           "μικρότερη από 0.", false},
        {"a negative rate (the older run wrote -92,00)", figures(-10, 1000, 1000),
         "Ο συντελεστής απόσβεσης του παγίου (-10,00) δεν μπορεί να είναι αρνητικός.", false},
        {"a residual above the purchase value", figures(10, 1000, 1092, 1),
         "Η αναπόσβεστη αξία του παγίου (1.092,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).",
         false},
        {"a residual past the limit", figures(10, kLargestAmount, 191666666666.99, 1),
         "Η αναπόσβεστη αξία του παγίου (191.666.666.666,99)", false},
        {"a purchase value past the limit", figures(10, 1e12, 1000), "Η αξία αγοράς του παγίου (1.000.000.000.000,00)",
         false},
        {"a residual that is no number", figures(10, 1000, kNaN), "Η αναπόσβεστη αξία του παγίου (μη ορισμένη τιμή)", false},
        {"a residual below 0 written down to nothing is named too", figures(10, 1000, -0.01), "Η αναπόσβεστη αξία του "
                                                                                             "παγίου (-0,01) δεν μπορεί να "
                                                                                             "είναι μικρότερη από 0.",
         false},
        {"already depreciated for the year: not looked at", figures(-10, 1000, -500, 2), nullptr, false},
        {"bought after the year: not looked at", figures(-10, 1000, -500, -1, "2026/01/10"), nullptr, false},
        {"sold before the year: not looked at", figures(-10, 1000, -500, -1, "2023/01/10", "2024/05/01"), nullptr, false},
        {"within bounds, a residual of 0,01: left alone without a word", figures(10, 1000, 0.01, 1), nullptr, false},
        {"a rate at the limit writes off all but 0,01", figures(kLargestAmount, 1000, 1000), nullptr, true},
        {"a residual and purchase at the limit", figures(10, kLargestAmount, kLargestAmount), nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const assets::DepreciationStep s = assets::depreciate(c.asset, y2025);
        EXPECT_EQ(s.depreciated, c.depreciated);
        const QString expected = c.fault ? u8(c.fault) : QString();
        EXPECT_EQ(str(s.fault), str(expected.endsWith(u')') ? expected + beyond : expected));
        if (!s.depreciated) continue;
        EXPECT_GE(s.amount, 0);
        EXPECT_GE(s.newResidual, 0.01);
        EXPECT_LE(s.newResidual, c.asset.AxiaAgoras);
        EXPECT_TRUE(withinAmountLimit(s.amount));
    }
}

class AssetBoundsCommand : public AssetFigureBounds {
protected:
    std::unique_ptr<TfiMain> main;
    void SetUp() override {
        AssetFigureBounds::SetUp();
        StartupHooks hooks;
        assets::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }
    // The command with the year of that code chosen and the manager closed.
    void runFor(int code) { test::runDepreciationFor(*main, code); }
};

// Assets an older version stored out of bounds (a residual below 0, a negative rate, a residual
// above the purchase value or past the limit), planted by SQL: the run through its command names
// each, in one message before the manager opens, and leaves them as they are, year after year;
// the others are depreciated as ever, and an asset out of bounds the year does not reach is not
// named.
TEST_F(AssetBoundsCommand, TheRunNamesTheAssetsStoredOutOfBoundsAndLeavesThemAsTheyAre) {
    addYear(2, "2025/01/01", "2025/12/31");
    addYear(3, "2026/01/01", "2026/12/31");
    const int negative = plant({"14.03.001", "ΑΡΝΗΤΙΚΗ ΑΝΑΠΟΣΒΕΣΤΗ", 10, 1000, -500, "2023/01/10", {{0, 1500}}});
    const int rate = plant({"14.03.002", "ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ", -10, 1000, 1000, "2023/01/10"});
    const int above = plant({"14.03.003", "ΠΑΝΩ ΑΠΟ ΤΗΝ ΑΓΟΡΑ", 10, 1000, 1092, "2023/01/10", {{1, -92}}});
    const int fromDocument = plant({"", "", -100, kLargestAmount, 191666666666.99, "2023/01/10", {{1, -91666666667.0}}});
    const int fine = plant({"14.03.005", "ΚΑΝΟΝΙΚΟ", 10, 1200, 1200, "2023/01/10"});
    const int notDue = plant({"14.03.006", "ΑΠΟΣΒΕΣΜΕΝΟ ΓΙΑ ΤΟ 2026", 10, 100, -5, "2023/01/10", {{3, 105}}});
    const QString expected =
        u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους είναι εκτός ορίων ή δεν "
           "διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:\n"
           "Πάγιο Α/Α %1, κωδικός «14.03.001», «ΑΡΝΗΤΙΚΗ ΑΝΑΠΟΣΒΕΣΤΗ», αγορά 10/01/2023: Η αναπόσβεστη αξία του παγίου "
           "(-500,00) δεν μπορεί να είναι μικρότερη από 0.\n"
           "Πάγιο Α/Α %2, κωδικός «14.03.002», «ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ», αγορά 10/01/2023: Ο συντελεστής απόσβεσης του "
           "παγίου (-10,00) δεν μπορεί να είναι αρνητικός.\n"
           "Πάγιο Α/Α %3, κωδικός «14.03.003», «ΠΑΝΩ ΑΠΟ ΤΗΝ ΑΓΟΡΑ», αγορά 10/01/2023: Η αναπόσβεστη αξία του παγίου "
           "(1.092,00) δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (1.000,00).\n"
           "Πάγιο Α/Α %4, αγορά 10/01/2023: Η αναπόσβεστη αξία του παγίου (191.666.666.666,99) ξεπερνά το μεγαλύτερο ποσό "
           "που δέχεται το πρόγραμμα (99.999.999.999,99).")
            .arg(negative)
            .arg(rate)
            .arg(above)
            .arg(fromDocument);
    const QString outOfBounds = QStringLiteral("AA IN (?, ?, ?, ?, ?)");
    const QVariantList planted{negative, rate, above, fromDocument, notDue};
    const QStringList before = image(outOfBounds, planted);

    runFor(2);
    EXPECT_EQ(str(dlg().messages.join(u'|')), str(expected));
    EXPECT_EQ(image(outOfBounds, planted), before);
    EXPECT_EQ(rowsOf(fine), (QList<QPair<int, double>>{{2, 120}}));
    EXPECT_DOUBLE_EQ(residual(fine), 1080);

    // The next year: named again, still as they were; the other goes on.
    dlg().reset();
    runFor(3);
    EXPECT_EQ(str(dlg().messages.join(u'|')), str(expected));
    EXPECT_EQ(image(outOfBounds, planted), before);
    EXPECT_EQ(rowsOf(fine), (QList<QPair<int, double>>{{2, 120}, {3, 120}}));

    // Once mended in the manager (the opening row of the first deleted), it is depreciated again.
    dlg().reset();
    ASSERT_TRUE(assets::deleteLastDepreciation(db(), negative, 0, 3).ok);
    EXPECT_EQ(assets::runDepreciation(db(), {3, QStringLiteral("2026/01/01"), QStringLiteral("2026/12/31")}), 1);
    EXPECT_EQ(rowsOf(negative), (QList<QPair<int, double>>{{3, 100}}));
    EXPECT_DOUBLE_EQ(residual(negative), 900);
}

// A run with nothing out of bounds says nothing, as before.
TEST_F(AssetBoundsCommand, ARunWithEveryAssetWithinBoundsSaysNothing) {
    addYear(2, "2025/01/01", "2025/12/31");
    const int a = plant({"14.03.001", "ΚΑΝΟΝΙΚΟ", 10, 1200, 1200, "2023/01/10"});
    runFor(2);
    EXPECT_EQ(dlg().messages, QStringList{});
    EXPECT_EQ(rowsOf(a), (QList<QPair<int, double>>{{2, 120}}));
}

// ---- Every write, at random -----------------------------------------------------------------------

// Whatever the order of the writes and whatever figures they are given, the store never holds an
// asset figure out of its bounds, and each asset's purchase value stays its residual and its rows:
// a long seeded walk of new assets and their changes, sales, deletions, documents with lines on
// group "10", depreciation runs of three years and changes and deletes of the last depreciation,
// each given figures at, around and past the bounds. A write refused says why and leaves both
// tables as they were.
TEST_F(AssetFigureBounds, NoWriteStoresAnAssetFigureOutOfBounds) {
    addYear(2, "2025/01/01", "2025/12/31");
    addYear(3, "2026/01/01", "2026/12/31");
    const std::vector<assets::DepreciationYear> years = {
        {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")},
        {2, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")},
        {3, QStringLiteral("2026/01/01"), QStringLiteral("2026/12/31")}};
    const std::vector<double> amounts = {-kLargestAmount, -1000, -0.01, 0, 0.01, 1, 300, 1000, 1234.56, 50000000000.0,
                                         kLargestAmount, 1e11, kNaN};
    const std::vector<double> rates = {-100, -10, -0.01, 0, 5, 12.5, 20, 100, 150, kLargestAmount, 1e11};
    const std::vector<double> shares = {-0.5, 0, 0.25, 0.5, 1, 1.5};  // of the residual before a depreciation
    const QStringList buyDates = {QStringLiteral("2023/06/10"), QStringLiteral("2024/03/20"), QStringLiteral("2025/11/30")};
    enum Kind { NewAsset, ChangeAsset, Sale, DeleteAsset, Document, Run, ChangeDepreciation, DeleteDepreciation, Kinds };
    const char* const names[] = {"new asset", "change of an asset", "sale",       "delete of an asset", "document",
                                 "run",       "change of a depreciation", "delete of a depreciation"};
    int taken[Kinds] = {}, refused[Kinds] = {};
    std::mt19937 random(20260731);
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    int documentNumber = 0;
    for (int step = 0; step < 400; ++step) {
        const QList<QVariantList> assetsNow =
            db().select(QStringLiteral("SELECT AA, RestAxia FROM %1 ORDER BY AA").arg(pag()));
        Kind kind = Kind(random() % Kinds);
        if (assetsNow.isEmpty() && kind != Document && kind != NewAsset) kind = NewAsset;
        const int aa = assetsNow.isEmpty() ? 0 : assetsNow[int(random() % assetsNow.size())][0].toInt();
        int lastCode = -1;
        double lastAmount = 0;
        if (aa) {
            const QList<QVariantList> last = db().select(
                QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ? ORDER BY XrisiCode DESC LIMIT 1").arg(aposv()),
                {aa});
            if (!last.isEmpty()) {
                lastCode = last[0][0].toInt();
                lastAmount = last[0][1].toDouble();
            }
        }
        if ((kind == ChangeDepreciation || kind == DeleteDepreciation) && lastCode < 0) kind = Run;
        assets::AssetInput in;
        in.AA = kind == ChangeAsset ? aa : 0;
        in.Code = QStringLiteral("14.03.%1").arg(step, 3, 10, QLatin1Char('0'));
        in.Descr = QStringLiteral("ΠΑΓΙΟ %1").arg(step);
        in.Synt = pick(rates);
        in.AxiaAgoras = pick(amounts);
        in.RestAxia = random() % 3 == 0 ? in.AxiaAgoras : pick(amounts);
        in.BuyDate = pick(buyDates);
        SCOPED_TRACE(QStringLiteral("step %1: %2 (asset %3)").arg(step).arg(QString::fromLatin1(names[kind])).arg(aa).toStdString());
        const QStringList before = image();
        bool ok = true;
        QString message;
        switch (kind) {
        case NewAsset:
        case ChangeAsset: {
            const assets::AssetOutcome o = assets::SaveAsset(db(), 0, in);
            ok = o.ok;
            message = o.message;
            break;
        }
        case Sale: {
            const assets::AssetOutcome o = assets::sellAsset(db(), aa, QStringLiteral("2025/06/30"), pick(amounts));
            ok = o.ok;
            message = o.message;
            break;
        }
        case DeleteAsset:
            if (random() % 4 != 0) continue;  // now and then
            assets::deleteAsset(db(), aa);
            break;
        case Document: {
            co.session().CurrentCompany.NoFPA = int(random() % 2);
            ParastatRec p = test::listDocument(u8("ΤΑ"), 2, QStringLiteral("15/03/2024"), QString::number(++documentNumber),
                                               QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 0, 0);
            const double net = pick(amounts), vat = pick(std::vector<double>{0, 24, -2000});
            p.line(1) = test::listLine(1, 2, "10", "00", 1, 1, net, vat);
            p.KathariAxia = net;
            p.AxiaFPA = vat;
            p.TotalAxia = net + vat;
            const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{});
            ok = r.status == documents::SaveStatus::Stored;
            message = r.refusal;
            break;
        }
        case Run: {
            QList<assets::AssetLeftOut> leftOut;
            assets::runDepreciation(db(), pick(years), &leftOut);
            EXPECT_TRUE(leftOut.isEmpty()) << str(leftOut.isEmpty() ? QString() : leftOut[0].fault);
            break;
        }
        case ChangeDepreciation: {
            const double before = db().scalar(QStringLiteral("SELECT RestAxia FROM %1 WHERE AA = ?").arg(pag()), {aa}).toDouble() +
                                  lastAmount;
            const double amount = random() % 2 ? pick(amounts) : std::round(before * pick(shares) * 100) / 100;
            const assets::AssetOutcome o = assets::changeLastDepreciation(db(), aa, lastCode, 3, amount);
            ok = o.ok;
            message = o.message;
            break;
        }
        case DeleteDepreciation: {
            const assets::AssetOutcome o = assets::deleteLastDepreciation(db(), aa, lastCode, 3);
            ok = o.ok;
            message = o.message;
            break;
        }
        case Kinds: break;
        }
        if (ok) {
            ++taken[kind];
        } else {
            ++refused[kind];
            EXPECT_FALSE(message.isEmpty());
            EXPECT_EQ(image(), before);
        }
        EXPECT_FALSE(db().inTransaction());
        expectEveryFigureWithinBounds();
        if (HasFailure()) break;  // one step's faults, not the walk's echo of them
    }
    // The walk reached every write, and every kind that takes figures had some refused.
    for (int k = 0; k < Kinds; ++k) EXPECT_GT(taken[k], 0) << names[k];
    for (const Kind k : {NewAsset, ChangeAsset, Sale, Document, ChangeDepreciation}) EXPECT_GT(refused[k], 0) << names[k];
}

// ---- The card's dates ----------------------------------------------------------------------------

// An asset an older version stored with a purchase date its field cannot read (a year outside
// 1900-2099), with and without depreciation rows: its card opened by the manager's button, only
// its description typed, and saved (F2 or the save button), stores the description and keeps the
// date exactly as stored, saying nothing. When the clerk's focus passes through the date (a click
// into it, then into the description), the field either keeps it as well or refuses it by name (the date as shown),
// the focus back in it and nothing stored; never is the date stored empty or as another.
TEST_F(AssetFigureBounds, AStoredPurchaseDateItsFieldCannotReadIsNeverLostByASave) {
    for (const char* date : {"0024/05/10", "1899/05/10"}) {
        for (const bool withRows : {false, true}) {
            for (const bool passThrough : {false, true}) {
                for (const Command command : {Command::F2, Command::SaveButton}) {
                    SCOPED_TRACE(std::string(date) + (withRows ? ", with depreciation rows" : ", without rows") +
                                 (passThrough ? ", the date passed through" : "") +
                                 (command == Command::F2 ? ", F2" : ", the save button"));
                    db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
                    db().exec(QStringLiteral("DELETE FROM %1").arg(aposv()));
                    const int aa = withRows ? plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 600, date, {{0, 400}}})
                                            : plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, date});
                    const QStringList before = image();
                    auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
                    ASSERT_EQ(m->currentAsset().AA, aa);
                    dlg().reset();
                    QString shownDate;
                    bool focusInDate = false;
                    dlg().modals.enqueue([&](QDialog& d) {
                        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
                        p.show();
                        p.activateWindow();
                        EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                        shownDate = p.edBuyDate->displayText();
                        p.edDescr->setFocus(Qt::TabFocusReason);
                        test::type(QApplication::focusWidget(), u8("ΜΗΧΑΝΗ ΝΕΑ"));
                        if (passThrough) {
                            QTest::mouseClick(p.edBuyDate, Qt::LeftButton);
                            QTest::mouseClick(p.edDescr, Qt::LeftButton);
                            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                        }
                        if (command == Command::F2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                        else QTest::mouseClick(p.btSave, Qt::LeftButton);
                        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                        focusInDate = QApplication::focusWidget() == p.edBuyDate && p.isVisible();
                        if (p.result() != QDialog::Accepted) p.reject();
                        return p.result();
                    });
                    m->btModifyPagio->click();
                    EXPECT_TRUE(dlg().modals.isEmpty());
                    EXPECT_EQ(str(shownDate), str(FlipDateOrder(QString::fromLatin1(date))));
                    const assets::AssetRow a = assets::readAsset(db(), aa);
                    EXPECT_EQ(str(a.BuyDate), date);
                    EXPECT_EQ(str(a.BuyDateForShow), str(FlipDateOrder(QString::fromLatin1(date))));
                    if (!dlg().messages.isEmpty()) {
                        // Only a date the clerk's focus passed through may be refused, by name.
                        EXPECT_TRUE(passThrough && !withRows);
                        for (const QString& said : dlg().messages) EXPECT_TRUE(said.contains(shownDate)) << str(said);
                        EXPECT_TRUE(focusInDate);
                        EXPECT_EQ(image(), before);
                        continue;
                    }
                    EXPECT_EQ(str(a.Descr), "ΜΗΧΑΝΗ ΝΕΑ");
                    EXPECT_DOUBLE_EQ(a.AxiaAgoras, 1000);
                    EXPECT_DOUBLE_EQ(a.RestAxia, withRows ? 600 : 1000);
                }
            }
        }
    }
}

// The sale of such an asset: its sale date, stored with a year the field cannot read, is never
// lost by the sale dialog. The dialog opens in the date, so the amount is typed after the focus
// has passed through it: the field either keeps the stored date (the amount stored beside it) or
// refuses it by name, the focus back in it and nothing stored.
TEST_F(AssetFigureBounds, AStoredSaleDateItsFieldCannotReadIsNeverLostByASale) {
    for (const char* date : {"0024/06/30", "1899/06/30"}) {
        SCOPED_TRACE(date);
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        const int aa = plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, "2023/01/10", {}, date, 300});
        const QStringList before = image();
        auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
        m->cbYpokatSelect();  // the head office: every asset, sold in any year
        ASSERT_EQ(m->currentAsset().AA, aa);
        dlg().reset();
        QString shownDate;
        bool focusInDate = false;
        dlg().modals.enqueue([&](QDialog& d) {
            auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
            s.show();
            s.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
            shownDate = s.edPagioSoldDate->displayText();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            if (QApplication::focusWidget() == s.edAxiaSold) {
                QTest::keyClicks(s.edAxiaSold, QStringLiteral("450"));
                QTest::keyClick(s.edAxiaSold, Qt::Key_Return);  // the default button
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            focusInDate = QApplication::focusWidget() == s.edPagioSoldDate && s.isVisible();
            if (s.result() != QDialog::Accepted) s.reject();
            return s.result();
        });
        m->btPagioSold->click();
        EXPECT_EQ(str(shownDate), str(FlipDateOrder(QString::fromLatin1(date))));
        const assets::AssetRow a = assets::readAsset(db(), aa);
        EXPECT_EQ(str(a.SoldDate), date);
        if (!dlg().messages.isEmpty()) {
            for (const QString& said : dlg().messages) EXPECT_TRUE(said.contains(shownDate)) << str(said);
            EXPECT_TRUE(focusInDate);
            EXPECT_EQ(image(), before);
            continue;
        }
        EXPECT_DOUBLE_EQ(a.AxiaSold, 450);
    }
}

// An asset's dates as an older version stored them, each with the shown form it wrote beside it,
// through the card and the sale dialog as the clerk works them: a date no field reads, left alone
// while something else is typed, is saved as stored and so is its shown form, and the manager's
// list and the sold-assets statement show what was stored; a date the clerk types over it is
// written in both forms. A stored date the fields read is written in both forms whatever its shown
// form was.
TEST_F(AssetFigureBounds, AStoredDateKeptAsItStandsKeepsItsShownFormToo) {
    const auto& cases = test::kKeptDateCases;
    const auto plantWith = [&](const char* column, const auto& c) {
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        const bool sale = QLatin1String(column) == QLatin1String("SoldDate");
        const int aa = sale ? plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, "2023/01/10", {}, c.stored, 300})
                            : plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, c.stored});
        db().exec(QStringLiteral("UPDATE %1 SET %2ForShow = ? WHERE AA = ?").arg(pag(), QLatin1String(column)),
                  {QString::fromLatin1(c.storedShown), aa});
        return aa;
    };
    const auto leaveOrType = [](TMaskEditDate* date, const char* typed) {
        if (!typed) return;
        date->setFocus(Qt::TabFocusReason);
        test::type(date, QString::fromLatin1(typed));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " shown " + c.storedShown + (c.typed ? ", typed over" : ", left alone"));
        {
            SCOPED_TRACE("the card, the description typed, F2");
            const int aa = plantWith("BuyDate", c);
            auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
            m->cbYpokatSelect();  // the head office: every asset, whatever its date
            ASSERT_EQ(m->currentAsset().AA, aa);
            dlg().reset();
            dlg().modals.enqueue([&](QDialog& d) {
                auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
                p.show();
                p.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                p.edDescr->setFocus(Qt::TabFocusReason);
                QTest::keyClick(p.edDescr, Qt::Key_End);
                test::type(p.edDescr, QStringLiteral(" 2"));
                leaveOrType(p.edBuyDate, c.typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                return p.result();
            });
            m->btModifyPagio->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
            const assets::AssetRow a = assets::readAsset(db(), aa);
            EXPECT_EQ(str(a.Descr), "ΜΗΧΑΝΗ 2");
            EXPECT_EQ(str(a.BuyDate), c.date);
            EXPECT_EQ(str(a.BuyDateForShow), c.shown);
            ASSERT_EQ(m->currentAsset().AA, aa);
            EXPECT_EQ(str(m->DBGrid1->cell(0, m->DBGrid1->row())), c.shown);
        }
        {
            SCOPED_TRACE("the sale, the amount typed, Enter");
            const int aa = plantWith("SoldDate", c);
            auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
            m->cbYpokatSelect();
            ASSERT_EQ(m->currentAsset().AA, aa);
            dlg().reset();
            dlg().modals.enqueue([&](QDialog& d) {
                auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
                s.show();
                s.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
                s.edAxiaSold->setFocus(Qt::TabFocusReason);
                QTest::keyClick(s.edAxiaSold, Qt::Key_A, Qt::ControlModifier);
                test::type(s.edAxiaSold, QStringLiteral("450"));
                leaveOrType(s.edPagioSoldDate, c.typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
                return s.result();
            });
            m->btPagioSold->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
            const assets::AssetRow a = assets::readAsset(db(), aa);
            EXPECT_DOUBLE_EQ(a.AxiaSold, 450);
            EXPECT_EQ(str(a.SoldDate), c.date);
            EXPECT_EQ(str(a.SoldDateForShow), c.shown);
            const QList<QStringList> sold = assets::BuildSoldAssetRows(co.root.dm());
            ASSERT_EQ(sold.size(), 1);
            EXPECT_EQ(str(sold[0].value(6)), c.shown);
        }
    }
}

// ---- The printouts' dates ---------------------------------------------------------------------------

// Stored dates of an asset beside their shown form: those an older version or another program left
// (the shared table, left alone), a sound one, one stored in the shown form, a 1899 and nothing.
QList<test::KeptDateCase> storedDateForms() {
    QList<test::KeptDateCase> forms = {{"2024/04/19", "19/04/2024", nullptr, nullptr, nullptr},
                                       {"19/04/2024", "19/04/2024", nullptr, nullptr, nullptr},
                                       {"1899/12/30", "30/12/1899", nullptr, nullptr, nullptr},
                                       {"ab", "ab", nullptr, nullptr, nullptr},
                                       {"", "", nullptr, nullptr, nullptr}};
    for (const test::KeptDateCase& c : test::kKeptDateCases)
        if (!c.typed) forms << c;
    return forms;
}

// The words a PDF prints on the line of the word `first` (its first one found) between the first
// word `left` and the first word `right` of that line after it, joined by blanks: one cell of a
// row of a table.
QString printedBetween(const QList<test::PdfWord>& words, const QString& first, const QString& left, const QString& right) {
    const auto at = std::find_if(words.begin(), words.end(), [&](const test::PdfWord& w) { return w.text == first; });
    if (at == words.end()) return QStringLiteral("(no %1)").arg(first);
    QList<test::PdfWord> line;
    for (const test::PdfWord& w : words)
        if (w.page == at->page && std::abs(w.yMin - at->yMin) < 2 && w.xMin >= at->xMin) line << w;
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    const auto find = [&](const QString& text, double after) {
        for (const test::PdfWord& w : line)
            if (w.text == text && w.xMin >= after) return w.xMin;
        return -1.0;
    };
    const double from = find(left, at->xMin), to = find(right, from);
    if (from < 0 || to < 0) return QStringLiteral("(no %1 .. %2)").arg(left, right);
    QStringList cell;
    for (const test::PdfWord& w : line)
        if (w.xMin > from && w.xMin < to) cell << w.text;
    return cell.join(u' ');
}

// An asset's purchase and sale dates stored in every form, with the shown forms stored beside them:
// the register, printed from the manager by «Εκτύπωση Μητρώου Παγίων», and the sold-assets
// statement, printed from its preview after its command, each into a PDF read back, print each
// date as the manager shows it (its list the purchase date), the shown form kept beside the date,
// never the stored date turned round by the position of its characters.
TEST_F(AssetBoundsCommand, ThePrintoutsShowAStoredDateAsTheManagerShowsIt) {
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = co.root.path() + QStringLiteral("/printout.pdf");
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = pdf;
    const auto accept = [](QDialog&) { return int(QDialog::Accepted); };
    for (const test::KeptDateCase& c : storedDateForms()) {
        SCOPED_TRACE(std::string("stored «") + c.stored + "», shown «" + c.storedShown + "»");
        const QString stored = QString::fromLatin1(c.stored), shown = QString::fromLatin1(c.storedShown);
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        const int aa = plant({"14.03.001", "ΜΗΧΑΝΗ", 10, 1000, 1000, c.stored, {}, c.stored, 300});
        db().exec(QStringLiteral("UPDATE %1 SET BuyDateForShow = ?, SoldDateForShow = ? WHERE AA = ?").arg(pag()),
                  {shown, shown, aa});

        auto m = std::make_unique<assets::TfiPagia>(db(), k2024, 0);
        m->cbYpokatSelect();  // the head office: every asset, whatever its date
        ASSERT_EQ(m->currentAsset().AA, aa);
        EXPECT_EQ(str(m->DBGrid1->cell(0, m->DBGrid1->row())), c.storedShown);
        dlg().reset();
        QFile::remove(pdf);
        dlg().answers.enqueue(Answer::No);  // no grouping
        dlg().modals.enqueue(accept);       // the print dialog
        QTest::mouseClick(m->btPrintPagia, Qt::LeftButton);
        EXPECT_TRUE(dlg().modals.isEmpty());
        ASSERT_TRUE(QFile::exists(pdf));
        QList<test::PdfWord> words = test::pdfWords(pdf);
        EXPECT_EQ(str(printedBetween(words, QStringLiteral("14.03.001"), QStringLiteral("14.03.001"), u8("ΜΗΧΑΝΗ"))),
                  c.storedShown);

        dlg().reset();
        QFile::remove(pdf);
        dlg().modals.enqueue(accept);  // the print dialog
        dlg().modals.enqueue([&](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            EXPECT_NE(preview, nullptr);
            if (auto* widget = d.findChild<QPrintPreviewWidget*>()) widget->print();  // on the chosen printer
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acSoldPagia"));
        EXPECT_TRUE(dlg().modals.isEmpty());
        EXPECT_EQ(dlg().messages, QStringList());
        ASSERT_TRUE(QFile::exists(pdf));
        words = test::pdfWords(pdf);
        EXPECT_EQ(str(printedBetween(words, QStringLiteral("14.03.001"), QStringLiteral("14.03.001"), u8("ΜΗΧΑΝΗ"))),
                  c.storedShown);
        // The sale date, between the purchase value and the sale value.
        EXPECT_EQ(str(printedBetween(words, QStringLiteral("14.03.001"), QStringLiteral("1.000,00"), QStringLiteral("300,00"))),
                  c.storedShown);
    }
}

// The depreciation run names an asset it leaves as it was by its purchase date as the manager's
// list shows it, where the clerk mends it, whatever form the date is stored in: for its figures out
// of bounds, or for a purchase date the run cannot read (whose own account is tested below).
TEST_F(AssetBoundsCommand, TheRunNamesAnAssetByItsPurchaseDateAsTheManagerShowsIt) {
    addYear(2, "2025/01/01", "2025/12/31");
    for (const test::KeptDateCase& c : storedDateForms()) {
        const QString stored = QString::fromLatin1(c.stored), shown = QString::fromLatin1(c.storedShown);
        SCOPED_TRACE(std::string("stored «") + c.stored + "», shown «" + c.storedShown + "»");
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        const int aa = plant({"14.03.002", "ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ", -10, 1000, 1000, c.stored});
        db().exec(QStringLiteral("UPDATE %1 SET BuyDateForShow = ? WHERE AA = ?").arg(pag()), {shown, aa});
        dlg().reset();
        runFor(2);
        const QString bought = shown.isEmpty() ? QString() : u8(", αγορά ") + shown;
        const bool read = !readStoredDate(stored).isEmpty();
        const QString heading =
            read ? u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους είναι εκτός "
                      "ορίων ή δεν διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:")
                 : u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί η ημερομηνία αγοράς ή πώλησής "
                      "τους δεν διαβάζεται ως ημερομηνία. Διορθώστε τη στη Διαχείριση Παγίων:");
        const QString fault = read ? u8("Ο συντελεστής απόσβεσης του παγίου (-10,00) δεν μπορεί να είναι αρνητικός.")
                                   : assets::msg::unreadDate(u8("αγοράς"), stored);
        EXPECT_EQ(str(dlg().messages.join(u'|')),
                  str(heading + u8("\nΠάγιο Α/Α %1, κωδικός «14.03.002», «ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ»%2: %3")
                                    .arg(aa)
                                    .arg(bought, fault)));
    }
}

// ---- The run's and the manager's reading of an asset's dates ----------------------------------------

// An asset's purchase or sale date stored in every form beside its shown form, through the run's
// command for a year: the run reads each date as the asset's card reads it («19/04/2024» is a
// purchase of 19 April 2024, due from 2024 on and counting its months from May), never by the
// places of its characters; an asset whose purchase or sale date no field reads is left as it was
// and named for it under its own heading, unless the year is done for it already.
TEST_F(AssetBoundsCommand, TheRunReadsAnAssetsDatesAsItsCardDoesAndNamesThoseItCannotRead) {
    addYear(3, "2023/01/01", "2023/12/31");
    using Rows = QList<QPair<int, double>>;
    struct Case {
        const char* column;  // "BuyDate", or "SoldDate" of an asset bought 2020/01/01 and sold for 300
        const char* stored;
        const char* shown;  // its ForShow column
        int year;           // the year run: 1 (2024) or 3 (2023)
        Rows written;       // the asset's rows after the run
        const char* fault;  // what the run's account says of it (null: nothing)
        Rows before = {};   // its rows before
    };
    const Case cases[] = {
        {"BuyDate", "2024/04/19", "19/04/2024", 1, {{1, 80}}, nullptr},
        {"BuyDate", "2024/04/19", "19/4/2024", 1, {{1, 80}}, nullptr},
        {"BuyDate", "19/04/2024", "19/04/2024", 1, {{1, 80}}, nullptr},
        {"BuyDate", "19/04/2024", "19/04/2024", 3, {}, nullptr},
        {"BuyDate", "2024/04/10", "10/04/2024", 3, {}, nullptr},
        {"BuyDate", "2024-04-19", "19/04/2024", 1, {},
         "Η ημερομηνία αγοράς του παγίου («2024-04-19») δεν είναι γραμμένη ως ηη/μμ/εεεε."},
        {"BuyDate", "19/4/2024", "19/4/2024", 1, {}, "Η ημερομηνία αγοράς του παγίου («19/4/2024») δεν είναι γραμμένη ως ηη/μμ/εεεε."},
        {"BuyDate", "ab", "ab", 1, {}, "Η ημερομηνία αγοράς του παγίου («ab») δεν είναι γραμμένη ως ηη/μμ/εεεε."},
        {"BuyDate", "1899/12/30", "30/12/1899", 1, {}, "Η ημερομηνία αγοράς του παγίου (30/12/1899) είναι εκτός των ετών 1900 έως 2099."},
        {"BuyDate", "2024/02/31", "", 1, {}, "Η ημερομηνία αγοράς του παγίου (31/02/2024) δεν υπάρχει."},
        {"BuyDate", "", "", 1, {}, "Η ημερομηνία αγοράς του παγίου είναι κενή."},
        {"BuyDate", "ab", "ab", 1, {{1, 100}}, nullptr, {{1, 100}}},  // the year is done for it
        {"SoldDate", "2023/11/30", "30/11/2023", 1, {}, nullptr},
        {"SoldDate", "30/11/2023", "30/11/2023", 1, {}, nullptr},
        {"SoldDate", "01/05/2024", "01/05/2024", 1, {{1, 120}}, nullptr},
        {"SoldDate", "", "", 1, {{1, 120}}, nullptr},
        {"SoldDate", "2024-05-01", "01/05/2024", 1, {},
         "Η ημερομηνία πώλησης του παγίου («2024-05-01») δεν είναι γραμμένη ως ηη/μμ/εεεε."},
        {"SoldDate", "ab", "ab", 1, {}, "Η ημερομηνία πώλησης του παγίου («ab») δεν είναι γραμμένη ως ηη/μμ/εεεε."},
        {"SoldDate", "2024/02/31", "31/02/2024", 1, {}, "Η ημερομηνία πώλησης του παγίου (31/02/2024) δεν υπάρχει."},
    };
    const QString heading = u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί η ημερομηνία αγοράς ή "
                               "πώλησής τους δεν διαβάζεται ως ημερομηνία. Διορθώστε τη στη Διαχείριση Παγίων:");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " stored «" + c.stored + "» shown «" + c.shown + "», year " +
                     std::to_string(c.year));
        db().exec(QStringLiteral("DELETE FROM %1").arg(pag()));
        db().exec(QStringLiteral("DELETE FROM %1").arg(aposv()));
        const bool sale = QLatin1String(c.column) == QLatin1String("SoldDate");
        const double before = 1200 - (c.before.isEmpty() ? 0 : c.before[0].second);
        const int aa = sale ? plant({"14.03.007", "ΤΟΡΝΟΣ", 10, 1200, before, "2020/01/01", c.before, c.stored, 300})
                            : plant({"14.03.007", "ΤΟΡΝΟΣ", 10, 1200, before, c.stored, c.before});
        db().exec(QStringLiteral("UPDATE %1 SET %2ForShow = ? WHERE AA = ?").arg(pag(), QLatin1String(c.column)),
                  {QString::fromLatin1(c.shown), aa});
        dlg().reset();
        runFor(c.year);
        EXPECT_EQ(rowsOf(aa), c.written);
        const double lowered = c.written.isEmpty() || c.written == c.before ? 0 : c.written.last().second;
        EXPECT_DOUBLE_EQ(residual(aa), before - lowered);
        const QString bought = sale ? QStringLiteral("01/01/2020") : QString::fromLatin1(c.shown);
        const QStringList said =
            c.fault ? QStringList{heading + u8("\nΠάγιο Α/Α %1, κωδικός «14.03.007», «ΤΟΡΝΟΣ»%2: %3")
                                                .arg(aa)
                                                .arg(bought.isEmpty() ? QString() : u8(", αγορά ") + bought, u8(c.fault))}
                    : QStringList{};
        EXPECT_EQ(str(dlg().messages.join(u'|')), str(said.join(u'|')));
    }
}

// Assets out of bounds and assets whose dates the run cannot read, in one run: each kind under its
// own heading, in the order of their numbers.
TEST_F(AssetBoundsCommand, TheRunNamesFiguresOutOfBoundsAndUnreadDatesUnderTheirOwnHeadings) {
    const int date = plant({"14.03.001", "ΧΩΡΙΣ ΗΜΕΡΟΜΗΝΙΑ", 10, 1000, 1000, "ab"});
    const int rate = plant({"14.03.002", "ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ", -10, 1000, 1000, "2023/01/10"});
    const int sold = plant({"14.03.003", "ΠΩΛΗΣΗ", 10, 1000, 1000, "2023/01/10", {}, "2024-05-01", 300});
    const int fine = plant({"14.03.004", "ΚΑΝΟΝΙΚΟ", 10, 1200, 1200, "2023/01/10"});
    db().exec(QStringLiteral("UPDATE %1 SET BuyDateForShow = 'ab' WHERE AA = ?").arg(pag()), {date});
    runFor(1);
    EXPECT_EQ(str(dlg().messages.join(u'|')),
              str(u8("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους είναι εκτός ορίων ή "
                     "δεν διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:\n"
                     "Πάγιο Α/Α %2, κωδικός «14.03.002», «ΑΡΝΗΤΙΚΟΣ ΣΥΝΤΕΛΕΣΤΗΣ», αγορά 10/01/2023: Ο συντελεστής "
                     "απόσβεσης του παγίου (-10,00) δεν μπορεί να είναι αρνητικός.\n\n"
                     "Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί η ημερομηνία αγοράς ή πώλησής "
                     "τους δεν διαβάζεται ως ημερομηνία. Διορθώστε τη στη Διαχείριση Παγίων:\n"
                     "Πάγιο Α/Α %1, κωδικός «14.03.001», «ΧΩΡΙΣ ΗΜΕΡΟΜΗΝΙΑ», αγορά ab: Η ημερομηνία αγοράς του "
                     "παγίου («ab») δεν είναι γραμμένη ως ηη/μμ/εεεε.\n"
                     "Πάγιο Α/Α %3, κωδικός «14.03.003», «ΠΩΛΗΣΗ», αγορά 10/01/2023: Η ημερομηνία πώλησης του παγίου "
                     "(«2024-05-01») δεν είναι γραμμένη ως ηη/μμ/εεεε.")
                      .arg(date)
                      .arg(rate)
                      .arg(sold)));
    EXPECT_EQ(rowsOf(fine), (QList<QPair<int, double>>{{1, 120}}));
    for (int aa : {date, rate, sold}) EXPECT_TRUE(rowsOf(aa).isEmpty()) << aa;
}

// The run's command over a chosen year whose end is stored in any form: an end no date field reads
// refuses the run by name, before anything is written and without opening the manager; one stored
// in the shown form is the date it shows.
TEST_F(AssetBoundsCommand, TheRunOverAYearWhoseEndIsNoDateIsRefusedByName) {
    const int a = plant({"14.03.001", "ΚΑΝΟΝΙΚΟ", 10, 1200, 1200, "2023/01/10"});
    struct Case {
        const char* end;   // the year's EndDate
        const char* said;  // the refusal (null: the run goes on)
    };
    const Case cases[] = {
        {"2024-12-31",
         "Δεν έγινε υπολογισμός αποσβέσεων γιατί η ημερομηνία λήξης της χρήσης («2024-12-31») δεν διαβάζεται ως "
         "ημερομηνία. Διορθώστε τη στη Μεταβολή Χρήσης και προσπαθήστε ξανά"},
        {"ab", "Δεν έγινε υπολογισμός αποσβέσεων γιατί η ημερομηνία λήξης της χρήσης («ab») δεν διαβάζεται ως ημερομηνία. "
               "Διορθώστε τη στη Μεταβολή Χρήσης και προσπαθήστε ξανά"},
        {"", "Δεν έγινε υπολογισμός αποσβέσεων γιατί η ημερομηνία λήξης της χρήσης είναι κενή. Διορθώστε τη στη "
             "Μεταβολή Χρήσης και προσπαθήστε ξανά"},
        {"2024/12/32", "Δεν έγινε υπολογισμός αποσβέσεων γιατί η ημερομηνία λήξης της χρήσης («32/12/2024») δεν "
                       "διαβάζεται ως ημερομηνία. Διορθώστε τη στη Μεταβολή Χρήσης και προσπαθήστε ξανά"},
        {"31/12/2024", nullptr},
    };
    const QString xrisi = db().qualified(Scope::Company, QStringLiteral("Xrisi"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the year's end stored «") + c.end + "»");
        db().exec(QStringLiteral("UPDATE %1 SET EndDate = ? WHERE AA = 1").arg(xrisi), {QString::fromLatin1(c.end)});
        const QStringList before = image();
        dlg().reset();
        if (!c.said) {
            runFor(1);
            EXPECT_EQ(dlg().messages, QStringList{});
            EXPECT_EQ(rowsOf(a), (QList<QPair<int, double>>{{1, 120}}));
            continue;
        }
        dlg().modals.enqueue([](QDialog& d) {
            auto& chooser = dynamic_cast<TfiSelectXrisi&>(d);
            chooser.dbXrisi->setRow(chooser.dbXrisi->fixedRows() + int(chooser.shownCodes().indexOf(1)));
            chooser.btSelectXrisiClick();
            return chooser.result();
        });
        main->runCommand(QStringLiteral("acCalcAposv"));
        EXPECT_TRUE(dlg().modals.isEmpty());  // the manager not opened
        EXPECT_EQ(str(dlg().messages.join(u'|')), c.said);
        EXPECT_EQ(image(), before);
    }
}

// The manager opened by its command on the active year (2024) lists the assets bought by the year's
// end and not sold before its start, each date read as the asset's card reads it, never compared
// as text: an asset whose purchase or sale date no field reads is listed, for the clerk to see and
// mend it.
TEST_F(AssetBoundsCommand, TheManagerListsTheYearsAssetsByTheirDatesAsTheCardReadsThem) {
    struct Case {
        const char* descr;
        const char* buy;   // its purchase date (and shown form)
        const char* sold;  // its sale date, sold for 300 (empty: not sold)
        bool listed;
    };
    const Case cases[] = {
        {"ΑΓΟΡΑ 2024/04/19", "2024/04/19", "", true},
        {"ΑΓΟΡΑ 19/04/2024", "19/04/2024", "", true},
        {"ΑΓΟΡΑ 19/04/2025", "19/04/2025", "", false},
        {"ΑΓΟΡΑ 2025/04/19", "2025/04/19", "", false},
        {"ΑΓΟΡΑ ab", "ab", "", true},
        {"ΑΓΟΡΑ 2025-04-19", "2025-04-19", "", true},
        {"ΑΓΟΡΑ 1899/12/30", "1899/12/30", "", true},
        {"ΑΓΟΡΑ ΚΕΝΗ", "", "", true},
        {"ΠΩΛΗΣΗ 2023/11/30", "2020/01/01", "2023/11/30", false},
        {"ΠΩΛΗΣΗ 30/11/2023", "2020/01/01", "30/11/2023", false},
        {"ΠΩΛΗΣΗ 01/05/2024", "2020/01/01", "01/05/2024", true},
        {"ΠΩΛΗΣΗ 2023-11-30", "2020/01/01", "2023-11-30", true},
        {"ΠΩΛΗΣΗ ab", "2020/01/01", "ab", true},
    };
    QStringList listed;
    for (const Case& c : cases) {
        const int aa = plant({"14.03.001", c.descr, 10, 1000, 1000, c.buy, {}, c.sold, *c.sold ? 300.0 : 0.0});
        db().exec(QStringLiteral("UPDATE %1 SET BuyDateForShow = ?, SoldDateForShow = ? WHERE AA = ?").arg(pag()),
                  {QString::fromLatin1(c.buy), QString::fromLatin1(c.sold), aa});
        if (c.listed) listed << u8(c.descr);
    }
    QStringList shown;
    dlg().modals.enqueue([&](QDialog& d) {
        auto& m = dynamic_cast<assets::TfiPagia&>(d);
        for (const assets::AssetRow& a : m.list().rows()) shown << a.Descr;
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acPagia"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    std::sort(listed.begin(), listed.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(str(shown.join(QStringLiteral("; "))), str(listed.join(QStringLiteral("; "))));
}

// Untouched, the stored sale date goes back as it came, whatever the field can read of it; the
// dialog's own reading of a date the clerk typed is unchanged.
TEST(AssetBoundsSaleDialog, TheSaleDateIsTheStoredOneUntilTheClerkTypesAnother) {
    test::DocumentCompany co;
    for (const char* date : {"0024/06/30", "1899/06/30", "2024/06/30", ""}) {
        SCOPED_TRACE(date);
        assets::TfiPagioSold s;
        s.setSale(QString::fromLatin1(date), 300);
        EXPECT_EQ(str(s.soldDate()), date);
        s.show();
        s.edPagioSoldDate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(s.edPagioSoldDate, QStringLiteral("15072024"));
        EXPECT_EQ(str(s.soldDate()), "2024/07/15");
    }
}

}  // namespace
}  // namespace boundstest
}  // namespace vlt
