#include "kepyo/legacy/KepyoFiles.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/PrintBuffer.h"
#include "core/DataModule.h"
#include "core/DocumentTypeFacts.h"
#include "core/PeriodReader.h"
#include "kepyo/ListLines.h"
#include "kepyo/legacy/FixedWidth.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

QString debitFileName() { return QStringLiteral("IL01_WEB"); }
QString creditFileName() { return QStringLiteral("IL01_WEB.PIS"); }
QString debitDosFileName() { return QStringLiteral("IL01"); }
QString creditDosFileName() { return QStringLiteral("IL01.PIS"); }

namespace {

QByteArray rawBytes(QByteArrayView v) { return QByteArray::fromRawData(v.data(), v.size()); }

// The listed counterparties of one kind, each known by its tax number's bytes and numbered in
// the order of its first listed document.
struct ListedSide {
    struct Entry {
        QByteArray afm;
        qint64 documents = 0;
        double value = 0;
        QByteArray firstKey;  // suppliers: date-type-number of the first listed document
        int synRow = -1;      // its row among the counterparties read for their details
    };
    QHash<QByteArray, int> index;
    std::vector<Entry> entries;

    void clear() {
        index.clear();
        entries.clear();
    }
};

// A listed document: its kind, its counterparty's entry, its signed value and (for a supplier)
// its date-type-number.
struct ListedDocument {
    int parType = 0;
    int party = 0;
    double value = 0;
    QByteArray key;
};

// The gathering of the listed counterparties of a period: the documents read in date order, each
// added into its counterparty's count and value; then the counterparties' details.
class KepyoPartiesGatherer {
public:
    KepyoPartiesGatherer(Database& db, const KepyoFilesRequest& request)
        : m_db(db), m_request(request), m_syn(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
          m_lawyers(QStringLiteral("ΔΙΚΗΓ").toUtf8()),
          m_reader(db, PeriodChoice{request.startDate, request.endDate, request.xrisiCode, std::nullopt}) {}

    QList<KepyoParty> run() {
        readAbroad();
        readListedTypes();
        // The period's documents: how many, and the keys they span.
        if (m_reader.periodKeys().count == 0) return {};
        readLeftOut();
        readPeriod();
        if (m_sides[0].entries.empty() && m_sides[1].entries.empty()) return {};
        readDetails();
        return parties();
    }

    // The damaged documents the reader left out, named (empty: none).
    QString damage() const { return m_reader.damage().message(m_db); }

private:
    // Counterparties abroad are not listed: their tax numbers, read once.
    void readAbroad() {
        m_db.forEach(QStringLiteral("SELECT Afm FROM %1 WHERE CountryType <> 0").arg(m_syn), {}, [&](const Row& r) {
            m_abroad.insert(r.utf8(0).toByteArray());
            return true;
        });
    }

    // The document types, of which the lists take those of their usual documents (MYF 1).
    void readListedTypes() { m_types.emplace(m_db); }

    // The lines left out of the lists over the key span of the period's documents: few, so read
    // apart and summed per document in line order.
    void readLeftOut() {
        const std::vector<ListLine> lines = listLines(m_reader, false);
        m_leftOut.reserve(qsizetype(lines.size()));
        for (const ListLine& l : lines) {
            if (l.damage) m_damagedLines.push_back(l);
            else m_leftOut[l.aa] += l.net;
        }
    }

    // The listed documents of the fiscal year, in date order (ties in key order), per kind and
    // tax number. Where the reader finds the dates going back it begins again: the counterparties
    // emptied, every document kept, then added in the date order it gives.
    void readPeriod() {
        // The net above the limit is tested on the row the reader hands on: a damaged net (a text,
        // missing, not finite) reaches the reader, which names it, whatever SQL makes of it.
        const DocumentFilter listed{QStringLiteral("p.ParType IN (1, 2) AND p.CustAFM <> ''"), {}};
        const std::optional<std::vector<quint32>> order = m_reader.readDocumentsByDate(
            QStringLiteral("p.ParType, p.CustAFM, p.KathariAxia, p.ParCatType, p.ParNbr, p.ParNbrPart2"),
            [this](const Row& r, bool keeping) { return read(r, keeping); },
            [this] {
                for (ListedSide& side : m_sides) side.clear();
            },
            listed);
        if (order)
            for (const quint32 i : *order) add(m_kept[i].parType, m_kept[i].party, m_kept[i].value, m_kept[i].key);
    }

    // A document as read: added (or kept) when the lists take it; true when they took it.
    bool read(const Row& r, bool keeping) {
        if (!(r.number(4) > m_request.limit)) return false;
        const int parType = int(r.integer(2));
        const QByteArrayView afm = r.utf8(3);
        if (!m_abroad.isEmpty() && m_abroad.contains(rawBytes(afm))) return false;
        const QByteArrayView typeCode = r.utf8(5);
        const DocumentTypeFacts& type = m_types->of(typeCode);
        if (type.myf != 1) return false;
        // A damaged line left out of the lists leaves its whole document out, named.
        if (!m_damagedLines.empty() && leftOutFor(m_reader, m_damagedLines, r.integer(0))) return false;
        const auto less = m_leftOut.constFind(r.integer(0));
        const double net = r.number(4) - (less == m_leftOut.cend() ? 0.0 : *less);
        // A lawyer's receipt is listed only above the limit.
        if (parType == 1 && typeCode == QByteArrayView(m_lawyers) && !(net > m_request.limit)) return false;
        const int party = entryOf(parType, afm);
        m_key.resize(0);
        if (parType == 2) m_key.append(r.utf8(1)).append('-').append(typeCode).append('-').append(r.utf8(6)).append(r.utf8(7));
        const double value = type.sign * net;
        if (keeping)
            m_kept.push_back(ListedDocument{parType, party, value, m_key});
        else
            add(parType, party, value, m_key);
        return true;
    }

    // The entry of a tax number among the counterparties of a kind, made at its first document.
    int entryOf(int parType, QByteArrayView afm) {
        ListedSide& side = m_sides[parType - 1];
        auto at = side.index.constFind(rawBytes(afm));
        if (at == side.index.cend()) {
            side.entries.emplace_back().afm = afm.toByteArray();
            at = side.index.insert(side.entries.back().afm, int(side.entries.size() - 1));
        }
        return *at;
    }

    // A document into its counterparty's count and value, in date order.
    void add(int parType, int party, double value, const QByteArray& docKey) {
        ListedSide::Entry& p = m_sides[parType - 1].entries[size_t(party)];
        if (p.documents == 0) {
            p.documents = 1;
            p.value = greek::roundShown(value, 2);
            if (parType == 2) p.firstKey = docKey;
            return;
        }
        p.value = greek::roundShown(p.value + value, 2);
        // A supplier's document of the same date, type and number as its first is not counted again.
        if (parType == 1 || docKey != p.firstKey) p.documents += 1;
    }

    // The listed counterparties' details, in one pass over the counterparties.
    void readDetails() {
        m_db.forEach(QStringLiteral("SELECT Afm, LastName, Profession, Dhmos, Odos, Arithmos, TK FROM %1").arg(m_syn), {},
                     [&](const Row& r) {
                         const QByteArray afm = rawBytes(r.utf8(0));
                         int row = -1;
                         for (ListedSide& side : m_sides) {
                             const auto it = side.index.constFind(afm);
                             if (it == side.index.cend()) continue;
                             if (row < 0) {
                                 row = int(m_details.size());
                                 m_details.push_back(Details{r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)});
                             }
                             side.entries[size_t(*it)].synRow = row;
                         }
                         return true;
                     });
    }

