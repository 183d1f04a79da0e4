#include "core/DateReading.h"

#include <QDate>
#include <QStringList>

namespace vlt {

namespace {

// Characters [from, from + n) of the shown text without blanks.
QString typedPart(const QString& shown, int from, int n) {
    QString p = shown.mid(from, n);
    p.remove(u' ');
    p.remove(u'_');
    return p;
}

bool digitsOnly(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return !s.isEmpty();
}

// The parts of a date as typed: day, month and year without blanks, the year as it reads, and
// whether the year is whole.
struct TypedDate {
    QString day, month, year;
    bool yearWhole = false;
};

TypedDate typedDateOf(const QString& shown, bool twoDigitYear) {
    TypedDate t{typedPart(shown, 0, 2), typedPart(shown, 3, 2), typedPart(shown, 6, 4)};
    t.yearWhole = t.year.size() == 4;
    if (twoDigitYear && t.year.size() == 2 && typedPart(shown, 6, 2).size() == 2) {
        t.year = QStringLiteral("20") + t.year;
        t.yearWhole = true;
    }
    return t;
}

}  // namespace

QString readTypedDate(const QString& shown, bool twoDigitYear) {
    const TypedDate t = typedDateOf(shown, twoDigitYear);
    if (!t.yearWhole || !digitsOnly(t.day) || !digitsOnly(t.month) || !digitsOnly(t.year)) return {};
    const int d = t.day.toInt(), m = t.month.toInt(), y = t.year.toInt();
    if (!QDate::isValid(y, m, d)) return {};
    return QStringLiteral("%1/%2/%3").arg(d, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(t.year);
}

QString typedDateRefusal(const QString& shown, bool twoDigitYear) {
    if (!readTypedDate(shown, twoDigitYear).isEmpty()) return {};
    const TypedDate t = typedDateOf(shown, twoDigitYear);
    if (!t.day.isEmpty() && !t.month.isEmpty() && t.yearWhole)
        return QStringLiteral("Η ημερομηνία %1/%2/%3 δεν υπάρχει.")
            .arg(t.day.rightJustified(2, u'0'), t.month.rightJustified(2, u'0'), t.year);
    // What was typed, without the blanks and the parts left empty at its end.
    QStringList typed{t.day, t.month, !twoDigitYear && t.year == QStringLiteral("20") ? QString() : t.year};
    while (!typed.isEmpty() && typed.constLast().isEmpty()) typed.removeLast();
    if (typed.isEmpty()) return {};
    return QStringLiteral("Η ημερομηνία «%1» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.")
        .arg(typed.join(u'/'));
}

}  // namespace vlt
