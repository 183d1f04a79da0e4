/*
 * Keeps the declared tables and seed steps of every scope in one process-wide registry and answers
 * lookups over them. TableDef derives a row's identity and a total sort order from its key,
 * auto-increment column and indexes. add and addSeed replace an entry with the same name or number
 * in the same scope, so declaring twice keeps the last one. version hashes a scope's file tables
 * and seed numbers into a positive number, and scopeSchemaName gives each scope's schema name.
 */
#include "platform/Schema.h"

#include <QCryptographicHash>

namespace vlt {

const Column* TableDef::column(const QString& n) const {
    // Names are nearly always given as declared: those are found by the cheap exact comparison
    // (SQLite's names ignore case, so no two columns of a table differ in case alone).
    for (const auto& c : columns)
        if (c.name == n) return &c;
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Index names are matched ignoring case only, with no exact pass first.
const Index* TableDef::index(const QString& n) const {
    for (const auto& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

QString TableDef::autoIncColumn() const {
    for (const auto& c : columns)
        if (c.type == ColType::AutoInc) return c.name;
    return {};
}

bool TableDef::hasHiddenRowNo() const { return key.isEmpty() && autoIncColumn().isEmpty(); }

// Precedence is the hidden row number, then the auto-increment column, then the declared key.
QStringList TableDef::identity() const {
    if (hasHiddenRowNo()) return {QString::fromLatin1(Schema::kRowNo)};
    const QString ai = autoIncColumn();
    if (!ai.isEmpty()) return {ai};
    return key;
}

QStringList TableDef::orderFields(const QString& indexName) const {
    // An empty name, or a name that matches no index, falls back to the key.
    const Index* ix = indexName.isEmpty() ? nullptr : index(indexName);
    QStringList f = ix ? ix->fields : key;
    // Example: index fields {Date} in a table with auto-increment "Id" gives {Date, Id}. Fields
    // already present, ignoring case, are not repeated.
    for (const auto& id : identity())
        if (!f.contains(id, Qt::CaseInsensitive)) f << id;
    return f;
}

Schema& Schema::instance() {
    static Schema s;
    return s;
}

void Schema::add(TableDef def) {
    // A replaced table keeps its place in the list, so the order of tables(), and with it the
    // version hash, does not change.
    for (auto& t : m_tables) {
        if (t.scope == def.scope && t.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            t = std::move(def);
            return;
        }
    }
    m_tables.push_back(std::move(def));
}

void Schema::addSeed(SeedStep step) {
    for (auto& s : m_seeds) {
        if (s.scope == step.scope && s.number == step.number) {
            s = std::move(step);
            return;
        }
    }
    m_seeds.push_back(std::move(step));
}

const TableDef* Schema::find(Scope scope, const QString& name) const {
    // As in TableDef::column: the exact name first (no two tables of a scope differ in case alone).
    for (const auto& t : m_tables)
        if (t.scope == scope && t.name == name) return &t;
    for (const auto& t : m_tables)
        if (t.scope == scope && t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// The first one in the order of adding, across all scopes.
const TableDef* Schema::findAny(const QString& name) const {
    for (const auto& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QList<const TableDef*> Schema::tables(Scope scope) const {
    QList<const TableDef*> r;
    for (const auto& t : m_tables)
        if (t.scope == scope) r << &t;
    return r;
}

QList<const TableDef*> Schema::tablesInFile(Scope scope) const {
    QList<const TableDef*> r = tables(scope);
    if (scope == Scope::Company) r += tables(Scope::Year);
    return r;
}

QList<const SeedStep*> Schema::seeds(Scope scope) const {
    QList<const SeedStep*> r;
    for (const auto& s : m_seeds)
        if (s.scope == scope) r << &s;
    // Sorted by number, so steps come out in increasing order whatever order they were added in.
    std::sort(r.begin(), r.end(), [](auto a, auto b) { return a->number < b->number; });
    return r;
}

int Schema::version(Scope scope) const {
    // Covers each table's name, each column's name, type and width, the key, and each index's
    // name, fields, uniqueness and condition, in table order.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const auto* t : tablesInFile(scope)) {
        h.addData(t->name.toUtf8());
        for (const auto& c : t->columns)
            h.addData(QStringLiteral("|%1:%2:%3").arg(c.name).arg(int(c.type)).arg(c.width).toUtf8());
        h.addData(t->key.join(QLatin1Char(',')).toUtf8());
        for (const auto& i : t->indexes)
            h.addData(QStringLiteral("#%1:%2:%3%4").arg(i.name, i.fields.join(QLatin1Char(','))).arg(i.unique)
                          .arg(i.where.isEmpty() ? QString() : QLatin1Char('?') + i.where).toUtf8());
    }
    // Only seed numbers enter the hash; a step whose code changes under the same number leaves the
    // version as it was.
    for (const auto* s : seeds(scope)) h.addData(QByteArray::number(s->number));
    const QByteArray d = h.result();
    // Positive, non-zero 31-bit number (0 means "never reconciled").
    quint32 v = (quint8(d[0]) << 24) | (quint8(d[1]) << 16) | (quint8(d[2]) << 8) | quint8(d[3]);
    v &= 0x7fffffff;
    return v == 0 ? 1 : int(v);
}

QString scopeSchemaName(Scope s) {
    switch (s) {
    case Scope::Shared: return QStringLiteral("main");
    case Scope::Company: return QStringLiteral("comp");
    case Scope::Year: return QStringLiteral("xrisi");
    case Scope::Work: return QStringLiteral("work");
    case Scope::Temp: return QStringLiteral("temp");
    }
    // Reached only for a value outside the listed scopes.
    return QStringLiteral("main");
}

}  // namespace vlt
