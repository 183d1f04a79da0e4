#pragma once
// A company for the monthly book: the documents' company (fiscal year 2024, code 1) with branch 1,
// and documents written straight into the fiscal year's tables, each with its lines.
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "../documents/DocumentFixture.h"
#include "books/BookGrid.h"
#include "books/BookTables.h"
#include "books/TextPrintout.h"

namespace vlt::test {

struct BookLine {
    const char* group;
    const char* sec;
    double net;
    double vat;
    double rate;
    int taxisType = 0;
    int ekpFpa = 0;
};

class BookCompany : public DocumentCompany {
public:
    explicit BookCompany(int startYear = 2024) : DocumentCompany(startYear) {
        addBranch(1, u8("ΠΕΙΡΑΙΑΣ"));
    }

    // Makes the fiscal year run from start to end ("yyyy/mm/dd").
    void setFiscalYear(const QString& start, const QString& end) {
        db().exec(QStringLiteral("UPDATE %1 SET StartDate = ?, EndDate = ? WHERE AA = 1")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                  {start, end});
        session().CurrentCompany.XrisiStartDate = start;
        session().CurrentCompany.XrisiEndDate = end;
    }

    // A document of the fiscal year: type code, side, date "yyyy/mm/dd", number, branch, lines.
    int addDocument(const QString& type, int parType, const QString& date, const QString& nbr, int branch,
                    const std::vector<BookLine>& lines, const QString& afm = QString::fromLatin1(kCustomerAfm),
                    const QString& aitia = {}) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ParType, CompYpokCode, ParDate, ParCatType, ParNbr, "
                                 "ParNbrPart2, CustAFM, Aitia, AAArticle) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {parType, branch, date, type, nbr.left(10), nbr.mid(10), afm, aitia});
        const int aa = db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat")))).toInt();
        int n = 0;
        for (const BookLine& l : lines)
            db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, "
                                     "TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                      {aa, ++n, QString::fromUtf8(l.group), QString::fromUtf8(l.sec), l.net, l.vat, l.net + l.vat,
                       l.rate, l.taxisType, l.ekpFpa, parType});
        return aa;
    }

    // The golden documents: D1, D2 (credit note), D3 (expense, branch 1), D4.
    void addGoldenDocuments() {
        addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0, {{"70", "00", 1000.00, 240.00, 24}});
        addDocument(u8("ΠΤ"), 1, QStringLiteral("2024/01/20"), QStringLiteral("2"), 0, {{"70", "00", 100.00, 24.00, 24}});
        addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/15"), QStringLiteral("77"), 1,
                    {{"20", "00", 500.00, 120.00, 24}, {"64", "00", 50.00, 12.00, 24, 0, 1}});
        addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/04/05"), QStringLiteral("3"), 0, {{"70", "00", 200.00, 26.00, 13}});
    }

    // The request of the book for the month ending on end ("yyyy/mm/dd").
    books::BookRequest request(const QString& end, int branch = 0) const {
        books::BookRequest r;
        r.xrisiCode = 1;
        r.branchCode = branch;
        r.periodStart = end.left(8) + QStringLiteral("01");
        r.periodEnd = end;
        return r;
    }
};

// The grid's cells of a row as shown, from column 2 on.
inline QStringList shownRow(const books::BookGrid& g, int gridRow) {
    QStringList out;
    for (int c = 2; c < g.colCount(); ++c) out << g.cellText(c, gridRow);
    return out;
}

// Grid rows (1-based) of a kind.
inline std::vector<int> rowsOfKind(const books::BookGrid& g, books::RowKind kind) {
    std::vector<int> out;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.row(r)->kind == kind) out.push_back(r);
    return out;
}

// n blanks, as the text printouts pad with them.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
// Whether the line holds `first` and then, after one blank or more, `second`.
inline bool apart(const QString& line, const QString& first, const QString& second) {
    const qsizetype at = line.indexOf(first);
    if (at < 0) return false;
    qsizetype next = at + first.size();
    if (next >= line.size() || line[next] != QLatin1Char(' ')) return false;
    while (next < line.size() && line[next] == QLatin1Char(' ')) ++next;
    return line.mid(next).startsWith(second);
}

// The lines write puts into a text printout kept in memory.
inline QStringList written(const std::function<void(books::TextPrintout&)>& write) {
    books::TextPrintout out;
    out.openInMemory();
    write(out);
    out.close();
    return out.lines();
}

// Makes the print queue a stub script at stubPath that writes its arguments, one a line, into
// logPath; false when the script cannot be written. The caller puts the queue back.
inline bool installPrintQueueStub(const QString& stubPath, const QString& logPath) {
    {
        QFile f(stubPath);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(logPath).toUtf8());
    }
    QFile::setPermissions(stubPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    books::setPrintQueueCommand(stubPath);
    return true;
}

}  // namespace vlt::test
