/*
 * Builds the items import dialog. Two read-only fields with pick buttons take the items layout
 * name and the file path. btInsertClick copies them into EidhFileName and EidhProtypoName, loads
 * the stored layout record by that name into EidhProtypoFileRec_, and only then calls ImportItems.
 * ImportItems hands the file and the layout to importItems and shows the outcome in three labels
 * that stay hidden until a run. The layout picker opens tblEidProtF only for its own lifetime.
 */
#include "import/TfiInsertEidhFromFile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "import/ItemsImport.h"
#include "import/TemplatePickers.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt::import {

namespace {

QToolButton* speedButton(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    // NoFocus keeps the pick buttons out of the tab order; F3 in the fields reaches the same
    // slots.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Sets the label's text colour through its palette's WindowText role; ImportItems uses red while a
// run goes on and blue after it.
void colour(QLabel* label, Qt::GlobalColor c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

}  // namespace

TfiInsertEidhFromFile::TfiInsertEidhFromFile(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiInsertEidhFromFile"));
    setWindowTitle(QStringLiteral("Εισαγωγή Πωλήσεων - Αγορών από Εμπορικό"));
    resize(640, 260);
    auto* gb = new QGroupBox(QStringLiteral("Παράμετροι Εισαγωγής Δεδομένων από Εμπορικό"), this);
    edProtypoFileDescr = makeReadOnlyEdit(gb, QStringLiteral("edProtypoFileDescr"));
    sbProtypoFileDescr = speedButton(gb, QStringLiteral("sbProtypoFileDescr"));
    edEmpFileName = makeReadOnlyEdit(gb, QStringLiteral("edEmpFileName"));
    sbEmpFileName = speedButton(gb, QStringLiteral("sbEmpFileName"));
    setPickerOf(sbProtypoFileDescr, edProtypoFileDescr);
    setPickerOf(sbEmpFileName, edEmpFileName);
    auto* g = new QGridLayout(gb);
    g->addWidget(new QLabel(QStringLiteral("Πρότυπο Γραμμογράφησης Αχρείου :"), gb), 0, 0);
    g->addWidget(edProtypoFileDescr, 0, 1);
    g->addWidget(sbProtypoFileDescr, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Αρχείο Ειδών προς Εισαγωγή :"), gb), 1, 0);
    g->addWidget(edEmpFileName, 1, 1);
    g->addWidget(sbEmpFileName, 1, 2);
    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή Ειδών στα Κοράπι"));
    lbDataResult = new QLabel(
        QStringLiteral("Γίνεται η εισαγωγή των στοιχείων στα Κοράπι..............................."), this);
    lbDataResult->setObjectName(QStringLiteral("lbDataResult"));
    imDataResult = new QLabel(this);
    imDataResult->setObjectName(QStringLiteral("imDataResult"));
    imDataResult->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton));
    lbRecNbr = new QLabel(QStringLiteral("Εισήχθησαν εγγραφές"), this);
    lbRecNbr->setObjectName(QStringLiteral("lbRecNbr"));
    for (QLabel* l : {lbDataResult, imDataResult, lbRecNbr}) l->hide();
    auto* result = new QHBoxLayout;
    result->addWidget(lbDataResult, 1);
    result->addWidget(imDataResult);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb);
    layout->addLayout(buttonRow({btInsert}));
    layout->addLayout(result);
    layout->addWidget(lbRecNbr);
    layout->addStretch(1);

    // The keys of the two name fields: Enter and Down to the next control, Up to the previous,
    // F3 opens the file dialog or the layout picker.
    auto* keys = new EntryKeys(this, {});
    for (QLineEdit* e : {edProtypoFileDescr, edEmpFileName}) {
        // The read-only edits are given StrongFocus so they can still take the focus and receive
        // F3, which this dialog catches through its event filter.
        e->setFocusPolicy(Qt::StrongFocus);
        keys->watch(e);
        e->installEventFilter(this);
    }
    connect(sbEmpFileName, &QToolButton::clicked, this, &TfiInsertEidhFromFile::sbEmpFileNameClick);
    connect(sbProtypoFileDescr, &QToolButton::clicked, this, &TfiInsertEidhFromFile::sbProtypoFileDescrClick);
    connect(btInsert, &QPushButton::clicked, this, &TfiInsertEidhFromFile::btInsertClick);
    // `FormCreate`: no file and no layout yet.
    EidhFileName.clear();
    EidhProtypoName.clear();
    edProtypoFileDescr->setFocus();
}

