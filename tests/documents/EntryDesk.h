#pragma once
// The entry window open in the main window of a company ready for documents, worked with keys and
// clicks as a clerk works it.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "DocumentFixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"

namespace vlt::test {

// The account picker's next showing answered with the account of the code.
inline void answerAccountPicker(const QString& code) {
    dialogs().modals.enqueue([code](QDialog& d) {
        auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
        StringGrid* g = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
        for (int r = g->fixedRows(); r < g->rowCount(); ++r)
            if (g->cell(0, r) == code) g->setRow(r);
        EXPECT_EQ(g->cell(0, g->row()), code);
        p.btSelectClick();
        return p.result();
    });
}

// A company with the entry window open in the main window, worked with keys and clicks.
class EntryDesk {
public:
    static inline const QString kSupplier = QString::fromLatin1(DocumentCompany::kCustomerAfm);
    DocumentCompany co;
    std::unique_ptr<TfiMain> main;
    TfiTimologia* w = nullptr;

    // startYear: the company's fiscal year (2016 holds a change of the VAT rates on 01/06).
    // moreHooks: the main window's further commands (the companies' ones, installCompanyHooks).
    explicit EntryDesk(int startYear = 2024, void (*moreHooks)(StartupHooks&) = nullptr) : co(startYear) {
        StartupHooks hooks;
        if (moreHooks) moreHooks(hooks);
        documents::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        main->show();
        main->runCommand(QStringLiteral("acNewKinPolisi"));
        w = main->findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        dialogs().reset();
    }
    ~EntryDesk() { main.reset(); }

    // The document list run through the main window as the clerk opens it; `work` works it on the
    // grid row of document aa (a failure when the document has no row).
    void onListRow(int aa, const std::function<void(documents::TfiIndexKin&)>& work) {
        dialogs().modals.enqueue([aa, work](QDialog& dialog) {
            auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
            RowGrid* g = list.sgParastatika;
            for (int r = 1; r < g->rowCount(); ++r) {
                if (g->cell(documents::gridcol::AA, r) != QString::number(aa)) continue;
                g->setRow(r);
                work(list);
                return list.result();
            }
            ADD_FAILURE() << "the list shows no row of document " << aa;
            return int(QDialog::Rejected);
        });
        main->runCommand(QStringLiteral("acViewKinhseis"));
        EXPECT_TRUE(dialogs().modals.isEmpty());
    }

    void fill(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        type(field, text);
        QWidget* other = field == w->edParSeira ? static_cast<QWidget*>(w->edParNbr) : w->edParSeira;
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // a refusal gives the focus back once the move has ended
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QPushButton* ready(const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // F3 in the line's account field, the picker answered with the code.
    void pickAccount(int n, const QString& code) {
        answerAccountPicker(code);
        w->L[size_t(n)].edLogCode->setFocus(Qt::TabFocusReason);
        press(w->L[size_t(n)].edLogCode, Qt::Key_F3);
        EXPECT_TRUE(dialogs().modals.isEmpty());
    }
    void net(int n, const QString& amount) { fill(w->L[size_t(n)].edKathariAxia, amount); }
    // The header of a document: date, number and (for a document with one) the counterparty.
    void header(const QString& number, bool counterparty) {
        fill(w->edParDate, QStringLiteral("30032024"));
        fill(w->edParNbr, number);
        if (!counterparty) return;
        // A scenario without counterparty repeated before: the clerk unticks it.
        if (w->cbNoSyn->isChecked()) {
            w->cbNoSyn->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w->cbNoSyn, Qt::Key_Space);
        }
        fill(w->edCustAFM, kSupplier);
    }
    // Saves through the main window; the number of the document stored (0 when refused).
    int save() {
        const int before = lastAA();
        main->runCommand(QStringLiteral("acSave"));
        const int after = lastAA();
        return after != before ? after : 0;
    }
    int lastAA() {
        return co.db()
            .scalar(QStringLiteral("SELECT COALESCE(MAX(AA), 0) FROM %1")
                        .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))))
            .toInt();
    }
    // GoToMYF of the document's stored lines, in line order.
    QList<int> flags(int aa) {
        QList<int> r;
        for (const QVariantList& row :
             co.db().select(QStringLiteral("SELECT GoToMYF FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                                .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                            {aa}))
            r << row[0].toInt();
        return r;
    }
    // The type's own list participation (ParCat.MYFNew).
    int typeDefault(const QString& type) {
        return co.db()
            .scalar(QStringLiteral("SELECT MYFNew FROM %1 WHERE Code = ?").arg(co.db().qualified(Scope::Shared, QStringLiteral("ParCat"))),
                    {type})
            .toInt();
    }
};

}  // namespace vlt::test
