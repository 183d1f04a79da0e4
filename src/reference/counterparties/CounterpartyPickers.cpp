#include "reference/counterparties/CounterpartyPickers.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/counterparties/TfiSelectSynYpok.h"

namespace vlt::counterparties {

namespace {

// Runs the picker; true when it closed with OK and the component's cursor stands on a row.
template <class Picker>
bool pick(QWidget* parent, const QString& component, const std::function<void(Picker&)>& look = {}) {
    bool chosen = false;
    guarded(parent, [&] {
        Picker picker(parent);
        if (look) look(picker);
        chosen = Dialogs::execModal(picker) == QDialog::Accepted && dmTables().tbl(component).hasRow();
    });
    return chosen;
}

}  // namespace

bool pickCounterparty(QWidget* parent) {
    return pick<TfiIndexSyn>(parent, QStringLiteral("tblSyn"), [](TfiIndexSyn& w) { w.SetPickerLook(); });
}

bool pickCounterpartyBranch(QWidget* parent) { return pick<TfiSelectSynYpok>(parent, QStringLiteral("tblSynYpok")); }

}  // namespace vlt::counterparties
