// Every window of the program, opened through the main window's commands as a user opens it,
// shows its words whole: no label, button, group title, grid heading or grid text is wider than
// the room it is given, and no window is larger than the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <iostream>

#include <QAbstractButton>
#include <QAction>
#include <QMap>
#include <QDate>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "assets/AssetHooks.h"
#include "books/BookHooks.h"
#include "books/TfiChooseThBookPeriod.h"
#include "budget/BudgetHooks.h"
#include "budget/BudgetStore.h"
#include "core/CodeTables.h"
#include "core/DataModule.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentHooks.h"
#include "e3/E3Hooks.h"
#include "e3/TfiE3.h"
#include "import/ImportHooks.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/legacy/TfiKatastFUEL.h"
#include "kepyo/legacy/TfiViewDiskKEPYO.h"
#include "kepyo/forms/FormsHooks.h"
#include "kepyo/forms/RegistryForm.h"
#include "platform/report/FormFont.h"
#include "platform/report/FormWindow.h"
#include "maintenance/ToolsHooks.h"
#include "platform/AmountLimit.h"
#include "platform/DesktopFit.h"
#include "platform/FitWidth.h"
#include "portal/PortalHooks.h"
#include "portal/VatPortalTabs.h"
#include "reference/ReferenceHooks.h"
#include "reference/items/Items.h"
#include "statements/StatementHooks.h"
#include "support/TestSupport.h"
#include "support/WindowFit.h"
#include "vat/PageTableChecks.h"
#include "vat/PagePainter.h"
#include "vat/ReturnCommands.h"
#include "vat/ReturnForm.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"
#include "webview/WebBrowser.h"

#include "layout/EveryWindow.h"

namespace vlt::test {
namespace {

using everywindow::EveryWindow;
using everywindow::answerInitialReturn;
using everywindow::LongestValues;
using everywindow::ProgramPortalTabs;
using everywindow::longest;
using everywindow::notWindows;

// The push buttons of a window's own (not of a window it holds), visible and enabled, those known
// as closing its window last.
QList<QPushButton*> buttonsToClick(QWidget& w) {
    QList<QPushButton*> buttons;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->window() == w.window() && b->isVisible() && b->isEnabled()) buttons << b;
    std::stable_partition(buttons.begin(), buttons.end(), [](QPushButton* b) { return !closesWindow(b); });
    return buttons;
}

// Clicks the window's buttons, with nothing typed, until one closes it (the window hidden, a
// dialog not accepted): a button that does so is a closing command and must be known as one. The
// buttons known as closing are clicked last, so any other that closes the window is found first.
// Returns "<command> > <window> > <button> «caption»" for a closing button not known as one, and
// adds each closing button found to `closers`.
QStringList unknownClosers(QWidget& w, const QString& command, QStringList& closers) {
    QStringList unknown;
    auto* dialog = qobject_cast<QDialog*>(&w);
    QPointer<QWidget> window = &w;
    // A window of Qt's own that a button opens past the dialog service (the printer's properties)
    // is left at once.
    QTimer leaveOthers;
    QObject::connect(&leaveOthers, &QTimer::timeout, [window] {
        if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()); other && other != window) other->reject();
    });
    leaveOthers.start(50);
    for (const QPointer<QPushButton> b : buttonsToClick(w)) {
        if (!b || !window || !window->isVisible() || !b->isVisible() || !b->isEnabled()) continue;
        const bool known = closesWindow(b);
        const QString name = command + QStringLiteral(" > ") + w.objectName() + QStringLiteral(" > ") + b->objectName() +
                             QStringLiteral(" «") + b->text() + QStringLiteral("»");
        if (dialog) dialog->setResult(-1);
        b->click();
        QCoreApplication::processEvents();
        if (window && window->isVisible()) continue;
        if (dialog && window && dialog->result() == QDialog::Accepted) return unknown;  // taken, not left
        closers << name;
        if (!known) unknown << name;
        return unknown;
    }
    return unknown;
}

