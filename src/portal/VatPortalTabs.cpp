/*
 * Builds the portal tab of the VAT return windows and drives the login and the transfer of box
 * amounts into the portal's web form. PortalReturnDriver::attach picks, from the window's type and
 * layout, either an F2PortalTab, which works through a PortalHost and its separate browser
 * windows, or an EmbeddedPortalTab, which keeps a browser inside the tab. Both rebuild the command
 * strip on Panel3, refill the credentials and tax number whenever the tab is shown, and run the
 * login as steps counted by PortalStep1Done and PortalStep2Done across document-complete events.
 * The fill command then writes each listed box through fillReturnBoxes.
 */
#include "portal/VatPortalTabs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "portal/PortalClock.h"
#include "portal/PortalSettings.h"
#include "vat/ReturnForm.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "webview/WebBrowser.h"

namespace vlt::portal {

namespace {

const QString kNoCredentials = QStringLiteral("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται");

// Both ends are included: tabRange(301, 306) gives six boxes, 301 to 306.
QList<int> tabRange(int from, int to) {
    QList<int> l;
    for (int c = from; c <= to; ++c) l << c;
    return l;
}

// A function-local static; while it holds no function the constructor makes a
// webview::EmbeddedBrowser.
EmbeddedBrowserMaker& tabEmbeddedMaker() {
    static EmbeddedBrowserMaker m;
    return m;
}

// The return's tax number as the form shows it.
QString tabAfm(vat::TReturnForm& f) {
    // Empty when the form has no edAfm header edit, which leaves the tab's commands disabled.
    const QLineEdit* e = f.headerEdit(QStringLiteral("edAfm"));
    return e ? e->text() : QString();
}

QString tabBoxText(vat::TReturnForm& f, int code) {
    const QLineEdit* e = f.amountEdit(code);
    return e ? e->text() : QString();
}

// The command strip: credentials with the return's tax number in a group box, then the two
// commands. Returns the AFM label.
QLabel* tabBuildStrip(vat::TReturnForm& f, const QString& groupCaption, const QString& loadCaption,
                      const QString& fillCaption, const QString& fillGroupCaption) {
    // The strip is rebuilt in place: its direct child labels and its old layout are deleted, and
    // the form's own user name and password edits and command buttons are moved into the new
    // layout, so the same widgets stay in use.
    QWidget* strip = f.Panel3;
    for (QLabel* l : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete l;
    delete strip->layout();
    auto* row = new QHBoxLayout(strip);
    auto* gb = new QGroupBox(groupCaption, strip);
    gb->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(gb);
    g->addWidget(new QLabel(QStringLiteral("user name :"), gb), 0, 0);
    g->addWidget(f.edUserName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("password :"), gb), 1, 0);
    g->addWidget(f.edPassword, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("για την εταιρεία με ΑΦΜ :"), gb), 2, 0);
    auto* lbAFM = new QLabel(gb);
    lbAFM->setObjectName(QStringLiteral("lbAFM"));
    g->addWidget(lbAFM, 2, 1);
    row->addWidget(gb);
    f.edPassword->setEchoMode(QLineEdit::Password);
    f.btLoadForm->setText(loadCaption);
    f.btFillForm->setText(fillCaption);
    row->addWidget(f.btLoadForm);
    // Without a group caption the fill button sits directly in the row; the new F2 layout wraps it
    // in a captioned box.
    if (fillGroupCaption.isEmpty()) {
        row->addWidget(f.btFillForm);
    } else {
        auto* fg = new QGroupBox(fillGroupCaption, strip);
        auto* fl = new QVBoxLayout(fg);
        fl->addWidget(f.btFillForm);
        row->addWidget(fg);
    }
    // The stretch stays the row's last item; EmbeddedPortalTab inserts its F1 buttons at count() -
    // 1 to keep them before it.
    row->addStretch();
    return lbAFM;
}

// The tab's area under the strip takes `w`.
void tabFillArea(vat::TReturnForm& f, QWidget* w) {
    // Assumes ts3 is laid out by a QVBoxLayout whose last item, when there is more than one, is a
    // spacer to drop; `w` then takes all spare height with stretch 1.
    auto* l = static_cast<QVBoxLayout*>(f.ts3->layout());
    if (QLayoutItem* spacer = l->count() > 1 ? l->takeAt(l->count() - 1) : nullptr) delete spacer;
    l->addWidget(w, 1);
}

void tabShowError(const webview::BrowserError& e, QWidget* parent) { Dialogs::message(e.text(), Icon::Warning, parent); }

}  // namespace

