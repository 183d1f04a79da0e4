#pragma once
// "Έντυπο Β6": the active fiscal year's result figures by account class, written with the
// company's identification into the workbook "Apotelesmata/" + AFM + "_Entypo_B6_" + XrisiDescr +
// ".xlsx" under the data root (sheet "Αποτελέσματα", laid out here) and opened through the desktop.
//
// The figures are sums of document lines, every branch, income and expense, of the documents of
// the active fiscal year dated inside it, by the line's account code (`LogCode`):
//
//   slot 20  class 2                         slot 65  accounts 65
//   slot 60  accounts 60.02                  slot 66  accounts 66
//   slot 61  the other class 6 accounts      slot 70  accounts 70, 71 and 73
//   slot 79  the other class 7 accounts      other classes count nowhere
//
// Classes 2 and 6 add the line's gross (`TotalAxia`) for a company outside VAT (`NoFPA` = 1),
// its net (`KathariAxia`) otherwise; class 7 always its net. Every amount carries the document's
// sign: -1 when its type's `ParCat.Prosimo` is "-", else +1 (also without a type).
#include <QString>
#include <array>

class QWidget;

namespace vlt {
class Database;
struct EdraRec;
}  // namespace vlt

namespace vlt::xlsx {
class Workbook;
}

namespace vlt::budget {

// `B6Totals`: the sums by slot number (1 to 999; only the slots above are ever filled). Only the
// first of the original record's three amounts was ever used, so a slot holds one amount.
struct B6Totals {
    std::array<double, 1000> slot{};
    // The message naming the damaged documents and lines left out of the sums (empty: none).
    QString damage;
    // `AddB6Amounts`: adds an amount to a slot.
    void AddB6Amounts(int s, double amount) { slot.at(size_t(s)) += amount; }
    double operator[](int s) const { return slot.at(size_t(s)); }
};

// The year's sums over the documents and their lines as the period reader reads them; each slot's
// sum is taken to the cent (the lines are stored to the cent, so only floating-point noise goes,
// and a slot whose lines cancel out sums to exactly 0).
B6Totals ComputeB6Totals(Database& db, const EdraRec& company);

// The sheet "Αποτελέσματα" of the figures, cell by cell.
xlsx::Workbook B6Workbook(const EdraRec& company, const B6Totals& totals);

// The workbook's file under the data root; empty when the fiscal year's description would take
// the name outside the folder "Apotelesmata".
QString B6WorkbookPath(const EdraRec& company);

// Messages.
QString B6PathRefusedMessage(const QString& xrisiDescr);

// `TfiMain.acEntypoB6Execute`: sums the active fiscal year under a wait cursor, writes the
// workbook (the previous file stays whole when it cannot be written, and a Greek message says
// so) and opens it. Returns whether the workbook was written.
bool acEntypoB6Execute(QWidget* parent = nullptr);

}  // namespace vlt::budget
