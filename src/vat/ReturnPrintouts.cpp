/*
 * Derives the printed F2 and F3 pages from the screen forms' page tables, then fills and paints
 * them on paper, in the preview or in a PDF. rpBuild copies one screen page's items onto a
 * one-page table, renaming amounts, text fields and X-boxes to the printed labels and dropping the
 * rest. Each table is built once, on first use, in a function-local static.
 * ReturnPrintPage::paintPage asks the subclass's fill() for the values and looks each item up by
 * its lower-cased name, so every fill routine must key its map in lower case. Signed pages add the
 * declarant and accountant, and zero amounts print as empty boxes.
 */
#include "vat/ReturnPrintouts.h"

#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <functional>

#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"
#include "vat/PagePainter.h"
#include "vat/PageTableBuilder.h"
#include "vat/PrintoutParts.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

namespace vlt::vat {

namespace {

// ---- The printed page tables.

// Character boxes of the F2 pages and of F3 page 1.
constexpr CharBoxes kRpF2CharBoxes[] = {{"Afm", "edAFM", 9},         {"DoyCode", "edDOYCode", 4},
                                        {"Year", "edYear", 4},       {"DateApo", "edDateApo", 6},
                                        {"DateEos", "edDateEos", 6}};
// The F2 list plus Tk, Phone, AtType and AtNum, so on F3 page 1 those four fields print one
// character per box instead of as a whole text.
constexpr CharBoxes kRpF3CharBoxes[] = {{"Afm", "edAFM", 9},        {"DoyCode", "edDOYCode", 4},
                                        {"Year", "edYear", 4},      {"DateApo", "edDateApo", 6},
                                        {"DateEos", "edDateEos", 6}, {"Tk", "edTK", 5},
                                        {"Phone", "edPhone", 11},   {"AtType", "edATtype", 2},
                                        {"AtNum", "edATNum", 10}};

// How a screen form's page becomes a printed page: which fields print one character a box,
// which whole, what each X-box's label is named, and which amounts have a label.
struct RpNaming {
    // rpBuild checks this list before texts, so a field named in both prints as character boxes.
    std::span<const CharBoxes> charBoxes;
    // Keys are screen field names; a Text or Date field found in neither list is left off the
    // printed page.
    QHash<QString, QString> texts;                    // field -> label
    std::function<QString(const PageItem&)> mark;     // X-box -> label (empty: not printed)
    // Box codes kept on the printed page; any other Amount item is dropped.
    QSet<int> amounts;
};

// The ranges are inclusive. For example, {{301, 303}, {310, 310}} gives 301, 302, 303 and 310. A
// range whose start is above its end adds nothing.
QSet<int> rpCodes(std::initializer_list<std::pair<int, int>> ranges) {
    QSet<int> s;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c) s.insert(c);
    return s;
}

// The code is padded to three digits, so 301 gives "edF2301" and 7 gives "edF2007". The same names
// are used to find rows (rowOf) and as the fill keys once lower-cased.
QString rpAmountName(int code) { return QStringLiteral("edF2%1").arg(code, 3, 10, QLatin1Char('0')); }

// The page `page` of the screen form as one printed page.
PageTable rpBuild(const PageTable& form, int page, const RpNaming& n) {
    PageTable t;
    t.pageCount = 1;
    t.widthMm = form.widthMm;
    t.heightMm = form.heightMm;
    // Items of other pages are skipped. Each kept item is a copy moved to page 1, so the screen
    // table is left unchanged.
    for (const PageItem& f : form.items) {
        if (f.page != page) continue;
        PageItem i = f;
        i.page = 1;
        switch (f.kind) {
        case BoxKind::Amount:
            // Amount boxes outside n.amounts are dropped, not drawn empty.
            if (!n.amounts.contains(f.amount)) break;
            i.name = rpAmountName(f.amount);
            t.items << i;
            break;
        case BoxKind::Text:
        case BoxKind::Date:
            if (const CharBoxes* c = charBoxesOf(n.charBoxes, f.field)) {
                // Each character box becomes its own Text item, page 1, named by charBoxItems.
                for (PageItem b : charBoxItems(f, *c)) {
                    b.page = 1;
                    b.kind = BoxKind::Text;
                    t.items << b;
                }
            } else if (const QString name = n.texts.value(f.field); !name.isEmpty()) {
                i.kind = BoxKind::Text;
                i.name = name;
                t.items << i;
            }
            break;
        case BoxKind::XBox:
            if (!f.ruled) break;  // a box kept out of sight on the screen
            // With no mark function, or a mark that returns empty, the X-box is dropped.
            i.name = n.mark ? n.mark(f) : QString();
            if (!i.name.isEmpty()) t.items << i;
            break;
        case BoxKind::Caption:
        case BoxKind::Frame:
            t.items << i;
            break;
        default:
            break;  // the amount in words, the surcharge, the check boxes: by the caller or not printed
        }
    }
    return t;
}

// The lowest bottom edge of any item, in millimetres; 0 for an empty table.
double rpBottom(const PageTable& t) {
    double y = 0;
    for (const PageItem& i : t.items) y = std::max(y, i.mm.bottom());
    return y;
}

// The declarant and the accountant from `y` down; the page grows to hold them.
void rpAddSignatures(PageTable& t, double y) {
    // 3.6 mm is the line height passed to addSignatureLabels. The page grows to y + 5 × 3.6 + 4 =
    // y + 22 mm when that exceeds its height. For example, y = 270 keeps 297, while y = 280 gives
    // 302.
    const double h = 3.6;
    addSignatureLabels(t, y, h, 24);
    t.heightMm = std::max(t.heightMm, y + 5 * h + 4);
}

// With newForm, box 501 is dropped and 404, 906, 907 and 908 are added.
QSet<int> rpF2Amounts(bool newForm) {
    QSet<int> s = rpCodes({{301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367},
                           {381, 387}, {400, 403}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430},
                           {470, 470}, {480, 480}, {483, 483}, {501, 503}, {505, 505}, {508, 508}, {511, 511}});
    if (newForm) {
        s.remove(501);
        s += rpCodes({{404, 404}, {906, 908}});
    }
    return s;
}

