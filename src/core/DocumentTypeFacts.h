#pragma once
// What the computations read of a document's type (ParCat): its sign, kind and list flag, looked
// up for the types met in a read, many codes at once (core/BatchedLookup), instead of each
// computation joining or reading the types its own way. A type that is not stored counts with
// the sign +1 and no kind.
#include <vector>

#include <QString>

#include "core/BatchedLookup.h"
#include "core/OpenTable.h"
#include "platform/Storage.h"

namespace vlt {

struct DocumentTypeFacts {
    bool found = false;
    int sign = 1;         // -1 when its Prosimo is "-", else +1
    int parType = 0;      // its kind: 1 income, 2 expenses
    bool listed = false;  // MYF: its documents go to the customer and supplier lists
    QString descr;
    QString prosimo;  // as stored
};

// The facts of the types whose codes are the texts of `codes`, by the texts' numbers.
inline std::vector<DocumentTypeFacts> documentTypeFacts(Database& db, const InternedBytes& codes) {
    std::vector<DocumentTypeFacts> facts(codes.size());
    forEachByCodes(db,
                   QStringLiteral("SELECT Code, Prosimo, ParType, MYF, Descr FROM %1 WHERE Code IN (%2)")
                       .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")), QStringLiteral("%1")),
                   codes, [&](const Row& r) {
                       const quint32 i = codes.find(r.utf8(0));
                       if (i == OpenTable<QByteArrayView, BytesHash>::kAbsent) return true;
                       DocumentTypeFacts& f = facts[i];
                       f.found = true;
                       f.prosimo = r.text(1);
                       f.sign = f.prosimo == QStringLiteral("-") ? -1 : 1;
                       f.parType = int(r.integer(2));
                       f.listed = r.integer(3) != 0;
                       f.descr = r.text(4);
                       return true;
                   });
    return facts;
}

}  // namespace vlt