// F3 on either name field opens its picker and is consumed; every other event goes on to QDialog.
bool TfiInsertEidhFromFile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edEmpFileName) sbEmpFileNameClick();
        else if (watched == edProtypoFileDescr) sbProtypoFileDescrClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfiInsertEidhFromFile::sbEmpFileNameClick() {
    // A cancelled file dialog returns an empty name, which leaves the previous path in place; the
    // focus goes to the layout field either way.
    const QString chosen = Dialogs::openFile(QStringLiteral("Άνοιγμα αρχείου"), QString(), QString(), this);
    if (!chosen.isEmpty()) edEmpFileName->setText(chosen);
    edProtypoFileDescr->setFocus();
}

void TfiInsertEidhFromFile::sbProtypoFileDescrClick() {
    guarded(this, [&] {
        Table& t = dmTables().tbl(QStringLiteral("tblEidProtF"));
        // The guard is made before open, so it exists on every way out of the lambda, including a
        // throw. The picker is then pointed at tblEidProtF instead of its default tblProtFile.
        ClosedAfter closed(t);
        t.open();
        TfiSelectProtFile picker(this);
        picker.setDataSource(QStringLiteral("tblEidProtF"));
        // The name is taken only on OK with the cursor on a row; Esc or an empty list keeps the
        // earlier name.
        if (Dialogs::execModal(picker) == QDialog::Accepted && t.hasRow())
            edProtypoFileDescr->setText(t.asString(QStringLiteral("ProtypoDescr")));
    });
    edEmpFileName->setFocus();
}

void TfiInsertEidhFromFile::btInsertClick() {
    EidhFileName = edEmpFileName->text();
    EidhProtypoName = edProtypoFileDescr->text();
    if (EidhFileName.isEmpty()) {
        Dialogs::message(msg::noItemsFile(), Icon::Warning, this);
        return;
    }
    if (EidhProtypoName.isEmpty()) {
        Dialogs::message(msg::noItemsLayout(), Icon::Warning, this);
        return;
    }
    // The record is cleared first, so a failed lookup cannot leave the previous run's layout in
    // place.
    EidhProtypoFileRec_ = {};
    bool found = false;
    // A failure inside guarded ends the click with nothing imported.
    if (!guarded(this, [&] {
            if (auto rec = loadEidhProtypoFile(dmTables().db(), EidhProtypoName)) {
                EidhProtypoFileRec_ = *rec;
                found = true;
            }
        }))
        return;
    // A layout deleted since it was chosen would store every line under an empty code.
    if (!found) {
        Dialogs::message(msg::notStored(EidhProtypoName), Icon::Warning, this);
        return;
    }
    ImportItems();
}

void TfiInsertEidhFromFile::setCommandsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{btInsert, sbEmpFileName, sbProtypoFileDescr}) w->setEnabled(on);
}

void TfiInsertEidhFromFile::ImportItems() {
    setCommandsEnabled(false);
    ItemsImportResult r;
    bool ok = false;
    {
        WaitCursor wait;
        colour(lbDataResult, Qt::red);
        imDataResult->hide();
        lbRecNbr->hide();
        lbDataResult->show();
        // repaint paints the red label at once, because importItems runs on this thread and no
        // paint event is handled until it returns.
        lbDataResult->repaint();
        ok = guarded(this, [&] { r = importItems(dmTables().db(), EidhFileName, EidhProtypoFileRec_); });
    }
    setCommandsEnabled(true);
    // On a failure, or on an unreadable file, the progress label is hidden again and no count is
    // shown.
    if (!ok) {
        lbDataResult->hide();
        return;
    }
    if (r.status == ItemsImportResult::FileUnreadable) {
        lbDataResult->hide();
        Dialogs::message(msg::fileUnreadable(EidhFileName), Icon::Warning, this);
        return;
    }
    colour(lbDataResult, Qt::blue);
    imDataResult->show();
    colour(lbRecNbr, Qt::blue);
    lbRecNbr->setText(msg::itemsImported(r.count));
    lbRecNbr->show();
    lbRecNbr->repaint();
    // Lines without a code are reported only after the count label has been painted.
    if (r.skipped > 0) Dialogs::message(msg::linesWithoutCode(r.skipped), Icon::Warning, this);
}

}  // namespace vlt::import
