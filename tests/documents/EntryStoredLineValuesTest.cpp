// A stored document whose line holds its own VAT rate (FPAValue) or activity coefficient (MSKK) as
// an older version or another program stored it, planted by SQL in each stored form (a text that is
// no number, an empty text, nothing, a number, a number beyond the largest amount), opened from the
// document list in the entry window as the clerk opens it. Such a line is shown as it stands,
// never as 0 or as the number its first characters make. Every return works the line's VAT out of
// its rate, so no VAT is worked out at a rate the reading refuses, and the save of the document is
// refused by name, the focus in the line's account, until the account is picked again and the rate
// read from the rate table. Nothing in the window is worked out of the coefficient: a save keeps it
// as stored. The document list shows such a line's rate as it stands too. A line's amounts, and the
// header's, are shown as they stand too: the save asks for a number over a line's amount, and
// offers the sums of the lines in place of the header's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::StoredForm;
using test::str;
using test::u8;

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

// A sale through the window: line 1 70.00.024 with a net of 8, line 2 70.00.013 with 100; its key.
int storeSale(EntryDesk& d) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΠ"));
    d.header(QStringLiteral("17"), true);
    d.pickAccount(1, QStringLiteral("70.00.024"));
    d.net(1, QStringLiteral("8"));
    d.pickAccount(2, QStringLiteral("70.00.013"));
    d.net(2, QStringLiteral("100"));
    dlg().reset();
    const int aa = d.save();
    EXPECT_NE(aa, 0) << str(joined(dlg().messages));
    return aa;
}

// The column of line 1 of document aa planted in the form.
void plant(EntryDesk& d, int aa, const char* column, const StoredForm& f) {
    Database& db = d.co.db();
    if (test::isNull(f)) test::allowNulls(db, QStringLiteral("Kiniseis"), Scope::Year);
    db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ParAA = ? AND KinisiNbr = 1")
                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")), QLatin1String(column), QLatin1String(f.sql)),
            {aa});
}

// Every stored line of document aa and the header's amounts, each value as SQL quotes it.
QStringList storedRows(EntryDesk& d, int aa) {
    Database& db = d.co.db();
    QStringList out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT KinisiNbr, LogCode, quote(FPAValue), quote(MSKK), KathariAxia, AxiaFPA, TotalAxia "
                                  "FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                       .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                   {aa})) {
        QStringList cells;
        for (const QVariant& v : r) cells << v.toString();
        out << cells.join(u'|');
    }
    for (const QVariantList& r : db.select(QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE AA = ?")
                                               .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                                           {aa}))
        out << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
    return out;
}

// What the entry window's save says of line 1's rate stored in the form.
QString rateRefusal(const StoredForm& f) {
    return test::unreadAmount("Ο συντελεστής ΦΠΑ της γραμμής 1", f) +
           u8(" Το παραστατικό δεν αποθηκεύεται με αυτόν: επιλέξτε ξανά τον λογαριασμό της γραμμής (F3), για να πάρει "
              "τον συντελεστή του από τον πίνακα συντελεστών ΦΠΑ.");
}

