#pragma once
// The printed sales document of the entry window ("Εκτύπωση Παραστατικού"): the one-page form
// TfiPrnTIM filled from what the window shows, written to "Parastatiko.Pdf" in the data root
// and opened in the desktop's viewer.
#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>
#include <array>

namespace vlt {
class TfiTimologia;
struct EdraRec;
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

// One text of the form in the box it stays in: a box in pixels of the form's page (794 x 1123 at
// 96 per inch), the character height in pixels and the alignment across the box. A text too
// long for its box takes a narrower and smaller type, then two lines, as every painted form does.
struct FormText {
    QString text;
    QRectF box;
    double height = 12;
    Qt::Alignment align = Qt::AlignLeft;
};
// The form's width in its pixels.
constexpr double kFormWidthPx = 794;

// Why the priced lines do not fit the form (more than five, or more than three VAT rates);
// empty when they fit. A form that left lines out would print a total other than the stored one.
QString PrintableCheck(const QList<PrintLine>& lines);

// The rows, the VAT groups and the amount payable, from at most five priced lines.
void FillPrnTIMRows(const QList<PrintLine>& lines, double eforos1, double eforos2, PrnTIMData& data);

// The issuer's labels from the company: its name (or surname and first name), profession,
// address, telephones and e-mail, tax number and tax office.
void FillPrnTIMIssuer(const EdraRec& company, PrnTIMData& data);

// The form: the blank document (boxes and rules) with the labels at their places, A4 upright.
class TfiPrnTIM {
public:
    explicit TfiPrnTIM(PrnTIMData data) : m_data(std::move(data)) {}
    bool writePdf(const QString& path) const;
    const PrnTIMData& data() const { return m_data; }
    // Every text the page prints, the fixed captions and the filled labels, each in its box.
    QList<FormText> texts() const;

private:
    PrnTIMData m_data;
};

// btPrintParastatikoClick: the checks, then PrintDocument.
void btPrintParastatikoClick(TfiTimologia& window);
// Fills the form from the window, writes "Parastatiko.Pdf" in the data root and opens it.
void PrintDocument(TfiTimologia& window);

}  // namespace vlt::documents
