/*
 * Builds the heating-oil sales statement and reads its file back. collectFuelSales reads the
 * period's documents and their lines with "@@@" quantities through a PeriodReader, puts the lines
 * in date order, looks up their counterparties in one batched query and folds the lines into one
 * FuelCustomer per tax number. WriteFuelFile fills the work rows from that result, lays out
 * fixed-width records 0 to 3 with buildFuelRecords and writes three files, committing them only
 * after all three were written. readFuelText parses such a file into its header, customer rows and
 * totals, and storeFuelRows and loadFuelRows keep those rows in DiskFUEL.
 */
#include "kepyo/legacy/FuelStatement.h"

#include <QDir>
#include <cmath>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/DocumentTypeFacts.h"
#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "core/PrintBuffer.h"
#include "kepyo/legacy/FixedWidth.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Storage.h"
#include "platform/report/Report.h"

namespace vlt::kepyo {

QString wrongLitresMarker() { return QStringLiteral("ΛΑΘΟΣ ΛΙΤΡΑ"); }
QString noFuelDataMessage() { return QStringLiteral("Δεν υπάρχουν δεδομένα προς εκτύπωση"); }

// Trims the text, turns every comma into a dot, allows one leading sign, then accepts only digits
// and at most one dot with at least one digit. For example " 12,5 " becomes "12.5" and gives 12.5,
// while "1.234,5" becomes "1.234.5" and is refused for its two dots.
std::optional<double> fuelLitres(const QString& typed) {
    QString t = typed.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t.count(QLatin1Char('.')) > 1) return std::nullopt;
    // A leading sign is skipped so that the loop checks only digits and the dot.
    qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    bool digit = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit = true;
        else if (t[i] != u'.')
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A result that converts but is not finite is refused as well.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

namespace {

QString wrongLitresMessage(const QString& afm) {
    return QStringLiteral("Δεν υπάρχουν σωστά δεδομένα στις ποσότητες των λίτρων για τον πελάτη με ΑΦΜ :") + afm;
}

// A document of the period as the heating-oil statement keeps it: its date, type and tax number
// by number, its sign, and where its number (ParNbr and ParNbrPart2) ends in the numbers' bytes.
struct FuelDocument {
    // date, type and afm are ids into the dates, types and afms interned tables, so each document
    // holds three small numbers instead of its texts.
    quint32 date, type, afm;
    double sign;
    // The offset in numbers just past this document's ParNbr and ParNbrPart2. Its start is the
    // previous document's numberEnd, or 0 for the first document.
    size_t numberEnd;
};

// A heating-oil line: its document's place, its number, the quantity after "@@@" (none when no
// number), whether its account is "xx.00..." and its net value.
struct FuelLine {
    // Indexes docs, as the period reader hands it to the line callback.
    quint32 doc;
    qint64 number;
    std::optional<double> litres;
    bool account00;
    double net;
};

// The counterparties' cells of the statement, by tax number, read for many at once.
QHash<QString, FuelCustomer> fuelCounterparties(Database& db, const InternedBytes& afms) {
    QHash<QString, FuelCustomer> known;
    // The IN clause is left as "%1" for forEachByCodes to fill from afms.
    forEachByCodes(db,
                   QStringLiteral("SELECT Afm, LastName, Name, Dhmos, Odos, Arithmos, TK, Profession, FUELEidos FROM %1 WHERE Afm IN (%2)")
                       .arg(db.qualified(Scope::Shared, QStringLiteral("Syn")), QStringLiteral("%1")),
                   afms, [&](const Row& r) {
                       FuelCustomer c;
                       // The last name, one space and the first name, even when either part is
                       // empty.
                       c.name = r.text(1) + QLatin1Char(' ') + r.text(2);
                       c.city = r.text(3);
                       c.street = r.text(4);
                       c.number = r.text(5);
                       c.postalCode = r.text(6);
                       c.address = c.city + QLatin1Char(' ') + c.street + QLatin1Char(' ') + c.number + QLatin1Char(' ') + c.postalCode;
                       c.profession = r.text(7);
                       // A FUELEidos of 0 is stored as a single space.
                       c.fuelEidos = r.integer(8) != 0 ? QString::number(r.integer(8)) : QStringLiteral(" ");
                       // If Syn holds a tax number twice, the later row replaces the earlier one
                       // in known.
                       known.insert(r.text(0), c);
                       return true;
                   });
    return known;
}

}  // namespace

FuelGathering collectFuelSales(Database& db, const FuelRequest& request) {
    // The period's documents of the fiscal year, then their lines that carry a quantity after
    // "@@@", through the period reader; the types whose Prosimo is "-" count negative.
    const DocumentTypeTable typeFacts(db);
    InternedBytes dates, types, afms;
    std::vector<FuelDocument> docs;
    QByteArray numbers;
    PeriodReader reader(db, PeriodChoice{request.startDate, request.endDate, request.xrisiCode, std::nullopt});
    // Column 1 is used as the date and columns 2 to 5 as the four columns asked for.
    reader.readDocuments(QStringLiteral("p.ParCatType, p.CustAFM, p.ParNbr, p.ParNbrPart2"), [&](const Row& r) {
        // The numbers are appended with no separator, so each document's number can only be cut
        // out again through numberEnd.
        numbers.append(r.utf8(4)).append(r.utf8(5));
        docs.push_back({dates.insert(r.utf8(1)).first, types.insert(r.utf8(2)).first, afms.insert(r.utf8(3)).first,
                        double(typeFacts.of(r.utf8(2)).sign), size_t(numbers.size())});
        return true;
    });
    std::vector<FuelLine> lines;
    reader.readLines(
        QStringLiteral("k.LogCode, k.EidosKinisis, k.KathariAxia"),
        [&](const Row& r, size_t doc) {
            const QString item = r.text(3);
            // The quantity is everything after the first "@@@". For example "ΠΕΤΡ@@@120,5" gives
            // "120,5" and so 120.5. The filter below makes sure every line read has a "@@@".
            lines.push_back({quint32(doc), r.integer(1), fuelLitres(item.mid(item.indexOf(QLatin1String("@@@")) + 3)),
                             r.text(2).mid(3, 2) == QLatin1String("00"), r.number(4)});
        },
        QStringLiteral("instr(k.EidosKinisis, '@@@') > 0"), LineAmounts{4});
    // The lines in the order of their documents' dates (as SQLite orders texts: by their bytes),
    // ties in key order, each document's by number.
    const auto inOrder = [&](const FuelLine& a, const FuelLine& b) {
        const QByteArrayView x = dates.text(docs[a.doc].date), y = dates.text(docs[b.doc].date);
        return x != y ? x < y : std::pair(a.doc, a.number) < std::pair(b.doc, b.number);
    };
    // The sort is skipped when the reader already gave the lines in order. All lines of one
    // document share its date, so after sorting they sit next to each other.
    if (!std::is_sorted(lines.begin(), lines.end(), inOrder)) std::sort(lines.begin(), lines.end(), inOrder);

    // The counterparties of the documents with heating-oil lines.
    InternedBytes lineAfms;
    for (const FuelLine& l : lines) {
        const QByteArrayView afm = afms.text(docs[l.doc].afm);
        // Empty tax numbers are not looked up, but their lines still form a row under the empty
        // key.
        if (!afm.isEmpty()) lineAfms.insert(afm);
    }
    const QHash<QString, FuelCustomer> known = fuelCounterparties(db, lineAfms);

    FuelGathering g;
    // Taken after both reads, so it names what the documents and the lines left out.
    g.damage = reader.damage().message(db);
    // Per tax number: the row and the last document counted in it; sorted at the end.
    QHash<QString, std::pair<FuelCustomer, quint32>> rows;
    for (const FuelLine& l : lines) {
        const FuelDocument& d = docs[l.doc];
        const QString afm = QString::fromUtf8(afms.text(d.afm));
        auto it = rows.find(afm);
        if (it == rows.end()) {
            // For a tax number missing from Syn, value() gives an empty FuelCustomer. Its kind is
            // then set to a space, as for an unset FUELEidos.
            FuelCustomer c = known.value(afm);
            if (!known.contains(afm)) c.fuelEidos = QStringLiteral(" ");
            c.afm = afm;
            // Decided by the customer's first line in date order. Later lines do not change it.
            c.col2 = l.account00 ? QStringLiteral("0") : QStringLiteral("1");
            if (!l.litres) {
                c.badLitres = true;
                // The number is cut from numbers. For example, if document 0 added "A" and "12"
                // (numberEnd 3) and document 1 added "B" and "7" (numberEnd 5), document 1's
                // number is bytes 3 to 5, "B7".
                const size_t begin = l.doc > 0 ? docs[l.doc - 1].numberEnd : 0;
                g.messages << wrongLitresMessage(afm) + QStringLiteral(" στο παραστατικό ") + QString::fromUtf8(types.text(d.type)) +
                                  QStringLiteral(" - ") + QString::fromUtf8(numbers.constData() + begin, qsizetype(d.numberEnd - begin));
            } else if (*l.litres != 0) {
                c.litres = d.sign * *l.litres;
            }
            c.documents = 1;
            c.value = d.sign * l.net;
            rows.insert(afm, {c, l.doc});
            continue;
        }
        FuelCustomer& c = it->first;
        // Once a customer is marked, its later quantities are neither summed nor reported. Its
        // document count and value still keep adding up.
        if (!c.badLitres) {
            if (!l.litres) {
                c.badLitres = true;
                // Only a customer's first wrong quantity gets a message. This message names no
                // document, unlike the one at the customer's first line.
                g.messages << wrongLitresMessage(afm);
            } else if (*l.litres != 0) {
                c.litres += d.sign * *l.litres;
            }
        }
        // Each document with heating-oil lines counts once.
        if (it->second != l.doc) {
            c.documents += 1;
            it->second = l.doc;
        }
        c.value += d.sign * l.net;
    }
    g.customers.reserve(rows.size());
    for (auto& entry : rows) g.customers << std::move(entry.first);
    // Ordered by QString comparison of the tax numbers, which compares them as UTF-16 code units.
    std::sort(g.customers.begin(), g.customers.end(), [](const FuelCustomer& a, const FuelCustomer& b) { return a.afm < b.afm; });
    return g;
}

namespace {

// A figure as the work rows hold it: grouped with two decimals, empty when zero.
QString fuelCell(double x) { return greek::roundShown(x, 2) == 0 ? QString() : greek::formatFixed(x, 2, true); }

}  // namespace

// Fifteen columns per customer, with Col8 and Col9 left empty. writeWorkRows empties tblTempPrint
// first, so each call replaces the earlier rows.
void fillFuelWorkRows(const QList<FuelCustomer>& customers) {
    QList<QStringList> rows;
    rows.reserve(customers.size());
    for (const FuelCustomer& c : customers)
        rows << QStringList{c.afm, c.col2, c.name, c.address, c.badLitres ? wrongLitresMarker() : fuelCell(c.litres),
                            QString::number(c.documents), fuelCell(c.value), QString(), QString(), c.city, c.street, c.number,
                            c.postalCode, c.profession, c.fuelEidos};
    writeWorkRows(rows);
}

namespace {

QString fuelTooLargeMessage(const QString& afm, const QString& name) {
    // The trimmed name is added in parentheses only when it is not blank.
    const QString who = name.trimmed().isEmpty() ? afm : afm + QStringLiteral(" (") + name.trimmed() + QLatin1Char(')');
    return QStringLiteral("Οι ποσότητες ή η αξία του πελάτη με Α.Φ.Μ. %1 είναι αρνητικές ή δεν χωράνε στα πεδία του αρχείου. "
                          "Δεν δημιουργήθηκε το αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ.")
        .arg(who);
}

QString fuelFigureRefusedMessage(const QString& caption) {
    return QStringLiteral("Το ποσό \"%1\" είναι αρνητικό ή δεν χωράει στο πεδίο του αρχείου. "
                          "Δεν δημιουργήθηκε το αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ.")
        .arg(caption);
}

}  // namespace

// Every customer with a wrong quantity is refused at once, with one message naming them all.
// Records then come in order: 0 is the label, 1 the declarant, one record 2 per customer and 3 the
// totals. On any refusal only error is set and lines stays empty.
FuelRecords buildFuelRecords(const FuelFileInputs& in, const QList<FuelCustomer>& customers) {
    FuelRecords out;
    QStringList marked;
    for (const FuelCustomer& c : customers)
        if (c.badLitres) marked << (c.afm.isEmpty() ? QStringLiteral("(χωρίς Α.Φ.Μ.)") : c.afm);
    if (!marked.isEmpty()) {
        out.error = QStringLiteral("Δεν δημιουργήθηκε το αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ: οι ποσότητες λίτρων δεν είναι σωστές "
                                   "(\"ΛΑΘΟΣ ΛΙΤΡΑ\") για τους πελάτες με ΑΦΜ : ") +
                    marked.join(QStringLiteral(", ")) + QStringLiteral(". Διορθώστε τα παραστατικά τους και δοκιμάστε ξανά.");
        return out;
    }
    QStringList lines;
    // The nine-character tag fills positions 1 to 9, and the date takes the eight positions from
    // 10.
    lines << fixed::Record().put(1, QStringLiteral("0FUEL    ")).put(10, 8, in.today).line();
    lines << fixed::Record()
                 .put(1, QStringLiteral("1"))
                 .put(2, 4, in.endYear)
                 .put(6, 4, in.doyCode)
                 .put(10, QString::number(in.examina + 1))
                 .put(11, 5, QString())
                 .put(16, 18, in.name)
                 .put(34, 9, in.afm)
                 .put(43, 16, in.activity)
                 .put(59, 10, in.city)
                 .put(69, 16, in.street)
                 .put(85, 3, in.number)
                 .put(88, 5, in.postalCode)
                 .put(93, 10, in.phone)
                 .put(103, 10, in.fax)
                 .put(113, 34, in.email)
                 .put(147, in.branches ? QStringLiteral("   E") : QStringLiteral("   0"))
                 .line();
    qint64 serial = 0, count = 0;
    double value = 0, litres = 0;
    for (const FuelCustomer& c : customers) {
        // The figures as the statement shows them: to the cent.
        const double l = greek::roundShown(c.litres, 2), v = greek::roundShown(c.value, 2);
        // amountField(x, 10) fills 12 characters, 10 integer places and 2 decimals, as
        // fuelAmountAt reads it back. That is why the next field starts at 116. It is empty for a
        // negative figure or one whose integer part is longer.
        const QString litresField = fixed::amountField(l, 10), valueField = fixed::amountField(v, 13);
        if (litresField.isEmpty() || valueField.isEmpty()) {
            out.error = fuelTooLargeMessage(c.afm, c.name);
            return out;
        }
        lines << fixed::Record()
                     .put(1, QStringLiteral("2"))
                     .put(2, fixed::number(++serial, 5))
                     .put(7, 9, c.afm)
                     .put(16, 1, c.col2)
                     .put(17, 30, c.name)
                     .put(47, 20, c.profession)
                     .put(67, c.col2 == QLatin1String("0") && c.fuelEidos.startsWith(QLatin1Char('3')) ? QStringLiteral("3")
                                                                                                     : QStringLiteral(" "))
                     .put(68, 10, c.city)
                     .put(78, 16, c.street)
                     .put(94, 5, c.number)
                     .put(99, 5, c.postalCode)
                     .put(104, litresField)
                     .put(116, 12, QString())
                     .put(128, fixed::number(c.documents, 8))
                     .put(136, valueField)
                     .line();
        // count sums the documents of every customer for the grand count in record 3.
        count += c.documents;
        value += v;
        litres += l;
    }
    // The three totals typed by the user, each placed in a 16-character field (14 integer places
    // and 2 decimals).
    const struct {
        double value;
        const char* caption;
    } edits[] = {{in.lampOil, "Σύνολο αξίας πωλήσεων Φωτιστικού Πετρελαίου (συσκευασίες μέχρι 20 lt) :"},
                 {in.retailLitres, "Συνολική Ποσότητα"},
                 {in.retailValue, "Συνολική Αξία"}};
    QString fields[3];
    for (int k = 0; k < 3; ++k) {
        fields[k] = fixed::amountField(greek::roundShown(edits[k].value, 2), 14);
        if (fields[k].isEmpty()) {
            out.error = fuelFigureRefusedMessage(QString::fromUtf8(edits[k].caption));
            return out;
        }
    }
    // A negative count cannot be written and is refused by name.
    if (in.retailCount < 0) {
        out.error = fuelFigureRefusedMessage(QStringLiteral("Πλήθος Στοιχείων"));
        return out;
    }
    // The customers' rounded values plus the rounded lamp oil and retail value, rounded once more.
    // For example 1200.50 + 30.25 + 99.00 gives 1329.75.
    const double totalValue =
        greek::roundShown(value + greek::roundShown(in.lampOil, 2) + greek::roundShown(in.retailValue, 2), 2);
    // The total litres cover only the customers' quantities; retailLitres is not added in.
    const QString totalValueField = fixed::amountField(totalValue, 14), totalLitresField = fixed::amountField(greek::roundShown(litres, 2), 14);
    if (totalValueField.isEmpty() || totalLitresField.isEmpty()) {
        out.error = fuelFigureRefusedMessage(QStringLiteral("Γενικό Σύνολο"));
        return out;
    }
    lines << fixed::Record()
                 .put(1, QStringLiteral("3"))
                 .put(2, fields[0])
                 .put(18, fields[1])
                 .put(34, fixed::number(in.retailCount, 16))
                 .put(50, fields[2])
                 .put(66, fixed::number(in.retailCount + count, 16))
                 .put(82, totalValueField)
                 .put(98, totalLitresField)
                 .line();
    // lines is set only here, so every earlier return leaves it empty.
    out.lines = lines;
    return out;
}

FuelOutcome WriteFuelFile(Database& db, const FuelRequest& request, const FuelFileInputs& inputs, const QString& folder,
                          QStringList* messages) {
    // The gathering's messages reach the caller whatever the outcome.
    const FuelGathering g = collectFuelSales(db, request);
    if (messages) *messages << g.messages;
    FuelOutcome outcome = [&]() -> FuelOutcome {
        // Filled before the empty check, so an empty period still empties the work table.
        fillFuelWorkRows(g.customers);
        if (g.customers.isEmpty()) return {FuelOutcome::NoData, noFuelDataMessage()};
        const FuelRecords records = buildFuelRecords(inputs, g.customers);
        if (!records.error.isEmpty()) return {FuelOutcome::Refused, records.error};
        const QDir dir(folder);
        // ErrFUEL.txt is written empty, FUEL in DOS Greek and FUEL_WEB in Windows Greek, all from
        // the same records.
        const std::pair<QString, QByteArray> files[] = {{QStringLiteral("ErrFUEL.txt"), QByteArray()},
                                                        {QStringLiteral("FUEL"), fixed::dosGreek(records.lines)},
                                                        {QStringLiteral("FUEL_WEB"), fixed::windowsGreek(records.lines)}};
        output::OutputFile out[3];
        // All three files are opened and written in full before any commit, so a failure here
        // leaves every target as it was.
        for (int i = 0; i < 3; ++i) {
            const QString target = dir.filePath(files[i].first);
            if (!out[i].open(target) || out[i].device().write(files[i].second) != files[i].second.size())
                return {FuelOutcome::WriteFailed, output::cannotWriteMessage(target)};
        }
        // Commits run in order and stop at the first that fails.
        for (auto& f : out)
            if (!f.commit()) return {FuelOutcome::WriteFailed, output::cannotWriteMessage(f.target())};
        // The default outcome is Written with an empty message.
        return {};
    }();
    // The damage is attached to every outcome, including refusals and NoData.
    outcome.damage = g.damage;
    return outcome;
}

// For example dhmos "A", odos "B", arithmos "5" and tk "12345" give "A, B 5, 12345". With an empty
// dhmos the result is "B 5, 12345". With both dhmos and odos empty it is "", so the number and
// postal code are dropped too.
QString fuelAddress(const FuelHeader& h) {
    QString a = h.dhmos;
    a = a.isEmpty() ? h.odos : a + QStringLiteral(", ") + h.odos;
    if (!a.isEmpty()) a += QLatin1Char(' ') + h.arithmos + QStringLiteral(", ") + h.tk;
    return a;
}

report::Report fuelReport(const FuelHeader& h, const QList<QStringList>& rows) {
    report::Report r;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΠΩΛΗΣΕΩΝ ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ"),
               QStringLiteral("Από : ") + FlipDateOrder(h.startDate) + QStringLiteral("    Έως : ") + FlipDateOrder(h.endDate),
               QStringLiteral("Ονοματεπώνυμο ή Επωνυμία : ") + h.name,
               QStringLiteral("Επάγγελμα : ") + h.activity,
               QStringLiteral("Α.Φ.Μ. : ") + h.afm + QStringLiteral("    Τηλ. : ") + h.phone,
               QStringLiteral("Διεύθυνση : ") + fuelAddress(h)};
    r.titleOnEveryPage = true;
    r.jobTitle = QStringLiteral("Εκτύπωση κατάστασης Πετρελαίου θέρμανσης");
    r.orientation = QPageLayout::Landscape;
    r.columns = {report::text(QStringLiteral("α/α"), report::mm(12), report::Align::Right),
                 report::text(QStringLiteral("Α.Φ.Μ."), report::mm(24)),
                 report::text(QStringLiteral("Τιμολόγια ή αποδ. λιανικής"), report::mm(24), report::Align::Center),
                 report::text(QStringLiteral("Ονοματεπώνυμο ή Επωνυμία"), report::share()),
                 report::text(QStringLiteral("Διεύθυνση"), report::share()),
                 report::amount(QStringLiteral("Ποσότητα Θέρμανσης (σε lt)"), report::mm(32)),
                 report::amount(QStringLiteral("Πλήθος Φορολ. Στοιχείων"), report::mm(26), true, 0),
                 report::amount(QStringLiteral("Καθαρή Αξία"), report::mm(30))};
    r.totalsCaption = QStringLiteral("Σ Υ Ν Ο Λ A  Π Ε Ρ Ι Ο Δ Ο Υ");
    int n = 0;
    // Each report row is a running number from 1 followed by the first seven work-row cells: tax
    // number, Col2, name, address, litres, documents and value. A shorter row gives fewer cells.
    for (const QStringList& row : rows) r.rows << (QStringList{QString::number(++n)} << row.mid(0, 7));
    return r;
}

