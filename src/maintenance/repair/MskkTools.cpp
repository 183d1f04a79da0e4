/*
 * Runs one of the activity-coefficient repair tools inside a frame around runMskkTool. Any open
 * company is closed first, and the user is told. The company tables are then unbound, and the
 * tool's log file in the data root is truncated and filled line by line as runMskkTool reports. A
 * DbError, MskkListError or ConversionError ends in one error dialog, an empty log in a "nothing
 * to correct" message, and any other log in the results window. Every ending gives the focus back
 * to the main window.
 */
#include "maintenance/repair/MskkTools.h"

#include <QFile>
#include <QFileInfo>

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

namespace {

// The main window takes the focus back once the tool is over, so its keys (F11) work at once.
void focusMain(TfiMain& fiMain) {
    // Focus is only given back to a main window that is shown.
    if (!fiMain.isVisible()) return;
    fiMain.activateWindow();
    // The widget that last had the focus inside the main window gets it back if it can still take
    // it; otherwise the window itself does.
    QWidget* inside = fiMain.focusWidget();
    (inside && inside->isVisible() && inside->isEnabled() ? inside : static_cast<QWidget*>(&fiMain))->setFocus();
}

}  // namespace

QString companyClosedForToolMessage(const QString& company) {
    return QStringLiteral("Η εταιρεία «%1» έκλεισε: το εργαλείο διορθώνει τα αρχεία όλων των εταιρειών και δεν "
                          "εκτελείται με ανοιχτή εταιρεία. Ανοίξτε την ξανά όταν τελειώσει.")
        .arg(company);
}

QString nothingToCorrectMessage() {
    return QStringLiteral("Δεν βρέθηκε τίποτα για διόρθωση: καμία εταιρεία δεν χρειάστηκε αλλαγή.");
}

void runMskkToolFrame(TfiMain& fiMain, MskkTool tool) {
    if (!session().CurrentCompany.AFM.isEmpty()) {
        const EdraRec& c = session().CurrentCompany;
        // The name is read before closing, while the session still holds the company; a blank
        // print name falls back to the AFM.
        const QString name = companyPrintName(QString(c.CompanyName), QString(c.LastNameA), QString(c.Name)).trimmed();
        const QString company = name.isEmpty() ? QString(c.AFM) : name;
        acCompCloseExecute(fiMain);
        // If the close leaves a company open, the tool does not run and no log file is touched.
        if (!session().CurrentCompany.AFM.isEmpty()) return;  // the company did not close
        Dialogs::message(companyClosedForToolMessage(company), Icon::Information, &fiMain);
    }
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
                // Each line is flushed as soon as it is written, so the lines of the companies
                // finished before a failure stay in the file.
                log.write(line.toUtf8() + '\n');
                log.flush();
            });
        } catch (const DbError& e) {
            failure = e.message();
        } catch (const MskkListError& e) {
            // Caught before its base greek::ConversionError, so its own message() is used rather
            // than the base's.
            failure = e.message();
        } catch (const greek::ConversionError& e) {
            failure = e.message();
        }
    }
    // The wait cursor is gone and the log file closed by now, so the dialogs and the file size
    // below see the finished log.
    if (!failure.isEmpty()) {
        Dialogs::error(failure, &fiMain);
        focusMain(fiMain);
        return;
    }
    // An empty file means no company wrote a line: nothing was changed and no problem was
    // reported.
    if (QFileInfo(path).size() == 0) {
        Dialogs::message(nothingToCorrectMessage(), Icon::Information, &fiMain);
        focusMain(fiMain);
        return;
    }
    TfiMSKKResults results(&fiMain);
    results.loadFromFile(path);
    Dialogs::execModal(results);
    focusMain(fiMain);
}

}  // namespace vlt::maintenance
