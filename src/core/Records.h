#pragma once
// The global records that carry the state crossing windows: the open company with its active
// fiscal year, the document being shown or entered, the signed-in user and the print settings.
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "core/FixedText.h"

namespace vlt {

struct OristikDatesRec {
    int YpokCode = 0;
    int OristikMonth = 0;
    int OristikYear = 0;
    FixedText<10> OristikDate;
    FixedText<10> OristikKinDate;
};
using OristikDatesArr = QList<OristikDatesRec>;

struct EdraRec {
    FixedText<15> AFM;
    FixedText<12> Kad1;
    FixedText<12> Kad2;
    FixedText<100> ActDescr;
    FixedText<60> LastNameA;
    FixedText<60> LastNameB;
    FixedText<40> Name;
    FixedText<40> FatherName;
    FixedText<100> CompanyName;
    FixedText<15> W_AFM;
    FixedText<60> W_LastName;   // myDATA subscription key
    FixedText<40> W_Name;       // myDATA user name
    FixedText<40> W_FatherName;
    FixedText<40> SubmitDoy;
    FixedText<40> PreSubmitDoy;
    FixedText<40> AEK;
    FixedText<10> Code005;
    FixedText<10> Code007;
    FixedText<10> Code017;
    FixedText<1> Code019;
    int KatFpaCode = 0;
    bool HasMskk = false;
    // Active fiscal year (no column).
    FixedText<10> XrisiStartDate;
    FixedText<10> XrisiEndDate;
    int CurrentXrisiCode = 0;
    QString XrisiDescr;
    OristikDatesArr OristikDates;
    int XrisiPeriodCount = 0;
    double XrisiProrata = 0;
    // The active fiscal year's pro-rata as stored where the reading refuses it (a text such as
    // «12a», nothing, a number not finite: core/StoredAmount); XrisiProrata is then 0 and means
    // nothing, and no figure is worked out of it. None where it reads as a number.
    std::optional<QVariant> XrisiProrataStored;
    // Back to columns of Edra.
    int NoFPA = 0;
    FixedText<60> Dhmos;
    FixedText<60> Odos;
    FixedText<15> Arithmos;
    FixedText<15> TK;
    FixedText<15> Phone;
    FixedText<15> FAX;
    FixedText<50> email;
    FixedText<15> Kinito;
    FixedText<10> Sistasi;
    FixedText<10> Enarxi;
    FixedText<10> Diarkeia;
    FixedText<50> Katast;
    FixedText<5> ATType;
    FixedText<10> ATNbr;
    FixedText<10> BornDate;
    FixedText<50> BornPlace;
    FixedText<50> KatPlace;
    FixedText<40> M_Bigname;
    FixedText<20> M_Name;
    int FamilyType = 0;
    FixedText<30> Nationality;
    FixedText<60> KatDhmos;
    FixedText<60> KatOdos;
    FixedText<15> KatArithmos;
    FixedText<15> KatTK;
    FixedText<50> Title;
    FixedText<1> Code726;
    FixedText<1> Code727;
    FixedText<1> Code075;
    FixedText<1> Code020;
    FixedText<1> Code063;
    FixedText<1> Code066;
    FixedText<1> Code069;
    FixedText<1> Code072;
    FixedText<20> Code728;  // tax-portal user name
    FixedText<20> Code729;  // tax-portal password (the whole 20 characters its edit takes)
};

// The company's name as printed and shown: CompanyName, or LastNameA + " " + Name when it is empty.
inline QString companyPrintName(const QString& companyName, const QString& lastNameA, const QString& name) {
    return companyName.isEmpty() ? lastNameA + QLatin1Char(' ') + name : companyName;
}

struct KinisiRec {
    qint64 KinisiNbr = 0;
    FixedText<20> LogCode;
    FixedText<100> LogDescr;
    double FPAValue = 0;
    double MSKK = 0;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    double TotalAxia = 0;
    int LogType = 0;
    FixedText<2> LogPrimeLog;
    FixedText<2> LogSecLog;
    int LogFPAType = 0;
    int LogFPAKat = 0;
    int EkpFPA = 0;
    int TaxisType = 0;
    bool TaxisFPAPer = false;
    FixedText<3> TaxisFPAPerCode;
    bool TaxisFPAEka = false;
    FixedText<3> TaxisFPAEkaCode;
    bool TaxisE3 = false;
    FixedText<3> TaxisE3Code;
    FixedText<1> TaxisE3Prosimo;
    int TaxisEnimSyn = 0;
    int CalcEForo = 0;
    int GoToMYF = 0;
    FixedText<50> EidosKinisis;
    FixedText<20> MSKKCode;
    int ActivityKind = 0;  // no column
    QString MyDataTypeCode;
    QString MyDataCategoryCode;
    int ExeresiFPA = 0;
    // The rate (FPAValue) or coefficient (MSKK) as stored where the reading refuses it (a text an
    // older version or another program left, such as «12a»; nothing; a number not finite:
    // core/StoredAmount), the number then 0: what the entry window shows as it stands, and what
    // a save of the line writes back unchanged. None where the stored value reads as a number.
    std::optional<QVariant> FPAValueStored;
    std::optional<QVariant> MSKKStored;
    // The line's amounts as stored where the reading refuses them, the number then 0: the entry
    // window shows them as they stand and saves the document only once a number is typed over
    // each (every total, book and return is worked out of them). None where the amount reads.
    std::optional<QVariant> KathariAxiaStored;
    std::optional<QVariant> AxiaFPAStored;
    std::optional<QVariant> TotalAxiaStored;
};

// The routing codes of one account (Log), as GetLogTaxisCodes returns them.
struct LogTaxisRec {
    int TaxisType = 0;
    bool TaxisFPAPer = false;
    FixedText<3> TaxisFPAPerCode;
    bool TaxisFPAEka = false;
    FixedText<3> TaxisFPAEkaCode;
    bool TaxisE3 = false;
    FixedText<3> TaxisE3Code;
    FixedText<1> TaxisE3Prosimo;
    FixedText<3> TaxisE3Code2;
    FixedText<1> TaxisE3Code2Prosimo;
    int TaxisEnimSyn = 0;
};

constexpr int kMaxLines = 20;

struct ParastatRec {
    qint64 AA = 0;
    int ParType = 0;
    int CompYpokCode = 0;
    FixedText<7> ParCatType;
    FixedText<255> ParCatDescr;
    FixedText<10> ParDate;  // shown form dd/mm/yyyy; a stored text of no date form as it stands
    FixedText<30> ParNbr;
    FixedText<15> CustAFM;
    FixedText<255> YpokDescr;
    int KathFPA = 0;
    int CountryType = 0;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    double TotalAxia = 0;
    int AAArticle = 0;
    FixedText<255> Senario;
    bool NoSyn = false;
    FixedText<255> Aitia;
    int PayType = 0;
    std::array<KinisiRec, kMaxLines> Lines{};  // Lines[0] is slot 1
    int CompVatCategory = 0;
    int CompBranchVatCategory = 0;
    int IssuerVatCategory = 0;
    int SynVatCategory = 0;
    int SynBranchVatCategory = 0;
    int CounterpartyVatCategory = 0;
    bool IsParoxi = false;
    FixedText<50> EForosDescr;
    double EForosPoso = 0;
    int EForosToSyn = 0;
    FixedText<50> EForosDescr2;
    double EForosPoso2 = 0;
    // The header's amounts and its special taxes' amounts as stored where the reading refuses
    // them, the number then 0: what the entry window shows as it stands. Its save takes the
    // header's amounts from the sums of the lines, when the clerk agrees, and writes a special
    // tax's amount back as it stood until the lines give it anew. None where the amount reads.
    std::optional<QVariant> KathariAxiaStored;
    std::optional<QVariant> AxiaFPAStored;
    std::optional<QVariant> TotalAxiaStored;
    std::optional<QVariant> EForosPosoStored;
    std::optional<QVariant> EForosPoso2Stored;
    FixedText<50> TamiakiCode;
    FixedText<5> ParSeira;
    int CompBranchNumber = 0;
    FixedText<60> SynName;
    int SynBranchNumber = 0;
    FixedText<2> SynCountryCode;
    FixedText<20> SynCity;
    FixedText<5> SynPostalCode;
    int ParEidosMyData = 0;
    int EidosForoyMyData1 = 0;
    int KatForoyMyData1 = 0;
    int EidosForoyMyData2 = 0;
    int KatForoyMyData2 = 0;
    int SendParToMyData = 0;
    FixedText<30> InvoiceMARK;
    // Working: the stored document has more line rows than the twenty slots hold (set by
    // LoadParastat). Saving it back from the slots would lose lines, so the save refuses it.
    bool HasMoreLines = false;

    // Slot n (1..20).
    KinisiRec& line(int n) { return Lines[size_t(n - 1)]; }
    const KinisiRec& line(int n) const { return Lines[size_t(n - 1)]; }
};

struct CurrentUserRec {
    FixedText<255> UserName;
    FixedText<255> Pass;  // the stored hash, never the typed password
    FixedText<255> Rights;
    double WorkMinutes = 0;
    FixedText<12> CompAFMWork;
    FixedText<50> CompanyName;
    int WorkMovementCount = 0;
};

struct PrintParamsRec {
    int XrisiCode = 0;
    int YpokCode = 0;
    int PaperSize = 0;     // 1 A4, 2 A3
    int PrintLogType = 0;  // 1 by second-level account, 2 by first-level account
    int PrintFPAType = 0;  // 1 one VAT column per rate, 2 one VAT column
    int PrinterType = 0;   // 1 impact printer, 2 ink-jet or laser
};

}  // namespace vlt
