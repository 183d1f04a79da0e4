#include "import/DocumentImport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/StoredAmount.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/LineMath.h"
#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::import {

namespace msg {
QString noFileType() { return QStringLiteral("Δεν έχετε επιλέξει τύπο αρχείου Εμπορικού"); }
QString noImportFile() { return QStringLiteral("Δεν έχετε επιλέξει αρχείο Εμπορικού προς εισαγωγή"); }
QString noImportLayout() { return QStringLiteral("Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Εμπορικού"); }
QString noImportMapping() {
    return QStringLiteral("Δεν έχετε επιλέξει πρότυπο συσχέτισης παραστατικών αρχείου Εμπορικού");
}
QString msDosQuestion() { return QStringLiteral("Το αρχείο προς εισαγωγή είναι MS-DOS;"); }
QString codeMissing(const QString& code) {
    return QStringLiteral("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό ") + code +
           QStringLiteral(" το οποίο δεν έχει οριστεί στο πρότυπο συσχέτισης που επιλέξατε. Η διαδικασία ακυρώνεται");
}
QString codeMissingAtLine(const QString& code, int line) {
    return QStringLiteral("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό ") + code + QStringLiteral(" στην γραμμή ") +
           QString::number(line) +
           QStringLiteral(" το οποίο δεν έχει οριστεί στο πρότυπο συσχέτισης που επιλέξατε. Η διαδικασία ακυρώνεται");
}
QString badDates() {
    return QStringLiteral("Υπάρχει πρόβλημα με τις ημερομηνίες των παραστατικών. Η διαδικασία ακυρώνεται");
}
QString badAmounts() { return QStringLiteral("Υπάρχει πρόβλημα με τις αξίες των παραστατικών. Η διαδικασία ακυρώνεται"); }
QString whereInFile(const QString& fileName, int record, int line, bool listing) {
    const QString file = QStringLiteral("Αρχείο «") + QDir::toNativeSeparators(fileName) + QStringLiteral("»");
    if (listing) return file + QStringLiteral(", γραμμή ") + QString::number(line) + QLatin1Char('.');
    return file + QStringLiteral(", εγγραφή ") + QString::number(record) + QStringLiteral(" (γραμμή ") +
           QString::number(line) + QStringLiteral(").");
}
QString writtenBefore(int written) {
    return QStringLiteral("Εισήχθησαν ") + QString::number(written) + QStringLiteral(" εγγραφές πριν από αυτή.");
}
QString dateText(const QString& text) { return QStringLiteral("Η ημερομηνία είναι «") + text + QStringLiteral("»."); }
QString noDateLine() { return QStringLiteral("Πριν από τη γραμμή του παραστατικού δεν υπάρχει γραμμή ημερομηνίας."); }
QString amountText(int field, const QString& text) {
    return QStringLiteral("Το πεδίο «") + layoutFieldCaption(field) + QStringLiteral("» γράφει «") + text +
           QStringLiteral("», που δεν είναι αξία.");
}
QString recordTooShort(int length, int field, int column) {
    return QStringLiteral("Η εγγραφή τελειώνει στη στήλη ") + QString::number(length) +
           QStringLiteral(", πριν από το πεδίο «") + layoutFieldCaption(field) + QStringLiteral("» (στήλη ") +
           QString::number(column) + QStringLiteral(").");
}
QString amountTooWide(int field, const QString& text, int width) {
    return QStringLiteral("Η αξία του πεδίου «") + layoutFieldCaption(field) + QStringLiteral("» («") + text +
           QStringLiteral("») δεν χωρά στις ") + QString::number(width) + QStringLiteral(" στήλες του.");
}
QString noRates(const QString& shownDate) {
    return QStringLiteral("Ο πίνακας συντελεστών ΦΠΑ δεν έχει συντελεστές για την ημερομηνία ") + shownDate +
           QStringLiteral(". Η διαδικασία ακυρώνεται");
}
QString dateRefused(const QString& shownDate, const QString& reason, int recordOrLine, bool listing) {
    const QString where = listing ? QStringLiteral("Το παραστατικό της γραμμής ") + QString::number(recordOrLine) +
                                        QStringLiteral(" του αρχείου")
                                  : QStringLiteral("Η εγγραφή ") + QString::number(recordOrLine) +
                                        QStringLiteral(" του αρχείου");
    return where + QStringLiteral(" έχει ημερομηνία ") + shownDate + QStringLiteral(".") + reason +
           QStringLiteral(" Η διαδικασία ακυρώνεται");
}
QString recordRefused() {
    return QStringLiteral("Υπάρχει εγγραφή του αρχείου που δεν γράφεται σε παραστατικό σύμφωνο με τις γραμμές του. "
                          "Η διαδικασία ακυρώνεται");
}
QString nothingWritten() { return QStringLiteral("Δεν εισήχθη καμία εγγραφή του αρχείου."); }
QString amountWithoutLine(int field, double amount) {
    return QStringLiteral("Το ποσό ") + greek::formatFixed(amount, 2, true) + QStringLiteral(" του πεδίου «") +
           layoutFieldCaption(field) +
           QStringLiteral("» δεν έχει γραμμή στο παραστατικό: η εγγραφή έχει και ποσά συντελεστών του κανονικού "
                          "καθεστώτος ΦΠΑ, και οι γραμμές ενός παραστατικού είναι ενός καθεστώτος.");
}
QString amountWithoutAccount(int field, double amount, const QString& account, const QString& rate, bool exempt) {
    return QStringLiteral("Το ποσό ") + greek::formatFixed(amount, 2, true) + QStringLiteral(" του πεδίου «") +
           layoutFieldCaption(field) + QStringLiteral("» δεν έχει λογαριασμό: το λογιστικό σχέδιο δεν έχει τον λογαριασμό ") +
           account + (exempt ? QStringLiteral(" χωρίς ΦΠΑ") : QStringLiteral(" με συντελεστή ΦΠΑ ") + rate + u'%') + u'.';
}
QString amountAtUnreadRate(int field, double amount, const UnreadVatRate& rate) {
    return QStringLiteral("Το ποσό ") + greek::formatFixed(amount, 2, true) + QStringLiteral(" του πεδίου «") +
           layoutFieldCaption(field) +
           QStringLiteral("» δεν γράφεται, γιατί ο ΦΠΑ του υπολογίζεται με συντελεστή που δεν διαβάζεται ως αριθμός. ") +
           unreadVatRate(rate);
}
QString rateAmongUnread(const QString& amount, const QString& vat, int line, const QList<UnreadVatRate>& unread) {
    QStringList named;
    for (const UnreadVatRate& r : unread) named << unreadVatRate(r);
    return QStringLiteral("Το ποσό ") + amount + QStringLiteral(" της γραμμής ") + QString::number(line) +
           QStringLiteral(" έχει συντελεστή ΦΠΑ ") + vat +
           QStringLiteral(" %, που δεν είναι κανένας από τους συντελεστές της ημερομηνίας του παραστατικού που "
                          "διαβάζονται ως αριθμοί. ") +
           named.join(u' ');
}
QString rateWithoutField(const QString& amount, const QString& vat, int line) {
    return QStringLiteral("Το ποσό ") + amount + QStringLiteral(" της γραμμής ") + QString::number(line) +
           QStringLiteral(" έχει συντελεστή ΦΠΑ ") + vat +
           QStringLiteral(" %, που δεν ισχύει στην ημερομηνία του παραστατικού: δεν έχει πεδίο ούτε γραμμή.");
}
QString vatTextNoNumber(const QString& text, int line) {
    return QStringLiteral("Στη γραμμή ") + QString::number(line) + QStringLiteral(" του αρχείου το ποσοστό ΦΠΑ \"") +
           text + QStringLiteral("\" δεν είναι αριθμός. Η διαδικασία ακυρώνεται");
}
QString importedRecords(int written, int read) {
    return QStringLiteral("Εισήχθησαν ") + QString::number(written) + QStringLiteral(" εγγραφές από σύνολο ") +
           QString::number(read);
}
QString progress(int written, int read) {
    return QString::number(written) + QStringLiteral(" / ") + QString::number(read);
}
QString existingSkipped(int count) {
    return QStringLiteral("Δεν εισήχθησαν ") + QString::number(count) +
           QStringLiteral(" εγγραφές γιατί τα παραστατικά τους υπήρχαν ήδη στη χρήση πριν από την εισαγωγή");
}
QString dashLinesSkipped(int count) {
    return QStringLiteral("Παραλείφθηκαν ") + QString::number(count) +
           QStringLiteral(" γραμμές αξιών του αρχείου γιατί περιέχουν το σύμβολο \"-\"");
}
QString noStartDate() { return QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"); }
QString noEndDate() { return QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"); }
QString deleteImportedQuestion(const QString& startShown, const QString& endShown) {
    return QStringLiteral("Πρόκειται να διαγράψετε τις κινήσεις της εταιρείας που έχουν εισαχθεί από Εμπορικό από : ") +
           startShown + QStringLiteral(" έως : ") + endShown + QStringLiteral(" .Είστε σίγουροι για τη διαγραφή;");
}
QString deletedImported(int count) {
    return QStringLiteral("Διαγράφηκαν με επιτυχία ") + QString::number(count) +
           QStringLiteral(" κινήσεις που είχαν εισαχθεί από Εμπορικό");
}
QString deleteRefusedMarked(const documents::MarkedDocuments& marked) {
    const bool one = marked.count == 1;
    QString text = QStringLiteral("Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε: ");
    text += one ? QStringLiteral("ένα παραστατικό του διαστήματος έχει αποσταλεί στο myData και, όπως στη λίστα "
                                 "παραστατικών, δεν διαγράφεται:")
                : QString::number(marked.count) +
                      QStringLiteral(" παραστατικά του διαστήματος έχουν αποσταλεί στο myData και, όπως στη λίστα "
                                     "παραστατικών, δεν διαγράφονται:");
    for (const documents::MarkedDocument& d : marked.first)
        text += QStringLiteral("\n") + d.ParCatType + u' ' + d.ParNbr + QStringLiteral(" της ") + d.ParDate +
                QStringLiteral(" (ΜΑΡΚ ") + d.InvoiceMark + u')';
    if (marked.count > marked.first.size())
        text += QStringLiteral("\nκαι άλλα ") + QString::number(marked.count - marked.first.size());
    text += one ? QStringLiteral("\nΑκυρώστε το πρώτα στο myData")
                : QStringLiteral("\nΑκυρώστε τα πρώτα στο myData");
    text += QStringLiteral(" από τη «Διαχείριση πλατφόρμας myDATA» ή επιλέξτε διάστημα χωρίς ") +
            (one ? QStringLiteral("αυτό") : QStringLiteral("αυτά")) + QStringLiteral(". Δεν διαγράφηκε καμία κίνηση.");
    return text;
}
}  // namespace msg

QString ImportResult::failureMessage() const {
    // The refusal's own text, then where the record lies, what is wrong with it and what stays written.
    const auto located = [this](const QString& text) {
        QStringList lines{text, msg::whereInFile(fileName, record, fileLine, listing)};
        if (!detail.isEmpty()) lines << detail;
        lines << msg::writtenBefore(written);
        return lines.join(QLatin1Char('\n'));
    };
    switch (status) {
    case CodeMissing: return listing ? msg::codeMissingAtLine(code, line) : msg::codeMissing(code);
    case BadDate: return located(msg::badDates());
    case DateRefused: return message;
    case BadAmounts: return located(msg::badAmounts());
    case BadVatText: return msg::vatTextNoNumber(text, line);
    case NoRates: return located(msg::noRates(FlipDateOrder(date)));
    case RecordRefused: {
        QStringList lines{msg::recordRefused(), msg::whereInFile(fileName, record, fileLine, listing)};
        if (!detail.isEmpty()) lines << detail;
        lines << msg::nothingWritten();
        return lines.join(QLatin1Char('\n'));
    }
    case Done:
    case FileUnreadable: break;
    }
    return {};
}

namespace {

ImportStageHook& importStageHook() {
    static ImportStageHook hook;
    return hook;
}

// Each byte as the imports read it: Windows Greek (code page 1253), or DOS Greek (code page 737)
// with the Latin capitals that look Greek made Greek (StrFrom737, then LatinLookalikesToGreek;
// both work one character at a time, so a table of the 256 bytes gives the same text).
const std::array<QChar, 256>& docImportChars(bool dos) {
    static const std::array<QChar, 256> win = [] {
        std::array<QChar, 256> t{};
        QStringDecoder decode("windows-1253");
        for (int b = 0; b < 256; ++b) {
            const QString s = decode(QByteArray(1, char(b)));
            t[size_t(b)] = s.size() == 1 ? s[0] : QChar(QChar::ReplacementCharacter);
        }
        return t;
    }();
    static const std::array<QChar, 256> dosTable = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString s = LatinLookalikesToGreek(StrFrom737(QByteArray(1, char(b))));
            t[size_t(b)] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
        }
        return t;
    }();
    return dos ? dosTable : win;
}

// Reads a file's content line by line (ImportLineReader: up to its end-of-file mark, without the
// blank lines that close it), each line turned into text by the table.
class DocImportLines {
public:
    DocImportLines(const QString& fileName, bool dos) : m_reader(fileName), m_chars(docImportChars(dos)) {}
    bool ok() const { return m_reader.ok(); }
    // The next line into `line`; false at the end of the content.
    bool next(QString& line) {
        if (!m_reader.next(m_bytes)) return false;
        const qsizetype n = m_bytes.size();
        line.resize(n);
        QChar* o = line.data();
        const char* b = m_bytes.constData();
        for (qsizetype i = 0; i < n; ++i) o[i] = m_chars[uchar(b[i])];
        return true;
    }
    bool skip() { return m_reader.next(m_bytes); }
    int lineNumber() const { return m_reader.lineNumber(); }

private:
    ImportLineReader m_reader;
    const std::array<QChar, 256>& m_chars;
    QByteArray m_bytes;
};

// Blanks and control characters off both ends.
QStringView docImportTrimView(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() <= 0x20) ++from;
    while (to > from && s[to - 1].unicode() <= 0x20) --to;
    return s.mid(from, to - from);
}
QString docImportTrim(QStringView s) { return docImportTrimView(s).toString(); }

