#pragma once
// A dialog shown and made the active window, as the desktop leaves one the clerk works in, and the
// events a move under way queued let run.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace vlt::test {

// A shown, active dialog (a dialog over another is counted active with its parent by Qt's own
// wait: the application's active window is waited for).
inline void showActive(QDialog& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
}

// Lets the move under way end and what it queued run.
inline void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace vlt::test