// Line 1's rate planted. The list shows it beside the line as it stands; opened, the window shows
// it so too. The clerk tabs through the line's net (nothing changes), then types 10 over it: the
// VAT is not worked out at the rate, and the window says so. F2: a rate the reading refuses is
// named, the focus in line 1's account, nothing written. The account picked again (F3) reads 24 %:
// the line's VAT is worked out at it and F2 stores it. A number read is the line's rate and saves
// as stored.
TEST(EntryStoredLineValues, ALineRateTheReadingRefusesIsShownAndTheSaveRefusedUntilTheAccountIsPickedAgain) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storeSale(d);
        ASSERT_NE(aa, 0);
        plant(d, aa, "FPAValue", form);
        const QStringList planted = storedRows(d, aa);

        d.onListRow(aa, [&](documents::TfiIndexKin& list) {
            StringGrid* lines = list.dbKiniseis;
            ASSERT_EQ(lines->rowCount(), lines->fixedRows() + 2);
            EXPECT_EQ(str(lines->cell(2, lines->fixedRows())), form.shown);
            list.acChangeExecute();
        });
        const LineControls& l = w->L[1];
        EXPECT_EQ(str(l.edFPAValue->text()), form.shown);
        EXPECT_EQ(l.edAxiaFPA->text(), QStringLiteral("1,92"));
        // Tabbed through: nothing is worked out at a rate the reading refuses; a number read works
        // the line out as always.
        l.edKathariAxia->setFocus(Qt::TabFocusReason);
        QTest::keyClick(l.edKathariAxia, Qt::Key_Tab);
        const double vat = form.number ? documents::lines::fromNet(test::numberOf(form), 8).vat : 1.92;
        EXPECT_DOUBLE_EQ(l.edAxiaFPA->Value(), vat);
        EXPECT_DOUBLE_EQ(l.edTotalAxia->Value(), 8 + vat);
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));

        if (!form.number) {
            const QString notWorkedOut =
                test::unreadAmount("Ο συντελεστής ΦΠΑ της γραμμής 1", form) +
                u8(" Ο ΦΠΑ και η συνολική αξία της γραμμής δεν υπολογίζονται με αυτόν: επιλέξτε ξανά τον λογαριασμό της "
                   "γραμμής (F3), για να πάρει τον συντελεστή του από τον πίνακα συντελεστών ΦΠΑ.");
            d.net(1, QStringLiteral("10"));
            EXPECT_EQ(str(joined(dlg().messages)), str(notWorkedOut));
            EXPECT_EQ(l.edKathariAxia->text(), QStringLiteral("10,00"));
            EXPECT_EQ(l.edAxiaFPA->text(), QStringLiteral("1,92"));
            EXPECT_EQ(w->edKathariAxia->text(), QStringLiteral("110,00"));
            dlg().reset();
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(str(joined(dlg().messages)), str(rateRefusal(form)));
            EXPECT_EQ(QApplication::focusWidget(), l.edLogCode);
            EXPECT_EQ(storedRows(d, aa), planted);
            // The account picked again: its rate read, the VAT worked out at it, and stored.
            d.pickAccount(1, QStringLiteral("70.00.024"));
            EXPECT_EQ(l.edFPAValue->text(), QStringLiteral("24,00"));
            EXPECT_EQ(l.edAxiaFPA->text(), QStringLiteral("2,40"));
            dlg().reset();
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            EXPECT_EQ(storedRows(d, aa), (QStringList{QStringLiteral("1|70.00.024|24.0|0.0|10|2.4|12.4"),
                                                      QStringLiteral("2|70.00.013|13.0|0.0|100|13|113"),
                                                      QStringLiteral("110|15.4|125.4")}));
        } else {
            dlg().reset();
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            // The rate as stored, the line's VAT worked out at it.
            const QStringList stored = storedRows(d, aa);
            ASSERT_EQ(stored.size(), 3);
            EXPECT_EQ(stored[0].section(u'|', 0, 3), planted[0].section(u'|', 0, 3));
            EXPECT_EQ(stored[0].section(u'|', 5, 5).toDouble(), vat);
            EXPECT_EQ(stored[1], planted[1]);
        }
    }
}

// Line 1's coefficient planted (the line of an income document, whose coefficient no field of the
// window lets the clerk type): opened and saved untouched, it is stored as it was, whatever the form.
TEST(EntryStoredLineValues, ALineCoefficientTheReadingRefusesIsKeptByASave) {
    for (const StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storeSale(d);
        ASSERT_NE(aa, 0);
        plant(d, aa, "MSKK", form);
        const QStringList planted = storedRows(d, aa);
        d.onListRow(aa, [](documents::TfiIndexKin& list) { list.acChangeExecute(); });
        EXPECT_EQ(str(w->L[1].edMSKK->text()), form.shown);
        w->L[1].edKathariAxia->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->L[1].edKathariAxia, Qt::Key_Tab);
        dlg().reset();
        d.main->runCommand(QStringLiteral("acSave"));
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        EXPECT_EQ(storedRows(d, aa), planted);
    }
}

