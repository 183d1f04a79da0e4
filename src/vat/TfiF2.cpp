/*
 * The Φ2 window. The constructor names the pages, hides the book-figure boxes, adds the 402/412
 * check box, wires the 012 buttons, the print and preview actions and the portal tab, and applies
 * the main window's book category. Both ComputeFromBooks variants go through computeFromBooks,
 * which runs the matching vat computation inside computeFromBooksWith, using this window's Books.
 * AutoCalcVat builds a calculation context from the rates at DateApo, the check box and the year's
 * prorata. Printing from the menu goes through printOrPreview: the options dialog, then either a
 * PDF in the data root or a printer.
 */
#include "vat/TfiF2.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/Storage.h"
#include "vat/F21Printout.h"
#include "vat/PagePainter.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {

namespace {

// "dd/mm/yyyy" as "yyyy/mm/dd"; anything else empty.
QString storedOf(const QString& shown) {
    // Only the length and the first slash are checked. For example, "05/03/2015" gives
    // "2015/03/05".
    if (shown.size() != 10 || shown[2] != QLatin1Char('/')) return {};
    return shown.mid(6, 4) + QLatin1Char('/') + shown.mid(3, 2) + QLatin1Char('/') + shown.left(2);
}

}  // namespace

FormTraits TfiF2::traits() {
    FormTraits s;
    s.objectName = QStringLiteral("fiF2");
    s.caption = QStringLiteral("Φ2");
    s.pageControl = QStringLiteral("pcF2");
    s.clearRecordFirst = true;
    s.stampEntryDate = true;
    s.unwatchedEdits = {QStringLiteral("edDoyCode"), QStringLiteral("edMonth")};
    s.pdfName = QStringLiteral("F2.pdf");
    return s;
}

TfiF2::TfiF2(QWidget* parent) : TReturnForm(traits(), f2PageTable(), std::make_unique<F2Rec>(), parent) {
    if (ReturnPage* p1 = page(1)) p1->setObjectName(QStringLiteral("imF2_s1"));
    if (ReturnPage* p2 = page(2)) p2->setObjectName(QStringLiteral("imF3_S2"));
    pcPages->setTabText(pcPages->indexOf(ts3), QStringLiteral("Αποστολή στο Taxisnet"));

    // The hidden boxes: the outputs and their VAT as computed from the books.
    for (int k = 1; k <= 6; ++k) {
        // Boxes 981..986 and 991..996 stay in the record but are never shown.
        amountEdit(980 + k)->setVisible(false);
        amountEdit(990 + k)->setVisible(false);
    }

    cbCalc402_412 = addCalc402_412Box();
    // On the line below cbCalcOff: right of it there is no room for the whole text.
    if (cbCalcOff) placeCalc402_412Box(cbCalc402_412, [this] { return cbCalcOff->geometry().bottomLeft() + QPoint(0, 3); });
    connect(cbCalc402_412, &QCheckBox::clicked, this, &TfiF2::cbCalc402_412Click);

    // All eight 012 buttons share one handler, which reads the state of boxes 3 and 4 after each
    // click.
    for (int n = 1; n <= 8; ++n)
        connect(speedButton(QStringLiteral("sb012_%1").arg(n)), &QToolButton::clicked, this, &TfiF2::sb012Click);
    // One page: the print options show no page choice.
    disconnect(miPrint, &QAction::triggered, nullptr, nullptr);
    connect(miPrint, &QAction::triggered, this, [this] { printOrPreview(false); });
    connect(addPreviewItem(), &QAction::triggered, this, &TfiF2::miPreviewClick);

    // The portal tab: its panel takes input, its buttons wait for a tax number.
    Panel3->setEnabled(true);
    btLoadForm->setEnabled(false);
    btFillForm->setEnabled(false);
    // The credentials and the button state are refreshed each time ts3 becomes the current tab.
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pcPages->widget(index) == ts3) portalTabShown();
    });

    // FormCreate.
    TfiMain* main = TfiMain::instance();
    // Without a main window the category is 0, which leaves tabs[1] disabled; only category 3
    // enables it.
    applyBookCategory(main ? main->CompanyBookCategory : 0);
    speedButton(QStringLiteral("sb110_2"))->setChecked(true);  // "ΟΧΙ" down at design
    headerEdit(QStringLiteral("edYear"))->setEnabled(false);
    headerEdit(QStringLiteral("edMonth"))->setEnabled(false);
    headerEdit(QStringLiteral("ed013"))->setEnabled(false);
    // Starts with empty book figures; the computation from the books fills them.
    Books = F2BooksVat{};
    showFirstPageUnchanged();
    Portal->attach(*this);
}

void TfiF2::applyBookCategory(int category) {
    CompanyBookCategory = category;
    tabs[1]->setEnabled(category == 3);
}

bool TfiF2::ComputeFromBooks(int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                             double PreviousCredit, double InitialDebit, double CarriedDebit) {
    return computeFromBooks(false, XrisiCode, Period, StartDate, EndDate, PreviousCredit, InitialDebit, CarriedDebit);
}

bool TfiF2::ComputeFromBooks2010(int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                                 double PreviousCredit, double InitialDebit, double CarriedDebit) {
    return computeFromBooks(true, XrisiCode, Period, StartDate, EndDate, PreviousCredit, InitialDebit, CarriedDebit);
}

