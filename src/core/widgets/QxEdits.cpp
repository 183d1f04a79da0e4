#include "core/widgets/QxEdits.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Common.h"
#include "platform/GreekFormat.h"

namespace vlt {

namespace {

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The typed character of a key event, or a null QChar for keys that type nothing printable
// (navigation, Backspace, Delete, shortcuts); those are left to QLineEdit.
QChar typedChar(const QKeyEvent* event) {
    // Ctrl (without the Alt of AltGr) and Meta make the desktop's commands (select all, cut, copy,
    // paste, undo), which the line edit answers: never a typed character to filter.
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) || (mods & Qt::MetaModifier)) return {};
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint()) return {};
    return text[0];
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Focus changes that do not mean the user entered or left the field.
bool isPassingFocus(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// A whole number of the int range, or empty.
std::optional<int> intOf(const QString& text) {
    const auto v = greek::toInt(text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return {};
    return int(*v);
}

QString withoutThousands(QString text) {
    text.remove(greek::ThousandsSeparator);
    return text;
}

// The text of an amount edit as the amount reader takes it: without blanks around it. A single
// "." before one or two final digits in a text without "," can be no thousands separator: it is
// the decimal point of a pasted "1234.56".
QString plainNumber(const QString& text) {
    QString plain = text.trimmed();
    const qsizetype dot = plain.indexOf(greek::ThousandsSeparator);
    const qsizetype after = plain.size() - dot - 1;
    if (dot >= 0 && after <= 2 && plain.lastIndexOf(greek::ThousandsSeparator) == dot &&
        !plain.contains(greek::DecimalSeparator))
        plain[dot] = greek::DecimalSeparator;
    return plain;
}

// Keys that run a command of the window rather than type: function keys and Enter.
bool isCommandKey(const QKeyEvent* event) {
    const int key = event->key();
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || isEnter(event);
}

// Watches every event of the application once any field exists: the one place where a command
// about to run (a mouse press outside the field being typed in, a shortcut, a command key in the
// field) first makes that field take its typed text.
class TypedTextTaker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        QxEdit* field = QxEdit::typingField();
        if (!field) return false;
        if (event->type() == QEvent::KeyPress) {
            if (watched == field && isCommandKey(static_cast<QKeyEvent*>(event))) field->takeTyped();
        } else if (watched != field) {
            field->takeTyped();
        }
        return false;
    }
};

void watchCommands() {
    static TypedTextTaker* taker = nullptr;
    if (taker || !QCoreApplication::instance()) return;
    taker = new TypedTextTaker;
    taker->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(taker);
}

}  // namespace

// ---- QxEdit -------------------------------------------------------------------------------

QxEdit* QxEdit::typingField() {
    auto* field = qobject_cast<QxEdit*>(QApplication::focusWidget());
    return field && field->isInside() ? field : nullptr;
}

QxEdit::QxEdit(QWidget* parent) : QLineEdit(parent) {
    watchCommands();
    connect(this, &QLineEdit::textChanged, this, [this] {
        emit changed();
        textWasChanged();
    });
}

void QxEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The first field of a window being shown gets the focus with the window's activation too:
    // that is entering it.
    if (isPassingFocus(event) && m_inside) return;
    m_inside = true;
    emit entered();
    enterField();
}

void QxEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isPassingFocus(event)) return;
    m_inside = false;
    exitField();
}

// ---- TEditInt -----------------------------------------------------------------------------

TEditInt::TEditInt(QWidget* parent) : QxEdit(parent) {}

void TEditInt::setValue(int value) {
    setText(value == 0 ? QString() : greek::formatInt(value));
    m_value = value;
}

void TEditInt::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    const QChar c = typedChar(event);
    if (!c.isNull() && !isDigit(c) && c != u'-') return;  // dropped
    QxEdit::keyPressEvent(event);
}

void TEditInt::textWasChanged() {
    m_value = intOf(text().trimmed()).value_or(0);
}

void TEditInt::exitField() {
    const QString number = text().trimmed();
    const QString shown = intOf(number) ? number : QString();
    if (shown != text()) setText(shown);
    emit exited();
}

// ---- TEditReal ----------------------------------------------------------------------------

