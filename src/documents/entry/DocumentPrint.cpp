#include "documents/entry/DocumentPrint.h"

#include <QDir>
#include <QFont>
#include <QLabel>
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
#include "reference/items/Items.h"

namespace vlt::documents {

namespace {

constexpr int kRows = 5;
constexpr int kGroups = 3;

QString amount(double x) { return greek::formatFixed(x, 2, true); }

// The form is laid out in pixels at 96 per inch on a page of 794 x 1123.
constexpr double kPageWidthPx = 794;

void label(QPainter& p, double scale, const QString& text, double left, double top, double height,
           double width = 0, Qt::Alignment align = Qt::AlignLeft) {
    if (text.isEmpty()) return;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qMax(1, int(height * scale + 0.5)));
    p.setFont(f);
    const double w = width > 0 ? width : 700;
    p.drawText(QRectF(left * scale, top * scale, w * scale, height * 1.6 * scale), align | Qt::AlignTop, text);
}

// Our blank form: the outline, the issuer box, the counterparty box, the item table and the totals.
void blankForm(QPainter& p, double s) {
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
    for (int k = 1; k < kRows; ++k) hline(45, 522 + 48 * k, 690);
    rect(408, 792, 302, 135);  // VAT analysis
    hline(408, 830, 302);
    vline(490, 792, 135);
    vline(545, 792, 135);
    vline(625, 792, 135);
    rect(408, 925, 302, 55);   // special taxes
    rect(408, 978, 302, 30);   // amount payable
    rect(95, 840, 120, 110);   // issuer's signature
    rect(240, 840, 120, 110);  // receiver's signature
}

void paintForm(QPainter& p, double s, const PrnTIMData& d) {
    blankForm(p, s);
    p.setPen(Qt::black);
    const Qt::Alignment C = Qt::AlignHCenter, R = Qt::AlignRight;
    const QString caption[] = {QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ"), QStringLiteral("ΣΕΙΡΑ"), QStringLiteral("Α/Α")};
    for (int i = 0; i < 3; ++i) {
        label(p, s, caption[i], 55, 162 + 24 * i, 12);
        label(p, s, QStringLiteral(":"), 142, 162 + 24 * i, 12);
    }
    label(p, s, QStringLiteral("ΣΤΟΙΧΕΙΑ ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΥ"), 49, 303, 13, 679, C);
    const QString party[] = {QStringLiteral("Επωνυμία"), QStringLiteral("Επάγγελμα"), QStringLiteral("Διεύθυνση"),
                             QStringLiteral("Δ.Ο.Υ.")};
    const int partyTop[] = {333, 363, 395, 427};
    for (int i = 0; i < 4; ++i) {
        label(p, s, party[i], 67, partyTop[i], 13);
        label(p, s, QStringLiteral(":"), 144, partyTop[i], 13);
    }
    label(p, s, QStringLiteral("Α.Φ.Μ. :"), 477, 427, 13);
    label(p, s, QStringLiteral("ΠΕΡΙΓΡΑΦΗ ΑΓΑΘΩΝ / ΥΠΗΡΕΣΙΩΝ"), 57, 502, 13);
    label(p, s, QStringLiteral("ΑΞΙΑ"), 583, 502, 13);
    label(p, s, QStringLiteral("Φ.Π.Α."), 660, 502, 13);
    label(p, s, QStringLiteral("ΚΑΘΑΡΗ ΑΞΙΑ"), 415, 799, 12);
    label(p, s, QStringLiteral("Φ.Π.Α. %"), 497, 800, 12);
    label(p, s, QStringLiteral("ΑΞΙΑ Φ.Π.Α."), 549, 799, 12);
    label(p, s, QStringLiteral("ΣΥΝΟΛΟ"), 635, 807, 12);
    label(p, s, QStringLiteral("Ο ΕΚΔΟΣΑΣ"), 105, 848, 11);
    label(p, s, QStringLiteral("Ο ΠΑΡΑΛΑΒΩΝ"), 249, 848, 11);
    label(p, s, QStringLiteral("ΠΛΗΡΩΤΕΟ ΠΟΣΟ :"), 414, 983, 12);

    label(p, s, d.InvoiceType, 61, 69, 24, 660, C);
    label(p, s, d.ParDate, 153, 162, 12);
    label(p, s, d.ParSeira, 153, 186, 12);
    label(p, s, d.ParAA, 153, 210, 13);
    label(p, s, d.InvoiceMARK, 55, 239, 12);
    label(p, s, d.IssuerEponimia, 270, 159, 17, 446, C);
    label(p, s, d.IssuerJob, 270, 182, 16, 446, C);
    label(p, s, d.IssuerAddress, 270, 206, 12, 446, C);
    label(p, s, d.IssuerInfo, 270, 223, 12, 446, C);
    label(p, s, d.IssuerAFMDOY, 270, 240, 12, 446, C);
    label(p, s, d.BigName, 154, 333, 13, 542);
    label(p, s, d.Job, 154, 363, 13, 542);
    label(p, s, d.Address, 154, 395, 13, 542);
    label(p, s, d.DOY, 154, 427, 13, 297);
    label(p, s, d.AFM, 539, 427, 13, 158);
    for (int k = 0; k < kRows; ++k) {
        label(p, s, d.EidosDescr[size_t(k)], 57, 533 + 48 * k, 11, 524);
        label(p, s, d.EidosKathariAxia[size_t(k)], 584, 542 + 48 * k, 11, 68, R);
        label(p, s, d.EidosFPAValue[size_t(k)], 660, 542 + 48 * k, 11, 61, C);
    }
    const int groupTop[] = {840, 870, 898};
    for (int r = 0; r < kGroups; ++r) {
        label(p, s, d.TotalKathAxia[size_t(r)], 416, groupTop[r], 11, 70, R);
        label(p, s, d.FPAType[size_t(r)], 499, groupTop[r], 11, 43, C);
        label(p, s, d.TotalAxiaFPA[size_t(r)], 547, groupTop[r], 11, 70, C);
        label(p, s, d.TotalAxia[size_t(r)], 631, groupTop[r], 11, 73, R);
    }
    label(p, s, d.ForosType1, 414, 928, 9, 203, C);
    label(p, s, d.ForosType2, 414, 956, 9, 203, C);
    label(p, s, d.ForosPoso1, 630, 928, 11, 73, R);
    label(p, s, d.ForosPoso2, 630, 956, 11, 73, R);
    label(p, s, d.TotalPliroteo, 630, 984, 11, 73, R);
}

}  // namespace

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
        if (i == kRows) break;  // only five rows fit the form
        const QString rate = l.rateText.isEmpty() ? QStringLiteral("0") : l.rateText;
        Group* g = nullptr;
        for (Group& x : groups)
            if (x.net != 0 && x.rate == rate) {
                g = &x;
                break;
            }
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
        d.EidosFPAValue[size_t(i)] = l.rateText;
        ++i;
    }
    double total = 0;
    for (int r = 0; r < kGroups; ++r) {
        const Group& g = groups[size_t(r)];
        const bool used = g.net > 0;
        d.TotalKathAxia[size_t(r)] = used ? amount(g.net) : QString();
        d.FPAType[size_t(r)] = used && g.rate != QStringLiteral("0") ? g.rate : QString();
        d.TotalAxiaFPA[size_t(r)] = used ? amount(g.vat) : QString();
        d.TotalAxia[size_t(r)] = used ? amount(g.total) : QString();
        total += g.total;
    }
    d.TotalPliroteo = amount(total - (eforos1 + eforos2));
}

