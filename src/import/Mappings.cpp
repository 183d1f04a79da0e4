/*
 * Loads one mapping template with its document types and commercial codes in key order, and
 * answers which type and accounts a commercial code maps to. loadProtypoSysx fills both the
 * ordered rows for display and a hash of each code's first match, and lookup reads only that hash.
 * The messages of the mapping screens are kept here as well.
 */
#include "import/Mappings.h"

#include "platform/Storage.h"

namespace vlt::import {

namespace msg {
QString typeInTemplate() {
    return QStringLiteral("Το παραστατικό που επιλέξατε υπάρχει ήδη στο πρότυπο. Η διαδικασία ακυρώνεται");
}
QString noCommercialCode() { return QStringLiteral("Δεν έχετε δώσει κωδικό παραστατικού Εμπορικού Προγράμματος"); }
QString noPrimeLog() { return QStringLiteral("Δεν έχετε δώσει πρωτοβάθμιο λογαριασμό"); }
QString noSecLog() { return QStringLiteral("Δεν έχετε δώσει δευτεροβάθμιο λογαριασμό"); }
QString codeAlreadyMapped() {
    return QStringLiteral("Ο κωδικός του παραστατικού των Εσόδων - Εξόδων έχει ήδη συσχετιστεί με τον κωδικό του "
                          "Εμπορικού. Η διαδικασία ακυρώνεται");
}
QString noTypesToDelete() { return QStringLiteral("Δεν υπάρχουν κωδικοί παραστατικών για διαγραφή"); }
QString typeHasCodes() {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε τον συγκεκριμένο κωδικό γιατί έχει ήδη συσχετιστεί με κωδικούς "
                          "Εμπορικού");
}
QString deleteTypeQuestion() { return QStringLiteral("Έίστε σίγουροι ότι θέλετε να διαγράψετε τον συγκεκριμένο κωδικό;"); }
QString noMappingsToDelete() { return QStringLiteral("Δεν υπάρχουν συσχετίσεις για διαγραφή"); }
QString deleteMappingQuestion() {
    return QStringLiteral("Έίστε σίγουροι ότι θέλετε να διαγράψετε τη συγκεκριμένη συσχέτιση;");
}
QString noTemplatesToDelete() { return QStringLiteral("Δεν υπάρχουν πρότυπα συσχετίσης για διαγραφή"); }
QString templateHasTypes() {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε το συγκεκριμένο πρότυπο συσχέτισης γιατί περιλαμβάνει ήδη "
                          "κωδικούς παραστατικών");
}
// The "o" of "τo" is a Latin letter.
QString deleteTemplateQuestion() {
    return QStringLiteral("Έίστε σίγουροι ότι θέλετε να διαγράψετε τ") + QLatin1Char('o') +
           QStringLiteral(" συγκεκριμένο πρότυπο συσχέτισης;");
}
QString newTemplateCaption() { return QStringLiteral("Δημιουργία Νέου Προτύπου Συσχέτισης"); }
QString newTemplatePrompt() { return QStringLiteral("Δώστε Ονομασία Προτύπου"); }
QString noTemplate() {
    return QStringLiteral("Δεν έχετε επιλέξει πρότυπο συσχέτισης. Η διαδικασία ακυρώνεται");
}
QString noDocumentType() {
    return QStringLiteral("Δεν έχετε επιλέξει κωδικό παραστατικού Εσόδων - Εξόδων. Η διαδικασία ακυρώνεται");
}
}  // namespace msg

std::optional<SysxMatch> ProtypoSysxRec::lookup(const QString& code) const {
    // Only the argument is trimmed; the hash keys are the codes as loaded, cut to seven
    // characters.
    const auto it = m_first.constFind(code.trimmed());
    if (it == m_first.constEnd()) return std::nullopt;
    return *it;
}

ProtypoSysxRec loadProtypoSysx(Database& db, int protypoId) {
    ProtypoSysxRec rec;
    const QVariant descr = db.scalar(
        QStringLiteral("SELECT ProtypoDescr FROM %1 WHERE ProtypoID = ?").arg(db.qualified(Scope::Company, QStringLiteral("PSysx"))),
        {protypoId});
    // A missing template or a null description gives an empty record whose ProtypoID stays 0.
    if (!descr.isValid() || descr.isNull()) return rec;
    rec.ProtypoDescr = descr.toString();
    rec.ProtypoID = protypoId;
    // The document types in key order, each with its commercial codes in key order (binary order,
    // as codes are kept).
    db.forEach(QStringLiteral("SELECT m.QxParCode, d.EmpParCode, d.PrimeLog, d.SecLog FROM %1 m "
                              "LEFT JOIN %2 d ON d.ProtypoID = m.ProtypoID AND d.QxParCode = m.QxParCode "
                              "WHERE m.ProtypoID = ? ORDER BY m.QxParCode, d.EmpParCode")
                   .arg(db.qualified(Scope::Company, QStringLiteral("SysxMast")),
                        db.qualified(Scope::Company, QStringLiteral("SysxDet"))),
               {protypoId}, [&](const Row& r) {
                   // The left join gives each type at least one row, so a type without codes still
                   // gets its Row. Rows arrive sorted by type, so comparing with the last Row is
                   // enough to group them.
                   const QString type = r.text(0).left(7);
                   if (rec.rows.isEmpty() || rec.rows.last().QxParCode != type) rec.rows.append({type, {}});
                   const QString code = r.text(1).left(7);
                   if (code.isEmpty()) return true;  // a type without codes, or a code that matches nothing
                   // Types and codes keep at most 7 characters and each account at most 2.
                   ProtypoSysxRec::Entry e{code, r.text(2).left(2), r.text(3).left(2)};
                   rec.rows.last().entries.append(e);
                   // Rows come by type, then by code, so a code listed under several types maps to
                   // the one that sorts first. Entries under an empty type go into the list but
                   // not into the hash.
                   if (!type.isEmpty() && !rec.m_first.contains(code)) rec.m_first.insert(code, {type, e.PrimeLog, e.SecLog});
                   return true;
               });
    return rec;
}

}  // namespace vlt::import
