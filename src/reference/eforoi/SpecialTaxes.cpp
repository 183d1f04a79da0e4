/*
 * Reads and writes the shared table EForoi and supplies the myDATA choice lists and the
 * special-tax amount. findTax and recordOf both build a SpecialTaxRec by reading kColumns in order
 * through taxFromValues, so that list and the reader's indexes must stay aligned. saveTax does its
 * lookup and its single write in one Transaction and chooses among insert, a kind-and-category
 * update for a tax in use, a refusal pending the overwrite question, or a full overwrite. Its
 * early returns leave before commit.
 */
#include "reference/eforoi/SpecialTaxes.h"

#include "platform/Storage.h"
#include "platform/Table.h"
#include "reference/mydata/MyDataCodes.h"

namespace vlt::eforoi {

namespace {

const QString kTable = QStringLiteral("EForoi");

// The table name qualified for the shared scope of the given database.
QString table(Database& db) { return db.qualified(Scope::Shared, kTable); }

// Names are cut to kNameWidth (50). A 60-character name is therefore stored and looked up by its
// first 50 characters, so names that differ only after that meet on the same row.
QString storedName(const QString& name) { return name.left(kNameWidth); }

// The columns of a record, in the order taxFromValues reads them.
const QStringList kColumns = {QStringLiteral("ForosDescr"),    QStringLiteral("ForosPososto"),
                              QStringLiteral("ForosCalcType"), QStringLiteral("IsActive"),
                              QStringLiteral("EidosForoyMyData"), QStringLiteral("KatForoyMyData")};

// Positions follow kColumns. A missing position gives an empty QVariant, which reads as an empty
// name or 0.
SpecialTaxRec taxFromValues(const QVariantList& v) {
    SpecialTaxRec r;
    r.ForosDescr = v.value(0).toString();
    // Through the one test of a stored number: a rate stored as a text that is no number is kept as
    // it stands, never read as 0.
    const StoredAmount rate = storedAmount(v.value(1));
    r.ForosPososto = rate.value;
    // ForosPososto always takes rate.value. Only a rate that fails the stored-amount test also
    // keeps its stored form, so a later save can leave it as it is.
    if (!rate.sound()) r.ForosPosostoUnread = rate;
    r.ForosCalcType = v.value(2).toInt();
    r.IsActive = v.value(3).toInt();
    r.EidosForoyMyData = v.value(4).toInt();
    r.KatForoyMyData = v.value(5).toInt();
    return r;
}

}  // namespace

namespace msg {

QString noName() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει ονομασία Ειδικού Φόρου. Η Διαδικασία Ακυρώνεται");
}
QString saved() { return QStringLiteral("Η αποθήκεση ολοκληρώθηκε με επιτυχία"); }
QString overwriteQuestion() {
    return QStringLiteral(
        "Υπάρχει ήδη καταχωρημένος ειδικός φόρος με την ίδια ονομασία. Θέλετε να γίνει επικάλυψη των στοιχείων "
        "του;");
}
QString inUseKept() {
    return QStringLiteral(
        "Ο ειδικός φόρος χρησιμοποιείται σε παραστατικά: αποθηκεύτηκαν μόνο το είδος και η κατηγορία φόρου myDATA. "
        "Η ονομασία, το ποσοστό και ο τύπος υπολογισμού δεν άλλαξαν.");
}

QString rateName() { return QStringLiteral("Το ποσοστό του ειδικού φόρου"); }

}  // namespace msg

QStringList kindItems() {
    return {QStringLiteral("--- Επιλέξτε Είδος Φόρου (myDATA) ---"), QStringLiteral("1. Παρακρατούμενος Φόρος"),
            QStringLiteral("2. Τέλη"), QStringLiteral("3. Λοιποί Φόροι"), QStringLiteral("4. Χαρτόσημο"),
            QStringLiteral("5. Κρατήσεις")};
}

// Index 0 of every non-empty list is a prompt, so a category's list index equals its 1-based
// number. Deductions and unknown kinds give an empty list.
QStringList categoryItems(int kind) {
    // The prompts are written with a Latin "K" in "Kατηγορία".
    QString prompt;
    switch (kind) {
    case NoKind: return {QStringLiteral("--- Επιλέξτε Kατηγορία Φόρου (myData) ---")};
    case Withheld: prompt = QStringLiteral("--- Επιλέξτε Kατηγορία Παρακρατούμενου Φόρου ---"); break;
    case Fees: prompt = QStringLiteral("--- Επιλέξτε Kατηγορία Τελών ---"); break;
    case OtherTaxes: prompt = QStringLiteral("--- Επιλέξτε Kατηγορία Λοιπών Φόρων ---"); break;
    case StampDuty: prompt = QStringLiteral("--- Επιλέξτε Kατηγορία Χαρτοσήμου ---"); break;
    default: return {};
    }
    QStringList items{prompt};
    for (const mydata::MyDataTaxCategoryRow& r : *mydata::MyDataTaxCategoriesOfKind(kind)) items << r.Descr;
    return items;
}

