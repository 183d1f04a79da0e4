// The forms' own face: loaded from the files the set-up installs and drawn as itself, whatever
// fonts the machine has (the tests run under each set of fonts), with the Greek letters the forms
// print; the faces the forms name map to it, a user's own choice stays.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/report/FormFont.h"

using namespace vlt;

TEST(FormFont, IsLoadedFromItsFilesAndDrawnAsItself) {
    for (const QString& file : report::formFontFiles())
        EXPECT_TRUE(QFileInfo::exists(QDir(report::formFontFolder()).filePath(file))) << file.toStdString();
    const QString family = report::formFontFamily();
    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
    for (const bool bold : {false, true})
        for (const bool italic : {false, true}) {
            QFont f(family);
            f.setPixelSize(12);
            f.setBold(bold);
            f.setItalic(italic);
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), family) << bold << italic;  // no substitute
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
            const QFontMetricsF fm(f);
            for (const QChar c : QStringLiteral("ΣτοιχείανόμιμουεκπροσώπουΆΈΉΊΌΎΏ€0123456789,."))
                EXPECT_TRUE(fm.inFontUcs4(c.unicode())) << QString(c).toStdString();
        }
}

TEST(FormFont, NamedFacesOfTheFormsBecomeItsOwn) {
    const QString own = report::formFontFamily();
    const struct {
        const char* named;
        QString drawn;
    } cases[] = {
        {"Arial", own},
        {"arial", own},
        {" Arial ", own},
        {"MS Sans Serif", own},
        {"", own},
        {"Courier New", QStringLiteral("Courier New")},
        {"DejaVu Sans", QStringLiteral("DejaVu Sans")},
        {"Arial Black", QStringLiteral("Arial Black")},
    };
    for (const auto& c : cases) EXPECT_EQ(report::formFamilyFor(QString::fromUtf8(c.named)), c.drawn) << c.named;
}
