#include "reference/lists/ListEntry.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::lists {

ListEntry::ListEntry(const Texts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);

    edCode = new QLineEdit(this);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setMaxLength(texts.codeWidth);
    edDescr = new QLineEdit(this);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(texts.descrWidth);
    btSave = makeButton(this, QStringLiteral("btSave"), texts.saveCaption);
    btExit = makeButton(this, QStringLiteral("btExit"), texts.exitCaption);

    auto* form = new QFormLayout;
    form->addRow(texts.codeLabel, edCode);
    form->addRow(texts.descrLabel, edDescr);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    auto* keys = new EntryKeys(this, {});
    keys->watch(edCode);
    keys->watch(edDescr);
    edCode->setFocus();
}

void ListEntry::acceptIf(const Outcome& o) {
    if (o.ok) {
        accept();
        return;
    }
    Dialogs::message(o.message, Icon::Warning, this);
    if (o.field == Outcome::Code && edCode->isEnabled()) edCode->setFocus();
    else if (o.field == Outcome::Descr) edDescr->setFocus();
}

}  // namespace vlt::lists
