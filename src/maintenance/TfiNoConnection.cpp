/*
 * One dialog serves both phases of a version check: a wait window, then a failure dialog.
 * waitForCheck() runs the dialog's own loop until finishWaiting(). m_finished makes a finish that
 * arrives before the wait end it at once, and m_waiting blocks closing, Escape and, outside the
 * wait, the stop signal. showFailure() swaps the wait widgets for the notice, the box and
 * "Συνέχεια". btNotCheckClick() writes the marker file in the data root when the box is ticked.
 */
#include "maintenance/TfiNoConnection.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/widgets/EntryKeys.h"
#include "maintenance/DownloadStatus.h"
#include "platform/AppIcon.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt::maintenance {

namespace {
// The optional point-size delta enlarges the title. With 0 the label keeps its font size.
QLabel* blueBold(const QString& text, QWidget* parent, int pointSizeDelta = 0) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    if (pointSizeDelta) f.setPointSize(f.pointSize() + pointSizeDelta);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}
}  // namespace

// These flags give a title bar with system menu, minimize and close buttons only.
TfiNoConnection::TfiNoConnection(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fiNoConnection"));
    setWindowTitle(QStringLiteral("Ελεγχος νέων εκδόσεων "));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The window's width, its margins, the logo beside the texts and the gap between them.
    constexpr int kWidth = 470, kMargin = 12, kLogo = 64, kGap = 14;
    setMinimumWidth(kWidth);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* body = new QGridLayout;
    body->setContentsMargins(kMargin, kMargin, kMargin, 8);
    body->setHorizontalSpacing(kGap);
    imLogo = new QLabel(this);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setPixmap(applicationIcon().pixmap(kLogo, kLogo));
    imLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The logo spans rows 0 to 3, beside the title, the wait text, the notice and the box.
    body->addWidget(imLogo, 0, 0, 4, 1, Qt::AlignLeft | Qt::AlignTop);

    lbTitle = blueBold(QStringLiteral("ΚΟΡΑΠΙ"), this, 4);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    body->addWidget(lbTitle, 0, 1);
    lbWait = blueBold(QStringLiteral("Παρακαλώ περιμένετε ..."), this);
    lbWait->setObjectName(QStringLiteral("lbWait"));
    body->addWidget(lbWait, 1, 1);
    lbNotCheck = new QLabel(QStringLiteral("Η σύνδεση με τον server για έλεγχο νέας έκδοσης δεν είναι εφικτή. "
                                           "Μπορείτε με την πιο κάτω επιλογή να απενεργοποιήσετε τον αυτόματο "
                                           "έλεγχο με την έναρξη της εφαρμογής :"),
                            this);
    lbNotCheck->setObjectName(QStringLiteral("lbNotCheck"));
    lbNotCheck->setWordWrap(true);
    // A wrapped text's height depends on its width, which a window's layout does not ask for:
    // the notice gets the width the window leaves beside the logo (at most 400) and the height
    // its lines need at that width, so that the dialog is made tall enough for every line and
    // no line runs past the window's edge.
    const int room = std::min(400, kWidth - 2 * kMargin - kLogo - kGap);
    lbNotCheck->setFixedWidth(room);
    // The height is fixed once, at this width, since the text never changes.
    lbNotCheck->setFixedHeight(lbNotCheck->heightForWidth(room));
    lbNotCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notice, the box and "Συνέχεια" stay hidden until showFailure().
    lbNotCheck->setVisible(false);
    body->addWidget(lbNotCheck, 2, 1);
    cbNotCheck = new QCheckBox(QStringLiteral("Να μην γίνεται έλεγχος νέων εκδόσεων με την έναρξη"), this);
    cbNotCheck->setObjectName(QStringLiteral("cbNotCheck"));
    cbNotCheck->setVisible(false);
    body->addWidget(cbNotCheck, 3, 1);
    btNotCheck = makeButton(this, QStringLiteral("btNotCheck"), QStringLiteral("Συνέχεια"));
    btNotCheck->setVisible(false);
    body->addWidget(btNotCheck, 4, 1, Qt::AlignRight);
    btStop = makeButton(this, QStringLiteral("btStop"), QStringLiteral("Διακοπή"));
    body->addWidget(btStop, 5, 1, Qt::AlignRight);
    body->setColumnStretch(1, 1);
    lay->addLayout(body, 1);

    const DownloadStatus status = addDownloadStatus(this, lay);
    sbInfo = status.sbInfo;
    sbPanel1 = status.sbPanel1;
    sbPanel2 = status.sbPanel2;
    pbInfo = status.pbInfo;

    connect(btNotCheck, &QPushButton::clicked, this, &TfiNoConnection::btNotCheckClick);
    // The stop signal is emitted only during the wait. In the failure dialog the button is hidden
    // as well.
    connect(btStop, &QPushButton::clicked, this, [this] {
        if (m_waiting) emit stopRequested();
    });
}

