// The entry window's myDATA labels: the document type and each line's classification follow the
// document as it is typed, in their colours, and leave the document record as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "DocumentFixture.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/mydata/MyDataCodes.h"

using namespace vlt;

namespace {

using test::str;
using test::u8;

const QColor kSkyBlue(166, 202, 240);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

struct Look {
    QString text;
    QColor back;
    QColor font;
};

Look lookOf(const QLabel* l) {
    return {l->text(), l->palette().color(QPalette::Window), l->palette().color(QPalette::WindowText)};
}

#define EXPECT_LOOK(label, caption, backColour, fontColour)                  \
    do {                                                                     \
        const Look look = lookOf(label);                                     \
        EXPECT_EQ(str(look.text), str(caption)) << str((label)->objectName()); \
        EXPECT_EQ(look.back, backColour) << str((label)->objectName());      \
        EXPECT_EQ(look.font, fontColour) << str((label)->objectName());      \
    } while (0)

class EntryMyData : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiTimologia> w;

    void SetUp() override {
        w = std::make_unique<TfiTimologia>();
        // A sales invoice (kind 1) of 15/03/2024 to the Greek customer.
        ParastatRec& d = doc();
        d.ParType = 1;
        d.ParCatType = u8("ΤΠ");
        d.ParDate = QStringLiteral("15/03/2024");
        w->edParCat->setText(d.ParCatType);
        w->edCustAFM->setText(QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
    }

    ParastatRec& doc() { return co.session().CurrentParastat; }
    LineControls& line(int n) { return w->L[size_t(n)]; }

    // Line n on the account (side, group, category, VAT regime 1 and class) with a net amount.
    void setLine(int n, int type, const char* prime, const char* sec, int fpaKat, double net) {
        KinisiRec& s = doc().line(n);
        s.LogType = type;
        s.LogPrimeLog = QString::fromLatin1(prime);
        s.LogSecLog = QString::fromLatin1(sec);
        s.LogFPAType = 1;
        s.LogFPAKat = fpaKat;
        s.LogCode = QStringLiteral("%1.%2.0%3").arg(s.LogPrimeLog.str(), s.LogSecLog.str(),
                                                    fpaKat == 0 ? QStringLiteral("00") : QStringLiteral("24"));
        line(n).edLogCode->setText(s.LogCode);
        line(n).edKathariAxia->setValue(net);
        line(n).edAxiaFPA->setValue(fpaKat == 0 ? 0 : net * 0.24);
        line(n).edTotalAxia->setValue(fpaKat == 0 ? net : net * 1.24);
    }
    QString descrOf(const char* code) {
        for (const mydata::MyDataInvoiceTypeRow& r : mydata::MyDataInvoiceTypes())
            if (r.Code == QLatin1String(code)) return r.Descr;
        return {};
    }
};

TEST_F(EntryMyData, SaleToAGreekCustomerShowsItsTypeAndClassification) {
    setLine(1, 1, "70", "00", 1, 100);
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, u8("1.1 - Τιμολόγιο Πώλησης"), kSkyBlue, kBlack);
    EXPECT_LOOK(line(1).lbMyDataXarKat, u8("category1_1"), kSkyBlue, kBlack);
    EXPECT_LOOK(line(1).lbMyDataXarType, u8("E3_561_001"), kSkyBlue, kBlack);
    EXPECT_EQ(line(1).lbMyDataXarKat->toolTip(), mydata::IncomeCategoryDescr(u8("category1_1")));
    EXPECT_EQ(line(1).lbMyDataXarType->toolTip(), mydata::IncomeTypeDescr(u8("E3_561_001")));
    EXPECT_FALSE(line(1).cbExeresiFPA->isHidden());  // an income line with a category
    // A line without an account stays white and empty.
    EXPECT_LOOK(line(2).lbMyDataXarKat, QString(), kWhite, kBlack);
    EXPECT_TRUE(line(2).cbExeresiFPA->isHidden());

    w->ClearMyDataLabels();
    EXPECT_LOOK(w->lbMyDataEidosPar, QString(), kWhite, kBlack);
    EXPECT_LOOK(line(1).lbMyDataXarType, QString(), kWhite, kBlack);
}

TEST_F(EntryMyData, WithoutCounterpartyTheTypeIsReadinessAndTheRecordStaysAsItWas) {
    setLine(1, 1, "70", "00", 1, 100);
    w->edCustAFM->clear();
    doc().CustAFM = QStringLiteral("kept");
    doc().SynName = QStringLiteral("kept");
    doc().CountryType = 2;
    doc().line(1).MyDataTypeCode = QStringLiteral("kept");
    doc().line(1).KathariAxia = 1;
    const ParastatRec before = doc();

    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, descrOf("99.3"), kRed, kWhite);
    EXPECT_LOOK(line(1).lbMyDataXarKat, u8("Δεν ορίζεται"), kRed, kWhite);
    EXPECT_LOOK(line(1).lbMyDataXarType, u8("Δεν ορίζεται"), kRed, kWhite);

    const ParastatRec& after = doc();
    EXPECT_EQ(after.CustAFM.str(), before.CustAFM.str());
    EXPECT_EQ(after.SynName.str(), before.SynName.str());
    EXPECT_EQ(after.CountryType, before.CountryType);
    EXPECT_EQ(after.line(1).MyDataTypeCode, before.line(1).MyDataTypeCode);
    EXPECT_EQ(after.line(1).KathariAxia, before.line(1).KathariAxia);
    EXPECT_EQ(after.line(1).ActivityKind, before.line(1).ActivityKind);
}

