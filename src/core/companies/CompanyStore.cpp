#include "core/companies/CompanyStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/StoredAmount.h"
#include "core/companies/CompanyLock.h"
#include "core/companies/FiscalYears.h"
#include "core/startup/CompanyWork.h"
#include "platform/MemoryRooms.h"

namespace vlt {

namespace {

Table& component(const char* name) { return dmTables().tbl(QString::fromLatin1(name)); }

// Leaves the session without a company and the data module bound to none.
void leaveNoCompany() {
    EdraRec& c = Session::current().CurrentCompany;
    c.AFM.clear();
    c.CompanyName.clear();
    c.LastNameA.clear();
    clearYearFields(c);
    try {
        dmTables().BindCompanyTables(QString());
    } catch (const DbError&) {
    }
}

bool companyRowExists(Database& db, const QString& afm) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Comps"))),
                     {afm})
               .toInt() > 0;
}

// Renames the folder of a deleted company to "<AFM>.deleted-<stamp>" beside it; nothing is lost.
void moveAside(const QString& folder) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = folder + QStringLiteral(".deleted-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder + QStringLiteral(".deleted-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QDir().rename(folder, target))
        throw DbError(QStringLiteral("Δεν ήταν δυνατή η μετακίνηση του παλιού φακέλου %1 της εταιρείας.").arg(folder));
}

// The fiscal-year fields of the company record, kept to put them back after a failed switch.
struct YearFields {
    QString start, end, descr;
    int code = 0;
    double prorata = 0;
    std::optional<QVariant> prorataStored;
    OristikDatesArr dates;
    int periods = 0;

    static YearFields of(const EdraRec& c) {
        return {c.XrisiStartDate, c.XrisiEndDate, c.XrisiDescr, c.CurrentXrisiCode, c.XrisiProrata, c.XrisiProrataStored,
                c.OristikDates,   c.XrisiPeriodCount};
    }
    void applyTo(EdraRec& c) const {
        c.XrisiStartDate = start;
        c.XrisiEndDate = end;
        c.XrisiDescr = descr;
        c.CurrentXrisiCode = code;
        c.XrisiProrata = prorata;
        c.XrisiProrataStored = prorataStored;
        c.OristikDates = dates;
        c.XrisiPeriodCount = periods;
    }
};

// The year fields of the Xrisi row under the cursor.
YearFields yearOfRow(Table& x) {
    YearFields y;
    y.code = x.asInteger(QStringLiteral("AA"));
    y.start = x.asString(QStringLiteral("StartDate"));
    y.end = x.asString(QStringLiteral("EndDate"));
    y.descr = x.asString(QStringLiteral("Descr"));
    // The pro-rata through the one test of a stored number: one the reading refuses is carried as
    // stored, never as 0 or as the number its first characters make.
    const QVariant stored = x.value(QStringLiteral("Prorata"));
    const StoredAmount prorata = storedAmount(stored);
    y.prorata = prorata.value;
    if (!prorata.sound()) y.prorataStored = stored;
    return y;
}

void startCounting(const QString& afm, const QString& name) {
    CurrentUserRec& u = Session::current().CurrentUser;
    u.WorkMinutes = 0;
    u.CompAFMWork = afm;
    u.CompanyName = name;
    u.WorkMovementCount = 0;
}

}  // namespace

QString noAfmMessage() { return QStringLiteral("Δεν έχετε δώσει ΑΦΜ της εταιρείας"); }

QString wrongAfmMessage() {
    return QStringLiteral(
        "Ο Α.Φ.Μ. που πληκτρολογήσατε δεν είναι σωστός. Παρακαλούμε πληκτρολογήστε πραγματικό Α.Φ.Μ. για δημιουργία "
        "εταιρείας");
}

QString noCompanyNameMessage() { return QStringLiteral("Δεν έχετε δώσει επωνυμία της εταιρείας"); }

QString companyExistsMessage(const QString& afm) {
    return QStringLiteral("Η εταιρεία με ΑΦΜ ") + afm + QStringLiteral(" υπάρχει ήδη.");
}

QString deleteCompanyQuestion() { return QStringLiteral("Να γίνει Διαγραφή των στοιχείων της Εταιρείας ;"); }