PageTable rpBuildF21(bool newForm) {
    const PageTable& form = f2PageTable2015(newForm ? F2Layout::TfiF2_2015_New : F2Layout::TfiF2_2015);
    RpNaming n;
    n.charBoxes = kRpF2CharBoxes;
    n.texts = {{QStringLiteral("LastName"), QStringLiteral("edLastName")},
               {QStringLiteral("DoyDescr"), QStringLiteral("edDOYDescr")},
               {QStringLiteral("Name"), QStringLiteral("edName")},
               {QStringLiteral("FatherName"), QStringLiteral("edFatherName")}};
    n.mark = [](const PageItem& f) -> QString {
        // The flag number becomes a suffix: month flag 3 of sb008Month prints on "ed008Month3".
        if (f.field == QLatin1String("sb008Month")) return QStringLiteral("ed008Month%1").arg(f.flag);
        if (f.field == QLatin1String("sb008Trimhno")) return QStringLiteral("ed008Trimino%1").arg(f.flag);
        if (f.field == QLatin1String("sb010") || f.field == QLatin1String("sb011") ||
            f.field == QLatin1String("sb012") || f.field == QLatin1String("sb504"))
            return f.name;  // the labels keep the X-boxes' names
        return {};
    };
    n.amounts = rpF2Amounts(newForm);
    PageTable t = rpBuild(form, 1, n);
    if (newForm) {
        // The rate column: the rates of the normal class as labels, the reduced ones as printed.
        const auto rowOf = [&t](int code) { return t.item(rpAmountName(code))->mm.y(); };
        const double y303 = rowOf(303), y306 = rowOf(306);
        // Removes the unnamed captions the screen page draws at x = 91, exactly 0.3 mm above the
        // 303 and 306 rows. Labels are put in their place below. The match is on exact
        // coordinates, so a moved caption would survive.
        t.items.removeIf([&](const PageItem& i) {
            return i.kind == BoxKind::Caption && i.name.isEmpty() && i.mm.x() == 91 &&
                   (i.mm.y() == y303 - 0.3 || i.mm.y() == y306 - 0.3);
        });
        // Each rate label is 8 mm wide at x = 91, starting 0.3 mm above the box's row and 0.6 mm
        // taller than a box. Only the 303 and 306 labels are named, so FillF21Printout can fill
        // them (as "qrfpa24" and "qrfpa17"). 302 and 305 have no name, so no fill key reaches
        // them.
        const auto rate = [&](int code, const QString& name, const QString& text) {
            t.items << printLabel(1, name, QRectF(91, rowOf(code) - 0.3, 8, PageTableBuilder::kBoxH + 0.6), text);
        };
        rate(303, QStringLiteral("qrFPA24"), QStringLiteral("23"));
        rate(306, QStringLiteral("qrFPA17"), QStringLiteral("16"));
        rate(302, {}, QStringLiteral("6"));
        rate(305, {}, QStringLiteral("4"));
    }
    // Signatures start 3 mm below the lowest item, after the rate labels are added.
    rpAddSignatures(t, rpBottom(t) + 3);
    return t;
}

