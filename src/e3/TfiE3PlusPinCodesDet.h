#pragma once
// The breakdown editor "Διαχείριση Πρόσθετων Πινάκων Εντύπου Ε3": one tab per breakdown table
// of the E3 declaration, an amount edit over every cell (edPinCodeNNN_k: element k of block
// PinCodeNNN). The caller loads one tab from the record, shows only that tab, and on OK stores
// the tab's elements back into the record.
#include <QDialog>
#include <QHash>
#include <QList>

#include "e3/E3Record.h"

class QPushButton;
class QTabWidget;

namespace vlt {
class TEditReal;
}

namespace vlt::e3 {

class TfiE3PlusPinCodesDet : public QDialog {
    Q_OBJECT
public:
    explicit TfiE3PlusPinCodesDet(QWidget* parent = nullptr);

    int TabCode = 0;
    QTabWidget* pgE3PlusTabs = nullptr;
    QPushButton* btSave = nullptr;   // "Καταχώριση δεδομένων": OK
    QPushButton* btClose = nullptr;  // "Έξοδος": Cancel

    // The edit of element k of block code, or null.
    TEditReal* edit(int code, int k) const { return m_edits.value(key(code, k)); }
    int editCount() const { return int(m_edits.size()); }

    // Elements 0 to L of every block of the tab from the record; another code does nothing.
    void LoadBreakdownTab(const E3Record& rec, int code);
    // The reverse: elements 0 to L of the tab's blocks into the record.
    void StoreBreakdownTab(E3Record& rec, int code) const;
    // Only the tab whose tag is TabCode shows.
    void ShowOnlyTab();
    // Every total and derived column of every tab from the lines (each exit of a line edit).
    void PinCodesPlusCalculate();
    // The confirmation (Accepted) takes place only when the line being typed in is left and
    // every amount of the tab, its totals included, is one the record keeps to the cent (else
    // said, and the editor stays open).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int key(int code, int k) { return code * 100 + k; }
    double value(int code, int k) const;
    bool amountsKeptExactly();
    void put(int code, int k, double v);

    QHash<int, TEditReal*> m_edits;
};

}  // namespace vlt::e3
