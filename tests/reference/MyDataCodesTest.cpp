/*
 * Checks the fixed code tables in MyDataCodes: the 58 invoice types with their readiness rows,
 * four classification tables, four special-tax tables and the VAT category mapping. kCodeTables
 * and kTaxTables drive the loops over the tables with their expected sizes, and allTexts collects
 * every description, labelled by its source, for the spelling and blank checks. When a shared
 * reference folder is present, SchemaTypes reads the published schema files, following includes
 * and imports, and the fixture checks that the codes and ids fall within the schema's enumerations
 * and bounds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <string>

#include "platform/GreekFormat.h"
#include "reference/mydata/MyDataCodes.h"
#include "support/TestSupport.h"

using namespace vlt::mydata;

namespace {

using vlt::test::str;
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Table name for trace output, the accessor returning the table, and the row count the table must
// have.
struct NamedCodeTable {
    const char* name;
    const QList<MyDataCodeRow>& (*table)();
    int size;
};

const NamedCodeTable kCodeTables[] = {
    {"income categories", &MyDataIncomeCategories, 11},
    {"expense categories", &MyDataExpenseCategories, 15},
    {"income types", &MyDataIncomeTypes, 34},
    {"expense types", &MyDataExpenseTypes, 86},
};

// kind is the number MyDataTaxCategoriesOfKind takes; the first test ties each kind to its table
// by pointer.
struct NamedTaxTable {
    int kind;
    const QList<MyDataTaxCategoryRow>& (*table)();
    int size;
    const char* schemaType;  // the simple type of the invoice schema that bounds the row ids
};

const NamedTaxTable kTaxTables[] = {
    {1, &MyDataWithheldTaxCategories, 17, "WithheldType"},
    {2, &MyDataFeesCategories, 12, "FeesType"},
    {3, &MyDataOtherTaxesCategories, 18, "OtherTaxesType"},
    {4, &MyDataStampDutyCategories, 4, "StampDutyType"},
};

// Every text of every table, with where it comes from.
QList<QPair<QString, QString>> allTexts() {
    // Labels name the row, e.g. "tax kind 3 row 12", so a failing text check points to its source.
    QList<QPair<QString, QString>> texts;
    for (const MyDataInvoiceTypeRow& r : MyDataInvoiceTypes())
        texts.append({QStringLiteral("invoice type %1").arg(r.Nr), r.Descr});
    for (const NamedCodeTable& t : kCodeTables)
        for (const MyDataCodeRow& r : t.table())
            texts.append({QString::fromLatin1(t.name) + QLatin1Char(' ') + r.Code, r.Descr});
    for (const NamedTaxTable& t : kTaxTables)
        for (const MyDataTaxCategoryRow& r : t.table())
            texts.append({QStringLiteral("tax kind %1 row %2").arg(t.kind).arg(r.Id), r.Descr});
    return texts;
}

// ---------------------------------------------------------------------------------------------
// Document types

TEST(MyDataInvoiceTypes, FiftyEightNumberedRowsWhoseCodeIsMajorDotMinor) {
    // Nr is the 1-based position and Code is Major.Minor, e.g. row 20 is "11.1"; an equal set size
    // at the end proves the codes are unique.
    const QList<MyDataInvoiceTypeRow>& rows = MyDataInvoiceTypes();
    ASSERT_EQ(rows.size(), 58);
    QSet<QString> codes;
    for (int i = 0; i < rows.size(); ++i) {
        const MyDataInvoiceTypeRow& r = rows[i];
        SCOPED_TRACE(str(r.Code));
        EXPECT_EQ(r.Nr, i + 1);
        EXPECT_EQ(r.Code, QStringLiteral("%1.%2").arg(r.Major).arg(r.Minor));
        EXPECT_LE(r.Code.size(), 10);
        EXPECT_FALSE(r.Descr.isEmpty());
        EXPECT_LE(r.Descr.size(), 100);
        codes.insert(r.Code);
        // Rows 46 on are the readiness codes; the groups follow the published families.
        const bool readiness = r.Nr >= 46;
        EXPECT_EQ(r.Major == 99, readiness);
        // Group starts at 1 and the later ifs overwrite it, so Major 11 or 13 gives 2, 17 gives 3
        // and 99 gives 99.
        int group = 1;
        if (r.Major == 11 || r.Major == 13) group = 2;
        if (r.Major == 17) group = 3;
        if (r.Major == 99) group = 99;
        EXPECT_EQ(r.Group, group);
    }
    EXPECT_EQ(codes.size(), rows.size());
}

TEST(MyDataInvoiceTypes, NamedRows) {
    struct Case {
        int nr;
        const char* code;
        const char* descr;
    };
    const Case cases[] = {
        {1, "1.1", "Τιμολόγιο Πώλησης"},
        {20, "11.1", "ΑΛΠ"},
        {36, "14.30", "Παραστατικά Οντότητας ως Αναγράφονται από την ίδια (Δυναμικό)"},
        {45, "17.6", "Λοιπές Εγγραφές Τακτοποίησης Εξόδων - Φορολογική Βάση"},
        {46, "99.1", "Χωρις υποχρέωση αποστολής"},
        {58, "99.13", "Το παραστατικό δεν έχει σημανθεί για αποστολή στο myData"},
    };
    for (const Case& c : cases) {
        const MyDataInvoiceTypeRow r = MyDataInvoiceType(c.nr);
        EXPECT_EQ(r.Nr, c.nr);
        EXPECT_EQ(str(r.Code), c.code);
        EXPECT_EQ(str(r.Descr), c.descr);
    }
}

TEST(MyDataInvoiceTypes, LookupsOutsideTheTableGiveTheEmptyRow) {
    // Any Nr outside 1..58 gives a default row, with every number 0 and every text empty.
    for (int nr : {0, -1, 59, 1000}) {
        SCOPED_TRACE(nr);
        const MyDataInvoiceTypeRow r = MyDataInvoiceType(nr);
        EXPECT_EQ(r.Nr, 0);
        EXPECT_EQ(r.Group, 0);
        EXPECT_EQ(r.Major, 0);
        EXPECT_EQ(r.Minor, 0);
        EXPECT_TRUE(r.Code.isEmpty());
        EXPECT_TRUE(r.Descr.isEmpty());
    }
    // Readiness codes run from 1 to 13, so 14 is outside the table.
    for (int n : {0, -1, 14}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MyDataReadinessCode(n).Nr, 0);
        EXPECT_TRUE(MyDataReadinessCode(n).Code.isEmpty());
    }
}

TEST(MyDataInvoiceTypes, ReadinessCodeNIsRowFortyFivePlusN) {
    // Readiness n is row 45 + n, e.g. n = 13 is row 58 with code "99.13".
    for (int n = 1; n <= 13; ++n) {
        const MyDataInvoiceTypeRow r = MyDataReadinessCode(n);
        EXPECT_EQ(r.Nr, 45 + n);
        EXPECT_EQ(r.Code, QStringLiteral("99.%1").arg(n));
        EXPECT_EQ(r.Descr, MyDataInvoiceType(45 + n).Descr);
    }
    EXPECT_EQ(str(MyDataReadinessCode(11).Descr),
              "Σε τρίτες χώρες ή ενδ/κές συναλλαγες στο παραστατικό δεν επιτρέπεται ΦΠΑ.");
    EXPECT_EQ(str(MyDataReadinessCode(12).Descr),
              "Δεν έχει δηλωθεί στην έδρα της εταιρείας η κατηγορία απαλλαγής ΦΠΑ");
}

// ---------------------------------------------------------------------------------------------
// Classification tables

TEST(MyDataClassificationTables, SizesUniqueCodesAndWidths) {
    for (const NamedCodeTable& t : kCodeTables) {
        SCOPED_TRACE(t.name);
        const QList<MyDataCodeRow>& rows = t.table();
        EXPECT_EQ(rows.size(), t.size);
        QSet<QString> codes;
        for (const MyDataCodeRow& r : rows) {
            SCOPED_TRACE(str(r.Code));
            EXPECT_FALSE(r.Code.isEmpty());
            EXPECT_LE(r.Code.size(), 20);
            EXPECT_FALSE(r.Descr.isEmpty());
            EXPECT_LE(r.Descr.size(), 100);
            codes.insert(r.Code);
        }
        EXPECT_EQ(codes.size(), rows.size());
    }
}

// MyDataCodeAt is 1-based. Codes follow the position except the last, which is 95: the 11 income
// categories run category1_1 to category1_10 and then category1_95.
TEST(MyDataClassificationTables, CategoriesAreNumberedInOrderAndEndWithNinetyFive) {
    const struct {
        const QList<MyDataCodeRow>& rows;
        const char* prefix;
    } tables[] = {{MyDataIncomeCategories(), "category1_"}, {MyDataExpenseCategories(), "category2_"}};
    for (const auto& t : tables) {
        for (int i = 1; i <= t.rows.size(); ++i) {
            const int number = i == t.rows.size() ? 95 : i;
            EXPECT_EQ(MyDataCodeAt(t.rows, i).Code, QString::fromLatin1(t.prefix) + QString::number(number));
        }
    }
}

TEST(MyDataClassificationTables, NamedRows) {
    struct Case {
        const QList<MyDataCodeRow>& table;
        int index;
        const char* code;
        // With descr null only the code is checked.
        const char* descr;  // nullptr: not checked
    };
    const Case cases[] = {
        {MyDataIncomeCategories(), 1, "category1_1", "Έσοδα από Πώληση Εμπορευμάτων"},
        {MyDataIncomeCategories(), 11, "category1_95", "Λοιπά Πληροφοριακά Στοιχεία Εσόδων"},
        {MyDataExpenseCategories(), 1, "category2_1", "Αγορές Εμπορευμάτων"},
        {MyDataExpenseCategories(), 15, "category2_95", "Λοιπά Πληροφοριακά Στοιχεία Εξόδων"},
        {MyDataIncomeTypes(), 1, "E3_106", nullptr},
        {MyDataIncomeTypes(), 33, "E3_598_001", "Πωλήσεις αγαθών που υπάγονται σε ΕΦΚ"},
        {MyDataIncomeTypes(), 34, "E3_598_003", "Πωλήσεις για λογαριασμό αγροτών μέσω αγροτικού συνεταιρισμού κ.λ.π"},
        {MyDataExpenseTypes(), 1, "E3_101", "Εμπορεύματα έναρξης"},
        {MyDataExpenseTypes(), 68, "VAT_361", "Αγορές & δαπάνες στο εσωτερικό της χώρας"},
        {MyDataExpenseTypes(), 69, "VAT_362", nullptr},
        {MyDataExpenseTypes(), 70, "VAT_363", nullptr},
        {MyDataExpenseTypes(), 71, "VAT_364", nullptr},
        {MyDataExpenseTypes(), 72, "VAT_365", nullptr},
        {MyDataExpenseTypes(), 73, "VAT_366", "Λοιπές πράξεις λήπτη"},
        {MyDataExpenseTypes(), 74, "E3_103", "Απομείωση εμπορευμάτων"},
        {MyDataExpenseTypes(), 86, "E3_598_002", "Αγορές αγαθών που υπάγονται σε ΕΦΚ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const MyDataCodeRow r = MyDataCodeAt(c.table, c.index);
        EXPECT_EQ(str(r.Code), c.code);
        if (c.descr) {
            EXPECT_EQ(str(r.Descr), c.descr);
        }
    }
    // The VAT classification types are the only ones outside the E3 family.
    for (int i = 1; i <= MyDataExpenseTypes().size(); ++i) {
        const QString code = MyDataCodeAt(MyDataExpenseTypes(), i).Code;
        EXPECT_EQ(code.startsWith(QStringLiteral("VAT_")), i >= 68 && i <= 73) << str(code);
    }
}

TEST(MyDataClassificationTables, PositionsOutsideATableGiveAnEmptyRow) {
    for (const NamedCodeTable& t : kCodeTables) {
        // The account editor's trailing blank items of the expense types (87, 88) count as not set.
        for (int index : {0, -1, t.size + 1, t.size + 2, 1000}) {
            SCOPED_TRACE(std::string(t.name) + " " + std::to_string(index));
            const MyDataCodeRow r = MyDataCodeAt(t.table(), index);
            EXPECT_TRUE(r.Code.isEmpty());
            EXPECT_TRUE(r.Descr.isEmpty());
        }
        EXPECT_EQ(MyDataCodeAt(t.table(), t.size).Code, t.table().last().Code);
    }
    EXPECT_TRUE(MyDataCodeAt({}, 1).Code.isEmpty());
}

TEST(MyDataClassificationTables, DescrLookupsMatchTheExactCodeInTheirOwnTable) {
    struct Case {
        QString (*lookup)(const QString&);
        const char* code;
        const char* expected;
    };
    // Lookups match the exact code in their own table only, with no trimming or case folding.
    // E3_106 is in both type tables with different texts, and each lookup returns its own table's
    // text.
    const Case cases[] = {
        {&IncomeCategoryDescr, "category1_1", "Έσοδα από Πώληση Εμπορευμάτων"},
        {&IncomeCategoryDescr, "category1_10", "Λοιπές Εγγραφές Τακτοποίησης Εσόδων"},
        {&IncomeCategoryDescr, "category1_1 ", ""},
        {&IncomeCategoryDescr, "Category1_1", ""},
        {&IncomeCategoryDescr, "category1_", ""},
        {&IncomeCategoryDescr, "category2_1", ""},
        {&IncomeCategoryDescr, "", ""},
        {&ExpenseCategoryDescr, "category2_5", "Γενικά Έξοδα χωρίς δικαίωμα έκπτωσης ΦΠΑ"},
        {&ExpenseCategoryDescr, "category2_95", "Λοιπά Πληροφοριακά Στοιχεία Εξόδων"},
        {&ExpenseCategoryDescr, "category1_1", ""},
        {&ExpenseCategoryDescr, "", ""},
        {&IncomeTypeDescr, "E3_106",
         "Ιδιοπαραγωγή παγίων - Αυτοπαραδόσεις - Καταστροφές αποθεμάτων/Εμπορεύματα"},
        {&IncomeTypeDescr, "E3_305",
         "Ιδιοπαραγωγή παγίων - Αυτοπαραδόσεις – Καταστροφές αποθεμάτων/Πρώτες ύλες και λοιπά υλικά"},
        {&IncomeTypeDescr, "E3_561_001", "Πωλήσεις αγαθών και υπηρεσιών Χονδρικές - Επιτηδευματιών"},
        {&IncomeTypeDescr, "e3_561_001", ""},
        {&IncomeTypeDescr, "E3_561", ""},
        {&IncomeTypeDescr, "E3_101", ""},
        {&ExpenseTypeDescr, "E3_106", "Ιδιοπαραγωγή παγίων - Αυτοπαραδόσεις - Καταστροφές αποθεμάτων"},
        {&ExpenseTypeDescr, "E3_102_006", "Αγορές εμπορευμάτων χρήσης (καθαρό ποσό)Λοιπά"},
        {&ExpenseTypeDescr, "VAT_365", "Ενδοκοινοτικές λήψεις υπηρεσιών άρθρ. 14.2.α"},
        {&ExpenseTypeDescr, " VAT_365", ""},
        {&ExpenseTypeDescr, "E3_561_001", ""},
        {&ExpenseTypeDescr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + std::string(c.code) + "]");
        EXPECT_EQ(str(c.lookup(q(c.code))), c.expected);
    }
    // Every row is found by its own code.
    const struct {
        QString (*lookup)(const QString&);
        const QList<MyDataCodeRow>& rows;
    } pairs[] = {{&IncomeCategoryDescr, MyDataIncomeCategories()},
                 {&ExpenseCategoryDescr, MyDataExpenseCategories()},
                 {&IncomeTypeDescr, MyDataIncomeTypes()},
                 {&ExpenseTypeDescr, MyDataExpenseTypes()}};
    // Codes are unique, so every row's own code finds that row's text.
    for (const auto& p : pairs)
        for (const MyDataCodeRow& r : p.rows) EXPECT_EQ(p.lookup(r.Code), r.Descr) << str(r.Code);
}

// ---------------------------------------------------------------------------------------------
// Special-tax categories

TEST(MyDataTaxCategories, TablesOfTheFourKindsAndNoneForDeductions) {
    // Each kind maps to its table by pointer, and ids run 1..n in order; any other kind gives
    // nullptr.
    for (const NamedTaxTable& t : kTaxTables) {
        SCOPED_TRACE(t.kind);
        EXPECT_EQ(MyDataTaxCategoriesOfKind(t.kind), &t.table());
        ASSERT_EQ(t.table().size(), t.size);
        for (int i = 0; i < t.size; ++i) {
            EXPECT_EQ(t.table()[i].Id, i + 1);
            EXPECT_FALSE(t.table()[i].Descr.isEmpty());
            EXPECT_LE(t.table()[i].Descr.size(), 100);
        }
    }
    for (int kind : {5, 0, -1, 6})
        EXPECT_EQ(MyDataTaxCategoriesOfKind(kind), nullptr) << kind;
}

// The rate is the percentage the text names; the two abolished rows of the other taxes keep the
// rates they had.
TEST(MyDataTaxCategories, RateIsThePercentageTheTextNames) {
    // Captures a number with optional comma decimals before an optional blank and "%". The last
    // match wins, so "... 10% ... 10%" gives 10; a text with no percent expects 0.
    static const QRegularExpression percent(QStringLiteral("(\\d+(?:,\\d+)?) ?%"));
    for (const NamedTaxTable& t : kTaxTables) {
        for (const MyDataTaxCategoryRow& r : t.table()) {
            SCOPED_TRACE(str(r.Descr));
            double named = 0;
            QRegularExpressionMatchIterator it = percent.globalMatch(r.Descr);
            while (it.hasNext()) named = vlt::greek::toDoubleOrThrow(it.next().captured(1));
            if (t.kind == 3 && r.Id == 1)
                EXPECT_EQ(r.Rate, 15);
            else if (t.kind == 3 && r.Id == 2)
                EXPECT_EQ(r.Rate, 5);
            else
                EXPECT_DOUBLE_EQ(r.Rate, named);
        }
    }
    // The stamp-duty comma rate is read through the Greek parser as 1.2; row 4 names no percent,
    // so its rate is 0.
    EXPECT_DOUBLE_EQ(MyDataStampDutyCategories()[0].Rate, 1.2);
    EXPECT_EQ(MyDataStampDutyCategories()[3].Rate, 0);
}

TEST(MyDataTaxCategories, TextsKeepTheirBlanksAndSpelling) {
    struct Case {
        const QList<MyDataTaxCategoryRow>& table;
        int id;
        const char* descr;
    };
    const Case cases[] = {
        {MyDataWithheldTaxCategories(), 1, "Περιπτ. β’- Τόκοι - 15%"},
        {MyDataWithheldTaxCategories(), 14, "Παρακράτηση Ειδικής Εισφοράς Αλληλεγγύης "},
        {MyDataWithheldTaxCategories(), 16, "Παρακρατήσεις συναλλαγών αλλοδαπής βάσει (Σ.Α.Δ.Φ.) "},
        {MyDataWithheldTaxCategories(), 17, "Λοιπές Παρακρατήσεις Φόρου"},
        {MyDataFeesCategories(), 11, "Τέλη λοιπων Φορέων"},
        {MyDataOtherTaxesCategories(), 1, "------ α1 καταργήθηκε --------"},
        {MyDataOtherTaxesCategories(), 12, "3.1 Φόρος πολυτελείας 10% για εεισαγόμενα είδη 10%"},
        {MyDataOtherTaxesCategories(), 15, "ασφάλιστρα κλάδου πυρός 20% "},
        {MyDataOtherTaxesCategories(), 18, "Επιβαρύνσεις Λοιπών Φόρων"},
        {MyDataStampDutyCategories(), 4, "Λοιπές περιπτώσεις"},
    };
    // Ids start at 1, so row id sits at index id - 1.
    for (const Case& c : cases) EXPECT_EQ(str(c.table[c.id - 1].Descr), c.descr);

    // Only those three rows end with a blank; no text anywhere starts with one.
    const QSet<QString> withTrailingBlank = {MyDataWithheldTaxCategories()[13].Descr,
                                             MyDataWithheldTaxCategories()[15].Descr,
                                             MyDataOtherTaxesCategories()[14].Descr};
    for (const auto& [where, text] : allTexts()) {
        SCOPED_TRACE(str(where));
        EXPECT_FALSE(text.startsWith(QLatin1Char(' ')));
        EXPECT_EQ(text.endsWith(QLatin1Char(' ')), withTrailingBlank.contains(text));
    }
}

// A Latin letter inside a Greek word (or the reverse) is a look-alike slipped into a text.
TEST(MyDataCodeTables, NoWordMixesLatinAndGreekLetters) {
    // With Unicode properties \w matches Greek letters, so a mixed word is one match. It fails
    // when it holds any a–z letter after lowering together with any Greek-script character.
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& [where, text] : allTexts()) {
        QRegularExpressionMatchIterator it = word.globalMatch(text);
        while (it.hasNext()) {
            const QString w = it.next().captured();
            bool latin = false, greek = false;
            for (QChar c : w) {
                latin = latin || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('z'));
                greek = greek || c.script() == QChar::Script_Greek;
            }
            EXPECT_FALSE(latin && greek) << str(where) << ": " << str(w);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// VAT category

TEST(MyDataVatCategory, FromRegimeAndRateClass) {
    struct Case {
        int fpaType, fpaKat, expected;
    };
    // Regime 1 or 2 with class 1–3 gives (type − 1) × 3 + kat, e.g. (2, 2) → 5; class 0 under
    // either regime gives 7; every other pair gives 8.
    const Case cases[] = {
        {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {2, 1, 4}, {2, 2, 5}, {2, 3, 6},
        {1, 0, 7}, {2, 0, 7},
        {0, 0, 8}, {0, 1, 8}, {3, 0, 8}, {3, 1, 8}, {-1, 0, 8},
        {1, 4, 8}, {2, 4, 8}, {1, -1, 8}, {2, -3, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyDataVatCategory(c.fpaType, c.fpaKat), c.expected) << c.fpaType << "/" << c.fpaKat;
}

// ---------------------------------------------------------------------------------------------
// Against the published schemas

// The simple types of a schema file and of the files it includes or imports: their enumeration
// values and integer bounds.
struct SchemaTypes {
    // Type name → enumeration values, and type name → (minInclusive, maxInclusive). A type that
    // has only one bound keeps 0 for the other, because operator[] default-constructs the pair.
    // Read and parse failures are collected in errors rather than stopping the load.
    QHash<QString, QStringList> enumerations;
    QHash<QString, QPair<int, int>> bounds;
    QStringList errors;

    // The seen set of canonical paths stops a file shared by several roots, or an include cycle,
    // from being read twice. Included files are loaded only after this file has been read to the
    // end.
    void load(const QString& path, QSet<QString>& seen) {
        const QString canonical = QFileInfo(path).absoluteFilePath();
        if (seen.contains(canonical)) return;
        seen.insert(canonical);
        QFile file(canonical);
        if (!file.open(QIODevice::ReadOnly)) {
            errors.append(QStringLiteral("cannot read ") + canonical);
            return;
        }
        QXmlStreamReader xml(&file);
        QString current;
        QStringList nested;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const QString name = xml.name().toString();
                const QXmlStreamAttributes a = xml.attributes();
                if (name == QLatin1String("include") || name == QLatin1String("import")) {
                    const QString location = a.value(QLatin1String("schemaLocation")).toString();
                    // A schemaLocation is resolved against the including file's folder.
                    if (!location.isEmpty()) nested.append(QFileInfo(canonical).dir().filePath(location));
                } else if (name == QLatin1String("simpleType") && a.hasAttribute(QLatin1String("name"))) {
                    current = a.value(QLatin1String("name")).toString();
                } else if (!current.isEmpty() && name == QLatin1String("enumeration")) {
                    enumerations[current].append(a.value(QLatin1String("value")).toString());
                } else if (!current.isEmpty() && name == QLatin1String("minInclusive")) {
                    bounds[current].first = a.value(QLatin1String("value")).toInt();
                } else if (!current.isEmpty() && name == QLatin1String("maxInclusive")) {
                    bounds[current].second = a.value(QLatin1String("value")).toInt();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("simpleType")) {
                // Clearing current at the end of the type keeps enumerations outside it from being
                // filed under it.
                current.clear();
            }
        }
        if (xml.hasError()) errors.append(canonical + QStringLiteral(": ") + xml.errorString());
        for (const QString& n : nested) load(n, seen);
    }
};

class MyDataSchemas : public ::testing::Test {
protected:
    SchemaTypes types;

    // The tests are skipped, not failed, when the reference or schema folder is absent. The three
    // roots share one seen set, so their common includes are read once.
    void SetUp() override {
        const QString reference = vlt::test::sharedReference();
        if (reference.isEmpty()) GTEST_SKIP() << "no shared reference folder (VELTRANO_SHARED_REFERENCE)";
        const QString folder = reference + QStringLiteral("/mydata-xsd");
        if (!QFileInfo(folder).isDir()) GTEST_SKIP() << "no schema folder at " << str(folder);
        QSet<QString> seen;
        types.load(folder + QStringLiteral("/InvoicesDoc-v1.0.8.xsd"), seen);
        types.load(folder + QStringLiteral("/incomeClassification-v1.0.8.xsd"), seen);
        types.load(folder + QStringLiteral("/expensesClassification-v1.0.8.xsd"), seen);
        ASSERT_TRUE(types.errors.isEmpty()) << str(types.errors.join(QLatin1Char('\n')));
    }

    void expectAllIn(const QList<MyDataCodeRow>& rows, const char* type) {
        const QStringList values = types.enumerations.value(QString::fromLatin1(type));
        // A fatal assertion here returns only from this helper, so the other tables are still
        // checked.
        ASSERT_FALSE(values.isEmpty()) << type;
        for (const MyDataCodeRow& r : rows) EXPECT_TRUE(values.contains(r.Code)) << type << ": " << str(r.Code);
    }
};

TEST_F(MyDataSchemas, PublishedDocumentTypesAreInvoiceTypesAndReadinessCodesAreNot) {
    const QStringList values = types.enumerations.value(QStringLiteral("InvoiceType"));
    ASSERT_FALSE(values.isEmpty());
    for (const MyDataInvoiceTypeRow& r : MyDataInvoiceTypes())
        EXPECT_EQ(values.contains(r.Code), r.Nr <= 45) << str(r.Code);
}

TEST_F(MyDataSchemas, ClassificationCodesAreSchemaValues) {
    expectAllIn(MyDataIncomeCategories(), "IncomeClassificationCategoryType");
    expectAllIn(MyDataIncomeTypes(), "IncomeClassificationValueType");
    expectAllIn(MyDataExpenseCategories(), "ExpensesClassificationCategoryType");
    expectAllIn(MyDataExpenseTypes(), "ExpensesClassificationValueType");
}

TEST_F(MyDataSchemas, CategoryIdsAndVatCategoriesAreWithinTheSchemaBounds) {
    for (const NamedTaxTable& t : kTaxTables) {
        ASSERT_TRUE(types.bounds.contains(QString::fromLatin1(t.schemaType))) << t.schemaType;
        const QPair<int, int> b = types.bounds.value(QString::fromLatin1(t.schemaType));
        // The ids run from 1 in order, so comparing the first and last ids covers the whole table.
        EXPECT_GE(t.table().first().Id, b.first) << t.schemaType;
        EXPECT_LE(t.table().last().Id, b.second) << t.schemaType;
    }
    ASSERT_TRUE(types.bounds.contains(QStringLiteral("VatType")));
    const QPair<int, int> vat = types.bounds.value(QStringLiteral("VatType"));
    // Covers regimes 0–3 and classes −1–4, which reach every result from 1 to 8.
    for (int type = 0; type <= 3; ++type)
        for (int kat = -1; kat <= 4; ++kat) {
            EXPECT_GE(MyDataVatCategory(type, kat), vat.first);
            EXPECT_LE(MyDataVatCategory(type, kat), vat.second);
        }
}

}  // namespace
