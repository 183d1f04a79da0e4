// The page table of the periodic return F2 of periods up to 2015/03/31: page 1 (header, outputs,
// inputs, settlement) and page 2 (tables Β1, Β2 and Γ1), positions in millimetres.
#include "vat/PageTableBuilder.h"
#include "vat/TfiF2.h"

namespace vlt::vat {

namespace {

// Builds, once, the two-page table of the F2 form: buildF2 places every caption, text, date,
// amount and x-box through an F2Builder, whose helpers wrap PageTableBuilder's control and xbox,
// and f2PageTable hands out the finished table. The builder keeps state between calls. Its page
// field decides which page the next item lands on, and several steps adjust t.items.last(), so
// each such tweak must directly follow its own add call. Positions flow downward: each amounts
// call returns the line below its rows, and the next caption and block start from that line.
constexpr double kF2BoxH = PageTableBuilder::kBoxH;
constexpr double kF2CodeW = PageTableBuilder::kCodeW;

class F2Builder : public PageTableBuilder {
public:
    F2Builder() : PageTableBuilder(QStringLiteral("edF2")) {}

    void text(const QString& name, const QString& field, double x, double y, double w, const QString& cap,
              int maxLength) {
        control(BoxKind::Text, name, field, x, y, w, cap, maxLength);
    }
    // X-boxes "sb" + code + "_" + n of the flags field "sb" + code, each under its caption. A
    // caption of two lines (its own line break) takes the room from `captionTop` down to its box,
    // in letters of `captionMm`.
    double xboxes(const QString& code, const QStringList& captions, double x, double y, int group, bool fixed,
                  double cellW = 16, double captionTop = 0, double captionMm = 0) {
        // The code number sits level with the boxes (y + 3.5). The first cell starts one
        // millimetre past the code cell.
        caption(x, y + 3.5, kF2CodeW, code, kF2BoxH);
        x += kF2CodeW + 1;
        for (int n = 1; n <= captions.size(); ++n) {
            // A caption is treated as two-line only when it holds a line break. The others get a
            // fixed 4.5 mm band just above the box row.
            const bool twoLines = captions[n - 1].contains(QLatin1Char('\n'));
            if (twoLines) {
                // The height y + 3.5 - captionTop makes the caption end where the box begins: for
                // 010, 40.5 - 33.5 = 7 mm.
                caption(x, captionTop, cellW - 1, captions[n - 1], y + 3.5 - captionTop);
                // Sets the font of the caption just added, so it must follow that caption call
                // directly.
                t.items.last().fontMm = captionMm;
            } else {
                caption(x, y - 1, cellW - 1, captions[n - 1], 4.5);
            }
            // All boxes of a code share one field, and each writes its own position n. The group
            // and fixed flag pass unchanged to xbox.
            xbox(QStringLiteral("sb%1_%2").arg(code).arg(n), QStringLiteral("sb") + code, n, code, x, y + 3.5, group,
                 fixed);
            x += cellW;
        }
        // The returned x is where a following block can start, as 111 does after 110: x + code
        // width + 1 + 2 * 12 + 2.
        return x + 2;
    }
};

PageTable buildF2() {
    F2Builder b;
    // pageCount must cover the highest page assigned below.
    b.t.pageCount = 2;
    const auto S = [](const char* s) { return QString::fromUtf8(s); };

    // ---- Page 1: header.
    b.page = 1;
    // The title and its subtitle above the captions of the first row's boxes.
    b.caption(10, 3.5, 20, S("Φ2"), 6);
    b.caption(40, 3.5, 130, S("ΠΕΡΙΟΔΙΚΗ  ΔΗΛΩΣΗ  Φ.Π.Α."), 6);
    b.caption(40, 8.5, 130, S("Για υποκείμενους με Β΄ ή Γ΄ κατηγ. βιβλία ΚΒΣ "), 4);
    // Shrinks the letters of the subtitle, the caption just added.
    b.t.items.last().fontMm = 2.7;
    // The header's code numbers stand at 16, 3.5 below the edits' 12.5, the same offset xboxes
    // gives its code.
    b.caption(10, 16, 7, QStringLiteral("001"), kF2BoxH);
    b.text(QStringLiteral("edDoyDescr"), QStringLiteral("DoyDescr"), 18, 12.5, 55, S("ΑΡΜΟΔΙΑ ΔΟΥ"), 30);
    b.text(QStringLiteral("edDoyCode"), QStringLiteral("DoyCode"), 75, 12.5, 16, S("Κωδ."), 0);
    b.caption(94, 16, 7, QStringLiteral("006"), kF2BoxH);
    b.text(QStringLiteral("edYear"), QStringLiteral("Year"), 102, 12.5, 14, S("ΕΤΟΣ"), 4);
    b.caption(119, 16, 7, QStringLiteral("007"), kF2BoxH);
    b.control(BoxKind::Date, QStringLiteral("edDateApo"), QStringLiteral("DateApo"), 127, 12.5, 30, S("από"));
    b.control(BoxKind::Date, QStringLiteral("edDateEos"), QStringLiteral("DateEos"), 160, 12.5, 30, S("έως"));
    // 008: the months and the quarters, two groups.
    b.caption(10, 27, 7, QStringLiteral("008"), kF2BoxH);
    b.caption(18, 23, 20, S("ΜΗΝΑΣ"));
    // Month boxes run 7 mm apart from 30, so month 12 sits at 107. Their group 1 is distinct from
    // the quarters' group 2.
    for (int m = 1; m <= 12; ++m)
        b.xbox(QStringLiteral("sb008Month_%1").arg(m), QStringLiteral("sb008Month"), m, QStringLiteral("008"),
               30 + 7 * (m - 1), 27, 1, false, QString::number(m));
    b.caption(117, 23, 25, S("ΤΡΙΜΗΝΟ"));
    for (int q = 1; q <= 4; ++q)
        b.xbox(QStringLiteral("sb008Trimhno_%1").arg(q), QStringLiteral("sb008Trimhno"), q, QStringLiteral("008"),
               135 + 7 * (q - 1), 27, 2, false, QString::number(q));
    b.caption(166, 27, 7, QStringLiteral("009"), kF2BoxH);
    // On the row of 008, its caption below the box of 007.
    b.text(QStringLiteral("edMonth"), QStringLiteral("Month"), 174, 23.5, 12, S("ΜΗΝΑΣ"), 0);
    // 010, 011, 012.
    // The captions of 010, 011 and 012 on the two lines of the form, each whole at its size
    // between the row above and its box.
    double x = b.xboxes(QStringLiteral("010"), {S("ΤΡΟΠΟ-\nΠΟΙΗΤΙΚΗ"), S("ΑΝΑΚΛΗ-\nΤΙΚΗ")}, 10, 37, 3, true, 20, 33.5, 2.7);
    // 011 follows on the row of 010's boxes (37 + 3.5 = 40.5), starting at the x that xboxes
    // returned.
    b.caption(x, 40.5, kF2CodeW, QStringLiteral("011"), kF2BoxH);
    b.caption(x + 8, 33.5, 22, S("ΜΕ ΕΠΙ-\nΦΥΛΑΞΗ"), 7);
    b.t.items.last().fontMm = 2.7;
    // A single box in a field of its own, value 1.
    b.xbox(QStringLiteral("sb011"), QStringLiteral("sb011"), 1, QStringLiteral("011"), x + 8, 40.5, 0, false);
    b.caption(10, 46, 60, S("ΕΚΤΑΚΤΗ ΔΗΛΩΣΗ"));
    b.xboxes(QStringLiteral("012"),
             {S("ΛΗΠΤΗΣ\nΑΠΑΛ/ΝΟΣ"), S("ΚΑΙΝΟΥΡΓ.\nΜΕΤ.ΜΕΣΟ"), S("ΟΡΙΣΤ/ΣΗ\nΑΠΑΛ/ΓΗΣ"), S("ΕΝΔ. ΣΥΝ/ΓΗ\nΑΠΑΛ/ΜΕΝΟΥ"),
              S("ΚΑΘΥΣΤΕΡΗΣΗ\nΕΞΑΓΩΓΗΣ ΚΛΠ."), S("ΕΞΟΔΟΣ ΑΠΟ\nΦΟΡ. ΑΠΟΘ."), S("ΚΑΤ' ΑΠΟΚΟΠΗ\nΚΑΤΑΒΟΛΗ"),
              S("ΑΛΛΗ\nΑΙΤΙΑ")},
             10, 53, 4, true, 23, 50.5, 2.4);
    b.caption(10, 65.5, 7, QStringLiteral("013"), kF2BoxH);
    b.text(QStringLiteral("ed013"), QStringLiteral("Code013"), 18, 62, 182, S("Είδος απαλλαγής, έτος, αριθ. πρωτ."), 100);
    // 101 to 113.
    b.text(QStringLiteral("edLastName"), QStringLiteral("LastName"), 10, 71, 95, S("101 ΕΠΩΝΥΜΟ Ή ΕΠΩΝΥΜΙΑ"), 40);
    b.text(QStringLiteral("edName"), QStringLiteral("Name"), 108, 71, 45, S("102 ΟΝΟΜΑ"), 40);
    b.text(QStringLiteral("edFatherName"), QStringLiteral("FatherName"), 156, 71, 44, S("103 ΟΝΟΜΑ ΠΑΤΕΡΑ"), 40);
    b.text(QStringLiteral("edTitle"), QStringLiteral("Title"), 10, 81, 60, S("104 ΔΙΑΚΡΙΤΙΚΟΣ ΤΙΤΛΟΣ"), 30);
    b.text(QStringLiteral("edAddress"), QStringLiteral("Address"), 73, 81, 75, S("105 ΟΔΟΣ - ΑΡΙΘΜΟΣ"), 50);
    b.text(QStringLiteral("edDhmos"), QStringLiteral("Dhmos"), 151, 81, 49, S("106 ΔΗΜΟΣ"), 40);
    b.text(QStringLiteral("edTk"), QStringLiteral("Tk"), 10, 91, 18, S("107 Τ.Κ."), 6);
    b.text(QStringLiteral("edPhone"), QStringLiteral("Phone"), 31, 91, 32, S("ΤΗΛΕΦΩΝΟ"), 15);
    b.control(BoxKind::Text, QStringLiteral("edAfm"), QStringLiteral("Afm"), 66, 91, 30, S("108 Α.Φ.Μ."), 15);
    b.text(QStringLiteral("edAtType"), QStringLiteral("AtType"), 99, 91, 10, S("109"), 2);
    b.text(QStringLiteral("edAtNum"), QStringLiteral("AtNum"), 111, 91, 25, S("ΑΡ. ΤΑΥΤ."), 10);
    b.text(QStringLiteral("edArkykl"), QStringLiteral("Arkykl"), 139, 91, 30, S("112 ΑΡΙΘ. ΚΥΚΛΟΦ. Ε.Δ.Χ."), 10);
    b.text(QStringLiteral("edPososto"), QStringLiteral("Pososto"), 172, 91, 15, S("113 % ΙΔΙΟΚΤ. ΕΔΧ"), 3);
    // 110 and 111 share a row: 111 starts at the x returned after 110's boxes.
    x = b.xboxes(QStringLiteral("110"), {S("ΝΑΙ"), S("ΟΧΙ")}, 10, 102, 5, false, 12);
    b.xboxes(QStringLiteral("111"), {S("Β"), S("Γ"), S("ΑΒ"), S("ΑΓ")}, x, 102, 6, false, 12);

    // Outputs and inputs: base and VAT side by side, mainland left, islands right.
    b.caption(10, 112, 190, S("Α. ΕΚΡΟΕΣ"));
    // With four boxes a row, the list reads row by row, so 301 and its VAT 331 stand beside the
    // islands' 304 and 334. The 18 codes take five rows, the last holding only 310 and 311.
    double y = b.amounts({301, 331, 304, 334, 302, 332, 305, 335, 303, 333, 306, 336, 307, 337, 308, 309, 310, 311},
                         117, 4, 47.5);
    b.caption(10, y + 1, 190, S("ΕΝΔΟΚΟΙΝΟΤΙΚΕΣ ΣΥΝΑΛΛΑΓΕΣ"));
    y = b.amounts(codeRange(341, 346), y + 6, 4, 47.5);
    b.caption(10, y + 1, 190, S("Β. ΕΙΣΡΟΕΣ"));
    y = b.amounts({351, 371, 354, 374, 352, 372, 355, 375, 353, 373, 356, 376, 357, 377, 358, 378}, y + 6, 4, 47.5);
    b.caption(10, y + 1, 190, S("Γ. ΠΡΟΣΘΕΤΕΣ ΚΑΙ ΑΦΑΙΡΟΥΜΕΝΕΣ ΠΟΣΟΤΗΤΕΣ"));
    y = b.amounts({400, 401, 402, 403, 404, 411, 412, 413, 414, 420}, y + 6, 4, 47.5);
    b.caption(10, y + 1, 190, S("Δ. ΕΚΚΑΘΑΡΙΣΗ ΦΟΡΟΥ"));
    y = b.amounts({501, 502, 503}, y + 6, 4, 47.5);
    // The second block of the settlement starts straight at the returned line, with no caption or
    // gap.
    y = b.amounts({511, 512, 513, 514, 521, 522}, y, 4, 47.5);
    b.caption(10, y + 1, 45, S("ΠΡΟΣΑΥΞΗΣΗ ..... %"), kF2BoxH);
    // The number beside the caption ΠΡΟΣΑΥΞΗΣΗ ..... % is an integer item pushed directly into the
    // table on that line, with no code cell or caption of its own.
    PageItem ek;
    ek.page = 1;
    ek.kind = BoxKind::Int;
    ek.name = QStringLiteral("edEkproth");
    ek.field = QStringLiteral("Ekproth");
    ek.mm = QRectF(57, y + 1, 15, kF2BoxH);
    b.t.items << ek;
    // 504's captions have one line each, so captionTop and captionMm keep their defaults.
    b.xboxes(QStringLiteral("504"),
             {S("ΑΠΑΛΛ. ΠΡΑΞΕΙΣ"), S("ΠΑΓΙΑ"), S("ΑΝΑΣΤ. ΚΑΤΑΒ."), S("ΔΙΑΦΟΡΑ ΣΥΝΤΕΛ."), S("ΑΛΛΗ ΑΙΤΙΑ")}, 80, y + 1.5, 7,
             true, 24);
    y += 12;
    b.control(BoxKind::Label, QStringLiteral("lbOlografos"), QStringLiteral("Olografos"), 10, y, 190, S("Ολογράφως"), 0,
              7);
    b.text(QStringLiteral("meNotes"), QStringLiteral("Notes"), 10, y + 10, 190, S("ΣΗΜΕΙΩΣΕΙΣ:"), 200);
    // The check box has no field. Its caption is also set on the item that control returns.
    b.control(BoxKind::CheckBox, QStringLiteral("cbCalcOff"), {}, 10, y + 19, 82,
              S("Απενεργοποίηση Αυτόματου Υπολογισμού Φ.Π.Α."))
        .caption = S("Απενεργοποίηση Αυτόματου Υπολογισμού Φ.Π.Α.");
    // The boxes as computed from the books: edits kept out of sight, nothing drawn.
    for (int n = 0; n < 12; ++n) {
        // n = 0..5 gives 981..986 and n = 6..11 gives 991..996. Pulling x back by the code width
        // puts each value at 10 + 15.8 * n, e.g. 996 at 183.8.
        b.amount(n < 6 ? 981 + n : 985 + n, 10 + 15.8 * n - kF2CodeW, 0.5, 15);
        b.t.items.last().ruled = false;
        // With no code and no ruling these twelve edits are not drawn, but they still carry their
        // fields.
        b.t.items.last().code.clear();
    }

    // ---- Page 2: tables Β1, Β2 and Γ1.
    b.page = 2;
    b.caption(10, 6, 190, S("Β1. ΠΙΝΑΚΑΣ"), 5);
    y = 12;
    // Each row holds seven codes ten apart: row 1 is 601, 611, ..., 661, and row 6 is 606, ...,
    // 666.
    for (int i = 1; i <= 6; ++i) y = b.amounts(codeRange(600 + i, 660 + i, 10), y, 7, 27, 10, kTableB1Columns);
    // Totals row: 620 stands under the column of 611..616 and 670 under 661..666. The first column
    // carries 0.
    y = b.amounts({0, 620, 630, 640, 650, 660, 670}, y, 7, 27, 10, kTableB1Columns);
    b.caption(10, y + 2, 190, S("Β2. ΠΙΝΑΚΑΣ"), 5);
    y += 8;
    for (int i = 1; i <= 9; ++i) {
        // The return value is dropped: y advances by the fixed 6.5 below, so the x-boxes at 192
        // and 199 stay on the same line as the row's amounts.
        b.amounts(codeRange(700 + i, 760 + i, 10), y, 7, 26, 10, kTableB2Columns);
        const QString code = QStringLiteral("20%1").arg(i);
        // All eighteen boxes write field sb201, row i as 2i - 1 or 2i (row 3: 5 or 6). Group 100 +
        // i keeps each row's pair apart from the other rows.
        b.xbox(QStringLiteral("sb%1_1").arg(code), QStringLiteral("sb201"), 2 * i - 1, code, 192, y, 100 + i, false);
        b.xbox(QStringLiteral("sb%1_2").arg(code), QStringLiteral("sb201"), 2 * i, code, 199, y, 100 + i, false);
        y += 6.5;
    }
    // Only 720 and 770 have totals; the other columns carry 0.
    y = b.amounts({0, 720, 0, 0, 0, 0, 770}, y, 7, 26, 10, kTableB2Columns);
    b.caption(10, y + 2, 190, S("Γ1. ΠΙΝΑΚΑΣ"), 5);
    y += 8;
    // Five codes a row: 801, 811, 821, 831, 841 for i = 1.
    for (int i = 1; i <= 6; ++i) y = b.amounts(codeRange(800 + i, 840 + i, 10), y, 5, 38, 10, kTableG1Columns);
    // Totals 820..850 stand under the columns of 811.. to 841.., with 0 in the first column.
    b.amounts({0, 820, 830, 840, 850}, y, 5, 38, 10, kTableG1Columns);
    return b.t;
}

}  // namespace

const PageTable& f2PageTable() {
    // Built on the first call and kept for the program's lifetime. The local static is initialised
    // once, even when first calls run concurrently.
    static const PageTable table = buildF2();
    return table;
}

}  // namespace vlt::vat
