/*
 * A database cursor over one declared table. The constructor turns the schema definition into
 * field lists, a select list and default values. Each read builds a parameterised SELECT from the
 * cursor's shape (index order, key range, filter conditions and master row) plus a position
 * condition, cached per shape. Forward reads fill a buffer of up to 64 rows that next walks before
 * refetching after the current order values, while prior and last read single rows in descending
 * order. Shape changes mark the cursor stale, so the next access goes to the first row, and
 * staleness and moves reach detail tables linked by setMaster. Edits go through a separate edit
 * row that post writes as an INSERT or an UPDATE.
 */
#include "platform/Table.h"


#include "platform/Storage.h"

namespace vlt {

namespace {
// Rows per forward fetch. A full batch means more rows may follow.
constexpr int kBatch = 64;
// Quotes a name as an SQL identifier.
QString quoted(const QString& f) { return QLatin1Char('"') + f + QLatin1Char('"'); }
}  // namespace

Table::Table(Database& db, Scope scope, const QString& table, const QString& component)
    : m_db(db), m_def(Schema::instance().find(scope, table)), m_component(component) {
    // Throws when the schema does not declare the table in this scope.
    if (!m_def) throw DbError(dbmsg::failed(), QStringLiteral("table not declared: ") + table);
    // The hidden row number, when present, comes first, then the declared columns. Positions in
    // m_fields are the positions in every row read with m_selectList.
    if (m_def->hasHiddenRowNo()) m_fields << QString::fromLatin1(Schema::kRowNo);
    for (const auto& c : m_def->columns) m_fields << c.name;
    m_identityFields = m_def->identity();
    for (int i = 0; i < m_fields.size(); ++i) {
        m_fieldIndex.insert(m_fields[i], i);
        // m_colDefs runs parallel to m_fields; an entry may be null when the definition has no
        // such column.
        m_colDefs << m_def->column(m_fields[i]);
    }
    QStringList quotedFields;
    for (const auto& x : m_fields) quotedFields << quoted(x);
    m_selectList = quotedFields.join(QLatin1Char(','));
    const QString ai = m_def->hasHiddenRowNo() ? QString::fromLatin1(Schema::kRowNo) : m_def->autoIncColumn();
    // -1 when the table has neither a hidden row number nor an auto-increment column.
    m_autoIncPos = ai.isEmpty() ? -1 : col(ai);
    m_defaultRow.reserve(m_fields.size());
    // The starting row for insert; a field without a column definition defaults to integer 0.
    for (const Column* c : std::as_const(m_colDefs)) m_defaultRow << (c ? Database::defaultValue(*c) : QVariant(qlonglong(0)));
    // An empty index name gives the table's key order.
    setOrder({});
}

Table::~Table() {
    // Unlinks from both sides, so neither master nor details keep a pointer to this table.
    if (m_master) m_master->m_details.removeAll(this);
    for (Table* d : std::as_const(m_details)) d->m_master = nullptr;
}

QString Table::qualifiedName() const {
    // The schema is one of a few fixed names: the qualified name is made again only when it changes.
    const QString schema = m_db.schemaOf(m_def->scope);
    if (schema != m_qualifiedSchema) {
        m_qualified = schema + QStringLiteral(".\"") + m_def->name + QLatin1Char('"');
        m_qualifiedSchema = schema;
    }
    return m_qualified;
}

// Returns the field's position in m_fields and throws for an unknown name.
int Table::col(const QString& field) const {
    // Field names are nearly always string literals: their text lies at a fixed address, which
    // finds the position without hashing the name. A string that owns no storage of its own (a
    // literal, or raw data) has no capacity; every string that allocated its text has some.
    const bool literal = field.capacity() == 0;
    // A literal's last position sits in a slot chosen by its address: found without hashing.
    LiteralSlot& slot = m_literalSlots[(quintptr(field.constData()) >> 3) % kLiteralSlots];
    if (literal) {
        if (slot.text == field.constData()) return slot.pos;
        const auto lit = m_literalIndex.constFind(field.constData());
        if (lit != m_literalIndex.constEnd()) {
            slot = {field.constData(), *lit};
            return *lit;
        }
    }
    // Plain lookup by name; for a literal the position is remembered by address for the next call.
    const auto it = m_fieldIndex.constFind(field);
    if (it != m_fieldIndex.constEnd()) {
        if (literal) {
            m_literalIndex.insert(field.constData(), *it);
            slot = {field.constData(), *it};
        }
        return *it;
    }
    // Last resort ignores case, e.g. "NAME" finds "name". This match is not remembered, so it is
    // searched again on each call.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    throw DbError(dbmsg::failed(), QStringLiteral("no field %1 in %2").arg(field, m_def->name));
}

void Table::checkOpen() const {
    // Edit and insert count as open; only Inactive is refused.
    if (m_state == Inactive) throw DbError(dbmsg::failed(), QStringLiteral("table not open: ") + m_def->name);
}

void Table::requireBrowse() const {
    checkOpen();
    // Navigation and writes that move the row need Browse, not an edit in progress.
    if (m_state != Browse) throw DbError(dbmsg::failed(), QStringLiteral("table %1 is being edited").arg(m_def->name));
}

void Table::open() {
    // A second open does nothing.
    if (m_state != Inactive) return;
    (void)m_db.schemaOf(m_def->scope);  // throws when the scope is not attached
    m_state = Browse;
    // Stale, so the first access reads the first row.
    markStale();
}

void Table::close() {
    // Drops the cached SQL for the shape being reset.
    shapeChanged();
    m_state = Inactive;
    m_stale = false;
    // The key order stays as it is when no index was set (a cursor opened and closed for each
    // call rebuilds nothing).
    if (!m_index.isEmpty()) {
        m_index.clear();
        setOrder({});
    }
    m_rangeFrom.clear();
    m_rangeTo.clear();
    m_filter.clear();
    m_hasRow = false;
    m_eof = m_bof = true;
    m_buf.clear();
    m_bufPos = -1;
    m_row.clear();
}

void Table::setIndexName(const QString& index) {
    shapeChanged();
    if (!index.isEmpty() && !m_def->index(index))
        throw DbError(dbmsg::failed(), QStringLiteral("no index %1 on %2").arg(index, m_def->name));
    // The name was checked above: later uses of m_index may look the index up without a null
    // check.
    m_index = index;
    setOrder(index);
    m_rangeFrom.clear();
    // Range values followed the old order fields, so they are dropped.
    m_rangeTo.clear();
    markStale();
}

QStringList Table::indexFields() const {
    // With no index: the declared key, or the identity fields when no key is declared.
    if (m_index.isEmpty()) return m_def->key.isEmpty() ? m_def->identity() : m_def->key;
    return m_def->index(m_index)->fields;
}

void Table::setRange(const QVariantList& from, const QVariantList& to) {
    shapeChanged();
    m_rangeFrom = from;
    // Matched to the order fields by position; values beyond the number of order fields take no
    // part.
    m_rangeTo = to;
    markStale();
}

void Table::cancelRange() {
    shapeChanged();
    m_rangeFrom.clear();
    m_rangeTo.clear();
    markStale();
}

void Table::setFilter(const QList<Cond>& conds) {
    shapeChanged();
    m_filter = conds;
    markStale();
}

void Table::clearFilter() {
    shapeChanged();
    m_filter.clear();
    markStale();
}

void Table::setMaster(Table* master, const QStringList& masterFields, const QStringList& detailFields) {
    // The old master drops this table from its list first. A null master only unlinks.
    clearMaster();
    shapeChanged();
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = detailFields;
    if (master) master->m_details << this;
}

void Table::clearMaster() {
    shapeChanged();
    if (m_master) m_master->m_details.removeAll(this);
    m_master = nullptr;
    m_masterFields.clear();
    m_detailFields.clear();
}

void Table::notifyDetails() {
    // Each detail re-reads from its first row against the master's new row on its next access.
    for (Table* d : std::as_const(m_details)) d->markStale();
}

void Table::markStale() {
    // Only a browsing cursor goes stale. A closed cursor, or one in edit or insert, keeps its
    // state.
    if (m_state != Browse) return;
    m_stale = true;
    // Rows buffered under the old shape must not be walked.
    m_buf.clear();
    m_bufPos = -1;
    notifyDetails();
}

void Table::sync() const {
    // Read accessors are const but may reposition: the move to the first row is made lazily here.
    if (m_stale && m_state == Browse) const_cast<Table*>(this)->edgeRow(false);
}

bool Table::eof() const {
    sync();
    return m_eof;
}

bool Table::bof() const {
    sync();
    return m_bof;
}

bool Table::hasRow() const {
    sync();
    return m_hasRow;
}

QVariant Table::converted(const QString& field, const QVariant& v) const {
    // col throws for an unknown field. Without a column definition the value passes through
    // unchanged.
    const Column* c = m_colDefs.value(col(field));
    return c ? Database::toColumnValue(*c, v) : v;
}

void Table::addCond(const Cond& c, QStringList& parts, QVariantList& binds) const {
    // c.op selects from this table by its numeric value; StartsWith is handled apart.
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    // Called for its throw: an unknown field never becomes SQL text.
    col(c.field);  // only declared columns reach the SQL text
    if (c.op == Cond::StartsWith) {
        // Prefix test without LIKE wildcards: '%' and '_' stay literal.
        parts << QStringLiteral("substr(%1, 1, length(?)) = ?").arg(quoted(c.field));
        binds << c.value.toString() << c.value.toString();
    } else {
        parts << quoted(c.field) + QLatin1Char(' ') + QLatin1String(ops[c.op]) + QStringLiteral(" ?");
        binds << converted(c.field, c.value);
    }
}

QString Table::rowCompare(int n, const char* op) const {
    const QStringList f = m_orderExpr.mid(0, n);
    // One field gives `"a" >= ?`. Several give a row-value comparison, `("a","b") >= (?,?)`, which
    // SQL compares field by field from the left.
    if (f.size() == 1) return f.first() + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" ?");
    return QLatin1Char('(') + f.join(QLatin1Char(',')) + QStringLiteral(") ") + QLatin1String(op) + QStringLiteral(" (") +
           Database::placeholders(f.size()) + QLatin1Char(')');
}

