/*
 * Records damaged rows, tests stored numbers and dates, and builds from what was recorded one
 * message in Greek. RowDamage keeps its rows in the order they were first noted, together with a
 * set of their identities, so note and merge drop repeats; message sorts a copy by key and line
 * and reads each document's type and number from the year's Parastat. storedNumberFault has two
 * entry points, a Row column and a QVariant; both fill a StoredNumber and share numberFault, so a
 * value gets the same fault whichever way it was read. dateFault and fiscalYearDates check a day's
 * shape, then compare its bounds as plain "yyyy/mm/dd" bytes.
 */
#include "core/DamagedRows.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/AmountLimit.h"
#include "platform/ShortText.h"
#include "platform/Storage.h"

namespace vlt {

void RowDamage::note(const DamagedRow& row) {
    // The identity is key, line, fault, ofDocument and rowId; a later row that differs only in
    // value, leavesDocument, notTakenOff or what is dropped, and the first one kept stays.
    if (m_seen.emplace(row.key, row.line, quint8(row.fault), row.ofDocument, row.rowId).second) m_rows.push_back(row);
}

void RowDamage::merge(const RowDamage& other) {
    // Going through note keeps other's order and drops the rows already kept here.
    for (const DamagedRow& r : other.m_rows) note(r);
}

namespace {

// The characters a message shows of a damaged value.
constexpr qsizetype kShown = 20;

// Indexes without a bound check: dateFault calls it only after testing that the size is 10.
bool digitsAt(QByteArrayView d, qsizetype at, qsizetype n) {
    for (qsizetype i = at; i < at + n; ++i)
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

// Assumes the digits were checked: "2024" gives ((2 * 10 + 0) * 10 + 2) * 10 + 4 = 2024.
int numberAt(QByteArrayView d, qsizetype at, qsizetype n) {
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) v = v * 10 + (d[i] - '0');
    return v;
}

// "yyyy/mm/dd" -> "dd/mm/yyyy"; any other text as it stands.
QString shownDamagedDate(const QByteArray& stored) {
    // Only the size is tested: "2023/12/31" gives "31/12/2023", and any other 10-byte text is
    // rearranged the same way.
    if (stored.size() != 10) return QString::fromUtf8(stored);
    return QString::fromUtf8(stored.mid(8, 2) + '/' + stored.mid(5, 2) + '/' + stored.mid(0, 4));
}

// The word of a damaged stored number, and the form of "finite" that goes with it.
struct ValueWords {
    QString noun, finite;
};
ValueWords wordsFor(StoredValue what) {
    switch (what) {
    case StoredValue::vatRate: return {QStringLiteral("συντελεστής ΦΠΑ"), QStringLiteral("πεπερασμένος")};
    case StoredValue::coefficient: return {QStringLiteral("συντελεστής ΜΣΚΚ"), QStringLiteral("πεπερασμένος")};
    case StoredValue::amount: break;
    }
    return {QStringLiteral("ποσό"), QStringLiteral("πεπερασμένο")};
}

// The fault picks the phrase, and `what` picks the noun, so a damaged FPAValue is named as the VAT
// rate rather than as an amount.
QString whatIsWrong(const DamagedRow& r) {
    const ValueWords value = wordsFor(r.what);
    switch (r.fault) {
    case RowFault::noDate: return QStringLiteral("χωρίς ημερομηνία");
    // A damaged file may hold any text: the first characters say enough.
    case RowFault::badDate: return QStringLiteral("μη έγκυρη ημερομηνία «%1»").arg(shortenedText(r.value, kShown));
    case RowFault::outOfYear: return QStringLiteral("ημερομηνία %1 εκτός της χρήσης").arg(shownDamagedDate(r.value));
    case RowFault::noDocument: return QStringLiteral("γραμμές χωρίς παραστατικό");
    case RowFault::noDocumentKey: return QStringLiteral("γραμμή χωρίς κλειδί παραστατικού");
    case RowFault::noLineNumber: return QStringLiteral("γραμμή χωρίς αριθμό γραμμής");
    case RowFault::textAmount: return QStringLiteral("%1 που δεν είναι αριθμός («%2»)").arg(value.noun, shortenedText(r.value, kShown));
    case RowFault::infiniteAmount:
        return QStringLiteral("%1 που δεν είναι %2 (%3)").arg(value.noun, value.finite, QString::fromUtf8(r.value));
    case RowFault::noAmount: return QStringLiteral("%1 που λείπει").arg(value.noun);
    case RowFault::badLineNumber: return QStringLiteral("αριθμός γραμμής που δεν είναι ακέραιος («%1»)").arg(shortenedText(r.value, kShown));
    case RowFault::beyondLimit: {
        // For this fault value holds the number's digits (see beyond), read back as a number; the
        // trailing period is dropped because the phrase sits inside a sentence.
        QString beyond = beyondAmountLimit(r.value.toDouble());
        if (beyond.endsWith(u'.')) beyond.chop(1);
        return QStringLiteral("%1 %2").arg(value.noun, beyond);
    }
    case RowFault::badDocumentKey:
        return QStringLiteral("κλειδί παραστατικού που δεν είναι ακέραιος («%1»)").arg(shortenedText(r.value, kShown));
    }
    // Reached for no listed fault; it gives an empty text.
    return {};
}

// A line's amount fault names the line by its number.
bool ofLine(const DamagedRow& r) { return !r.ofDocument && amountFault(r.fault); }

// What a fault of a stored number keeps of the value: the first bytes of a text, cut between
// two characters (the message shows fewer).
QByteArray keptText(QByteArrayView text) {
    // Keeps at most 256 bytes; when byte 256 is a UTF-8 continuation byte (10xxxxxx), the cut
    // moves back to where that character starts, so a two-byte Greek letter at 255..256 is dropped
    // whole.
    constexpr qsizetype kKept = 256;
    qsizetype n = text.size();
    if (n > kKept) {
        n = kKept;
        while (n > 0 && (uchar(text[n]) & 0xC0) == 0x80) --n;
    }
    return text.first(n).toByteArray();
}

// A text that reads whole as a finite number (an integer where `whole`), blanks around it allowed;
// the number read in value.
bool textIsNumber(QByteArrayView text, bool whole, double& value) {
    // Blanks are trimmed first because std::from_chars accepts neither leading blanks nor a
    // leading '+', so "+5" is still no number.
    text = text.trimmed();
    if (text.isEmpty()) return false;
    const char* end = text.data() + text.size();
    if (whole) {
        long long n = 0;
        const auto [at, ec] = std::from_chars(text.data(), end, n);
        // value is set even when the parse fails; callers use it only on true. "12.0" fails here,
        // because at stops at the '.', and an overflowing integer fails through ec.
        value = double(n);
        return ec == std::errc() && at == end;
    }
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan", and isfinite turns them away as no number.
    return ec == std::errc() && at == end && std::isfinite(value);
}

// What a fault of a line means for its document: the whole document left out, or the line taken
// off none (its document cannot be told); empty for any other.
QString forTheDocument(const DamagedRow& r) {
    // When both flags are set, only the leaving-out is named.
    if (r.leavesDocument) return QStringLiteral(" (δεν περιλαμβάνεται όλο το παραστατικό)");
    if (r.notTakenOff) return QStringLiteral(" (δεν αφαιρείται από το παραστατικό της, που δεν μπορεί να βρεθεί)");
    return {};
}

// An amount (a number as read) beyond the largest the store accepts: its digits in shown.
bool beyond(double v, QByteArray& shown) {
    if (withinAmountLimit(v)) return false;
    // 17 significant digits let the exact double be read back by whatIsWrong.
    shown = QByteArray::number(v, 'g', 17);
    return true;
}

}  // namespace

// Matched without regard to case; every other column counts as an amount.
StoredValue storedValueOf(QStringView column) {
    if (column.compare(u"FPAValue", Qt::CaseInsensitive) == 0) return StoredValue::vatRate;
    if (column.compare(u"MSKK", Qt::CaseInsensitive) == 0) return StoredValue::coefficient;
    return StoredValue::amount;
}

bool amountFault(RowFault fault) {
    return fault == RowFault::textAmount || fault == RowFault::infiniteAmount || fault == RowFault::noAmount || fault == RowFault::beyondLimit;
}

bool dateOfDocumentFault(RowFault fault) {
    return fault == RowFault::noDate || fault == RowFault::badDate || fault == RowFault::outOfYear;
}

QString damageReason(const DamagedRow& row) {
    // Only a line's amount faults get the "line N:" prefix; the other faults name what they are
    // about in their own phrase.
    const QString what = ofLine(row) ? QStringLiteral("γραμμή %1: %2").arg(row.line).arg(whatIsWrong(row)) : whatIsWrong(row);
    return what + forTheDocument(row);
}

namespace {

// A stored number as the test sees it: its stored kind and, for that kind, its value.
struct StoredNumber {
    Row::Kind kind = Row::Kind::null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text;  // a text's UTF-8 bytes
};

// The rules: an integer fails only as a limited amount; a real where `whole` is always
// badLineNumber, even 3.0; a non-finite amount is infiniteAmount with "NaN", "+inf" or "-inf"
// shown; text and blob fail as not a number; null is missing.
std::optional<RowFault> numberFault(const StoredNumber& n, bool whole, QByteArray& shown, bool limit) {
    switch (n.kind) {
    case Row::Kind::integer:
        if (!whole && limit && !withinAmountLimit(double(n.integer))) {
            shown = QByteArray::number(n.integer);
            return RowFault::beyondLimit;
        }
        return std::nullopt;
    case Row::Kind::real: {
        const double v = n.real;
        // A finite real as an amount is sound unless it is limited and beyond the limit.
        if (std::isfinite(v) && !whole) return limit && beyond(v, shown) ? std::optional(RowFault::beyondLimit) : std::nullopt;
        // Reached for a non-finite value, or for any real where a whole number is asked for.
        shown = std::isnan(v) ? QByteArray("NaN") : std::isinf(v) ? QByteArray(v > 0 ? "+inf" : "-inf") : QByteArray::number(v, 'g', 17);
        return whole ? RowFault::badLineNumber : RowFault::infiniteAmount;
    }
    case Row::Kind::text: {
        double v = 0;
        if (textIsNumber(n.text, whole, v)) {
            // A text that reads as a whole number is sound without any limit test.
            if (whole || !limit || !beyond(v, shown)) return std::nullopt;
            return RowFault::beyondLimit;
        }
        shown = keptText(n.text);
        return whole ? RowFault::badLineNumber : RowFault::textAmount;
    }
    case Row::Kind::blob:
        shown = "BLOB";
        return whole ? RowFault::badLineNumber : RowFault::textAmount;
    case Row::Kind::null: return whole ? RowFault::noLineNumber : RowFault::noAmount;
    }
    return std::nullopt;
}

}  // namespace

// Reads only the accessor that the stored kind calls for; the text view points into the row.
std::optional<RowFault> storedNumberFault(const Row& r, int i, bool whole, QByteArray& shown, bool limit) {
    StoredNumber n;
    n.kind = r.kind(i);
    switch (n.kind) {
    case Row::Kind::integer: n.integer = r.integer(i); break;
    case Row::Kind::real: n.real = r.number(i); break;
    case Row::Kind::text: n.text = r.utf8(i); break;
    case Row::Kind::blob:
    case Row::Kind::null: break;
    }
    return numberFault(n, whole, shown, limit);
}

std::optional<RowFault> storedNumberFault(const QVariant& v, bool whole, QByteArray& shown, bool limit) {
    StoredNumber n;
    QByteArray utf8;
    // The QVariant type, not its nullness, decides first: any QString goes to the text case, and
    // only other types fall to default, where invalid or null reads as null and anything else as a
    // blob.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        n.kind = Row::Kind::integer;
        n.integer = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        n.kind = Row::Kind::real;
        n.real = v.toDouble();
        break;
    case QMetaType::QString:
        n.kind = Row::Kind::text;
        // The local utf8 owns the bytes that n.text views, and it lives until numberFault returns.
        utf8 = v.toString().toUtf8();
        n.text = utf8;
        break;
    case QMetaType::QByteArray: n.kind = Row::Kind::blob; break;
    default: n.kind = v.isValid() && !v.isNull() ? Row::Kind::blob : Row::Kind::null; break;
    }
    return numberFault(n, whole, shown, limit);
}

