// The main window's document-type commands: "Εισαγωγή Παραστατικών" (acParCat) opens the editor
// for a new type, "Προβολή Παραστατικών" (acViewPar) the list of types and, for the type chosen,
// the editor. The main window has run the command's rights gate already.
//
// The editor lowers the counter of each category it removes at once, in the transaction of the
// removal, so the main window's RemovedTeamList is only cleared here and stays empty.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "reference/ReferenceHooks.h"
#include "reference/doctypes/TfiParCat.h"
#include "reference/doctypes/TfiViewPar.h"

namespace vlt::reference {

namespace {

void clearRemovedTeamList(TfiMain& fiMain) { fiMain.RemovedTeamList.fill({}); }

// Opens ParCat and ParTeam for a command and closes them again, with the filter of ParCat.
class TypeTables {
public:
    TypeTables() : m_parCat(dmTables().tbl(QStringLiteral("tblParCat"))), m_parTeam(dmTables().tbl(QStringLiteral("tblParTeam"))) {}
    ~TypeTables() {
        m_parTeam.close();
        m_parCat.clearFilter();
        m_parCat.close();
    }
    TypeTables(const TypeTables&) = delete;
    TypeTables& operator=(const TypeTables&) = delete;
    Table& parCat() { return m_parCat; }
    void open() {
        m_parCat.open();
        m_parTeam.open();
    }

private:
    Table& m_parCat;
    Table& m_parTeam;
};

void acParCatExecute(TfiMain& fiMain) {
    guarded(&fiMain, [&] {
        clearRemovedTeamList(fiMain);
        TfiParCat editor(&fiMain);
        TypeTables tables;
        tables.open();
        editor.Execute();
    });
}

void acViewParExecute(TfiMain& fiMain) {
    guarded(&fiMain, [&] {
        TypeTables tables;
        tables.parCat().setFilter({Cond{QStringLiteral("MYF"), Cond::Eq, 1}});
        tables.open();
        if (tables.parCat().isEmpty()) {
            Dialogs::message(QStringLiteral("Το αρχείο δεν περιέχει εγγραφές"), Icon::Information, &fiMain);
            return;
        }
        bool chosen = false;
        {
            TfiViewPar list(&fiMain);
            chosen = list.Execute();
        }
        if (!chosen) return;
        clearRemovedTeamList(fiMain);
        TfiParCat editor(&fiMain);
        editor.ShowCurrentParCat();
        editor.Execute();
    });
}

}  // namespace

void registerDocumentTypeCommands(TfiMain& fiMain) {
    TfiMain* main = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acParCat"), [main] { acParCatExecute(*main); });
    fiMain.setCommandHandler(QStringLiteral("acViewPar"), [main] { acViewParExecute(*main); });
}

}  // namespace vlt::reference
