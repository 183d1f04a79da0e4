/*
 * The widget-free part of the document list. documentFilter builds the bound conditions on the
 * documents table. DocumentListRows::load streams the rows of the grid in two passes, first the
 * unreadable-dated documents and then those of the period, into a row store whose texts live in a
 * pool. text() formats each cell from those rows on demand. yearBranches reads the branch combo's
 * entries, and fillJournalBuffer turns grid rows into the journal's print buffer, using
 * counterpartyNames for the names and signedAmountText for the signs.
 */
#include "documents/doclist/DocumentListStore.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/DocumentTypeFacts.h"
#include "core/PrintBuffer.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::documents {

namespace {

// The fields the grid is made of, in the order DocumentListRows::load reads them.
const QStringList& gridFields() {
    // Fifteen fields feed the thirteen grid columns. ParNbrPart2 is joined onto ParNbr and
    // IsFromEmporiko becomes a flag, so the row indices here (AA is 7) differ from the gridcol
    // numbers (AA is 6).
    static const QStringList f = {
        QStringLiteral("ParDate"),     QStringLiteral("ParCatType"),  QStringLiteral("ParNbr"),
        QStringLiteral("ParNbrPart2"), QStringLiteral("CustAFM"),     QStringLiteral("KathariAxia"),
        QStringLiteral("AxiaFPA"),     QStringLiteral("AA"),          QStringLiteral("AAArticle"),
        QStringLiteral("ParType"),     QStringLiteral("YpokDescr"),   QStringLiteral("EForosDescr"),
        QStringLiteral("Aitia"),       QStringLiteral("InvoiceMark"), QStringLiteral("IsFromEmporiko"),
    };
    return f;
}

// An amount cell of the grid; an empty cell counts 0.
double amountOf(const QString& text) { return text.trimmed().isEmpty() ? 0.0 : ParseAmount(text.trimmed()); }

// AFM -> LastName of the counterparties the rows name, read in a few statements.
QHash<QString, QString> counterpartyNames(Database& db, const QList<QStringList>& gridRows) {
    // seen drops repeated tax numbers while afms keeps the first-seen order; empty tax numbers are
    // never looked up.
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
    // The tax numbers are bound in chunks of 200 per statement. For example, 450 numbers give
    // three selects of 200, 200 and 50 placeholders.
    constexpr qsizetype kChunk = 200;
    // The counterparties are read from the shared scope's Syn table rather than the company's.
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

// The branch condition is always present; the type and tax number are added only when non-empty.
// For example, (0, "", "") gives the single condition CompYpokCode = 0.
QList<Cond> documentFilter(int branch, const QString& afm, const QString& type) {
    QList<Cond> c = {{QStringLiteral("CompYpokCode"), Cond::Eq, branch}};
    if (!type.isEmpty()) c << Cond{QStringLiteral("ParCatType"), Cond::Eq, type};
    if (!afm.isEmpty()) c << Cond{QStringLiteral("CustAFM"), Cond::Eq, afm};
    return c;
}

void DocumentListRows::clear() {
    m_rows.clear();
    m_texts.clear();
}

// Texts go into the pool through shared or add, and the row keeps only their references.
void DocumentListRows::append(const Row& v, bool unreadableDate) {
    DocumentListRow r;
    r.ParDate = m_texts.shared(v.text(0));
    r.ParCatType = m_texts.shared(v.text(1));
    const QString part2 = v.text(3);
    // The two number parts are joined with no separator, for example "123" and "A" give "123A".
    r.ParNbr = m_texts.add(part2.isEmpty() ? v.text(2) : v.text(2) + part2);
    r.CustAFM = m_texts.shared(v.text(4));
    r.KathariAxia = v.number(5);
    r.AxiaFPA = v.number(6);
    r.AA = v.integer(7);
    r.AAArticle = qint32(v.integer(8));
    r.ParType = qint32(v.integer(9));
    r.YpokDescr = m_texts.shared(v.text(10));
    r.EForosDescr = m_texts.shared(v.text(11));
    r.Aitia = m_texts.shared(v.text(12));
    r.InvoiceMark = m_texts.add(v.text(13));
    // Any nonzero value of IsFromEmporiko sets the flag.
    r.FromEmporiko = v.integer(14) != 0;
    r.UnreadableDate = unreadableDate;
    m_rows.append(r);
}

void DocumentListRows::load(Table& parastat, const QString& start, const QString& end) {
    // Clearing first makes every load a full replacement of the previous rows and texts.
    clear();
    // First the documents whose date no date field reads, whatever the period, through the index
    // that holds them alone (few or none).
    QSet<qint64> unreadable;
    parastat.forEachRowOf(QStringLiteral("UnreadableDateIdx"), gridFields(), [&](const Row& v) {
        // Remembered by AA so that the period pass can pass over the same document.
        unreadable.insert(v.integer(7));
        append(v, true);
        return true;
    });
    // The caller's index is put back both after the pass and before an exception is rethrown.
    const QString index = parastat.indexName();
    parastat.setIndexName(QStringLiteral("ParDateIdx"));
    // Both bounds are inclusive and compared as text, which orders correctly for "yyyy/mm/dd".
    const QList<Cond> period = {{QStringLiteral("ParDate"), Cond::Ge, start}, {QStringLiteral("ParDate"), Cond::Le, end}};
    try {
        parastat.forEachRow(gridFields(), period, [&](const Row& v) {
            // One of those above whose text lies within the period's dates is not listed twice.
            if (!unreadable.isEmpty() && unreadable.contains(v.integer(7))) return true;
            append(v, false);
            return true;
        });
    } catch (...) {
        parastat.setIndexName(index);
        throw;
    }
    parastat.setIndexName(index);
}

QString DocumentListRows::text(int col, int index) const {
    // An index outside the rows gives an empty cell rather than an error.
    if (index < 0 || index >= count()) return {};
    const DocumentListRow& r = m_rows[index];
    switch (col) {
    // A date no date field reads as it stands, turned round only when it is of digits (as the
    // entry window shows it): never made into another by its characters' places.
    case gridcol::ParDate: return r.UnreadableDate ? storedDateShown(m_texts.text(r.ParDate)) : FlipDateOrder(m_texts.text(r.ParDate));
    case gridcol::ParCatType: return m_texts.text(r.ParCatType);
    case gridcol::ParNbr: return m_texts.text(r.ParNbr);
    case gridcol::CustAFM: {
        const QString afm = m_texts.text(r.CustAFM);
        // The stored tax number is shown when it is non-empty or the document is not imported.
        // Otherwise the trimmed reason is used only if it is exactly nine ASCII digits: "
        // 123456789 " shows "123456789", while "12345678" shows an empty cell.
        if (!afm.isEmpty() || !r.FromEmporiko) return afm;
        const QString given = m_texts.text(r.Aitia).trimmed();
        const bool taxNumber = given.size() == 9 && std::all_of(given.begin(), given.end(), [](QChar c) {
                                   return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                               });
        return taxNumber ? given : afm;
    }
    // Amounts show with two decimals in the Greek format.
    case gridcol::KathariAxia: return greek::formatFixed(r.KathariAxia, 2);
    case gridcol::AxiaFPA: return greek::formatFixed(r.AxiaFPA, 2);
    case gridcol::AA: return QString::number(r.AA);
    case gridcol::AAArticle: return QString::number(r.AAArticle);
    case gridcol::ParType: return QString::number(r.ParType);
    case gridcol::YpokDescr: return m_texts.text(r.YpokDescr);
    case gridcol::EForosDescr: return m_texts.text(r.EForosDescr);
    case gridcol::Aitia: return m_texts.text(r.Aitia);
    case gridcol::InvoiceMark: return m_texts.text(r.InvoiceMark);
    default: return {};
    }
}

QList<YearBranch> yearBranches(Database& db, int xrisiCode) {
    QList<YearBranch> out;
    // XrisiCode is fixed by the condition, so the rows come in AA order; item 0 of the combo is
    // added separately as the head office.
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                   {xrisiCode}))
        out << YearBranch{r.value(0).toInt(), r.value(1).toString()};
    return out;
}

