#include "documents/doclist/DocumentListStore.h"

#include <QHash>
#include <QSet>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::documents {

namespace {

// The fields the grid is made of, in the order documentGridRows reads them.
const QStringList& gridFields() {
    static const QStringList f = {
        QStringLiteral("ParDate"),     QStringLiteral("ParCatType"),  QStringLiteral("ParNbr"),
        QStringLiteral("ParNbrPart2"), QStringLiteral("CustAFM"),     QStringLiteral("KathariAxia"),
        QStringLiteral("AxiaFPA"),     QStringLiteral("AA"),          QStringLiteral("AAArticle"),
        QStringLiteral("ParType"),     QStringLiteral("YpokDescr"),   QStringLiteral("EForosDescr"),
        QStringLiteral("Aitia"),       QStringLiteral("InvoiceMark"),
    };
    return f;
}

// An amount cell of the grid; an empty cell counts 0.
double amountOf(const QString& text) { return text.trimmed().isEmpty() ? 0.0 : ParseAmount(text.trimmed()); }

// Code -> Prosimo of every document type (a small table, read once).
QHash<QString, QString> typeSigns(Database& db) {
    QHash<QString, QString> out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT Code, Prosimo FROM %1").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")))))
        out.insert(r.value(0).toString(), r.value(1).toString());
    return out;
}

// AFM -> LastName of the counterparties the rows name, read in a few statements.
QHash<QString, QString> counterpartyNames(Database& db, const QList<QStringList>& gridRows) {
    QSet<QString> seen;
    QStringList afms;
    for (const QStringList& row : gridRows) {
        const QString afm = row.value(gridcol::CustAFM);
        if (!afm.isEmpty() && !seen.contains(afm)) {
            seen.insert(afm);
            afms << afm;
        }
    }
    QHash<QString, QString> out;
    constexpr qsizetype kChunk = 200;
    const QString syn = db.qualified(Scope::Shared, QStringLiteral("Syn"));
    for (qsizetype from = 0; from < afms.size(); from += kChunk) {
        const QStringList part = afms.mid(from, kChunk);
        QVariantList binds;
        for (const QString& a : part) binds << a;
        for (const QVariantList& r :
             db.select(QStringLiteral("SELECT Afm, LastName FROM %1 WHERE Afm IN (%2)")
                           .arg(syn, Database::placeholders(part.size())),
                       binds))
            out.insert(r.value(0).toString(), r.value(1).toString());
    }
    return out;
}

}  // namespace

QList<Cond> documentFilter(int branch, const QString& start, const QString& afm, const QString& type,
                           const QString& end) {
    QList<Cond> c = {{QStringLiteral("CompYpokCode"), Cond::Eq, branch},
                     {QStringLiteral("ParDate"), Cond::Ge, start},
                     {QStringLiteral("ParDate"), Cond::Le, end}};
    if (!type.isEmpty()) c << Cond{QStringLiteral("ParCatType"), Cond::Eq, type};
    if (!afm.isEmpty()) c << Cond{QStringLiteral("CustAFM"), Cond::Eq, afm};
    return c;
}

std::vector<QStringList> documentGridRows(Table& parastat, const QString& start, const QString& end) {
    const QString index = parastat.indexName();
    parastat.setIndexName(QStringLiteral("ParDateIdx"));
    QList<QVariantList> rows;
    try {
        rows = parastat.rows(gridFields());
    } catch (...) {
        parastat.setIndexName(index);
        throw;
    }
    parastat.setIndexName(index);
    std::vector<QStringList> out;
    out.reserve(size_t(rows.size()));
    for (const QVariantList& v : rows) {
        const QString date = v.value(0).toString();
        if (date < start || date > end) continue;
        QStringList cells(gridcol::Count);
        cells[gridcol::ParDate] = FlipDateOrder(date);
        cells[gridcol::ParCatType] = v.value(1).toString();
        cells[gridcol::ParNbr] = v.value(2).toString() + v.value(3).toString();
        cells[gridcol::CustAFM] = v.value(4).toString();
        cells[gridcol::KathariAxia] = greek::formatFixed(v.value(5).toDouble(), 2);
        cells[gridcol::AxiaFPA] = greek::formatFixed(v.value(6).toDouble(), 2);
        cells[gridcol::AA] = QString::number(v.value(7).toLongLong());
        cells[gridcol::AAArticle] = QString::number(v.value(8).toLongLong());
        cells[gridcol::ParType] = QString::number(v.value(9).toLongLong());
        cells[gridcol::YpokDescr] = v.value(10).toString();
        cells[gridcol::EForosDescr] = v.value(11).toString();
        cells[gridcol::Aitia] = v.value(12).toString();
        cells[gridcol::InvoiceMark] = v.value(13).toString();
        out.push_back(std::move(cells));
    }
    return out;
}

QList<YearBranch> yearBranches(Database& db, int xrisiCode) {
    QList<YearBranch> out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                   {xrisiCode}))
        out << YearBranch{r.value(0).toInt(), r.value(1).toString()};
    return out;
}

QString signedAmountText(const QString& text, int sign) {
    if (sign >= 0) return text;
    if (text.startsWith(u'-')) return text.mid(1);
    return QLatin1Char('-') + text;
}

QList<QStringList> fillJournalBuffer(TdmTables& dm, const QList<QStringList>& gridRows) {
    Database& db = dm.db();
    const QHash<QString, QString> signs = typeSigns(db);
    const QHash<QString, QString> names = counterpartyNames(db, gridRows);
    PrintBuffer buf(dm, QStringLiteral("tblTempPrint"));
    // The buffer is emptied and refilled in one transaction.
    Transaction tx(db);
    buf.clear();
    for (const QStringList& row : gridRows) {
        if (row.value(gridcol::AA).isEmpty()) continue;
        const QString type = row.value(gridcol::ParCatType);
        const auto prosimo = signs.constFind(type);
        const int sign = prosimo != signs.constEnd() && *prosimo != QLatin1String("+") ? -1 : 1;
        const QString net = row.value(gridcol::KathariAxia);
        const QString vat = row.value(gridcol::AxiaFPA);
        const bool income = row.value(gridcol::ParType) == QLatin1String("1");
        const QString shownDate = row.value(gridcol::ParDate);
        const QString afm = row.value(gridcol::CustAFM);
        buf.add({FlipDateOrder(shownDate), shownDate, type, row.value(gridcol::ParNbr), afm, names.value(afm),
                 income ? signedAmountText(net, sign) : QString(), income ? QString() : signedAmountText(net, sign),
                 signedAmountText(vat, sign), greek::formatFixed((amountOf(net) + amountOf(vat)) * sign, 2)});
    }
    tx.commit();
    buf.reopen(QStringLiteral("Col1Idx"));
    QStringList cols;
    for (int c = 2; c <= 10; ++c) cols << QStringLiteral("Col%1").arg(c);
    return buf.rows(cols);
}

}  // namespace vlt::documents
