#pragma once
// The in-memory myDATA invoice record of one document (following the platform's published
// invoice schema field by field), its filler from the document record, and the writer of the
// InvoicesDoc XML that the platform accepts.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "core/Records.h"
#include "documents/mydata/MyDataRules.h"

namespace vlt::documents {

struct AddressType {
    QString street;
    QString number;
    QString postalCode;
    QString city;
};

struct PartyType {
    QString vatNumber;
    QString country;  // two-letter code
    int branch = 0;
    QString name;
    AddressType address;
};

struct PaymentMethodDetailType {
    int type = 0;  // 3 cash, 5 on credit
    double amount = 0;
    QString paymentMethodInfo;
};

struct ShipType {
    QString applicationId;
    QString applicationDate;
    QString doy;
    QString shipId;
};

struct InvoiceHeaderType {
    QString series;
    QString aa;
    QString issueDate;    // "yyyy-mm-dd"
    QString invoiceType;  // "1.1"
    bool vatPaymentSuspension = false;
    QString currency;
};

struct InvoiceRowType {
    bool filled = false;  // the document line this entry stands for takes part
    qint64 lineNumber = 0;
    int recType = 0;  // 2: a fee line
    double netValue = 0;
    int vatCategory = 0;
    double vatAmount = 0;
    int vatExemptionCategory = 0;
    ShipType dienergia;
    IncomeExpensesClassificationType incomeClassification;
    IncomeExpensesClassificationType expensesClassification;
};

struct TaxTotalsType {
    int taxType = 0;  // 1 withheld, 2 fees, 3 other taxes, 4 stamp duty, 5 deductions
    int taxCategory = 0;
    double underlyingValue = 0;
    double taxAmount = 0;
    int id = 0;
};

struct InvoiceSummaryType {
    double totalNetValue = 0;
    double totalVatAmount = 0;
    double totalWithheldAmount = 0;
    double totalFeesAmount = 0;
    double totalStampDutyAmount = 0;
    double totalOtherTaxesAmount = 0;
    double totalDeductionsAmount = 0;
    double totalGrossValue = 0;
    // In order of first appearance; an expense document's VAT-only entries follow the others.
    QList<IncomeExpensesClassificationType> incomeClassification;
    QList<IncomeExpensesClassificationType> expensesClassification;
};

struct AadeBookInvoiceType {
    PartyType issuer;
    PartyType counterpart;
    PaymentMethodDetailType paymentMethods;
    InvoiceHeaderType invoiceHeader;
    std::array<InvoiceRowType, kMaxLines> invoiceDetails{};  // entry i for document line i
    std::array<TaxTotalsType, 3> taxesTotals{};
    InvoiceSummaryType invoiceSummary;
};

// The combined special tax of a title of acquisition: 20 % withheld and 3.6 % stamp duty.
inline constexpr char16_t kCombinedAcquisitionTax[] = u"ΠΑΡΑΚΡ. 20% ΚΑΙ ΧΑΡΤ. 3,6% ΤΙΤΛΟΥ ΚΤΗΣΗΣ";

// An amount for the XML: two decimals, "." as the decimal point, no grouping, whatever the
// desktop's locale ("1234.50", "-0.50").
QString FormatXmlAmount(double x);

// The invoice record of the document (the record is not changed). typeCode "1.1".."17.6";
// countryType 0, 1, 2; typeNr the type's row number as decimal text; company the open company
// (AFM, TK, Dhmos, Code007). The caller fills the
// working fields of the document record first (counterparty, branches, special-tax kinds,
// activity kinds and account codes of the lines).
AadeBookInvoiceType FillMyDataInvoice(const ParastatRec& doc, const QString& typeCode, int countryType,
                                      const QString& typeNr, const EdraRec& company);

// The InvoicesDoc XML of the document, UTF-8 with its declaration, one element per line.
QByteArray WriteInvoicesDocXml(const ParastatRec& doc, const AadeBookInvoiceType& invoice);

// The published namespaces of the platform's invoice schema.
inline constexpr char kInvoiceNamespace[] = "http://www.aade.gr/myDATA/invoice/v1.0";
inline constexpr char kIncomeClassificationNamespace[] = "https://www.aade.gr/myDATA/incomeClassificaton/v1.0";
inline constexpr char kExpensesClassificationNamespace[] = "https://www.aade.gr/myDATA/expensesClassificaton/v1.0";
inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace vlt::documents