// Worked through: ("12,50", -1) gives "-12,50", ("-3,00", -1) gives "3,00", and any sign of 0 or
// above leaves the text as is.
QString signedAmountText(const QString& text, int sign) {
    if (sign >= 0) return text;
    if (text.startsWith(u'-')) return text.mid(1);
    return QLatin1Char('-') + text;
}

QList<QStringList> fillJournalBuffer(TdmTables& dm, const QList<QStringList>& gridRows) {
    Database& db = dm.db();
    const DocumentTypeTable types(db);
    // The counterparty names are read before the buffer's transaction opens.
    const QHash<QString, QString> names = counterpartyNames(db, gridRows);
    PrintBuffer buf(dm, QStringLiteral("tblTempPrint"));
    // The buffer is emptied and refilled in one transaction.
    Transaction tx(db);
    buf.clear();
    for (const QStringList& row : gridRows) {
        // Rows without an AA are not documents and are skipped.
        if (row.value(gridcol::AA).isEmpty()) continue;
        const QString type = row.value(gridcol::ParCatType);
        // The sign comes from the document type table for the row's type code, passed as UTF-8.
        const int sign = types.of(type.toUtf8()).signUnlessPlus();
        const QString net = row.value(gridcol::KathariAxia);
        const QString vat = row.value(gridcol::AxiaFPA);
        // ParType "1" puts the net into Col7 (income) and leaves Col8 empty; any other type does
        // the reverse. The VAT always goes into Col9.
        const bool income = row.value(gridcol::ParType) == QLatin1String("1");
        const QString shownDate = row.value(gridcol::ParDate);
        const QString afm = row.value(gridcol::CustAFM);
        // Col1 flips the shown date back to stored order, so the Col1Idx index sorts the rows by
        // date.
        buf.add({FlipDateOrder(shownDate), shownDate, type, row.value(gridcol::ParNbr), afm, names.value(afm),
                 income ? signedAmountText(net, sign) : QString(), income ? QString() : signedAmountText(net, sign),
                 signedAmountText(vat, sign), greek::formatFixed((amountOf(net) + amountOf(vat)) * sign, 2)});
    }
    tx.commit();
    // Reopening on Col1Idx is what puts the returned rows in date order.
    buf.reopen(QStringLiteral("Col1Idx"));
    QStringList cols;
    // Col2 to Col10, nine columns; the sort key Col1 is not returned.
    for (int c = 2; c <= 10; ++c) cols << QStringLiteral("Col%1").arg(c);
    return buf.rows(cols);
}

}  // namespace vlt::documents
