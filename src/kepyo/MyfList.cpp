#include "kepyo/MyfList.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/DocumentTypeFacts.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "kepyo/ListLines.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

QString retailCategory() { return QStringLiteral("ΛΙΑΝΙΚΗ"); }
QString publicUtilityCategory() { return QStringLiteral("ΔΕΚΟ"); }
QString privatePersonCategory() { return QStringLiteral("ΙΔΙΩΤΗΣ"); }
QString noCashRegisterCode() { return QStringLiteral("999999999999"); }

QString nothingToListMessage() {
    return QStringLiteral("Δεν υπάρχουν κινήσεις για τη Μ.Υ.Φ. στην περίοδο που επιλέξατε. Δεν δημιουργήθηκε αρχείο.");
}

QString badCompanyAfmMessage(const QString& afm) {
    return QStringLiteral("Ο Α.Φ.Μ. της εταιρείας \"%1\" δεν έχει 9 ψηφία. Διορθώστε τον στα στοιχεία της εταιρείας: "
                          "το αρχείο ΜΥΦ δεν δημιουργήθηκε.")
        .arg(afm);
}

QString badCounterpartyAfmMessage(const QString& afm, const QString& name) {
    const QString who = name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')');
    return QStringLiteral("Ο Α.Φ.Μ. \"%1\"%2 του συναλλασσόμενου δεν έχει 9 ψηφία. Διορθώστε τον στις κινήσεις ή "
                          "στον συναλλασσόμενο: το αρχείο ΜΥΦ δεν δημιουργήθηκε.")
        .arg(afm, who);
}

QString cannotWriteMessage(const QString& path) {
    return QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\".").arg(QDir::toNativeSeparators(path));
}

bool MyfMonth::hasData(bool layout2015) const {
    if (!MyfRevenues.empty() || !MyfExpenses.empty() || MyfOtherExpenses.hasAmount()) return true;
    return layout2015 ? !MyfCashRegisters.empty() : MyfRetailSales.hasAmount();
}

namespace {
QByteArray amountBytes(double x);
}

QString myfAmount(double x) { return QString::fromLatin1(amountBytes(x)); }

bool isNineDigitAfm(const QString& afm) {
    if (afm.size() != 9) return false;
    for (QChar c : afm)
        if (c < u'0' || c > u'9') return false;
    return true;
}

