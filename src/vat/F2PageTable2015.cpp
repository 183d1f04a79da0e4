// The page tables of the periodic return F2 of the four layouts from 2015/04: one page (header,
// outputs, inputs, the additions and deductions, the settlement), positions in millimetres.
// The layouts differ in a few boxes and in the rates printed beside the outputs.
#include <iterator>

#include "vat/PageTableBuilder.h"
#include "vat/TfiF2_2015.h"

namespace vlt::vat {

namespace {

// Builds one single-page table per F2 layout with a shared builder. buildF2n draws the header
// (f2nHeader) and the outputs (f2nOutputs), then the inputs, the additions and deductions, and the
// settlement, each block starting from the line the one before returned. The layout changes only a
// few things: the rates printed for 303 and 306, whether 302 and 305 get a printed rate, box 404,
// box 501 and boxes 906..908. f2PageTable2015 builds all four tables on its first call and hands
// out the one asked for.
constexpr double kF2nBoxH = PageTableBuilder::kBoxH;
constexpr double kF2nCodeW = PageTableBuilder::kCodeW;
// Row pitch: each line of boxes is 6 mm below the one before.
constexpr double kF2nRow = 6.0;

class F2nBuilder : public PageTableBuilder {
public:
    F2nBuilder() : PageTableBuilder(QStringLiteral("edF2")) {}

