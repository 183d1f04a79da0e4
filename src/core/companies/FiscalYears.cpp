#include "core/companies/FiscalYears.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <utility>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "platform/ShortText.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

// ---- dates ----

struct DayParts {
    QString day, month, year;
};

// The day, month and year parts of a typed date, without blanks and mask placeholders.
std::optional<DayParts> partsOf(const QString& shown) {
    const QStringList p = shown.split(u'/');
    if (p.size() != 3) return std::nullopt;
    auto clean = [](QString s) {
        s.remove(u' ');
        s.remove(u'_');
        return s;
    };
    return DayParts{clean(p[0]), clean(p[1]), clean(p[2])};
}

QDate dateOfShown(const QString& shown) {
    const QString n = NormaliseDate(shown);
    if (n.isEmpty()) return {};
    return QDate(n.mid(6, 4).toInt(), n.mid(3, 2).toInt(), n.left(2).toInt());
}

QString shownOf(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QString keyOf(int y, int m, int d) {
    return QStringLiteral("%1/%2/%3").arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
}

int yearOfKey(const QString& key) { return key.left(4).toInt(); }
int monthOfKey(const QString& key) { return key.mid(5, 2).toInt(); }

// ---- tables ----

QString tableName(TdmTables& dm, const char* table) {
    return dm.db().qualified(Scope::Company, QString::fromLatin1(table));
}

void insertPeriods(TdmTables& dm, int xrisiCode, const QList<PeriodRec>& periods) {
    const QString sql = QStringLiteral(
                            "INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                            "VALUES (?, ?, ?, ?, ?, ?)")
                            .arg(tableName(dm, "XrisiPrd"));
    int number = 0;
    for (const PeriodRec& p : periods)
        dm.db().exec(sql, {xrisiCode, ++number, p.StartDate, p.EndDate, p.StartDateForShow, p.EndDateForShow});
}

void writePeriods(TdmTables& dm, int xrisiCode, const QList<PeriodRec>& periods) {
    dm.db().exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ?").arg(tableName(dm, "XrisiPrd")), {xrisiCode});
    insertPeriods(dm, xrisiCode, periods);
}

void writeMonths(TdmTables& dm, int xrisiCode, const QString& startKey, const QString& endKey) {
    Database& db = dm.db();
    const QString table = tableName(dm, "XrisiMon");
    db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ?").arg(table), {xrisiCode});
    const QString sql = QStringLiteral(
                            "INSERT INTO %1 (XrisiCode, Etos, Minas, StartDate, EndDate, StartDateForShow, "
                            "EndDateForShow, IsPrinted, IsPrintedForShow) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(table);
    for (const MonthRec& m : MonthRows(startKey, endKey))
        db.exec(sql, {xrisiCode, m.Etos, m.Minas, m.StartDate, m.EndDate, m.StartDateForShow, m.EndDateForShow, false,
                      QStringLiteral("ΟΧΙ")});
}

// The columns of an XrisiRow, in its order.
const char* const kXrisiColumns = "AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow, Prorata";

XrisiRow xrisiOf(const QVariantList& r) {
    // The pro-rata through the one test of a stored number: never 0 or a text's first digits.
    const StoredAmount prorata = storedAmount(r.at(6));
    XrisiRow x{r.at(0).toInt(),    r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
               r.at(4).toString(), r.at(5).toString(), prorata.value};
    if (!prorata.sound()) x.ProrataUnread = prorata;
    return x;
}

// The first stored F2 or F3 return among the periods from..to of a fiscal year: the form ("F2"
// is looked at first) and the period, in period order.
struct StoredReturn {
    QString form;
    int period = 0;
};
std::optional<StoredReturn> storedReturn(TdmTables& dm, int xrisiCode, int from, int to) {
    std::optional<StoredReturn> found;
    for (const char* form : {"F2", "F3"}) {
        const QVariant p = dm.db().scalar(
            QStringLiteral("SELECT MIN(Period) FROM %1 WHERE XrisiCode = ? AND Period >= ? AND Period <= ?")
                .arg(tableName(dm, form)),
            {xrisiCode, from, to});
        if (p.isNull()) continue;
        if (!found || p.toInt() < found->period) found = StoredReturn{QString::fromLatin1(form), p.toInt()};
    }
    return found;
}

// "Φ2" / "Φ3" for the messages.
QString formName(const QString& form) { return form == QLatin1String("F3") ? QStringLiteral("Φ3") : QStringLiteral("Φ2"); }

// The code the next fiscal year will get: the table's counter never hands out a code twice, also
// after the last fiscal year has been deleted.
int nextXrisiCode(TdmTables& dm) {
    Database& db = dm.db();
    const int maxAA = db.scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(tableName(dm, "Xrisi"))).toInt();
    const int used = int(db.counterHighWater(Scope::Company, QStringLiteral("Xrisi")));
    return qMax(maxAA, used) + 1;
}

// The year folder with the fiscal year's tables; existing tables and rows are kept.
void makeYearFolder(TdmTables& dm, const QString& afm, int code) {
    const QString relative = QStringLiteral("Data/%1/%2").arg(afm).arg(code);
    const QString absolute = dm.db().yearFolder(afm, code);
    if (!QDir().mkpath(absolute))
        throw DbError(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του φακέλου της χρήσης %1.").arg(relative));
    dm.CreateXrisiFiles(relative);
}

struct BranchCopy {
    QVariantList row;  // AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, KatFpaCode, BookType
    QVariantList params;  // PaperSize, PrintLogType, PrintFPAType, PrinterType
};

QVariantList defaultParams() { return {1, 1, 1, 2}; }

QVariantList paramsOf(TdmTables& dm, int xrisiCode, int ypokCode) {
    const auto rows = dm.db().select(
        QStringLiteral("SELECT PaperSize, PrintLogType, PrintFPAType, PrinterType FROM %1 "
                       "WHERE XrisiCode = ? AND YpokCode = ?")
            .arg(tableName(dm, "Params")),
        {xrisiCode, ypokCode});
    return rows.isEmpty() ? defaultParams() : rows.first();
}

void insertParams(TdmTables& dm, int xrisiCode, int ypokCode, const QVariantList& values) {
    dm.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, PaperSize, PrintLogType, PrintFPAType, "
                                "PrinterType) VALUES (?, ?, ?, ?, ?, ?)")
                     .arg(tableName(dm, "Params")),
                 QVariantList{xrisiCode, ypokCode} + values);
}

void insertOristiks(TdmTables& dm, int xrisiCode, int ypokCode) {
    dm.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode) VALUES (?, ?)").arg(tableName(dm, "Oristiks")),
                 {xrisiCode, ypokCode});
}