void Table::setOrder(const QString& index) {
    m_order = m_def->orderFields(index);
    const Index* ix = index.isEmpty() ? nullptr : m_def->index(index);
    m_orderExpr.clear();
    for (const auto& f : m_order) {
        const Column* c = m_def->column(f);
        // GREEK collation is added only to text columns of an index flagged greek. Sorting and the
        // row comparisons built from m_orderExpr use the same expressions, so they agree.
        const bool greek = ix && ix->greek && c && c->type == ColType::Text;
        m_orderExpr << quoted(f) + (greek ? QStringLiteral(" COLLATE GREEK") : QString());
    }
}

Table::Where Table::conditions(bool withSql) const {
    // With withSql false only the binds are built, in the same order the SQL text would use them;
    // fetch does this when its text is cached.
    Where w;
    QStringList parts;
    const QStringList& ixf = m_order;
    if (!m_rangeFrom.isEmpty()) {
        // Uses as many fields as both the values and the order have: from {5} on order (a, b)
        // gives `"a" >= ?` with one bind.
        const int n = qMin(m_rangeFrom.size(), ixf.size());
        if (withSql) parts << rowCompare(n, ">=");
        for (int i = 0; i < n; ++i) w.binds << converted(ixf[i], m_rangeFrom[i]);
    }
    if (!m_rangeTo.isEmpty()) {
        const int n = qMin(m_rangeTo.size(), ixf.size());
        if (withSql) parts << rowCompare(n, "<=");
        for (int i = 0; i < n; ++i) w.binds << converted(ixf[i], m_rangeTo[i]);
    }
    for (const auto& c : m_filter) addCond(c, parts, w.binds);
    // A closed master does not restrict its detail; an open one without a row shows none.
    if (m_master && m_master->active()) {
        if (!m_master->hasRow()) {
            // A condition that is never true, with no bind.
            parts << QStringLiteral("1 = 0");
        } else {
            for (int i = 0; i < m_detailFields.size(); ++i) {
                if (withSql) parts << quoted(m_detailFields[i]) + QStringLiteral(" = ?");
                w.binds << converted(m_detailFields[i], m_master->value(m_masterFields.value(i)));
            }
        }
    }
    if (withSql) w.sql = parts.join(QStringLiteral(" AND "));
    return w;
}

