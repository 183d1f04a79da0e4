#include "core/companies/CompanyBranches.h"

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/Branches.h"
#include "core/companies/TfiNewYpokat.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

QString CompanyBranches::companyAfm() const {
    return m_afm.isEmpty() ? Session::current().CurrentCompany.AFM.str() : m_afm;
}

bool CompanyBranches::btNewYpokatClick() {
    if (!RightsGate(QStringLiteral("I"), m_parent)) return false;
    if (m_xrisiCode <= 0) return false;
    TfiNewYpokat editor(m_parent);
    editor.EditedBranchCode = 0;
    editor.XrisiCode = m_xrisiCode;
    return Dialogs::execModal(editor) == QDialog::Accepted;
}

bool CompanyBranches::btChangeYpokatClick(int branchAA) {
    if (!RightsGate(QStringLiteral("I"), m_parent)) return false;
    std::optional<BranchRec> b;
    bool withDocuments = false;
    try {
        b = branches::loadBranch(dmTables(), m_xrisiCode, branchAA);
        if (!b) return false;
        withDocuments = branches::hasDocuments(dmTables().db(), companyAfm(), m_xrisiCode, branchAA);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), m_parent);
        return false;
    }
    TfiNewYpokat editor(m_parent);
    editor.LoadBranch(*b, withDocuments);
    return Dialogs::execModal(editor) == QDialog::Accepted;
}

bool CompanyBranches::btDeleteYpokatClick(int branchAA) {
    if (!RightsGate(QStringLiteral("D"), m_parent)) return false;
    try {
        if (!branches::loadBranch(dmTables(), m_xrisiCode, branchAA)) return false;
        if (branches::hasDocuments(dmTables().db(), companyAfm(), m_xrisiCode, branchAA)) {
            Dialogs::message(branches::inUseMessage(), Icon::Information, m_parent);
            return false;
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), m_parent);
        return false;
    }
    if (Dialogs::ask(branches::deleteQuestion(), Buttons::YesNo, m_parent) != Answer::Yes) return false;
    try {
        branches::deleteBranch(dmTables(), m_xrisiCode, branchAA);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), m_parent);
        return false;
    }
    return true;
}

}  // namespace vlt