namespace {

void addTo(OneCustMYFRec& r, bool credit, double net, double vat, const QString& date) {
    if (credit) {
        r.CreditAmount += net;
        r.CreditVat += vat;
        r.CreditInvoices += 1;
        r.CreditDate = date;
    } else {
        r.NormalAmount += net;
        r.NormalVat += vat;
        r.NormalInvoices += 1;
        r.NormalDate = date;
    }
}

QByteArrayView trimmed(QByteArrayView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.sliced(b, e - b);
}

// Where a document's amounts go, as its type and counterparty decide.
enum class Target : quint8 { Revenue, Expense, CashRegister, RetailSales, OtherExpenses, Abroad };

// One counterparty tax number as the documents hold it (untrimmed), with what the counterparty
// table says of it. The list's entries go by the tax number without its surrounding spaces: the
// party of that form holds the slots among the revenues and expenses once it has them.
struct Party {
    QByteArray afm;
    bool found = false;
    int countryType = 0;
    enum Category : quint8 { Other, Retail, Utility, PrivatePerson } category = Other;
    int trimmed = -1;  // the number of the party of the trimmed form (its own when the same)
    int revenue = -1, expense = -1;
};

// One document of the list as read, its texts kept by number: its counterparty, its date and
// (for a cash-register sale) its register code; its stored totals and what is left of them once
// the lines that change them are taken off.
struct Doc {
    const DocumentTypeFacts* type = nullptr;
    int party = -1;
    int date = 0;
    int cashRegister = -1;
    Target target = Target::Revenue;
    double net = 0, vat = 0;
    double listedNet = 0, listedVat = 0;
};

// Texts met again and again (tax numbers, dates, register codes), each kept once and known by
// its number.
template <typename T>
class Interned {
public:
    // The number of a text, a new one (made by make) the first time.
    template <typename Make>
    int of(QByteArrayView text, Make make) {
        const auto [n, added] = m_numbers.insert(text, [this](quint32 i, QByteArrayView t) { return sameKey(i, t); });
        if (added) m_items.push_back(make(text));
        return int(n);
    }
    // The number of a text, or -1.
    int find(QByteArrayView text) const {
        const quint32 n = m_numbers.find(text, [this](quint32 i, QByteArrayView t) { return sameKey(i, t); });
        return n == OpenTable<QByteArrayView, BytesHash>::kAbsent ? -1 : int(n);
    }
    T& operator[](int n) { return m_items[size_t(n)]; }
    const T& operator[](int n) const { return m_items[size_t(n)]; }
    size_t size() const { return m_items.size(); }
    void reserve(size_t n) {
        m_items.reserve(n);
        m_numbers.reserve(n + 1);
    }

private:
    bool sameKey(quint32 i, QByteArrayView text) const { return QByteArrayView(m_items[i].key()) == text; }
    OpenTable<QByteArrayView, BytesHash> m_numbers;
    std::vector<T> m_items;
};

struct PartyItem : Party {
    const QByteArray& key() const { return afm; }
};
struct DateItem {
    QByteArray bytes;
    QString text;
    const QByteArray& key() const { return bytes; }
};
struct RegisterItem {
    QByteArray code;
    int slot = -1;
    const QByteArray& key() const { return code; }
};

// The counterparties' country and list category, looked up once per tax number; all of them
// read in one pass when the period has as many documents as there are counterparties.
class Parties {
public:
    Parties(Database& db, qint64 documents)
        : m_db(db), m_syn(db.qualified(Scope::Shared, QStringLiteral("Syn"))), m_retail(retailCategory().toUtf8()),
          m_utility(publicUtilityCategory().toUtf8()), m_privatePerson(privatePersonCategory().toUtf8()) {
        m_count = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(m_syn)).toLongLong();
        m_sql = QStringLiteral("SELECT CountryType, MYFCategory FROM %1 WHERE Afm = ?").arg(m_syn);
        if (documents >= m_count) readAll();
    }
    // How many counterparties the table holds.
    qint64 count() const { return m_count; }
    // The number of a tax number as the documents hold it.
    int of(QByteArrayView afm) {
        return m_items.of(afm, [&](QByteArrayView key) {
            PartyItem p;
            p.afm = key.toByteArray();
            // A document without a tax number has no counterparty.
            if (!m_everyParty && !p.afm.isEmpty())
                m_db.forEach(m_sql, {QString::fromUtf8(p.afm)}, [&](const Row& r) {
                    p.found = true;
                    p.countryType = int(r.integer(0));
                    p.category = categoryOf(r.utf8(1));
                    return false;
                });
            return p;
        });
    }
    PartyItem& operator[](int n) { return m_items[n]; }
    // Every party loses its slots among the revenues and expenses.
    void clearSlots() {
        for (size_t i = 0; i < m_items.size(); ++i) m_items[int(i)].revenue = m_items[int(i)].expense = -1;
    }

private:
    Party::Category categoryOf(QByteArrayView c) const {
        return c == QByteArrayView(m_retail)          ? Party::Retail
               : c == QByteArrayView(m_utility)       ? Party::Utility
               : c == QByteArrayView(m_privatePerson) ? Party::PrivatePerson
                                                      : Party::Other;
    }
    void readAll() {
        m_items.reserve(size_t(m_count) + 16);
        // A counterparty at home without a list category counts as one not on file: only the
        // others are kept.
        const QString sql = QStringLiteral("SELECT Afm, CountryType, MYFCategory FROM %1 WHERE CountryType <> 0 OR MYFCategory <> ''").arg(m_syn);
        m_db.forEach(sql, {}, [&](const Row& r) {
            m_items.of(r.utf8(0), [&](QByteArrayView afm) {
                PartyItem p;
                p.afm = afm.toByteArray();
                p.found = true;
                p.countryType = int(r.integer(1));
                p.category = categoryOf(r.utf8(2));
                return p;
            });
            return true;
        });
        m_everyParty = true;
    }

    Database& m_db;
    const QString m_syn;
    const QByteArray m_retail, m_utility, m_privatePerson;
    QString m_sql;
    qint64 m_count = 0;
    bool m_everyParty = false;
    Interned<PartyItem> m_items;
};