QString deleteCompanyWarning() {
    return QStringLiteral(
        "ΠΡΟΣΟΧΗ !!!! Με τη διαδικασία της διαγραφής της εταιρείας δεν υπάρχει τρόπος ανάκτησης των στοιχείων. Είστε "
        "βέβαιος ότι θέλετε να συνεχίσετε ;");
}

QString companyDeletedMessage() { return QStringLiteral("Η διαγραφή της εταιρείας ολοκληρώθηκε με επιτυχία"); }

bool isCompanyAfm(const QString& afm) {
    if (afm.size() != 9) return false;
    for (QChar ch : afm)
        if (ch < u'0' || ch > u'9') return false;
    return IsValidAFM(afm);
}

bool isCompanyFolderName(const QString& afm) {
    return !afm.isEmpty() && afm != QLatin1String(".") && afm != QLatin1String("..") &&
           !afm.contains(QLatin1Char('/')) && !afm.contains(QLatin1Char('\\'));
}

QString newCompanyProblem(const QString& afm, const QString& name) {
    const QString a = afm.trimmed();
    if (a.isEmpty()) return noAfmMessage();
    if (!isCompanyAfm(a)) return wrongAfmMessage();
    if (name.trimmed().isEmpty()) return noCompanyNameMessage();
    if (companyRowExists(dmTables().db(), a)) return companyExistsMessage(a);
    return {};
}

void createCompany(const QString& afm, const QString& name, const QString& stationId) {
    const QString a = afm.trimmed();
    const QString n = name.trimmed();
    // A folder is made only from a checked tax number.
    if (!isCompanyAfm(a)) throw DbError(wrongAfmMessage());
    if (n.isEmpty()) throw DbError(noCompanyNameMessage());
    Session& s = Session::current();
    TdmTables& dm = dmTables();
    Database& db = dm.db();
    EdraRec& c = s.CurrentCompany;

    // The new company has no fiscal year yet, and no company stays bound while its folder is
    // arranged (an old folder may be the one bound last).
    c.AFM.clear();
    clearYearFields(c);
    dm.BindCompanyTables(QString());

    const QString folder = db.companyFolder(a);
    if (companyRowExists(db, a)) throw DbError(companyExistsMessage(a));
    if (QFileInfo::exists(folder)) moveAside(folder);
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του φακέλου %1.").arg(folder));

    Table& comps = component("tblComps");
    Table& edra = component("tblEdra");
    try {
        dm.CreateCompanyFiles(QStringLiteral("Data/") + a);
        dm.BindCompanyTables(a);
        {
            ClosedAfter closeComps(comps), closeEdra(edra);
            Transaction tx(db);
            // Tested again under the write lock: another station may have created it meanwhile.
            if (companyRowExists(db, a)) throw DbError(companyExistsMessage(a));
            comps.open();
            comps.insert();
            comps.setValue(QStringLiteral("Afm"), a);
            comps.setValue(QStringLiteral("CompName"), n);
            comps.setValue(QStringLiteral("UserName"), s.CurrentUser.UserName.str());
            comps.post();
            edra.open();
            edra.insert();
            edra.setValue(QStringLiteral("AFM"), a);
            edra.setValue(QStringLiteral("KatFpaCode"), 1);
            edra.setValue(QStringLiteral("HasMskk"), true);
            edra.post();
            tx.commit();
        }
        ClosedAfter closer(edra);
        edra.open();
        edra.first();
        LoadEdra();
    } catch (...) {
        leaveNoCompany();
        throw;
    }
    c.AFM = a;
    takeCompanyLock(folder, stationId);
    startCounting(a, n);
}