// The rows of a new fiscal year besides its own Xrisi row.
void writeNewYearRows(TdmTables& dm, int code) {
    Database& db = dm.db();
    // The previous fiscal year is the last one before this.
    const int previous =
        db.scalar(QStringLiteral("SELECT MAX(AA) FROM %1 WHERE AA < ?").arg(tableName(dm, "Xrisi")), {code}).toInt();
    QList<BranchCopy> branches;
    if (previous > 0) {
        const auto rows = db.select(QStringLiteral("SELECT AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, KatFpaCode, "
                                                   "BookType FROM %1 WHERE XrisiCode = ? ORDER BY AA")
                                        .arg(tableName(dm, "Ypokat")),
                                    {previous});
        for (const QVariantList& r : rows) branches.push_back({r, paramsOf(dm, previous, r.at(0).toInt())});
    }
    insertParams(dm, code, 0, previous > 0 ? paramsOf(dm, previous, 0) : defaultParams());
    const QString ypokat = QStringLiteral("INSERT INTO %1 (XrisiCode, AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, "
                                          "KatFpaCode, BookType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(tableName(dm, "Ypokat"));
    for (const BranchCopy& b : branches) {
        db.exec(ypokat, QVariantList{code} + b.row);
        insertParams(dm, code, b.row.at(0).toInt(), b.params);
    }
    insertOristiks(dm, code, 0);
    for (const BranchCopy& b : branches) insertOristiks(dm, code, b.row.at(0).toInt());
}

// Dividing a period changes it and renumbers every later one: none of them may hold a stored return.
QString splitReturnRefusal(TdmTables& dm, int xrisiCode, const PeriodList& list, int period) {
    const auto r = storedReturn(dm, xrisiCode, period, list.count());
    if (!r) return {};
    return r->period == period ? yearmsg::splitStoredReturn(r->form) : yearmsg::splitAffectsReturn(r->form, r->period);
}

}  // namespace

// ---- date helpers ----

bool IsDateComplete(const QString& shown) {
    const auto p = partsOf(shown);
    return p && !p->day.isEmpty() && !p->month.isEmpty() && p->year.size() == 4;
}

// Read as every date field reads what was typed.
QString NormaliseDate(const QString& shown) { return readTypedDate(shown); }

