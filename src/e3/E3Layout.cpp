/*
 * Holds the fixed layout of the E3 form as tables of code numbers: which amount codes sit on each
 * of four pages, which codes count as computed or hidden, and the breakdown groups that split a
 * code into lines and columns. The page and computed tables are built from inclusive code ranges
 * by e3LayoutExpand. Every table is a function-local static, built on first use and then returned
 * by reference. Captions are derived from the code number: activityColumn maps a code to one of
 * five activity headings, and codeCaption and breakdownColumnCaption join that heading to the
 * zero-padded number.
 */
#include "e3/E3Layout.h"

#include <QSet>
#include <array>
#include <utility>

namespace vlt::e3 {

namespace {

using CodeRange = std::pair<int, int>;

// Expands inclusive pairs into a list of codes, in the order the pairs are given; a pair whose
// first value exceeds its second adds nothing. For {{70, 72}, {75, 75}} it gives 70, 71, 72, 75.
QList<int> e3LayoutExpand(std::initializer_list<CodeRange> ranges) {
    QList<int> r;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c) r << c;
    return r;
}

// page must be 1 to 4, since it indexes the four-entry array at page - 1. No two pages share a
// code, so each listed code belongs to exactly one page.
const QList<int>& e3LayoutPage(int page) {
    static const std::array<QList<int>, 4> pages = {
        e3LayoutExpand({{70, 81}}),
        e3LayoutExpand({{100, 107}, {120, 132}, {200, 213}, {220, 232}, {300, 332}, {400, 401}, {420, 432}, {500, 500},
                        {520, 532}}),
        e3LayoutExpand({{140, 152}, {156, 158}, {160, 170}, {240, 252}, {256, 270}, {340, 352}, {356, 358}, {360, 370},
                        {440, 453}, {456, 458}, {460, 470}, {540, 570}, {700, 733}}),
        e3LayoutExpand({{180, 190}, {195, 198}, {280, 290}, {295, 298}, {380, 390}, {395, 396}, {398, 398}, {480, 490},
                        {495, 498}, {580, 590}, {595, 598}, {650, 670}, {800, 803}, {820, 823}, {840, 843}, {860, 863},
                        {880, 883}, {999, 999}}),
    };
    return pages[size_t(page - 1)];
}

// The set isComputedCode checks, expanded once from its ranges into a QSet for constant-time
// lookup. Each code that breakdownGroups names as a derived total (561, 880, 722, 731 and the
// like) falls inside these ranges.
const QSet<int>& e3LayoutComputed() {
    static const QSet<int> set = [] {
        const QList<int> l = e3LayoutExpand(
            {{100, 100}, {107, 107}, {120, 122}, {124, 124}, {126, 132}, {140, 140}, {152, 152}, {160, 160}, {180, 180},
             {200, 200}, {206, 206}, {211, 211}, {213, 213}, {220, 222}, {224, 224}, {226, 232}, {240, 240}, {252, 252},
             {260, 260}, {280, 280}, {300, 300}, {306, 306}, {311, 311}, {316, 316}, {319, 322}, {324, 324}, {326, 332},
             {340, 340}, {352, 352}, {360, 360}, {380, 380}, {400, 400}, {420, 422}, {424, 424}, {426, 432}, {440, 440},
             {452, 453}, {460, 460}, {480, 480}, {500, 500}, {520, 532}, {540, 570}, {580, 590}, {595, 598}, {655, 655},
             {660, 665}, {716, 733}, {880, 883}});
        return QSet<int>(l.begin(), l.end());
    }();
    return set;
}

}  // namespace

// Every code of the four pages in ascending order, built once; because the pages do not overlap,
// no code appears twice.
const QList<int>& amountEditCodes() {
    static const QList<int> all = [] {
        QList<int> r;
        for (int p = 1; p <= 4; ++p) r << e3LayoutPage(p);
        std::sort(r.begin(), r.end());
        return r;
    }();
    return all;
}

// Searches the pages in order. Code 300 gives 2 and 999 gives 4, while a code on no page, such as
// 90, gives 0.
int amountEditPage(int code) {
    for (int p = 1; p <= 4; ++p)
        if (e3LayoutPage(p).contains(code)) return p;
    return 0;
}

bool isComputedCode(int code) { return e3LayoutComputed().contains(code); }

// 722, 723 and 730 to 733 stay visible, although their neighbours 716 to 721 and 724 to 729 are
// hidden.
bool isHiddenCode(int code) {
    return code == 531 || code == 532 || (code >= 716 && code <= 721) || (code >= 724 && code <= 729);
}

