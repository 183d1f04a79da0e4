#include "core/DateReading.h"

#include <QDate>
#include <QStringList>

#include "core/Common.h"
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

// The parts of a date as typed: day, month and year without blanks, the year as it reads (two
// typed digits of a full-year field as the year they name), and whether the year is whole.
struct TypedDate {
    QString day, month, year;
    bool yearWhole = false;
};

TypedDate typedDateOf(const QString& shown, bool fullYear, int currentYear) {
    TypedDate t{typedPart(shown, 0, 2), typedPart(shown, 3, 2), typedPart(shown, 6, 4)};
    t.yearWhole = t.year.size() == 4;
    if (fullYear && t.year.size() == 2 && typedPart(shown, 6, 2).size() == 2 && digitsOnly(t.year)) {
        t.year = QString::number(yearOfTwoDigits(t.year.toInt(), currentYear));
        t.yearWhole = true;
    }
    return t;
}

// Whether a full-year field takes the year.
bool fullYearTaken(int year) { return year >= kFirstFullYear && year <= kLastFullYear; }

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

// The year of a pasted date's digits: two are 20yy with the fixed "20", else of the hundred years
// around the current year.
struct PastedYears {
    bool centuryFixed = true;
    int currentYear = 0;
    int of(const QString& digits) const {
        if (digits.size() != 2) return digits.toInt();
        return centuryFixed ? 2000 + digits.toInt() : yearOfTwoDigits(digits.toInt(), currentYear);
    }
};

PastedDate pastedDateOf(const QString& pasted, const PastedYears& years) {
    const QString t = pasted.trimmed();
    // The digits a clerk types: ddmmyyyy, or ddmmyy of 20yy.
    if (digitsOnly(t)) {
        if (t.size() != 8 && t.size() != 6) return {};
        return {t.mid(0, 2).toInt(), t.mid(2, 2).toInt(), years.of(t.mid(4)), true};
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
    if (a.size() <= 2 && (c.size() == 4 || c.size() == 2)) return {a.toInt(), b.toInt(), years.of(c), true};
    return {};
}

bool centuryShown(int year) { return year >= 2000 && year <= 2099; }

bool pastedYearTaken(int year, bool centuryFixed) { return centuryFixed ? centuryShown(year) : fullYearTaken(year); }

int clockYear() { return QDate::currentDate().year(); }

}  // namespace

int yearOfTwoDigits(int twoDigits, int currentYear) {
    const int first = currentYear - 80;
    return first + ((twoDigits % 100 - first % 100) % 100 + 100) % 100;
}

QString readTypedDate(const QString& shown, bool fullYear) { return readTypedDate(shown, fullYear, clockYear()); }

QString readTypedDate(const QString& shown, bool fullYear, int currentYear) {
    const TypedDate t = typedDateOf(shown, fullYear, currentYear);
    if (!t.yearWhole || !digitsOnly(t.day) || !digitsOnly(t.month) || !digitsOnly(t.year)) return {};
    if (fullYear && !fullYearTaken(t.year.toInt())) return {};
    return shownDateOf(t.day.toInt(), t.month.toInt(), t.year.toInt());
}

QString typedDateRefusal(const QString& shown, bool fullYear) { return typedDateRefusal(shown, fullYear, clockYear()); }

QString typedDateRefusal(const QString& shown, bool fullYear, int currentYear) {
    if (!readTypedDate(shown, fullYear, currentYear).isEmpty()) return {};
    const TypedDate t = typedDateOf(shown, fullYear, currentYear);
    if (!t.day.isEmpty() && !t.month.isEmpty() && t.yearWhole) {
        const QString date = QStringLiteral("%1/%2/%3").arg(t.day.rightJustified(2, u'0'), t.month.rightJustified(2, u'0'), t.year);
        if (fullYear && digitsOnly(t.day) && digitsOnly(t.month) && digitsOnly(t.year) &&
            QDate::isValid(t.year.toInt(), t.month.toInt(), t.day.toInt()))
            return QStringLiteral("Η ημερομηνία %1 είναι εκτός των ετών %2 έως %3 που δέχεται το πεδίο.")
                .arg(date, QString::number(kFirstFullYear), QString::number(kLastFullYear));
        return QStringLiteral("Η ημερομηνία %1 δεν υπάρχει.").arg(date);
    }
    // What was typed, without the blanks and the parts left empty at its end.
    QStringList typed{t.day, t.month, !fullYear && t.year == QStringLiteral("20") ? QString() : t.year};
    while (!typed.isEmpty() && typed.constLast().isEmpty()) typed.removeLast();
    if (typed.isEmpty()) return {};
    return QStringLiteral("Η ημερομηνία «%1» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.")
        .arg(typed.join(u'/'));
}