// Every closing button of every window (a click on it with nothing typed closes the window, not
// accepting it) is known as closing by how the window was built, so that its click closes over a
// field that refuses what it holds.
TEST_F(EveryWindow, EveryClosingButtonIsKnownAsOne) {
    const QStringList commands = windowCommands();
    QStringList unknown, closers;
    const EdraRec company = co.session().CurrentCompany;
    for (const QString& name : commands) {
        SCOPED_TRACE(name.toStdString());
        dialogs().reset();
        co.session().CurrentCompany = company;
        answerNo(200);
        // The windows the command opens have their buttons clicked; the ones those buttons open
        // are only shown and left.
        bool clicking = false;
        for (int i = 0; i < 60; ++i)
            dialogs().modals.enqueue([&, name](QDialog& d) {
                d.show();
                QCoreApplication::processEvents();
                if (!clicking) {
                    clicking = true;
                    unknown << unknownClosers(d, name, closers);
                    clicking = false;
                }
                d.hide();
                return int(QDialog::Rejected);
            });
        m->runCommand(name);
        for (const QPointer<QMdiSubWindow> sub : m->mdiArea()->subWindowList()) {
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            QCoreApplication::processEvents();
            if (QWidget* child = sub->widget()) {
                clicking = true;
                unknown << unknownClosers(*child, name, closers);
                clicking = false;
            }
            if (sub) sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dialogs().reset();
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS")) std::cout << closers.join(QLatin1Char('\n')).toStdString() << std::endl;
    // The check found the closing buttons of the windows (a dozen dialogs at least).
    EXPECT_GE(closers.size(), 12) << closers.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.size() << " closing buttons not known as closing:\n"
                                   << unknown.join(QLatin1Char('\n')).toStdString();
}

// The check itself: each kind of text too wide for its room is found, and a window whose texts
// fit finds nothing.
TEST(WindowFitCheck, FindsEachKindOfTextWiderThanItsRoom) {
    const QString text = QStringLiteral("Η σύνδεση με τον server για έλεγχο νέας έκδοσης δεν είναι εφικτή");
    QDialog d;
    d.setFixedSize(400, 300);
    auto* label = new QLabel(text, &d);
    label->setGeometry(10, 10, 80, 20);
    auto* clipped = new QLabel(QStringLiteral("Κείμενο στην άκρη"), &d);
    clipped->adjustSize();
    clipped->move(380, 40);
    auto* wrapped = new QLabel(text, &d);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 70, 120, 20);
    auto* button = new QPushButton(QStringLiteral("Αποθήκευση Συναλλασσόμενου"), &d);
    button->setGeometry(10, 100, 60, 24);
    auto* check = new QCheckBox(QStringLiteral("Να μην γίνεται έλεγχος"), &d);
    check->setGeometry(10, 130, 60, 20);
    auto* group = new QGroupBox(QStringLiteral("Στοιχεία Συναλλασσόμενου"), &d);
    group->setGeometry(10, 160, 50, 40);
    auto* grid = new QTableWidget(2, 1, &d);
    grid->setGeometry(100, 100, 280, 150);
    grid->setHorizontalHeaderLabels({QStringLiteral("Περιγραφή Λογαριασμού Εσόδων")});
    grid->setColumnWidth(0, 60);
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("ΣΥΝΟΛΟ ΜΗΝΑ ( ΦΕΒΡΟΥΑΡΙΟΣ  2024 )")));
    // A date and an amount in edits too narrow for them; a name may scroll in its edit.
    auto* date = new QLineEdit(QStringLiteral("31/12/2024"), &d);
    date->setGeometry(10, 210, 50, 24);
    auto* amount = new QLineEdit(QStringLiteral("98.765.432.109,87"), &d);
    amount->setGeometry(10, 240, 90, 24);
    auto* name = new QLineEdit(text, &d);
    name->setGeometry(100, 260, 60, 24);
    // Two panels of a bar, the second laid over the first.
    auto* bar = new QWidget(&d);
    bar->setGeometry(0, 270, 400, 30);
    auto* first = new QLabel(QStringLiteral("ΑΦΜ"), bar);
    first->setGeometry(0, 0, 100, 24);
    auto* second = new QLabel(QStringLiteral("Χρήση"), bar);
    second->setGeometry(80, 0, 100, 24);
    // A list of one column wider than the list, scrolled by whole columns: its end is out of reach.
    auto* list = new QTableWidget(1, 1, &d);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setGeometry(200, 160, 150, 60);
    list->setColumnWidth(0, 600);
    d.show();
    QCoreApplication::processEvents();
    const QStringList found = unfitTexts(d);
    EXPECT_EQ(found.size(), 12) << found.join(QLatin1Char('\n')).toStdString();
    for (const char* kind : {"QLabel", "QPushButton", "QCheckBox", "QGroupBox", "heading", "cell 0,1", "clipped by its window",
                             "fewer lines", "QLineEdit : 31/12/2024 (edit", "QLineEdit : 98.765.432.109,87 (edit",
                             "siblings drawn over each other", "no way to scroll to their end"})
        EXPECT_TRUE(found.join(QLatin1Char('\n')).contains(QString::fromLatin1(kind))) << kind;

    label->adjustSize();
    clipped->move(200, 40);
    wrapped->setFixedHeight(wrapped->heightForWidth(wrapped->width()));
    for (QWidget* w : std::initializer_list<QWidget*>{button, check}) w->resize(w->sizeHint().width() + 20, w->height());
    group->resize(group->fontMetrics().horizontalAdvance(group->title()) + 40, group->height());
    grid->resizeColumnsToContents();
    grid->setColumnWidth(0, std::max(grid->columnWidth(0), grid->horizontalHeader()->sectionSizeHint(0)));
    for (QLineEdit* e : {date, amount}) e->resize(e->sizeHint().width() + e->fontMetrics().horizontalAdvance(e->text()), e->height());
    second->move(110, 0);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    wrapped->move(820, 10);
    name->move(300, 210);
    d.setFixedSize(1000, 300);
    grid->resize(700, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(unfitTexts(d).join(QLatin1Char('\n')).toStdString(), "");
}

// The fill of the amounts: an amount edit too narrow for 13 digits is found once filled, a rate
// edit beside it stays as it was, and an amount edit wide enough passes.
TEST(WindowFitCheck, WidestAmountsFindANarrowAmountEdit) {
    QDialog d;
    d.setFixedSize(400, 120);
    auto* amount = new TEditReal(&d);
    amount->setObjectName(QStringLiteral("edPoso"));
    amount->setGeometry(10, 10, 90, 24);
    auto* rate = new TEditRate(&d);
    rate->setObjectName(QStringLiteral("edPososto"));
    rate->setGeometry(10, 40, 50, 24);
    auto* hidden = new TEditReal(&d);
    hidden->setGeometry(10, 70, 40, 24);
    hidden->hide();
    int changes = 0;
    QObject::connect(amount, &QxEdit::changed, [&] { ++changes; });
    d.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unfitTexts(d).isEmpty());
    EXPECT_EQ(fillWidestAmounts(d), 1);
    EXPECT_EQ(amount->text(), QStringLiteral("-99.999.999.999,99"));
    EXPECT_EQ(amount->Value(), -99999999999.99);
    EXPECT_EQ(changes, 0);  // the window's own reactions stay out
    EXPECT_TRUE(rate->text().isEmpty());
    EXPECT_TRUE(hidden->text().isEmpty());
    const QStringList found = unfitTexts(d);
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.first().startsWith(QStringLiteral("vlt::TEditReal edPoso: -99.999.999.999,99 (edit"))) << str(found.first());

    amount->resize(amount->width() + amount->fontMetrics().horizontalAdvance(amount->text()), amount->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(unfitTexts(d).join(QLatin1Char('\n')).toStdString(), "");
}

