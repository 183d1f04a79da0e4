// The items import: heading lines, the closing dashes, the code page and look-alike letters, an
// existing item's columns, lines without a code, and all or nothing when a run fails or its
// process is killed.
#include <gtest/gtest.h>

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>
#include <cstdlib>

#include "ImportFixture.h"
#include "core/Common.h"
#include "import/ItemsImport.h"
#include "import/TemplatePickers.h"
#include "import/TfiInsertEidhFromFile.h"
#include "platform/Table.h"
#include "reference/lists/ListGrid.h"

using namespace vlt;
using namespace vlt::import;
using test::u8;

namespace {

// Code in columns 1-8, description in 10-39, after three heading lines.
EidhProtypoFileRec listLayout() {
    EidhProtypoFileRec l;
    l.ProtypoDescr = u8("ΛΙΣΤΑ ΕΙΔΩΝ");
    l.LinesPerRec = 3;
    l.ThesiCode = 1;
    l.LengthCode = 8;
    l.ThesiDescr = 10;
    l.LengthDescr = 30;
    return l;
}

// The code is padded to eight characters and followed by one blank, so the description always
// starts at column 10; for example "101" becomes "101" plus six blanks, a blank, then the
// description. A code longer than eight characters is not cut, so it would push the description to
// the right.
QString itemLine(const QString& code, const QString& descr) {
    return code.leftJustified(8, QLatin1Char(' ')) + QLatin1Char(' ') + descr;
}

// Three heading lines, the item lines, the dashes and what follows them, in code page 737.
QByteArray listFile(const QStringList& itemLines) {
    // These three heading lines match listLayout's LinesPerRec of 3, so the first item line is the
    // fourth line of the file.
    QStringList lines = {u8("ΚΑΤΑΣΤΑΣΗ ΕΙΔΩΝ ΑΠΟΘΗΚΗΣ"), u8("ΚΩΔΙΚΟΣ  ΠΕΡΙΓΡΑΦΗ"), u8("======== =========")};
    // The line of dashes closes the list, and the "999" line after it is there to show that
    // nothing past the dashes is imported.
    lines << itemLines << QStringLiteral("--------------------------------") << itemLine(QStringLiteral("999"), u8("ΜΕΤΑ"));
    // The lines are joined with CR LF, with one after the last line as well, and then turned into
    // code page 737 bytes, so the import has to decode DOS text.
    return StrTo737(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Each test gets a new company, but the scripted dialogs are shared, so SetUp clears any queued
// answers, files, modals and messages left by an earlier test.
struct ItemsImport : ::testing::Test {
    test::ImportCompany co;
    test::ScriptedDialogs& dialogs = test::dialogs();

    void SetUp() override { dialogs.reset(); }

    // The row is written straight into the company's Eidh table with a fixed Intrastat code, so
    // the tests can check which columns of an existing item an import keeps.
    void addItem(const QString& code, const QString& descr, const QString& unit, double price) {
        co.db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr, MonMetr, TimiMonadas, IntrastatCode) VALUES (?, ?, ?, ?, '7318')")
                         .arg(co.table("Eidh")),
                     {code, descr, unit, price});
    }
    // The layout is stored in EidProtF under its description, the way the editor saves it, so the
    // window can find it later by the name typed into edProtypoFileDescr.
    void saveLayout(const EidhProtypoFileRec& l) {
        OpenedTable t(co.db(), Scope::Company, QStringLiteral("EidProtF"));
        writeLayout(t, l.ProtypoDescr, eidProtFNumberColumns(), l.numbers());
    }
    // The codes run from 101 to 110, and the descriptions from "ΕΙΔΟΣ 1" to "ΕΙΔΟΣ 10".
    QStringList tenItems() {
        QStringList lines;
        for (int i = 1; i <= 10; ++i) lines << itemLine(QStringLiteral("%1").arg(100 + i), u8("ΕΙΔΟΣ %1").arg(i));
        return lines;
    }
};

TEST_F(ItemsImport, TenItemsBetweenTheHeadingAndTheDashesAreImportedAndCounted) {
    saveLayout(listLayout());
    const QString file = co.file(QStringLiteral("items.txt"), listFile(tenItems()));
    TfiInsertEidhFromFile w;
    // The file name and the picker's answer are queued before the clicks that ask for them; each
    // click takes the next queued entry.
    dialogs.files.enqueue(file);
    w.sbEmpFileNameClick();
    dialogs.modals.enqueue([](QDialog& d) {
        // The picker opened for an items layout must list tblEidProtF and not the document
        // layouts.
        EXPECT_EQ(dynamic_cast<TfiSelectProtFile&>(d).dataSource(), QStringLiteral("tblEidProtF"));
        return int(QDialog::Accepted);
    });
    w.sbProtypoFileDescrClick();
    EXPECT_EQ(w.edProtypoFileDescr->text(), u8("ΛΙΣΤΑ ΕΙΔΩΝ"));
    EXPECT_EQ(w.edEmpFileName->text(), file);
    // The result label stays hidden until a run has finished.
    EXPECT_TRUE(w.lbRecNbr->isHidden());

    w.btInsertClick();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.lbRecNbr->text(), u8("Εισήχθησαν ") + QStringLiteral("10") + u8(" Είδη στο αρχείο Ειδών"));
    EXPECT_FALSE(w.lbRecNbr->isHidden());
    EXPECT_FALSE(w.imDataResult->isHidden());
    EXPECT_TRUE(w.btInsert->isEnabled());
    EXPECT_EQ(co.items(), 10);
    const auto first = co.item(QStringLiteral("101"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Descr, u8("ΕΙΔΟΣ 1"));
    // The file carries no unit, so a new item gets "ΤΕΜΑΧΙΟ" as its unit.
    EXPECT_EQ(first->MonMetr, u8("ΤΕΜΑΧΙΟ"));
    EXPECT_FALSE(co.item(QStringLiteral("999")));  // after the dashes
}

TEST_F(ItemsImport, EveryCharacterOfTheDosCodePageIsStoredAsWritten) {
    // The bytes 0x80..0xFF of code page 737, four items of 32 bytes, each between "<" and ">" so
    // that the no-break space is not taken for a trimmed blank; and the symbols of a DOS catalogue.
    const QString expected = QString::fromUtf8(
                                 "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψ"
                                 "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                 "ωάέήϊίόύϋώΆΈΉΊΌΎΏ±≥≤ΪΫ÷≈°∙·√ⁿ²■") +
                             QChar(0x00A0);
    // 34 characters from column 10 cover the "<", the 32 bytes and the ">" of each item line.
    EidhProtypoFileRec l = listLayout();
    l.LengthDescr = 34;
    QByteArray file = StrTo737(u8("ΚΑΤΑΣΤΑΣΗ ΕΙΔΩΝ\r\nΚΩΔΙΚΟΣ  ΠΕΡΙΓΡΑΦΗ\r\n======== =========\r\n"));
    for (int item = 0; item < 4; ++item) {
        // The code is padded to eight characters and followed by " <", which puts "<" at column
        // 10, where the description starts.
        file += QByteArray::number(item + 1).leftJustified(8, ' ') + " <";
        // Item k gets the bytes from 0x80+32k to 0x80+32k+31; item 0, for example, gets 0x80 to
        // 0x9F.
        for (int b = 0x80 + 32 * item; b < 0x80 + 32 * (item + 1); ++b) file += char(b);
        file += ">\r\n";
    }
    file += "5        \x82\x97\x8C\x88\x80 90\xF8 \xF1" "2 mm\xFD\r\n";  // ΓΩΝΙΑ 90° ±2 mm²
    file += "--------------------------------\r\n";
    const ItemsImportResult r = importItems(co.db(), co.file(QStringLiteral("symbols.txt"), file), l);
    ASSERT_EQ(r.status, ItemsImportResult::Done);
    // There are five items: the four byte lines and the symbol line.
    EXPECT_EQ(r.count, 5);
    for (int item = 0; item < 4; ++item) {
        const auto stored = co.item(QString::number(item + 1));
        ASSERT_TRUE(stored) << item;
        // Slice k of the expected text, 32 characters long, is the decoding of item k's bytes.
        EXPECT_EQ(stored->Descr, QLatin1Char('<') + expected.mid(32 * item, 32) + QLatin1Char('>')) << item;
    }
    ASSERT_TRUE(co.item(QStringLiteral("5")));
    EXPECT_EQ(co.item(QStringLiteral("5"))->Descr, u8("ΓΩΝΙΑ 90° ±2 mm²"));
}

TEST_F(ItemsImport, CodesAreMadeGreekAndAnExistingItemKeepsItsPrice) {
    addItem(u8("ΒΙΔΑ"), u8("ΠΑΛΙΑ ΠΕΡΙΓΡΑΦΗ"), u8("ΚΙΛΟ"), 2.5);
    addItem(QStringLiteral("X-1"), u8("ΑΛΛΟ"), u8("ΚΙΛΟ"), 7);
    // "BIDA" in Latin capitals is the item "ΒΙΔΑ" only in part: Latin D has no Greek look-alike.
    const QStringList lines = {
        itemLine(QStringLiteral("ABC"), QStringLiteral("ABC PLAIN")),
        itemLine(u8("ΒΙΔΑ"), u8("Βίδα νέα")),
        itemLine(QStringLiteral("DUP"), u8("ΠΡΩΤΗ")),
        itemLine(QStringLiteral("DUP"), u8("ΔΕΥΤΕΡΗ")),
    };
    // importItems is called directly with the layout record, so no stored layout is needed.
    const ItemsImportResult r = importItems(co.db(), co.file(QStringLiteral("i.txt"), listFile(lines)), listLayout());
    EXPECT_EQ(r.status, ItemsImportResult::Done);
    EXPECT_EQ(r.count, 4);  // the code twice counts twice
    EXPECT_EQ(r.skipped, 0);
    // Latin A and B become Greek; C has no Greek look-alike and stays.
    const QString abc = QString(QChar(0x0391)) + QChar(0x0392) + QLatin1Char('C');
    ASSERT_TRUE(co.item(abc));
    // The description goes through the same look-alike conversion as the code.
    EXPECT_EQ(co.item(abc)->Descr, LatinLookalikesToGreek(QStringLiteral("ABC PLAIN")));
    EXPECT_FALSE(co.item(QStringLiteral("ABC")));

    const auto vida = co.item(u8("ΒΙΔΑ"));
    ASSERT_TRUE(vida);
    EXPECT_EQ(vida->Descr, u8("Βίδα νέα"));
    // The existing item's unit is replaced by "ΤΕΜΑΧΙΟ", while its price and Intrastat code below
    // stay as they were.
    EXPECT_EQ(vida->MonMetr, u8("ΤΕΜΑΧΙΟ"));
    EXPECT_EQ(vida->TimiMonadas, 2.5);
    EXPECT_EQ(vida->IntrastatCode, QStringLiteral("7318"));

    // "DUP": D, U (no look-alikes) and Greek Ρ.
    const QString dup = QStringLiteral("DU") + QChar(0x03A1);
    ASSERT_TRUE(co.item(dup));
    EXPECT_EQ(co.item(dup)->Descr, u8("ΔΕΥΤΕΡΗ"));
    EXPECT_EQ(co.item(QStringLiteral("X-1"))->MonMetr, u8("ΚΙΛΟ"));  // not in the file
    // The four rows are the converted ABC, ΒΙΔΑ, the converted DUP, and X-1, which was already
    // there.
    EXPECT_EQ(co.items(), 4);
}

TEST_F(ItemsImport, LinesWithoutACodeAreSkippedAndCounted) {
    saveLayout(listLayout());
    // The empty string and the two lines with blank codes make the three skipped lines. The empty
    // line counts because it lies between items rather than at the end of the list.
    const QStringList lines = {itemLine(QStringLiteral("1"), u8("ΕΝΑ")), QString(), itemLine(QString(), u8("ΧΩΡΙΣ ΚΩΔΙΚΟ")),
                               itemLine(QStringLiteral("2"), u8("ΔΥΟ")), itemLine(QString(), u8("ΚΑΙ ΑΥΤΟ"))};
    TfiInsertEidhFromFile w;
    // The fields are filled directly, without the dialogs, so the run looks the layout up in
    // EidProtF by the name alone.
    w.edEmpFileName->setText(co.file(QStringLiteral("gaps.txt"), listFile(lines)));
    w.edProtypoFileDescr->setText(u8("ΛΙΣΤΑ ΕΙΔΩΝ"));
    w.btInsertClick();
    EXPECT_EQ(w.lbRecNbr->text(), u8("Εισήχθησαν 2 Είδη στο αρχείο Ειδών"));
    // All skipped lines are reported together in a single message that carries their count.
    EXPECT_EQ(dialogs.messages, QStringList{u8("Δεν εισήχθησαν 3 γραμμές του αρχείου γιατί δεν έχουν κωδικό είδους")});
    EXPECT_EQ(co.items(), 2);
    EXPECT_FALSE(co.item(QString()));
}

TEST_F(ItemsImport, AListWithoutDashesEndsAtItsEndOfFileMarkOrClosingBlankLines) {
    // Heading lines and two items, then each ending instead of the line of dashes.
    const QByteArray head = StrTo737((QStringList{u8("ΚΑΤΑΣΤΑΣΗ ΕΙΔΩΝ"), u8("ΚΩΔΙΚΟΣ  ΠΕΡΙΓΡΑΦΗ"), u8("======== ========="),
                                                  itemLine(QStringLiteral("A1"), u8("ΠΡΩΤΟ")),
                                                  itemLine(QStringLiteral("A2"), u8("ΔΕΥΤΕΡΟ"))})
                                         .join(QStringLiteral("\r\n")));
    const struct {
        const char* name;
        QByteArray tail;
    } cases[] = {
        {"end mark after the last line end", "\r\n\x1a"},
        {"end mark on the last line", "\x1a"},
        {"blank lines", "\r\n\r\n      \r\n"},
        {"blank lines and the end mark", "\r\n \r\n\x1a\r\n"},
    };
    saveLayout(listLayout());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages pile up across loop iterations, so each case starts with an empty list.
        dialogs.reset();
        TfiInsertEidhFromFile w;
        // Every case writes over the same file. The Eidh table is not emptied between cases, so a
        // count of 2 also shows that importing A1 and A2 again updates their rows instead of
        // adding new ones.
        w.edEmpFileName->setText(co.file(QStringLiteral("ending.txt"), head + c.tail));
        w.edProtypoFileDescr->setText(u8("ΛΙΣΤΑ ΕΙΔΩΝ"));
        w.btInsertClick();
        EXPECT_EQ(w.lbRecNbr->text(), u8("Εισήχθησαν 2 Είδη στο αρχείο Ειδών"));
        // No line without a code is counted, and no item is made of the end mark.
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(co.items(), 2);
    }
}

TEST_F(ItemsImport, TheLineIsCutByTheLayoutsRules) {
    const struct {
        int thesi, length;
        const char* expected;
    } cases[] = {{0, 4, "ΑΒΓΔ"}, {-3, 2, "ΑΒ"}, {3, 0, ""}, {3, -1, ""}, {5, 99, "ΕΖ"}, {40, 2, ""}, {2, 2, "ΒΓ"}};
    for (const auto& c : cases) {
        EidhProtypoFileRec l;
        l.ThesiCode = c.thesi;
        l.LengthCode = c.length;
        QString code, descr;
        cutItemLine(u8("ΑΒΓΔΕΖ  "), l, code, descr);
        EXPECT_EQ(code, u8(c.expected)) << c.thesi << "," << c.length;
        // The description's position and length are left at their defaults, so the description
        // comes out empty.
        EXPECT_EQ(descr, QString());
    }
}

TEST_F(ItemsImport, BlankLinesBetweenItemsCountAndTheContentEndsWhereTheFileSays) {
    const QByteArray head = StrTo737(u8("ΚΑΤΑΣΤΑΣΗ ΕΙΔΩΝ\r\nΚΩΔΙΚΟΣ  ΠΕΡΙΓΡΑΦΗ\r\n======== =========\r\n"));
    const QByteArray a1 = StrTo737(itemLine(QStringLiteral("11"), u8("ΠΡΩΤΟ"))), a2 = StrTo737(itemLine(QStringLiteral("12"), u8("ΔΕΥΤΕΡΟ")));
    // In the first case, after item 11 there is an empty line and a line of three blanks before
    // item 12; these are the two skipped lines, while the lines after item 12 end the list. In the
    // second case, the blank line is skipped and the short run of dashes ends the list before item
    // 12.
    const struct {
        const char* name;
        QByteArray bytes;
        // count is the number of lines imported; skipped is the number of lines without a code
        // that were read before the list ended.
        int count, skipped;
    } cases[] = {
        {"blank lines between items are skipped lines, closing ones none", head + a1 + "\r\n\r\n   \r\n" + a2 + "\r\n\r\n \r\n", 2, 2},
        {"a blank line before the dashes is a skipped line", head + a1 + "\r\n\r\n-----\r\n" + a2 + "\r\n", 1, 1},
        {"nothing after the end mark is read", head + a1 + "\r\n\x1a" + a2 + "\r\n", 1, 0},
        {"a blank line cut short by the end mark closes the list", head + a1 + "\r\n  \x1a" + a2, 1, 0},
        {"line feeds alone end lines", QByteArray(head).replace("\r\n", "\n") + a1 + "\n" + a2 + "\n", 2, 0},
        {"the last line needs no line end", head + a1 + "\r\n" + a2, 2, 0},
        {"the last line's carriage return", head + a1 + "\r\n" + a2 + "\r", 2, 0},
        {"the end mark within the heading lines", head.left(10) + "\x1a" + head.mid(10) + a1, 0, 0},
        {"heading lines only", head, 0, 0},
        {"an empty file", QByteArray(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied for each case, so co.items() equals that case's count.
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.table("Eidh")));
        const ItemsImportResult r = importItems(co.db(), co.file(QStringLiteral("ends.txt"), c.bytes), listLayout());
        EXPECT_EQ(r.status, ItemsImportResult::Done);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_EQ(co.items(), c.count);
        // Item 11 comes first in every case that has an item, and item 12 is the second.
        if (c.count > 0) {
            EXPECT_EQ(co.item(QStringLiteral("11"))->Descr, u8("ΠΡΩΤΟ"));
        }
        if (c.count > 1) {
            EXPECT_EQ(co.item(QStringLiteral("12"))->Descr, u8("ΔΕΥΤΕΡΟ"));
        }
    }
}

TEST_F(ItemsImport, ALongListKeepsTheFileOrderAndTheLastDescriptionOfACodeFoundAgain) {
    // First 150 different codes, then 100 lines over 30 codes, each met again within a few lines
    // and again far apart; one code is an item already, with its price.
    addItem(QStringLiteral("7"), u8("ΠΑΛΙΟ"), u8("ΚΙΛΟ"), 4.5);
    // Item 7 already exists, so it keeps the first row, and order records every other code in the
    // order it first appears.
    QStringList lines, order = {QStringLiteral("7")};
    QHash<QString, QString> last;
    const auto add = [&](const QString& code, const QString& descr) {
        lines << itemLine(code, descr);
        if (!last.contains(code) && code != QStringLiteral("7")) order << code;
        // last ends up holding the description from each code's final line.
        last[code] = descr;
    };
    for (int i = 0; i < 150; ++i) add(QString::number(1000 + i), u8("ΕΙΔΟΣ %1").arg(i));
    // For i divisible by 3 the line uses code 7; that happens 34 times, and the last is i = 99.
    // Every other i maps into codes 1000 to 1029, which already exist, so 250 lines produce 151
    // rows.
    for (int i = 0; i < 100; ++i) add(QString::number(i % 3 == 0 ? 7 : 1000 + (i * 7) % 30), u8("ΑΛΛΑΓΗ %1").arg(i));
    const ItemsImportResult r = importItems(co.db(), co.file(QStringLiteral("long.txt"), listFile(lines)), listLayout());
    EXPECT_EQ(r.count, 250);
    EXPECT_EQ(r.skipped, 0);

    // Sorting by rowid checks that a code seen again keeps its first row position; deleting the
    // row and inserting it again would move it to the end.
    const auto rows = co.db().select(QStringLiteral("SELECT Code, Descr, MonMetr, TimiMonadas FROM %1 ORDER BY rowid").arg(co.table("Eidh")));
    ASSERT_EQ(rows.size(), order.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i][0].toString(), order[i]);
        EXPECT_EQ(rows[i][1].toString(), last[order[i]]);
        EXPECT_EQ(rows[i][2].toString(), u8("ΤΕΜΑΧΙΟ"));
    }
    EXPECT_EQ(co.item(QStringLiteral("7"))->TimiMonadas, 4.5);
    // The final code 7 line is i = 99, so its description is "ΑΛΛΑΓΗ 99".
    EXPECT_EQ(co.item(QStringLiteral("7"))->Descr, u8("ΑΛΛΑΓΗ 99"));
}

