#pragma once
// The program's own icon (every window, the task bar, the corner of a maximised MDI window),
// painted at start at the sizes the desktop asks for, so that no picture file is needed.
#include <QIcon>

namespace vlt {

QIcon applicationIcon();

}  // namespace vlt
