// The page table of the periodic return F3 of books A: page 1 (header, outputs, inputs, the
// settlement with the surcharge and the amount in words) and page 2 (tables Β1, Β2 and Γ1),
// positions in millimetres.
#include <iterator>

#include "vat/PageTableBuilder.h"
#include "vat/TfiF3.h"

namespace vlt::vat {

namespace {

// The same box height as every other page table, so captions sized with kF3BoxH line up with the
// amount boxes beside them.
constexpr double kF3BoxH = PageTableBuilder::kBoxH;
// Vertical step in millimetres from one row of boxes to the next on page 1; each row of the
// outputs, inputs and settlement blocks advances y by this much.
constexpr double kF3Row = 6.2;

// The captions are narrow UTF-8 literals holding Greek text, so they are decoded with fromUtf8
// rather than taken as Latin-1.
QString f3S(const char* s) { return QString::fromUtf8(s); }

// Adds a few layout shortcuts to PageTableBuilder for this form; every item lands in the builder's
// table t, keyed by the name "edF3".
class F3Builder : public PageTableBuilder {
public:
    F3Builder() : PageTableBuilder(QStringLiteral("edF3")) {}

    // A caption drawn at a given text height (lines split by "\n").
    void text(double x, double y, double w, double h, const QString& s, double fontMm) {
        caption(x, y, w, s, h);
        // Relies on caption having just appended its item as the last of t.items; anything
        // appended between the two calls would take the font size instead.
        t.items.last().fontMm = fontMm;
    }
    // A box with its caption to the left: caption from x, box (code cell first) from x + capW.
    void captioned(int code, double x, double y, double capW, double boxW, const QString& s) {
        // The caption starts 0.3 mm above the box and is 0.6 mm taller, so it sits centred on it,
        // and is 1 mm narrower than capW to leave a gap; e.g. captioned(308, 10, y, 55, 26) puts
        // the caption over 10..64 and the box from 65, 26 mm wide.
        text(x, y - 0.3, capW - 1, kF3BoxH + 0.6, s, 2.5);
        amount(code, x + capW, y, boxW);
    }
    void edit(const QString& name, const QString& field, double x, double y, double w, const QString& cap,
              int maxLength) {
        control(BoxKind::Text, name, field, x, y, w, cap, maxLength);
    }
    // An X-box under its caption.
    void xboxWithCaption(const QString& name, const QString& field, int flag, const QString& code, double x, double y,
                         int group, const QString& glyph) {
        xbox(name, field, flag, code, x, y, group, false, glyph);
    }
};

// Lays out page 1 from top to bottom; each block starts from the y the previous block left.
void f3Page1(F3Builder& b) {
    b.page = 1;
    b.caption(10, 4, 20, f3S("Φ3"), 7);
    b.caption(32, 4, 168, f3S("ΠΕΡΙΟΔΙΚΗ ΔΗΛΩΣΗ Φ.Π.Α. - ΒΙΒΛΙΑ Α΄ ΚΑΤΗΓΟΡΙΑΣ"), 7);
    // The code cells 001, 006 and 007 are plain captions 3.5 mm below the y of the edits they
    // stand beside.
    b.caption(10, 15.5, 7, QStringLiteral("001"), kF3BoxH);
    b.edit(QStringLiteral("edDoyDescr"), QStringLiteral("DoyDescr"), 18, 12, 58, f3S("ΑΡΜΟΔΙΑ Δ.Ο.Υ."), 30);
    b.edit(QStringLiteral("edDoyCode"), QStringLiteral("DoyCode"), 78, 12, 16, f3S("Κωδ."), 0);
    b.caption(97, 15.5, 7, QStringLiteral("006"), kF3BoxH);
    b.edit(QStringLiteral("edYear"), QStringLiteral("Year"), 105, 12, 14, f3S("ΕΤΟΣ"), 4);
    b.caption(122, 15.5, 7, QStringLiteral("007"), kF3BoxH);
    b.control(BoxKind::Date, QStringLiteral("edDateApo"), QStringLiteral("DateApo"), 130, 12, 32, f3S("ΠΕΡΙΟΔΟΣ από"));
    b.control(BoxKind::Date, QStringLiteral("edDateEos"), QStringLiteral("DateEos"), 166, 12, 32, f3S("έως"));

    // 008 quarter, 010 kind, 011, 012 extraordinary and its reason.
    const double xy = 27;
    b.caption(10, xy - 4.5, 36, f3S("ΤΡΙΜΗΝΟ"));
    b.caption(10, xy, 7, QStringLiteral("008"), kF3BoxH);
    // Four X-boxes on the one field sb008Trimhno, flag q for quarter q, 7 mm apart from x 18
    // (quarter 3 at 32), all in group 1; the computation sets the flag of the period's quarter
    // here.
    for (int q = 1; q <= 4; ++q)
        b.xboxWithCaption(QStringLiteral("sb008Trimhno_%1").arg(q), QStringLiteral("sb008Trimhno"), q,
                          QStringLiteral("008"), 18 + 7 * (q - 1), xy, 1, QString::number(q));
    b.caption(50, xy - 4.5, 40, f3S("ΤΡΟΠΟΠ. / ΑΝΑΚΛΗΤ."));
    b.caption(50, xy, 7, QStringLiteral("010"), kF3BoxH);
    b.xboxWithCaption(QStringLiteral("sb010_1"), QStringLiteral("sb010"), 1, QStringLiteral("010"), 58, xy, 3, QStringLiteral("1"));
    b.xboxWithCaption(QStringLiteral("sb010_2"), QStringLiteral("sb010"), 2, QStringLiteral("010"), 65, xy, 3, QStringLiteral("2"));
    b.caption(92, xy - 4.5, 20, f3S("ΕΝΔΕΙΞΗ"));
    b.caption(92, xy, 7, QStringLiteral("011"), kF3BoxH);
    b.xboxWithCaption(QStringLiteral("sb011"), QStringLiteral("sb011"), 1, QStringLiteral("011"), 100, xy, 7, QStringLiteral("X"));
    b.caption(118, xy - 4.5, 50, f3S("ΕΚΤΑΚΤΗ ΔΗΛΩΣΗ"));
    b.caption(118, xy, 7, QStringLiteral("012"), kF3BoxH);
    // The glyphs shown on flags 1 to 3 of sb012; flag n shows reasons[n - 1].
    const char* const reasons[] = {"3", "6", "7"};
    for (int n = 1; n <= 3; ++n)
        b.xboxWithCaption(QStringLiteral("sb012_%1").arg(n), QStringLiteral("sb012"), n, QStringLiteral("012"),
                          126 + 7 * (n - 1), xy, 4, QString::fromLatin1(reasons[n - 1]));
    b.caption(10, 38.5, 7, QStringLiteral("013"), kF3BoxH);
    b.edit(QStringLiteral("ed013"), QStringLiteral("Code013"), 18, 35, 182, f3S("Άλλη αιτία έκτακτης δήλωσης"), 100);

    // 101 to 110: the taxpayer.
    b.edit(QStringLiteral("edLastName"), QStringLiteral("LastName"), 10, 44, 90, f3S("101 ΕΠΩΝΥΜΟ Ή ΕΠΩΝΥΜΙΑ"), 40);
    b.edit(QStringLiteral("edName"), QStringLiteral("Name"), 103, 44, 48, f3S("102 ΟΝΟΜΑ"), 40);
    b.edit(QStringLiteral("edFatherName"), QStringLiteral("FatherName"), 154, 44, 46, f3S("103 ΟΝΟΜΑ ΠΑΤΕΡΑ"), 40);
    b.edit(QStringLiteral("edTitle"), QStringLiteral("Title"), 10, 53, 60, f3S("104 ΔΙΑΚΡΙΤΙΚΟΣ ΤΙΤΛΟΣ"), 30);
    b.edit(QStringLiteral("edAddress"), QStringLiteral("Address"), 73, 53, 75, f3S("105 ΟΔΟΣ - ΑΡΙΘΜΟΣ"), 50);
    b.edit(QStringLiteral("edDhmos"), QStringLiteral("Dhmos"), 151, 53, 49, f3S("106 ΔΗΜΟΣ"), 40);
    b.edit(QStringLiteral("edTk"), QStringLiteral("Tk"), 10, 62, 18, f3S("107 Τ.Κ."), 6);
    b.edit(QStringLiteral("edPhone"), QStringLiteral("Phone"), 31, 62, 32, f3S("ΤΗΛΕΦΩΝΟ"), 15);
    b.edit(QStringLiteral("edAfm"), QStringLiteral("Afm"), 66, 62, 30, f3S("108 Α.Φ.Μ."), 15);
    b.edit(QStringLiteral("edAtType"), QStringLiteral("AtType"), 99, 62, 12, f3S("109 ΤΑΥΤ."), 5);
    b.edit(QStringLiteral("edAtNum"), QStringLiteral("AtNum"), 113, 62, 25, f3S("ΑΡΙΘΜΟΣ"), 8);
    b.caption(142, 61.5, 40, f3S("ΝΑΙ   ΟΧΙ"), 4);
    b.caption(142, 65.5, 7, QStringLiteral("110"), kF3BoxH);
    b.xboxWithCaption(QStringLiteral("sb110_1"), QStringLiteral("sb110"), 1, QStringLiteral("110"), 150, 65.5, 6, QStringLiteral("X"));
    b.xboxWithCaption(QStringLiteral("sb110_2"), QStringLiteral("sb110"), 2, QStringLiteral("110"), 157, 65.5, 6, QStringLiteral("X"));

    // Α. Outputs by rate, base beside its VAT.
    double y = 73;
    // Each row below pairs a base box at x 100 with its VAT box at x 150; the pairs 30k and 33k
    // are those AutoCalcVat fills together, and the last row holds the totals 307 and 337.
    b.caption(10, y, 190, f3S("Α. ΕΚΡΟΕΣ ΚΑΙ ΦΟΡΟΣ ΕΚΡΟΩΝ"), 5);
    y += 5.5;
    b.text(100, y, 50, 4, f3S("Φορολογητέα αξία"), 2.5);
    b.text(150, y, 50, 4, f3S("Φόρος"), 2.5);
    y += 4.5;
    const struct {
        int base, vat;
        const char* s;
    } outputs[] = {{301, 331, "Εκροές με μειωμένο συντελεστή"},      {302, 332, "Εκροές με υπερμειωμένο συντελεστή"},
                   {303, 333, "Εκροές με κανονικό συντελεστή"},      {304, 334, "Νησιά: μειωμένος συντελεστής"},
                   {305, 335, "Νησιά: υπερμειωμένος συντελεστής"},   {306, 336, "Νησιά: κανονικός συντελεστής"},
                   {307, 337, "ΣΥΝΟΛΟ ΦΟΡΟΛΟΓΗΤΕΩΝ ΕΚΡΟΩΝ"}};
    for (const auto& o : outputs) {
        b.text(10, y - 0.3, 88, kF3BoxH + 0.6, f3S(o.s), 2.7);
        b.amount(o.base, 100, y, 42);
        b.amount(o.vat, 150, y, 43);
        y += kF3Row;
    }
    const struct {
        int code;
        const char* s;
    } others[] = {{308, "Ενδοκοινοτικές παραδόσεις"},  {309, "Εξαγωγές και λοιπές απαλλαγές"},
                  {310, "Εκροές απαλλασσόμενες"},       {311, "ΣΥΝΟΛΟ ΕΚΡΟΩΝ"},
                  {341, "Ενδοκοινοτικές αποκτήσεις"},   {342, "Ενδοκοινοτικές παραδόσεις"},
                  {343, "Ενδοκοινοτικές λήψεις υπηρ."}, {344, "Ενδοκοινοτικές παροχές υπηρ."}};
    // Two entries per row: even n in the left column at x 10, odd n at x 105, and y moves on only
    // after an odd one, so 308 and 309 share a row and the eight entries take four rows.
    for (size_t n = 0; n < std::size(others); ++n) {
        b.captioned(others[n].code, n % 2 ? 105 : 10, y, 55, 26, f3S(others[n].s));
        if (n % 2) y += kF3Row;
    }

    // Β. Inputs by rate.
    y += 1;
    b.caption(10, y, 190, f3S("Β. ΕΙΣΡΟΕΣ ΚΑΙ ΦΟΡΟΣ ΕΙΣΡΟΩΝ"), 5);
    y += 6;
    const struct {
        int base, vat;
        const char* s;
    } inputs[] = {{351, 371, "Εισροές με μειωμένο συντελεστή"},     {352, 372, "Εισροές με υπερμειωμένο συντελεστή"},
                  {353, 373, "Εισροές με κανονικό συντελεστή"},     {354, 374, "Νησιά: μειωμένος συντελεστής"},
                  {355, 375, "Νησιά: υπερμειωμένος συντελεστής"},   {356, 376, "Νησιά: κανονικός συντελεστής"},
                  {357, 377, "Λοιπές εισροές"},                     {358, 378, "ΣΥΝΟΛΟ ΕΙΣΡΟΩΝ"}};
    for (const auto& i : inputs) {
        b.text(10, y - 0.3, 88, kF3BoxH + 0.6, f3S(i.s), 2.7);
        b.amount(i.base, 100, y, 42);
        b.amount(i.vat, 150, y, 43);
        y += kF3Row;
    }

    // Γ. Settlement.
    y += 1;
    b.caption(10, y, 190, f3S("Γ. ΠΙΝΑΚΑΣ ΕΚΚΑΘΑΡΙΣΗΣ ΤΟΥ ΦΟΡΟΥ"), 5);
    y += 6;
    const struct {
        int code;
        const char* s;
    } settle[] = {{401, "Πιστωτικό υπόλοιπο προηγ. περιόδου"}, {411, "Φόρος εισροών μη εκπιπτόμενος"},
                  {402, "Διαφορές φόρου εισροών από βιβλία"},   {412, "Διαφορές φόρου εκροών από βιβλία"},
                  {403, "Λοιπά προστιθέμενα ποσά"},             {413, "ΣΥΝΟΛΟ ΑΦΑΙΡΟΥΜΕΝΩΝ"},
                  {404, "ΣΥΝΟΛΟ ΠΡΟΣΘΕΤΩΝ"},                    {420, "ΣΥΝΟΛΟ ΦΟΡΟΥ ΕΙΣΡΟΩΝ"}};
    // The list interleaves the two columns so that the left one reads 401 to 404 and the right one
    // 411, 412, 413 and 420.
    for (size_t n = 0; n < std::size(settle); ++n) {
        b.captioned(settle[n].code, n % 2 ? 105 : 10, y, 55, 26, f3S(settle[n].s));
        if (n % 2) y += kF3Row;
    }
    y += 1;
    b.text(10, y, 90, 4.5, f3S("ΠΙΣΤΩΤΙΚΟ ΥΠΟΛΟΙΠΟ"), 2.8);
    b.text(105, y, 95, 4.5, f3S("ΧΡΕΩΣΤΙΚΟ ΥΠΟΛΟΙΠΟ"), 2.8);
    y += 5;
    b.captioned(501, 10, y, 55, 26, f3S("Πιστωτικό υπόλοιπο"));
    b.captioned(511, 105, y, 55, 26, f3S("Χρεωστικό υπόλοιπο"));
    y += kF3Row;
    b.captioned(502, 10, y, 55, 26, f3S("Για έκπτωση στην επόμενη"));
    b.text(105, y - 0.3, 30, kF3BoxH + 0.6, f3S("ΠΡΟΣΑΥΞΗΣΗ ..... %"), 2.5);
    // The surcharge percentage is an integer field added as a raw item, between its caption and
    // box 512; AutoCalcVat works out 512 as box 511 times Ekproth times 0.01.
    PageItem ek;
    ek.page = 1;
    ek.kind = BoxKind::Int;
    ek.name = QStringLiteral("edEkproth");
    ek.field = QStringLiteral("Ekproth");
    ek.mm = QRectF(136, y, 12, kF3BoxH);
    b.t.items << ek;
    b.amount(512, 160, y, 33);
    y += kF3Row;
    b.captioned(503, 10, y, 55, 26, f3S("Για επιστροφή"));
    b.captioned(513, 105, y, 55, 26, f3S("ΠΟΣΟ ΓΙΑ ΚΑΤΑΒΟΛΗ"));
    y += kF3Row;
    // The note agrees with AutoCalcVat, which leaves 513 at 0 when 512 is 0 and 511 is at most 3.
    b.text(105, y - 0.5, 95, 4, f3S("Χρεωστικό μέχρι 3 € δεν καταβάλλεται"), 2.4);
    y += 4;
    // A label rather than an edit: AutoCalcVat writes the amount payable in words into Olografos,
    // and empties it when the balance is a credit.
    b.control(BoxKind::Label, QStringLiteral("lbOlografos"), QStringLiteral("Olografos"), 10, y, 190, f3S("Ολογράφως"),
              0, 8);
    y += 12.5;
    b.edit(QStringLiteral("meNotes"), QStringLiteral("Notes"), 10, y, 190, f3S("ΣΗΜΕΙΩΣΕΙΣ:"), 200);
}

// Lays out tables Β1, Β2 and Γ1; their boxes are the ones pageTwo and AutoCalcVat fill.
void f3Page2(F3Builder& b) {
    b.page = 2;
    b.caption(10, 4, 150, f3S("Β1. ΠΙΝΑΚΑΣ"), 5);
    b.text(10, 9, 190, 4, f3S("υπολογισμού εισροών - κατά συντελεστή ΦΠΑ και ΣΜΚ - για αναγωγή σε τεκμαρτές "
                              "λιανικές πωλήσεις"),
           2.5);
    b.caption(170, 4, 30, f3S("Φ3 ΣΕΛ 2/2"), 5);
    // Column headings, one per column of 27 mm (the code cell and the box).
    const char* const b1[] = {"Συντ. ΦΠΑ\nπώλησης", "Αξία\nεισροών", "Χονδρικές &\nαπαλλ. εκροές",
                              "1 + συντ.\nμικτού κέρδους", "Κόστος χονδρ.\n(3) x (4)",
                              "Κόστος κατεστρ.\nαπωλ., κλοπών", "Εισροές για\nαναγωγή"};
    // Seven headings 27 mm apart from x 10, each 26 mm wide so a 1 mm gap separates neighbours,
    // matching the column width passed to amounts below.
    for (int c = 0; c < 7; ++c) b.text(10 + 27 * c, 13.5, 26, 7, f3S(b1[c]), 2.2);
    double y = 21.5;
    // Row i holds the boxes 60i, 61i … 66i, one per column; amounts returns the y below the row,
    // which the next row starts from.
    for (int i = 1; i <= 6; ++i) y = b.amounts(codeRange(600 + i, 660 + i, 10), y, 7, 27, 10, kTableB1Columns);
    // The totals row has nothing in the rate column, so its first code is 0 rather than a box.
    y = b.amounts({0, 620, 630, 640, 650, 660, 670}, y, 7, 27, 10, kTableB1Columns);

    y += 1;
    b.caption(10, y, 190, f3S("Β2. ΠΙΝΑΚΑΣ"), 5);
    b.text(10, y + 5, 190, 4, f3S("αναγωγής των εισροών σε ακαθάριστα έσοδα τεκμαρτών λιανικών πωλήσεων"), 2.5);
    y += 9.5;
    const char* const b2[] = {"Συντ. ΦΠΑ\nπώλησης", "Εισροές για\nαναγωγή", "1 + ΣΜΚ\nεπιχείρησης",
                              "Συντελ. % επί\nαγορών", "Συντελ. % επί\nπωλήσεων", "(4) : (5)", "Εκροές (ακαθ.\nέσοδα)"};
    // Β2's columns are 26 mm wide, narrower than Β1's, to leave room for the two X-boxes at x 192
    // and 199.
    for (int c = 0; c < 7; ++c) b.text(10 + 26 * c, y, 25, 7, f3S(b2[c]), 2.2);
    b.text(192, y, 14, 7, f3S("(x)"), 2.2);
    y += 8;
    // Each row i has the boxes 70i to 76i and a pair of flags 2i − 1 and 2i of sb201 under the
    // code "20i" in its own group 10 + i; e.g. row 4 uses flags 7 and 8 and group 14. AutoCalcVat
    // sets the first flag when column 3 is at least column 6, otherwise the second.
    for (int i = 1; i <= 9; ++i) {
        b.amounts(codeRange(700 + i, 760 + i, 10), y, 7, 26, 10, kTableB2Columns);
        const QString code = QStringLiteral("20%1").arg(i);
        b.xbox(QStringLiteral("sb%1_1").arg(code), QStringLiteral("sb201"), 2 * i - 1, code, 192, y, 10 + i, false);
        b.xbox(QStringLiteral("sb%1_2").arg(code), QStringLiteral("sb201"), 2 * i, code, 199, y, 10 + i, false);
        // The row advances by a fixed 6.5 mm instead of the y amounts returns, so the X-boxes,
        // drawn at the same y, stay on the row.
        y += 6.5;
    }
    // Only the input and output columns have totals, 720 and 770.
    y = b.amounts({0, 720, 0, 0, 0, 0, 770}, y, 7, 26, 10, kTableB2Columns);
    // These captions state the same choice AutoCalcVat makes when it fills column 7 and the pair
    // of flags.
    b.text(10, y, 60, 4, f3S("αν (3) >= (6): (2) x (3)"), 2.4);
    b.text(72, y, 60, 4, f3S("αν (3) < (6): (2) x (6)"), 2.4);
    b.text(10, y + 4, 190, 4, f3S("Σημειώστε (x) στο συντελεστή ο οποίος επιλέγεται"), 2.4);
    y += 9;

    b.caption(10, y, 190, f3S("Γ1. ΠΙΝΑΚΑΣ"), 5);
    b.text(10, y + 5, 190, 4, f3S("υπολογισμού αξίας φορολογητέων εκροών"), 2.5);
    y += 9.5;
    const char* const g1[] = {"Συντελεστής ΦΠΑ", "Τεκμαρτές λιανικές\nπωλήσεις", "Χονδρικές\nπωλήσεις",
                              "Λοιπά φορολογητέα\nέσοδα", "Σύνολο"};
    for (int c = 0; c < 5; ++c) b.text(10 + 38 * c, y, 37, 7, f3S(g1[c]), 2.4);
    y += 8;
    // Γ1 has five columns 38 mm wide: row i is the boxes 80i to 84i.
    for (int i = 1; i <= 6; ++i) y = b.amounts(codeRange(800 + i, 840 + i, 10), y, 5, 38, 10, kTableG1Columns);
    b.amounts({0, 820, 830, 840, 850}, y, 5, 38, 10, kTableG1Columns);
}

PageTable buildF3() {
    F3Builder b;
    // The page count is set before any page is drawn.
    b.t.pageCount = 2;
    f3Page1(b);
    f3Page2(b);
    return b.t;
}

}  // namespace

const PageTable& f3PageTable() {
    // Built once on the first call; later calls get a reference to the same table.
    static const PageTable table = buildF3();
    return table;
}

}  // namespace vlt::vat
