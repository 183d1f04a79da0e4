#include "kepyo/MyfList.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

struct DocType {
    QString prosimo;
    int myf = 0;
    int myfNew = 0;
};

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

// One document as read, with the lines that change its amounts. Its texts are kept as UTF-8 in
// buffers that the next document reuses.
struct Doc {
    qint64 aa = -1;
    bool inYear = false;
    int parType = 0;
    std::string parDate, custAfm, tamiakiCode, parCatType, category;
    double net = 0, vat = 0;
    bool synFound = false;
    int countryType = 0;
};

void keep(std::string& to, QByteArrayView from) { to.assign(from.data(), size_t(from.size())); }
QByteArray view(const std::string& s) { return QByteArray::fromRawData(s.data(), qsizetype(s.size())); }
QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The slot of a key among the used ones, or a new one at the end.
OneCustMYFRec& slotOf(std::vector<OneCustMYFRec>& entries, QHash<QByteArray, size_t>& index, const std::string& key) {
    auto it = index.constFind(view(key));
    if (it != index.cend()) return entries[*it];
    index.insert(QByteArray(key.data(), qsizetype(key.size())), entries.size());
    entries.emplace_back();
    return entries.back();
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

MyfGathering gatherMyf(Database& db, const MyfRequest& request, bool layout2015) {
    MyfGathering g;
    g.month = request.endDate.mid(5, 2).toInt();
    MyfMonth& m = g.totals;
    QHash<QByteArray, size_t> revenueAt, expenseAt, registerAt;
    const QByteArray retail = retailCategory().toUtf8(), utility = publicUtilityCategory().toUtf8(),
                     privatePerson = privatePersonCategory().toUtf8();

    QHash<QByteArray, DocType> types;
    db.forEach(QStringLiteral("SELECT Code, Prosimo, MYF, MYFNew FROM %1").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
               {}, [&](const Row& r) {
                   types.insert(r.utf8(0).toByteArray(), DocType{r.text(1), int(r.integer(2)), int(r.integer(3))});
                   return true;
               });

    // The lines that change the amounts of the period's documents (left out of the list, and in
    // the 2015 layout those on "10.14" accounts): few, so read apart over the key span of the
    // period's documents (found from the date index alone) and kept by document, in line order.
    // Reading them with each document would seek into the lines once per document.
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    qint64 firstAA = 0, lastAA = -1, spanAA = 0, documents = 0;
    db.forEach(QStringLiteral("SELECT min(AA), max(AA), (SELECT max(AA) - min(AA) + 1 FROM %1), count(*) FROM %1 "
                              "WHERE ParDate >= ? AND ParDate <= ?")
                   .arg(parastat),
               {request.startDate, request.endDate}, [&](const Row& r) {
                   documents = r.integer(3);
                   if (documents > 0) {
                       firstAA = r.integer(0);
                       lastAA = r.integer(1);
                       spanAA = r.integer(2);
                   }
                   return false;
               });
    struct Change {
        qint64 aa;
        qint64 nbr;
        double net, vat;
        bool leftOut, account1014;
    };
    std::vector<Change> changes;
    if (lastAA >= firstAA) {
        // A span of most of the year is cheaper read through the whole table in its own order
        // than through the lines' key.
        const bool wholeTable = (lastAA - firstAA + 1) * 2 > spanAA;
        // A code that starts with "10.14" is one from "10.14" up to, not including, "10.15".
        const QString lineCondition =
            layout2015 ? QStringLiteral("(k.GoToMYF = 2 OR (k.LogCode >= '10.14' AND k.LogCode < '10.15'))")
                       : QStringLiteral("k.GoToMYF = 2");
        db.forEach(QStringLiteral("SELECT k.ParAA, k.KinisiNbr, k.KathariAxia, k.AxiaFPA, k.GoToMYF, k.LogCode FROM %1 k "
                                  "WHERE %2k.ParAA >= ? AND %2k.ParAA <= ? AND %3")
                       .arg(kiniseis, wholeTable ? QStringLiteral("+") : QString(), lineCondition),
                   {firstAA, lastAA}, [&](const Row& r) {
                       changes.push_back(Change{r.integer(0), r.integer(1), r.number(2), r.number(3), r.integer(4) == 2,
                                                layout2015 && r.utf8(5).startsWith("10.14")});
                       return true;
                   });
        std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
            return a.aa != b.aa ? a.aa < b.aa : a.nbr < b.nbr;
        });
    }

    // The counterparties' country and list category, looked up once per tax number; all of them
    // read in one pass when the period has as many documents as there are counterparties.
    struct Party {
        bool found = false;
        int countryType = 0;
        std::string category;
    };
    QHash<QByteArray, Party> partyOf;
    const QString syn = db.qualified(Scope::Shared, QStringLiteral("Syn"));
    bool everyParty = false;
    if (documents > 0 && documents >= db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(syn)).toLongLong()) {
        db.forEach(QStringLiteral("SELECT Afm, CountryType, MYFCategory FROM %1").arg(syn), {}, [&](const Row& r) {
            Party p;
            p.found = true;
            p.countryType = int(r.integer(1));
            keep(p.category, r.utf8(2));
            partyOf.insert(r.utf8(0).toByteArray(), std::move(p));
            return true;
        });
        everyParty = true;
    }
    const QString partySql = QStringLiteral("SELECT CountryType, MYFCategory FROM %1 WHERE Afm = ?").arg(syn);
    const Party none;
    const auto party = [&](const std::string& afm) -> const Party& {
        // A document without a tax number has no counterparty.
        if (afm.empty()) return none;
        const auto it = partyOf.constFind(view(afm));
        if (it != partyOf.cend()) return *it;
        if (everyParty) return none;
        Party p;
        db.forEach(partySql, {QString::fromUtf8(afm.data(), qsizetype(afm.size()))}, [&](const Row& r) {
            p.found = true;
            p.countryType = int(r.integer(0));
            keep(p.category, r.utf8(1));
            return false;
        });
        return *partyOf.insert(QByteArray(afm.data(), qsizetype(afm.size())), std::move(p));
    };
    // The period's dates repeat from document to document: each made a text once.
    std::string lastDate;
    QString lastDateText;
    const auto dateText = [&](const std::string& date) -> const QString& {
        if (date != lastDate || lastDateText.isEmpty()) {
            lastDate = date;
            lastDateText = text(date);
        }
        return lastDateText;
    };

    Doc d;
    double net = 0, vat = 0;
    const auto finish = [&] {
        if (d.aa < 0 || !d.inYear) return;
        const auto type = types.constFind(view(d.parCatType));
        if (type == types.cend() || type->myfNew != 1) return;
        // A type outside the list's usual documents keeps its full amounts when its lines left
        // it with nothing.
        if (type->myf != 1 && std::nearbyint(net) == 0) {
            net = d.net;
            vat = d.vat;
        }
        const bool credit = type->prosimo == QLatin1String("-");
        if ((d.parType != 1 && d.parType != 2) || !(net > 0)) return;
        const bool abroad = d.synFound && d.countryType != 0;
        if (abroad) return;
        const QByteArray category = view(d.category);
        const std::string afm = trimmed(d.custAfm);
        bool listed = !afm.empty();
        int nonObl = 0;
        if (d.parType == 1) {
            if (listed && d.synFound && category == retail) listed = false;
            if (!listed) {
                if (layout2015) {
                    static const std::string noCode = noCashRegisterCode().toStdString();
                    const std::string& code = d.tamiakiCode.empty() ? noCode : d.tamiakiCode;
                    OneCustMYFRec& r = slotOf(m.MyfCashRegisters, registerAt, code);
                    if (r.CashRegisterId.isEmpty()) r.CashRegisterId = text(code);
                    addTo(r, credit, net, vat, dateText(d.parDate));
                } else {
                    addTo(m.MyfRetailSales, credit, net, vat, dateText(d.parDate));
                }
                return;
            }
        } else {
            if (listed && d.synFound && category == utility) listed = false;
            if (!listed) {
                addTo(m.MyfOtherExpenses, credit, net, vat, dateText(d.parDate));
                return;
            }
            nonObl = d.synFound && category == privatePerson ? 1 : 0;
        }
        OneCustMYFRec& r = d.parType == 1 ? slotOf(m.MyfRevenues, revenueAt, afm) : slotOf(m.MyfExpenses, expenseAt, afm);
        if (r.AFM.isEmpty()) {
            r.AFM = text(afm);
            if (g.badAfm.isEmpty() && !isNineDigitAfm(r.AFM)) g.badAfm = r.AFM;
        }
        if (d.parType == 2) r.NonObl = nonObl;
        addTo(r, credit, net, vat, dateText(d.parDate));
    };

    // The documents in date order from the start date, through the date index. The fiscal year is
    // tested on each document, so that the date index alone drives the walk.
    const QString sql = QStringLiteral("SELECT p.AA, p.XrisiCode, p.ParType, p.ParDate, p.CustAFM, p.KathariAxia, p.AxiaFPA, "
                                       "p.TamiakiCode, p.ParCatType FROM %1 p WHERE p.ParDate >= ? AND p.ParDate <= ? "
                                       "ORDER BY p.ParDate, p.AA")
                            .arg(parastat);
    db.forEach(sql, {request.startDate, request.endDate}, [&](const Row& r) {
        finish();
        const qint64 aa = r.integer(0);
        d.aa = aa;
        d.inYear = r.integer(1) == request.xrisiCode;
        if (d.inYear) {
            d.parType = int(r.integer(2));
            keep(d.parDate, r.utf8(3));
            keep(d.custAfm, r.utf8(4));
            d.net = r.number(5);
            d.vat = r.number(6);
            keep(d.tamiakiCode, r.utf8(7));
            keep(d.parCatType, r.utf8(8));
            const Party& p = party(d.custAfm);
            d.synFound = p.found;
            d.countryType = p.countryType;
            d.category = p.category;
            net = d.net;
            vat = d.vat;
            auto c = changes.empty() ? changes.end()
                                     : std::lower_bound(changes.begin(), changes.end(), aa,
                                                        [](const Change& x, qint64 key) { return x.aa < key; });
            // A line left out of the list loses its amounts; in the 2015 layout a line on a
            // "10.14" account loses its VAT. A line that is both loses its VAT once.
            for (; c != changes.end() && c->aa == aa; ++c) {
                if (c->leftOut) net -= c->net;
                if (c->leftOut || c->account1014) vat -= c->vat;
            }
        }
        return true;
    });
    finish();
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

