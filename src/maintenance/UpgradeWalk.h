#pragma once
// What the upgrade steps and the conversion share: the companies of the installation with their
// database files, the fiscal years of a company, the columns that a table lacks, and the markers.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Schema.h"

namespace vlt {
class Database;
}

namespace vlt::maintenance::upgrade {

// Whether a Comps row's AFM can name a company folder: nine digits, nothing else. Any other text
// (empty, a path, "..") names no folder and the company is passed over.
bool namesCompanyFolder(const QString& afm);

// A company of Comps (in table order, which is AFM order) whose AFM names a folder.
struct CompanyEntry {
    QString afm;
    QString folder;  // dataRoot/Data/AFM
    QString file;    // its database file
    bool hasFile = false;
};
QList<CompanyEntry> companies(Database& db);

// The fiscal-year codes (Xrisi.AA, in order) of the company database attached under schema;
// empty when it holds no Xrisi table.
QList<int> fiscalYears(Database& db, const QString& schema);

// Adds to `table` of the database attached under `schema` each of `columns` that it lacks, with
// the type the schema registry declares for that table of `scope`, one column at a time and all
// in one transaction. A missing table is passed over. Returns how many were added.
int addMissingColumns(Database& db, const QString& schema, Scope scope, const QString& table, const QStringList& columns);

// Writes a marker file of the data root with the content given (through a side file, so that a
// marker is there whole or not at all).
void writeMarker(const QString& dataRoot, const QString& marker, const QByteArray& content);

}  // namespace vlt::maintenance::upgrade