QVariantList Table::currentOrderValues() const {
    QVariantList v;
    // The current row's values in order fields: the start for the position conditions of next,
    // prior and remove.
    for (const auto& f : m_order) v << m_row.value(col(f));
    return v;
}

void Table::fetch(const QString& extraWhere, const QVariantList& extraBinds, bool descending, int limit) {
    // The SQL text depends only on the cursor's shape (index, range, filter, master state) and the
    // kind of read; it is built once per shape and kept.
    const QString qn = qualifiedName();
    resetSqlCacheFor(qn);
    // 0 for no master or a closed one, 1 for an open master without a row, 2 with a row. Each
    // state gives different WHERE text, so it is part of the key.
    const int masterState = (m_master && m_master->active()) ? (m_master->hasRow() ? 2 : 1) : 0;
    QString key = extraWhere;
    key += QChar(u'0' + int(descending));
    // The limit is stored as one character code; callers here pass 1 or kBatch.
    key += QChar(char16_t(limit));
    key += QChar(u'0' + masterState);
    auto it = m_sqlCache.constFind(key);
    const bool haveSql = it != m_sqlCache.constEnd();
    // With cached text only the binds are built.
    Where w = conditions(!haveSql);
    QVariantList binds = w.binds;
    // Extra binds go after the shape binds, as extraWhere comes after the shape conditions.
    if (!extraWhere.isEmpty()) binds += extraBinds;
    if (!haveSql) {
        QString where = w.sql;
        if (!extraWhere.isEmpty()) where = where.isEmpty() ? extraWhere : where + QStringLiteral(" AND ") + extraWhere;
        QStringList ord;
        for (const auto& f : m_orderExpr) ord << f + (descending ? QStringLiteral(" DESC") : QString());
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_selectList, qn);
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        sql += QStringLiteral(" ORDER BY ") + ord.join(QLatin1Char(','));
        sql += QStringLiteral(" LIMIT %1").arg(limit);
        // Past 32 entries the cache is emptied whole.
        if (m_sqlCache.size() > 32) m_sqlCache.clear();
        it = m_sqlCache.insert(key, sql);
    }
    m_buf = m_db.select(*it, binds);
    m_bufPos = m_buf.isEmpty() ? -1 : 0;
    // A short batch means the end was reached; a full one means more rows may follow.
    m_bufMore = m_buf.size() == limit;
    // next walks only ascending buffers.
    m_bufDesc = descending;
}

