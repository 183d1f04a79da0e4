#include "maintenance/repair/MskkRepair.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <array>
#include <cmath>
#include <optional>

#include "core/StoredAmount.h"
#include "core/companies/CompanyStore.h"
#include "platform/GreekFormat.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

namespace {

const QString kCompanyAlias = QStringLiteral("mskkcomp");

QString problemTwoWrongMessage() {
    return QStringLiteral(" : Προβληματική Εταιρεία. Περιέχει περισσότερους από έναν λάθος συντελεστές Μ.Σ.Κ.Κ.");
}
QString problemSameSalesMessage() {
    return QStringLiteral(
        " : Προβληματική Εταιρεία. Περιέχει περισσότερους από έναν συντελεστές Μ.Σ.Κ.Κ. με το ίδιο ποσοστό ΠΩΛΗΣΕΩΝ");
}
QString totalLine(int total) {
    return QStringLiteral("           Πλήθος κινήσεων που τροποποιήθηκαν : ") + QString::number(total);
}

// One change of a company's document lines: `column` takes `value` on every line whose
// coefficient is one of `match` and not `except`.
struct LineChange {
    QString column;  // "MSKK" or "MSKKCode"
    QVariant value;
    QList<qint64> match;
    std::optional<qint64> except;
    int changed = 0;  // lines changed, over all the company's databases
};

// One change of the company's activities: the rows of the code take the two coefficients.
struct ActivityChange {
    QString code;
    double sales = 0;
    double purchases = 0;
};

// The company's work in the order the tool does it: an activity change (when any) comes before
// the line change of the same step.
struct Step {
    std::optional<ActivityChange> activities;
    std::optional<LineChange> lines;
};

struct Activity {
    QString code;        // F2
    StoredAmount sales;  // F5, through the one test of a stored number
};

struct Slot {
    double number = 0;  // the sales coefficient; 0: free
    QString code;
    qint64 cents = 0;
    std::optional<qint64> oldList, newList, newListPurchases;
};

QList<Activity> activitiesOf(Database& db) {
    const TableDef* def = Schema::instance().find(Scope::Company, QStringLiteral("Mskk"));
    const QString order = def ? def->orderFields(QString()).join(QStringLiteral(", ")) : QStringLiteral("rowid");
    QList<Activity> rows;
    db.forEach(QStringLiteral("SELECT F2, F5 FROM %1.Mskk ORDER BY %2").arg(kCompanyAlias, order), {},
               [&](const Row& r) {
                   rows.append({r.text(0), storedAmount(r, 1)});
                   return true;
               });
    return rows;
}

// The company a slot tool works on, as its stop names it.
struct CompanyNamed {
    const QString& afm;
    const QString& name;
};

// The first row of an activity-code list by its index "F2Idx": its sales and purchases
// coefficients, in hundredths. A coefficient stored as no number stops the tool (MskkListError).
std::optional<std::pair<qint64, qint64>> listEntry(Database& db, const QString& table, const QString& code,
                                                   const CompanyNamed& company) {
    const TableDef* def = Schema::instance().find(Scope::Shared, table);
    const QString order = def ? def->orderFields(QStringLiteral("F2Idx")).join(QStringLiteral(", ")) : QStringLiteral("F2");
    const auto rows = db.select(QStringLiteral("SELECT F5, F4 FROM %1 WHERE F2 = ? ORDER BY %2 LIMIT 1")
                                    .arg(db.qualified(Scope::Shared, table), order),
                                {code});
    if (rows.isEmpty()) return std::nullopt;
    const QString list = table == QLatin1String("Jobs06") ? QStringLiteral("της τρέχουσας λίστας κωδικών δραστηριότητας")
                                                          : QStringLiteral("της παλαιότερης λίστας κωδικών δραστηριότητας");
    std::array<qint64, 2> cents{};
    for (int i = 0; i < 2; ++i) {
        const StoredAmount c = storedAmount(rows[0][i]);
        if (!c.sound())
            throw MskkListError::unreadCoefficient(
                company.afm, company.name,
                unreadAmount(QStringLiteral("Ο συντελεστής Μ.Σ.Κ.Κ. %1 του κωδικού %2 %3")
                                 .arg(i == 0 ? QStringLiteral("πωλήσεων") : QStringLiteral("αγορών"), code, list),
                             c));
        cents[size_t(i)] = coefficientCents(c.value);
    }
    return std::make_pair(cents[0], cents[1]);
}

// Fills the twenty slotTable from the activities in table order; false when two activities have the
// same sales coefficient. An activity whose sales coefficient is stored as no number stops the
// tool where it is read (MskkListError).
bool fillSlots(Database& db, const QList<Activity>& activities, bool withLists, const CompanyNamed& company,
               std::array<Slot, kMskkSlots>& slotTable) {
    slotTable = {};
    for (const Activity& a : activities) {
        if (!a.sales.sound())
            throw MskkListError::unreadCoefficient(
                company.afm, company.name,
                unreadAmount(QStringLiteral("Ο συντελεστής Μ.Σ.Κ.Κ. πωλήσεων της δραστηριότητας ") + a.code, a.sales));
        const double sales = a.sales.value;
        for (Slot& s : slotTable) {
            if (s.number != 0) {
                if (s.number == sales) return false;
                continue;
            }
            s = Slot{};
            s.number = sales;
            s.code = a.code;
            s.cents = coefficientCents(sales);
            if (withLists) {
                if (const auto old = listEntry(db, QStringLiteral("Jobs"), a.code, company)) s.oldList = old->first;
                if (const auto cur = listEntry(db, QStringLiteral("Jobs06"), a.code, company)) {
                    s.newList = cur->first;
                    s.newListPurchases = cur->second;
                }
            }
            break;
        }
    }
    return true;
}

double readBack(const std::optional<qint64>& cents) {
    // The current list's text read as a number: an empty text is none.
    if (!cents) return greek::toDoubleOrThrow(QString());
    return double(*cents) / 100.0;
}

QString rangeOf(qint64 cents, QVariantList& binds) {
    binds << coefficientLowerBound(cents) << coefficientLowerBound(cents + 1);
    return QStringLiteral("(MSKK >= ? AND MSKK < ?)");
}

// The company's databases that hold document lines: its own and each fiscal year's that exists.
QStringList yearFiles(Database& db, const QString& afm) {
    QStringList files;
    if (!db.hasTable(kCompanyAlias, QStringLiteral("Xrisi"))) return files;
    for (const QVariantList& y : db.select(QStringLiteral("SELECT AA FROM %1.Xrisi ORDER BY AA").arg(kCompanyAlias))) {
        const int code = y[0].toInt();
        if (code <= 0) continue;
        const QString file = Database::dbFileIn(db.yearFolder(afm, code));
        if (QFileInfo(file).isFile()) files << file;
    }
    return files;
}

// How many more databases the connection can attach now.
int freeAttachSlots(Database& db) {
    const int limit = sqlite3_limit(db.handle(), SQLITE_LIMIT_ATTACHED, -1);
    int attached = 0;
    for (const QVariantList& r : db.select(QStringLiteral("PRAGMA database_list"))) {
        const QString name = r.value(1).toString();
        if (name != QLatin1String("main") && name != QLatin1String("temp")) ++attached;
    }
    return limit - attached;
}

class Attach {
public:
    Attach(Database& db, const QString& file, const QString& alias) : m_db(db), m_alias(alias) {
        if (!QFileInfo(file).isFile()) throw DbError(dbmsg::fileMissing(file));
        db.attach(file, alias);
    }
    ~Attach() { release(); }
    Attach(const Attach&) = delete;
    Attach& operator=(const Attach&) = delete;

private:
    void release() {
        try {
            m_db.detach(m_alias);
        } catch (...) {
        }
    }
    Database& m_db;
    QString m_alias;
};

void applyLineChange(Database& db, const QString& schema, LineChange& c) {
    if (!db.hasTable(schema, QStringLiteral("Kiniseis"))) return;
    QVariantList binds{c.value};
    QStringList any;
    for (qint64 m : c.match) any << rangeOf(m, binds);
    QString where = QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (c.except) where += QStringLiteral(" AND NOT ") + rangeOf(*c.except, binds);
    c.changed += db.execCount(QStringLiteral("UPDATE %1.Kiniseis SET %2 = ? WHERE %3").arg(schema, c.column, where), binds);
}

void applyActivityChange(Database& db, const ActivityChange& c) {
    db.exec(QStringLiteral("UPDATE %1.Mskk SET F5 = ?, F4 = ? WHERE F2 = ?").arg(kCompanyAlias), {c.sales, c.purchases, c.code});
}

// Writes the company's steps: the company's database with as many fiscal years as can be
// attached beside it in one transaction, the other years in further ones.
void applySteps(Database& db, const QString& afm, QList<Step>& steps) {
    if (steps.isEmpty()) return;
    const QStringList years = yearFiles(db, afm);
    const int room = std::max(1, freeAttachSlots(db));
    qsizetype next = 0;
    bool companyDone = false;
    while (!companyDone || next < years.size()) {
        std::vector<std::unique_ptr<Attach>> attached;
        QStringList schemas;
        if (!companyDone) schemas << kCompanyAlias;
        while (next < years.size() && int(attached.size()) < room) {
            const QString alias = QStringLiteral("mskkyear%1").arg(attached.size());
            attached.push_back(std::make_unique<Attach>(db, years[next++], alias));
            schemas << alias;
        }
        Transaction tr(db);
        for (Step& s : steps) {
            if (s.activities && !companyDone) applyActivityChange(db, *s.activities);
            if (s.lines)
                for (const QString& schema : schemas) applyLineChange(db, schema, *s.lines);
        }
        tr.commit();
        companyDone = true;
    }
}

// The first tool's work on one company; false when it is reported as a problem.
bool planDekMSKK(const QString& afm, const QList<Activity>& activities, QList<Step>& steps,
                 const std::function<void(const QString&)>& log) {
    auto has = [&](const char* code) {
        for (const Activity& a : activities)
            if (a.code == QLatin1String(code)) return true;
        return false;
    };
    if ((has("4212") && has("5402")) || (has("5313") && has("5403"))) {
        log(afm + problemTwoWrongMessage());
        return false;
    }
    for (const Activity& a : activities)
        for (const MskkFix& f : MskkFixTable())
            if (f.code == a.code)
                steps.append(Step{std::nullopt, LineChange{QStringLiteral("MSKK"), double(f.newCents) / 100.0, {f.oldCents}, {}}});
    return true;
}

void runCompany(Database& db, MskkTool tool, const QString& afm, const QString& name,
                const std::function<void(const QString&)>& log) {
    Attach company(db, Database::dbFileIn(db.companyFolder(afm)), kCompanyAlias);
    const QList<Activity> activities = activitiesOf(db);
    QList<Step> steps;
    std::array<Slot, kMskkSlots> slotTable;
    if (tool == MskkTool::DekMSKK) {
        if (!planDekMSKK(afm, activities, steps, log)) return;
        applySteps(db, afm, steps);
        int count = 0;
        for (const Step& s : steps) count += s.lines->changed;
        if (count > 0)
            log(afm + QStringLiteral(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. σε ") + QString::number(count) +
                QStringLiteral(" κινήσεις"));
        return;
    }
    if (!fillSlots(db, activities, tool == MskkTool::ChangeMSKK, CompanyNamed{afm, name}, slotTable)) {
        log(afm + problemSameSalesMessage());
        return;
    }
    QList<const Slot*> used;  // the slotTable of the steps, in step order
    for (const Slot& s : slotTable) {
        if (s.code.isEmpty()) continue;
        if (tool == MskkTool::ChangeMSKK) {
            const std::optional<qint64> current = s.cents;
            if (current == s.oldList && s.oldList == s.newList) continue;
            // Both read before anything is written: a code missing from the current list stops
            // the tool with this company unchanged.
            double sales = 0, purchases = 0;
            try {
                sales = readBack(s.newList);
                purchases = readBack(s.newListPurchases);
            } catch (const greek::ConversionError&) {
                throw MskkListError(afm, name, s.code);
            }
            LineChange lines{QStringLiteral("MSKK"), sales, {s.cents}, s.newList};
            if (s.oldList) lines.match << *s.oldList;
            steps.append(Step{ActivityChange{s.code, sales, purchases}, lines});
        } else {
            steps.append(Step{std::nullopt, LineChange{QStringLiteral("MSKKCode"), s.code, {s.cents}, {}}});
        }
        used << &s;
    }
    applySteps(db, afm, steps);
    int total = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const int changed = steps[i].lines->changed;
        if (changed <= 0) continue;
        total += changed;
        if (tool == MskkTool::ChangeMSKK)
            log(afm + QStringLiteral(" : Πραγματοποιήθηκε αλλαγή του Μ.Σ.Κ.Κ. : ") + used[i]->code + QStringLiteral(" σε ") +
                coefficientText(*used[i]->newList) + QStringLiteral("%"));
        else
            log(afm + QStringLiteral(" : Πραγματοποιήθηκε εισαγωγή του Μ.Σ.Κ.Κ. : ") + used[i]->code +
                QStringLiteral(" στις κινήσεις "));
    }
    if (total > 0) {
        log(totalLine(total));
        log(QString());
    }
}

}  // namespace