    // The counterparties with their details, each kind in tax-number order.
    QList<KepyoParty> parties() const {
        QList<KepyoParty> out;
        out.reserve(qsizetype(m_sides[0].entries.size() + m_sides[1].entries.size()));
        for (int kind = 1; kind <= 2; ++kind) {
            const size_t first = size_t(out.size());
            for (const ListedSide::Entry& e : m_sides[kind - 1].entries) {
                KepyoParty& p = out.emplace_back();
                p.kind = kind;
                p.afm = QString::fromUtf8(e.afm);
                p.documents = e.documents;
                p.value = e.value;
                if (kind == 2) p.firstKey = QString::fromUtf8(e.firstKey);
                if (e.synRow >= 0) {
                    const Details& d = m_details[size_t(e.synRow)];
                    p.lastName = d.lastName;
                    p.profession = d.profession;
                    p.dhmos = d.dhmos;
                    p.odos = d.odos;
                    p.arithmos = d.arithmos;
                    p.tk = d.tk;
                }
            }
            std::sort(out.begin() + qsizetype(first), out.end(), [](const KepyoParty& a, const KepyoParty& b) { return a.afm < b.afm; });
        }
        return out;
    }

    struct Details {
        QString lastName, profession, dhmos, odos, arithmos, tk;
    };

    Database& m_db;
    const KepyoFilesRequest& m_request;
    const QString m_syn;
    const QByteArray m_lawyers;
    QSet<QByteArray> m_abroad;
    std::optional<DocumentTypeTable> m_types;
    PeriodReader m_reader;
    QHash<qint64, double> m_leftOut;
    std::vector<ListLine> m_damagedLines;  // the damaged lines left out of the lists, by document
    ListedSide m_sides[2];
    std::vector<ListedDocument> m_kept;
    QByteArray m_key;
    std::vector<Details> m_details;
};

}  // namespace