bool TfiF2::computeFromBooks(bool twoSets, int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                             double PreviousCredit, double InitialDebit, double CarriedDebit) {
    const F2PeriodArgs a{XrisiCode, Period, StartDate, EndDate, PreviousCredit, InitialDebit, CarriedDebit};
    return computeFromBooksWith([&](Database& db) {
        const EdraRec& company = Session::current().CurrentCompany;
        // The figures as this window shows and stores them.
        const OldF2ShownAs shownAs = shownAsOn<F2Rec>(Books);
        const QStringList dropped =
            twoSets ? vat::ComputeFromBooks2010(db, company, CompanyBookCategory, a, F2(), Books, shownAs)
                    : vat::ComputeFromBooks(db, company, CompanyBookCategory, a, F2(), Books, shownAs);
        // The lambda yields the dropped lines as one message, or an empty string when every line
        // found a box.
        return dropped.isEmpty() ? QString() : droppedMessage(dropped);
    });
}

void TfiF2::AutoCalcVat() {
    F2Rec& rec = F2();
    // When amount kAmountCount holds exactly 1.0, the record is left as it is.
    if (rec.Amounts(kAmountCount) == 1.0) return;
    const Session& s = Session::current();
    F2CalcContext ctx;
    // The rates at DateApo are stored in VatRates, so the member keeps the last calculation's
    // rates, and are also copied into the context.
    vatRatesAt(rec.text(QStringLiteral("DateApo")), VatRates, ctx.VatRatesUnread);
    ctx.VatRates = VatRates;
    ctx.noCalc402_412 = cbCalc402_412->isChecked();
    ctx.XrisiProrata = prorataOfYear(ctx.XrisiProrataUnread);
    // DateEos is converted to "yyyy/mm/dd"; a malformed date reaches IsF2Period2010 as an empty
    // string.
    ctx.period2010 = IsF2Period2010(s.CurrentCompany, storedOf(rec.text(QStringLiteral("DateEos"))));
    vat::AutoCalcVat(rec, Books, ctx);
}

QString TfiF2::descrFromControls() const {
    const auto down = [this](const QString& name) {
        const QToolButton* b = speedButton(name);
        return b && b->isChecked();
    };
    // Precedence: amending, then revoking, then any pressed 012 box (extraordinary), else initial.
    if (down(QStringLiteral("sb010_1"))) return descrAmending();
    if (down(QStringLiteral("sb010_2"))) return descrRevoking();
    for (int n = 1; n <= 8; ++n)
        if (down(QStringLiteral("sb012_%1").arg(n))) return descrExtraordinary();
    return descrInitial();
}

void TfiF2::sb012Click() {
    const bool box4 = speedButton(QStringLiteral("sb012_4"))->isChecked();
    const bool box3 = speedButton(QStringLiteral("sb012_3"))->isChecked();
    for (const char* name : {"edYear", "edMonth"}) {
        QLineEdit* e = headerEdit(QString::fromLatin1(name));
        // An edit is cleared whenever its box is up, so a disabled edit never keeps an old value.
        if (!box4) e->clear();
        e->setEnabled(box4);
    }
    QLineEdit* e013 = headerEdit(QStringLiteral("ed013"));
    if (!box3) e013->clear();
    e013->setEnabled(box3);
}

void TfiF2::cbCalc402_412Click() { RecalculateReturn(); }

void TfiF2::portalTabShown() {
    const EdraRec& c = Session::current().CurrentCompany;
    // The portal user name and password come from the open company's Code728 and Code729.
    edUserName->setText(c.Code728);
    edPassword->setText(c.Code729);
    const bool hasAfm = !headerEdit(QStringLiteral("edAfm"))->text().isEmpty();
    btLoadForm->setEnabled(hasAfm);
    btFillForm->setEnabled(hasAfm);
}

// The page list is ignored, since the return prints as one page.
bool TfiF2::printPages(const QList<int>&, const TfiPrnParams& options, const QString& pdfPath) {
    const Session& s = Session::current();
    TfiEntypoF21Prn out(F2(), s.CurrentCompany, options.Logistis, options.chosenAccountant());
    if (pdfPath.isEmpty()) {
        out.print(s.PrintSetup);
        return true;
    }
    return writtenOrSaid(out.writePdf(pdfPath), pdfPath, this);
}

void TfiF2::miPrintClick() { printOrPreview(false); }
void TfiF2::miPreviewClick() { printOrPreview(true); }

void TfiF2::printOrPreview(bool preview) {
    TfiPrnParams options(this);
    // Any result but 1 (a cancel) stops here with nothing written.
    if (Dialogs::execModal(options) != 1) return;
    const Session& s = Session::current();
    if (options.ExportToPdf) {
        // The PDF asked for is written into the data root and opened, as on every return form.
        ControlsToRecord();
        const QString path = paths::dataRoot() + QStringLiteral("/F2.pdf");
        if (writtenOrSaid(TfiEntypoF21Prn(F2(), s.CurrentCompany, options.Logistis, options.chosenAccountant()).writePdf(path),
                          path, this))
            shell::openWritten(path, this);
        return;
    }
    // The printer is chosen before ControlsToRecord, so a cancel leaves the record untouched.
    if (!choosePrinter()) return;
    ControlsToRecord();
    TfiEntypoF21Prn out(F2(), s.CurrentCompany, options.Logistis, options.chosenAccountant());
    if (preview)
        out.preview(s.PrintSetup, this);
    else
        out.print(s.PrintSetup);
}

}  // namespace vlt::vat
