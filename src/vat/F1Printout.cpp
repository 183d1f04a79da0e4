/*
 * Turns the F1 form's page tables into printed page tables and fills them from a return record.
 * buildPrintTable copies a form table item by item. It keeps page-2 amounts only when page2Boxes
 * lists them, splits some text fields into one box per character, renames X-boxes and splits the
 * amount-in-words label into two lines. It drops Int and CheckBox items and adds the declarant and
 * accountant labels of page 1. Each printed table is built once per form table and cached by the
 * form table's address. F1Printout maps lower-cased item names to text in fillPage1 or fillPage2;
 * paintPage hands that map to the shared painter, and writePdf, preview and print call paintPage
 * for each requested page.
 */
#include "vat/F1Printout.h"

#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <map>
#include <memory>

#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"
#include "vat/PagePainter.h"
#include "vat/PrintoutParts.h"

namespace vlt::vat {

namespace {

// Character boxes of page 1: the field, the printed name and the number of boxes.
constexpr CharBoxes kCharBoxes[] = {{"Afm", "edAFM", 9},     {"Year", "edYear", 4},     {"Tk", "edTK", 5},
                                    {"Phone", "edPhone", 10}, {"AtType", "edATtype", 2}, {"EkprAfm", "edEkprAFM", 9}};

// Boxes of page 2 that the printed page carries (the screen form has a few more).
QSet<int> page2Boxes() {
    QSet<int> s;
    const auto add = [&s](int from, int to) {
        for (int c = from; c <= to; ++c) s.insert(c);
    };
    add(301, 306); add(331, 336); add(351, 353); add(357, 359); add(371, 373); add(377, 379);
    add(501, 506); add(531, 536); add(551, 553); add(557, 559); add(571, 573); add(577, 579);
    add(601, 614); add(631, 637); add(641, 642); add(644, 647); add(651, 653); add(657, 659);
    add(663, 668); add(671, 673); add(677, 679); add(683, 684); add(688, 688); add(701, 710);
    add(801, 803); add(811, 813);
    return s;
}

PageTable buildPrintTable(const PageTable& form) {
    PageTable t;
    // The 2010 form prints the rates of its 600 rows as labels; the later forms carry theirs as
    // captions beside each row, and 647 as a box of their own.
    const bool form2010 = &form == &f1PageTable();
    t.pageCount = form.pageCount;
    const QSet<int> onPage2 = page2Boxes();
    for (const PageItem& f : form.items) {
        PageItem i = f;
        switch (f.kind) {
        case BoxKind::Amount:
            // Amounts on page 1 are always kept. A skipped page-2 box also skips the 647 copy
            // below.
            if (f.page == 2 && !onPage2.contains(f.amount)) continue;
            t.items << i;
            // The copy of 646 is moved right by 31.5 mm, one column width of the six-per-row
            // blocks on page 2.
            if (form2010 && f.amount == 646) {  // 647 has a label on the printed page only
                i.amount = 647;
                i.code = QStringLiteral("647");
                i.name = QStringLiteral("edF1647");
                i.mm.translate(31.5, 0);
                t.items << i;
            }
            break;
        case BoxKind::Text:
        case BoxKind::Date:
            // A field listed in kCharBoxes is replaced by its per-character items; any other field
            // is copied as it is.
            if (const CharBoxes* c = charBoxesOf(kCharBoxes, f.field)) {
                t.items << charBoxItems(f, *c);
            } else {
                t.items << i;
            }
            break;
        case BoxKind::XBox: {
            // "edCode" + the three-digit box + the position (none for a box alone).
            const bool alone = !f.name.contains(QLatin1Char('_'));
            i.name = QStringLiteral("edCode") + f.code + (alone ? QString() : QString::number(f.flag));
            t.items << i;
            break;
        }
        case BoxKind::Label: {
            // Each label becomes two text items of half its height, stacked. Only the upper one,
            // edOlografos1, keeps the caption. With the 12 mm label each half is 6 mm high.
            const double h = f.mm.height() / 2;
            PageItem a = f;
            a.kind = BoxKind::Text;
            a.name = QStringLiteral("edOlografos1");
            a.mm.setHeight(h);
            PageItem b = a;
            b.name = QStringLiteral("edOlografos2");
            b.caption.clear();
            b.mm.translate(0, h);
            t.items << a << b;
            break;
        }
        // The surcharge percentage (an Int item) and the calculation switch (a CheckBox) are not
        // printed.
        case BoxKind::Int:
        case BoxKind::CheckBox:
            break;
        default:
            t.items << i;
        }
    }
    // Page 1: the declarant and the accountant.
    const double y = 232;
    t.items << printLabel(1, {}, QRectF(20, y, 70, 5), QStringLiteral("Ο ΔΗΛΩΝ"));
    t.items.last().name.clear();
    for (int n = 1; n <= 3; ++n)
        t.items << printLabel(1, QStringLiteral("qrDilon%1").arg(n), QRectF(20, y + 6 * n, 80, 5));
    PageItem logCaption = printLabel(1, {}, QRectF(110, y, 70, 5), QStringLiteral("Ο ΛΟΓΙΣΤΗΣ"));
    t.items << logCaption;
    // Each entry pairs a caption label, 32 mm wide at x 110, with its value label, 57 mm wide at x
    // 143. fillPage1's put fills them in the same pairs.
    const char* const captions[5][2] = {{"qrLog10", "qrLog1"}, {"qrLog13", "qrLog4"}, {"qrLog14", "qrLog5"},
                                        {"qrLog15", "qrLog6"}, {"qrLog16", "qrLog7"}};
    for (int n = 0; n < 5; ++n) {
        t.items << printLabel(1, QString::fromLatin1(captions[n][0]), QRectF(110, y + 6 * (n + 1), 32, 5));
        t.items << printLabel(1, QString::fromLatin1(captions[n][1]), QRectF(143, y + 6 * (n + 1), 57, 5));
    }
    // Page 2: the rate captions of the 600 rows, at the left inside their base boxes.
    for (int code : {601, 602, 604, 605, 651, 652, 657, 658}) {
        // For a later form the loop ends at once, so it adds no rate labels or insets.
        if (!form2010) break;
        const PageItem* base = form.item(QStringLiteral("edF1%1").arg(code));
        if (!base) continue;
        t.items << printLabel(2, QStringLiteral("qr%1").arg(code),
                              QRectF(base->mm.x() + 1, base->mm.y(), 6, base->mm.height()));
        t.items.last().fontMm = 2.6;
        // The box's amount keeps to the right of its rate.
        for (PageItem& printed : t.items)
            if (printed.page == 2 && printed.kind == BoxKind::Amount && printed.name.compare(base->name, Qt::CaseInsensitive) == 0)
                printed.valueInsetMm = 6.5;
    }
    return t;
}

// A printed amount; zero leaves its box empty, whatever its decimals ("0", "0,00", "-0,00").
QString f1AmountText(double v, int decimals) {
    const QString text = greek::formatFixed(v, decimals, true);
    for (const QChar c : text)
        if (c >= u'1' && c <= u'9') return text;
    return {};
}

}  // namespace

const PageTable& f1PrintTable() {
    static const PageTable table = buildPrintTable(f1PageTable());
    return table;
}

const PageTable& f1PrintTableOf(const PageTable& form) {
    if (&form == &f1PageTable()) return f1PrintTable();
    // One printed table per form table, built once (the form tables live as long as the program).
    static std::map<const PageTable*, std::unique_ptr<PageTable>> tables;
    // Looking up an unknown form creates an empty entry, which is filled on first use.
    std::unique_ptr<PageTable>& t = tables[&form];
    if (!t) t = std::make_unique<PageTable>(buildPrintTable(form));
    return *t;
}

// With no form table set, the 2010 printed table is used.
const PageTable& F1Printout::printTable() const { return m_form ? f1PrintTableOf(*m_form) : f1PrintTable(); }

F1Printout::F1Printout(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant)
    : m_rec(rec), m_company(company), m_logistis(logistis), m_accountant(accountant) {}

// Text shorter than 45 characters stays on the first line. Longer text is cut after the last blank
// among its first 44 characters, and that blank ends line one. With no blank there, all the text
// goes to the second line. For example, 50 characters with a blank at index 40 give 41 and 9
// characters.
QPair<QString, QString> F1Printout::splitWords(const QString& text) {
    if (text.size() < 45) return {text, {}};
    const int blank = int(text.left(44).lastIndexOf(QLatin1Char(' ')));
    if (blank < 0) return {{}, text};
    return {text.left(blank + 1), text.mid(blank + 1)};
}

QHash<QString, QString> F1Printout::fillPage1() const {
    QHash<QString, QString> v;
    // These boxes print without decimals.
    static const QSet<int> noDecimals{167, 174, 181, 189, 197, 205, 408, 409, 905, 910};
    for (const PageItem* i : printTable().itemsOf(1)) {
        if (i->name.isEmpty()) continue;
        const QString key = i->name.toLower();
        switch (i->kind) {
        case BoxKind::Text:
        case BoxKind::Date:
            if (i->charIndex > 0) {
                // Emptied, then the field's characters one a box; those past the last box dropped.
                const QString t = printedFieldText(m_rec, i->field);
                // charIndex counts from 1. With "Afm" in nine boxes, the text "12345" fills boxes
                // 1 to 5 and leaves 6 to 9 empty.
                v[key] = i->charIndex <= t.size() ? QString(t[i->charIndex - 1]) : QString();
            } else {
                v[key] = printedFieldText(m_rec, i->field);
            }
            break;
        case BoxKind::XBox:
            v[key] = m_rec.flag(i->field, i->flag) ? QStringLiteral("X") : QString();
            break;
        case BoxKind::Amount:
            v[key] = f1AmountText(m_rec.Amounts(i->amount), noDecimals.contains(i->amount) ? 0 : 2);
            break;
        default:
            break;
        }
    }
    putDeclarant(v, m_company);
    // A slot of 0 empties both the accountant's captions and values, so that block prints blank.
    const int slot = printedAccountant(m_accountant);
    const auto put = [&](const char* caption, const char* cap, const char* value, LogistisRec::FieldId f) {
        v[QString::fromLatin1(caption).toLower()] = slot ? QString::fromUtf8(cap) : QString();
        v[QString::fromLatin1(value).toLower()] = slot ? m_logistis.field(slot, f) : QString();
    };
    put("qrLog10", "Επων. :", "qrLog1", LogistisRec::BigName);
    put("qrLog13", "Α.Φ.Μ. :", "qrLog4", LogistisRec::AFM);
    put("qrLog14", "Αρμόδια Δ.Ο.Υ. :", "qrLog5", LogistisRec::DOY);
    put("qrLog15", "Αρ. Μητρ. αδείας :", "qrLog6", LogistisRec::ArMhtr);
    put("qrLog16", "Κατηγορία άδειας :", "qrLog7", LogistisRec::Adeia);
    // Besides zero amounts, which f1AmountText already leaves empty, this also blanks any other
    // value of exactly "0,00".
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value() == QLatin1String("0,00")) it.value().clear();
    return v;
}