// A field of the line by the layout: a position below 1 counts as 1, a length below 1 gives an
// empty text, the end of the line cuts it short; trimmed.
QStringView docImportFieldView(const QString& line, const ProtypoFileRec::Field& f) {
    if (f.Length < 1) return {};
    const qsizetype from = f.Thesi < 1 ? 0 : f.Thesi - 1;
    if (from >= line.size()) return {};
    return docImportTrimView(QStringView(line).mid(from, qMin<qsizetype>(f.Length, line.size() - from)));
}
QString docImportField(const QString& line, const ProtypoFileRec::Field& f) {
    return docImportFieldView(line, f).toString();
}

// Puts the text into the string, reusing its room.
void docImportSet(QString& to, QStringView text) {
    to.resize(text.size());
    std::copy(text.begin(), text.end(), to.data());
}

void cutDocumentFields(const QString& line, const ProtypoFileRec& l, OneEmpFileRec& r) {
    docImportSet(r.Date, docImportFieldView(line, l.Fields[fDate]));
    docImportSet(r.ParCode, docImportFieldView(line, l.Fields[fParCode]));
    docImportSet(r.ParNbr, docImportFieldView(line, l.Fields[fParNbr]));
    docImportSet(r.ParDescr, docImportFieldView(line, l.Fields[fParDescr]));
    docImportSet(r.Syn, docImportFieldView(line, l.Fields[fSyn]));
}

