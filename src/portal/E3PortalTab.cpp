/*
 * Attaches portal commands to an E3 form window: credential and send controls on its fifth tab, a
 * browser hosted by PortalHost over a panel, and a one-second timer whose ticks drive the waits.
 * The login button starts a browser, fixes the E3 form name and runs the AADE login for a natural
 * person or a legal entity. The fill button locates the E3 page, checks its tax number against the
 * form's AFM, then writes header choices, amounts and breakdown tables while the progress bar
 * advances. The auxiliary-table button offers the tables that have rows and sends each chosen one
 * through the page's own scripts. It records 1 or 2 per table in AuxTableTransferStatus and shows
 * a red-marked report when any table failed. installE3PortalTab wires creation and closing into
 * the E3 window's hooks.
 */
#include "portal/E3PortalTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <span>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Record.h"
#include "e3/TfiE3Plus.h"
#include "e3/TfiE3.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Storage.h"
#include "portal/PortalClock.h"
#include "portal/PortalSettings.h"
#include "vat/Logistis.h"

namespace vlt::portal {

namespace {

const QString kE3NoCredentials = QStringLiteral("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται");
// Any window whose address contains this text is a candidate for the E3 page in findE3Page.
const QString kE3LoginDone = QStringLiteral("webtax/incomefp/login.done");

// Both ends are included; from greater than to adds nothing.
void e3AddRange(QList<int>& l, int from, int to) {
    for (int c = from; c <= to; ++c) l << c;
}

// The code is padded to three digits: 70 gives "070", so "e1" + e3Code(70) is "e1070".
QString e3Code(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

}  // namespace

const QList<E3BreakdownField>& e3BreakdownFields() {
    static const QList<E3BreakdownField> fields = [] {
        QList<E3BreakdownField> l;
        const auto group = [&l](const char* prefix, std::initializer_list<int> codes, int lines) {
            for (int code : codes)
                for (int line = 1; line <= lines; ++line)
                    l << E3BreakdownField{QString::fromLatin1(prefix) + e3Code(code) + QString::number(line), code, line};
        };
        group("e2", {102}, 6);
        group("e2", {202, 302}, 5);
        group("e2", {313}, 5);
        group("e1", {706, 714}, 3);
        group("e1", {707, 715}, 6);
        group("e1", {144, 244, 344, 444}, 11);
        group("e1", {150, 250, 350, 450}, 3);
        group("e1", {161, 261, 361, 461}, 7);
        group("e1", {181, 281, 381, 481}, 3);
        group("e1", {185, 285, 385, 485}, 16);
        group("e1", {198, 298, 398, 498}, 3);
        group("e2", {800, 820, 840, 860}, 4);
        group("e2", {801, 821, 841, 861}, 4);
        group("e2", {802, 822, 842, 862}, 4);
        group("e2", {803, 823, 843, 863}, 4);
        return l;
    }();
    return fields;
}

QString e3GreekNumber(double value, int decimals) { return greek::formatFixed(value, decimals, true); }

// Takes the text before the first ')' and returns what follows the first '(' in it. "Ελλάδα (GR)"
// gives "GR". Without ')' the result is empty; without '(' it is the whole trimmed head.
QString e3CountryCode(const QString& text) {
    const int close = text.indexOf(QLatin1Char(')'));
    if (close < 0) return QString();
    const QString head = text.left(close).trimmed();
    const int open = head.indexOf(QLatin1Char('('));
    return head.mid(open + 1).trimmed();
}

// The caller's rounding mode is saved and restored around nearbyint. 2.5 gives "2", 3.5 gives "4",
// and 37.4 gives "37".
QString e3WholePercent(double value) {
    // Rounded to nearest with a half to the even neighbour.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return QString::number(qint64(r));
}

// Read from the settings on each call, with 30 seconds when the key is absent.
int e3AuxWaitSeconds() { return paths::settings().value(QStringLiteral("E3AuxWaitSeconds"), 30).toInt(); }
// Empty when unset, in which case sendAuxTable skips deleting the page's rows of table 040.
QString e3Table040DeleteName() { return paths::settings().value(QStringLiteral("E3Table040DeleteName")).toString(); }

// Indexed like SelectedAuxTables, slots 1 to 17. The send loop stores 1 for sent and 2 for failed;
// slots never sent stay 0.
std::array<int, 18>& AuxTableTransferStatus() {
    static std::array<int, 18> status{};
    return status;
}

QString e3WrongAfmMessage() {
    return QStringLiteral("ΠΡΟΣΟΧΗ!!!!!!!!!!. Προσπαθείτε να στείλετε στοιχεία διαφορετικού ΑΦΜ. Η διαδικασία ακυρώνεται");
}
QString e3PageNotOpenMessage() {
    // The text ends with a blank.
    return QStringLiteral("Η σελίδα για την εισαγωγή του εντύπου Ε3 δεν έχει ανοίξει. Η διαδικασία διακόπτεται ");
}
QString e3NoPageMessage() { return QStringLiteral("Δεν μπορεί να βρεθεί η σελίδα"); }
// The table number is padded to three digits (37 gives "037") and followed by the unread rows, one
// per line.
QString e3AuxUnreadMessage(int pinaxNum, const QStringList& lines) {
    return QStringLiteral("Ο πίνακας %1 δεν μεταφέρθηκε στο Taxis: έχει τιμές που δεν διαβάζονται ως αριθμοί.\n")
               .arg(pinaxNum, 3, 10, QLatin1Char('0')) +
           lines.join(u'\n') + QStringLiteral("\nΠληκτρολογήστε τις σωστές τιμές στον πίνακα και στείλτε τον ξανά.");
}

// The tab object is a child of the E3 window, so Qt deletes it with the window. installE3PortalTab
// finds it again by its object name.
E3PortalTab::E3PortalTab(e3::TfiE3& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("E3PortalTab"));
    // Tab index 4 is the portal tab; PageControlChange tests the same index.
    QWidget* tab = form.PageControl->widget(4);
    QWidget* content = form.ScrollBox2->widget();
    auto* cl = static_cast<QVBoxLayout*>(content->layout());
    // The credentials go into their group box, the commands after them, above the stretch.
    auto* gbLogin = new QGroupBox(QStringLiteral("Σύνδεση με Α.Α.Δ.Ε."), content);
    gbLogin->setObjectName(QStringLiteral("gbLogin"));
    auto* gl = new QHBoxLayout(gbLogin);
    gl->addWidget(new QLabel(QStringLiteral("user name :"), gbLogin));
    gl->addWidget(form.edUserName);
    gl->addWidget(new QLabel(QStringLiteral("password :"), gbLogin));
    gl->addWidget(form.edPassword);
    form.edPassword->setEchoMode(QLineEdit::Password);
    const auto button = [content](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, content);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btLoadForm = button("btLoadForm", QStringLiteral("Σύνδεση με Α.Α.Δ.Ε."));
    btConnectAsLogistis = button("btConnectAsLogistis", QStringLiteral("Κωδικοί πρόσβασης του λογιστή"));
    gl->addWidget(btLoadForm);
    gl->addWidget(btConnectAsLogistis);
    auto* gbSend = new QGroupBox(QStringLiteral("Αποστολή πινάκων στο Taxis"), content);
    gbSend->setObjectName(QStringLiteral("gbSend"));
    auto* sl = new QHBoxLayout(gbSend);
    btFillForm = button("btFillForm", QStringLiteral("Μεταφορά των στοιχείων της δήλωσης στη φόρμα του Taxisnet"));
    btFillExtraPinakes =
        button("btFillExtraPinakes", QStringLiteral("Μεταφορά στοιχείων των βοηθητικών πινάκων της 1ης Σελίδας στο Taxisnet"));
    sl->addWidget(btFillForm);
    sl->addWidget(btFillExtraPinakes);
    gbWait = new QGroupBox(content);
    gbWait->setObjectName(QStringLiteral("gbWait"));
    auto* wl = new QVBoxLayout(gbWait);
    wl->addWidget(new QLabel(QStringLiteral("Παρακαλώ περιμένετε..."), gbWait));
    ggBar = new QProgressBar(gbWait);
    ggBar->setObjectName(QStringLiteral("ggBar"));
    ggBar->setRange(0, 100);
    ggBar->setValue(0);
    wl->addWidget(ggBar);
    gbWait->setVisible(false);
    // If edUserName is not in the content layout, the login box goes in at position 1.
    const int at = cl->indexOf(form.edUserName) >= 0 ? cl->indexOf(form.edUserName) : 1;
    cl->insertWidget(at, gbLogin);
    // count() - 1 inserts before the layout's last item, so the send box and then the wait box
    // stay above the stretch.
    cl->insertWidget(cl->count() - 1, gbSend);
    cl->insertWidget(cl->count() - 1, gbWait);

