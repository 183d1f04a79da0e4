#include "reference/lists/TfiDOYS.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::lists {

namespace {

// The converted characters that build the search: a blank, ".", a digit, or a character of
// code 65 to 217 in the Greek code page (Latin letters, the Greek capitals among them).
bool searchesOn(QChar c) {
    if (c == u' ' || c == u'.' || (c >= u'0' && c <= u'9')) return true;
    const int code = ansiCode(c);
    return code >= 65 && code <= 217;
}

}  // namespace

TfiDOYS::TfiDOYS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDOYS"));
    setWindowTitle(QStringLiteral("Κατάλογος Δ.Ο.Υ."));
    resize(560, 560);

    dbgDOYS = makeGrid(this, QStringLiteral("dbgDOYS"), {QStringLiteral("Ονομασία Δ.Ο.Υ."), QStringLiteral("Κωδικός Δ.Ο.Υ.")});
    dbgDOYS->setColWidth(0, 380);
    dbgDOYS->setColWidth(1, 110);
    dbgDOYS->setDefaultRowHeight(20);
    grid = new ListGrid(dbgDOYS, [this]() -> Table& { return doys(); }, {QStringLiteral("Name"), QStringLiteral("Code")},
                        QStringLiteral("Name"));

    auto* lbSearch = new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    lbSearch->setBuddy(edSearch);
    rgSort = new TRadioGroupBox(QStringLiteral("Ταξινόμιση"), {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")}, this,
                                Qt::Horizontal);
    rgSort->setObjectName(QStringLiteral("rgSort"));
    rgSort->setItemIndex(SortByName);

    auto* search = new QHBoxLayout;
    search->addWidget(lbSearch);
    search->addWidget(edSearch, 1);
    search->addWidget(rgSort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbgDOYS, 1);
    layout->addLayout(search);

    connect(rgSort, &TRadioGroupBox::clicked, this, &TfiDOYS::rgSortClick);
    connect(edSearch, &QLineEdit::textChanged, this, &TfiDOYS::edSearchChange);
    connect(dbgDOYS, &StringGrid::doubleClicked, this, &TfiDOYS::Choose);
    dbgDOYS->installEventFilter(this);

    rgSortClick();
    opensOnGrid(*this, dbgDOYS);
}

Table& TfiDOYS::doys() { return dmTables().tbl(QStringLiteral("tblDOYS")); }

void TfiDOYS::rgSortClick() {
    guarded(this, [&] {
        Table& t = doys();
        t.setIndexName(rgSort->ItemIndex() == SortByCode ? QStringLiteral("CodeIdx") : QString());
        if (t.active()) t.first();
    });
    grid->reload();
    if (isActiveWindow()) dbgDOYS->setFocus();
}

void TfiDOYS::edSearchChange() {
    const QString text = edSearch->text();
    if (text.isEmpty()) return;
    guarded(this, [&] {
        Table& t = doys();
        if (t.active()) t.findNearest({text});
    });
    grid->showCursorRow();
}

void TfiDOYS::Choose() {
    if (grid->count() == 0) return;
    accept();
}

bool TfiDOYS::dbgDOYSKeyPress(const QKeyEvent& key) {
    if (key.modifiers() & Qt::ControlModifier) return true;  // with Ctrl held no key acts
    return searchGridKeyPress(*this, key, edSearch, [this] { Choose(); }, [](QChar typed) {
        const QChar c = GreekUpperKey(typed);
        return searchesOn(c) ? c : QChar();
    });
}

bool TfiDOYS::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgDOYS && event->type() == QEvent::KeyPress)
        return dbgDOYSKeyPress(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::lists
