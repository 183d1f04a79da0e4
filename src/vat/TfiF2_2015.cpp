/*
 * Builds the four layouts of the periodic Φ2 return on the shared return-form base and adds what
 * they differ in. The constructor hands the traits and the layout's page table to TReturnForm,
 * hides edits and buttons the page keeps out of sight, adds the 402/412 calculation checkbox and,
 * on every layout but TfiF2_2015, places rate labels beside boxes 305 and 302 through a page
 * layout callback that f2ScreenFonts mirrors. ComputeFromBooks and AutoCalcVat fill and
 * recalculate the record through the vat computation functions, sharing the Sums member with them.
 * On close the 2016 layouts end the portal browser, TfiF2_2016 before the base close and
 * TfiF2_2016_New after it.
 */
#include "vat/TfiF2_2015.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "vat/F2Computation.h"
#include "vat/PagePainter.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {

namespace {

FormTraits f2PeriodicTraits() {
    FormTraits s;
    s.objectName = QStringLiteral("fiF2");
    s.caption = QStringLiteral("Φ2");
    s.pageControl = QStringLiteral("pcF2");
    s.clearRecordFirst = true;
    s.stampEntryDate = true;
    s.unwatchedEdits = {QStringLiteral("edDoyCode")};
    s.pdfName = QStringLiteral("F2.pdf");
    return s;
}

// The font of a rate's label beside its base's edit, `editHeight` pixels high.
QFont rateLabelFont(QFont f, int editHeight) {
    // Sixty percent of the edit's height, never under 9 pixels: an edit 20 high gives 12, one 12
    // high gives 7.2, cut to 7 and raised to 9.
    f.setPixelSize(std::max(9, int(editHeight * 0.6)));
    return f;
}

}  // namespace

QList<QFont> f2ScreenFonts(F2Layout layout) {
    const PageTable& pages = f2PageTable2015(layout);
    QList<QFont> fonts = screenFontsOf(pages);
    // Only the layouts other than TfiF2_2015 carry the rate labels, so this layout's fonts are its
    // pages' alone.
    if (layout == F2Layout::TfiF2_2015) return fonts;
    // The labels of the rates of 305 and 302, on an edit a pixel inside its box on each side.
    const double scaleY = ReturnPage::kWidthPx / pages.widthMm;
    // One font is appended per amount item of box 305 or 302, sized from the same placement the
    // page uses, so the list matches the labels the constructor creates.
    for (const PageItem& item : pages.items)
        if (item.kind == BoxKind::Amount && (item.amount == 305 || item.amount == 302))
            fonts << rateLabelFont(ReturnPage::pageFont(), ReturnPage::placeAt(item.mm, scaleY, scaleY).height() - 2);
    return fonts;
}

TfiF2Periodic::TfiF2Periodic(F2Layout layout, QWidget* parent)
    : TReturnForm(f2PeriodicTraits(), f2PageTable2015(layout), std::make_unique<F2Rec>(), parent),
      m_layout(layout) {
    if (ReturnPage* p1 = page(1)) p1->setObjectName(QStringLiteral("imF2_s1"));
    // Renaming is skipped when the first tab holds no child of that name.
    if (QWidget* scroll = tabs[0]->findChild<QWidget*>(QStringLiteral("ScrollBox1")))
        scroll->setObjectName(QStringLiteral("sbPage"));
    pcPages->setTabText(pcPages->indexOf(ts3), QStringLiteral("Αποστολή στο Taxisnet"));
    // Page Up and Page Down move between the form and the portal tab.
    tabs << ts3;

    // Box 377 and boxes 981..986 and 991..996 keep their edits, hidden, so the record still holds
    // their amounts.
    amountEdit(377)->setVisible(false);
    for (int k = 1; k <= 6; ++k) {
        amountEdit(980 + k)->setVisible(false);
        amountEdit(990 + k)->setVisible(false);
    }
    for (int n = 1; n <= 2; ++n) speedButton(QStringLiteral("sb523_%1").arg(n))->setVisible(false);

    cbCalc402_412 = addCalc402_412Box();
    // The checkbox sits 3 pixels below the bottom-left corner of cbCalcOff; without cbCalcOff it
    // is created and connected but not placed here.
    if (cbCalcOff) placeCalc402_412Box(cbCalc402_412, [this] { return cbCalcOff->geometry().bottomLeft() + QPoint(0, 3); });
    connect(cbCalc402_412, &QCheckBox::clicked, this, &TfiF2Periodic::cbCalc402_412Click);

    if (layout != F2Layout::TfiF2_2015) {
        // The rates of 305 and 302 beside their bases.
        const auto rateLabel = [this](int base, const char* name, const char* text) {
            auto* l = new QLabel(QString::fromLatin1(text), page(1));
            l->setObjectName(QString::fromLatin1(name));
            // The geometry is worked out inside the callback, so it reads the base edit's geometry
            // and the page's scaleX at the time the callback runs: the label stands 16 scaled
            // units left of the edit, 7 wide and as high as the edit.
            page(1)->addLayout([this, l, base] {
                const QRect box = amountEdit(base)->geometry();
                l->setFont(rateLabelFont(l->font(), box.height()));
                const double mm = page(1)->scaleX();
                l->setGeometry(box.x() - int(16 * mm), box.y(), int(7 * mm), box.height());
            });
            return l;
        };
        lbFPACode305 = rateLabel(305, "lbFPACode305", "4");
        lbFPACode302 = rateLabel(302, "lbFPACode302", "6");
    }

    // Every handler already attached to the print action is removed first; without this the base
    // handler would run beside miPrintClick.
    disconnect(miPrint, &QAction::triggered, nullptr, nullptr);
    connect(miPrint, &QAction::triggered, this, &TfiF2Periodic::miPrintClick);
    connect(addPreviewItem(), &QAction::triggered, this, &TfiF2Periodic::miPreviewClick);

    // A menu item of the layouts that does nothing.
    pmMenu->addAction(QStringLiteral("FillEdits"))->setObjectName(QStringLiteral("miFillEdits"));

    headerEdit(QStringLiteral("edYear"))->setEnabled(false);
    // Sums starts empty, so figures from the books exist only after ComputeFromBooks.
    Sums = F2ReturnSums{};
    showFirstPageUnchanged();
    Portal->attach(*this);
}