TEditReal::TEditReal(QWidget* parent) : QxEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString TEditReal::formatted(double value) const {
    return greek::formatFixed(value, shownDecimals(), true);
}

void TEditReal::setValue(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == 0) {
        setText(QString());
        m_value = 0;
        return;
    }
    setText(formatted(value));
    m_value = greek::roundShown(value, shownDecimals());
}

void TEditReal::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    QChar c = typedChar(event);
    if (c.isNull()) {
        QxEdit::keyPressEvent(event);
        return;
    }
    if (c == greek::ThousandsSeparator) c = greek::DecimalSeparator;
    if (c == greek::DecimalSeparator) {
        // Dropped when the text would then hold two (a selected "," is replaced, not kept).
        QString rest = text();
        if (hasSelectedText()) rest.remove(selectionStart(), selectedText().size());
        if (rest.contains(greek::DecimalSeparator)) return;
    }
    if (!isDigit(c) && c != u'-' && c != greek::DecimalSeparator) return;
    if (c != event->text()[0]) {
        QKeyEvent typed(event->type(), Qt::Key_Comma, event->modifiers(), QString(c), event->isAutoRepeat(),
                        ushort(event->count()));
        QxEdit::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
        return;
    }
    QxEdit::keyPressEvent(event);
}

void TEditReal::textWasChanged() {
    // Empty, "-", a lone "," and any other text that is no number yet give 0.
    m_value = greek::toAmount(plainNumber(text())).value_or(0);
}

void TEditReal::enterField() {
    if (text().isEmpty()) return;
    const QString plain = withoutThousands(text());
    if (plain != text()) setText(plain);
    selectAll();
}

void TEditReal::exitField() {
    if (!text().isEmpty()) {
        const auto number = greek::toAmount(plainNumber(text()));
        if (number) {
            setText(formatted(*number));
            m_value = greek::roundShown(*number, shownDecimals());
        } else {
            setText(QString());
            m_value = 0;
        }
    } else {
        m_value = 0;
    }
    emit exited();
}

// ---- TEditFloat ---------------------------------------------------------------------------

TEditFloat::TEditFloat(QWidget* parent) : TEditReal(parent) {}

void TEditFloat::setDecimalDigits(int digits) { m_decimalDigits = digits < 0 ? 0 : digits; }

QString TEditFloat::formatted(double value) const {
    QString shown = TEditReal::formatted(value);
    for (int i = 0; i < m_decimalDigits - 2 && shown.endsWith(u'0'); ++i) shown.chop(1);
    return shown;
}

// ---- TEditAFM -----------------------------------------------------------------------------

TEditAFM::TEditAFM(QWidget* parent) : QxEdit(parent) { keepLook(); }

QString TEditAFM::invalidHint() { return QStringLiteral("Το ΑΦΜ που δώσατε δεν είναι σωστό"); }

void TEditAFM::keepLook() {
    m_ownPalette = testAttribute(Qt::WA_SetPalette);
    m_ownFont = testAttribute(Qt::WA_SetFont);
    m_palette = palette();
    m_font = font();
    m_toolTip = toolTip();
}

void TEditAFM::restoreLook() {
    // A look the field inherited is inherited again, so later changes of its window reach it.
    setPalette(m_ownPalette ? m_palette : QPalette());
    setFont(m_ownFont ? m_font : QFont());
    setToolTip(m_toolTip);
    m_marked = false;
}

void TEditAFM::markInvalid() {
    QPalette red = palette();
    red.setColor(QPalette::Base, Qt::red);
    red.setColor(QPalette::Text, Qt::white);
    setPalette(red);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setToolTip(invalidHint());
    m_marked = true;
}

void TEditAFM::textWasChanged() {
    // A text set in code (the next record) is not the number the mark was about.
    if (m_marked && !hasFocus()) restoreLook();
}

void TEditAFM::enterField() {
    if (m_marked)
        restoreLook();
    else
        keepLook();
}

void TEditAFM::exitField() {
    const QString number = text().trimmed();
    if (number != text()) setText(number);
    emit exited();
    if (IsValidAFM(text())) {
        if (m_marked) restoreLook();
    } else if (!m_marked) {
        markInvalid();
    }
}

// ---- TMaskEditDate ------------------------------------------------------------------------