// The fill of the totals and sums made for a widest text of their own: a document's total in a
// label and a period's sum in a read-only edit (in a panel the window keeps hidden) are filled
// with their widest texts and shown; each shows it whole at the width reserved, and one narrowed
// below that width is found.
TEST(WindowFitCheck, WidestSumsFillTheTotalsMadeForThem) {
    QDialog d;
    d.setFixedSize(600, 120);
    auto* total = new QLabel(&d);
    total->setObjectName(QStringLiteral("lblTotalAxia"));
    fit::reserveWidest(*total, widestAmountText());
    total->setGeometry(10, 10, total->minimumWidth(), 24);
    auto* panel = new QWidget(&d);
    panel->setGeometry(0, 40, 600, 40);
    auto* sum = new QLineEdit(panel);
    sum->setObjectName(QStringLiteral("edTziros"));
    sum->setReadOnly(true);
    fit::reserveWidest(*sum, widestPeriodSumText());
    sum->setGeometry(10, 5, sum->minimumWidth(), 24);
    panel->hide();
    auto* amount = new TEditReal(&d);  // an amount edit of its own width takes the amount limit
    amount->setGeometry(300, 10, 250, 24);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(widestPeriodSumText(), QStringLiteral("-9.999.999.999.999,99"));
    EXPECT_EQ(fit::widestText(*total), widestAmountText());
    EXPECT_TRUE(fit::widestText(*amount).isEmpty());
    EXPECT_EQ(fillWidestAmounts(d), 3);
    EXPECT_EQ(total->text(), QStringLiteral("-99.999.999.999,99"));
    EXPECT_EQ(sum->text(), QStringLiteral("-9.999.999.999.999,99"));
    EXPECT_EQ(amount->text(), QStringLiteral("-99.999.999.999,99"));
    EXPECT_TRUE(sum->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(unfitTexts(d).join(QLatin1Char('\n')).toStdString(), "");

    for (QWidget* w : std::initializer_list<QWidget*>{total, sum}) {
        w->setMinimumWidth(0);
        w->resize(w->width() - 12, w->height());
    }
    QCoreApplication::processEvents();
    const QString found = unfitTexts(d).join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(QStringLiteral("lblTotalAxia: -99.999.999.999,99"))) << str(found);
    EXPECT_TRUE(found.contains(QStringLiteral("edTziros: -9.999.999.999.999,99"))) << str(found);
}

// The interface fonts a desktop may have: the program's usual DejaVu Sans, another family of
// each font set the tests run under (DejaVu Serif in all, Nimbus Sans under ghostscript's,
// Liberation Serif under Liberation) and a larger size.
QList<QFont> interfaceFonts() {
    QList<QFont> fonts{QFont(QStringLiteral("DejaVu Sans"), 9)};
    for (const char* family : {"DejaVu Serif", "Nimbus Sans", "Liberation Serif"}) {
        const QFont f(QString::fromLatin1(family), 9);
        // A family of two foundries is named with its foundry ("Nimbus Sans [urw]").
        const QString drawn = QFontInfo(f).family();
        if (drawn == f.family() || drawn.startsWith(f.family() + QStringLiteral(" ["))) fonts << f;
    }
    fonts << QFont(QStringLiteral("DejaVu Sans"), 13);
    return fonts;
}
std::string describe(const QFont& f) { return QStringLiteral("%1 %2 pt").arg(f.family()).arg(f.pointSize()).toStdString(); }

// Sets the application's interface font for a scope and puts the one before back.
class InterfaceFont {
public:
    explicit InterfaceFont(const QFont& f) : m_old(QApplication::font()) { set(f); }
    ~InterfaceFont() { set(m_old); }
    InterfaceFont(const InterfaceFont&) = delete;
    InterfaceFont& operator=(const InterfaceFont&) = delete;

private:
    // The font set, and the windows laid out again in it (the main window's bars, its workspace).
    static void set(const QFont& f) {
        QApplication::setFont(f);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    QFont m_old;
};

// The controls laid over a drawn page (its boxes, check boxes, labels, buttons) not drawn in the
// forms' own face, each as "name: family".
QStringList controlsNotInTheFormsFace(const QWidget& page) {
    QStringList out;
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        const QString drawn = QFontInfo(w->font()).family();
        if (drawn != report::formFontFamily())
            out << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), drawn);
    }
    return out;
}

// The return forms, each shown alone at the screen's size.
struct ReturnFormCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};
const ReturnFormCase kReturnForms[] = {
    {"F1 2011", [] { return std::unique_ptr<QWidget>(new vat::TfiF1_2011); }},
    {"F1", [] { return std::unique_ptr<QWidget>(new vat::TfiF1); }},
    {"F1 2016", [] { return std::unique_ptr<QWidget>(new vat::TfiF1_2016); }},
    {"F2", [] { return std::unique_ptr<QWidget>(new vat::TfiF2); }},
    {"F2 2015", [] { return std::unique_ptr<QWidget>(new vat::TfiF2_2015); }},
    {"F2 2015 new", [] { return std::unique_ptr<QWidget>(new vat::TfiF2_2015_New); }},
    {"F2 2016", [] { return std::unique_ptr<QWidget>(new vat::TfiF2_2016); }},
    {"F2 2016 new", [] { return std::unique_ptr<QWidget>(new vat::TfiF2_2016_New); }},
    {"F3", [] { return std::unique_ptr<QWidget>(new vat::TfiF3); }},
};

std::unique_ptr<QWidget> shownReturnForm(const ReturnFormCase& c) {
    std::unique_ptr<QWidget> f = c.make();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->resize(checkedScreen());
    f->show();
    QCoreApplication::processEvents();
    return f;
}

// The check box that leaves 402 and 412 as entered shows its whole text on its page.
TEST(ReturnFormsFit, TheBoxWithoutDifferencesFromTheBooksShowsItsWholeText) {
    DataRoot root;
    root.signIn(QStringLiteral("D"));
    int boxes = 0;
    for (const ReturnFormCase& c : kReturnForms) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> f = shownReturnForm(c);
        auto* box = f->findChild<QCheckBox*>(QStringLiteral("cbCalc402_412"));
        if (!box) continue;
        ++boxes;
        EXPECT_TRUE(box->isVisible());
        for (const QString& t : unfitTexts(*f)) EXPECT_FALSE(t.contains(QStringLiteral("cbCalc402_412"))) << str(t);
    }
    EXPECT_EQ(boxes, 6);  // F2 in its five layouts and F3
}