// The ranges are inclusive, so this list counts 6 + 6 + 6 + 6 + 9 = 33 boxes, and the 2015_New
// list adds three more for 36.
QList<int> vatPortalBoxes2015() {
    QList<int> l = tabRange(301, 306);
    l << 310 << 312 << 342 << 345 << 348 << 349;
    l << tabRange(361, 366) << tabRange(381, 386);
    l << 400 << 401 << 402 << 407 << 411 << 422 << 423 << 483 << 503;
    return l;
}
QList<int> vatPortalBoxes2015New() { return vatPortalBoxes2015() << 906 << 907 << 908; }
QList<int> vatPortalBoxes2016() { return vatPortalBoxes2015New(); }
// 6 + 3 + 6 + 7 + 7 = 29 boxes for TfiF2.
QList<int> vatPortalBoxesF2() {
    QList<int> l = tabRange(301, 306);
    l << tabRange(308, 310) << tabRange(341, 346) << tabRange(351, 357);
    l << 377 << 401 << 402 << 411 << 412 << 503 << 521;
    return l;
}

QString vatBoxPrefix() { return QStringLiteral("declaration.document.content.f"); }

// Each matching input gets focus, then its value, then a change event, one element after another
// in page order; inputs whose box is not in `boxes` are left untouched.
void fillReturnBoxes(webview::HtmlDocument& doc, const QSet<int>& boxes, const std::function<QString(int)>& boxText) {
    const QString prefix = vatBoxPrefix();
    for (const webview::ElementInfo& e : doc.all()) {
        const QString name = e.attribute(QStringLiteral("name"));
        if (name.isEmpty() || !name.startsWith(prefix)) continue;
        // Characters 31 to 33 of the name hold the box; a name without a number there is skipped.
        bool ok = false;
        // For declaration.document.content.f301 the three characters after the prefix give 301;
        // for a name ending in f31x, toInt fails and the element is skipped.
        const int box = name.mid(prefix.size(), 3).trimmed().toInt(&ok);
        if (!ok || !boxes.contains(box)) continue;
        doc.focus(e.handle);
        doc.setValue(e.handle, boxText(box));
        doc.fireChange(e.handle);
    }
}

void setEmbeddedBrowserMaker(EmbeddedBrowserMaker maker) { tabEmbeddedMaker() = std::move(maker); }

// ---- F2PortalTab

F2PortalTab::F2PortalTab(vat::TReturnForm& form, bool newLayout) : QObject(&form), m_form(form), m_new(newLayout) {
    setObjectName(QStringLiteral("F2PortalTab"));
    lbAFM = newLayout ? tabBuildStrip(form, QStringLiteral("Σύνδεση με Α.Α.Δ.Ε."), QStringLiteral("Σύνδεση με Α.Α.Δ.Ε."),
                                      QStringLiteral("Μεταφορά των δεδομένων της Περιοδικής Δήλωσης Φ.Π.Α. στην Α.Α.Δ.Ε."),
                                      QStringLiteral("Αποστολή πινάκων στο Taxis"))
                      : tabBuildStrip(form, QStringLiteral("Κωδικοί πρόσβασης στο taxisnet"),
                                      QStringLiteral("Άνοιγμα του Taxis net"),
                                      QStringLiteral("Μεταφορά των στοιχείων της δήλωσης στη φόρμα του Taxisnet"), QString());
    // The strip is enabled but both commands start disabled; ts3Show enables them once the return
    // has a tax number.
    form.Panel3->setEnabled(true);
    form.btLoadForm->setEnabled(false);
    form.btFillForm->setEnabled(false);
    m_panel = new QWidget(form.ts3);
    m_panel->setObjectName(newLayout ? QStringLiteral("pnWEB") : QStringLiteral("pnWeb"));
    tabFillArea(form, m_panel);
    // The old layout hosts the browser as a child window of the form, the new one as separate
    // top-level windows placed over m_panel.
    m_host = new PortalHost(&form, m_panel, newLayout ? PortalHostKind::F2TopLevel : PortalHostKind::ChildWindow);

    connect(form.btLoadForm, &QPushButton::clicked, this, &F2PortalTab::btLoadFormClick);
    connect(form.btFillForm, &QPushButton::clicked, this, &F2PortalTab::btFillFormClick);
    // Every page change is watched: showing ts3 refreshes the credentials, and in the new layout
    // each change also hides or places the browser windows.
    connect(form.pcPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_form.pcPages->widget(index) == m_form.ts3) ts3Show();
        if (m_new) pcF2Change(index);
    });
}

