#include "maintenance/Metatropi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>
#include <vector>

#include "core/CompanyDatabases.h"
#include "core/DataModule.h"
#include "maintenance/UpgradeWalk.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

namespace {

const QString kConvCompanyAlias = QStringLiteral("cnvcomp");

QString convYearAlias(int i) { return QStringLiteral("cnvy%1").arg(i); }

// The columns two tables share, by name, in the destination's order, quoted for SQL.
QStringList sharedColumns(Database& db, const QString& fromSchema, const QString& toSchema, const QString& table) {
    QSet<QString> from;
    db.forEach(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?, ?)"), {table, fromSchema}, [&](const Row& r) {
        from.insert(r.text(0));
        return true;
    });
    QStringList out;
    db.forEach(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, toSchema}, [&](const Row& r) {
        const QString name = r.text(0);
        if (from.contains(name.toLower())) out << QLatin1Char('"') + name + QLatin1Char('"');
        return true;
    });
    return out;
}

bool holdsRows(Database& db, const QString& schema, const QString& table) {
    return db.hasTable(schema, table) &&
           !db.select(QStringLiteral("SELECT 1 FROM %1.\"%2\" LIMIT 1").arg(schema, table)).isEmpty();
}

// TfiMain.CopyCompanyRecord: the company's master data keeps its first row (in key order), every
// column as it stands: the table already has the current layout (the activities of
// TfiMain.CopyMskkRecord likewise stay as they are).
void CopyCompanyRecord(Database& db, const QString& companySchema) {
    db.exec(QStringLiteral("DELETE FROM %1.Edra WHERE rowid <> (SELECT rowid FROM %1.Edra ORDER BY AFM LIMIT 1)").arg(companySchema));
}

// TfiMain.CopyDocumentRecord: the fiscal year's documents with their numbers, in number order.
void CopyDocumentRecord(Database& db, const QString& companySchema, const QString& yearSchema, int xrisiCode) {
    const QString cols = sharedColumns(db, companySchema, yearSchema, QStringLiteral("Parastat")).join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT INTO %1.Parastat (%2) SELECT %2 FROM %3.Parastat WHERE XrisiCode = ? ORDER BY AA")
                .arg(yearSchema, cols, companySchema),
            {xrisiCode});
}

// TfiMain.CopyMovementRecord: the lines of those documents (a line whose ParAA names no document
// of the fiscal year is not copied), in document and line order.
void CopyMovementRecord(Database& db, const QString& companySchema, const QString& yearSchema, int xrisiCode) {
    QStringList cols = sharedColumns(db, companySchema, yearSchema, QStringLiteral("Kiniseis"));
    QStringList source;
    for (const QString& c : cols) source << QStringLiteral("k.") + c;
    db.exec(QStringLiteral("INSERT INTO %1.Kiniseis (%2) SELECT %3 FROM %4.Kiniseis k JOIN %4.Parastat p ON p.AA = k.ParAA "
                           "WHERE p.XrisiCode = ? ORDER BY k.ParAA, k.KinisiNbr")
                .arg(yearSchema, cols.join(QStringLiteral(", ")), source.join(QStringLiteral(", ")), companySchema),
            {xrisiCode});
}

// The myDATA requests of those documents that await their answer: a converted document keeps
// its state, so that its next send or cancellation asks the platform first.
void CopyPendingRecord(Database& db, const QString& companySchema, const QString& yearSchema, int xrisiCode) {
    const QString table = QStringLiteral("MyDataPending");
    if (!db.hasTable(companySchema, table)) return;
    QStringList cols = sharedColumns(db, companySchema, yearSchema, table);
    QStringList source;
    for (const QString& c : cols) source << QStringLiteral("q.") + c;
    db.exec(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM %5.%2 q JOIN %5.Parastat p ON p.AA = q.ParAA "
                           "WHERE p.XrisiCode = ? ORDER BY q.ParAA")
                .arg(yearSchema, table, cols.join(QStringLiteral(", ")), source.join(QStringLiteral(", ")), companySchema),
            {xrisiCode});
}

// Fiscal-year files made by one conversion, removed again when it fails.
struct CreatedFiles {
    QStringList files;
    QStringList folders;
    void removeAll() {
        for (const QString& f : std::as_const(files)) {
            QFile::remove(f);
            QFile::remove(f + QStringLiteral("-journal"));
        }
        for (auto it = folders.crbegin(); it != folders.crend(); ++it) QDir().rmdir(*it);
    }
};

}  // namespace

