#include "portal/E3PortalTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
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
#include <cmath>
#include <span>

#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3Record.h"
#include "e3/TfiE3.h"
#include "platform/Dialogs.h"
#include "portal/PortalClock.h"
#include "portal/PortalSettings.h"
#include "vat/Logistis.h"

namespace vlt::portal {

namespace {

const QString kE3NoCredentials = QStringLiteral("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται");
const QString kE3LoginDone = QStringLiteral("webtax/incomefp/login.done");

void e3AddRange(QList<int>& l, int from, int to) {
    for (int c = from; c <= to; ++c) l << c;
}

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

QString e3GreekNumber(double value, int decimals) {
    const bool negative = value < 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // At most 15 significant digits, then rounded to the decimals shown.
    const double v = std::round(std::stod(QString::number(std::fabs(value), 'g', 15).toStdString()) * scale);
    const QString digits = QString::number(v, 'f', 0).rightJustified(decimals + 1, QLatin1Char('0'));
    const QString whole = digits.left(digits.size() - decimals);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += whole[i];
    }
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0) out += QLatin1Char(',') + digits.right(decimals);
    return out;
}

QString e3WrongAfmMessage() {
    return QStringLiteral("ΠΡΟΣΟΧΗ!!!!!!!!!!. Προσπαθείτε να στείλετε στοιχεία διαφορετικού ΑΦΜ. Η διαδικασία ακυρώνεται");
}
QString e3PageNotOpenMessage() {
    // The text ends with a blank.
    return QStringLiteral("Η σελίδα για την εισαγωγή του εντύπου Ε3 δεν έχει ανοίξει. Η διαδικασία διακόπτεται ");
}
QString e3NoPageMessage() { return QStringLiteral("Δεν μπορεί να βρεθεί η σελίδα"); }

E3PortalTab::E3PortalTab(e3::TfiE3& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("E3PortalTab"));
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
    const int at = cl->indexOf(form.edUserName) >= 0 ? cl->indexOf(form.edUserName) : 1;
    cl->insertWidget(at, gbLogin);
    cl->insertWidget(cl->count() - 1, gbSend);
    cl->insertWidget(cl->count() - 1, gbWait);

    pnWeb = new QWidget(tab);
    pnWeb->setObjectName(QStringLiteral("pnWeb"));
    pnWeb->setMinimumHeight(200);
    static_cast<QVBoxLayout*>(tab->layout())->addWidget(pnWeb, 1);

    tmExtraPinakas = new QTimer(this);
    tmExtraPinakas->setObjectName(QStringLiteral("tmExtraPinakas"));
    tmExtraPinakas->setInterval(1000);

    m_host = new PortalHost(&form, pnWeb, PortalHostKind::E3TopLevel);

    connect(btLoadForm, &QPushButton::clicked, this, &E3PortalTab::btLoadFormClick);
    connect(btConnectAsLogistis, &QPushButton::clicked, this, &E3PortalTab::btConnectAsLogistisClick);
    connect(btFillForm, &QPushButton::clicked, this, &E3PortalTab::btFillFormClick);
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

void E3PortalTab::PageControlChange(int index) {
    if (index == 4) FillDefaultPortalCredentials();
    if (m_host->IEServer) {
        if (index < 4)
            m_host->IEServer->setVisible(false);
        else
            m_host->PlaceBrowserOverPanel();
    }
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
    const QString problem = baseProblem(PortalBaseKind::PortalBase);
    if (!problem.isEmpty()) {
        Dialogs::message(problem, Icon::Warning, &m_form);
        return;
    }
    QPointer<E3PortalTab> self(this);
    try {
        m_host->dropPortalBrowser();
        Browser* b = m_host->startBrowser();
        m_host->PlaceBrowserOverPanel();
        b->setVisible(true);
        const bool natural = m_form.cbFP->isChecked();
        PortalE3FormName() = natural ? QStringLiteral("E3Form_2021") : QStringLiteral("E3Form_2021_NP");
        const QString start = PortalBase() + (natural ? QStringLiteral("/webtax/incomefp/index.jsp") : QStringLiteral("/taxisnet/income"));
        const QString user = m_form.edUserName->text(), password = m_form.edPassword->text();
        if (user.isEmpty() || password.isEmpty()) {
            b->setVisible(false);
            Dialogs::message(kE3NoCredentials, Icon::Information, &m_form);
            if (m_host->IEServer) m_host->IEServer->setVisible(true);
            return;
        }
        b->navigate(start);
        b->setVisible(true);
        BrowserRef found = m_host->PortalBrowser;
        const bool ok = natural ? PortalIncomeLogin(user, password, found) : PortalLegalEntityLogin(user, password, found);
        if (!self) return;
        m_host->PortalBrowser = found;
        if (ok) m_host->lowerPortalBrowser();
    } catch (const webview::BrowserError& e) {
        if (!self) return;
        Dialogs::message(e.text(), Icon::Warning, &m_form);
    }
}

void E3PortalTab::tmExtraPinakasTimer() { ++ExtraTablesTicks(); }

void E3PortalTab::ShowMessageOverBrowser(const QString& text) { m_host->ShowMessageOverBrowser(text); }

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

