#include "vat/F21Printout.h"

#include <QPainter>
#include <QPrinter>
#include <QSet>

#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"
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
        if (f.page != 1) continue;
        PageItem i = f;
        switch (f.kind) {
        case BoxKind::Amount:
            if (printedAmount(f.amount)) t.items << i;
            break;
        case BoxKind::Text:
        case BoxKind::Date:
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
            i.name = f.field == QLatin1String("sb011") ? family : family + QString::number(f.flag);
            t.items << i;
            break;
        }
        case BoxKind::Label:
            i.kind = BoxKind::Text;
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
    const double y = words ? words->mm.bottom() + 2 : 262;
    const double h = 3.5;
    t.items << printLabel(1, {}, QRectF(10, y, 60, h), QStringLiteral("Ο ΔΗΛΩΝ"));
    for (int n = 1; n <= 3; ++n)
        t.items << printLabel(1, QStringLiteral("qrDilon%1").arg(n), QRectF(10, y + h * n, 62, h));
    t.items << printLabel(1, {}, QRectF(75, y, 60, h), QStringLiteral("Ο ΛΟΓΙΣΤΗΣ"));
    for (int n = 0; n < 7; ++n) {
        const double x = 75 + (n % 2) * 63, top = y + h * (1 + n / 2);
        t.items << printLabel(1, QStringLiteral("qrLog%1").arg(10 + n), QRectF(x, top, 22, h));
        t.items << printLabel(1, QStringLiteral("qrLog%1").arg(1 + n), QRectF(x + 22, top, 40, h));
    }
    return t;
}

QString charAt(const QString& s, int k) { return k >= 1 && k <= s.size() ? QString(s[k - 1]) : QString(); }

}  // namespace

const PageTable& f21PrintTable() {
    static const PageTable table = buildF21PrintTable();
    return table;
}

TfiEntypoF21Prn::TfiEntypoF21Prn(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis,
                                 int accountant)
    : m_rec(rec), m_company(company), m_logistis(logistis), m_accountant(accountant) {}

void fillPrintedItems(QHash<QString, QString>& v, const PageTable& t, const ReturnRecord& rec, bool wordsApart) {
    for (const PageItem& i : t.items) {
        if (i.name.isEmpty()) continue;
        const QString key = i.name.toLower();
        switch (i.kind) {
        case BoxKind::Text:
            if (wordsApart && i.field == QLatin1String("Olografos")) break;
            if (i.charIndex > 0) {
                QString text = printedFieldText(rec, i.field);
                if (i.field == QLatin1String("Month") && text.size() == 1) text.prepend(QLatin1Char('0'));
                if (i.field == QLatin1String("DateApo") || i.field == QLatin1String("DateEos")) {
                    // Day, month and the year's last two digits of "dd/mm/yyyy".
                    static const int kPos[6] = {1, 2, 4, 5, 9, 10};
                    v[key] = charAt(text, kPos[i.charIndex - 1]);
                } else {
                    v[key] = charAt(text, i.charIndex);
                }
            } else {
                v[key] = printedFieldText(rec, i.field);
            }
            break;
        case BoxKind::XBox:
            v[key] = rec.flag(i.field, i.flag) ? QStringLiteral("X") : QString();
            break;
        case BoxKind::Amount:
            v[key] = greek::formatFixed(rec.Amounts(i.amount), 2, true);
            break;
        default:
            break;
        }
    }
}

QHash<QString, QString> TfiEntypoF21Prn::FillF21Printout() const {
    QHash<QString, QString> v;
    fillPrintedItems(v, f21PrintTable(), m_rec);
    putDeclarant(v, m_company);
    const int slot = printedAccountant(m_accountant);
    const char* const captions[7] = {"Επων. :", "Ονομ. :", "Δ/νση :", "Α.Φ.Μ. :", "Αρμόδια Δ.Ο.Υ. :",
                                     "Αρ. Μητρ. αδείας :", "Κατηγορία άδειας :"};
    const LogistisRec::FieldId fields[7] = {LogistisRec::BigName, LogistisRec::Name,   LogistisRec::Adress,
                                            LogistisRec::AFM,     LogistisRec::DOY,    LogistisRec::ArMhtr,
                                            LogistisRec::Adeia};
    for (int n = 0; n < 7; ++n) {
        v[QStringLiteral("qrlog%1").arg(10 + n)] = slot ? QString::fromUtf8(captions[n]) : QString();
        v[QStringLiteral("qrlog%1").arg(1 + n)] = slot ? m_logistis.field(slot, fields[n]) : QString();
    }
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.value() == QLatin1String("0,00")) it.value().clear();
    return v;
}

void TfiEntypoF21Prn::paintPage(QPainter& p) const {
    const QHash<QString, QString> values = FillF21Printout();
    const PageTable& t = f21PrintTable();
    vat::paintPage(p, t, 1, pageScale(p.device(), t),
                   [&values](const PageItem& i) { return values.value(i.name.toLower()); });
}

bool TfiEntypoF21Prn::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Portrait, title(), [&](QPagedPaintDevice& device) {
        return report::paintPages(device, 1, 1, 1, [&](QPainter& p, int) { paintPage(p); });
    });
}

int TfiEntypoF21Prn::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(setup, parent, [&](QPrinter& printer) {
        printer.setDocName(title());
        return report::paintPages(printer, 1, 1, 1, [&](QPainter& p, int) { paintPage(p); });
    });
}

void TfiEntypoF21Prn::print(const report::PrintSetup& setup) const {
    report::printWith(setup, [&](QPrinter& printer) {
        printer.setDocName(title());
        return report::paintPages(printer, 1, 1, 1, [&](QPainter& p, int) { paintPage(p); });
    });
}

}  // namespace vlt::vat
