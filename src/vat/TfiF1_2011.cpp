/*
 * Builds the page tables of the 2011 and 2016 Φ1 forms and the two windows that show them. Each
 * table copies page 1 of the 2010 table and lays out page 2 from the output and input rate rows
 * and the captioned grids. It then adds some page-2 items of the 2010 table, moved below the last
 * grid. Each table is built once, on first use. TfiF1_2011 keeps its year and passes it to the
 * computation, the automatic calculation and the rate-to-box mapping; TfiF1_2016 reuses the class
 * with the 2016 table and year.
 */
#include "vat/TfiF1_2011.h"

#include <QToolButton>

#include "core/Session.h"
#include "vat/F1Printout.h"
#include "vat/TfiF1.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {

namespace {

// kF1BoxH is the height of each amount box and kF1CodeW the width of the printed code to its left,
// in the units of PageItem::mm.
constexpr double kF1BoxH = 5.0;
constexpr double kF1CodeW = 7;

// A rate row of page 2: the rate label of each layout, the base and the VAT edit (index 0: the
// row carries its printed codes only) with the codes printed beside them.
struct RateRow {
    // An empty label prints nothing in that layout. For example, the 2016 layout shows no rate on
    // the row {"9", "", ...}.
    const char* rate2011;
    const char* rate2016;
    int base, basePrinted, vat, vatPrinted;
};

// Outputs, then inputs; each block the mainland rows, then those of the Aegean islands.
constexpr RateRow kOutputs[] = {
    {"9", "", 301, 101, 331, 131},     {"4,5", "", 302, 102, 332, 132},   {"19", "", 303, 103, 333, 133},
    {"10", "13", 501, 201, 531, 231},  {"5", "6", 502, 202, 532, 232},    {"21", "23", 503, 203, 533, 233},
    {"11", "", 0, 601, 0, 631},        {"5,5", "", 0, 602, 0, 632},       {"23", "24", 603, 603, 633, 633},
    {"13", "", 601, 301, 631, 331},    {"6,5", "", 602, 302, 632, 332},
    {"6", "", 304, 104, 334, 134},     {"3", "", 305, 105, 335, 135},     {"13", "", 306, 106, 336, 136},
    {"7", "9", 504, 204, 534, 234},    {"4", "4", 505, 205, 535, 235},    {"15", "16", 506, 206, 536, 236},
    {"8", "", 0, 604, 0, 634},         {"4", "", 0, 605, 0, 635},         {"16", "17", 606, 606, 636, 636},
    {"9", "", 604, 304, 634, 334},     {"5", "", 605, 305, 635, 335},
};
// Rows 0..10 of each block are the mainland and rows 11..21 the islands; rateRows puts the island
// heading before row 11. A row with base 0, such as {"11", "", 0, 601, 0, 631}, draws two empty
// frames coded 601 and 631. The row {"13", "", 601, 301, ...} binds edF1601 but prints 301 beside
// it.
constexpr RateRow kInputs[] = {
    {"9", "", 351, 151, 371, 171},     {"4,5", "", 352, 152, 372, 172},   {"19", "", 353, 153, 373, 173},
    {"10", "13", 551, 251, 571, 271},  {"5", "6", 552, 252, 572, 272},    {"21", "23", 553, 253, 573, 273},
    {"11", "", 0, 651, 0, 671},        {"5,5", "", 0, 652, 0, 672},       {"23", "24", 653, 653, 673, 673},
    {"13", "", 651, 361, 671, 371},    {"6,5", "", 652, 362, 672, 372},
    {"6", "", 357, 157, 377, 177},     {"3", "", 358, 158, 378, 178},     {"13", "", 359, 159, 379, 179},
    {"7", "9", 557, 257, 577, 277},    {"4", "4", 558, 258, 578, 278},    {"15", "16", 559, 259, 579, 279},
    {"8", "", 0, 657, 0, 677},         {"4", "", 0, 658, 0, 678},         {"16", "17", 659, 659, 679, 679},
    {"9", "", 657, 367, 677, 377},     {"5", "", 658, 368, 678, 378},
};

// Zero-padded to three digits: 5 gives "005" and 601 gives "601". This serves both the edit name
// and the printed code.
QString three(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

class Page2 {
public:
    explicit Page2(PageTable& t) : m_t(t) {}

    void caption(double x, double y, double w, const QString& text, double h = 4.5) {
        PageItem i;
        i.page = 2;
        i.kind = BoxKind::Caption;
        i.mm = QRectF(x, y, w, h);
        i.caption = text;
        m_t.items << i;
    }
    // An amount edit of entry `index` beside the printed code; index 0 draws an empty box.
    void amount(int index, int printed, double x, double y, double w) {
        PageItem i;
        i.page = 2;
        // A positive index adds an amount edit named edF1 plus the padded index, shifted right by
        // the code width. Index 0 adds a caption with the printed code and an empty frame in the
        // same place.
        if (index > 0) {
            i.kind = BoxKind::Amount;
            i.amount = index;
            i.name = QStringLiteral("edF1") + three(index);
            i.code = three(printed);
            i.mm = QRectF(x + kF1CodeW, y, w, kF1BoxH);
        } else {
            caption(x, y, kF1CodeW, three(printed), kF1BoxH);
            i.kind = BoxKind::Frame;
            i.mm = QRectF(x + kF1CodeW, y, w, kF1BoxH);
        }
        m_t.items << i;
    }
    // Lays out perRow boxes per line from x 10 and returns the top of the next line. For example,
    // 8 codes at 6 per row return the start y plus 13.
    double amounts(const QList<int>& codes, double y, int perRow = 6, double cellW = 31.5) {
        int col = 0;
        for (int code : codes) {
            amount(code, code, 10 + col * cellW, y, cellW - kF1CodeW - 2);
            if (++col == perRow) {
                col = 0;
                y += 6.5;
            }
        }
        return col ? y + 6.5 : y;
    }
    // A box of index = printed code with its caption (lines split by "\n") to the left, in a cell
    // of the three-column grid below the rate rows.
    void captionedBox(int code, const char* text, double x, double y) {
        // The caption sits 1.2 above the box and is 0.2 shorter than a cell.
        caption(x, y - 1.2, kCellCaptionW - 0.5, QString::fromUtf8(text), kCellH - 0.2);
        // This must come before amount(), because last() is the caption only until amount()
        // appends its items.
        m_t.items.last().fontMm = 1.8;
        // The box width is 63.3 - 38 - 7 - 1.5 = 16.8.
        amount(code, code, x + kCellCaptionW, y, kCellW - kCellCaptionW - kF1CodeW - 1.5);
    }
    // Cells three a row from y; returns the top of the next row.
    double captionedBoxes(const QList<QPair<int, const char*>>& cells, double y) {
        int col = 0;
        for (const auto& [code, text] : cells) {
            captionedBox(code, text, 10 + col * kCellW, y);
            if (++col == 3) {
                col = 0;
                y += kCellH;
            }
        }
        // A partly filled last row still takes a full cell height. For example, 10 cells take 4
        // rows, giving y + 30.4.
        return col ? y + kCellH : y;
    }
    static constexpr double kCellW = 63.3;
    static constexpr double kCellCaptionW = 38;
    static constexpr double kCellH = 7.6;

    double rateRows(const RateRow* rows, int count, double x, double y, bool y2016) {
        const auto S = [](const char* s) { return QString::fromUtf8(s); };
        caption(x, y, 36, S("Βάση"), 4);
        caption(x + 37, y, 15, S("Συντ. ΦΠΑ %"), 4);
        // Sets the smaller font on the rate header caption just appended.
        m_t.items.last().fontMm = 1.9;
        caption(x + 53, y, 38, S("Φόρος"), 4);
        y += 4.5;
        for (int n = 0; n < count; ++n) {
            // Inserts the island heading, so each block is 4.5 taller. A block of 22 rows from y
            // 22 ends at 22 + 4.5 + 4.5 + 22 × 5.6 = 154.2.
            if (n == 11) {
                caption(x, y, 90, S("Νησιά Αιγαίου"), 4);
                y += 4.5;
            }
            const RateRow& r = rows[n];
            amount(r.base, r.basePrinted, x, y, 28);
            // The rate label is chosen by layout year; the base and VAT edits are the same in both
            // years.
            caption(x + 38, y, 12, QString::fromUtf8(y2016 ? r.rate2016 : r.rate2011), kF1BoxH);
            amount(r.vat, r.vatPrinted, x + 52, y, 28);
            y += 5.6;
        }
        return y;
    }

private:
    PageTable& m_t;
};

// y2016 only switches the rate labels of the rate rows; the rest of the layout is shared by both
// tables.
PageTable build(bool y2016) {
    PageTable t;
    t.pageCount = 2;
    // Only page 1 of the 2010 table is copied; its page 2 contributes just the items picked at the
    // end.
    for (const PageItem& i : f1PageTable().items)
        if (i.page == 1) t.items << i;
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    Page2 b(t);
    b.caption(10, 6, 190, S("ΕΚΚΑΘΑΡΙΣΤΙΚΗ ΔΗΛΩΣΗ Φ.Π.Α. - Σελίδα 2"), 6);
    b.caption(10, 12, 190, S("Γ. ΠΙΝΑΚΑΣ ΕΚΡΟΩΝ - ΕΙΣΡΟΩΝ"));
    b.caption(10, 17, 95, S("ΕΚΡΟΕΣ"));
    b.caption(106, 17, 95, S("ΕΙΣΡΟΕΣ"));
    // The result is dropped: the input block has the same 22 rows, so it ends at the same y.
    b.rateRows(kOutputs, int(std::size(kOutputs)), 10, 22, y2016);
    double y = b.rateRows(kInputs, int(std::size(kInputs)), 106, 22, y2016) + 2;
    // The totals and the other boxes of page 2, each with the form's caption; index = printed code.
    y += 1.2;
    // The 24 cells fill 8 rows of three. Starting at 157.4 (154.2 + 2 + 1.2), they end at 218.2.
    y = b.captionedBoxes(
        {{607, "ΣΥΝΟΛΟ\nΦΟΡΟΛ/ΤΕΩΝ ΕΚΡΟΩΝ"},
         {637, "ΣΥΝ.\nΦΟΡ."},
         {608, "Εκροές φορολογητέες\nεκτός Ελλάδος με\nδικαίωμα έκπτωσης"},
         {609, "Εκροές απαλλασσόμενες\nΠΟΛ 1262/93 & 1029/95"},
         {610, "Ενδ/κές παραδ.,εξαγωγές\n& λοιπές εκροές απαλ/νες\nμε δικαίωμα έκπτωσης"},
         {611, "Εκροές απαλ/νες και\nεξαιρούμ. χωρίς δικαίωμα\nέκπτωσης"},
         {612, "ΣΥΝΟΛΟ ΕΚΡΟΩΝ"},
         {613, "ΜΕΙΟΝ αξία παγίων, ενδ.\nαποκτ.,Αυτοπαράδ.,πράξεων\nλήπτη, παρ. 3β αρθ. 31 κτλ."},
         {614, "ΚΥΚΛΟΣ ΕΡΓΑΣΙΩΝ\nγια διακανονισμό ΦΠΑ"},
         {641, "Συνολικές ενδοκοινοτικές\nαποκτήσεις"},
         {642, "Συνολικές ενδοκοινοτικές\nπαραδόσεις"},
         {644, "Πράξεις λήπτη\nαγαθών και υπηρεσιών"},
         {645, "Ενδοκοινοτικές λήψεις\nυπηρεσιών άρθρ. 14 παρ. 2α"},
         {646, "Ενδοκοινοτικές παροχές\nυπηρεσιών άρθρ. 14 παρ. 2α"},
         {647, "Άθροισμα\nτων κωδ. 641 έως και 646"},
         {663, "Δαπάνες, γεν. έξοδα φορολογητέα"},
         {683, "Φόρος δαπανών,\nγεν. εξόδων"},
         {664, "ΣΥΝΟΛΟ\nΦΟΡΟΛ/ΤΕΩΝ ΕΙΣΡΟΩΝ"},
         {684, "ΣΥΝ. ΦΟΡ.\nΦΟΡΟΛ/ΤΕΩΝ ΕΙΣΡΟΩΝ"},
         {665, "Εισροές απαλλασσόμενες\nΠΟΛ 1262/93 & 1029/95"},
         {666, "Λοιπές εισροές απαλ/νες,\nεξαιρούμ., χωρίς δικαίωμα\nέκπτωσης"},
         {667, "ΣΥΝΟΛΟ ΕΙΣΡΟΩΝ"},
         {668, "ΑΓΡΟΤΗΣ ΤΟΥ ΑΡΘΡΟΥ 41\nΠωλήσεις με το κανονικό καθεστώς"},
         {688, "Φόρος (κωδ. 668 x συντ. επιστρ. 5%)"}},
        y);
    // The section heading goes 0.6 above the current y, inside the 4.6 gap left before the next
    // grid starts.
    b.caption(10, y - 0.6, 190, S("ΠΡΟΣΑΥΞΗΣΕΙΣ ΚΑΙ ΜΕΙΩΣΕΙΣ ΤΟΥ ΦΟΡΟΥ"), 4);
    y = b.captionedBoxes({{701, "Πληρωμές στο Δημόσιο\nμε τις περιοδικές ή έκτακτες"},
                          {702, "Φόρος για έκπτωση από\nδιακανονισμούς"},
                          {703, "Πιστωτικό υπόλοιπο προηγ. διαχειρ.\nπεριόδου και λοιπά προστιθέμενα"},
                          {704, "Χρεωστικό\nαρχικής δήλωσης"},
                          {705, "ΣΥΝΟΛΟ\nΠΡΟΣΤΙΘΕΜΕΝΩΝ"},
                          {706, "Φόρος για καταβολή από\nδιακανονισμούς"},
                          {707, "ΦΠΑ που σας επιστράφηκε ή\nζητήσατε την επιστροφή του"},
                          {708, "Λοιπά αφαιρούμενα ποσά"},
                          {709, "ΣΥΝΟΛΟ\nΑΦΑΙΡΟΥΜΕΝΩΝ"},
                          {710, "ΥΠΟΛΟΙΠΟ ΦΟΡΟΥ ΕΙΣΡΟΩΝ\nκωδ. (684 + 688 + 705 - 709)"}},
                         y + 4.6);
    b.caption(10, y - 0.6, 190, S("Δ. ΠΙΝΑΚΑΣ ΕΚΚΑΘΑΡΙΣΗΣ ΤΟΥ ΦΟΡΟΥ"), 4);
    // Six cells make two full rows, so y ends exactly 15.2 below the grid's start.
    y = b.captionedBoxes({{801, "ΠΙΣΤΩΤΙΚΟ\nΥΠΟΛΟΙΠΟ"},
                          {802, "ΠΟΣΟ\nγια έκπτωση"},
                          {803, "ΠΟΣΟ\nγια επιστοφή"},
                          {811, "ΧΡΕΩΣΤΙΚΟ\nΥΠΟΛΟΙΠΟ"},
                          {812, "ΠΡΟΣΑΥΞΗΣΗ .........%\nεκπρόθ. υποβολής"},
                          {813, "ΣΥΝΟΛΟ\nγια καταβολή"}},
                         y + 4.6);
    b.caption(10, y + 1, 45, S("ΠΡΟΣΑΥΞΗΣΗ .........%"), kF1BoxH);
    // Both captions are placed from the final y of the last grid, like the items copied below.
    b.caption(80, y - 2.6, 120, S("ΑΙΤΙΑ ΕΠΙΣΤΡΟΦΗΣ (Διαγραμμίστε με x)"), 3.4);
    // The 2.0 font applies to the refund-reason caption, the last item appended.
    t.items.last().fontMm = 2.0;
    // The late-filing factor, the refund reasons and the amount in words as on the 2010 form.
    for (const PageItem& i : f1PageTable().items) {
        if (i.page != 2) continue;
        // Picks the Int, XBox and Label items of the 2010 page 2, plus the caption with an empty
        // code whose text is "080".
        if (i.kind == BoxKind::Int || i.kind == BoxKind::XBox || i.kind == BoxKind::Label ||
            (i.kind == BoxKind::Caption && i.code.isEmpty() && i.caption == QLatin1String("080"))) {
            PageItem c = i;
            // Labels go 11.5 below the last grid and the rest 1 below it. moveTop keeps each
            // item's x, width and height.
            const double top = i.kind == BoxKind::Label ? y + 11.5 : y + 1;
            c.mm.moveTop(top);
            t.items << c;
        }
    }
    return t;
}

}  // namespace

const PageTable& f1PageTable2011() {
    // A function-local static, built on the first call and shared by every later window.
    static const PageTable table = build(false);
    return table;
}
const PageTable& f1PageTable2016() {
    static const PageTable table = build(true);
    return table;
}

// The 2011 window uses the 2011 table and year.
TfiF1_2011::TfiF1_2011(QWidget* parent) : TfiF1_2011(f1PageTable2011(), F1Year::Y2011, parent) {}

// Both years share TfiF1's traits: the same object name, caption, page control and PDF name as the
// 2010 form.
TfiF1_2011::TfiF1_2011(const PageTable& pages, F1Year year, QWidget* parent)
    : TReturnForm(TfiF1::traits(), pages, std::make_unique<F1Rec>(), parent), m_year(year) {
    Portal->attach(*this);
}

QString TfiF1_2011::descrFromControls() const {
    const QToolButton* b = speedButton(QStringLiteral("sb009_1"));
    return b && b->isChecked() ? descrAmending() : descrInitial();
}

void TfiF1_2011::ComputeFromBooks(int xrisiCode, double carriedAmount) {
    ComputeF1FromBooksShown(m_year, F1(), xrisiCode, carriedAmount, this,
                            [this](ReturnRecord& r) { calculateAsShown(r); });
}

void TfiF1_2011::AutoCalcVat() { AutoCalcF1(m_year, F1()); }

int TfiF1_2011::SalesRateToBoxCode(const QString& parDate, double rate) const {
    // Forwards to the shared mapping with this window's year, so the 2011 and 2016 windows give
    // their own box codes.
    return vat::SalesRateToBoxCode(m_year, parDate, rate);
}
int TfiF1_2011::RateToBoxCode(int kind, const QString& parDate, double rate) const {
    return vat::RateToBoxCode(m_year, kind, parDate, rate);
}

bool TfiF1_2011::printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) {
    F1Printout out(F1(), Session::current().CurrentCompany, options.Logistis, options.chosenAccountant());
    // The 600 rows of these forms hold the rates 13, 6.5, 9 and 5 in every year they serve.
    out.setLaterRateCaptions(true);
    // Printed as shown: this form's page 2 with its captions.
    out.setFormTable(&pageTable());
    // An empty pdfPath means the printer and always returns true; otherwise the PDF result
    // decides.
    if (pdfPath.isEmpty()) {
        out.print(pages, Session::current().PrintSetup);
        return true;
    }
    return writtenOrSaid(out.writePdf(pages, pdfPath), pdfPath, this);
}

// Built on the 2016 table and year, with all other behaviour inherited from TfiF1_2011.
TfiF1_2016::TfiF1_2016(QWidget* parent) : TfiF1_2011(f1PageTable2016(), F1Year::Y2016, parent) {
    // The tax-portal page (ScrollBox3) cannot be used on this form.
    ts3->setEnabled(false);
}

}  // namespace vlt::vat
