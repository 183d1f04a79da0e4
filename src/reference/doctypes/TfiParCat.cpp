/*
 * Builds and drives the document-type editor. The upper form edits one ParCat row; the lower boxes
 * list the categories the stored type allows and offer chart groups and categories to add.
 * m_shownCode holds the code on screen, and m_storedCode holds the same code only while it exists
 * in ParCat. The account boxes and the locks on side, sign and services follow m_storedCode.
 * Leaving edCode runs edCodeExit, which either shows the stored type through ShowType or clears
 * the form for a new one through prepareNewType. Saves and category changes go through the
 * reference store functions and then refill the grids; m_groups, m_categories and m_team hold the
 * codes behind each grid's rows.
 */
#include "core/widgets/EntryKeys.h"
#include "reference/doctypes/TfiParCat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/chart/ChartStore.h"
#include "reference/doctypes/TfiViewPar.h"

namespace vlt {

using reference::AllowedCategory;
using reference::DocumentType;

namespace {

// Creates a named two-column grid with fixed column widths and a default row height of 20.
StringGrid* grid(const QString& name, const QString& first, const QString& second, int width0, int width1,
                 QWidget* parent) {
    StringGrid* g = makeGrid(parent, name, {first, second});
    g->setColWidth(0, width0);
    g->setColWidth(1, width1);
    g->setDefaultRowHeight(20);
    return g;
}

// The data row of a grid's current row (-1 when it shows none).
int dataRow(const StringGrid* g, qsizetype count) {
    // With one fixed header row, current grid row 3 gives data row 2. A header row, or a row at or
    // past count, gives -1, so callers never index m_groups, m_categories or m_team out of range.
    const int r = g->row() - g->fixedRows();
    return r >= 0 && r < count ? r : -1;
}

}  // namespace

TfiParCat::TfiParCat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiParCat"));
    setWindowTitle(QStringLiteral("Είδη Παραστατικών"));
    resize(820, 640);

    edCode = new QLineEdit(this);
    edCode->setObjectName(QStringLiteral("edCode"));
    // Typing is capped at the ParCat code width, so a typed code is the same as what code7 stores.
    edCode->setMaxLength(reference::kParCatCodeWidth);
    sbListParCat = new QToolButton(this);
    sbListParCat->setObjectName(QStringLiteral("sbListParCat"));
    sbListParCat->setText(QStringLiteral("..."));
    sbListParCat->setToolTip(QStringLiteral("Κατάλογος Παραστατικών"));
    setPickerOf(sbListParCat, edCode, true);
    edDescr = new QLineEdit(this);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(reference::kParCatDescrWidth);
    cbParType = makeList(QStringLiteral("cbParType"), {QStringLiteral("Εσόδων"), QStringLiteral("Εξόδων")}, this);
    cbProsimo = makeList(QStringLiteral("cbProsimo"), {QStringLiteral("Θετικό     (+)"), QStringLiteral("Αρνητικό (-)")}, this);
    cbMYFNew = makeList(QStringLiteral("cbMYFNew"), {QStringLiteral("ΝΑΙ"), QStringLiteral("ΟΧΙ")}, this);
    cbMYF = makeList(QStringLiteral("cbMYF"),
                     {QStringLiteral("--- Επιλέξτε Κατηγορία Παραστατικού ---"),
                      QStringLiteral("Παραστατικό που χρησιμοποιείται συχνά"),
                      QStringLiteral("Πιστωτικό ή ακυρωτικό παραστατικό"),
                      QStringLiteral("Ειδικό παραστατικό (π.χ. Τεχν. Εταιρείες, Λαχαναγορά κλπ.)"),
                      QStringLiteral("Παραστατικό χωρίς κατηγοριοποίηση")},
                     this);
    cbIsParoxi = new QCheckBox(QStringLiteral("Το είδος παραστατικού αφορά Παροχή/Λήψη Υπηρεσιών"), this);
    cbIsParoxi->setObjectName(QStringLiteral("cbIsParoxi"));
    cbParEidosMyData = makeList(
        QStringLiteral("cbParEidosMyData"),
        {QStringLiteral("--- Επιλέξτε Είδος Παραστατικού (myDATA) ---"),
         QStringLiteral("Παραστατικό που αναφέρει τον λήπτη (Αντικριζόμενο παραστατικό)"),
         QStringLiteral("Παραστατικό που δεν αναφέρει τον λήπτη (ΜΗ αντικριζόμενο παραστατικό)"),
         QStringLiteral("Παραστατικό που αφορά τακτοποίηση Εσόδων-Εξόδων (Εγγραφή Οντότητας)"),
         QStringLiteral("Παραστατικό που αφορά Συμβόλαιο (Έσοδο)"), QStringLiteral("Παραστατικό που αφορά Συμβόλαιο (Έξοδο)")},
        this);
    // No side is chosen at first (index -1). fillGroups then uses LogType 0, so only groups whose
    // LogType is 0 or chart::Taxis are listed, and a save is refused until a side is picked.
    cbParType->setCurrentIndex(-1);
    cbProsimo->setCurrentIndex(0);
    cbMYFNew->setCurrentIndex(0);
    cbMYF->setCurrentIndex(0);
    cbParEidosMyData->setCurrentIndex(0);

