/*
 * Turns the expense documents of one fiscal year into the figures and printouts for special taxes
 * withheld from suppliers. The certificate path is certificateTotals, then certificateLabels, then
 * certificateReport. The declaration path is declarationTotals, then declarationLabels, then
 * declarationReport. declarationTotals also writes one PrintBuffer row per document with a
 * counterparty. analyticReport reads those rows back by Col1, so it must run after
 * declarationTotals has filled the buffer. The label hashes are the only link between the label
 * functions and the report builders, so a key renamed on one side prints as empty on the other.
 */
#include "kepyo/forms/WithheldTax.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <vector>

#include "kepyo/forms/Utf8.h"

#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/PeriodReader.h"
#include "core/PrintBuffer.h"
#include "core/Records.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

namespace {


// An amount with grouping and two decimals ("1.234,50").
QString amount(double x) { return greek::formatFixed(x, 2, true); }

// The print name comes from companyPrintName over the company's CompanyName, LastNameA and Name.
QString companyName(const EdraRec& c) { return companyPrintName(c.CompanyName, c.LastNameA, c.Name); }

}  // namespace

// Only EForosDescr, the first special tax, is matched, and only EForosPoso is added. A document
// that carries the tax as its second tax adds nothing to the certificate.
WithheldTotals certificateTotals(Database& db, int xrisiCode, const QString& afm, const QString& taxName) {
    // The counterparty's expense documents of the year whose first tax is the one asked for, in
    // key order.
    WithheldTotals t;
    // Empty start and end strings leave the period to the reader's handling of the fiscal year
    // `xrisiCode`.
    PeriodReader reader(db, PeriodChoice{QString(), QString(), xrisiCode, std::nullopt});
    reader.readDocuments(
        QStringLiteral("p.KathariAxia, p.EForosPoso"),
        [&t](const Row& r) {
            // The two columns asked for arrive at indices 2 and 3 of the row.
            t.net += r.number(2);
            t.tax += r.number(3);
            return false;
        },
        {S("p.ParType = 2 AND p.CustAFM = ? AND p.EForosDescr = ?"), {afm, taxName}, true});
    // Damaged documents are not added to the sums; only their names come back, as a message.
    t.damage = reader.damage().message(db);
    return t;
}

namespace {

// A document of the declaration: its date, counterparty, net value and the tax asked for.
struct WithheldDocument {
    // `date` is the reader's "yyyy/mm/dd" text; `afm` may be empty, and such a document counts in
    // the totals but gets no row.
    QString date, afm;
    double net = 0, tax = 0;
};

// The cells Col2..Col6 of the counterparties of the documents on file, by tax number, read for
// many tax numbers at once.
QHash<QString, QStringList> counterpartyCells(Database& db, const std::vector<WithheldDocument>& docs) {
    // Empty tax numbers are never looked up. The rest are gathered as UTF-8 so that one batched
    // query can cover many documents.
    QHash<QString, QStringList> cells;
    InternedBytes afms;
    for (const WithheldDocument& d : docs)
        if (!d.afm.isEmpty()) afms.insert(d.afm.toUtf8());
    // `.arg` fills %1 with the qualified Syn table and writes a literal "%1" into the IN list.
    // forEachByCodes then fills that list with the codes.
    forEachByCodes(db,
                   QStringLiteral("SELECT s.Afm, s.LastName, s.Name, s.Profession, s.DOY, s.Odos, s.Arithmos, s.TK, s.Dhmos "
                                  "FROM %1 s WHERE s.Afm IN (%2)")
                       .arg(db.qualified(Scope::Shared, QStringLiteral("Syn")), QStringLiteral("%1")),
                   afms, [&](const Row& r) {
                       // The five cells follow the buffer's Col2..Col6: "LastName Name",
                       // profession, tax office, the tax number, and "Odos Arithmos, TK - Dhmos".
                       cells.insert(r.text(0), {r.text(1) + QLatin1Char(' ') + r.text(2), r.text(3), r.text(4), r.text(0),
                                                r.text(5) + QLatin1Char(' ') + r.text(6) + S(", ") + r.text(7) + S(" - ") + r.text(8)});
                       return true;
                   });
    return cells;
}

}  // namespace

