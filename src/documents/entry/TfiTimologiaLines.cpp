// The line area of the entry window: twenty fixed lines (account, VAT rate, net, VAT, total and
// the extra columns), the document totals with the two special taxes, the account and activity
// pickers, the keys of the line fields, the line commands and the copies between the line
// controls and the line slots of Session::current().CurrentParastat.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/EntryContext.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimol_Eidh.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/Storage.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/entrypickers/EntryPickers.h"

namespace vlt {

namespace lines = documents::lines;

namespace {

const QColor clCream(0xFF, 0xFB, 0xF0);
const QColor clInfoBk(0xFF, 0xFF, 0xE1);
const QColor clRed(0xFF, 0x00, 0x00);
const QColor clBlack(0x00, 0x00, 0x00);

// Column widths of the line area; the heads use the same ones.
enum Column { cAA, cCode, cDescr, cRate, cNet, cVat, cTotal, cKad, cExtra, cXarKat, cXarType, cExeresi, cColumns };
constexpr int kWidth[cColumns] = {34, 100, 300, 56, 96, 86, 96, 120, 96, 170, 170, 110};
constexpr int kPickerButtonWidth = 24;
constexpr int kRowHeight = 24;

const QStringList& exemptionEntries() {
    static const QStringList entries = {
        QStringLiteral(" ----------"), QStringLiteral("άρθρο  3"),   QStringLiteral("άρθρο  5"),
        QStringLiteral("άρθρο 13"),    QStringLiteral("άρθρο 14"),   QStringLiteral("άρθρο 16"),
        QStringLiteral("άρθρο 19"),    QStringLiteral("άρθρο 22"),   QStringLiteral("άρθρο 24"),
        QStringLiteral("άρθρο 25"),    QStringLiteral("άρθρο 26"),   QStringLiteral("άρθρο 27"),
        QStringLiteral("άρθρο 27"),    QStringLiteral("άρθρο 27.1γ"), QStringLiteral("άρθρο 28"),
        QStringLiteral("άρθρο 39"),    QStringLiteral("άρθρο 39α"),  QStringLiteral("άρθρο 40"),
        QStringLiteral("άρθρο 41"),    QStringLiteral("άρθρο 47"),   QStringLiteral("άρθρο 43"),
        QStringLiteral("άρθρο 44"),    QStringLiteral("άρθρο 45"),   QStringLiteral("άρθρο 46"),
        QStringLiteral("άρθρο  6"),    QStringLiteral("1029/95"),    QStringLiteral("1167/15"),
        QStringLiteral("Λοιπές")};
    return entries;
}

// A message that starts as a sentence does.
QString asSentence(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// What the store says of a line's amounts (line number nbr) beyond the amount limit, with the
// first letter of a sentence: a field of the line says it of what is typed into it.
QString lineAmountRefusal(qint64 nbr, int column, double value) {
    documents::DocumentAmounts a;
    a.line = nbr;
    (column == 0 ? a.net : column == 1 ? a.vat : a.total) = value;
    return asSentence(documents::amountFault(a).value_or(QString()));
}

// The store's word on line n's amounts `a` and on the totals they make with the other lines as
// their fields hold them, when one of them lies beyond the amount limit; empty when all pass. The
// save would refuse them with the same text: the field that made them refuses them first.
std::optional<QString> lineBeyondLimit(const std::array<LineControls, kMaxLines + 1>& L, int n,
                                         const lines::LineAmounts& a) {
    documents::DocumentAmounts line{a.net, a.vat, a.total, L[size_t(n)].AA->text().toLongLong()};
    documents::DocumentAmounts totals{a.net, a.vat, a.total, 0};
    for (int m = 1; m <= kMaxLines; ++m) {
        if (m == n) continue;
        totals.net += L[size_t(m)].edKathariAxia->Value();
        totals.vat += L[size_t(m)].edAxiaFPA->Value();
        totals.total += L[size_t(m)].edTotalAxia->Value();
    }
    for (const documents::DocumentAmounts& x : {line, totals})
        if (std::optional<QString> fault = documents::amountFault(x)) return asSentence(*fault);
    return std::nullopt;
}

// A widget of fixed width that keeps its place in the row when hidden.
template <class W>
W* placed(W* w, const QString& name, int width) {
    w->setObjectName(name);
    w->setFixedWidth(width);
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    return w;
}

QLabel* head(QWidget* parent, const QString& text, int width) {
    auto* l = new QLabel(text, parent);
    l->setFixedWidth(width);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setWordWrap(true);
    return l;
}

void paint(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    if (!w) return;
    QPalette p = w->palette();
    if (p.color(role) == color && w->testAttribute(Qt::WA_SetPalette)) return;
    p.setColor(role, color);
    w->setPalette(p);
}

bool holdsText(const QLineEdit* e) { return e && !e->text().isEmpty(); }

}  // namespace

VatRateRead entrycontext::rateAt(const QString& date, int fpaType, int fpaKat) {
    return vatRateAt(dmTables().db(), date, fpaType, fpaKat);
}

// ---- Building -----------------------------------------------------------------------------------

QWidget* TfiTimologia::buildLineArea() {
    pnEidh = new QWidget(this);
    pnEidh->setObjectName(QStringLiteral("pnEidh"));

    // Column heads.
    auto* heads = new QHBoxLayout;
    heads->setSpacing(2);
    heads->setContentsMargins(0, 0, 0, 0);
    const auto addHead = [&](int c, const QString& text, int extra = 0) {
        LineHeads[c] = head(pnEidh, text, kWidth[c] + extra);
        heads->addWidget(LineHeads[c]);
        return LineHeads[c];
    };
    addHead(cAA, QStringLiteral("A/A"));
    addHead(cCode, QStringLiteral("Κωδικός Λογαριασμού"), kPickerButtonWidth + 2);
    addHead(cDescr, QStringLiteral("Περιγραφή Λογαριασμού"));
    addHead(cRate, QStringLiteral("Φ.Π.Α."));
    addHead(cNet, QStringLiteral("Καθαρή Αξία"));
    addHead(cVat, QStringLiteral("Αξία ΦΠΑ"));
    addHead(cTotal, QStringLiteral("Μεικτή Αξία"));
    pnMSKKAKat = addHead(cKad, QStringLiteral("Κ.Α.Δ."), kPickerButtonWidth + 2);
    pnMSKKAKat->setObjectName(QStringLiteral("pnMSKKAKat"));
    pnMSKK = placed(new QWidget(pnEidh), QStringLiteral("pnMSKK"), kWidth[cExtra]);
    lbMSKK = head(pnMSKK, QStringLiteral("Μ.Σ.Κ.Κ. (%) Πωλήσεων"), kWidth[cExtra]);
    lbMSKK->setObjectName(QStringLiteral("lbMSKK"));
    LineHeads[cExtra] = lbMSKK;
    auto* extraHead = new QHBoxLayout(pnMSKK);
    extraHead->setContentsMargins(0, 0, 0, 0);
    extraHead->addWidget(lbMSKK);
    heads->addWidget(pnMSKK);
    addHead(cXarKat, QStringLiteral("Κατηγορία Χαρακτηρισμού"));
    addHead(cXarType, QStringLiteral("Τύπος Χαρακτηρισμού"));
    addHead(cExeresi, QStringLiteral("Εξαίρεση ΦΠΑ"));
    heads->addStretch(1);

    pmEdit = new QMenu(this);
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    const auto menuItem = [this](const char* name, const QString& caption, void (TfiTimologia::*handler)()) {
        QAction* a = pmEdit->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    miInsert = menuItem("miInsert", QStringLiteral("Εισαγωγή Γραμμής"), &TfiTimologia::miInsertClick);
    miCopy = menuItem("miCopy", QStringLiteral("Αντιγραφή Γραμμής"), &TfiTimologia::miCopyClick);
    miPaste = menuItem("miPaste", QStringLiteral("Επικόληση Γραμμής"), &TfiTimologia::miPasteClick);
    miClear = menuItem("miClear", QStringLiteral("Καθαρισμός Γραμμής"), &TfiTimologia::miClearClick);
    miDelete = menuItem("miDelete", QStringLiteral("Διαγραφή Γραμμής"), &TfiTimologia::miDeleteClick);
    miPaste->setEnabled(false);

    // The twenty lines, in a scroll box.
    sbEidh = new QScrollArea(pnEidh);
    sbEidh->setObjectName(QStringLiteral("sbEidh"));
    sbEidh->setWidgetResizable(true);
    // The box itself is no field: Enter and Tab go from the header straight to line 1.
    sbEidh->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(sbEidh);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setSpacing(1);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    for (int n = 1; n <= kMaxLines; ++n) {
        const QString num = QString::number(n);
        const auto name = [&num](const char* base) { return QString::fromLatin1(base) + num; };
        LineControls& l = L[size_t(n)];
        auto* row = new QWidget(rows);
        row->setFixedHeight(kRowHeight);
        auto* h = new QHBoxLayout(row);
        h->setSpacing(2);
        h->setContentsMargins(0, 0, 0, 0);

        l.AA = placed(new QLabel(num, row), name("AA"), kWidth[cAA]);
        l.AA->setAlignment(Qt::AlignCenter);
        l.AA->setAutoFillBackground(true);
        l.AA->setToolTip(QStringLiteral("Μπλε = Συμμετέχει στην ΜΥΦ / Κόκκινο = Δεν Συμμετέχει στην ΜΥΦ"));
        l.AA->setContextMenuPolicy(Qt::CustomContextMenu);
        // GrammiAction: the right button on the line number chooses the line for the pop-up menu.
        connect(l.AA, &QLabel::customContextMenuRequested, this, [this, n](const QPoint& at) {
            SelectedLine = n;
            pmEdit->popup(L[size_t(n)].AA->mapToGlobal(at));
        });

        auto* code = placed(new QxEdit(row), name("edLogCode"), kWidth[cCode]);
        code->setReadOnly(true);
        l.edLogCode = code;
        l.sbLogCode = placed(new QPushButton(QStringLiteral("..."), row), name("sbLogCode"), kPickerButtonWidth);
        l.sbLogCode->setToolTip(QStringLiteral("Επιλογή Λογαριασμού"));
        auto* descr = placed(new QxEdit(row), name("edLogDescr"), kWidth[cDescr]);
        descr->setReadOnly(true);
        l.edLogDescr = descr;
        l.edFPAValue = placed(new TEditRate(row), name("edFPAValue"), kWidth[cRate]);
        l.edFPAValue->setEnabled(false);
        l.edKathariAxia = placed(new TEditReal(row), name("edKathariAxia"), kWidth[cNet]);
        l.edAxiaFPA = placed(new TEditReal(row), name("edAxiaFPA"), kWidth[cVat]);
        l.edTotalAxia = placed(new TEditReal(row), name("edTotalAxia"), kWidth[cTotal]);

        auto* kadCode = placed(new QxEdit(row), name("edMSKKCode"), kWidth[cKad]);
        kadCode->setReadOnly(true);
        l.edMSKKCode = kadCode;
        l.sbMSKK = placed(new QPushButton(QStringLiteral("..."), row), name("sbMSKK"), kPickerButtonWidth);
        l.sbMSKK->setToolTip(QStringLiteral("Επιλογή Κ.Α.Δ. ή Κωδ. Αναμόρφωσης"));
        l.lbMSKKDescr = new QLabel(row);
        l.lbMSKKDescr->setObjectName(name("lbMSKKDescr"));
        l.lbMSKKDescr->hide();

        // The extra column: the activity's coefficient or real value, or the VAT deductibility
        // at its left edge.
        auto* extra = placed(new QWidget(row), name("pnExtra"), kWidth[cExtra]);
        auto* eh = new QHBoxLayout(extra);
        eh->setSpacing(0);
        eh->setContentsMargins(0, 0, 0, 0);
        l.cbFPA = makeList(name("cbFPA"), {QStringLiteral("NAI"), QStringLiteral("OXI")}, extra);
        l.cbFPA->setCurrentIndex(0);
        l.edMSKK = new TEditReal(extra);
        l.edMSKK->setObjectName(name("edMSKK"));
        eh->addWidget(l.cbFPA);
        eh->addWidget(l.edMSKK, 1);
        l.cbFPA->hide();
        l.edMSKK->hide();

        l.lbMyDataXarKat = placed(new QLabel(row), name("lbMyDataXarKat"), kWidth[cXarKat]);
        l.lbMyDataXarType = placed(new QLabel(row), name("lbMyDataXarType"), kWidth[cXarType]);
        l.cbExeresiFPA = placed(makeList(name("cbExeresiFPA"), exemptionEntries(), row), name("cbExeresiFPA"),
                                kWidth[cExeresi]);
        l.cbExeresiFPA->setCurrentIndex(0);
        l.cbExeresiFPA->hide();

        setPickerOf(l.sbLogCode, l.edLogCode);
        setPickerOf(l.sbMSKK, l.edMSKK);
        for (QPushButton* b : {l.sbLogCode, l.sbMSKK}) {
            b->setAutoDefault(false);
            b->hide();
        }

        h->addWidget(l.AA);
        h->addWidget(l.edLogCode);
        h->addWidget(l.sbLogCode);
        h->addWidget(l.edLogDescr);
        h->addWidget(l.edFPAValue);
        h->addWidget(l.edKathariAxia);
        h->addWidget(l.edAxiaFPA);
        h->addWidget(l.edTotalAxia);
        h->addWidget(l.edMSKKCode);
        h->addWidget(l.sbMSKK);
        h->addWidget(extra);
        h->addWidget(l.lbMyDataXarKat);
        h->addWidget(l.lbMyDataXarType);
        h->addWidget(l.cbExeresiFPA);
        h->addStretch(1);
        rowsLayout->addWidget(row);

        // Handlers.
        for (QxEdit* e : {code, descr, static_cast<QxEdit*>(l.edKathariAxia), static_cast<QxEdit*>(l.edAxiaFPA),
                          static_cast<QxEdit*>(l.edTotalAxia), static_cast<QxEdit*>(l.edMSKK), kadCode})
            connect(e, &QxEdit::entered, this, [this, n, e] {
                RefreshLineControls(n);
                sbEidh->ensureWidgetVisible(e);
            });
        for (QxEdit* e : {code, descr, static_cast<QxEdit*>(l.edFPAValue), static_cast<QxEdit*>(l.edKathariAxia),
                          static_cast<QxEdit*>(l.edAxiaFPA), static_cast<QxEdit*>(l.edTotalAxia),
                          static_cast<QxEdit*>(l.edMSKK), kadCode})
            connect(e, &QxEdit::changed, this, &TfiTimologia::EditsChange);
        for (QComboBox* c : {l.cbFPA, l.cbExeresiFPA}) {
            connect(c, &QComboBox::currentIndexChanged, this, &TfiTimologia::EditsChange);
            // cbEkpFPASelect and SelectExeresiFPA: a choice shows the line's myDATA classification.
            connect(c, &QComboBox::activated, this, &TfiTimologia::ShowMyDataClassification);
        }
        // An amount beyond the limit is refused as the store refuses it.
        TEditReal* amounts[3] = {l.edKathariAxia, l.edAxiaFPA, l.edTotalAxia};
        for (int column = 0; column < 3; ++column)
            amounts[column]->setLimitRefusal(
                [aa = l.AA, column](double v) { return lineAmountRefusal(aa->text().toLongLong(), column, v); });
        // The totals follow every change of the line's amounts. Connected after the field's own
        // handling of the change, so that its Value is the new one here.
        for (TEditReal* amount : amounts) {
            connect(amount, &QLineEdit::textEdited, this, [this, amount] {
                if (!m_typedAmounts.contains(amount)) m_typedAmounts.append(amount);
            });
            connect(amount, &QLineEdit::textChanged, this, [this, amount] { LineAmountChanged(amount); });
        }
        connect(l.edKathariAxia, &QxEdit::exited, this, [this, n] { KathariExit(n); });
        connect(l.edAxiaFPA, &QxEdit::exited, this, [this, n] { AxiaFPAExit(n); });
        connect(l.edTotalAxia, &QxEdit::exited, this, [this, n] { meiktiAxiaExit(n); });
        connect(l.sbLogCode, &QPushButton::clicked, this, [this, n] {
            PickLineAccount(n);
            ShowMyDataClassification();
        });
        connect(l.sbMSKK, &QPushButton::clicked, this, [this, n] { sbMSKKClick(n); });

        for (QWidget* w : {static_cast<QWidget*>(l.edLogCode), static_cast<QWidget*>(l.edLogDescr),
                           static_cast<QWidget*>(l.edFPAValue), static_cast<QWidget*>(l.edKathariAxia),
                           static_cast<QWidget*>(l.edAxiaFPA), static_cast<QWidget*>(l.edTotalAxia),
                           static_cast<QWidget*>(l.edMSKK), static_cast<QWidget*>(l.edMSKKCode),
                           static_cast<QWidget*>(l.cbFPA), static_cast<QWidget*>(l.cbExeresiFPA)})
            w->installEventFilter(this);
    }
    rowsLayout->addStretch(1);
    sbEidh->setWidget(rows);

    // The heads scroll sideways with the lines, so that the window fits a narrower screen.
    auto* headRow = new QWidget;
    // The lines sit inside their scroll box's frame; the heads, framed by nothing, start as far in.
    heads->setContentsMargins(sbEidh->frameWidth(), 0, sbEidh->frameWidth(), 0);
    headRow->setLayout(heads);
    auto* headScroll = new QScrollArea(pnEidh);
    headScroll->setObjectName(QStringLiteral("sbEidhHeads"));
    headScroll->setFrameShape(QFrame::NoFrame);
    headScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headScroll->setFocusPolicy(Qt::NoFocus);
    headScroll->setWidgetResizable(true);
    headScroll->setWidget(headRow);
    headScroll->setFixedHeight(headRow->sizeHint().height());
    connect(sbEidh->horizontalScrollBar(), &QScrollBar::valueChanged, headScroll->horizontalScrollBar(),
            &QScrollBar::setValue);
    FitLineColumns();

    auto* layout = new QVBoxLayout(pnEidh);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(headScroll);
    layout->addWidget(sbEidh, 1);
    return pnEidh;
}

QWidget* TfiTimologia::buildTotalsArea() {
    gbAxia = new QGroupBox(this);
    gbAxia->setObjectName(QStringLiteral("gbAxia"));

    // A total or a tax shows the widest amount a document holds (the amount limit's) whole.
    const auto amountWidth = [](QLineEdit* e) {
        fit::WidestText largest;
        largest.add(widestAmountText());
        e->setFixedWidth(std::max(110, fit::fieldWidth(*e, largest)));
    };
    const auto total = [this, amountWidth](const char* name) {
        auto* e = new TEditReal(gbAxia);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
        amountWidth(e);
        return e;
    };
    const auto euro = [this](const char* name) {
        auto* l = new QLabel(QStringLiteral("€"), gbAxia);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    edKathariAxia = total("edKathariAxia");
    edAxiaFpa = total("edAxiaFpa");
    edTotalAxia = total("edTotalAxia");
    lbEuro1 = euro("lbEuro1");
    lbEuro2 = euro("lbEuro2");
    lbEuro3 = euro("lbEuro3");

    gbeForos = new QWidget(gbAxia);
    gbeForos->setObjectName(QStringLiteral("gbeForos"));
    lbEForosDescr = new QLabel(gbeForos);
    lbEForosDescr->setObjectName(QStringLiteral("lbEForosDescr"));
    lbEForosDescr2 = new QLabel(gbeForos);
    lbEForosDescr2->setObjectName(QStringLiteral("lbEForosDescr2"));
    auto* taxes = new QGridLayout(gbeForos);
    taxes->setContentsMargins(0, 0, 0, 0);
    edEForosPoso = new TEditReal(gbeForos);
    edEForosPoso2 = new TEditReal(gbeForos);
    int row = 0;
    for (auto [label, amount, name] : {std::tuple{lbEForosDescr, edEForosPoso, "edEForosPoso"},
                                       std::tuple{lbEForosDescr2, edEForosPoso2, "edEForosPoso2"}}) {
        amount->setObjectName(QString::fromLatin1(name));
        amount->setReadOnly(true);
        amount->setFocusPolicy(Qt::ClickFocus);
        amountWidth(amount);
        taxes->addWidget(label, row, 0);
        taxes->addWidget(amount, row, 1);
        ++row;
    }
    gbeForos->hide();

    rgPayType = new TRadioGroupBox(QStringLiteral("Τρόπος Εξόφλησης"),
                                   {QStringLiteral("Μετρητά"), QStringLiteral("Με Πίστωση")}, gbAxia);
    rgPayType->setObjectName(QStringLiteral("rgPayType"));
    rgPayType->setItemIndex(0);
    connect(rgPayType, &TRadioGroupBox::clicked, this, &TfiTimologia::EditsChange);

    auto* sums = new QGridLayout;
    const QString captions[3] = {QStringLiteral("Αξία :"), QStringLiteral("Φ.Π.Α. :"), QStringLiteral("ΣΥΝΟΛΟ :")};
    TEditReal* edits[3] = {edKathariAxia, edAxiaFpa, edTotalAxia};
    QLabel* euros[3] = {lbEuro1, lbEuro2, lbEuro3};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(captions[i], gbAxia);
        caption->setBuddy(edits[i]);
        sums->addWidget(caption, i, 0, Qt::AlignRight);
        sums->addWidget(edits[i], i, 1);
        sums->addWidget(euros[i], i, 2);
    }
    auto* layout = new QHBoxLayout(gbAxia);
    layout->addWidget(rgPayType);
    layout->addStretch(1);
    layout->addWidget(gbeForos);
    layout->addLayout(sums);
    return gbAxia;
}

// ---- Account and activity ----------------------------------------------------------------------

void TfiTimologia::PickLineAccount(int n) {
    if (n < 1 || n > kMaxLines) return;
    ParastatRec& doc = session().CurrentParastat;
    LineControls& l = L[size_t(n)];
    QString refusal;
    if (edCustAFM->text().trimmed().isEmpty() && !doc.NoSyn)
        refusal = lines::msg::noCounterparty();
    else if (doc.ParCatType.isEmpty())
        refusal = lines::msg::noDocumentType();
    else if (doc.ParDate.isEmpty())
        refusal = lines::msg::noDocumentDate();

    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, this);
    } else {
        const QString date = FlipDateOrder(doc.ParDate);
        const chart::AccountFilter filter = lines::accountFilter(
            lines::groupPairs(TypeGroups), session().CurrentCompany.Code072, doc.NoSyn, doc.KathFPA, doc.ParType);
        // Without allowed groups the picker offers the tax-only accounts alone (on their page).
        const std::optional<chart::PickedAccount> picked = chart::TfiOpenLog::Pick(filter, date, this);
        VatRateRead read;
        // A rate not read (a storage fault, said) leaves the line as it was.
        if (picked && !guarded(this, [&] { read = rateAt(date, picked->key.FPAType, picked->key.FPAKat); })) return;
        // An account whose rate the reading refuses as stored is refused by name: no line is
        // worked out at it, and the line keeps its account and its amounts.
        if (picked && read.unread) {
            Dialogs::message(lines::msg::unreadRateOfAccount(*read.unread, picked->code, n), Icon::Warning, this);
            refuseLeaving(l.edLogCode);
            return;
        }
        const double rate = read.value;
        // An account whose rate takes the line or the document beyond the amount limit is
        // refused as the amount typed would be: the line keeps its account and its amounts.
        if (picked && RefusedBeyondLimit(n, lines::fromNet(rate, l.edKathariAxia->Value()), l.edLogCode)) return;
        if (picked) {
            KinisiRec& slot = doc.line(n);
            slot.LogType = picked->key.Type;
            slot.LogPrimeLog = picked->key.PrimeLog;
            slot.LogSecLog = picked->key.SecLog;
            slot.LogFPAType = picked->key.FPAType;
            slot.LogFPAKat = picked->key.FPAKat;
            slot.LogCode = picked->code;
            slot.LogDescr = picked->descr;
            picked->copyRoutingTo(slot);
            l.edLogCode->setText(picked->code);
            l.edLogDescr->setText(picked->descr);
            l.edLogDescr->setCursorPosition(0);  // show the beginning of a long description
            l.edFPAValue->setValue(rate);
            ComputeLineFromNet(n);
        }
    }
    RefreshLineControls(n);
    ShowMyDataClassification();
    if (l.edKathariAxia->isEnabled()) l.edKathariAxia->setFocus();
}

void TfiTimologia::sbMSKKClick(int n) {
    if (n < 1 || n > kMaxLines) return;
    LineControls& l = L[size_t(n)];
    const QString code = l.edLogCode->text();
    const int g = code.isEmpty() ? 0 : code.left(2).toInt();
    if (g != 6 && g != 62 && g != 64) {
        if (session().CurrentParastat.ParType == 1 || g == 20 || g == 24) PickLineActivity(n);
    }
    l.edMSKKCode->setToolTip(l.lbMSKKDescr->text());
    ShowMyDataClassification();
}

void TfiTimologia::PickLineActivity(int n) {
    if (n < 1 || n > kMaxLines) return;
    entrypickers::ActivityChoice choice;
    if (!entrypickers::pickActivity(this, choice)) return;
    LineControls& l = L[size_t(n)];
    // A coefficient the reading refuses as stored is refused by name: the line keeps its activity.
    if (choice.F5Unread) {
        Dialogs::message(lines::msg::unreadCoefficient(choice.F2, choice.Descr, *choice.F5Unread) + u' ' +
                             lines::msg::activityNotOnLine(n),
                         Icon::Warning, this);
        return;
    }
    l.edMSKK->setValue(choice.F5);
    l.edMSKKCode->setText(choice.F2);
    l.lbMSKKDescr->setText(choice.Descr);
}

// ---- Amounts and totals ------------------------------------------------------------------------

void TfiTimologia::ComputeLineFromNet(int n) {
    if (n < 1 || n > kMaxLines) return;
    LineControls& l = L[size_t(n)];
    const lines::LineAmounts a = lines::fromNet(l.edFPAValue->Value(), l.edKathariAxia->Value());
    l.edAxiaFPA->setValue(a.vat);
    l.edTotalAxia->setValue(a.total);
}

// The refusal of amounts `a` of line n that lie beyond the limit, or make totals beyond it: said,
// and the focus back in the field that made them, which keeps what was typed.
bool TfiTimologia::RefusedBeyondLimit(int n, const lines::LineAmounts& a, QWidget* field) {
    const std::optional<QString> refusal = lineBeyondLimit(L, n, a);
    if (!refusal) return false;
    Dialogs::message(*refusal, Icon::Warning, this);
    refuseLeaving(field);
    return true;
}

bool TfiTimologia::KeptLineAtUnreadRate(int n, TEditReal* field) {
    const LineControls& l = L[size_t(n)];
    if (!l.edFPAValue->keepsStored()) return false;
    // Left untouched, the line stays as it was stored and shown.
    if (!m_typedAmounts.contains(field)) return true;
    // Typed: the amount stands, but nothing is worked out at the rate; the totals follow it.
    const lines::LineAmounts shown{l.edKathariAxia->Value(), l.edAxiaFPA->Value(), l.edTotalAxia->Value()};
    if (RefusedBeyondLimit(n, shown, field)) return true;
    m_typedAmounts.removeAll(field);
    Dialogs::message(lines::msg::lineNotWorkedOut(n, l.edFPAValue->amountToKeep()), Icon::Warning, this);
    RecalcTotals();
    ShowMyDataClassification();
    return true;
}

bool TfiTimologia::RefusedUnreadLineRate() {
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        if (!holdsText(l.edLogCode) || !l.edFPAValue->keepsStored()) continue;
        Dialogs::message(lines::msg::unreadLineRate(n, l.edFPAValue->amountToKeep()), Icon::Warning, this);
        refuseLeaving(l.edLogCode);
        return true;
    }
    return false;
}