    gbParTeam = new QGroupBox(QStringLiteral("Το παραστατικό κινεί τους παρακάτω λογαριασμούς"), this);
    gbParTeam->setObjectName(QStringLiteral("gbParTeam"));
    dbgParTeam = grid(QStringLiteral("dbgParTeam"), QStringLiteral("Πρωτοβάθμιοι"), QStringLiteral("Δευτεροβάθμιοι"), 120, 120,
                      gbParTeam);
    btDeleteTeam = makeButton(gbParTeam, QStringLiteral("btDeleteTeam"),
                              QStringLiteral("Διαγραφή λογαριασμού από το είδος του παραστατικού"));
    auto* teamLayout = new QVBoxLayout(gbParTeam);
    teamLayout->addWidget(dbgParTeam, 1);
    teamLayout->addWidget(btDeleteTeam);

    gbAddTeam = new QGroupBox(this);
    gbAddTeam->setObjectName(QStringLiteral("gbAddTeam"));
    btInsertTeam = makeButton(gbAddTeam, QStringLiteral("btInsertTeam"),
                              QStringLiteral("Εισαγωγή δευτεροβάθμιου λογαριασμού στο είδος του παραστατικού"));
    pnNewTeam = new QGroupBox(QStringLiteral("Εισαγωγή Νέου Δευτεροβάθμιου Λογαρασμού που θα κινεί το παραστατικό"),
                              gbAddTeam);
    pnNewTeam->setObjectName(QStringLiteral("pnNewTeam"));
    dbgPrimeLog = grid(QStringLiteral("dbgPrimeLog"), QStringLiteral("1/βάθμιος"), QStringLiteral("Περιγραφή"), 70, 170, pnNewTeam);
    dbgSecLog = grid(QStringLiteral("dbgSecLog"), QStringLiteral("2/βάθμιος"), QStringLiteral("Περιγραφή"), 70, 170, pnNewTeam);
    auto* newTeamLayout = new QHBoxLayout(pnNewTeam);
    newTeamLayout->addWidget(dbgPrimeLog, 1);
    newTeamLayout->addWidget(dbgSecLog, 1);
    auto* addLayout = new QVBoxLayout(gbAddTeam);
    addLayout->addWidget(btInsertTeam);
    addLayout->addWidget(pnNewTeam, 1);
    // The add panel starts hidden, and the first press of btInsertTeam only reveals it.
    pnNewTeam->hide();

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Παραστατικού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edCode);
    codeRow->addWidget(sbListParCat);
    codeRow->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Σύντομη Περιγραφή :"), codeRow);
    form->addRow(QStringLiteral("Περιγραφή :"), edDescr);
    form->addRow(QStringLiteral("Τύπος Παραστατικού :"), cbParType);
    form->addRow(QStringLiteral("Πρόσημο :"), cbProsimo);
    form->addRow(QStringLiteral("Συμμετοχή στις Καταστάσεις Πελατών - Προμηθευτών :"), cbMYFNew);
    form->addRow(QStringLiteral("Κατηγορία Παραστατικού :"), cbMYF);
    form->addRow(QString(), cbIsParoxi);
    form->addRow(QStringLiteral("Είδος Παραστατικού (myDATA) :"), cbParEidosMyData);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(gbParTeam, 1);
    boxes->addWidget(gbAddTeam, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttonRow({btSave, btExit}));
    // The account boxes stay hidden until a stored type is shown or a new one is saved, because
    // categories attach only to a stored code.
    showAccountBoxes(false);

    connect(sbListParCat, &QToolButton::clicked, this, &TfiParCat::sbListParCatClick);
    connect(cbParType, &QComboBox::currentIndexChanged, this, &TfiParCat::cbParTypeChange);
    connect(dbgPrimeLog, &StringGrid::clicked, this, &TfiParCat::dbgPrimeLogClick);
    // A double click on a category adds it through the same handler as the button. The grid sits
    // inside the add panel, so the panel is already visible then and the handler goes straight to
    // the insert.
    connect(dbgSecLog, &StringGrid::doubleClicked, this, &TfiParCat::btInsertTeamClick);
    connect(btInsertTeam, &QPushButton::clicked, this, &TfiParCat::btInsertTeamClick);
    connect(btDeleteTeam, &QPushButton::clicked, this, &TfiParCat::btDeleteTeamClick);
    connect(btSave, &QPushButton::clicked, this, &TfiParCat::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // The filter sees only the focus and key events of these form controls; the grids and buttons
    // keep their own handling.
    for (QWidget* w : std::initializer_list<QWidget*>{edCode, edDescr, cbParType, cbProsimo, cbMYFNew, cbMYF, cbIsParoxi,
                                                      cbParEidosMyData})
        w->installEventFilter(this);

    // Fills the group grid for the empty side so the lists are not blank before a type is chosen.
    fillGroups();
    edCode->setFocus();
}

