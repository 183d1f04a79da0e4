/*
 * Builds two dialogs for editing the stored mappings between income-expense document codes and
 * commercial codes. TfiDefineProtSysx looks up the data-module cursors tblPSysx, tblSysxMast and
 * tblSysxDet by name on each use, and shows the last two in ListGrids that pull their rows through
 * lambdas. Each command does its cursor work inside guarded. It checks for a current template, and
 * where needed a current type, before writing. It then ends with showTemplate or a grid refresh,
 * so the window matches the cursors again. TfiSysxEmp is the modal step of btSysxEmpClick: the
 * caller fills its disabled code field, and after an OK close it reads the three entered fields
 * back.
 */
#include "import/TfiDefineProtSysx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "import/Mappings.h"
#include "import/TemplatePickers.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/lists/ListGrid.h"

namespace vlt::import {

// ---- TfiSysxEmp --------------------------------------------------------------------------------

TfiSysxEmp::TfiSysxEmp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSysxEmp"));
    setWindowTitle(QStringLiteral("Συσχέτιση με κωδικό Εμπορικού"));
    // Disabled because btSysxEmpClick fills it with the current type's QxParCode before the dialog
    // opens; the user only adds the commercial side.
    edQxParCode = makeEdit(this, QStringLiteral("edQxParCode"), 7);
    edQxParCode->setEnabled(false);
    edEmpParCode = makeEdit(this, QStringLiteral("edEmpParCode"), 7);
    edPrimeLog = makeEdit(this, QStringLiteral("edPrimeLog"), 2);
    edSecLog = makeEdit(this, QStringLiteral("edSecLog"), 2);
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Συσχέτιση"));
    btCancel = makeButton(this, QStringLiteral("btCancel"), QStringLiteral("Ακύρωση"));
    auto* form = new QGridLayout;
    // Label and edit pairs fill the grid one row each, with the label in column 0 and the edit in
    // column 1. The labels are UTF-8 char literals, hence QString::fromUtf8.
    const std::pair<const char*, QLineEdit*> rows[] = {{"Κωδικός Παραστατικού Εσόδων - Εξόδων :", edQxParCode},
                                                        {"Κωδικός Παραστατικού Εμπορικού : ", edEmpParCode},
                                                        {"Πρωτοβάθμιος Λογαριασμός :", edPrimeLog},
                                                        {"Δευτεροβάθμιος Λογαριασμός :", edSecLog}};
    int r = 0;
    for (const auto& [text, edit] : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(text), this), r, 0);
        form->addWidget(edit, r++, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSave, btCancel}));
    // Only the three editable fields are watched. EntryKeys gets btSaveClick as its callback, so
    // whatever it triggers goes through the same checks as the button.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    for (QLineEdit* e : {edEmpParCode, edPrimeLog, edSecLog}) keys->watch(e);
    connect(btSave, &QPushButton::clicked, this, &TfiSysxEmp::btSaveClick);
    connect(btCancel, &QPushButton::clicked, this, &TfiSysxEmp::btCancelClick);
    edEmpParCode->setFocus();
}

// Checks the fields in the table's order and stops at the first empty one. With a code given but
// no first-level account, it warns noPrimeLog, puts the focus there and never looks at SecLog.
void TfiSysxEmp::btSaveClick() {
    const std::pair<QLineEdit*, QString> required[] = {
        {edEmpParCode, msg::noCommercialCode()}, {edPrimeLog, msg::noPrimeLog()}, {edSecLog, msg::noSecLog()}};
    for (const auto& [edit, message] : required) {
        if (edit->text().isEmpty()) {
            Dialogs::message(message, Icon::Warning, this);
            edit->setFocus();
            return;
        }
    }
    accept();
}

// ---- TfiDefineProtSysx -------------------------------------------------------------------------

