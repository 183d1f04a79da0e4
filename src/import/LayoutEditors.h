#pragma once
// The editors of the layout templates, both titled "Ορισμός Γραμμογράφησης Αρχείου":
// `TfiDefineProtFile` for the documents layouts (table ProtFile) and `TfiDefineEidhProtFile` for
// the items layouts (table EidProtF). Each tries its template on a sample file, saves it
// (asking before it overwrites one of the same name), loads a stored one through the picker and
// deletes one. The table is opened for each of these and closed after it.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {
class TEditInt;
class Table;
}  // namespace vlt

namespace vlt::import {

class LayoutEditor : public QDialog {
    Q_OBJECT
public:
    QLineEdit* edProtypoDescr = nullptr;  // "Πρότυπο Γραμμογράφησης"
    TEditInt* edLinesPerRec = nullptr;
    QLineEdit* edTestFile = nullptr;      // "Δοκιμαστικό Αρχείο :"
    QToolButton* sbGetFile = nullptr;
    QPushButton* btTestData = nullptr;    // "Δοκιμή Τιμών Πεδίων Αρχείου"
    QPushButton* btSave = nullptr;        // "Αποθήκευση Προτύπου"
    QPushButton* btDelProtypo = nullptr;  // "Διαγραφή Προτύπου"
    QPushButton* btGetProtypo = nullptr;  // "Ευρετήριο Προτύπων"

    // The number fields in the order of the table's number columns.
    const QList<TEditInt*>& numberEdits() const { return m_numbers; }

    // Puts the chosen file's full name into the sample file field.
    void sbGetFileClick();
    virtual void btTestDataClick() = 0;
    void btSaveClick();
    void btGetProtypoClick();
    void btDelProtypoClick();

protected:
    LayoutEditor(QWidget* parent, const QString& component, const QStringList& numberColumns);
    // Builds the edit of one number column (in column order).
    TEditInt* numberEdit(const QString& objectName);
    // The keys of the fields (every field but the ones left out) and the bottom buttons.
    void finishLayout(QWidget* fields, QPushButton* closeButton, const QList<QWidget*>& withoutKeys = {});
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The sample file's lines as bytes; a message and nullopt when there is no file or it cannot
    // be read.
    bool readSample(QList<QByteArray>& lines);
    void setValue(QLabel* label, const QString& value);

private:
    Table& table();
    QString storedName(const QString& typed);
    void clearEditor();
    QList<int> numbers() const;
    void setNumbers(const QList<int>& n);

    QString m_component;
    QStringList m_columns;
    QList<TEditInt*> m_numbers;
};

class TfiDefineProtFile : public LayoutEditor {
    Q_OBJECT
public:
    explicit TfiDefineProtFile(QWidget* parent = nullptr);

    TEditInt* edStartStili = nullptr;  // start column (ThesiAxia)
    QList<TEditInt*> edThesi;          // per field, in the order of LayoutField
    QList<TEditInt*> edLength;
    QList<QLabel*> lbValues;           // lbDate, lbParCode, ...
    QPushButton* Button2 = nullptr;    // "Κλείσιμο"

    void btTestDataClick() override;
    void Button2Click() { reject(); }
};

class TfiDefineEidhProtFile : public LayoutEditor {
    Q_OBJECT
public:
    explicit TfiDefineEidhProtFile(QWidget* parent = nullptr);

    TEditInt* edThesiCode = nullptr;
    TEditInt* edLengthCode = nullptr;
    TEditInt* edThesiDescr = nullptr;
    TEditInt* edLengthDescr = nullptr;
    QLabel* lbDate = nullptr;     // the code's value
    QLabel* lbParCode = nullptr;  // the description's value
    QPushButton* btExit = nullptr;  // "Έξοδος    "

    void btTestDataClick() override;
    void btExitClick() { reject(); }
};

}  // namespace vlt::import