namespace {
// A line's amount fields, each with the caption its column and the save's messages give it.
struct NamedAmount {
    TEditReal* field;
    const char* caption;
};
std::array<NamedAmount, 3> lineAmountFields(const LineControls& l) {
    return {{{l.edKathariAxia, "Αξία"}, {l.edAxiaFPA, "Φ.Π.Α."}, {l.edTotalAxia, "Σύνολο"}}};
}
}  // namespace

bool TfiTimologia::KeptLineAmounts(int n, TEditReal* field) {
    const LineControls& l = L[size_t(n)];
    const auto fields = lineAmountFields(l);
    if (std::none_of(fields.begin(), fields.end(), [](const NamedAmount& a) { return a.field->keepsStored(); }))
        return false;
    // Left untouched, the line stays as it was stored and shown.
    if (!m_typedAmounts.contains(field)) return true;
    // A net typed makes the line's VAT and total anew, as always.
    if (field == l.edKathariAxia) return false;
    // Another amount typed stands beside one kept as stored: nothing is worked out of the two.
    const lines::LineAmounts shown{l.edKathariAxia->Value(), l.edAxiaFPA->Value(), l.edTotalAxia->Value()};
    if (RefusedBeyondLimit(n, shown, field)) return true;
    m_typedAmounts.removeAll(field);
    RecalcTotals();
    ShowMyDataClassification();
    return true;
}