QString DateKeyOf(const QString& shown) { return FlipDateOrder(NormaliseDate(shown)); }

QString NextDay(const QString& shown) {
    const QDate d = dateOfShown(shown);
    return d.isValid() ? shownOf(d.addDays(1)) : QString();
}

QString PreviousDay(const QString& shown) {
    const QDate d = dateOfShown(shown);
    return d.isValid() ? shownOf(d.addDays(-1)) : QString();
}

// ---- periods ----

PeriodRec PeriodRec::fromShown(const QString& start, const QString& end) {
    return {FlipDateOrder(start), FlipDateOrder(end), start, end};
}

PeriodRec PeriodRec::fromKeys(const QString& start, const QString& end) {
    return {start, end, FlipDateOrder(start), FlipDateOrder(end)};
}

bool PeriodList::add(const PeriodRec& period) {
    if (count() >= kMaxPeriods) return false;
    m_items.append(period);
    return true;
}

QString PeriodLimitKey(const QString& stored) {
    // The field shows a stored date turned round and any other text as it stands.
    const QString shown = storedDateShown(stored);
    return isShownDateForm(shown) ? shownDateStored(shown) : QString();
}

namespace {

// A limit a date is reckoned from, as the period's window shows it (PeriodLimitKey), when it is a
// day the fields read; empty otherwise.
QString reckonedLimit(const QString& stored) {
    const QString key = PeriodLimitKey(stored);
    return isReadableStoredDate(key) ? key : QString();
}

// One limit of a period being divided: the period's own, as its window shows it, and the date
// the window handed back for it.
struct DividedLimit {
    QString stored, storedShown;  // the period's own limit in both its stored forms
    QString own;                  // ... as its window shows it (PeriodLimitKey); empty: no date
    QString given;                // handed back: the own limit as shown, or a date typed
    QString typed;                // the date typed, "yyyy/mm/dd"; empty when the own limit is kept

    DividedLimit(const QString& stored_, const QString& storedShown_, const QString& given_)
        : stored(stored_), storedShown(storedShown_), own(PeriodLimitKey(stored_)), given(given_) {
        const bool ownGiven = given == storedDateShown(stored) || (!own.isEmpty() && shownDateStored(given) == own);
        if (!ownGiven) typed = shownDateStored(given);
    }
    bool kept() const { return typed.isEmpty(); }
    // Handed back as no date of its own: neither the own limit nor a date the fields read.
    bool unreadable() const { return given.trimmed().isEmpty() || (!kept() && !isReadableStoredDate(typed)); }
    // The date that bounds the other limit: the one typed, or the own one; empty: none.
    QString bound() const { return kept() ? own : typed; }
    // Whether a part beside the divided days keeps the own limit: a date typed within a limit
    // that is a date; typed over a limit that is none, it takes its place.
    bool leavesPart() const { return !kept() && !own.isEmpty(); }
    // The limit the middle part gets, in both forms: the own one kept (written anew in both forms
    // when the fields read it, else as stored), or the date typed.
    std::pair<QString, QString> written() const {
        if (!kept()) return {typed, FlipDateOrder(typed)};
        return keptForms(stored, storedShown);
    }
    // A limit kept, in both forms.
    static std::pair<QString, QString> keptForms(const QString& date, const QString& dateShown) {
        const QString key = PeriodLimitKey(date);
        const QString written = isReadableStoredDate(key) ? key : date;
        return {written, shownFormToWrite(written, date, dateShown)};
    }
};

}  // namespace