void TfiNoConnection::waitForCheck() {
    // finishWaiting() may come before the wait starts, for example when the check ends
    // synchronously. Running exec() then would never return.
    if (m_finished) return;
    // Application-modal: no command can start and no window can close while the check asks.
    m_waiting = true;
    // Modality is set before exec(), which is what makes the wait block every other window.
    setWindowModality(Qt::ApplicationModal);
    exec();
    m_waiting = false;
}

void TfiNoConnection::finishWaiting() {
    m_finished = true;
    // Outside the wait, only the flag is set.
    if (m_waiting) done(QDialog::Rejected);
}

void TfiNoConnection::showFailure() {
    // The dialog is hidden before the change. The caller shows it again through
    // Dialogs::execModal.
    hide();
    lbWait->setVisible(false);
    btStop->setVisible(false);
    lbNotCheck->setVisible(true);
    cbNotCheck->setVisible(true);
    btNotCheck->setVisible(true);
    // adjustSize() grows the dialog to the newly visible rows; the notice's fixed height sets how
    // tall they are.
    adjustSize();
}

QString TfiNoConnection::switchedOffWarning() {
    return QStringLiteral(
        " ΠΡΟΣΟΧΗ!!! Επιλέξατε να μην γίνεται αυτόματος έλεγχος νέων εκδόσεων κατά την εκκίνηση της εφαρμογής\n"
        "Αν επιθυμείτε να αλλάξετε αυτή τη ρύθμιση μπορείτε να το κάνετε από το κεντρικό μενου και από την επιλογή \n"
        "Βοηθητικά/Αυτόματος έλεγχος νέων εκδόσεων.\n"
        "Λόγω των πολλών αλλαγών στη φορολογία παρακαλούμε να ελέγχετε από μόνοι σας την ενημέρωση της εφαρμογής "
        "με τις νέες \n"
        "εκδόσεις, από το κεντρικό μενου και από την επιλογή Βοηθητικά/Έλεγχος Νέας Έκδοσης.");
}

void TfiNoConnection::btNotCheckClick() {
    // The warning is shown before the marker is written, and only when the box is ticked.
    if (cbNotCheck->isChecked()) {
        Dialogs::message(switchedOffWarning(), Icon::Warning, this);
        // Only the file's existence counts; a marker that cannot be written is not reported.
        QFile f(QDir(paths::dataRoot()).filePath(markerName()));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("NOT OK\n");
    }
    // Both choices close with Accepted; the only difference is the marker.
    done(QDialog::Accepted);
}

void TfiNoConnection::closeEvent(QCloseEvent* e) {
    // While waiting the check decides when the window goes.
    if (m_waiting) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfiNoConnection::keyPressEvent(QKeyEvent* e) {
    // During the wait, Escape is swallowed, since QDialog would otherwise reject and end the loop.
    if (m_waiting && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

}  // namespace vlt::maintenance
