#include "kepyo/MyfList.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cmath>

#include "platform/GreekFormat.h"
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

QString myfAmount(double x) {
    QString s = greek::formatFixed(x, 2, false);
    // A negative amount that rounds to zero is written as zero.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).count(QLatin1Char('0')) == s.size() - 2) s.remove(0, 1);
    return s;
}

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

// The slot of a key among the used ones, or a new one at the end.
OneCustMYFRec& slotOf(std::vector<OneCustMYFRec>& entries, QHash<QString, size_t>& index, const QString& key) {
    auto it = index.constFind(key);
    if (it != index.cend()) return entries[*it];
    index.insert(key, entries.size());
    entries.emplace_back();
    return entries.back();
}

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

// One document as read, with the lines that change its amounts.
struct Doc {
    qint64 aa = -1;
    int parType = 0;
    QString parDate, custAfm, tamiakiCode, parCatType;
    double net = 0, vat = 0;
    bool synFound = false;
    int countryType = 0;
    QString category, synName;
};

}  // namespace

MyfGathering gatherMyf(Database& db, const MyfRequest& request, bool layout2015) {
    MyfGathering g;
    g.month = request.endDate.mid(5, 2).toInt();
    MyfMonth& m = g.totals;
    QHash<QString, size_t> revenueAt, expenseAt, registerAt;

    QHash<QString, DocType> types;
    db.forEach(QStringLiteral("SELECT Code, Prosimo, MYF, MYFNew FROM %1").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
               {}, [&](const Row& r) {
                   types.insert(r.text(0), DocType{r.text(1), int(r.integer(2)), int(r.integer(3))});
                   return true;
               });

    Doc d;
    double net = 0, vat = 0;
    const auto finish = [&] {
        if (d.aa < 0) return;
        const auto type = types.constFind(d.parCatType);
        if (type == types.cend() || type->myfNew != 1) return;
        // A type outside the list's usual documents keeps its full amounts when its lines left
        // it with nothing.
        if (type->myf != 1 && std::nearbyint(net) == 0) {
            net = d.net;
            vat = d.vat;
        }
        const bool credit = type->prosimo == QLatin1String("-");
        if ((d.parType != 1 && d.parType != 2) || !(net > 0)) return;
        const QString afm = d.custAfm.trimmed();
        const bool abroad = d.synFound && d.countryType != 0;
        if (abroad) return;
        bool listed = !afm.isEmpty();
        int nonObl = 0;
        if (d.parType == 1) {
            if (listed && d.synFound && d.category == retailCategory()) listed = false;
            if (!listed) {
                if (layout2015) {
                    const QString code = d.tamiakiCode.isEmpty() ? noCashRegisterCode() : d.tamiakiCode;
                    OneCustMYFRec& r = slotOf(m.MyfCashRegisters, registerAt, code);
                    r.CashRegisterId = code;
                    addTo(r, credit, net, vat, d.parDate);
                } else {
                    addTo(m.MyfRetailSales, credit, net, vat, d.parDate);
                }
                return;
            }
        } else {
            if (listed && d.synFound && d.category == publicUtilityCategory()) listed = false;
            if (!listed) {
                addTo(m.MyfOtherExpenses, credit, net, vat, d.parDate);
                return;
            }
            nonObl = d.synFound && d.category == privatePersonCategory() ? 1 : 0;
        }
        if (g.badAfm.isEmpty() && !isNineDigitAfm(afm)) {
            g.badAfm = afm;
            g.badAfmName = d.synName;
        }
        OneCustMYFRec& r = d.parType == 1 ? slotOf(m.MyfRevenues, revenueAt, afm) : slotOf(m.MyfExpenses, expenseAt, afm);
        r.AFM = afm;
        if (d.parType == 2) r.NonObl = nonObl;
        addTo(r, credit, net, vat, d.parDate);
    };

    // The documents in date order from the start date, each with its lines left out of the list
    // (and, in the 2015 layout, its lines on "10.14" accounts), in line order.
    const QString lineCondition = layout2015 ? QStringLiteral("(k.GoToMYF = 2 OR substr(k.LogCode, 1, 5) = '10.14')")
                                             : QStringLiteral("k.GoToMYF = 2");
    const QString sql =
        QStringLiteral("SELECT p.AA, p.ParType, p.ParDate, p.CustAFM, p.KathariAxia, p.AxiaFPA, p.TamiakiCode, p.ParCatType, "
                       "s.Afm IS NOT NULL, s.CountryType, s.MYFCategory, s.LastName, s.Name, "
                       "k.ParAA IS NOT NULL, k.KathariAxia, k.AxiaFPA, k.GoToMYF, k.LogCode "
                       "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM AND p.CustAFM <> '' "
                       "LEFT JOIN %3 k ON k.ParAA = p.AA AND %4 "
                       "WHERE p.ParDate >= ? AND p.ParDate <= ? AND p.XrisiCode = ? "
                       "ORDER BY p.ParDate, p.AA, k.KinisiNbr")
            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), db.qualified(Scope::Shared, QStringLiteral("Syn")),
                 db.qualified(Scope::Year, QStringLiteral("Kiniseis")), lineCondition);
    db.forEach(sql, {request.startDate, request.endDate, request.xrisiCode}, [&](const Row& r) {
        const qint64 aa = r.integer(0);
        if (aa != d.aa) {
            finish();
            d.aa = aa;
            d.parType = int(r.integer(1));
            d.parDate = r.text(2);
            d.custAfm = r.text(3);
            d.net = r.number(4);
            d.vat = r.number(5);
            d.tamiakiCode = r.text(6);
            d.parCatType = r.text(7);
            d.synFound = r.integer(8) != 0;
            d.countryType = int(r.integer(9));
            d.category = r.text(10);
            d.synName = (r.text(11) + QLatin1Char(' ') + r.text(12)).trimmed();
            net = d.net;
            vat = d.vat;
        }
        if (r.integer(13) != 0) {
            const bool leftOut = r.integer(16) == 2;
            // A line left out of the list loses its amounts; in the 2015 layout a line on a
            // "10.14" account loses its VAT. A line that is both loses its VAT once.
            if (leftOut) net -= r.number(14);
            if (leftOut || (layout2015 && r.text(17).startsWith(QLatin1String("10.14")))) vat -= r.number(15);
        }
        return true;
    });
    finish();
    return g;
}

