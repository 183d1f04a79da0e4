#pragma once
// Which E3 codes have an amount edit on the window, on which page, and which of them are
// computed (green, locked) or hidden; and the breakdown groups: the blocks of each breakdown
// tab, their lines, the totals that raise a group's flag and the edits the flag locks.
#include <QList>
#include <QString>

namespace vlt::e3 {

// The 413 codes that have an edit "edPP" + code, in ascending order.
const QList<int>& amountEditCodes();
// The page (1 to 4) on which a code's edit lies; 0 for a code without an edit.
int amountEditPage(int code);
// The 162 computed codes (green and locked while the calculation is on).
bool isComputedCode(int code);
// Computed codes whose edit is not shown: 531, 532, 716-721, 724-729.
bool isHiddenCode(int code);
// Codes of page 1 (070-081): their edits do not recalculate when left.
inline bool recalculatesOnExit(int code) { return amountEditPage(code) > 1; }

// One breakdown tab of the editor and of the window's breakdown pictures.
struct BreakdownGroup {
    int tab;              // the tab code (102, 202, ..., 150)
    QList<int> blocks;    // the blocks of the tab, the columns in order
    QList<int> derived;   // the blocks computed from the others (not keyed)
    int lines;            // lines 1 to L
    QString caption;      // "Κωδ. 102"
    QList<int> flagTotals;  // the totals that set the group's flag
    QList<int> locked;      // the amount edits the flag locks
    QList<int> pictures;    // the codes beside which a picture opens the tab
};
const QList<BreakdownGroup>& breakdownGroups();
const BreakdownGroup* breakdownGroup(int tab);
// The name of the flag edit of a group: "edCode" + tab.
QString flagEditName(int tab);

// ---- Headings shared by the printed pages and the window ------------------------------------

// The five activity columns of pages 2 to 4 and of the breakdown tables: "ΕΜΠΟΡΙΚΗ",
// "ΠΑΡΑΓΩΓΙΚΗ", "ΑΓΡΟΤΙΚΗ - ΒΙΟΛΟΓΙΚΗ", "ΠΑΡΟΧΗ ΥΠΗΡΕΣΙΩΝ", "ΣΥΝΟΛΟ".
const QList<QString>& activityHeadings();
// The activity column (0 to 4) of a code: its first digit for the codes 100 to 599, its second
// for the tables 800 to 883 (80x, 82x, 84x, 86x, 88x); -1 for the others.
int activityColumn(int code);
// The heading of the codes of pages 3 and 4 that stand outside the activity columns:
// "ΚΩΔΙΚΟΙ 700 - 733", "ΚΩΔΙΚΟΙ 650 - 670", "ΚΩΔΙΚΟΙ 800 - 883"; empty for the others.
QString codeBlockHeading(int code);
// The figures of the last three years on page 1 ("Κύκλος εργασιών", "Σύνολο ενεργητικού",
// "Μέσος όρος προσωπικού") and the years, oldest first ("Προπροηγούμενη χρήση", ...).
const QList<QString>& yearFigureHeadings();
const QList<QString>& yearHeadings();
// A code's caption on the window: "Κωδ. 102", with the heading of its activity column or block
// ("Κωδ. 102 - ΕΜΠΟΡΙΚΗ").
QString codeCaption(int code);
// The official table of a breakdown tab ("Αγορές εμπορευμάτων χρήσης (καθαρό ποσό)"), its lines
// 1 to L in their order, and the heading of each of its columns (block).
QString breakdownTitle(int tab);
QList<QString> breakdownLineCaptions(int tab);
QString breakdownColumnCaption(int tab, int block);

}  // namespace vlt::e3
