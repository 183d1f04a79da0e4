#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/AppIcon.h"
#include "platform/DesktopFit.h"
#include "platform/FitWidth.h"
#include "platform/GreekQtTexts.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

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

    // Turns the wheel one notch down over w as a test sends it (to w alone); true when w took it.
    static bool wheel(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    int scrolled() const { return area.verticalScrollBar()->value(); }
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

    // As the desktop turns it: the window scrolls under the pointer, and the values stay.
    for (QWidget* over : {static_cast<QWidget*>(f.combo), static_cast<QWidget*>(f.date)}) {
        f.area.ensureWidgetVisible(over);
        const int top = f.scrolled();
        ASSERT_LT(top, f.area.verticalScrollBar()->maximum());
        EXPECT_TRUE(test::turnWheel(over, -1));
        EXPECT_GT(f.scrolled(), top) << over->metaObject()->className();
    }
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_EQ(f.date->date(), day);

    // With the focus the drop-down takes the wheel as before, and the window stays.
    f.area.ensureWidgetVisible(f.combo);
    f.combo->setFocus();
    ASSERT_TRUE(f.combo->hasFocus());
    const int top = f.scrolled();
    EXPECT_TRUE(test::turnWheel(f.combo, -1));
    EXPECT_EQ(f.combo->currentIndex(), 1);
    EXPECT_EQ(f.scrolled(), top);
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

// A drop-down of a branch of 100 characters, filled before or after its window shows, leaves the
// window as narrow as without it, lists the entry whole and carries it as a tool tip; a masked
// date edit shows its whole date; a picker's list grows to its column within the screen, and a
// column wider still scrolls to its end.
TEST(DesktopFit, LongEntriesNeverWidenTheirWindowAndShowWholeInTheirLists) {
    Filter filter;
    const QString branch = QStringLiteral("ΥΠΟΚΑΤΑΣΤΗΜΑ ΒΙΟΜΗΧΑΝΙΚΗΣ ΠΕΡΙΟΧΗΣ ΣΙΝΔΟΥ ΘΕΣΣΑΛΟΝΙΚΗΣ ΥΠΟΚΑΤΑΣΤΗΜΑ ΒΙΟΜΗΧΑΝΙΚΗΣ ΠΕΡΙΟΧ");
    for (const bool later : {false, true}) {
        QDialog d;
        auto* layout = new QHBoxLayout(&d);
        auto* combo = new QComboBox(&d);
        combo->addItem(QStringLiteral("Έδρα"));
        if (!later) combo->addItem(branch);
        auto* date = new QLineEdit(&d);
        date->setInputMask(QStringLiteral("99/99/2\\099;_"));
        date->setText(QStringLiteral("31122024"));
        date->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // only its minimum holds it
        layout->addWidget(combo, 1);
        layout->addWidget(date);
        d.show();
        QApplication::processEvents();
        if (later) combo->addItem(branch);
        QApplication::processEvents();
        // Room for about 40 of the entry's 100 characters.
        fit::WidestText whole;
        whole.add(branch);
        EXPECT_LT(combo->sizeHint().width(), fit::fieldWidth(*combo, whole) * 6 / 10) << later;
        EXPECT_LT(d.width(), combo->fontMetrics().horizontalAdvance(branch)) << later;
        EXPECT_GE(combo->view()->minimumWidth(),
                  std::min(combo->view()->fontMetrics().horizontalAdvance(branch), combo->screen()->availableGeometry().width()))
            << later;
        combo->showPopup();
        QApplication::processEvents();
        EXPECT_GE(combo->view()->window()->width(), combo->view()->minimumWidth()) << later;
        combo->hidePopup();
        EXPECT_EQ(combo->itemData(1, Qt::ToolTipRole).toString(), branch) << later;
        EXPECT_EQ(combo->itemData(0, Qt::ToolTipRole).toString(), QString()) << later;
        EXPECT_EQ(combo->toolTip(), QString()) << later;
        combo->setCurrentIndex(1);
        EXPECT_EQ(combo->toolTip(), branch) << later;  // the closed drop-down's entry whole
        combo->setCurrentIndex(0);
        EXPECT_EQ(combo->toolTip(), QString()) << later;
        EXPECT_GE(date->width(), date->fontMetrics().horizontalAdvance(date->displayText()) + 4) << later;
    }
    // A list of one column wider than the picker.
    QDialog picker;
    picker.resize(300, 200);
    auto* layout = new QVBoxLayout(&picker);
    auto* grid = new QTableWidget(1, 1, &picker);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setItem(0, 0, new QTableWidgetItem(branch));
    grid->resizeColumnsToContents();
    layout->addWidget(grid);
    picker.show();
    QApplication::processEvents();
    EXPECT_GT(picker.width(), 300);
    EXPECT_LE(picker.width(), picker.screen()->availableGeometry().width());
    EXPECT_GE(grid->viewport()->width() + grid->horizontalScrollBar()->maximum(), grid->columnWidth(0));
}

TEST(DesktopFit, AWindowWidenedToItsTitleKeepsNoEmptyStripAtTheBottom) {
    Filter filter;
    QDialog d;
    d.setWindowTitle(QStringLiteral("Δημιουργία Κατηγορίας Δευτεροβάθμιων Λογαριασμών Εσόδων και Εξόδων της Επιχείρησης"));
    auto* layout = new QVBoxLayout(&d);
    auto* label = new QLabel(QStringLiteral("Ο κωδικός της κατηγορίας πρέπει να έχει δύο ψηφία και να μην υπάρχει ήδη "
                                            "στον ίδιο πρωτοβάθμιο λογαριασμό του σχεδίου λογαριασμών."), &d);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* button = new QPushButton(QStringLiteral("Εντάξει"), &d);
    layout->addWidget(button);
    d.show();
    QApplication::processEvents();
    EXPECT_GE(d.width(), fit::titleWidth(d));
    // The text takes fewer lines at the new width: the window is as high as its contents, the
    // text starts at the top margin and the button ends at the bottom one.
    EXPECT_EQ(d.height(), layout->totalHeightForWidth(d.width()));
    EXPECT_EQ(label->geometry().top(), layout->contentsMargins().top());
    EXPECT_EQ(d.height() - (button->geometry().bottom() + 1), layout->contentsMargins().bottom());
}

TEST(FitWidth, AColumnOfFieldsWidensToTheTextsItsFieldsShowAndNoFurther) {
    const QString longText = QStringLiteral("ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΜΑΤΩΝ ΕΣΩΤΕΡΙΚΟΥ ΑΠΟ ΥΠΟΚΕΙΜΕΝΟΥΣ ΣΕ ΦΠΑ ( με ΦΠΑ 24% )");
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit1 = new QLineEdit(QStringLiteral("70.00"), &form);
    auto* edit2 = new QLineEdit(longText, &form);
    auto* label = new QLabel(longText, &form);
    label->setFrameShape(QFrame::Panel);
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("α"), longText});
    for (QWidget* w : {static_cast<QWidget*>(edit1), static_cast<QWidget*>(edit2), static_cast<QWidget*>(label),
                       static_cast<QWidget*>(combo)})
        layout->addWidget(w);
    auto* head = new QLabel(QStringLiteral("Περιγραφή"), &form);
    form.show();
    const int advance = form.fontMetrics().horizontalAdvance(longText);
    ASSERT_GT(advance, 100);

    // Line edits: both get the width of the longer text, the head as much and the extra.
    const int w = fit::fitFieldColumn({edit1, edit2}, 100, {}, head, 26);
    EXPECT_EQ(edit1->width(), w);
    EXPECT_EQ(edit2->width(), w);
    EXPECT_EQ(head->width(), w + 26);
    const int frame = edit2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit2);
    EXPECT_GE(w - 2 * frame - 4, advance);
    // Short texts leave the given width; a sample of the format counts as a text.
    EXPECT_EQ(fit::fitFieldColumn({edit1}, 100), 100);
    EXPECT_GE(fit::fitFieldColumn({edit1}, 100, {longText}), advance);
    EXPECT_EQ(fit::fitFieldColumn({edit1}, 0, {longText}), 0);  // a hidden column stays hidden

    // A framed label and a drop-down (every entry counts, not only the chosen one).
    fit::fitFieldColumn({label}, 50);
    EXPECT_GE(label->contentsRect().width(), advance);
    fit::fitFieldColumn({combo}, 50);
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = combo->rect();
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    EXPECT_GE(text.width(), advance);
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

