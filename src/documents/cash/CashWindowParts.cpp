/*
 * Holds the steps the cash book and the counterparty window share. One fills a combo box with the
 * company branches of the current fiscal year and maps the selection back to a branch code.
 * Another gathers a movement dialog's fields into a MovementInput. A third asks before deleting a
 * movement. The combo box keeps two fixed leading items, so the codes list runs two positions
 * behind the list's indexes.
 */
#include "documents/cash/CashWindowParts.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt::documents {

using namespace movements;

void loadCompanyBranches(QWidget* owner, QComboBox* list, QList<int>& codes) {
    while (list->count() > 2) list->removeItem(2);
    codes.clear();
    guarded(owner, [&] {
        Database& db = dmTables().db();
        for (const QVariantList& r :
             db.select(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY AA")
                           .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                       {session().CurrentCompany.CurrentXrisiCode})) {
            codes << r.value(0).toInt();
            list->addItem(r.value(1).toString());
        }
    });
}

std::optional<int> chosenCompanyBranch(const QComboBox* list, const QList<int>& codes) {
    const int i = list->currentIndex();
    // Item 1 is the all-branches entry, which has no single code.
    if (i == 1) return std::nullopt;
    // Index 0, or -1 when nothing is chosen, gives 0 for the head office. Index 3 gives codes[1].
    // An index past the codes gives 0 through value().
    return i <= 0 ? 0 : codes.value(i - 2);
}

MovementInput movementInput(const TfiNewKinisiTameioy& d) {
    MovementInput in;
    in.item = d.rgKinisiType->ItemIndex();
    in.kinDate = d.edKinDate->DateStr();
    in.poso = d.edPoso->Value();
    // posoUnread is filled only while the amount field still keeps the stored amount.
    if (d.edPoso->keepsStored()) in.posoUnread = d.edPoso->amountToKeep();
    in.text = d.edAitiologia->text();
    // In cash mode the cheque fields stay at their defaults.
    if (d.CashMode) return in;
    in.bank = d.edEpitagiBank->text();
    in.chequeNbr = d.edEpitagiNbr->text();
    in.issueDate = d.edEpitagiEkdDate->DateStr();
    in.maturityDate = d.edEpitagiLixiDate->DateStr();
    return in;
}

bool askAndDeleteMovement(QWidget* owner, const SynalagRec& r) {
    // The question names the movement type and its amount as stored. Answering No returns false.
    if (Dialogs::ask(msg::deleteQuestion(r.KinisiTypeStr, r.posoAsStored()), Buttons::YesNo, owner) != Answer::Yes) return false;
    bool deleted = false;
    if (!guarded(owner, [&] { deleted = deleteMovement(dmTables().db(), r.KinAA); })) return false;
    // A movement already gone gets a warning but still returns true, so the caller reloads its
    // rows.
    if (!deleted) Dialogs::message(msg::movementGone(), Icon::Warning, owner);
    return true;
}

}  // namespace vlt::documents