bool TfiTimologia::RefusedUnreadLineAmount() {
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        if (!holdsText(l.edLogCode)) continue;
        for (const NamedAmount& a : lineAmountFields(l))
            if (a.field->refuseStored(QStringLiteral("Το ποσό «%1» της γραμμής %2").arg(QString::fromUtf8(a.caption)).arg(n)))
                return true;
    }
    return false;
}

QString TfiTimologia::UnreadPrintedFigure() const {
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        if (l.edFPAValue->keepsStored())
            return unreadAmount(QStringLiteral("Ο συντελεστής ΦΠΑ της γραμμής %1").arg(n), l.edFPAValue->amountToKeep());
        for (const NamedAmount& a : lineAmountFields(l))
            if (a.field->keepsStored())
                return unreadAmount(QStringLiteral("Το ποσό «%1» της γραμμής %2").arg(QString::fromUtf8(a.caption)).arg(n),
                                    a.field->amountToKeep());
    }
    const std::pair<const QLabel*, const TEditReal*> taxes[2] = {{lbEForosDescr, edEForosPoso},
                                                                 {lbEForosDescr2, edEForosPoso2}};
    for (const auto& [label, amount] : taxes)
        if (!label->text().isEmpty() && amount->keepsStored())
            return unreadAmount(QStringLiteral("Το ποσό του ειδικού φόρου «%1»").arg(label->text()), amount->amountToKeep());
    return QString();
}