// Each amount of line 1 planted in each form the reading refuses. The window shows it as it stands
// beside the line's other amounts; tabbed through, nothing of the line changes and nothing is
// said. F2 names the amount, the focus in it, nothing written. A number typed over it (the net
// works the line out anew; the VAT or the total stands as typed) and F2 stores the document as it
// was before the amount was damaged.
TEST(EntryStoredLineValues, ALineAmountTheReadingRefusesIsShownAndTheSaveRefusedUntilANumberIsTyped) {
    struct Column {
        const char* name;
        const char* caption;
        TEditReal* LineControls::*field;
        const char* typed;
    };
    const Column columns[] = {{"KathariAxia", "Αξία", &LineControls::edKathariAxia, "8"},
                              {"AxiaFPA", "Φ.Π.Α.", &LineControls::edAxiaFPA, "1,92"},
                              {"TotalAxia", "Σύνολο", &LineControls::edTotalAxia, "9,92"}};
    for (const Column& c : columns) {
        for (const StoredForm& form : test::kStoredFormsWithNull) {
            if (form.number) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + form.name);
            EntryDesk d;
            TfiTimologia* w = d.w;
            const int aa = storeSale(d);
            ASSERT_NE(aa, 0);
            const QStringList saved = storedRows(d, aa);
            plant(d, aa, c.name, form);
            const QStringList planted = storedRows(d, aa);
            d.onListRow(aa, [](documents::TfiIndexKin& list) { list.acChangeExecute(); });
            const LineControls& l = w->L[1];
            TEditReal* field = l.*c.field;
            const QStringList shown{l.edKathariAxia->text(), l.edAxiaFPA->text(), l.edTotalAxia->text(),
                                    w->edKathariAxia->text(), w->edAxiaFpa->text(), w->edTotalAxia->text()};
            EXPECT_EQ(str(field->text()), form.shown);
            QStringList expected{QStringLiteral("8,00"), QStringLiteral("1,92"), QStringLiteral("9,92"), QStringLiteral("108,00"),
                                 QStringLiteral("14,92"), QStringLiteral("122,92")};
            expected[int(&c - columns)] = u8(form.shown);
            EXPECT_EQ(shown, expected);

            dlg().reset();
            for (TEditReal* e : {l.edKathariAxia, l.edAxiaFPA, l.edTotalAxia}) {
                e->setFocus(Qt::TabFocusReason);
                QTest::keyClick(e, Qt::Key_Tab);
            }
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            EXPECT_EQ((QStringList{l.edKathariAxia->text(), l.edAxiaFPA->text(), l.edTotalAxia->text(), w->edKathariAxia->text(),
                                   w->edAxiaFpa->text(), w->edTotalAxia->text()}),
                      shown);

            d.main->runCommand(QStringLiteral("acSave"));
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("Το ποσό «%1» της γραμμής 1").arg(u8(c.caption));
            EXPECT_EQ(str(joined(dlg().messages)),
                      str(test::unreadAmount(name.toUtf8().constData(), form) + u8(test::kTypeTheRightAmount)));
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(storedRows(d, aa), planted);

            d.fill(field, QString::fromLatin1(c.typed));
            EXPECT_EQ(l.edAxiaFPA->text(), QStringLiteral("1,92"));
            EXPECT_EQ(l.edTotalAxia->text(), QStringLiteral("9,92"));
            dlg().reset();
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
            EXPECT_EQ(storedRows(d, aa), saved);
        }
    }
}

