#pragma once
// The branch buttons of the company window: new, change and delete a branch of the fiscal year
// selected in that window. The company window owns one, keeps its AFM and selected fiscal year
// up to date and rereads its branch grid when an operation reports a change.
#include <QString>

class QWidget;

namespace vlt {

class CompanyBranches {
public:
    explicit CompanyBranches(QWidget* parent = nullptr) : m_parent(parent) {}
    CompanyBranches(const QString& afm, int xrisiCode, QWidget* parent = nullptr)
        : m_parent(parent), m_afm(afm), m_xrisiCode(xrisiCode) {}

    // The company's AFM; while none is set, the open company's (CurrentCompany.AFM).
    void setCompany(const QString& afm) { m_afm = afm; }
    QString companyAfm() const;
    // The fiscal year selected in the company window (0: none).
    void setXrisiCode(int code) { m_xrisiCode = code; }
    int xrisiCode() const { return m_xrisiCode; }

    // "Νέο Υποκατάστημα" (gate "I"): the editor for a new branch of the selected fiscal year.
    // True when a branch was stored. Does nothing without a selected fiscal year.
    bool btNewYpokatClick();
    // "Μεταβολή Υποκαταστήματος" or a double click on the grid (gate "I"): the editor loaded
    // with the branch; its VAT regime is locked when the fiscal year has documents of it.
    bool btChangeYpokatClick(int branchAA);
    // "Διαγραφή Υποκαταστήματος" (gate "D"): refused while the fiscal year has documents of the
    // branch; otherwise asks and deletes. True when the branch was deleted.
    bool btDeleteYpokatClick(int branchAA);

private:
    QWidget* m_parent;
    QString m_afm;
    int m_xrisiCode = 0;
};

}  // namespace vlt
