#pragma once
// The F1 printout, pages 1 and 2: the form's page table drawn on the page with one label per box,
// per character box or per X mark, found by name and filled from the record. Page 1 also carries
// the declarant and the accountant chosen in the print options.
#include <QHash>
#include <QList>
#include <QString>

#include "core/Records.h"
#include "vat/Logistis.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnRecords.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace vlt::report {
struct PrintSetup;
}

namespace vlt::vat {

// The printed page table: the screen form's boxes as labels (named as the printout names them),
// the signature block of page 1, the rate captions and the two lines of the amount in words of
// page 2.
const PageTable& f1PrintTable();
// The printed page table of another F1 form's page table (the forms of 2011 to 2014 and 2016).
const PageTable& f1PrintTableOf(const PageTable& form);

class F1Printout {
public:
    // accountant: the slot (1 or 2) whose details page 1 prints; 0 blanks the accountant block.
    F1Printout(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant);

    // The labels' texts by lower-case name, as the fill routines leave them.
    QHash<QString, QString> fillPage1() const;
    QHash<QString, QString> fillPage2() const;

    // Paints one page on a painter whose device is the printable area.
    void paintPage(QPainter& p, int page) const;
    // Writes the pages into a PDF file (A4 portrait); false when it cannot be written.
    bool writePdf(const QList<int>& pages, const QString& path) const;
    // Shows the pages in the print preview; returns the window's result.
    int preview(const QList<int>& pages, const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    // Prints each page as its own job ("Φ1 Σελ.1", "Φ1 Σελ.2") on the setup's printer.
    void print(const QList<int>& pages, const report::PrintSetup& setup) const;

    // The rate captions of the 600 rows of page 2: those of 2011 (13, 6,5, 9, 5) always, for the
    // forms whose 600 rows hold these rates in every year they serve; otherwise only for a fiscal
    // year ending in 2011.
    void setLaterRateCaptions(bool on) { m_laterRates = on; }
    // Prints the pages of that form's page table (kept alive by the caller) instead of the 2010
    // form's.
    void setFormTable(const PageTable* form) { m_form = form; }
    // The printed page table in use.
    const PageTable& printTable() const;

    // The amount in words on two lines: under 45 characters on line 1; otherwise split after the
    // last blank within the first 44 (none: all on line 2).
    static QPair<QString, QString> splitWords(const QString& text);

private:
    const ReturnRecord& m_rec;
    EdraRec m_company;
    LogistisData m_logistis;
    int m_accountant;
    bool m_laterRates = false;
    const PageTable* m_form = nullptr;
};

}  // namespace vlt::vat
