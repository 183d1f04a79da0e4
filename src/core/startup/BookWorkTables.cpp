/*
 * Empties the station's book work tables once per marker. prepareBookWorkTables returns early when
 * the marker file exists in the work folder. Otherwise it deletes every row of each listed table
 * the schema declares, in one transaction, and writes the marker only after the commit. A DbError
 * returns false before the marker is written, so the next call tries the whole step again.
 */
#include "core/startup/BookWorkTables.h"

#include <QDir>
#include <QFile>

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt {

// The tables are emptied in this list's order; it names the grid, column, document and totals
// tables declared in WorkTables.cpp.
const QStringList& bookWorkTableNames() {
    // Built on the first call and shared by every later call.
    static const QStringList names = {
        QStringLiteral("PwlThesiMast"),         QStringLiteral("PwlThesiDet"),
        QStringLiteral("FPAThesi"),             QStringLiteral("PwlThesiMastExo"),
        QStringLiteral("PwlThesiDetExo"),       QStringLiteral("FPAThesiExo"),
        QStringLiteral("PwlMast"),              QStringLiteral("PwlDet"),
        QStringLiteral("BookStilesFPA"),        QStringLiteral("MinesBiblioy"),
        QStringLiteral("BookPars"),             QStringLiteral("StilesPwlisewnMast"),
        QStringLiteral("StilesPwlisewnDet"),    QStringLiteral("StilesFPA"),
        QStringLiteral("SecLogTitleMast"),      QStringLiteral("SecLogTitleDet"),
        QStringLiteral("TotalsPwlisewnMast"),   QStringLiteral("TotalsPwlisewnDet"),
        QStringLiteral("TotalsFPA"),            QStringLiteral("TotalsEkMetafPolMast"),
        QStringLiteral("TotalsEkMetafPolDet"),  QStringLiteral("TotalsEkMetafFPA"),
    };
    return names;
}

bool prepareBookWorkTables(Database& db, const QString& workFolder) {
    const QString marker = QDir(workFolder).filePath(bookWorkMarkerName());
    if (QFile::exists(marker)) return false;
    try {
        // The folder must exist before the marker can be written into it below.
        QDir().mkpath(workFolder);
        Transaction tx(db);
        for (const QString& name : bookWorkTableNames()) {
            if (!Schema::instance().find(Scope::Work, name)) continue;  // not declared: nothing to empty
            db.exec(QStringLiteral("DELETE FROM ") + db.qualified(Scope::Work, name));
        }
        tx.commit();
    } catch (const DbError&) {
        return false;
    }
    // Reached only after a successful commit. If the file cannot be opened, true is still returned
    // and no marker is left, so the next start empties the tables again.
    QFile f(marker);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("535\n");
    return true;
}

}  // namespace vlt
