#pragma once
// The printouts of the periodic returns from April 2015: the F2 page of the 2015 layout
// (TfiEntypoF21Prn_2015), the F2 page of the later layouts with its two rate labels
// (TfiEntypoF21Prn_2015_New), and the two pages of the F3 (TfiEntypoF31Prn, TfiEntypoF32Prn).
// Each page is its form's page table drawn with one label per box, per character box and per X
// mark, found by name and filled from the record; amounts in the Greek number format, zero
// amounts empty.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

#include "core/DataModule.h"
#include "core/Records.h"
#include "vat/Logistis.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnRecords.h"

class QPainter;
class QWidget;

namespace vlt::report {
struct PrintSetup;
}

namespace vlt::vat {

// The printed pages: labels named "edAFM1", "ed008Trimino2", "edF2301", "qrLog1", "qrFPA24", ...
const PageTable& f21PrintTable2015();
const PageTable& f21PrintTable2015New();
const PageTable& f31PrintTable();
const PageTable& f32PrintTable();

// One printed page: its labels filled (by lower-case name), painted, exported to PDF, shown in the
// preview or printed as one job named by its title.
class ReturnPrintPage {
public:
    virtual ~ReturnPrintPage() = default;
    virtual const PageTable& printTable() const = 0;
    // The report's title: the print job's name and the preview's caption.
    virtual QString title() const = 0;
    // The labels' texts by lower-case name, as the fill routine leaves them.
    virtual QHash<QString, QString> fill() const = 0;

    void paintPage(QPainter& p) const;
    // False when the file cannot be written.
    bool writePdf(const QString& path) const;
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    void print(const report::PrintSetup& setup) const;
};

// A page signed below by the declarant (the open company) and the accountant chosen in the print
// options: the F2 pages and F3 page 1.
class SignedReturnPage : public ReturnPrintPage {
protected:
    // accountant: the slot (1 or 2) whose details are printed; any other empties the block.
    SignedReturnPage(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant)
        : m_rec(rec), m_company(company), m_logistis(logistis), m_accountant(accountant) {}

    // The page's labels from the record (the amount in words left to the caller with
    // wordsApart), the declarant's and the accountant's lines, zero amounts empty.
    QHash<QString, QString> fillSigned(bool wordsApart) const;

    const ReturnRecord& m_rec;
    EdraRec m_company;
    LogistisData m_logistis;
    int m_accountant;
};

// The F2 page of the periods 2015/04 to 2015/06.
class TfiEntypoF21Prn_2015 : public SignedReturnPage {
public:
    TfiEntypoF21Prn_2015(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant)
        : SignedReturnPage(rec, company, logistis, accountant) {}

    const PageTable& printTable() const override { return f21PrintTable2015(); }
    QString title() const override { return QStringLiteral("Φ2 Σελ.1"); }
    QHash<QString, QString> fill() const override { return FillF21Printout(); }
    virtual QHash<QString, QString> FillF21Printout() const { return fillSigned(true); }
};

// The six rates at the date the F2 window's calculation takes them (regime 1 classes 1 to 3, then
// regime 2), as TdmTables::GetVatRates reads them: each read (0 where the set holds none), or one
// the reading refuses as stored (unread), which the window names and works no box out of.
struct F2PrintedRates {
    std::array<double, 6> rates{};
    UnreadVatRates unread{};
    F2PrintedRates() = default;
    F2PrintedRates(const std::array<double, 6>& read) : rates(read) {}
};

// The F2 page of the periods from 2015/07: the boxes 404 and 906 to 908 in place of 501, and the
// rates of the normal class printed beside 303 and 306.
class TfiEntypoF21Prn_2015_New : public TfiEntypoF21Prn_2015 {
public:
    // rates: those of the window's calculation. A rate the reading refuses prints as it stands
    // (as the window names it), never as a figure of its own; with both rates missing from the
    // table the page keeps "23" and "16".
    TfiEntypoF21Prn_2015_New(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis,
                             int accountant, const F2PrintedRates& rates);

    const PageTable& printTable() const override { return f21PrintTable2015New(); }
    QHash<QString, QString> FillF21Printout() const override;

private:
    F2PrintedRates m_rates;
};

// F3 page 1: the header, the outputs and inputs, the settlement and the amount payable in words.
class TfiEntypoF31Prn : public SignedReturnPage {
public:
    TfiEntypoF31Prn(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant)
        : SignedReturnPage(rec, company, logistis, accountant) {}

    const PageTable& printTable() const override { return f31PrintTable(); }
    QString title() const override { return QStringLiteral("Φ3 Σελ.1"); }
    QHash<QString, QString> fill() const override { return FillF31Printout(); }
    QHash<QString, QString> FillF31Printout() const;

    // The amount in words on four lines of 34 characters: each line but the last ends after the
    // last blank within its first 34 characters (a text without one there is cut at 34); the last
    // line takes whatever remains.
    static QStringList splitOlografos(const QString& text);
};

// F3 page 2: the tables Β1, Β2 and Γ1 and the marks of the coefficient chosen in each row of Β2.
class TfiEntypoF32Prn : public ReturnPrintPage {
public:
    explicit TfiEntypoF32Prn(const ReturnRecord& rec) : m_rec(rec) {}

    const PageTable& printTable() const override { return f32PrintTable(); }
    QString title() const override { return QStringLiteral("Φ3 Σελ.2"); }
    QHash<QString, QString> fill() const override { return FillF32Printout(); }
    QHash<QString, QString> FillF32Printout() const;

private:
    const ReturnRecord& m_rec;
};

// Writes the pages, in order, into one PDF file (A4 portrait); false when it cannot be written.
bool writePagesPdf(const QList<const ReturnPrintPage*>& pages, const QString& path, const QString& title);

}  // namespace vlt::vat
