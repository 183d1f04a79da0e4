#pragma once
// The printouts of the older list files: the customer or supplier statement in the layout of the
// paper form (TfiPrnMYF: page totals, totals carried from the earlier pages and running grand
// totals at the foot of every page) and the cover sheet that went with the files to the tax
// office (TfiPerilipsi). Both are painted page by page.
#include <QList>
#include <QString>

#include "kepyo/legacy/KepyoReader.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vlt::report {
struct PrintSetup;
}

namespace vlt::kepyo {

class TfiPrnMYF {
public:
    // The header's texts, from the viewer.
    QString doyCode, year, name, job, address, phone, afm;
    bool credit = false;     // the credit-balance file: the headings say so
    bool suppliers = false;  // the supplier statement (else the customers)
    QList<DiskPartyRow> rows;

    QString reportTitle() const;  // "Κατάσταση Πελατών"
    QStringList headingLines() const;

    // Page m's figures: its own, carried from the pages before it, and the total so far.
    struct PageTotals {
        qint64 pageCount = 0, carriedCount = 0, totalCount = 0;
        double pageAmount = 0, carriedAmount = 0, totalAmount = 0;
    };
    // The rows of each page (first row, row count) for a page of the device.
    QList<std::pair<int, int>> pages(QPagedPaintDevice& device) const;
    QList<PageTotals> totals(const QList<std::pair<int, int>>& pages) const;

    int paint(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    int print(QPrinter& printer) const;
    int print(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    bool writePdf(const QString& path) const;
};

class TfiPerilipsi {
public:
    CoverSheet sheet;
    QString listYear, doyCode, doyName, afm, name, job, address, phone;

    QString reportTitle() const;  // "Εκτύπωση Συνοδευτικής Σελίδας Πελίληψης"
    int paint(QPagedPaintDevice& device) const;
    int print(QPrinter& printer) const;
    int print(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    bool writePdf(const QString& path) const;
};

}  // namespace vlt::kepyo