namespace {
QString mskkCompanyNamed(const QString& afm, const QString& companyName) {
    return companyName.isEmpty() ? afm : companyName + QStringLiteral(" (Α.Φ.Μ. ") + afm + u')';
}
QString mskkCompanyUnchanged() {
    return QStringLiteral("Η εταιρεία αυτή έμεινε χωρίς αλλαγές· όσες προηγούνται κράτησαν τις αλλαγές τους.");
}
}  // namespace

MskkListError::MskkListError(const QString& afm, const QString& companyName, const QString& code)
    : greek::ConversionError(QString()) {
    m_message = QStringLiteral("Το «» δεν είναι έγκυρος αριθμός.\n"
                               "Εταιρεία %1, δραστηριότητα %2: ο κωδικός δεν υπάρχει στην τρέχουσα λίστα κωδικών "
                               "δραστηριότητας, οπότε δεν έχει συντελεστή Μ.Σ.Κ.Κ. πωλήσεων και αγορών.\n")
                    .arg(mskkCompanyNamed(afm, companyName), code) +
                mskkCompanyUnchanged();
}

MskkListError MskkListError::unreadCoefficient(const QString& afm, const QString& companyName, const QString& what) {
    MskkListError e;
    e.m_message = QStringLiteral("Εταιρεία %1: ").arg(mskkCompanyNamed(afm, companyName)) + what + u'\n' +
                  mskkCompanyUnchanged();
    return e;
}

