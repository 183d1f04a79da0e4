#pragma once
// Running the document list 'Διαχείριση Κινήσεων' as the main window and the entry window do:
// tblParastat (filtered by the list), tblKin and tblSyn are opened, the main window's period is
// set to the active fiscal year, the list is filled and shown modally. When the user asks for a
// change of a document, `onChosen` runs while the tables are still open and tblParastat stands
// on that document (tblKin follows it); afterwards the tables are closed and the filter removed.
#include <functional>

class QWidget;

namespace vlt {
class TfiMain;
}

namespace vlt::documents {

// True when a document was chosen (after onChosen has run).
bool runDocumentList(QWidget* parent, const std::function<void()>& onChosen);

// Shows the document on which tblParastat stands in the one entry window (opened when there is
// none; an entry window with unsaved changes asks first): the showing sequence of a stored
// document, locked when it carries a myDATA mark. tblKin and tblSyn are open.
void showChosenDocument(TfiMain& fiMain);

}  // namespace vlt::documents
