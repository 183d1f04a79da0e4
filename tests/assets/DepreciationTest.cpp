// The yearly depreciation run: the figures of one asset as a table of hand-checked cases, the run
// over a company's register (one row per asset, the residual lowered by it, nothing twice, all or
// nothing), and the command with its fiscal-year chooser.
#include <gtest/gtest.h>

#include <QDialog>

#include "../documents/DocumentFixture.h"
#include "assets/AssetHooks.h"
#include "assets/AssetStatements.h"
#include "assets/Depreciation.h"
#include "assets/FixedAssets.h"
#include "assets/TfiPagia.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"

namespace vlt {
namespace {

using assets::AssetFigures;
using assets::DepreciationStep;
using assets::DepreciationYear;
using test::str;

// The fiscal years fed to the figure cases, each given as code, first day and last day.
// kYearWithoutStart has no first day, and the cases below count it from 1 January, which makes 6
// months to June. kLongYear spans 18 months and kShortYear 8.
const DepreciationYear k2024{1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};
const DepreciationYear kSplitYear{2, QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30")};
const DepreciationYear kLongYear{2, QStringLiteral("2024/07/01"), QStringLiteral("2025/12/31")};
const DepreciationYear kShortYear{1, QStringLiteral("2024/05/01"), QStringLiteral("2024/12/31")};
const DepreciationYear kYearWithoutStart{2, QString(), QStringLiteral("2025/06/30")};

// Builds the figures of one asset. A negative residual means the residual equals the purchase
// value, as for an asset with no depreciation yet. The cases compare lastCode with the year's
// code: 0 still depreciates, while the year's own code or a later one does not. An empty soldDate
// leaves the asset unsold.
AssetFigures asset(const char* buyDate, double synt, double purchase, double residual = -1, int lastCode = -1,
                   const char* soldDate = "") {
    AssetFigures a;
    a.BuyDate = QString::fromLatin1(buyDate);
    a.Synt = synt;
    a.AxiaAgoras = purchase;
    a.RestAxia = residual < 0 ? purchase : residual;
    a.lastXrisiCode = lastCode;
    a.SoldDate = QString::fromLatin1(soldDate);
    return a;
}

// One hand-checked expectation. When depreciated is false, the amount, residual and months are
// zero and are never compared.
struct Case {
    const char* what;
    AssetFigures asset;
    DepreciationYear year;
    bool depreciated;
    double amount;
    double residual;
    int months;
};

// A worked case: 10000 at rate 20 bought 10/03 gets 10 months, 10000 × 0.20 × 10/12 = 1666.67,
// rounded to 1667. Bought on the 15th or 20th, the same month is skipped, giving 9 months. An
// amount that would take the residual below 0.01 is cut so that 0.01 stays. A residual of exactly
// 1 or less is not touched.
TEST(DepreciationFigures, EachCaseGivesItsAmountAndResidual) {
    const Case cases[] = {
        {"bought 10/03 of the year: 10 months, 1,666.67 to 1,667", asset("2024/03/10", 20, 10000), k2024, true, 1667,
         8333, 10},
        {"bought on the 20th: one month less", asset("2024/03/20", 20, 10000), k2024, true, 1500, 8500, 9},
        {"bought on the 15th counts from the next month", asset("2024/03/15", 12, 1000), k2024, true, 90, 910, 9},
        {"bought 25/09 of a calendar year: 3 months, 62.5 to the even 62", asset("2024/09/25", 10, 2500), k2024, true,
         62, 2438, 3},
        {"bought in an earlier year: 12 months", asset("2022/06/01", 12.5, 10000), k2024, true, 1250, 8750, 12},
        {"62.5 goes to the even 62", asset("2020/01/01", 5, 1250), k2024, true, 62, 1188, 12},
        {"63.5 goes to the even 64", asset("2020/01/01", 5, 1270), k2024, true, 64, 1206, 12},
        {"an amount above the residual leaves 0.01", asset("2015/01/01", 5, 10000, 300), k2024, true, 299.99, 0.01, 12},
        {"a residual of 0.01 is left alone", asset("2015/01/01", 5, 10000, 0.01, 0), k2024, false, 0, 0, 0},
        {"a residual of exactly 1 is left alone", asset("2015/01/01", 5, 10000, 1, 0), k2024, false, 0, 0, 0},
        {"rate 100 writes off all but 0.01", asset("2024/02/01", 100, 1000, 600, 0), k2024, true, 599.99, 0.01, 0},
        {"rate above 100 likewise", asset("2024/02/01", 150, 1000), k2024, true, 999.99, 0.01, 0},
        {"bought 20/12: a row of 0", asset("2024/12/20", 20, 5000), k2024, true, 0, 5000, 0},
        {"rate 0: a row of 0", asset("2023/05/05", 0, 5000), k2024, true, 0, 5000, 12},
        {"bought after the year: nothing", asset("2025/01/05", 20, 5000), k2024, false, 0, 0, 0},
        {"bought on the year's last day counts", asset("2024/12/31", 20, 5000), k2024, true, 0, 5000, 0},
        {"already depreciated this year: nothing", asset("2023/01/01", 20, 5000, 4000, 1), k2024, false, 0, 0, 0},
        {"depreciated in a later year: nothing", asset("2023/01/01", 20, 5000, 4000, 3), kSplitYear, false, 0, 0, 0},
        {"only its opening row: goes on", asset("2023/01/01", 10, 5000, 4000, 0), k2024, true, 500, 3500, 12},
        {"year to June: bought 10/09 counts from September, 10 months", asset("2024/09/10", 12, 10000), kSplitYear,
         true, 1000, 9000, 10},
        {"year to June: bought 25/09, 9 months: 187.50 to the even 188", asset("2024/09/25", 10, 2500), kSplitYear,
         true, 188, 2312, 9},
        {"year to June: bought before it, all 12 months", asset("2023/11/02", 10, 2500, 2312), kSplitYear, true, 250,
         2062, 12},
        {"year to June: bought on its first day, 12 months", asset("2024/07/01", 10, 2400), kSplitYear, true, 240,
         2160, 12},
        {"year to June: bought 20/12 of its first calendar year, 6 months", asset("2024/12/20", 10, 2400), kSplitYear,
         true, 120, 2280, 6},
        {"year to June: bought 14/01 of its second calendar year, 6 months", asset("2025/01/14", 10, 2400), kSplitYear,
         true, 120, 2280, 6},
        {"year to June: bought 20/05 of the end's year, 1 month", asset("2025/05/20", 12, 10000), kSplitYear, true, 100,
         9900, 1},
        {"a year of 18 months from July: 18 months", asset("2020/01/01", 10, 2400), kLongYear, true, 360, 2040, 18},
        {"a short first year from May: 8 months", asset("2020/01/01", 12, 2400), kShortYear, true, 192, 2208, 8},
        {"a short first year from May, bought 16/05: 7 months", asset("2024/05/16", 12, 2400), kShortYear, true, 168,
         2232, 7},
        {"a year whose first day is lost counts from 1 January", asset("2020/01/01", 12, 2400), kYearWithoutStart,
         true, 144, 2256, 6},
        {"sold 30/11/2023: nothing in 2024", asset("2020/01/01", 10, 1000, 600, -1, "2023/11/30"), k2024, false, 0, 0, 0},
        {"sold inside the year: depreciated", asset("2020/01/01", 10, 1000, 600, -1, "2024/05/01"), k2024, true, 100,
         500, 12},
        {"sold on the year's first day: depreciated", asset("2020/01/01", 10, 1000, 600, -1, "2024/01/01"), k2024, true,
         100, 500, 12},
    };
    // SCOPED_TRACE stamps every failure with the case's description, so one failing row of the
    // table can be found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DepreciationStep s = assets::depreciate(c.asset, c.year);
        EXPECT_EQ(s.depreciated, c.depreciated);
        // Skipped cases carry zeros that mean nothing, so only the flag is checked for them.
        if (!c.depreciated) continue;
        EXPECT_NEAR(s.amount, c.amount, 1e-9);
        EXPECT_NEAR(s.newResidual, c.residual, 1e-9);
        EXPECT_EQ(s.months, c.months);
        // The residual falls by exactly the amount.
        EXPECT_NEAR(c.asset.RestAxia - s.amount, s.newResidual, 1e-9);
    }
}

// Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything else rounds to
// the nearest whole number: 1666.49 gives 1666 and 12.51 gives 13.
TEST(DepreciationFigures, HalvesRoundToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{2.5, 2},    {3.5, 4},  {62.5, 62}, {63.5, 64}, {0.5, 0},
                                               {1666.67, 1667}, {1666.49, 1666}, {12.51, 13}, {0, 0}};
    for (const auto& [in, out] : cases) EXPECT_EQ(assets::roundHalfEven(in), out) << in;
}

// ---- The run over a company ------------------------------------------------------------------

class DepreciationRun : public ::testing::Test {
protected:
    // Each test gets its own company, and every query below goes to that company's database.
    test::DocumentCompany co;

