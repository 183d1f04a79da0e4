#pragma once
// The counterparty pickers for the windows that fill a document or a filter from them. The caller
// opens the tables (and chooses their order or filter) before and closes them after; on true the
// table's cursor stands on the choice.
class QWidget;

namespace vlt::counterparties {

// The counterparty list (TfiIndexSyn) over the open tblSyn, in the look of a picker: caption
// "Επιλογή Συναλλασσόμενου", the change button "Επιλογή", deletion disabled.
bool pickCounterparty(QWidget* parent);
// The branch picker (TfiSelectSynYpok) over the open tblSynYpok: the branches of tblSyn's row,
// or the rows its filter leaves.
bool pickCounterpartyBranch(QWidget* parent);

}  // namespace vlt::counterparties
