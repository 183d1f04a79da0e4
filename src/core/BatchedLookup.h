#pragma once
// Rows of a small table looked up by many codes at once (tax numbers, item codes): the codes
// bound 250 at a time into one `IN (...)` each, rather than one statement per code.
#include <algorithm>
#include <cstddef>

#include <QString>
#include <QVariantList>

#include "core/OpenTable.h"
#include "platform/Storage.h"

namespace vlt {

// f(row) for each row of `select` (its "%1" the list of marks) for the codes, 250 bound at a
// time; the rows of a batch come as SQLite gives them.
template <class F>
void forEachByCodes(Database& db, const QString& select, const InternedBytes& codes, F&& f) {
    constexpr size_t kBatch = 250;
    for (size_t from = 0; from < codes.size(); from += kBatch) {
        const size_t n = std::min(kBatch, codes.size() - from);
        QString marks = QStringLiteral("?");
        marks.reserve(qsizetype(2 * n));
        QVariantList binds;
        binds.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) marks += QStringLiteral(",?");
            binds << QString::fromUtf8(codes.text(quint32(from + i)));
        }
        db.forEach(select.arg(marks), binds, f);
    }
}

}  // namespace vlt
