#pragma once
// Document types (table ParCat) and the second-level account categories each type allows (table
// ParTeam): the reads and writes behind the type editor and the type list, without widgets.
//
// Usage counters: every ParTeam row counts once in the SecLog.IsActive of the category it names.
// Adding a category raises that counter in the same transaction as the insert, removing one
// lowers it (never below 0) in the same transaction as the removal, and deleting a type lowers
// the counter of each category it allowed in the transaction that deletes the type and its rows.
// A counter whose SecLog row is missing is skipped silently.
//
// Every value reaches SQL as a bound parameter. Errors of the storage layer surface as DbError.
#include <QList>
#include <QString>
#include <optional>

namespace vlt {
class Database;
class Table;
}

namespace vlt::reference {

constexpr int kParCatCodeWidth = 7;
constexpr int kParCatDescrWidth = 40;

// One row of ParCat.
struct DocumentType {
    QString Code;                        // up to 7 characters
    QString Descr;                       // up to 40 characters
    int ParType = 0;                     // 1 income, 2 expense
    QString Prosimo = QStringLiteral("+");  // "+" positive, "-" negative (credit notes)
    int MYF = 0;                         // list category 1..4
    int MYFNew = 1;                      // 1 takes part in the customer/supplier lists, 2 not
    bool IsParoxi = false;               // services
    int ParEidosMyData = 0;              // myDATA document kind 1..5, 0 not chosen
};

// One ParTeam row of a type: a first-level group and one of its categories (2 characters each).
struct AllowedCategory {
    QString PrimeLog;
    QString SecLog;
    bool operator==(const AllowedCategory&) const = default;
};

// The row under a ParCat cursor (tblParCat, tblTempParCat); an empty record when it shows none.
DocumentType currentDocumentType(const Table& parCat);

// The type with that code, whatever filter a window has on ParCat.
std::optional<DocumentType> findDocumentType(Database& db, const QString& code);

// Stores a type. A code that is not stored yet is inserted with every field (texts cut to their
// widths); an existing code gets only Descr, MYF, MYFNew and ParEidosMyData, while its side, sign
// and services flag stay as stored.
enum class TypeSaved { Inserted, Updated };
TypeSaved saveDocumentType(Database& db, const DocumentType& type);

// The categories a type allows, in key order.
QList<AllowedCategory> allowedCategories(Database& db, const QString& code);

// Allows a category for a type: inserts the ParTeam row and raises the category's counter, in one
// transaction. A category allowed already is left as it is; false then.
bool allowCategory(Database& db, const QString& code, const AllowedCategory& category);

// Takes a category from a type: deletes the ParTeam row and lowers the category's counter (to 0
// at the least), in one transaction. False when the type did not allow it.
bool disallowCategory(Database& db, const QString& code, const AllowedCategory& category);

// Where a stored type is in use, so that it cannot be deleted.
struct DocumentTypeUse {
    enum Kind {
        Document,         // Parastat.ParCatType of a fiscal year of a company
        SharedScenario,   // Senaria.ParCatCode of the shared scenarios
        CompanyScenario,  // Senaria.ParCatCode of a company's scenarios
        ImportMapping,    // SysxMast.QxParCode or SysxDet.QxParCode of a company
        Budget,           // ProipDetParast.ParastCode of a company
    };
    Kind kind = Document;
    QString afm;          // the company (empty for the shared scenarios)
    QString companyName;  // its name in Comps
    int xrisiCode = 0;    // the fiscal year of a document (0: the company's own tables)
    QString xrisiDescr;   // its description in Xrisi
};

// The first use found of a type: the shared scenarios, then each company of Comps in its order:
// the documents of each fiscal year of Xrisi (and of the company folder itself), its scenarios,
// its import mappings and its budget. Databases of companies other than the bound one are
// attached for the query and detached again. Must not run inside a transaction.
std::optional<DocumentTypeUse> findDocumentTypeUse(Database& db, const QString& code);

// The refusal shown for a type in use.
QString documentTypeInUseMessage(const QString& code, const DocumentTypeUse& use);

// Deletes a type with its ParTeam rows, lowering the counter of each category it allowed, in one
// transaction. Uses are not checked here (see findDocumentTypeUse).
void deleteDocumentType(Database& db, const QString& code);

}  // namespace vlt::reference