int openCompany(const QString& afm, const QString& compName) {
    Session& s = Session::current();
    TdmTables& dm = dmTables();
    Database& db = dm.db();
    EdraRec& c = s.CurrentCompany;
    bool category1 = false, category2 = false;
    try {
        if (!isCompanyFolderName(afm) || !QFileInfo(db.companyFolder(afm)).isDir())
            throw DbError(dbmsg::folderMissing(db.companyFolder(afm)));
        // The company tables are bound first without a fiscal year: the year code of the company
        // opened before names no folder of this one. Unbound first, the company's files are
        // checked afresh; binding refuses a missing, empty or damaged file before anything is
        // written, and only then are missing tables added to the company file.
        clearYearFields(c);
        dm.BindCompanyTables(QString());
        dm.BindCompanyTables(afm);
        dm.CreateCompanyFiles(QStringLiteral("Data/") + afm);

        Table& edra = component("tblEdra");
        {
            ClosedAfter closer(edra);
            edra.open();
            if (!edra.first())
                throw DbError(QStringLiteral("Δεν βρέθηκαν τα στοιχεία της εταιρείας στον φάκελο %1.").arg(db.companyFolder(afm)));
            LoadEdra();
            category1 = c.Code019 == QStringLiteral("1");
            category2 = c.Code019 == QStringLiteral("2");
        }
        // The folder, its lock and the status follow the tax number the company was chosen by.
        c.AFM = afm;

        YearFields year;
        {
            Table& x = component("tblXrisi");
            ClosedAfter closer(x);
            x.open();
            if (x.last()) year = yearOfRow(x);  // the year created last: the highest AA
        }
        if (year.code > 0) {
            year.periods = PeriodCount(dm, year.code);
            year.applyTo(c);
            dm.BindCompanyTables(afm);
            LoadOristikDates(year.code);
            Table& ypokat = component("tblYpokat");
            ClosedAfter closer(ypokat);
            ypokat.setFilter({Cond{QStringLiteral("XrisiCode"), Cond::Eq, year.code}});
            ypokat.open();
            for (bool row = ypokat.first(); row; row = ypokat.next()) {
                const int type = ypokat.asInteger(QStringLiteral("BookType"));
                category1 = category1 || type == 1;
                category2 = category2 || type == 2;
            }
        }
    } catch (...) {
        leaveNoCompany();
        throw;
    }
    startCounting(afm, compName);
    return companyBookCategory(category1, category2);
}

void clearYearFields(EdraRec& c) {
    c.XrisiStartDate.clear();
    c.XrisiEndDate.clear();
    c.CurrentXrisiCode = 0;
    c.XrisiDescr.clear();
    c.OristikDates.clear();
    c.XrisiPeriodCount = 0;
    c.XrisiProrata = 0;
    c.XrisiProrataStored.reset();
}

void switchFiscalYear(Table& xrisi) {
    TdmTables& dm = dmTables();
    EdraRec& c = Session::current().CurrentCompany;
    if (!xrisi.active() || !xrisi.hasRow()) return;
    YearFields year = yearOfRow(xrisi);
    const YearFields before = YearFields::of(c);
    for (const char* name : {"tblXrisiPer", "tblXrisiMon", "tblYpokat", "tblOristiks", "tblXrisi"}) {
        Table& t = component(name);
        if (t.active()) t.close();
    }
    try {
        year.periods = PeriodCount(dm, year.code);
        year.applyTo(c);
        dm.BindCompanyTables(c.AFM);
        LoadOristikDates(year.code);
    } catch (...) {
        before.applyTo(c);
        try {
            dm.BindCompanyTables(c.AFM);
        } catch (const DbError&) {
        }
        throw;
    }
}

void closeCompany(const QString& stationId) {
    Session& s = Session::current();
    EdraRec& c = s.CurrentCompany;
    if (!c.AFM.isEmpty()) removeCompanyLock(dmTables().db().dataRoot(), c.AFM, stationId);
    c.AFM.clear();
    c.CompanyName.clear();
    c.LastNameA.clear();
    // The room kept from the company's books and journals goes back to the system.
    memory::releaseKeptRooms();
    AddWorkToUserTime();
    s.CurrentUser.WorkMinutes = 0;
    s.CurrentUser.WorkMovementCount = 0;
}

void deleteCurrentCompany(Table& comps) { comps.remove(); }

void renameCurrentCompany(Table& comps, const QString& name) {
    comps.edit();
    comps.setValue(QStringLiteral("CompName"), name);
    comps.post();
}

int companyBookCategory(bool category1, bool category2) {
    if (category1 && !category2) return 1;
    if (category1 && category2) return 3;
    return 2;
}

}  // namespace vlt
