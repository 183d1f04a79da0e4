// The shipped tax offices and country codes: a fresh data root holds every row of the files, and
// the files themselves keep to the columns' limits and to the codes the tax authority accepts.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;

struct ShippedList {
    const char* file;
    const char* table;
    const char* codeColumn;
    const char* textColumn;
    int codeWidth;
    int textWidth;
};

const ShippedList kLists[] = {
    {"DOYS.tsv", "DOYS", "Code", "Name", 10, 60},
    {"CtryCode.tsv", "CtryCode", "Code", "Descr", 5, 20},
};

// The file's data lines as (code, text) pairs, after checking its header.
QList<QPair<QString, QString>> readShipped(const ShippedList& l) {
    QFile f(QStringLiteral(":/data/") + QString::fromLatin1(l.file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << l.file;
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty()) << l.file;
    if (lines.isEmpty()) return {};
    EXPECT_EQ(lines.takeFirst(), QString::fromLatin1(l.codeColumn) + u'\t' + QString::fromLatin1(l.textColumn));
    QList<QPair<QString, QString>> rows;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        EXPECT_EQ(fields.size(), 2) << l.file << ": " << str(line);
        if (fields.size() == 2) rows.append({fields[0], fields[1]});
    }
    return rows;
}

// Upper case as the tax authority writes it: no small letter and no accented or diaeresis capital.
bool plainCapitals(const QString& s) {
    static const QString accented = QStringLiteral("ΆΈΉΊΌΎΏΪΫ");
    for (QChar c : s)
        if (c.isLower() || accented.contains(c)) return false;
    return true;
}

// Every line reaches its table whole; codes and texts are unique, trimmed, within the columns'
// widths and in plain capitals.
TEST(ShippedLists, FreshDataRootHoldsEveryLine) {
    test::DataRoot root;
    for (const ShippedList& l : kLists) {
        SCOPED_TRACE(l.file);
        const auto rows = readShipped(l);
        ASSERT_FALSE(rows.isEmpty());
        QHash<QString, QString> stored;
        root.db().forEach(QStringLiteral("SELECT %1, %2 FROM %3")
                              .arg(QString::fromLatin1(l.codeColumn), QString::fromLatin1(l.textColumn),
                                   QString::fromLatin1(l.table)),
                          {}, [&](const Row& r) {
                              stored.insert(r.text(0), r.text(1));
                              return true;
                          });
        EXPECT_EQ(stored.size(), rows.size());
        QSet<QString> codes, texts;
        for (const auto& [code, text] : rows) {
            SCOPED_TRACE(str(code + u' ' + text));
            EXPECT_FALSE(codes.contains(code));
            EXPECT_FALSE(texts.contains(text));
            codes.insert(code);
            texts.insert(text);
            EXPECT_FALSE(code.isEmpty());
            EXPECT_EQ(code, code.trimmed());
            EXPECT_EQ(text, text.trimmed());
            EXPECT_LE(code.size(), l.codeWidth);
            EXPECT_LE(text.size(), l.textWidth);
            EXPECT_TRUE(plainCapitals(text));
            EXPECT_EQ(stored.value(code), text);
        }
    }
}

TEST(ShippedLists, KnownRows) {
    struct Case {
        const char* sql;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT Name FROM DOYS WHERE Code = ?", "1101", "Α' ΑΘΗΝΩΝ"},
        {"SELECT Name FROM DOYS WHERE Code = ?", "1159", "ΦΑΕ ΑΘΗΝΩΝ"},
        {"SELECT Name FROM DOYS WHERE Code = ?", "4214", "Δ' ΘΕΣΣΑΛΟΝΙΚΗΣ"},
        {"SELECT Name FROM DOYS WHERE Code = ?", "8110", "ΗΡΑΚΛΕΙΟΥ"},
        {"SELECT Name FROM DOYS WHERE Code = ?", "1145", "ΗΡΑΚΛΕΙΟΥ ΑΤΤΙΚΗΣ"},
        {"SELECT Descr FROM CtryCode WHERE Code = ?", "EL", "ΕΛΛΑΔΑ"},
        {"SELECT Descr FROM CtryCode WHERE Code = ?", "DE", "ΓΕΡΜΑΝΙΑ"},
        {"SELECT Descr FROM CtryCode WHERE Code = ?", "GB", "ΗΝΩΜΕΝΟ ΒΑΣΙΛΕΙΟ"},
        {"SELECT Descr FROM CtryCode WHERE Code = ?", "CY", "ΚΥΠΡΟΣ"},
        {"SELECT Descr FROM CtryCode WHERE Code = ?", "MK", "ΒΟΡΕΙΑ ΜΑΚΕΔΟΝΙΑ"},
    };
    test::DataRoot root;
    for (const Case& c : cases)
        EXPECT_EQ(root.db().scalar(QString::fromLatin1(c.sql), {QString::fromLatin1(c.code)}).toString(),
                  QString::fromUtf8(c.expected))
            << c.code;
    // Greece is listed once, under the code of the EU VAT and Intrastat systems.
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT count(*) FROM CtryCode WHERE Code = 'GR'")).toInt(), 0);
}

// Every member state of the EU, EEA/EFTA states and the United Kingdom, for Intrastat and VIES.
TEST(ShippedLists, EuropeanCountriesAreAllThere) {
    const char* const codes[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "HR", "HU",
                                 "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK",
                                 "IS", "LI", "NO", "CH", "GB"};
    test::DataRoot root;
    for (const char* code : codes)
        EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT count(*) FROM CtryCode WHERE Code = ?"),
                                   {QString::fromLatin1(code)})
                      .toInt(),
                  1)
            << code;
}

// A country the user deleted stays deleted when the data module is opened again: the step that
// ships the rows runs once per database.
TEST(ShippedLists, SeedRunsOnce) {
    test::DataRoot root;
    root.db().exec(QStringLiteral("DELETE FROM CtryCode WHERE Code = 'DE'"));
    root.db().exec(QStringLiteral("UPDATE DOYS SET Name = 'X' WHERE Code = '1101'"));
    root.dm().open(root.path(), root.workFolder());
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT count(*) FROM CtryCode WHERE Code = 'DE'")).toInt(), 0);
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT Name FROM DOYS WHERE Code = '1101'")).toString(),
              QStringLiteral("X"));
}

// The values of the simple type `name` in the schema file.
QStringList enumeration(const QString& xsd, const QString& name) {
    QFile f(xsd);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QStringList values;
    bool inside = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("simpleType"))
            inside = xml.attributes().value(QLatin1String("name")) == name;
        else if (inside && xml.isStartElement() && xml.name() == QLatin1String("enumeration"))
            values.append(xml.attributes().value(QLatin1String("value")).toString());
        else if (xml.isEndElement() && xml.name() == QLatin1String("simpleType"))
            inside = false;
    }
    return values;
}

// Every country code but Greece's "EL" is one the myDATA invoice schema accepts.
TEST(ShippedLists, CountryCodesAreMyDataCountries) {
    const QString xsd = test::sharedReference() + QStringLiteral("/mydata-xsd/InvoicesDoc-v1.0.8.xsd");
    if (!QFileInfo::exists(xsd)) GTEST_SKIP() << "no schema at " << str(xsd);
    const QStringList allowed = enumeration(xsd, QStringLiteral("CountryType"));
    ASSERT_GT(allowed.size(), 200);
    for (const auto& [code, descr] : readShipped(kLists[1])) {
        if (code == QStringLiteral("EL")) continue;
        EXPECT_TRUE(allowed.contains(code)) << str(code + u' ' + descr);
    }
}

}  // namespace
