/*
 * Prints an income document on a one-page form as a PDF and opens it. btPrintParastatikoClick
 * refuses non-income documents, figures the window could not read, priced lines without an item
 * and lines that overflow the form (PrintableCheck). After that, PrintDocument copies the window's
 * fields into PrnTIMData, and FillPrnTIMIssuer and FillPrnTIMRows add the issuer, the item rows
 * and the VAT groups. TfiPrnTIM::texts places every caption and value in form units, and paintForm
 * draws them over blankForm's rules, with every coordinate scaled by s to the device. The result
 * is written to Parastatiko.Pdf in the current directory and opened with the shell.
 */
#include "documents/entry/DocumentPrint.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/OutputFile.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"
#include "platform/report/FormFont.h"
#include "platform/report/Printout.h"
#include "reference/items/Items.h"

namespace vlt::documents {

namespace {

// The form has five item rows and three VAT analysis rows. PrintableCheck enforces both limits,
// and the fixed arrays of PrnTIMData are indexed by them.
constexpr int kRows = 5;
constexpr int kGroups = 3;

QString amount(double x) { return greek::formatFixed(x, 2, true); }

// Our blank form: the outline, the issuer box, the counterparty box, the item table and the totals.
void blankForm(QPainter& p, double s) {
    // Each coordinate is in form units and is multiplied by s, the device pixels per form unit, so
    // one drawing serves any resolution.
    auto rect = [&](double l, double t, double w, double h) { p.drawRect(QRectF(l * s, t * s, w * s, h * s)); };
    auto hline = [&](double l, double t, double w) { p.drawLine(QPointF(l * s, t * s), QPointF((l + w) * s, t * s)); };
    auto vline = [&](double l, double t, double h) { p.drawLine(QPointF(l * s, t * s), QPointF(l * s, (t + h) * s)); };
    p.setPen(QPen(Qt::black, 1.2 * s));
    rect(22, 13, 733, 1066);
    rect(45, 60, 690, 45);     // the document type
    rect(45, 150, 210, 110);   // date, series, number
    rect(262, 150, 462, 110);  // the issuer
    rect(45, 298, 690, 160);   // the counterparty
    hline(45, 322, 690);
    rect(45, 495, 690, 290);   // items
    hline(45, 522, 690);
    vline(575, 495, 290);
    vline(652, 495, 290);
    // The item rows lie 48 units apart below the heading rule at 522, with inner rules at 570,
    // 618, 666 and 714.
    for (int k = 1; k < kRows; ++k) hline(45, 522 + 48 * k, 690);
    rect(408, 792, 302, 135);  // VAT analysis
    hline(408, 830, 302);
    // The rules at 490, 545 and 625 split the VAT box from 408 to 710 into the four columns that
    // kVatColumnLeft/Width describe.
    vline(490, 792, 135);
    vline(545, 792, 135);
    vline(625, 792, 135);
    rect(408, 925, 302, 55);   // special taxes
    rect(408, 978, 302, 30);   // amount payable
    rect(95, 840, 120, 110);   // issuer's signature
    rect(240, 840, 120, 110);  // receiver's signature
}

// A text at the left and top the form gives it, in a box of the width given and of a line's
// height (a little more than the character height), so that it stands where the form places it.
FormText formTextAt(const QString& text, double left, double top, double height, double width,
                    Qt::Alignment align = Qt::AlignLeft) {
    // The box starts 0.15 of the height above top and is 1.45 heights tall: a 12-unit text at top
    // 162 gets the box 160.2..177.6.
    return FormText{text, QRectF(left, top - 0.15 * height, width, 1.45 * height), height, align};
}
// A text in a box of its own (room for two lines where the box is tall enough).
FormText formTextIn(const QString& text, double left, double top, double width, double boxHeight, double height,
                    Qt::Alignment align = Qt::AlignLeft) {
    return FormText{text, QRectF(left, top, width, boxHeight), height, align};
}

// The columns of the VAT analysis between its rules: net, rate, VAT, total.
constexpr double kVatColumnLeft[] = {410, 492, 547, 627};
// Each column starts 2 units right of its rule and ends 2 units short of the next (410+78 = 488
// before 490), so no text touches a rule.
constexpr double kVatColumnWidth[] = {78, 51, 76, 81};

}  // namespace

QList<FormText> TfiPrnTIM::texts() const {
    const PrnTIMData& d = m_data;
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    QList<FormText> t;
    const QString caption[] = {QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"), QStringLiteral("ΣΕΙΡΑ"), QStringLiteral("Α/Α")};
    // The three captions stand 24 units apart, at 162, 186 and 210, the same tops as ParDate,
    // ParSeira and ParAA.
    for (int i = 0; i < 3; ++i) {
        t << formTextAt(caption[i], 55, 162 + 24 * i, 12, 86);
        t << formTextAt(QStringLiteral(":"), 142, 162 + 24 * i, 12, 9);
    }
    t << formTextAt(QStringLiteral("ΣΤΟΙΧΕΙΑ ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΥ"), 49, 303, 13, 679, C);
    const QString party[] = {QStringLiteral("Επωνυμία"), QStringLiteral("Επάγγελμα"), QStringLiteral("Διεύθυνση"),
                             QStringLiteral("Δ.Ο.Υ.")};
    const int partyTop[] = {333, 363, 395, 427};
    for (int i = 0; i < 4; ++i) {
        t << formTextAt(party[i], 67, partyTop[i], 13, 76);
        t << formTextAt(QStringLiteral(":"), 144, partyTop[i], 13, 8);
    }
    t << formTextAt(QStringLiteral("Α.Φ.Μ. :"), 477, 427, 13, 60);
    t << formTextAt(QStringLiteral("ΠΕΡΙΓΡΑΦΗ ΑΓΑΘΩΝ / ΥΠΗΡΕΣΙΩΝ"), 57, 502, 13, 514);
    t << formTextAt(QStringLiteral("ΑΞΙΑ"), 583, 502, 13, 66);
    t << formTextAt(QStringLiteral("Φ.Π.Α."), 660, 502, 13, 72);
    // The headings of the VAT analysis, each between its column's rules (two lines when needed).
    const QString vatHeads[] = {QStringLiteral("ΚΑΘΑΡΗ ΑΞΙΑ"), QStringLiteral("Φ.Π.Α. %"), QStringLiteral("ΑΞΙΑ Φ.Π.Α."),
                                QStringLiteral("ΣΥΝΟΛΟ")};
    for (int c = 0; c < 4; ++c) t << formTextIn(vatHeads[c], kVatColumnLeft[c], 795, kVatColumnWidth[c], 33, 12, C);
    t << formTextAt(QStringLiteral("Ο ΕΚΔΟΣΑΣ"), 105, 848, 11, 106);
    t << formTextAt(QStringLiteral("Ο ΠΑΡΑΛΑΒΩΝ"), 249, 848, 11, 107);
    t << formTextAt(QStringLiteral("ΠΛΗΡΩΤΕΟ ΠΟΣΟ :"), 414, 983, 12, 210);

    // The document type is the largest text, 24 units, centred in the 40-unit box under the type
    // frame.
    t << formTextIn(d.InvoiceType, 61, 63, 660, 40, 24, C);
    t << formTextAt(d.ParDate, 153, 162, 12, 98);
    t << formTextAt(d.ParSeira, 153, 186, 12, 98);
    t << formTextAt(d.ParAA, 153, 210, 13, 98);
    // The MARK goes below the number, inside the date/series/number box, which ends at 260.
    t << formTextAt(d.InvoiceMARK, 55, 239, 12, 196);
    // The issuer's block: one row under the other across the box, each with room for two lines.
    t << formTextIn(d.IssuerEponimia, 270, 152, 446, 29, 17, C);
    t << formTextIn(d.IssuerJob, 270, 181, 446, 23, 16, C);
    t << formTextIn(d.IssuerAddress, 270, 204, 446, 18, 12, C);
    t << formTextIn(d.IssuerInfo, 270, 222, 446, 17, 12, C);
    t << formTextIn(d.IssuerAFMDOY, 270, 239, 446, 19, 12, C);
    t << formTextIn(d.BigName, 154, 326, 576, 30, 13);
    t << formTextIn(d.Job, 154, 356, 576, 32, 13);
    t << formTextIn(d.Address, 154, 388, 576, 32, 13);
    t << formTextIn(d.DOY, 154, 420, 318, 34, 13);
    t << formTextIn(d.AFM, 539, 420, 190, 34, 13);
    // Item row k spans 522+48k..570+48k. The description box starts 4 units into it, and the two
    // values stand 20 units into it.
    for (int k = 0; k < kRows; ++k) {
        t << formTextIn(d.EidosDescr[size_t(k)], 57, 526 + 48 * k, 514, 28, 11);
        t << formTextAt(d.EidosKathariAxia[size_t(k)], 579, 542 + 48 * k, 11, 71, R);
        t << formTextAt(d.EidosFPAValue[size_t(k)], 656, 542 + 48 * k, 11, 76, C);
    }
    // The three group rows start under the heading rule at 830.
    const int groupTop[] = {840, 870, 898};
    for (int r = 0; r < kGroups; ++r) {
        const QString* cells[] = {&d.TotalKathAxia[size_t(r)], &d.FPAType[size_t(r)], &d.TotalAxiaFPA[size_t(r)],
                                  &d.TotalAxia[size_t(r)]};
        const Qt::Alignment align[] = {R, C, C, R};
        for (int c = 0; c < 4; ++c) t << formTextAt(*cells[c], kVatColumnLeft[c], groupTop[r], 11, kVatColumnWidth[c], align[c]);
    }
    t << formTextIn(d.ForosType1, 414, 927, 208, 24, 9, C);
    t << formTextIn(d.ForosType2, 414, 952, 208, 24, 9, C);
    t << formTextAt(d.ForosPoso1, 627, 928, 11, 80, R);
    t << formTextAt(d.ForosPoso2, 627, 956, 11, 80, R);
    t << formTextAt(d.TotalPliroteo, 627, 984, 11, 80, R);
    return t;
}

namespace {

void paintForm(QPainter& p, double s, const QList<FormText>& texts) {
    blankForm(p, s);
    p.setPen(Qt::black);
    for (const FormText& t : texts) {
        // Empty texts are skipped, so a value left blank prints nothing over the form.
        if (t.text.isEmpty()) continue;
        QFont f(report::formFontFamily());
        f.setBold(true);
        // The pixel size is the text's height in form units times s, rounded, at least 1: a
        // 12-unit text at s = 3 is 36 pixels.
        f.setPixelSize(qMax(1, int(t.height * s + 0.5)));
        const QRectF box(t.box.left() * s, t.box.top() * s, t.box.width() * s, t.box.height() * s);
        report::drawTrimmed(p, f, box, t.text, t.align, 0);
    }
}

}  // namespace

// An empty result means the lines fit. An empty rate counts as "0", so a blank rate and "0" share
// one VAT group: rates "24", "", "0" and "13" make three groups.
QString PrintableCheck(const QList<PrintLine>& lines) {
    if (lines.size() > kRows)
        return QStringLiteral("Το παραστατικό έχει περισσότερες από πέντε γραμμές με αξία και δεν χωρά στο έντυπο. "
                              "Η εκτύπωση δεν έγινε");
    QStringList rates;
    for (const PrintLine& l : lines) {
        const QString rate = l.rateText.isEmpty() ? QStringLiteral("0") : l.rateText;
        if (!rates.contains(rate)) rates << rate;
    }
    if (rates.size() > kGroups)
        return QStringLiteral("Το παραστατικό έχει περισσότερους από τρεις συντελεστές Φ.Π.Α. και δεν χωρά στο έντυπο. "
                              "Η εκτύπωση δεν έγινε");
    return {};
}

// Groups are taken in the order their rate first appears. A group counts as free while its net is
// 0, and only lines with a positive net enter, so a used group always has net > 0. For example,
// lines of net 100 at "24" (VAT 24), 50 at "" and 20 at "24" (VAT 4.8) give group 1: 120 / 28.8 /
// 148.8 and group 2 ("0"): 50 / 0 / 50.
void FillPrnTIMRows(const QList<PrintLine>& lines, double eforos1, double eforos2, PrnTIMData& d) {
    struct Group {
        double net = 0, vat = 0, total = 0;
        QString rate;
    };
    std::array<Group, kGroups> groups{};
    d.EidosDescr = {};
    d.EidosKathariAxia = {};
    d.EidosFPAValue = {};
    int i = 0;
    for (const PrintLine& l : lines) {
        if (l.net <= 0) continue;
        // Lines past the fifth are not printed and add to no group.
        if (i == kRows) break;  // only five rows fit the form
        const QString rate = l.rateText.isEmpty() ? QStringLiteral("0") : l.rateText;
        Group* g = nullptr;
        for (Group& x : groups)
            if (x.net != 0 && x.rate == rate) {
                g = &x;
                break;
            }
        // With all three groups taken by other rates, g stays null and the line is printed but
        // enters no group total.
        if (!g)
            for (Group& x : groups)
                if (x.net == 0) {
                    g = &x;
                    g->rate = rate;
                    break;
                }
        if (g) {
            g->net += l.net;
            g->vat += l.vat;
            g->total += l.net + l.vat;
        }
        d.EidosDescr[size_t(i)] = l.itemDescr;
        d.EidosKathariAxia[size_t(i)] = amount(l.net);
        // The item row shows the rate text as entered, so a blank rate stays blank here even
        // though it was grouped as "0".
        d.EidosFPAValue[size_t(i)] = l.rateText;
        ++i;
    }
    double total = 0;
    for (int r = 0; r < kGroups; ++r) {
        const Group& g = groups[size_t(r)];
        const bool used = g.net > 0;
        d.TotalKathAxia[size_t(r)] = used ? amount(g.net) : QString();
        // The "0" group shows its amounts but leaves the rate cell empty.
        d.FPAType[size_t(r)] = used && g.rate != QStringLiteral("0") ? g.rate : QString();
        d.TotalAxiaFPA[size_t(r)] = used ? amount(g.vat) : QString();
        d.TotalAxia[size_t(r)] = used ? amount(g.total) : QString();
        total += g.total;
    }
    // Payable is the sum of the group totals minus both special taxes: 198.8 in the example above
    // with no special taxes.
    d.TotalPliroteo = amount(total - (eforos1 + eforos2));
}

void FillPrnTIMIssuer(const EdraRec& c, PrnTIMData& d) {
    d.IssuerEponimia = companyPrintName(c.CompanyName, c.LastNameA, c.Name);
    d.IssuerJob = c.AEK;
    d.IssuerAddress = QString(c.Odos) + QStringLiteral(" ") + QString(c.Arithmos) + QStringLiteral(", ") + QString(c.TK) +
                      QStringLiteral(", ") + QString(c.Dhmos);
    d.IssuerInfo.clear();
    // Each contact item is added only when the company has it, so the line may end up empty.
    if (!c.Phone.str().isEmpty()) d.IssuerInfo += QStringLiteral("τηλ. : ") + QString(c.Phone) + QStringLiteral(" ");
    if (!c.Kinito.str().isEmpty()) d.IssuerInfo += QStringLiteral("κιν. : ") + QString(c.Kinito) + QStringLiteral(" ");
    if (!c.email.str().isEmpty()) d.IssuerInfo += QStringLiteral("email : ") + QString(c.email);
    d.IssuerAFMDOY = QStringLiteral("Α.Φ.Μ. : ") + QString(c.AFM) + QStringLiteral("           Δ.Ο.Υ. : ") + QString(c.SubmitDoy);
}

bool TfiPrnTIM::writePdf(const QString& path) const {
    // output::writeFile hands the lambda the path to paint on and receives its success.
    return output::writeFile(path, [this](const QString& side) {
        QPdfWriter writer(side);
        writer.setTitle(QStringLiteral("Εκτύπωση Παραστατικού"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Zero margins at 300 dpi make the page width the whole A4 width, so writer.width() /
        // kFormWidthPx scales the form across the full sheet.
        writer.setResolution(300);
        QPainter p;
        if (!p.begin(&writer)) return false;
        paintForm(p, writer.width() / kFormWidthPx, texts());
        // A failing end() makes writePdf fail.
        return p.end();
    });
}

void btPrintParastatikoClick(TfiTimologia& w) {
    const ParastatRec& doc = session().CurrentParastat;
    // Only ParType 1 is printed, as the message says, only income documents.
    if (doc.ParType != 1) {
        Dialogs::message(QStringLiteral("Η εκτύπωση επιτρέπεται μόνο σε παραστατικά εσόδων"), Icon::Information, &w);
        return;
    }
    // A rate or amount the window keeps as stored because the reading refuses it is no figure the
    // form can print or add up.
    if (const QString unread = w.UnreadPrintedFigure(); !unread.isEmpty()) {
        Dialogs::message(unread + QStringLiteral(" Το παραστατικό δεν εκτυπώνεται."), Icon::Warning, &w);
        return;
    }
    QList<PrintLine> priced;
    for (int n = 1; n <= kMaxLines; ++n) {
        // Lines with net 0 or less are left out, the same test FillPrnTIMRows makes, so the check
        // sees exactly the lines the form would print.
        if (w.L[size_t(n)].edKathariAxia->Value() <= 0) continue;
        // The printed description comes from the line's item, so a priced line without one stops
        // the print.
        if (doc.line(n).EidosKinisis.str().isEmpty()) {
            Dialogs::message(QStringLiteral("Στην γραμμή ") + QString::number(n) +
                                 QStringLiteral(" δεν έχετε δηλώσει είδος-αγαθό. Πατήστε F1 στη γραμμή για να "
                                                "επιλέξετε το είδος-αγαθό που θα εκτυπωθεί στο παραστατικό "),
                             Icon::Information, &w);
            return;
        }
        // The VAT amount and the description are left empty, because PrintableCheck counts only
        // the lines and their rate texts.
        priced << PrintLine{n, w.L[size_t(n)].edKathariAxia->Value(), 0, w.L[size_t(n)].edFPAValue->text(), {}};
    }
    const QString unfit = PrintableCheck(priced);
    if (!unfit.isEmpty()) {
        Dialogs::message(unfit, Icon::Warning, &w);
        return;
    }
    PrintDocument(w);
}

void PrintDocument(TfiTimologia& w) {
    const ParastatRec& doc = session().CurrentParastat;
    const EdraRec& c = session().CurrentCompany;
    PrnTIMData d;
    // The "[ΕΣΟΔΟ]" marker of the type description is dropped from the form's title.
    d.InvoiceType = w.edParCatDescr->text().remove(QStringLiteral("[ΕΣΟΔΟ]")).trimmed();
    d.ParDate = w.edParDate->text();
    d.ParSeira = w.edParSeira->text();
    d.ParAA = w.edParNbr->text();
    d.InvoiceMARK = w.lbInvoiceMARK->text();
    FillPrnTIMIssuer(c, d);
    d.BigName = w.edCustLastName->text();
    d.Job = w.edCustJob->text();
    d.Address = w.edCustAddress->text();
    d.DOY = w.edCustDOY->text();
    d.AFM = w.edCustAFM->text();

    QList<PrintLine> lines;
    // A storage error while the items are looked up stops the print before any file is touched.
    try {
        Database& db = dmTables().db();
        for (int n = 1; n <= kMaxLines; ++n) {
            const LineControls& l = w.L[size_t(n)];
            if (l.edKathariAxia->Value() <= 0) continue;
            // A line whose item is no longer found prints with an empty description.
            const auto item = items::findItem(db, doc.line(n).EidosKinisis.str());
            lines << PrintLine{n, l.edKathariAxia->Value(), l.edAxiaFPA->Value(), l.edFPAValue->text(),
                               item ? item->Descr : QString()};
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &w);
        return;
    }
    // The two special taxes are passed as numbers for the payable amount, and their texts and
    // labels go to the special taxes box.
    FillPrnTIMRows(lines, w.edEForosPoso->Value(), w.edEForosPoso2->Value(), d);
    d.ForosType1 = w.lbEForosDescr->text();
    d.ForosPoso1 = w.edEForosPoso->text();
    d.ForosType2 = w.lbEForosDescr2->text();
    d.ForosPoso2 = w.edEForosPoso2->text();

    // The same file name is used for every print, so each print replaces the previous one.
    const QString path = QDir::current().filePath(QStringLiteral("Parastatiko.Pdf"));
    // A file still held open (for instance in a viewer) cannot be replaced, so the print stops
    // with a warning.
    if (FileInUse(path)) {
        Dialogs::message(QStringLiteral("Υπάρχει ανοιχτό άλλο εκτυπωμένο παραστατικό. Η εκτύπωση δεν ολοκληρώθηκε"),
                         Icon::Warning, &w);
        return;
    }
    {
        // The wait cursor lasts only while the PDF is being written.
        WaitCursor wait;
        if (!TfiPrnTIM(d).writePdf(path)) {
            Dialogs::error(QStringLiteral("Το αρχείο ") + path + QStringLiteral(" δεν γράφτηκε"), &w);
            return;
        }
    }
    // The written PDF is opened with the system's default handler for the file.
    shell::open(QUrl::fromLocalFile(path));
}

}  // namespace vlt::documents