PageTable rpBuildF31() {
    const PageTable& form = f3PageTable();
    RpNaming n;
    n.charBoxes = kRpF3CharBoxes;
    n.texts = {{QStringLiteral("LastName"), QStringLiteral("edLastName")},
               {QStringLiteral("DoyDescr"), QStringLiteral("edDOYDescr")},
               {QStringLiteral("Name"), QStringLiteral("edName")},
               {QStringLiteral("FatherName"), QStringLiteral("edFatherName")},
               {QStringLiteral("Code013"), QStringLiteral("ed013")},
               {QStringLiteral("Title"), QStringLiteral("edTitle")},
               {QStringLiteral("Address"), QStringLiteral("edAddress")},
               {QStringLiteral("Dhmos"), QStringLiteral("edDhmos")}};
    n.mark = [](const PageItem& f) -> QString {
        if (f.field == QLatin1String("sb008Trimhno")) return QStringLiteral("ed008Trimino%1").arg(f.flag);
        if (f.field == QLatin1String("sb010")) return QStringLiteral("edDilType%1").arg(f.flag);
        if (f.field == QLatin1String("sb011")) return QStringLiteral("edCode011");
        if (f.field == QLatin1String("sb012")) return QStringLiteral("edCode012%1").arg(f.flag);
        if (f.field == QLatin1String("sb110")) return QStringLiteral("edCode110%1").arg(f.flag);
        return {};
    };
    n.amounts = rpCodes({{301, 311}, {331, 337}, {341, 344}, {351, 358}, {371, 378}, {401, 404}, {411, 413},
                         {420, 420}, {501, 503}, {511, 513}});
    PageTable t = rpBuild(form, 1, n);
    // The amount in words: four ruled lines of 34 characters where the screen has its label.
    const PageItem* words = form.item(QStringLiteral("lbOlografos"));
    const double lineH = 3.8;
    for (int k = 1; k <= 4; ++k) {
        PageItem line;
        line.page = 1;
        line.kind = BoxKind::Text;
        line.field = QStringLiteral("Olografos");
        // "edOlografos1" to "edOlografos4" match the lower-case keys FillF31Printout writes.
        line.name = QStringLiteral("edOlografos%1").arg(k);
        line.caption = k == 1 ? words->caption : QString();
        line.mm = QRectF(words->mm.x(), words->mm.y() + (k - 1) * lineH, words->mm.width(), lineH - 0.2);
        t.items << line;
    }
    rpAddSignatures(t, rpBottom(t) + 3);
    return t;
}

PageTable rpBuildF32() {
    RpNaming n;
    // The pair of row 20i: "ed20i_1" and "ed20i_2".
    n.mark = [](const PageItem& f) -> QString {
        if (f.field != QLatin1String("sb201")) return {};
        // Flags pair up by row: flag 1 gives "ed201_1", flag 2 "ed201_2", flag 3 "ed202_1", and
        // flag 18 "ed209_2".
        return QStringLiteral("ed%1_%2").arg(200 + (f.flag + 1) / 2).arg(2 - f.flag % 2);
    };
    n.amounts = rpCodes({{601, 606}, {611, 616}, {620, 626}, {630, 636}, {640, 646}, {650, 656}, {660, 666},
                         {670, 670}, {701, 709}, {711, 729}, {731, 739}, {741, 749}, {751, 759}, {761, 770},
                         {801, 806}, {811, 816}, {820, 826}, {830, 836}, {840, 846}, {850, 850}});
    // No character boxes or texts are named, so every Text and Date item of page 2 is dropped.
    return rpBuild(f3PageTable(), 2, n);
}