// A document whose first and second tax both equal `taxName` counts only its first amount.
WithheldTotals declarationTotals(Database& db, int xrisiCode, const QString& taxName, const QString& start,
                                 const QString& end, PrintBuffer& rows) {
    // The suppliers' documents of the period that carry the tax first or second, in date order.
    std::vector<WithheldDocument> docs;
    PeriodReader reader(db, PeriodChoice{start, end, xrisiCode, std::nullopt});
    // Columns 1..6 are the date, then the five asked for. When the reader returns an order, the
    // documents are walked in that order.
    const std::optional<std::vector<quint32>> order = reader.readDocumentsByDate(
        QStringLiteral("p.CustAFM, p.KathariAxia, p.EForosDescr, p.EForosPoso, p.EForosPoso2"),
        [&](const Row& r, bool) {
            // The filter guarantees that one of the two tax names matches. When the first differs,
            // EForosPoso2 is taken.
            docs.push_back({r.text(1), r.text(2), r.number(3), r.text(4) == taxName ? r.number(5) : r.number(6)});
            return true;
        },
        [&] { docs.clear(); }, {S("+p.ParType = 2 AND (p.EForosDescr = ? OR p.EForosDescr2 = ?)"), {taxName, taxName}});
    // The lookup runs before the totals, over every collected document, including those it will
    // skip.
    const QHash<QString, QStringList> cells = counterpartyCells(db, docs);
    WithheldTotals t;
    t.damage = reader.damage().message(db);
    for (size_t i = 0; i < docs.size(); ++i) {
        // `order[i]` indexes `docs` in date order. Without an order, documents keep the sequence
        // they were read in.
        const WithheldDocument& d = docs[order ? (*order)[i] : i];
        t.net += d.net;
        t.tax += d.tax;
        // Documents without a tax number stay in `net` and `tax` but add no row. The analytic
        // total, taken from `t.net`, can therefore exceed the sum of its rows.
        if (d.afm.isEmpty()) continue;
        QStringList row{d.date};
        const auto known = cells.constFind(d.afm);
        // A tax number missing from Syn gets five empty cells, so Col7 stays the seventh column.
        row << (known != cells.cend() ? *known : QStringList{QString(), QString(), QString(), QString(), QString()});
        // A zero net value prints as an empty cell rather than "0,00".
        row << (d.net == 0 ? QString() : amount(d.net));
        rows.add(row);
    }
    return t;
}

QString monthName(int month) {
    static const char* names[] = {"ΙΑΝΟΥΑΡΙΟΣ", "ΦΕΒΡΟΥΑΡΙΟΣ", "ΜΑΡΤΙΟΣ",   "ΑΠΡΙΛΙΟΣ",  "ΜΑΙΟΣ",     "ΙΟΥΝΙΟΣ",
                                  "ΙΟΥΛΙΟΣ",    "ΑΥΓΟΥΣΤΟΣ",   "ΣΕΠΤΕΜΒΡΙΟΣ", "ΟΚΤΩΒΡΙΟΣ", "ΝΟΕΜΒΡΙΟΣ", "ΔΕΚΕΜΒΡΙΟΣ"};
    // Months outside 1..12 give an empty name instead of indexing past the table.
    return month >= 1 && month <= 12 ? S(names[month - 1]) : QString();
}

// ---- The certificate ------------------------------------------------------------------------------

QHash<QString, QString> certificateLabels(const EdraRec& company, const CertificateInput& in, const WithheldTotals& t) {
    QHash<QString, QString> l;
    // The first four characters of the fiscal year's start date are taken as its year.
    l[S("qrEtos")] = company.XrisiStartDate.str().left(4);
    l[S("qrBigName")] = in.bigName;
    l[S("qrJob")] = in.job;
    l[S("qrAddress")] = in.address;
    l[S("qrAFM")] = in.afm;
    l[S("qrDOY")] = in.doy;
    l[S("qrKatharoPoso")] = amount(t.net);
    // The rate is wrapped as typed: "20" gives "x 20 %", and an empty rate still gives "x  %".
    l[S("qrPososto")] = S("x ") + in.pososto + S(" %");
    l[S("qrPosoForoy")] = amount(t.tax);
    // The category fills two labels: one goes into the table's tax column and one into the closing
    // sentence.
    l[S("qrForosTitle")] = in.kategory;
    l[S("qrKategory")] = in.kategory;
    l[S("qrCompDOY")] = company.SubmitDoy;
    l[S("qrDiplotipo")] = in.diplotipo;
    l[S("qrCompany")] = companyName(company);
    return l;
}

