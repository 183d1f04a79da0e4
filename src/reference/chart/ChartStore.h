#pragma once
// The chart of accounts without windows: groups (PrimeLog), categories (SecLog) and accounts
// (Log), the checks and writes of the account editor and the group manager, the "in use" test
// that guards deletions, the account set a picker offers, and the rows of the chart printout.
//
// Every write of more than one row runs in one transaction; no message is shown from here:
// operations that may refuse return an Outcome whose message the window shows.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vlt {
class TdmTables;
}

namespace vlt::chart {

// The reference date of the chart's own windows: the rate set in force now.
inline QString farDate() { return QStringLiteral("2099/12/31"); }

// Account types (Log.Type, PrimeLog.LogType).
enum LogType { Income = 1, Expense = 2, Taxis = 3 };

struct LogKey {
    int Type = 0;
    QString PrimeLog;
    QString SecLog;
    int FPAType = 0;
    int FPAKat = 0;
    bool operator==(const LogKey&) const = default;
};

// The routing and myDATA columns of an account; an income or expense account keeps the
// neutral values (TaxisType -1, nothing ticked, empty codes and signs, all myDATA 0).
struct Routing {
    int TaxisType = -1;
    bool TaxisFPAPer = false;
    QString TaxisFPAPerCode, TaxisFPAPerCode2, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2Prosimo;
    bool TaxisFPAEka = false;
    QString TaxisFPAEkaCode, TaxisFPAEkaCode2, TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2Prosimo;
    bool TaxisE3 = false;
    QString TaxisE3Code, TaxisE3Prosimo, TaxisE3Code2, TaxisE3Code2Prosimo;
    int TaxisEnimSyn = 0;
    int MyDataEidosPar = 0;
    int MyDataKorapiXarType = 0;
    int MyDataKatXar = 0;
    int MyDataTypeXar = 0;
    bool operator==(const Routing&) const = default;
};

struct Account {
    LogKey key;
    int IsActive = 0;
    Routing routing;
    QString code;   // "PP.SS.rrr" at the reference date; empty without group, category or rate
    QString descr;  // "<group> <category> ( με ΦΠΑ r% )"; empty in the same cases
};

struct Group {
    QString Code;
    QString Descr;
    int LogType = 0;
};

struct Category {
    QString PrimeLogCode;
    QString Code;
    QString Descr;
    int IsActive = 0;
    int IsQxLog = 0;
};

// What an operation that may refuse ends with: ok, and the message to show (the refusal, or
// the confirmation of a save; empty when there is nothing to say).
struct Outcome {
    bool ok = false;
    QString message;
};

// An account being entered in the editor: -1 (or empty) for what is not chosen yet.
struct AccountDraft {
    int type = -1;
    QString group;
    QString category;
    int regime = -1;  // FPAType 1 or 2
    int kat = -1;     // FPAKat 0..6
    Routing routing;  // for a tax-only account
};

// The accounts a picker offers: the allowed (group, category) pairs of a document type and the
// book side, and, for document entry, the limits on classes and regime.
struct AccountFilter {
    struct Pair {
        QString group;
        QString category;
    };
    QList<Pair> pairs;
    int side = Income;  // 1 income, 2 expense: which tax-only accounts join (book 0 and this side)
    bool firstClassesOnly = false;  // classes 0..3 only (a company that keeps no old rates)
    std::optional<int> regime;      // the document's VAT regime: that regime, or class 0
};

// Texts of the chart that the windows show.
namespace msg {
QString noType();
QString noGroup();
QString noCategory();
QString noRegime();
QString noClass();
QString noPeriodicCode();
QString noClearanceCode();
QString noE3Code();
QString accountExists();
QString accountSaved();
QString noRateForClass();
QString deleteAccountQuestion(const QString& code, const QString& descr);
QString accountInUse(const QString& code, const QString& descr);
QString categoryCodeTooShort();
QString categoryNoDescr();
QString categoryExists();
QString categorySaved();
QString categoryInUse();
QString deleteCategoryQuestion(const QString& code, const QString& descr);
QString noAccountChosen();
}  // namespace msg

// The group range of each side, compared as text: income "70".."79"; expense "10".."29" and
// "60".."69"; tax-only below "10".
bool groupInTypeRange(int type, const QString& groupCode);

// The VAT classes of the editor's list cbFpa, in entry order (entry 0 is class 1).
const QList<int>& classOfEntry();
int entryOfClass(int kat);  // -1 for no such class

// The rate part of a code ("024", "006", "6,5") shown as the account list shows a rate: the
// leading zeros dropped ("000" gives "0"), then "%".
QString rateShown(const QString& code);

class ChartStore {
public:
    explicit ChartStore(TdmTables& dm);

