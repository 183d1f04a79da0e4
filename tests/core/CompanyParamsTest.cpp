// Company print parameters: the hidden save of a new company, one row per branch, the gate.
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/Rights.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/companies/TfiCompanyParams.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// The company every fixture creates, with fiscal year 1, before signing in with rights "I".
const QString kAfm = QStringLiteral("094019245");
// Compared exactly, so the leading blank is part of the expected message.
const QString kSaved = QStringLiteral(" Η Αποθήκευση των στοιχείων έγινε με επιτυχία");

struct Fixture {
    test::DataRoot root;
    // Bound to the root's database; root is declared first, so it is built before this reference
    // is taken.
    Database& db = root.db();

    Fixture() {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        root.signIn(QStringLiteral("I"), QStringLiteral("admin"));
    }
    // AA and ArYpokat get the same number, so in these tests branch aa sits at combo index aa and
    // gives YpokCode aa.
    void addBranch(int aa, const QString& descr) {
        db.exec(QStringLiteral("INSERT INTO comp.Ypokat (XrisiCode, AA, ArYpokat, Descr) VALUES (1, ?, ?, ?)"),
                {aa, aa, descr});
    }
    // The four values of a row, or nothing.
    QList<int> row(int year, int branch) {
        // Only the first matching row is read; the columns come back in the order the SELECT lists
        // them.
        const auto rows = db.select(QStringLiteral("SELECT PaperSize, PrintLogType, PrintFPAType, PrinterType FROM comp.Params "
                                                   "WHERE XrisiCode = ? AND YpokCode = ?"),
                                    {year, branch});
        // An empty list stands for "no row", which the tests check with isEmpty.
        if (rows.isEmpty()) return {};
        QList<int> r;
        for (const QVariant& v : rows[0]) r << v.toInt();
        return r;
    }
    // The radio groups' item indices, in the same order as row(), so the two lists can be set side
    // by side.
    static QList<int> shown(const TfiCompanyParams& w) {
        return {w.rgPaperSize->ItemIndex(), w.rgPrintLogType->ItemIndex(), w.rgPrintFPAType->ItemIndex(),
                w.rgPrinterType->ItemIndex()};
    }
};

// setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to run the
// window's branch switch.
void choose(TfiCompanyParams& w, int index) {
    w.cbYpokat->setCurrentIndex(index);
    emit w.cbYpokat->activated(index);
}

}  // namespace

TEST(CompanyParams, NewCompanyHeadOfficeGetsItsRowWithoutShowingTheWindow) {
    Fixture f;
    TfiCompanyParams w;
    w.btSaveClick();
    EXPECT_FALSE(w.isVisible());
    // Year 1, head office (branch 0): the first item of each group is stored as 1.
    EXPECT_EQ(f.row(1, 0), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(test::dialogs().messages, QStringList{kSaved});
    const PrintParamsRec& p = f.root.session().PrintParams;
    EXPECT_EQ(QList<int>({p.XrisiCode, p.YpokCode, p.PaperSize, p.PrintLogType, p.PrintFPAType, p.PrinterType}),
              (QList<int>{1, 0, 1, 1, 1, 1}));
}

TEST(CompanyParams, EachBranchKeepsItsOwnRow) {
    Fixture f;
    f.addBranch(1, QStringLiteral("Πειραιάς"));
    f.addBranch(2, QStringLiteral("Πάτρα"));
    f.addBranch(3, QStringLiteral("Πάτρα"));  // two branches of one name stay apart
    // Branch 1 is stored as 2 in every column; index 1 is expected on screen, so a stored value v
    // shows as index v - 1.
    f.db.exec(QStringLiteral("INSERT INTO comp.Params (XrisiCode, YpokCode, PaperSize, PrintLogType, PrintFPAType, "
                             "PrinterType) VALUES (1, 1, 2, 2, 2, 2)"));

    TfiCompanyParams w;
    QStringList items;
    for (int i = 0; i < w.cbYpokat->count(); ++i) items << w.cbYpokat->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Έδρα"), QStringLiteral("Πειραιάς"), QStringLiteral("Πάτρα"),
                                  QStringLiteral("Πάτρα")}));

    choose(w, 1);
    EXPECT_EQ(w.YpokCode, 1);
    EXPECT_EQ(Fixture::shown(w), (QList<int>{1, 1, 1, 1}));

    // A branch without a row shows the first items; saving inserts its row only.
    choose(w, 3);
    EXPECT_EQ(w.YpokCode, 3);
    EXPECT_EQ(Fixture::shown(w), (QList<int>{0, 0, 0, 0}));
    w.rgPaperSize->setItemIndex(1);
    w.rgPrinterType->setItemIndex(1);
    w.btSaveClick();
    // Indices {1, 0, 0, 1} are stored as {2, 1, 1, 2}; branch 1's row stays as it was, and no
    // other rows are added.
    EXPECT_EQ(f.row(1, 3), (QList<int>{2, 1, 1, 2}));
    EXPECT_EQ(f.row(1, 1), (QList<int>{2, 2, 2, 2}));
    EXPECT_TRUE(f.row(1, 2).isEmpty());
    EXPECT_TRUE(f.row(1, 0).isEmpty());

    // Back to the head office: nothing stored yet, first items again.
    choose(w, 0);
    EXPECT_EQ(w.YpokCode, 0);
    EXPECT_EQ(Fixture::shown(w), (QList<int>{0, 0, 0, 0}));
}

TEST(CompanyParams, ViewerIsRefusedAndNothingIsStored) {
    Fixture f;
    // The rights are changed on the session itself, with no new sign-in, before the window is
    // built.
    f.root.session().CurrentUser.Rights = QStringLiteral("V");
    TfiCompanyParams w;
    w.btSaveClick();
    EXPECT_EQ(test::dialogs().messages, QStringList{rightsRefusalMessage()});
    EXPECT_TRUE(f.row(1, 0).isEmpty());
}
