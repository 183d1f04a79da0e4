/*
 * Runs the special-taxes statement window: two date edits, print and preview buttons sharing one
 * handler through their Tag property, and an exit button. The handler rejects a missing date, then
 * BuildSpecialTaxStatement reads the rows from the tables under a wait cursor, stops on a failure
 * or an empty result, and otherwise keeps the report in LastReport before printing or previewing
 * it. A private event filter gives the buttons Esc, Up and Down, while EntryKeys handles the date
 * edits.
 */
#include "vat/TfiKatastEForoi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "vat/VatStatementReports.h"
#include "vat/VatStatements.h"

namespace vlt::vat {

namespace {

// ButtonsKeyDown: on the buttons Esc closes the window, Up and Down move as in the edits; Enter
// keeps its usual effect.
class EForoiButtonKeys : public QObject {
public:
    explicit EForoiButtonKeys(QDialog* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses are handled; every other event goes to the default filter.
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Any Ctrl combination passes through untouched.
        if (key->modifiers() & Qt::ControlModifier) return false;
        switch (key->key()) {
        case Qt::Key_Escape: m_window->reject(); return true;
        case Qt::Key_Up: moveFocus(*m_window, false); return true;
        case Qt::Key_Down: moveFocus(*m_window, true); return true;
        // Enter and every other key return false, so the button keeps its usual response.
        default: return false;
        }
    }

private:
    QDialog* m_window;
};

}  // namespace

TfiKatastEForoi::TfiKatastEForoi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiKatastEForoi"));
    setWindowTitle(QStringLiteral("Κατάσταση Ελέγχου Ειδικών Φόρων"));
    auto* top = new QVBoxLayout(this);
    const DateRangeRow dates = makeDateRangeRow();
    edStartDate = dates.start;
    edEndDate = dates.end;
    dates.fromLabel->setObjectName(QStringLiteral("Label2"));
    dates.toLabel->setObjectName(QStringLiteral("Label3"));
    top->addLayout(dates.layout);

    btPrintApodosi = makeButton(this, QStringLiteral("btPrintApodosi"), QStringLiteral("Εκτύπωση κατάστασης"));
    btPreviewApodosi = makeButton(this, QStringLiteral("btPreviewApodosi"), QStringLiteral("Προεπισκόπιση κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // The tag is read from the property at click time, so both buttons call btPrintApodosiClick
    // and differ only by 1 or 2.
    btPrintApodosi->setProperty("Tag", 1);
    btPreviewApodosi->setProperty("Tag", 2);
    top->addLayout(buttonRow({btPrintApodosi, btPreviewApodosi, btExit}));
    for (QPushButton* b : {btPrintApodosi, btPreviewApodosi})
        connect(b, &QPushButton::clicked, this, [this, b] { btPrintApodosiClick(b->property("Tag").toInt()); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    auto* keys = new EntryKeys(this, {});
    keys->watch(edStartDate);
    keys->watch(edEndDate);
    auto* buttonKeys = new EForoiButtonKeys(this);
    // One filter object, owned by the dialog, serves all three buttons.
    for (QPushButton* b : {btPrintApodosi, btPreviewApodosi, btExit}) b->installEventFilter(buttonKeys);
}

void TfiKatastEForoi::btPrintApodosiClick(int tag) {
    // Only the first 10 characters of each date string are passed on; an empty start is reported
    // before an empty end.
    const QString start = edStartDate->DateStr().left(10);
    const QString end = edEndDate->DateStr().left(10);
    if (start.isEmpty()) {
        Dialogs::message(noStartDateMessage(), Icon::Warning, this);
        return;
    }
    if (end.isEmpty()) {
        Dialogs::message(noEndDateMessage(), Icon::Warning, this);
        return;
    }
    // Tag 1 prints, any other tag previews.
    BuildSpecialTaxStatement(start, end, tag == 1 ? 1 : 2);
}

void TfiKatastEForoi::BuildSpecialTaxStatement(const QString& start, const QString& end, int mode) {
    QList<QStringList> rows;
    // guarded returns false when the build fails, and the statement then stops without a message
    // here; the wait cursor lasts only while the rows are read.
    const bool built = guarded(this, [&] {
        WaitCursor wait;
        rows = BuildSpecialTaxRows(dmTables(), start, end);
    });
    if (!built) return;
    // An empty period shows the information message and leaves LastReport and HasReport as they
    // were.
    if (rows.isEmpty()) {
        Dialogs::message(noSpecialTaxesMessage(), Icon::Information, this);
        return;
    }
    LastReport = TfiPrnEForoys(rows, start, end);
    HasReport = true;
    // Any mode other than 1 previews.
    printOrPreviewReport(LastReport, mode != 1, this);
}

}  // namespace vlt::vat
