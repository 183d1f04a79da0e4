#pragma once
// The pieces the return forms' printouts share: the printed page table's character boxes and
// labels, the values every printout fills the same way, and the page's scale. Internal to the
// vat library.
#include <QHash>
#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <span>

#include "core/Records.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnRecords.h"

namespace vlt::vat {

// A field printed one character a box: the field, the printed family's name and its number of
// boxes.
struct CharBoxes {
    const char* field;
    const char* name;
    int count;
};

inline const CharBoxes* charBoxesOf(std::span<const CharBoxes> table, const QString& field) {
    for (const CharBoxes& c : table)
        if (field == QLatin1String(c.field)) return &c;
    return nullptr;
}

// The screen item `f` cut into `c.count` equal boxes named family + n, the caption kept on the
// first.
inline QList<PageItem> charBoxItems(const PageItem& f, const CharBoxes& c) {
    QList<PageItem> r;
    const double w = f.mm.width() / c.count;
    for (int n = 1; n <= c.count; ++n) {
        PageItem b = f;
        b.name = QStringLiteral("%1%2").arg(QLatin1String(c.name)).arg(n);
        b.charIndex = n;
        b.caption = n == 1 ? f.caption : QString();
        const double left = f.mm.x() + (n - 1) * w;
        b.mm = QRectF(left, f.mm.y(), f.mm.x() + n * w - left, f.mm.height());
        r << b;
    }
    return r;
}

// A printed label without a rule: named and filled by the printout, or carrying fixed text.
inline PageItem printLabel(int page, const QString& name, const QRectF& mm, const QString& text = {}) {
    PageItem i;
    i.page = page;
    i.kind = BoxKind::Caption;
    i.name = name;
    i.caption = text;
    i.mm = mm;
    i.ruled = false;
    return i;
}

// The declarant and the accountant from `y` down, lines of lineH mm: "Ο ΔΗΛΩΝ" and the three
// qrDilon labels, "Ο ΛΟΓΙΣΤΗΣ" and the accountant's seven lines in two columns, each a caption
// (qrLog10..16, captionW mm wide) and its value (qrLog1..7) in the rest of a 62 mm column.
inline void addSignatureLabels(PageTable& t, double y, double lineH, double captionW) {
    t.items << printLabel(1, {}, QRectF(10, y, 60, lineH), QStringLiteral("Ο ΔΗΛΩΝ"));
    for (int n = 1; n <= 3; ++n)
        t.items << printLabel(1, QStringLiteral("qrDilon%1").arg(n), QRectF(10, y + lineH * n, 62, lineH));
    t.items << printLabel(1, {}, QRectF(75, y, 60, lineH), QStringLiteral("Ο ΛΟΓΙΣΤΗΣ"));
    for (int n = 0; n < 7; ++n) {
        const double x = 75 + (n % 2) * 63, top = y + lineH * (1 + n / 2);
        t.items << printLabel(1, QStringLiteral("qrLog%1").arg(10 + n), QRectF(x, top, captionW, lineH));
        t.items << printLabel(1, QStringLiteral("qrLog%1").arg(1 + n), QRectF(x + captionW, top, 62 - captionW, lineH));
    }
}

// The text a printed text box carries: Afm and LastName from their column parts, the rest as
// stored.
inline QString printedFieldText(const ReturnRecord& rec, const QString& field) {
    if (field == QLatin1String("Afm")) return rec.Afm();
    if (field == QLatin1String("LastName")) return rec.LastName();
    return rec.text(field);
}

// The declarant's three lines: the company's name (or the surname), the first name and the tax
// number.
inline void putDeclarant(QHash<QString, QString>& v, const EdraRec& company) {
    v[QStringLiteral("qrdilon1")] =
        company.CompanyName.isEmpty() ? QString(company.LastNameA) : QString(company.CompanyName);
    v[QStringLiteral("qrdilon2")] = company.Name;
    v[QStringLiteral("qrdilon3")] = company.AFM;
}

// The accountants' slot a printout may show: 1 or 2; slots 3 and 4 hold portal log-ins and are
// never printed (0).
inline int printedAccountant(int accountant) { return accountant == 1 || accountant == 2 ? accountant : 0; }

// Device units per millimetre that fit the whole page on the device.
inline double pageScale(const QPaintDevice* d, const PageTable& t) {
    return std::min(d->width() / t.widthMm, d->height() / t.heightMm);
}

// The printed page's items filled from the record, by lower-case name: character boxes (a
// one-digit month with its leading 0; dates by day, month and the year's last two digits), whole
// texts, X marks and amounts in the Greek format. With wordsApart the amount in words
// ("Olografos") is left to the caller, which lays it out on lines of its own.
void fillPrintedItems(QHash<QString, QString>& v, const PageTable& t, const ReturnRecord& rec, bool wordsApart = false);

}  // namespace vlt::vat
