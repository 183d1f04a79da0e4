#pragma once
// The clock of the portal waits. A wait takes the time when its phase begins and, after each
// pass, compares the elapsed whole seconds with its limit; between passes it pauses on a timer
// (at least 100 ms) while the application's events are processed. Tests install a clock of
// their own so that a 20-second limit passes without sleeping.
#include <QtGlobal>

namespace vlt::portal {

class PortalClock {
public:
    virtual ~PortalClock() = default;
    virtual qint64 msecsNow() = 0;
    // Processes the pending events and pauses about `ms` milliseconds.
    virtual void pause(int ms) = 0;
};

// The pause between two passes of a wait.
inline constexpr int kPortalPollMs = 100;

PortalClock& portalClock();
// nullptr restores the wall clock.
void setPortalClock(PortalClock* clock);

// Whole seconds since `startMs`, truncated.
qint64 elapsedSeconds(qint64 startMs);

}  // namespace vlt::portal
