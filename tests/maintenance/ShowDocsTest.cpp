// The scanned-document viewer: the company's folder of pictures, the picture shown, and its
// printout on one A4 page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/Session.h"
#include "maintenance/docs/TfiPrnDocs.h"
#include "maintenance/docs/TfiShowDocs.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::u8;

namespace {

// Each test gets a fresh data root and cleared dialog stubs. The current company's AFM is fixed,
// so the viewer's folder is <root>/Docs/094014201.
struct ShowDocs : ::testing::Test {
    test::DataRoot root;
    const QString afm = QStringLiteral("094014201");
    void SetUp() override {
        test::dialogs().reset();
        root.session().CurrentCompany.AFM = afm;
    }
    QString folder() const { return root.path() + QStringLiteral("/Docs/") + afm; }
    // Creates the company folder if needed and saves a solid dark blue JPEG of the given size
    // there. It returns the file's path. A failed save is reported but does not stop the test.
    QString picture(const QString& name, QSize size) {
        QDir().mkpath(folder());
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        const QString path = folder() + u'/' + name;
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
};

// The box of the dark pixels of the PDF's first page rendered at 96 dots an inch (one report
// pixel a dot); empty without pdftoppm.
QRect darkBoxOfPdf(const QString& pdf) {
    // When pdftoppm is not on the PATH, an empty rectangle is returned, and callers treat that as
    // "skip the pixel checks".
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess p;
    // With -singlefile, pdftoppm writes only the first page, as prefix.png without a page number.
    // At -r 96, one inch is 96 pixels.
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QImage page(prefix + QStringLiteral(".png"));
    EXPECT_FALSE(page.isNull());
    QRect box;
    // Uniting a 1x1 rectangle for every pixel darker than mid-grey gives their bounding box. A
    // blank page leaves the box null.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST_F(ShowDocs, WithoutTheCompanysFolderItSaysWhere) {
    TfiShowDocs w;
    EXPECT_EQ(w.objectName(), QStringLiteral("fiShowDocs"));
    EXPECT_EQ(w.windowTitle(), u8("Παρουσίαση Ηλεκτρονικών Εγγράφων"));
    EXPECT_EQ(w.btGetDocs->text(), u8("Ευρετήριο Εγγράφων"));
    EXPECT_EQ(w.btPrintDocs->text(), u8("Εκτύπωση"));
    EXPECT_EQ(w.Button1->text(), u8("Κλείσιμο"));
    const QString cwd = QDir::currentPath();
    w.btGetDocsClick();
    // The fixture never creates the folder, so the message names its full path.
    EXPECT_EQ(test::dialogs().messages,
              QStringList{u8("Δεν υπάρχουν αποθηκευμένα έγγραφα για την συγκεκριμένη εταιρεία στο directory : ") + folder()});
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(ShowDocs, AChosenPictureShowsAtItsSizeAndTheWorkingDirectoryStays) {
    const QString cwd = QDir::currentPath();
    TfiShowDocs w;
    // An empty folder: the dialog opens on it; cancelled, nothing happens.
    QDir().mkpath(folder());
    w.btGetDocsClick();
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_TRUE(w.picture().isNull());

    const QString scan = picture(QStringLiteral("scan1.jpg"), QSize(700, 1000));
    // The dialog may move the working directory to the picture's folder: it comes back.
    test::dialogs().files.enqueue(scan);
    // Starting from inside the folder shows that the method restores whatever directory was
    // current before, not some fixed one.
    QDir::setCurrent(folder());
    w.btGetDocsClick();
    EXPECT_EQ(QDir::currentPath(), folder());
    QDir::setCurrent(cwd);
    test::dialogs().files.enqueue(scan);
    w.btGetDocsClick();
    EXPECT_EQ(QDir::currentPath(), cwd);
    // Both the kept picture and the label take the picture's own pixel size, 700x1000.
    EXPECT_EQ(w.picture().size(), QSize(700, 1000));
    EXPECT_EQ(w.imgDoc->size(), QSize(700, 1000));
    EXPECT_EQ(test::dialogs().messages, QStringList{});

    // A file that is no picture: said, and the shown one stays.
    QFile bad(folder() + QStringLiteral("/bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    test::dialogs().files.enqueue(bad.fileName());
    w.btGetDocsClick();
    // Exactly one message appears, and the earlier picture is kept.
    EXPECT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_EQ(w.picture().size(), QSize(700, 1000));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(ShowDocs, PrintingGoesThroughThePrintDialogAndThePreview) {
    TfiShowDocs w;
    test::dialogs().files.enqueue(picture(QStringLiteral("scan.jpg"), QSize(300, 400)));
    w.btGetDocsClick();
    bool previewed = false;
    // Handlers are used in order: the first accepts the print dialog, and the second sees the next
    // modal, records whether it is the preview, and rejects it.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    test::dialogs().modals.enqueue([&](QDialog& d) {
        previewed = qobject_cast<QPrintPreviewDialog*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    w.btPrintDocsClick();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    // Cancelled print dialog: no preview.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btPrintDocsClick();
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
}

TEST(PrnDocs, APictureFitsIntoItsAreaKeepingItsProportions) {
    struct Case {
        QSize picture;
        QSizeF drawn;
    };
    // The cases imply a 740x1050 area. 741x500 scales by 740/741 to about 740x499.3, 600x1051
    // scales by 1050/1051 to about 599.4x1050, and 1480x1050 halves to 740x525. Pictures that fit
    // keep their size.
    const QList<Case> cases = {
        {QSize(700, 1000), QSizeF(700, 1000)},
        {QSize(740, 1050), QSizeF(740, 1050)},
        {QSize(741, 500), QSizeF(740, 500.0 * 740 / 741)},
        {QSize(600, 1051), QSizeF(600.0 * 1050 / 1051, 1050)},
        {QSize(1480, 1050), QSizeF(740, 525)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        const QSizeF drawn = TfiPrnDocs::drawnSize(c.picture);
        EXPECT_NEAR(drawn.width(), c.drawn.width(), 1e-9);
        EXPECT_NEAR(drawn.height(), c.drawn.height(), 1e-9);

        // A black picture makes the dark box of the rendered page equal the drawn area.
        QImage img(c.picture, QImage::Format_RGB32);
        img.fill(Qt::black);
        const QString pdf = dir.filePath(QStringLiteral("doc%1x%2.pdf").arg(c.picture.width()).arg(c.picture.height()));
        ASSERT_TRUE(TfiPrnDocs(img).writePdf(pdf));
        const QRect box = darkBoxOfPdf(pdf);
        if (box.isNull()) continue;  // no pdftoppm on this machine
        // Sizes are compared within 2 pixels, because a report pixel is one dot at 96 dpi. The
        // margins are 7 mm ≈ 26.5 px from the left and 9 mm ≈ 34.0 px from the top.
        EXPECT_NEAR(box.width(), c.drawn.width(), 2);
        EXPECT_NEAR(box.height(), c.drawn.height(), 2);
        EXPECT_NEAR(box.left(), 7 / 25.4 * 96, 2);  // the left margin
        EXPECT_NEAR(box.top(), 9 / 25.4 * 96, 2);   // the top margin
    }
    // Without a picture the page is empty.
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    // A null image still gives a written PDF, with no dark pixels on its page.
    ASSERT_TRUE(TfiPrnDocs(QImage()).writePdf(empty));
    EXPECT_TRUE(darkBoxOfPdf(empty).isNull());
}