bool dateFault(QByteArrayView d, QByteArrayView from, QByteArrayView to, RowFault& fault) {
    // An empty or all-blank date is missing rather than malformed.
    if (d.isEmpty() || QByteArrayView(d).trimmed().isEmpty()) {
        fault = RowFault::noDate;
        return true;
    }
    // February holds 29 here; the day test cuts it to 28 in a common year: "2023/02/29" is badDate
    // and "2024/02/29" is sound.
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool shaped = d.size() == 10 && d[4] == '/' && d[7] == '/' && digitsAt(d, 0, 4) && digitsAt(d, 5, 2) && digitsAt(d, 8, 2);
    if (shaped) {
        const int year = numberAt(d, 0, 4), month = numberAt(d, 5, 2), day = numberAt(d, 8, 2);
        // Gregorian rule: 1900 is not a leap year, 2000 is.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const bool sound = year > 0 && month >= 1 && month <= 12 && day >= 1 &&
                           day <= (month == 2 && !leap ? 28 : days[month - 1]);
        if (sound) {
            // Fixed-width, zero-padded days sort as bytes in date order: with from "2024/01/01",
            // "2023/12/31" is outOfYear.
            if ((!from.isEmpty() && d < from) || (!to.isEmpty() && d > to)) {
                fault = RowFault::outOfYear;
                return true;
            }
            return false;
        }
    }
    // Any other shape, such as "2024-01-01" or year 0000, is badDate.
    fault = RowFault::badDate;
    return true;
}

