/*
 * Dialogs that edit fixed-width file layout templates, each stored as a named row in the table
 * named by the component. A subclass creates its number edits with numberEdit, and then calls
 * finishLayout. The order of those calls is the order of numbers() and setNumbers, which are
 * paired by position with the column list given to the constructor. Save, pick and delete each
 * open the table inside a guarded call, and ClosedAfter closes it on leaving. Each subclass's test
 * button reads a sample file, asks whether it is DOS text, and shows the field values cut from it.
 */
#include "import/LayoutEditors.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "import/DocumentImport.h"
#include "import/Layouts.h"
#include "import/TemplatePickers.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::import {

namespace {

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Plain text so that sample file content is shown literally, never read as markup.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(260);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

// Builds only the widgets every layout shares; the subclass adds its fields and must call
// finishLayout last.
LayoutEditor::LayoutEditor(QWidget* parent, const QString& component, const QStringList& numberColumns)
    : QDialog(parent), m_component(component), m_columns(numberColumns) {
    setWindowTitle(QStringLiteral("Ορισμός Γραμμογράφησης Αρχείου"));
    edProtypoDescr = new QLineEdit(this);
    edProtypoDescr->setObjectName(QStringLiteral("edProtypoDescr"));
    edTestFile = new QLineEdit(this);
    edTestFile->setObjectName(QStringLiteral("edTestFile"));
    sbGetFile = new QToolButton(this);
    sbGetFile->setObjectName(QStringLiteral("sbGetFile"));
    sbGetFile->setText(QStringLiteral("..."));
    sbGetFile->setFocusPolicy(Qt::NoFocus);
    setPickerOf(sbGetFile, edTestFile);
    btTestData = makeButton(this, QStringLiteral("btTestData"), QStringLiteral("Δοκιμή Τιμών Πεδίων Αρχείου"));
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Προτύπου"));
    btDelProtypo = makeButton(this, QStringLiteral("btDelProtypo"), QStringLiteral("Διαγραφή Προτύπου"));
    btGetProtypo = makeButton(this, QStringLiteral("btGetProtypo"), QStringLiteral("Ευρετήριο Προτύπων"));
    connect(sbGetFile, &QToolButton::clicked, this, &LayoutEditor::sbGetFileClick);
    connect(btTestData, &QPushButton::clicked, this, [this] { btTestDataClick(); });
    connect(btSave, &QPushButton::clicked, this, &LayoutEditor::btSaveClick);
    connect(btDelProtypo, &QPushButton::clicked, this, &LayoutEditor::btDelProtypoClick);
    connect(btGetProtypo, &QPushButton::clicked, this, &LayoutEditor::btGetProtypoClick);
}

// The n-th call's edit carries the n-th column of the constructor's list, both when saving and
// when loading a template.
TEditInt* LayoutEditor::numberEdit(const QString& objectName) {
    auto* e = new TEditInt(this);
    e->setObjectName(objectName);
    e->setMaximumWidth(70);
    m_numbers << e;
    return e;
}

// Must run after every numberEdit call, since it reads m_numbers for the tab order and the key
// handling; edits in withoutKeys stay in the tab order but get no EntryKeys handling.
void LayoutEditor::finishLayout(QWidget* fields, QPushButton* closeButton, const QList<QWidget*>& withoutKeys) {
    auto* name = new QHBoxLayout;
    name->addWidget(caption(QStringLiteral("Πρότυπο Γραμμογράφησης"), this));
    name->addWidget(edProtypoDescr, 1);
    auto* sample = new QHBoxLayout;
    sample->addWidget(caption(QStringLiteral("Δοκιμαστικό Αρχείο :"), this));
    sample->addWidget(edTestFile, 1);
    sample->addWidget(sbGetFile);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(fields);
    layout->addLayout(sample);
    layout->addLayout(buttonRow({btTestData}));
    layout->addLayout(buttonRow({btSave, btDelProtypo, btGetProtypo, closeButton}));

    // `EditsKeyDown`, `EditsKeyPress`: Enter and Down to the next field, Up to the previous one,
    // Esc closes, F2 saves; F3 opens the file dialog or the template list (eventFilter).
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    QList<QWidget*> edits = {edProtypoDescr};
    for (TEditInt* e : m_numbers) edits << e;
    edits << edTestFile;
    // Tab order: the name, the numbers as laid out, the sample file.
    for (qsizetype i = 1; i < edits.size(); ++i) QWidget::setTabOrder(edits[i - 1], edits[i]);
    for (QWidget* w : edits) {
        if (withoutKeys.contains(w)) continue;
        keys->watch(w);
    }
    // Only these two fields get F3, through eventFilter.
    edProtypoDescr->installEventFilter(this);
    edTestFile->installEventFilter(this);
    edProtypoDescr->setFocus();
}

// F3 is consumed on the sample file field or the name field; every other event goes on to QDialog.
bool LayoutEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edTestFile) {
            sbGetFileClick();
            return true;
        }
        if (watched == edProtypoDescr) {
            btGetProtypoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Looked up by the component name on each call, so each handler uses the data module's current
// table object.
Table& LayoutEditor::table() { return dmTables().tbl(m_component); }

QList<int> LayoutEditor::numbers() const {
    QList<int> n;
    for (const TEditInt* e : m_numbers) n << e->Value();
    return n;
}

// Missing values become 0 and extra ones are ignored; for example, setNumbers({}) zeroes every
// edit, as clearEditor relies on.
void LayoutEditor::setNumbers(const QList<int>& n) {
    for (qsizetype i = 0; i < m_numbers.size(); ++i) m_numbers[i]->setValue(i < n.size() ? n[i] : 0);
}

// The sample file path is left as typed.
void LayoutEditor::clearEditor() {
    edProtypoDescr->clear();
    setNumbers({});
    startNewVisit(this);
}

// A cancelled dialog returns an empty name, which leaves the field unchanged.
void LayoutEditor::sbGetFileClick() {
    // The dialog leaves the working directory as it was.
    const QString chosen = Dialogs::openFile(QStringLiteral("Άνοιγμα αρχείου"), QString(), QString(), this);
    if (!chosen.isEmpty()) edTestFile->setText(chosen);
}

// On false a warning has been shown and lines is untouched; the caller simply returns.
bool LayoutEditor::readSample(QList<QByteArray>& lines) {
    const QString file = edTestFile->text();
    if (file.isEmpty()) {
        Dialogs::message(msg::noTestFile(), Icon::Warning, this);
        return false;
    }
    auto read = readLines(file);
    if (!read) {
        Dialogs::message(msg::fileUnreadable(file), Icon::Warning, this);
        return false;
    }
    lines = std::move(*read);
    return true;
}

void LayoutEditor::setValue(QLabel* label, const QString& value) { label->setText(value); }

QString LayoutEditor::storedName(const QString& typed) {
    // The key as the table keeps it (cut to the column's width), so that a long name finds its row.
    return Database::stored(Scope::Company, table().name(), QStringLiteral("ProtypoDescr"), typed).toString();
}

// The empty-name check comes after opening the table, so an empty name still opens and closes it.
// An existing template is replaced only after a Yes, and the saved message appears only when
// writeLayout reports success.
void LayoutEditor::btSaveClick() {
    const QString name = storedName(edProtypoDescr->text());
    guarded(this, [&] {
        Table& t = table();
        ClosedAfter closed(t);
        t.open();
        if (name.isEmpty()) {
            Dialogs::message(msg::noLayoutName(), Icon::Warning, this);
            return;
        }
        if (findLayout(t, name) && Dialogs::ask(msg::overwriteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        if (writeLayout(t, name, m_columns, numbers())) Dialogs::message(msg::saved(), Icon::Information, this);
    });
}

// The picker's choice becomes the table's current row, which is read here before ClosedAfter
// closes the table; a cancelled picker or no row leaves the editor as it was.
void LayoutEditor::btGetProtypoClick() {
    guarded(this, [&] {
        Table& t = table();
        ClosedAfter closed(t);
        t.open();
        TfiSelectProtFile picker(this);
        picker.setDataSource(m_component);
        if (Dialogs::execModal(picker) != QDialog::Accepted || !t.hasRow()) return;
        edProtypoDescr->setText(t.asString(QStringLiteral("ProtypoDescr")));
        setNumbers(layoutNumbers(t, m_columns));
    });
}

// The lookup uses the stored, width-cut form of the name, while the messages show the name as
// typed; remove deletes the row findLayout located.
void LayoutEditor::btDelProtypoClick() {
    const QString name = edProtypoDescr->text();
    guarded(this, [&] {
        Table& t = table();
        ClosedAfter closed(t);
        t.open();
        if (!findLayout(t, storedName(name))) {
            Dialogs::message(msg::notStored(name), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::deleteQuestion(name), Buttons::YesNo, this) != Answer::Yes) return;
        t.remove();
        clearEditor();
    });
}

// ---- Documents layout ------------------------------------------------------------------------------

TfiDefineProtFile::TfiDefineProtFile(QWidget* parent)
    : LayoutEditor(parent, QStringLiteral("tblProtFile"), protFileNumberColumns()) {
    // Fields from fKathari19 on take their caption from layoutFieldCaption, plus today's rate when
    // it could be read.
    setObjectName(QStringLiteral("fiDefineProtFile"));
    // The net amounts are named by their VAT class, with the rate in force today beside them: the
    // import posts each at the rate in force on the document's date.
    static const char* const captions[fKathari19] = {
        "Ημερομηνία :",      "Κωδικός Παραστατικού :", "Αριθμός Παραστατιικού :", "Περιγραφή Παραστατικού :",
        "Συναλλασσόμενος :", "Άλλα Έξοδα :",           "Μη υποκείμενο :"};
    // Stays empty when postingRates throws, and the rate captions then show no rate.
    std::optional<RatesInForce> today;
    try {
        // Today's date as year/month/day with slashes, the form postingRates is given here.
        today = postingRates(dmTables().db(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    } catch (const std::exception&) {
        // Without the rate table the captions go without rates.
    }
    // Created first, so these two are the first two numbers of the template, before the position
    // and length pairs.
    edLinesPerRec = numberEdit(QStringLiteral("edLinesPerRec"));
    edStartStili = numberEdit(QStringLiteral("edStartStili"));
    auto* fields = new QWidget(this);
    auto* gbFile = new QGroupBox(QStringLiteral("Χαρακτηριστικά Αρχείου"), fields);
    auto* f = new QGridLayout(gbFile);
    f->addWidget(caption(QStringLiteral("Πλήθος Γραμμών Εγγραφής :"), gbFile), 0, 0);
    f->addWidget(edLinesPerRec, 0, 1);
    f->addWidget(caption(QStringLiteral("Να επεξεργάζονται ΜΟΝΟ οι γραμμές του αρχείου που αρχίζουν από τη στήλη :"), gbFile),
                 1, 0);
    f->addWidget(edStartStili, 1, 1);
    auto* gbFields = new QGroupBox(QStringLiteral("Ορισμός Πεδίων"), fields);
    auto* g = new QGridLayout(gbFields);
    g->addWidget(caption(QStringLiteral("Θέση"), gbFields), 0, 1);
    g->addWidget(caption(QStringLiteral("Μέγεθος"), gbFields), 0, 2);
    g->addWidget(caption(QStringLiteral("Τιμή Πεδίων 1ης εγγραφής δοκιμαστικού αρχείου"), gbFields), 0, 3);
    // Each field adds its position edit and then its length edit, so the numbers go in pairs in
    // field order.
    for (int i = 0; i < kLayoutFieldCount; ++i) {
        const QString name = layoutFieldName(i);
        // The length fields of the amounts are named with a small k.
        QString lengthName = name;
        // For example, a field named Kathari19 gets the length edit edLengthkathari19, while its
        // position edit stays edThesiKathari19.
        if (lengthName.startsWith(QLatin1String("Kathari"))) lengthName[0] = QLatin1Char('k');
        edThesi << numberEdit(QStringLiteral("edThesi") + name);
        edLength << numberEdit(QStringLiteral("edLength") + lengthName);
        lbValues << valueLabel(QStringLiteral("lb") + name, gbFields);
        QString text;
        if (i < fKathari19) {
            text = QString::fromUtf8(captions[i]);
        } else {
            text = layoutFieldCaption(i);
            if (today) {
                // A rate the reading refuses as stored, as it stands.
                const auto& unread = today->unread[size_t(i - fExoda)];
                text += QStringLiteral(" (") + (unread ? unread->stored.asStored : postingRateText(today->rates[size_t(i - fExoda)])) +
                        QStringLiteral("%)");
            }
            text += QStringLiteral(" :");
        }
        g->addWidget(caption(text, gbFields), i + 1, 0);
        g->addWidget(edThesi.last(), i + 1, 1);
        g->addWidget(edLength.last(), i + 1, 2);
        g->addWidget(lbValues.last(), i + 1, 3);
    }
    auto* v = new QVBoxLayout(fields);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(gbFile);
    v->addWidget(gbFields);
    // Closes the dialog. edStartStili is left out of the entry keys.
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Κλείσιμο"));
    connect(Button2, &QPushButton::clicked, this, &TfiDefineProtFile::Button2Click);
    setClosesWindow(Button2);
    finishLayout(fields, Button2, {edStartStili});
}

// Every sample line is converted with the one DOS answer. The layout is built from all the number
// edits in their saved order, and the whole file is tested against it.
void TfiDefineProtFile::btTestDataClick() {
    QList<QByteArray> bytes;
    if (!readSample(bytes)) return;
    const bool dos = Dialogs::ask(msg::dosQuestion(), Buttons::YesNo, this) == Answer::Yes;
    QStringList lines;
    lines.reserve(bytes.size());
    for (const QByteArray& b : bytes) lines << lineText(b, dos);
    ProtypoFileRec layout;
    QList<int> n;
    for (const TEditInt* e : numberEdits()) n << e->Value();
    layout.setNumbers(n);
    const LayoutTest test = testLayout(layout, lines);
    for (int f = 0; f < kLayoutFieldCount; ++f)
        if (!test.values[size_t(f)].isNull()) setValue(lbValues[f], test.values[size_t(f)]);
    // Shown when the test found no line that it takes for a document.
    if (test.noDocumentLine) Dialogs::message(msg::noDocumentLine(), Icon::Warning, this);
}

// ---- Items layout ------------------------------------------------------------------------------

TfiDefineEidhProtFile::TfiDefineEidhProtFile(QWidget* parent)
    : LayoutEditor(parent, QStringLiteral("tblEidProtF"), eidProtFNumberColumns()) {
    // Five numbers in this order: heading lines to skip, then the code's position and length, then
    // the description's.
    setObjectName(QStringLiteral("fiDefineEidhProtFile"));
    edLinesPerRec = numberEdit(QStringLiteral("edLinesPerRec"));
    edThesiCode = numberEdit(QStringLiteral("edThesiCode"));
    edLengthCode = numberEdit(QStringLiteral("edLengthCode"));
    edThesiDescr = numberEdit(QStringLiteral("edThesiDescr"));
    edLengthDescr = numberEdit(QStringLiteral("edLengthDescr"));
    auto* gbFields = new QGroupBox(QStringLiteral("Ορισμός Πεδίων"), this);
    // lbDate shows the code's value and lbParCode the description's, as laid out below.
    lbDate = valueLabel(QStringLiteral("lbDate"), gbFields);
    lbParCode = valueLabel(QStringLiteral("lbParCode"), gbFields);
    auto* g = new QGridLayout(gbFields);
    g->addWidget(caption(QStringLiteral("Παράλειψη Γραμμών Αρχής :"), gbFields), 0, 0);
    g->addWidget(edLinesPerRec, 0, 1);
    g->addWidget(caption(QStringLiteral("Θέση"), gbFields), 1, 1);
    g->addWidget(caption(QStringLiteral("Μέγεθος"), gbFields), 1, 2);
    g->addWidget(caption(QStringLiteral("Τιμή Πεδίων 1ης εγγραφής δοκιμαστικού αρχείου"), gbFields), 1, 3);
    g->addWidget(caption(QStringLiteral("Κωδικός Είδους :"), gbFields), 2, 0);
    g->addWidget(edThesiCode, 2, 1);
    g->addWidget(edLengthCode, 2, 2);
    g->addWidget(lbDate, 2, 3);
    g->addWidget(caption(QStringLiteral("Περιγραφή Είδους :"), gbFields), 3, 0);
    g->addWidget(edThesiDescr, 3, 1);
    g->addWidget(edLengthDescr, 3, 2);
    g->addWidget(lbParCode, 3, 3);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    connect(btExit, &QPushButton::clicked, this, &TfiDefineEidhProtFile::btExitClick);
    setClosesWindow(btExit);
    // No edit is left out of the entry keys here.
    finishLayout(gbFields, btExit);
}

// For example, a heading count of 3 shows the fourth line, a negative count shows the first, and a
// count of 5 on a four-line file shows empty values.
void TfiDefineEidhProtFile::btTestDataClick() {
    QList<QByteArray> bytes;
    if (!readSample(bytes)) return;
    // The line after the heading lines (an empty one when the file ends sooner).
    const qsizetype at = qMax(0, edLinesPerRec->Value());
    const QByteArray first = at < bytes.size() ? bytes[at] : QByteArray();
    const bool dos = Dialogs::ask(msg::dosQuestion(), Buttons::YesNo, this) == Answer::Yes;
    const QString line = lineText(first, dos);
    setValue(lbDate, fieldValue(line, edThesiCode->Value(), edLengthCode->Value()));
    setValue(lbParCode, fieldValue(line, edThesiDescr->Value(), edLengthDescr->Value()));
}

}  // namespace vlt::import