// What keeps page n of a return form, shown in its window, from being filled as a form is: a
// sideways scroll bar; an amount box that does not show the widest amount whole in the font it is
// drawn in, or any other text of the page cut; a caption of the page running into another, into
// a box or under a control laid over it (cut at its top); a caption drawn larger than on the page
// 800 pixels wide, or made smaller than its size to fit its box. Fills the page's amount boxes
// with the widest text each names (a period's widest sum, -9.999.999.999.999,99); `filled` counts
// them.
QStringList returnPageFaults(vat::TReturnForm& f, int n, int& filled) {
    f.pcPages->setCurrentWidget(f.tabs[n - 1]);
    QCoreApplication::processEvents();
    filled += fillWidestAmounts(f);
    QCoreApplication::processEvents();
    QStringList out = sidewaysScrolled(f) + unfitTexts(f);
    const vat::ReturnPage* page = f.page(n);
    QList<vat::OverPage> controls;
    for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) controls << vat::OverPage{w->objectName(), QRectF(w->geometry())};
    out << vat::crowdedCaptions(f.pageTable(), n, page->scaleX(), page->scaleY(), controls);
    out << vat::shrunkTexts(f.pageTable(), n, page->scaleX(), page->scaleY(), 0.85);
    const double paper = vat::ReturnPage::kWidthPx / f.pageTable().widthMm;
    const QList<vat::DrawnCaption> shown = vat::pageCaptions(f.pageTable(), n, page->scaleX(), page->scaleY());
    const QList<vat::DrawnCaption> at800 = vat::pageCaptions(f.pageTable(), n, paper, paper);
    for (qsizetype i = 0; i < std::min(shown.size(), at800.size()); ++i)
        if (shown[i].font.pixelSize() > at800[i].font.pixelSize())
            out << QStringLiteral("«%1» drawn at %2 px, at %3 px on the page 800 pixels wide")
                       .arg(shown[i].text)
                       .arg(shown[i].font.pixelSize())
                       .arg(at800[i].font.pixelSize());
    return out;
}

// Every page of every return form shown at the screen's size, at the widest amounts: no sideways
// scroll, each amount box shows its value whole (in a smaller font where its box needs it), every
// other text of the page too, and no caption crowded or larger than on the page 800 pixels wide.
TEST(ReturnFormsFit, EveryPageFillsTheScreenWithTheWidestAmountsWhole) {
    DataRoot root;
    root.signIn(QStringLiteral("D"));
    for (const ReturnFormCase& c : kReturnForms) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> shown = shownReturnForm(c);
        auto* f = qobject_cast<vat::TReturnForm*>(shown.get());
        ASSERT_NE(f, nullptr);
        // Every amount box holds a sum over the return's period.
        for (const TEditReal* e : f->amountEdits())
            EXPECT_EQ(fit::widestText(*e), widestPeriodSumText()) << str(e->objectName());
        int filled = 0;
        for (int n = 1; n <= f->pageTable().pageCount; ++n) {
            if (f->pcPages->indexOf(f->tabs[n - 1]) < 0) continue;
            EXPECT_EQ(returnPageFaults(*f, n, filled).join(QLatin1Char('\n')).toStdString(), "") << "page " << n;
        }
        EXPECT_GT(filled, 10);
    }
}

// The return pages are the same whatever the desktop's interface font: each page as wide (at
// least, at most and at its normal scale) and as tall as under DejaVu Sans, and every control
// over it drawn in the forms' face; each form, with the program's portal tab, asks for the same
// width (at least and at its normal size), so its window is restored as wide.
TEST(ReturnFormsFit, PagesAreTheSameWhateverTheInterfaceFont) {
    DataRoot root;
    root.signIn(QStringLiteral("D"));
    const ProgramPortalTabs portalTabs;
    const QList<QFont> fonts = interfaceFonts();
    ASSERT_GE(fonts.size(), 3);
    QMap<QString, QString> first;  // "<form> page n" -> its sizes under the first font
    for (const QFont& font : fonts) {
        SCOPED_TRACE(describe(font));
        const InterfaceFont shown(font);
        for (const ReturnFormCase& c : kReturnForms) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<QWidget> w = shownReturnForm(c);
            auto* f = qobject_cast<vat::TReturnForm*>(w.get());
            ASSERT_NE(f, nullptr);
            for (int n = 1; n <= f->pageTable().pageCount; ++n) {
                const vat::ReturnPage* page = f->page(n);
                EXPECT_EQ(QFontInfo(page->font()).family(), report::formFontFamily());
                EXPECT_EQ(controlsNotInTheFormsFace(*page).join(QLatin1Char('\n')).toStdString(), "") << "page " << n;
                const QString key = QStringLiteral("%1 page %2").arg(QString::fromLatin1(c.name)).arg(n);
                const QString sizes = QStringLiteral("least %1, most %2, normal %3x%4")
                                          .arg(page->minimumWidth())
                                          .arg(page->maximumWidth())
                                          .arg(page->sizeHint().width())
                                          .arg(page->sizeHint().height());
                if (!first.contains(key)) first.insert(key, sizes);
                EXPECT_EQ(sizes.toStdString(), first.value(key).toStdString()) << str(key);
            }
            const QString key = QString::fromLatin1(c.name);
            const QString widths = QStringLiteral("least %1, normal %2").arg(f->minimumSizeHint().width()).arg(f->sizeHint().width());
            if (!first.contains(key)) first.insert(key, widths);
            EXPECT_EQ(widths.toStdString(), first.value(key).toStdString()) << str(key);
            if (auto* r = qobject_cast<vat::TReturnForm*>(w.get())) r->Modified = false;
        }
    }
}

