#include "reference/lists/TfiSelectCountry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::lists {

TfiSelectCountry::TfiSelectCountry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectCountry"));
    setWindowTitle(QStringLiteral("Επιλογή Χώρας"));
    resize(480, 520);

    auto* gbCountries = new QGroupBox(QStringLiteral("Διαθέσιμες Χώρες"), this);
    gbCountries->setObjectName(QStringLiteral("gbCountries"));
    dbgCountries = makeGrid(gbCountries, QStringLiteral("dbgCountries"), {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")});
    dbgCountries->setColWidth(0, 90);
    dbgCountries->setColWidth(1, 300);
    dbgCountries->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbCountries);
    g->addWidget(dbgCountries);
    grid = new ListGrid(dbgCountries, [this]() -> Table& { return countries(); },
                        {QStringLiteral("Code"), QStringLiteral("Descr")}, QStringLiteral("Code"));

    auto* lbSearch = new QLabel(QStringLiteral("Αναζήτηση Χώρας :"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    lbSearch->setBuddy(edSearch);
    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Χώρας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* search = new QHBoxLayout;
    search->addWidget(lbSearch);
    search->addWidget(edSearch, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbCountries, 1);
    layout->addLayout(search);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(edSearch, &QLineEdit::textChanged, this, &TfiSelectCountry::edSearchChange);
    connect(dbgCountries, &StringGrid::doubleClicked, this, &TfiSelectCountry::btSelectClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiSelectCountry::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    dbgCountries->installEventFilter(this);

    grid->reload();
    opensOnGrid(*this, dbgCountries);
}

Table& TfiSelectCountry::countries() { return dmTables().tbl(QStringLiteral("tblCtryCode")); }

void TfiSelectCountry::edSearchChange() {
    const QString text = edSearch->text();
    if (text.isEmpty()) return;
    guarded(this, [&] {
        Table& t = countries();
        if (!t.active()) return;
        t.first();
        t.findNearest({text});
    });
    grid->showCursorRow();
}

void TfiSelectCountry::btSelectClick() {
    if (grid->count() == 0) return;
    accept();
}

bool TfiSelectCountry::dbgCountriesKeyPress(const QKeyEvent& key) {
    return searchGridKeyPress(*this, key, edSearch, [this] { btSelectClick(); }, [](QChar typed) {
        const QChar c = LatinUpperKey(typed);
        return c >= u'A' && c <= u'Z' ? c : QChar();
    });
}

bool TfiSelectCountry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgCountries && event->type() == QEvent::KeyPress)
        return dbgCountriesKeyPress(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::lists