void Table::shapeChanged() { m_sqlCache.clear(); }

void Table::resetSqlCacheFor(const QString& qualified) {
    // The cached statements name the table with its schema, so a new schema name empties all three
    // caches.
    if (qualified == m_sqlFor) return;
    m_sqlCache.clear();
    m_writeSqlCache.clear();
    m_adjustSqlCache.clear();
    m_sqlFor = qualified;
}

void Table::setCurrent(const QVariantList& row) {
    m_row = row;
    m_hasRow = true;
}

bool Table::positionFrom(const QString& extraWhere, const QVariantList& extraBinds, bool descending) {
    // Descending reads one row, the nearest before; ascending reads a batch.
    fetch(extraWhere, extraBinds, descending, descending ? 1 : kBatch);
    if (m_buf.isEmpty()) return false;
    setCurrent(m_buf.first());
    if (descending) {
        // A descending buffer is dropped, so next refetches forward from the current row.
        m_buf.clear();
        m_bufPos = -1;
    }
    m_eof = m_bof = false;
    notifyDetails();
    return true;
}

bool Table::first() { return edgeRow(false); }

bool Table::last() { return edgeRow(true); }

bool Table::edgeRow(bool descending) {
    requireBrowse();
    // Cleared first, so that reads during the move do not reposition again through sync.
    m_stale = false;
    if (positionFrom({}, {}, descending)) return true;
    // No row matches: both ends are set, and details see an empty master.
    m_hasRow = false;
    m_row.clear();
    m_eof = m_bof = true;
    notifyDetails();
    return false;
}