bool TfiTimologia::KeptHeaderAmounts() const {
    return edKathariAxia->keepsStored() || edAxiaFpa->keepsStored() || edTotalAxia->keepsStored();
}

QString TfiTimologia::UnreadHeaderAmounts() const {
    const NamedAmount header[3] = {{edKathariAxia, "Αξία"}, {edAxiaFpa, "Φ.Π.Α."}, {edTotalAxia, "Σύνολο"}};
    QStringList said;
    for (const NamedAmount& a : header)
        if (a.field->keepsStored())
            said << unreadAmount(QStringLiteral("Το ποσό «%1» του παραστατικού").arg(QString::fromUtf8(a.caption)),
                                 a.field->amountToKeep());
    return said.join(u' ');
}

void TfiTimologia::KathariExit(int n) {
    if (n < 1 || n > kMaxLines) return;
    const LineControls& l = L[size_t(n)];
    if (KeptLineAtUnreadRate(n, l.edKathariAxia) || KeptLineAmounts(n, l.edKathariAxia)) return;
    if (RefusedBeyondLimit(n, lines::fromNet(l.edFPAValue->Value(), l.edKathariAxia->Value()), l.edKathariAxia))
        return;
    m_typedAmounts.removeAll(l.edKathariAxia);  // what was typed is the line's now
    ComputeLineFromNet(n);
    RecalcTotals();
    ShowMyDataClassification();
}