// The columns of the period's documents as read (AA and the date first, as the period reader
// gives them).
enum DocColumn { cAa, cDate, cParType, cAfm, cNet, cVat, cRegister, cType };

// The gathering of one period: the documents read in date order, each classed by its type and
// counterparty and added into the totals.
class MyfGatherer {
public:
    MyfGatherer(Database& db, const MyfRequest& request, bool layout2015, MyfGathering& g)
        : m_db(db), m_layout2015(layout2015), m_g(g), m_types(db),
          m_reader(db, PeriodChoice{request.startDate, request.endDate, request.xrisiCode, std::nullopt}) {}

    void run() {
        // The period's documents: how many, and the keys they span.
        const DocumentKeySpan& period = m_reader.periodKeys();
        if (period.count == 0) return;
        // The lines that change the amounts of the period's documents (left out of the list, and
        // in the 2015 layout those on "10.14" accounts): few, so read apart over the key span of
        // the period's documents and kept by document, in line order.
        m_changes = listLines(m_reader, m_layout2015);
        m_parties.emplace(m_db, period.count);
        reserveEntries();
        readPeriod();
        m_g.damage = m_reader.damage().message(m_db);
    }

private:
    // Room for the revenues and expenses: no more entries than documents, and mostly no more than
    // counterparties on file.
    void reserveEntries() {
        const size_t most = std::min<size_t>(size_t(m_reader.periodKeys().count), size_t(m_parties->count()) + 1024);
        m_g.totals.MyfRevenues.reserve(most);
        m_g.totals.MyfExpenses.reserve(most);
    }

    // The period's documents of the fiscal year whose type the list takes, with the amounts their
    // changing lines leave, added in date order (ties in key order). Where the reader finds the
    // dates going back it begins again: the totals back to nothing, every document kept, then
    // added in the date order it gives.
    void readPeriod() {
        const auto onRow = [this](const Row& r, bool keeping) { return read(r, keeping); };
        const auto again = [this] {
            restart();
            m_kept.reserve(size_t(m_reader.periodKeys().count));
        };
        const std::optional<std::vector<quint32>> order = m_reader.readDocumentsByDate(
            QStringLiteral("p.ParType, p.CustAFM, p.KathariAxia, p.AxiaFPA, p.TamiakiCode, p.ParCatType"), onRow, again);
        if (order)
            for (const quint32 i : *order) add(m_kept[i]);
    }

    // A document as read: added (or kept) when the list takes it; true when it took it.
    bool read(const Row& r, bool keeping) {
        Doc d;
        if (!take(r, d)) return false;
        if (!changeAmounts(r.integer(cAa), d)) return false;
        d.date = dateOf(r.utf8(cDate));
        classify(r, d);
        if (keeping) m_kept.push_back(d);
        else add(d);
        return true;
    }

    // Whether the list takes the document: a sale or a purchase, of a type the list takes.
    bool take(const Row& r, Doc& d) const {
        const int parType = int(r.integer(cParType));
        if (parType != 1 && parType != 2) return false;
        const DocumentTypeFacts& type = m_types.of(r.utf8(cType));
        if (type.myfNew != 1) return false;
        d.type = &type;
        d.net = d.listedNet = r.number(cNet);
        d.vat = d.listedVat = r.number(cVat);
        return true;
    }

    // The document's date by number (the one before being the usual hit).
    int dateOf(QByteArrayView date) {
        if (m_lastDateNumber < 0 || date != QByteArrayView(m_dates[m_lastDateNumber].bytes))
            m_lastDateNumber = m_dates.of(date, [](QByteArrayView bytes) {
                DateItem item;
                item.bytes = bytes.toByteArray();
                item.text = QString::fromUtf8(bytes);
                return item;
            });
        return m_lastDateNumber;
    }