QString RowDamage::message(Database& db, int shown) const {
    // With nothing noted the message is empty, and showDamage then shows nothing.
    if (m_rows.empty()) return {};
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    QStringList lines;
    lines << QStringLiteral("Βρέθηκαν εγγραφές με σφάλμα, που δεν περιλαμβάνονται στον υπολογισμό:");
    // By key and line, whichever walk or search met them first.
    std::vector<DamagedRow> rows = m_rows;
    std::stable_sort(rows.begin(), rows.end(), [](const DamagedRow& a, const DamagedRow& b) {
        return a.key != b.key ? a.key < b.key : a.line < b.line;
    });
    int n = 0;
    for (const DamagedRow& r : rows) {
        // Breaks after `shown` rows; with shown = 0 none are listed, only the count.
        if (n++ == shown) break;
        QString text;
        switch (r.fault) {
        case RowFault::noDocument:
            text = QStringLiteral("Κλειδί παραστατικού %1: %2").arg(r.key).arg(whatIsWrong(r));
            break;
        case RowFault::noDocumentKey:
        case RowFault::badDocumentKey:
            text = QStringLiteral("Γραμμή %1: %2").arg(r.line).arg(whatIsWrong(r)) + forTheDocument(r);
            break;
        default: {
            QString document;
            // One query per listed row; a key with no Parastat row leaves document empty, so the
            // line reads «» with the key.
            db.forEach(QStringLiteral("SELECT ParCatType, ParNbr, ParNbrPart2 FROM %1 WHERE AA = ?").arg(parastat), {r.key},
                       [&](const Row& p) {
                           // Type, a space, then number and second part joined with no separator,
                           // each trimmed.
                           document = (p.text(0).trimmed() + QLatin1Char(' ') + p.text(1).trimmed() + p.text(2).trimmed()).trimmed();
                           return false;
                       });
            text = QStringLiteral("Παραστατικό «%1» (κλειδί %2)").arg(document).arg(r.key);
            if (ofLine(r)) text += QStringLiteral(", γραμμή %1").arg(r.line);
            text += QStringLiteral(": ") + whatIsWrong(r);
            text += forTheDocument(r);
        }
        }
        lines << text;
    }
    // The rest is counted from m_rows: 14 rows with shown = 10 add one line for the other 4.
    if (m_rows.size() > size_t(shown)) lines << QStringLiteral("και άλλα %1").arg(m_rows.size() - size_t(shown));
    return lines.join(QLatin1Char('\n'));
}

FiscalYearDates fiscalYearDates(Database& db, qint64 year) {
    FiscalYearDates dates;
    // A year of 0 or below, or no company scope, returns both days empty.
    if (year <= 0 || !db.scopeAvailable(Scope::Company)) return dates;
    db.forEach(QStringLiteral("SELECT StartDate, EndDate FROM %1 WHERE AA = ?").arg(db.qualified(Scope::Company, QStringLiteral("Xrisi"))),
               {year}, [&](const Row& r) {
                   RowFault fault;
                   const QByteArrayView from = r.utf8(0), to = r.utf8(1);
                   // Both days must be sound with no bounds, and from must not come after to;
                   // otherwise both stay empty.
                   if (!dateFault(from, {}, {}, fault) && !dateFault(to, {}, {}, fault) && from <= to) {
                       dates.from = from.toByteArray();
                       dates.to = to.toByteArray();
                   }
                   return false;
               });
    return dates;
}

}  // namespace vlt
