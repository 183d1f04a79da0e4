/*
 * Shows a non-empty damage message once, as a warning, through the dialog service.
 */
#include "core/DamageNotice.h"

#include "platform/Dialogs.h"

namespace vlt {

void showDamage(const QString& message, QWidget* parent) {
    if (!message.isEmpty()) Dialogs::message(message, Icon::Warning, parent);
}

}  // namespace vlt
