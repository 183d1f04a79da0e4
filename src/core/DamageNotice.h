#pragma once
// The one warning that names the damaged rows a computation left out (core/DamagedRows): a window
// hands on the message its computation built from the reader's damage, and it is shown once,
// through the dialog service; nothing is shown for an empty one.
#include <QString>

class QWidget;

namespace vlt {

void showDamage(const QString& message, QWidget* parent = nullptr);

}  // namespace vlt