void TfiParCat::showAccountBoxes(bool shown) {
    gbParTeam->setVisible(shown);
    gbAddTeam->setVisible(shown);
}

void TfiParCat::ShowCurrentParCat() {
    guarded(this, [&] {
        // The form changes only when the shared cursor is open on a row; otherwise what is shown
        // stays as it was.
        const Table& t = dmTables().tbl(QStringLiteral("tblParCat"));
        if (t.active() && t.hasRow()) ShowType(reference::currentDocumentType(t));
    });
}

void TfiParCat::ShowType(const DocumentType& type) {
    edCode->setText(type.Code);
    edDescr->setText(type.Descr);
    // ParType 1 selects index 0, ParType 2 selects index 1, and ParType 0 gives -1, no selection.
    // MYF and ParEidosMyData map straight to indexes because index 0 of each list is its prompt
    // entry. MYFNew is 1-based like ParType.
    cbParType->setCurrentIndex(type.ParType - 1);
    cbProsimo->setCurrentIndex(type.Prosimo == QLatin1String("-") ? 1 : 0);
    cbMYF->setCurrentIndex(type.MYF);
    cbIsParoxi->setChecked(type.IsParoxi);
    cbMYFNew->setCurrentIndex(type.MYFNew - 1);
    cbParEidosMyData->setCurrentIndex(type.ParEidosMyData);
    bool stored = false;
    // Whether the type is stored is asked of the database, not the cursor. If the query fails,
    // stored stays false and the form behaves as for a new type.
    guarded(this, [&] { stored = reference::findDocumentType(dmTables().db(), type.Code).has_value(); });
    m_storedCode = stored ? type.Code : QString();
    m_shownCode = type.Code;
    showAccountBoxes(stored);
    // Called directly because setCurrentIndex signals only when the index actually changes; this
    // way the groups are refreshed for the side in either case.
    cbParTypeChange();
    // The side, sign and services of a stored type are locked, matching saveDocumentType, which
    // never updates them.
    cbParType->setEnabled(!stored);
    cbProsimo->setEnabled(!stored);
    cbIsParoxi->setEnabled(!stored);
    fillTeam();
}

