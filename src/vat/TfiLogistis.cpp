/*
 * Edits the accountants' file: a grid of line edits, one per field and slot 1 to 4, shown in four
 * group boxes of which only the first two stay visible. Activate loads the file into Data and
 * copies it to the edits, in the constructor and again on each show; ReadLogistisData copies the
 * edits back before miSaveClick writes the file. The portal user name and password are kept in the
 * BigName and Name fields of slots 3 and 4, which groups 1 and 2 also show. Delete clears Data and
 * then runs the save with its question.
 */
#include "vat/TfiLogistis.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::vat {

namespace {

// One caption per field, in the order of LogistisRec's field ids, used as the row labels of every
// group.
const char* const kCaptions[LogistisRec::FieldCount] = {"Επώνυμο",   "Όνομα",      "ΑΦΜ",
                                                        "ΔΟΥ",       "Διεύθυνση", "Αρ.Μητρώου",
                                                        "Κατηγορία άδειας"};
const char* const kGroupCaptions[4] = {"Στοιχεία 1ου Λογιστή", "Στοιχεία 2ου Λογιστή", "Στοιχεία 3ου Λογιστή",
                                       "Στοιχεία 4ου Λογιστή"};

}  // namespace

TfiLogistis::TfiLogistis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiLogistis"));
    setWindowTitle(QStringLiteral("Καθορισμός στοιχείων Λογιστών"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("Αρχείο"));
    miSave = file->addAction(QStringLiteral("Καταχώριση "));
    miSave->setObjectName(QStringLiteral("miSave"));
    miDelete = file->addAction(QStringLiteral("Διαγραφή"));
    miDelete->setObjectName(QStringLiteral("miDelete"));
    miExit = file->addAction(QStringLiteral("Έξοδος "));
    miExit->setObjectName(QStringLiteral("miExit"));
    layout->setMenuBar(bar);
    connect(miSave, &QAction::triggered, this, &TfiLogistis::miSaveClick);
    connect(miDelete, &QAction::triggered, this, &TfiLogistis::miDeleteClick);
    connect(miExit, &QAction::triggered, this, &QDialog::reject);
    setClosesWindow(miExit);

    // The edits are built field by field and slot by slot into m_edits[field][slot - 1], the
    // indexing edit() also uses.
    for (int f = 0; f < LogistisRec::FieldCount; ++f)
        for (int slot = 1; slot <= 4; ++slot) {
            const auto id = LogistisRec::FieldId(f);
            // The portal user name and password are typed in at most 25 characters.
            const bool portal = slot >= 3 && (id == LogistisRec::BigName || id == LogistisRec::Name);
            m_edits[f][slot - 1] =
                makeEdit(this, QStringLiteral("ed%1%2").arg(QLatin1String(LogistisRec::fieldName(id))).arg(slot),
                         portal ? 25 : LogistisRec::width(id));
            // The dialog filters each edit's events so handleEntryKey sees its keys.
            m_edits[f][slot - 1]->installEventFilter(this);
        }
    // The passwords are never shown.
    for (int slot : {3, 4}) edit(LogistisRec::Name, slot)->setEchoMode(QLineEdit::Password);

    for (int g = 0; g < 4; ++g) {
        gbLogistis[g] = new QGroupBox(QString::fromUtf8(kGroupCaptions[g]), this);
        gbLogistis[g]->setObjectName(QStringLiteral("gbLogistis%1").arg(g + 1));
        auto* form = new QFormLayout(gbLogistis[g]);
        for (int f = 0; f < LogistisRec::FieldCount; ++f) form->addRow(QString::fromUtf8(kCaptions[f]), m_edits[f][g]);
        // Groups 1 and 2 add rows for the BigName and Name edits of slots 3 and 4, labelled as the
        // portal user name and password.
        if (g < 2) {
            form->addRow(QStringLiteral("UserName (Taxis)"), edit(LogistisRec::BigName, g + 3));
            form->addRow(QStringLiteral("Password (Taxis)"), edit(LogistisRec::Name, g + 3));
        }
        layout->addWidget(gbLogistis[g]);
    }
    // Slots 3 and 4 show only the portal account of accountants 1 and 2.
    gbLogistis[2]->hide();
    gbLogistis[3]->hide();
    // The file is loaded once here and again in showEvent, so each show replaces whatever was
    // typed and not saved.
    Activate();
}

void TfiLogistis::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Activate();
}

void TfiLogistis::Activate() {
    QString error;
    // A failed load is reported, yet the edits are still filled from whatever Data then holds.
    if (!LoadLogistisFile(Data, &error)) Dialogs::error(error, this);
    ShowLogistisData();
}

void TfiLogistis::ShowLogistisData() {
    for (int f = 0; f < LogistisRec::FieldCount; ++f)
        for (int slot = 1; slot <= 4; ++slot) m_edits[f][slot - 1]->setText(Data.field(slot, LogistisRec::FieldId(f)));
}

void TfiLogistis::ReadLogistisData() {
    for (int f = 0; f < LogistisRec::FieldCount; ++f)
        for (int slot = 1; slot <= 4; ++slot) Data.setField(slot, LogistisRec::FieldId(f), m_edits[f][slot - 1]->text());
}

void TfiLogistis::miSaveClick() {
    // Any answer other than Yes leaves the file and Data untouched.
    if (Dialogs::ask(QStringLiteral("Να γίνει καταχώριση των στοιχείων ; "), Buttons::YesNo, this) != Answer::Yes)
        return;
    ReadLogistisData();
    QString error;
    if (!SaveLogistisFile(Data, &error)) Dialogs::error(error, this);
}

void TfiLogistis::miDeleteClick() {
    // Data and the edits are emptied before the question, so answering No keeps the file but
    // leaves the edits blank until the next show.
    Data.clear();
    ShowLogistisData();
    startNewVisit(this);
    miSaveClick();
}

bool TfiLogistis::eventFilter(QObject* watched, QEvent* e) {
    // Keys that handleEntryKey takes are consumed; everything else goes to the dialog's default
    // filter.
    if (handleEntryKey(*this, e)) return true;
    return QDialog::eventFilter(watched, e);
}

}  // namespace vlt::vat