// What keeps a return window, restored from maximised in the workspace, from showing its pages at
// their normal scale: outside the workspace, a page narrower than at its normal scale or scrolled
// sideways, a text of the page made smaller than its size to fit, or a window shorter than the
// workspace while its page is cut below; on its portal tab, a control cut below, or cut at the
// side with no scroll bar to reach it, or a text that does not fit.
QStringList restoredFaults(QMdiArea& area, QMdiSubWindow& sub, vat::TReturnForm& f) {
    QStringList out;
    const QRect room = area.viewport()->rect();
    if (sub.isMaximized()) out << QStringLiteral("still maximised");
    if (!room.contains(sub.geometry()))
        out << QStringLiteral("window %1x%2 at %3,%4 outside the workspace %5x%6")
                   .arg(sub.width()).arg(sub.height()).arg(sub.x()).arg(sub.y()).arg(room.width()).arg(room.height());
    for (int n = 1; n <= f.pageTable().pageCount; ++n) {
        if (f.pcPages->indexOf(f.tabs[n - 1]) < 0) continue;
        f.pcPages->setCurrentWidget(f.tabs[n - 1]);
        QCoreApplication::processEvents();
        const vat::ReturnPage* page = f.page(n);
        auto* scroll = f.tabs[n - 1]->findChild<QScrollArea*>();
        const int normal = std::max(page->minimumWidth(), std::min(int(vat::ReturnPage::kWidthPx), page->maximumWidth()));
        const QString at = QStringLiteral("page %1: ").arg(n);
        if (page->width() < normal) out << at + QStringLiteral("%1 px wide, %2 at its normal scale").arg(page->width()).arg(normal);
        if (scroll->horizontalScrollBar()->isVisible()) out << at + QStringLiteral("scrolled sideways");
        for (const QString& t : vat::shrunkTexts(f.pageTable(), n, page->scaleX(), page->scaleY(), 0.85)) out << at + t;
        if (scroll->viewport()->height() < page->height() && sub.height() < room.height())
            out << at + QStringLiteral("%1 px of its %2 shown in a window %3 px tall in a workspace of %4")
                            .arg(scroll->viewport()->height()).arg(page->height()).arg(sub.height()).arg(room.height());
    }
    if (f.pcPages->indexOf(f.ts3) >= 0) {
        f.pcPages->setCurrentWidget(f.ts3);
        QCoreApplication::processEvents();
        const auto* strip = f.ts3->findChild<report::SideStrip*>();
        const QWidget* controls = strip ? strip->widget() : nullptr;
        if (!controls) return out << QStringLiteral("portal tab: no strip of controls");
        const QString at = QStringLiteral("portal tab (controls %1x%2 in %3x%4): ")
                               .arg(controls->width()).arg(controls->height())
                               .arg(strip->viewport()->width()).arg(strip->viewport()->height());
        if (controls->height() > strip->viewport()->height()) out << at + QStringLiteral("cut below");
        if (controls->width() > strip->viewport()->width() && !strip->horizontalScrollBar()->isVisible())
            out << at + QStringLiteral("cut at the side, no scroll bar");
        for (const QString& t : unfitTexts(*f.ts3)) out << at + t;
        f.pcPages->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
    return out;
}

// A return window restored from maximised (its restore button: showNormal) takes its page's size
// at the page's normal scale within the workspace, for every layout, as each command shows it and
// as the window of each layout is shown; maximised again it fills the workspace.
TEST_F(EveryWindow, RestoredReturnWindowsTakeTheirPagesSize) {
    QMdiArea& area = *m->mdiArea();
    const auto check = [&](const QString& name) {
        SCOPED_TRACE(name.toStdString());
        QMdiSubWindow* sub = area.currentSubWindow();
        ASSERT_NE(sub, nullptr);
        auto* f = qobject_cast<vat::TReturnForm*>(sub->widget());
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(sub->isMaximized());
        sub->showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(restoredFaults(area, *sub, *f).join(QLatin1Char('\n')).toStdString(), "");
        sub->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(sub->size(), area.viewport()->size());
        f->Modified = false;
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m->mdiChildCount(), 0);
    };
    // Under every interface font, each layout's first page at its normal scale as wide as under
    // the first font, and restored at least so wide; the window restored at its page's size (the
    // page's scroll area as wide as it asks, within the workspace), so as wide as under the first
    // font, as maximised it is: the portal's tab, in the interface font, widens it under none.
    QMap<QString, int> widths, restored;
    const auto checkWidths = [&](const QString& name) {
        auto* f = qobject_cast<vat::TReturnForm*>(area.currentSubWindow()->widget());
        ASSERT_NE(f, nullptr);
        f->pcPages->setCurrentIndex(0);
        area.currentSubWindow()->showNormal();
        QCoreApplication::processEvents();
        const int normal = f->page(1)->sizeHint().width();
        if (!widths.contains(name)) widths.insert(name, normal);
        EXPECT_EQ(normal, widths.value(name)) << str(name);
        EXPECT_GE(f->page(1)->width(), normal) << str(name);
        const QMdiSubWindow* sub = area.currentSubWindow();
        const auto* scroll = f->tabs[0]->findChild<QScrollArea*>();
        const int chrome = sub->width() - scroll->width();
        EXPECT_EQ(scroll->width(), std::min(scroll->sizeHint().width(), area.viewport()->width() - chrome)) << str(name);
        if (!restored.contains(name)) restored.insert(name, sub->width());
        EXPECT_EQ(sub->width(), restored.value(name)) << str(name);
        area.currentSubWindow()->showMaximized();
        QCoreApplication::processEvents();
    };
    const auto& layouts = everywindow::everyReturnLayout();
    for (const QFont& font : interfaceFonts()) {
        SCOPED_TRACE(describe(font));
        const InterfaceFont shown(font);
        // As each command shows its return, past its chooser.
        for (const char* command : {"acF1_2011", "acF1_2016", "acF2", "acF3"}) {
            answerInitialReturn();
            m->runCommand(QString::fromLatin1(command));
            checkWidths(QString::fromLatin1(command));
            check(QString::fromLatin1(command));
        }
        for (const auto& [name, make] : layouts) {
            vat::showReturnWindow(*m, make());
            checkWidths(QString::fromLatin1(name));
            check(QString::fromLatin1(name));
        }
    }
}

