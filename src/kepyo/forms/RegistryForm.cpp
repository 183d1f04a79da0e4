/*
 * Builds and runs the replica form windows. The constructor lays out one scrollable tab per
 * FormPage, puts a line edit over each Box, Nine or Line item and a checkable tool button over
 * each Tick, and records them in tables keyed by name. A subclass constructor must then call
 * FormCreate, which draws the tick pictures, sets their starting states and runs the subclass
 * prefill through setText and press. Printing reads the widgets back through value and
 * FillPrintPage, which builds one TReplicaPrn per chosen page. An event filter on every box sends
 * unmodified keys to EditsKeyDown, which moves focus between boxes and pages.
 */
#include "kepyo/forms/RegistryForm.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DateReading.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/report/FormWindow.h"
#include "platform/report/Printout.h"
#include "vat/TfiPrnParams.h"

namespace vlt::kepyo {

namespace {

// The typing limit of a box: typed or pasted text may not make it longer than the limit. A
// longer value set in code (the prefill) is kept whole; typing into it may only shorten it.
class TypingLimit : public QValidator {
public:
    // The validator is parented to the edit, so the box deletes it. The textChanged hook keeps
    // m_held at the current length, so when a long prefill is shortened by typing, the allowance
    // shrinks with it.
    TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), m_limit(limit) {
        // The length of the text the box holds, whether typed or set in code.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_held = int(text.size()); });
    }
    // A value set in code is held whole (called before it is set, as the box validates it).
    void hold(const QString& text) { m_held = std::max(m_held, int(text.size())); }
    // Refuses input only when a positive limit is set, the input is over that limit and the input
    // is longer than the text held; a limit of zero or less means no limit. Intermediate is never
    // returned. Example: with limit 10 and a 14-character prefill, deleting to 13 sets m_held to
    // 13, so typing back to 14 is Invalid.
    State validate(QString& input, int&) const override {
        if (m_limit > 0 && input.size() > m_limit && input.size() > m_held) return Invalid;
        return Acceptable;
    }

private:
    int m_limit;
    // The length of the box's current text, or of a pending prefill passed to hold; it starts at
    // 0.
    int m_held = 0;
};

}  // namespace

// pages is kept as a pointer, not copied. The forms pass the function-static lists of
// RegistryForms.cpp, which last until the program exits.
TRegistryForm::TRegistryForm(const QString& objectName, const QString& caption, const QList<FormPage>* pages,
                             QWidget* parent)
    : QWidget(parent), m_pages(pages) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);
    // Pages are built in order, so tab k, m_scroll[k] and m_pageEdits[k] all belong to page k + 1.
    for (int n = 1; n <= pageCount(); ++n) buildPage(n);

    // The items the main window's save, print and preview commands look for.
    const auto item = [this](const char* name, const char* caption) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    miSave = item("miSave", "Αποθήκευση");
    miPrint = item("miPrint", "Εκτύπωση");
    miPreview = item("miPreview", "Προεπισκόπιση");
    // The actions are children of this window and are deleted with it.
    connect(miSave, &QAction::triggered, this, [this] { miSaveClick(); });
    connect(miPrint, &QAction::triggered, this, [this] { miPrintClick(); });
    connect(miPreview, &QAction::triggered, this, [this] { miPreviewClick(); });
    resize(800, 700);
}

TRegistryForm::~TRegistryForm() = default;

