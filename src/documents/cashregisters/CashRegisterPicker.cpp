/*
 * Lets the user choose a cash register from the list window, with its insert, change and delete
 * buttons hidden. The chosen row's Code is returned through `code`. Only a table not yet active is
 * opened here and closed afterwards; an already open one gets its former index name back.
 */
#include "documents/cashregisters/CashRegisterPicker.h"

#include <QPushButton>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "documents/cashregisters/TfiTamiakes.h"
#include "platform/Dialogs.h"

namespace vlt::cashregisters {

bool pickCashRegister(QWidget* parent, QString& code) {
    Table& t = dmTables().tbl(QStringLiteral("tblTamiakes"));
    const bool opened = !t.active();
    const QString formerIndex = t.indexName();
    bool chosen = false;
    guarded(parent, [&] {
        t.setIndexName({});
        if (opened) t.open();
        if (!code.isEmpty()) t.findKey({code});
        TfiTamiakes picker(parent);
        picker.btInsert->setVisible(false);
        picker.btChange->setVisible(false);
        picker.btDelete->setVisible(false);
        // Cancel, or no current row, returns with `code` and chosen unchanged.
        if (Dialogs::execModal(picker) != QDialog::Accepted || !t.hasRow()) return;
        code = t.asString(QStringLiteral("Code"));
        chosen = true;
    });
    guarded(parent, [&] {
        if (opened) t.close();
        else t.setIndexName(formerIndex);
    });
    return chosen;
}

}  // namespace vlt::cashregisters