bool Table::next() {
    requireBrowse();
    sync();
    if (!m_hasRow) {
        m_eof = true;
        return false;
    }
    // Next row from the forward buffer without a query.
    if (!m_bufDesc && m_bufPos >= 0 && m_bufPos + 1 < m_buf.size()) {
        ++m_bufPos;
        setCurrent(m_buf[m_bufPos]);
        m_bof = false;
        notifyDetails();
        return true;
    }
    // The buffer is used up and its batch was short: there are no more rows, and no query is made.
    if (!m_bufDesc && m_bufPos >= 0 && !m_bufMore) {
        m_eof = true;
        return false;
    }
    const QVariantList cur = currentOrderValues();
    const QVariantList saved = m_row;
    // Otherwise the rows after the current order values are read. With order (a, b) at (3, 7) the
    // condition is `("a","b") > (?,?)` bound to 3 and 7.
    fetch(rowCompare(int(m_order.size()), ">"), cur, false, kBatch);
    if (m_buf.isEmpty()) {
        // The current row stays; only eof reports the end.
        m_row = saved;
        m_eof = true;
        return false;
    }
    setCurrent(m_buf.first());
    m_bof = false;
    notifyDetails();
    return true;
}

bool Table::prior() {
    requireBrowse();
    sync();
    if (!m_hasRow) {
        m_bof = true;
        return false;
    }
    const QVariantList cur = currentOrderValues();
    const QVariantList saved = m_row;
    // The single row just before the current one, read in descending order.
    fetch(rowCompare(int(m_order.size()), "<"), cur, true, 1);
    if (m_buf.isEmpty()) {
        m_row = saved;
        m_bof = true;
        // No buffer is kept, so next refetches forward from the current row.
        m_buf.clear();
        m_bufPos = -1;
        return false;
    }
    setCurrent(m_buf.first());
    m_buf.clear();
    m_bufPos = -1;
    m_eof = false;
    notifyDetails();
    return true;
}

bool Table::isEmpty() {
    checkOpen();
    // Counts the rows the current shape lets through.
    return recordCount() == 0;
}