// The file's lines: each with its leading spaces, ended by CR LF.
class Lines {
public:
    Lines() { m_out.reserve(1 << 16); }
    void line(int spaces, QByteArrayView text) {
        indent(spaces);
        m_out.append(text);
        m_out.append("\r\n", 2);
    }
    // An element's opening or closing tag alone on its line: "<name>" or "</name>".
    void tag(int spaces, const char* name, bool closing) {
        indent(spaces);
        m_out.append(closing ? QByteArrayView("</") : QByteArrayView("<")).append(name).append(">\r\n", 3);
    }
    void element(int spaces, const char* name, QByteArrayView value) {
        indent(spaces);
        m_out.append('<').append(name).append('>');
        m_out.append(value);
        m_out.append("</", 2).append(name).append(">\r\n", 3);
    }
    QByteArray bytes() const { return m_out; }

private:
    void indent(int spaces) {
        static constexpr char kSpaces[] = "                ";
        for (; spaces > 0; spaces -= 16) m_out.append(kSpaces, std::min(spaces, 16));
    }
    QByteArray m_out;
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
    out.element(2, "afm", r.AFM.toLatin1());
    out.element(2, "amount", amountBytes(credit ? r.CreditAmount : r.NormalAmount));
    out.element(2, "tax", amountBytes(credit ? r.CreditVat : r.NormalVat));
    out.element(2, "invoices", QByteArray::number(credit ? r.CreditInvoices : r.NormalInvoices));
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

}  // namespace

