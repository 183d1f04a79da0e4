// The posting scenarios in the entry window: the shared-scenario picker (sbSelectSenario, F3 in
// edSenario), the company-scenario picker (F4 in edSenario) and the seven ready-scenario buttons
// of "Έτοιμα Σενάρια". Applying a scenario replaces the document's lines with its accounts,
// without amounts; the user types the amounts.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/EntryContext.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/chart/ChartStore.h"
#include "reference/scenarios/ScenarioWindows.h"

namespace vlt {

namespace {

const QString kFarDate = QStringLiteral("2099/12/31");

struct Activity {
    QString F2;
    StoredAmount F5;  // through the one test of a stored number
    QString Descr;
};

// The company's activities in the order of their table.
QList<Activity> companyActivities() {
    QList<Activity> r;
    for (const QVariantList& v : db().select(QStringLiteral("SELECT F2, F5, Descr FROM %1 ORDER BY rowid")
                                                 .arg(db().qualified(Scope::Company, QStringLiteral("Mskk")))))
        r.append({v[0].toString(), storedAmount(v[1]), v[2].toString()});
    return r;
}

// Line k from the scenario's account with the activity: false, and why in leftOut, when the
// activity's coefficient is one the reading refuses as stored (no line takes it) or the account's
// VAT rate is.
bool fillWithActivity(TfiTimologia& w, int k, const scenarios::ScenarioAccount& a, const QString& date,
                      const Activity& act, QStringList& leftOut) {
    if (!act.F5.sound()) {
        leftOut << documents::lines::msg::unreadCoefficient(act.F2, act.Descr, act.F5);
        return false;
    }
    return w.FillLineFromScenario(k, a, date, leftOut, act.F2, act.F5.value, act.Descr);
}

// What a scenario writes as lines: its accounts and the company's activities, both empty when
// the document's type has no scenario of that name (a storage fault is shown to owner).
struct ScenarioLines {
    QList<scenarios::ScenarioAccount> accounts;
    QList<Activity> activities;
};

ScenarioLines scenarioLines(QWidget* owner, scenarios::Kind kind, const QString& type, const QString& scenario) {
    ScenarioLines r;
    guarded(owner, [&] {
        if (scenarios::findScenario(db(), kind, type, scenario)) {
            r.accounts = scenarios::scenarioAccounts(db(), kind, type, scenario);
            r.activities = companyActivities();
        }
    });
    return r;
}

// The ready-scenario buttons, top to bottom, and the scenario each applies.
const QStringList& readyScenarioNames() { return scenarios::builtInNames(); }

}  // namespace

// The reference date of the scenario's lines: the document's date, or the far date before one
// is entered.
static QString scenarioDate() {
    const QString d = doc().ParDate.str();
    return d.isEmpty() ? kFarDate : FlipDateOrder(d);
}

bool TfiTimologia::FillLineFromScenario(int k, const scenarios::ScenarioAccount& a, const QString& date,
                                        QStringList& leftOut, const QString& activityCode, double activityCoefficient,
                                        const QString& activityDescr) {
    if (k < 1 || k > kMaxLines) return false;
    QString code, descr;
    VatRateRead rate;
    if (!guarded(this, [&] {
            chart::ChartStore(dmTables()).describe({a.LogType, a.LogPrimeLog, a.LogSecLog, a.LogFPAType, a.LogFPAKat},
                                                   date, code, descr);
            rate = rateAt(date, a.LogFPAType, a.LogFPAKat);
        }))
        return false;
    // No line is worked out at a rate the reading refuses as stored.
    if (rate.unread) {
        leftOut << code + QStringLiteral(": ") + unreadVatRate(*rate.unread);
        return false;
    }
    KinisiRec& slot = doc().line(k);
    slot.LogType = a.LogType;
    slot.LogPrimeLog = a.LogPrimeLog;
    slot.LogSecLog = a.LogSecLog;
    slot.LogFPAType = a.LogFPAType;
    slot.LogFPAKat = a.LogFPAKat;
    if (a.LogType == 3) {
        slot.TaxisType = a.TaxisType;
        slot.TaxisFPAPer = a.TaxisFPAPer;
        slot.TaxisFPAPerCode = a.TaxisFPAPerCode;
        slot.TaxisFPAEka = a.TaxisFPAEka;
        slot.TaxisFPAEkaCode = a.TaxisFPAEkaCode;
        slot.TaxisE3 = a.TaxisE3;
        slot.TaxisE3Code = a.TaxisE3Code;
        slot.TaxisE3Prosimo = a.TaxisE3Prosimo;
        slot.TaxisEnimSyn = a.TaxisEnimSyn;
    }
    slot.CalcEForo = a.CalcEForo;
    // A line the scenario makes is a new line of the document's type.
    slot.GoToMYF = TypeMyfDefault;
    slot.LogCode = code;
    slot.LogDescr = descr;
    LineControls& l = L[size_t(k)];
    l.edLogCode->setText(code);
    l.edLogDescr->setText(descr);
    l.edLogDescr->setCursorPosition(0);
    l.edFPAValue->setValue(rate.value);
    if (!activityCode.isEmpty()) {
        slot.MSKK = activityCoefficient;
        slot.MSKKCode = activityCode;
        l.edMSKK->setValue(activityCoefficient);
        l.edMSKKCode->setText(activityCode);
        l.lbMSKKDescr->setText(activityDescr);
        l.edMSKKCode->setToolTip(activityDescr);
    }
    ComputeLineFromNet(k);
    return true;
}

// The special taxes and the scenario's name (steps shared by both kinds).
void TfiTimologia::takeScenarioHeader(const scenarios::ScenarioRec& s) {
    ParastatRec& p = doc();
    p.EForosToSyn = s.EForosToSyn;
    edSenario->setText(s.Descr);
    p.Senario = s.Descr;
    lbEForosDescr->setText(s.EForosDescr);
    p.EForosDescr = s.EForosDescr;
    edEForosPoso->setValue(0);
    lbEForosDescr2->setText(s.EForosDescr2);
    p.EForosDescr2 = s.EForosDescr2;
    edEForosPoso2->setValue(0);
    TaxAmountsShownFor({});  // amounts of 0 are those of no line
    gbeForos->setVisible(!lbEForosDescr->text().isEmpty());
}

void TfiTimologia::takeScenarioCounterparty(const scenarios::ScenarioRec& s) {
    cbNoSyn->setChecked(s.NoSyn);
    cbNoSynClick();
    if (cbNoSyn->isChecked()) {
        edAitia->setText(s.Descr);
        doc().Aitia = s.Descr;
    } else {
        edAitia->clear();
        doc().Aitia.clear();
    }
}

void TfiTimologia::takeScenarioType(const scenarios::ScenarioRec& s) {
    edParCat->setText(s.ParCatCode);
    doc().ParCatType = s.ParCatCode;
}

void TfiTimologia::startScenarioLines(bool typeChosenBefore) {
    // The type first, then the lines: the scenario's lines and the empty slots are the new
    // type's, never the former document's. A type chosen before keeps the regime it set.
    StartFromType(doc().ParCatType, !typeChosenBefore);
    ClearLines();
}

void TfiTimologia::afterScenarioLines(QStringList leftOut) {
    ColorAmountsBySign();
    RefreshLineControls(0);
    // One notice of the lines left out, each said once (an activity's coefficient is met again
    // for every account).
    leftOut.removeDuplicates();
    if (!leftOut.isEmpty()) Dialogs::message(documents::lines::msg::scenarioLinesLeftOut(leftOut), Icon::Warning, this);
}

void TfiTimologia::FillFromSharedScenario(const scenarios::ScenarioRec& s, bool typeChosenBefore) {
    ParastatRec& p = doc();
    takeScenarioHeader(s);
    takeScenarioCounterparty(s);
    ComputeSpecialTaxes();
    if (!typeChosenBefore) takeScenarioType(s);
    startScenarioLines(typeChosenBefore);
    const QString date = scenarioDate();
    const auto [accounts, activities] = scenarioLines(this, scenarios::Kind::Shared, p.ParCatType, p.Senario);
    int k = 1;
    QStringList leftOut;
    for (const scenarios::ScenarioAccount& a : accounts) {
        if (s.WithMSKK && !activities.isEmpty()) {
            for (const Activity& act : activities) {
                if (k > kMaxLines) break;
                if (fillWithActivity(*this, k, a, date, act, leftOut)) ++k;
            }
        } else if (k <= kMaxLines) {
            if (FillLineFromScenario(k, a, date, leftOut)) ++k;
        }
    }
    afterScenarioLines(leftOut);
}

void TfiTimologia::sbSelectSenarioClick() {
    const QString type = edParCat->text();
    const std::optional<scenarios::ScenarioRec> s = scenarios::PickScenario(scenarios::Kind::Shared, type, this);
    if (!s) return;
    FillFromSharedScenario(*s, !type.isEmpty());
    edParNbr->setFocus(Qt::OtherFocusReason);
}

void TfiTimologia::sbSelectSenarioCompClick() {
    const QString type = edParCat->text();
    const std::optional<scenarios::ScenarioRec> s = scenarios::PickScenario(scenarios::Kind::Company, type, this);
    if (!s) return;
    ParastatRec& p = doc();
    const bool typeChosenBefore = !type.isEmpty();
    scenarios::ScenarioRec header = *s;
    header.EForosDescr2.clear();
    takeScenarioHeader(header);
    ComputeSpecialTaxes();
    // With a type chosen before, the scenario's counterparty choice is not applied.
    if (!typeChosenBefore) {
        takeScenarioType(*s);
        takeScenarioCounterparty(*s);
    }
    startScenarioLines(typeChosenBefore);
    const QString date = scenarioDate();
    const auto [accounts, activities] = scenarioLines(this, scenarios::Kind::Company, p.ParCatType, p.Senario);
    int k = 1;
    QStringList leftOut;
    for (const scenarios::ScenarioAccount& a : accounts) {
        if (k > kMaxLines) break;
        if (s->WithMSKK && !activities.isEmpty()) {
            for (const QString& code : a.MSKKCodes)
                for (const Activity& act : activities)
                    if (act.F2 == code && k <= kMaxLines && fillWithActivity(*this, k, a, date, act, leftOut)) ++k;
        } else if (FillLineFromScenario(k, a, date, leftOut)) {
            ++k;
        }
    }
    afterScenarioLines(leftOut);
    edParNbr->setFocus(Qt::OtherFocusReason);
}

void TfiTimologia::ApplyReadyScenario(const QString& name) {
    // A document that had a type loses it, with its scenario and lines.
    edParCat->clear();
    edParCat->setFocus(Qt::OtherFocusReason);
    edParCatExit();
    bool any = false;
    std::optional<scenarios::ScenarioRec> s;
    guarded(this, [&] {
        any = !scenarios::scenariosOf(db(), scenarios::Kind::Shared, QString()).isEmpty();
        if (any) s = scenarios::findScenarioByName(db(), scenarios::Kind::Shared, name);
    });
    if (!any) {
        Dialogs::message(scenarios::msg::noScenarioForType(), Icon::Information, this);
        return;
    }
    if (s) FillFromSharedScenario(*s, false);
    // The scenario set the type and the lines: the myDATA labels follow them.
    ShowMyDataClassification();
    edParNbr->setFocus(Qt::OtherFocusReason);
}

void TfiTimologia::connectScenarioHandlers() {
    connect(sbSelectSenario, &QPushButton::clicked, this, &TfiTimologia::sbSelectSenarioClick);
    connect(sbSelectSenarioComp, &QPushButton::clicked, this, &TfiTimologia::sbSelectSenarioCompClick);
    // btZ, btSales, btAgores, btEnergy, btTelephone, btNero, btEmployees.
    for (int i = 0; i < int(btSenaria.size()); ++i) {
        const QString name = readyScenarioNames().value(i);
        connect(btSenaria[size_t(i)], &QPushButton::clicked, this, [this, name] { ApplyReadyScenario(name); });
    }
}

}  // namespace vlt