QList<KepyoParty> gatherKepyoParties(Database& db, const KepyoFilesRequest& request, QString* damage) {
    KepyoPartiesGatherer gatherer(db, request);
    QList<KepyoParty> parties = gatherer.run();
    if (damage) *damage = gatherer.damage();
    return parties;
}

namespace {

// The work table emptied; its name.
QString emptiedWorkTable() {
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    buf.clear();
    const QString table = buf.table().qualifiedName();
    buf.close();
    return table;
}

// The insert of a work row that gives the first n columns.
QString workRowInsert(const QString& table, qsizetype n) {
    QStringList cols;
    for (qsizetype i = 1; i <= n; ++i) cols << QStringLiteral("Col%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), Database::placeholders(n));
}

}  // namespace

void writeWorkRows(const QList<QStringList>& rows) {
    const QString table = emptiedWorkTable();
    Database& db = dmTables().db();
    Transaction t(db);
    QHash<qsizetype, QString> inserts;  // by the number of columns given
    for (const QStringList& row : rows) {
        QString& sql = inserts[row.size()];
        if (sql.isEmpty()) sql = workRowInsert(table, row.size());
        QVariantList binds;
        binds.reserve(row.size());
        for (const QString& v : row) binds << v;
        db.exec(sql, binds);
    }
    t.commit();
}

void fillKepyoWorkRows(const QList<KepyoParty>& parties) {
    const QString table = emptiedWorkTable();
    Database& db = dmTables().db();
    Transaction t(db);
    // One statement for every row, its values set in place.
    const QString sql = workRowInsert(table, 11);
    QVariantList binds(11);
    const QString kinds[2] = {QStringLiteral("1"), QStringLiteral("2")};
    for (const KepyoParty& p : parties) {
        binds[0] = p.kind == 1 || p.kind == 2 ? kinds[p.kind - 1] : QString::number(p.kind);
        binds[1] = p.afm;
        binds[2] = p.lastName;
        binds[3] = p.profession;
        binds[4] = p.dhmos;
        binds[5] = p.odos;
        binds[6] = p.arithmos;
        binds[7] = p.tk;
        binds[8] = QString::number(p.documents);
        binds[9] = greek::formatFixed(p.value, 2, true);
        binds[10] = p.firstKey;
        db.exec(sql, binds);
    }
    t.commit();
}

namespace {

// The amount of a 16-character field; empty when it does not fit.
QString kepyoAmount16(double value) { return fixed::amountField(value, 14); }

QString amountTooLargeMessage(const QString& afm, const QString& name, double value) {
    const QString who = name.trimmed().isEmpty() ? afm : afm + QStringLiteral(" (") + name.trimmed() + QLatin1Char(')');
    return QStringLiteral("Το ποσό %1 του συναλλασσόμενου με Α.Φ.Μ. %2 δεν χωράει στο πεδίο του αρχείου. "
                          "Δεν δημιουργήθηκε κανένα αρχείο.")
        .arg(greek::formatFixed(value, 2, true), who);
}

QString totalTooLargeMessage(double value) {
    return QStringLiteral("Το σύνολο %1 δεν χωράει στο πεδίο του αρχείου. Δεν δημιουργήθηκε κανένα αρχείο.")
        .arg(greek::formatFixed(value, 2, true));
}

QString kepyoLabel(bool credit, const QString& today) {
    return fixed::Record().put(1, credit ? QStringLiteral("0IL01.PIS") : QStringLiteral("0IL01    ")).put(10, 8, today).line();
}

QString kepyoDeclarantLine(const KepyoFilesRequest& r) {
    const ListDeclarant& d = r.declarant;
    fixed::Record rec;
    rec.put(1, QStringLiteral("1"))
        .put(2, 4, r.listYear)
        .put(6, 4, d.doyCode)
        .put(10, 6, d.fakelosAE)
        .put(16, 18, d.name)
        .put(34, 9, d.afm)
        .put(43, 16, d.job)
        .put(59, 10, d.city)
        .put(69, 16, d.odos)
        .put(85, 3, d.arithmos)
        .put(88, 5, d.zipCode)
        .put(93, 10, d.phone)
        .put(103, 10, d.fax)
        .put(113, 34, d.email)
        .put(147, d.eidos.left(4).rightJustified(4, QLatin1Char(' ')));
    return rec.line();
}

}  // namespace

KepyoRecords buildKepyoRecords(const KepyoFilesRequest& request, const QList<KepyoParty>& parties) {
    KepyoRecords out;
    out.debit << kepyoLabel(false, request.today) << kepyoDeclarantLine(request);
    out.credit << kepyoLabel(true, request.today) << kepyoDeclarantLine(request);
    const auto fail = [&](const QString& message) {
        KepyoRecords failed;
        failed.error = message;
        return failed;
    };

    // Customers then suppliers, each in tax-number order: the parties come so.
    for (const int kind : {1, 2}) {
        qint64 serial[2] = {0, 0}, count[2] = {0, 0};
        double total[2] = {0, 0};
        for (const KepyoParty& p : parties) {
            if (p.kind != kind) continue;
            const int file = p.value < 0 ? 1 : 0;
            const double amount = file == 1 ? -p.value : p.value;
            const QString field = kepyoAmount16(amount);
            if (field.isEmpty()) return fail(amountTooLargeMessage(p.afm, p.lastName, p.value));
            fixed::Record rec;
            rec.put(1, kind == 1 ? QStringLiteral("2") : QStringLiteral("4"))
                .put(2, fixed::number(++serial[file], 5))
                .put(7, 9, p.afm)
                .put(16, 27, p.lastName)
                .put(43, 15, p.profession)
                .put(58, QStringLiteral("0"))
                .put(59, 10, p.dhmos)
                .put(69, 16, p.odos)
                .put(85, 3, p.arithmos)
                .put(88, 5, p.tk)
                .put(93, fixed::number(p.documents, 7))
                .put(100, field);
            (file == 0 ? out.debit : out.credit) << rec.line();
            count[file] += p.documents;
            total[file] = greek::roundShown(total[file] + amount, 2);
        }
        const QString zeros(16, QLatin1Char('0'));
        if (kind == 1) {
            // Retail sales and customers not listed line by line: positive ones in the debit file,
            // negative ones (as positive amounts) in the credit file.
            const double retail[2] = {request.lianikes > 0 ? request.lianikes : 0, request.lianikes < 0 ? -request.lianikes : 0};
            const double notListed[2] = {request.noAnalitika > 0 ? request.noAnalitika : 0,
                                         request.noAnalitika < 0 ? -request.noAnalitika : 0};
            for (int file = 0; file < 2; ++file) {
                if (retail[file] == 0 && notListed[file] == 0 && serial[file] == 0) continue;
                const double sum = greek::roundShown(total[file] + retail[file] + notListed[file], 2);
                const QString retailField = retail[file] > 0 ? kepyoAmount16(retail[file]) : zeros;
                const QString notListedField = notListed[file] > 0 ? kepyoAmount16(notListed[file]) : zeros;
                const QString sumField = kepyoAmount16(sum);
                if (retailField.isEmpty() || notListedField.isEmpty() || sumField.isEmpty()) return fail(totalTooLargeMessage(sum));
                fixed::Record rec;
                rec.put(1, QStringLiteral("3 ")).put(3, retailField + QLatin1Char(' ')).put(20, notListedField)
                    .put(36, fixed::number(count[file], 16)).put(52, sumField);
                (file == 0 ? out.debit : out.credit) << rec.line();
            }
        } else {
            for (int file = 0; file < 2; ++file) {
                if (serial[file] == 0) continue;
                const QString sumField = kepyoAmount16(total[file]);
                if (sumField.isEmpty()) return fail(totalTooLargeMessage(total[file]));
                fixed::Record rec;
                rec.put(1, QStringLiteral("5 ")).put(3, QString(17, QLatin1Char(' '))).put(20, zeros)
                    .put(36, fixed::number(count[file], 16)).put(52, sumField);
                (file == 0 ? out.debit : out.credit) << rec.line();
            }
        }
    }
    return out;
}

KepyoOutcome WriteKepyoFiles(Database& db, const KepyoFilesRequest& request) {
    QString damage;
    const QList<KepyoParty> parties = gatherKepyoParties(db, request, &damage);
    KepyoOutcome outcome = [&]() -> KepyoOutcome {
        fillKepyoWorkRows(parties);
        const KepyoRecords records = buildKepyoRecords(request, parties);
        if (!records.error.isEmpty()) return {false, records.error};
        const QDir folder(request.folder);
        const std::pair<QString, QByteArray> files[] = {
            {debitFileName(), fixed::windowsGreek(records.debit)},
            {creditFileName(), fixed::windowsGreek(records.credit)},
            {debitDosFileName(), fixed::dosGreek(records.debit)},
            {creditDosFileName(), fixed::dosGreek(records.credit)},
        };
        // All four are written whole beside their targets before any of them replaces its target.
        output::OutputFile out[4];
        for (int i = 0; i < 4; ++i) {
            const QString target = folder.filePath(files[i].first);
            if (!out[i].open(target) || out[i].device().write(files[i].second) != files[i].second.size())
                return {false, output::cannotWriteMessage(target)};
        }
        for (int i = 0; i < 4; ++i)
            if (!out[i].commit()) return {false, output::cannotWriteMessage(out[i].target())};
        return {true, {}};
    }();
    outcome.damage = damage;
    return outcome;
}

}  // namespace vlt::kepyo
