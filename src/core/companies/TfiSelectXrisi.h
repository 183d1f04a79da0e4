#pragma once
// The fiscal-year picker ("Επιλογή Διαχειριστικής Χρήσης"): lists the fiscal years of the open
// company by their description. The caller opens tblXrisi (and tblXrisiPer), positions it where
// the choice should start, and shows the window modally; on QDialog::Accepted the tblXrisi
// cursor stands on the chosen fiscal year. "Επιλογή Χρήσης", Enter or a double click choose;
// "Έξοδος    " or Esc leave. With no fiscal year nothing can be chosen.
#include <QDialog>
#include <QList>

class QGroupBox;
class QPushButton;

namespace vlt {

class StringGrid;
class Table;

class TfiSelectXrisi : public QDialog {
    Q_OBJECT
public:
    // xrisi: the open Xrisi cursor; null: the session's tblXrisi.
    explicit TfiSelectXrisi(Table* xrisi = nullptr, QWidget* parent = nullptr);

    QGroupBox* gbXrisi = nullptr;       // "Διαθέσιμες Διαχειριστικές Χρήσεις"
    StringGrid* dbXrisi = nullptr;      // one column "Περιγραφή Χρήσης"
    QPushButton* btSelectXrisi = nullptr;  // "Επιλογή Χρήσης", the default button
    QPushButton* btExit = nullptr;         // "Έξοδος    "

    // The fiscal-year codes (AA) of the grid's rows, in the order shown.
    const QList<int>& shownCodes() const { return m_codes; }

    void btSelectXrisiClick();
    void btExitClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Table& m_xrisi;
    QList<int> m_codes;
};

}  // namespace vlt