QByteArray myfXml(const MyfGathering& g, const MyfRequest& request, bool layout2015) {
    const int sm = request.startDate.mid(5, 2).toInt();
    const int em = request.endDate.mid(5, 2).toInt();
    const MyfMonth& m = g.totals;
    if (em < sm || !m.hasData(layout2015)) return {};
    Lines out;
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
    return out.bytes();
}

namespace {

MyfOutcome writeMyf(Database& db, const MyfRequest& request, const QString& fileName, bool layout2015) {
    if (!isNineDigitAfm(request.companyAfm)) return {MyfResult::BadAfm, badCompanyAfmMessage(request.companyAfm)};
    const MyfGathering g = gatherMyf(db, request, layout2015);
    if (!g.badAfm.isEmpty()) return {MyfResult::BadAfm, badCounterpartyAfmMessage(g.badAfm, g.badAfmName)};
    const QByteArray bytes = myfXml(g, request, layout2015);
    if (bytes.isEmpty()) {
        // The earlier file of the period would tell of documents that are no longer there.
        if (QFile::exists(fileName) && !QFile::remove(fileName))
            return {MyfResult::WriteFailed, cannotWriteMessage(fileName)};
        return {MyfResult::NothingToList, nothingToListMessage()};
    }
    if (!output::writeBytes(fileName, bytes)) return {MyfResult::WriteFailed, cannotWriteMessage(fileName)};
    return {};
}

}  // namespace

MyfOutcome WriteMyfXml(Database& db, const MyfRequest& request, const QString& fileName) {
    return writeMyf(db, request, fileName, false);
}

MyfOutcome WriteMyfXml2015(Database& db, const MyfRequest& request, const QString& fileName) {
    return writeMyf(db, request, fileName, true);
}

}  // namespace vlt::kepyo