QString conversionQuestion() {
    return QStringLiteral("Θα γίνει μετατροπή των αρχείων όλων των εταιρειών σε αρχεία ανά διαχειριστική χρήση. "
                          "Θέλετε να συνεχίσετε;");
}

QString conversionFailedMessage(const QString& afm) {
    return QStringLiteral("Πρόβλημα με την μετατροπή των αρχείων της εταιρείας : ") + afm;
}

ConversionResult convertCompany(Database& db, const QString& afm) {
    if (!upgrade::namesCompanyFolder(afm)) throw DbError(dbmsg::failed(), QStringLiteral("no company folder"));
    const QString folder = db.companyFolder(afm);
    const QString file = Database::dbFileIn(folder);
    if (!QFileInfo(file).isFile()) throw DbError::ofFile(dbmsg::fileMissing(file), QStringLiteral("missing"), 14);
    // The open company is reached through its own attachment; it is not converted under its user.
    if (db.boundAfm() == afm) throw DbError(QStringLiteral("Η εταιρεία είναι ανοιχτή."));

    // The company's tables in the current layout (the old documents and lines included, so that
    // every column of the destination has its source).
    db.createFiles(Scope::Company, folder);
    QList<int> years;
    {
        AttachedDatabase company(db, file, kConvCompanyAlias);
        years = upgrade::fiscalYears(db, kConvCompanyAlias);
    }
    // A company already in the per-year layout is left alone.
    for (int code : years) {
        const QString yearFile = Database::dbFileIn(db.yearFolder(afm, code));
        if (!QFileInfo(yearFile).isFile()) continue;
        AttachedDatabase year(db, yearFile, convYearAlias(0));
        if (holdsRows(db, convYearAlias(0), QStringLiteral("Parastat")) || holdsRows(db, convYearAlias(0), QStringLiteral("Kiniseis")))
            return ConversionResult::AlreadyPerYear;
    }

    CreatedFiles created;
    try {
        // The fiscal-year files, made as creating a fiscal year makes them.
        for (int code : years) {
            const QString yearFolder = db.yearFolder(afm, code);
            if (!QFileInfo(yearFolder).isDir()) {
                if (!QDir().mkpath(yearFolder)) throw DbError(dbmsg::folderMissing(yearFolder));
                created.folders << yearFolder;
            }
            const QString yearFile = Database::dbFileIn(yearFolder);
            if (!QFileInfo(yearFile).isFile()) created.files << yearFile;
            db.createFiles(Scope::Year, yearFolder);
        }
        // Everything of the company in one transaction over its database and its fiscal years'.
        std::vector<std::unique_ptr<AttachedDatabase>> attached;
        attached.push_back(std::make_unique<AttachedDatabase>(db, file, kConvCompanyAlias));
        for (qsizetype i = 0; i < years.size(); ++i)
            attached.push_back(std::make_unique<AttachedDatabase>(db, Database::dbFileIn(db.yearFolder(afm, years[i])),
                                                                  convYearAlias(int(i + 1))));
        {
            Transaction tr(db);
            CopyCompanyRecord(db, kConvCompanyAlias);
            for (qsizetype i = 0; i < years.size(); ++i) {
                const QString y = convYearAlias(int(i + 1));
                db.exec(QStringLiteral("DELETE FROM %1.Kiniseis").arg(y));
                db.exec(QStringLiteral("DELETE FROM %1.Parastat").arg(y));
                db.exec(QStringLiteral("DELETE FROM %1.MyDataPending").arg(y));
                CopyDocumentRecord(db, kConvCompanyAlias, y, years[i]);
                CopyMovementRecord(db, kConvCompanyAlias, y, years[i]);
                CopyPendingRecord(db, kConvCompanyAlias, y, years[i]);
                db.changeParadoxField(y, QStringLiteral("Parastat"), QStringLiteral("AA"));
            }
            tr.commit();
        }
    } catch (...) {
        created.removeAll();
        throw;
    }
    return ConversionResult::Converted;
}

void convertAllCompanies(Database& db, const std::function<void()>& step) {
    // An error here (the companies cannot be read) is not a company's: it reaches the caller.
    QStringList afms;
    for (const QVariantList& r : db.select(QStringLiteral("SELECT Afm FROM main.Comps ORDER BY Afm"))) afms << r.value(0).toString();
    for (const QString& afm : afms) {
        if (step) step();
        if (!upgrade::namesCompanyFolder(afm)) continue;
        try {
            convertCompany(db, afm);
        } catch (const std::exception&) {
            Dialogs::message(conversionFailedMessage(afm));
        }
    }
}

}  // namespace vlt::maintenance