// ---- Reading back ----------------------------------------------------------------------------

namespace {

// Only trailing spaces are removed; leading spaces stay.
QString fuelField(const QString& line, int position, int width) {
    QString s = fixed::field(line, position, width);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

QString fuelBadNumberMessage(int line) {
    return QStringLiteral("Το αρχείο έχει μη αριθμητική τιμή σε αριθμητικό πεδίο στη γραμμή %1. Η ανάγνωση σταμάτησε.").arg(line);
}

std::optional<double> fuelAmountAt(const QString& line, int position, int width) {
    // The integer part of width characters is followed by two decimal characters, so an amount
    // takes width + 2 positions.
    return fixed::readAmount(fixed::field(line, position, width), fixed::field(line, position + width, 2));
}

// An unreadable amount is shown as empty.
QString shownAmount(const std::optional<double>& x) { return x ? greek::formatFixed(*x, 2, true) : QString(); }

}  // namespace

FuelFileContents readFuelText(const QString& text, const QString& fileName) {
    FuelFileContents c;
    const QStringList lines = fixed::splitLines(text);
    const qsizetype n = lines.size();
    // Past the end this gives an empty string, so the startsWith tests fail instead of indexing
    // out of range.
    const auto at = [&](qsizetype k) { return k < n ? lines[k] : QString(); };
    const QString r1 = at(1);
    if (r1.startsWith(QLatin1Char('1'))) {
        c.etos = fuelField(r1, 2, 4);
        c.doyCode = fuelField(r1, 6, 4);
        c.trimino = fuelField(r1, 10, 1);
        c.name = fuelField(r1, 16, 18);
        c.afm = fuelField(r1, 34, 9);
        c.job = fuelField(r1, 43, 16);
        c.city = fuelField(r1, 59, 10);
        c.odos = fuelField(r1, 69, 16);
        c.arithmos = fuelField(r1, 85, 3);
        c.zipCode = fuelField(r1, 88, 5);
        c.phone = fuelField(r1, 93, 10);
        c.fax = fuelField(r1, 103, 10);
        c.email = fuelField(r1, 113, 34);
        // Kept untrimmed, all four characters.
        c.eidos = fixed::field(r1, 147, 4);
    } else {
        c.messages << QStringLiteral("Λάθος αναγνωριστικό Record1");
    }
    qsizetype i = 2;
    // Maps each serial to its 1-based line so that a repeat can name both lines.
    QHash<qint64, int> serials;  // the customers' serial numbers so far, with their lines
    while (at(i).startsWith(QLatin1Char('2')) && i + 1 < n) {
        const QString& l = lines[i];
        DiskFuelRow row;
        const auto aa = fixed::readNumber(fixed::field(l, 2, 5));
        const auto kind = fixed::readNumber(fixed::field(l, 16, 1));
        const QString eidos = fixed::field(l, 67, 1).trimmed();
        // A blank kind reads as 0, which DiskFuelRow takes as blank.
        const auto eidosNumber = eidos.isEmpty() ? std::optional<qint64>(0) : fixed::readNumber(eidos);
        const auto fuel = fuelAmountAt(l, 104, 10);
        const auto diesel = fuelAmountAt(l, 116, 10);
        const auto count = fixed::readNumber(fixed::field(l, 128, 8));
        const auto axia = fuelAmountAt(l, 136, 13);
        if (!aa || !kind || !eidosNumber || !fuel || !diesel || !count || !axia) {
            // i is 0-based, so the message gives i + 1.
            c.messages << fuelBadNumberMessage(int(i + 1));
            return c;
        }
        if (const auto seen = serials.constFind(*aa); seen != serials.cend()) {
            c.messages << fixed::duplicateSerialMessage(fileName, *aa, int(i + 1), *seen);
            return c;
        }
        serials.insert(*aa, int(i + 1));
        row.AA = *aa;
        row.AFM = fuelField(l, 7, 9);
        row.TimOrApod = *kind;
        row.Name = fuelField(l, 17, 30);
        row.Job = fuelField(l, 47, 20);
        row.EidosAkin = *eidosNumber;
        row.City = fuelField(l, 68, 10);
        row.Odos = fuelField(l, 78, 16);
        // The field is read five wide but only its first three characters are kept.
        row.Arithmos = fuelField(l, 94, 5).left(3);
        row.ZipCode = fuelField(l, 99, 5);
        row.FUEL_lt = *fuel;
        row.Diesel_lt = *diesel;
        row.ArFSt = *count;
        row.Axia = *axia;
        c.rows << row;
        ++i;
    }
    const QString r3 = at(i);
    if (r3.startsWith(QLatin1Char('3'))) {
        c.axiaFwtistikoy = shownAmount(fuelAmountAt(r3, 2, 14));
        c.lianikesPosotita = shownAmount(fuelAmountAt(r3, 18, 14));
        // An unreadable count is shown as "0", while unreadable amounts are shown as empty.
        c.lianikesStoixeia = QString::number(fixed::readNumber(fixed::field(r3, 34, 16)).value_or(0));
        c.lianikesAxia = shownAmount(fuelAmountAt(r3, 50, 14));
        c.totalPars = QString::number(fixed::readNumber(fixed::field(r3, 66, 16)).value_or(0));
        c.totalAxia = shownAmount(fuelAmountAt(r3, 82, 14));
        c.fuelLt = shownAmount(fuelAmountAt(r3, 98, 14));
    } else {
        c.messages << QStringLiteral("Δεν υπάρχουν σωστά σύνολα Record3");
    }
    return c;
}

// The delete and every insert run in one transaction. An empty rows list leaves DiskFUEL empty.
void storeFuelRows(Database& db, const QList<DiskFuelRow>& rows) {
    Transaction t(db);
    const QString table = db.qualified(Scope::Company, QStringLiteral("DiskFUEL"));
    db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    const QString insert = QStringLiteral("INSERT INTO %1 (AA, AFM, TimOrApod, Name, Job, EidosAkin, City, Odos, Arithmos, ZipCode, "
                                          "FUEL_lt, Diesel_lt, ArFSt, Axia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table);
    for (const DiskFuelRow& r : rows)
        db.exec(insert, {r.AA, r.AFM, r.TimOrApod, r.Name, r.Job, r.EidosAkin, r.City, r.Odos, r.Arithmos, r.ZipCode, r.FUEL_lt,
                         r.Diesel_lt, r.ArFSt, r.Axia});
    t.commit();
}

// Rows come in serial order.
QList<DiskFuelRow> loadFuelRows(Database& db) {
    QList<DiskFuelRow> rows;
    db.forEach(QStringLiteral("SELECT AA, AFM, TimOrApod, Name, Job, EidosAkin, City, Odos, Arithmos, ZipCode, FUEL_lt, Diesel_lt, "
                              "ArFSt, Axia FROM %1 ORDER BY AA")
                   .arg(db.qualified(Scope::Company, QStringLiteral("DiskFUEL"))),
               {}, [&](const Row& r) {
                   // DiskFuelRow is filled by position, so its field order must match the column
                   // order of the SELECT.
                   rows << DiskFuelRow{r.integer(0), r.text(1),   r.integer(2),  r.text(3),   r.text(4),
                                       r.integer(5), r.text(6),   r.text(7),     r.text(8),   r.text(9),
                                       r.number(10), r.number(11), r.integer(12), r.number(13)};
                   return true;
               });
    return rows;
}

}  // namespace vlt::kepyo