// ---- The fill steps.

QString rpAmountText(double v) { return greek::formatFixed(v, 2, true); }

// A rate as printed: "24", "6,5".
QString rpRateText(double rate) {
    // Trailing zeros and then a bare comma are chopped: "24,00" becomes "24", "6,50" becomes
    // "6,5", and "0,00" becomes "0".
    QString s = greek::formatFixed(rate, 2, false);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

}  // namespace

// Built on the first call and reused afterwards; the returned reference stays valid for the
// program's life.
const PageTable& f21PrintTable2015() {
    static const PageTable table = rpBuildF21(false);
    return table;
}

const PageTable& f21PrintTable2015New() {
    static const PageTable table = rpBuildF21(true);
    return table;
}

const PageTable& f31PrintTable() {
    static const PageTable table = rpBuildF31();
    return table;
}

const PageTable& f32PrintTable() {
    static const PageTable table = rpBuildF32();
    return table;
}

// ---- One printed page.

void ReturnPrintPage::paintPage(QPainter& p) const {
    // fill() runs on every paint, so a preview shows the record as it stands when painted.
    const QHash<QString, QString> values = fill();
    const PageTable& t = printTable();
    vat::paintPage(p, t, 1, pageScale(p.device(), t),
                   [&values](const PageItem& i) { return values.value(i.name.toLower()); });
}

// One page written through writePagesPdf, under this page's title.
bool ReturnPrintPage::writePdf(const QString& path) const { return writePagesPdf({this}, path, title()); }

int ReturnPrintPage::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(setup, parent, [&](QPrinter& printer) {
        printer.setDocName(title());
        return report::paintPages(printer, 1, 1, 1, [&](QPainter& p, int) { paintPage(p); });
    });
}

void ReturnPrintPage::print(const report::PrintSetup& setup) const {
    report::printWith(setup, [&](QPrinter& printer) {
        printer.setDocName(title());
        return report::paintPages(printer, 1, 1, 1, [&](QPainter& p, int) { paintPage(p); });
    });
}

bool writePagesPdf(const QList<const ReturnPrintPage*>& pages, const QString& path, const QString& title) {
    // An empty list returns false without writing a file.
    if (pages.isEmpty()) return false;
    return report::paintPdf(path, QPageLayout::Portrait, title, [&](QPagedPaintDevice& device) {
        // The page callback's number is taken as 1-based, so page n paints pages[n - 1].
        return report::paintPages(device, int(pages.size()), 1, 0,
                                  [&](QPainter& p, int n) { pages[n - 1]->paintPage(p); });
    });
}

// ---- A signed page.

QHash<QString, QString> SignedReturnPage::fillSigned(bool wordsApart) const {
    QHash<QString, QString> v;
    fillPrintedItems(v, printTable(), m_rec, wordsApart);
    // The declarant (always the open company) and the accountant chosen; none chosen empties the
    // seven captions and the seven values.
    putDeclarant(v, m_company);
    // Slot 0 blanks both the seven captions and the seven values; otherwise the slot picks whose
    // details print.
    const int slot = printedAccountant(m_accountant);
    const char* const captions[7] = {"Επων. :", "Ονομ. :", "Δ/νση :", "Α.Φ.Μ. :", "Αρμόδια Δ.Ο.Υ. :",
                                     "Αρ. Μητρ. αδείας :", "Κατηγορία άδειας :"};
    const LogistisRec::FieldId fields[7] = {LogistisRec::BigName, LogistisRec::Name, LogistisRec::Adress,
                                            LogistisRec::AFM,     LogistisRec::DOY,  LogistisRec::ArMhtr,
                                            LogistisRec::Adeia};
    for (int n = 0; n < 7; ++n) {
        // Captions go to qrlog10–qrlog16 and values to qrlog1–qrlog7. For example, n = 0 gives
        // qrlog10 "Επων. :" and qrlog1 the accountant's BigName.
        v[QStringLiteral("qrlog%1").arg(10 + n)] = slot ? QString::fromUtf8(captions[n]) : QString();
        v[QStringLiteral("qrlog%1").arg(1 + n)] = slot ? m_logistis.field(slot, fields[n]) : QString();
    }
    // Zero amounts print as empty boxes.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value() == QLatin1String("0,00")) it.value().clear();
    return v;
}