TfiDefineProtSysx::TfiDefineProtSysx(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDefineProtSysx"));
    setWindowTitle(QStringLiteral("Ορισμός Προτύπου Συσχέτισης Ονοματολογίας Παραστατικών"));
    resize(760, 520);
    edProtypoDescr = makeReadOnlyEdit(this, QStringLiteral("edProtypoDescr"));
    sbSelectPSysx = new QToolButton(this);
    sbSelectPSysx->setObjectName(QStringLiteral("sbSelectPSysx"));
    sbSelectPSysx->setText(QStringLiteral("..."));
    setPickerOf(sbSelectPSysx, edProtypoDescr, true);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Ονομασία Προτύπου Συσχέτισης :"), this));
    name->addWidget(edProtypoDescr, 1);
    name->addWidget(sbSelectPSysx);

    auto* gb = new QGroupBox(
        QStringLiteral("Συσχέτιση Κωδικών Παραστατικών μεταξύ προγράμματος Εσόδων - Εξόδων και Εμπορικού"), this);
    auto* gbMast = new QGroupBox(QStringLiteral("Κωδικοί Παραστατικών Εσόδων - Εξόδων"), gb);
    auto* gbDet = new QGroupBox(QStringLiteral("Κωδικοί Παραστατικών Εμπορικού"), gb);
    dbgSysxMast = makeGrid(gbMast, QStringLiteral("dbgSysxMast"), {QStringLiteral("Κωδικός Παραστατικού")});
    dbgSysxDet = makeGrid(gbDet, QStringLiteral("dbgSysxDet"),
                          {QStringLiteral("Κωδικός"), QStringLiteral("1/βάθμιος"), QStringLiteral("2/βάθμιος")});
    (new QVBoxLayout(gbMast))->addWidget(dbgSysxMast);
    (new QVBoxLayout(gbDet))->addWidget(dbgSysxDet);
    btNewQxCode = makeButton(this, QStringLiteral("btNewQxCode"), QStringLiteral("Εισαγωγή Κωδικού"));
    btSysxEmp = makeButton(this, QStringLiteral("btSysxEmp"), QStringLiteral("Νέα Συσχέτιση"));
    btDelQxCode = makeButton(this, QStringLiteral("btDelQxCode"), QStringLiteral("Διαγραφή Κωδικού"));
    btDelSysxEmp = makeButton(this, QStringLiteral("btDelSysxEmp"), QStringLiteral("Διαγραφή Συσχέτισης"));
    auto* g = new QGridLayout(gb);
    g->addWidget(gbMast, 0, 0);
    g->addWidget(gbDet, 0, 1);
    g->addLayout(buttonRow({btNewQxCode, btDelQxCode}), 1, 0);
    g->addLayout(buttonRow({btSysxEmp, btDelSysxEmp}), 1, 1);

    btSave = makeButton(this, QStringLiteral("btSave"), msg::newTemplateCaption());
    btDelProtypo = makeButton(this, QStringLiteral("btDelProtypo"), QStringLiteral("Διαγραφή Προτύπου Συσχέτισης"));
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Κλείσιμο"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(gb, 1);
    layout->addLayout(buttonRow({btSave, btDelProtypo, Button2}));

    // The grids take a lambda rather than a Table reference, so each reload looks the cursor up in
    // the data module again. The listed fields are the shown columns, in column order.
    masterGrid = new lists::ListGrid(dbgSysxMast, [this]() -> Table& { return mast(); }, {QStringLiteral("QxParCode")});
    detailGrid = new lists::ListGrid(dbgSysxDet, [this]() -> Table& { return det(); },
                                     {QStringLiteral("EmpParCode"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog")});
    // Moving in the master grid reloads the detail grid, so the codes shown follow the document
    // type under the master cursor.
    masterGrid->cursorMoved = [this] { detailGrid->reload(); };

    connect(sbSelectPSysx, &QToolButton::clicked, this, &TfiDefineProtSysx::sbSelectPSysxClick);
    connect(btNewQxCode, &QPushButton::clicked, this, &TfiDefineProtSysx::btNewQxCodeClick);
    connect(btSysxEmp, &QPushButton::clicked, this, &TfiDefineProtSysx::btSysxEmpClick);
    connect(btDelQxCode, &QPushButton::clicked, this, &TfiDefineProtSysx::btDelQxCodeClick);
    connect(btDelSysxEmp, &QPushButton::clicked, this, &TfiDefineProtSysx::btDelSysxEmpClick);
    connect(btSave, &QPushButton::clicked, this, &TfiDefineProtSysx::btSaveClick);
    connect(btDelProtypo, &QPushButton::clicked, this, &TfiDefineProtSysx::btDelProtypoClick);
    connect(Button2, &QPushButton::clicked, this, &TfiDefineProtSysx::Button2Click);
    setClosesWindow(Button2);
    // Fills the window from whatever row tblPSysx stands on when the dialog opens; with that
    // cursor closed or empty, the name stays blank.
    showTemplate();
}

Table& TfiDefineProtSysx::psysx() { return dmTables().tbl(QStringLiteral("tblPSysx")); }
Table& TfiDefineProtSysx::mast() { return dmTables().tbl(QStringLiteral("tblSysxMast")); }
Table& TfiDefineProtSysx::det() { return dmTables().tbl(QStringLiteral("tblSysxDet")); }

// Both tests are needed: a closed cursor cannot be read, and an open but empty one has no current
// template. The editing commands check this before touching tblSysxMast or tblSysxDet.
bool TfiDefineProtSysx::hasTemplate() { return psysx().active() && psysx().hasRow(); }

// With no template the name is cleared, but both grids are still reloaded, so they are rebuilt
// from the cursors as they now stand, for example right after a template is deleted.
void TfiDefineProtSysx::showTemplate() {
    guarded(this, [&] {
        edProtypoDescr->setText(hasTemplate() ? psysx().asString(QStringLiteral("ProtypoDescr")) : QString());
        masterGrid->reload();
        detailGrid->reload();
    });
}

void TfiDefineProtSysx::sbSelectPSysxClick() {
    {
        TfiSelectPSysx picker(this);
        Dialogs::execModal(picker);
    }
    // The template where the picker's cursor stood, however it was closed.
    showTemplate();
}

void TfiDefineProtSysx::btSaveClick() {
    const std::optional<QString> name = Dialogs::input(msg::newTemplateCaption(), msg::newTemplatePrompt(), QString(), false, this);
    // A cancelled prompt (no value) and an empty name both leave everything as it was.
    if (!name || name->isEmpty()) return;
    guarded(this, [&] {
        Table& t = psysx();
        // Looks the name up, in its stored form, through the description index. If a template with
        // that name exists, no row is added and that template becomes current, so saving the name
        // A twice leaves one template A.
        t.setIndexName(QStringLiteral("ProtypoDescrIdx"));
        if (!t.findKey({Database::stored(Scope::Company, QStringLiteral("PSysx"), QStringLiteral("ProtypoDescr"), *name)})) {
            t.insert();
            t.setValue(QStringLiteral("ProtypoDescr"), *name);
            t.post();
        }
        // The id is read while the cursor is still on the found or new row. Switching back to the
        // default index (empty name) and seeking that id keeps the same template current under the
        // cursor's normal order.
        const QVariant id = t.value(QStringLiteral("ProtypoID"));
        t.setIndexName(QString());
        t.findKey({id});
    });
    showTemplate();
}

void TfiDefineProtSysx::btNewQxCodeClick() {
    bool ready = false;
    // Only the test runs inside guarded; the warning is shown outside it.
    guarded(this, [&] { ready = hasTemplate(); });
    if (!ready) {
        Dialogs::message(msg::noTemplate(), Icon::Warning, this);
        return;
    }
    const std::optional<reference::DocumentType> type = PickDocumentType(this);
    if (!type) return;
    QString chosen;
    guarded(this, [&] {
        Table& m = mast();
        // The key pairs the template's ProtypoID with the type's code, so a type enters a template
        // once. A repeat warns and leaves chosen empty, which skips the move below.
        if (m.findKey({psysx().value(QStringLiteral("ProtypoID")), type->Code})) {
            Dialogs::message(msg::typeInTemplate(), Icon::Warning, this);
            return;
        }
        m.insert();
        m.setValue(QStringLiteral("QxParCode"), type->Code);
        m.post();
        chosen = type->Code;
    });
    // After the reload, the master grid is moved to the new code and the detail grid reloaded, so
    // the detail grid follows the new row.
    showTemplate();
    if (!chosen.isEmpty()) {
        masterGrid->moveTo(chosen);
        detailGrid->reload();
    }
}

void TfiDefineProtSysx::btSysxEmpClick() {
    QString qx;
    bool ready = false;
    // The checks and the read of QxParCode run before the modal dialog, so qx is the type that was
    // current when the button was pressed.
    guarded(this, [&] {
        if (!hasTemplate()) {
            Dialogs::message(msg::noTemplate(), Icon::Warning, this);
            return;
        }
        if (!mast().hasRow()) {
            Dialogs::message(msg::noDocumentType(), Icon::Warning, this);
            return;
        }
        qx = mast().asString(QStringLiteral("QxParCode"));
        ready = true;
    });
    if (!ready) return;
    TfiSysxEmp dialog(this);
    dialog.edQxParCode->setText(qx);
    // Only an OK close, which TfiSysxEmp gives once all three fields hold text, goes on to the
    // write.
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    const QString code = dialog.edEmpParCode->text();
    guarded(this, [&] {
        Database& db = dmTables().db();
        const QVariant id = mast().value(QStringLiteral("ProtypoID"));
        // Counts rows in the company's SysxDet table that have the same template, type and
        // commercial code. Mapping code 1234 twice under one type warns codeAlreadyMapped, while
        // 1234 under another type is accepted.
        const bool exists =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ProtypoID = ? AND QxParCode = ? AND EmpParCode = ?")
                          .arg(db.qualified(Scope::Company, QStringLiteral("SysxDet"))),
                      {id, qx, code})
                .toInt() > 0;
        if (exists) {
            Dialogs::message(msg::codeAlreadyMapped(), Icon::Warning, this);
            return;
        }
        // The row goes in through the tblSysxDet cursor, and only the three entered fields are set
        // here.
        Table& d = det();
        d.insert();
        d.setValue(QStringLiteral("EmpParCode"), code);
        d.setValue(QStringLiteral("PrimeLog"), dialog.edPrimeLog->text());
        d.setValue(QStringLiteral("SecLog"), dialog.edSecLog->text());
        d.post();
    });
    detailGrid->refresh();
}

void TfiDefineProtSysx::btDelQxCodeClick() {
    guarded(this, [&] {
        // Refuses when there is nothing to delete. Before asking, it also refuses while the
        // current type still has commercial codes in tblSysxDet; those must be removed first with
        // btDelSysxEmp.
        if (!hasTemplate() || mast().isEmpty()) {
            Dialogs::message(msg::noTypesToDelete(), Icon::Warning, this);
            return;
        }
        if (!det().isEmpty()) {
            Dialogs::message(msg::typeHasCodes(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::deleteTypeQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        // Removes the current tblSysxMast row only after a Yes.
        mast().remove();
    });
    showTemplate();
}

void TfiDefineProtSysx::btDelSysxEmpClick() {
    guarded(this, [&] {
        // Needs a template, a current type and at least one code; the row removed is the current
        // row of tblSysxDet.
        if (!hasTemplate() || !mast().hasRow() || det().isEmpty()) {
            Dialogs::message(msg::noMappingsToDelete(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::deleteMappingQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        det().remove();
    });
    detailGrid->refresh();
}

void TfiDefineProtSysx::btDelProtypoClick() {
    guarded(this, [&] {
        if (!hasTemplate()) {
            Dialogs::message(msg::noTemplatesToDelete(), Icon::Warning, this);
            return;
        }
        // A template is deleted only when it has no document types left, so removal goes from
        // codes, to types, to the template.
        if (!mast().isEmpty()) {
            Dialogs::message(msg::templateHasTypes(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::deleteTemplateQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        psysx().remove();
    });
    showTemplate();
}

}  // namespace vlt::import
