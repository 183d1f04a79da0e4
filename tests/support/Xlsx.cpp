/*
 * Reads an .xlsx file into a map from part name to bytes, then reads sheet names, cell values and
 * font colours out of those parts with regular expressions. unzip finds the end record, walks the
 * central directory and, for each entry, jumps to its local header to find the data. It keeps
 * stored parts as they are and inflates deflated ones. The readers match the XML as it is written
 * on a single line, not by general XML parsing.
 */
#include "Xlsx.h"

#include <QFile>
#include <QRegularExpression>
#include <zlib.h>

namespace vlt::test {

namespace {

// Little-endian: the highest byte is read first and shifted down, so the bytes 0x34 0x12 read
// 0x1234.
quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uchar(b[at + i]);
    return v;
}

QString unescaped(QString s) {
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

XlsxParts unzip(const QString& path) {
    XlsxParts out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray z = f.readAll();
    // The last end-of-central-directory signature; an unreadable file, or one without it, gives an
    // empty map.
    const qsizetype eocd = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0) return out;
    // The end record holds the central directory's start at offset 16 and its entry count at
    // offset 10.
    qsizetype at = le(z, eocd + 16, 4);
    const int entries = int(le(z, eocd + 10, 2));
    for (int i = 0; i < entries; ++i) {
        // Central entry fields: method at 10, sizes at 20 and 24, name, extra and comment lengths
        // at 28, 30 and 32, local header offset at 42, name from 46.
        const int method = int(le(z, at + 10, 2));
        const quint32 csize = le(z, at + 20, 4), usize = le(z, at + 24, 4);
        const int n = int(le(z, at + 28, 2)), e = int(le(z, at + 30, 2)), c = int(le(z, at + 32, 2));
        const qsizetype local = le(z, at + 42, 4);
        const QString name = QString::fromUtf8(z.mid(at + 46, n));
        at += 46 + n + e + c;
        // Data starts after the 30-byte local header and that header's own name and extra fields,
        // whose lengths may differ from the central entry's.
        const qsizetype data = local + 30 + le(z, local + 26, 2) + le(z, local + 28, 2);
        if (method == 0) {
            out.insert(name, z.mid(data, csize));
            continue;
        }
        QByteArray plain(qsizetype(usize), '\0');
        z_stream s{};
        // Negative window bits read a raw deflate stream, with no zlib header, as zip stores it;
        // the output buffer holds exactly the uncompressed size.
        inflateInit2(&s, -MAX_WBITS);
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData() + data));
        s.avail_in = csize;
        s.next_out = reinterpret_cast<Bytef*>(plain.data());
        s.avail_out = usize;
        inflate(&s, Z_FINISH);
        inflateEnd(&s);
        out.insert(name, plain);
    }
    return out;
}

QStringList sheetNames(const XlsxParts& book) {
    QStringList names;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<sheet name=\"([^\"]*)\""))
                                             .globalMatch(QString::fromUtf8(book.value(QStringLiteral("xl/workbook.xml"))));
    while (it.hasNext()) names << unescaped(it.next().captured(1));
    return names;
}

QString sheetXml(const XlsxParts& book, int sheet) {
    // A sheet or part that is absent gives an empty text.
    return QString::fromUtf8(book.value(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
}

QString cell(const XlsxParts& book, int sheet, const QString& ref) {
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v>").arg(ref));
    const QRegularExpressionMatch m = re.match(sheetXml(book, sheet));
    if (!m.hasMatch()) return QStringLiteral("<none>");
    // With t="s" the value is an index into the shared strings; an index past their end gives an
    // empty text.
    if (!m.captured(1).contains(QStringLiteral("t=\"s\""))) return m.captured(2);
    const QString shared = QString::fromUtf8(book.value(QStringLiteral("xl/sharedStrings.xml")));
    QStringList strings;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>")).globalMatch(shared);
    while (it.hasNext()) strings << unescaped(it.next().captured(1));
    return strings.value(m.captured(2).toInt());
}

QString fontColour(const XlsxParts& book, int sheet, const QString& ref) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(ref)).match(sheetXml(book, sheet));
    // A cell without a style attribute uses style 0. The style's fontId then picks the font whose
    // rgb colour is returned, or an empty text when it has none.
    const int xf = m.hasMatch() ? m.captured(1).toInt() : 0;
    const QString styles = QString::fromUtf8(book.value(QStringLiteral("xl/styles.xml")));
    const auto section = [&](const QString& tag) {
        // The text from the section's opening tag up to its closing tag.
        const qsizetype from = styles.indexOf(QLatin1Char('<') + tag);
        return styles.mid(from, styles.indexOf(QStringLiteral("</") + tag, from) - from);
    };
    QStringList xfs, fonts;
    auto xi = QRegularExpression(QStringLiteral("<xf [^>]*fontId=\"(\\d+)\"")).globalMatch(section(QStringLiteral("cellXfs")));
    while (xi.hasNext()) xfs << xi.next().captured(1);
    auto fi = QRegularExpression(QStringLiteral("<font>(.*?)</font>")).globalMatch(section(QStringLiteral("fonts")));
    while (fi.hasNext()) fonts << fi.next().captured(1);
    const QString font = fonts.value(xfs.value(xf).toInt());
    const QRegularExpressionMatch c = QRegularExpression(QStringLiteral("<color rgb=\"([0-9A-F]+)\"")).match(font);
    return c.hasMatch() ? c.captured(1) : QString();
}

}  // namespace vlt::test
