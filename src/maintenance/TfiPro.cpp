/*
 * Builds the news dialog: an embedded browser between two white strips, 30 and 31 pixels wide,
 * with a checkbox and an exit button underneath. The page comes from pageAddress(), which trims
 * the stored setting and returns an empty address unless WebView accepts it as a web address. The
 * exit button and a bare Escape both go through Button2Click(), which deletes the marker file
 * under the data root only when the box is ticked, then rejects the dialog.
 */
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "maintenance/TfiPro.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "webview/WebView.h"

namespace vlt::maintenance {

namespace {
// A fixed-width filler. Without setAutoFillBackground the white Window colour of its palette would
// never be painted.
QWidget* strip(QWidget* parent, int width) {
    auto* w = new QWidget(parent);
    w->setFixedWidth(width);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}
}  // namespace

TfiPro::TfiPro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiPro"));
    setWindowTitle(QStringLiteral("ΚΟΡΑΠΙ"));
    resize(760, 560);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(strip(this, 30));
    iwb = new webview::WebView(this);
    iwb->setObjectName(QStringLiteral("iwb"));
    // FormCreate: the browser goes to the news page (no address: nothing is asked).
    iwb->open(pageAddress());
    // Stretch factor 1 gives the browser all the width left over after the two strips.
    middle->addWidget(iwb, 1);
    middle->addWidget(strip(this, 31));
    lay->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    // The left and right margins match the strip widths, so the checkbox and button line up with
    // the browser's edges.
    bottom->setContentsMargins(30, 6, 31, 8);
    cbNot = new QCheckBox(QStringLiteral("Να μην εμφανιστεί ξανά αυτό το μήνυμα"), this);
    cbNot->setObjectName(QStringLiteral("cbNot"));
    Button2 = makeButton(this, QStringLiteral("Button2"), QStringLiteral("Έξοδος"));
    bottom->addWidget(cbNot);
    bottom->addStretch();
    bottom->addWidget(Button2);
    lay->addLayout(bottom);

    connect(Button2, &QPushButton::clicked, this, &TfiPro::Button2Click);
    setClosesWindow(Button2);
}

QUrl TfiPro::pageAddress() {
    const QUrl url(paths::settings().value(pageSetting()).toString().trimmed());
    return webview::WebView::isWebAddress(url) ? url : QUrl();
}

void TfiPro::Button2Click() {
    // Deleting a marker that is already gone just returns false, so the dialog still closes.
    if (cbNot->isChecked()) QFile::remove(QDir(paths::dataRoot()).filePath(markerName()));
    reject();
}

void TfiPro::keyPressEvent(QKeyEvent* e) {
    // Escape is the cancel button "Έξοδος".
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Button2Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vlt::maintenance