PeriodList::SplitResult PeriodList::split(int index, const QString& startShown, const QString& endShown) {
    if (index < 0 || index >= count()) return SplitResult::Invalid;
    const PeriodRec whole = m_items.at(index);
    const DividedLimit s(whole.StartDate, whole.StartDateForShow, startShown);
    const DividedLimit e(whole.EndDate, whole.EndDateForShow, endShown);
    if (s.unreadable() || e.unreadable()) return SplitResult::Invalid;
    if (s.kept() && e.kept()) return SplitResult::Unchanged;
    // S <= s <= e <= E, each where both sides are dates.
    const auto after = [](const QString& a, const QString& b) { return !a.isEmpty() && !b.isEmpty() && a > b; };
    if (after(s.own, s.typed) || after(s.bound(), e.bound()) || after(e.typed, e.own)) return SplitResult::Invalid;
    // The days next to a date typed are dates of their own, reckoned on its shown form.
    QList<PeriodRec> parts;
    if (s.leavesPart()) {
        const QString before = PreviousDay(startShown);
        const auto [date, shown] = DividedLimit::keptForms(whole.StartDate, whole.StartDateForShow);
        parts << PeriodRec{date, FlipDateOrder(before), shown, before};
    }
    const auto [startDate, startForShow] = s.written();
    const auto [endDate, endForShow] = e.written();
    parts << PeriodRec{startDate, endDate, startForShow, endForShow};
    if (e.leavesPart()) {
        const QString next = NextDay(endShown);
        const auto [date, shown] = DividedLimit::keptForms(whole.EndDate, whole.EndDateForShow);
        parts << PeriodRec{FlipDateOrder(next), date, next, shown};
    }
    if (count() + parts.size() - 1 > kMaxPeriods) return SplitResult::TooMany;
    m_items.removeAt(index);
    for (int i = 0; i < parts.size(); ++i) m_items.insert(index + i, parts.at(i));
    return SplitResult::Split;
}

PeriodList::RemoveResult PeriodList::remove(int index, const QString& xrisiStart) {
    if (index < 0 || index >= count()) return RemoveResult::Invalid;
    QList<PeriodRec> items = m_items;
    items.removeAt(index);
    if (!items.isEmpty() && index == 0) {
        const QString start = reckonedLimit(xrisiStart);
        if (start.isEmpty()) return RemoveResult::NoDateToReckon;
        items[0].StartDate = start;
        items[0].StartDateForShow = FlipDateOrder(start);
    } else if (index > 0 && index < items.size()) {
        const QString next = reckonedLimit(items.at(index).StartDate);
        if (next.isEmpty()) return RemoveResult::NoDateToReckon;
        PeriodRec& before = items[index - 1];
        before.EndDateForShow = PreviousDay(FlipDateOrder(next));
        before.EndDate = FlipDateOrder(before.EndDateForShow);
    }
    m_items = items;
    return RemoveResult::Removed;
}

void FillPeriodList(TdmTables& dm, int xrisiCode, PeriodList& list) {
    list.clear();
    const auto rows =
        dm.db().select(QStringLiteral("SELECT StartDate, EndDate, StartDateForShow, EndDateForShow FROM %1 "
                                      "WHERE XrisiCode = ? ORDER BY Period")
                           .arg(tableName(dm, "XrisiPrd")),
                       {xrisiCode});
    for (const QVariantList& r : rows) {
        // A list that reached its limit takes no more rows; the table never holds more.
        if (!list.add({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()})) break;
    }
}

void RewritePeriods(TdmTables& dm, int xrisiCode, const PeriodList& list) {
    Transaction tr(dm.db());
    writePeriods(dm, xrisiCode, list.items());
    tr.commit();
}

QList<PeriodRec> QuarterlyPeriods(const QString& startKey, const QString& endKey) {
    QList<PeriodRec> periods;
    if (startKey.isEmpty() || endKey.isEmpty() || endKey < startKey) return periods;
    struct Quarter {
        QString start, end;
    };
    QList<Quarter> quarters;
    for (int y = yearOfKey(startKey); y <= yearOfKey(endKey) && quarters.size() < kMaxQuarters; ++y) {
        static const int kEndDay[4] = {31, 30, 30, 31};
        for (int q = 0; q < 4 && quarters.size() < kMaxQuarters; ++q)
            quarters.push_back({keyOf(y, 3 * q + 1, 1), keyOf(y, 3 * q + 3, kEndDay[q])});
    }
    int first = 0;
    while (first < quarters.size() && !(quarters[first].start <= startKey && startKey <= quarters[first].end)) ++first;
    if (first == quarters.size()) return periods;
    if (endKey <= quarters[first].end) {
        periods << PeriodRec::fromKeys(startKey, endKey);
        return periods;
    }
    periods << PeriodRec::fromKeys(startKey, quarters[first].end);
    for (int q = first + 1; q < quarters.size(); ++q) {
        if (endKey > quarters[q].end) {
            periods << PeriodRec::fromKeys(quarters[q].start, quarters[q].end);
        } else {
            periods << PeriodRec::fromKeys(quarters[q].start, endKey);
            break;
        }
    }
    return periods;
}

int PeriodCount(TdmTables& dm, int xrisiCode) {
    return dm.db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ?").arg(tableName(dm, "XrisiPrd")), {xrisiCode})
        .toInt();
}

