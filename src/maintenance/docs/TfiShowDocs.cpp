/*
 * Shows a company's scanned JPEG documents one at a time and prints the one shown. btGetDocsClick
 * lets the user pick a file from Docs/<AFM> below the data root, reads it, and keeps it both in
 * m_picture and on the label inside the scroll area. btPrintDocsClick hands m_picture to
 * TfiPrnDocs and shows its preview once the print dialog is accepted. The main window's open and
 * print dialogs are reused when it exists; otherwise a local one serves the call.
 */
#include "maintenance/docs/TfiShowDocs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "maintenance/docs/TfiPrnDocs.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

TfiShowDocs::TfiShowDocs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiShowDocs"));
    setWindowTitle(QStringLiteral("Παρουσίαση Ηλεκτρονικών Εγγράφων"));
    auto* layout = new QVBoxLayout(this);
    sbDocs = new QScrollArea(this);
    sbDocs->setObjectName(QStringLiteral("sbDocs"));
    imgDoc = new QLabel;
    imgDoc->setObjectName(QStringLiteral("imgDoc"));
    sbDocs->setWidget(imgDoc);
    layout->addWidget(sbDocs, 1);
    auto* pnBottom = new QWidget(this);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    auto* buttons = new QHBoxLayout(pnBottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    btGetDocs = new QPushButton(QStringLiteral("Ευρετήριο Εγγράφων"), pnBottom);
    btGetDocs->setObjectName(QStringLiteral("btGetDocs"));
    btPrintDocs = new QPushButton(QStringLiteral("Εκτύπωση"), pnBottom);
    btPrintDocs->setObjectName(QStringLiteral("btPrintDocs"));
    Button1 = new QPushButton(QStringLiteral("Κλείσιμο"), pnBottom);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {btGetDocs, btPrintDocs, Button1}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addWidget(pnBottom);
    connect(btGetDocs, &QPushButton::clicked, this, [this] { btGetDocsClick(); });
    connect(btPrintDocs, &QPushButton::clicked, this, [this] { btPrintDocsClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    setClosesWindow(Button1);
    resize(820, 640);
}

QString TfiShowDocs::docsFolder() {
    const QString afm = session().CurrentCompany.AFM;
    // With no open company there is no folder; the click handler then names the relative
    // "Docs/<AFM>" in its message.
    if (afm.isEmpty()) return {};
    return paths::inside(dmTables().db().dataRoot(), QStringLiteral("Docs/") + afm);
}

QString TfiShowDocs::noDocsMessage(const QString& folder) {
    return QStringLiteral("Δεν υπάρχουν αποθηκευμένα έγγραφα για την συγκεκριμένη εταιρεία στο directory : ") + folder;
}

void TfiShowDocs::btGetDocsClick() {
    // Saved before the dialog, so it can be put back afterwards.
    const QString workingDirectory = QDir::currentPath();
    const QString folder = docsFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Dialogs::message(noDocsMessage(folder.isEmpty() ? QStringLiteral("Docs/") + session().CurrentCompany.AFM : folder),
                         Icon::Information, this);
        return;
    }
    TOpenDialog local;
    // The main window's dialog is reused when there is one, so its settings are shared with the
    // rest of the program.
    TOpenDialog& open = TfiMain::instance() ? TfiMain::instance()->OpenDlg : local;
    open.InitialDir = folder;
    open.Filter = QStringLiteral("JPEG Files (*.jpg *.JPG)");
    const bool chosen = open.Execute(this);
    const QString file = open.FileName;
    // The chosen name is read first, then the shared dialog is cleared so that its next user does
    // not start from this folder and filter.
    open.FileName.clear();
    open.InitialDir.clear();
    open.Filter.clear();
    // The working directory is the data root whatever happened in the dialog.
    QDir::setCurrent(workingDirectory);
    if (!chosen) return;
    QImageReader reader(file);
    const QImage image = reader.read();
    // A file that cannot be decoded leaves m_picture and the shown picture as they were.
    if (image.isNull()) {
        Dialogs::error(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση της εικόνας %1: %2").arg(file, reader.errorString()), this);
        return;
    }
    m_picture = image;
    imgDoc->setPixmap(QPixmap::fromImage(image));
    // The label takes the picture's full size, so the scroll area scrolls over it instead of
    // shrinking it.
    imgDoc->resize(image.size());
}

void TfiShowDocs::btPrintDocsClick() {
    // Before any picture is loaded, m_picture is null and the printout is an empty page.
    const TfiPrnDocs report(m_picture);
    TPrintDialog local;
    TPrintDialog& dialog = TfiMain::instance() ? TfiMain::instance()->PrintDialog : local;
    // The preview opens only when the print dialog is accepted, and it uses the session's print
    // setup.
    if (dialog.Execute(this)) report.preview(session().PrintSetup, this);
}

}  // namespace vlt::maintenance
