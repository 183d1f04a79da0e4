#include "platform/IndexDefinitions.h"

#include <QMutex>

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

QString quotedName(const QString& n) { return QLatin1Char('"') + n + QLatin1Char('"'); }

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 128;
}

}  // namespace

QString DeclaredIndex::createIn(const QString& schema) const {
    // The stored text is "CREATE [UNIQUE] INDEX "<name>" ...": the schema goes before the name.
    const QString marker = QStringLiteral("INDEX ");
    const qsizetype at = stored.indexOf(marker) + marker.size();
    return stored.left(at) + schema + QLatin1Char('.') + stored.mid(at);
}

QList<DeclaredIndex> declaredIndexes(const TableDef& t) {
    QList<DeclaredIndex> out;
    const auto add = [&](const QString& name, const QStringList& fields, bool unique, bool greek, const QString& where) {
        // The collation is named in the index only where no outside tool reads the file (the
        // connection's temporary schema); elsewhere the queries name it.
        const bool collate = greek && t.scope == Scope::Temp;
        QStringList f;
        for (const QString& x : fields) {
            const Column* c = t.column(x);
            f << quotedName(x) + (collate && c && c->type == ColType::Text ? QStringLiteral(" COLLATE GREEK") : QString());
        }
        const QString indexName = t.name + QLatin1Char('_') + name;
        out.append({indexName, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                                   .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quotedName(indexName), quotedName(t.name),
                                        f.join(QLatin1Char(',')), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)});
    };
    // A composite key that holds the counter becomes a unique index beside it.
    const QString ai = t.autoIncColumn();
    if (!ai.isEmpty() && !t.key.isEmpty() && !(t.key.size() == 1 && t.key.first().compare(ai, Qt::CaseInsensitive) == 0))
        add(QStringLiteral("PrimaryKey"), t.key, true, false, {});
    for (const Index& i : t.indexes) add(i.name, t.orderFields(i.name), i.unique, i.greek, i.where);
    return out;
}

QString normalisedIndexSql(const QString& sql) {
    QStringList tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            // A literal, as written (its quotes doubled inside).
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            tokens << sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // A quoted identifier: the name alone, as a bare one reads.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString name;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        name += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += sql[j++];
            }
            tokens << name.toUpper();
            i = j + 1;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j])) ++j;
            tokens << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            static const QStringList pairs = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||")};
            const QString two = sql.mid(i, 2);
            const bool pair = pairs.contains(two);
            tokens << (pair ? two : QString(c));
            i += pair ? 2 : 1;
        }
    }
    return tokens.join(QLatin1Char(' '));
}

StoredIndexes storedIndexes(Database& db, const QString& schema) {
    StoredIndexes out;
    db.forEach(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index'").arg(schema), {}, [&](const Row& r) {
        // SQLite's own indexes (of a declared key) have no text: never one of ours.
        if (r.kind(1) != Row::Kind::null) out.insert(r.text(0).toLower(), r.text(1));
        return true;
    });
    return out;
}

bool sameIndexSql(const QString& stored, const QString& declared) {
    // An index this version made is stored as declared, word for word: compared first as it is.
    return stored == declared || normalisedIndexSql(stored) == normalisedIndexSql(declared);
}

bool indexesAsDeclared(const StoredIndexes& stored, const TableDef& table) {
    for (const DeclaredIndex& d : declaredIndexes(table)) {
        const auto it = stored.constFind(d.name.toLower());
        if (it == stored.cend() || !sameIndexSql(*it, d.stored)) return false;
    }
    return true;
}

bool indexesAsDeclared(const StoredIndexes& stored, Scope scope, int version) {
    // The declared indexes of a scope's file, by name in lower case, made once for each state of
    // the schema (its version changes with every declaration).
    struct Declared {
        int version = 0;
        QList<QPair<QString, QString>> indexes;
    };
    static QMutex lock;
    static QHash<int, Declared> cache;
    QList<QPair<QString, QString>> indexes;
    {
        QMutexLocker guard(&lock);
        Declared& d = cache[int(scope)];
        if (d.version != version || d.indexes.isEmpty()) {
            d.version = version;
            d.indexes.clear();
            for (const TableDef* t : Schema::instance().tablesInFile(scope))
                for (const DeclaredIndex& i : declaredIndexes(*t)) d.indexes.append({i.name.toLower(), i.stored});
        }
        indexes = d.indexes;
    }
    for (const auto& [name, sql] : indexes) {
        const auto it = stored.constFind(name);
        if (it == stored.cend() || !sameIndexSql(*it, sql)) return false;
    }
    return true;
}

QStringList bringIndexes(Database& db, const QString& schema, const TableDef& table, StoredIndexes& stored) {
    QStringList kept;
    for (const DeclaredIndex& d : declaredIndexes(table)) {
        const QString key = d.name.toLower();
        const auto it = stored.constFind(key);
        const bool held = it != stored.cend();
        if (held && sameIndexSql(*it, d.stored)) continue;
        // A unique index cannot be made over rows that share its key: the file's own index (or
        // none) stays as it was, the rows untouched, and the caller says so.
        const bool unique = d.stored.startsWith(QLatin1String("CREATE UNIQUE "));
        try {
            Transaction step(db);
            if (held) db.exec(QStringLiteral("DROP INDEX %1.%2").arg(schema, quotedName(d.name)));
            // Made when missing; a table of that name (no index) refuses it, as it should.
            db.exec(d.createIn(schema));
            step.commit();
        } catch (const DbError& e) {
            if (!unique || e.message() != dbmsg::keyViolation()) throw;
            kept << d.name;
            continue;
        }
        stored.insert(key, d.stored);
    }
    return kept;
}

QString keptIndexesMessage(const QString& file, const QStringList& kept) {
    return QStringLiteral("Στο αρχείο δεδομένων %1 υπάρχουν εγγραφές με το ίδιο κλειδί, γι' αυτό το ευρετήριο %2 "
                          "έμεινε όπως ήταν. Τα στοιχεία δεν άλλαξαν. Διορθώστε τις εγγραφές με το ίδιο κλειδί "
                          "ή επαναφέρετε το αρχείο από αντίγραφο ασφαλείας.")
        .arg(file, kept.join(QStringLiteral(", ")));
}

}  // namespace vlt
