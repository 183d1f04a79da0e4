/*
 * Builds one Table for each component definition over a single Database and indexes them by
 * component name. Master-detail links are wired in a second pass. m_owned owns the tables, and
 * m_tables holds raw pointers into them. Company and fiscal-year components are re-pointed by
 * binding, which refuses while any of them is open. fileOf derives a component's relative folder
 * from its scope and the bound company and year.
 */
#include "core/DataModule.h"

#include <QDir>

#include "core/Session.h"
#include "platform/WaitCursor.h"

namespace vlt {

// The constructor is the module's creation handler DataModuleCreate as well.
TdmTables::TdmTables() {
    registerCoreSchema();
    for (const auto& c : componentDefs()) {
        auto t = std::make_unique<Table>(m_db, c.scope, c.table, c.component);
        m_tables.insert(c.component, t.get());
        m_owned.push_back(std::move(t));
    }
    // Links are set only after every table exists, so each master looked up here is already in
    // m_tables rather than null.
    for (const auto& c : componentDefs()) {
        if (!c.master.isEmpty()) m_tables[c.component]->setMaster(m_tables.value(c.master), c.masterFields, c.detailFields);
    }
}

// The pointers are dropped before the owned tables are destroyed, and the storage is closed only
// after every table using it is gone.
TdmTables::~TdmTables() {
    m_tables.clear();
    m_owned.clear();
    m_db.close();
}

void TdmTables::open(const QString& dataRoot, const QString& workFolder) { m_db.open(dataRoot, workFolder); }

Table& TdmTables::tbl(const QString& component) {
    Table* t = m_tables.value(component);
    if (!t) throw DbError(dbmsg::failed(), QStringLiteral("unknown component ") + component);
    return *t;
}

void TdmTables::BindCompanyTables(const QString& afm) {
    for (const auto& c : componentDefs()) {
        if ((c.scope == Scope::Company || c.scope == Scope::Year) && m_tables[c.component]->active())
            throw DbError(dbmsg::failed(), QStringLiteral("component %1 is open while binding").arg(c.component));
    }
    m_db.bindCompany(afm, Session::current().CurrentCompany.CurrentXrisiCode);
}

void TdmTables::CreateCompanyFiles(const QString& folder) {
    createFiles(Scope::Company, folder, QStringLiteral("Δεν ήταν δυνατή η δημιουργία των αρχείων της εταιρείας στον φάκελο %1."));
}

void TdmTables::CreateXrisiFiles(const QString& folder) {
    createFiles(Scope::Year, folder, QStringLiteral("Δεν ήταν δυνατή η δημιουργία των αρχείων της χρήσης στον φάκελο %1."));
}

void TdmTables::createFiles(Scope scope, const QString& folder, const QString& failure) {
    WaitCursor cursor;
    // A relative folder such as "Data/X" becomes dataRoot + "/Data/X", while an absolute one is
    // used unchanged.
    const QString abs = QDir::isAbsolutePath(folder) ? folder : m_db.dataRoot() + QLatin1Char('/') + folder;
    try {
        m_db.createFiles(scope, abs);
    } catch (const DbError& e) {
        // A failure of the file itself (damaged, unreadable, disk full) says so, naming it.
        if (e.aboutFile()) throw;
        throw DbError(failure.arg(folder), e.detail());
    }
}

QString TdmTables::fileOf(const QString& component) const {
    const Table* t = m_tables.value(component);
    if (!t) return {};
    const TableDef& d = t->def();
    switch (d.scope) {
    case Scope::Shared: return QStringLiteral("Tables/") + d.name;
    case Scope::Work: return QStringLiteral("VLTRNPrn/") + d.name;
    case Scope::Temp: return QStringLiteral("temp/") + d.name;
    case Scope::Company: return QStringLiteral("Data/%1/%2").arg(m_db.boundAfm(), d.name);
    case Scope::Year:
        // With year 2024 bound this gives "Data/<afm>/2024/<name>". With year 0 or below, year
        // tables sit in the company folder.
        if (m_db.boundYear() > 0) return QStringLiteral("Data/%1/%2/%3").arg(m_db.boundAfm()).arg(m_db.boundYear()).arg(d.name);
        return QStringLiteral("Data/%1/%2").arg(m_db.boundAfm(), d.name);
    }
    return {};
}

}  // namespace vlt