    Database& db() { return co.db(); }
    // Table names are qualified with the company scope before being put into SQL.
    QString pag() { return db().qualified(Scope::Company, QStringLiteral("Pag")); }
    QString aposv() { return db().qualified(Scope::Company, QStringLiteral("PagAposv")); }

    // An asset entered by hand (with its opening row when the residual is lower).
    int add(const char* buyDate, double synt, double purchase, double residual = -1, int branch = 0) {
        // Every asset gets the same code and description, and they are told apart only by the AA
        // that SaveAsset returns. A failed save shows its message and still returns o.AA. Branch 0
        // is the head office.
        assets::AssetInput in;
        in.Code = QStringLiteral("14.03.001");
        in.Descr = QStringLiteral("ASSET");
        in.Synt = synt;
        in.AxiaAgoras = purchase;
        in.RestAxia = residual < 0 ? purchase : residual;
        in.BuyDate = QString::fromLatin1(buyDate);
        const assets::AssetOutcome o = assets::SaveAsset(db(), branch, in);
        EXPECT_TRUE(o.ok) << str(o.message);
        return o.AA;
    }
    // Writes a fiscal year straight into Xrisi, so that later runs, the chooser and the register
    // can find its code.
    void addYear(int aa, const char* descr, const char* start, const char* end) {
        db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate) VALUES (?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                  {aa, QString::fromLatin1(descr), QString::fromLatin1(start), QString::fromLatin1(end)});
    }
    // Reads the current residual (RestAxia) of one asset from Pag.
    double residual(int aa) {
        return db().scalar(QStringLiteral("SELECT RestAxia FROM %1 WHERE AA = ?").arg(pag()), {aa}).toDouble();
    }
    // The asset's rows as (XrisiCode, AposvAxia).
    QList<QPair<int, double>> rows(int aa) {
        // The rows are ordered by year code, so the opening row comes before the year rows. The
        // tests rely on this when they read index [1] or last().
        QList<QPair<int, double>> out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ? ORDER BY XrisiCode")
                             .arg(aposv()),
                         {aa}))
            out.append({r[0].toInt(), r[1].toDouble()});
        return out;
    }
    // Counts the rows of every asset together, so it can show that a run wrote nothing at all.
    int rowCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(aposv())).toInt(); }
    // Purchase value = residual + every depreciation row, for every asset.
    void expectBalanced() {
        // Checks the register's invariant. COALESCE makes an asset with no rows compare its
        // residual alone. Example: purchase 1000 with residual 600 gives an opening row of 400;
        // after 599.99 for 2024, 400 + 599.99 + 0.01 = 1000.
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT p.AA, p.AxiaAgoras, p.RestAxia + COALESCE((SELECT SUM(a.AposvAxia) "
                                        "FROM %2 a WHERE a.PagioAA = p.AA), 0) FROM %1 p")
                             .arg(pag(), aposv())))
            EXPECT_NEAR(r[1].toDouble(), r[2].toDouble(), 1e-6) << "asset " << r[0].toInt();
    }
};

