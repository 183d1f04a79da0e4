#pragma once
// The registry declarations M1, M2, M3, M4 and M6 and the solemn declaration of Law 1599, each a
// replica window (TRegistryForm) with its pages and its prefill from the open company.
#include "kepyo/forms/RegistryForm.h"

namespace vlt::kepyo {

// The pages of each form (built once).
const QList<FormPage>& m1Pages();
const QList<FormPage>& m2Pages();
const QList<FormPage>& m3Pages();
const QList<FormPage>& m4Pages();
const QList<FormPage>& m6Pages();
const QList<FormPage>& n1599Pages();

// Prefill pieces shared by the forms.
// "dd/mm/yyyy" of a stored "yyyy/mm/dd" taken by its characters (9-10, 6-7, 1-4); a stored text
// of no such form (none: no fiscal year) stands as it is.
QString endDateOfYear(const QString& stored);
// FamilyType 1..4 as the marital status; empty for any other value.
QString maritalStatus(int familyType);

// "Δ Η Λ Ω Σ Η ΑΠΟΔΟΣΗΣ Α.Φ.Μ./ΜΕΤΑΒΟΛΗΣ ΑΤΟΜΙΚΩΝ ΣΤΟΙΧΕΙΩΝ".
class TfiM1 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiM1(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
};

// Start or change of business of a natural person (three pages).
class TfiM2 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiM2(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
};

// Start or change of business of a legal entity or association of persons (three pages).
class TfiM3 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiM3(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
};

// Cessation of business: the natural person's block or the legal entity's.
class TfiM4 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiM4(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
};

// The business's activities.
class TfiM6 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiM6(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
};

// "Υπεύθυνη Δήλωση Ν. 1599": the declarant's data and fourteen lines of text.
class TfiEntypoN1599 : public TRegistryForm {
    Q_OBJECT
public:
    explicit TfiEntypoN1599(QWidget* parent = nullptr);
    void FillFromCompany(const EdraRec& company) override;
    QString saveRefusal() const override { return QStringLiteral("Δεν μπορείτε να αποθηκεύσετε δηλώσεις N.1599"); }
};

}  // namespace vlt::kepyo
