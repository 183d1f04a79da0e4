#include "e3/E3AmountEdit.h"

#include "e3/E3Record.h"
#include "platform/Dialogs.h"

namespace vlt::e3 {

void E3AmountEdit::exitField() {
    // Value follows the text as typed: the number it reads as, 0 for a text that is no number
    // (which the edit's own exit work deals with).
    if (!m_percentage && !isReadOnly() && !text().trimmed().isEmpty() && !e3KeepsExactly(Value())) {
        Dialogs::message(e3NotKeptMessage(Value()), Icon::Warning, this);
        refuseLeaving(this);
        return;
    }
    TEditReal::exitField();
}

}  // namespace vlt::e3