void TfiTimologia::AxiaFPAExit(int n) {
    if (n < 1 || n > kMaxLines) return;
    LineControls& l = L[size_t(n)];
    if (KeptLineAmounts(n, l.edAxiaFPA)) return;
    const lines::LineAmounts a = lines::fromVat(l.edKathariAxia->Value(), l.edAxiaFPA->Value());
    if (RefusedBeyondLimit(n, a, l.edAxiaFPA)) return;
    m_typedAmounts.removeAll(l.edAxiaFPA);
    l.edAxiaFPA->setValue(a.vat);
    l.edTotalAxia->setValue(a.total);
    RecalcTotals();
    ShowMyDataClassification();
}

void TfiTimologia::meiktiAxiaExit(int n) {
    if (n < 1 || n > kMaxLines) return;
    LineControls& l = L[size_t(n)];
    if (KeptLineAtUnreadRate(n, l.edTotalAxia) || KeptLineAmounts(n, l.edTotalAxia)) return;
    const lines::LineAmounts a = lines::fromTotal(l.edFPAValue->Value(), l.edKathariAxia->Value(),
                                                  l.edAxiaFPA->Value(), l.edTotalAxia->Value());
    if (RefusedBeyondLimit(n, a, l.edTotalAxia)) return;
    m_typedAmounts.removeAll(l.edTotalAxia);
    l.edKathariAxia->setValue(a.net);
    l.edAxiaFPA->setValue(a.vat);
    l.edTotalAxia->setValue(a.total);
    RecalcTotals();
    ShowMyDataClassification();
}

void TfiTimologia::RecalcTotals() {
    double net = 0, vat = 0, total = 0;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        net += l.edKathariAxia->Value();
        vat += l.edAxiaFPA->Value();
        total += l.edTotalAxia->Value();
    }
    edKathariAxia->setValue(net);
    edAxiaFpa->setValue(vat);
    edTotalAxia->setValue(total);
    lbEuro1->setVisible(edKathariAxia->Value() > 0);
    lbEuro2->setVisible(edAxiaFpa->Value() > 0);
    lbEuro3->setVisible(edTotalAxia->Value() > 0);
    ComputeSpecialTaxes();
    FitLineColumns();
}

void TfiTimologia::LineAmountChanged(QObject* field) {
    if (!edTotalAxia) return;  // the totals area is not built yet
    if (m_amountBatches > 0) {
        // The window sets the lines wholesale: what it puts in a field replaces what was typed.
        m_typedAmounts.removeAll(field);
        m_amountsChanged = true;
        return;
    }
    // Typed by the clerk: the field's exit works the line out and the totals with it, once it
    // has accepted what was typed (a refused amount never reaches the totals).
    if (m_typedAmounts.contains(field)) return;
    RecalcTotals();
}

TfiTimologia::LineAmountsBatch::LineAmountsBatch(TfiTimologia& w, bool keepShown) : m_w(w), m_keepShown(keepShown) {
    ++m_w.m_amountBatches;
}

TfiTimologia::LineAmountsBatch::~LineAmountsBatch() {
    if (--m_w.m_amountBatches > 0) return;
    const bool changed = m_w.m_amountsChanged;
    m_w.m_amountsChanged = false;
    if (changed && !m_keepShown) m_w.RecalcTotals();
}

void TfiTimologia::ComputeSpecialTaxes() {
    std::optional<eforoi::SpecialTaxRec> first, second;
    // Taxes not read (a storage fault, said) leave the amounts as they stand.
    if (!guarded(this, [&] {
            Database& db = dmTables().db();
            if (!lbEForosDescr->text().isEmpty()) first = eforoi::findTax(db, lbEForosDescr->text());
            if (!lbEForosDescr2->text().isEmpty()) second = eforoi::findTax(db, lbEForosDescr2->text());
        }))
        return;
    const TaxBase base = taxBase();
    const int calcType = first ? first->ForosCalcType : 0;
    lines::SpecialTaxAmounts amounts = lines::specialTaxes(calcType, first ? first->ForosPososto : 0,
                                                           second ? second->ForosPososto : 0, base.net, base.total);
    // A tax whose rate the reading refuses as stored is worked out at no rate: its amount stays as
    // it stands, and while the lines that bear it are not those it was shown for, the save refuses
    // it by name (RefusedUnworkedTax).
    const auto hold = [&](std::optional<double>& amount, const std::optional<eforoi::SpecialTaxRec>& tax, size_t i) {
        m_taxUnworked[i].clear();
        if (!amount) return;
        if (!tax || !tax->ForosPosostoUnread) {
            m_taxShownFor[i] = base;
            return;
        }
        amount.reset();
        if (base != m_taxShownFor[i]) m_taxUnworked[i] = lines::msg::unreadTaxRate(tax->ForosDescr, *tax->ForosPosostoUnread);
    };
    hold(amounts.first, first, 0);
    hold(amounts.second, second, 1);
    if (amounts.first) edEForosPoso->setValue(*amounts.first);
    if (amounts.second) edEForosPoso2->setValue(*amounts.second);
}

TfiTimologia::TaxBase TfiTimologia::taxBase() const {
    const ParastatRec& doc = session().CurrentParastat;
    TaxBase base;
    for (int n = 1; n <= kMaxLines; ++n) {
        if (doc.line(n).CalcEForo != 1) continue;
        base.net += L[size_t(n)].edKathariAxia->Value();
        base.total += L[size_t(n)].edTotalAxia->Value();
    }
    return base;
}

void TfiTimologia::TaxAmountsShownFor(const TaxBase& base) {
    m_taxShownFor = {base, base};
    m_taxUnworked = {};
}

bool TfiTimologia::RefusedUnworkedTax() {
    const QLabel* labels[2] = {lbEForosDescr, lbEForosDescr2};
    for (size_t i = 0; i < 2; ++i) {
        if (m_taxUnworked[i].isEmpty() || labels[i]->text().isEmpty()) continue;
        Dialogs::message(m_taxUnworked[i], Icon::Warning, this);
        return true;
    }
    return false;
}

// ---- Appearance --------------------------------------------------------------------------------

