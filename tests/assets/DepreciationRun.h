#pragma once
// The depreciation run as the clerk starts it from the main window: «Υπολογισμός Αποσβέσεων», the
// fiscal year chosen in the chooser, the asset manager it opens then closed.
#include <gtest/gtest.h>

#include <QDialog>

#include "core/companies/TfiSelectXrisi.h"
#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

namespace vlt::test {

// Runs the depreciation of the fiscal year of code `code` through the main window `main`.
inline void runDepreciationFor(TfiMain& main, int code) {
    dialogs().modals.enqueue([code](QDialog& d) {
        auto& chooser = dynamic_cast<TfiSelectXrisi&>(d);
        const int i = int(chooser.shownCodes().indexOf(code));
        EXPECT_GE(i, 0);
        chooser.dbXrisi->setRow(i + chooser.dbXrisi->fixedRows());
        chooser.btSelectXrisiClick();
        return chooser.result();
    });
    dialogs().modals.enqueue([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fiPagia"));
        return int(QDialog::Rejected);
    });
    main.runCommand(QStringLiteral("acCalcAposv"));
    EXPECT_TRUE(dialogs().modals.isEmpty());
}

}  // namespace vlt::test