    pnWeb = new QWidget(tab);
    pnWeb->setObjectName(QStringLiteral("pnWeb"));
    pnWeb->setMinimumHeight(200);
    static_cast<QVBoxLayout*>(tab->layout())->addWidget(pnWeb, 1);

    tmExtraPinakas = new QTimer(this);
    tmExtraPinakas->setObjectName(QStringLiteral("tmExtraPinakas"));
    // One tick per second, so ExtraTablesTicks measures waiting in roughly whole seconds while the
    // timer runs.
    tmExtraPinakas->setInterval(1000);

    // The host owns the browser references and the current PortalForm that every fill and send
    // step uses.
    m_host = new PortalHost(&form, pnWeb, PortalHostKind::E3TopLevel);

    connect(btLoadForm, &QPushButton::clicked, this, &E3PortalTab::btLoadFormClick);
    connect(btConnectAsLogistis, &QPushButton::clicked, this, &E3PortalTab::btConnectAsLogistisClick);
    connect(btFillForm, &QPushButton::clicked, this, &E3PortalTab::btFillFormClick);
    connect(btFillExtraPinakes, &QPushButton::clicked, this, &E3PortalTab::btFillExtraPinakesClick);
    connect(tmExtraPinakas, &QTimer::timeout, this, &E3PortalTab::tmExtraPinakasTimer);
    connect(form.PageControl, &QTabWidget::currentChanged, this, &E3PortalTab::PageControlChange);
}

QString E3PortalTab::afm() const {
    const QLineEdit* e = m_form.textEdit(QStringLiteral("edAFM"));
    return e ? e->text() : QString();
}

QString E3PortalTab::amountText(int code) const {
    const TEditReal* e = m_form.amountEdit(code);
    return e ? e->text() : QString();
}

bool E3PortalTab::down(const char* name) const {
    const QToolButton* b = m_form.tickButton(QString::fromLatin1(name));
    return b && b->isChecked();
}

void E3PortalTab::FillDefaultPortalCredentials() {
    // Typed credentials are never overwritten, and nothing is filled before the form has an AFM.
    if (!m_form.edUserName->text().isEmpty() || afm().isEmpty()) return;
    const EdraRec& c = Session::current().CurrentCompany;
    m_form.edUserName->setText(c.Code728);
    m_form.edPassword->setText(c.Code729);
}

void E3PortalTab::btConnectAsLogistisClick() {
    vat::LogistisData data;
    vat::LoadLogistisFile(data);
    // Slot 3 holds accountant 1's portal user name (surname) and password (first name).
    m_form.edUserName->setText(data.field(3, vat::LogistisRec::BigName));
    m_form.edPassword->setText(data.field(3, vat::LogistisRec::Name));
}

// Leaving for tabs 0 to 3 hides the browser views. Tab 4 and above place them over the panel
// again, and entering tab 4 fills default credentials.
void E3PortalTab::PageControlChange(int index) {
    if (index == 4) FillDefaultPortalCredentials();
    if (m_host->IEServer) {
        if (index < 4)
            m_host->IEServer->setVisible(false);
        else
            m_host->PlaceBrowserOverPanel();
    }
    // A BrowserError from a window that went away is ignored so the tab change still completes.
    if (m_host->PortalBrowser) {
        try {
            if (index < 4)
                m_host->PortalBrowser->setVisible(false);
            else
                m_host->PlaceBrowserOverPanel();
        } catch (const webview::BrowserError&) {
        }
    }
}

void E3PortalTab::btLoadFormClick() {
    // A problem with the configured portal base stops the command before any browser is touched.
    const QString problem = baseProblem(PortalBaseKind::PortalBase);
    if (!problem.isEmpty()) {
        Dialogs::message(problem, Icon::Warning, &m_form);
        return;
    }
    // The login waits process events, so the tab may be destroyed meanwhile. self is checked after
    // every wait.
    QPointer<E3PortalTab> self(this);
    try {
        m_host->dropPortalBrowser();
        Browser* b = m_host->startBrowser();
        m_host->PlaceBrowserOverPanel();
        b->setVisible(true);
        const bool natural = m_form.cbFP->isChecked();
        // The form name is set before the credentials are checked, so it changes even when the
        // login is then cancelled.
        PortalE3FormName() = natural ? QStringLiteral("E3Form_2021") : QStringLiteral("E3Form_2021_NP");
        const QString start = PortalBase() + (natural ? QStringLiteral("/webtax/incomefp/index.jsp") : QStringLiteral("/taxisnet/income"));
        const QString user = m_form.edUserName->text(), password = m_form.edPassword->text();
        // Without credentials the new browser is hidden again and the IEServer view is shown.
        if (user.isEmpty() || password.isEmpty()) {
            b->setVisible(false);
            Dialogs::message(kE3NoCredentials, Icon::Information, &m_form);
            if (m_host->IEServer) m_host->IEServer->setVisible(true);
            return;
        }
        b->navigate(start);
        b->setVisible(true);
        // The login works on a copy, which is written back into the host only if the tab still
        // exists.
        BrowserRef found = m_host->PortalBrowser;
        const bool ok = natural ? PortalIncomeLogin(user, password, found) : PortalLegalEntityLogin(user, password, found);
        if (!self) return;
        m_host->PortalBrowser = found;
        // The browser is lowered only after a successful login. On failure it stays where the
        // clerk can see the page.
        if (ok) m_host->lowerPortalBrowser();
    } catch (const webview::BrowserError& e) {
        if (!self) return;
        Dialogs::message(e.text(), Icon::Warning, &m_form);
    }
}

void E3PortalTab::tmExtraPinakasTimer() { ++ExtraTablesTicks(); }

void E3PortalTab::ShowMessageOverBrowser(const QString& text) { m_host->ShowMessageOverBrowser(text); }

// Follows the same rule as aadeScanPass, without waiting: PortalBrowser ends on the last passing
// window, or on the last open window visited. With requireAfm, a page counts only once its form's
// afm field is not empty.
bool E3PortalTab::findE3Page(bool requireAfm) {
    // One scan pass over the browser windows, written into PortalBrowser.
    bool passed = false;
    BrowserRef lastPassed;
    for (Browser* w : portalShell().windows()) {
        if (!w || w->isClosed()) continue;
        m_host->PortalBrowser = w;
        const QString address = w->locationUrl();
        if (!address.contains(kE3LoginDone)) continue;
        const std::shared_ptr<HtmlDocument> doc = w->document();
        if (!doc) continue;
        const PortalFormRef f = GetPortalForm(doc, PortalE3FormName());
        if (!f) continue;
        if (requireAfm) {
            QString v;
            GetPortalFieldValue(f, QStringLiteral("afm"), v);
            if (v.isEmpty()) continue;
        }
        passed = true;
        lastPassed = w;
    }
    if (passed) m_host->PortalBrowser = lastPassed;
    return passed;
}

// Focus comes before the index change, so the page sees the select as the active field. Non-SELECT
// elements are ignored.
void E3PortalTab::setSelect(const QString& name, int index) {
    const PortalFormRef& f = m_host->PortalForm;
    if (!f) return;
    const webview::ElementInfo e = f.document->formItem(f.handle, name);
    if (e.isNull() || e.tagName != QLatin1String("SELECT")) return;
    f.document->focus(e.handle);
    f.document->setSelectedIndex(e.handle, index);
}

// Each code becomes a name such as "e1101" with the form's amount text for that code, empty when
// the form has no such edit.
void E3PortalTab::writeCodes(const QList<int>& codes) {
    // SetPortalInputAndClick for each code, in one call to the page.
    const PortalFormRef& f = m_host->PortalForm;
    if (!f) return;
    QList<QPair<QString, QString>> fields;
    for (int code : codes) fields << qMakePair(QStringLiteral("e1") + e3Code(code), amountText(code));
    f.document->setInputsAndClick(f.handle, fields);
}

void E3PortalTab::btFillFormClick() {
    QPointer<E3PortalTab> self(this);
    const bool natural = m_form.cbFP->isChecked();
    // A natural person's page is the one the login found: before any login there is none.
    if (natural && !m_host->PortalBrowser) return;
    // Step A.
    gbWait->setVisible(true);
    // The timer is stopped so the legal-entity wait can start it with the counter reset to zero.
    tmExtraPinakas->stop();
    try {
        // Step B: a legal entity's E3 page, opened from the portal's page when not open yet.
        if (!natural && !findE3Page(false)) {
            if (Browser* b = m_host->PortalBrowser.data()) {
                if (const std::shared_ptr<HtmlDocument> doc = b->document()) {
                    for (const webview::ElementInfo& e : doc->all()) {
                        // Only the first INPUT whose value equals "Ε3" is clicked, on the
                        // assumption that it opens the E3 page.
                        if (e.tagName == QLatin1String("INPUT") && doc->value(e.handle) == QStringLiteral("Ε3")) {
                            doc->click(e.handle);
                            break;
                        }
                    }
                }
            }
            // The wait gives up once more than 20 ticks, about 21 seconds, have passed without an
            // E3 page showing a non-empty afm.
            ExtraTablesTicks() = 0;
            tmExtraPinakas->start();
            bool found = false;
            for (bool first = true;; first = false) {
                if (first)
                    QCoreApplication::processEvents();
                else
                    portalClock().pause(kPortalPollMs);
                // The pause processes events, so the tab may have been destroyed during it.
                if (!self) return;
                if (findE3Page(true)) {
                    found = true;
                    break;
                }
                if (ExtraTablesTicks() > 20) break;
            }
            tmExtraPinakas->stop();
            if (!found) {
                ShowMessageOverBrowser(e3PageNotOpenMessage());
                gbWait->setVisible(false);
                return;
            }
        }
        // Step C: the page's tax number.
        Browser* b = m_host->PortalBrowser.data();
        // Both kinds re-read the form from the window now in PortalBrowser. A missing window or
        // form yields a null form, which counts as a wrong tax number.
        m_host->PortalForm = b ? GetPortalForm(b->document(), PortalE3FormName()) : PortalFormRef{};
        QString pageAfm;
        if (m_host->PortalForm) GetPortalFieldValue(m_host->PortalForm, QStringLiteral("afm"), pageAfm);
        // The page's afm must equal the form's edAFM text exactly before anything is written.
        if (!m_host->PortalForm || pageAfm != afm()) {
            ShowMessageOverBrowser(e3WrongAfmMessage());
            gbWait->setVisible(false);
            m_host->PlaceBrowserOverPanel();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every exit, including a BrowserError from the
        // fill.
        struct CursorBack {
            ~CursorBack() { QApplication::restoreOverrideCursor(); }
        } cursorBack;
        fillMainPage();
        gbWait->setVisible(false);
        m_host->PlaceBrowserOverPanel();
    } catch (const webview::BrowserError& e) {
        if (!self) return;
        tmExtraPinakas->stop();
        gbWait->setVisible(false);
        Dialogs::message(e.text(), Icon::Warning, &m_form);
    }
}

void E3PortalTab::fillMainPage() {
    const PortalFormRef& f = m_host->PortalForm;
    const bool natural = m_form.cbFP->isChecked();
    // Returns the 1-based position of the first checked button, or 0 when none is checked. Only
    // "sbCode0092" being checked gives 2, used as the select's index.
    const auto firstDown = [this](std::initializer_list<const char*> names) {
        int i = 0;
        for (const char* n : names) {
            ++i;
            if (down(n)) return i;
        }
        return 0;
    };
    // Step D: header choices.
    ggBar->setValue(5);
    if (natural) {
        // Index 2 when sbCode006 is checked, else 1; n2238 uses 1 and 0.
        setSelect(QStringLiteral("emporikh_idiothta"), down("sbCode006") ? 2 : 1);
        setSelect(QStringLiteral("n2238"), down("sbCode007") ? 1 : 0);
        setSelect(QStringLiteral("askhsh_drasthriothtas"), firstDown({"sbCode0091", "sbCode0092", "sbCode0093"}));
    }
    setSelect(QStringLiteral("ontothtes"),
              firstDown({"sbCode0101", "sbCode0102", "sbCode0103", "sbCode0104", "sbCode0105", "sbCode0106", "sbCode0107"}));

    // Step E.
    const auto intText = [this](const char* name) {
        const TEditInt* e = m_form.intEdit(QString::fromLatin1(name));
        return e ? e->text() : QString();
    };
    const auto realText = [this](const QString& name) {
        const TEditReal* e = m_form.realEdit(name);
        return e ? e->text() : QString();
    };
    SetPortalFieldValue(f, QStringLiteral("e3025"), intText("edCode025"));
    SetPortalFieldValue(f, QStringLiteral("e3026"), intText("edCode026"));
    SetPortalFieldValue(f, QStringLiteral("e3027"), intText("edCode027"));
    // "e10%1" with 28 to 30 gives e1028 to e1030 from edKiklos1 to 3; the next loop gives e1031 to
    // e1033.
    for (int i = 1; i <= 3; ++i)
        SetPortalFieldValue(f, QStringLiteral("e10%1").arg(27 + i), realText(QStringLiteral("edKiklos%1").arg(i)));
    for (int i = 1; i <= 3; ++i)
        SetPortalFieldValue(f, QStringLiteral("e10%1").arg(30 + i), realText(QStringLiteral("edEnergitiko%1").arg(i)));
    // The page gets a whole number only for positive staff values. Zero, negative or a missing
    // edit sends an empty field.
    for (int i = 1; i <= 3; ++i) {
        const TEditReal* e = m_form.realEdit(QStringLiteral("edMOStaff%1").arg(i));
        const double v = e ? e->Value() : 0;
        SetPortalFieldValue(f, QStringLiteral("e30%1").arg(33 + i), v > 0 ? e3GreekNumber(v, 0) : QString());
    }
    setSelect(QStringLiteral("e043"), firstDown({"sbCode0431", "sbCode0432"}));
    setSelect(QStringLiteral("e044"), firstDown({"sbCode0441", "sbCode0442"}));
    setSelect(QStringLiteral("e046"), firstDown({"sbCode0461", "sbCode0462", "sbCode0463"}));
    setSelect(QStringLiteral("e049"),
              firstDown({"sbCode0491", "sbCode0492", "sbCode0493", "sbCode0494", "sbCode0495", "sbCode0496"}));
    setSelect(QStringLiteral("e050"), firstDown({"sbCode0501", "sbCode0502", "sbCode0503"}));
    // Codes 70 to 81 go to e1070 to e1081 one call each, without clicks.
    for (int code = 70; code <= 81; ++code) SetPortalFieldValue(f, QStringLiteral("e1") + e3Code(code), amountText(code));
    ggBar->setValue(15);

    // The codes go in batches, each a single page call, with the progress bar moved between them.
    writeCodes({101, 103, 104, 105, 106, 201, 203, 204, 205, 207, 208, 209, 210, 212, 301, 303, 304, 305,
                307, 308, 309, 310, 312, 314, 315, 317, 318, 401, 123, 223, 323, 423, 125, 225, 325, 425});
    ggBar->setValue(25);
    // Expands inclusive pairs: {700, 705} gives 700 to 705, and {170, 170} gives 170 alone.
    const auto runs = [](std::initializer_list<std::pair<int, int>> rs) {
        QList<int> l;
        for (const auto& [from, to] : rs) e3AddRange(l, from, to);
        return l;
    };
    writeCodes(runs({{700, 705}, {708, 713}, {141, 143}, {145, 149}, {156, 158}, {241, 243}, {245, 249}, {256, 258},
                     {341, 343}, {345, 349}, {356, 358}, {441, 443}, {445, 449}}));
    ggBar->setValue(35);
    writeCodes(runs({{456, 458}, {162, 168}, {170, 170}, {262, 268}, {270, 270}, {362, 368}, {370, 370}, {462, 468},
                     {470, 470}, {182, 184}, {186, 189}, {282, 284}, {286, 289}, {382, 384}, {386, 389}, {482, 484}}));
    ggBar->setValue(50);
    writeCodes(runs({{486, 489}, {195, 197}, {295, 297}, {395, 396}, {495, 497}}));
    ggBar->setValue(60);
    const auto text = [this](const QString& name) {
        const QLineEdit* e = m_form.textEdit(name);
        return e ? e->text() : QString();
    };
    // Contracts go to e651a to e654a and places to e651b to e654b. Each field is clicked after its
    // write.
    for (int i = 1; i <= 4; ++i)
        SetPortalInputAndClick(f, QStringLiteral("e65%1a").arg(i), text(QStringLiteral("edSymbolaio%1").arg(i)));
    for (int i = 1; i <= 4; ++i)
        SetPortalInputAndClick(f, QStringLiteral("e65%1b").arg(i), text(QStringLiteral("edPlace%1").arg(i)));
    writeCodes(runs({{650, 654}, {656, 659}, {666, 670}}));
    ggBar->setValue(70);

    // Step F.
    FillPortalBreakdownTables();
    ggBar->setValue(95);

    // Step G.
    writeCodes({722, 723, 732, 730, 731, 733});
    ggBar->setValue(100);
}

// The form is looked up again and its afm compared. Here a mismatch is shown as a dialog and
// nothing is written.
void E3PortalTab::FillPortalBreakdownTables() {
    Browser* b = m_host->PortalBrowser.data();
    if (!b) return;
    const std::shared_ptr<HtmlDocument> doc = b->document();
    m_host->PortalForm = GetPortalForm(doc, PortalE3FormName());
    if (!m_host->PortalForm) return;
    QString pageAfm;
    GetPortalFieldValue(m_host->PortalForm, QStringLiteral("afm"), pageAfm);
    if (pageAfm != afm()) {
        Dialogs::message(e3WrongAfmMessage(), Icon::Warning, &m_form);
        return;
    }
    // Maps each breakdown field name to its (code, line), built once from e3BreakdownFields.
    static const QHash<QString, std::pair<int, int>> cells = [] {
        QHash<QString, std::pair<int, int>> h;
        for (const E3BreakdownField& f : e3BreakdownFields()) h.insert(f.name, {f.code, f.line});
        return h;
    }();
    const QList<webview::ElementInfo> elements = doc->all();
    const bool hasBody = std::any_of(elements.cbegin(), elements.cend(),
                                     [](const webview::ElementInfo& e) { return e.tagName == QLatin1String("BODY"); });
    // A document without BODY is taken as no page, and the BrowserError reaches btFillFormClick's
    // handler.
    if (!hasBody) throw webview::BrowserError(e3NoPageMessage());
    const e3::E3Details& details = m_form.record().Details;
    // The page's order; every write is followed by the input's click.
    QList<QPair<int, QString>> writes;
    for (const webview::ElementInfo& e : elements) {
        if (e.tagName != QLatin1String("INPUT")) continue;
        const auto it = cells.constFind(e.attribute(QStringLiteral("name")));
        if (it == cells.cend()) continue;
        const std::span<const e3::Real48> block = details.pinBlock(it->first);
        // The line number itself indexes the code's block, so e21023 reads element 3 of code 102's
        // block. A line beyond the block sends an empty field, as does a zero or negative value.
        const double v = it->second < int(block.size()) ? block[it->second].value() : 0;
        writes << qMakePair(e.handle, v > 0 ? e3GreekNumber(v, 2) : QString());
    }
    // All writes go to the page in one call, in document order.
    if (!writes.isEmpty()) doc->setValuesAndClick(writes);
}

void E3PortalTab::FormCloseQuery() {
    if (m_host->IEServer) m_host->CloseBrowser();
}

// Closes the IEServer view first, then logs out of the portal window if one is still referenced.
void E3PortalTab::closeSequence() {
    if (m_host->IEServer) m_host->CloseBrowser();
    if (!m_host->PortalBrowser) return;
    const bool natural = m_form.cbFP->isChecked();
    BrowserRef ref = m_host->PortalBrowser;
    QString address;
    try {
        address = ref->locationUrl();
        const QString logout =
            PortalBase() + (natural ? QStringLiteral("/webtax/incomefp/logout.do") : QStringLiteral("/taxisnet/income/logout.htm"));
        try {
            // A blank or about:blank page has nothing to log out of, so its window is simply
            // closed.
            if (!address.isEmpty() && address != QLatin1String("about:blank")) {
                PortalLogout(address, logout, ref);
            } else if (ref) {
                ref->close();
            }
            // PortalLogout may have moved ref to another window; the host takes that window before
            // closing its browser.
            m_host->PortalBrowser = ref;
            m_host->CloseBrowser();
        } catch (const webview::BrowserError&) {
            // For a legal entity, a failed logout is retried as if the current page were the
            // submit-flow page. Errors of that retry are dropped.
            if (natural) return;
            try {
                PortalLogout(PortalBase() + QStringLiteral("/taxisnet/income/protected/submit-flow.htm"), logout, ref);
            } catch (const webview::BrowserError&) {
            }
        }
    } catch (const webview::BrowserError&) {
    }
}

// ---- The auxiliary tables

namespace {

// The page's names of one table's panel.
struct E3AuxSender {
    // The table's three-digit number as used by the aux file and the messages.
    int pinaxNum;
    // Slot shared with AuxTableTransferStatus; slot 5 has no sender here.
    int index;  // in SelectedAuxTables
    // Script run on the page to open the table's panel.
    const char* open;
    // Name of the delete INPUTs; null takes the name from the settings.
    const char* deleteName;
    // Script that opens the page's new-row form.
    const char* add;
    // Script that stores the filled row.
    const char* commit;
    // Text searched in a BUTTON's outer HTML to find the panel's close button.
    const char* close;
};

const E3AuxSender kE3AuxSenders[] = {
    {37, 1, "conne3();", "b_CONNECTEDE3_Delete", "CONNECTEDE3_add();", "CONNECTEDE3AddAjax();", "Connected_close(5)"},
    {38, 2, "metoxoi();", "b_METOXOI_Delete", "METOXOI_add();", "METOXOIAddAjax();", "Metoxoi_close()"},
    {39, 3, "eie();", "b_Websites_Delete", "ABWebsites_add();", "ABWebsitesAddAjax();", "Websites_close(5)"},
    {40, 4, "business_acc_modal_open();", nullptr, "Business_ACC_add();", "Business_ACC_AddAjax();", "Business_acc_close(5)"},
    {42, 6, "eEmails();", "b_Emails_Delete", "Emails_add();", "EmailsAddAjax();", "Emails_close(5)"},
    {45, 7, "ESHOP();", "b_ESHOP_Delete", "ESHOP_add();", "ESHOPAddAjax();", "Eshop_close(5)"},
    {60, 8, "rent();", "b_rent_Delete", "rent_add();", "rentAddAjax();", "Rent_close(5)"},
};

// Matched exactly against an element's outer text or outer HTML.
const QString kE3NewRowButton = QStringLiteral("Εισαγωγή νέας εγγραφής");
const QString kE3UpdateButton = QStringLiteral("Ενημέρωση");

}  // namespace

// Throws rather than returning null, so every aux step can assume a document.
std::shared_ptr<HtmlDocument> E3PortalTab::pageDocument() {
    Browser* b = m_host->PortalBrowser.data();
    if (!b) throw webview::BrowserError(e3NoPageMessage());
    std::shared_ptr<HtmlDocument> doc = b->document();
    if (!doc) throw webview::BrowserError(e3NoPageMessage());
    return doc;
}

// Returns the whole element list, but only for a page that has a BODY element.
QList<webview::ElementInfo> E3PortalTab::bodyElements(const std::shared_ptr<HtmlDocument>& doc) {
    const QList<webview::ElementInfo> all = doc->all();
    for (const webview::ElementInfo& e : all)
        if (e.tagName == QLatin1String("BODY")) return all;
    throw webview::BrowserError(e3NoPageMessage());
}

// Throws once more than e3AuxWaitSeconds have passed since startMs; otherwise pauses one poll
// interval. Every aux wait loop goes through here.
void E3PortalTab::waitBound(qint64 startMs, const QString& what) {
    if (elapsedSeconds(startMs) > e3AuxWaitSeconds())
        throw webview::BrowserError(QStringLiteral("Η σελίδα δεν έδειξε εγκαίρως: ") + what);
    portalClock().pause(kPortalPollMs);
}

// Waits until the counter exceeds N: N = 0 needs one tick (about 1 s), N = 1 two ticks. The timer
// is stopped on every exit, including a thrown timeout.
void E3PortalTab::WaitTimerTicks(int N) {
    ExtraTablesTicks() = 0;
    tmExtraPinakas->start();
    const qint64 start = portalClock().msecsNow();
    try {
        while (ExtraTablesTicks() <= N) waitBound(start, QStringLiteral("ticks"));
    } catch (...) {
        tmExtraPinakas->stop();
        throw;
    }
    tmExtraPinakas->stop();
}

// Returns true or throws; it never returns false. The document is fetched again on every poll,
// since the page's scripts may replace it.
bool E3PortalTab::WaitForElementText(const QString& TagName, const QString& Text) {
    const qint64 start = portalClock().msecsNow();
    for (;;) {
        const std::shared_ptr<HtmlDocument> doc = pageDocument();
        for (const webview::ElementInfo& e : bodyElements(doc)) {
            if (e.tagName != TagName) continue;
            if (doc->outerText(e.handle) == Text || doc->outerHtml(e.handle) == Text) return true;
        }
        waitBound(start, Text);
    }
}

// Returns the first element of the tag whose outer HTML contains Text, or throws after the wait
// bound.
webview::ElementInfo E3PortalTab::FindElementByHtml(const QString& TagName, const QString& Text) {
    const qint64 start = portalClock().msecsNow();
    for (;;) {
        const std::shared_ptr<HtmlDocument> doc = pageDocument();
        for (const webview::ElementInfo& e : bodyElements(doc))
            if (e.tagName == TagName && doc->outerHtml(e.handle).contains(Text)) return e;
        waitBound(start, Text);
    }
}

// Repeatedly clicks the first delete INPUT of that name and waits N + 1 ticks, until none is left.
// The overall bound is 20 times the aux wait, which is 600 s with the default 30.
void E3PortalTab::DeletePortalTableRows(const QString& Name, int N) {
    const qint64 start = portalClock().msecsNow();
    for (;;) {
        const std::shared_ptr<HtmlDocument> doc = pageDocument();
        webview::ElementInfo found;
        for (const webview::ElementInfo& e : bodyElements(doc)) {
            if (e.tagName == QLatin1String("INPUT") && e.attribute(QStringLiteral("name")) == Name &&
                e.attribute(QStringLiteral("src")).contains(QLatin1String("delete"))) {
                found = e;
                break;
            }
        }
        if (found.isNull()) return;
        doc->click(found.handle);
        WaitTimerTicks(N);
        // Checked after each deletion, so at least one click happens even past the bound.
        if (elapsedSeconds(start) > e3AuxWaitSeconds() * 20)
            throw webview::BrowserError(QStringLiteral("Οι εγγραφές της σελίδας δεν διαγράφονται"));
    }
}

// Throws with the missing id in the message instead of returning a null element.
webview::ElementInfo E3PortalTab::byId(const std::shared_ptr<HtmlDocument>& doc, const QString& id) {
    const webview::ElementInfo e = doc->getElementById(id);
    if (e.isNull()) throw webview::BrowserError(QStringLiteral("Δεν βρέθηκε το πεδίο ") + id);
    return e;
}

// Each key goes in after a click on the element.
void E3PortalTab::typeInto(const std::shared_ptr<HtmlDocument>& doc, const webview::ElementInfo& e, const QString& text) {
    // Key by key into the element itself, until the page shows the whole text.
    doc->focus(e.handle);
    for (const QChar ch : text) {
        doc->click(e.handle);
        doc->typeText(e.handle, QString(ch));
        // Typing stops early once the field already shows the whole text.
        if (doc->value(e.handle) == text) break;
    }
    // Two ticks are given to the page to react to the typed value.
    WaitTimerTicks(1);
}

bool E3PortalTab::sendAuxTable(int pinaxNum) {
    const E3AuxSender* s = nullptr;
    // The table number selects its sender from the fixed list; numbers without one return false.
    for (const E3AuxSender& x : kE3AuxSenders)
        if (x.pinaxNum == pinaxNum) s = &x;
    if (!s) return false;
    std::shared_ptr<HtmlDocument> doc = pageDocument();
    m_host->PortalForm = GetPortalForm(doc, PortalE3FormName());
    if (!m_host->PortalForm) return false;
    QString pageAfm;
    GetPortalFieldValue(m_host->PortalForm, QStringLiteral("afm"), pageAfm);
    if (pageAfm != afm()) {
        Dialogs::message(e3WrongAfmMessage(), Icon::Warning, &m_form);
        return false;
    }
    const EdraRec& c = Session::current().CurrentCompany;
    Database* db = Session::current().dmTables ? &Session::current().dmTables->db() : nullptr;
    if (!db) throw webview::BrowserError(e3NoPageMessage());
    QList<e3::AuxRow> rows;
    {
        // The aux file is scoped so it is closed before the page work starts.
        e3::AuxTableFile file(*db, c.AFM, c.CurrentXrisiCode);
        rows = file.rows(pinaxNum);
    }
    // A value the page is given that the reading refuses: the table is not sent (nor the page's
    // rows deleted), and the clerk is told which rows hold what.
    QStringList unread;
    for (int i = 0; i < rows.size(); ++i) {
        const e3::AuxRow& r = rows[i];
        // Column 1 is sent for 037, 038 and for 060 rows marked "ΟΧΙ". Those rows with
        // ColNum1Stored set are listed, as are 038 rows with ColInt1Stored. Any listed row stops
        // the whole table before the page is touched.
        const bool sendsNum1 = pinaxNum == 37 || pinaxNum == 38 || (pinaxNum == 60 && r.ColStr[7] == QStringLiteral("ΟΧΙ"));
        if (sendsNum1 && r.ColNum1Stored) unread << e3::auxNum1Unread(r, i + 1);
        if (pinaxNum == 38 && r.ColInt1Stored) unread << e3::auxInt1Unread(r, i + 1);
    }
    if (!unread.isEmpty()) {
        Dialogs::message(e3AuxUnreadMessage(pinaxNum, unread), Icon::Warning, &m_form);
        return false;
    }
    // Opens the table's panel and waits for its new-row button before anything else.
    doc->runPageScript(QString::fromLatin1(s->open));
    WaitForElementText(QStringLiteral("BUTTON"), kE3NewRowButton);
    const QString deleteName = s->deleteName ? QString::fromLatin1(s->deleteName) : e3Table040DeleteName();
    // Existing page rows are deleted only when slot 0 of the selection is 1 and a delete name is
    // known. With N = 0 each deletion waits one tick.
    if (m_form.SelectedAuxTables[0] == 1 && !deleteName.isEmpty()) DeletePortalTableRows(deleteName, 0);
    for (const e3::AuxRow& r : rows) {
        WaitForElementText(QStringLiteral("BUTTON"), kE3NewRowButton);
        // The document is fetched again after each script, so later lookups use the page as it is
        // now.
        doc = pageDocument();
        doc->runPageScript(QString::fromLatin1(s->add));
        WaitForElementText(QStringLiteral("BUTTON"), kE3UpdateButton);
        doc = pageDocument();
        // Looks the field up by id, which throws if it is missing, optionally focuses it, then
        // writes the value directly.
        const auto set = [&](const char* id, const QString& v, bool focus) {
            const webview::ElementInfo e = byId(doc, QString::fromLatin1(id));
            if (focus) doc->focus(e.handle);
            doc->setValue(e.handle, v);
        };
        // Keys the value in character by character through typeInto instead of writing it.
        const auto typed = [&](const char* id, const QString& v) { typeInto(doc, byId(doc, QString::fromLatin1(id)), v); };
        switch (pinaxNum) {
        case 37:
        case 45: {
            const bool related = pinaxNum == 37;
            const QString country = e3CountryCode(r.ColStr[0]);
            set(related ? "descr_add_CONNECTEDE3_COUNTRY" : "descr_add_ESHOP_COUNTRY_ID", country, true);
            const char* tin = related ? "descr_add_CONNECTEDE3_TIN" : "descr_add_ESHOP_AFM";
            // A foreign TIN and name are written directly. A Greek TIN is keyed in, and no name is
            // written for it.
            if (country != QLatin1String("GR")) {
                set(tin, r.ColStr[1], false);
                set(related ? "descr_add_CONNECTEDE3_NAME" : "descr_add_ESHOP_NAME", r.ColStr[2], false);
            } else {
                typed(tin, r.ColStr[1]);
            }
            // Table 037 sends the percentage as a whole number; 045 sends the URL.
            if (related)
                set("descr_add_CONNECTEDE3_POSOSTO", e3WholePercent(r.ColNum1), true);
            else
                set("descr_add_ESHOP_URL", r.ColStr[3], false);
            break;
        }
        // Column 2 equal to "Ονομαστικές" sends "0", anything else sends "1".
        case 38:
            typed("descr_add_METOXOI_AFM", r.ColStr[0]);
            set("descr_add_METOXOI_AR", QString::number(r.ColInt1), true);
            set("descr_add_METOXOI_POSOSTO", e3WholePercent(r.ColNum1), true);
            set("descr_add_METOXOI_EIDOS", r.ColStr[2] == QStringLiteral("Ονομαστικές") ? QStringLiteral("0") : QStringLiteral("1"), true);
            break;
        case 39:
            set("descr_add_website", r.ColStr[0], true);
            break;
        case 40:
            set("descr_add_Business_id", e3CountryCode(r.ColStr[0]), true);
            set("descr_add_Business_iban", r.ColStr[1], false);
            set("descr_add_Business_pos_number", r.ColStr[2], false);
            break;
        case 42:
            set("descr_add_email", r.ColStr[0], true);
            break;
        // The paraxorisi select gets "0" plus the amount for "ΟΧΙ" and "1" plus amount "0" for
        // "ΝΑΙ". Any other value leaves both unset.
        case 60: {
            set("descr_add_rent_ar_paroxis", r.ColStr[1], false);
            set("descr_add_rent_address", r.ColStr[0], false);
            set("descr_add_rent_egkatastasi", r.ColStr[2], false);
            set("descr_add_rent_hm_apo", r.ColStr[3], false);
            set("descr_add_rent_hm_eos", r.ColStr[4], false);
            typed("descr_add_afm_rent", r.ColStr[6]);
            const bool no = r.ColStr[7] == QStringLiteral("ΟΧΙ"), yes = r.ColStr[7] == QStringLiteral("ΝΑΙ");
            const webview::ElementInfo sel = byId(doc, QStringLiteral("descr_add_rent_paraxorisi"));
            doc->focus(sel.handle);
            if (no || yes) doc->setValue(sel.handle, no ? QStringLiteral("0") : QStringLiteral("1"));
            if (no) set("descr_add_rent_poso", e3GreekNumber(r.ColNum1, 2), false);
            if (yes) set("descr_add_rent_poso", QStringLiteral("0"), false);
            break;
        }
        default:
            break;
        }
        doc = pageDocument();
        // Each row is stored by the page's commit script before the next row waits for the new-row
        // button.
        doc->runPageScript(QString::fromLatin1(s->commit));
    }
    // The close button is found and clicked on a freshly fetched document.
    const webview::ElementInfo closeButton = FindElementByHtml(QStringLiteral("BUTTON"), QString::fromLatin1(s->close));
    pageDocument()->click(closeButton.handle);
    return true;
}

void E3PortalTab::btFillExtraPinakesClick() {
    QPointer<E3PortalTab> self(this);
    const EdraRec& c = Session::current().CurrentCompany;
    // Entries 1 to 17 match counts[0..16] shifted by one; entry 0 stays false.
    std::array<bool, 18> offered{};
    bool any = false;
    // With no current year, nothing is offered and the command just places the browser.
    if (c.CurrentXrisiCode > 0) {
        Database* db = Session::current().dmTables ? &Session::current().dmTables->db() : nullptr;
        const QString file = db ? e3::auxTableFile(db->dataRoot(), c.AFM, c.CurrentXrisiCode) : QString();
        // Without the year's file there is nothing to send.
        if (file.isEmpty() || !QFile::exists(file)) return;
        static const char* const counts[17] = {"edCode037", "edCode038", "edCode039", "edCode040", "edCode041", "edCode042",
                                               "edCode045", "edCode060", "edCode102", "edCode202", "edCode313", "edCode706",
                                               "edCode707", "edCode161", "edCode181", "edCode185", "edCode198"};
        for (int i = 0; i < 17; ++i) {
            const TEditInt* e = m_form.intEdit(QString::fromLatin1(counts[i]));
            // A table is offered when its count edit is positive. Table 038 is never offered for a
            // natural person.
            offered[size_t(i + 1)] = e && e->Value() > 0 && !(i == 1 && m_form.cbFP->isChecked());
            any = any || offered[size_t(i + 1)];
        }
    }
    if (!any) {
        m_host->PlaceBrowserOverPanel();
        return;
    }
    // The chooser writes the clerk's selection into this cleared array.
    m_form.SelectedAuxTables.fill(0);
    int result = 0;
    {
        e3::TfiE3ExtraPinakes chooser(m_form.SelectedAuxTables, &m_form);
        for (int i = 1; i < 18; ++i) chooser.boxes[size_t(i)]->setEnabled(offered[size_t(i)]);
        // The chooser is scoped so it is destroyed before self is checked.
        result = Dialogs::execModal(chooser);
    }
    if (!self) return;
    if (result != QDialog::Accepted) {
        m_host->PlaceBrowserOverPanel();
        return;
    }
    m_host->PlaceBrowserOverPanel();
    // Statuses are reset on every run, so the report shows only this run's failures.
    AuxTableTransferStatus().fill(0);
    bool failed = false;
    // The waits pause with the application's events processed: the application-modal wait
    // window keeps every other command of the program off meanwhile.
    auto wait = std::make_unique<TfiWait>(&m_form);
    wait->show();
    for (const E3AuxSender& s : kE3AuxSenders) {
        if (m_form.SelectedAuxTables[size_t(s.index)] != 1) continue;
        bool sent = false;
        // A browser or database error marks the table as failed and the loop moves on. Other
        // exceptions propagate.
        try {
            sent = sendAuxTable(s.pinaxNum);
        } catch (const webview::BrowserError&) {
        } catch (const DbError&) {
        }
        if (!self) return;
        // Stopped after every table, however sendAuxTable ended.
        tmExtraPinakas->stop();
        AuxTableTransferStatus()[size_t(s.index)] = sent ? 1 : 2;
        failed = failed || !sent;
    }
    // The wait window is destroyed before the report, so the report is not blocked by it.
    wait.reset();
    if (failed) showAuxReport();
    if (!self) return;
    m_host->PlaceBrowserOverPanel();
}

void E3PortalTab::showAuxReport() {
    // The report uses a throwaway selection array, so SelectedAuxTables is not changed by it.
    std::array<int, 18> unused{};
    e3::TfiE3ExtraPinakes report(unused, &m_form);
    report.setWindowTitle(QStringLiteral("Πρόβλημα Μεταφοράς Βοηθητικών Πινάκων"));
    // The chooser's group boxes are recognised by their titles only.
    for (QGroupBox* g : report.findChildren<QGroupBox*>()) {
        if (g->title() == QStringLiteral("Τρόπος Μεταφοράς των Δεδομένων των Πινάκων στο Taxis")) g->hide();
        if (g->title() == QStringLiteral("Διαθέσιμοι Πίνακες προς μεταφορά στο Taxis"))
            g->setTitle(QStringLiteral("Αποτελέσματα Μεταφοράς Δεδομένων Βοηθητικών Πινάκων"));
    }
    report.btSendToTaxis->hide();
    report.lbYpomnima1->show();
    report.lbYpomnima2->show();
    // Table 037's row shows its caption on the panel in place of the check box.
    if (QCheckBox* cb = report.boxes[1]) {
        QWidget* panel = cb->parentWidget();
        auto* caption = new QLabel(cb->text(), panel);
        caption->setObjectName(QStringLiteral("lbCode037"));
        panel->layout()->addWidget(caption);
        cb->hide();
    }
    // Each failed table's panel is painted red with white text and tagged with a "failed"
    // property.
    for (int i = 1; i < 18; ++i) {
        if (AuxTableTransferStatus()[size_t(i)] != 2) continue;
        QWidget* panel = report.boxes[size_t(i)]->parentWidget();
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        p.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(p);
        panel->setProperty("failed", true);
    }
    Dialogs::execModal(report);
}

// attach creates the tab as a child of the window. The close hooks look for it among the window's
// direct children by object name and do nothing when it is absent.
void installE3PortalTab() {
    e3::E3PortalSteps& steps = e3::e3PortalSteps();
    steps.attach = [](e3::TfiE3& w) { new E3PortalTab(w); };
    const auto tabOf = [](e3::TfiE3& w) { return w.findChild<E3PortalTab*>(QStringLiteral("E3PortalTab"), Qt::FindDirectChildrenOnly); };
    steps.closeQuery = [tabOf](e3::TfiE3& w) {
        if (E3PortalTab* t = tabOf(w)) t->FormCloseQuery();
    };
    steps.closeBrowser = [tabOf](e3::TfiE3& w) {
        if (E3PortalTab* t = tabOf(w)) t->closeSequence();
    };
}

}  // namespace vlt::portal
