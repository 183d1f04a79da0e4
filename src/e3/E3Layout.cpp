#include "e3/E3Layout.h"

#include <QSet>
#include <array>
#include <utility>

namespace vlt::e3 {

namespace {

using CodeRange = std::pair<int, int>;

QList<int> e3LayoutExpand(std::initializer_list<CodeRange> ranges) {
    QList<int> r;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c) r << c;
    return r;
}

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

const QList<int>& amountEditCodes() {
    static const QList<int> all = [] {
        QList<int> r;
        for (int p = 1; p <= 4; ++p) r << e3LayoutPage(p);
        std::sort(r.begin(), r.end());
        return r;
    }();
    return all;
}

int amountEditPage(int code) {
    for (int p = 1; p <= 4; ++p)
        if (e3LayoutPage(p).contains(code)) return p;
    return 0;
}

bool isComputedCode(int code) { return e3LayoutComputed().contains(code); }

bool isHiddenCode(int code) {
    return code == 531 || code == 532 || (code >= 716 && code <= 721) || (code >= 724 && code <= 729);
}

const QList<BreakdownGroup>& breakdownGroups() {
    // Five columns: the activity columns 1 to 4 and the total column 5 (derived).
    const auto five = [](int c, int lines, const char* caption) {
        const QList<int> cols = {c, c + 100, c + 200, c + 300, c + 400};
        return BreakdownGroup{c, cols, {c + 400}, lines, QString::fromUtf8(caption), cols.mid(0, 4), cols.mid(0, 4),
                              cols.mid(0, 4)};
    };
    const auto z3 = [](int c, const char* caption) {
        const QList<int> cols = {c, c + 20, c + 40, c + 60, c + 80};
        return BreakdownGroup{c, cols, {c + 80}, 4, QString::fromUtf8(caption), cols.mid(0, 4), cols.mid(0, 4),
                              cols.mid(0, 4)};
    };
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

const BreakdownGroup* breakdownGroup(int tab) {
    for (const BreakdownGroup& g : breakdownGroups())
        if (g.tab == tab) return &g;
    return nullptr;
}

QString flagEditName(int tab) { return QStringLiteral("edCode") + QString::number(tab); }

}  // namespace vlt::e3
