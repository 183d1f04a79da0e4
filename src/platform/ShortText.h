#pragma once
// A value shortened for a message: at most `characters` characters and "…", cut between two
// characters as a reader sees them (never inside a surrogate pair, nor between a letter and its
// accent); a text no longer than that as it stands.
#include <QString>
#include <QTextBoundaryFinder>

namespace vlt {

inline QString shortenedText(const QString& text, qsizetype characters) {
    if (text.size() <= characters) return text;
    QTextBoundaryFinder cut(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0, counted = 0;
    while (counted < characters) {
        const qsizetype next = cut.toNextBoundary();
        if (next < 0) return text;  // fewer characters than asked for
        at = next;
        ++counted;
    }
    if (at >= text.size()) return text;
    return text.left(at) + QStringLiteral("…");
}

// The same of UTF-8 bytes, read as UTF-8.
inline QString shortenedText(const QByteArray& utf8, qsizetype characters) {
    return shortenedText(QString::fromUtf8(utf8), characters);
}

}  // namespace vlt