int Table::recordCount() {
    checkOpen();
    Where w = conditions(true);
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(qualifiedName());
    if (!w.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + w.sql;
    // SELECT count(*) under the same conditions as the reads.
    return m_db.scalar(sql, w.binds).toInt();
}

bool Table::findKey(const QVariantList& values) {
    requireBrowse();
    const QStringList& ixf = m_order;
    const int n = int(qMin(values.size(), ixf.size()));
    QVariantList binds;
    for (int i = 0; i < n; ++i) binds << converted(ixf[i], values[i]);
    // An equality seek is used when the values cover every order field, or, with no index, the
    // whole declared key. With order (doc, line) and values {12} it is not unique.
    const bool unique = n >= ixf.size() || (m_index.isEmpty() && !m_def->key.isEmpty() && n >= m_def->key.size());
    if (unique) {
        QStringList parts;
        for (int i = 0; i < n; ++i) parts << quoted(ixf[i]) + QStringLiteral(" = ?");
        return seek(parts.join(QStringLiteral(" AND ")), binds);
    }
    // Several rows may match: read a batch from the first of them on, so that walking through
    // the matches (a document's lines) needs no further query.
    const Position before = position();
    // Cleared so that a later sync does not throw away the position found here.
    m_stale = false;
    fetch(rowCompare(n, ">="), binds, false, kBatch);
    bool found = !m_buf.isEmpty();
    // The first row at or after the values must equal them on all n fields, compared with the
    // converted binds; otherwise nothing matches.
    for (int i = 0; found && i < n; ++i) found = m_buf.first().value(col(ixf[i])) == binds[i];
    if (found) {
        setCurrent(m_buf.first());
        m_eof = m_bof = false;
        notifyDetails();
        return true;
    }
    // The cursor returns to where it was before the search.
    restore(before);
    return false;
}

Table::Position Table::position() const {
    return {m_row, m_buf, m_bufPos, m_hasRow, m_bufMore, m_bufDesc, m_stale};
}

void Table::restore(const Position& p) {
    m_row = p.row;
    m_buf = p.buf;
    m_bufPos = p.bufPos;
    m_hasRow = p.hasRow;
    m_bufMore = p.bufMore;
    m_bufDesc = p.bufDesc;
    // A position taken while stale goes to the first row.
    if (p.stale) edgeRow(false);  // the position it was due to have
}

bool Table::seek(const QString& where, const QVariantList& binds) {
    const Position before = position();
    m_stale = false;
    fetch(where, binds, false, 1);
    if (!m_buf.isEmpty()) {
        // Only the found row is read; walking on reads the rest in order.
        setCurrent(m_buf.first());
        m_bufPos = 0;
        // Marked as more, so next refetches after this row instead of stopping.
        m_bufMore = true;
        m_eof = m_bof = false;
        notifyDetails();
        return true;
    }
    restore(before);
    return false;
}

void Table::findNearest(const QVariantList& values) {
    requireBrowse();
    m_stale = false;
    const QStringList& ixf = m_order;
    const int n = qMin(values.size(), ixf.size());
    // No values to search by: the first row.
    if (n == 0) {
        first();
        return;
    }
    QVariantList binds;
    for (int i = 0; i < n; ++i) binds << converted(ixf[i], values[i]);
    const QString cond = rowCompare(n, ">=");
    if (positionFrom(cond, binds, false)) return;
    // Nothing at or after the values: the last row becomes current and eof is set.
    last();
    if (m_hasRow) m_eof = true;
}

bool Table::locate(const QList<Cond>& conds) {
    requireBrowse();
    QStringList parts;
    QVariantList binds;
    for (const auto& c : conds) addCond(c, parts, binds);
    // With no conditions the WHERE text is empty and the first row in order is found.
    return seek(parts.join(QStringLiteral(" AND ")), binds);
}

bool Table::locate(const QStringList& fields, const QVariantList& values) {
    QList<Cond> conds;
    // A field with no value given compares against a null QVariant.
    for (qsizetype i = 0; i < fields.size(); ++i) conds << Cond{fields[i], Cond::Eq, values.value(i)};
    return locate(conds);
}

void Table::refresh() {
    requireBrowse();
    sync();
    if (!m_hasRow) {
        first();
        return;
    }
    // Re-reads at the current order values: the same row, or the next one if it is gone.
    findNearest(currentOrderValues());
}

const QVariant& Table::cell(const QString& field, int* index) const {
    checkOpen();
    sync();
    const int i = col(field);
    if (index) *index = i;
    // During edit or insert, reads show the edit row.
    const QVariantList& r = (m_state == Edit || m_state == Insert) ? m_editRow : m_row;
    if (i < r.size()) return r[i];
    // No current row: the column's empty value.
    static const QVariant zero(qlonglong(0)), empty(QString::fromLatin1("")), nothing(0.0), noBytes{QByteArray()};
    const Column* c = m_colDefs[i];
    if (!c) return zero;
    switch (c->type) {
    case ColType::Text:
    case ColType::Memo: return empty;
    case ColType::Double: return nothing;
    case ColType::Blob: return noBytes;
    default: return zero;
    }
}

QVariant Table::value(const QString& field) const { return cell(field, nullptr); }

QString Table::asString(const QString& field) const {
    int i = 0;
    const QVariant& v = cell(field, &i);
    const Column* c = m_colDefs[i];
    // Doubles keep 15 significant digits, e.g. 0.1 reads as "0.1".
    if (c && c->type == ColType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
// The 64-bit value is narrowed to int.
int Table::asInteger(const QString& field) const { return int(cell(field, nullptr).toLongLong()); }
qint64 Table::asInteger64(const QString& field) const { return cell(field, nullptr).toLongLong(); }
double Table::asFloat(const QString& field) const { return cell(field, nullptr).toDouble(); }
bool Table::asBoolean(const QString& field) const { return cell(field, nullptr).toLongLong() != 0; }
QByteArray Table::asBytes(const QString& field) const { return cell(field, nullptr).toByteArray(); }

void Table::setValue(const QString& field, const QVariant& v) {
    if (m_state != Edit && m_state != Insert)
        throw DbError(dbmsg::failed(), QStringLiteral("table %1 is not in edit or insert state").arg(m_def->name));
    const int i = col(field);
    const Column* c = m_colDefs[i];
    // Stored in the column's type, as a read would return it.
    m_editRow[i] = c ? Database::toColumnValue(*c, v) : v;
}

void Table::insert() {
    requireBrowse();
    // Starts from the defaults worked out in the constructor.
    m_editRow = m_defaultRow;
    m_state = Insert;
    // A detail row takes its link fields from the master's current row.
    if (m_master && m_master->hasRow())
        for (int i = 0; i < m_detailFields.size(); ++i) setValue(m_detailFields[i], m_master->value(m_masterFields.value(i)));
}

void Table::edit() {
    requireBrowse();
    sync();
    if (!m_hasRow) throw DbError(QStringLiteral("Δεν υπάρχει εγγραφή για μεταβολή."));
    m_editRow = m_row;
    m_identity.clear();
    // The identity is taken before any change, so the UPDATE finds the row even if identity fields
    // are edited.
    for (const auto& f : m_identityFields) m_identity << m_row.value(col(f));
    m_state = Edit;
}

void Table::cancel() {
    // Outside edit or insert only the edit row is cleared.
    if (m_state == Edit || m_state == Insert) m_state = Browse;
    m_editRow.clear();
}

void Table::post() {
    if (m_state != Edit && m_state != Insert) return;
    if (m_state == Insert) {
        const int aiPos = m_autoIncPos;
        // A positive value in the auto-increment column is written as given; 0 lets the table
        // assign one.
        const bool given = aiPos >= 0 && m_editRow[aiPos].toLongLong() > 0;
        const QString qn = qualifiedName();
        resetSqlCacheFor(qn);
        // One cached statement for each case, per table name.
        QString& sql = m_writeSqlCache[given ? QStringLiteral("insert|given") : QStringLiteral("insert|assigned")];
        if (sql.isEmpty()) {
            QStringList cols;
            for (int i = 0; i < m_fields.size(); ++i) {
                if (i == aiPos && !given) continue;  // the table assigns it
                cols << quoted(m_fields[i]);
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(qn, cols.join(QLatin1Char(',')), Database::placeholders(cols.size()));
        }
        // The row's values as they stand, less the counter the table assigns.
        m_db.execRow(sql, m_editRow, given ? -1 : aiPos);
        // The assigned id is put into the row that becomes current.
        if (aiPos >= 0 && !given) m_editRow[aiPos] = m_db.lastInsertId();
    } else {
        QStringList sets, where;
        QVariantList binds;
        for (int i = 0; i < m_fields.size(); ++i) {
            // The hidden row number is never written by an UPDATE.
            if (m_fields[i] == QLatin1String(Schema::kRowNo)) continue;
            sets << quoted(m_fields[i]) + QStringLiteral(" = ?");
            binds << m_editRow[i];
        }
        const QStringList& id = m_identityFields;
        for (int i = 0; i < id.size(); ++i) {
            where << quoted(id[i]) + QStringLiteral(" = ?");
            binds << m_identity.value(i);
        }
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(qualifiedName(), sets.join(QLatin1Char(',')), where.join(QStringLiteral(" AND "))), binds);
    }
    m_state = Browse;
    m_stale = false;
    // The posted row becomes the current row.
    m_row = std::move(m_editRow);
    m_hasRow = true;
    m_editRow.clear();
    // The buffer is dropped, so next refetches after the posted row.
    m_buf.clear();
    m_bufPos = -1;
    m_eof = m_bof = false;
    notifyDetails();
}

void Table::remove() {
    requireBrowse();
    sync();
    if (!m_hasRow) return;
    // Taken before the delete, to find the row that followed.
    const QVariantList cur = currentOrderValues();
    QStringList where;
    QVariantList binds;
    for (const auto& f : m_identityFields) {
        where << quoted(f) + QStringLiteral(" = ?");
        binds << m_row.value(col(f));
    }
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualifiedName(), where.join(QStringLiteral(" AND "))), binds);
    // Moves to the row after the deleted one, or to the last row when none follows.
    if (!positionFrom(rowCompare(int(m_order.size()), ">"), cur, false)) last();
}

void Table::deleteAll() {
    requireBrowse();
    Where w = conditions(true);
    QString sql = QStringLiteral("DELETE FROM %1").arg(qualifiedName());
    if (!w.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + w.sql;
    m_db.exec(sql, w.binds);
    // Repositions on whatever the shape still lets through.
    first();
}

bool Table::raiseCounter(const QVariantList& key, const QString& field) { return adjust(key, field, Raise); }

bool Table::lowerCounter(const QVariantList& key, const QString& field, bool floorAtZero) {
    return adjust(key, field, floorAtZero ? LowerToZero : Lower);
}

bool Table::adjust(const QVariantList& key, const QString& field, CounterChange change) {
    // The key must give a value for every declared key field, or every identity field when no key
    // is declared.
    const QStringList& k = m_def->key.isEmpty() ? m_identityFields : m_def->key;
    if (key.size() != k.size()) throw DbError(dbmsg::failed(), QStringLiteral("incomplete key for ") + m_def->name);
    const QString qn = qualifiedName();
    resetSqlCacheFor(qn);
    const int fieldPos = col(field);
    // Four slots per field; change picks the assignment below by its numeric value.
    QString& sql = m_adjustSqlCache[fieldPos * 4 + change];
    if (sql.isEmpty()) {
        // The three assignments: raise (values at or below 0 become 1), lower with a floor of 0,
        // and a plain lower.
        static const char* const assignments[] = {"%1 = CASE WHEN %1 > 0 THEN %1 + 1 ELSE 1 END",
                                                  "%1 = CASE WHEN %1 > 0 THEN %1 - 1 ELSE 0 END", "%1 = %1 - 1"};
        QStringList where;
        for (const auto& f : k) where << quoted(f) + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(qn, QString::fromLatin1(assignments[change]).arg(quoted(m_fields[fieldPos])),
                       where.join(QStringLiteral(" AND ")));
    }
    QVariantList binds;
    binds.reserve(k.size());
    for (int i = 0; i < k.size(); ++i) binds << converted(k[i], key[i]);
    const int n = m_db.execCount(sql, binds);
    // Only a changed row marks the cursor stale.
    if (n > 0) markStale();
    return n > 0;
}

QList<QVariantList> Table::rows(const QStringList& fields) {
    checkOpen();
    Where w = conditions(true);
    QStringList f;
    for (const auto& x : fields) f << quoted(x);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(f.join(QLatin1Char(',')), qualifiedName());
    if (!w.sql.isEmpty()) sql += QStringLiteral(" WHERE ") + w.sql;
    // The whole result at once, in the cursor's order, without moving the cursor.
    sql += QStringLiteral(" ORDER BY ") + m_orderExpr.join(QLatin1Char(','));
    return m_db.select(sql, w.binds);
}

void Table::forEachRow(const QStringList& fields, const std::function<bool(const Row&)>& row) { forEachRow(fields, {}, row); }

void Table::forEachRow(const QStringList& fields, const QList<Cond>& also, const std::function<bool(const Row&)>& row) {
    checkOpen();
    Where w = conditions(true);
    QStringList parts;
    if (!w.sql.isEmpty()) parts << w.sql;
    // Extra conditions and their binds follow the shape's.
    for (const Cond& c : also) addCond(c, parts, w.binds);
    QStringList f;
    for (const auto& x : fields) f << quoted(x);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(f.join(QLatin1Char(',')), qualifiedName());
    if (!parts.isEmpty()) sql += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + m_orderExpr.join(QLatin1Char(','));
    m_db.forEach(sql, w.binds, row);
}

void Table::forEachRowOf(const QString& index, const QStringList& fields, const std::function<bool(const Row&)>& row) {
    checkOpen();
    const Index* ix = m_def->index(index);
    // Only a partial index, which has its own WHERE text, is accepted.
    if (!ix || ix->where.isEmpty()) throw DbError(dbmsg::failed(), QStringLiteral("%1: no partial index %2").arg(m_def->name, index));
    Where w = conditions(true);
    QStringList f;
    for (const auto& x : fields) f << quoted(x);
    QStringList order;
    for (const QString& o : m_def->orderFields(index)) order << quoted(o);
    // The index's own condition word for word, so that the index holds every row asked for.
    QString sql = QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE (%4)")
                      .arg(f.join(QLatin1Char(',')), qualifiedName(), quoted(m_def->name + QLatin1Char('_') + ix->name), ix->where);
    // The cursor's own shape still applies on top of the index condition.
    if (!w.sql.isEmpty()) sql += QStringLiteral(" AND ") + w.sql;
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    m_db.forEach(sql, w.binds, row);
}

}  // namespace vlt