void TfiTimologia::RefreshLineControls(int current) {
    const ParastatRec& doc = session().CurrentParastat;
    const EdraRec& company = session().CurrentCompany;
    const int c = current >= 1 && current <= kMaxLines ? current : 0;

    lbMSKK->clear();
    lbMSKK->hide();
    pnMSKK->hide();
    for (int n = 1; n <= kMaxLines; ++n) {
        LineControls& l = L[size_t(n)];
        l.sbLogCode->hide();
        l.sbMSKK->hide();
        l.cbFPA->hide();
        l.edMSKK->hide();
    }
    L[size_t(c == 0 ? 1 : c)].sbLogCode->show();

    const bool income = doc.ParType == 1;
    const bool bookCategory1 = doc.CompYpokCode != 0 ? BranchBookType == 1 : company.Code019 == QLatin1String("1");
    if (income) pnMSKKAKat->setText(QStringLiteral("Κ.Α.Δ."));
    if (income && c != 0) L[size_t(c)].sbMSKK->show();
    for (int n = 1; n <= kMaxLines; ++n) {
        LineControls& l = L[size_t(n)];
        const QString code = l.edLogCode->text();
        const bool hasAccount = !code.isEmpty();
        const int g = hasAccount ? code.left(2).toInt() : -1;
        const QString r = hasAccount ? code.mid(6, 3) : QStringLiteral("000");
        l.edKathariAxia->setEnabled(hasAccount);
        l.edTotalAxia->setEnabled(hasAccount);
        l.edAxiaFPA->setEnabled(r != QLatin1String("000"));
        if (income) continue;
        if (g >= 10 && g < 30) {
            if (c != 0) L[size_t(c)].sbMSKK->show();
            if (ForeignCounterparty) {
                if (bookCategory1) {
                    lbMSKK->hide();
                    pnMSKK->hide();
                    l.edMSKK->hide();
                } else {
                    lbMSKK->setText(QStringLiteral("Πραγματική Αξία"));
                    lbMSKK->show();
                    pnMSKK->show();
                    l.edMSKK->show();
                }
            }
        } else if (g >= 60 && g <= 69 && r != QLatin1String("000")) {
            lbMSKK->setText(QStringLiteral("Εκπιπτώμενο Φ.Π.Α."));
            lbMSKK->show();
            pnMSKK->show();
            l.cbFPA->show();  // its place is the left edge of the extra column
        }
    }

    for (int n = 1; n <= kMaxLines; ++n) {
        LineControls& l = L[size_t(n)];
        const QColor& back = n == c ? clInfoBk : clCream;
        for (QWidget* w : {static_cast<QWidget*>(l.edLogCode), static_cast<QWidget*>(l.edLogDescr),
                           static_cast<QWidget*>(l.edFPAValue), static_cast<QWidget*>(l.edKathariAxia),
                           static_cast<QWidget*>(l.edAxiaFPA), static_cast<QWidget*>(l.edTotalAxia),
                           static_cast<QWidget*>(l.edMSKK), static_cast<QWidget*>(l.edMSKKCode)})
            paint(w, QPalette::Base, back);
        paint(l.AA, QPalette::Window, doc.line(n).GoToMYF == 2 ? clRed : clCream);
    }

    lbEuro1->setVisible(edKathariAxia->Value() > 0);
    lbEuro2->setVisible(edAxiaFpa->Value() > 0);
    lbEuro3->setVisible(edTotalAxia->Value() > 0);
    lbInvoiceMARK->hide();
    lbInvoiceMARK->clear();
    FitLineColumns();
}

void TfiTimologia::FitLineColumns() {
    if (!LineHeads[cAA]) return;  // before the line area is built
    const auto column = [this](auto member) {
        std::vector<QWidget*> fields;
        fields.reserve(kMaxLines);
        for (int n = 1; n <= kMaxLines; ++n) fields.push_back(L[size_t(n)].*member);
        return fields;
    };
    const std::vector<QWidget*> aa = column(&LineControls::AA), code = column(&LineControls::edLogCode),
                                descr = column(&LineControls::edLogDescr), rate = column(&LineControls::edFPAValue),
                                net = column(&LineControls::edKathariAxia), vat = column(&LineControls::edAxiaFPA),
                                total = column(&LineControls::edTotalAxia), kad = column(&LineControls::edMSKKCode),
                                xarKat = column(&LineControls::lbMyDataXarKat),
                                xarType = column(&LineControls::lbMyDataXarType),
                                exeresi = column(&LineControls::cbExeresiFPA);
    // Measuring texts is the costly part (it runs after every field's exit): the same texts in
    // the same font keep the widths they were given.
    size_t key = qHash(font().key());
    for (const auto* c : {&aa, &code, &descr, &rate, &net, &vat, &total, &kad, &xarKat, &xarType, &exeresi})
        key = fit::fieldTextsHash(*c, key);
    if (key == m_fittedTexts) return;
    m_fittedTexts = key;
    // An account code is "PP.SS.rrr": an empty column is wide enough for one already.
    const int picker = kPickerButtonWidth + 2;
    fit::fitFieldColumn(aa, kWidth[cAA], {QString::number(kMaxLines)}, LineHeads[cAA]);
    fit::fitFieldColumn(code, kWidth[cCode], {QStringLiteral("00.00.000")}, LineHeads[cCode], picker);
    fit::fitFieldColumn(descr, kWidth[cDescr], {}, LineHeads[cDescr]);
    fit::fitFieldColumn(rate, kWidth[cRate], {}, LineHeads[cRate]);
    // An amount column holds the widest amount a line takes, shown by a stored document as well.
    const QStringList widestAmount = {widestAmountText()};
    fit::fitFieldColumn(net, kWidth[cNet], widestAmount, LineHeads[cNet]);
    fit::fitFieldColumn(vat, kWidth[cVat], widestAmount, LineHeads[cVat]);
    fit::fitFieldColumn(total, kWidth[cTotal], widestAmount, LineHeads[cTotal]);
    fit::fitFieldColumn(kad, kWidth[cKad], {}, LineHeads[cKad], picker);
    fit::fitFieldColumn(xarKat, kWidth[cXarKat], {}, LineHeads[cXarKat]);
    fit::fitFieldColumn(xarType, kWidth[cXarType], {}, LineHeads[cXarType]);
    fit::fitFieldColumn(exeresi, kWidth[cExeresi], {}, LineHeads[cExeresi]);
    // The heads' row lies in a scroll area of its own, which follows a wider row only later:
    // it is laid out again at once, so that the heads never stand apart from their columns.
    QWidget* headRow = LineHeads[cAA]->parentWidget();
    const int rowWidth = std::max(headRow->width(), headRow->minimumSizeHint().width());
    if (rowWidth != headRow->width()) headRow->resize(rowWidth, headRow->height());
    headRow->layout()->activate();
}

void TfiTimologia::ColorAmountsBySign() {
    std::optional<reference::DocumentType> type;
    guarded(this, [&] { type = reference::findDocumentType(dmTables().db(), session().CurrentParastat.ParCatType); });
    if (!type) return;
    const QColor& color = type->Prosimo == QLatin1String("-") ? clRed : clBlack;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        for (QWidget* w : {l.edKathariAxia, l.edAxiaFPA, l.edTotalAxia}) paint(w, QPalette::Text, color);
    }
}

// ---- Controls and slots ------------------------------------------------------------------------

