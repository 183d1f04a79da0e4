/*
 * Builds the single printed page of the older F2 return from page 1 of the screen form's page
 * table, and fills that page's labels from a return record. buildF21PrintTable keeps the page-1
 * items the print carries and renames them to the labels of the printed form. It splits coded
 * fields into one label per character box and adds the signature block. f21PrintTable builds the
 * table once and keeps it. fillPrintedItems then walks any printed table and writes each named
 * label's text under its lower-case name.
 */
#include "vat/F21Printout.h"

#include <QSet>

#include "platform/GreekFormat.h"
#include "vat/PagePainter.h"
#include "vat/PrintoutParts.h"
#include "vat/TfiF2.h"

namespace vlt::vat {

namespace {

// Character boxes: the field, the printed family's name and its number of boxes.
constexpr CharBoxes kF21CharBoxes[] = {{"Afm", "edAFM", 9},    {"DoyCode", "edDOYCode", 4}, {"Year", "edYear", 4},
                                    {"Month", "edMonth", 2}, {"Tk", "edTK", 5},          {"Phone", "edPhone", 11},
                                    {"AtType", "edATtype", 2}, {"AtNum", "edATNum", 10},  {"DateApo", "edDateApo", 6},
                                    {"DateEos", "edDateEos", 6}};

// Whole-text labels by field.
QString wholeTextName(const QString& field) {
    // A field missing from this table gives an empty name, which the caller takes to mean there is
    // no whole-text label.
    static const QHash<QString, QString> names = {
        {QStringLiteral("DoyDescr"), QStringLiteral("edDOYDescr")}, {QStringLiteral("Code013"), QStringLiteral("ed013")},
        {QStringLiteral("LastName"), QStringLiteral("edLastName")}, {QStringLiteral("Name"), QStringLiteral("edName")},
        {QStringLiteral("FatherName"), QStringLiteral("edFatherName")}, {QStringLiteral("Title"), QStringLiteral("edTitle")},
        {QStringLiteral("Address"), QStringLiteral("edAddress")},   {QStringLiteral("Dhmos"), QStringLiteral("edDhmos")},
        {QStringLiteral("Arkykl"), QStringLiteral("edArKykl")},     {QStringLiteral("Pososto"), QStringLiteral("edPososto")}};
    return names.value(field);
}

// The X marks by the screen's flags field.
QString markFamily(const QString& field) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("sb008Month"), QStringLiteral("ed008Month")}, {QStringLiteral("sb008Trimhno"), QStringLiteral("ed008Trimino")},
        {QStringLiteral("sb010"), QStringLiteral("edDilType")},       {QStringLiteral("sb011"), QStringLiteral("edCode011")},
        {QStringLiteral("sb012"), QStringLiteral("edCode012")},       {QStringLiteral("sb504"), QStringLiteral("edCode504")},
        {QStringLiteral("sb110"), QStringLiteral("edCode110")},       {QStringLiteral("sb111"), QStringLiteral("edCode111")}};
    return names.value(field);
}

// The amounts the printed page carries (400 and 414 have no label).
bool printedAmount(int code) {
    // Inclusive ranges: a code is printed when it falls in any of them. For example, 412 falls in
    // {411, 413}, while 400 and 414 fall in none.
    const QList<QPair<int, int>> ranges = {{301, 311}, {331, 337}, {341, 346}, {351, 358}, {371, 378}, {401, 404},
                                           {411, 413}, {420, 420}, {501, 503}, {511, 514}, {521, 522}};
    for (const auto& r : ranges)
        if (code >= r.first && code <= r.second) return true;
    return false;
}