// The run returns how many assets it depreciated: 4 of the 5 here, because `later` is bought after
// 2024. branchAsset, at 5% of 1250 for 12 months, gives 62.5, written as the even 62, whatever its
// branch.
TEST_F(DepreciationRun, WritesOneRowPerAssetLowersItsResidualAndNeverTwice) {
    const int march = add("2024/03/10", 20, 10000);
    const int old = add("2022/06/01", 12.5, 10000);
    const int branchAsset = add("2023/02/01", 5, 1250, -1, 3);
    const int opening = add("2023/01/01", 100, 1000, 600);
    const int later = add("2025/02/01", 20, 1000);

    EXPECT_EQ(assets::runDepreciation(db(), k2024), 4);
    EXPECT_EQ(rows(march), (QList<QPair<int, double>>{{1, 1667}}));
    EXPECT_DOUBLE_EQ(residual(march), 8333);
    EXPECT_EQ(rows(old), (QList<QPair<int, double>>{{1, 1250}}));
    EXPECT_EQ(rows(branchAsset), (QList<QPair<int, double>>{{1, 62}}));  // every branch
    ASSERT_EQ(rows(opening).size(), 2);
    EXPECT_NEAR(rows(opening)[1].second, 599.99, 1e-9);
    EXPECT_DOUBLE_EQ(residual(opening), 0.01);
    EXPECT_TRUE(rows(later).isEmpty());
    expectBalanced();

    // The same year again: nothing new.
    const int before = rowCount();
    // Running the same year again returns 0, writes no rows and leaves the residuals as they were.
    EXPECT_EQ(assets::runDepreciation(db(), k2024), 0);
    EXPECT_EQ(rowCount(), before);
    EXPECT_DOUBLE_EQ(residual(march), 8333);

    // The next year: the written-down asset is left alone, the others go on.
    addYear(2, "2025", "2025/01/01", "2025/12/31");
    const DepreciationYear y2025{2, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")};
    // In 2025 the asset at 0.01 is skipped and the other 4 go on. march gets a full year of 10000
    // × 0.20 = 2000.
    EXPECT_EQ(assets::runDepreciation(db(), y2025), 4);
    EXPECT_EQ(rows(opening).size(), 2);
    EXPECT_EQ(rows(march).last(), (QPair<int, double>{2, 2000}));
    EXPECT_EQ(rows(later).last(), (QPair<int, double>{2, 183}));  // 11 months of 200: 183.33
    expectBalanced();

    // A year before the one already done is never depreciated.
    EXPECT_EQ(assets::runDepreciation(db(), k2024), 0);
}

// A company whose fiscal years run from July to June: each year counts the months of the asset's
// use within it, and the register shows what was written for each year.
TEST_F(DepreciationRun, AJulyToJuneYearCountsTheMonthsOfUseWithinEachYear) {
    // Two consecutive July-to-June years, codes 2 and 3.
    addYear(2, "2024-25", "2024/07/01", "2025/06/30");
    addYear(3, "2025-26", "2025/07/01", "2026/06/30");
    const DepreciationYear first{2, QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30")};
    const DepreciationYear second{3, QStringLiteral("2025/07/01"), QStringLiteral("2026/06/30")};
    const int a = add("2024/09/25", 10, 2500);
    const int old = add("2023/03/01", 10, 2500);

    // September (bought on the 25th) to June: 9 months of 250.00, 187.50 written as the even 188.
    EXPECT_EQ(assets::runDepreciation(db(), first), 2);
    // The asset bought 25/09 gets 9 months of 250 a year, which is 187.50, written as 188. old,
    // bought before the year, gets all 12 months: 2500 × 0.10 = 250.
    EXPECT_EQ(rows(a), (QList<QPair<int, double>>{{2, 188}}));
    EXPECT_DOUBLE_EQ(residual(a), 2312);
    EXPECT_EQ(rows(old), (QList<QPair<int, double>>{{2, 250}}));
    // The next year: all 12 months.
    EXPECT_EQ(assets::runDepreciation(db(), second), 2);
    EXPECT_EQ(rows(a), (QList<QPair<int, double>>{{2, 188}, {3, 250}}));
    EXPECT_DOUBLE_EQ(residual(a), 2062);
    EXPECT_EQ(rows(old), (QList<QPair<int, double>>{{2, 250}, {3, 250}}));
    expectBalanced();

    // The register of each year: that year's depreciation and the residual after it.
    const auto registerRow = [&](int year) {
        // Columns 4 to 6 of the register row hold the purchase value, that year's depreciation and
        // the residual after it, in Greek number format. If there are no rows, an empty list is
        // returned so the comparison fails instead of indexing out of range.
        const QList<QStringList> r = assets::BuildAssetRegisterRows(co.root.dm(), {a}, false, year);
        return r.isEmpty() ? QStringList() : r[0].mid(4, 3);
    };
    EXPECT_EQ(registerRow(2), (QStringList{"2.500,00", "188,00", "2.312,00"}));
    EXPECT_EQ(registerRow(3), (QStringList{"2.500,00", "250,00", "2.062,00"}));
}

TEST_F(DepreciationRun, AResidualWrittenDownTo001IsLeftTheNextYear) {
    // 5% of 10000 is 500, which is more than the residual of 300. So 299.99 is written and 0.01 is
    // left, and in 2025 the run depreciates nothing.
    const int a = add("2015/01/01", 5, 10000, 300);
    assets::runDepreciation(db(), k2024);
    ASSERT_EQ(rows(a).size(), 2);  // the opening row and 2024
    EXPECT_NEAR(rows(a)[1].second, 299.99, 1e-9);
    EXPECT_DOUBLE_EQ(residual(a), 0.01);
    addYear(2, "2025", "2025/01/01", "2025/12/31");
    EXPECT_EQ(assets::runDepreciation(db(), {2, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")}), 0);
    EXPECT_EQ(rows(a).size(), 2);
    expectBalanced();
}

TEST_F(DepreciationRun, AnAssetSoldBeforeTheYearIsNotDepreciated) {
    // Both assets keep a residual of 600 before they are sold. One is sold before 2024 and one
    // inside it.
    const int sold = add("2020/01/01", 10, 1000, 600);
    const int soldInYear = add("2020/01/01", 10, 1000, 600);
    ASSERT_TRUE(assets::sellAsset(db(), sold, QStringLiteral("2023/11/30"), 50).ok);
    ASSERT_TRUE(assets::sellAsset(db(), soldInYear, QStringLiteral("2024/11/30"), 50).ok);
    // Only the asset sold inside the year is depreciated, and it gets the full 12 months: 1000 ×
    // 0.10 = 100.
    EXPECT_EQ(assets::runDepreciation(db(), k2024), 1);
    EXPECT_EQ(rows(sold).size(), 1);  // its opening row alone
    EXPECT_DOUBLE_EQ(residual(sold), 600);
    EXPECT_EQ(rows(soldInYear).last(), (QPair<int, double>{1, 100}));
}

TEST_F(DepreciationRun, AFailureHalfwayLeavesEveryAssetAsItWas) {
    const int first = add("2024/03/10", 20, 10000);
    const int second = add("2024/03/10", 20, 10000);
    // A temporary trigger aborts the update of the second asset's Pag row, so the run fails after
    // the first asset has been handled.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER stop_second BEFORE UPDATE ON %1 WHEN NEW.AA = %2 "
                             "BEGIN SELECT RAISE(ABORT, 'stopped'); END")
                  .arg(pag())
                  .arg(second));
    // The thrown DbError, the untouched first asset, the zero row count and the closed transaction
    // together show that the whole run is one transaction, rolled back on failure.
    EXPECT_THROW(assets::runDepreciation(db(), k2024), DbError);
    EXPECT_TRUE(rows(first).isEmpty());
    EXPECT_DOUBLE_EQ(residual(first), 10000);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(db().inTransaction());
}

// ---- The command -----------------------------------------------------------------------------

class DepreciationCommand : public DepreciationRun {
protected:
    std::unique_ptr<TfiMain> main;
    // The asset hooks are installed before TfiMain is built from them. Resetting the dialogs gives
    // each test an empty modal queue and message list.
    void SetUp() override {
        StartupHooks hooks;
        assets::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        test::dialogs().reset();
    }
};

TEST_F(DepreciationCommand, CancellingTheChooserWritesNothingAndOpensNothing) {
    const int a = add("2024/03/10", 20, 10000);
    bool chooserShown = false;
    // The only queued handler answers the chooser by rejecting it.
    test::dialogs().modals.enqueue([&](QDialog& d) {
        chooserShown = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("fiSelectXrisi"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Επιλογή Διαχειριστικής Χρήσης"));
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acCalcAposv"));
    EXPECT_TRUE(chooserShown);
    // The handler was used up by the chooser and nothing else took a queued handler, so no manager
    // was asked for.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());  // no manager asked for
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_EQ(rowCount(), 0);
    EXPECT_DOUBLE_EQ(residual(a), 10000);
}

TEST_F(DepreciationCommand, TheChosenYearIsDepreciatedAndTheManagerOpensOnTheHeadOffice) {
    addYear(2, "2025", "2025/01/01", "2025/12/31");
    const int a = add("2024/03/10", 20, 10000);
    const int branchAsset = add("2024/03/10", 20, 10000, -1, 3);
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& chooser = dynamic_cast<TfiSelectXrisi&>(d);
        // The chooser's grid has fixed header rows, so the code's index in shownCodes is shifted
        // by fixedRows to reach its grid row before selecting.
        const int i = int(chooser.shownCodes().indexOf(2));
        EXPECT_GE(i, 0);
        chooser.dbXrisi->setRow(i + chooser.dbXrisi->fixedRows());
        chooser.btSelectXrisiClick();
        return chooser.result();
    });
    bool managerShown = false;
    // The second modal is the asset manager, opened after the run has been written. It is checked
    // for branch 0, for the count of its list and for its hidden grid, then rejected.
    test::dialogs().modals.enqueue([&](QDialog& d) {
        managerShown = true;
        auto& m = dynamic_cast<assets::TfiPagia&>(d);
        EXPECT_EQ(m.BranchCode, 0);
        EXPECT_EQ(m.list().count(), 1);  // the head office in the active year 2024
        // The manager shows the active year's rows only: 2025's row is hidden.
        EXPECT_TRUE(m.sgPagAposv->isHidden());
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acCalcAposv"));
    EXPECT_TRUE(managerShown);
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    // 2025 for an asset bought in 2024: 12 months.
    EXPECT_EQ(rows(a), (QList<QPair<int, double>>{{2, 2000}}));
    EXPECT_EQ(rows(branchAsset), (QList<QPair<int, double>>{{2, 2000}}));
}

TEST_F(DepreciationCommand, AChosenYearFromJulyCountsFromItsFirstDay) {
    addYear(2, "2024-25", "2024/07/01", "2025/06/30");
    const int a = add("2024/09/25", 10, 2500);
    const int old = add("2024/02/01", 10, 2500);
    // Chooses year 2, which runs from July, through the same grid steps as the test before.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& chooser = dynamic_cast<TfiSelectXrisi&>(d);
        const int i = int(chooser.shownCodes().indexOf(2));
        EXPECT_GE(i, 0);
        chooser.dbXrisi->setRow(i + chooser.dbXrisi->fixedRows());
        chooser.btSelectXrisiClick();
        return chooser.result();
    });
    // The manager is rejected without being checked, because only the written rows matter here.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    main->runCommand(QStringLiteral("acCalcAposv"));
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    // Bought 25/09, the asset counts 9 months of the year starting 1 July: 187.50, written as 188.
    // old, bought in February 2024, is counted for the whole year: 250.
    EXPECT_EQ(rows(a), (QList<QPair<int, double>>{{2, 188}}));     // 9 months
    EXPECT_EQ(rows(old), (QList<QPair<int, double>>{{2, 250}}));   // 12 months
}

}  // namespace
}  // namespace vlt