const QList<BreakdownGroup>& breakdownGroups() {
    // Five columns: the activity columns 1 to 4 and the total column 5 (derived).
    const auto five = [](int c, int lines, const char* caption) {
        // Column codes step by 100 across the activities. For 161 they are 161, 261, 361, 461 and
        // the total 561, which is also passed as the derived column.
        const QList<int> cols = {c, c + 100, c + 200, c + 300, c + 400};
        return BreakdownGroup{c, cols, {c + 400}, lines, QString::fromUtf8(caption), cols.mid(0, 4), cols.mid(0, 4),
                              cols.mid(0, 4)};
    };
    const auto z3 = [](int c, const char* caption) {
        // Same shape, but the codes step by 20. For 800 they are 800, 820, 840, 860 and the
        // derived 880.
        const QList<int> cols = {c, c + 20, c + 40, c + 60, c + 80};
        return BreakdownGroup{c, cols, {c + 80}, 4, QString::fromUtf8(caption), cols.mid(0, 4), cols.mid(0, 4),
                              cols.mid(0, 4)};
    };
    // Built once; the lambdas only shape its entries. Each line count here equals the number of
    // captions breakdownLineCaptions returns for the same tab, for example 16 for 185 and 11 for
    // 144. In the 706 and 707 groups, the last two lists keep only the first two codes, while five
    // and z3 keep the four activity columns.
    static const QList<BreakdownGroup> groups = {
        {102, {102}, {}, 6, QStringLiteral("Κωδ. 102"), {102}, {102}, {102}},
        {202, {202, 302}, {}, 5, QStringLiteral("Κωδ. 202-302"), {202, 302}, {202, 302}, {202, 302}},
        {313, {313}, {}, 5, QStringLiteral("Κωδ. 313"), {313}, {313}, {313}},
        {706, {706, 714, 722, 730}, {722, 730}, 3, QStringLiteral("Κωδ. 706-714-722-730"), {706, 714, 722, 730},
         {706, 714}, {706, 714}},
        {707, {707, 715, 723, 731}, {723, 731}, 6, QStringLiteral("Κωδ. 707-715-723-731"), {707, 715, 723, 731},
         {707, 715}, {707, 715}},
        five(161, 7, "Κωδ. 161-261-361-461"),
        five(181, 3, "Κωδ. 181-281-381-481"),
        five(185, 16, "Κωδ. 185-285-385-485"),
        five(198, 3, "Κωδ. 198-298-398-498"),
        z3(800, "Κωδ. 800-820-840-860"),
        z3(801, "Κωδ. 801-821-841-861"),
        z3(802, "Κωδ. 802-822-842-862"),
        z3(803, "Κωδ. 803-823-843-863"),
        five(144, 11, "Κωδ. 144-244-344-444"),
        five(150, 3, "Κωδ. 150-250-350-450 "),
    };
    return groups;
}

// Linear search by tab. The pointer refers into the static list, so it stays valid for the rest of
// the program; an unknown tab gives nullptr.
const BreakdownGroup* breakdownGroup(int tab) {
    for (const BreakdownGroup& g : breakdownGroups())
        if (g.tab == tab) return &g;
    return nullptr;
}

// Tab 161 gives edCode161.
QString flagEditName(int tab) { return QStringLiteral("edCode") + QString::number(tab); }

const QList<QString>& activityHeadings() {
    static const QList<QString> heads = {QStringLiteral("ΕΜΠΟΡΙΚΗ"), QStringLiteral("ΠΑΡΑΓΩΓΙΚΗ"),
                                         QStringLiteral("ΑΓΡΟΤΙΚΗ - ΒΙΟΛΟΓΙΚΗ"), QStringLiteral("ΠΑΡΟΧΗ ΥΠΗΡΕΣΙΩΝ"),
                                         QStringLiteral("ΣΥΝΟΛΟ")};
    return heads;
}

int activityColumn(int code) {
    // Codes 100 to 599 map by their hundreds digit: 361 gives 2, and 561 gives 4, the total
    // column.
    if (code >= 100 && code <= 599) return code / 100 - 1;
    // Between 800 and 889, only codes with an even tens digit are activity cells, one column every
    // 20 codes. 843 gives 2 and 883 gives 4, while 810 gives -1.
    if (code >= 800 && code <= 889 && (code / 10) % 2 == 0) return (code - 800) / 20;
    return -1;
}

// Codes outside the three blocks, such as 102, get an empty heading.
QString codeBlockHeading(int code) {
    if (code >= 700 && code <= 733) return QStringLiteral("ΚΩΔΙΚΟΙ 700 - 733");
    if (code >= 650 && code <= 670) return QStringLiteral("ΚΩΔΙΚΟΙ 650 - 670");
    if ((code >= 800 && code <= 883) || code == 999) return QStringLiteral("ΚΩΔΙΚΟΙ 800 - 883");
    return {};
}