// Must run exactly once per page, in page order, because it appends to m_scroll and m_pageEdits,
// whose positions stand for the pages.
void TRegistryForm::buildPage(int n) {
    const ReplicaLayout& layout = page(n).layout;
    auto* scroll = new report::PageScrollArea(pcPages);
    scroll->setObjectName(QStringLiteral("ScrollBox%1").arg(n));
    // Without resizing, the picture keeps its layout size and the area scrolls instead of
    // squeezing it.
    scroll->setWidgetResizable(false);
    auto* picture = new ReplicaPageWidget(layout);
    picture->setObjectName(QStringLiteral("imPage%1").arg(n));
    scroll->setWidget(picture);
    pcPages->addTab(scroll, QStringLiteral("Σελίδα %1").arg(n));
    m_scroll << scroll;

    const QFont editFont = picture->font();  // the forms' face
    QStringList pageEdits;
    for (const ReplicaItem& i : layout.items) {
        if (i.kind == ItemKind::Box || i.kind == ItemKind::Nine || i.kind == ItemKind::Line) {
            // A date is typed and pasted as into every date field; before 2000 too (a birth).
            auto* date = i.date ? new TMaskEditDate(picture) : nullptr;
            if (date) date->setFullYear(true);
            QLineEdit* e = date ? date : new QLineEdit(picture);
            e->setObjectName(i.name);
            if (!date) e->setValidator(new TypingLimit(e, i.maxLength));
            e->setProperty("typingLimit", i.maxLength);
            e->setFrame(false);
            e->setFont(editFont);
            e->setAlignment(i.align == Qt::AlignCenter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            QPalette pal = e->palette();
            pal.setColor(QPalette::Base, Qt::white);
            pal.setColor(QPalette::Text, Qt::black);
            e->setPalette(pal);
            // Moves the top-left corner one pixel right and one pixel down, so the box sits just
            // inside the item's rectangle.
            e->setGeometry(i.value.adjusted(1, 1, 0, 0));
            if (i.kind == ItemKind::Nine) {
                // One character a square.
                QFont spaced = editFont;
                // Adds a fixed 10 pixels after each character.
                spaced.setLetterSpacing(QFont::AbsoluteSpacing, 18 - 8);
                e->setFont(spaced);
                e->setTextMargins(3, 0, 0, 0);
                // The squares of the picture show through.
                pal.setColor(QPalette::Base, Qt::transparent);
                e->setPalette(pal);
            }
            // The form sees every key press of the box before the box does (see eventFilter).
            e->installEventFilter(this);
            // Names must be unique within a form. A repeated name would replace the earlier box in
            // m_edits while both boxes stay on screen.
            m_edits.insert(i.name, e);
            m_editOrder << i.name;
            pageEdits << i.name;
        } else if (i.kind == ItemKind::Tick) {
            // Tick buttons take no focus, so keyboard movement stays among the text boxes. The
            // letter is kept as text until FormCreate turns it into the picture.
            auto* b = new QToolButton(picture);
            b->setObjectName(i.name);
            b->setCheckable(true);
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setText(i.letter);
            b->setProperty("group", i.group);
            b->setGeometry(i.value);
            b->setToolTip(i.caption);
            m_buttons.insert(i.name, b);
            // Stores the address of the item inside *m_pages, which stays valid as long as that
            // list is not changed.
            m_buttonItems.insert(b, &i);
            m_buttonPage.insert(b, n);
            m_buttonOrder << i.name;
            // clicked fires only on a user click or click(), never on setChecked, so setting a
            // state in code skips the group rules.
            connect(b, &QToolButton::clicked, this, [this, b](bool checked) { tickClicked(b, checked); });
        }
    }
    // Appended even when the page has no boxes, so each index still matches its page.
    m_pageEdits << pageEdits;
}

// FillFromCompany is pure virtual here, so this must run from the subclass constructor, where the
// call reaches the subclass. The function runs once, because it clears the captions that hold the
// letters.
void TRegistryForm::FormCreate() {
    // The three-page forms open on page 1 with pages 1 and 2 scrolled to the top.
    pcPages->setCurrentIndex(0);
    for (QScrollArea* s : std::as_const(m_scroll)) s->verticalScrollBar()->setValue(0);
    // Each tick button gets its picture of four cells and loses its caption.
    for (QToolButton* b : std::as_const(m_buttonItems).keys()) {
        drawTickPicture(b, b->text());
        b->setText(QString());
        // setChecked emits no clicked signal, so the starting states are set without tickClicked's
        // group rules.
        b->setChecked(m_buttonItems.value(b)->startsDown);
    }
    // The prefill comes after the starting states, so press() can see which squares are already
    // down and go through the group rules.
    FillFromCompany(Session::current().CurrentCompany);
}

void TRegistryForm::drawTickPicture(QToolButton* b, const QString& letter) {
    // Four cells of 16 x 20: up (the caption black on white), disabled, pressed while clicked,
    // and down (the caption white on red, its lower-left pixel white).
    QPixmap cells(64, 20);
    cells.fill(Qt::white);
    {
        // The painter is scoped so that painting ends before the strip is copied into the icon.
        QPainter p(&cells);
        QFont f(TReplicaPrn::drawnFont());
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(2, 2, 14, 18), Qt::AlignLeft | Qt::AlignTop, letter);
        p.fillRect(QRect(48, 0, 16, 20), QColor(255, 0, 0));
        p.setPen(Qt::white);
        p.drawText(QRect(50, 2, 14, 18), Qt::AlignLeft | Qt::AlignTop, letter);
        p.drawPoint(48, 19);
    }
    QIcon icon;
    // Only the first and last cells are drawn on, so the disabled and active-off cells are plain
    // white. Both On modes use the red cell.
    icon.addPixmap(cells.copy(0, 0, 16, 20), QIcon::Normal, QIcon::Off);
    icon.addPixmap(cells.copy(16, 0, 16, 20), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(cells.copy(32, 0, 16, 20), QIcon::Active, QIcon::Off);
    icon.addPixmap(cells.copy(48, 0, 16, 20), QIcon::Normal, QIcon::On);
    icon.addPixmap(cells.copy(48, 0, 16, 20), QIcon::Active, QIcon::On);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 20));
    // The whole 64 x 20 strip is also kept as the button's "picture" property.
    b->setProperty("picture", cells);
}

