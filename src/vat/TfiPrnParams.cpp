/*
 * Builds the print-options dialog for the returns and leaves the caller's choices in public
 * fields. The page group stays hidden until showPages reveals its first boxes. Of the four
 * accountant boxes, only slots 1 and 2 with a stored name are enabled. The font button stores the
 * chosen family and shows it. Print and PDF both run finish, which checks the pages, fills
 * PrintLogistis and ExportToPdf and closes with result 1; Exit closes with 2.
 */
#include "vat/TfiPrnParams.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::vat {

TfiPrnParams::TfiPrnParams(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiPrnParams"));
    setWindowTitle(QStringLiteral("Παράμετροι Εκτύπωσης Δηλώσεων"));
    auto* layout = new QVBoxLayout(this);

    gbPageSelect = new QGroupBox(QStringLiteral("Επιλέξτε τις σελίδες που θέλετε να εκτυπώσετε "), this);
    gbPageSelect->setObjectName(QStringLiteral("gbPageSelect"));
    auto* pages = new QHBoxLayout(gbPageSelect);
    const char* const pageCaptions[4] = {"1η Σελίδα", "2η Σελίδα", "3η Σελίδα", "4η Σελίδα"};
    for (int i = 0; i < 4; ++i) {
        cbPage[i] = new QCheckBox(QString::fromUtf8(pageCaptions[i]), gbPageSelect);
        cbPage[i]->setObjectName(QStringLiteral("cbPage%1").arg(i + 1));
        pages->addWidget(cbPage[i]);
    }
    // Hidden here so that finish skips the page check unless the caller calls showPages before
    // running the dialog.
    gbPageSelect->hide();
    layout->addWidget(gbPageSelect);

    gbLogist = new QGroupBox(QStringLiteral("Επιλογή Στοιχείων Λογιστή προς Εκτύπωση"), this);
    gbLogist->setObjectName(QStringLiteral("gbLogist"));
    auto* grid = new QGridLayout(gbLogist);
    for (int i = 0; i < 4; ++i) {
        cbLogistis[i] = new QCheckBox(QStringLiteral("Να εκτυπωθούν τα στοιχεία του λογιστή :"), gbLogist);
        cbLogistis[i]->setObjectName(QStringLiteral("cbLogistis%1").arg(i + 1));
        lbLogistis[i] = new QLabel(gbLogist);
        lbLogistis[i]->setObjectName(QStringLiteral("lbLogistis%1").arg(i + 1));
        grid->addWidget(cbLogistis[i], i, 0);
        grid->addWidget(lbLogistis[i], i, 1);
    }
    layout->addWidget(gbLogist);

    auto* look = new QGroupBox(QStringLiteral("Επιλογή χαρακτηριστικών εκτύπωσης"), this);
    auto* lookRow = new QHBoxLayout(look);
    lbSelectFont = makeButton(look, QStringLiteral("lbSelectFont"), QStringLiteral("Επιλογή Γραμματοσειράς"));
    lbSelectFont->setFlat(true);
    lbFont = new QLabel(look);
    lbFont->setObjectName(QStringLiteral("lbFont"));
    lookRow->addWidget(lbSelectFont);
    lookRow->addWidget(lbFont);
    // The copies and the two-sided print are kept hidden: they play no part.
    auto* copies = new QSpinBox(look);
    copies->setObjectName(QStringLiteral("seCopies"));
    copies->hide();
    auto* duplex = new QCheckBox(QStringLiteral("Διπλή όψη"), look);
    duplex->setObjectName(QStringLiteral("cbDuplex"));
    duplex->hide();
    layout->addWidget(look);

    btPdf = makeButton(this, QStringLiteral("btPdf"), QStringLiteral("Εξαγωγή σε αρχείο .pdf"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση Κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    layout->addLayout(buttonRow({btPdf, btPrint, btExit}));
    connect(btPdf, &QPushButton::clicked, this, &TfiPrnParams::btPdfClick);
    connect(btPrint, &QPushButton::clicked, this, &TfiPrnParams::btPrintClick);
    // Exit closes with result 2 while finish closes with 1, so the caller can tell a cancel from a
    // print or PDF run without reading the fields.
    connect(btExit, &QPushButton::clicked, this, [this] { done(2); });
    setClosesWindow(btExit);
    connect(lbSelectFont, &QPushButton::clicked, this, &TfiPrnParams::lbSelectFontClick);

    // The stored font name fills the label, and lbSelectFontClick later opens the font dialog from
    // this label's text.
    lbFont->setText(LoadFontName());
    QString error;
    // A failed read only reports the error: the dialog is still built, and the loop below takes
    // whatever names Logistis holds.
    if (!LoadLogistisFile(Logistis, &error)) Dialogs::error(error, this);
    for (int k = 1; k <= 4; ++k) {
        const QString name = Logistis.field(k, LogistisRec::BigName);
        // With slot 1 named and slot 2 empty, box 1 is enabled and labelled, while boxes 2 to 4
        // stay disabled with empty labels.
        const bool offered = k <= 2 && !name.isEmpty();
        if (offered) lbLogistis[k - 1]->setText(name);
        cbLogistis[k - 1]->setEnabled(offered);
    }
}

void TfiPrnParams::showPages(int count) {
    gbPageSelect->show();
    // With count 2, boxes 1 and 2 show and boxes 3 and 4 hide. A count of 0 or less shows the
    // group with no box, and finish then refuses every print.
    for (int i = 0; i < 4; ++i) cbPage[i]->setVisible(i < count);
}

int TfiPrnParams::chosenAccountant() const {
    // Since finish fills PrintLogistis only from enabled boxes, the result is 1, 2 or 0.
    for (int k = 0; k < 4; ++k)
        if (PrintLogistis[k]) return k + 1;
    return 0;
}

QString noPageChosen() {
    return QStringLiteral("Δεν έχετε επιλέξει σελίδα για εκτύπωση. Επιλέξτε τουλάχιστον μία από τις σελίδες της "
                          "δήλωσης.");
}

void TfiPrnParams::btPrintClick() { finish(false); }

void TfiPrnParams::btPdfClick() { finish(true); }

void TfiPrnParams::finish(bool pdf) {
    if (!gbPageSelect->isHidden()) {
        bool any = false;
        // A box hidden by a smaller count does not count, even if it is still ticked from an
        // earlier call.
        for (QCheckBox* page : cbPage) any = any || (!page->isHidden() && page->isChecked());
        if (!any) {
            // Returning without done keeps the dialog open and leaves PrintLogistis and
            // ExportToPdf as they were.
            Dialogs::message(noPageChosen(), Icon::Information, this);
            return;
        }
    }
    // A disabled box gives false even when ticked, so an unnamed slot is never reported.
    for (int k = 0; k < 4; ++k) PrintLogistis[k] = cbLogistis[k]->isEnabled() && cbLogistis[k]->isChecked();
    ExportToPdf = pdf;
    done(1);
}

void TfiPrnParams::lbSelectFontClick() {
    QFontDialog dialog(QFont(lbFont->text()), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    // Cancelling leaves both the stored name and the label unchanged.
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    const QString name = dialog.selectedFont().family();
    QString error;
    // The label changes only after the save succeeds, so it keeps showing the name that is on
    // file.
    if (!SaveFontName(name, &error)) {
        Dialogs::error(error, this);
        return;
    }
    lbFont->setText(name);
}

}  // namespace vlt::vat
