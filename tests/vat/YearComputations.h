/*
 * Runs a fixed list of named computations over the books of one F1Company and records each one's
 * results and messages in an Outcome. Each Computation pairs a label with a lambda that fills the
 * Outcome's figures and damage texts. outcomeOf wraps a run with the shared dialogs() recorder: it
 * clears the recorder, runs the computation, then appends the messages captured meanwhile. Binary
 * records are hex-encoded and tables are folded by digest, so every result compares as plain text.
 * The quarterly computations share their period from thirdQuarter.
 */
#pragma once
// The computations over a fiscal year that read its documents, run on one F1 company as the
// windows run them: what each gave (its figures, as text) and every damage text and message it
// said. F1 of 2010, F2 and F3 of its third quarter, the VAT check and the special-taxes statement
// of the year, a statement, the cost book of the company's own project, the myDATA list.
#include <functional>
#include <vector>

#include "F1Fixture.h"
#include "books/ErgoBook.h"
#include "core/DataModule.h"
#include "documents/mydata/MyDataReadiness.h"
#include "statements/Statements.h"
#include "vat/F1Computation.h"
#include "vat/F2Computation.h"
#include "vat/F3Computation.h"
#include "vat/VatStatements.h"

namespace vlt::test {

// What a computation gave, and every message and damage text it said.
struct Outcome {
    // F2 and F3 push three entries here: hex details, books output VAT, books input VAT.
    QStringList figures;
    // Returned damage texts come first, then dialog messages; outcomeOf removes the empty ones.
    QStringList said;
};

// Joins each row's cells with '|' and the rows with newlines, so {{a,b},{c}} becomes "a|b" and "c"
// on two lines; an empty list gives an empty string.
inline QString digest(const QList<QStringList>& rows) {
    QStringList all;
    for (const QStringList& r : rows) all << r.join(u'|');
    return all.join(u'\n');
}

// Dates here are day/month/year, while the yearly computations below pass year/month/day strings.
inline vat::PeriodicComputeArgs thirdQuarter() {
    vat::PeriodicComputeArgs a;
    a.XrisiCode = 1;
    a.Period = 3;
    a.DateFrom = QStringLiteral("01/07/2010");
    a.DateTo = QStringLiteral("30/09/2010");
    return a;
}

struct Computation {
    const char* name;
    std::function<void(F1Company&, Outcome&)> run;
};

inline std::vector<Computation> computations() {
    return {
        {"F1",
         [](F1Company& co, Outcome& o) {
             vat::F1Rec r;
             QString damage;
             vat::ComputeF1FromBooks(co.db(), co.company(), vat::F1Year::Y2010, r, 1, 0, &damage);
             // Hex encoding keeps the binary record comparable as Latin-1 text.
             o.figures << QString::fromLatin1(r.Details().toHex());
             o.said << damage;
         }},
        {"F2",
         [](F1Company& co, Outcome& o) {
             vat::F2Rec r;
             vat::F2BooksVat books;
             const vat::PeriodicComputeArgs q = thirdQuarter();
             // F2 takes its own argument type, so the shared quarter is copied field by field.
             vat::F2PeriodArgs a;
             a.XrisiCode = q.XrisiCode;
             a.Period = q.Period;
             a.StartDate = q.DateFrom;
             a.EndDate = q.DateTo;
             // The text this call returns goes into said, next to the dialog messages.
             o.said << vat::ComputeFromBooks(co.db(), co.company(), 2, a, r, books);
             o.figures << QString::fromLatin1(r.Details().toHex()) << QString::number(books.BooksOutputVat)
                       << QString::number(books.BooksInputVat);
         }},
        {"F3",
         [](F1Company& co, Outcome& o) {
             vat::F3Rec r;
             vat::F3ReturnSums sums;
             o.said << vat::ComputeFromBooks(co.db(), co.company(), thirdQuarter(), r, sums);
             o.figures << QString::fromLatin1(r.Details().toHex()) << QString::number(sums.BooksOutputVat)
                       << QString::number(sums.BooksInputVat);
         }},
        {"VAT check",
         [](F1Company& co, Outcome& o) {
             vat::VatCheckOptions opt;
             opt.start = QStringLiteral("2010/01/01");
             opt.end = QStringLiteral("2010/12/31");
             o.figures << digest(vat::BuildVatCheckRows(co.root.dm(), opt));
         }},
        {"special taxes",
         [](F1Company& co, Outcome& o) {
             o.figures << digest(vat::BuildSpecialTaxRows(co.root.dm(), QStringLiteral("2010/01/01"), QStringLiteral("2010/12/31")));
         }},
        {"statement of activity codes",
         [](F1Company& co, Outcome& o) {
             QString damage;
             o.figures << digest(statements::BuildKadStatement(co.root.dm(), {QStringLiteral("2010/01/01"),
                                                                               QStringLiteral("2010/12/31"), -1, &damage}));
             o.said << damage;
         }},
        {"cost book",
         [](F1Company& co, Outcome& o) {
             QString damage;
             QList<QStringList> rows;
             // Each cost-book row is reduced to its cells so the table digests like the others.
             for (const books::ErgoRow& r :
                  books::ComputeErgoBook(co.db(), {0, QStringLiteral("2010/01/01"), QStringLiteral("2010/12/31")}, &damage))
                 rows << r.cells();
             o.figures << digest(rows);
             o.said << damage;
         }},
        {"myDATA list",
         [](F1Company& co, Outcome& o) {
             documents::MyDataWindowData data(co.db(), co.company());
             QStringList keys;
             for (const documents::MdDocument& d :
                  data.readDocuments({0, QStringLiteral("2010/01/01"), QStringLiteral("2010/12/31"), {}, {}}))
                 keys << QString::number(d.rec.AA) + u':' + QString::number(d.lines.size());
             o.figures << keys.join(u',');
             o.said << data.damage();
         }},
    };
}

inline Outcome outcomeOf(const Computation& c, F1Company& co) {
    Outcome o;
    // Clearing first keeps messages from an earlier run out of this outcome.
    dialogs().reset();
    c.run(co, o);
    o.said << dialogs().messages;
    // Drops the empty damage strings left by computations that reported nothing.
    o.said.removeAll(QString());
    // Resetting again leaves the recorder empty for whatever runs next.
    dialogs().reset();
    return o;
}

}  // namespace vlt::test