void TfiParCat::prepareNewType(const QString& code) {
    m_shownCode = code;  // first: the code may be the stored one, cleared below
    m_storedCode.clear();
    edDescr->clear();
    cbMYF->setCurrentIndex(0);
    cbMYFNew->setCurrentIndex(0);
    cbParType->setCurrentIndex(-1);
    // The window's own defaults, never the sign, services or myDATA kind of the type shown
    // before: a new type's kind is chosen for it, or its save asks for one.
    cbProsimo->setCurrentIndex(0);
    cbIsParoxi->setChecked(false);
    cbParEidosMyData->setCurrentIndex(0);
    cbParType->setEnabled(true);
    cbProsimo->setEnabled(true);
    cbIsParoxi->setEnabled(true);
    showAccountBoxes(false);
    pnNewTeam->hide();
    fillTeam();
}

void TfiParCat::edCodeExit() {
    const QString code = edCode->text();
    // Comparing with m_shownCode rather than m_storedCode keeps a new code that is still being
    // filled in from being reset each time the field is left.
    if (code == m_shownCode) return;  // the type shown already, stored or new: nothing anew
    std::optional<DocumentType> found;
    try {
        found = reference::findDocumentType(dmTables().db(), code);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    if (found) {
        Table& t = dmTables().tbl(QStringLiteral("tblParCat"));
        // Moves the shared cursor onto the found type when it is open, so a later
        // ShowCurrentParCat or a list opens on that type.
        if (t.active()) t.findKey({found->Code});
        ShowType(*found);
    } else {
        prepareNewType(code);
    }
}

void TfiParCat::cbParTypeChange() {
    fillGroups();
}

void TfiParCat::fillGroups() {
    // The groups of the type's side and the tax-only groups.
    m_groups.clear();
    std::vector<QStringList> rows;
    // Side index 0 gives LogType 1, index 1 gives 2, and no side gives 0.
    const int logType = cbParType->currentIndex() + 1;
    guarded(this, [&] {
        for (const chart::Group& g : chart::ChartStore(dmTables()).groups()) {
            if (g.LogType != logType && g.LogType != chart::Taxis) continue;
            // The codes and the grid rows are appended together, so even a failure partway leaves
            // m_groups the same length as the grid.
            m_groups << g.Code;
            rows.push_back({g.Code, g.Descr});
        }
    });
    dbgPrimeLog->setRows(std::move(rows));
    // The categories are rebuilt with the groups because the group row that was current before may
    // no longer exist.
    fillCategories();
}

void TfiParCat::dbgPrimeLogClick() { fillCategories(); }

void TfiParCat::fillCategories() {
    m_categories.clear();
    std::vector<QStringList> rows;
    // With no group row current, the category grid is emptied.
    const int g = dataRow(dbgPrimeLog, m_groups.size());
    if (g >= 0) {
        guarded(this, [&] {
            // The categories are those of the group on the current grid row, read again through
            // ChartStore on each fill.
            for (const chart::Category& c : chart::ChartStore(dmTables()).categories(m_groups[g])) {
                m_categories << c.Code;
                rows.push_back({c.Code, c.Descr});
            }
        });
    }
    dbgSecLog->setRows(std::move(rows));
}

void TfiParCat::fillTeam() {
    m_team.clear();
    std::vector<QStringList> rows;
    // An unsaved type has no categories, so the database is not queried; the grid is emptied.
    if (!m_storedCode.isEmpty())
        guarded(this, [&] { m_team = reference::allowedCategories(dmTables().db(), m_storedCode); });
    for (const AllowedCategory& c : std::as_const(m_team)) rows.push_back({c.PrimeLog, c.SecLog});
    dbgParTeam->setRows(std::move(rows));
}

void TfiParCat::btSaveClick() {
    // The insert right is checked before any field check, so a user without it sees no validation
    // message.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    auto refuse = [this](const char* text) { Dialogs::message(QString::fromUtf8(text), Icon::Information, this); };
    // The checks run in form order and stop at the first failure. Index 0 of cbMYF and of
    // cbParEidosMyData is the prompt entry, so it counts as not chosen.
    if (edCode->text().isEmpty()) return refuse("Δεν δώσατε Σύντομη Περιγραφή. Η αποθήκευση ακυρώνεται");
    if (edDescr->text().isEmpty()) return refuse("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται");
    if (cbParType->currentIndex() < 0)
        return refuse("Δεν δώσατε Τύπο Παραστατικού (Πώληση - Αγορά / Δαπάνη. Η αποθήκευση ακυρώνεται");
    if (cbMYF->currentIndex() <= 0) return refuse("Δεν δώσατε Κατηγορία Παραστατικού. Η αποθήκευση ακυρώνεται");
    if (cbParEidosMyData->currentIndex() <= 0)
        return refuse("Δεν δώσατε Είδος Παραστατικού myData. Η αποθήκευση ακυρώνεται");

    DocumentType type;
    type.Code = edCode->text();
    type.Descr = edDescr->text();
    type.ParType = cbParType->currentIndex() + 1;
    type.Prosimo = cbProsimo->currentIndex() == 1 ? QStringLiteral("-") : QStringLiteral("+");
    type.MYF = cbMYF->currentIndex();
    // qMax turns an unselected list (-1) into MYFNew 1 instead of 0; ΟΧΙ (index 1) gives 2.
    type.MYFNew = qMax(0, cbMYFNew->currentIndex()) + 1;
    type.IsParoxi = cbIsParoxi->isChecked();
    type.ParEidosMyData = cbParEidosMyData->currentIndex();
    reference::TypeSaved saved;
    try {
        saved = reference::saveDocumentType(dmTables().db(), type);
        Table& t = dmTables().tbl(QStringLiteral("tblParCat"));
        if (t.active()) {
            // The filter is cleared so the saved type can be found even when it lies outside a
            // filter, such as the MYF = 1 set by the list command.
            t.clearFilter();
            t.findKey({type.Code});
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    if (saved == reference::TypeSaved::Updated)
        Dialogs::message(QStringLiteral("Η μεταβολή του Παραστατικού ολοκληρώθηκε με επιτυχία"), Icon::Information, this);
    else
        Dialogs::message(QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία. Συνδέστε το παραστατικό με τους "
                                        "επιτρεπόμενους λογαριασμούς "),
                         Icon::Information, this);
    // Taken before m_storedCode changes. It is true only when an already stored code was saved
    // again, whose categories on screen are still current; otherwise the category grid is refilled
    // below.
    const bool wasStored = m_storedCode == type.Code;
    m_storedCode = type.Code;
    m_shownCode = type.Code;
    cbParType->setEnabled(false);
    cbProsimo->setEnabled(false);
    cbIsParoxi->setEnabled(false);
    showAccountBoxes(true);
    // Side, sign and services show what is stored: a code saved again keeps its own.
    guarded(this, [&] {
        if (const auto stored = reference::findDocumentType(dmTables().db(), type.Code)) {
            cbParType->setCurrentIndex(stored->ParType - 1);
            cbProsimo->setCurrentIndex(stored->Prosimo == QLatin1String("-") ? 1 : 0);
            cbIsParoxi->setChecked(stored->IsParoxi);
        }
    });
    if (!wasStored) fillTeam();
}

void TfiParCat::btInsertTeamClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    // Before the first save there is no stored code, and the press does nothing.
    if (m_storedCode.isEmpty()) return;
    if (pnNewTeam->isHidden()) {
        // The first use opens the panel of categories to add.
        pnNewTeam->show();
        return;
    }
    const int c = dataRow(dbgSecLog, m_categories.size());
    const int g = dataRow(dbgPrimeLog, m_groups.size());
    if (c < 0 || g < 0) {
        Dialogs::message(QStringLiteral("Δεν έχετε επιλέξει 2-βάθμιο λογαριασμό προς εισαγωγή στον τύπο του "
                                        "παραστατικού. Η διαδικασία ακυρώνεται"),
                         Icon::Information, this);
        return;
    }
    // allowCategory returns false for a category that is already allowed; that result is ignored
    // and the grid is simply refilled.
    guarded(this, [&] { reference::allowCategory(dmTables().db(), m_storedCode, {m_groups[g], m_categories[c]}); });
    fillTeam();
}

void TfiParCat::btDeleteTeamClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const int r = dataRow(dbgParTeam, m_team.size());
    // With no stored type or no marked row the press does nothing, and no question is asked.
    if (m_storedCode.isEmpty() || r < 0) return;
    if (Dialogs::ask(QStringLiteral("Να γίνει διαγραφή του λογαριασμού από τον τύπο παραστατικού ;"), Buttons::YesNo,
                     this) != Answer::Yes)
        return;
    guarded(this, [&] {
        // RemovedTeamCount rises only for a row that was actually removed.
        if (reference::disallowCategory(dmTables().db(), m_storedCode, m_team[r])) ++RemovedTeamCount;
    });
    fillTeam();
}

