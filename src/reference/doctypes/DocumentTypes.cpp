/*
 * Implements the storage side of document types over the shared ParCat and ParTeam tables and the
 * SecLog usage counters. Every lookup and write first cuts the code with code7, so a longer code
 * addresses the same row as its first seven characters. Writes that change ParTeam together with a
 * counter run inside one Transaction that commits only at the end. findDocumentTypeUse checks the
 * shared scenarios first, then walks each company and its fiscal years through
 * forEachCompanyDatabase. documentTypeInUseMessage turns the use it reports into the refusal text.
 */
#include "reference/doctypes/DocumentTypes.h"

#include "core/CompanyDatabases.h"

#include <QFile>

#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::reference {

namespace {

// Qualifies a table name for the shared scope of db; every ParCat, ParTeam and shared Senaria
// statement in this file goes through it.
QString shared(Database& db, const char* table) { return db.qualified(Scope::Shared, QString::fromLatin1(table)); }

// For example "INVOICE01" becomes "INVOICE"; a code of seven characters or fewer is kept as it is.
QString code7(const QString& code) { return code.left(kParCatCodeWidth); }

// The usage counter of the category (SecLog.IsActive): raised, or lowered to 0 at the least.
void raiseCategory(Database& db, const AllowedCategory& c) {
    // Both counter helpers address the SecLog row by the pair (PrimeLog, SecLog) and work on its
    // IsActive column.
    Table(db, Scope::Shared, QStringLiteral("SecLog")).raiseCounter({c.PrimeLog, c.SecLog}, QStringLiteral("IsActive"));
}

void lowerCategory(Database& db, const AllowedCategory& c) {
    Table(db, Scope::Shared, QStringLiteral("SecLog")).lowerCounter({c.PrimeLog, c.SecLog}, QStringLiteral("IsActive"), true);
}

bool anyRow(Database& db, const QString& table, const char* column, const QString& code) {
    // The inner LIMIT 1 stops at the first match, so the count is 0 or 1. Table and column are
    // spliced into the text, and only the code is bound.
    return db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1)")
                         .arg(table, QString::fromLatin1(column)),
                     {code})
               .toInt() > 0;
}

// Uses within one company's database (open under schema), its documents first.
std::optional<DocumentTypeUse::Kind> companyUse(Database& db, const QString& schema, const QString& code) {
    // A table that the schema lacks counts as no use, so no query is ever run against it.
    auto has = [&](const char* table) { return db.hasTable(schema, QString::fromLatin1(table)); };
    auto in = [&](const char* table, const char* column) {
        return has(table) && anyRow(db, schema + QLatin1Char('.') + QString::fromLatin1(table), column, code);
    };
    // The documents kept in the company folder itself (while it had no fiscal year).
    if (in("Parastat", "ParCatType")) return DocumentTypeUse::Document;
    if (in("Senaria", "ParCatCode")) return DocumentTypeUse::CompanyScenario;
    if (in("SysxMast", "QxParCode") || in("SysxDet", "QxParCode")) return DocumentTypeUse::ImportMapping;
    if (in("ProipDetParast", "ParastCode")) return DocumentTypeUse::Budget;
    return std::nullopt;
}

}  // namespace

DocumentType currentDocumentType(const Table& t) {
    DocumentType r;
    // With no open cursor or no current row the result keeps the defaults of DocumentType, for
    // example Prosimo "+" and MYFNew 1.
    if (!t.active() || !t.hasRow()) return r;
    r.Code = t.asString(QStringLiteral("Code"));
    r.Descr = t.asString(QStringLiteral("Descr"));
    r.ParType = t.asInteger(QStringLiteral("ParType"));
    r.Prosimo = t.asString(QStringLiteral("Prosimo"));
    r.MYF = t.asInteger(QStringLiteral("MYF"));
    r.MYFNew = t.asInteger(QStringLiteral("MYFNew"));
    r.IsParoxi = t.asBoolean(QStringLiteral("IsParoxi"));
    r.ParEidosMyData = t.asInteger(QStringLiteral("ParEidosMyData"));
    return r;
}

