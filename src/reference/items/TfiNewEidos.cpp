/*
 * Builds the item editor: code, description, a unit combo filled from the units table, a price
 * edit with a refusal message for amounts past its limit, a hidden Intrastat label with its edit,
 * and the cost-centre checkbox, all watched by one EntryKeys. In new mode, saving runs
 * checkNewItem on the code and description before accepting. ShowItem loads an Item and switches
 * to change mode, where saving accepts at once. item() assembles the Item from the widgets, taking
 * the price from amountToKeep and the checkbox as 1 or 0.
 */
#include "reference/items/TfiNewEidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::items {

TfiNewEidos::TfiNewEidos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewEidos"));
    setWindowTitle(QStringLiteral("Επεξεργασία Ειδών Αποθήκης"));

    gbEidos = new QGroupBox(QStringLiteral("Στοιχεία Είδους"), this);
    gbEidos->setObjectName(QStringLiteral("gbEidos"));
    edCode = new QLineEdit(gbEidos);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setMaxLength(kItemCodeWidth);
    edDescr = new QLineEdit(gbEidos);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(100);
    QStringList unitList;
    // The units are read inside guarded; if the read fails, unitList stays empty, the combo has no
    // entries and nothing is chosen.
    guarded(this, [&] { unitList = units(dmTables().db()); });
    cbMonMetr = makeList(QStringLiteral("cbMonMetr"), unitList, gbEidos);
    if (!unitList.isEmpty()) cbMonMetr->setCurrentIndex(0);
    edTimiMonadas = new TEditReal(gbEidos);
    edTimiMonadas->setObjectName(QStringLiteral("edTimiMonadas"));
    edTimiMonadas->setLimitRefusal(msg::itemPriceBeyondLimit);
    lbIntrastatCode = new QLabel(QStringLiteral("Κωδικός Intrastat"), gbEidos);
    lbIntrastatCode->setObjectName(QStringLiteral("lbIntrastatCode"));
    lbIntrastatCode->setVisible(false);
    edIntrastatCode = new QLineEdit(gbEidos);
    edIntrastatCode->setObjectName(QStringLiteral("edIntrastatCode"));
    // The column holds 50 characters: a longer code would be stored cut.
    edIntrastatCode->setMaxLength(50);
    chEidosType = new QCheckBox(QStringLiteral("Το είδος αφορά διαχείριση ΚΕΝΤΡΟΥ ΚΟΣΤΟΥΣ"), gbEidos);
    chEidosType->setObjectName(QStringLiteral("chEidosType"));

    auto* form = new QFormLayout(gbEidos);
    form->addRow(QStringLiteral("Κωδικός Είδους :"), edCode);
    form->addRow(QStringLiteral("Περιγραφή Είδους :"), edDescr);
    form->addRow(QStringLiteral("Μονάδα Μέτρησης :"), cbMonMetr);
    form->addRow(QStringLiteral("Τιμή Μονάδας :"), edTimiMonadas);
    form->addRow(lbIntrastatCode, edIntrastatCode);
    form->addRow(chEidosType);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Στοιχείων Είδους"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbEidos);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewEidos::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    auto* keys = new EntryKeys(this, {});
    // Each widget is cast to QWidget* so the braced list has a single element type; without the
    // casts, an initializer_list could not be deduced from the mixed QLineEdit, QComboBox,
    // TEditReal and QCheckBox pointers.
    for (QWidget* w : {static_cast<QWidget*>(edCode), static_cast<QWidget*>(edDescr), static_cast<QWidget*>(cbMonMetr),
                       static_cast<QWidget*>(edTimiMonadas), static_cast<QWidget*>(edIntrastatCode),
                       static_cast<QWidget*>(chEidosType)})
        keys->watch(w);
    edCode->setFocus();
}

void TfiNewEidos::ShowItem(const Item& item) {
    IsNew = false;
    edCode->setText(item.Code);
    edCode->setEnabled(false);
    edDescr->setText(item.Descr);
    // A unit deleted since stays the item's unit: it is offered beside the others.
    int i = cbMonMetr->findText(item.MonMetr);
    // Example: an item with unit "KG" and a list holding only "TEM" gets "KG" appended and chosen
    // as the last entry. An empty unit is not added, so i stays -1 and the combo shows no
    // selection.
    if (i < 0 && !item.MonMetr.isEmpty()) {
        cbMonMetr->addItem(item.MonMetr);
        i = cbMonMetr->count() - 1;
    }
    cbMonMetr->setCurrentIndex(i);
    // A stored price the reading refuses is shown as it stands and kept while the clerk leaves it.
    edTimiMonadas->setStored(item.TimiMonadas);
    edIntrastatCode->setText(item.IntrastatCode);
    // Only EidosType 1 ticks the box. Any other stored value shows unticked and comes back from
    // item() as 0.
    chEidosType->setChecked(item.EidosType == 1);
    btSave->setText(QStringLiteral("Μεταβολή Στοιχείων Είδους"));
    edDescr->setFocus();
}

Item TfiNewEidos::item() const {
    return Item{edCode->text(),           edDescr->text(),         cbMonMetr->currentText(), edTimiMonadas->amountToKeep(),
                edIntrastatCode->text(), chEidosType->isChecked() ? 1 : 0};
}

void TfiNewEidos::btSaveClick() {
    if (!IsNew) {
        accept();
        return;
    }
    // Starting as a refusal with an empty message means a check that never assigns o falls into
    // the early return below.
    Outcome o = Outcome::refused(QString());
    guarded(this, [&] { o = checkNewItem(dmTables().db(), edCode->text(), edDescr->text()); });
    // The !o.ok test keeps a passing check with an empty message on the accept path.
    if (o.message.isEmpty() && !o.ok) return;  // the check could not run: its failure is shown
    if (o.ok) {
        accept();
        return;
    }
    Dialogs::message(o.message, Icon::Warning, this);
    // Outcome names the field at fault, so focus goes to the code or the description; any other
    // field leaves focus where it is.
    if (o.field == Outcome::Code) edCode->setFocus();
    else if (o.field == Outcome::Descr) edDescr->setFocus();
}

}  // namespace vlt::items