void F2PortalTab::setCommandsEnabled(bool on) {
    m_form.btLoadForm->setEnabled(on);
    m_form.btFillForm->setEnabled(on);
}

// The credentials come from the current company's Code728 and Code729 each time the tab is shown,
// overwriting whatever was typed.
void F2PortalTab::ts3Show() {
    const EdraRec& c = Session::current().CurrentCompany;
    m_form.edUserName->setText(c.Code728);
    m_form.edPassword->setText(c.Code729);
    const QString afm = tabAfm(m_form);
    lbAFM->setText(afm);
    setCommandsEnabled(!afm.isEmpty());
}

void F2PortalTab::btLoadFormClick() {
    const QString user = m_form.edUserName->text(), password = m_form.edPassword->text();
    // Both the VAT base and the old sign-on base are checked before any window opens; the first
    // problem found is shown and ends the command.
    for (PortalBaseKind kind : {PortalBaseKind::VatPortalBase, PortalBaseKind::SsoOldBase}) {
        const QString problem = baseProblem(kind);
        if (!problem.isEmpty()) {
            Dialogs::message(problem, Icon::Warning, &m_form);
            return;
        }
    }
    const QString entry = VatPortalBase() + QStringLiteral("/taxisnet/vat");
    // self tells whether the tab still exists after PortalVatLogin returns or a browser error is
    // caught; when it does not, no member is touched.
    QPointer<F2PortalTab> self(this);
    try {
        if (!m_new) {
            // Old layout: the step flags are reset before navigating, and BrowserDocumentComplete,
            // run on each finished page of IEServer, fills the login twice; without credentials
            // the window is still shown but nothing is navigated.
            Browser* b = m_host->startBrowser([this](const QString& url) { BrowserDocumentComplete(url); });
            m_host->PlaceBrowserOverPanel();
            b->setVisible(true);
            if (!user.isEmpty() && !password.isEmpty()) {
                PortalStep1Done = false;
                PortalStep2Done = false;
                b->navigate(entry);
            } else {
                Dialogs::message(kNoCredentials, Icon::Information, &m_form);
            }
            return;
        }
        // New layout: any earlier portal window is dropped first, so the login starts without one.
        m_host->dropPortalBrowser();
        Browser* b = m_host->startBrowser();
        m_host->PlaceBrowserOverPanel();
        b->setVisible(true);
        // Missing credentials: the new window is hidden for the message, then IEServer is shown
        // again if it still exists.
        if (user.isEmpty() || password.isEmpty()) {
            b->setVisible(false);
            Dialogs::message(kNoCredentials, Icon::Information, &m_form);
            if (m_host->IEServer) m_host->IEServer->setVisible(true);
            return;
        }
        b->navigate(entry);
        b->setVisible(true);
        // The tab's commands wait with the login; the window may close meanwhile.
        setCommandsEnabled(false);
        // PortalVatLogin gets a copy of the reference and may replace it; the result is written
        // back only when the tab survived.
        BrowserRef found = m_host->PortalBrowser;
        const bool ok = PortalVatLogin(user, password, found);
        if (!self) return;
        m_host->PortalBrowser = found;
        // The commands come back by the tax number, as in ts3Show, whether or not the login
        // succeeded; only a successful login lowers the portal window out of the topmost band.
        setCommandsEnabled(!tabAfm(m_form).isEmpty());
        if (ok) m_host->lowerPortalBrowser();
    } catch (const webview::BrowserError& e) {
        if (!self) return;
        setCommandsEnabled(!tabAfm(m_form).isEmpty());
        tabShowError(e, &m_form);
    }
}

