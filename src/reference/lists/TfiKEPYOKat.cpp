#include "reference/lists/TfiKEPYOKat.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::lists {

namespace {

const QString kKatCode = QStringLiteral("Code");
const QString kKatDescr = QStringLiteral("Descr");

Table& categories() { return dmTables().tbl(QStringLiteral("tblKEPYOKat")); }

// The titled grid of the category windows, bound to tblKEPYOKat.
QGroupBox* categoryGrid(QWidget* window, StringGrid*& grid, ListGrid*& link) {
    auto* box = new QGroupBox(QStringLiteral("Διαθέσιμες Κατηγορίες Μ.Υ.Φ."), window);
    box->setObjectName(QStringLiteral("gbKEPYOKat"));
    grid = makeGrid(box, QStringLiteral("dbgKEPYOKat"),
                    {QStringLiteral("Κωδικός Μ.Υ.Φ."), QStringLiteral("Περιγραφή Κατηγορίας Μ.Υ.Φ.")});
    grid->setColWidth(0, 160);
    grid->setColWidth(1, 380);
    grid->setDefaultRowHeight(20);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    link = new ListGrid(grid, []() -> Table& { return categories(); }, {kKatCode, kKatDescr}, kKatCode);
    return box;
}

}  // namespace

// ---- TfiNewKepyoKat -----------------------------------------------------------------------------

TfiNewKepyoKat::TfiNewKepyoKat(QWidget* parent)
    : ListEntry({QStringLiteral("fiNewKepyoKat"), QStringLiteral("Καταχώριση Νέας Κατηγορίας ΚΕ.Π.Υ.Ο."),
                 QStringLiteral("Κωδικός ΚΕ.Π.Υ.Ο. :"), QStringLiteral("Περιγραφή ΚΕ.Π.Υ.Ο. :"), 100, 100,
                 QStringLiteral("Αποθήκευση"), QStringLiteral("Έξοδος")},
                parent) {}

void TfiNewKepyoKat::SetChange(const QString& code, const QString& descr, bool codeInUse) {
    ChangeMode = true;
    OldCode = code;
    edCode->setText(code);
    edDescr->setText(descr);
    edCode->setEnabled(!codeInUse);
    if (codeInUse) edDescr->setFocus();
}

void TfiNewKepyoKat::btSaveClick() {
    guarded(this, [&] {
        Database& db = dmTables().db();
        acceptIf(ChangeMode ? checkCategoryChange(db, OldCode, edCode->text())
                            : checkNewCategory(db, edCode->text(), edDescr->text()));
    });
}

// ---- TfiKEPYOKat --------------------------------------------------------------------------------

TfiKEPYOKat::TfiKEPYOKat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiKEPYOKat"));
    setWindowTitle(QStringLiteral("Κατηγορίες για Μ.Υ.Φ."));
    resize(640, 520);

    QGroupBox* box = categoryGrid(this, dbgKEPYOKat, grid);
    btNew = makeButton(this, QStringLiteral("btNew"), QStringLiteral("Νέα Κατηγορία"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή Κατηγορίας"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Κατηγορίας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttonRow({btNew, btChange, btDelete, btExit}));

    connect(btNew, &QPushButton::clicked, this, &TfiKEPYOKat::btNewClick);
    connect(btChange, &QPushButton::clicked, this, &TfiKEPYOKat::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiKEPYOKat::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    guarded(this, [&] {
        Table& t = categories();
        t.setIndexName({});
        if (t.active()) t.first();
    });
    grid->reload();
    dbgKEPYOKat->setFocus();
}

void TfiKEPYOKat::btNewClick() {
    TfiNewKepyoKat editor(this);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const QString code = editor.edCode->text();
    Outcome o;
    guarded(this, [&] { o = insertCategory(dmTables().db(), code, editor.edDescr->text()); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    grid->refresh(o.ok ? code : QString());
}

void TfiKEPYOKat::btChangeClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noCategoryToChange(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    QString user;
    if (!guarded(this, [&] { user = categoryUser(dmTables().db(), code); })) return;
    TfiNewKepyoKat editor(this);
    editor.SetChange(code, grid->currentValue(kKatDescr), !user.isEmpty());
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const QString newCode = editor.edCode->text();
    Outcome o;
    guarded(this, [&] { o = changeCategory(dmTables().db(), editor.OldCode, newCode, editor.edDescr->text()); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    grid->refresh(o.ok ? newCode : code);
}

void TfiKEPYOKat::btDeleteClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noCategoryToDelete(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    Database& db = dmTables().db();
    QString user;
    if (!guarded(this, [&] { user = categoryUser(db, code); })) return;
    if (!user.isEmpty()) {
        Dialogs::message(msg::categoryInUse(code, user), Icon::Warning, this);
        return;
    }
    if (Dialogs::ask(msg::categoryDeleteQuestion(grid->currentValue(kKatDescr)), Buttons::YesNo, this) != Answer::Yes)
        return;
    Outcome o;
    guarded(this, [&] { o = deleteCategory(db, code); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    grid->refresh(o.ok ? QString() : code);
}

// ---- TfiSelectKEPYOKat --------------------------------------------------------------------------

TfiSelectKEPYOKat::TfiSelectKEPYOKat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectKEPYOKat"));
    setWindowTitle(QStringLiteral("Επιλογή Κατηγορίας για Μ.Υ.Φ."));
    resize(640, 520);

    QGroupBox* box = categoryGrid(this, dbgKEPYOKat, grid);
    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Κατηγορίας για Μ.Υ.Φ."));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(dbgKEPYOKat, &StringGrid::doubleClicked, this, &TfiSelectKEPYOKat::btSelectClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiSelectKEPYOKat::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    dbgKEPYOKat->installEventFilter(this);

    grid->reload();
    opensOnGrid(*this, dbgKEPYOKat);
}

void TfiSelectKEPYOKat::btSelectClick() {
    if (grid->count() == 0) return;
    accept();
}

bool TfiSelectKEPYOKat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgKEPYOKat && event->type() == QEvent::KeyPress &&
        pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::lists