    // Where the document's amounts go, as its type and counterparty decide: abroad, a revenue or
    // expense of its counterparty, or (without a listed counterparty) a cash register's or the
    // retail sales, or the other expenses.
    void classify(const Row& r, Doc& d) {
        const QByteArrayView afm = r.utf8(cAfm);
        d.party = m_parties->of(afm);
        const QByteArrayView afmTrimmed = trimmed(afm);
        if ((*m_parties)[d.party].trimmed < 0) {
            const int t = afmTrimmed.size() == afm.size() ? d.party : m_parties->of(afmTrimmed);
            (*m_parties)[d.party].trimmed = t;
        }
        const Party& p = (*m_parties)[d.party];
        const bool listed = !afmTrimmed.isEmpty();
        if (p.found && p.countryType != 0) {
            d.target = Target::Abroad;
        } else if (r.integer(cParType) == 1) {
            d.target = listed && !(p.found && p.category == Party::Retail) ? Target::Revenue
                       : m_layout2015                                     ? Target::CashRegister
                                                                          : Target::RetailSales;
            if (d.target == Target::CashRegister) {
                static const QByteArray noCode = noCashRegisterCode().toUtf8();
                const QByteArrayView code = r.utf8(cRegister);
                d.cashRegister = m_registers.of(code.isEmpty() ? QByteArrayView(noCode) : code, [](QByteArrayView c) {
                    RegisterItem item;
                    item.code = c.toByteArray();
                    return item;
                });
            }
        } else {
            d.target = listed && !(p.found && p.category == Party::Utility) ? Target::Expense : Target::OtherExpenses;
        }
    }

    // A line left out of the list takes its amounts off; in the 2015 layout a line on a "10.14"
    // account takes its VAT off. A line that is both takes its VAT off once. A damaged such line
    // leaves the whole document out, named (false).
    bool changeAmounts(qint64 aa, Doc& d) {
        if (!m_changes.empty() && leftOutFor(m_reader, m_changes, aa)) return false;
        auto c = std::lower_bound(m_changes.begin(), m_changes.end(), aa, [](const ListLine& x, qint64 key) { return x.aa < key; });
        for (; c != m_changes.end() && c->aa == aa; ++c) {
            if (c->leftOut) d.listedNet -= c->net;
            if (c->leftOut || c->account1014) d.listedVat -= c->vat;
        }
        return true;
    }

    // A document into the totals, in date order: counterparties and registers take their slots
    // in the order of their first document.
    void add(const Doc& d) {
        double net = d.listedNet, vat = d.listedVat;
        // A type outside the list's usual documents keeps its full amounts when its lines left
        // it with nothing.
        if (d.type->myf != 1 && std::nearbyint(net) == 0) {
            net = d.net;
            vat = d.vat;
        }
        if (!(net > 0)) return;
        const bool credit = d.type->sign < 0;
        const QString& date = m_dates[d.date].text;
        MyfMonth& m = m_g.totals;
        switch (d.target) {
        case Target::Abroad: break;
        case Target::CashRegister: {
            RegisterItem& reg = m_registers[d.cashRegister];
            if (reg.slot < 0) {
                reg.slot = int(m.MyfCashRegisters.size());
                m.MyfCashRegisters.emplace_back().CashRegisterId = QString::fromUtf8(reg.code);
            }
            addTo(m.MyfCashRegisters[size_t(reg.slot)], credit, net, vat, date);
            break;
        }
        case Target::RetailSales: addTo(m.MyfRetailSales, credit, net, vat, date); break;
        case Target::OtherExpenses: addTo(m.MyfOtherExpenses, credit, net, vat, date); break;
        case Target::Revenue: {
            PartyItem& e = (*m_parties)[(*m_parties)[d.party].trimmed];
            if (e.revenue < 0) e.revenue = slotOf(m.MyfRevenues, e.afm);
            addTo(m.MyfRevenues[size_t(e.revenue)], credit, net, vat, date);
            break;
        }
        case Target::Expense: {
            const PartyItem& p = (*m_parties)[d.party];
            PartyItem& e = (*m_parties)[p.trimmed];
            if (e.expense < 0) e.expense = slotOf(m.MyfExpenses, e.afm);
            OneCustMYFRec& r = m.MyfExpenses[size_t(e.expense)];
            r.NonObl = p.found && p.category == Party::PrivatePerson ? 1 : 0;
            addTo(r, credit, net, vat, date);
            break;
        }
        }
    }

