#pragma once
// The arithmetic of the document lines, without widgets: VAT and total of a line from its net,
// the rule for a typed total, the special taxes of a document, the automatic net of a line, the
// account set the line picker offers, and the item text a line carries.
//
// Every amount a line or total field shows is kept to the cent as the field shows it; the
// routines here return the values as the fields then hold them (cents()), except where they say
// "unrounded".
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/DataModule.h"
#include "core/StoredAmount.h"
#include "reference/chart/ChartStore.h"

namespace vlt::documents::lines {

// The texts the line area shows.
namespace msg {
QString noCounterparty();   // the account picker without a counterparty
QString noDocumentType();   // ... without a document type
QString noDocumentDate();   // ... without a document date
QString lineInLists();      // F12: the line now takes part in the customer/supplier lists
QString lineNotInLists();   // F12: the line now stays out of them
QString lastLineInUse();    // a line cannot be inserted while line 20 is in use

// What refuses a stored rate or coefficient the reading refuses (core/StoredAmount.h) where a
// line would be worked out from it; each ends with a full stop.
// The account picked for line n whose VAT rate is such: «<unreadVatRate> Ο λογαριασμός
// 70.00.12a δεν μπαίνει στη γραμμή 1, γιατί ο ΦΠΑ της δεν υπολογίζεται με αυτόν τον συντελεστή.»
QString unreadRateOfAccount(const UnreadVatRate& rate, const QString& account, int line);
// The activity picked for line n whose sales coefficient is such: «Ο συντελεστής Μ.Σ.Κ.Κ.
// πωλήσεων της δραστηριότητας 47.11 έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Η
// δραστηριότητα δεν μπαίνει στη γραμμή 1.»
QString unreadCoefficient(const QString& activityCode, const QString& activityDescr, const StoredAmount& coefficient);
QString activityNotOnLine(int line);
// The lines of a scenario left out for such a rate or coefficient, one line each after the head.
QString scenarioLinesLeftOut(const QStringList& lines);
// A special tax whose rate is such, borne by lines whose amounts it has not been worked out for:
// «Το ποσοστό του ειδικού φόρου «…» έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Το ποσό
// του φόρου δεν υπολογίζεται για τις γραμμές που τον φέρουν, και το παραστατικό δεν αποθηκεύεται.»
QString unreadTaxRate(const QString& tax, const StoredAmount& rate);
// A stored line n whose own VAT rate (FPAValue) is such, met where the line's VAT would be worked
// out from it (its net or total typed, F8): «Ο συντελεστής ΦΠΑ της γραμμής 2 έχει αποθηκευτεί ως
// «12a», που δεν είναι αριθμός. Ο ΦΠΑ και η συνολική αξία της γραμμής δεν υπολογίζονται με αυτόν:
// επιλέξτε ξανά τον λογαριασμό της γραμμής (F3), για να πάρει τον συντελεστή του από τον πίνακα
// συντελεστών ΦΠΑ.»
QString lineNotWorkedOut(int line, const StoredAmount& rate);
// The same line met by a save, which refuses it: «... που δεν είναι αριθμός. Το παραστατικό δεν
// αποθηκεύεται με αυτόν: επιλέξτε ξανά τον λογαριασμό της γραμμής (F3), ...»
QString unreadLineRate(int line, const StoredAmount& rate);
}  // namespace msg

// The value an amount field holds after it has been given x: x as shown with two decimals.
double cents(double x);

struct LineAmounts {
    double net = 0;
    double vat = 0;
    double total = 0;
    bool operator==(const LineAmounts&) const = default;
};

// VAT := Round2(rate x net / 100); total := net + VAT.
LineAmounts fromNet(double rate, double net);

// A typed total on a line of that rate and with that net and VAT:
//   net and VAT both 0: the total is split at the rate (net = total / (rate/100 + 1), VAT = total
//   minus that quotient; with rate 0 the net is the total);
//   a total not below net + VAT (within 0.00001): nothing changes;
//   a total lowered below net + VAT: net, VAT and total all become 0.
LineAmounts fromTotal(double rate, double net, double vat, double total);

// VAT typed on a line: a line whose net is 0 keeps no VAT; the total is net + VAT.
LineAmounts fromVat(double net, double vat);

// What the special taxes of a document come to. An amount left empty is to stay as it was.
struct SpecialTaxAmounts {
    std::optional<double> first;
    std::optional<double> second;
};

// The first tax's calculation type t and rate p1, the second tax's rate p2, and the sums of the
// nets and of the totals of the lines that bear the taxes:
//   t 1: first := net x p1 / 100, second := net x p2 / 100;
//   t 2: first := total x p1 / 100;
//   t 3: first := net - net / (p1/100 + 1) (0 at p1 -100, where the formula has no value);
//   any other t: neither amount changes.
// Unrounded.
SpecialTaxAmounts specialTaxes(int calcType, double p1, double p2, double netBase, double totalBase);

// The automatic net of line n (3..20): the net of line 1 minus the nets of lines 2 to n-1.
// nets[0] is line 1. Empty for lines 1 and 2 (and outside 1..nets.size()), which get none.
std::optional<double> autoNet(const QList<double>& nets, int n);

// The account groups a document type allows, in order, up to the first entry with an empty
// PrimeLog and at most 100. Entry: anything with PrimeLog and SecLog.
template <class Groups>
QList<chart::AccountFilter::Pair> groupPairs(const Groups& groups) {
    QList<chart::AccountFilter::Pair> out;
    for (const auto& g : groups) {
        if (g.PrimeLog.isEmpty() || out.size() == 100) break;
        out.append({g.PrimeLog, g.SecLog});
    }
    return out;
}

// The accounts the line picker offers: the type's groups, classes 0..3 only unless the company's
// Code072 is "1", the document's VAT regime unless it has no counterparty, and the tax-only
// accounts of no book and of the document's side (income for ParType 1, expense otherwise).
chart::AccountFilter accountFilter(const QList<chart::AccountFilter::Pair>& groups, const QString& code072,
                                   bool noSyn, int kathFPA, int parType);

// ---- Item text of a line: code, code + "@@@" + heating-oil quantity, code + "###" + diesel
// quantity; at most 50 characters.
inline constexpr int kItemTextWidth = 50;

struct ItemText {
    QString code;
    QString petrol;
    QString diesel;
    bool operator==(const ItemText&) const = default;
};

// Split at the first "@@@", else at the first "###", else the whole text is the code.
ItemText splitItemText(const QString& text);
// The line of the item list: code + " --- " + description.
QString itemListLine(const QString& code, const QString& descr);
// The code part of a list line: what stands before the first "---", trailing blanks removed;
// the whole line (so trimmed) when it holds no "---".
QString listLineCode(const QString& line);
// The item text built from a ticked list line (empty: none ticked) and the two quantities: the
// line cut to 50 characters, its part before the first "---" without trailing blanks (empty when
// the cut line holds none), then "@@@" + petrol, or else "###" + diesel, when given; cut to 50.
QString joinItemText(const QString& tickedLine, const QString& petrol, const QString& diesel);

}  // namespace vlt::documents::lines
