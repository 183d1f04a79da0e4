#pragma once
// The dialog 'Διαχείριση Ειδών ανά Κίνηση' (component "fiTimol_Eidh"): the stock item of one
// document line, picked from the company's items, and the heating-oil or diesel quantity the
// line's item text may carry after its marker.
//
// Use: create it (the item list is filled then), PresetFromItemText with the line's item text,
// run it modally; on OK the line's item text becomes ItemCodeText.
#include <QDialog>

#include "core/FixedText.h"

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vlt {

class QxEdit;

class TfiTimol_Eidh : public QDialog {
    Q_OBJECT
public:
    explicit TfiTimol_Eidh(QWidget* parent = nullptr);

    // The item text built for the line by "Επιλογή είδους".
    FixedText<50> ItemCodeText;

    // One line per item, code + " --- " + description, in Greek text order; at most one ticked.
    QListWidget* clEidh = nullptr;
    // "Η κίνηση εμπίπτει στις νέες διατάξεις ...": hidden, nothing shows it; it carries the
    // quantities of a line through the dialog.
    QGroupBox* gbPetrelaio = nullptr;
    QxEdit* edPetrelaio = nullptr;  // heating-oil litres, as typed
    QxEdit* edDiesel = nullptr;     // diesel litres, as typed
    QPushButton* btSelectEidos = nullptr;  // "Επιλογή είδους"
    QPushButton* btExit = nullptr;         // "Έξοδος    "
    QPushButton* btInsertEidos = nullptr;  // "Αρχείο Ειδών"

    // The line's item text: ticks and selects the first list line whose code is the text's code
    // (none when the code is not listed) and puts its quantities into the two fields.
    void PresetFromItemText(const QString& itemText);
    // The text of the ticked line; empty when none is ticked.
    QString tickedLine() const;

    // Builds ItemCodeText from the ticked line and the quantities and closes with OK, also when
    // nothing is ticked (the item text then is empty).
    void btSelectEidosClick();
    // Runs the main window's item list ("acEidh"); its new items are listed from the next
    // opening of this dialog.
    void btInsertEidosClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillItems();
    void itemTicked(QListWidgetItem* item);
    bool m_ticking = false;
};

}  // namespace vlt
