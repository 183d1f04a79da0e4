/*
 * Builds the password box and repaints a window's tick-box tool buttons as two-state glyph icons,
 * working on widgets alone. InputPassword lays out its label, edit and buttons in dialog units
 * taken from the font's average character size (x in quarters, y in eighths), centres the box on
 * the primary screen and runs it through the dialog service. PaintButtonGlyphs walks every
 * QToolButton child of a window, draws its caption into a white and a red pixmap of the button's
 * own size, and replaces the caption with an icon whose checked state picks the red one.
 */
#include "core/CommonWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVariant>
#include <algorithm>

#include "core/Common.h"
#include "platform/Dialogs.h"

namespace vlt {

QString InputPassword(const QString& caption, const QString& prompt, const QString& defaultText) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("InputPassword"));
    dialog.setWindowTitle(caption);
    int ux = 0, uy = 0;
    AverageCharSize(QFontMetrics(dialog.font()), ux, uy);

    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    // 164 quarter units of average width: with ux = 8 the text column is 164 * 8 / 4 = 328 pixels
    // wide.
    const int textWidth = 164 * ux / 4;
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000),
                                                            Qt::TextWordWrap, prompt);
    // The height comes from the wrapped bounding rect, so a long prompt grows the label, and
    // everything placed below it moves down with it.
    label->setGeometry(8 * ux / 4, 8 * uy / 8, std::min(textWidth, wrapped.width()), wrapped.height());

    auto* edit = new QLineEdit(&dialog);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(255);
    edit->setText(defaultText);
    edit->selectAll();
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first free row; the edit sits 5
    // pixels under the label and is as wide as the text column.
    edit->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, textWidth, edit->sizeHint().height());

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    const int buttonWidth = 50 * ux / 4, buttonHeight = 14 * uy / 8;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setGeometry(38 * ux / 4, buttonTop, buttonWidth, buttonHeight);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setGeometry(92 * ux / 4, buttonTop, buttonWidth, buttonHeight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);  // Escape rejects too

    // The fixed height ends 13 pixels under the buttons; the width is 180 quarter units, which
    // leaves room around the 164-unit text column.
    dialog.setFixedSize(180 * ux / 4, buttonTop + buttonHeight + 13);
    // Without a primary screen the box is not moved and stays where the dialog places it.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    edit->setFocus();
    // The edit is a child of the dialog, which lives until the return, so its text can still be
    // read after the modal run ends.
    return Dialogs::execModal(dialog) == QDialog::Accepted ? edit->text() : QString();
}

void PaintButtonGlyphs(QWidget* window, const QSet<int>& excludedTags) {
    if (!window) return;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        const int tag = button->property("tag").toInt();  // no tag reads as 0
        // The range test comes before the lookup, so a tag outside 0..255 is painted even when
        // excludedTags holds it.
        if (tag >= 0 && tag <= 255 && excludedTags.contains(tag)) continue;
        const int w = button->width(), h = button->height();
        // A button with no area is skipped, since no pixmap can be drawn at that size.
        if (w <= 0 || h <= 0) continue;
        const QString caption = button->text();
        const QFontMetrics metrics(button->font());
        // Centres the caption: w = 20 and a caption 7 pixels wide give 19 / 2 - 7 / 2 = 9 - 3 = 6.
        const int left = (w - 1) / 2 - metrics.horizontalAdvance(caption) / 2;
        auto glyph = [&](const QColor& background, const QColor& ink) {
            QPixmap pixmap(w, h);
            pixmap.fill(background);
            QPainter painter(&pixmap);
            painter.setFont(button->font());
            painter.setPen(ink);
            painter.drawText(QPoint(left, 1 + metrics.ascent()), caption);
            return pixmap;
        };
        const QPixmap up = glyph(Qt::white, Qt::black);
        QPixmap down = glyph(Qt::red, Qt::white);
        {
            QPainter painter(&down);
            painter.setPen(Qt::white);
            // Only the down glyph gets this single white point in its bottom-left corner.
            painter.drawPoint(0, h - 1);
        }
        QIcon icon;
        icon.addPixmap(up, QIcon::Normal, QIcon::Off);
        icon.addPixmap(down, QIcon::Normal, QIcon::On);
        // The caption is cleared so that only the icon shows.
        button->setText(QString());
        button->setIcon(icon);
        button->setIconSize(QSize(w, h));
        // Being checkable is what lets the On pixmap show while the button is down.
        if (!button->isCheckable()) button->setCheckable(true);
    }
}

}  // namespace vlt