TEST_F(ItemsImport, TheWindowRefusesWhatItLacksAndAFileItCannotRead) {
    TfiInsertEidhFromFile w;
    // The four clicks show the order of the checks. First comes the file name. Then comes the
    // layout name, even though the file is already missing. Then comes whether the layout is
    // stored. Only after that is the file opened.
    w.btInsertClick();
    w.edEmpFileName->setText(co.root.path() + QStringLiteral("/missing.txt"));
    w.btInsertClick();
    // A layout deleted after it was chosen.
    w.edProtypoFileDescr->setText(u8("ΣΒΗΣΜΕΝΟ"));
    w.btInsertClick();
    saveLayout(listLayout());
    w.edProtypoFileDescr->setText(u8("ΛΙΣΤΑ ΕΙΔΩΝ"));
    w.btInsertClick();
    EXPECT_EQ(dialogs.messages,
              (QStringList{u8("Δεν έχετε επιλέξει αρχείο Ειδών προς εισαγωγή"),
                           u8("Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Ειδών"),
                           u8("Το πρότυπο γραμμογράφησης με ονομασία \"ΣΒΗΣΜΕΝΟ\" δεν έχει αποθηκευτεί. Η διαδικασία ακυρώνεται."),
                           u8("Το αρχείο \"") + co.root.path() +
                               u8("/missing.txt\" δεν μπορεί να ανοιχτεί για ανάγνωση. Η διαδικασία ακυρώνεται.")}));
    EXPECT_TRUE(w.lbRecNbr->isHidden());
    EXPECT_EQ(co.items(), 0);
}