// Deductions (5) are excluded: that kind has no category list to choose from.
bool kindHasCategories(int kind) { return kind >= Withheld && kind <= StampDuty; }

bool isBlankName(const QString& name) { return name.trimmed().isEmpty(); }

SpecialTaxRec recordOf(const Table& eforoi) {
    // The default record, with calc type 1 and every other number 0.
    if (!eforoi.hasRow()) return {};
    QVariantList v;
    for (const QString& c : kColumns) v << eforoi.value(c);
    return taxFromValues(v);
}

std::optional<SpecialTaxRec> findTax(Database& db, const QString& name) {
    // The name is bound as a parameter, cut as a save would cut it, so a lookup and a save always
    // agree on the key.
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE ForosDescr = ?").arg(kColumns.join(QStringLiteral(", ")), table(db)),
                  {storedName(name)});
    if (rows.isEmpty()) return std::nullopt;
    return taxFromValues(rows.first());
}

SaveResult saveTax(Database& db, const SpecialTaxRec& in, bool overwrite) {
    const QString name = storedName(in.ForosDescr);
    // The lookup and the write share this transaction, so the branch is chosen on the row as it
    // stands when writing.
    Transaction tr(db);
    const std::optional<SpecialTaxRec> stored = findTax(db, name);
    SaveResult result;
    if (!stored) {
        // A new row cannot take a rate that was never read as a number.
        if (in.ForosPosostoUnread) return SaveResult::RateUnread;
        // IsActive is written as 0 whatever the input holds.
        db.exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, ForosCalcType, IsActive, EidosForoyMyData, "
                               "KatForoyMyData) VALUES (?, ?, ?, 0, ?, ?)")
                    .arg(table(db)),
                {name, in.ForosPososto, in.ForosCalcType, in.EidosForoyMyData, in.KatForoyMyData});
        result = SaveResult::Inserted;
    } else if (stored->IsActive > 0) {
        // A tax in use keeps its name, rate and calculation type.
        db.exec(QStringLiteral("UPDATE %1 SET EidosForoyMyData = ?, KatForoyMyData = ? WHERE ForosDescr = ?")
                    .arg(table(db)),
                {in.EidosForoyMyData, in.KatForoyMyData, name});
        result = SaveResult::KindAndCategoryOnly;
    } else if (!overwrite) {
        // Nothing is written. The caller asks and calls again with overwrite true.
        return SaveResult::NeedsOverwrite;
    } else {
        // A rate the reading refuses, left untouched, stays as the row holds it.
        const bool rate = !in.ForosPosostoUnread;
        QVariantList binds;
        if (rate) binds << in.ForosPososto;
        binds << in.ForosCalcType << in.EidosForoyMyData << in.KatForoyMyData << name;
        // %2 is either "ForosPososto = ?, " or empty, matching the binds. With the rate they are
        // rate, calc type, kind, category and name (5 values); without it they are the last 4.
        db.exec(QStringLiteral("UPDATE %1 SET %2ForosCalcType = ?, IsActive = 0, EidosForoyMyData = ?, KatForoyMyData = ? "
                               "WHERE ForosDescr = ?")
                    .arg(table(db), rate ? QStringLiteral("ForosPososto = ?, ") : QString()),
                binds);
        result = SaveResult::Overwritten;
    }
    tr.commit();
    return result;
}

double specialTaxAmount(int calcType, double rate, double net, double gross) {
    switch (calcType) {
    // Types 1 and 2: at rate 10 on a net of 200, type 1 gives 20.
    case 1: return net * rate / 100;
    case 2: return gross * rate / 100;
    case 3: {
        // Type 3 takes the tax out of a value that already includes it. For net 110 at rate 10 the
        // divisor is 1.1, giving 110 − 100 = 10.
        const double divisor = 1 + rate / 100;
        // A rate of −100 makes the divisor 0, and 0 is returned instead of dividing.
        return divisor == 0 ? 0 : net - net / divisor;
    }
    default: return 0;
    }
}

}  // namespace vlt::eforoi