QHash<QString, QString> F1Printout::fillPage2() const {
    QHash<QString, QString> v;
    // The 2011 rates apply when m_laterRates is set or the first four characters of the fiscal
    // year's end date are "2011"; otherwise the 2010 rates apply.
    const bool rates2011 = m_laterRates || QString(m_company.XrisiEndDate).left(4) == QLatin1String("2011");
    const QList<QPair<int, QString>> rates = {
        {601, rates2011 ? "13" : "11"},  {602, rates2011 ? "6,5" : "5,5"}, {604, rates2011 ? "9" : "8"},
        {605, rates2011 ? "5" : "4"},    {651, rates2011 ? "13" : "11"},  {652, rates2011 ? "6,5" : "5,5"},
        {657, rates2011 ? "9" : "8"},    {658, rates2011 ? "5" : "4"}};
    // The keys match the qr601… rate labels that buildPrintTable adds only for the 2010 form. With
    // a later form they reach no item.
    for (const auto& r : rates) v[QStringLiteral("qr%1").arg(r.first)] = r.second;
    for (const PageItem* i : printTable().itemsOf(2)) {
        const QString key = i->name.toLower();
        if (i->kind == BoxKind::XBox) v[key] = m_rec.flag(i->field, i->flag) ? QStringLiteral("X") : QString();
        if (i->kind == BoxKind::Amount) v[key] = f1AmountText(m_rec.Amounts(i->amount), 2);
    }
    // The amount in words is split by splitWords into the two half-height lines made from the
    // label.
    const auto lines = splitWords(m_rec.text(QStringLiteral("Olografos")));
    v[QStringLiteral("edolografos1")] = lines.first;
    v[QStringLiteral("edolografos2")] = lines.second;
    // Page 2 also blanks a plain "0".
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value() == QLatin1String("0,00") || it.value() == QLatin1String("0")) it.value().clear();
    return v;
}

