// The main window's commands on the items, units and inventory, and the copy of another
// company's item file.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/items/Items.h"
#include "reference/items/TfiApografi.h"
#include "reference/items/TfiEidh.h"
#include "reference/items/TfiMonMetr.h"

namespace vlt::reference {

namespace {

template <class Window>
void runModal(TfiMain& fiMain) {
    guarded(&fiMain, [&] {
        Window window(&fiMain);
        Dialogs::execModal(window);
    });
}

// Replaces the open company's item file with the one of the company whose AFM is typed.
void copyItemFile(TfiMain& fiMain) {
    const std::optional<QString> typed =
        Dialogs::input(QStringLiteral("Αντιγραφή Αρχείου Ειδών από άλλη Εταιρεία"), items::msg::copyPrompt(),
                       items::msg::copyProposedText(), false, &fiMain);
    // A cancelled box gives back the proposed text, which names no company.
    const QString afm = typed.value_or(items::msg::copyProposedText());
    QString source;
    guarded(&fiMain, [&] { source = items::itemCopySource(dmTables().db(), afm); });
    if (source.isEmpty()) {
        Dialogs::message(items::msg::copyNoSource(), Icon::Warning, &fiMain);
        return;
    }
    if (Dialogs::ask(items::msg::copyQuestion(), Buttons::YesNo, &fiMain) != Answer::Yes) return;
    guarded(&fiMain, [&] { items::copyItemsFrom(dmTables().db(), source); });
}

}  // namespace

void registerItemCommands(TfiMain& fiMain) {
    // The main window runs each command's rights gate ("I" for acCopyEidh) before its handler.
    fiMain.setCommandHandler(QStringLiteral("acEidh"), [&fiMain] { runModal<items::TfiEidh>(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acApografi"), [&fiMain] { runModal<items::TfiApografi>(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acMonMetr"), [&fiMain] { runModal<items::TfiMonMetr>(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acCopyEidh"), [&fiMain] { copyItemFile(fiMain); });
}

}  // namespace vlt::reference