int docImportWidth(Scope scope, const char* table, const char* column) {
    const TableDef* t = Schema::instance().find(scope, QString::fromLatin1(table));
    const Column* c = t ? t->column(QString::fromLatin1(column)) : nullptr;
    return c && c->width > 0 ? c->width : 1 << 20;
}

// The VAT keys of an amount field: regime and class. Exoda has no line; its VAT is reckoned at the
// normal class of the normal regime. MhYpok has no rate.
struct AmountPosting {
    int fpaType, fpaKat;
};
constexpr AmountPosting kAmountPosting[kAmountCount] = {
    {1, 1},  // Exoda
    {1, 0},  // MhYpok
    {1, 1},  // Kathari19
    {1, 2},  // Kathari9
    {1, 3},  // Kathari45
    {2, 1},  // Kathari13
    {2, 2},  // Kathari6
    {2, 3},  // Kathari3
};

// The VAT-rate table of a run, read once: each rate set (by the last day it is in force) with the
// rate of every amount field, or nothing when the set lacks one of them. Each rate is read through
// the one test of a stored number: one the reading refuses is named, never a rate of 0 or of the
// number its first characters make.
class DocImportRates {
public:
    explicit DocImportRates(Database& db) {
        std::map<QString, std::array<std::optional<StoredAmount>, 6>> sets;  // [regime 1 or 2][class 1..3] flattened
        db.forEach(QStringLiteral("SELECT FPADate, FPAType, FPAKat, Value FROM %1")
                       .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues"))),
                   {}, [&](const Row& row) {
                       const qint64 type = row.integer(1), kat = row.integer(2);
                       if ((type == 1 || type == 2) && kat >= 1 && kat <= 3)
                           sets[row.text(0)][size_t((type - 1) * 3 + kat - 1)] = storedAmount(row, 3);
                       return true;
                   });
        for (const auto& [date, classes] : sets) {
            std::optional<RatesInForce> r(std::in_place);
            for (int f = 0; f < kAmountCount && r; ++f) {
                const AmountPosting& p = kAmountPosting[f];
                if (p.fpaKat == 0) continue;
                const auto& v = classes[size_t((p.fpaType - 1) * 3 + p.fpaKat - 1)];
                if (!v) {
                    r.reset();
                    continue;
                }
                r->rates[size_t(f)] = v->value;
                if (!v->sound()) r->unread[size_t(f)] = UnreadVatRate{date, p.fpaType, p.fpaKat, *v};
            }
            m_sets.emplace(date, r);
        }
    }

    // The rates in force on the date ("yyyy/mm/dd"): the set whose last day is the first one not
    // before the date, the last set for a later date.
    const RatesInForce* at(const QString& storedDate) {
        if (m_known && storedDate == m_lastDate) return m_last;
        m_known = true;
        m_lastDate = storedDate;
        m_last = nullptr;
        if (m_sets.empty()) return nullptr;
        auto it = m_sets.lower_bound(storedDate);
        if (it == m_sets.end()) it = std::prev(it);
        if (it->second) m_last = &*it->second;
        return m_last;
    }

private:
    std::map<QString, std::optional<RatesInForce>> m_sets;
    bool m_known = false;
    QString m_lastDate;
    const RatesInForce* m_last = nullptr;
};

using Amounts = std::array<std::optional<double>, kAmountCount>;

// An amount in whole cents (the amounts of lines computed as the entry window computes them), by
// the store's own rule.
qint64 docImportInCents(double x) { return withinAmountLimit(x) ? documents::storeCents(x) : 0; }

// Writes the documents of one run: new documents, and records added to a document the same run
// made. Documents that existed before the run are found and left alone.
class DocImportWriter {
public:
    enum Outcome { Posted, Existing, TypeMissing, Refused };

