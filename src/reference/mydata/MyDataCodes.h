#pragma once
// The constant code tables of the myDATA e-invoicing vocabulary: document types (with the
// program's own readiness codes), income and expense classification categories and types,
// special-tax categories, and the VAT category of an account. Stored values (Log.MyDataEidosPar,
// Log.MyDataKatXar, Log.MyDataTypeXar, EForoi.KatForoyMyData, ParCat.ParEidosMyData) are 1-based
// row numbers of these tables; 0 or a row beyond a table's end means not set.
#include <QList>
#include <QString>

namespace vlt::mydata {

struct MyDataInvoiceTypeRow {
    int Nr = 0;     // 1-based row number; 0: no type
    int Group = 0;  // 1 recipient named, 2 retail and simplified, 3 own regularisation, 99 readiness
    int Major = 0;  // 99: a readiness code
    int Minor = 0;
    QString Code;   // "1.1"
    QString Descr;
};

struct MyDataCodeRow {
    QString Code;  // "category1_1", "E3_561_001"
    QString Descr;
};

struct MyDataTaxCategoryRow {
    int Id = 0;  // 1-based row number
    QString Descr;
    double Rate = 0;  // the percentage the text names, 0 where it names none
};

// 58 rows: 1..45 the published document types, 46..58 the readiness codes "99.1".."99.13".
const QList<MyDataInvoiceTypeRow>& MyDataInvoiceTypes();
// The row with that number; the empty row (Nr 0) outside 1..58.
MyDataInvoiceTypeRow MyDataInvoiceType(int nr);
// The readiness code row "99.<n>" (n 1..13); the empty row otherwise.
MyDataInvoiceTypeRow MyDataReadinessCode(int n);

const QList<MyDataCodeRow>& MyDataIncomeCategories();   // 11 rows
const QList<MyDataCodeRow>& MyDataExpenseCategories();  // 15 rows
const QList<MyDataCodeRow>& MyDataIncomeTypes();        // 34 rows
const QList<MyDataCodeRow>& MyDataExpenseTypes();       // 86 rows (68..73: "VAT_361".."VAT_366")
// Row `index` (1-based) of a table; an empty row for 0 or beyond its end.
MyDataCodeRow MyDataCodeAt(const QList<MyDataCodeRow>& table, int index);

const QList<MyDataTaxCategoryRow>& MyDataWithheldTaxCategories();  // kind 1, 17 rows
const QList<MyDataTaxCategoryRow>& MyDataFeesCategories();         // kind 2, 12 rows
const QList<MyDataTaxCategoryRow>& MyDataOtherTaxesCategories();   // kind 3, 18 rows
const QList<MyDataTaxCategoryRow>& MyDataStampDutyCategories();    // kind 4, 4 rows
// The category table of a special-tax kind (EForoi.EidosForoyMyData 1..4); nullptr for kind 5
// (deductions, no categories) and any other kind.
const QList<MyDataTaxCategoryRow>* MyDataTaxCategoriesOfKind(int kind);

// myDATA vatCategory of an account's VAT regime (1 normal, 2 reduced) and rate class (0..3).
int MyDataVatCategory(int fpaType, int fpaKat);

// The text of the first row whose code equals `code` exactly; empty when none does.
QString IncomeCategoryDescr(const QString& code);
QString IncomeTypeDescr(const QString& code);
QString ExpenseCategoryDescr(const QString& code);
QString ExpenseTypeDescr(const QString& code);

}  // namespace vlt::mydata
