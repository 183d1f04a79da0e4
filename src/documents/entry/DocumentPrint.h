#pragma once
// The printed sales document of the entry window ("Εκτύπωση Παραστατικού"): the one-page form
// TfiPrnTIM filled from what the window shows, written to "Parastatiko.Pdf" in the data root
// and opened in the desktop's viewer.
#include <QList>
#include <QString>
#include <array>

namespace vlt {
class TfiTimologia;
}

namespace vlt::documents {

// One priced line as the window shows it.
struct PrintLine {
    int n = 0;             // the line's number, 1..20
    double net = 0;
    double vat = 0;
    QString rateText;      // the rate field's text ("24", "" for 0)
    QString itemDescr;     // the item's description, empty when the item code matches none
};

// The texts of the form's filled labels.
struct PrnTIMData {
    QString InvoiceType, ParDate, ParSeira, ParAA, InvoiceMARK;
    QString IssuerEponimia, IssuerJob, IssuerAddress, IssuerInfo, IssuerAFMDOY;
    QString BigName, Job, Address, DOY, AFM;
    std::array<QString, 5> EidosDescr, EidosKathariAxia, EidosFPAValue;
    std::array<QString, 3> TotalKathAxia, FPAType, TotalAxiaFPA, TotalAxia;
    QString ForosType1, ForosType2, ForosPoso1, ForosPoso2, TotalPliroteo;
};

// Why the priced lines do not fit the form (more than five, or more than three VAT rates);
// empty when they fit. A form that left lines out would print a total other than the stored one.
QString PrintableCheck(const QList<PrintLine>& lines);

// The rows, the VAT groups and the amount payable, from at most five priced lines.
void FillPrnTIMRows(const QList<PrintLine>& lines, double eforos1, double eforos2, PrnTIMData& data);

// The form: the blank document (boxes and rules) with the labels at their places, A4 upright.
class TfiPrnTIM {
public:
    explicit TfiPrnTIM(PrnTIMData data) : m_data(std::move(data)) {}
    bool writePdf(const QString& path) const;
    const PrnTIMData& data() const { return m_data; }

private:
    PrnTIMData m_data;
};

// btPrintParastatikoClick: the checks, then PrintDocument.
void btPrintParastatikoClick(TfiTimologia& window);
// Fills the form from the window, writes "Parastatiko.Pdf" in the data root and opens it.
void PrintDocument(TfiTimologia& window);

}  // namespace vlt::documents