report::Report certificateReport(const QHash<QString, QString>& l) {
    report::Report r;
    r.title = {l.value(S("qrCompany")), S("ΒΕΒΑΙΩΣΗ ΑΠΟΔΟΣΗΣ ΠΑΡΑΚΡΑΤΗΘΕΝΤΟΣ ΦΟΡΟΥ"), QString(),
               S("Κατά τη διάρκεια του ημερολογιακού έτους ") + l.value(S("qrEtos")) +
                   S(" καταβάλαμε αμοιβές  στον / στην :"),
               S("Επώνυμο / Επωνυμία : ") + l.value(S("qrBigName")), S("Επάγγελμα : ") + l.value(S("qrJob")),
               S("Διεύθυνση : ") + l.value(S("qrAddress")), S("Α.Φ.Μ. : ") + l.value(S("qrAFM")),
               S("Δ.Ο.Υ. : ") + l.value(S("qrDOY"))};
    r.columns = {report::amount(S("Καθαρό φορολογητέο ποσό"), report::share(), false),
                 report::text(S("Φόρος αμοιβής"), report::share(1.4), report::Align::Center),
                 report::amount(S("Ποσό ΕΥΡΩ (€)"), report::share(), false)};
    r.rows = {{l.value(S("qrKatharoPoso")),
               (l.value(S("qrForosTitle")) + QLatin1Char(' ') + l.value(S("qrPososto"))).trimmed(),
               l.value(S("qrPosoForoy"))}};
    // A single row with no totals line; the amounts are already formatted text.
    r.totals = false;
    r.plainRows = true;
    r.orientation = QPageLayout::Portrait;
    // The form's three labels, each on a line of its own (a long one goes on over the next):
    // the tax office and every receipt number print whole.
    r.summary = {QString(),
                 S("Το ποσό του παραπάνω φόρου αμοιβής ") + l.value(S("qrKategory")),
                 S("αποδώθηκε στη Δ.Ο.Υ. ") + l.value(S("qrCompDOY")),
                 S("με τα διπλότυπα αρ. ") + l.value(S("qrDiplotipo")),
                 QString(), QString(), S("Ο Δηλών"), QString(), S("........................./...../20....")};
    return r;
}

// ---- The declaration ------------------------------------------------------------------------------

QHash<QString, QString> declarationLabels(const EdraRec& c, const QString& startShown, const QString& pososto,
                                          const QString& prosthetos, double prosthetosValue, const WithheldTotals& t) {
    QHash<QString, QString> l;
    // The month and its year are both the period's start date's, not the fiscal year's start
    // year: a fiscal year from July to June holds months of two calendar years. The tax year is
    // the one after the year the taxes were withheld in. Without a valid start date the fiscal
    // year's start year stands in.
    const QDate periodStart = QDate::fromString(startShown, QStringLiteral("dd/MM/yyyy"));
    // A start in March of year Y gives "ΜΑΡΤΙΟΣ Y" and tax year Y+1.
    const QString year = periodStart.isValid() ? QString::number(periodStart.year()) : c.XrisiStartDate.str().left(4);
    l[S("qrCompDOY")] = c.SubmitDoy;
    l[S("qrEtos")] = QString::number(year.toInt() + 1);
    // The month is read from characters 3..4 even when the whole date fails to parse. An
    // unreadable month leaves only " Y".
    l[S("qrMinas")] = monthName(startShown.mid(3, 2).toInt()) + QLatin1Char(' ') + year;
    l[S("qrBigName")] = companyName(c);
    l[S("qrJob")] = c.ActDescr;
    l[S("qrAddress")] = c.Odos.str() + QLatin1Char(' ') + c.Arithmos.str() + S(", ") + c.TK.str() + S(" - ") + c.Dhmos.str();
    l[S("qrAFM")] = c.AFM;
    l[S("qrPhone")] = c.Phone;
    l[S("qrKatharoPoso")] = amount(t.net);
    l[S("qrPososto")] = S("x ") + pososto + S(" %");
    l[S("qrPosoForoy")] = amount(t.tax);
    l[S("qrProsthetosForos")] = prosthetos;
    // The additional tax prints as typed, while the total adds its numeric value to the withheld
    // tax.
    l[S("qrSynolo")] = amount(t.tax + prosthetosValue);
    return l;
}