    DocImportWriter(Database& db, const EdraRec& company, int fileType, bool listing)
        : m_db(db),
          m_xrisi(company.CurrentXrisiCode),
          m_regime(company.KatFpaCode),
          m_fileType(fileType),
          m_listing(listing),
          m_openPrimeLog(dmTables().tbl(QStringLiteral("tblPrimeLog"))),
          m_openSecLog(dmTables().tbl(QStringLiteral("tblSecLog"))),
          m_openFpaValues(dmTables().tbl(QStringLiteral("tblFpaValues"))) {
        const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
        const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
        m_find = QStringLiteral("SELECT AA FROM %1 WHERE CompYpokCode = 0 AND ParDate = ? AND ParCatType = ? AND ParNbr = ?")
                     .arg(par);
        m_type = QStringLiteral("SELECT ParType, IsParoxi FROM %1 WHERE Code = ?")
                     .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")));
        m_insertHeader =
            QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                           "YpokDescr, KathFPA, CountryType, KathariAxia, AxiaFPA, TotalAxia, AAArticle, Senario, NoSyn, "
                           "Aitia, PayType, IsParoxi, EForosDescr, EForosPoso, EForosPoso2, ParNbrPart2, IsFromEmporiko) "
                           "VALUES (?, ?, 0, ?, ?, ?, '', '', ?, 0, ?, ?, ?, 0, '', 1, ?, 1, ?, '', 0, 0, '', 1)")
                .arg(par);
        m_updateHeader = QStringLiteral("UPDATE %1 SET ParType = ?, IsParoxi = ?, KathariAxia = ?, AxiaFPA = ?, "
                                        "TotalAxia = ?, Aitia = ? WHERE AA = ?")
                             .arg(par);
        m_insertLine = QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogDescr, FPAValue, MSKK, KathariAxia, "
                                      "AxiaFPA, TotalAxia, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, GoToMYF) "
                                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                           .arg(kin);
        m_deleteLines = QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kin);
        m_deleteHeader = QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(par);
        m_readBack = QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE AA = ?").arg(par);
        m_readLines = QStringLiteral("SELECT KinisiNbr, KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE ParAA = ?").arg(kin);
        m_inChart = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?")
                        .arg(db.qualified(Scope::Shared, QStringLiteral("Log")));
        m_firstRunAA = qint64(db.counterHighWater(Scope::Year, QStringLiteral("Parastat"))) + 1;
        m_nbrWidth = docImportWidth(Scope::Year, "Parastat", "ParNbr");
        m_aitiaWidth = docImportWidth(Scope::Year, "Parastat", "Aitia");
        m_logCodeWidth = docImportWidth(Scope::Year, "Kiniseis", "LogCode");
        m_logDescrWidth = docImportWidth(Scope::Year, "Kiniseis", "LogDescr");
    }

    int documents() const { return m_documents + (m_pending.active ? 1 : 0); }

    // Posts the record (date "yyyy/mm/dd", amounts tested). The document in hand is kept until a
    // record of another key comes (the records of one document usually follow each other), so
    // that its header is written once; a later record of a document the run has already written
    // extends it in place. The run's documents are told from older ones by their AA, which the
    // table hands out in rising order.
    //
    // Every amount of the record becomes a line, computed as the entry window computes a line
    // from its net, and the header is the sum of the document's lines: the net amounts of one
    // group (the first when any of it is present, else the second) and the other expenses, at
    // the normal rate on the mapping's accounts. A record whose amount has no line (an amount of
    // the second group beside the first, an account the chart lacks) or whose document would not
    // agree with its lines is refused (`refusal` says why) and nothing of it is written.
    Outcome post(const OneEmpFileRec& r, const QString& storedDate, const Amounts& a, const RatesInForce& rates,
                 QString& refusal) {
        const QStringView nbr = QStringView(r.ParNbr).left(m_nbrWidth);
        const bool inHand = m_pending.active && m_pending.date == storedDate && m_pending.type == r.QxParCode &&
                            m_pending.nbr == nbr;
        qint64 writtenAA = 0;
        if (!inHand) {
            const qint64 aa = storedAA(storedDate, r.QxParCode, nbr);
            // A listing leaves every document that exists alone, one of its own run included.
            if (aa > 0 && (m_listing || aa < m_firstRunAA)) return Existing;
            writtenAA = aa;
        } else if (m_listing) {
            return Existing;
        }
        const auto type = documentType(r.QxParCode);
        if (!type) return TypeMissing;

        // The fields that make lines: the first group when any of it is present, else the
        // second; then the other expenses.
        static constexpr int firstGroup[] = {aKathari19, aKathari9, aKathari45, aMhYpok};
        static constexpr int secondGroup[] = {aKathari13, aKathari6, aKathari3};
        const bool first = a[aKathari19] || a[aKathari9] || a[aKathari45] || a[aMhYpok];
        if (first)
            for (int f : secondGroup)
                if (a[size_t(f)]) {
                    refusal = msg::amountWithoutLine(fExoda + f, *a[size_t(f)]);
                    return Refused;
                }
        QVarLengthArray<int, 5> fields;
        for (int f : firstGroup)
            if (first && a[size_t(f)]) fields.append(f);
        for (int f : secondGroup)
            if (!first && a[size_t(f)]) fields.append(f);
        if (a[aExoda]) fields.append(aExoda);

        const bool written = writtenAA > 0;
        RunDocument d;
        const QList<Line>* earlier = &m_noLines;
        if (written) {
            d = storedRunDocument(writtenAA, m_direct);
            earlier = &m_direct;
        } else if (inHand) {
            d = m_pending.d;
            earlier = &m_pending.lines;
        }
        QVarLengthArray<Line, 5> added;
        for (int f : fields) {
            // No line is worked out at a rate the reading refuses: the record is refused by name.
            if (const std::optional<UnreadVatRate>& unread = rates.unread[size_t(f)]) {
                refusal = msg::amountAtUnreadRate(fExoda + f, *a[size_t(f)], *unread);
                return Refused;
            }
            Line l;
            l.rate = f == aMhYpok ? 0.0 : rates.rates[size_t(f)];
            const bool fixedExempt = m_listing && f == aMhYpok;
            l.account = &account(fixedExempt, r.PrimeLog, r.SecLog, f, storedDate, l.rate);
            if (!l.account->inChart) {
                refusal = msg::amountWithoutAccount(fExoda + f, *a[size_t(f)], l.account->prime + u'.' + l.account->sec,
                                                    postingRateText(l.rate), f == aMhYpok);
                return Refused;
            }
            l.nbr = d.lines + int(added.size()) + 1;
            l.field = f;
            l.amounts = documents::lines::fromNet(l.rate, *a[size_t(f)]);
            added << l;
        }
        // The header: the sums of the lines, to the cent, checked as the store checks a save.
        QVarLengthArray<documents::DocumentAmounts, 16> all;
        for (const Line& l : *earlier) all.append({l.amounts.net, l.amounts.vat, l.amounts.total, l.nbr});
        for (const Line& l : added) {
            all.append({l.amounts.net, l.amounts.vat, l.amounts.total, l.nbr});
            d.N += docImportInCents(l.amounts.net);
            d.V += docImportInCents(l.amounts.vat);
            d.T += docImportInCents(l.amounts.total);
        }
        const documents::DocumentAmounts header{double(d.N) / 100, double(d.V) / 100, double(d.T) / 100, 0};
        // The name, made only for a refusal (the one capture keeps the callable off the heap).
        const struct {
            const QString& type;
            QStringView nbr;
            const QString& date;
        } key{r.QxParCode, nbr, storedDate};
        const auto name = [&key] { return documents::documentName(key.type, key.nbr.toString(), FlipDateOrder(key.date)); };
        if (std::optional<documents::AmountsRefusal> bad =
                documents::checkDocumentAmounts(name, header, std::span<const documents::DocumentAmounts>(all.data(), all.size()))) {
            refusal = bad->message;
            return Refused;
        }
        d.lines += int(added.size());
        ++d.records;

        if (written) {
            m_db.exec(m_updateHeader,
                      {type->first, type->second, header.net, header.vat, header.total, r.Syn.left(m_aitiaWidth), d.AA});
            for (const Line& l : added) insertLine(d.AA, l);
            m_runRecords[d.AA] = d.records;
        } else {
            if (!inHand) {
                flush();
                m_pending.active = true;
                m_pending.date = storedDate;
                m_pending.type = r.QxParCode;
                m_pending.nbr = nbr.toString();
                m_pending.lines.clear();
            }
            for (const Line& l : added) m_pending.lines.append(l);
            m_pending.d = d;
            m_pending.parType = type->first;
            m_pending.isParoxi = type->second;
            m_pending.aitia = r.Syn.left(m_aitiaWidth);
            if (m_listing) flush();  // a listing's document is whole at once
        }
        return Posted;
    }

    // Writes the document in hand, if any: its header, then its lines.
    void flush() {
        if (!m_pending.active) return;
        RunDocument& d = m_pending.d;
        m_db.exec(m_insertHeader, {m_pending.parType, m_xrisi, m_pending.date, m_pending.type, m_pending.nbr, m_regime,
                                   double(d.N) / 100, double(d.V) / 100, double(d.T) / 100, m_pending.aitia,
                                   m_pending.isParoxi});
        d.AA = m_db.lastInsertId();
        for (const Line& l : m_pending.lines) insertLine(d.AA, l);
        if (d.records > 1) m_runRecords.insert(d.AA, d.records);
        m_pending.active = false;
        m_pending.d = {};
        ++m_documents;
        if (importStageHook()) importStageHook()(m_documents);
    }

    // Takes back the document of that key when this run made it: the one in hand is dropped, one
    // written is deleted with its lines. The number of records it held (0 when the run made no
    // such document).
    int takeBack(const QString& storedDate, const QString& qxParCode, const QString& parNbr) {
        const QStringView nbr = QStringView(parNbr).left(m_nbrWidth);
        if (m_pending.active && m_pending.date == storedDate && m_pending.type == qxParCode && m_pending.nbr == nbr) {
            const int records = m_pending.d.records;
            m_pending.active = false;
            m_pending.d = {};
            return records;
        }
        const qint64 aa = storedAA(storedDate, qxParCode, nbr);
        if (aa < m_firstRunAA) return 0;
        m_db.exec(m_deleteLines, {aa});
        m_db.exec(m_deleteHeader, {aa});
        --m_documents;
        return m_runRecords.contains(aa) ? m_runRecords.take(aa) : 1;
    }