namespace {
// "0" is an optional digit, "\\2\\0" the fixed year digits, "_" the blank shown.
const QString kDocumentMask = QStringLiteral("00/00/\\2\\000;_");
const QString kFullYearMask = QStringLiteral("00/00/0000;_");

// The stored form "yyyy/mm/dd" (by the place of its first "/").
bool isStoredDate(const QString& date) { return date.size() >= 5 && date[4] == u'/'; }

// Characters [from, from + n) of the shown text without blanks.
QString part(const QString& shown, int from, int n) {
    QString p = shown.mid(from, n);
    p.remove(u' ');
    p.remove(u'_');
    return p;
}
}  // namespace

TMaskEditDate::TMaskEditDate(QWidget* parent) : QxEdit(parent) { setInputMask(kDocumentMask); }

QString TMaskEditDate::normalized(const QString& shown) {
    const QString day = part(shown, 0, 2);
    const QString month = part(shown, 3, 2);
    const QString year = part(shown, 6, 4);
    if (year.size() < 4 || day.isEmpty() || month.isEmpty()) return {};
    const auto d = greek::toInt(day), m = greek::toInt(month), y = greek::toInt(year);
    if (!d || !m || !y || !QDate::isValid(int(*y), int(*m), int(*d))) return {};
    return QStringLiteral("%1/%2/%3").arg(*d, 2, 10, QChar(u'0')).arg(*m, 2, 10, QChar(u'0')).arg(year);
}

void TMaskEditDate::setDateStr(const QString& date) {
    m_dateStr = date;
    if (isStoredDate(date) && !m_fullYear && !date.startsWith(QStringLiteral("20"))) {
        setFullYear(true);  // shows the date
        return;
    }
    showDateStr();
}

void TMaskEditDate::showDateStr() { setText(isStoredDate(m_dateStr) ? FlipDateOrder(m_dateStr) : QString()); }

void TMaskEditDate::setFullYear(bool on) {
    if (on == m_fullYear) return;
    m_fullYear = on;
    setInputMask(on ? kFullYearMask : kDocumentMask);
    showDateStr();
}

void TMaskEditDate::focusInEvent(QFocusEvent* event) {
    const bool entering = !(isPassingFocus(event) && isInside());
    QxEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) return;
    // An empty field is typed from its first position, however the focus came; a date is selected
    // when the field is entered, so typing replaces it rather than mixing with its digits.
    QString typed = text();  // the text without blanks
    typed.remove(u'/');
    if (typed == (m_fullYear ? QString() : QStringLiteral("20")))
        setCursorPosition(0);
    else if (entering)
        selectAll();
}

void TMaskEditDate::keyPressEvent(QKeyEvent* event) {
    // "20" typed as the start of a four-digit year: the year takes the digits that follow, which
    // the full field would drop.
    const QString shown = displayText();
    if (!m_fullYear && !hasSelectedText() && cursorPosition() == shown.size() &&
        shown.mid(8, 2) == QStringLiteral("20") && isDigit(typedChar(event)))
        setSelection(8, 2);
    QxEdit::keyPressEvent(event);
}

void TMaskEditDate::takeTyped() {
    const QString date = normalized(displayText());
    m_dateStr = date.isEmpty() ? QString() : FlipDateOrder(date);
}

void TMaskEditDate::exitField() {
    const QString date = normalized(displayText());
    setText(date);
    m_dateStr = date.isEmpty() ? QString() : FlipDateOrder(date);
    emit exited();
}

DateRangeRow makeDateRangeRow() {
    DateRangeRow r;
    r.layout = new QGridLayout;
    r.start = new TMaskEditDate;
    r.start->setObjectName(QStringLiteral("edStartDate"));
    r.end = new TMaskEditDate;
    r.end->setObjectName(QStringLiteral("edEndDate"));
    r.fromLabel = new QLabel(QStringLiteral("Να περιληφθούν κινήσεις από :"));
    r.toLabel = new QLabel(QStringLiteral("Έως :"));
    r.layout->addWidget(r.fromLabel, 0, 0);
    r.layout->addWidget(r.start, 0, 1);
    r.layout->addWidget(r.toLabel, 0, 2);
    r.layout->addWidget(r.end, 0, 3);
    return r;
}

}  // namespace vlt