// What keeps a painted form's window, restored from maximised, from showing its pages at their
// size: outside the workspace, smaller than its pages while the workspace has the room, a page
// scrolled sideways, or scrolled down while the window could be taller; a box or button over a
// page not in the forms' face.
QStringList restoredPaintedFaults(QMdiArea& area, QMdiSubWindow& sub, kepyo::TRegistryForm& f) {
    QStringList out;
    const QRect room = area.viewport()->rect();
    if (sub.isMaximized()) out << QStringLiteral("still maximised");
    if (!room.contains(sub.geometry()))
        out << QStringLiteral("window %1x%2 at %3,%4 outside the workspace %5x%6")
                   .arg(sub.width()).arg(sub.height()).arg(sub.x()).arg(sub.y()).arg(room.width()).arg(room.height());
    for (int n = 1; n <= f.pageCount(); ++n) {
        f.pcPages->setCurrentIndex(n - 1);
        QCoreApplication::processEvents();
        QScrollArea* scroll = f.scrollBox(n);
        const QWidget* page = scroll->widget();
        const QString at = QStringLiteral("page %1 (%2x%3): ").arg(n).arg(page->width()).arg(page->height());
        if (scroll->horizontalScrollBar()->isVisible())
            out << at + QStringLiteral("scrolled sideways in a window %1 px wide, a workspace of %2").arg(sub.width()).arg(room.width());
        if (scroll->verticalScrollBar()->isVisible() && sub.height() < room.height())
            out << at + QStringLiteral("scrolled down in a window %1 px tall, a workspace of %2").arg(sub.height()).arg(room.height());
        if (scroll->viewport()->width() < page->width() && sub.width() < room.width())
            out << at + QStringLiteral("cut at the side in a window %1 px wide").arg(sub.width());
        for (const QString& c : controlsNotInTheFormsFace(*page)) out << at + c;
    }
    return out;
}

// Every painted form (the registry declarations M1 to M6 and the form of 1599) opens maximised;
// restored from maximised it takes its page's size within the workspace, without scroll bars
// where the workspace is big enough for the page, under every interface font, and maximised again
// it fills the workspace.
TEST_F(EveryWindow, RestoredPaintedFormsTakeTheirPagesSize) {
    QMdiArea& area = *m->mdiArea();
    const char* const commands[] = {"acM1", "acM2", "acM3", "acM4", "acM6", "acEntypo1599"};
    // The screen checked, then a screen taller than every page.
    for (const QSize screen : {checkedScreen(), QSize(1600, 1400)}) {
        m->resize(screen);
        QCoreApplication::processEvents();
        for (const QFont& font : interfaceFonts()) {
            SCOPED_TRACE(describe(font) + " " + std::to_string(screen.height()));
            const InterfaceFont shown(font);
            for (const char* command : commands) {
                SCOPED_TRACE(command);
                m->runCommand(QString::fromLatin1(command));
                QMdiSubWindow* sub = area.currentSubWindow();
                ASSERT_NE(sub, nullptr);
                auto* f = qobject_cast<kepyo::TRegistryForm*>(sub->widget());
                ASSERT_NE(f, nullptr);
                EXPECT_TRUE(sub->isMaximized());
                sub->showNormal();
                QCoreApplication::processEvents();
                EXPECT_EQ(restoredPaintedFaults(area, *sub, *f).join(QLatin1Char('\n')).toStdString(), "");
                // Each page whole where the workspace holds it.
                const QSize page = f->scrollBox(1)->widget()->size();
                const QSize room = area.viewport()->size();
                if (room.height() > page.height() + 100) {
                    EXPECT_GE(f->scrollBox(1)->viewport()->height(), page.height());
                    EXPECT_GE(f->scrollBox(1)->viewport()->width(), page.width());
                } else {
                    EXPECT_EQ(sub->height(), room.height());
                }
                sub->showMaximized();
                QCoreApplication::processEvents();
                EXPECT_EQ(sub->size(), room);
                sub->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_EQ(m->mdiChildCount(), 0);
            }
        }
    }
}

// The E3 declaration's window, the replica of its four pages: every control of a page in the
// forms' face and each page as large whatever the interface font; opened maximised, restored at
// its pages' size within the workspace, a page not scrolled sideways where the workspace is wide
// enough for it.
TEST_F(EveryWindow, TheE3PagesAreInTheFormsFaceAndItsWindowRestoresAtTheirSize) {
    QMdiArea& area = *m->mdiArea();
    QMap<int, QSize> first;  // page -> its size under the first font
    for (const QSize screen : {checkedScreen(), QSize(1600, 1400)}) {
        m->resize(screen);
        QCoreApplication::processEvents();
        for (const QFont& font : interfaceFonts()) {
            SCOPED_TRACE(describe(font) + " " + std::to_string(screen.height()));
            const InterfaceFont shown(font);
            dialogs().reset();
            dialogs().answers.enqueue(Answer::No);  // not refreshed from the books
            m->runCommand(QStringLiteral("acEntypoE3"));
            QMdiSubWindow* sub = area.currentSubWindow();
            ASSERT_NE(sub, nullptr);
            auto* w = qobject_cast<e3::TfiE3*>(sub->widget());
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(sub->isMaximized());
            sub->showNormal();
            QCoreApplication::processEvents();
            const QRect room = area.viewport()->rect();
            EXPECT_TRUE(room.contains(sub->geometry()))
                << sub->width() << "x" << sub->height() << " at " << sub->x() << "," << sub->y() << " in " << room.width() << "x"
                << room.height();
            for (int n = 1; n <= 4; ++n) {
                SCOPED_TRACE("page " + std::to_string(n));
                w->PageControl->setCurrentIndex(n - 1);
                QCoreApplication::processEvents();
                QScrollArea* box = w->sbPage[size_t(n - 1)];
                const QWidget* page = box->widget();
                EXPECT_EQ(controlsNotInTheFormsFace(*page).join(QLatin1Char('\n')).toStdString(), "");
                if (!first.contains(n)) first.insert(n, page->sizeHint());
                EXPECT_EQ(page->sizeHint(), first.value(n));
                if (page->sizeHint().width() + 60 < room.width()) {
                    EXPECT_FALSE(box->horizontalScrollBar()->isVisible()) << "a window " << sub->width() << " px wide";
                }
                if (page->sizeHint().height() + 100 < room.height()) {
                    EXPECT_FALSE(box->verticalScrollBar()->isVisible()) << "a window " << sub->height() << " px tall";
                }
            }
            w->Modified = false;
            sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(m->mdiChildCount(), 0);
        }
    }
}