void F2PortalTab::btFillFormClick() {
    // Before any portal window there is nothing to fill.
    Browser* b = m_new ? m_host->PortalBrowser.data() : m_host->IEServer.data();
    if (!b) return;
    try {
        const std::shared_ptr<webview::HtmlDocument> doc = b->document();
        if (!doc) return;
        const QList<int> boxes = vatPortalBoxes2016();
        fillReturnBoxes(*doc, QSet<int>(boxes.cbegin(), boxes.cend()), [this](int box) { return tabBoxText(m_form, box); });
        if (m_new) m_host->PlaceBrowserOverPanel();
    } catch (const webview::BrowserError& e) {
        tabShowError(e, &m_form);
    }
}

// Page 0 hides the browser windows and any other page places them over the panel; a PortalBrowser
// the user has closed is forgotten first, so it is neither hidden nor placed.
void F2PortalTab::pcF2Change(int index) {
    if (m_host->IEServer) {
        if (index == 0)
            m_host->hideBrowsers();
        else
            m_host->PlaceBrowserOverPanel();
    }
    if (m_host->PortalBrowser && m_host->PortalBrowser->isClosed()) m_host->PortalBrowser = nullptr;
    if (m_host->PortalBrowser) {
        if (index == 0)
            m_host->hideBrowsers();
        else
            m_host->PlaceBrowserOverPanel();
    }
    // Focus follows the page: page 0 gets edDoyDescr when the header has it, any other page the
    // user name.
    if (index == 0) {
        if (QLineEdit* e = m_form.headerEdit(QStringLiteral("edDoyDescr"))) e->setFocus();
    } else {
        m_form.edUserName->setFocus();
    }
}

// The first finished page fills and submits the login and marks step 1; the second does it again
// and marks step 2; later pages do nothing until btLoadFormClick resets both flags.
void F2PortalTab::BrowserDocumentComplete(const QString&) {
    if (!PortalStep1Done) {
        FillPortalLogin();
        PortalStep1Done = true;
        PortalStep2Done = false;
    } else if (!PortalStep2Done) {
        FillPortalLogin();
        PortalStep2Done = true;
    }
}

void F2PortalTab::FillPortalLogin() {
    Browser* b = m_host->IEServer;
    if (!b) return;
    // The user name and password go only to the portal's VAT host.
    if (!addressUnder(b->locationUrl(), VatPortalBase())) return;
    try {
        const std::shared_ptr<webview::HtmlDocument> doc = b->document();
        if (!doc) return;
        // An error setting c2 or c3 is ignored for that element; each button whose value is OK is
        // clicked, and an error there ends the walk with a warning.
        for (const webview::ElementInfo& e : doc->all()) {
            try {
                if (e.id == QLatin1String("c2")) doc->setValue(e.handle, m_form.edUserName->text());
                if (e.id == QLatin1String("c3")) doc->setValue(e.handle, m_form.edPassword->text());
            } catch (const webview::BrowserError&) {
            }
            if (e.attribute(QStringLiteral("type")) == QLatin1String("button") &&
                e.attribute(QStringLiteral("value")) == QLatin1String("OK"))
                doc->click(e.handle);
        }
    } catch (const webview::BrowserError& e) {
        tabShowError(e, &m_form);
    }
}

// ---- EmbeddedPortalTab