TEST_F(EntryMyData, LabelsFollowAccountVatClassAndCounterparty) {
    setLine(1, 1, "70", "00", 1, 100);
    w->ShowMyDataClassification();
    ASSERT_EQ(line(1).lbMyDataXarType->text(), u8("E3_561_001"));

    // Another account: a service line on a goods invoice makes it a service invoice.
    setLine(1, 1, "73", "00", 1, 100);
    w->KathariExit(1);  // the amount handler recomputes the labels
    EXPECT_LOOK(w->lbMyDataEidosPar, u8("2.1 - Τιμολόγιο Παροχής"), kSkyBlue, kBlack);
    EXPECT_EQ(line(1).lbMyDataXarKat->text(), u8("category1_3"));

    // VAT class 0 without an exemption anywhere: exemption 99, the line cannot be classified.
    setLine(1, 1, "70", "00", 0, 100);
    w->KathariExit(1);
    EXPECT_LOOK(w->lbMyDataEidosPar, u8("1.1 - Τιμολόγιο Πώλησης"), kSkyBlue, kBlack);
    EXPECT_LOOK(line(1).lbMyDataXarKat, u8("Δεν ορίζεται"), kRed, kWhite);
    // With the company's exemption code it can.
    co.session().CurrentCompany.Code007 = QStringLiteral("3");
    w->ShowMyDataClassification();
    EXPECT_LOOK(line(1).lbMyDataXarKat, u8("category1_1"), kSkyBlue, kBlack);

    // The EU counterparty (no city or postal code stored): 1.2, but the missing address turns
    // the type to 99.9; its line without VAT keeps its classification (exemption 14).
    w->edCustAFM->setText(QString::fromLatin1(test::DocumentCompany::kForeignAfm));
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, descrOf("99.9"), kRed, kWhite);
    EXPECT_LOOK(line(1).lbMyDataXarType, u8("E3_561_005"), kSkyBlue, kBlack);
    // With its address it is 1.2; a line carrying VAT to it gets exemption 98 and turns red.
    counterparties::SynRec foreign = *counterparties::loadCounterparty(co.db(), w->edCustAFM->text());
    foreign.Dhmos = QStringLiteral("BERLIN");
    foreign.TK = QStringLiteral("10115");
    counterparties::saveCounterparty(co.db(), foreign, true);
    setLine(2, 1, "70", "00", 1, 50);
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, u8("1.2 - Τιμολόγιο Πώλησης / Ενδοκοινοτικές Παραδόσεις"), kSkyBlue, kBlack);
    EXPECT_LOOK(line(1).lbMyDataXarType, u8("E3_561_005"), kSkyBlue, kBlack);
    EXPECT_LOOK(line(2).lbMyDataXarType, u8("Δεν ορίζεται"), kRed, kWhite);
}

TEST_F(EntryMyData, CounterpartyBranchGivesTheAddress) {
    // The EU counterparty has no city or postal code of its own; its branch has both.
    counterparties::SynYpokRec branch;
    branch.Afm = QString::fromLatin1(test::DocumentCompany::kForeignAfm);
    branch.Descr = QStringLiteral("MUENCHEN");
    branch.Dhmos = QStringLiteral("MUENCHEN");
    branch.TK = QStringLiteral("80331");
    counterparties::saveBranch(co.db(), branch, false);
    w->edCustAFM->setText(branch.Afm);
    setLine(1, 1, "70", "00", 0, 100);
    co.session().CurrentCompany.Code007 = QStringLiteral("3");
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, descrOf("99.9"), kRed, kWhite);
    w->edSynYpok->setText(branch.Descr);
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, u8("1.2 - Τιμολόγιο Πώλησης / Ενδοκοινοτικές Παραδόσεις"), kSkyBlue, kBlack);
    EXPECT_TRUE(doc().YpokDescr.isEmpty());  // the record is left as it was
}

TEST_F(EntryMyData, FeeLinesAloneGiveNoType) {
    setLine(1, 3, "06", "54", 0, 5);
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, QString(), kWhite, kBlack);
}

TEST_F(EntryMyData, ConflictingLinesGiveReadinessCode) {
    setLine(1, 1, "70", "00", 1, 100);
    setLine(2, 1, "70", "01", 1, 100);  // a retail line on an invoice
    w->ShowMyDataClassification();
    EXPECT_LOOK(w->lbMyDataEidosPar, descrOf("99.7"), kRed, kWhite);
    EXPECT_LOOK(line(1).lbMyDataXarKat, u8("Δεν ορίζεται"), kRed, kWhite);
}

}  // namespace