    // A box with its caption to the left: caption from x, box (code cell first) from x + capW.
    void captioned(int code, double x, double y, double capW, double boxW, const QString& text) {
        // The caption band starts 0.6 above the box and is 1.2 taller, so it is centred on it. For
        // example, captioned(342, 10, y, 60, 24, ...) spans 10..69 with its caption and starts the
        // box at 70.
        caption(x, y - 0.6, capW - 1, text, kF2nBoxH + 1.2);
        t.items.last().fontMm = 2.4;
        amount(code, x + capW, y, boxW);
    }
};

QString f2nS(const char* s) { return QString::fromUtf8(s); }

// The header: the office, the year and period, the marks of the return and the taxpayer.
void f2nHeader(F2nBuilder& b) {
    // ---- Header.
    b.caption(10, 5, 20, f2nS("Φ2"), 7);
    b.caption(32, 5, 168, f2nS("ΠΕΡΙΟΔΙΚΗ ΔΗΛΩΣΗ ΦΟΡΟΥ ΠΡΟΣΤΙΘΕΜΕΝΗΣ ΑΞΙΑΣ"), 7);
    b.caption(10, 17.5, 7, QStringLiteral("001"), kF2nBoxH);
    b.control(BoxKind::Text, QStringLiteral("edDoyDescr"), QStringLiteral("DoyDescr"), 18, 14, 58, f2nS("ΑΡΜΟΔΙΑ Δ.Ο.Υ."), 30);
    b.control(BoxKind::Text, QStringLiteral("edDoyCode"), QStringLiteral("DoyCode"), 78, 14, 16, f2nS("Κωδ."), 0);
    b.caption(97, 17.5, 7, QStringLiteral("006"), kF2nBoxH);
    b.control(BoxKind::Text, QStringLiteral("edYear"), QStringLiteral("Year"), 105, 14, 14, f2nS("ΕΤΟΣ"), 4);
    b.caption(122, 17.5, 7, QStringLiteral("007"), kF2nBoxH);
    b.control(BoxKind::Date, QStringLiteral("edDateApo"), QStringLiteral("DateApo"), 130, 14, 32, f2nS("ΠΕΡΙΟΔΟΣ από"));
    b.control(BoxKind::Date, QStringLiteral("edDateEos"), QStringLiteral("DateEos"), 166, 14, 32, f2nS("έως"));
    // 008: the months and the quarters, two clearable groups.
    b.caption(10, 29, 7, QStringLiteral("008"), kF2nBoxH);
    // Months at 18 + 7(m - 1) end at 95, and the quarters run 107..128, before the marks that
    // start at 136.
    b.caption(18, 24.5, 30, f2nS("ΜΗΝΑΣ"));
    for (int m = 1; m <= 12; ++m)
        b.xbox(QStringLiteral("sb008Month_%1").arg(m), QStringLiteral("sb008Month"), m, QStringLiteral("008"),
               18 + 7 * (m - 1), 29, 1, false, QString::number(m));
    b.caption(107, 24.5, 30, f2nS("ΤΡΙΜΗΝΟ"));
    for (int q = 1; q <= 4; ++q)
        b.xbox(QStringLiteral("sb008Trimhno_%1").arg(q), QStringLiteral("sb008Trimhno"), q, QStringLiteral("008"),
               107 + 7 * (q - 1), 29, 2, false, QString::number(q));
    // 010 supplementary and 012 extraordinary: one fixed group; 011 alone.
    const auto markCaption = [&b](double x, double w, const char* text) {
        b.caption(x, 24.5, w, f2nS(text));
        b.t.items.last().fontMm = 2.2;
    };
    markCaption(136, 21, "ΤΡΟΠΟΠΟΙΗΤΙΚΗ");
    b.caption(136, 29, 7, QStringLiteral("010"), kF2nBoxH);
    b.xbox(QStringLiteral("sb010_1"), QStringLiteral("sb010"), 1, QStringLiteral("010"), 144, 29, 3, true);
    markCaption(158, 16, "ΕΝΔΕΙΞΗ");
    b.caption(158, 29, 7, QStringLiteral("011"), kF2nBoxH);
    // Group 7 is used by no other box of this table.
    b.xbox(QStringLiteral("sb011"), QStringLiteral("sb011"), 1, QStringLiteral("011"), 166, 29, 7, false);
    markCaption(176, 24, "ΕΚΤΑΚΤΗ");
    b.caption(176, 29, 7, QStringLiteral("012"), kF2nBoxH);
    b.xbox(QStringLiteral("sb012_1"), QStringLiteral("sb012"), 1, QStringLiteral("012"), 184, 29, 3, true);
    // 101 to 104.
    b.control(BoxKind::Text, QStringLiteral("edLastName"), QStringLiteral("LastName"), 10, 36, 90,
              f2nS("101 ΕΠΩΝΥΜΟ Ή ΕΠΩΝΥΜΙΑ"), 40);
    b.control(BoxKind::Text, QStringLiteral("edName"), QStringLiteral("Name"), 103, 36, 48, f2nS("102 ΟΝΟΜΑ"), 40);
    b.control(BoxKind::Text, QStringLiteral("edFatherName"), QStringLiteral("FatherName"), 154, 36, 46,
              f2nS("103 ΟΝΟΜΑ ΠΑΤΕΡΑ"), 40);
    b.control(BoxKind::Text, QStringLiteral("edAfm"), QStringLiteral("Afm"), 10, 46, 40, f2nS("104 Α.Φ.Μ."), 15);
}

// Α. The outputs with their rates and VAT, and the other outputs; returns the line below them.
double f2nOutputs(F2nBuilder& b, F2Layout layout) {
    // True for each layout after the first.
    const bool later = layout != F2Layout::TfiF2_2015;
    // ---- Α. Outputs: caption, rate, base and its VAT.
    double y = 58;
    b.caption(10, y, 190, f2nS("Α. ΕΚΡΟΕΣ ΚΑΙ ΦΟΡΟΣ ΕΚΡΟΩΝ"), 5);
    y += 5.5;
    b.caption(10, y, 80, f2nS("Φορολογητέες εκροές"), 4);
    b.caption(89, y, 11, f2nS("Συντ. %"), 4);
    b.t.items.last().fontMm = 2.4;
    b.caption(100, y, 50, f2nS("Καθαρή αξία"), 4);
    b.caption(150, y, 50, f2nS("Φόρος"), 4);
    y += 4.5;
    // The rates printed beside the outputs of each layout (the labels of 302 and 305 are controls).
    const char* const r301 = "13";
    // Only TfiF2_2016_New prints 24 and 17; the other three print 23 and 16.
    const char* const r303 = layout == F2Layout::TfiF2_2016_New ? "24" : "23";
    const char* const r304 = "9";
    const char* const r306 = layout == F2Layout::TfiF2_2016_New ? "17" : "16";
    // A null rate draws no rate caption here. The total's empty string still adds a caption, one
    // with no text.
    const struct {
        int base, vat;
        const char* text;
        const char* rate;  // null: the rate label lbFPACode + base
    } outputs[] = {
        {301, 331, "Εκροές με μειωμένο συντελεστή", r301},
        {302, 332, "Εκροές με υπερμειωμένο συντελεστή", later ? nullptr : "6,5"},
        {303, 333, "Εκροές με κανονικό συντελεστή", r303},
        {304, 334, "Νησιά: εκροές με μειωμένο συντελεστή", r304},
        {305, 335, "Νησιά: εκροές με υπερμειωμένο συντελεστή", later ? nullptr : "5"},
        {306, 336, "Νησιά: εκροές με κανονικό συντελεστή", r306},
        {307, 337, "ΣΥΝΟΛΟ ΦΟΡΟΛΟΓΗΤΕΩΝ ΕΚΡΟΩΝ", ""},
    };
    for (const auto& o : outputs) {
        b.caption(10, y - 0.3, 80, f2nS(o.text), kF2nBoxH + 0.6);
        if (o.rate) b.caption(91, y - 0.3, 8, QString::fromLatin1(o.rate), kF2nBoxH + 0.6);
        // Base at 100 and VAT at 150, under the headings placed above them.
        b.amount(o.base, 100, y, 42);
        b.amount(o.vat, 150, y, 43);
        y += kF2nRow;
    }
    y += 1;
    const struct {
        int code;
        const char* text;
    } others[] = {
        {342, "Ενδοκοινοτικές παραδόσεις αγαθών"}, {345, "Ενδοκοινοτικές παροχές υπηρεσιών"},
        {348, "Εξαγωγές, πράξεις με δικαίωμα έκπτωσης"}, {349, "Απαλλασσόμενες εκροές χωρίς δικαίωμα"},
        {310, "Λοιπές εκροές απαλλασσόμενες"}, {311, "ΣΥΝΟΛΟ ΕΚΡΟΩΝ"},
        {312, "Κύκλος εργασιών για διακανονισμό"}};
    // Two to a row, left at 10 and right at 105. y moves on after each right-hand box and after
    // the last one, so the seven codes take four rows, with 312 alone on the left.
    for (size_t n = 0; n < std::size(others); ++n) {
        const double x = n % 2 ? 105 : 10;
        b.captioned(others[n].code, x, y, 60, 24, f2nS(others[n].text));
        if (n % 2 || n + 1 == std::size(others)) y += kF2nRow;
    }
    return y;
}

// The page is set before any item is added, since every add takes b.page.
PageTable buildF2n(F2Layout layout) {
    F2nBuilder b;
    b.t.pageCount = 1;
    b.t.heightMm = 310;  // the proportions of the official page (1024 x 1514)
    b.page = 1;
    const bool later = layout != F2Layout::TfiF2_2015;

    f2nHeader(b);
    double y = f2nOutputs(b, layout);

    // ---- Β. Inputs: caption, base and its VAT.
    y += 1.5;
    b.caption(10, y, 190, f2nS("Β. ΕΙΣΡΟΕΣ ΚΑΙ ΦΟΡΟΣ ΕΙΣΡΟΩΝ"), 5);
    y += 6;
    const struct {
        int base, vat;
        const char* text;
    } inputs[] = {
        {361, 381, "Αγορές και δαπάνες στο εσωτερικό"},
        {362, 382, "Αγορές επενδυτικών αγαθών"},
        {363, 383, "Λοιπές εισαγωγές"},
        {364, 384, "Ενδοκοινοτικές αποκτήσεις αγαθών"},
        {365, 385, "Ενδοκοινοτικές λήψεις υπηρεσιών"},
        {366, 386, "Λοιπές πράξεις λήπτη"},
        {367, 387, "ΣΥΝΟΛΟ ΕΙΣΡΟΩΝ"},
    };
    for (const auto& i : inputs) {
        b.caption(10, y - 0.3, 88, f2nS(i.text), kF2nBoxH + 0.6);
        b.amount(i.base, 100, y, 42);
        b.amount(i.vat, 150, y, 43);
        y += kF2nRow;
    }

    // ---- Γ. Additions and deductions; the balance of the period.
    y += 1.5;
    b.caption(10, y, 190, f2nS("Γ. ΠΡΟΣΘΕΤΑ ΚΑΙ ΑΦΑΙΡΟΥΜΕΝΑ ΠΟΣΑ - ΥΠΟΛΟΙΠΟ ΠΕΡΙΟΔΟΥ"), 5);
    y += 6;
    // Fourteen entries, paired two to a row like the other outputs: seven rows without 404.
    QList<QPair<int, const char*>> adjust = {
        {400, "Φόρος για έκπτωση από διακανονισμούς"}, {401, "Πιστωτικό υπόλοιπο προηγ. περιόδου"},
        {402, "Διαφορές φόρου εισροών από βιβλία"},     {403, "Χρεωστικό προηγούμενης δήλωσης"},
        {407, "Λοιπά προστιθέμενα ποσά"},               {410, "ΣΥΝΟΛΟ ΠΡΟΣΘΕΤΩΝ ΠΟΣΩΝ"},
        {411, "Φόρος εισροών μη εκπιπτόμενος"},          {422, "Διαφορές φόρου εκροών από βιβλία"},
        {423, "Λοιπά αφαιρούμενα ποσά"},                 {428, "ΣΥΝΟΛΟ ΑΦΑΙΡΟΥΜΕΝΩΝ ΠΟΣΩΝ"},
        {430, "ΣΥΝΟΛΟ ΦΟΡΟΥ ΠΡΟΣ ΕΚΠΤΩΣΗ"},             {470, "ΠΙΣΤΩΤΙΚΟ ΥΠΟΛΟΙΠΟ ΠΕΡΙΟΔΟΥ"},
        {480, "ΧΡΕΩΣΤΙΚΟ ΥΠΟΛΟΙΠΟ ΠΕΡΙΟΔΟΥ"},           {483, "Χρεωστικό μικρό ποσό προηγ. περιόδου"}};
    // Inserting 404 after 403 moves each later entry to the other column, e.g. 407 goes from the
    // left (index 4) to the right (index 5). The list then takes 8 rows.
    if (later) adjust.insert(4, {404, "Ποσό συμψηφισμού με πιστωτικό"});
    for (int n = 0; n < adjust.size(); ++n) {
        const double x = n % 2 ? 105 : 10;
        b.captioned(adjust[n].first, x, y, 60, 24, f2nS(adjust[n].second));
        if (n % 2 || n + 1 == adjust.size()) y += kF2nRow;
    }

    // ---- Δ. Settlement.
    y += 1.5;
    b.caption(10, y, 190, f2nS("Δ. ΕΚΚΑΘΑΡΙΣΗ ΤΟΥ ΦΟΡΟΥ"), 5);
    y += 6;
    QList<QPair<int, const char*>> settle = {{502, "Πιστωτικό υπόλοιπο για μεταφορά"},
                                             {503, "Ποσό που ζητείται για επιστροφή"},
                                             {505, "Συμψηφισμός με επιστροφή"},
                                             {508, "Ποσό επιστροφής προηγ. δήλωσης"},
                                             {511, "ΠΟΣΟ ΦΟΡΟΥ ΓΙΑ ΚΑΤΑΒΟΛΗ"}};
    // The first layout gets 501 in front (six entries, three rows). The later ones get 906..908 at
    // the end (eight entries, four rows), with 502 on the left.
    if (!later) settle.prepend({501, "Πιστωτικό υπόλοιπο περιόδου"});
    if (later)
        settle << QPair<int, const char*>{906, "Λοιπά στοιχεία, κωδ. 906"} << QPair<int, const char*>{907, "Λοιπά στοιχεία, κωδ. 907"}
               << QPair<int, const char*>{908, "Λοιπά στοιχεία, κωδ. 908"};
    for (int n = 0; n < settle.size(); ++n) {
        const double x = n % 2 ? 105 : 10;
        b.captioned(settle[n].first, x, y, 60, 24, f2nS(settle[n].second));
        if (n % 2 || n + 1 == settle.size()) y += kF2nRow;
    }
    // 504: the reason of a refund; 523: payment in instalments (shown once 511 is above 100).
    y += 1;
    b.caption(10, y + 0.5, 48, f2nS("504 ΑΙΤΙΑ ΕΠΙΣΤΡΟΦΗΣ"), kF2nBoxH);
    // The five reasons share field sb504 and fixed group 4, taking values 1..5 at x = 58, 65, ...,
    // 86.
    for (int n = 1; n <= 5; ++n)
        b.xbox(QStringLiteral("sb504_%1").arg(n), QStringLiteral("sb504"), n, QStringLiteral("504"), 58 + 7 * (n - 1),
               y + 0.5, 4, true, QString::number(n));
    // 523 is kept out of sight: its boxes are not drawn.
    for (int n = 1; n <= 2; ++n) {
        // Values 1 and 2 in fixed group 5, at x = 155 and 162 on the line of 504, but drawn
        // without ruling.
        b.xbox(QStringLiteral("sb523_%1").arg(n), QStringLiteral("sb110"), n, QStringLiteral("523"), 155 + 7 * (n - 1),
               y + 0.5, 5, true, QString::number(n));
        b.t.items.last().ruled = false;
    }
    // Moves past the 504 line to the notes.
    y += 7.5;
    b.control(BoxKind::Text, QStringLiteral("meNotes"), QStringLiteral("Notes"), 10, y, 190, f2nS("ΣΗΜΕΙΩΣΕΙΣ:"), 200);
    y += 10;
    // cbCalc402_412 stands on the line below.
    b.control(BoxKind::CheckBox, QStringLiteral("cbCalcOff"), {}, 10, y, 80, f2nS("Απενεργοποίηση Αυτόματου Υπολογισμού"))
        .caption = f2nS("Απενεργοποίηση Αυτόματου Υπολογισμού");
    // Out of sight: 377 and the boxes as computed from the books; nothing drawn.
    QList<int> hidden{377};
    // The hidden list ends with 13 codes: 377, 981..986 and 991..996.
    for (int k = 1; k <= 6; ++k) hidden << 980 + k;
    for (int k = 1; k <= 6; ++k) hidden << 990 + k;
    for (int n = 0; n < hidden.size(); ++n) {
        // Each is 14.5 mm after the one before and pulled left by the code width, so the last (n =
        // 12) starts at 184 - code width. With code and ruling cleared, none of them is drawn.
        b.amount(hidden[n], 10 + 14.5 * n - kF2nCodeW, 0.5, 13.5);
        b.t.items.last().ruled = false;
        b.t.items.last().code.clear();
    }
    return b.t;
}

}  // namespace

const PageTable& f2PageTable2015(F2Layout layout) {
    // Built once on the first call. The array follows the order of F2Layout's enumerators, which
    // int(layout) relies on, so a new or reordered layout must take the same place here.
    static const PageTable tables[] = {buildF2n(F2Layout::TfiF2_2015), buildF2n(F2Layout::TfiF2_2015_New),
                                       buildF2n(F2Layout::TfiF2_2016), buildF2n(F2Layout::TfiF2_2016_New)};
    return tables[int(layout)];
}

}  // namespace vlt::vat
