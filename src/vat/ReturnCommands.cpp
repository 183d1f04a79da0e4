/*
 * Runs the F1, F2 and F3 menu commands. Each command refuses while any MDI child is open. It then
 * clears the main window's new-return flags and runs its chooser through runChooser, whose
 * ChooserTables keeps the tables open only while the dialog lives. The flags the chooser left pick
 * one of four fillings of a new return window's record: a new initial return computed from the
 * books with the previous period's carry, a supplementary one, an extraordinary one with only its
 * header filled, or a stored return loaded by AA. showRecord then puts the record on screen, and
 * showReturnWindow hands the window to the MDI area.
 */
#include "vat/ReturnCommands.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/report/FormWindow.h"
#include "vat/F2Computation.h"
#include "vat/F3Computation.h"
#include "vat/PeriodDocuments.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

namespace vlt::vat {

namespace {

// The flag texts "sb012_1" .. of a run of X-boxes.
QStringList boxNames(const char* stem, int from, int to) {
    // Example: boxNames("sb012", 1, 3) gives sb012_1, sb012_2, sb012_3. from greater than to gives
    // an empty list.
    QStringList r;
    for (int n = from; n <= to; ++n) r << QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(n);
    return r;
}

void hideBoxes(TReturnForm& f, const QStringList& names) {
    // A name with no button on the form is skipped without a message.
    for (const QString& n : names)
        if (QToolButton* b = f.speedButton(n)) b->setVisible(false);
}

void pressBox(TReturnForm& f, const QString& name) {
    if (QToolButton* b = f.speedButton(name)) b->setChecked(true);
}

// The period's ticks released and disabled (an extraordinary return belongs to no period box).
void releasePeriodTicks(TReturnForm& f, bool months) {
    // The quarter ticks are always released; the twelve month ticks only when months is set, which
    // the F2 command does.
    QStringList names = boxNames("sb008Trimhno", 1, 4);
    if (months) names << boxNames("sb008Month", 1, 12);
    for (const QString& n : names)
        if (QToolButton* b = f.speedButton(n)) {
            b->setChecked(false);
            b->setEnabled(false);
        }
}

// The fiscal year's tables for the chooser: opened (and filtered) for the chooser's life, closed
// and unfiltered after it, also on the way out of a failure.
class ChooserTables {
public:
    ChooserTables(Table& master, Table& detail, const QList<Cond>& filter) : m_master(master), m_detail(detail) {
        // The filter is set before opening, so the master opens on the current fiscal year's rows
        // only.
        m_master.setFilter(filter);
        m_master.open();
        m_detail.open();
    }
    ~ChooserTables() {
        // Each table is closed only if it is active, since a failed open in the constructor leaves
        // one closed. The filter is cleared in every case.
        if (m_detail.active()) m_detail.close();
        if (m_master.active()) m_master.close();
        m_master.clearFilter();
    }
    ChooserTables(const ChooserTables&) = delete;
    ChooserTables& operator=(const ChooserTables&) = delete;

private:
    Table& m_master;
    Table& m_detail;
};

// Shows the chooser over the opened tables; true when it closed with Accepted.
template <class Chooser>
bool runChooser(TfiMain& fiMain, const QString& master, const QString& detail, const QList<Cond>& filter,
                ReturnChoice& choice) {
    bool accepted = false;
    guarded(&fiMain, [&] {
        TdmTables& dm = dmTables();
        // tables is declared before chooser, so the chooser is destroyed first and the tables
        // close after it.
        ChooserTables tables(dm.tbl(master), dm.tbl(detail), filter);
        Chooser chooser(fiMain, &fiMain);
        accepted = Dialogs::execModal(chooser) == QDialog::Accepted;
        // The choice is read whether the dialog was accepted or not. If guarded's body fails,
        // accepted stays false.
        choice = chooser.choice();
    });
    return accepted;
}

// The operations every return window gets after its record is filled, in this order; stored:
// a return opened from the table, which cannot be saved again.
void showRecord(TReturnForm& f, bool stored, const std::function<void()>& beforeRecalculation = {}) {
    // Edits and buttons are cleared before RecordToControls, so nothing from the form's earlier
    // state survives. The hook runs after the record reaches the screen, so it can override what
    // was shown before the recalculation.
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    if (beforeRecalculation) beforeRecalculation();
    if (stored) {
        if (auto* calc = f.findChild<QCheckBox*>(QStringLiteral("cbCalc402_412"))) {
            calc->setChecked(true);
            calc->setEnabled(false);
        }
        // Clearing SaveAllowed is how a stored return is kept from being saved again.
        f.SaveAllowed = false;  // ReturnEditable
    }
    f.RecalculateReturn();
    // Modified is cleared after the recalculation, so the recalculation's own changes do not mark
    // the return as changed.
    f.Modified = false;  // ReturnChanged
}

// The rule of the rates in force before 15/03/2010 on the older F2 and the F3, by the period's end.
bool oldRatesF2(const ReturnChoice& c) { return IsF2Period2010(Session::current().CurrentCompany, storedDate(c.EndDateForShow)); }
// The period's shown end date is turned into its stored form before the rule reads it.
bool oldRatesF3(const ReturnChoice& c) { return IsF3OldRatePeriod(Session::current().CurrentCompany, storedDate(c.EndDateForShow)); }

// The stored row selected in the chooser loaded into the record; a row gone meanwhile says so.
bool loadChosen(Database& db, ReturnRecord& rec, const ReturnChoice& c, QWidget* parent) {
    // A chooser with no stored return selected passes AA 0, which skips the load and shows the
    // same message.
    if (c.AA > 0 && loadReturn(db, rec, c.AA)) return true;
    Dialogs::message(QStringLiteral("Η δήλωση δεν βρέθηκε στο αρχείο."), Icon::Warning, parent);
    return false;
}

// A stored return chosen in the chooser: read into the record, the kind marks of the other
// kinds hidden. False when it is no longer on file (said in a box).
bool loadStored(Database& db, TReturnForm& f, ReturnRecord& rec, const ReturnChoice& choice,
                const QStringList& supplementaryMarks, const QStringList& extraordinaryMarks, QWidget* parent) {
    if (!loadChosen(db, rec, choice, parent)) return false;
    const QString descr = rec.Descr();
    // An initial return hides both mark sets, and an amending or revoking one hides the
    // extraordinary marks. Any other Descr, such as an extraordinary return, hides the
    // supplementary marks.
    if (descr == descrInitial())
        hideBoxes(f, supplementaryMarks + extraordinaryMarks);
    else if (descr == descrAmending() || descr == descrRevoking())
        hideBoxes(f, extraordinaryMarks);
    else
        hideBoxes(f, supplementaryMarks);
    return true;
}

// The chooser of a periodic return (F2, F3) over the current fiscal year's VAT periods.
template <class Chooser>
bool choosePeriodicReturn(TfiMain& fiMain, const QString& returnsTable, ReturnChoice& choice) {
    return runChooser<Chooser>(fiMain, QStringLiteral("tblXrisiPer"), returnsTable,
                               {Cond{QStringLiteral("XrisiCode"), Cond::Eq, Session::current().CurrentCompany.CurrentXrisiCode}},
                               choice);
}

// A periodic return's window once its record is filled: shown, recalculated and opened. An
// extraordinary return has no end date and no period ticks (with months: the month ticks too).
TReturnForm* openPeriodicReturn(TfiMain& fiMain, std::unique_ptr<TReturnForm> form, bool stored, bool extraordinary,
                                bool months) {
    TReturnForm& f = *form;
    showRecord(f, stored, [&] {
        // For a return that is not extraordinary the hook does nothing and the period's end date
        // and ticks stay as loaded.
        if (!extraordinary) return;
        f.dateEdit(QStringLiteral("edDateEos"))->clear();
        releasePeriodTicks(f, months);
    });
    return showReturnWindow(fiMain, std::move(form));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Carries

std::optional<ReturnKey> previousPeriodReturn(Database& db, const Layout& layout, int xrisiCode, int period) {
    // Finds the latest period strictly before (xrisiCode, period), ordered by year and then by
    // period. Example: with periods (2014, 4) and (2015, 1) on file, the call for (2015, 2) finds
    // (2015, 1), and the call for (2015, 1) finds (2014, 4).
    const auto prev = db.select(QStringLiteral("SELECT XrisiCode, Period FROM %1 WHERE XrisiCode < ? OR (XrisiCode = ? "
                                               "AND Period < ?) ORDER BY XrisiCode DESC, Period DESC LIMIT 1")
                                    .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                                {xrisiCode, xrisiCode, period});
    if (prev.isEmpty()) return std::nullopt;
    const QList<ReturnKey> keys = returnsOf(db, layout, prev[0][0].toInt(), prev[0][1].toInt());
    // Only that one previous period is searched; if it has no returns, nothing further back is
    // tried.
    if (keys.isEmpty()) return std::nullopt;
    return keys.last();  // in AA order
}

double smallDebitOf(const ReturnRecord& previous, double debitLimit, bool needs512Zero) {
    const double debit = previous.Amounts(511);
    // Only a positive debit within the limit is carried. Example with a limit of 3: a box 511
    // value of 2.50 gives 2.50, while 5 or -1 gives 0.
    if (debit <= 0 || debit > debitLimit) return 0;
    // When needs512Zero is set, any nonzero box 512 cancels the carry.
    if (needs512Zero && previous.Amounts(512) != 0) return 0;
    return debit;
}

InitialCarry initialCarry(Database& db, const Layout& layout, int xrisiCode, int period, double debitLimit,
                          bool needs512Zero) {
    // Both carried values stay 0 when there is no previous return or its load fails.
    InitialCarry c;
    const std::optional<ReturnKey> key = previousPeriodReturn(db, layout, xrisiCode, period);
    if (!key) return c;
    ReturnRecord previous(layout);
    if (!loadReturn(db, previous, key->AA)) return c;
    // The previous return's box 502 becomes the credit carried into this one.
    c.CarriedCredit = previous.Amounts(502);
    c.SmallDebit = smallDebitOf(previous, debitLimit, needs512Zero);
    return c;
}

double supplementaryPreviousDebit(Database& db, const Layout& layout, int xrisiCode, int period, int selectedAA) {
    const QList<ReturnKey> keys = returnsOf(db, layout, xrisiCode, period);
    qsizetype i = -1;
    // The position of the selected AA among the period's returns. If the same AA appears twice,
    // the last match wins.
    for (qsizetype k = 0; k < keys.size(); ++k)
        if (keys[k].AA == selectedAA) i = k;
    if (i < 0) return 0;
    ReturnRecord before(layout);
    // The return before the selected one is read, or the selected one itself when it is first.
    // Example: with AAs 4, 7 and 9, selecting 9 reads 7 and selecting 4 reads 4. An AA not found
    // gives 0.
    if (!loadReturn(db, before, keys[i > 0 ? i - 1 : 0].AA)) return 0;
    return before.Amounts(511);
}

void fillExtraordinaryHeader(Database& db, ReturnRecord& rec, const ReturnChoice& choice, bool address) {
    fillReturnHeader(db, rec, false);
    rec.setXrisiCode(choice.XrisiCode);
    rec.setPeriod(choice.Period);
    rec.setText(QStringLiteral("DateApo"), choice.StartDateForShow);
    rec.setText(QStringLiteral("DateEos"), choice.EndDateForShow);
    if (!address) return;
    // Only the first Edra row is read; Address joins street and number with one space.
    db.forEach(QStringLiteral("SELECT Odos, Arithmos, Dhmos, TK FROM %1 LIMIT 1")
                   .arg(db.qualified(Scope::Company, QStringLiteral("Edra"))),
               {}, [&](const Row& r) {
                   rec.setText(QStringLiteral("Address"), r.text(0) + QLatin1Char(' ') + r.text(1));
                   rec.setText(QStringLiteral("Dhmos"), r.text(2));
                   rec.setText(QStringLiteral("Tk"), r.text(3));
                   return false;
               });
}

// ---------------------------------------------------------------------------------------------
// F1

QString f1CommandName(F1Command c) {
    // Y2016 falls through the switch to acF1_2016.
    switch (c) {
    case F1Command::Y2010: return QStringLiteral("acF1");
    case F1Command::Y2011: return QStringLiteral("acF1_2011");
    case F1Command::Y2012: return QStringLiteral("acF1_2012");
    case F1Command::Y2013: return QStringLiteral("acF1_2013");
    case F1Command::Y2014: return QStringLiteral("acF1_2014");
    case F1Command::Y2016: break;
    }
    return QStringLiteral("acF1_2016");
}

// endYear holds the first four characters of the year's end date, and the years are compared as
// strings. An empty result lets the command go on. Example: Y2010 with 2012 is refused toward the
// 2011 item, and Y2013 with 2012 gets the general refusal. Y2012 and the later commands refuse
// only earlier years.
QString f1YearRefusal(F1Command c, const QString& endYear) {
    const QString later = QStringLiteral(
        "Για εκκαθαριστική Δήλωση προηγούμενων ετών επιλέξτε από το menu το αντίστοιχο έτος διαχείρισης ");
    switch (c) {
    case F1Command::Y2010:
        return endYear >= QLatin1String("2011")
                   ? QStringLiteral("Για εκκαθαριστική Δήλωση του έτους 2011 επιλέξτε από το menu \"Δήλωση έτους 2011\"")
                   : QString();
    case F1Command::Y2011:
        return endYear < QLatin1String("2011")
                   ? QStringLiteral(
                         "Για εκκαθαριστική Δήλωση προηγούμενων ετών επιλέξτε από το menu \"Δήλωση χρήσης 2010\"")
                   : QString();
    case F1Command::Y2012: return endYear < QLatin1String("2012") ? later : QString();
    case F1Command::Y2013: return endYear < QLatin1String("2013") ? later : QString();
    case F1Command::Y2014: return endYear < QLatin1String("2014") ? later : QString();
    case F1Command::Y2016: break;
    }
    return endYear < QLatin1String("2016") ? later : QString();
}

namespace {

std::unique_ptr<TReturnForm> makeF1Form(F1Command c) {
    switch (c) {
    case F1Command::Y2010: return std::make_unique<TfiF1>();
    case F1Command::Y2016: return std::make_unique<TfiF1_2016>();
    // Y2011 through Y2014 all share the TfiF1_2011 window.
    default: return std::make_unique<TfiF1_2011>();
    }
}

void computeF1(TReturnForm& f, int xrisiCode) {
    // Nothing is carried from earlier F1 returns.
    if (auto* w = qobject_cast<TfiF1*>(&f))
        w->ComputeFromBooks(xrisiCode, 0);
    else if (auto* w11 = qobject_cast<TfiF1_2011*>(&f))
        w11->ComputeFromBooks(xrisiCode, 0);
}

}  // namespace

TReturnForm* acF1Execute(TfiMain& fiMain, F1Command command) {
    const Session& s = Session::current();
    // The refusal is checked before the MDI test and before any table opens.
    const QString refusal = f1YearRefusal(command, QString(s.CurrentCompany.XrisiEndDate).left(4));
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Information, &fiMain);
        return nullptr;
    }
    // Nothing is said when a window is already open; the command just does nothing.
    if (fiMain.mdiChildCount() > 0) return nullptr;
    // The flags are cleared so no flag from an earlier run picks a branch. Both false after
    // acceptance means the chooser's "open" button.
    fiMain.NewF1Initial = fiMain.NewF1Supplementary = false;
    ReturnChoice choice;
    if (!runChooser<TfiChooseF1>(fiMain, QStringLiteral("tblXrisi"), QStringLiteral("tblF1"),
                                 {Cond{QStringLiteral("AA"), Cond::Eq, s.CurrentCompany.CurrentXrisiCode}}, choice))
        return nullptr;