PageTable buildF21PrintTable() {
    const PageTable& form = f2PageTable();
    PageTable t;
    t.pageCount = 1;
    for (const PageItem& f : form.items) {
        // Only page 1 of the form is printed, so items of every other page are skipped.
        if (f.page != 1) continue;
        PageItem i = f;
        switch (f.kind) {
        case BoxKind::Amount:
            if (printedAmount(f.amount)) t.items << i;
            break;
        case BoxKind::Text:
        case BoxKind::Date:
            // A coded field becomes one Text label per character box, whether the screen shows it
            // as text or as a date. A field with neither character boxes nor a whole-text name is
            // left off the page.
            if (const CharBoxes* c = charBoxesOf(kF21CharBoxes, f.field)) {
                for (PageItem b : charBoxItems(f, *c)) {
                    b.kind = BoxKind::Text;
                    t.items << b;
                }
            } else if (const QString name = wholeTextName(f.field); !name.isEmpty()) {
                i.kind = BoxKind::Text;
                i.name = name;
                t.items << i;
            }
            break;
        case BoxKind::XBox: {
            const QString family = markFamily(f.field);
            if (family.isEmpty()) break;
            // Each mark is named by its family and flag number, so sb010 with flag 2 gives
            // edDilType2. All of sb011's marks take the bare family name.
            i.name = f.field == QLatin1String("sb011") ? family : family + QString::number(f.flag);
            t.items << i;
            break;
        }
        case BoxKind::Label:
            i.kind = BoxKind::Text;
            // The form's label item becomes the first line of the amount in words.
            i.name = QStringLiteral("edOlografos1");
            t.items << i;
            break;
        case BoxKind::Caption:
        case BoxKind::Frame:
            t.items << i;
            break;
        default:
            break;
        }
    }
    // The declarant and the accountant, below the amount in words: the accountant's seven
    // lines in two columns.
    const PageItem* words = form.item(QStringLiteral("lbOlografos"));
    // The signature block starts 2 mm below the amount in words, or at 262 on the same scale when
    // the form has no such item.
    addSignatureLabels(t, words ? words->mm.bottom() + 2 : 262, 3.5, 22);
    return t;
}

// Returns the one-based character of s. An index past either end gives an empty text, so a short
// field leaves its trailing boxes blank.
QString charAt(const QString& s, int k) { return k >= 1 && k <= s.size() ? QString(s[k - 1]) : QString(); }

}  // namespace

const PageTable& f21PrintTable() {
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    static const PageTable table = buildF21PrintTable();
    return table;
}

void fillPrintedItems(QHash<QString, QString>& v, const PageTable& t, const ReturnRecord& rec, bool wordsApart) {
    for (const PageItem& i : t.items) {
        if (i.name.isEmpty()) continue;
        const QString key = i.name.toLower();
        switch (i.kind) {
        case BoxKind::Text:
            // With wordsApart, labels of the amount-in-words field are not written into v here.
            if (wordsApart && i.field == QLatin1String("Olografos")) break;
            if (i.charIndex > 0) {
                QString text = printedFieldText(rec, i.field);
                // A one-digit month fills both boxes, so "3" prints as 0 and 3.
                if (i.field == QLatin1String("Month") && text.size() == 1) text.prepend(QLatin1Char('0'));
                if (i.field == QLatin1String("DateApo") || i.field == QLatin1String("DateEos")) {
                    // Day, month and the year's last two digits of "dd/mm/yyyy".
                    static const int kPos[6] = {1, 2, 4, 5, 9, 10};
                    // Box k takes character kPos[k-1]. For example, "05/03/2012" fills the six
                    // boxes with 0, 5, 0, 3, 1, 2, skipping the slashes and the century.
                    v[key] = charAt(text, kPos[i.charIndex - 1]);
                } else {
                    v[key] = charAt(text, i.charIndex);
                }
            } else {
                v[key] = printedFieldText(rec, i.field);
            }
            break;
        case BoxKind::XBox:
            // A mark prints X only when the record's flag of that field and number is set;
            // otherwise its label is cleared.
            v[key] = rec.flag(i.field, i.flag) ? QStringLiteral("X") : QString();
            break;
        case BoxKind::Amount:
            // Amounts are written with two decimals in the Greek number format.
            v[key] = greek::formatFixed(rec.Amounts(i.amount), 2, true);
            break;
        default:
            break;
        }
    }
}

}  // namespace vlt::vat
