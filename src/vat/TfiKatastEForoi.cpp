#include "vat/TfiKatastEForoi.h"

#include <QEvent>
#include <QGridLayout>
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
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) return false;
        switch (key->key()) {
        case Qt::Key_Escape: m_window->reject(); return true;
        case Qt::Key_Up: moveFocus(*m_window, false); return true;
        case Qt::Key_Down: moveFocus(*m_window, true); return true;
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
    auto* grid = new QGridLayout;
    edStartDate = new TMaskEditDate;
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate;
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    auto* label2 = new QLabel(QStringLiteral("Να περιληφθούν κινήσεις από :"));
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label3 = new QLabel(QStringLiteral("Έως :"));
    label3->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(label2, 0, 0);
    grid->addWidget(edStartDate, 0, 1);
    grid->addWidget(label3, 0, 2);
    grid->addWidget(edEndDate, 0, 3);
    top->addLayout(grid);

    btPrintApodosi = makeButton(this, QStringLiteral("btPrintApodosi"), QStringLiteral("Εκτύπωση κατάστασης"));
    btPreviewApodosi = makeButton(this, QStringLiteral("btPreviewApodosi"), QStringLiteral("Προεπισκόπιση κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    btPrintApodosi->setProperty("Tag", 1);
    btPreviewApodosi->setProperty("Tag", 2);
    top->addLayout(buttonRow({btPrintApodosi, btPreviewApodosi, btExit}));
    for (QPushButton* b : {btPrintApodosi, btPreviewApodosi})
        connect(b, &QPushButton::clicked, this, [this, b] { btPrintApodosiClick(b->property("Tag").toInt()); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* keys = new EntryKeys(this, {});
    keys->watch(edStartDate);
    keys->watch(edEndDate);
    auto* buttonKeys = new EForoiButtonKeys(this);
    for (QPushButton* b : {btPrintApodosi, btPreviewApodosi, btExit}) b->installEventFilter(buttonKeys);
}

void TfiKatastEForoi::btPrintApodosiClick(int tag) {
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
    BuildSpecialTaxStatement(start, end, tag == 1 ? 1 : 2);
}

void TfiKatastEForoi::BuildSpecialTaxStatement(const QString& start, const QString& end, int mode) {
    QList<QStringList> rows;
    const bool built = guarded(this, [&] {
        WaitCursor wait;
        rows = BuildSpecialTaxRows(dmTables(), start, end);
    });
    if (!built) return;
    if (rows.isEmpty()) {
        Dialogs::message(noSpecialTaxesMessage(), Icon::Information, this);
        return;
    }
    LastReport = TfiPrnEForoys(rows, start, end);
    HasReport = true;
    printOrPreviewReport(LastReport, mode != 1, this);
}

}  // namespace vlt::vat
