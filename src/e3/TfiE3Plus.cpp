/*
 * Edits the rows of one E3 auxiliary table and picks which tables a portal transfer sends.
 * TfiE3Plus reads the rows of table PinaxNo from the AuxTableFile and shows them in a grid whose
 * columns come from auxGridColumns. It opens TfiE3PlusDet for a new or a changed row, and reloads
 * the grid after each editor closes or a row is removed. TfiE3PlusDet builds one tab of fields per
 * table from the auxFields list, shows only its own table's tab, fills it from the row when
 * changing, and turns the fields back into a row that is checked and saved. The column numbers
 * shared by both lists (1..8 ColStr, 9 ColNum1, 10 ColInt1) tie each grid column and each field to
 * the same part of an AuxRow, while TfiE3ExtraPinakes only marks entries of the caller's selection
 * array.
 */
#include "e3/TfiE3Plus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/Common.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListPickers.h"

namespace vlt::e3 {

namespace {

// A grid column: head, the row column (1..8 ColStrN, 9 ColNum1, 10 ColInt1), width (0: default).
struct AuxGridColumn {
    const char* head;
    int column;
    int width;
};

// Returns a table's grid columns in their shown order; an unknown table gets none, which leaves
// the grid with no columns. Grid order need not follow row order: in table 38 the Int column 10
// sits third, before the number column 9.
QList<AuxGridColumn> auxGridColumns(int table) {
    switch (table) {
    case 37: return {{"Χώρα", 1, 220}, {"Α.Φ.Μ.", 2, 100}, {"Επωνυμία", 3, 220}, {"Ποσοστό", 9, 100}};
    case 38:
        return {{"Α.Φ.Μ.", 1, 70}, {"Μέτοχοι", 2, 220}, {"Αρ. Μετοχών", 10, 70}, {"Ποσοστό", 9, 80}, {"Είδος Μετοχών", 3, 220}};
    case 39: return {{"Ονομασία ιστοσελίδας", 1, 0}};
    case 40:
        return {{"Επωνυμία Παρόχων", 1, 220}, {"Αριθμός λογαριασμού ****(4ψηφία)", 2, 220},
                {"Σειριακός αριθμός συνδεδεμένου POS", 3, 220}};
    case 41:
        return {{"Αριθμός - Ημερ. Σύμβασης Απόκτησης", 1, 220}, {"Σειριακός Αριθμός Τερματικού", 2, 220},
                {"Επωνυμία - Α.Φ.Μ. Εκκαθαριστών", 3, 220}};
    case 42: return {{"Διευθύνσεις αλληλογραφίας", 1, 220}};
    case 45: return {{"Χώρα", 1, 200}, {"Α.Φ.Μ.", 2, 80}, {"Επωνυμία", 3, 220}, {"Url", 4, 170}};
    case 60:
        return {{"Διεύθ. Εγκατ/σης", 1, 130}, {"Παροχή ΔΕΗ", 2, 80},   {"Χαρακτ. Εγκατ/σης", 3, 130},
                {"Μίσθωση Από", 4, 80},       {"Μίσθωση Εώς", 5, 80},  {"Ονομ/νυμο Εκμ/τή", 6, 200},
                {"ΑΦΜ Εκμ/τή", 7, 80},        {"Δωρεάν Παραχ.", 8, 80}, {"Ποσό", 9, 50}};
    default: return {};
    }
}

// Maps a column number to one cell's text: 1..8 read ColStr[column - 1] (column 3 gives ColStr[2])
// and 10 shows ColInt1. Any other column shows ColNum1, passing 0 for table 37, whose percentage
// is entered as an integer, and 2 for the rest.
QString auxCellText(const AuxRow& r, int table, int column) {
    if (column <= 8) return r.ColStr[column - 1];
    if (column == 10) return shownAuxInt1(r);
    return shownAuxNum1(r, table == 37 ? 0 : 2);
}

// Each kind picks the widget the row editor builds, how ShowAuxRowEditor fills it and how
// rowFromFields reads it back.
enum class AuxKind { Text, ReadOnlyText, Afm, Int, Dec, Date, List };

// One field of the row editor: its table, its object name (unique across tables, and the key of
// m_fields), its form label, its kind, the row column it reads and writes, and for List the combo
// box entries.
struct AuxField {
    int table;
    const char* name;
    const char* label;
    AuxKind kind;
    int column;  // 1..8 ColStrN, 9 ColNum1, 10 ColInt1
    QStringList entries = {};
};

// Built once, on first call. Within a table the list order is the order of the form rows. Table 23
// has no entries, so its tab stays empty.
const QList<AuxField>& auxFields() {
    static const QList<AuxField> f = {
        {37, "edStr1_037", "Χώρα :", AuxKind::ReadOnlyText, 1},
        {37, "edStr2_037", "Α.Φ.Μ. :", AuxKind::Afm, 2},
        {37, "edStr3_037", "Επωνυμία :", AuxKind::Text, 3},
        {37, "edNum1_037", "Ποσοστό :", AuxKind::Int, 9},
        {38, "edStr1_038", "Α.Φ.Μ. :", AuxKind::Afm, 1},
        {38, "edStr2_038", "Μέτοχος :", AuxKind::Text, 2},
        {38, "edInt1_038", "Αρ. Μετοχών :", AuxKind::Int, 10},
        {38, "edNum1_038", "Ποσοστό :", AuxKind::Dec, 9},
        {38, "edStr3_038", "Είδος Μετοχών :", AuxKind::List, 3, {QStringLiteral("Ονομαστικές"), QStringLiteral("Ανώνυμες")}},
        {39, "edStr1_039", "Ονομασία Ιστοσελίδας  :", AuxKind::Text, 1},
        // The provider of 040 is typed.
        {40, "edStr1_040", "Επωνυμία Παρόχου :", AuxKind::Text, 1},
        {40, "edStr2_040", "Αριθμός λογαριασμού Πληρωμών (IBAN) :", AuxKind::Text, 2},
        {40, "edStr3_040", "Σειριακός αριθμός συνδεδεμένου POS :", AuxKind::Text, 3},
        {41, "edStr1_041", "Αριθμός - Ημερ. Σύμβασης Απόκτησης :", AuxKind::Text, 1},
        {41, "edStr2_041", "Σειριακός Αριθμός Τερματικού :", AuxKind::Text, 2},
        {41, "edStr3_041", "Επωνυμία - Α.Φ.Μ. Εκκαθαριστού :", AuxKind::Text, 3},
        {42, "edStr1_042", "Διεύθυνση αλληλογραφίας  :", AuxKind::Text, 1},
        {45, "edStr1_045", "Χώρα :", AuxKind::ReadOnlyText, 1},
        {45, "edStr2_045", "Α.Φ.Μ. :", AuxKind::Afm, 2},
        {45, "edStr3_045", "Επωνυμία :", AuxKind::Text, 3},
        {45, "edStr4_045", "Url :", AuxKind::Text, 4},
        {60, "edStr1_060", "Διεύθυνση Εγκατάστασης :", AuxKind::Text, 1},
        {60, "edStr2_060", "Αρ. Παροχής Ρεύματος :", AuxKind::Text, 2},
        {60, "edStr3_060", "Χαρακτ. Εγκατάστασης :", AuxKind::Text, 3},
        {60, "edStr4_060", "Περίοδος Μίσθωσης : Από : ", AuxKind::Date, 4},
        {60, "edStr5_060", "Έως : ", AuxKind::Date, 5},
        {60, "edStr6_060", "Ονομ/νυμο Εκμισθωτή :", AuxKind::Text, 6},
        {60, "edStr7_060", "Α.Φ.Μ. Εκμισθωτή :", AuxKind::Afm, 7},
        {60, "edStr8_060", "Δωρεάν Παραχώρηση :", AuxKind::List, 8, {QStringLiteral("ΟΧΙ"), QStringLiteral("ΝΑΙ")}},
        {60, "edNum1_060", "Ποσό :", AuxKind::Dec, 9},
    };
    return f;
}

// Tab caption of the row editor; any table not listed, such as 23, falls to the last caption.
QString auxTabCaption(int table) {
    switch (table) {
    case 37: return QStringLiteral("Πίν. 037");
    case 38: return QStringLiteral("Πίν. 038");
    case 39: return QStringLiteral("Πίν. 039");
    case 40: return QStringLiteral("Πίν. 040");
    case 41: return QStringLiteral("Πιν. 041");
    case 42: return QStringLiteral("Πιν. 042");
    case 45: return QStringLiteral("Πιν. 045");
    case 60: return QStringLiteral("Πιν. Ενοικίων");
    default: return QStringLiteral("Πιν. 023");
    }
}

}  // namespace

// ---- The grid.

TfiE3Plus::TfiE3Plus(AuxTableFile& file, int pinaxNo, QWidget* parent) : QDialog(parent), PinaxNo(pinaxNo), m_file(file) {
    setObjectName(QStringLiteral("fiE3Plus"));
    setWindowTitle(QStringLiteral("Διαχείριση Πρόσθετων Πινάκων Εντύπου Ε3"));
    resize(800, 450);
    auto* layout = new QVBoxLayout(this);
    gbPinaxE3Plus = new QGroupBox(this);
    gbPinaxE3Plus->setObjectName(QStringLiteral("gbPinaxE3Plus"));
    auto* gl = new QVBoxLayout(gbPinaxE3Plus);
    // Row 0 is a fixed header row, so entry i of m_rows shows at grid row i + 1; the change and
    // delete buttons take that offset off again.
    dbgPlusDetails = new StringGrid(gbPinaxE3Plus);
    dbgPlusDetails->setObjectName(QStringLiteral("dbgPlusDetails"));
    dbgPlusDetails->setFixedRows(1);
    dbgPlusDetails->setRowSelect(true);
    gl->addWidget(dbgPlusDetails);
    layout->addWidget(gbPinaxE3Plus, 1);
    btInsertRec = makeButton(this, QStringLiteral("btInsertRec"), QStringLiteral("Νέα Εγγραφή"));
    btModifyRec = makeButton(this, QStringLiteral("btModifyRec"), QStringLiteral("Μεταβολή Εγγραφής"));
    btDeteleRec = makeButton(this, QStringLiteral("btDeteleRec"), QStringLiteral("Διαγραφή Εγγραφής"));
    btPrintRecs = makeButton(this, QStringLiteral("btPrintRecs"), QStringLiteral("Κλείσιμο Παραθύρου"));
    connect(btInsertRec, &QPushButton::clicked, this, [this] { btInsertRecClick(); });
    connect(btModifyRec, &QPushButton::clicked, this, [this] { btModifyRecClick(); });
    connect(btDeteleRec, &QPushButton::clicked, this, [this] { btDeteleRecClick(); });
    connect(btPrintRecs, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on the grid works as the change button.
    connect(dbgPlusDetails, &GridView::doubleClicked, this, [this] { btModifyRecClick(); });
    layout->addLayout(buttonRow({btInsertRec, btModifyRec, btDeteleRec, btPrintRecs}));
    // The columns must exist before reload fills cells by column index.
    SetupAuxTableGrid();
    reload();
}

void TfiE3Plus::SetupAuxTableGrid() {
    gbPinaxE3Plus->setTitle(auxTableTitle(PinaxNo));
    const QList<AuxGridColumn> cols = auxGridColumns(PinaxNo);
    dbgPlusDetails->setColCount(int(cols.size()));
    // Only the header row exists until reload; setCell takes the column first, then the row.
    dbgPlusDetails->setRowCount(1);
    for (int c = 0; c < cols.size(); ++c) {
        dbgPlusDetails->setCell(c, 0, QString::fromUtf8(cols[c].head));
        // A width of 0 keeps the grid's default width.
        if (cols[c].width > 0) dbgPlusDetails->setColWidth(c, cols[c].width);
    }
    // Table 60 has nine columns, so its window is widened.
    if (PinaxNo == 60) resize(1000, height());
}

void TfiE3Plus::reload() {
    // m_rows is the list the buttons index into; it and the grid rows are rebuilt together in one
    // pass, so their positions stay in step.
    m_rows = m_file.rows(PinaxNo);
    const QList<AuxGridColumn> cols = auxGridColumns(PinaxNo);
    std::vector<QStringList> cells;
    for (const AuxRow& r : m_rows) {
        QStringList line;
        // Each cell follows the grid column's row column, not its position in the grid.
        for (const AuxGridColumn& c : cols) line << auxCellText(r, PinaxNo, c.column);
        cells.push_back(line);
    }
    dbgPlusDetails->setRows(std::move(cells));
}

void TfiE3Plus::btInsertRecClick() {
    // A fresh row carries only the table number; edit mode 1 makes the editor start with empty
    // fields and write the row as new.
    AuxRow row;
    row.PinaxNum = PinaxNo;
    TfiE3PlusDet editor(m_file, PinaxNo, 1, row, this);
    editor.setWindowTitle(gbPinaxE3Plus->title());
    editor.ShowAuxRowEditor();
    Dialogs::execModal(editor);
    // Reloaded whether the editor saved or was closed, so the grid matches the file either way.
    reload();
}

void TfiE3Plus::btModifyRecClick() {
    // An empty list returns early, also because std::clamp needs its upper bound (here size - 1 =
    // -1) to be no lower than its lower bound.
    if (m_rows.isEmpty()) return;
    // Takes off the header row and clamps. With the header selected (row 0) the first row is
    // edited, and a row past the end gives the last one.
    const int current = std::clamp(dbgPlusDetails->row() - 1, 0, int(m_rows.size()) - 1);
    TfiE3PlusDet editor(m_file, PinaxNo, 2, m_rows[current], this);
    editor.setWindowTitle(gbPinaxE3Plus->title());
    editor.ShowAuxRowEditor();
    Dialogs::execModal(editor);
    reload();
}

void TfiE3Plus::btDeteleRecClick() {
    if (m_rows.isEmpty()) return;
    const int current = std::clamp(dbgPlusDetails->row() - 1, 0, int(m_rows.size()) - 1);
    // Nothing is removed unless the answer is Yes.
    if (Dialogs::ask(auxRowDeleteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    // The row is removed by its rowId, not by its grid position.
    guarded(this, [&] { m_file.remove(m_rows[current].rowId); });
    reload();
}

// ---- The row editor.

TfiE3PlusDet::TfiE3PlusDet(AuxTableFile& file, int pinaxNo, int editMode, const AuxRow& row, QWidget* parent)
    : QDialog(parent), PinaxNo(pinaxNo), EditMode(editMode), m_file(file), m_row(row) {
    setObjectName(QStringLiteral("fiE3PlusDet"));
    auto* layout = new QVBoxLayout(this);
    pgE3PlusTabs = new QTabWidget(this);
    pgE3PlusTabs->setObjectName(QStringLiteral("pgE3PlusTabs"));
    layout->addWidget(pgE3PlusTabs, 1);
    // Every table gets a tab, 23 included with no fields. The Tag property carries the table
    // number that ShowAuxRowEditor matches against PinaxNo.
    for (int table : {37, 38, 39, 40, 41, 42, 45, 60, 23}) {
        auto* tab = new QWidget(pgE3PlusTabs);
        // Tab names are padded to three digits: 37 becomes tb037.
        tab->setObjectName(QStringLiteral("tb%1").arg(table, 3, 10, QLatin1Char('0')));
        tab->setProperty("Tag", table);
        auto* form = new QFormLayout(tab);
        for (const AuxField& f : auxFields()) {
            if (f.table != table) continue;
            QWidget* w = nullptr;
            switch (f.kind) {
            case AuxKind::Text:
            case AuxKind::ReadOnlyText: {
                auto* e = new QLineEdit(tab);
                // Text fields take at most 40 characters, AFM fields at most 12.
                e->setMaxLength(40);
                e->setReadOnly(f.kind == AuxKind::ReadOnlyText);
                w = e;
                break;
            }
            case AuxKind::Afm: {
                auto* e = new TEditAFM(tab);
                e->setMaxLength(12);
                w = e;
                break;
            }
            case AuxKind::Int: w = new TEditInt(tab); break;
            case AuxKind::Dec: w = new TEditFloat(tab); break;
            case AuxKind::Date: w = new TMaskEditDate(tab); break;
            case AuxKind::List: w = makeList(QString::fromLatin1(f.name), f.entries, tab); break;
            }
            // The name set here is the key of m_fields, so field() and the fill and read loops
            // find the widget by the name in auxFields.
            w->setObjectName(QString::fromLatin1(f.name));
            // edNum1_037 is the only field left out of eventFilter's key handling.
            if (QLatin1String(f.name) != QLatin1String("edNum1_037")) w->installEventFilter(this);
            m_fields.insert(w->objectName(), w);
            if (f.kind == AuxKind::ReadOnlyText) {
                // The country: chosen from the list of countries, kept as its name with the
                // two-letter code in parentheses.
                auto* line = new QHBoxLayout;
                line->addWidget(w);
                auto* pick = new QToolButton(tab);
                pick->setObjectName(table == 37 ? QStringLiteral("sbCountries") : QStringLiteral("sbCountriesURL"));
                pick->setToolTip(QStringLiteral("Κατάλογος Χωρών"));
                pick->setText(QStringLiteral("..."));
                // The static_cast holds because ReadOnlyText fields are always built as QLineEdit
                // above.
                auto* edit = static_cast<QLineEdit*>(w);
                setPickerOf(pick, edit, true);
                connect(pick, &QToolButton::clicked, this, [this, edit] {
                    QString code, descr;
                    // A cancelled pick leaves the text as it was. A chosen one is stored as
                    // description, a space and the code in parentheses.
                    if (lists::pickCountry(this, code, descr)) edit->setText(descr + QStringLiteral(" (") + code + QLatin1Char(')'));
                });
                line->addWidget(pick);
                form->addRow(QString::fromUtf8(f.label), line);
            } else {
                form->addRow(QString::fromUtf8(f.label), w);
            }
        }
        if (table == 40) {
            auto* warn = new QLabel(QStringLiteral("ΠΡΟΣΟΧΗ στην ορθή συμπλήρωση του λογαριασμού IBAN"), tab);
            warn->setStyleSheet(QStringLiteral("color: red"));
            form->addRow(warn);
        }
        pgE3PlusTabs->addTab(tab, auxTabCaption(table));
    }
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Καταχώριση δεδομένων"));
    btClose = makeButton(this, QStringLiteral("btClose"), QStringLiteral("Έξοδος"));
    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btClose);
    layout->addLayout(buttonRow({btSave, btClose}));
}

// Hides every tab but the one tagged with PinaxNo and makes that one current.
void TfiE3PlusDet::ShowAuxRowEditor() {
    for (int i = 0; i < pgE3PlusTabs->count(); ++i) {
        const bool shown = pgE3PlusTabs->widget(i)->property("Tag").toInt() == PinaxNo;
        pgE3PlusTabs->setTabVisible(i, shown);
        if (shown) pgE3PlusTabs->setCurrentIndex(i);
    }
    // The Δωρεάν Παραχώρηση list is set to its first entry before any row values are applied.
    if (auto* list = qobject_cast<QComboBox*>(m_fields.value(QStringLiteral("edStr8_060")))) list->setCurrentIndex(0);
    // A new row (mode 1) keeps empty fields.
    if (EditMode != 2) return;
    for (const AuxField& f : auxFields()) {
        if (f.table != PinaxNo) continue;
        QWidget* w = m_fields.value(QString::fromLatin1(f.name));
        // Only columns 1..8 carry text; the number fields take their values from the row below.
        const QString text = f.column <= 8 ? m_row.ColStr[f.column - 1] : QString();
        switch (f.kind) {
        case AuxKind::Text:
        case AuxKind::ReadOnlyText:
        case AuxKind::Afm: static_cast<QLineEdit*>(w)->setText(text); break;
        case AuxKind::Int:
            // An Int field in column 10 shows ColInt1. The one in column 9, the percentage of
            // table 37, shows ColNum1.
            static_cast<TEditInt*>(w)->setStored(f.column == 10 ? auxInt1(m_row) : auxNum1(m_row));
            break;
        case AuxKind::Dec: static_cast<TEditFloat*>(w)->setStored(auxNum1(m_row)); break;
        case AuxKind::Date: static_cast<TMaskEditDate*>(w)->setShownDate(text); break;  // as it stands
        case AuxKind::List: static_cast<QComboBox*>(w)->setCurrentText(text); break;
        }
    }
}

namespace {

// Takes a typed number as ColNum1 and drops ColNum1Stored, so the typed value replaces whatever
// stored form the row carried.
void takeNum1(AuxRow& r, double typed) {
    r.ColNum1 = typed;
    r.ColNum1Stored.reset();
}

// Same as takeNum1, for ColInt1 and ColInt1Stored.
void takeInt1(AuxRow& r, int typed) {
    r.ColInt1 = typed;
    r.ColInt1Stored.reset();
}

}  // namespace

AuxRow TfiE3PlusDet::rowFromFields() const {
    // Starts from the row given to the editor, so rowId and any column without a field keep their
    // values.
    AuxRow r = m_row;
    r.PinaxNum = PinaxNo;
    for (const AuxField& f : auxFields()) {
        if (f.table != PinaxNo) continue;
        QWidget* w = m_fields.value(QString::fromLatin1(f.name));
        QString text;
        switch (f.kind) {
        case AuxKind::Text:
        case AuxKind::ReadOnlyText:
        // Typed text is trimmed at both ends before it is stored.
        case AuxKind::Afm: text = static_cast<QLineEdit*>(w)->text().trimmed(); break;
        case AuxKind::Int:
            if (static_cast<TEditInt*>(w)->keepsStored())
                break;  // written back as stored
            if (f.column == 10)
                takeInt1(r, static_cast<TEditInt*>(w)->Value());
            else
                takeNum1(r, static_cast<TEditInt*>(w)->Value());
            break;
        case AuxKind::Dec:
            // Left alone, a stored value the reading refuses is written back as stored.
            if (!static_cast<TEditFloat*>(w)->keepsStored()) takeNum1(r, static_cast<TEditFloat*>(w)->Value());
            break;
        case AuxKind::Date: text = static_cast<TMaskEditDate*>(w)->shownDateToKeep(); break;
        case AuxKind::List: text = static_cast<QComboBox*>(w)->currentText(); break;
        }
        // Int and Dec fields leave text empty but never reach this write, since their columns are
        // 9 and 10.
        if (f.column <= 8) r.ColStr[f.column - 1] = text;
    }
    return r;
}

void TfiE3PlusDet::btSaveClick() {
    // The field being typed in is left first: a value it refuses saves nothing.
    if (!leaveTypingField()) return;
    // The percentage of 037 is checked to be given: one the reading refuses is typed again.
    if (auto* percent = qobject_cast<TEditInt*>(m_fields.value(QStringLiteral("edNum1_037")));
        PinaxNo == 37 && percent && percent->refuseStored(auxNum1Name(37)))
        return;
    // Reached only after the typing field and the 037 percentage pass; every failing step above
    // keeps the editor open.
    AuxRow r = rowFromFields();
    // An empty refusal means the row passes the checks. Otherwise its text is shown as a warning
    // and nothing is written.
    const QString refusal = auxRowRefusal(r);
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, this);
        return;
    }
    // A new row is always written with rowId 0, whatever the row given to the editor held.
    if (EditMode == 1) r.rowId = 0;
    // The editor closes with OK only when guarded reports the write went through; otherwise it
    // stays open.
    if (guarded(this, [&] { m_file.save(r); })) accept();
}

bool TfiE3PlusDet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool list = qobject_cast<QComboBox*>(watched) != nullptr;
        // Focus moves by key are tried first for every watched field.
        if (moveFocusByKey(*this, *k)) return true;
        // The lists take no typed keys.
        if (list && !k->text().isEmpty()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The choice of tables for the portal.

TfiE3ExtraPinakes::TfiE3ExtraPinakes(std::array<int, 18>& selected, QWidget* parent) : QDialog(parent), m_selected(selected) {
    setObjectName(QStringLiteral("fiE3ExtraPinakes"));
    setWindowTitle(QStringLiteral("Επιλογή Πινάκων Ε3 προς μεταφορά στο Taxis"));
    auto* layout = new QVBoxLayout(this);
    auto* available = new QGroupBox(QStringLiteral("Διαθέσιμοι Πίνακες προς μεταφορά στο Taxis"), this);
    auto* al = new QVBoxLayout(available);
    // Entry i of this table becomes boxes[i + 1]. Entries with shown false (the POS table and the
    // codes from 102 on) are built with their boxes but hidden.
    static const struct {
        const char* name;
        const char* caption;
        bool shown;
    } boxesSpec[17] = {
        {"cbCode037", "Κωδ. 037. Συνδεδεμένες Επιχειρήσεις (αρ. 2 ν. 4172/2013) ημεδαπής/αλλοδαπής", true},
        {"cbCode038", "Κωδ. 038. Στοιχεία Μετόχων Ανωνύμων Εταιριών Μη Εισηγμένων", true},
        {"cbCode039", "Κωδ. 039. Ενεργές Ιστοσελίδες Επιχείρησης", true},
        {"cbCode040", "Κωδ. 040. Ενεργοί Επαγγελματικοί Λογαριασμοί Επιχείρησης", true},
        {"cbCode041", "Κωδ. 041. Ενεργά Τερματικά POS", false},
        {"cbCode042", "Κωδ. 042. Ενεργές Ηλεκτρονικές Διευθ. Αλληλογραφίας Επιχείρησης", true},
        {"cbCode045", "Κωδ. 045. Στοιχεία Συνεργαζόμενων Ηλεκτρονικών Πλατφορμών", true},
        {"cbCode060", "ΣΥΝΟΛΟ ΕΝΟΙΚΙΩΝ ΠΟΥ ΚΑΤΑΒΛΗΘΗΚΑΝ", true},
        {"cbCode102", "Κωδ. 102. Αγορές εμπορευμάτων χρήσης (καθαρό ποσό)", false},
        {"cbCode202", "Κωδ. 202. Αγορές πρώτων υλών και υλικών χρήσης (καθαρό ποσό)", false},
        {"cbCode313", "Κωδ. 313. Αγορές ζώων - φυτών (καθαρό ποσό)", false},
        {"cbCode706", "Κωδ. 706 714. Διαφορές από ετεροχρονισμό εσόδων", false},
        {"cbCode707", "Κωδ. 707 715. Διαφορές από ετεροχρονισμό εξόδων", false},
        {"cbCode161", "Κωδ. 161 261 361 461. Πωλήσεις αγαθών και υπηρεσιών", false},
        {"cbCode181", "Κωδ. 181 281 381 481. Παροχές σε εργαζόμενους", false},
        {"cbCode185", "Κωδ. 185 285 385 485. Διάφορα λειτουργικά έξοδα", false},
        {"cbCode198", "Κωδ. 198 298 398 498. Λοιπά Πληροφοριακά Στοιχεία", false},
    };
    auto* head1 = new QLabel(QStringLiteral(" ΠΙΝΑΚΑΣ Γ'1.  ΣΥΝΟΛΟ ΕΝΟΙΚΙΩΝ ΠΟΥ ΚΑΤΑΒΛΗΘΗΚΑΝ"), available);
    auto* head2 = new QLabel(QStringLiteral("ΠΙΝΑΚΑΣ Β. ΠΛΗΡΟΦΟΡΙΑΚΑ ΣΤΟΙΧΕΙΑ ΕΠΙΧΕΙΡΗΣΗΣ"), available);
    // The heading of the information tables comes first; the rent heading goes in just before
    // entry 7, cbCode060.
    al->addWidget(head2);
    for (int i = 0; i < 17; ++i) {
        if (i == 7) al->addWidget(head1);
        auto* panel = new QWidget(available);
        // The panel name swaps the cb prefix: cbCode037 gives pnCode037.
        panel->setObjectName(QStringLiteral("pn") + QString::fromLatin1(boxesSpec[i].name).mid(2));
        auto* pl = new QHBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        auto* cb = new QCheckBox(QString::fromUtf8(boxesSpec[i].caption), panel);
        cb->setObjectName(QString::fromLatin1(boxesSpec[i].name));
        pl->addWidget(cb);
        panel->setVisible(boxesSpec[i].shown);
        al->addWidget(panel);
        boxes[size_t(i + 1)] = cb;
    }
    lbYpomnima1 = new QLabel(QStringLiteral("Με κόκκινο εμφανίζονται οι Πίνακες των οποίων τα δεδομένα δεν μεταφέρθηκαν στο TaxisNet"), available);
    lbYpomnima1->setObjectName(QStringLiteral("lbYpomnima1"));
    lbYpomnima1->hide();
    lbYpomnima2 = new QLabel(QStringLiteral("Εκτελέστε την ίδια διαδικασία ξεχωριστά για κάθε έναν Πίνακα με κόκκινο χρωματισμό "), available);
    lbYpomnima2->setObjectName(QStringLiteral("lbYpomnima2"));
    lbYpomnima2->hide();
    al->addWidget(lbYpomnima1);
    al->addWidget(lbYpomnima2);
    layout->addWidget(available);
    auto* how = new QGroupBox(QStringLiteral("Τρόπος Μεταφοράς των Δεδομένων των Πινάκων στο Taxis"), this);
    auto* hl = new QVBoxLayout(how);
    cbSendWithDel = new QCheckBox(QStringLiteral("Μεταφορά Δεδομένων με ταυτόχρονη Διαγραφή των Προηγούμενων Στοιχείων"), how);
    cbSendWithDel->setObjectName(QStringLiteral("cbSendWithDel"));
    // Checked by default. As boxes[0] it fills the first entry of the selection.
    cbSendWithDel->setChecked(true);
    cbSendWithDel->setStyleSheet(QStringLiteral("color: red"));
    boxes[0] = cbSendWithDel;
    hl->addWidget(cbSendWithDel);
    layout->addWidget(how);
    btSendToTaxis = makeButton(this, QStringLiteral("btSendToTaxis"), QStringLiteral("Αποστολή στο Taxis"));
    btCancel = makeButton(this, QStringLiteral("btCancel"), QStringLiteral("Κλείσιμο"));
    connect(btSendToTaxis, &QPushButton::clicked, this, [this] { btSendToTaxisClick(); });
    // Closing gives result 0 (Rejected) and leaves the selection untouched.
    connect(btCancel, &QPushButton::clicked, this, [this] { done(0); });
    setClosesWindow(btCancel);
    layout->addLayout(buttonRow({btSendToTaxis, btCancel}));
}

void TfiE3ExtraPinakes::btSendToTaxisClick() {
    // Only checked boxes set their entry to 1; unchecked ones keep what the array already held.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked()) m_selected[i] = 1;
    done(QDialog::Accepted);
}

}  // namespace vlt::e3