// The return forms as the main window opens them at the screen's size (maximized, past their
// choosers as initial returns): each page without sideways scroll, the widest amounts whole, the
// captions whole and no larger than on the page 800 pixels wide.
TEST_F(EveryWindow, ReturnPagesFillTheScreen) {
    int forms = 0;
    for (const char* command : {"acF1_2011", "acF1_2016", "acF2", "acF3"}) {
        SCOPED_TRACE(command);
        answerInitialReturn();
        m->runCommand(QString::fromLatin1(command));
        for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) {
            auto* f = qobject_cast<vat::TReturnForm*>(sub->widget());
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(sub->isMaximized());
            ++forms;
            int filled = 0;
            for (int n = 1; n <= f->pageTable().pageCount; ++n)
                EXPECT_EQ(returnPageFaults(*f, n, filled).join(QLatin1Char('\n')).toStdString(), "") << "page " << n;
            EXPECT_GT(filled, 10);
            f->Modified = false;
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(forms, 4);
}

// The main window's status bar at the longest company name: every panel whole, none drawn over
// another, the name on as many lines as it takes.
TEST_F(EveryWindow, StatusBarPanelsShareTheRoom) {
    m->UpdateStatusBar();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->statusText(0).contains(LongestValues().companyName));
    const QStringList found = unfitTexts(*m->statusBar());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(m->statusPanel(0)->height(), 2 * m->statusPanel(0)->fontMetrics().height());  // on two lines
    for (int i = 0; i < 4; ++i) EXPECT_LE(m->statusPanel(i)->geometry().right(), m->statusBar()->width()) << i;
    // A short name takes one line and its own width again.
    co.session().CurrentCompany.CompanyName = QStringLiteral("ΑΛΦΑ ΑΕ");
    m->UpdateStatusBar();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(unfitTexts(*m->statusBar()).isEmpty());
    EXPECT_LT(m->statusPanel(0)->height(), 2 * m->statusPanel(0)->fontMetrics().height());
}

// The entry window's lines widen their description column to the longest account description
// (100 characters) inside their own scroll area: the header's fields keep their widths and show
// the longest branch whole.
TEST_F(EveryWindow, LongLineDescriptionsLeaveTheEntryHeaderAlone) {
    m->runCommand(QStringLiteral("acNewKinPolisi"));
    QMdiSubWindow* sub = m->mdiArea()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    QWidget* entry = sub->widget();
    ASSERT_EQ(entry->objectName(), QStringLiteral("fiTimologia"));
    QCoreApplication::processEvents();
    const QStringList header = {QStringLiteral("edParDate"), QStringLiteral("edParCat"), QStringLiteral("edSenario"),
                                QStringLiteral("edYpokat"),  QStringLiteral("edParNbr"), QStringLiteral("edCustAFM"),
                                QStringLiteral("edCustLastName")};
    QMap<QString, int> widths;
    for (const QString& name : header) {
        auto* field = entry->findChild<QWidget*>(name);
        ASSERT_NE(field, nullptr) << str(name);
        widths[name] = field->width();
    }
    auto* branch = entry->findChild<QLineEdit*>(QStringLiteral("edYpokat"));
    branch->setText(LongestValues().branch);
    auto* descr = entry->findChild<QLineEdit*>(QStringLiteral("edLogDescr1"));
    ASSERT_NE(descr, nullptr);
    descr->setText(longest("ΑΜΟΙΒΕΣ & ΕΞΟΔΑ ΜΗ ΕΛΕΥΘ. ΕΠΑΓΓΕΛΜΑΤΙΩΝ ΥΠΟΚ. ΣΕ ΦΟΡΟ", 100));
    // The largest amounts in the line and the totals, and a special tax with the longest name.
    const LongestValues v;
    for (const char* field : {"edKathariAxia1", "edTotalAxia1", "edKathariAxia", "edTotalAxia", "edAxiaFpa", "edAxiaFPA1",
                              "edEForosPoso"})
        if (auto* amount = entry->findChild<QLineEdit*>(QString::fromLatin1(field))) amount->setText(QStringLiteral("-98.765.432.109,87"));
    if (auto* tax = entry->findChild<QLabel*>(QStringLiteral("lbEForosDescr"))) {
        tax->setText(longest("ΠΑΡΑΚΡΑΤΗΣΗ ΦΟΡΟΥ ΑΜΟΙΒΩΝ ΕΛΕΥΘΕΡΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ", 50));
        entry->findChild<QWidget*>(QStringLiteral("gbeForos"))->show();
    }
    QTest::keyClick(descr, Qt::Key_Tab);  // leaving the field fits the columns
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    for (const QString& name : header)
        EXPECT_GE(entry->findChild<QWidget*>(name)->width(), widths[name]) << str(name);
    EXPECT_GE(descr->width(), descr->fontMetrics().horizontalAdvance(descr->text()));
    EXPECT_LE(sub->width(), checkedScreen().width());
    const QStringList found = unfitTexts(*entry);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    dialogs().answers.enqueue(Answer::No);
    sub->close();
}

