/*
 * A modal picker for the stock item of one document line. It lists each company item (Eidh) as a
 * checkable "code --- description" line, sorted in Greek collation. itemTicked keeps at most one
 * line ticked, and m_ticking stops the check-state changes the code makes itself from re-entering
 * that handler. PresetFromItemText ticks the line matching a stored item text and restores its two
 * hidden quantity fields. btSelectEidosClick joins the ticked line and those quantities back into
 * ItemCodeText and accepts.
 */
#include "documents/entry/TfiTimol_Eidh.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/LineMath.h"

namespace vlt {

using documents::lines::itemListLine;
using documents::lines::listLineCode;

TfiTimol_Eidh::TfiTimol_Eidh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiTimol_Eidh"));
    setWindowTitle(QStringLiteral("Διαχείριση Ειδών ανά Κίνηση"));
    resize(560, 480);

    clEidh = new QListWidget(this);
    clEidh->setObjectName(QStringLiteral("clEidh"));

    gbPetrelaio = new QGroupBox(
        QStringLiteral("Η κίνηση εμπίπτει στις νέες διατάξεις που αφορούν το ΠΕΤΡΕΛΑΙΟ ΘΕΡΜΑΝΣΗΣ"), this);
    gbPetrelaio->setObjectName(QStringLiteral("gbPetrelaio"));
    edPetrelaio = new QxEdit(gbPetrelaio);
    edPetrelaio->setObjectName(QStringLiteral("edPetrelaio"));
    edDiesel = new QxEdit(gbPetrelaio);
    edDiesel->setObjectName(QStringLiteral("edDiesel"));
    auto* fuel = new QFormLayout(gbPetrelaio);
    fuel->addRow(QStringLiteral("Ποσότητα ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ (σε λίτρα) :"), edPetrelaio);
    fuel->addRow(QStringLiteral("Ποσότητα DIESEL ΘΕΡΜΑΝΣΗΣ (σε λίτρα) :"), edDiesel);
    // The quantities are never shown to the clerk; the box only carries them from
    // PresetFromItemText to btSelectEidosClick.
    gbPetrelaio->hide();

    btSelectEidos = makeButton(this, QStringLiteral("btSelectEidos"), QStringLiteral("Επιλογή είδους"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    btInsertEidos = makeButton(this, QStringLiteral("btInsertEidos"), QStringLiteral("Αρχείο Ειδών"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clEidh, 1);
    layout->addWidget(gbPetrelaio);
    layout->addLayout(buttonRow({btInsertEidos, btSelectEidos, btExit}));

    connect(clEidh, &QListWidget::itemChanged, this, &TfiTimol_Eidh::itemTicked);
    connect(btSelectEidos, &QPushButton::clicked, this, &TfiTimol_Eidh::btSelectEidosClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(btInsertEidos, &QPushButton::clicked, this, &TfiTimol_Eidh::btInsertEidosClick);
    // Only these three widgets get the Return/Enter and Escape handling of eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(clEidh), static_cast<QWidget*>(edPetrelaio), static_cast<QWidget*>(edDiesel)})
        w->installEventFilter(this);

    // The list is filled once here. Items added later through "Αρχείο Ειδών" appear only in a
    // dialog created afterwards.
    fillItems();
    clEidh->setFocus();
}

void TfiTimol_Eidh::fillItems() {
    QStringList lines;
    guarded(this, [&] {
        Database& db = dmTables().db();
        // Sorted as the list shows its lines: by the whole line, in Greek text order.
        db.forEach(QStringLiteral("SELECT Code, Descr FROM %1 ORDER BY (Code || ' --- ' || Descr) COLLATE GREEK")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Eidh"))),
                   {}, [&](const Row& r) {
                       lines << itemListLine(r.text(0), r.text(1));
                       return true;
                   });
    });
    // Each new item starts unchecked. While m_ticking is set, the itemChanged signals this raises
    // do not run itemTicked's clearing.
    m_ticking = true;
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, clEidh);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_ticking = false;
}

void TfiTimol_Eidh::itemTicked(QListWidgetItem* item) {
    // Unticking is let through, so the list may end with no line ticked.
    if (m_ticking || item->checkState() != Qt::Checked) return;
    // Unchecking the other lines raises itemChanged again for each. The flag stops those calls
    // from clearing the list once more.
    m_ticking = true;
    for (int i = 0; i < clEidh->count(); ++i)
        if (clEidh->item(i) != item) clEidh->item(i)->setCheckState(Qt::Unchecked);
    m_ticking = false;
}

void TfiTimol_Eidh::PresetFromItemText(const QString& itemText) {
    // An empty item text leaves the list unticked and the quantities as they were.
    if (itemText.isEmpty()) return;
    const documents::lines::ItemText t = documents::lines::splitItemText(itemText);
    for (int i = 0; i < clEidh->count(); ++i) {
        QListWidgetItem* item = clEidh->item(i);
        // Codes are compared after listLineCode trims them. Only the first match is ticked, and a
        // code not in the list ticks nothing.
        if (listLineCode(item->text()) != t.code) continue;
        item->setCheckState(Qt::Checked);
        clEidh->setCurrentItem(item);
        break;
    }
    // The quantities go with the line whatever the list holds, so that choosing another item
    // keeps them.
    edPetrelaio->setText(t.petrol);
    edDiesel->setText(t.diesel);
}

QString TfiTimol_Eidh::tickedLine() const {
    for (int i = 0; i < clEidh->count(); ++i)
        if (clEidh->item(i)->checkState() == Qt::Checked) return clEidh->item(i)->text();
    return {};
}

void TfiTimol_Eidh::btSelectEidosClick() {
    // With no line ticked, joinItemText returns an empty text and drops any quantities typed.
    ItemCodeText = documents::lines::joinItemText(tickedLine(), edPetrelaio->text(), edDiesel->text());
    accept();
}

void TfiTimol_Eidh::btInsertEidosClick() {
    // TfiMain::instance() can be null, in which case the button does nothing.
    if (TfiMain* fiMain = TfiMain::instance()) fiMain->runCommand(QStringLiteral("acEidh"));
}

bool TfiTimol_Eidh::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        // Return and Enter move the focus on instead of pressing a button, and Escape closes
        // without OK, so ItemCodeText stays as it was.
        case Qt::Key_Enter: focusNextChild(); return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