QString mskkToolLogName(MskkTool tool) {
    switch (tool) {
    case MskkTool::DekMSKK: return QStringLiteral("ProblemWithMSKK.txt");
    case MskkTool::ChangeMSKK: return QStringLiteral("AllagiMSKK.txt");
    case MskkTool::UpdateMSKKToKin: return QStringLiteral("AllagiMSKKCode.txt");
    }
    return {};
}

qint64 coefficientCents(double x) { return std::llround(greek::roundShown(x, 2) * 100.0); }

QString coefficientText(qint64 cents) { return greek::formatFixed(double(cents) / 100.0, 2, true); }

double coefficientLowerBound(qint64 cents) {
    // coefficientCents never falls as its argument grows: bisect between a number below the
    // bound and one on or above it until they are neighbours.
    double below = (double(cents) - 1.0) / 100.0;
    double above = (double(cents) + 0.5) / 100.0;
    while (coefficientCents(below) >= cents) below -= 0.01;
    while (coefficientCents(above) < cents) above += 0.01;
    for (int i = 0; i < 200; ++i) {
        const double mid = below + (above - below) / 2;
        if (mid <= below || mid >= above) break;
        if (coefficientCents(mid) >= cents) above = mid;
        else below = mid;
    }
    return above;
}

const QList<MskkFix>& MskkFixTable() {
    static const QList<MskkFix> table = {
        {QStringLiteral("4214"), 115, 100}, {QStringLiteral("5313"), 350, 400}, {QStringLiteral("5314"), 250, 200},
        {QStringLiteral("5402"), 90, 100},  {QStringLiteral("5403"), 450, 400},
    };
    return table;
}

void runMskkTool(Database& db, MskkTool tool, const std::function<void(const QString&)>& log) {
    const auto companies = db.select(
        QStringLiteral("SELECT Afm, CompName FROM %1 ORDER BY Afm").arg(db.qualified(Scope::Shared, QStringLiteral("Comps"))));
    for (const QVariantList& c : companies) {
        const QString afm = c[0].toString();
        if (afm.isEmpty()) continue;
        if (!isCompanyFolderName(afm)) throw DbError(dbmsg::folderMissing(db.companyFolder(afm)));
        runCompany(db, tool, afm, c[1].toString().trimmed(), log);
    }
}

}  // namespace vlt::maintenance