EmbeddedPortalTab::EmbeddedPortalTab(vat::TReturnForm& form, QList<int> boxes, bool refuseBox512)
    : QObject(&form), m_form(form), m_boxes(boxes.cbegin(), boxes.cend()), m_f1(boxes.isEmpty()), m_refuse512(refuseBox512) {
    setObjectName(QStringLiteral("EmbeddedPortalTab"));
    lbAFM = tabBuildStrip(form, QStringLiteral("Κωδικοί πρόσβασης στο taxisnet"), QStringLiteral("Άνοιγμα του Taxis net"),
                          QStringLiteral("Μεταφορά των στοιχείων της δήλωσης στη φόρμα του Taxisnet"), QString());
    form.btLoadForm->setEnabled(false);
    form.btFillForm->setEnabled(false);
    if (m_f1) {
        // The F1 strip shows the credentials and takes no input.
        auto* row = static_cast<QHBoxLayout*>(form.Panel3->layout());
        btFillFirstPage = new QPushButton(QStringLiteral("Ενημέρωση 1ης Σελίδας Εκκαθαριστικής Δήλωσης"), form.Panel3);
        btFillFirstPage->setObjectName(QStringLiteral("btFillFirstPage"));
        btFillSecondPage = new QPushButton(QStringLiteral("Ενημέρωση 2ης Σελίδας Εκκαθαριστικής Δήλωσης"), form.Panel3);
        btFillSecondPage->setObjectName(QStringLiteral("btFillSecondPage"));
        // The two page buttons go at count() - 1, before the stretch that tabBuildStrip left last.
        row->insertWidget(row->count() - 1, btFillFirstPage);
        row->insertWidget(row->count() - 1, btFillSecondPage);
        form.btFillForm->setVisible(false);
        form.Panel3->setEnabled(false);
        // Nothing is ever navigated there: the browser's place stays an empty area.
        auto* empty = new QWidget(form.ts3);
        empty->setObjectName(QStringLiteral("wb"));
        empty->setEnabled(false);
        tabFillArea(form, empty);
    } else {
        form.Panel3->setObjectName(QStringLiteral("Panel2"));
        form.Panel3->setEnabled(true);
        auto* area = new QWidget(form.ts3);
        auto* al = new QVBoxLayout(area);
        al->setContentsMargins(0, 0, 0, 0);
        // An installed maker makes the browser; only a webview::EmbeddedBrowser has a view to add,
        // so another maker's browser stays out of the layout.
        if (tabEmbeddedMaker())
            m_wb = tabEmbeddedMaker()(area);
        else
            m_wb = new webview::EmbeddedBrowser(area);
        if (auto* eb = qobject_cast<webview::EmbeddedBrowser*>(m_wb.data())) al->addWidget(eb->view());
        tabFillArea(form, area);
        connect(m_wb, &Browser::documentComplete, this, &EmbeddedPortalTab::wbDocumentComplete);
        connect(form.btLoadForm, &QPushButton::clicked, this, &EmbeddedPortalTab::btLoadFormClick);
        connect(form.btFillForm, &QPushButton::clicked, this, &EmbeddedPortalTab::btFillFormClick);
    }
    connect(form.pcPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_form.pcPages->widget(index) == m_form.ts3) ts3Show();
    });
}

void EmbeddedPortalTab::ts3Show() {
    const EdraRec& c = Session::current().CurrentCompany;
    m_form.edUserName->setText(c.Code728);
    m_form.edPassword->setText(c.Code729);
    const QString afm = tabAfm(m_form);
    // With no tax number the label is cleared and both commands disabled; with one, load is
    // enabled, and fill only outside F1.
    if (afm.isEmpty()) {
        lbAFM->clear();
        m_form.btLoadForm->setEnabled(false);
        m_form.btFillForm->setEnabled(false);
        return;
    }
    lbAFM->setText(afm);
    m_form.btLoadForm->setEnabled(true);
    if (!m_f1) m_form.btFillForm->setEnabled(true);
}

