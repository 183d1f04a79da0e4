#pragma once
// The replica windows of the official forms (the registry declarations M1 to M6 and the solemn
// declaration): an MDI child with one tab a page, each showing the picture of the page with
// borderless white boxes over its fields and tick buttons over its check squares. Nothing is
// stored: the values live in the window until it closes. Printing and previewing build one
// report a page from the values on screen at that moment.
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "kepyo/forms/ReplicaPage.h"

class QAction;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace vlt {
struct EdraRec;
}

namespace vlt::kepyo {

// One page of a form: its picture and the report that prints it.
struct FormPage {
    ReplicaLayout layout;
    ReplicaLayout paper;  // the printed picture when it differs from the screen's (no items: the same)
    QString reportClass;  // "TfiEntypoM21Prn"
    QString reportTitle;  // "M2 Σελ.1"
};

class TRegistryForm : public QWidget {
    Q_OBJECT
public:
    // objectName: "fiM1"; caption: the window title; pages: the form's pages in order.
    TRegistryForm(const QString& objectName, const QString& caption, const QList<FormPage>* pages,
                  QWidget* parent = nullptr);
    ~TRegistryForm() override;

    QTabWidget* pcPages = nullptr;
    QAction* miSave = nullptr;
    QAction* miPrint = nullptr;
    QAction* miPreview = nullptr;

    int pageCount() const { return int(m_pages->size()); }
    const FormPage& page(int n) const { return (*m_pages)[n - 1]; }
    QScrollArea* scrollBox(int n) const { return m_scroll.value(n - 1); }
    // A text box or a tick button by name; null when the form has none. A box's typing limit is
    // its property "typingLimit". A box of a date is a date field of the full year (TMaskEditDate).
    QLineEdit* edit(const QString& name) const { return m_edits.value(name); }
    // The value of a box as it prints: its text, a date box's date ("dd/mm/yyyy", or empty; the
    // company's date as it stands while the box is untouched).
    QString value(const QString& name) const;
    QToolButton* button(const QString& name) const { return m_buttons.value(name); }
    QStringList editNames() const { return m_editOrder; }
    QStringList buttonNames() const { return m_buttonOrder; }

    // The save command: says that declarations are not saved.
    virtual void miSaveClick();
    // Print / preview: the print dialog, then one report a page (the three-page forms first ask
    // which pages through the declarations' print options).
    void miPrintClick();
    void miPreviewClick();

    // The prefill from the open company, once at creation (FormCreate).
    virtual void FillFromCompany(const EdraRec& company) = 0;
    // The report of page n filled from the screen page: every box's value whole into its label, the
    // nine squares of a tax number one character each (at most nine), "X" for every pressed
    // tick button. Null for a page the form does not have.
    std::unique_ptr<TReplicaPrn> FillPrintPage(int n) const;
    std::unique_ptr<TReplicaPrn> FillPrintPage1() const { return FillPrintPage(1); }
    std::unique_ptr<TReplicaPrn> FillPrintPage2() const { return FillPrintPage(2); }
    std::unique_ptr<TReplicaPrn> FillPrintPage3() const { return FillPrintPage(3); }

    // Keyboard of the text boxes (Enter and Down to the next box of the page, Up to the
    // previous; PageDown and PageUp to the next and previous page on the three-page forms).
    // True when the key was used.
    bool EditsKeyDown(QLineEdit* edit, int key);

    // The message of the save command.
    virtual QString saveRefusal() const { return QStringLiteral("Δεν μπορείτε να αποθηκεύσετε δηλώσεις Μ1..Μ12"); }

protected:
    // FormCreate: tick-box pictures, first page, prefill. Called by the forms' constructors.
    void FormCreate();
    void setText(const QString& box, const QString& text);
    void press(const QString& button);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage(int n);
    void drawTickPicture(QToolButton* b, const QString& letter);
    void tickClicked(QToolButton* b, bool checked);
    void printOrPreview(bool preview);
    // Prints or previews one page.
    void output(const TReplicaPrn& prn, bool preview);

    const QList<FormPage>* m_pages;
    QList<QScrollArea*> m_scroll;
    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QToolButton*> m_buttons;
    QHash<QToolButton*, const ReplicaItem*> m_buttonItems;
    QHash<QToolButton*, int> m_buttonPage;
    QStringList m_editOrder;
    QStringList m_buttonOrder;
    QList<QStringList> m_pageEdits;  // the boxes of each page in tab order
};

}  // namespace vlt::kepyo
