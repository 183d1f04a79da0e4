#pragma once
// The account editor as the clerk has it for a new tax-only account of group 08 without VAT: the
// side "Τάξης", the group 08, the normal regime and the class of no VAT chosen from their lists,
// the window shown and made active (the caller waits for it as it needs).
#include <QComboBox>

#include "reference/chart/TfiNewLog.h"

namespace vlt::test {

// An entry of a list chosen as the clerk chooses it.
inline void chooseEntry(QComboBox* list, int entry) {
    list->setCurrentIndex(entry);
    emit list->activated(entry);
}

inline void showNewTaxOnlyAccount(chart::TfiNewLog& w) {
    chooseEntry(w.cbLogType, 2);
    for (int i = 0; i < w.cbLogTeam->count(); ++i)
        if (w.cbLogTeam->itemText(i).startsWith(QStringLiteral("08"))) chooseEntry(w.cbLogTeam, i);
    chooseEntry(w.cbKathestos, 0);
    chooseEntry(w.cbFpa, 3);
    w.show();
    w.activateWindow();
}

}  // namespace vlt::test