private:
    struct RunDocument {
        qint64 AA = 0;
        qint64 N = 0, V = 0, T = 0;  // the header's amounts in cents
        int lines = 0;
        int records = 0;
    };
    // The account of a line: its accounts, code and description, made once per account and date;
    // whether the chart holds it for the line's side and VAT keys.
    struct Account {
        QString prime, sec, code, descr;
        bool inChart = false;
    };
    struct Line {
        const Account* account = nullptr;
        int nbr = 0, field = 0;
        double rate = 0;
        documents::lines::LineAmounts amounts;
    };
    struct Pending {
        bool active = false;
        QString date, type, nbr, aitia;
        int parType = 0, isParoxi = 0;
        RunDocument d;
        QList<Line> lines;
    };

    // AA of the stored document under the key, 0 when there is none.
    qint64 storedAA(const QString& date, const QString& type, QStringView nbr) {
        return m_db.scalar(m_find, {date, type, nbr.toString()}).toLongLong();
    }

    // A document the run has written, as it stands now, with the amounts of its lines.
    RunDocument storedRunDocument(qint64 aa, QList<Line>& lines) {
        lines.clear();
        RunDocument d;
        d.AA = aa;
        const auto row = m_db.select(m_readBack, {aa});
        if (!row.isEmpty()) {
            d.N = docImportInCents(row[0][0].toDouble());
            d.V = docImportInCents(row[0][1].toDouble());
            d.T = docImportInCents(row[0][2].toDouble());
        }
        for (const QVariantList& l : m_db.select(m_readLines, {aa})) {
            Line line;
            line.nbr = l.value(0).toInt();
            line.amounts = {l.value(1).toDouble(), l.value(2).toDouble(), l.value(3).toDouble()};
            lines << line;
            d.lines = std::max(d.lines, line.nbr);
        }
        d.records = m_runRecords.value(aa, 1);
        return d;
    }

    void insertLine(qint64 aa, const Line& l) {
        const AmountPosting& p = kAmountPosting[l.field];
        const Account& acc = *l.account;
        m_db.exec(m_insertLine, {aa, l.nbr, acc.code, acc.descr, l.rate, l.amounts.net, l.amounts.vat, l.amounts.total,
                                 m_fileType, acc.prime, acc.sec, p.fpaType, p.fpaKat});
    }

    // The line's accounts, code ("PP.SS" + the suffix of the amount) and description
    // (`TdmTables.LogDescrWithVat` for the accounts, the VAT keys and the date). A listing's exempt
    // amount goes to fixed accounts: sales 70.00, purchases 20.00.
    const Account& account(bool fixedExempt, const QString& prime, const QString& sec, int field, const QString& date,
                           double rate) {
        const QString p = fixedExempt ? (m_fileType == 1 ? QStringLiteral("70") : QStringLiteral("20")) : prime;
        const QString s = fixedExempt ? QStringLiteral("00") : sec;
        quint64 key = quint64(field);
        for (QChar c : p) key = key * 65599 + c.unicode();
        key = key * 31 + 7;
        for (QChar c : s) key = key * 65599 + c.unicode();
        for (QChar c : date) key = key * 65599 + c.unicode();
        // Entries stay where they are for the run: the lines of the document in hand point at them.
        auto& bucket = m_accounts[key];
        for (const auto& acc : bucket)
            if (acc->field == field && acc->prime == p && acc->sec == s && acc->date == date) return acc->account;
        auto entry = std::make_unique<AccountEntry>();
        entry->prime = p;
        entry->sec = s;
        entry->field = field;
        entry->date = date;
        const AmountPosting& ap = kAmountPosting[field];
        entry->account.prime = p;
        entry->account.sec = s;
        entry->account.code = (p + QLatin1Char('.') + s + postingSuffix(rate)).left(m_logCodeWidth);
        dmTables().LogDescrWithVat(p, s, entry->account.descr, ap.fpaKat, ap.fpaType, date);
        entry->account.descr.truncate(m_logDescrWidth);
        entry->account.inChart = m_db.scalar(m_inChart, {p, s, ap.fpaType, ap.fpaKat}).toInt() > 0;
        bucket.push_back(std::move(entry));
        return bucket.back()->account;
    }
    struct AccountEntry {
        QString prime, sec, date;
        int field = 0;
        Account account;
    };

    // ParType and IsParoxi of the document type, read once per type.
    std::optional<std::pair<int, int>> documentType(const QString& code) {
        auto it = m_types.find(code);
        if (it == m_types.end()) {
            const auto rows = m_db.select(m_type, {code});
            std::optional<std::pair<int, int>> t;
            if (!rows.isEmpty()) t = std::make_pair(rows[0][0].toInt(), rows[0][1].toInt());
            it = m_types.insert(code, t);
        }
        return *it;
    }

    Database& m_db;
    int m_xrisi;
    // The VAT regime of a document with no counterparty, as the entry window sets it: the issuing
    // side's, which for the head office (CompYpokCode 0) is the company's.
    int m_regime;
    int m_fileType;
    bool m_listing;
    // The accounts and the VAT rates the lines' descriptions are read from, open for the run.
    OpenForCall m_openPrimeLog, m_openSecLog, m_openFpaValues;
    QString m_find, m_type, m_insertHeader, m_updateHeader, m_insertLine, m_deleteLines, m_deleteHeader, m_readBack,
        m_readLines, m_inChart;
    int m_nbrWidth, m_aitiaWidth, m_logCodeWidth, m_logDescrWidth;
    qint64 m_firstRunAA = 0;           // the first AA the run hands out
    int m_documents = 0;             // documents written by the run that stay
    QHash<qint64, int> m_runRecords;    // records of the run's documents made of more than one
    Pending m_pending;               // the document in hand, not written yet
    QList<Line> m_direct;            // the lines of a written document the run extends
    const QList<Line> m_noLines;
    QHash<QString, std::optional<std::pair<int, int>>> m_types;
    std::unordered_map<quint64, std::vector<std::unique_ptr<AccountEntry>>> m_accounts;
};

