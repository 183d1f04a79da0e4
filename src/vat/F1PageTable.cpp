// The page table of the F1 form of tax year 2010: two A4 pages, positions in millimetres.
#include "vat/PageTableBuilder.h"

namespace vlt::vat {

// Walks every item in table order and returns pointers into items for the given page. The pointers
// stay valid only while items is not changed.
QList<const PageItem*> PageTable::itemsOf(int page) const {
    QList<const PageItem*> r;
    for (const PageItem& i : items)
        if (i.page == page) r << &i;
    return r;
}

// Matches names case-insensitively, skips unnamed items such as captions, and returns the first
// match, or nullptr when none matches.
const PageItem* PageTable::item(const QString& name) const {
    for (const PageItem& i : items)
        if (!i.name.isEmpty() && i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

namespace {

constexpr double kBoxH = PageTableBuilder::kBoxH;

class Builder : public PageTableBuilder {
public:
    Builder() : PageTableBuilder(QStringLiteral("edF1")) {}

    // The control is named "ed" + field and is bound to field, so "Year" gives edYear.
    void text(const QString& field, double x, double y, double w, const QString& cap, int maxLength) {
        control(BoxKind::Text, QStringLiteral("ed") + field, field, x, y, w, cap, maxLength);
    }
    // X-boxes of a flags field: "sb" + code + "_" + n (or "sb" + code alone), code drawn first.
    double xboxes(const QString& code, int count, double x, double y, int group, bool fixed = false,
                  const QStringList& captions = {}, bool single = false) {
        // The code caption and the boxes sit 3.5 mm below y. Boxes start one millimetre past the
        // code width and then follow every 7 mm. The return value is 3 mm past the last box, so a
        // following group on the same row starts there. For example, count 2 from x gives boxes at
        // x+kCodeW+1 and x+kCodeW+8, and returns x+kCodeW+18.
        caption(x, y + 3.5, kCodeW, code, kBoxH);
        x += kCodeW + 1;
        for (int n = 1; n <= count; ++n) {
            xbox(single ? QStringLiteral("sb") + code : QStringLiteral("sb%1_%2").arg(code).arg(n),
                 QStringLiteral("sb") + code, n, code, x, y + 3.5, group, fixed,
                 n <= captions.size() ? captions[n - 1] : QStringLiteral("X"));
            x += 7;
        }
        return x + 3;
    }
};

// Base and VAT boxes side by side: base b + i beside VAT v + i.
QList<int> pairs(int base, int vat, int count) {
    QList<int> r;
    for (int i = 0; i < count; ++i) r << base + i << vat + i;
    return r;
}

// Items are appended in drawing order. Each amounts call returns the y where the next block may
// start, and y is threaded through the calls.
PageTable build() {
    Builder b;
    b.t.pageCount = 2;
    const auto S = [](const char* s) { return QString::fromUtf8(s); };

    // ---- Page 1: the declarant, the pro-rata and the investment goods.
    b.page = 1;
    b.caption(10, 6, 190, S("ΕΚΚΑΘΑΡΙΣΤΙΚΗ ΔΗΛΩΣΗ Φ.Π.Α. - Σελίδα 1"), 6);
    b.text(QStringLiteral("DoyDescr"), 10, 14, 70, S("Δ.Ο.Υ."), 30);
    b.text(QStringLiteral("DoyCode"), 85, 14, 20, S("Κωδ. Δ.Ο.Υ."), 0);
    b.text(QStringLiteral("Year"), 110, 14, 15, S("Έτος"), 4);
    b.control(BoxKind::Date, QStringLiteral("edDateApo"), QStringLiteral("DateApo"), 130, 14, 30, S("Από"));
    b.control(BoxKind::Date, QStringLiteral("edDateEos"), QStringLiteral("DateEos"), 165, 14, 30, S("Έως"));
    b.text(QStringLiteral("FakelosAE"), 10, 24, 50, S("Αριθμός φακέλου"), 30);
    // Box 009 is fixed, has caption "1" and uses group 1. The returned x places the lone box 010
    // right after it on the same row.
    double x = b.xboxes(QStringLiteral("009"), 1, 70, 24, 1, true, {QStringLiteral("1")});
    b.xboxes(QStringLiteral("010"), 1, x, 24, 0, false, {}, true);
    b.control(BoxKind::Text, QStringLiteral("edAfm"), QStringLiteral("Afm"), 10, 34, 35, S("Α.Φ.Μ."), 15);
    b.control(BoxKind::Text, QStringLiteral("edLastName"), QStringLiteral("LastName"), 50, 34, 90,
              S("Επώνυμο ή Επωνυμία"), 40);
    b.text(QStringLiteral("Name"), 145, 34, 55, S("Όνομα"), 40);
    b.text(QStringLiteral("FatherName"), 10, 44, 55, S("Όνομα πατέρα"), 40);
    b.text(QStringLiteral("Title"), 70, 44, 60, S("Διακριτικός τίτλος"), 30);
    b.text(QStringLiteral("Phone"), 135, 44, 35, S("Τηλέφωνο"), 15);
    b.text(QStringLiteral("Tk"), 175, 44, 25, S("Τ.Κ."), 6);
    b.text(QStringLiteral("Address"), 10, 54, 90, S("Διεύθυνση"), 50);
    b.text(QStringLiteral("Dhmos"), 105, 54, 55, S("Δήμος"), 40);
    b.text(QStringLiteral("AtType"), 165, 54, 12, S("Ταυτότ."), 5);
    b.text(QStringLiteral("AtNum"), 180, 54, 20, S("Αριθμός"), 8);
    b.text(QStringLiteral("MainDrast"), 10, 64, 190, S("Κύρια δραστηριότητα"), 40);
    x = b.xboxes(QStringLiteral("033"), 2, 10, 74, 2);
    x = b.xboxes(QStringLiteral("034"), 1, x, 74, 0, false, {}, true);
    // The return value of the 041 group is not kept, so 042 starts a new row back at x = 10.
    b.xboxes(QStringLiteral("041"), 6, x, 74, 3, false,
             {QStringLiteral("1"), S("Α"), S("Β"), S("Γ"), S("ΑΒ"), S("ΑΓ")});
    x = b.xboxes(QStringLiteral("042"), 3, 10, 83, 4);
    x = b.xboxes(QStringLiteral("043"), 8, x, 83, 5);
    x = b.xboxes(QStringLiteral("044"), 2, x, 83, 6);
    b.xboxes(QStringLiteral("061"), 3, x, 83, 7);
    // Clear of the captions of the representative's boxes under it.
    b.caption(10, 92.5, 190, S("Στοιχεία νόμιμου εκπροσώπου"));
    b.text(QStringLiteral("EkprBigName"), 10, 97, 70, S("Επώνυμο ή Επωνυμία"), 40);
    b.text(QStringLiteral("EkprAfm"), 85, 97, 30, S("Α.Φ.Μ."), 15);
    b.text(QStringLiteral("EkprName"), 120, 97, 40, S("Όνομα"), 40);
    b.text(QStringLiteral("EkprFatherName"), 165, 97, 35, S("Όνομα πατέρα"), 40);
    b.text(QStringLiteral("EkprAtType"), 10, 107, 15, S("Ταυτότ."), 5);
    b.text(QStringLiteral("EkprAtNum"), 30, 107, 25, S("Αριθμός"), 8);
    b.text(QStringLiteral("EkprAddress"), 60, 107, 70, S("Διεύθυνση"), 50);
    b.text(QStringLiteral("EkprDhmos"), 135, 107, 40, S("Δήμος"), 40);
    b.text(QStringLiteral("EkprTk"), 180, 107, 20, S("Τ.Κ."), 6);
    b.text(QStringLiteral("EkprDoy"), 10, 117, 60, S("Δ.Ο.Υ."), 30);
    b.control(BoxKind::CheckBox, QStringLiteral("cbCalcOff"), {}, 80, 117, 120, S("Απενεργοποίηση Αυτόματου Υπολογισμού Φ.Π.Α."))
        .caption = S("Απενεργοποίηση Αυτόματου Υπολογισμού Φ.Π.Α.");
    b.caption(10, 129, 190, S("Αναλογικός συντελεστής έκπτωσης"));
    // In each amounts call, the count per row times the width (5 × 38, 8 × 23.5, 6 × 31.5, 3 × 63)
    // comes to about the 190 mm that the section captions span.
    double y = b.amounts(codeRange(401, 409) << 423 << 507, 134, 5, 38);
    b.caption(10, y + 1, 190, S("Διακανονισμός έκπτωσης αγαθών επένδυσης"));
    y += 6;
    y = b.amounts(codeRange(166, 173), y, 8, 23.5);
    // The first row, 174 to 180, has seven codes and the other four rows have eight, so only the
    // first is padded with an empty leading slot.
    const int rows[5][2] = {{174, 180}, {181, 188}, {189, 196}, {197, 204}, {205, 212}};
    for (int r = 0; r < 5; ++r) {
        QList<int> codes = codeRange(rows[r][0], rows[r][1]);
        if (codes.size() == 7) codes.prepend(0);  // the current year's row has no difference column
        b.amounts(codes, y, 8, 23.5);
        // This box is built by hand rather than through xboxes, so it gets no code caption. All
        // five rows share the field sb500, and the flag r + 1 tells which row is marked.
        PageItem i;
        i.page = 1;
        i.kind = BoxKind::XBox;
        i.name = QStringLiteral("sb500_%1").arg(r + 1);
        i.field = QStringLiteral("sb500");
        i.flag = r + 1;
        i.code = QStringLiteral("500");
        i.caption = QStringLiteral("X");
        i.mm = QRectF(198, y, 6, kBoxH);
        b.t.items << i;
        // The return value of amounts in this loop is ignored, so each row advances by a fixed 6.5
        // mm.
        y += 6.5;
    }
    // The leading 0 leaves the first column empty, so 213 to 219 line up under the last seven
    // columns of the rows above.
    y = b.amounts(QList<int>{0} << codeRange(213, 219), y, 8, 23.5);
    b.amounts(codeRange(901, 911), y + 2, 6, 31.5);

    // ---- Page 2: outputs, inputs, adjustments and the balance.
    b.page = 2;
    b.caption(10, 6, 190, S("ΕΚΚΑΘΑΡΙΣΤΙΚΗ ΔΗΛΩΣΗ Φ.Π.Α. - Σελίδα 2"), 6);
    b.caption(10, 13, 190, S("ΕΚΡΟΕΣ"));
    y = b.amounts(pairs(301, 331, 6) + pairs(501, 531, 6) + pairs(601, 631, 6), 18, 6, 31.5);
    y = b.amounts(codeRange(607, 615) << 637 << codeRange(641, 646), y, 6, 31.5);
    b.caption(10, y + 1, 190, S("ΕΙΣΡΟΕΣ"));
    y = b.amounts(pairs(351, 371, 12) + pairs(551, 571, 12) + pairs(651, 671, 12), y + 6, 6, 31.5);
    y = b.amounts(codeRange(663, 668) << 683 << 684 << 688, y, 6, 31.5);
    b.caption(10, y + 1, 190, S("ΠΡΟΣΑΥΞΗΣΕΙΣ ΚΑΙ ΜΕΙΩΣΕΙΣ ΤΟΥ ΦΟΡΟΥ"));
    y = b.amounts(codeRange(701, 710), y + 6, 6, 31.5);
    b.caption(10, y + 1, 190, S("Δ. ΠΙΝΑΚΑΣ ΕΚΚΑΘΑΡΙΣΗΣ ΤΟΥ ΦΟΡΟΥ"));
    y = b.amounts(codeRange(801, 803), y + 6, 3, 63);
    y = b.amounts(codeRange(811, 813), y, 3, 63);
    b.caption(10, y + 1, 45, S("ΠΡΟΣΑΥΞΗΣΗ .........%"), kBoxH);
    PageItem ek;
    ek.page = 2;
    ek.kind = BoxKind::Int;
    ek.name = QStringLiteral("edEkproth");
    ek.field = QStringLiteral("Ekproth");
    ek.mm = QRectF(57, y + 1, 15, kBoxH);
    b.t.items << ek;
    // xboxes draws its boxes 3.5 mm below the y it is given, so y - 2.5 puts them at y + 1, on the
    // line of the surcharge caption and edEkproth.
    b.xboxes(QStringLiteral("080"), 5, 80, y - 2.5, 11);
    b.control(BoxKind::Label, QStringLiteral("lbOlografos"), QStringLiteral("Olografos"), 10, y + 8, 190, S("Ολογράφως"),
              0, 12);
    return b.t;
}

}  // namespace

// Built on the first call and kept for the program's life. F1Printout compares addresses with this
// table to recognise the 2010 form.
const PageTable& f1PageTable() {
    static const PageTable table = build();
    return table;
}

}  // namespace vlt::vat