    std::unique_ptr<TReturnForm> form = makeF1Form(command);
    TReturnForm& f = *form;
    // The record is cleared before any branch fills it.
    f.record().clear();
    bool stored = false, loaded = true;
    const bool done = guarded(&fiMain, [&] {
        if (fiMain.NewF1Initial) {
            computeF1(f, choice.XrisiCode);
        } else if (fiMain.NewF1Supplementary) {
            // The supplementary mark is pressed before the computation, so it is on screen when
            // the books are read.
            pressBox(f, QStringLiteral("sb009_1"));
            computeF1(f, choice.XrisiCode);
        } else {
            if (!loadChosen(dmTables().db(), f.record(), choice, &fiMain)) {
                loaded = false;
                return;
            }
            const QString descr = f.record().Descr();
            // The supplementary mark stays only on a stored amending or revoking return.
            if (descr != descrAmending() && descr != descrRevoking()) hideBoxes(f, {QStringLiteral("sb009_1")});
            stored = true;
        }
    });
    // The window is not shown when guarded's body failed or the stored row was missing; the
    // unique_ptr then deletes the form.
    if (!done || !loaded) return nullptr;
    showRecord(f, stored);
    return showReturnWindow(fiMain, std::move(form));
}

// ---------------------------------------------------------------------------------------------
// F2

TReturnForm* acF2Execute(TfiMain& fiMain) {
    // The F2 command follows acF1Execute's pattern, with a third flag for extraordinary returns
    // and a window chosen by the period's start date.
    if (fiMain.mdiChildCount() > 0) return nullptr;
    fiMain.NewF2Initial = fiMain.NewF2Supplementary = fiMain.NewF2Extraordinary = false;
    ReturnChoice choice;
    if (!choosePeriodicReturn<TfiChooseF2>(fiMain, QStringLiteral("tblF2"), choice)) return nullptr;

    // The window of the period's layout; the older one carries the small debit in CarriedDebit
    // (its CarriedSmallDebit), the later ones in CarriedSmallDebit.
    const bool older = opensOlderF2(choice.StartDate);
    std::unique_ptr<TReturnForm> form;
    TfiF2* f2 = nullptr;
    TfiF2Periodic* periodic = nullptr;
    if (older) {
        auto w = std::make_unique<TfiF2>();
        f2 = w.get();
        // The carried small debit is reset before any branch, so only the initial branch can set
        // it.
        f2->CarriedDebit = 0;
        form = std::move(w);
    } else {
        auto w = makeF2Form(f2LayoutOf(choice.StartDate));
        periodic = w.get();
        periodic->CarriedSmallDebit = 0;
        form = std::move(w);
    }
    TReturnForm& f = *form;
    // The older layout has two supplementary and eight extraordinary kind boxes, while the later
    // layouts have one of each.
    const QStringList supplementaryMarks = older ? boxNames("sb010", 1, 2) : QStringList{QStringLiteral("sb010_1")};
    const QStringList extraordinaryMarks = older ? boxNames("sb012", 1, 8) : QStringList{QStringLiteral("sb012_1")};
    // The later layouts have a single computation. The older one picks the pre-2010-rates
    // computation when oldRatesF2 holds for the period's end.
    const auto compute = [&](double credit, double previousDebit, double box412) {
        if (periodic)
            return periodic->ComputeFromBooks(choice.XrisiCode, choice.Period, choice.StartDateForShow,
                                              choice.EndDateForShow, credit, previousDebit, box412);
        return oldRatesF2(choice) ? f2->ComputeFromBooks2010(choice.XrisiCode, choice.Period, choice.StartDateForShow,
                                                              choice.EndDateForShow, credit, previousDebit, box412)
                                  : f2->ComputeFromBooks(choice.XrisiCode, choice.Period, choice.StartDateForShow,
                                                         choice.EndDateForShow, credit, previousDebit, box412);
    };

    F2Rec& rec = static_cast<F2Rec&>(f.record());
    rec.clear();
    bool stored = false, extraordinary = false, computed = true;
    const bool done = guarded(&fiMain, [&] {
        Database& db = dmTables().db();
        if (fiMain.NewF2Initial) {
            hideBoxes(f, supplementaryMarks + extraordinaryMarks);
            const InitialCarry carry =
                initialCarry(db, f2Layout(), choice.XrisiCode, choice.Period, kF2SmallDebitLimit, older);
            if (older)
                f2->CarriedDebit = carry.SmallDebit;
            else
                periodic->CarriedSmallDebit = carry.SmallDebit;
            // The older layout passes the small debit as box412 too, while the later ones pass 0
            // and keep it only in CarriedSmallDebit.
            computed = compute(carry.CarriedCredit, 0, older ? carry.SmallDebit : 0);
        } else if (fiMain.NewF2Supplementary) {
            hideBoxes(f, extraordinaryMarks);
            pressBox(f, QStringLiteral("sb010_1"));
            const double previousDebit =
                supplementaryPreviousDebit(db, f2Layout(), choice.XrisiCode, choice.Period, choice.AA);
            // A supplementary return carries no credit, only the debit of the return before the
            // selected one.
            computed = compute(0, previousDebit, 0);
        } else if (fiMain.NewF2Extraordinary) {
            hideBoxes(f, supplementaryMarks);
            pressBox(f, QStringLiteral("sb012_1"));
            // Only the older layout gets the company's address in the header.
            fillExtraordinaryHeader(db, rec, choice, older);
            if (older) {
                // Book category 2 ticks sb111 box 1 and category 3 ticks box 3. Any other category
                // ticks neither.
                if (fiMain.CompanyBookCategory == 2) rec.setFlag(QStringLiteral("sb111"), 1, true);
                if (fiMain.CompanyBookCategory == 3) rec.setFlag(QStringLiteral("sb111"), 3, true);
            } else {
                // Not computed: its rates are those of the period's last day.
                periodic->Sums.PeriodEnd = choice.EndDateForShow;
            }
            extraordinary = true;
        } else {
            // A stored row no longer on file makes computed false, so the command ends without a
            // window.
            computed = stored = loadStored(db, f, rec, choice, supplementaryMarks, extraordinaryMarks, &fiMain);
        }
    });
    if (!done || !computed) return nullptr;
    // Passing true releases the month ticks as well as the quarter ticks on an extraordinary F2.
    return openPeriodicReturn(fiMain, std::move(form), stored, extraordinary, true);
}

// ---------------------------------------------------------------------------------------------
// F3

TReturnForm* acF3Execute(TfiMain& fiMain) {
    // The F3 command has the same flow as F2, with one window class and no layout choice.
    if (fiMain.mdiChildCount() > 0) return nullptr;
    fiMain.NewF3Initial = fiMain.NewF3Supplementary = fiMain.NewF3Extraordinary = false;
    ReturnChoice choice;
    if (!choosePeriodicReturn<TfiChooseF3>(fiMain, QStringLiteral("tblF3"), choice)) return nullptr;

    auto form = std::make_unique<TfiF3>();
    TfiF3& f = *form;
    const QStringList supplementaryMarks = boxNames("sb010", 1, 2);
    // The F3 has three extraordinary kind boxes, against eight on the older F2.
    const QStringList extraordinaryMarks = boxNames("sb012", 1, 3);
    const auto compute = [&](double credit, double previousDebit, double box412) {
        return oldRatesF3(choice) ? f.ComputeFromBooks2010(choice.XrisiCode, choice.Period, choice.StartDateForShow,
                                                            choice.EndDateForShow, credit, previousDebit, box412)
                                  : f.ComputeFromBooks(choice.XrisiCode, choice.Period, choice.StartDateForShow,
                                                       choice.EndDateForShow, credit, previousDebit, box412);
    };

    F3Rec& rec = f.F3();
    rec.clear();
    bool stored = false, extraordinary = false, computed = true;
    const bool done = guarded(&fiMain, [&] {
        Database& db = dmTables().db();
        if (fiMain.NewF3Initial) {
            hideBoxes(f, supplementaryMarks + extraordinaryMarks);
            // Only a debit the previous quarter left unpaid: up to 3, without a surcharge.
            const InitialCarry carry =
                initialCarry(db, f3Layout(), choice.XrisiCode, choice.Period, kF3SmallDebitLimit, true);
            // Unlike the older F2, the small debit reaches the F3 computation only as box412.
            computed = compute(carry.CarriedCredit, 0, carry.SmallDebit);
        } else if (fiMain.NewF3Supplementary) {
            hideBoxes(f, extraordinaryMarks);
            const double previousDebit =
                supplementaryPreviousDebit(db, f3Layout(), choice.XrisiCode, choice.Period, choice.AA);
            computed = compute(0, previousDebit, 0);
            // The kind marks of the F3 clear; the record's flag keeps the mark down through the
            // clearing, so the return is "Τροποποιητική" at once.
            rec.setFlag(QStringLiteral("sb010"), 1, true);
        } else if (fiMain.NewF3Extraordinary) {
            hideBoxes(f, supplementaryMarks);
            // The F3's extraordinary header always includes the company's address.
            fillExtraordinaryHeader(db, rec, choice, true);
            rec.setFlag(QStringLiteral("sb012"), 1, true);
            // Not computed: the old-rate rule reads the period's last day.
            f.Sums.PeriodEnd = choice.EndDateForShow;
            extraordinary = true;
        } else {
            computed = stored = loadStored(db, f, rec, choice, supplementaryMarks, extraordinaryMarks, &fiMain);
        }
    });
    if (!done || !computed) return nullptr;
    // false: only the quarter ticks are released, since the F3 has no month ticks here.
    return openPeriodicReturn(fiMain, std::move(form), stored, extraordinary, false);
}

TReturnForm* showReturnWindow(TfiMain& fiMain, std::unique_ptr<TReturnForm> form) {
    // Ownership leaves the unique_ptr and goes to the MDI area through addMdiChild, so the
    // returned pointer is not owned by the caller.
    TReturnForm* f = form.release();
    report::showMaximizedAtPageSize(*fiMain.addMdiChild(f));
    return f;
}

}  // namespace vlt::vat
