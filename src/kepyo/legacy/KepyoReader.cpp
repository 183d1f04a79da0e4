/*
 * Parses the fixed-width text of a customer/supplier list file into a KepyoFileContents. Record 1
 * gives the declarant, then come the records 2 with their totals record 3, then the records 4 with
 * their totals record 5. storeKepyoRows replaces the read-back tables DiskCust and DiskProm with
 * the rows read, and loadDiskRows reads them back by serial. topFiveTurnovers ranks the customer
 * rows by amount. readCoverSheet scans the debit and credit files of a folder for their totals
 * records and formats the figures the cover sheet prints.
 */
#include "kepyo/legacy/KepyoReader.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include "kepyo/legacy/FixedWidth.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

QString wrongRecord1Message() { return QStringLiteral("Λάθος αναγνωριστικό Record1"); }

namespace {

QString badNumberInLineMessage(int line) {
    return QStringLiteral("Το αρχείο έχει μη αριθμητική τιμή σε αριθμητικό πεδίο στη γραμμή %1. Η ανάγνωση σταμάτησε.").arg(line);
}

// Only trailing spaces are cut; leading spaces stay, so a field "  AB   " comes back as "  AB".
QString kepyoField(const QString& line, int position, int width) {
    QString s = fixed::field(line, position, width);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A record 2 or 4; false when a number field is no number.
bool readPartyRecord(const QString& line, DiskPartyRow& row) {
    // All three numbers are read before any field of row is set, so a failing record leaves row
    // untouched.
    const std::optional<qint64> aa = fixed::readNumber(fixed::field(line, 2, 5));
    const std::optional<qint64> count = fixed::readNumber(fixed::field(line, 93, 7));
    // The amount is built only when both its 14-wide and 2-wide parts read as numbers, so a bad
    // second part fails the record just as a bad first part would.
    const std::optional<double> axia = fixed::readNumber(fixed::field(line, 100, 14)) && fixed::readNumber(fixed::field(line, 114, 2))
                                           ? fixed::readAmount(fixed::field(line, 100, 14), fixed::field(line, 114, 2))
                                           : std::nullopt;
    if (!aa || !count || !axia) return false;
    row.AA = *aa;
    row.AFM = kepyoField(line, 7, 9);
    row.Name = kepyoField(line, 16, 27);
    row.Job = kepyoField(line, 43, 15);
    row.MhYpoxr = kepyoField(line, 58, 1);
    row.City = kepyoField(line, 59, 10);
    row.Odos = kepyoField(line, 69, 16);
    row.Arithmos = kepyoField(line, 85, 3);
    row.ZipCode = kepyoField(line, 88, 5);
    row.ArFSt = *count;
    row.Axia = *axia;
    return true;
}

// The count and amount of a record 3 or 5, as the viewer shows them; false when no number.
bool readTotals(const QString& line, QString& count, QString& amount) {
    // The same positions and widths that coverFigures reads for the cover sheet.
    const std::optional<qint64> n = fixed::readNumber(fixed::field(line, 36, 16));
    const std::optional<double> a = fixed::readNumber(fixed::field(line, 52, 14)) && fixed::readNumber(fixed::field(line, 66, 2))
                                        ? fixed::readAmount(fixed::field(line, 52, 14), fixed::field(line, 66, 2))
                                        : std::nullopt;
    if (!n || !a) return false;
    count = QString::number(*n);
    amount = greek::formatFixed(*a, 2, true);
    return true;
}

}  // namespace

KepyoFileContents readKepyoText(const QString& text, const QString& fileName) {
    KepyoFileContents c;
    const QStringList lines = fixed::splitLines(text);
    const qsizetype n = lines.size();
    qsizetype i = 1;  // record 0 is skipped
    // Past the end this gives an empty string, so every startsWith test below fails instead of
    // indexing out of range.
    const auto at = [&](qsizetype k) { return k < n ? lines[k] : QString(); };
    const QString r1 = at(i);
    // Only the first character is checked; on a mismatch the declarant stays empty, but reading
    // goes on.
    if (r1.startsWith(QLatin1Char('1'))) {
        DiskDeclarant& d = c.declarant;
        d.etos = kepyoField(r1, 2, 4);
        d.doyCode = kepyoField(r1, 6, 4);
        d.fakelosAE = kepyoField(r1, 10, 6);
        d.name = kepyoField(r1, 16, 18);
        d.afm = kepyoField(r1, 34, 9);
        d.job = kepyoField(r1, 43, 16);
        d.city = kepyoField(r1, 59, 10);
        d.odos = kepyoField(r1, 69, 16);
        d.arithmos = kepyoField(r1, 85, 3);
        d.zipCode = kepyoField(r1, 88, 5);
        d.phone = kepyoField(r1, 93, 10);
        d.fax = kepyoField(r1, 103, 10);
        d.email = kepyoField(r1, 113, 34);
        // Unlike the other fields this one is not trimmed, so its trailing spaces stay.
        d.eidos = fixed::field(r1, 147, 4);
    } else {
        c.messages << wrongRecord1Message();
    }
    // Advanced even after a wrong record 1, so the next line is still taken as the start of the
    // customer block.
    ++i;
    // One kind of records and its totals: the records are read while another line follows them
    // (in what the writer writes, a totals record always does).
    const auto block = [&](QChar kind, QChar totals, QList<DiskPartyRow>& rows, QString& count, QString& amount,
                           const QString& missing) {
        // The block is entered only when the current line is of the kind and at least one more
        // line follows it.
        if (!(i + 1 < n && at(i).startsWith(kind))) {
            // No records of the kind: a totals record of its own (retail sales only) is passed over.
            if (at(i).startsWith(totals)) ++i;
            return true;
        }
        // The serial numbers of the kind so far, with their lines: the read-back table is keyed by them.
        QHash<qint64, int> serials;
        // `i + 1 < n` keeps the file's last line from ever being read as a record; if it starts
        // with kind, the loop ends there and the missing-totals message follows.
        while (at(i).startsWith(kind) && i + 1 < n) {
            DiskPartyRow row;
            if (!readPartyRecord(at(i), row)) {
                c.messages << badNumberInLineMessage(int(i + 1));
                return false;
            }
            if (const auto seen = serials.constFind(row.AA); seen != serials.cend()) {
                c.messages << fixed::duplicateSerialMessage(fileName, row.AA, int(i + 1), *seen);
                return false;
            }
            serials.insert(row.AA, int(i + 1));
            rows << row;
            ++i;
        }
        // A missing totals record only adds the given message and still returns true, so the
        // supplier block is read after a customer block without totals.
        if (at(i).startsWith(totals)) {
            if (!readTotals(at(i), count, amount)) {
                c.messages << badNumberInLineMessage(int(i + 1));
                return false;
            }
            ++i;
        } else {
            c.messages << missing;
        }
        return true;
    };
    // Only a failed customer block skips the supplier block; nothing follows the supplier block,
    // so its result is not needed.
    if (!block(QLatin1Char('2'), QLatin1Char('3'), c.customers, c.totalParCust, c.totalAxiaCust,
               QStringLiteral("Δεν υπάρχουν σωστά σύνολα Record3")))
        return c;
    block(QLatin1Char('4'), QLatin1Char('5'), c.suppliers, c.totalParProm, c.totalAxiaProm,
          QStringLiteral("Δεν υπάρχουν σωστά σύνολα Record5"));
    return c;
}

void storeKepyoRows(Database& db, const KepyoFileContents& contents) {
    // All deletes and inserts for both tables run in this one transaction, committed after both
    // tables are filled.
    Transaction t(db);
    // DiskCust is emptied and refilled first, then DiskProm.
    for (const bool suppliers : {false, true}) {
        const QString table = db.qualified(Scope::Company, suppliers ? QStringLiteral("DiskProm") : QStringLiteral("DiskCust"));
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        const QString insert = QStringLiteral("INSERT INTO %1 (AA, AFM, Name, Job, MhYpoxr, City, Odos, Arithmos, ZipCode, ArFSt, Axia) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(table);
        // The bound values follow the column order of the INSERT.
        for (const DiskPartyRow& r : suppliers ? contents.suppliers : contents.customers)
            db.exec(insert, {r.AA, r.AFM, r.Name, r.Job, r.MhYpoxr, r.City, r.Odos, r.Arithmos, r.ZipCode, r.ArFSt, r.Axia});
    }
    t.commit();
}

QList<DiskPartyRow> loadDiskRows(Database& db, bool suppliers) {
    QList<DiskPartyRow> rows;
    db.forEach(QStringLiteral("SELECT AA, AFM, Name, Job, MhYpoxr, City, Odos, Arithmos, ZipCode, ArFSt, Axia FROM %1 ORDER BY AA")
                   .arg(db.qualified(Scope::Company, suppliers ? QStringLiteral("DiskProm") : QStringLiteral("DiskCust"))),
               {}, [&](const Row& r) {
                   // The column indexes follow the SELECT list; AA and ArFSt are integers and Axia
                   // is a number.
                   rows << DiskPartyRow{r.integer(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5),
                                        r.text(6), r.text(7), r.text(8), r.integer(9), r.number(10)};
                   return true;
               });
    return rows;
}

QStringList topFiveTurnovers(const QList<DiskPartyRow>& customers) {
    // Starts with five default rows (amount 0, empty AFM and name); with fewer than five
    // customers, the remaining lines print these blanks, and a row whose amount is below 0 never
    // enters.
    QList<DiskPartyRow> top(5);
    for (const DiskPartyRow& r : customers) {
        for (int k = 0; k < 5; ++k) {
            // `<=` lets a later equal amount go above an earlier one. With amounts 100, 300, 100
            // the list becomes [300, second 100, first 100, 0, 0].
            if (top[k].Axia <= r.Axia) {
                top.insert(k, r);
                // Dropping the last entry keeps the list at five after each insert.
                top.removeLast();
                break;
            }
        }
    }
    QStringList lines;
    for (int k = 0; k < 5; ++k)
        lines << QString::number(k + 1) + QStringLiteral("oς Πελάτης : (") + top[k].AFM + QStringLiteral(" -  ") + top[k].Name +
                     QStringLiteral(") με τζίρο : ") + greek::formatFixed(top[k].Axia, 2, true);
    return lines;
}

namespace {

// From the first line on beginning with `kind`: its count without leading zeros and its amount.
void coverFigures(const QStringList& lines, qsizetype& i, QChar kind, QString& count, QString& value) {
    while (i < lines.size() && !lines[i].startsWith(kind)) ++i;
    // When no line of the kind is found, count and value stay as they were and i stays at the end,
    // so a later search from the same i finds nothing either.
    if (i >= lines.size()) return;
    const QString& l = lines[i];
    // A field that is no number counts as 0 here instead of failing, and QString::number drops the
    // leading zeros.
    count = QString::number(fixed::readNumber(fixed::field(l, 36, 16)).value_or(0));
    // The whole part plus the 2-wide part over 100: 1234 and 56 give 1234.56.
    const double amount = double(fixed::readNumber(fixed::field(l, 52, 14)).value_or(0)) +
                          double(fixed::readNumber(fixed::field(l, 66, 2)).value_or(0)) / 100;
    value = greek::formatFixed(amount, 2, true);
}

}  // namespace

CoverSheet readCoverSheet(const QString& folder) {
    CoverSheet s;
    const QDir dir(folder);
    // The debit file is handled first, so its name starts fileNames and the credit name is
    // appended after a space.
    for (const bool credit : {false, true}) {
        QFile f(dir.filePath(credit ? creditFileName() : debitFileName()));
        // A missing file leaves its flag false and its figures empty.
        if (!f.exists()) continue;
        // A file that exists but cannot be opened gives no lines; its flag and name are still set,
        // and its figures stay empty.
        const QStringList lines = f.open(QIODevice::ReadOnly) ? fixed::splitLines(fixed::fromWindowsGreek(f.readAll())) : QStringList();
        // The '5' search goes on from where the '3' search stopped, so the supplier totals are
        // looked for only after the customer totals line.
        qsizetype i = 0;
        if (credit) {
            s.credit = true;
            s.fileNames += QStringLiteral(" ") + creditDosFileName();
            coverFigures(lines, i, QLatin1Char('3'), s.creditCustCount, s.creditCustValue);
            coverFigures(lines, i, QLatin1Char('5'), s.creditSuppCount, s.creditSuppValue);
        } else {
            s.debit = true;
            s.fileNames = debitDosFileName();
            coverFigures(lines, i, QLatin1Char('3'), s.debitCustCount, s.debitCustValue);
            coverFigures(lines, i, QLatin1Char('5'), s.debitSuppCount, s.debitSuppValue);
        }
    }
    return s;
}

}  // namespace vlt::kepyo