std::optional<DocumentType> findDocumentType(Database& db, const QString& code) {
    // The columns are read back by position in the order of this SELECT, so the indexes below must
    // follow any change to the column list.
    const auto rows = db.select(QStringLiteral("SELECT Code, Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi, "
                                               "ParEidosMyData FROM %1 WHERE Code = ?")
                                    .arg(shared(db, "ParCat")),
                                {code7(code)});
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& r = rows.first();
    DocumentType t;
    t.Code = r[0].toString();
    t.Descr = r[1].toString();
    t.ParType = r[2].toInt();
    t.Prosimo = r[3].toString();
    t.MYF = r[4].toInt();
    t.MYFNew = r[5].toInt();
    // IsParoxi is stored as an integer, and any non-zero value reads as true.
    t.IsParoxi = r[6].toInt() != 0;
    t.ParEidosMyData = r[7].toInt();
    return t;
}

TypeSaved saveDocumentType(Database& db, const DocumentType& t) {
    const QString table = shared(db, "ParCat");
    const QString code = code7(t.Code);
    const QString descr = t.Descr.left(kParCatDescrWidth);
    Transaction tr(db);
    // The update runs first. Only when it changes no row is the insert tried, and both happen
    // inside the one transaction. ParType, Prosimo and IsParoxi are not in the SET list.
    const int changed = db.execCount(
        QStringLiteral("UPDATE %1 SET Descr = ?, MYF = ?, MYFNew = ?, ParEidosMyData = ? WHERE Code = ?").arg(table),
        {descr, t.MYF, t.MYFNew, t.ParEidosMyData, code});
    TypeSaved result = TypeSaved::Updated;
    if (changed == 0) {
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, MYF, IsParoxi, MYFNew, ParEidosMyData) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(table),
                {code, descr, t.ParType, t.Prosimo == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+"),
                 t.MYF, t.IsParoxi ? 1 : 0, t.MYFNew, t.ParEidosMyData});
        result = TypeSaved::Inserted;
    }
    tr.commit();
    return result;
}

QList<AllowedCategory> allowedCategories(Database& db, const QString& code) {
    QList<AllowedCategory> r;
    db.forEach(QStringLiteral("SELECT PrimeLog, SecLog FROM %1 WHERE ParCatCode = ? ORDER BY ParCatCode, PrimeLog, SecLog")
                   .arg(shared(db, "ParTeam")),
               {code7(code)}, [&](const Row& row) {
                   r.append({row.text(0), row.text(1)});
                   // Returning true keeps the iteration going, so every row of the type is
                   // collected.
                   return true;
               });
    return r;
}

bool allowCategory(Database& db, const QString& code, const AllowedCategory& c) {
    Transaction tr(db);
    // When the insert is ignored the count is 0 and the counter is left alone, so allowing the
    // same category twice raises it once. Group and category are cut to two characters.
    const int inserted = db.execCount(
        QStringLiteral("INSERT OR IGNORE INTO %1 (ParCatCode, PrimeLog, SecLog) VALUES (?, ?, ?)").arg(shared(db, "ParTeam")),
        {code7(code), c.PrimeLog.left(2), c.SecLog.left(2)});
    if (inserted > 0) raiseCategory(db, c);
    tr.commit();
    return inserted > 0;
}

bool disallowCategory(Database& db, const QString& code, const AllowedCategory& c) {
    Transaction tr(db);
    const int removed = db.execCount(
        QStringLiteral("DELETE FROM %1 WHERE ParCatCode = ? AND PrimeLog = ? AND SecLog = ?").arg(shared(db, "ParTeam")),
        {code7(code), c.PrimeLog.left(2), c.SecLog.left(2)});
    // A delete that matches no row lowers no counter, which keeps the counter in step with the
    // ParTeam rows.
    if (removed > 0) lowerCategory(db, c);
    tr.commit();
    return removed > 0;
}