QString fullYearDateToShow(const QString& shown) {
    const QString date = readTypedDate(shown, true);
    return date.isEmpty() ? readTypedDate(shown) : date;
}

namespace {

// Whether the text is digits with "/" at the places given (and nowhere else), 10 characters.
bool digitsWithSlashesAt(const QString& text, int first, int second) {
    if (text.size() != 10) return false;
    for (int i = 0; i < 10; ++i) {
        const bool slash = i == first || i == second;
        if (slash ? text[i] != u'/' : (text[i] < u'0' || text[i] > u'9')) return false;
    }
    return true;
}

}  // namespace

bool isStoredDateForm(const QString& text) { return digitsWithSlashesAt(text, 4, 7); }

bool isShownDateForm(const QString& text) { return digitsWithSlashesAt(text, 2, 5); }

QString storedDateShown(const QString& stored) {
    if (!isStoredDateForm(stored)) return stored;
    return stored.mid(8, 2) + u'/' + stored.mid(5, 2) + u'/' + stored.left(4);
}

QString shownDateStored(const QString& shown) {
    if (!isShownDateForm(shown)) return shown;
    return shown.mid(6, 4) + u'/' + shown.mid(3, 2) + u'/' + shown.left(2);
}

bool isReadableStoredDate(const QString& stored) {
    // What a full-year field reads of the date shown: a day that exists, in a year it takes.
    if (!isStoredDateForm(stored)) return false;
    const auto number = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) v = v * 10 + (stored[i].unicode() - u'0');
        return v;
    };
    const int year = number(0, 4);
    return fullYearTaken(year) && QDate::isValid(year, number(5, 2), number(8, 2));
}

QString readStoredDate(const QString& stored) {
    const QString date = isShownDateForm(stored) ? shownDateStored(stored) : stored;
    return isReadableStoredDate(date) ? date : QString();
}

QString shownFormToWrite(const QString& date, const QString& storedDate, const QString& storedShown) {
    if (!date.isEmpty() && date == storedDate && !isReadableStoredDate(date)) return storedShown;
    return FlipDateOrder(date);
}

QString unformedDateRefusal(const QString& text) {
    return QStringLiteral("Η ημερομηνία «%1» δεν είναι γραμμένη ως ηη/μμ/εεεε: δώστε ημέρα, μήνα και έτος ή σβήστε την.")
        .arg(shortenedText(text.trimmed(), 40));
}

QString pastedText(const QString& clipboard) { return clipboard.simplified(); }

QString readPastedDate(const QString& pasted, bool centuryFixed) { return readPastedDate(pasted, centuryFixed, clockYear()); }

QString readPastedDate(const QString& pasted, bool centuryFixed, int currentYear) {
    const PastedDate p = pastedDateOf(pasted, {centuryFixed, currentYear});
    if (!p.found || !pastedYearTaken(p.year, centuryFixed)) return {};
    return shownDateOf(p.day, p.month, p.year);
}

QString pastedDateRefusal(const QString& pasted, bool centuryFixed) {
    return pastedDateRefusal(pasted, centuryFixed, clockYear());
}

QString pastedDateRefusal(const QString& pasted, bool centuryFixed, int currentYear) {
    const QString t = pasted.trimmed();
    if (t.isEmpty() || !readPastedDate(t, centuryFixed, currentYear).isEmpty()) return {};
    const PastedDate p = pastedDateOf(t, {centuryFixed, currentYear});
    if (!p.found)
        return QStringLiteral("Το «%1» δεν είναι ημερομηνία: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε το.")
            .arg(shortenedText(t, 40));
    if (!QDate::isValid(p.year, p.month, p.day)) return QStringLiteral("Η ημερομηνία «%1» δεν υπάρχει.").arg(t);
    return QStringLiteral("Η ημερομηνία «%1» είναι εκτός των ετών %2 έως 2099 που δέχεται το πεδίο.")
        .arg(t, QString::number(centuryFixed ? 2000 : kFirstFullYear));
}

}  // namespace vlt
