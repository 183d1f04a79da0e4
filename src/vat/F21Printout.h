#pragma once
// The F2 printout of periods up to 2015/03/31, its single page: the form's page 1 drawn with one
// label per box, per character box and per X mark, named as the printed form names them, with
// the declarant and the accountant chosen in the print options.
#include <QHash>
#include <QString>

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

// The printed page: labels named "edAFM1", "ed008Trimino2", "edF2301", "qrLog1", ...
const PageTable& f21PrintTable();

class TfiEntypoF21Prn {
public:
    // accountant: the slot (1 or 2) whose details are printed; any other blanks the block.
    TfiEntypoF21Prn(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant);

    // FillF21Printout: the labels' texts by lower-case name (zero amounts empty).
    QHash<QString, QString> FillF21Printout() const;

    void paintPage(QPainter& p) const;
    bool writePdf(const QString& path) const;
    // The report's title, the print job's name.
    static QString title() { return QStringLiteral("Φ2 Σελ.1"); }
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    void print(const report::PrintSetup& setup) const;

private:
    const ReturnRecord& m_rec;
    EdraRec m_company;
    LogistisData m_logistis;
    int m_accountant;
};

}  // namespace vlt::vat
