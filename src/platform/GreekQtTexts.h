#pragma once
// Greek for the texts of Qt's own windows (the print dialog and its properties, the print
// preview, the standard buttons, the file dialog, the edit menus): Debian's Qt ships no Greek
// translation of them. The texts are the program's own translation file, a Qt Linguist .ts file
// built into the program (":/translations/qt_el.ts"), read at start by a translator of ours, so
// no tool is needed at build time.
//
// A text is looked up by its context and source, then by its source alone, so that a text Qt
// moved to another class keeps its Greek.
#include <QHash>
#include <QString>
#include <QTranslator>

class QIODevice;

namespace vlt {

class GreekQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Reads the messages of a .ts file (finished or not; empty translations are skipped).
    // False when it holds none or is no .ts file.
    bool read(QIODevice& ts);
    bool read(const QString& path);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_bySource.isEmpty(); }
    int count() const { return int(m_byContext.size()); }

    // The built-in file.
    static QString shippedFile() { return QStringLiteral(":/translations/qt_el.ts"); }
    // Reads the built-in file into a translator of the application and installs it; true when
    // it was read.
    static bool install();

private:
    static QString key(QStringView context, QStringView source, QStringView disambiguation);
    QHash<QString, QString> m_byContext;
    QHash<QString, QString> m_bySource;
};

}  // namespace vlt