void EmbeddedPortalTab::btLoadFormClick() {
    // The load button is disabled at once and only ts3Show enables it again, also when the command
    // stops on missing credentials or a bad base.
    m_form.btLoadForm->setEnabled(false);
    if (m_form.edUserName->text().isEmpty() || m_form.edPassword->text().isEmpty()) {
        Dialogs::message(kNoCredentials, Icon::Information, &m_form);
        return;
    }
    const QString problem = baseProblem(PortalBaseKind::VatPortalBase);
    if (!problem.isEmpty()) {
        Dialogs::message(problem, Icon::Warning, &m_form);
        return;
    }
    PortalStep1Done = false;
    PortalStep2Done = false;
    if (m_wb) m_wb->navigate(VatPortalBase() + QStringLiteral("/taxisnet/vat"));
}

void EmbeddedPortalTab::wbDocumentComplete(const QString&) {
    // Page events that arrive while a step waits for its frame are not steps of their own.
    if (m_inStep) return;
    m_inStep = true;
    // self guards members after a step, because the frame wait pauses on portalClock and the tab
    // may be gone meanwhile; m_inStep is reset only while the tab exists.
    QPointer<EmbeddedPortalTab> self(this);
    try {
        // Step 1 clicks into the frame and is marked only if the tab survived; step 2 fills and
        // submits the login; a browser error is shown and leaves that step's flag unset.
        if (!PortalStep1Done) {
            ClickFrameElement();
            if (self) PortalStep1Done = true;
        } else if (!PortalStep2Done) {
            FillPortalLogin();
            PortalStep2Done = true;
        }
    } catch (const webview::BrowserError& e) {
        if (self) tabShowError(e, &m_form);
    }
    if (self) m_inStep = false;
}

void EmbeddedPortalTab::ClickFrameElement() {
    if (!m_wb) return;
    const std::shared_ptr<webview::HtmlDocument> top = m_wb->document();
    if (!top) return;
    for (const webview::ElementInfo& e : top->all()) {
        if (e.tagName != QLatin1String("FRAME")) continue;
        // The first frame ends the search; a frame without a name gets no click.
        const QString name = e.attribute(QStringLiteral("name"));
        if (name.isEmpty()) return;
        const std::shared_ptr<webview::HtmlDocument> frame = top->frameDocument(name);
        if (!frame) return;
        // The tab's commands wait with it.
        QPointer<EmbeddedPortalTab> self(this);
        QPointer<QPushButton> fill = m_form.btFillForm;
        const bool fillOn = fill->isEnabled();
        // Polls the frame's readyState every kPortalPollMs for up to 20 seconds measured on
        // portalClock, keeping the fill button disabled meanwhile and restoring its former state
        // afterwards.
        const qint64 start = portalClock().msecsNow();
        bool ready = false;
        for (;;) {
            const QString state = frame->readyState();
            if (state == QLatin1String("complete") || state == QLatin1String("interactive")) {
                ready = true;
                break;
            }
            if (elapsedSeconds(start) >= 20) break;  // never ready: no click
            fill->setEnabled(false);
            portalClock().pause(kPortalPollMs);
            if (!self) return;
        }
        if (fill) fill->setEnabled(fillOn);
        if (!ready) return;
        const QList<webview::ElementInfo> all = frame->all();
        // Only a frame with at least 57 elements gets a click, on the one at index 56 in its all()
        // order.
        if (all.size() < 57) return;
        frame->click(all.at(56).handle);
        return;
    }
}

void EmbeddedPortalTab::FillPortalLogin() {
    if (!m_wb) return;
    // The user name and password go only to the portal's VAT host.
    if (!addressUnder(m_wb->locationUrl(), VatPortalBase())) return;
    // Each value is set in its own try, so an error on c2 still lets c3 be set; an error clicking
    // OK leaves the walk and reaches the handler in wbDocumentComplete.
    const std::shared_ptr<webview::HtmlDocument> doc = m_wb->document();
    if (!doc) return;
    for (const webview::ElementInfo& e : doc->all()) {
        try {
            if (e.id == QLatin1String("c2")) doc->setValue(e.handle, m_form.edUserName->text());
        } catch (const webview::BrowserError&) {
        }
        try {
            if (e.id == QLatin1String("c3")) doc->setValue(e.handle, m_form.edPassword->text());
        } catch (const webview::BrowserError&) {
        }
        if (e.attribute(QStringLiteral("type")) == QLatin1String("button") &&
            e.attribute(QStringLiteral("value")) == QLatin1String("OK"))
            doc->click(e.handle);
    }
}