void TfiParCat::sbListParCatClick() {
    Table& t = dmTables().tbl(QStringLiteral("tblParCat"));
    // The cursor is opened here only when it was closed, and only then is it closed again at the
    // end.
    const bool opened = !t.active();
    const QString typed = edCode->text();
    guarded(this, [&] {
        if (opened) t.open();
        // The filter is cleared so the list sees every type, whatever filter a caller had set.
        t.clearFilter();
        if (t.isEmpty()) {
            Dialogs::message(QStringLiteral("Το αρχείο δεν περιέχει εγγραφές"), Icon::Information, this);
        } else {
            TfiViewPar list(this);
            // The list opens on the category chosen here (the frequent documents while none is).
            list.SetGrouping(qMax(1, cbMYF->currentIndex()) - 1);
            // The list opens on the typed code when that code is stored, otherwise on the first
            // type.
            if (!t.findKey({typed})) t.first();
            if (list.Execute()) {
                ShowCurrentParCat();
                startNewVisit(this);  // the type chosen: its fields are visited anew
            } else {
                // After a cancel the cursor goes back to the typed code, or to the first type,
                // with the filter cleared again.
                t.clearFilter();
                if (!t.findKey({typed})) t.first();
                // The list may have deleted the type shown here.
                if (!m_storedCode.isEmpty() && !reference::findDocumentType(dmTables().db(), m_storedCode))
                    prepareNewType(m_storedCode);
            }
        }
    });
    // Restores the cursor's closed state only when this method opened it.
    if (opened) t.close();
}