// The code test: the mapping's document type and accounts into the record.
bool docImportCodeTest(const ProtypoSysxRec& mapping, OneEmpFileRec& r) {
    const auto m = mapping.lookup(r.ParCode);
    if (!m) return false;
    r.QxParCode = m->QxParCode;
    r.PrimeLog = m->PrimeLog;
    r.SecLog = m->SecLog;
    return true;
}

// The date test of the run, remembered for the last date text read: the records of a file come
// in date order, so most repeat the date before them.
class DocImportDates {
public:
    explicit DocImportDates(const EdraRec& company) : m_company(company) {}

    // The date test and the dates the active fiscal year and the head office's finalisation
    // allow. Returns the stored date "yyyy/mm/dd", or sets the failure.
    std::optional<QString> test(OneEmpFileRec& r, int recordOrLine, bool listing, ImportResult& res) {
        if (!m_known || r.Date != m_raw) {
            m_known = true;
            m_raw = r.Date;
            m_shown = normaliseImportDate(r.Date);
            if (m_shown) m_check = documents::checkDocumentDate(*m_shown, 0, m_company);
        }
        if (!m_shown) {
            res.status = ImportResult::BadDate;
            return std::nullopt;
        }
        r.Date = *m_shown;
        if (m_check.outcome != documents::DateCheck::Accepted) {
            res.status = ImportResult::DateRefused;
            res.date = *m_shown;
            res.message = msg::dateRefused(*m_shown, m_check.message, recordOrLine, listing);
            return std::nullopt;
        }
        return m_check.stored;
    }

private:
    const EdraRec& m_company;
    bool m_known = false;
    QString m_raw;
    std::optional<QString> m_shown;
    documents::DateCheck m_check;
};

// The amount test; false with the refusal's detail when a text is no number.
bool docImportAmountTest(const OneEmpFileRec& r, bool listing, Amounts& a, ImportResult& res) {
    for (int f = 0; f < kAmountCount; ++f) {
        const QString& text = r.amounts[size_t(f)];
        if (!(listing ? listingAmount(text, a[size_t(f)]) : fixedAmount(text, a[size_t(f)]))) {
            res.detail = msg::amountText(fExoda + f, text);
            return false;
        }
    }
    return true;
}

// Whether an amount field's text runs on past its field: the text fills the whole field and the
// column just before or just after it, which belongs to no other field of the layout, holds a
// digit, a sign or a separator. Such an amount does not fit its field and cannot be read from it.
bool docImportSpills(const QString& line, const ProtypoFileRec& l, int field) {
    const ProtypoFileRec::Field& f = l.Fields[size_t(field)];
    if (f.Length < 1) return false;
    const qsizetype from = f.Thesi < 1 ? 0 : f.Thesi - 1, to = from + f.Length;
    if (to > line.size()) return false;
    for (qsizetype i = from; i < to; ++i)
        if (line[i].unicode() <= 0x20) return false;
    const auto numberChar = [](QChar c) {
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
               c == QLatin1Char('+');
    };
    const auto inOtherField = [&](qsizetype column) {
        for (int g = 0; g < kLayoutFieldCount; ++g) {
            const ProtypoFileRec::Field& o = l.Fields[size_t(g)];
            if (g == field || o.Length < 1) continue;
            const qsizetype oFrom = o.Thesi < 1 ? 0 : o.Thesi - 1, oTo = oFrom + o.Length;
            if (oFrom == from && oTo == to) continue;  // a field at the same place (the listings' amounts)
            if (column >= oFrom && column < oTo) return true;
        }
        return false;
    };
    return (from > 0 && numberChar(line[from - 1]) && !inOtherField(from - 1)) ||
           (to < line.size() && numberChar(line[to]) && !inOtherField(to));
}

// The amount fields of the line whose text runs past its field; the refusal's detail set for
// the first.
bool docImportAmountsFit(const QString& line, const ProtypoFileRec& l, ImportResult& res) {
    for (int f = fExoda; f <= fKathari3; ++f) {
        if (!docImportSpills(line, l, f)) continue;
        const ProtypoFileRec::Field& d = l.Fields[size_t(f)];
        res.detail = msg::amountTooWide(f, docImportFieldView(line, d).toString(), d.Length);
        return false;
    }
    return true;
}

// The column where the layout's last field begins (1-based), with that field; 0 when no field is
// defined.
std::pair<int, int> docImportLastField(const ProtypoFileRec& l) {
    std::pair<int, int> last{0, -1};
    for (int f = 0; f < kLayoutFieldCount; ++f) {
        const ProtypoFileRec::Field& d = l.Fields[size_t(f)];
        if (d.Length < 1) continue;
        const int at = d.Thesi < 1 ? 1 : d.Thesi;
        if (at > last.first) last = {at, f};
    }
    return last;
}

// A record refused by the posting: the run is given up whole (its transaction is not committed).
ImportResult docImportRefused(ImportResult& res, const QString& refusal) {
    res.status = ImportResult::RecordRefused;
    res.detail = refusal;
    res.written = 0;
    res.existingSkipped = 0;
    res.documents = 0;
    return res;
}

// Reads the amount text: empty is absent; otherwise a number in the Greek format, sign dropped.
bool docImportNumber(QStringView text, std::optional<double>& value) {
    value.reset();
    if (text.isEmpty()) return true;
    const auto x = greek::toDouble(text);
    if (!x) return false;
    value = std::fabs(*x);
    return true;
}

}  // namespace

void setImportStageHook(ImportStageHook hook) { importStageHook() = std::move(hook); }

std::optional<RatesInForce> postingRates(Database& db, const QString& storedDate) {
    DocImportRates rates(db);
    const RatesInForce* r = rates.at(storedDate);
    if (!r) return std::nullopt;
    return *r;
}