void deleteDocumentType(Database& db, const QString& code) {
    const QString key = code7(code);
    Transaction tr(db);
    // The counters are lowered from the rows read before the deletes, once per ParTeam row. The
    // ParTeam rows are then removed before the ParCat row.
    for (const AllowedCategory& c : allowedCategories(db, key)) lowerCategory(db, c);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParCatCode = ?").arg(shared(db, "ParTeam")), {key});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(shared(db, "ParCat")), {key});
    tr.commit();
}

std::optional<DocumentTypeUse> findDocumentTypeUse(Database& db, const QString& code) {
    const QString key = code7(code);
    // The shared scenarios need no company, so afm, companyName and the fiscal-year fields stay
    // empty.
    if (anyRow(db, shared(db, "Senaria"), "ParCatCode", key)) return DocumentTypeUse{DocumentTypeUse::SharedScenario, {}, {}, 0, {}};

    std::optional<DocumentTypeUse> found;
    forEachCompanyDatabase(
        db,
        [&](const CompanyDatabase& c) {
            // Each callback returns whether a use is found. The company callback checks that
            // company's own tables, and the fiscal-year callback checks only that year's Parastat.
            if (const auto kind = companyUse(db, c.schema, key)) found = DocumentTypeUse{*kind, c.afm, c.companyName, 0, {}};
            return found.has_value();
        },
        [&](const FiscalYearDatabase& y) {
            if (db.hasTable(y.schema, QStringLiteral("Parastat")) &&
                anyRow(db, y.schema + QStringLiteral(".Parastat"), "ParCatType", key))
                found = DocumentTypeUse{DocumentTypeUse::Document, y.company.afm, y.company.companyName, y.xrisiCode,
                                        y.xrisiDescr};
            return found.has_value();
        });
    return found;
}

QString documentTypeInUseMessage(const QString& code, const DocumentTypeUse& use) {
    // Without a stored name only the AFM is shown; with one, the name is followed by the AFM in
    // parentheses.
    const QString company = use.companyName.isEmpty()
                                ? QStringLiteral("της εταιρείας με Α.Φ.Μ. %1").arg(use.afm)
                                : QStringLiteral("της εταιρείας %1 (Α.Φ.Μ. %2)").arg(use.companyName, use.afm);
    QString where;
    switch (use.kind) {
    case DocumentTypeUse::Document:
        // A xrisiCode of 0 or below marks documents in the company folder itself. A year without a
        // description shows its number instead, so code 5 appears as "5".
        if (use.xrisiCode <= 0)
            where = QStringLiteral("καταχωρημένα παραστατικά %1").arg(company);
        else
            where = QStringLiteral("καταχωρημένα παραστατικά %1, στη χρήση \"%2\"")
                        .arg(company, use.xrisiDescr.isEmpty() ? QString::number(use.xrisiCode) : use.xrisiDescr);
        break;
    case DocumentTypeUse::SharedScenario: where = QStringLiteral("σενάρια"); break;
    case DocumentTypeUse::CompanyScenario: where = QStringLiteral("σενάρια %1").arg(company); break;
    case DocumentTypeUse::ImportMapping: where = QStringLiteral("αντιστοιχίες παραστατικών εμπορικού %1").arg(company); break;
    case DocumentTypeUse::Budget: where = QStringLiteral("είδη προϋπολογισμού %1").arg(company); break;
    }
    // The code appears as the caller passed it, not cut to seven characters.
    return QStringLiteral("Ο τύπος παραστατικού \"%1\" χρησιμοποιείται σε %2 και δεν μπορεί να διαγραφεί. "
                          "Η διαδικασία ακυρώνεται")
        .arg(code, where);
}

}  // namespace vlt::reference
