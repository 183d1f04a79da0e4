#pragma once
// What the computations over the books (F1, E3, and the periodic returns through
// readPeriodLines) share in reading a period: its documents read once in key order, each with its
// sign, counterparty kind, branch and the rank of its date; their lines read in the order they lie
// on disk (core/PeriodReader); and, for F1 and E3, additions of the lines' amounts that are made in
// the order of the dates, the documents' keys and the lines' numbers whatever order the lines
// come in, so that every sum is the same to the last bit as a read in date order gives it.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/PeriodReader.h"
#include "platform/Storage.h"

namespace vlt::vat {

class DatedDocuments {
public:
    struct Doc {
        qint64 aa;
        quint32 date;  // the rank of its date among the period's dates (dates())
        int parType;
        int sign;  // -1 when its type's Prosimo is "-", else +1 (also for a missing type)
        int branch;  // CompYpokCode: 0 the head office
        qint64 kind;  // the counterparty's value by the caller's rule; 0 without a counterparty
    };

    struct Query {
        QString from, to;                // "yyyy/mm/dd", both included
        std::optional<qint64> xrisiCode;  // only the documents of this fiscal year
        // Over Parastat's columns: the AFM of the counterparty whose kind counts, NULL for none.
        QString afm;
        // Over Syn's columns: the kind of a counterparty found (read as an integer).
        QString kind;
        // A period that is a part of the year (a return's month or quarter): the documents' walk
        // is bounded to the period's keys first.
        bool partOfYear = false;
    };

    // Reads the documents in key order (PeriodReader); the counterparties and the document types
    // are each looked up once.
    void read(Database& db, const Query& q);

    const std::vector<Doc>& docs() const { return m_docs; }
    bool empty() const { return m_docs.empty(); }
    // The period's dates as stored, in their byte order (the ranks).
    const std::vector<QByteArray>& dates() const { return m_dates; }

    // Every line of the documents read, as PeriodReader::readLines walks them (in the order they
    // lie in their table when the documents span most of it, through the documents where they
    // are scattered over their keys): column 0 the document's key, 1 the line's number, the
    // columns asked for (over Kiniseis as "k") from 2 on; f(row, document index). A line whose
    // amounts (the columns at the places `amounts` names) are not numbers is left out.
    template <class F>
    void forEachLine(const QString& columns, F&& f, LineAmounts amounts = {}) {
        if (m_docs.empty()) return;
        m_reader->readLines(columns, [&](const Row& r, size_t doc) { f(r, quint32(doc)); }, {}, amounts);
    }

    // The message naming the damaged documents and lines the reads left out (empty: none).
    QString damageMessage(Database& db) const { return m_reader ? m_reader->damage().message(db) : QString(); }

private:
    std::optional<PeriodReader> m_reader;  // of the last read; its keys are the documents'
    std::vector<Doc> m_docs;
    std::vector<QByteArray> m_dates;
};

// Amounts added into numbered cells in the order of (date, document, line number): each addition
// is kept under its line's date and made in settle(), date by date; the additions of a date are
// made in the order of their documents and line numbers, and those of one line in the order they
// were given.
class DatedAdditions {
public:
    explicit DatedAdditions(size_t dates) : m_byDate(dates), m_unordered(dates, 0) {}

    void add(quint32 date, quint32 doc, qint64 nbr, int cell, double value) {
        std::vector<Addition>& b = m_byDate[date];
        if (!b.empty() && (b.back().doc > doc || (b.back().doc == doc && b.back().nbr > nbr))) m_unordered[date] = 1;
        b.push_back({doc, cell, nbr, value});
    }

    // f(cell, value) for every addition, in order; the additions are then dropped, unless kept for
    // another settle.
    template <class F>
    void settle(F&& f, bool keep = false) {
        for (size_t d = 0; d < m_byDate.size(); ++d) {
            std::vector<Addition>& b = m_byDate[d];
            if (m_unordered[d])
                std::stable_sort(b.begin(), b.end(), [](const Addition& x, const Addition& y) {
                    return x.doc != y.doc ? x.doc < y.doc : x.nbr < y.nbr;
                });
            for (const Addition& a : b) f(a.cell, a.value);
            if (!keep) std::vector<Addition>().swap(b);
            m_unordered[d] = 0;
        }
    }

private:
    struct Addition {
        quint32 doc;
        int cell;
        qint64 nbr;
        double value;
    };
    std::vector<std::vector<Addition>> m_byDate;
    std::vector<char> m_unordered;  // by date: some line came before one it follows
};

}  // namespace vlt::vat