int TfiParCat::Execute() { return Dialogs::execModal(*this); }

bool TfiParCat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edCode && event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window losing activation to a message or a popup, nor a
        // click on «Έξοδος».
        if (leavesField(static_cast<QFocusEvent*>(event))) edCodeExit();
        // Returning false lets the field still receive its normal focus-out handling.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->modifiers() & Qt::ControlModifier) return false;  // nothing of the window's own keys with Ctrl
    const int key = ke->key();
    const bool isEdit = watched == edCode || watched == edDescr;
    // Return and Enter move to the next control instead of reaching QDialog. In edCode they first
    // resolve the code, so the next field already shows the stored or new type. Down does the same
    // only in the two edits, leaving the lists free to use it for their items.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (isEdit && key == Qt::Key_Down)) {
        if (watched == edCode) edCodeExit();
        focusNextChild();
        return true;
    }
    if (isEdit && key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    // Esc closes without saving from any watched control.
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    // F2 saves from any watched control; btSaveClick runs its own rights and field checks.
    if (key == Qt::Key_F2) {
        btSaveClick();
        return true;
    }
    // Lists take no typed characters.
    if (!isEdit && !ke->text().isEmpty() && ke->text()[0].isPrint() && key != Qt::Key_Space) return true;
    // Everything else passes on to the control, including Space, which toggles the services
    // checkbox.
    return false;
}

}  // namespace vlt