bool QuarterlySplit(TdmTables& dm, int xrisiCode) {
    Transaction tr(dm.db());
    if (PeriodCount(dm, xrisiCode) > 0) return false;
    const auto row = ReadXrisi(dm, xrisiCode);
    if (!row) return false;
    insertPeriods(dm, xrisiCode, QuarterlyPeriods(row->StartDate, row->EndDate));
    tr.commit();
    return true;
}

// ---- months ----

QList<MonthRec> MonthRows(const QString& startKey, const QString& endKey) {
    QList<MonthRec> months;
    if (startKey.isEmpty() || endKey.isEmpty() || endKey < startKey) return months;
    const int y1 = yearOfKey(startKey), y2 = yearOfKey(endKey);
    for (int y = y1; y <= y2; ++y) {
        const int from = y == y1 ? monthOfKey(startKey) : 1;
        const int to = y == y2 ? monthOfKey(endKey) : 12;
        for (int m = from; m <= to; ++m) {
            MonthRec r;
            r.Etos = y;
            r.Minas = m;
            r.StartDate = keyOf(y, m, 1);
            r.EndDate = (y == y2 && m == to) ? endKey : keyOf(y, m, QDate(y, m, 1).daysInMonth());
            r.StartDateForShow = FlipDateOrder(r.StartDate);
            r.EndDateForShow = FlipDateOrder(r.EndDate);
            months << r;
        }
    }
    return months;
}

// ---- fiscal years ----

std::optional<XrisiRow> ReadXrisi(TdmTables& dm, int xrisiCode) {
    const auto rows = dm.db().select(
        QStringLiteral("SELECT %1 FROM %2 WHERE AA = ?").arg(QLatin1String(kXrisiColumns), tableName(dm, "Xrisi")),
        {xrisiCode});
    if (rows.isEmpty()) return std::nullopt;
    return xrisiOf(rows.first());
}

QList<XrisiRow> ReadXrisiRows(TdmTables& dm) {
    QList<XrisiRow> years;
    for (const QVariantList& r : dm.db().select(
             QStringLiteral("SELECT %1 FROM %2 ORDER BY AA").arg(QLatin1String(kXrisiColumns), tableName(dm, "Xrisi"))))
        years << xrisiOf(r);
    return years;
}

QList<int> XrisiCodes(TdmTables& dm) {
    QList<int> codes;
    for (const QVariantList& r : dm.db().select(QStringLiteral("SELECT AA FROM %1 ORDER BY AA").arg(tableName(dm, "Xrisi"))))
        codes << r.at(0).toInt();
    return codes;
}

QString LatestXrisiEnd(const QString& startKey) {
    // The quarter list runs from the first quarter of the start year; its tenth quarter is the
    // second quarter two years later.
    static_assert(kMaxQuarters == 10, "the last quarter of the list ends on June 30");
    return keyOf(yearOfKey(startKey) + 2, 6, 30);
}

QString XrisiSaveRefusal(const XrisiInput& in) {
    if (in.Descr.isEmpty()) return yearmsg::noDescr();
    if (in.StartDateKey.isEmpty()) return yearmsg::noStart();
    if (in.EndDateKey.isEmpty()) return yearmsg::noEnd();
    if (in.EndDateKey < in.StartDateKey) return yearmsg::endBeforeStart();
    if (in.EndDateKey > LatestXrisiEnd(in.StartDateKey)) return yearmsg::tooLong(LatestXrisiEnd(in.StartDateKey));
    return {};
}