    // ---- Reading.
    QList<Group> groups();                      // key order
    QList<Group> groupsOfType(int type);        // those in the type's range, key order
    std::optional<Group> group(const QString& code);
    QList<Category> categories(const QString& group);  // key order
    std::optional<Category> category(const QString& group, const QString& code);
    std::optional<Account> account(const LogKey& key);
    // Code and description at a date, as TdmTables::LogDescrAndCode gives them.
    void describe(const LogKey& key, const QString& date, QString& code, QString& descr);
    // Every account in key order, with code and description at the date.
    QList<Account> accounts(const QString& date = farDate());
    // The accounts a picker offers (key order), with code and description at the date. The
    // query is built from fixed text; groups, categories, regime and side are bound values.
    QList<Account> pickerAccounts(const AccountFilter& filter, const QString& date);
    // Whether some rate set holds a rate for the regime and class: without one, an account of
    // that regime and class would have no code at any date.
    bool classHasRate(int regime, int kat);
    // The rate part of a code for the regime and class in the rate set in force at the date
    // ("024", "006", "6,5"; accountRateCode: a rate the reading refuses as stored, such as «12a»,
    // as it stands, which may be empty); none when that set has no such rate.
    std::optional<QString> rateCode(const QString& date, int regime, int kat);

    // ---- The account editor.
    // Checks in the editor's order and, when they pass, inserts the account and raises its
    // category's counter (one transaction). The message is the refusal or the confirmation.
    Outcome saveNewAccount(const AccountDraft& draft);
    // The change of a tax-only account: only the routing and myDATA columns (and TaxisType)
    // are written; the key and TaxisEnimSyn stay. Runs the three routing checks first.
    Outcome saveChangedAccount(const AccountDraft& draft);
    // The routing checks of a tax-only account (ticked return without its first code).
    static QString routingRefusal(const Routing& r);

    // ---- In use.
    // A row is in use when its counter is above 0 or a true reference exists, so that a
    // drifting counter can never let a used row go. An account: document lines (Kiniseis) of
    // any fiscal year of any company, or lines of shared or company scenarios (SenLogs). Runs
    // outside any transaction (it attaches each company's databases in turn).
    bool accountInUse(const LogKey& key);
    // A category: accounts under it, or document types (ParTeam) that allow it.
    bool categoryInUse(const QString& group, const QString& code);

    // ---- Deletions (each one transaction). False, with nothing written, when the row is
    // missing or its counter rose meanwhile.
    // Deletes the account and lowers its category's counter.
    bool deleteAccount(const LogKey& key);
    bool deleteCategory(const QString& group, const QString& code);

    // ---- Categories (group manager).
    Outcome insertCategory(const QString& group, const QString& code, const QString& descr);
    Outcome changeCategory(const QString& group, const QString& code, const QString& descr);

    // ---- Printout: fills the shared print buffer GenPrn with one row per account that has a
    // description at the far date (Col1 type word, Col2 sort key, Col3 code, Col4 description,
    // Col5..Col12 the routing texts) and returns the rows in the order of "Col1_2Idx".
    QList<QStringList> fillPrintBuffer();

private:
    // Code and description of each account at the date.
    void describeAll(QList<Account>& accounts, const QString& date);
    bool referencedBy(const QString& schema, const LogKey& key, bool lines, bool scenarios);

    TdmTables& m_dm;
};

}  // namespace vlt::chart