namespace {

// The line part the save and the line commands take from the controls of a line in use.
void readLine(const LineControls& l, KinisiRec& s) {
    s.KinisiNbr = l.AA->text().toLongLong();
    s.LogCode = l.edLogCode->text();
    s.LogDescr = l.edLogDescr->text();
    s.FPAValue = l.edFPAValue->Value();
    s.MSKK = l.edMSKK->Value();
    // What the field keeps as stored, where the reading refused it, goes back unchanged.
    if (!l.edFPAValue->keepsStored()) s.FPAValueStored.reset();
    if (!l.edMSKK->keepsStored()) s.MSKKStored.reset();
    if (!l.edKathariAxia->keepsStored()) s.KathariAxiaStored.reset();
    if (!l.edAxiaFPA->keepsStored()) s.AxiaFPAStored.reset();
    if (!l.edTotalAxia->keepsStored()) s.TotalAxiaStored.reset();
    s.MSKKCode = l.edMSKKCode->text();
    s.KathariAxia = l.edKathariAxia->Value();
    s.AxiaFPA = l.edAxiaFPA->Value();
    s.TotalAxia = l.edTotalAxia->Value();
    s.EkpFPA = l.cbFPA->currentIndex();
    s.ExeresiFPA = l.cbExeresiFPA->currentIndex();
}

KinisiRec emptySlot(int goToMyf) {
    KinisiRec s;
    s.GoToMYF = goToMyf;
    return s;
}

}  // namespace

void TfiTimologia::ReadDocumentFromControls() {
    ParastatRec& doc = session().CurrentParastat;
    doc.CustAFM = edCustAFM->text();
    doc.YpokDescr = edSynYpok->text();
    doc.Aitia = edAitia->text();
    doc.NoSyn = cbNoSyn->isChecked();
    doc.Senario = edSenario->text();
    doc.KathariAxia = edKathariAxia->Value();
    doc.AxiaFPA = edAxiaFpa->Value();
    doc.TotalAxia = edTotalAxia->Value();
    doc.EForosDescr = lbEForosDescr->text();
    doc.EForosPoso = edEForosPoso->Value();
    doc.EForosDescr2 = lbEForosDescr2->text();
    doc.EForosPoso2 = edEForosPoso2->Value();
    // A tax's amount the field keeps as stored (nothing typed or worked out over it) goes back as
    // it was; the header's own amounts are never saved so (the save takes the lines' sums).
    if (!edEForosPoso->keepsStored()) doc.EForosPosoStored.reset();
    if (!edEForosPoso2->keepsStored()) doc.EForosPoso2Stored.reset();
    doc.KathariAxiaStored.reset();
    doc.AxiaFPAStored.reset();
    doc.TotalAxiaStored.reset();
    doc.TamiakiCode = edTamiakiCode->text();
    doc.PayType = rgPayType->ItemIndex() + 1;
    doc.SendParToMyData = cbSendParToMyData->isChecked() ? 1 : 0;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        if (holdsText(l.edLogCode))
            readLine(l, doc.line(n));
        else
            doc.line(n).KinisiNbr = 0;
    }
}

void TfiTimologia::ReadLinesFromControls() {
    ParastatRec& doc = session().CurrentParastat;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        if (holdsText(l.edLogCode))
            readLine(l, doc.line(n));
        else
            doc.line(n) = emptySlot(TypeMyfDefault);
    }
}

void TfiTimologia::ShowLinesFromRecord() {
    const LineAmountsBatch batch(*this);
    const ParastatRec& doc = session().CurrentParastat;
    for (int n = 1; n <= kMaxLines; ++n) {
        LineControls& l = L[size_t(n)];
        const KinisiRec& s = doc.line(n);
        l.edLogCode->setText(s.LogCode);
        l.edLogDescr->setText(s.LogDescr);
        l.edLogDescr->setCursorPosition(0);
        // A rate or coefficient the reading refuses, as it stands.
        l.edFPAValue->setStored(storedOrRead(s.FPAValueStored, s.FPAValue));
        l.edKathariAxia->setStored(storedOrRead(s.KathariAxiaStored, s.KathariAxia));
        l.edAxiaFPA->setStored(storedOrRead(s.AxiaFPAStored, s.AxiaFPA));
        l.edTotalAxia->setStored(storedOrRead(s.TotalAxiaStored, s.TotalAxia));
        l.edMSKK->setStored(storedOrRead(s.MSKKStored, s.MSKK));
        l.edMSKKCode->setText(s.MSKKCode);
        l.cbFPA->setCurrentIndex(s.EkpFPA);
        l.cbExeresiFPA->setCurrentIndex(s.ExeresiFPA);
    }
    FitLineColumns();
}

namespace {
void emptyLineControls(LineControls& l) {
    l.edLogCode->clear();
    l.edLogDescr->clear();
    l.edFPAValue->setValue(0);
    l.edKathariAxia->setValue(0);
    l.edAxiaFPA->setValue(0);
    l.edTotalAxia->setValue(0);
    l.edMSKK->setValue(0);
    l.edMSKKCode->clear();
    l.lbMSKKDescr->clear();
    l.cbFPA->setCurrentIndex(0);
    l.cbExeresiFPA->setCurrentIndex(0);
}
}  // namespace

void TfiTimologia::ClearLineControls() {
    const LineAmountsBatch batch(*this);
    for (int n = 1; n <= kMaxLines; ++n) {
        emptyLineControls(L[size_t(n)]);
        L[size_t(n)].cbExeresiFPA->hide();
    }
    edKathariAxia->setValue(0);
    edAxiaFpa->setValue(0);
    edTotalAxia->setValue(0);
}

void TfiTimologia::ApplyTypeMyfDefault() {
    for (KinisiRec& s : session().CurrentParastat.Lines)
        if (s.LogCode.isEmpty()) s.GoToMYF = TypeMyfDefault;
}

void TfiTimologia::ClearLines() {
    for (KinisiRec& s : session().CurrentParastat.Lines) s = KinisiRec();
    ApplyTypeMyfDefault();
    {
        const LineAmountsBatch batch(*this, true);  // worked out below
        for (int n = 1; n <= kMaxLines; ++n) emptyLineControls(L[size_t(n)]);
    }
    RecalcTotals();
    // After the controls are empty, so that no field or column of a former account stays open.
    RefreshLineControls(0);
}

bool TfiTimologia::AnyLineShown() const {
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        for (const QLineEdit* e : {l.edLogCode, static_cast<QLineEdit*>(l.edKathariAxia), static_cast<QLineEdit*>(l.edAxiaFPA),
                                   static_cast<QLineEdit*>(l.edTotalAxia)})
            if (!e->text().isEmpty()) return true;
    }
    return false;
}

void TfiTimologia::ClearLinesFrom(QWidget* field) {
    if (AnyLineShown()) windowChanged(field);
    ClearLines();
}

// ---- Keys of the lines -------------------------------------------------------------------------

void TfiTimologia::AutoNet(int n) {
    if (n < 3 || n > kMaxLines) return;
    if (L[size_t(n)].edFPAValue->keepsStored()) {
        // No net is put where its VAT would be worked out at a rate the reading refuses.
        Dialogs::message(lines::msg::lineNotWorkedOut(n, L[size_t(n)].edFPAValue->amountToKeep()), Icon::Warning, this);
        return;
    }
    QList<double> nets;
    for (int i = 1; i <= kMaxLines; ++i) nets << L[size_t(i)].edKathariAxia->Value();
    const double net = lines::autoNet(nets, n).value_or(0);
    // A net that takes the line or the document beyond the amount limit is refused, as typed.
    if (const std::optional<QString> refusal =
            lineBeyondLimit(L, n, lines::fromNet(L[size_t(n)].edFPAValue->Value(), net))) {
        Dialogs::message(*refusal, Icon::Warning, this);
        return;
    }
    // The focus goes on to the next line; line 20 has none after it.
    if (L[1].edKathariAxia->Value() > 0 && n < kMaxLines) L[size_t(n + 1)].edLogCode->setFocus();
    L[size_t(n)].edKathariAxia->setValue(net);
    ComputeLineFromNet(n);
    RecalcTotals();
}

