/*
 * Turns the amounts typed on a document line into the net, VAT and total the fields then hold,
 * with every result passed through cents(). It also works out the special taxes of a document and
 * the automatic net of a line, and builds the account filter for the line picker. The item-text
 * helpers join and split the text a line stores: a code, then an optional "@@@" heating-oil
 * quantity or "###" diesel quantity, kept to kItemTextWidth characters. The TfiTimol_Eidh dialog
 * uses them to convert between that text and its list lines.
 */
#include "documents/entry/LineMath.h"

#include <cmath>

#include "core/Common.h"
#include "platform/GreekFormat.h"
#include "reference/eforoi/SpecialTaxes.h"

namespace vlt::documents::lines {

namespace msg {
QString noCounterparty() { return QStringLiteral("Δεν έχετε επιλέξει Συναλλασσόμενο"); }
QString noDocumentType() { return QStringLiteral("Δεν έχετε επιλέξει Τύπο Παραστατικού"); }
QString noDocumentDate() { return QStringLiteral("Δεν έχετε δώσει ημερομηνία παραστατικού"); }
QString lineInLists() { return QStringLiteral("Το ποσό της συγκεκριμένης γραμμής θα συμμετέχει στην ΜΥΦ"); }
QString lineNotInLists() { return QStringLiteral("Το ποσό της συγκεκριμένης γραμμής δεν θα συμμετέχει στην ΜΥΦ"); }
QString lastLineInUse() {
    return QStringLiteral("Η γραμμή 20 χρησιμοποιείται. Η εισαγωγή γραμμής δεν είναι εφικτή.");
}
QString unreadRateOfAccount(const UnreadVatRate& rate, const QString& account, int line) {
    return unreadVatRate(rate) + QStringLiteral(" Ο λογαριασμός %1 δεν μπαίνει στη γραμμή %2, γιατί ο ΦΠΑ της δεν "
                                                "υπολογίζεται με αυτόν τον συντελεστή.")
                                     .arg(account)
                                     .arg(line);
}
QString unreadCoefficient(const QString& activityCode, const QString& activityDescr, const StoredAmount& coefficient) {
    // The activity is named by its code, and by its description only when the code is empty.
    const QString activity = activityCode.isEmpty() ? activityDescr : activityCode;
    return unreadAmount(QStringLiteral("Ο συντελεστής Μ.Σ.Κ.Κ. πωλήσεων της δραστηριότητας ") + activity, coefficient);
}
QString activityNotOnLine(int line) { return QStringLiteral("Η δραστηριότητα δεν μπαίνει στη γραμμή %1.").arg(line); }
QString scenarioLinesLeftOut(const QStringList& lines) {
    return QStringLiteral("Οι παρακάτω γραμμές του σεναρίου δεν συμπληρώθηκαν, γιατί ο συντελεστής που χρειάζονται "
                          "δεν διαβάζεται ως αριθμός:\n") +
           lines.join(u'\n');
}
QString unreadTaxRate(const QString& tax, const StoredAmount& rate) {
    return unreadAmount(QStringLiteral("Το ποσοστό του ειδικού φόρου «%1»").arg(tax), rate) +
           QStringLiteral(" Το ποσό του φόρου δεν υπολογίζεται για τις γραμμές που τον φέρουν, και το παραστατικό δεν "
                          "αποθηκεύεται.");
}
namespace {
// The shared opening of lineNotWorkedOut and unreadLineRate; only their middle sentence differs.
QString lineRate(int line, const StoredAmount& rate) {
    return unreadAmount(QStringLiteral("Ο συντελεστής ΦΠΑ της γραμμής %1").arg(line), rate);
}
QString pickTheAccountAgain() {
    return QStringLiteral("επιλέξτε ξανά τον λογαριασμό της γραμμής (F3), για να πάρει τον συντελεστή του από τον "
                          "πίνακα συντελεστών ΦΠΑ.");
}
}  // namespace
QString lineNotWorkedOut(int line, const StoredAmount& rate) {
    return lineRate(line, rate) +
           QStringLiteral(" Ο ΦΠΑ και η συνολική αξία της γραμμής δεν υπολογίζονται με αυτόν: ") + pickTheAccountAgain();
}
QString unreadLineRate(int line, const StoredAmount& rate) {
    return lineRate(line, rate) + QStringLiteral(" Το παραστατικό δεν αποθηκεύεται με αυτόν: ") + pickTheAccountAgain();
}
}  // namespace msg

double cents(double x) {
    // NaN, infinities and zero all come back as a plain 0, so a field never holds a non-finite
    // value or a negative zero.
    if (!std::isfinite(x) || x == 0) return 0;
    return greek::roundShown(x, 2);
}

LineAmounts fromNet(double rate, double net) {
    // VAT is worked out from the net as the field will hold it: rate 24, net 12.50 gives VAT
    // Round2(3.0) = 3.00 and total 15.50.
    const double n = cents(net);
    const double vat = cents(Round2(rate * n / 100));
    return {n, vat, cents(n + vat)};
}

LineAmounts fromTotal(double rate, double net, double vat, double total) {
    LineAmounts a{cents(net), cents(vat), cents(total)};
    // Only a total typed on an empty line is split at the rate. Rate 24, total 124: quotient 124 /
    // 1.24 = 100, so net 100.00 and VAT 24.00.
    if (a.net == 0 && a.vat == 0) {
        if (rate != 0) {
            const double quotient = a.total / (rate / 100 + 1);
            a.net = cents(quotient);
            // VAT is the total minus the unrounded quotient, so net and VAT add up to the typed
            // total apart from the rounding of each.
            a.vat = cents(a.total - quotient);
        } else {
            a.net = a.total;
        }
        return a;
    }
    // The 0.00001 margin absorbs floating-point error in the sum of two rounded amounts. A total
    // at or above net + VAT leaves the line as it is; a lower one clears all three amounts.
    if (a.total + 0.00001 >= a.net + a.vat) return a;
    return {};
}

LineAmounts fromVat(double net, double vat) {
    const double n = cents(net);
    // A line without a net keeps no VAT, whatever was typed.
    const double v = n == 0 ? 0 : cents(vat);
    return {n, v, cents(n + v)};
}

SpecialTaxAmounts specialTaxes(int calcType, double p1, double p2, double netBase, double totalBase) {
    SpecialTaxAmounts out;
    // Types 2 and 3 work out only the first tax, and the second stays empty (unchanged). An
    // unknown type leaves both empty.
    switch (calcType) {
    case 1:
        out.first = eforoi::specialTaxAmount(1, p1, netBase, totalBase);
        out.second = eforoi::specialTaxAmount(1, p2, netBase, totalBase);
        break;
    case 2:
        out.first = eforoi::specialTaxAmount(2, p1, netBase, totalBase);
        break;
    case 3:
        out.first = eforoi::specialTaxAmount(3, p1, netBase, totalBase);
        break;
    default:
        break;
    }
    return out;
}

std::optional<double> autoNet(const QList<double>& nets, int n) {
    if (n < 3 || n > nets.size()) return std::nullopt;
    double net = nets[0];
    for (int i = 2; i <= n - 1; ++i) net -= nets[i - 1];
    return cents(net);
}

chart::AccountFilter accountFilter(const QList<chart::AccountFilter::Pair>& groups, const QString& code072,
                                   bool noSyn, int kathFPA, int parType) {
    chart::AccountFilter f;
    f.pairs = groups;
    f.side = parType == 1 ? chart::Income : chart::Expense;
    f.firstClassesOnly = code072 != QLatin1String("1");
    // Without a counterparty the filter keeps its default regime.
    if (!noSyn) f.regime = kathFPA;
    return f;
}

// ---- Item text ---------------------------------------------------------------------------------

namespace {
const QString kPetrolMark = QStringLiteral("@@@");
const QString kDieselMark = QStringLiteral("###");
const QString kCodeEnd = QStringLiteral("---");

QString trimmedRight(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace()) --end;
    return s.left(end);
}
}  // namespace

