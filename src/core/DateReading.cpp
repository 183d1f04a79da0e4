#include "core/DateReading.h"

#include <QDate>
#include <QStringList>

#include "platform/ShortText.h"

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

// "dd/mm/yyyy" of the date, or empty when it does not exist.
QString shownDateOf(int day, int month, int year) {
    if (!QDate::isValid(year, month, day)) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(year, 4, 10, QChar(u'0'));
}

// The day, month and year a pasted text names, when it has one of the forms a paste is read in.
struct PastedDate {
    int day = 0, month = 0, year = 0;
    bool found = false;
};

// A part of a pasted date without the blanks around it (a blank position of a mask, "_", among
// them), when it is digits only; else empty.
QString digitsOf(const QString& part) {
    qsizetype from = 0, to = part.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'_'; };
    while (from < to && blank(part[from])) ++from;
    while (to > from && blank(part[to - 1])) --to;
    const QString digits = part.mid(from, to - from);
    return digitsOnly(digits) ? digits : QString();
}

int yearOf(const QString& digits) { return digits.size() == 2 ? 2000 + digits.toInt() : digits.toInt(); }

PastedDate pastedDateOf(const QString& pasted) {
    const QString t = pasted.trimmed();
    // The digits a clerk types: ddmmyyyy, or ddmmyy of 20yy.
    if (digitsOnly(t)) {
        if (t.size() != 8 && t.size() != 6) return {};
        return {t.mid(0, 2).toInt(), t.mid(2, 2).toInt(), yearOf(t.mid(4)), true};
    }
    // Three parts of digits between the same separator twice.
    qsizetype at = 0;
    while (at < t.size() && t[at] != u'/' && t[at] != u'-' && t[at] != u'.') ++at;
    if (at == t.size()) return {};
    const QStringList parts = t.split(t[at]);
    if (parts.size() != 3) return {};
    const QString a = digitsOf(parts[0]), b = digitsOf(parts[1]), c = digitsOf(parts[2]);
    if (a.isEmpty() || b.isEmpty() || c.isEmpty() || b.size() > 2) return {};
    if (a.size() == 4 && c.size() <= 2) return {c.toInt(), b.toInt(), a.toInt(), true};  // yyyy-mm-dd
    if (a.size() <= 2 && (c.size() == 4 || c.size() == 2)) return {a.toInt(), b.toInt(), yearOf(c), true};
    return {};
}

bool centuryShown(int year) { return year >= 2000 && year <= 2099; }

}  // namespace

QString readTypedDate(const QString& shown, bool twoDigitYear) {
    const TypedDate t = typedDateOf(shown, twoDigitYear);
    if (!t.yearWhole || !digitsOnly(t.day) || !digitsOnly(t.month) || !digitsOnly(t.year)) return {};
    return shownDateOf(t.day.toInt(), t.month.toInt(), t.year.toInt());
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

QString pastedText(const QString& clipboard) { return clipboard.simplified(); }

QString readPastedDate(const QString& pasted, bool centuryFixed) {
    const PastedDate p = pastedDateOf(pasted);
    if (!p.found || (centuryFixed && !centuryShown(p.year))) return {};
    return shownDateOf(p.day, p.month, p.year);
}

QString pastedDateRefusal(const QString& pasted, bool centuryFixed) {
    const QString t = pasted.trimmed();
    if (t.isEmpty() || !readPastedDate(t, centuryFixed).isEmpty()) return {};
    const PastedDate p = pastedDateOf(t);
    if (!p.found)
        return QStringLiteral("Το «%1» δεν είναι ημερομηνία: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε το.")
            .arg(shortenedText(t, 40));
    if (!QDate::isValid(p.year, p.month, p.day)) return QStringLiteral("Η ημερομηνία «%1» δεν υπάρχει.").arg(t);
    return QStringLiteral("Η ημερομηνία «%1» είναι εκτός των ετών 2000 έως 2099 που δέχεται το πεδίο.").arg(t);
}

}  // namespace vlt