bool TfiPrnTIM::writePdf(const QString& path) const {
    return output::writeFile(path, [this](const QString& side) {
        QPdfWriter writer(side);
        writer.setTitle(QStringLiteral("Εκτύπωση Παραστατικού"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter p;
        if (!p.begin(&writer)) return false;
        paintForm(p, writer.width() / kPageWidthPx, m_data);
        return p.end();
    });
}

void btPrintParastatikoClick(TfiTimologia& w) {
    const ParastatRec& doc = session().CurrentParastat;
    if (doc.ParType != 1) {
        Dialogs::message(QStringLiteral("Η εκτύπωση επιτρέπεται μόνο σε παραστατικά εσόδων"), Icon::Information, &w);
        return;
    }
    QList<PrintLine> priced;
    for (int n = 1; n <= kMaxLines; ++n) {
        if (w.L[size_t(n)].edKathariAxia->Value() <= 0) continue;
        if (doc.line(n).EidosKinisis.str().isEmpty()) {
            Dialogs::message(QStringLiteral("Στην γραμμή ") + QString::number(n) +
                                 QStringLiteral(" δεν έχετε δηλώσει είδος-αγαθό. Πατήστε F1 στη γραμμή για να "
                                                "επιλέξετε το είδος-αγαθό που θα εκτυπωθεί στο παραστατικό "),
                             Icon::Information, &w);
            return;
        }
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
    d.InvoiceType = w.edParCatDescr->text().remove(QStringLiteral("[ΕΣΟΔΟ]")).trimmed();
    d.ParDate = w.edParDate->text();
    d.ParSeira = w.edParSeira->text();
    d.ParAA = w.edParNbr->text();
    d.InvoiceMARK = w.lbInvoiceMARK->text();
    d.IssuerEponimia = companyPrintName(c.CompanyName, c.LastNameA, c.Name);
    d.IssuerJob = c.AEK;
    d.IssuerAddress = QString(c.Odos) + QStringLiteral(" ") + QString(c.Arithmos) + QStringLiteral(", ") + QString(c.TK) +
                      QStringLiteral(", ") + QString(c.Dhmos);
    if (!c.Phone.str().isEmpty()) d.IssuerInfo += QStringLiteral("τηλ. : ") + QString(c.Phone) + QStringLiteral(" ");
    if (!c.Kinito.str().isEmpty()) d.IssuerInfo += QStringLiteral("κιν. : ") + QString(c.Kinito) + QStringLiteral(" ");
    if (!c.email.str().isEmpty()) d.IssuerInfo += QStringLiteral("email : ") + QString(c.email);
    d.IssuerAFMDOY = QStringLiteral("Α.Φ.Μ. : ") + QString(c.AFM) + QStringLiteral("           Δ.Ο.Υ. : ") + QString(c.SubmitDoy);
    d.BigName = w.edCustLastName->text();
    d.Job = w.edCustJob->text();
    d.Address = w.edCustAddress->text();
    d.DOY = w.edCustDOY->text();
    d.AFM = w.edCustAFM->text();

    QList<PrintLine> lines;
    try {
        Database& db = dmTables().db();
        for (int n = 1; n <= kMaxLines; ++n) {
            const LineControls& l = w.L[size_t(n)];
            if (l.edKathariAxia->Value() <= 0) continue;
            const auto item = items::findItem(db, doc.line(n).EidosKinisis.str());
            lines << PrintLine{n, l.edKathariAxia->Value(), l.edAxiaFPA->Value(), l.edFPAValue->text(),
                               item ? item->Descr : QString()};
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &w);
        return;
    }
    FillPrnTIMRows(lines, w.edEForosPoso->Value(), w.edEForosPoso2->Value(), d);
    d.ForosType1 = w.lbEForosDescr->text();
    d.ForosPoso1 = w.edEForosPoso->text();
    d.ForosType2 = w.lbEForosDescr2->text();
    d.ForosPoso2 = w.edEForosPoso2->text();

    const QString path = QDir::current().filePath(QStringLiteral("Parastatiko.Pdf"));
    if (FileInUse(path)) {
        Dialogs::message(QStringLiteral("Υπάρχει ανοιχτό άλλο εκτυπωμένο παραστατικό. Η εκτύπωση δεν ολοκληρώθηκε"),
                         Icon::Warning, &w);
        return;
    }
    {
        WaitCursor wait;
        if (!TfiPrnTIM(d).writePdf(path)) {
            Dialogs::error(QStringLiteral("Το αρχείο ") + path + QStringLiteral(" δεν γράφτηκε"), &w);
            return;
        }
    }
    shell::open(QUrl::fromLocalFile(path));
}

}  // namespace vlt::documents