void E3PortalTab::setSelect(const QString& name, int index) {
    const PortalFormRef& f = m_host->PortalForm;
    if (!f) return;
    const webview::ElementInfo e = f.document->formItem(f.handle, name);
    if (e.isNull() || e.tagName != QLatin1String("SELECT")) return;
    f.document->focus(e.handle);
    f.document->setSelectedIndex(e.handle, index);
}

void E3PortalTab::writeCodes(const QList<int>& codes) {
    for (int code : codes)
        SetPortalInputAndClick(m_host->PortalForm, QStringLiteral("e1") + e3Code(code), amountText(code));
}

void E3PortalTab::btFillFormClick() {
    QPointer<E3PortalTab> self(this);
    const bool natural = m_form.cbFP->isChecked();
    // A natural person's page is the one the login found: before any login there is none.
    if (natural && !m_host->PortalBrowser) return;
    // Step A.
    gbWait->setVisible(true);
    tmExtraPinakas->stop();
    try {
        // Step B: a legal entity's E3 page, opened from the portal's page when not open yet.
        if (!natural && !findE3Page(false)) {
            if (Browser* b = m_host->PortalBrowser.data()) {
                if (const std::shared_ptr<HtmlDocument> doc = b->document()) {
                    for (const webview::ElementInfo& e : doc->all()) {
                        if (e.tagName == QLatin1String("INPUT") && doc->value(e.handle) == QStringLiteral("Ε3")) {
                            doc->click(e.handle);
                            break;
                        }
                    }
                }
            }
            ExtraTablesTicks() = 0;
            tmExtraPinakas->start();
            bool found = false;
            for (bool first = true;; first = false) {
                if (first)
                    QCoreApplication::processEvents();
                else
                    portalClock().pause(kPortalPollMs);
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
        m_host->PortalForm = b ? GetPortalForm(b->document(), PortalE3FormName()) : PortalFormRef{};
        QString pageAfm;
        if (m_host->PortalForm) GetPortalFieldValue(m_host->PortalForm, QStringLiteral("afm"), pageAfm);
        if (!m_host->PortalForm || pageAfm != afm()) {
            ShowMessageOverBrowser(e3WrongAfmMessage());
            gbWait->setVisible(false);
            m_host->PlaceBrowserOverPanel();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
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
    for (int i = 1; i <= 3; ++i)
        SetPortalFieldValue(f, QStringLiteral("e10%1").arg(27 + i), realText(QStringLiteral("edKiklos%1").arg(i)));
    for (int i = 1; i <= 3; ++i)
        SetPortalFieldValue(f, QStringLiteral("e10%1").arg(30 + i), realText(QStringLiteral("edEnergitiko%1").arg(i)));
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
    for (int code = 70; code <= 81; ++code) SetPortalFieldValue(f, QStringLiteral("e1") + e3Code(code), amountText(code));
    ggBar->setValue(15);

    writeCodes({101, 103, 104, 105, 106, 201, 203, 204, 205, 207, 208, 209, 210, 212, 301, 303, 304, 305,
                307, 308, 309, 310, 312, 314, 315, 317, 318, 401, 123, 223, 323, 423, 125, 225, 325, 425});
    ggBar->setValue(25);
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
    static const QHash<QString, std::pair<int, int>> cells = [] {
        QHash<QString, std::pair<int, int>> h;
        for (const E3BreakdownField& f : e3BreakdownFields()) h.insert(f.name, {f.code, f.line});
        return h;
    }();
    const QList<webview::ElementInfo> elements = doc->all();
    const bool hasBody = std::any_of(elements.cbegin(), elements.cend(),
                                     [](const webview::ElementInfo& e) { return e.tagName == QLatin1String("BODY"); });
    if (!hasBody) throw webview::BrowserError(e3NoPageMessage());
    const e3::E3Details& details = m_form.record().Details;
    for (const webview::ElementInfo& e : elements) {
        if (e.tagName != QLatin1String("INPUT")) continue;
        const auto it = cells.constFind(e.attribute(QStringLiteral("name")));
        if (it == cells.cend()) continue;
        const std::span<const e3::Real48> block = details.pinBlock(it->first);
        const double v = it->second < int(block.size()) ? block[it->second].value() : 0;
        doc->setValue(e.handle, v > 0 ? e3GreekNumber(v, 2) : QString());
        doc->click(e.handle);
    }
}

void E3PortalTab::FormCloseQuery() {
    if (m_host->IEServer) m_host->CloseBrowser();
}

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
            if (!address.isEmpty() && address != QLatin1String("about:blank")) {
                PortalLogout(address, logout, ref);
            } else if (ref) {
                ref->close();
            }
            m_host->PortalBrowser = ref;
            m_host->CloseBrowser();
        } catch (const webview::BrowserError&) {
            if (natural) return;
            try {
                PortalLogout(PortalBase() + QStringLiteral("/taxisnet/income/protected/submit-flow.htm"), logout, ref);
            } catch (const webview::BrowserError&) {
            }
        }
    } catch (const webview::BrowserError&) {
    }
}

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