int SaveXrisi(TdmTables& dm, const QString& afm, const XrisiInput& in) {
    Database& db = dm.db();
    const QString xrisi = tableName(dm, "Xrisi");
    const QVariantList values = {in.Descr.left(50), in.StartDateKey, in.EndDateKey, FlipDateOrder(in.StartDateKey),
                                 FlipDateOrder(in.EndDateKey), in.Prorata};
    if (in.EditedXrisiCode > 0) {
        // A pro-rata kept as stored stays as the row holds it.
        const bool keepProrata = in.ProrataUnread.has_value();
        Transaction tr(db);
        const int changed = db.execCount(QStringLiteral("UPDATE %1 SET Descr = ?, StartDate = ?, EndDate = ?, "
                                                        "StartDateForShow = ?, EndDateForShow = ?%2 WHERE AA = ?")
                                             .arg(xrisi, keepProrata ? QString() : QStringLiteral(", Prorata = ?")),
                                         (keepProrata ? values.mid(0, values.size() - 1) : values) +
                                             QVariantList{in.EditedXrisiCode});
        if (changed == 0) throw DbError(QStringLiteral("Η χρήση δεν υπάρχει πια. Η αποθήκευση ακυρώνεται"));
        writeMonths(dm, in.EditedXrisiCode, in.StartDateKey, in.EndDateKey);
        QuarterlySplit(dm, in.EditedXrisiCode);
        tr.commit();
        return in.EditedXrisiCode;
    }
    // The folder is made before the transaction (its tables cannot be created inside one) under
    // the code the row will get; the row is written only when that code is still the next one,
    // else another station took it meanwhile and the next code is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int code = nextXrisiCode(dm);
        makeYearFolder(dm, afm, code);
        Transaction tr(db);
        if (nextXrisiCode(dm) != code) continue;
        db.exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow, "
                               "Prorata) VALUES (?, ?, ?, ?, ?, ?, ?)")
                    .arg(xrisi),
                QVariantList{code} + values);
        writeNewYearRows(dm, code);
        writeMonths(dm, code, in.StartDateKey, in.EndDateKey);
        QuarterlySplit(dm, code);
        tr.commit();
        return code;
    }
    throw DbError(dbmsg::busy());
}

QString XrisiDeleteRefusal(TdmTables& dm, int xrisiCode) {
    return PeriodCount(dm, xrisiCode) > 0 ? yearmsg::hasPeriods() : QString();
}

QString XrisiDeleteQuestion(const QString& descr) {
    return QStringLiteral("Πρόκειται να διαγράψετε τη χρήση") + u' ' + u'"' + descr + u'"' +
           QStringLiteral(". Θέλετε να γίνει η διαγραφή;");
}