void EmbeddedPortalTab::btFillFormClick() {
    if (m_f1) return;
    // For windows built with refuseBox512 (TfiF2), any text in box 512, even a zero, stops the
    // transfer before the page is touched.
    if (m_refuse512 && !tabBoxText(m_form, 512).isEmpty()) {
        Dialogs::message(QStringLiteral("Υπάρχει ποσό στον κωδικό 512. Αυτό το πεδίο δεν μπορεί να περιέχει ποσά σε "
                                        "δήλώσεις που αποστέλλονται στο taxisnet. Διορθώστε το πεδίο και προσπαθήστε ξανά"),
                         Icon::Warning, &m_form);
        return;
    }
    if (!m_wb) return;
    try {
        const std::shared_ptr<webview::HtmlDocument> doc = m_wb->document();
        if (!doc) return;  // nothing loaded yet: nothing to fill
        // Only the boxes this window was built with are written.
        fillReturnBoxes(*doc, m_boxes, [this](int box) { return tabBoxText(m_form, box); });
    } catch (const webview::BrowserError& e) {
        tabShowError(e, &m_form);
    }
}

// ---- PortalReturnDriver

void PortalReturnDriver::attach(vat::TReturnForm& form) {
    // The periodic F2 window is checked first and its layout alone chooses the tab; a window
    // matching none of the checked types gets no tab.
    if (auto* p = dynamic_cast<vat::TfiF2Periodic*>(&form)) {
        switch (p->layout()) {
        case vat::F2Layout::TfiF2_2015: embeddedTab = new EmbeddedPortalTab(form, vatPortalBoxes2015(), false); break;
        case vat::F2Layout::TfiF2_2015_New: embeddedTab = new EmbeddedPortalTab(form, vatPortalBoxes2015New(), false); break;
        case vat::F2Layout::TfiF2_2016: f2Tab = new F2PortalTab(form, false); break;
        case vat::F2Layout::TfiF2_2016_New: f2Tab = new F2PortalTab(form, true); break;
        }
        return;
    }
    if (dynamic_cast<vat::TfiF2*>(&form)) {
        embeddedTab = new EmbeddedPortalTab(form, vatPortalBoxesF2(), true);
        return;
    }
    if (dynamic_cast<vat::TfiF1*>(&form) || dynamic_cast<vat::TfiF1_2011*>(&form))
        embeddedTab = new EmbeddedPortalTab(form, {}, false);
}

// Only the F2 tab has a PortalBrowser; with an embedded tab or none, currentUrl is empty and the
// logout and close calls do nothing.
bool PortalReturnDriver::hasPortalBrowser() const { return f2Tab && f2Tab->host()->PortalBrowser; }

QString PortalReturnDriver::currentUrl() const {
    return hasPortalBrowser() ? f2Tab->host()->PortalBrowser->locationUrl() : QString();
}

void PortalReturnDriver::PortalLogout(const QString& current, const QString& logoutUrl) {
    if (!f2Tab) return;
    QPointer<F2PortalTab> tab = f2Tab;
    // The reference is copied so PortalLogout can replace it, browser errors are ignored, and the
    // result is stored back only if the tab still exists.
    BrowserRef ref = tab->host()->PortalBrowser;
    try {
        portal::PortalLogout(current, VatPortalBase() + logoutUrl, ref);
    } catch (const webview::BrowserError&) {
    }
    if (tab) tab->host()->PortalBrowser = ref;
}

void PortalReturnDriver::closeBrowserWindow() {
    if (!hasPortalBrowser()) return;
    try {
        f2Tab->host()->PortalBrowser->close();
    } catch (const webview::BrowserError&) {
    }
}

void PortalReturnDriver::CloseBrowser() {
    if (f2Tab) f2Tab->host()->CloseBrowser();
}

}  // namespace vlt::portal
