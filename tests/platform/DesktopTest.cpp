#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/AppIcon.h"
#include "platform/DesktopFit.h"
#include "platform/FitWidth.h"
#include "platform/GreekQtTexts.h"

using namespace vlt;

namespace {

// ---- The wheel -------------------------------------------------------------------------------------

// A tall window in a scroll area, with a drop-down and a date spin box half way down.
struct ScrolledForm {
    QScrollArea area;
    QWidget* page = new QWidget;
    QComboBox* combo = new QComboBox(page);
    QDateEdit* date = new QDateEdit(page);
    QComboBox* other = new QComboBox(page);

    ScrolledForm() {
        combo->addItems({QStringLiteral("--- Επιλέξτε"), QStringLiteral("9. Χωρίς ΦΠΑ - άρθρο 25")});
        other->addItems({QStringLiteral("α"), QStringLiteral("β")});
        auto* l = new QVBoxLayout(page);
        l->addSpacing(600);
        l->addWidget(combo);
        l->addWidget(date);
        l->addWidget(other);
        l->addSpacing(600);
        area.setWidget(page);
        area.resize(300, 300);
        area.show();
        QApplication::setActiveWindow(&area);
        QApplication::processEvents();
    }

    // Turns the wheel one notch down over w; true when w took it. (An event of the desktop that w
    // leaves goes on to the parents, up to the scroll area; an event sent here stays with w.)
    static bool wheel(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
};

struct Filter {
    Filter() { DesktopFit::install(*qApp); }
    ~Filter() { delete qApp->findChild<DesktopFit*>(QString(), Qt::FindDirectChildrenOnly); }
};

TEST(DesktopFit, TheWheelOverAnUnfocusedDropDownScrollsTheWindowAndChangesNothing) {
    Filter filter;
    ScrolledForm f;
    EXPECT_EQ(f.combo->focusPolicy(), Qt::StrongFocus);  // the wheel gives it no focus
    EXPECT_EQ(f.date->focusPolicy(), Qt::StrongFocus);
    const QDate day = f.date->date();
    f.other->setFocus();
    ASSERT_FALSE(f.combo->hasFocus());
    EXPECT_FALSE(ScrolledForm::wheel(f.combo));  // left to the window
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_FALSE(ScrolledForm::wheel(f.date));
    EXPECT_EQ(f.date->date(), day);
    // The scroll area scrolls on the wheel its children leave.
    const int top = f.area.verticalScrollBar()->value();
    ScrolledForm::wheel(f.area.viewport());
    EXPECT_GT(f.area.verticalScrollBar()->value(), top);

    // With the focus the drop-down takes the wheel as before.
    f.combo->setFocus();
    ASSERT_TRUE(f.combo->hasFocus());
    ScrolledForm::wheel(f.combo);
    EXPECT_EQ(f.combo->currentIndex(), 1);
}

TEST(DesktopFit, AWindowIsNeverNarrowerThanItsTitleNorAFixedLabelThanItsText) {
    Filter filter;
    QDialog d;
    d.setWindowTitle(QStringLiteral("Δημιουργία Κατηγορίας Δευτεροβάθμιων Λογαριασμών"));
    auto* label = new QLabel(QStringLiteral("Κωδικός Λογαριασμού Εσόδων"), &d);
    label->setFixedWidth(30);
    d.resize(120, 80);
    d.show();
    EXPECT_GE(d.width(), fit::titleWidth(d));
    EXPECT_GE(d.minimumWidth(), fit::titleWidth(d));
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
}

// ---- Qt's own texts in Greek ---------------------------------------------------------------------

// Every text a person can read in a window (titles, labels, buttons, group boxes, tabs, list
// entries, tool tips of actions left aside) holding a word of Latin letters that is no unit or
// name of a format.
QStringList englishTexts(QWidget& w) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList allowed = {QStringLiteral("PDF"), QStringLiteral("mm"), QStringLiteral("in"),
                                        QStringLiteral("pt"), QStringLiteral("DD"), QStringLiteral("CC"),
                                        QStringLiteral("Unicode"), QStringLiteral("Veltrano")};
    QStringList texts{w.windowTitle()};
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w)) texts << l->text();
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&w)) texts << b->text();
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) texts << g->title();
    for (QTabWidget* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) texts << t->tabText(i);
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->isVisibleTo(&w) && c->objectName() != QStringLiteral("printers"))  // printer names are the system's
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    QStringList english;
    for (const QString& t : texts) {
        auto it = word.globalMatch(QString(t).remove(u'&'));
        while (it.hasNext()) {
            const QString m = it.next().captured();
            if (!allowed.contains(m)) {
                english << t;
                break;
            }
        }
    }
    return english;
}

struct Greek {
    GreekQtTexts* texts = new GreekQtTexts(qApp);
    Greek() {
        EXPECT_TRUE(texts->read(GreekQtTexts::shippedFile()));
        QCoreApplication::installTranslator(texts);
    }
    ~Greek() {
        QCoreApplication::removeTranslator(texts);
        delete texts;
    }
};

TEST(GreekQtTexts, TheShippedFileTranslatesByContextThenBySource) {
    Greek greek;
    EXPECT_GT(greek.texts->count(), 200);
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "&Options >>"), QStringLiteral("&Επιλογές >>"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Εντάξει"));
    // The same source in two contexts: each its own; an unknown context: the first.
    EXPECT_EQ(QCoreApplication::translate("QPageSetupWidget", "Portrait"), QStringLiteral("Κατακόρυφος"));
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Portrait"), QStringLiteral("Κατακόρυφος προσανατολισμός"));
    EXPECT_EQ(QCoreApplication::translate("QUnixPrintWidget", "Print to File (PDF)"), QStringLiteral("Εκτύπωση σε αρχείο (PDF)"));
    EXPECT_EQ(QCoreApplication::translate("QCupsJobWidget", "None", "CUPS Banner page"), QStringLiteral("Καμία"));
    // A text it does not hold stays as it is; so does Qt's layout direction.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Something else"), QStringLiteral("Something else"));
    EXPECT_EQ(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("QT_LAYOUT_DIRECTION"));
}

TEST(GreekQtTexts, ThePrintDialogsAndMessageBoxesShowNoEnglishWord) {
    Greek greek;
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog d(&printer);
        d.setOption(QAbstractPrintDialog::PrintPageRange, true);
        d.setMinMax(1, 20);
        d.show();
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())  // "Options >>" shows the rest
            if (b->text().contains(QStringLiteral(">>"))) b->click();
        EXPECT_EQ(englishTexts(d), QStringList());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Εκτύπωση"));
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer);
        preview.show();
        QStringList english;
        for (QAction* a : preview.findChildren<QAction*>())
            if (a->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) english << a->text();
        EXPECT_EQ(english, QStringList());
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Προεπισκόπηση Εκτύπωσης"));
        // The print dialog the preview opens is Qt's own, with the same texts.
        QPrintDialog fromPreview(&printer, &preview);
        fromPreview.show();
        EXPECT_EQ(englishTexts(fromPreview), QStringList());
    }
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Veltrano ΚΟΡΑΠΙ"), QStringLiteral("Να αποθηκευτεί;"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No | QMessageBox::Close);
        box.show();
        EXPECT_EQ(englishTexts(box), QStringList());
    }
}

TEST(AppIcon, TheProgramHasAnIconOfItsOwnAtEverySize) {
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 64}) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.width(), size);
        EXPECT_NE(image.pixelColor(size / 2, size / 8), QColor(Qt::transparent)) << size;  // painted, not empty
    }
}

}  // namespace
