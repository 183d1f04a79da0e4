#pragma once
// The three repair tools of the activity coefficients (ΜΣΚΚ), over every company of Comps: the
// coefficient of the document lines by the fixed table MskkFixTable (miDekMSKK), the companies'
// coefficients from the current list of activity codes (miChangeMSKK), and the activity code of
// the lines from their coefficient (miUpdateMSKKToKin). No widget header: the main window's
// handlers (MskkTools.h) close the open company, run a tool into its log and show the log.
//
// Coefficients are compared as numbers rounded to two decimals (coefficientCents), the same
// comparison as of their texts in the Greek format ("1,00"), whatever the machine's locale.
// A company's tables are its activities (Mskk of its database) and the document lines of its
// database and of each of its fiscal years.
#include <QList>
#include <QString>
#include <functional>

#include "platform/GreekFormat.h"

namespace vlt {
class Database;
}

namespace vlt::maintenance {

enum class MskkTool {
    DekMSKK,          // "Διόρθωση Δεκαδικών ΜΣΚΚ στις κινήσεις"
    ChangeMSKK,       // "Αλλαγή συντελεστών Μ.Σ.Κ.Κ. "
    UpdateMSKKToKin,  // "Ενημέρωση Κωδικών ΜΣΚΚ στις κινήσεις"
};

// The tool's log file in the data root: "ProblemWithMSKK.txt", "AllagiMSKK.txt", "AllagiMSKKCode.txt".
QString mskkToolLogName(MskkTool tool);

// A coefficient rounded to two decimals, in hundredths, half away from zero as its written
// decimals say (1.005 is 101, 1.004 is 100).
qint64 coefficientCents(double x);
// Hundredths as the coefficient's text in the Greek format: 100 is "1,00", 123456 is "1.234,56".
QString coefficientText(qint64 cents);
// The smallest number whose coefficientCents is at least cents: the numbers of cents c are
// exactly those from coefficientLowerBound(c) up to, not including, coefficientLowerBound(c + 1).
double coefficientLowerBound(qint64 cents);

// One row of the fixed table of the first tool: the activity code, and the coefficient its lines
// take (New) in place of the wrong one (Old), in hundredths.
struct MskkFix {
    QString code;
    qint64 newCents;
    qint64 oldCents;
};
const QList<MskkFix>& MskkFixTable();

// The number of activity slots of a company.
constexpr int kMskkSlots = 20;

// The change tool's stop at an activity code that the current list of activity codes lacks: the
// coefficient read is no number. Its message names the company, the activity and the missing
// entry.
class MskkListError : public greek::ConversionError {
public:
    MskkListError(const QString& afm, const QString& companyName, const QString& code);
    // The stop of the slot tools at a coefficient stored as no number (a text such as «12a»,
    // nothing, a number not finite), which the reading refuses: of a company's activity or of an
    // entry of a list of activity codes. `what` names it and what it holds (unreadAmount).
    static MskkListError unreadCoefficient(const QString& afm, const QString& companyName, const QString& what);
    QString message() const { return m_message; }

private:
    MskkListError() : greek::ConversionError(QString()) {}
    QString m_message;
};

// Runs the tool over every company of Comps in table order; each log line goes to `log` as it is
// made. A company reported as a problem is left unchanged. Each company's changes are written in
// one transaction over its databases (where it has more fiscal years than the connection can
// attach at once, one transaction per group of them). A failure (a company's database missing
// or damaged, a coefficient of the current list that is no number, a sales coefficient of an
// activity or a list's coefficient of its code stored as no number, read through the one test
// of a stored number) ends the run with that company unchanged; the companies before it keep
// their changes. Throws DbError or MskkListError. The company tables must not be bound.
void runMskkTool(Database& db, MskkTool tool, const std::function<void(const QString&)>& log);

}  // namespace vlt::maintenance
