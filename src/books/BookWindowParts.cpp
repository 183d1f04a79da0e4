/*
 * Builds the parts the book windows share: a right-click menu of named actions attached to the
 * owner widget, the Α4/Α3 paper choice, closing through the MDI frame when there is one, and
 * clearing the main window's period. The functions are independent of one another; the actions and
 * the radio group are parented to the widget passed in.
 */
#include "books/BookWindowParts.h"

#include <QAction>

#include "core/startup/TfiMain.h"
#include "core/widgets/RadioGroupBox.h"

namespace vlt::books {

namespace {

// The action is owned by the owner and added to its action list, so it appears in the context menu
// in the order of the calls.
QAction* item(QWidget* owner, const QString& name, const QString& caption, bool enabled) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    a->setEnabled(enabled);
    owner->addAction(a);
    return a;
}

}  // namespace

BookWindowMenu addBookWindowMenu(QWidget* owner) {
    // With this policy the right-click menu is exactly the owner's actions, listed in the order
    // they are added below.
    owner->setContextMenuPolicy(Qt::ActionsContextMenu);
    BookWindowMenu m;
    m.miSave = item(owner, QStringLiteral("miSave"), QStringLiteral("Αποθήκευση"), false);
    m.miPreview = item(owner, QStringLiteral("miPreview"), QStringLiteral("Προεπισκόπηση"), true);
    m.miPrint = item(owner, QStringLiteral("miPrint"), QStringLiteral("Εκτύπωση"), true);
    m.miExportToExcel = item(owner, QStringLiteral("miExportToExcel"), QStringLiteral("Εξαγωγή σε Excel"), true);
    m.miClose = item(owner, QStringLiteral("miClose"), QStringLiteral("Κλείσιμο"), true);
    m.miClose->setShortcut(Qt::Key_Escape);
    // Escape fires while focus is anywhere inside this window, not across the whole application.
    m.miClose->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return m;
}

TRadioGroupBox* paperSizeChoice(QWidget* parent) {
    auto* rg = new TRadioGroupBox(QStringLiteral("Μέγεθος χαρτιού για εκτύπωση "), {QStringLiteral("Α4"), QStringLiteral("Α3")},
                                  parent, Qt::Horizontal);
    rg->setObjectName(QStringLiteral("rgPaperSize"));
    // Item 0 is Α4.
    rg->setItemIndex(0);
    return rg;
}

void closeBookWindow(QWidget* window) {
    // Inside a frame, closing the frame takes the window with it; a top-level window closes
    // itself.
    if (QWidget* frame = window->parentWidget()) frame->close();
    else window->close();
}

void clearBookPeriod(TfiMain& fiMain) {
    fiMain.PeriodStartDate.clear();
    fiMain.PeriodEndDate.clear();
}

}  // namespace vlt::books