QString postingRateText(double rate) { return greek::formatFixed(rate, FirstDecimalIsZero(rate) ? 0 : 1, false); }

QString postingSuffix(double rate) {
    const QString t = postingRateText(rate);
    return QLatin1Char('.') + (t.size() < 3 ? t.rightJustified(3, QLatin1Char('0')) : t);
}

std::optional<QString> normaliseImportDate(const QString& date) {
    const QString s = date.left(10);
    const qsizetype a = s.indexOf(QLatin1Char('/'));
    const qsizetype b = a < 0 ? -1 : s.indexOf(QLatin1Char('/'), a + 1);
    QString day = a < 0 ? s : s.left(a);
    QString month = a < 0 ? QString() : (b < 0 ? s.mid(a + 1) : s.mid(a + 1, b - a - 1));
    QString year = b < 0 ? QString() : s.mid(b + 1);
    if (day.size() == 1) day.prepend(QLatin1Char('0'));
    if (month.size() == 1) month.prepend(QLatin1Char('0'));
    if (year.size() == 2) year.prepend(QStringLiteral("20"));
    const QString joined = day + QLatin1Char('/') + month + QLatin1Char('/') + year;
    const QDate d = QDate::fromString(joined, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool fixedAmount(const QString& text, std::optional<double>& value) {
    if (!text.contains(greek::ThousandsSeparator)) return docImportNumber(text, value);
    QVarLengthArray<QChar, 32> t(text.begin(), text.end());
    for (QChar& c : t)
        if (c == greek::ThousandsSeparator) c = greek::DecimalSeparator;
    return docImportNumber(QStringView(t.data(), t.size()), value);
}

bool listingAmount(const QString& text, std::optional<double>& value) {
    const qsizetype th = text.indexOf(greek::ThousandsSeparator), de = text.indexOf(greek::DecimalSeparator);
    if (th < 0) return docImportNumber(text, value);
    QVarLengthArray<QChar, 32> t;
    for (QChar c : text) {
        if (th >= 0 && de >= 0) {
            // Both separators: the one that comes first groups the thousands and goes.
            if (th < de) {
                if (c == greek::ThousandsSeparator) continue;
            } else {
                if (c == greek::DecimalSeparator) continue;
                if (c == greek::ThousandsSeparator) c = greek::DecimalSeparator;
            }
        } else if (c == greek::ThousandsSeparator) {
            c = greek::DecimalSeparator;
        }
        t.append(c);
    }
    return docImportNumber(QStringView(t.data(), t.size()), value);
}

ImportResult importFixedRecords(Database& db, const EdraRec& company, const ImportInput& in,
                                const ImportProgress& progress) {
    ImportResult res;
    res.fileName = in.fileName;
    DocImportLines file(in.fileName, in.dos);
    if (!file.ok()) {
        res.status = ImportResult::FileUnreadable;
        return res;
    }
    Transaction tx(db);
    DocImportWriter writer(db, company, in.fileType, false);
    DocImportDates dates(company);
    DocImportRates rates(db);
    const ProtypoFileRec& l = in.layout;
    const auto [lastColumn, lastField] = docImportLastField(l);
    OneEmpFileRec r;
    Amounts a;
    QString line;
    while (file.next(line)) {
        cutDocumentFields(line, l, r);
        for (int f = 0; f < kAmountCount; ++f) docImportSet(r.amounts[size_t(f)], docImportFieldView(line, l.Fields[size_t(fExoda + f)]));
        r.QxParCode.clear();
        r.PrimeLog.clear();
        r.SecLog.clear();
        ++res.read;
        res.record = res.read;
        res.fileLine = file.lineNumber();
        const QString rawDate = r.Date;

        if (!docImportCodeTest(in.mapping, r)) {
            res.status = ImportResult::CodeMissing;
            res.code = r.ParCode;
            break;
        }
        res.codePassed = true;
        const auto stored = dates.test(r, res.read, false, res);
        if (!stored) {
            // A refused date names a key: the document the run made under it goes back.
            if (res.status == ImportResult::DateRefused)
                res.written -= writer.takeBack(FlipDateOrder(res.date), r.QxParCode, r.ParNbr);
            else
                res.detail = msg::dateText(rawDate);
            break;
        }
        res.datePassed = true;
        // A record that ends before the layout's last field, or whose amount runs past its field,
        // has no amounts that can be trusted: refused as an amount that is no number.
        bool amountsOk = true;
        if (line.size() < lastColumn) {
            res.detail = msg::recordTooShort(int(line.size()), lastField, lastColumn);
            amountsOk = false;
        } else {
            amountsOk = docImportAmountsFit(line, l, res) && docImportAmountTest(r, false, a, res);
        }
        const RatesInForce* postingAt = amountsOk ? rates.at(*stored) : nullptr;
        if (!amountsOk || !postingAt) {
            res.status = amountsOk ? ImportResult::NoRates : ImportResult::BadAmounts;
            res.date = *stored;
            res.written -= writer.takeBack(*stored, r.QxParCode, r.ParNbr);
            break;
        }
        res.amountsPassed = true;
        QString refusal;
        switch (writer.post(r, *stored, a, *postingAt, refusal)) {
        case DocImportWriter::Posted: ++res.written; break;
        case DocImportWriter::Existing: ++res.existingSkipped; break;
        case DocImportWriter::TypeMissing: break;
        case DocImportWriter::Refused: return docImportRefused(res, refusal);
        }
        for (int i = 1; i < l.LinesPerRec; ++i)
            if (!file.skip()) break;
        if (progress) progress(res.written, res.read);
    }
    if (res.status == ImportResult::Done) res.record = res.fileLine = 0;
    writer.flush();
    res.documents = writer.documents();
    tx.commit();
    return res;
}

namespace {

// An amount line of a listing's document: the rate its VAT text gives (-1 for the exempt "Απ.")
// and the line. A rate chooses its field by the rates in force on the document's date, known only
// once the document is whole.
struct ListingVatLine {
    double rate;
    QString line;
    int lineNbr = 0;
    QString vat;
};

// Each amount line fills the field of its rate, a later line replacing an earlier one; a rate the
// reading refuses as stored is no rate a line is matched with. False when a line's rate is none of
// those in force on the date and it holds an amount (the record is refused by name, with the
// rates of the date the reading refuses, any of which may be it); `fits` turns false when an
// amount spills out of its field (named in res.detail).
bool listingAmountsByRate(const QList<ListingVatLine>& vatLines, const RatesInForce& postingAt, const ProtypoFileRec& l,
                          OneEmpFileRec& r, ImportResult& res, bool& fits) {
    static constexpr int kNetFields[] = {aKathari19, aKathari9, aKathari45, aKathari13, aKathari6, aKathari3};
    for (const ListingVatLine& v : vatLines) {
        int f = -1;
        if (v.rate < 0) {
            f = aMhYpok;
        } else {
            for (int k : kNetFields)
                if (f < 0 && !postingAt.unread[size_t(k)] && std::fabs(postingAt.rates[size_t(k)] - v.rate) < 1e-9) f = k;
        }
        if (f < 0) {
            // A rate not in force on the date: its amount has no field and no line.
            const QString amount = docImportField(v.line, l.Fields[fKathari19]);
            if (amount.isEmpty()) continue;
            QList<UnreadVatRate> unread;
            for (int k : kNetFields)
                if (const auto& u = postingAt.unread[size_t(k)]) unread << *u;
            docImportRefused(res, unread.isEmpty() ? msg::rateWithoutField(amount, v.vat, v.lineNbr)
                                                   : msg::rateAmongUnread(amount, v.vat, v.lineNbr, unread));
            return false;
        }
        const int field = fExoda + f;
        r.amounts[size_t(f)] = docImportField(v.line, l.Fields[size_t(field)]);
        if (fits && docImportSpills(v.line, l, field)) {
            res.detail = msg::amountTooWide(field, r.amounts[size_t(f)], l.Fields[size_t(field)].Length);
            fits = false;
        }
    }
    return true;
}

}  // namespace

ImportResult importListing(Database& db, const EdraRec& company, const ImportInput& in, const ImportProgress& progress) {
    ImportResult res;
    res.listing = true;
    res.fileName = in.fileName;
    DocImportLines file(in.fileName, true);
    if (!file.ok()) {
        res.status = ImportResult::FileUnreadable;
        return res;
    }
    Transaction tx(db);
    DocImportWriter writer(db, company, in.fileType, true);
    DocImportDates dates(company);
    DocImportRates rates(db);
    const ProtypoFileRec& l = in.layout;
    OneEmpFileRec r;
    Amounts a;
    QString line, currentDocDate;
    int lineNbr = 0, docLineNbr = 0;
    bool firstDocument = true, left = false;
    // The amount lines of the document in hand, in file order.
    QList<ListingVatLine> vatLines;

    // `PostListingDocument`: tests and writes the document in hand; false ends the import.
    const auto postDocument = [&]() -> bool {
        res.fileLine = docLineNbr;
        if (!docImportCodeTest(in.mapping, r)) {
            res.status = ImportResult::CodeMissing;
            res.code = r.ParCode;
            res.line = docLineNbr;
            return false;
        }
        res.codePassed = true;
        const QString rawDate = r.Date;
        const auto stored = dates.test(r, docLineNbr, true, res);
        if (!stored) {
            res.line = docLineNbr;
            if (res.status == ImportResult::BadDate)
                res.detail = rawDate.isEmpty() ? msg::noDateLine() : msg::dateText(rawDate);
            return false;
        }
        res.datePassed = true;
        const RatesInForce* postingAt = rates.at(*stored);
        if (!postingAt) {
            res.status = ImportResult::NoRates;
            res.date = *stored;
            return false;
        }
        bool fits = true;
        if (!listingAmountsByRate(vatLines, *postingAt, l, r, res, fits)) return false;
        if (!fits || !docImportAmountTest(r, true, a, res)) {
            res.status = ImportResult::BadAmounts;
            return false;
        }
        res.amountsPassed = true;
        QString refusal;
        switch (writer.post(r, *stored, a, *postingAt, refusal)) {
        case DocImportWriter::Posted: ++res.written; break;
        case DocImportWriter::Refused:
            docImportRefused(res, refusal);
            return false;
        default: break;
        }
        if (progress) progress(res.written, res.read);
        return true;
    };
    // The VAT text of columns 101 to 103: "Απ." or a rate; an empty text fills nothing.
    const auto applyVat = [&]() -> bool {
        const QStringView vat = docImportTrimView(QStringView(line).mid(qMin<qsizetype>(100, line.size()), 3));
        if (vat.isEmpty()) return true;
        if (vat == u"Απ.") {
            vatLines.append({-1, line, lineNbr, vat.toString()});
            return true;
        }
        const auto rate = greek::toDouble(vat);
        if (!rate) {
            res.status = ImportResult::BadVatText;
            res.text = vat.toString();
            res.line = lineNbr;
            return false;
        }
        vatLines.append({*rate, line, lineNbr, vat.toString()});
        return true;
    };

    while (file.next(line)) {
        lineNbr = file.lineNumber();
        const QStringView dateField = docImportFieldView(line, l.Fields[fDate]).left(10);
        if (dateField.size() >= 6 && dateField[2] == QLatin1Char('/') && dateField[5] == QLatin1Char('/')) {
            currentDocDate = dateField.toString();
            continue;
        }
        if (isDocumentLine(line, l.ThesiAxia)) {
            ++res.read;
            if (!firstDocument) {
                if (!postDocument()) {
                    left = true;
                    break;
                }
                r.clear();
                vatLines.clear();
            }
            firstDocument = false;
            r.Date = docImportTrim(currentDocDate);
            r.ParCode = docImportField(line, l.Fields[fParCode]);
            r.ParNbr = docImportField(line, l.Fields[fParNbr]);
            r.ParDescr = docImportField(line, l.Fields[fParDescr]);
            r.Syn = docImportField(line, l.Fields[fSyn]);
            docLineNbr = lineNbr;
            if (!applyVat()) {
                left = true;
                break;
            }
            continue;
        }
        if (line.size() >= 61 && QStringView(line).left(61).count(QLatin1Char(' ')) == 61) {
            if (line.contains(QLatin1Char('-'))) {
                ++res.dashLines;
                continue;
            }
            if (!applyVat()) {
                left = true;
                break;
            }
        }
    }
    if (!left) postDocument();
    if (res.status == ImportResult::RecordRefused) return res;  // nothing of the run is written
    if (res.status == ImportResult::Done) res.fileLine = 0;
    writer.flush();
    res.documents = writer.documents();
    tx.commit();
    return res;
}

namespace {
// The documents sent to myDATA that a refused deletion names one by one; the rest are counted.
constexpr int kMarkedNamed = 20;
}  // namespace

DeleteImportedResult deleteImported(Database& db, int xrisiCode, const QString& startDate, const QString& endDate) {
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString where =
        QStringLiteral("XrisiCode = ? AND ParDate >= ? AND ParDate <= ? AND IsFromEmporiko = 1");
    const QVariantList binds{xrisiCode, startDate, endDate};
    Transaction tx(db);
    documents::DocumentSelection range;
    range.XrisiCode = xrisiCode;
    range.start = startDate;
    range.end = endDate;
    range.importedOnly = true;
    DeleteImportedResult result;
    result.awaiting = documents::awaitingMyData(db, range);
    if (result.awaiting) return result;
    result.marked = documents::markedDocuments(db, range, kMarkedNamed);
    if (result.marked.count > 0) return result;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA IN (SELECT AA FROM %2 WHERE %3)").arg(kin, par, where), binds);
    result.deleted = db.execCount(QStringLiteral("DELETE FROM %1 WHERE %2").arg(par, where), binds);
    tx.commit();
    return result;
}

}  // namespace vlt::import
