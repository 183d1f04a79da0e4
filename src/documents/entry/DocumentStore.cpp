#include "documents/entry/DocumentStore.h"

namespace vlt::documents {

namespace msg {
QString duplicateDocument() {
    return QStringLiteral("Υπάρχει αποθηκευμένο παραστατικό με ίδια στοιχεία (Ημερομηνία-Τύπο & Αριθμό "
                          "Παραστατικού). η αποθήκευση ακυρώνεται ");
}
QString storedDocumentMissing() { return {}; }
QString fixedAssetsQuestion() {
    return QStringLiteral("Στο παραστατικό που μόλις καταχωρήσατε υπάρχουν πάγιο/α. Θέλετε να τα επεξεργαστείτε τώρα;");
}
QString fixedAssetsWindowMissing() { return {}; }
QString deleteRefusedFinal() {
    return QStringLiteral("Το παραστατικό που επιλέξατε για Διαγραφή είναι οριστικοποιημένο ή έχει αποσταλεί στο "
                          "myData. Η διαδικασία ακυρώνεται");
}
QString changeRefusedFinal() {
    return QStringLiteral("Το παραστατικό που επιλέξατε για Μεταβολή είναι οριστικοποιημένο ή έχει αποσταλεί στο "
                          "myData. Η διαδικασία ακυρώνεται");
}
QString deleteQuestion() { return QStringLiteral("Να γίνει Διαγραφή του Παραστατικού;"); }
}  // namespace msg

SaveResult insertNewDocument(const ParastatRec&, const SaveContext&) { return {}; }
SaveResult rewriteDocument(const ParastatRec&, const SaveContext&) { return {}; }
MovementSums movementSums(const ParastatRec&, bool) { return {}; }

namespace {
FixedAssetsOpener& opener() {
    static FixedAssetsOpener o;
    return o;
}
}  // namespace

void setFixedAssetsOpener(FixedAssetsOpener o) { opener() = std::move(o); }
const FixedAssetsOpener& fixedAssetsOpener() { return opener(); }

}  // namespace vlt::documents