const QList<QString>& yearFigureHeadings() {
    static const QList<QString> heads = {QStringLiteral("Κύκλος εργασιών"), QStringLiteral("Σύνολο ενεργητικού"),
                                         QStringLiteral("Μέσος όρος προσωπικού")};
    return heads;
}

// Ordered from the year before last to the current year.
const QList<QString>& yearHeadings() {
    static const QList<QString> heads = {QStringLiteral("Προπροηγούμενη χρήση"), QStringLiteral("Προηγούμενη χρήση"),
                                         QStringLiteral("Τρέχουσα χρήση")};
    return heads;
}

QString codeCaption(int code) {
    // The number is padded to three digits, so 70 becomes Κωδ. 070.
    const QString number = QStringLiteral("Κωδ. %1").arg(code, 3, 10, QLatin1Char('0'));
    const int column = activityColumn(code);
    // 361 gives Κωδ. 361 - ΑΓΡΟΤΙΚΗ - ΒΙΟΛΟΓΙΚΗ, while a code with no activity column, such as
    // 706, gets the number alone.
    return column >= 0 ? number + QStringLiteral(" - ") + activityHeadings()[column] : number;
}

// A tab with no group gets an empty title.
QString breakdownTitle(int tab) {
    switch (tab) {
    case 102: return QStringLiteral("Αγορές εμπορευμάτων χρήσης (καθαρό ποσό)");
    case 202: return QStringLiteral("Αγορές πρώτων υλών και υλικών χρήσης (καθαρό ποσό)");
    case 313: return QStringLiteral("Αγορές ζώων - φυτών (καθαρό ποσό)");
    case 706: return QStringLiteral("Διαφορές από ετεροχρονισμό εσόδων");
    case 707: return QStringLiteral("Διαφορές από ετεροχρονισμό εξόδων");
    case 161: return QStringLiteral("Πωλήσεις αγαθών και υπηρεσιών");
    case 181: return QStringLiteral("Παροχές σε εργαζόμενους");
    case 185: return QStringLiteral("Διάφορα λειτουργικά έξοδα");
    case 198: return QStringLiteral("Λοιπά πληροφοριακά στοιχεία");
    case 800: return QStringLiteral("Πωλήσεις παγίων");
    case 801: return QStringLiteral("Πωλήσεις για λογαριασμό τρίτων");
    case 802: return QStringLiteral("Αγορές ενσώματων παγίων");
    case 803: return QStringLiteral("Αγορές άυλων παγίων");
    case 144: return QStringLiteral("Μείον: αφορολόγητα έσοδα");
    case 150: return QStringLiteral("Μείον: δαπάνες των άρθρων 22Α, 22Β και 22Γ του ν. 4172/2013");
    }
    return {};
}