void DeleteXrisi(TdmTables& dm, int xrisiCode) {
    Database& db = dm.db();
    Transaction tr(db);
    for (const char* table : {"Ypokat", "XrisiMon", "PagAposv", "Oristiks"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ?").arg(tableName(dm, table)), {xrisiCode});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(tableName(dm, "Xrisi")), {xrisiCode});
    tr.commit();
}

// ---- period operations ----

QString NewPeriodStart(const PeriodList& list, const QString& xrisiStart) {
    if (list.isEmpty()) return reckonedLimit(xrisiStart);
    const QString lastEnd = reckonedLimit(list.last().EndDate);
    return lastEnd.isEmpty() ? QString() : FlipDateOrder(NextDay(FlipDateOrder(lastEnd)));
}

QString PeriodAddRefusal(const PeriodList& list, const QString& xrisiStart, const QString& xrisiEnd) {
    // Compared as the windows show them; a limit that is no date reaches nothing.
    const QString end = PeriodLimitKey(xrisiEnd);
    const QString lastEnd = list.isEmpty() ? QString() : PeriodLimitKey(list.last().EndDate);
    if (!lastEnd.isEmpty() && !end.isEmpty() && lastEnd >= end) return yearmsg::lastPeriodReachesEnd();
    if (list.count() >= kMaxPeriods) return yearmsg::periodsFull();
    // The new period starts the day after the last one ends (or on the year's start) and ends by
    // the year's end: both must be days to reckon with.
    if (NewPeriodStart(list, xrisiStart).isEmpty())
        return list.isEmpty() ? yearmsg::xrisiStartNoDate(xrisiStart) : yearmsg::lastPeriodEndNoDate(list.last().EndDate);
    if (reckonedLimit(xrisiEnd).isEmpty()) return yearmsg::xrisiEndNoDate(xrisiEnd);
    return {};
}

QString AddPeriod(TdmTables& dm, int xrisiCode, PeriodList& list, const PeriodRec& period) {
    PeriodList changed = list;
    if (!changed.add(period)) return yearmsg::periodsFull();
    RewritePeriods(dm, xrisiCode, changed);
    list = changed;
    return {};
}

QString PeriodSplitRefusal(TdmTables& dm, int xrisiCode, const PeriodList& list, int period) {
    const QString refusal = splitReturnRefusal(dm, xrisiCode, list, period);
    if (!refusal.isEmpty()) return refusal;
    if (list.count() >= kMaxPeriods) return yearmsg::splitTooMany();
    return {};
}

QString SplitPeriod(TdmTables& dm, int xrisiCode, PeriodList& list, int period, const QString& startShown,
                    const QString& endShown) {
    PeriodList changed = list;
    switch (changed.split(period - 1, startShown, endShown)) {
    case PeriodList::SplitResult::Unchanged: return {};
    case PeriodList::SplitResult::TooMany: return yearmsg::splitTooMany();
    case PeriodList::SplitResult::Invalid: return yearmsg::noPeriodDates();
    case PeriodList::SplitResult::Split: break;
    }
    {
        Transaction tr(dm.db());
        // Looked at again inside the transaction: a return stored meanwhile still refuses.
        const QString refusal = splitReturnRefusal(dm, xrisiCode, list, period);
        if (!refusal.isEmpty()) return refusal;
        writePeriods(dm, xrisiCode, changed.items());
        tr.commit();
    }
    list = changed;
    return {};
}

QString PeriodDeleteRefusal(TdmTables& dm, int xrisiCode, const PeriodList& list, int period) {
    if (period <= 0 || period > list.count()) return yearmsg::noPeriodToDelete();
    // The deleted period and every later one (renumbered, the new first one also stretched); the
    // one before when a later period follows, since it takes over the deleted days.
    const int from = (period > 1 && period < list.count()) ? period - 1 : period;
    if (const auto r = storedReturn(dm, xrisiCode, from, list.count()))
        return yearmsg::deleteAffectsReturn(r->form, r->period);
    return {};
}

QString DeletePeriod(TdmTables& dm, int xrisiCode, PeriodList& list, int period, const QString& xrisiStart) {
    PeriodList changed = list;
    {
        Transaction tr(dm.db());
        const QString refusal = PeriodDeleteRefusal(dm, xrisiCode, list, period);
        if (!refusal.isEmpty()) return refusal;
        if (changed.remove(period - 1, xrisiStart) == PeriodList::RemoveResult::NoDateToReckon)
            return period == 1 ? yearmsg::deleteXrisiStartNoDate(xrisiStart)
                               : yearmsg::deleteNextStartNoDate(period - 1, period + 1, list.at(period).StartDate);
        writePeriods(dm, xrisiCode, changed.items());
        tr.commit();
    }
    list = changed;
    return {};
}

// ---- messages ----

namespace yearmsg {

namespace {
// A stored limit no date is reckoned from, as its window shows it: «text», or empty.
QString limitNamed(const QString& stored) {
    const QString shown = storedDateShown(stored).trimmed();
    if (shown.isEmpty()) return QStringLiteral("κενή");
    return QStringLiteral("«%1», που δεν διαβάζεται ως ημερομηνία").arg(shortenedText(shown, 40));
}
}  // namespace

QString noDescr() { return QStringLiteral("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται"); }
QString noStart() { return QStringLiteral("Δεν δώσατε Ημερομηνία Έναρξης. Η αποθήκευσή ακυρώνεται"); }
QString noEnd() { return QStringLiteral("Δεν δώσατε Ημερομηνία Λήξης. Η αποθήκευσή ακυρώνεται"); }
QString endBeforeStart() {
    return QStringLiteral("Η ημερομηνία λήξης είναι μικρότερη από την ημερομηνία έναρξης. Η αποθήκευσή ακυρώνεται");
}
QString tooLong(const QString& latestEndKey) {
    return QStringLiteral("Η χρήση δεν μπορεί να εκτείνεται σε περισσότερα από 10 ημερολογιακά τρίμηνα. "
                          "Η ημερομηνία λήξης πρέπει να είναι έως %1. Η αποθήκευση ακυρώνεται")
        .arg(FlipDateOrder(latestEndKey));
}
QString hasPeriods() {
    return QStringLiteral(
        "Η χρήση δεν μπορεί να διαγραφεί γιατι περιέχει περιόδους. Διαγράψτε πρώτα τις περιόδους και "
        "ξαναπροσπαθήστε.");
}
QString lastPeriodReachesEnd() {
    return QStringLiteral(
        "Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία της τελευταίας Περιόδου συμπίπτει με την "
        "ημερομηνία λήξης της Χρήσης");
}
QString periodsFull() {
    return QStringLiteral("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η χρήση έχει ήδη 24 περιόδους");
}
QString noPeriodEnd() {
    return QStringLiteral("Δεν έχετε δώσει σωστή τελική ημερομηνία Περιόδου Χρήσης. Η αποθήκευση ακυρώνεται");
}
QString noPeriodDates() {
    return QStringLiteral(
        "Δεν έχετε δώσει σωστά τις ημερομηνίες έναρξης και λήξης της Περιόδου. Η αποθήκευση ακυρώνεται");
}
QString periodEndOutside(const QString& typedShown, const QString& fromShown, const QString& toShown) {
    return QStringLiteral("Η τελική ημερομηνία %1 δεν είναι μέσα στη Χρήση: η Περίοδος πρέπει να λήγει από %2 έως %3.")
        .arg(typedShown, fromShown, toShown);
}
QString periodDatePutBack(const QString& typedShown, const QString& fromShown, const QString& toShown,
                          const QString& putBackShown) {
    return QStringLiteral("Η ημερομηνία %1 δεν είναι μέσα στα όρια της Περιόδου (από %2 έως %3). "
                          "Επανήλθε η ημερομηνία %4.")
        .arg(typedShown, fromShown, toShown, putBackShown);
}
QString dateBeforeLastPeriod(const QString& typedShown, const QString& lastEndShown) {
    return QStringLiteral("Η ημερομηνία %1 είναι πριν από τη λήξη της τελευταίας Περιόδου της Χρήσης (%2): "
                          "δώστε ημερομηνία από %2 και μετά.")
        .arg(typedShown, lastEndShown);
}
QString noPeriodToDelete() { return QStringLiteral("Δεν υπάρχουν περίοδοι προς Διαγραφή"); }
QString lastPeriodEndNoDate(const QString& stored) {
    return QStringLiteral("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της τελευταίας Περιόδου "
                          "είναι %1, και η νέα Περίοδος αρχίζει την επόμενη ημέρα της. Διορθώστε ή διαγράψτε την "
                          "τελευταία Περίοδο και προσπαθήστε ξανά")
        .arg(limitNamed(stored));
}
QString xrisiStartNoDate(const QString& stored) {
    return QStringLiteral("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία έναρξης της Χρήσης είναι %1, "
                          "και η πρώτη Περίοδος αρχίζει από αυτήν. Διορθώστε την στη Μεταβολή Χρήσης και προσπαθήστε "
                          "ξανά")
        .arg(limitNamed(stored));
}
QString xrisiEndNoDate(const QString& stored) {
    return QStringLiteral("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία λήξης της Χρήσης είναι %1, "
                          "και η Περίοδος πρέπει να λήγει έως αυτήν. Διορθώστε την στη Μεταβολή Χρήσης και "
                          "προσπαθήστε ξανά")
        .arg(limitNamed(stored));
}
QString deleteXrisiStartNoDate(const QString& stored) {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η ημερομηνία έναρξης της Χρήσης "
                          "είναι %1, και η νέα πρώτη Περίοδος θα άρχιζε από αυτήν")
        .arg(limitNamed(stored));
}
QString deleteNextStartNoDate(int before, int next, const QString& stored) {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η ημερομηνία έναρξης της "
                          "Περιόδου %2 είναι %3, και η Περίοδος %1 θα έληγε την προηγούμενη ημέρα της")
        .arg(before)
        .arg(next)
        .arg(limitNamed(stored));
}
QString splitStoredReturn(const QString& form) {
    if (form == QLatin1String("F2"))
        return QStringLiteral(
            "Δεν μπορείτε να μεταβάλεται τη συγκεκριμένη περίοδο γιατί έχετε αποθηκεύσει έντυπο Φ.Π.Α. Διαγράψτε "
            "πρώτα το έντυπο Φ.Π.Α. και προσπαθήστε ξανά");
    return QStringLiteral(
               "Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί έχετε αποθηκεύσει έντυπο %1. Διαγράψτε "
               "πρώτα το έντυπο %1 και προσπαθήστε ξανά")
        .arg(formName(form));
}
QString splitAffectsReturn(const QString& form, int period) {
    return QStringLiteral(
               "Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί θα άλλαζε ο αριθμός της περιόδου %1, "
               "για την οποία έχετε αποθηκεύσει έντυπο %2. Διαγράψτε πρώτα το έντυπο %2 και προσπαθήστε ξανά")
        .arg(period)
        .arg(formName(form));
}
QString deleteAffectsReturn(const QString& form, int period) {
    return QStringLiteral(
               "Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η διαγραφή αλλάζει την περίοδο %1, "
               "για την οποία έχετε αποθηκεύσει έντυπο %2. Διαγράψτε πρώτα το έντυπο %2 και προσπαθήστε ξανά")
        .arg(period)
        .arg(formName(form));
}
QString splitTooMany() {
    return QStringLiteral(
        "Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί η χρήση θα είχε περισσότερες από 24 περιόδους");
}
}  // namespace yearmsg

}  // namespace vlt