// ---- F2.

TfiEntypoF21Prn_2015_New::TfiEntypoF21Prn_2015_New(const ReturnRecord& rec, const EdraRec& company,
                                                   const LogistisData& logistis, int accountant,
                                                   const F2PrintedRates& rates)
    : TfiEntypoF21Prn_2015(rec, company, logistis, accountant), m_rates(rates) {}

QHash<QString, QString> TfiEntypoF21Prn_2015_New::FillF21Printout() const {
    QHash<QString, QString> v = TfiEntypoF21Prn_2015::FillF21Printout();
    // The normal rates of the mainland and of the islands in force at the date the return's
    // calculation takes its rates, so the page shows the rates its boxes were computed at; one
    // the reading refuses as it stands, never the page's own figure.
    const auto stored = [this](size_t i) { return m_rates.unread[i] || m_rates.rates[i] > 0; };
    // Both normal rates (indexes 0 and 3) must be present to print read figures. For example,
    // rates[0] = 24 and rates[3] = 17 print "24" and "17". If rates[3] is 0 and not refused, both
    // fall back to "23" and "16".
    const bool known = stored(0) && stored(3);
    const auto printed = [&](size_t i, const char* none) {
        // A refused rate prints as stored even when the other rate is missing.
        if (m_rates.unread[i]) return m_rates.unread[i]->stored.asStored;
        return known ? rpRateText(m_rates.rates[i]) : QString::fromLatin1(none);
    };
    // Lower-case keys of the labels qrFPA24 and qrFPA17, added by rpBuildF21.
    v[QStringLiteral("qrfpa24")] = printed(0, "23");
    v[QStringLiteral("qrfpa17")] = printed(3, "16");
    return v;
}

// ---- F3.

QStringList TfiEntypoF31Prn::splitOlografos(const QString& text) {
    constexpr int kWidth = 34;
    QStringList lines(4);
    QString rest = text;
    int line = 0;
    // Stops as soon as the rest fits in 34 characters, leaving the later entries empty.
    while (line < 3 && rest.size() > kWidth) {
        const qsizetype blank = rest.left(kWidth).lastIndexOf(QLatin1Char(' '));
        const qsizetype cut = blank >= 0 ? blank + 1 : kWidth;  // no blank: cut at 34
        lines[line++] = rest.left(cut);
        rest = rest.mid(cut);
    }
    lines[line] = rest;
    return lines;
}

QHash<QString, QString> TfiEntypoF31Prn::FillF31Printout() const {
    // wordsApart is true, so fillSigned leaves the amount in words to the split below.
    QHash<QString, QString> v = fillSigned(true);
    // The amount in words on its four lines (words, never an amount that would print empty).
    const QStringList words = splitOlografos(m_rec.text(QStringLiteral("Olografos")));
    for (int k = 0; k < 4; ++k) v[QStringLiteral("edolografos%1").arg(k + 1)] = words[k];
    return v;
}

QHash<QString, QString> TfiEntypoF32Prn::FillF32Printout() const {
    QHash<QString, QString> v;
    // The coefficient chosen in each row of Β2: the first mark wins.
    for (int i = 1; i <= 9; ++i) {
        // When both flags of a row are set, only "_1" gets the X.
        const bool first = m_rec.flag(QStringLiteral("sb201"), 2 * i - 1);
        const bool second = !first && m_rec.flag(QStringLiteral("sb201"), 2 * i);
        v[QStringLiteral("ed%1_1").arg(200 + i)] = first ? QStringLiteral("X") : QString();
        v[QStringLiteral("ed%1_2").arg(200 + i)] = second ? QStringLiteral("X") : QString();
    }
    // Amount labels come from the printed table itself, so every printed box gets a value, keyed
    // by its lower-cased name.
    for (const PageItem& i : printTable().items)
        if (i.kind == BoxKind::Amount) v[i.name.toLower()] = rpAmountText(m_rec.Amounts(i.amount));
    // A stored 0.00 prints blank, while a stored 0.01 prints as "0,00".
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.value() == QLatin1String("0,00"))
            it.value().clear();
        else if (it.value() == QLatin1String("0,01"))
            it.value() = QStringLiteral("0,00");
    }
    return v;
}

}  // namespace vlt::vat