// Each row pairs a caption on the left with its value in a right-aligned 70 mm column. A key
// missing from `l` prints empty.
report::Report declarationReport(const QHash<QString, QString>& l) {
    report::Report r;
    r.title = {S("Φ-01.019      Ν-146"),
               S("ΔΗΛΩΣΗ"),
               S("Απόδοσης παρακρατούμενου φόρου εισοδήματος εργολάβων, ενοικιαστών δημόσιων κτλ."),
               S("Προσόδων, αντιπροσώπων, πρακτόρων, μεσιτών κτλ."),
               S("(περιπτώσεις β΄ και γ΄ παραγράφου 1 άρθρου 55 ν. 2238/1994)"),
               S("ΔΗΜΟΣΙΑ ΟΙΚΟΝΟΜΙΚΗ ΥΠΗΡΕΣΙΑ ") + l.value(S("qrCompDOY")),
               S("Οικονομικό έτος ") + l.value(S("qrEtos")),
               S("Μήνας ") + l.value(S("qrMinas"))};
    r.columns = {report::text(QString(), report::share()), report::text(QString(), report::mm(70), report::Align::Right)};
    r.rows = {{S("Του εργοδότου ή εργολάβου"), l.value(S("qrBigName"))},
              {S("Επάγγελμα"), l.value(S("qrJob"))},
              {S("(οδός-αριθ.-ταχ.κωδ.-πόλη ή χωριό)"), l.value(S("qrAddress"))},
              {S("(τηλ.)"), l.value(S("qrPhone"))},
              {S("Α.Φ.Μ."), l.value(S("qrAFM"))},
              {S("Του πληρεξούσιου ή αντίκλητου"), QString()},
              {S("Αξία εκτελεσθέντος έργου, αντίτιμο ενοικίασης, προμήθεια ............................. ΕΥΡΩ"),
               l.value(S("qrKatharoPoso"))},
              {QString(), l.value(S("qrPososto"))},
              {S("Φόρος που αναλογεί .............................................................."),
               l.value(S("qrPosoForoy"))},
              {S("Πρόσθετος φόρος λόγω ..............................................................................    <<"),
               l.value(S("qrProsthetosForos"))},
              {S("Σύνολο ...............................    <<"), l.value(S("qrSynolo"))}};
    r.totals = false;
    r.plainRows = true;
    r.orientation = QPageLayout::Portrait;
    r.summary = {QString(),
                 S("Υπεύθυνη Δήλωση"),
                 S("Βεβαιώνω υπεύθυνα και με επίγνωση των συνεπειών του νόμου την ακρίβεια της παρούσας δήλωσης"),
                 QString(),
                 S("ΠΑΡΑΛΗΦΘΗΚΕ ....................    ΚΑΤΑΒΛΗΘΗΚΑΝ ....................    ΒΕΒΑΙΩΘΗΚΑΝ ...................."),
                 S("Εμπρόθεσμα ....................    Εκπρόθεσμα ...................."),
                 QString(),
                 S("Ο Παραλαβών                    Ο Εκδότης-Ο Διαχειριστής                    Ο Ενεργήσας την Βεβαίωση")};
    return r;
}

// `netTotal` is printed as given, not summed from the rows.
report::Report analyticReport(PrintBuffer& rows, double netTotal) {
    report::Report r;
    r.title = {QString(), S("ΑΝΑΛΥΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΑΠΟΔΟΘΕΝΤΩΝ ΠΑΡΑΚΡΑΤΟΥΜΕΝΩΝ ΦΟΡΩΝ")};
    r.columns = {report::text(S("Χρονολογία καταβολής ή εκκαθάρισης"), report::mm(30), report::Align::Center),
                 report::text(S("Ονοματεπώνυμο"), report::share(1.5)),
                 report::text(S("Α.Φ.Μ."), report::mm(22)),
                 report::text(S("Επάγγελμα"), report::share()),
                 report::text(S("Δ.Ο.Υ."), report::share(0.8)),
                 report::text(S("Διεύθυνση"), report::share(1.5)),
                 report::amount(S("Αξία"), report::mm(24), false),
                 report::text(S("Σύντομη Περιγραφή Εκτελεσθέντος Έργου"), report::share(1.2))};
    // Reopening by Col1Idx yields the rows sorted by the "yyyy/mm/dd" date text, which sorts
    // chronologically.
    rows.reopen(QStringLiteral("Col1Idx"));
    // QRBand2BeforePrint: each line shows its date as "dd/mm/yyyy".
    for (QStringList row : rows.rows({QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col5"),
                                      QStringLiteral("Col3"), QStringLiteral("Col4"), QStringLiteral("Col6"),
                                      QStringLiteral("Col7")})) {
        // The stored "yyyy/mm/dd" is turned into the printed "dd/mm/yyyy".
        row[0] = FlipDateOrder(row[0]);
        // Columns are read as Col1, Col2, Col5, Col3, Col4, Col6, Col7 to match the report's
        // order. The eighth column, the description, is left empty.
        row << QString();
        r.rows << row;
    }
    r.totals = false;
    // Eight columns need the landscape page.
    r.orientation = QPageLayout::Landscape;
    r.summary = {S("Σ Υ Ν Ο Λ Ο :  ") + amount(netTotal)};
    return r;
}

}  // namespace vlt::kepyo