namespace {

class Lines {
public:
    void line(int spaces, const QString& text) {
        m_out.append(QByteArray(spaces, ' '));
        m_out.append(text.toUtf8());
        m_out.append("\r\n");
    }
    void element(int spaces, const char* name, const QString& value) {
        const QString n = QString::fromLatin1(name);
        line(spaces, QLatin1Char('<') + n + QLatin1Char('>') + value + QStringLiteral("</") + n + QLatin1Char('>'));
    }
    QByteArray bytes() const { return m_out; }

private:
    QByteArray m_out;
};

QString xmlDate(const QString& d) { return QString(d).replace(QLatin1Char('/'), QLatin1Char('-')); }

QString escaped(const QString& s) { return s.toHtmlEscaped(); }

// One revenue or expense element: normal or credit figures of the slot.
void writeEntry(Lines& out, const char* tag, const OneCustMYFRec& r, bool credit, bool expense) {
    const QString t = QString::fromLatin1(tag);
    out.line(0, QLatin1Char('<') + t + QLatin1Char('>'));
    out.element(2, "afm", r.AFM);
    out.element(2, "amount", myfAmount(credit ? r.CreditAmount : r.NormalAmount));
    out.element(2, "tax", myfAmount(credit ? r.CreditVat : r.NormalVat));
    out.element(2, "invoices", QString::number(credit ? r.CreditInvoices : r.NormalInvoices));
    out.element(2, "note", credit ? QStringLiteral("credit") : QStringLiteral("normal"));
    if (expense) out.element(2, "nonObl", r.NonObl == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    out.element(2, "date", xmlDate(credit ? r.CreditDate : r.NormalDate));
    out.line(0, QStringLiteral("</") + t + QLatin1Char('>'));
}

void writeCashRegister(Lines& out, const OneCustMYFRec& r, const QString& id) {
    out.line(2, QStringLiteral("<cashregister>"));
    out.element(4, "cashreg_id", escaped(id));
    out.element(4, "amount", myfAmount(r.NormalAmount - r.CreditAmount));
    out.element(4, "tax", myfAmount(r.NormalVat - r.CreditVat));
    // Without a normal document there is no date to write.
    if (!r.NormalDate.isEmpty()) out.element(4, "date", xmlDate(r.NormalDate));
    out.line(2, QStringLiteral("</cashregister>"));
}

}  // namespace

QByteArray myfXml(const MyfGathering& g, const MyfRequest& request, bool layout2015) {
    const int sm = request.startDate.mid(5, 2).toInt();
    const int em = request.endDate.mid(5, 2).toInt();
    const MyfMonth& m = g.totals;
    if (em < sm || !m.hasData(layout2015)) return {};
    Lines out;
    out.line(0, QStringLiteral("<packages>"));
    out.line(0, QStringLiteral("<package actor_afm=\"") + request.companyAfm + QStringLiteral("\" month=\"") +
                    QString::number(g.month) + QStringLiteral("\" year=\"") +
                    QString::number(request.startDate.left(4).toInt()) + QStringLiteral("\" branch=\"\">"));
    if (!m.MyfRevenues.empty()) {
        out.line(2, QStringLiteral("<groupedRevenues action=\"replace\">"));
        for (const OneCustMYFRec& r : m.MyfRevenues) {
            if (r.NormalAmount > 0) writeEntry(out, "revenue", r, false, false);
            if (r.CreditAmount > 0) writeEntry(out, "revenue", r, true, false);
        }
        out.line(2, QStringLiteral("</groupedRevenues>"));
    }
    if (!m.MyfExpenses.empty()) {
        out.line(2, QStringLiteral("<groupedExpenses action=\"replace\">"));
        for (const OneCustMYFRec& r : m.MyfExpenses) {
            if (r.NormalAmount > 0) writeEntry(out, "expense", r, false, true);
            if (r.CreditAmount > 0) writeEntry(out, "expense", r, true, true);
        }
        out.line(2, QStringLiteral("</groupedExpenses>"));
    }
    if (layout2015 ? !m.MyfCashRegisters.empty() : m.MyfRetailSales.hasAmount()) {
        out.line(0, QStringLiteral("<groupedCashRegisters action=\"replace\">"));
        if (layout2015) {
            for (const OneCustMYFRec& r : m.MyfCashRegisters)
                if (r.hasAmount())
                    writeCashRegister(out, r, r.CashRegisterId == noCashRegisterCode() ? QString() : r.CashRegisterId);
        } else {
            writeCashRegister(out, m.MyfRetailSales, QString());
        }
        out.line(0, QStringLiteral("</groupedCashRegisters>"));
    }
    const OneCustMYFRec& o = m.MyfOtherExpenses;
    if (o.hasAmount()) {
        out.line(0, QStringLiteral("<otherExpenses>"));
        out.element(2, "amount", myfAmount(std::max(0.0, o.NormalAmount - o.CreditAmount)));
        out.element(2, "tax", myfAmount(std::max(0.0, o.NormalVat - o.CreditVat)));
        if (!o.NormalDate.isEmpty()) out.element(2, "date", xmlDate(o.NormalDate));
        out.line(0, QStringLiteral("</otherExpenses>"));
    }
    out.line(0, QStringLiteral("</package>"));
    out.line(0, QStringLiteral("</packages>"));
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
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return {MyfResult::WriteFailed, cannotWriteMessage(fileName)};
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
