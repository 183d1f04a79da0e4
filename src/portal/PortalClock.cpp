/*
 * Supplies the wall clock unless setPortalClock installed another, and turns a start time into
 * truncated elapsed seconds.
 */
#include "portal/PortalClock.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace vlt::portal {

namespace {

class WallClock : public PortalClock {
public:
    qint64 msecsNow() override { return QDateTime::currentMSecsSinceEpoch(); }
    void pause(int ms) override {
        QEventLoop loop;
        // The local loop keeps the application's events processed until the timer's quit ends the
        // pause.
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

PortalClock* g_portalClock = nullptr;

}  // namespace

PortalClock& portalClock() {
    static WallClock wall;
    return g_portalClock ? *g_portalClock : wall;
}

void setPortalClock(PortalClock* clock) { g_portalClock = clock; }

qint64 elapsedSeconds(qint64 startMs) { return (portalClock().msecsNow() - startMs) / 1000; }

}  // namespace vlt::portal