bool TfiF2Periodic::ComputeFromBooks(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                                     double CarriedCredit, double PreviousDebit, double Box412Amount) {
    // The lambda runs against the database that computeFromBooksWith hands it; the company's
    // current year code is taken from the session rather than from XrisiCode.
    const F2ComputeArgs a{XrisiCode, Period, DateFrom, DateTo, CarriedCredit, PreviousDebit, Box412Amount};
    return computeFromBooksWith([&](Database& db) {
        // The figures as this window shows and stores them.
        const F2ShownAs shownAs = shownAsOn<F2Rec>(Sums);
        const QStringList lost =
            vat::ComputeFromBooks(db, Session::current().CurrentCompany.CurrentXrisiCode, m_layout, a, F2(), Sums, shownAs);
        // An empty string when no item was dropped, otherwise droppedMessage builds one text
        // naming every dropped item.
        return lost.isEmpty() ? QString() : droppedMessage(lost);
    });
}

bool TfiF2Periodic::isNewReturn() {
    const TfiMain* main = TfiMain::instance();
    return main && (main->NewF2Initial || main->NewF2Supplementary || main->NewF2Extraordinary);
}

void TfiF2Periodic::AutoCalcVat() {
    F2Rec& rec = F2();
    // The calculation runs only when the record's amount at index kAmountCount is not exactly 1.0;
    // when it is, the stored amounts stand as they are.
    if (rec.Amounts(kAmountCount) != 1.0) {
        F2CalcOptions o;
        // The rates read at the layout's rate date are kept in VatRates, so printing and later
        // calls see the rates of this calculation.
        vatRatesAt(f2RateDate(m_layout, rec, Sums), VatRates, o.VatRatesUnread);
        o.VatRates = VatRates;
        o.XrisiProrata = prorataOfYear(o.XrisiProrataUnread);
        o.newReturn = isNewReturn();
        o.noCalc402_412 = cbCalc402_412->isChecked();
        vat::AutoCalcVat(m_layout, rec, Sums, o);
    }
    // The instalment buttons are enabled or disabled even when the calculation above was skipped.
    const bool instalments = sb523Enabled(rec);
    for (int n = 1; n <= 2; ++n) speedButton(QStringLiteral("sb523_%1").arg(n))->setEnabled(instalments);
}

QString TfiF2Periodic::descrFromControls() const {
    const auto down = [this](const char* name) {
        const QToolButton* b = speedButton(QString::fromLatin1(name));
        return b && b->isChecked();
    };
    // An amending mark wins over an extraordinary one; a missing button counts as not pressed.
    if (down("sb010_1")) return descrAmending();
    if (down("sb012_1")) return descrExtraordinary();
    return descrInitial();
}

void TfiF2Periodic::cbCalc402_412Click() { RecalculateReturn(); }

void TfiF2Periodic::closeEvent(QCloseEvent* e) {
    // The browser step comes before the base close, which may still refuse; the logout comes
    // after, only when the close was accepted, so a cancelled close keeps the portal session.
    closeBrowserFirst();
    TReturnForm::closeEvent(e);
    if (e->isAccepted()) portalLogoutOnClose();
}

void TfiF2_2016::CloseBrowser() {
    if (Portal) Portal->CloseBrowser();
}

void TfiF2_2016_New::CloseBrowser() {
    if (Portal) Portal->CloseBrowser();
}

void TfiF2_2016_New::portalLogoutOnClose() {
    // The portal's session of this window ends with the window; a failure here never keeps the
    // window open.
    TfiWait wait(this);
    wait.show();
    // Any exception is swallowed so that the close carries on, and the wait window is hidden in
    // every case.
    try {
        if (Portal && Portal->hasPortalBrowser()) {
            const QString url = Portal->currentUrl();
            // A page that is loaded and not blank is logged out through the portal; otherwise the
            // browser window is only closed.
            if (!url.isEmpty() && url != QLatin1String("about:blank"))
                Portal->PortalLogout(url, vatLogoutPage());
            else
                Portal->closeBrowserWindow();
        }
        CloseBrowser();
    } catch (...) {
    }
    wait.hide();
}

std::unique_ptr<TfiF2Periodic> makeF2Form(F2Layout layout) {
    switch (layout) {
    case F2Layout::TfiF2_2015: return std::make_unique<TfiF2_2015>();
    case F2Layout::TfiF2_2015_New: return std::make_unique<TfiF2_2015_New>();
    case F2Layout::TfiF2_2016: return std::make_unique<TfiF2_2016>();
    case F2Layout::TfiF2_2016_New: return std::make_unique<TfiF2_2016_New>();
    }
    // Reached only for a value outside the four layouts; callers receive a null form.
    return nullptr;
}

}  // namespace vlt::vat