// Independent squares, and buttons not in the table, are left alone. Pressing a square releases
// every other square of the same group on the same page, which serves both AtMostOne and
// ExactlyOne groups. Releasing an ExactlyOne square presses it back. For example, with M1's sex
// squares, pressing sbSex_2 releases sbSex_1, and clicking sbSex_2 again leaves it down.
// setChecked(false) on the others emits no clicked, so the rule does not recurse.
void TRegistryForm::tickClicked(QToolButton* b, bool checked) {
    const ReplicaItem* item = m_buttonItems.value(b);
    if (!item || item->tickKind == TickKind::Independent) return;
    if (checked) {
        // Group numbers count within a page.
        const int page = m_buttonPage.value(b);
        for (auto it = m_buttonItems.cbegin(); it != m_buttonItems.cend(); ++it)
            if (it.key() != b && it.value()->group == item->group && m_buttonPage.value(it.key()) == page)
                it.key()->setChecked(false);
    } else if (item->tickKind == TickKind::ExactlyOne) {
        b->setChecked(true);  // only another square of the group releases it
    }
}

// Returns an empty string for a name the form lacks, since the cast of a null pointer gives null.
QString TRegistryForm::value(const QString& name) const {
    QLineEdit* e = m_edits.value(name);
    // A date box prints what it shows: the company's date as it stands while left untouched.
    if (auto* date = qobject_cast<TMaskEditDate*>(e)) return date->shownDateToKeep();
    return e ? e->text() : QString();
}

// A name the form lacks is ignored. Date boxes take the stored date text as is, without the typing
// limit.
void TRegistryForm::setText(const QString& box, const QString& text) {
    if (auto* date = qobject_cast<TMaskEditDate*>(m_edits.value(box))) {
        // The company's date ("dd/mm/yyyy") shown as it stands, as the company's window shows it.
        date->setShownDate(text);
        return;
    }
    if (QLineEdit* e = m_edits.value(box)) {
        // validator() gives a const pointer, and hold changes state, hence the const_cast. The
        // dynamic_cast yields null for any box whose validator is not a TypingLimit.
        if (auto* limit = dynamic_cast<TypingLimit*>(const_cast<QValidator*>(e->validator()))) limit->hold(text);
        e->setText(text);
        // The cursor goes to 0 so that a value longer than the box shows its beginning.
        e->setCursorPosition(0);
    }
}

void TRegistryForm::press(const QString& button) {
    if (QToolButton* b = m_buttons.value(button)) {
        // press never releases a square. click() emits clicked, so tickClicked applies the group
        // rules as for a user click.
        if (!b->isChecked()) b->click();
    }
}

// The text comes from saveRefusal, which subclasses may override.
void TRegistryForm::miSaveClick() { Dialogs::message(saveRefusal(), Icon::Information, this); }

void TRegistryForm::miPrintClick() { printOrPreview(false); }
void TRegistryForm::miPreviewClick() { printOrPreview(true); }

std::unique_ptr<TReplicaPrn> TRegistryForm::FillPrintPage(int n) const {
    if (n < 1 || n > pageCount()) return nullptr;
    const FormPage& pg = page(n);
    // A page whose paper layout has no items prints its screen layout; N1599 is the only form
    // built with a separate paper layout.
    const ReplicaLayout& paper = pg.paper.items.isEmpty() ? pg.layout : pg.paper;
    auto prn = std::make_unique<TReplicaPrn>(pg.reportClass, pg.reportTitle, paper);
    // Every Box, Line, Nine and Tick item of the paper layout needs an on-screen widget of the
    // same name; Nine and Tick items dereference that widget directly.
    for (const ReplicaItem& i : paper.items) {
        if (i.kind == ItemKind::Box || i.kind == ItemKind::Line) {
            // Boxes and lines print through value(), so date boxes print the date they show.
            prn->labels.insert(i.name, value(i.name));
        } else if (i.kind == ItemKind::Nine) {
            // The squares read the raw text, with no date handling. Example: "ABC" gives edAFM1 =
            // "A", edAFM2 = "B", edAFM3 = "C" and edAFM4 to edAFM9 empty. Characters past the
            // ninth are dropped.
            const QString text = m_edits.value(i.name)->text();
            for (int k = 1; k <= 9; ++k)
                prn->labels.insert(i.name + QString::number(k), k <= text.size() ? QString(text[k - 1]) : QString());
        } else if (i.kind == ItemKind::Tick) {
            // The mark goes under the item's label, which may differ from the button's name (M1's
            // sex squares print under edSEX_1 and edSEX_2).
            prn->labels.insert(i.label, m_buttons.value(i.name)->isChecked() ? QStringLiteral("X") : QString());
        }
    }
    return prn;
}

