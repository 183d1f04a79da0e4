#include "platform/report/ReportLayout.h"

namespace vlt::report {

namespace {

bool anySum(const Report& r) {
    for (const Column& c : r.columns)
        if (c.sum) return true;
    return false;
}

// Places bands top-down, page by page.
class Paginator {
public:
    Paginator(Plan& plan, double pageHeight, const Heights& h, bool titleOnEveryPage)
        : m_plan(plan), m_h(h), m_pageHeight(pageHeight), m_bottom(pageHeight - h.pageFooter),
          m_titleOnEveryPage(titleOnEveryPage) {}

    void startPage() {
        m_plan.pages.append(Page{});
        m_y = 0;
        if (m_plan.pages.size() == 1 || m_titleOnEveryPage) {
            for (int i = 0; i < m_h.title.size(); ++i) place(Band::Title, i, m_h.title[i]);
            if (!m_h.title.isEmpty()) m_y += m_h.titleGap;
        }
        place(Band::PageHeader, -1, m_h.pageHeader);
        // A group that goes on from the page before is named again (its header's caption); the
        // page still counts as empty, so a band taller than the rest of it cannot loop.
        if (m_openGroup >= 0) place(Band::GroupHeader, m_openGroup, m_h.groupHeaderOf(m_openGroup));
        m_bodyEmpty = true;
    }

    // The group whose caption heads each page it goes on to (-1: none).
    void setOpenGroup(int group) { m_openGroup = group; }

    void finishPage() {
        m_y = m_pageHeight - m_h.pageFooter;
        place(Band::PageFooter, -1, m_h.pageFooter);
    }

    // Starts a new page unless `need` fits below the current position. A page that holds no
    // body band yet takes anything, so a band taller than a page cannot loop.
    void ensure(double need) {
        if (!m_bodyEmpty && m_y + need > m_bottom + 1e-6) {
            finishPage();
            startPage();
        }
    }

    void body(Band::Kind kind, int index, double height, bool silver = false) {
        ensure(height);
        place(kind, index, height, silver);
        m_bodyEmpty = false;
    }

    // Ends the page unless nothing was placed on it yet.
    void breakPage() {
        if (m_bodyEmpty) return;
        finishPage();
        startPage();
    }

    // Room below the page header of a fresh page (not the first).
    double freshRoom() const {
        double room = m_bottom - m_h.pageHeader;
        if (m_openGroup >= 0) room -= m_h.groupHeaderOf(m_openGroup);
        if (m_titleOnEveryPage && !m_h.title.isEmpty()) {
            for (double t : m_h.title) room -= t;
            room -= m_h.titleGap;
        }
        return room;
    }

private:
    void place(Band::Kind kind, int index, double height, bool silver = false) {
        m_plan.pages.last().bands.append(Band{kind, index, m_y, height, silver});
        m_y += height;
    }

    Plan& m_plan;
    const Heights& m_h;
    double m_pageHeight;
    double m_bottom;
    double m_y = 0;
    bool m_bodyEmpty = true;
    bool m_titleOnEveryPage;
    int m_openGroup = -1;
};

}  // namespace

int Plan::pageOf(Band::Kind kind, int index) const {
    for (int p = 0; p < pages.size(); ++p)
        for (const Band& b : pages[p].bands)
            if (b.kind == kind && b.index == index) return p + 1;
    return 0;
}

void summarise(const Report& r, Plan& plan) {
    const int n = int(r.columns.size());
    plan.groups.clear();
    plan.totals = QList<double>(n, 0.0);
    QList<int> summed, cells;
    for (int c = 0; c < n; ++c) {
        cells << cellOf(r.columns[c], c);
        if (r.columns[c].sum) summed << c;
    }
    const bool grouped = r.group.keyCell >= 0;
    for (int i = 0; i < r.rows.size(); ++i) {
        const QStringList& row = r.rows[i];
        const QString key = grouped ? cellAt(row, r.group.keyCell) : QString();
        if (plan.groups.isEmpty() || (grouped && key != plan.groups.last().key))
            plan.groups.append(Group{i, i - 1, key, QList<double>(n, 0.0)});
        Group& g = plan.groups.last();
        g.last = i;
        for (int c : summed) {
            if (const auto v = readAmount(cellAt(row, cells[c]))) {
                if (r.columns[c].lastValue) {
                    g.sums[c] = *v;
                    plan.totals[c] = *v;
                } else {
                    g.sums[c] += *v;
                    plan.totals[c] += *v;
                }
            }
        }
    }
}

Plan makePlan(const Report& r, double pageHeight, const Heights& h) {
    Plan plan;
    summarise(r, plan);
    const bool grouped = r.group.keyCell >= 0;
    const bool footers = grouped && (anySum(r) || bool(r.group.footer));

    Paginator pages(plan, pageHeight, h, r.titleOnEveryPage);
    pages.startPage();
    for (int g = 0; g < plan.groups.size(); ++g) {
        const Group& group = plan.groups[g];
        if (grouped && r.group.newPage && g > 0) pages.breakPage();
        if (grouped) {
            // A group header never stays alone at the foot of a page: it goes with its first row.
            pages.ensure(h.groupHeaderOf(g) + h.detailOf(group.first));
            pages.body(Band::GroupHeader, g, h.groupHeaderOf(g));
            if (r.group.captionOnEveryPage) pages.setOpenGroup(g);
        }
        for (int i = group.first; i <= group.last; ++i)
            pages.body(Band::Detail, i, h.detailOf(i), !r.plainRows && (i - group.first) % 2 == 1);
        if (footers) pages.body(Band::GroupFooter, g, h.groupFooter);
        pages.setOpenGroup(-1);
    }

    const bool totals = r.totals && anySum(r);
    double block = totals ? h.totals : 0;
    for (int i = 0; i < r.summary.size(); ++i) block += h.summaryLineOf(i);
    if (block > 0 && block <= pages.freshRoom()) pages.ensure(block);  // kept together when it can be
    if (totals) pages.body(Band::Totals, -1, h.totals);
    for (int i = 0; i < r.summary.size(); ++i) pages.body(Band::SummaryLine, i, h.summaryLineOf(i));
    pages.finishPage();
    return plan;
}

}  // namespace vlt::report