void F1Printout::paintPage(QPainter& p, int page) const {
    // The value map is rebuilt from the record on every paint.
    const QHash<QString, QString> values = page == 1 ? fillPage1() : fillPage2();
    const PageTable& t = printTable();
    vat::paintPage(p, t, page, pageScale(p.device(), t),
                   [&values](const PageItem& i) { return values.value(i.name.toLower()); });
}

bool F1Printout::writePdf(const QList<int>& pages, const QString& path) const {
    // pages holds form page numbers. The painter's n counts from 1, so pages[n - 1] is the n-th
    // page requested.
    return report::paintPdf(path, QPageLayout::Portrait, QStringLiteral("Φ1"), [&](QPagedPaintDevice& device) {
        return report::paintPages(device, int(pages.size()), 1, 0,
                                  [&](QPainter& p, int n) { paintPage(p, pages[n - 1]); });
    });
}

int F1Printout::preview(const QList<int>& pages, const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(setup, parent, [&](QPrinter& printer) {
        return report::paintPages(printer, int(pages.size()), 1, 0, [&](QPainter& p, int n) { paintPage(p, pages[n - 1]); });
    });
}

void F1Printout::print(const QList<int>& pages, const report::PrintSetup& setup) const {
    // Each page becomes its own print job, named with its page number.
    for (int page : pages)
        report::printWith(setup, [&](QPrinter& printer) {
            printer.setDocName(QStringLiteral("Φ1 Σελ.%1").arg(page));
            return report::paintPages(printer, 1, 1, 1, [&](QPainter& p, int) { paintPage(p, page); });
        });
}

}  // namespace vlt::vat
