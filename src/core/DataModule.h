#pragma once
// The data module: the one storage connection and every shared table component.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt {

// A table component of the data module: its name, the table it reaches and its default link.
struct ComponentDef {
    QString component;  // "tblEdra"
    Scope scope;
    QString table;      // "Edra"
    QString master;     // master component of a detail link, empty when none
    QStringList masterFields;
    QStringList detailFields;
    QString index;      // index used by default (empty: the key)
};

// Every component of the module (declared in core/schema/Components.cpp).
const QList<ComponentDef>& componentDefs();

class TdmTables {
public:
    TdmTables();
    ~TdmTables();

    // Opens the storage: the shared tables under dataRoot/Tables and the station work folder.
    void open(const QString& dataRoot, const QString& workFolder);
    Database& db() { return m_db; }

    // The component of that name ("tblParastat"); throws for an unknown name.
    Table& tbl(const QString& component);
    bool hasComponent(const QString& component) const { return m_tables.contains(component); }

    // Re-points the company and fiscal-year components to the company's folders and the
    // fiscal year in the session's CurrentCompany.CurrentXrisiCode (0: the company folder).
    // Every company and fiscal-year component must be closed.
    void BindCompanyTables(const QString& afm);
    // Creates the missing tables of a new company folder ("Data/" + AFM) or fiscal-year folder.
    // Existing tables and their rows are kept.
    void CreateCompanyFiles(const QString& folder);
    void CreateXrisiFiles(const QString& folder);

    // Folder names (relative to the data root) the components reach now.
    QString fileOf(const QString& component) const;

private:
    void createFiles(Scope scope, const QString& folder, const QString& failure);

    Database m_db;
    QHash<QString, Table*> m_tables;
    std::vector<std::unique_ptr<Table>> m_owned;
};

// Declares the tables of the schema once.
void registerCoreSchema();

}  // namespace vlt