ItemText splitItemText(const QString& text) {
    ItemText t;
    // "@@@" is looked for first, so "A1###5@@@3" gives code "A1###5" and petrol "3", with no
    // diesel.
    if (const qsizetype at = text.indexOf(kPetrolMark); at >= 0) {
        t.code = text.left(at);
        t.petrol = text.mid(at + kPetrolMark.size());
    } else if (const qsizetype at2 = text.indexOf(kDieselMark); at2 >= 0) {
        t.code = text.left(at2);
        t.diesel = text.mid(at2 + kDieselMark.size());
    } else {
        t.code = text;
    }
    return t;
}

QString itemListLine(const QString& code, const QString& descr) { return code + QStringLiteral(" --- ") + descr; }

QString listLineCode(const QString& line) {
    const qsizetype at = line.indexOf(kCodeEnd);
    return trimmedRight(at >= 0 ? line.left(at) : line);
}

QString joinItemText(const QString& tickedLine, const QString& petrol, const QString& diesel) {
    if (tickedLine.isEmpty()) return {};
    // The line is cut before "---" is looked for. A list line whose "---" starts past character 50
    // therefore gives an empty code.
    const QString cut = tickedLine.left(kItemTextWidth);
    const qsizetype at = cut.indexOf(kCodeEnd);
    QString text = at >= 0 ? trimmedRight(cut.left(at)) : QString();
    // Petrol wins when both quantities are given.
    if (!petrol.isEmpty())
        text += kPetrolMark + petrol;
    else if (!diesel.isEmpty())
        text += kDieselMark + diesel;
    // The second cut can shorten the appended quantity, or its marker, when code + marker +
    // quantity exceeds 50 characters.
    return text.left(kItemTextWidth);
}

}  // namespace vlt::documents::lines
