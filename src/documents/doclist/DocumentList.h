#pragma once
// Running the document list 'Διαχείριση Κινήσεων' as the main window and the entry window do:
// tblParastat (filtered by the list), tblKin and tblSyn are opened, the main window's period is
// set to the active fiscal year, the list is filled and shown modally. When the user asks for a
// change of a document, `onChosen` runs while the tables are still open and tblParastat stands
// on that document (tblKin follows it); afterwards the tables are closed and the filter removed.
#include <functional>

class QWidget;

namespace vlt::documents {

// True when a document was chosen (after onChosen has run).
bool runDocumentList(QWidget* parent, const std::function<void()>& onChosen);

}  // namespace vlt::documents