// The header's net or total planted in each form the reading refuses: shown as it stands; F2
// names it and offers the sums of the lines in its place. «Όχι» writes nothing; «Ναι» stores the
// sums. The document list shows it as it stands under its grid.
TEST(EntryStoredLineValues, AHeaderAmountTheReadingRefusesIsShownAndTheSumsOfTheLinesOffered) {
    struct Column {
        const char* name;
        const char* caption;
    };
    const Column columns[] = {{"KathariAxia", "Αξία"}, {"TotalAxia", "Σύνολο"}};
    for (const Column& c : columns) {
        for (const StoredForm& form : test::kStoredFormsWithNull) {
            if (form.number) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + form.name);
            EntryDesk d;
            TfiTimologia* w = d.w;
            const int aa = storeSale(d);
            ASSERT_NE(aa, 0);
            const QStringList saved = storedRows(d, aa);
            Database& db = d.co.db();
            if (test::isNull(form)) test::allowNulls(db, QStringLiteral("Parastat"), Scope::Year);
            db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = ?")
                        .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), QLatin1String(c.name), QLatin1String(form.sql)),
                    {aa});
            const QStringList planted = storedRows(d, aa);
            // The list shows it under its grid as it stands too.
            d.onListRow(aa, [&](documents::TfiIndexKin& list) {
                const bool net = QByteArray(c.name) == "KathariAxia";
                EXPECT_EQ(str((net ? list.lblKathariAxia : list.lblTotalAxia)->text()), form.shown);
                EXPECT_EQ((net ? list.lblTotalAxia : list.lblKathariAxia)->text(),
                          net ? QStringLiteral("122,92") : QStringLiteral("108,00"));
                list.acChangeExecute();
            });
            TEditReal* field = QByteArray(c.name) == "KathariAxia" ? w->edKathariAxia : w->edTotalAxia;
            EXPECT_EQ(str(field->text()), form.shown);

            const QString name = QStringLiteral("Το ποσό «%1» του παραστατικού").arg(u8(c.caption));
            const QString asked =
                test::unreadAmount(name.toUtf8().constData(), form) +
                u8("\nΝα γραφτούν στο παραστατικό τα αθροίσματα των γραμμών του (Αξία 108,00, Φ.Π.Α. 14,92, Σύνολο 122,92) "
                   "και να αποθηκευτεί;");
            dlg().reset();
            dlg().answers.enqueue(Answer::No);
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(str(joined(dlg().messages)), str(asked));
            EXPECT_EQ(storedRows(d, aa), planted);
            EXPECT_EQ(str(field->text()), form.shown);

            dlg().reset();
            dlg().answers.enqueue(Answer::Yes);
            d.main->runCommand(QStringLiteral("acSave"));
            EXPECT_EQ(str(joined(dlg().messages)), str(asked));
            EXPECT_EQ(storedRows(d, aa), saved);
        }
    }
}

// The same amounts planted; a number typed over the one kept and F2 pressed at once, the focus
// still in it, as a clerk does: what is stored equals what Tab and then F2 store.
TEST(EntryStoredLineValues, ANumberTypedOverALineAmountAndF2AtOnceStoresWhatTabWould) {
    struct Column {
        const char* name;
        TEditReal* LineControls::*field;
        const char* typed;
    };
    const Column columns[] = {{"KathariAxia", &LineControls::edKathariAxia, "8"},
                              {"AxiaFPA", &LineControls::edAxiaFPA, "1,92"},
                              {"TotalAxia", &LineControls::edTotalAxia, "9,92"}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storeSale(d);
        ASSERT_NE(aa, 0);
        const QStringList saved = storedRows(d, aa);
        plant(d, aa, c.name, test::kStoredFormsWithNull[0]);
        d.onListRow(aa, [](documents::TfiIndexKin& list) { list.acChangeExecute(); });
        TEditReal* field = w->L[1].*c.field;
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        test::type(field, QString::fromLatin1(c.typed));
        dlg().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg().messages, QStringList{}) << str(joined(dlg().messages));
        EXPECT_EQ(storedRows(d, aa), saved);
    }
}

}  // namespace
}  // namespace vlt
