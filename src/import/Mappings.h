#pragma once
// Document-code mappings: a template (PSysx) takes document types of the system (SysxMast) and
// under each the commercial program's document codes with the accounts their amounts go to
// (SysxDet). The imports load one template into ProtypoSysxRec and look each code up in it.
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace vlt {
class Database;
}

namespace vlt::import {

namespace msg {
QString typeInTemplate();          // the document type is already in the template
QString noCommercialCode();        // "Δεν έχετε δώσει κωδικό παραστατικού Εμπορικού Προγράμματος"
QString noPrimeLog();              // "Δεν έχετε δώσει πρωτοβάθμιο λογαριασμό"
QString noSecLog();                // "Δεν έχετε δώσει δευτεροβάθμιο λογαριασμό"
QString codeAlreadyMapped();       // the commercial code is already under the document type
QString noTypesToDelete();
QString typeHasCodes();
QString deleteTypeQuestion();      // "Έίστε σίγουροι ..." (with the accent on the capital)
QString noMappingsToDelete();
QString deleteMappingQuestion();
QString noTemplatesToDelete();
QString templateHasTypes();
QString deleteTemplateQuestion();  // "... τo ..." (a Latin "o")
QString newTemplateCaption();      // "Δημιουργία Νέου Προτύπου Συσχέτισης"
QString newTemplatePrompt();       // "Δώστε Ονομασία Προτύπου"
// Refusals of this program: a document type needs a template, a commercial code a document type.
QString noTemplate();
QString noDocumentType();
}  // namespace msg

// What a commercial code stands for.
struct SysxMatch {
    QString QxParCode;  // the system's document type (ParCat.Code)
    QString PrimeLog;
    QString SecLog;
};

// `ProtypoSysxRec`: a mapping template in memory. Unlike a fixed table of 50 document types of 10
// codes each, it holds every row of the template.
struct ProtypoSysxRec {
    struct Entry {
        QString EmpParCode;
        QString PrimeLog;
        QString SecLog;
    };
    struct Row {
        QString QxParCode;
        QList<Entry> entries;  // in key order (EmpParCode ascending)
    };
    QString ProtypoDescr;
    qint32 ProtypoID = 0;
    QList<Row> rows;  // in key order (QxParCode ascending)

    // The first entry, in key order, whose code equals the given one exactly (same characters,
    // same case); the code is trimmed first. nullopt when the template lacks it.
    std::optional<SysxMatch> lookup(const QString& code) const;

private:
    friend ProtypoSysxRec loadProtypoSysx(Database& db, int protypoId);
    QHash<QString, SysxMatch> m_first;  // each code's first match
};

// Loads the template with that ProtypoID (an empty record when there is none), every text cut to
// its column's width.
ProtypoSysxRec loadProtypoSysx(Database& db, int protypoId);

}  // namespace vlt::import
