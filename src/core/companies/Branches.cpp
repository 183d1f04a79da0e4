#include "core/companies/Branches.h"

#include "core/CompanyDatabases.h"

#include <QFileInfo>

#include "core/DataModule.h"

namespace vlt::branches {

namespace {

const QString kYpokat = QStringLiteral("Ypokat");
const QString kOristiks = QStringLiteral("Oristiks");

BranchRec fromTable(const Table& t) {
    BranchRec b;
    b.XrisiCode = t.asInteger(QStringLiteral("XrisiCode"));
    b.AA = t.asInteger(QStringLiteral("AA"));
    b.ArYpokat = t.asInteger(QStringLiteral("ArYpokat"));
    b.Descr = t.asString(QStringLiteral("Descr"));
    b.Dhmos = t.asString(QStringLiteral("Dhmos"));
    b.Odos = t.asString(QStringLiteral("Odos"));
    b.Arithmos = t.asString(QStringLiteral("Arithmos"));
    b.TK = t.asString(QStringLiteral("TK"));
    b.KatFpaCode = t.asInteger(QStringLiteral("KatFpaCode"));
    b.BookType = t.asInteger(QStringLiteral("BookType"));
    return b;
}

// The columns a change writes (the key stays).
void writeColumns(Table& t, const BranchRec& b) {
    t.setValue(QStringLiteral("Descr"), b.Descr);
    t.setValue(QStringLiteral("Dhmos"), b.Dhmos);
    t.setValue(QStringLiteral("Odos"), b.Odos);
    t.setValue(QStringLiteral("Arithmos"), b.Arithmos);
    t.setValue(QStringLiteral("TK"), b.TK);
    t.setValue(QStringLiteral("KatFpaCode"), b.KatFpaCode);
    t.setValue(QStringLiteral("BookType"), b.BookType);
    t.setValue(QStringLiteral("ArYpokat"), b.ArYpokat);
}

}  // namespace

QString missingNumberOrNameMessage() { return QStringLiteral("Δεν δώσατε Αριθμό ή Περιγραφή υποκαταστήματος"); }

QString inUseMessage() {
    return QStringLiteral("Το υποκατάστημα συμμετέχει σε κινήσεις και δεν μπορεί να διαγραφεί");
}

QString deleteQuestion() { return QStringLiteral("Να γίνει διαγραφή του υποκαταστήματος ;"); }

QList<BranchRec> branchesOf(TdmTables& dm, int xrisiCode) {
    OpenedTable t(dm.db(), Scope::Company, kYpokat);
    t.setRange({xrisiCode}, {xrisiCode});
    QList<BranchRec> r;
    for (bool ok = t.first(); ok; ok = t.next()) r << fromTable(t);
    return r;
}

std::optional<BranchRec> loadBranch(TdmTables& dm, int xrisiCode, int aa) {
    OpenedTable t(dm.db(), Scope::Company, kYpokat);
    if (!t.findKey({xrisiCode, aa})) return std::nullopt;
    return fromTable(t);
}

int nextBranchCode(TdmTables& dm) {
    Database& db = dm.db();
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(AA), 0) FROM %1").arg(db.qualified(Scope::Company, kYpokat)))
               .toInt() +
           1;
}

bool hasDocuments(Database& db, const QString& afm, int xrisiCode, int branchCode) {
    return fiscalYearHasRow(db, afm, xrisiCode, QStringLiteral("Parastat"), QStringLiteral("XrisiCode = ? AND CompYpokCode = ?"),
                            {xrisiCode, branchCode});
}

int insertBranch(TdmTables& dm, BranchRec& b) {
    Transaction tr(dm.db());
    const int code = nextBranchCode(dm);
    {
        OpenedTable t(dm.db(), Scope::Company, kYpokat);
        t.insert();
        t.setValue(QStringLiteral("XrisiCode"), b.XrisiCode);
        t.setValue(QStringLiteral("AA"), code);
        writeColumns(t, b);
        t.post();
    }
    {
        OpenedTable t(dm.db(), Scope::Company, kOristiks);
        if (!t.findKey({b.XrisiCode, code})) {
            t.insert();
            t.setValue(QStringLiteral("XrisiCode"), b.XrisiCode);
            t.setValue(QStringLiteral("YpokCode"), code);
            t.post();
        }
    }
    tr.commit();
    b.AA = code;
    return code;
}

bool updateBranch(TdmTables& dm, const BranchRec& b) {
    OpenedTable t(dm.db(), Scope::Company, kYpokat);
    if (!t.findKey({b.XrisiCode, b.AA})) return false;
    t.edit();
    writeColumns(t, b);
    t.post();
    return true;
}

void deleteBranch(TdmTables& dm, int xrisiCode, int aa) {
    Transaction tr(dm.db());
    {
        OpenedTable t(dm.db(), Scope::Company, kOristiks);
        if (t.findKey({xrisiCode, aa})) t.remove();
    }
    {
        OpenedTable t(dm.db(), Scope::Company, kYpokat);
        if (t.findKey({xrisiCode, aa})) t.remove();
    }
    tr.commit();
}

}  // namespace vlt::branches