    // A new entry of a counterparty; the first tax number not of nine digits is kept.
    int slotOf(std::vector<OneCustMYFRec>& entries, const QByteArray& afm) {
        const int n = int(entries.size());
        OneCustMYFRec& r = entries.emplace_back();
        r.AFM = QString::fromUtf8(afm);
        if (m_g.badAfm.isEmpty() && !isNineDigitAfm(r.AFM)) m_g.badAfm = r.AFM;
        return n;
    }

    // The totals back to nothing, every slot given up.
    void restart() {
        m_g.totals = MyfMonth{};
        reserveEntries();
        m_parties->clearSlots();
        for (size_t i = 0; i < m_registers.size(); ++i) m_registers[int(i)].slot = -1;
        m_g.badAfm.clear();
    }

    Database& m_db;
    const bool m_layout2015;
    MyfGathering& m_g;
    const DocumentTypeTable m_types;
    PeriodReader m_reader;
    std::vector<ListLine> m_changes;
    std::optional<Parties> m_parties;
    Interned<DateItem> m_dates;
    Interned<RegisterItem> m_registers;
    std::vector<Doc> m_kept;
    int m_lastDateNumber = -1;
};

}  // namespace

MyfGathering gatherMyf(Database& db, const MyfRequest& request, bool layout2015) {
    MyfGathering g;
    g.month = request.endDate.mid(5, 2).toInt();
    MyfGatherer(db, request, layout2015, g).run();
    if (!g.badAfm.isEmpty()) {
        const QVariant name = db.scalar(QStringLiteral("SELECT LastName || ' ' || Name FROM %1 WHERE Afm = ?")
                                            .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                                        {g.badAfm});
        g.badAfmName = name.toString().trimmed();
    }
    return g;
}

namespace {

// An amount as the list writes it, in bytes: as shown with two decimals and no grouping
// ("-1234,57"); a negative amount that rounds to zero is zero.
QByteArray amountBytes(double x) { return greek::formatFixed(x, 2, false).toLatin1(); }

// The file's lines: each with its leading spaces, ended by CR LF. Written into one buffer that
// grows ahead of need, its used part cut at the end; or, given a sink, handed to it a piece at a
// time, so that the same few pages of memory carry the whole file.
class Lines {
public:
    explicit Lines(qsizetype expected) { m_out.resize(std::max<qsizetype>(expected, 1 << 16)); }
    // Pieces of about kPiece bytes to sink, which returns false when it could not take one.
    explicit Lines(std::function<bool(QByteArrayView)> sink) : m_sink(std::move(sink)) { m_out.resize(kPiece + 1024); }
    void line(int spaces, QByteArrayView text) {
        indent(spaces);
        put(text);
        put("\r\n");
    }
    // An element's opening or closing tag alone on its line: "<name>" or "</name>".
    void tag(int spaces, const char* name, bool closing) {
        indent(spaces);
        put(closing ? QByteArrayView("</") : QByteArrayView("<"));
        put(name);
        put(">\r\n");
    }
    void element(int spaces, const char* name, QByteArrayView value) {
        open(spaces, name);
        put(value);
        close(name);
    }
    // The same with a text written in Latin-1 ("?" for any other character), as toLatin1 would.
    void latin1Element(int spaces, const char* name, QStringView value) {
        open(spaces, name);
        char* to = room(value.size());
        for (const QChar c : value) *to++ = c.unicode() > 0xff ? '?' : char(c.unicode());
        m_size += value.size();
        close(name);
    }
    void number(int spaces, const char* name, qint64 value) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        element(spaces, name, QByteArrayView(buffer, end - buffer));
    }
    QByteArray bytes() {
        m_out.resize(m_size);
        return m_out;
    }
    // What is left handed to the sink; false when the sink failed to take a piece.
    bool finish() {
        drain();
        return !m_failed;
    }

private:
    static constexpr qsizetype kPiece = 1 << 16;
    char* room(qsizetype n) {
        if (m_sink && m_size + n > kPiece) drain();
        if (m_size + n > m_out.size()) m_out.resize(std::max(m_out.size() * 2, m_size + n));
        return m_out.data() + m_size;
    }
    void drain() {
        if (m_size == 0) return;
        if (!m_failed && !m_sink(QByteArrayView(m_out.constData(), m_size))) m_failed = true;
        m_size = 0;
    }
    void put(QByteArrayView text) {
        std::memcpy(room(text.size()), text.data(), size_t(text.size()));
        m_size += text.size();
    }
    void indent(int spaces) {
        char* to = room(spaces);
        std::memset(to, ' ', size_t(spaces));
        m_size += spaces;
    }
    void open(int spaces, const char* name) {
        indent(spaces);
        put("<");
        put(name);
        put(">");
    }
    void close(const char* name) {
        put("</");
        put(name);
        put(">\r\n");
    }
    std::function<bool(QByteArrayView)> m_sink;
    QByteArray m_out;
    qsizetype m_size = 0;
    bool m_failed = false;
};

