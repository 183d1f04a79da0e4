// A window's way out works as a person clicks it: its closing button, clicked through the window
// system with real modal message boxes, closes the window at the first click over a field that
// refuses what it holds (a number, a code), storing nothing and saying at most one thing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "assets/AssetDialogs.h"
#include "budget/BudgetStore.h"
#include "budget/TfiNewProipKatItem.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewYpokat.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentFixture.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "e3/E3AuxTables.h"
#include "e3/TfiE3Plus.h"
#include "kepyo/forms/WithheldTaxWindows.h"
#include "reference/chart/TfiNewLog.h"
#include "reference/efk/TfiEFKSyntsList.h"
#include "reference/eforoi/TfiEForoi.h"
#include "reference/items/Items.h"
#include "reference/items/TfiNewApografi.h"
#include "reference/items/TfiNewEidos.h"
#include "support/ActiveWindow.h"
#include "support/TestSupport.h"

namespace vlt::test {
namespace {

// Every row of every table of the open data files, by file and table.
QMap<QString, QList<QVariantList>> storedRows(Database& db) {
    QMap<QString, QList<QVariantList>> rows;
    for (const QVariantList& file : db.select(QStringLiteral("PRAGMA database_list"))) {
        const QString schema = file.value(1).toString();
        for (const QVariantList& table :
             db.select(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' ORDER BY name").arg(schema))) {
            const QString name = schema + u'.' + table.value(0).toString();
            rows[name] = db.select(QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(schema, table.value(0).toString()));
        }
    }
    return rows;
}

// A dialog shown, the field under test and its closing button; what the dialog needs kept alive.
struct Opened {
    std::unique_ptr<QDialog> window;
    QWidget* field = nullptr;
    QAbstractButton* exit = nullptr;
    std::shared_ptr<void> keep;
};

// What the clerk leaves in a field: typed, or pasted (Ctrl+V) where the field's keys would drop it.
struct Entry {
    const char* text;
    bool pasted = false;
};

// The texts a number field refuses as it is left: no number yet, a pasted non-number, a number
// beyond what the field holds.
QList<Entry> refusedTexts(const QWidget* field) {
    if (qobject_cast<const TEditInt*>(field)) return {{"5-"}, {"-"}, {"12a5", true}, {"99999999999"}};
    return {{"5-"}, {"-"}, {","}, {"12a,5", true}, {"999999999999999"}};
}

void enter(const Entry& e) {
    if (e.pasted) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(e.text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(e.text));
    }
}

template <class W>
Opened opened(W* w, QWidget* field, QAbstractButton* exit, std::shared_ptr<void> keep = {}) {
    return Opened{std::unique_ptr<QDialog>(w), field, exit, std::move(keep)};
}

class ClosingAtTheFirstClick : public ::testing::Test {
protected:
    DocumentCompany co;

    // Shows the dialog with the focus in the field, leaves the entry in it and clicks its closing
    // button through the window system: closed, nothing stored, at most one message.
    void expectClosed(Opened o, const Entry& e) {
        o.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
        o.field->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), o.field);
        const auto before = storedRows(co.db());
        dialogs().reset();
        enter(e);
        ASSERT_EQ(static_cast<QLineEdit*>(o.field)->text(), QString::fromLatin1(e.text));
        clickAsDesktop(o.exit);
        settle();
        EXPECT_FALSE(o.window->isVisible());
        EXPECT_EQ(o.window->result(), QDialog::Rejected);
        EXPECT_LE(dialogs().messages.size(), 1) << str(dialogs().messages.join(u'|'));
        EXPECT_EQ(storedRows(co.db()), before);
    }
};

