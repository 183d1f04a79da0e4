#pragma once
// The income and expense budget of a fiscal year, without widgets: its categories (`ProipMast`),
// their items (`ProipDet`) and the document types whose documents count as an item's execution
// (`ProipDetParast`), with the checks and messages of the budget window, and the computation of
// every item's executed and remaining amounts over a period.
//
// Typed descriptions reach SQL only as bound values. The computation sums every document type of
// the period (no limit on their number) in one walk of the period's documents, then writes the
// items of the year in one transaction.
#include <QHash>
#include <QList>
#include <QString>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
}

namespace vlt::budget {

struct ProipCategory {
    int XrisiCode = 0;
    int KatCode = 0;
    QString KatDescr;
    int KatType = 0;  // 1 "Έσοδα - Κεφάλαιο", 2 "Έξοδα - Δαπάνες"
};

struct ProipItem {
    int XrisiCode = 0;
    int KatCode = 0;
    int ItemCode = 0;
    QString ItemDescr;
    // As stored: one the reading refuses is shown as it stands, never as 0.
    StoredAmount ItemPoso;
    StoredAmount ItemPosoDone;
    StoredAmount ItemPosoRest;
};

struct ProipLink {
    int XrisiCode = 0;
    int KatCode = 0;
    int ItemCode = 0;
    QString ParastCode;
    QString ParastDescr;
};

// A refused change: the message to show and the field the focus goes back to.
struct Refusal {
    enum Field { None, Descr, Type, Amount };
    QString message;  // empty: accepted
    Field field = None;
    explicit operator bool() const { return !message.isEmpty(); }
};

// The window's texts.
namespace msg {
QString noCategoryDescr();   // "Δεν έχετε πληκτρολογήσει Περιγραφή Κατηγορίας Προϋπολογισμού. ..."
QString noCategoryType();    // "Δεν έχετε επιλέξει Τύπο Κατηγορίας Προϋπολογισμού. ..."
QString duplicateCategory(); // "Υπάρχει ήδη καταχωρημένη Κατηγορία Προϋπολογισμού ..."
QString noItemDescr();
QString noItemAmount();
QString duplicateItem();
QString duplicateLink();     // "Το παραστατικό υπάρχει ήδη στο είδος Προϋπολογισμού. ..."
QString nothingToChange();   // "Δεν υπάρχουν εγγραφές προς Μεταβολή."
QString nothingToDelete();   // "Δεν υπάρχον εγγραφές προς Διαγραφή."
QString nothingToUnlink();   // "Δεν υπάρχον εγγραφές προς Αποσύνδεση."
QString categoryHasItems();
QString itemHasLinks();
QString noCategory();        // an item asked for while the year has no category
QString noItem();            // a link asked for while the category has no item
QString confirmDeleteCategory(const QString& descr);
QString confirmDeleteItem(const QString& descr);
QString confirmUnlink(const QString& parastDescr);
}  // namespace msg

class BudgetStore {
public:
    // The budget of fiscal year xrisiCode of the bound company.
    BudgetStore(Database& db, int xrisiCode);

    int xrisiCode() const { return m_year; }

    // The rows, in key order.
    QList<ProipCategory> categories();
    QList<ProipItem> items(int katCode);
    QList<ProipLink> links(int katCode, int itemCode);

    // `btSaveProipKatClick` of a new category: an empty description, no type (index 0) and a
    // description the year already has are refused; otherwise the row is inserted and katCode
    // (when given) gets its number.
    Refusal insertCategory(const QString& descr, int katType, int* katCode = nullptr);
    // The same of a change: written without checks.
    void changeCategory(int katCode, const QString& descr, int katType);
    bool categoryHasItems(int katCode);
    // Refused while the category has items; the caller asks first.
    Refusal deleteCategory(int katCode);

    // `btSaveProipKatItemClick` of a new item: an empty description, an amount not above 0 and a
    // description the category already has are refused.
    Refusal insertItem(int katCode, const QString& descr, double poso, int* itemCode = nullptr);
    // The same of a change, written without checks; a budget the reading refuses (the card's field
    // left alone) stays as the row holds it.
    void changeItem(int katCode, int itemCode, const QString& descr, const StoredAmount& poso);
    bool itemHasLinks(int katCode, int itemCode);
    Refusal deleteItem(int katCode, int itemCode);

    // Links the document type to the item; a type already linked is refused.
    Refusal insertLink(int katCode, int itemCode, const QString& parastCode, const QString& parastDescr);
    void deleteLink(int katCode, int itemCode, const QString& parastCode);

    // The signed gross total (`TotalAxia`, negative for a type whose `Prosimo` is "-") of the
    // year's documents dated start..end ("yyyy/mm/dd"), per document type: one walk of the period.
    // damage (when given) gets the message naming the damaged documents left out (empty: none).
    QHash<QString, double> typeTotals(const QString& start, const QString& end, QString* damage = nullptr);
    // `CalcPosaProyp`: every item of the year gets as executed amount the sum of its linked
    // types' totals over the period and as remaining amount its budget less that, in one
    // transaction; an item whose budget the reading refuses keeps both figures as they stand.
    // Answers the message naming the damaged documents left out and such items (empty: none).
    QString CalcPosaProyp(const QString& start, const QString& end);

private:
    QString table(const char* name) const;
    Database& m_db;
    int m_year;
};

// The computation's period: the fiscal year's dates, replaced by the two period fields' dates
// ("yyyy/mm/dd") when both are filled.
struct BudgetPeriod {
    QString start, end;
};
BudgetPeriod budgetPeriod(const QString& xrisiStart, const QString& xrisiEnd, const QString& fieldStart,
                          const QString& fieldEnd);

}  // namespace vlt::budget