// The viewers of a list's or a fuel statement's file (opened only with a file to read) at the
// screen's size: their totals, sums over the file's period, show the widest period sum whole.
TEST_F(EveryWindow, FileViewersShowTheirTotalsWhole) {
    const struct {
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList totals;
    } viewers[] = {
        {[] { return std::unique_ptr<QWidget>(new kepyo::TfiViewDiskKEPYO); },
         {QStringLiteral("edTotalAxiaCust"), QStringLiteral("edTotalAxiaProm")}},
        {[] { return std::unique_ptr<QWidget>(new kepyo::TfiViewDisk); },
         {QStringLiteral("edAxiaFwtistikoy"), QStringLiteral("edLianikesAxia"), QStringLiteral("edTotalAxia")}},
    };
    for (const auto& v : viewers) {
        std::unique_ptr<QWidget> w = v.make();
        SCOPED_TRACE(str(w->objectName()));
        w->setWindowState(Qt::WindowNoState);
        w->resize(checkedScreen());
        w->show();
        QCoreApplication::processEvents();
        QStringList sums;
        fillWidestAmounts(*w, &sums);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        EXPECT_EQ(sums, v.totals);
        for (const QString& name : v.totals)
            EXPECT_EQ(w->findChild<QLineEdit*>(name)->text(), QStringLiteral("-9.999.999.999.999,99")) << str(name);
        EXPECT_EQ(unfitTexts(*w).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_LE(w->minimumSizeHint().width(), checkedScreen().width());
    }
}

TEST_F(EveryWindow, ShowsEveryTextWholeAtTheScreensSize) {
    QStringList found, opened, unopened;
    openEveryWindow(found, opened, unopened);
    dialogs().reset();
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS")) std::cout << unopened.join(QLatin1Char('\n')).toStdString() << std::endl;
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS")) std::cout << opened.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GE(opened.size(), 40) << opened.join(QLatin1Char('\n')).toStdString();
    // The return forms, past their choosers.
    for (const char* form : {"acF1_2011 > fiF1", "acF1_2016 > fiF1", "acF2 > fiF2", "acF3 > fiF3"})
        EXPECT_TRUE(opened.contains(QString::fromLatin1(form))) << form;
    EXPECT_TRUE(found.isEmpty()) << found.size() << " texts do not fit:\n" << found.join(QLatin1Char('\n')).toStdString();
    // The totals of a document and the sums of a period were among them: a document's at the
    // amount limit, a period's at the widest period sum.
    for (const char* window : {"fiIndexKin", "fiMdIndexKin"})
        for (const char* field : {"lblKathariAxia", "lblAxiaFpa", "lblTotalAxia", "lblEidikosForosPoso", "lblEidikosForosPoso2"})
            EXPECT_TRUE(widestSums.contains(QString::fromLatin1(window) + QStringLiteral(" > ") + QString::fromLatin1(field)))
                << window << " " << field;
    for (const char* field : {"edTziros", "edYpoloipoBefore", "edTzirosPrin", "edYpoloipoAfter", "edTzirosMeta"})
        EXPECT_TRUE(widestSums.contains(QStringLiteral("fiSynalages > ") + QString::fromLatin1(field))) << field;
}

// Every field of every window that holds a code of a look-up table (a tax office, an activity, a
// country) is looked up as it is left (watchCodeField). The fields are found by what they hold,
// not named: the codes the company and the counterparty keep, each a row of its table, wherever a
// window of the main window's commands (or a window those open) shows one in a field the clerk
// can type in.
TEST_F(EveryWindow, EveryCodeFieldIsLookedUp) {
    Database& shared = co.session().dmTables->db();
    const QMap<QString, QString> codes = {{QStringLiteral("1104"), codetables::taxOfficeWhat()},
                                          {QStringLiteral("1101"), codetables::taxOfficeWhat()},
                                          {QStringLiteral("46.47.12.01"), codetables::activityWhat()},
                                          {QStringLiteral("FR"), codetables::countryWhat()}};
    // Each a code its table takes.
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        const QString& code = it.key();
        const std::optional<QString> name = it.value() == codetables::taxOfficeWhat() ? codetables::taxOfficeName(shared, code)
                                            : it.value() == codetables::countryWhat() ? codetables::countryDescr(shared, code)
                                                                                      : codetables::activityDescr(shared, code);
        ASSERT_TRUE(name) << str(code);
    }
    QStringList codeFields, unwatched;
    alsoVisit = [&](QWidget& w, const QString& command) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            const QString code = e->text().trimmed();
            if (!codes.contains(code) || !e->isEnabled() || e->isReadOnly()) continue;
            const QString where = command + QStringLiteral(" > ") + w.objectName() + QStringLiteral(" > ") + e->objectName() +
                                  QStringLiteral(" (") + codes.value(code) + QLatin1Char(')');
            if (codeFields.contains(where)) continue;
            codeFields << where;
            if (!isWatchedCodeField(e)) unwatched << where;
        }
    };
    QStringList found, opened, unopened;
    openEveryWindow(found, opened, unopened);
    alsoVisit = nullptr;
    dialogs().reset();
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS")) std::cout << codeFields.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(unwatched.isEmpty()) << unwatched.size() << " code fields not looked up:\n"
                                     << unwatched.join(QLatin1Char('\n')).toStdString();
    // The company's window, each return's header, the E3's and the counterparty's card were among them.
    for (const char* window : {" > fiNewComp > ", " > fiF2 > ", " > fiF3 > ", " > fiF1 > ", " > fiE3 > ", " > fiNewSyn > "})
        EXPECT_TRUE(std::any_of(codeFields.cbegin(), codeFields.cend(),
                                [&](const QString& f) { return f.contains(QString::fromLatin1(window)); }))
            << window << "\n" << codeFields.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace vlt::test