// Qt sizes its file dialog's columns to English samples: the Greek "Ημερομηνία αλλαγής" was cut.
TEST(DesktopFit, TheFileDialogsColumnsShowTheirWholeGreekCaptions) {
    Greek greek;
    Filter filter;
    QFileDialog d(nullptr, QStringLiteral("Άνοιγμα"), QDir::tempPath());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    QHeaderView* header = tree->header();
    const QFontMetrics fm(header->font());
    QStringList captions;
    for (int i = 0; i < header->count(); ++i) {
        const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
        captions << caption;
        EXPECT_GT(header->sectionSize(i), fm.horizontalAdvance(caption)) << caption.toStdString();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Όνομα"), QStringLiteral("Μέγεθος"), QStringLiteral("Τύπος"),
                                     QStringLiteral("Ημερομηνία αλλαγής")}));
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

// ---- The focus after a modal window and the files handed to the desktop ----------------------------

namespace {

// A shown, active window with two edits, the second one holding the focus.
struct Underneath {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    Underneath() {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(first);
        l->addWidget(second);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        EXPECT_TRUE(second->hasFocus());
    }
};

// The modal window really shows and takes the activation and the focus, as it does for a user.
void showModalAnswer(QDialog& d, const std::function<void()>& meanwhile = {}) {
    auto* edit = new QLineEdit(&d);
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    edit->setFocus();
    if (meanwhile) meanwhile();
    d.hide();
}

}  // namespace

TEST(ModalFocus, TheWindowUnderneathHasTheFocusBackOnceTheModalWindowCloses) {
    struct Case {
        const char* name;
        bool focusedGoes;  // the modal window's work removes the widget that had the focus
    };
    for (const Case c : {Case{"the widget that had it", false}, Case{"a widget gone meanwhile", true}}) {
        SCOPED_TRACE(c.name);
        Underneath u;
        QDialog modal(&u.window);
        test::dialogs().modals.enqueue([&](QDialog& d) {
            showModalAnswer(d, [&] {
                if (c.focusedGoes) delete u.second;
            });
            return int(QDialog::Accepted);
        });
        Dialogs::execModal(modal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &u.window; }, 2000));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), &u.window);
        if (!c.focusedGoes) {
            EXPECT_EQ(QApplication::focusWidget(), u.second);
        }
    }
}

TEST(Shell, AWrittenFileNoProgramOpensIsSaidWithItsPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F2.pdf"));
    test::openedUrls().clear();
    EXPECT_TRUE(shell::openWritten(path));
    EXPECT_EQ(test::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    shell::setOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(shell::openWritten(path));
    shell::setOpener([](const QUrl& url) {
        test::openedUrls().append(url);
        return true;
    });
    ASSERT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_EQ(test::dialogs().messages[0], shell::noOpenerMessage(path));
    EXPECT_TRUE(test::dialogs().messages[0].contains(path));
}
