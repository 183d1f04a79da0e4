// The results window shows a list file's lines unchanged under the caller's caption.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "core/TfiMSKKResults.h"

using namespace vlt;

TEST(MSKKResults, ShowsTheFileUnchangedUnderTheCallersCaption) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ProblemWithMSKK.txt"));
    // The text has leading and trailing spaces, an empty line and no final newline, so any
    // trimming or line rewriting breaks the byte comparison.
    const QByteArray text = QStringLiteral("Γραμμή 1\n  Γραμμή 2 με κενά  \n\nτέλος").toUtf8();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();

    TfiMSKKResults w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Αποτελέσματα Αλλαγής Μ.Σ.Κ.Κ."));
    w.setWindowTitle(QStringLiteral("Λάθη στο ηλεκτρονικό αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ"));
    ASSERT_TRUE(w.loadFromFile(path));
    EXPECT_EQ(w.mmMSKKResults->toPlainText().toUtf8(), text);
    EXPECT_TRUE(w.mmMSKKResults->isReadOnly());
    // A failed load returns false and leaves the editor empty rather than keeping the earlier
    // text.
    EXPECT_FALSE(w.loadFromFile(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(w.mmMSKKResults->toPlainText().isEmpty());
}