TEST_F(ItemsImport, AFailedRunLeavesTheItemsAsTheyWere) {
    addItem(QStringLiteral("101"), u8("ΠΑΛΙΟ"), u8("ΚΙΛΟ"), 1);
    saveLayout(listLayout());
    // The sixth item is refused by the database.
    co.db().exec(QStringLiteral("CREATE TRIGGER %1.RefuseItem BEFORE INSERT ON Eidh WHEN NEW.Code = '106' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(co.db().schemaOf(Scope::Company)));
    // The trigger refuses code 106, so the run fails after items 101 to 105 have been written.
    TfiInsertEidhFromFile w;
    w.edEmpFileName->setText(co.file(QStringLiteral("items.txt"), listFile(tenItems())));
    w.edProtypoFileDescr->setText(u8("ΛΙΣΤΑ ΕΙΔΩΝ"));
    w.btInsertClick();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(w.lbRecNbr->isHidden());
    EXPECT_TRUE(w.btInsert->isEnabled());
    // A failed run must not leave a transaction open.
    EXPECT_FALSE(co.db().inTransaction());
    EXPECT_EQ(co.items(), 1);
    // Item 101 comes before the failure, so keeping its old description shows that the rollback
    // also undoes updates.
    EXPECT_EQ(co.item(QStringLiteral("101"))->Descr, u8("ΠΑΛΙΟ"));
}

// Opens the company's data again on the data root, as a new start of the program would.
void reopen(test::ImportCompany& co) {
    co.db().open(co.root.path(), co.root.workFolder());
    // The company's tables are bound under the same tax number that was used when the company was
    // created.
    co.root.dm().BindCompanyTables(QString::fromLatin1(test::ImportCompany::kAfm));
}

TEST_F(ItemsImport, AKilledRunLeavesTheItemsAsTheyWereAndARerunGivesTheWholeResult) {
    addItem(QStringLiteral("101"), u8("ΠΑΛΙΟ"), u8("ΚΙΛΟ"), 3);
    const QString file = co.file(QStringLiteral("items.txt"), listFile(tenItems()));
    // The parent closes its connection before the death test. The child opens the database itself,
    // and the parent reads it afresh after the child is killed.
    co.db().close();
    EXPECT_EXIT(
        {
            reopen(co);
            importItems(co.db(), file, listLayout(), [](int handled) {
                // The callback receives the number of lines handled so far. SIGKILL cannot be
                // caught, so the run stops partway through with no cleanup at all.
                if (handled == 6) std::raise(SIGKILL);
            });
            std::_Exit(3);  // the kill never came
        },
        testing::KilledBySignal(SIGKILL), "");
    reopen(co);
    // After the kill, only the item that was already there remains.
    EXPECT_EQ(co.items(), 1);
    EXPECT_EQ(co.item(QStringLiteral("101"))->Descr, u8("ΠΑΛΙΟ"));

    const ItemsImportResult r = importItems(co.db(), file, listLayout());
    EXPECT_EQ(r.count, 10);
    EXPECT_EQ(co.items(), 10);
    // The rerun replaces item 101's description and keeps its price of 3.
    EXPECT_EQ(co.item(QStringLiteral("101"))->Descr, u8("ΕΙΔΟΣ 1"));
    EXPECT_EQ(co.item(QStringLiteral("101"))->TimiMonadas, 3);
}

}  // namespace
