// The main window's hidden "Μετατροπή": the question, then the conversion behind the wait window.
#include <QProgressBar>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/startup/TfiMain.h"
#include "maintenance/Metatropi.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

// Asks the conversion question and, only on Yes, counts the rows of main.Comps to size the wait
// window's bar, then runs convertAllCompanies with a callback that moves the bar one step per
// call. qMax keeps the range at 0..1 when there are no companies. Nothing happens without a
// current data module. A DbError from the count or the conversion is shown as an error dialog, and
// the wait window goes with its scope.
void btMetatropiClick(TfiMain& fiMain) {
    TdmTables* dm = Session::current().dmTables;
    if (!dm) return;
    if (Dialogs::ask(conversionQuestion(), Buttons::YesNo, &fiMain) != Answer::Yes) return;
    Database& db = dm->db();
    try {
        const int count = db.scalar(QStringLiteral("SELECT count(*) FROM main.Comps")).toInt();
        TfiWait wait(&fiMain);
        wait.ProgressBar->setRange(0, qMax(1, count));
        wait.show();
        int position = 0;
        convertAllCompanies(db, [&] { wait.setPosition(++position); });
        wait.hide();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
    }
}

}  // namespace vlt::maintenance
