#include "maintenance/repair/MskkTools.h"

#include <QFile>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiMSKKResults.h"
#include "core/companies/CompanyOpen.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::maintenance {

void runMskkToolFrame(TfiMain& fiMain, MskkTool tool) {
    if (!session().CurrentCompany.AFM.isEmpty()) acCompCloseExecute(fiMain);
    if (!session().CurrentCompany.AFM.isEmpty()) return;  // the company did not close
    TdmTables& dm = dmTables();
    Database& db = dm.db();
    const QString path = db.dataRoot() + QLatin1Char('/') + mskkToolLogName(tool);
    QString failure;
    {
        WaitCursor wait;
        QFile log(path);
        try {
            // The closed company's tables are let go: every company is read in its own files.
            dm.BindCompanyTables(QString());
            if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw DbError(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου %1.").arg(path));
            runMskkTool(db, tool, [&log](const QString& line) {
                log.write(line.toUtf8() + '\n');
                log.flush();
            });
        } catch (const DbError& e) {
            failure = e.message();
        } catch (const greek::ConversionError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        Dialogs::error(failure, &fiMain);
        return;
    }
    TfiMSKKResults results(&fiMain);
    results.loadFromFile(path);
    Dialogs::execModal(results);
}

}  // namespace vlt::maintenance