QList<QString> breakdownLineCaptions(int tab) {
    // A shared suffix that is appended to one caption of group 102 and to two captions of group
    // 161.
    const QString art39 = QStringLiteral("του άρθρου 39α παρ. 5 του Κώδικα Φ.Π.Α. (ν. 2859/2000)");
    switch (tab) {
    case 102:
        return {QStringLiteral("Χονδρικής"), QStringLiteral("Λιανικής"), QStringLiteral("Αγαθά ") + art39,
                QStringLiteral("Από εξωτερικό - ενδοκοινοτικές"), QStringLiteral("Από εξωτερικό - τρίτες χώρες"),
                QStringLiteral("Λοιπές")};
    case 202:
    case 313:
        return {QStringLiteral("Χονδρικής"), QStringLiteral("Λιανικής"), QStringLiteral("Από εξωτερικό - ενδοκοινοτικές"),
                QStringLiteral("Από εξωτερικό - τρίτες χώρες"), QStringLiteral("Λοιπές")};
    case 706:
        return {QStringLiteral("Έσοδα από παροχή υπηρεσιών χωρίς δικαίωμα είσπραξης που εκτείνεται πέραν της χρήσης"),
                QStringLiteral("Συναλλαγματικές διαφορές (πιστωτικές)"), QStringLiteral("Λοιπές διαφορές εσόδων")};
    case 707:
        return {QStringLiteral("Ασφαλιστικές εισφορές"), QStringLiteral("Φόροι και τέλη που εκπίπτουν"),
                QStringLiteral("Προβλέψεις αποζημίωσης προσωπικού λόγω εξόδου από την υπηρεσία"),
                QStringLiteral("Αποσβέσεις"), QStringLiteral("Συναλλαγματικές διαφορές (χρεωστικές)"),
                QStringLiteral("Λοιπές διαφορές εξόδων")};
    case 161:
        return {QStringLiteral("Χονδρικές σε επιχειρήσεις"), QStringLiteral("Χονδρικές ") + art39,
                QStringLiteral("Λιανικές σε ιδιώτες"), QStringLiteral("Λιανικές ") + art39,
                QStringLiteral("Ενδοκοινοτικές"), QStringLiteral("Τρίτες χώρες"), QStringLiteral("Λοιπές")};
    case 181:
        return {QStringLiteral("Μικτές αποδοχές"), QStringLiteral("Εργοδοτικές εισφορές"), QStringLiteral("Λοιπές παροχές")};
    case 185:
        return {QStringLiteral("Αμοιβές διαχείρισης"),
                QStringLiteral("Δαπάνες από συνδεδεμένες επιχειρήσεις"),
                QStringLiteral("Δαπάνες από μη συνεργάσιμα κράτη ή κράτη με προνομιακό φορολογικό καθεστώς"),
                QStringLiteral("Δαπάνες ενημερωτικών εκδηλώσεων"),
                QStringLiteral("Δαπάνες φιλοξενίας"),
                QStringLiteral("Έξοδα ταξιδίων"),
                QStringLiteral("Ασφαλιστικές εισφορές αυτοαπασχολούμενων"),
                QStringLiteral("Δαπάνες και προμήθειες αντιπροσώπου για λογαριασμό αγροτών"),
                QStringLiteral("Λοιπές αμοιβές για υπηρεσίες εσωτερικού"),
                QStringLiteral("Λοιπές αμοιβές για υπηρεσίες από το εξωτερικό"),
                QStringLiteral("Ενέργεια"),
                QStringLiteral("Ύδρευση"),
                QStringLiteral("Τηλεπικοινωνίες"),
                QStringLiteral("Ενοίκια"),
                QStringLiteral("Διαφήμιση και προβολή"),
                QStringLiteral("Λοιπά έξοδα")};
    case 198:
        return {QStringLiteral("Πωλήσεις αγαθών που υπάγονται σε Ε.Φ.Κ."),
                QStringLiteral("Αγορές αγαθών που υπάγονται σε Ε.Φ.Κ."),
                QStringLiteral("Πωλήσεις για λογαριασμό αγροτών μέσω αγροτικού συνεταιρισμού κ.λπ.")};
    case 800:
    case 801:
    case 802:
    case 803:
        return {QStringLiteral("Χονδρικές"), QStringLiteral("Λιανικές"), QStringLiteral("Ενδοκοινοτικές"),
                QStringLiteral("Τρίτες χώρες")};
    case 144: {
        QList<QString> lines;
        // Ten numbered lines, with their number padded to three digits (001 to 010), followed by a
        // catch-all line, which makes the eleven lines of group 144.
        for (int k = 1; k <= 10; ++k) lines << QStringLiteral("Αφορολόγητο έσοδο ετών 2020 και 2021 - γραμμή %1").arg(k, 3, 10, QLatin1Char('0'));
        lines << QStringLiteral("Λοιπά αφορολόγητα έσοδα");
        return lines;
    }
    case 150:
        return {QStringLiteral("Δαπάνες έρευνας και τεχνολογικής ανάπτυξης (άρθρο 22Α)"),
                QStringLiteral("Δαπάνες του άρθρου 22Β, για εργαζόμενους και για το περιβάλλον (προσαυξημένη έκπτωση)"),
                QStringLiteral("Δαπάνες του άρθρου 22Γ για ψηφιακό μετασχηματισμό, ετών 2020 και 2021 (προσαυξημένη έκπτωση)")};
    }
    return {};
}

QString breakdownColumnCaption(int tab, int block) {
    const QString number = QStringLiteral("Κωδ. %1").arg(block, 3, 10, QLatin1Char('0'));
    const auto with = [&number](const QString& head) { return number + QLatin1Char('\n') + head; };
    // The eight basis blocks of the 706 and 707 groups are captioned by their basis, whatever the
    // tab.
    switch (block) {
    case 706: case 707: return with(QStringLiteral("Λογιστική βάση (α)"));
    case 714: case 715: return with(QStringLiteral("Φορολογική βάση (β)"));
    case 722: case 723: return with(QStringLiteral("Θετικές διαφορές (γ)"));
    case 730: case 731: return with(QStringLiteral("Αρνητικές διαφορές (δ)"));
    default: break;
    }
    const int column = activityColumn(block);
    // Under tab 706 or 707, any other block shows only its number. Elsewhere, an activity block
    // gets its heading on a second line, so tab 800 with block 840 gives the number over ΑΓΡΟΤΙΚΗ
    // - ΒΙΟΛΟΓΙΚΗ.
    if (tab != 706 && tab != 707 && column >= 0) return with(activityHeadings()[column]);
    return number;
}

}  // namespace vlt::e3