// "yyyy/mm/dd" as "yyyy-mm-dd" (in Latin-1, "?" for any other character).
QByteArray xmlDate(const QString& d) { return d.toLatin1().replace('/', '-'); }

// The same in a buffer of the caller's for a date of up to 16 characters (no allocation).
QByteArrayView xmlDate(const QString& d, std::array<char, 16>& buffer) {
    if (d.size() > qsizetype(buffer.size())) return {};
    for (qsizetype i = 0; i < d.size(); ++i) {
        const char16_t u = d[i].unicode();
        buffer[size_t(i)] = u == u'/' ? '-' : u > 0xff ? '?' : char(u);
    }
    return QByteArrayView(buffer.data(), d.size());
}

// One revenue or expense element: normal or credit figures of the slot.
void writeEntry(Lines& out, const char* tag, const OneCustMYFRec& r, bool credit, bool expense) {
    out.tag(0, tag, false);
    out.latin1Element(2, "afm", r.AFM);
    out.latin1Element(2, "amount", greek::formatFixed(credit ? r.CreditAmount : r.NormalAmount, 2, false));
    out.latin1Element(2, "tax", greek::formatFixed(credit ? r.CreditVat : r.NormalVat, 2, false));
    out.number(2, "invoices", credit ? r.CreditInvoices : r.NormalInvoices);
    out.element(2, "note", credit ? QByteArrayView("credit") : QByteArrayView("normal"));
    if (expense) out.element(2, "nonObl", r.NonObl == 1 ? QByteArrayView("1") : QByteArrayView("0"));
    const QString& date = credit ? r.CreditDate : r.NormalDate;
    std::array<char, 16> buffer;
    if (date.size() <= qsizetype(buffer.size()))
        out.element(2, "date", xmlDate(date, buffer));
    else
        out.element(2, "date", xmlDate(date));
    out.tag(0, tag, true);
}

void writeCashRegister(Lines& out, const OneCustMYFRec& r, const QString& id) {
    out.line(2, "<cashregister>");
    out.element(4, "cashreg_id", id.toHtmlEscaped().toUtf8());
    out.element(4, "amount", amountBytes(r.NormalAmount - r.CreditAmount));
    out.element(4, "tax", amountBytes(r.NormalVat - r.CreditVat));
    // Without a normal document there is no date to write.
    if (!r.NormalDate.isEmpty()) out.element(4, "date", xmlDate(r.NormalDate));
    out.line(2, "</cashregister>");
}

// Whether the period gives a package: its months in order, with something to list.
bool listsAnything(const MyfGathering& g, const MyfRequest& request, bool layout2015) {
    const int sm = request.startDate.mid(5, 2).toInt();
    const int em = request.endDate.mid(5, 2).toInt();
    return em >= sm && g.totals.hasData(layout2015);
}

