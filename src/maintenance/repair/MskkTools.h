#pragma once
// The main window's hidden repair tools (menu "Εργαλεία Εφαρμογής"): the common frame around
// runMskkTool. The open company is closed first; the tool's log is written anew in the data
// root and shown in TfiMSKKResults ("Αποτελέσματα Αλλαγής Μ.Σ.Κ.Κ."). Closing the company is
// said; an empty log is said instead of an empty results window. A failure ends the tool with
// its message and no results window. The main window has the focus afterwards.
#include "maintenance/repair/MskkRepair.h"

namespace vlt {
class TfiMain;
}

namespace vlt::maintenance {

// Said when the tool closed the open company (named by its name), and when the tool found
// nothing to change (then no results window shows).
QString companyClosedForToolMessage(const QString& company);
QString nothingToCorrectMessage();

// Runs one tool in the frame.
void runMskkToolFrame(TfiMain& fiMain, MskkTool tool);

// TfiMain.miDekMSKKClick, TfiMain.miChangeMSKKClick and TfiMain.miUpdateMSKKToKinClick.
inline void miDekMSKKClick(TfiMain& fiMain) { runMskkToolFrame(fiMain, MskkTool::DekMSKK); }
inline void miChangeMSKKClick(TfiMain& fiMain) { runMskkToolFrame(fiMain, MskkTool::ChangeMSKK); }
inline void miUpdateMSKKToKinClick(TfiMain& fiMain) { runMskkToolFrame(fiMain, MskkTool::UpdateMSKKToKin); }

}  // namespace vlt::maintenance
