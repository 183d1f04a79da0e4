/*
 * Reads a Qt Linguist TS translation file into two lookups and serves them as an application
 * translator. read walks the XML and collects each message's context, source, comment and
 * translation. It stores them under a combined key and, for the first translation seen of a
 * source, under the source alone. translate tries the exact context and disambiguation first and
 * falls back to the source-only entry. install creates a translator owned by the application,
 * reads the file shippedFile names, and installs the translator only when that reading succeeds.
 */
#include "platform/GreekQtTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace vlt {

// The 0x1f separators keep the parts apart, so that context "ab" with source "c" and context "a"
// with source "bc" give different keys.
QString GreekQtTexts::key(QStringView context, QStringView source, QStringView disambiguation) {
    QString k;
    k.reserve(context.size() + source.size() + disambiguation.size() + 2);
    k += context;
    k += QChar(0x1f);
    k += source;
    k += QChar(0x1f);
    k += disambiguation;
    return k;
}

bool GreekQtTexts::read(QIODevice& ts) {
    QXmlStreamReader xml(&ts);
    QString context, source, comment, translation;
    bool inMessage = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            // A context's name stays in effect for every following message until the next context
            // name.
            if (name == u"name" && !inMessage) {
                context = xml.readElementText();
            } else if (name == u"message") {
                inMessage = true;
                source.clear();
                comment.clear();
                translation.clear();
            } else if (inMessage && name == u"source") {
                source = xml.readElementText();
            } else if (inMessage && name == u"comment") {
                comment = xml.readElementText();
            } else if (inMessage && name == u"translation") {
                // Text inside child elements is included, concatenated, rather than ending the
                // read with an error.
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"message") {
            inMessage = false;
            // Untranslated messages are skipped, so translate returns an empty string for them.
            if (source.isEmpty() || translation.isEmpty()) continue;
            m_byContext.insert(key(context, source, comment), translation);
            // The first translation of a source wins the source-only lookup.
            if (!m_bySource.contains(source)) m_bySource.insert(source, translation);
        }
    }
    // The read also counts as failed when no translated message was found at all.
    return !xml.hasError() && !m_byContext.isEmpty();
}

bool GreekQtTexts::read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && read(f);
}

// The plural count is ignored; the one stored translation is returned whatever the number.
QString GreekQtTexts::translate(const char* context, const char* sourceText, const char* disambiguation, int) const {
    if (!sourceText || !*sourceText) return {};
    const QString source = QString::fromUtf8(sourceText);
    const auto exact = m_byContext.constFind(key(QString::fromUtf8(context ? context : ""), source,
                                                 QString::fromUtf8(disambiguation ? disambiguation : "")));
    if (exact != m_byContext.constEnd()) return *exact;
    return m_bySource.value(source);
}

bool GreekQtTexts::install() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // The application, as parent, owns the translator once it is installed.
    auto* texts = new GreekQtTexts(app);
    if (!texts->read(shippedFile())) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

}  // namespace vlt