// Every dialog whose number field refuses what it holds: «Έξοδος» (or «Κλείσιμο») closes it.
TEST_F(ClosingAtTheFirstClick, OverANumberTheFieldRefuses) {
    const QString afm = QString::fromLatin1(DocumentCompany::kCompanyAfm);
    const struct {
        const char* name;
        std::function<Opened()> open;
    } windows[] = {
        {"item card", [] { auto* w = new items::TfiNewEidos; return opened(w, w->edTimiMonadas, w->btExit); }},
        {"special tax", [] { auto* w = new eforoi::TfiEForoi; return opened(w, w->edForosPososto, w->btExit); }},
        {"cash movement",
         [] {
             auto* w = new documents::TfiNewKinisiTameioy;
             w->SetCashMode();
             return opened(w, w->edPoso, w->btExit);
         }},
        {"counterparty movement", [] { auto* w = new documents::TfiNewKinisiTameioy; return opened(w, w->edPoso, w->btExit); }},
        {"new fiscal year", [afm] { auto* w = new TfiNewXrisi(afm, PeriodList()); return opened(w, w->edProrata, w->btExit); }},
        {"fiscal year change",
         [afm] {
             auto* w = new TfiNewXrisi(afm, PeriodList());
             EXPECT_TRUE(w->LoadXrisi(1));
             return opened(w, w->edProrata, w->btExit);
         }},
        {"branch", [] { auto* w = new TfiNewYpokat; return opened(w, w->edArYpokat, w->btExit); }},
        {"heating-oil rate", [] { auto* w = new efk::TfiDefineEFKSynts; return opened(w, w->edSintelestis, w->btExit); }},
        {"asset", [] { auto* w = new assets::TfiNewPagio; return opened(w, w->edAxiaAgoras, w->btExit); }},
        {"E3 breakdown",
         [this, afm] {
             auto file = std::make_shared<e3::AuxTableFile>(co.db(), afm, 1);
             auto* w = new e3::TfiE3PlusDet(*file, 60, 1, e3::AuxRow{});
             w->ShowAuxRowEditor();
             return opened(w, w->field(QStringLiteral("edNum1_060")), w->btClose, file);
         }},
        {"budget item",
         [this] {
             auto store = std::make_shared<budget::BudgetStore>(co.db(), 1);
             int category = 0;
             store->insertCategory(QStringLiteral("ΕΞΟΔΑ"), 1, &category);
             auto* w = new budget::TfiNewProipKatItem(*store, category);
             return opened(w, w->edPoso, w->btExit, store);
         }},
        {"withheld-tax certificate", [] { auto* w = new kepyo::TfiFAEEP; return opened(w, w->edPososto, w->btExit); }},
        {"withheld-tax declaration", [] { auto* w = new kepyo::TfiFErgol; return opened(w, w->edProsthetosForos, w->btExit); }},
    };
    RealBoxes boxes;
    for (const auto& win : windows) {
        const QList<Entry> texts = refusedTexts(win.open().field);
        for (const Entry& e : texts) {
            SCOPED_TRACE(std::string(win.name) + ": " + e.text);
            expectClosed(win.open(), e);
        }
    }
}

// The account editor over a routing code it refuses: «Έξοδος» closes it, storing no account.
TEST_F(ClosingAtTheFirstClick, OverARoutingCodeOfNobody) {
    RealBoxes boxes;
    // A code of nobody, and a box that holds a rate, not an amount.
    for (const char* code : {"999", "1'\"", "601"}) {
        SCOPED_TRACE(code);
        auto* w = new chart::TfiNewLog;
        const auto choose = [](QComboBox* list, int entry) {
            list->setCurrentIndex(entry);
            emit list->activated(entry);
        };
        choose(w->cbLogType, 2);
        for (int i = 0; i < w->cbLogTeam->count(); ++i)
            if (w->cbLogTeam->itemText(i).startsWith(QStringLiteral("08"))) choose(w->cbLogTeam, i);
        choose(w->cbKathestos, 0);
        choose(w->cbFpa, 3);
        expectClosed(opened(w, w->edFPAPerCode, w->btExit), {code});
    }
}

// Every dialog whose date field holds a paste it refuses (shown as pasted), and the inventory line
// whose quantity makes a value beyond the amount limit: «Έξοδος» closes it.
TEST_F(ClosingAtTheFirstClick, OverAPastedDateOrAValueTheFieldRefuses) {
    const QString afm = QString::fromLatin1(DocumentCompany::kCompanyAfm);
    const struct {
        const char* name;
        std::function<Opened()> open;
        QList<Entry> entries;
    } windows[] = {
        {"cash movement",
         [] {
             auto* w = new documents::TfiNewKinisiTameioy;
             w->SetCashMode();
             return opened(w, w->edKinDate, w->btExit);
         },
         {{"16-03-1999", true}, {"31-02-2024", true}, {"abc", true}}},
        {"asset", [] { auto* w = new assets::TfiNewPagio; return opened(w, w->edBuyDate, w->btExit); },
         {{"16-03-1999", true}, {"31.02.2024", true}}},
        {"new fiscal year", [afm] { auto* w = new TfiNewXrisi(afm, PeriodList()); return opened(w, w->edStartDate, w->btExit); },
         {{"31-02-2024", true}, {"abc", true}}},
        {"inventory line",
         [] {
             auto* w = new items::TfiNewApografi;
             w->ShowItem(items::Item{QStringLiteral("Χ1"), QStringLiteral("ΒΙΔΑ"), QStringLiteral("ΤΕΜ"), 200000, {}, 0});
             return opened(w, w->edPosotita, w->btExit);
         },
         {{"2000000"}, {"2.000.000", true}}},
    };
    RealBoxes boxes;
    for (const auto& win : windows)
        for (const Entry& e : win.entries) {
            SCOPED_TRACE(std::string(win.name) + ": " + e.text);
            expectClosed(win.open(), e);
        }
}

}  // namespace
}  // namespace vlt::test