void TfiTimologia::ToggleListParticipation(int n) {
    if (n < 1 || n > kMaxLines) return;
    KinisiRec& slot = session().CurrentParastat.line(n);
    slot.GoToMYF = slot.GoToMYF == 1 ? 2 : 1;
    EditsChange();  // stored with the line: closing asks before it is lost
    Dialogs::message(slot.GoToMYF == 1 ? lines::msg::lineInLists() : lines::msg::lineNotInLists(), Icon::Information,
                     this);
    RefreshLineControls(n);
}

void TfiTimologia::EditLineItem(int n) {
    if (n < 1 || n > kMaxLines) return;
    KinisiRec& slot = session().CurrentParastat.line(n);
    TfiTimol_Eidh dialog(this);
    dialog.PresetFromItemText(slot.EidosKinisis);
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    if (slot.EidosKinisis.str() == dialog.ItemCodeText.str()) return;
    slot.EidosKinisis = dialog.ItemCodeText.str();
    EditsChange();  // stored with the line: closing asks before it is lost
}

int TfiTimologia::lineOf(const QObject* control) const {
    if (!control) return 0;
    for (int n = 1; n <= kMaxLines; ++n) {
        const LineControls& l = L[size_t(n)];
        const QObject* controls[] = {l.AA,           l.edLogCode, l.sbLogCode,  l.edLogDescr,  l.edFPAValue,
                                     l.edKathariAxia, l.edAxiaFPA, l.edTotalAxia, l.edMSKK,     l.sbMSKK,
                                     l.edMSKKCode,   l.lbMSKKDescr, l.cbFPA,   l.cbExeresiFPA, l.lbMyDataXarKat,
                                     l.lbMyDataXarType};
        for (const QObject* o : controls)
            if (o == control) return n;
    }
    return 0;
}

// The keys of line n's controls; for the three amount fields this is RealsKeyDown.
bool TfiTimologia::lineKeyPress(int n, QObject* control, QKeyEvent* key) {
    if (n < 1 || n > kMaxLines || !control || !key) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) return false;
    LineControls& l = L[size_t(n)];
    const int k = key->key();

    // The drop-down lists keep Up and Down for their entries and take no typed characters.
    if (control == l.cbFPA || control == l.cbExeresiFPA) {
        switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: moveFocus(true); return true;
        case Qt::Key_Escape: miCloseClick(); return true;
        default: return !key->text().isEmpty() && key->text().at(0).isPrint();
        }
    }

    // The edits: account code and description, the three amounts (column 0..2), the activity.
    const bool account = control == l.edLogCode || control == l.edLogDescr;
    const int col = control == l.edKathariAxia ? 0 : control == l.edAxiaFPA ? 1 : control == l.edTotalAxia ? 2 : -1;
    const bool activity = control == l.edMSKK || control == l.edMSKKCode;
    if (!account && col < 0 && !activity) return false;
    const bool hasText = holdsText(static_cast<QLineEdit*>(control));
    const bool pickerShown = !l.sbLogCode->isHidden();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (!account || hasText) moveFocus(true);
        else if (pickerShown) PickLineAccount(n);  // an empty account field asks for its account
        return true;
    case Qt::Key_Up: moveFocus(false); return true;
    case Qt::Key_Escape: miCloseClick(); return true;
    default: break;
    }
    if (activity) {
        if (k != Qt::Key_F3) return false;
        PickLineActivity(n);
        return true;
    }
    switch (k) {
    case Qt::Key_F1: EditLineItem(n); return true;
    case Qt::Key_F3:
        if (!account) return false;
        if (pickerShown) PickLineAccount(n);
        return true;
    case Qt::Key_F8:
        if (!account || hasText) AutoNet(n);
        return true;
    case Qt::Key_F12:
        if (hasText) ToggleListParticipation(n);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The same column of the line above or below, when it is open.
        if (account) return false;
        const int m = k == Qt::Key_PageUp ? n - 1 : n + 1;
        if (m < 1 || m > kMaxLines) return true;
        LineControls& other = L[size_t(m)];
        TEditReal* target = col == 0 ? other.edKathariAxia : col == 1 ? other.edAxiaFPA : other.edTotalAxia;
        if (target->isEnabled()) target->setFocus();
        return true;
    }
    default: return false;
    }
}

// ---- Line commands -----------------------------------------------------------------------------

namespace {

bool chosen(int s) { return s >= 1 && s <= kMaxLines; }

// The start of a line command on the chosen line: the slots take the lines from the controls.
// 0 when no line is chosen.
int beginLineCommand(TfiTimologia& w) {
    if (!chosen(w.SelectedLine)) return 0;
    w.ReadLinesFromControls();
    return w.SelectedLine;
}

// The end of a command that changed slots: the lines and totals shown again, and the lines' look
// refreshed, so that a line that took or lost an account has its fields opened or closed at once.
void showChangedLines(TfiTimologia& w) {
    w.ShowLinesFromRecord();
    w.RecalcTotals();
    w.RefreshLineControls(w.lineOf(w.focusWidget()));
    w.ShowMyDataClassification();
}

// A line cleared or deleted takes its amounts out of the totals: refused, as the save would refuse
// it, when the totals the other lines make lie beyond the amount limit (a credit line among
// charges). The line keeps what it held.
bool lineRemovalRefused(TfiTimologia& w, int s) {
    const std::optional<QString> refusal = lineBeyondLimit(w.L, s, lines::LineAmounts{});
    if (refusal) Dialogs::message(*refusal, Icon::Warning, &w);
    return refusal.has_value();
}

}  // namespace

void TfiTimologia::miInsertClick() {
    // Moving the lines down would drop line 20: refused while it is in use.
    if (chosen(SelectedLine) && holdsText(L[kMaxLines].edLogCode)) {
        Dialogs::message(lines::msg::lastLineInUse(), Icon::Warning, this);
        return;
    }
    const int s = beginLineCommand(*this);
    if (!s) return;
    ParastatRec& doc = session().CurrentParastat;
    for (int i = kMaxLines; i > s; --i) doc.line(i) = doc.line(i - 1);
    doc.line(s) = emptySlot(TypeMyfDefault);
    showChangedLines(*this);
    miPaste->setEnabled(false);
}

void TfiTimologia::miCopyClick() {
    const int s = beginLineCommand(*this);
    if (!s) return;
    LineBuffer = session().CurrentParastat.line(s);
    miPaste->setEnabled(true);
}

void TfiTimologia::miPasteClick() {
    const int s = beginLineCommand(*this);
    if (!s) return;
    // A pasted line that takes the document beyond the amount limit is refused, as the save
    // would refuse it: the line keeps what it held.
    lines::LineAmounts pasted;
    pasted.net = LineBuffer.KathariAxia;
    pasted.vat = LineBuffer.AxiaFPA;
    pasted.total = LineBuffer.TotalAxia;
    if (const std::optional<QString> refusal = lineBeyondLimit(L, s, pasted)) {
        Dialogs::message(*refusal, Icon::Warning, this);
        return;
    }
    session().CurrentParastat.line(s) = LineBuffer;
    showChangedLines(*this);
}

void TfiTimologia::miClearClick() {
    const int s = beginLineCommand(*this);
    if (!s || lineRemovalRefused(*this, s)) return;
    session().CurrentParastat.line(s) = emptySlot(TypeMyfDefault);
    showChangedLines(*this);
}

void TfiTimologia::miDeleteClick() {
    const int s = beginLineCommand(*this);
    if (!s || lineRemovalRefused(*this, s)) return;
    ParastatRec& doc = session().CurrentParastat;
    for (int i = s; i < kMaxLines; ++i) doc.line(i) = doc.line(i + 1);
    doc.line(kMaxLines) = emptySlot(TypeMyfDefault);
    SelectedLine = kMaxLines;
    showChangedLines(*this);
    miPaste->setEnabled(false);
}

}  // namespace vlt