void TRegistryForm::printOrPreview(bool preview) {
    QList<int> pages;
    if (pageCount() > 1) {
        // The page choice of the declarations' print options, without its accountant and font.
        vat::TfiPrnParams options(this);
        if (options.gbLogist) options.gbLogist->hide();
        if (options.lbSelectFont) options.lbSelectFont->hide();
        if (options.lbFont) options.lbFont->hide();
        options.showPages(pageCount());
        // Any result other than 1 (the dialog's accept) cancels printing.
        if (Dialogs::execModal(options) != 1) return;
        // cbPage[k] is page k + 1's box. The chosen pages keep page order whatever order they were
        // ticked in.
        for (int k = 0; k < pageCount(); ++k)
            if (options.cbPage[k]->isChecked()) pages << k + 1;
    } else {
        pages << 1;
    }
    // Cancelling the main print dialog stops before any report is built.
    if (!executeMainPrintDialog(this)) return;
    if (!preview && pages.size() > 1 && Session::current().PrintSetup.output == report::PrintSetup::PdfFile) {
        // Printed into a file, the pages go into that one file in turn, rather than each page
        // writing the file over the one before.
        std::vector<std::unique_ptr<TReplicaPrn>> prns;
        // all holds raw pointers owned by prns, and both live until the return below, past
        // printWith.
        QList<const TReplicaPrn*> all;
        for (int n : pages) {
            prns.push_back(FillPrintPage(n));
            all << prns.back().get();
        }
        report::printWith(Session::current().PrintSetup,
                          [&all](QPrinter& printer) {
                              // The document takes its name from the first chosen page.
                              printer.setDocName(all.first()->title());
                              return TReplicaPrn::paintAll(printer, all);
                          },
                          this);
        return;
    }
    // One report per page; when previewing, each page opens its own preview.
    for (int n : pages) {
        std::unique_ptr<TReplicaPrn> prn = FillPrintPage(n);
        output(*prn, preview);
    }
}

void TRegistryForm::output(const TReplicaPrn& prn, bool preview) {
    const report::PrintSetup& setup = Session::current().PrintSetup;
    // The lambda holds prn by reference, so prn must outlive the print or preview run.
    const auto paint = [&prn](QPrinter& printer) {
        printer.setDocName(prn.title());
        return prn.paint(printer);
    };
    if (preview)
        report::runPreview(setup, this, paint, [&prn](QPrinter& printer) { printer.setDocName(prn.title()); });
    else
        report::printWith(setup, paint, this);
}

// Works on the boxes of the current tab; a box not found there gives at = -1, so stepping forward
// lands on the first box. The double modulo wraps in both directions: with 5 boxes, Down from
// index 4 goes to 0 and Up from 0 goes to 4. Disabled or hidden boxes are skipped, and if every
// box is skipped, focus stays put. Forms with fewer than 3 pages leave PageUp and PageDown to the
// box.
bool TRegistryForm::EditsKeyDown(QLineEdit* edit, int key) {
    const int n = pcPages->currentIndex();
    const QStringList& order = m_pageEdits.value(n);
    const int at = int(order.indexOf(edit->objectName()));
    const auto move = [&](int step) {
        if (order.isEmpty()) return;
        for (int k = 1; k <= order.size(); ++k) {
            QLineEdit* next = m_edits.value(order[((at + step * k) % order.size() + order.size()) % order.size()]);
            if (next->isEnabled() && !next->isHidden()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        move(1);
        return true;
    case Qt::Key_Up:
        move(-1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (pageCount() < 3) return false;
        // Adding pageCount() - 1 steps back without a negative value. With 3 pages, PageUp from
        // tab 0 gives (0 + 2) % 3 = 2, and PageDown from tab 2 wraps to 0.
        pcPages->setCurrentIndex((n + (key == Qt::Key_PageDown ? 1 : pageCount() - 1)) % pageCount());
        return true;
    default:
        return false;
    }
}

bool TRegistryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so that keypad Enter and arrows count as unmodified;
        // Shift, Ctrl or Alt keys go on to the box.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (e && mods == Qt::NoModifier && EditsKeyDown(e, key->key())) return true;
    }
    // Keys that are not used, and every other event, reach the box as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vlt::kepyo