void writeXml(Lines& out, const MyfGathering& g, const MyfRequest& request, bool layout2015) {
    const MyfMonth& m = g.totals;
    out.line(0, "<packages>");
    out.line(0, "<package actor_afm=\"" + request.companyAfm.toLatin1() + "\" month=\"" + QByteArray::number(g.month) +
                    "\" year=\"" + QByteArray::number(request.startDate.left(4).toInt()) + "\" branch=\"\">");
    if (!m.MyfRevenues.empty()) {
        out.line(2, "<groupedRevenues action=\"replace\">");
        for (const OneCustMYFRec& r : m.MyfRevenues) {
            if (r.NormalAmount > 0) writeEntry(out, "revenue", r, false, false);
            if (r.CreditAmount > 0) writeEntry(out, "revenue", r, true, false);
        }
        out.line(2, "</groupedRevenues>");
    }
    if (!m.MyfExpenses.empty()) {
        out.line(2, "<groupedExpenses action=\"replace\">");
        for (const OneCustMYFRec& r : m.MyfExpenses) {
            if (r.NormalAmount > 0) writeEntry(out, "expense", r, false, true);
            if (r.CreditAmount > 0) writeEntry(out, "expense", r, true, true);
        }
        out.line(2, "</groupedExpenses>");
    }
    if (layout2015 ? !m.MyfCashRegisters.empty() : m.MyfRetailSales.hasAmount()) {
        out.line(0, "<groupedCashRegisters action=\"replace\">");
        if (layout2015) {
            for (const OneCustMYFRec& r : m.MyfCashRegisters)
                if (r.hasAmount())
                    writeCashRegister(out, r, r.CashRegisterId == noCashRegisterCode() ? QString() : r.CashRegisterId);
        } else {
            writeCashRegister(out, m.MyfRetailSales, QString());
        }
        out.line(0, "</groupedCashRegisters>");
    }
    const OneCustMYFRec& o = m.MyfOtherExpenses;
    if (o.hasAmount()) {
        out.line(0, "<otherExpenses>");
        out.element(2, "amount", amountBytes(std::max(0.0, o.NormalAmount - o.CreditAmount)));
        out.element(2, "tax", amountBytes(std::max(0.0, o.NormalVat - o.CreditVat)));
        if (!o.NormalDate.isEmpty()) out.element(2, "date", xmlDate(o.NormalDate));
        out.line(0, "</otherExpenses>");
    }
    out.line(0, "</package>");
    out.line(0, "</packages>");
}

}  // namespace

QByteArray myfXml(const MyfGathering& g, const MyfRequest& request, bool layout2015) {
    if (!listsAnything(g, request, layout2015)) return {};
    const MyfMonth& m = g.totals;
    // About 250 bytes an entry (two for a counterparty with both normal and credit documents).
    Lines out(qsizetype(m.MyfRevenues.size() + m.MyfExpenses.size() + m.MyfCashRegisters.size()) * 260 + 4096);
    writeXml(out, g, request, layout2015);
    return out.bytes();
}

namespace {

MyfOutcome writeGathered(const MyfGathering& g, const MyfRequest& request, const QString& fileName, bool layout2015) {
    if (!g.badAfm.isEmpty()) return {MyfResult::BadAfm, badCounterpartyAfmMessage(g.badAfm, g.badAfmName), {}};
    if (!listsAnything(g, request, layout2015)) {
        // The earlier file of the period would tell of documents that are no longer there.
        if (QFile::exists(fileName) && !QFile::remove(fileName))
            return {MyfResult::WriteFailed, cannotWriteMessage(fileName), {}};
        return {MyfResult::NothingToList, nothingToListMessage(), {}};
    }
    // Written as it is made, a piece at a time: the file of a large list is never whole in memory.
    output::OutputFile file;
    if (!file.open(fileName)) return {MyfResult::WriteFailed, cannotWriteMessage(fileName), {}};
    Lines out([&](QByteArrayView piece) { return file.device().write(piece.data(), piece.size()) == piece.size(); });
    writeXml(out, g, request, layout2015);
    if (!out.finish() || !file.commit()) return {MyfResult::WriteFailed, cannotWriteMessage(fileName), {}};
    return {};
}

MyfOutcome writeMyf(Database& db, const MyfRequest& request, const QString& fileName, bool layout2015) {
    if (!isNineDigitAfm(request.companyAfm)) return {MyfResult::BadAfm, badCompanyAfmMessage(request.companyAfm), {}};
    const MyfGathering g = gatherMyf(db, request, layout2015);
    MyfOutcome outcome = writeGathered(g, request, fileName, layout2015);
    outcome.damage = g.damage;
    return outcome;
}

}  // namespace

MyfOutcome WriteMyfXml(Database& db, const MyfRequest& request, const QString& fileName) {
    return writeMyf(db, request, fileName, false);
}

MyfOutcome WriteMyfXml2015(Database& db, const MyfRequest& request, const QString& fileName) {
    return writeMyf(db, request, fileName, true);
}

}  // namespace vlt::kepyo
