#pragma once
// The rules that derive a document's myDATA codes from its bookkeeping data: the document type
// one line implies, the type over all lines, each line's income or expense classification, the
// codes a line takes from its account, and a line's VAT category and exemption. Pure functions:
// no widget, no table, no state.
#include <QList>
#include <QString>

#include "core/Records.h"
#include "reference/mydata/MyDataCodes.h"

namespace vlt::documents {

using mydata::MyDataInvoiceTypeRow;

// One income or expense classification (of a line or of the invoice summary).
struct IncomeExpensesClassificationType {
    QString classificationType;      // an E3 code ("E3_561_001"), or empty
    QString classificationCategory;  // "category1_1", or empty
    double amount = 0;
    int id = 0;
    QString vatClassification;  // "VAT_361".."VAT_366" of an expense line; empty otherwise

    bool operator==(const IncomeExpensesClassificationType&) const = default;
};

// The row of the type table with that code ("1.1", "99.4"); the empty row when none has it.
MyDataInvoiceTypeRow MyDataTypeByCode(const QString& code);

// The counterparty's country type as the rules count it: 1 (EU) and 2 (third country) are kept,
// anything else (also no counterparty row) is 0, Greece.
inline int MyDataCountryType(int synCountryType) {
    return synCountryType == 1 || synCountryType == 2 ? synCountryType : 0;
}

// The document type that one line implies. parType 1 income, 2 expense; sign +1 normal, -1
// credit; myDataEidosPar the account's own type row (tax-only accounts); parEidosMyData the
// document type's myDATA kind (0..5); countryType 0 Greece, 1 EU, 2 third country.
MyDataInvoiceTypeRow ResolveMyDataInvoiceType(int parType, int sign, bool hasCounterparty, int myDataEidosPar, int fpaKat,
                                              const QString& secLog, const QString& primeLog, int parEidosMyData,
                                              bool isParoxi, bool counterpartyObliged, int countryType);

// The classification of one line: only classificationType and classificationCategory are set.
// typeNr is the document type's row number as decimal text; lineTypeCode and lineCategoryCode
// are the codes of the line's own account (used for tax-only accounts).
IncomeExpensesClassificationType ClassifyMyDataLine(const QString& typeNr, const QString& lineTypeCode,
                                                    const QString& lineCategoryCode, int activityKind, int ekpFPA,
                                                    int fpaKat, const QString& secLog, const QString& primeLog,
                                                    int countryType);

// What the document type decision knows of the document.
struct MyDataDocumentInputs {
    int ParType = 0;
    int Sign = 1;
    bool HasCounterparty = false;
    int ParEidosMyData = 0;
    bool IsParoxi = false;
    bool CounterpartyObliged = true;
    int CountryType = 0;
};

// One line the decision considers (it has an account and a net or gross value above 0).
struct MyDataTypeLine {
    QString PrimeLog;
    QString SecLog;
    int FPAKat = 0;
    int MyDataEidosPar = 0;  // of the line's account (Log)
};

// The document type over its considered lines, in line order: fee lines ("06"/"54") take no
// part; every other line is resolved; a mix of 11.1 and 11.2 gives 11.1, any other difference
// 99.7; otherwise the type all lines agree on; the empty row when no line was resolved.
MyDataInvoiceTypeRow MyDataTypeOverLines(const MyDataDocumentInputs& doc, const QList<MyDataTypeLine>& lines);

// Whether a line counts for the rules: it has an account and a net or gross value above 0.
inline bool MyDataLineCounts(const KinisiRec& l) {
    return !l.LogCode.isEmpty() && (l.KathariAxia > 0 || l.TotalAxia > 0);
}

// The codes a line takes from its account's myDATA columns (Log.MyDataKorapiXarType,
// MyDataKatXar, MyDataTypeXar): 1 from the income tables, 2 from the expense tables; any other
// side leaves the line's codes as they are. A row of 0 or beyond a table gives an empty code.
void ApplyMyDataAccountCodes(KinisiRec& line, int korapiXarType, int katXar, int typeXar);

struct MyDataVatTreatment {
    int vatCategory = 0;
    int vatExemptionCategory = 0;
};

// The VAT category and exemption of one line of a document of the given type code.
// code007: the company's exemption code (Edra.Code007); foreignParty: the invoice's issuer or
// counterpart has a tax number and a country other than "GR"; countryType as above.
MyDataVatTreatment MyDataLineVatTreatment(const QString& typeCode, const KinisiRec& line, const QString& code007,
                                          bool foreignParty, int countryType);

}  // namespace vlt::documents
