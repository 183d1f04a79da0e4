#pragma once
// What the computations read of a document's type (ParCat): its sign, kind and list flags,
// looked up for the types met in a read, many codes at once (core/BatchedLookup), or for every
// stored type in one statement where a computation asks by code as it reads, instead of each
// computation joining or reading the types its own way. A type that is not stored counts with
// the sign +1, no kind and no myDATA kind.
#include <vector>

#include <QByteArrayView>
#include <QString>

#include "core/BatchedLookup.h"
#include "core/OpenTable.h"
#include "platform/Storage.h"

namespace vlt {

struct DocumentTypeFacts {
    bool found = false;
    int sign = 1;         // -1 when its Prosimo is "-", else +1
    int parType = 0;      // its kind: 1 income, 2 expenses
    bool listed = false;  // MYF is set
    int myf = 0;          // MYF as stored: its list category (1 the lists' usual documents)
    int myfNew = 0;       // MYFNew as stored: 1 when its documents go to the customer and supplier lists
    bool isParoxi = false;   // IsParoxi is set: its documents are services
    int parEidosMyData = 0;  // ParEidosMyData as stored: its myDATA document kind (0 none chosen)
    QString descr;
    QString prosimo;  // as stored

    // The sign by the rule of the outputs that count a stored type negative unless its Prosimo is
    // "+": -1 for such a type, +1 for any other and for a type not stored.
    int signUnlessPlus() const { return found ? signUnlessPlus(prosimo) : 1; }
    // The same rule for a stored type's Prosimo as it stands, where only that was kept.
    static int signUnlessPlus(QStringView storedProsimo) { return storedProsimo != QLatin1StringView("+") ? -1 : 1; }
};

namespace documenttype {

// The columns every look-up reads, the code first, and the facts of one row of them.
inline QString select(Database& db, const QString& tail) {
    return QStringLiteral("SELECT Code, Prosimo, ParType, MYF, Descr, MYFNew, IsParoxi, ParEidosMyData FROM %1%2")
        .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")), tail);
}

inline DocumentTypeFacts factsOf(const Row& r) {
    DocumentTypeFacts f;
    f.found = true;
    f.prosimo = r.text(1);
    f.sign = f.prosimo == QStringLiteral("-") ? -1 : 1;
    f.parType = int(r.integer(2));
    f.myf = int(r.integer(3));
    f.listed = f.myf != 0;
    f.descr = r.text(4);
    f.myfNew = int(r.integer(5));
    f.isParoxi = r.integer(6) != 0;
    f.parEidosMyData = int(r.integer(7));
    return f;
}

}  // namespace documenttype

// The facts of the types whose codes are the texts of `codes`, by the texts' numbers.
inline std::vector<DocumentTypeFacts> documentTypeFacts(Database& db, const InternedBytes& codes) {
    std::vector<DocumentTypeFacts> facts(codes.size());
    forEachByCodes(db, documenttype::select(db, QStringLiteral(" WHERE Code IN (%1)")), codes, [&](const Row& r) {
        const quint32 i = codes.find(r.utf8(0));
        if (i != OpenTable<QByteArrayView, BytesHash>::kAbsent) facts[i] = documenttype::factsOf(r);
        return true;
    });
    return facts;
}

// The facts of the one type whose code is `code`.
inline DocumentTypeFacts documentTypeFacts(Database& db, QByteArrayView code) {
    InternedBytes codes;
    codes.insert(code);
    return documentTypeFacts(db, codes).front();
}

// Every stored type's facts, read in one statement (the types are few), asked by code.
class DocumentTypeTable {
public:
    explicit DocumentTypeTable(Database& db) {
        db.forEach(documenttype::select(db, QString()), {}, [&](const Row& r) {
            // The first row of a code holds, should the table hold it twice.
            if (m_codes.insert(r.utf8(0)).second) m_facts.push_back(documenttype::factsOf(r));
            return true;
        });
        m_facts.emplace_back();  // for a code not stored
    }

    // The facts of the type whose code is `code` (the defaults for one not stored).
    const DocumentTypeFacts& of(QByteArrayView code) const {
        const quint32 i = m_codes.find(code);
        return m_facts[i == OpenTable<QByteArrayView, BytesHash>::kAbsent ? m_facts.size() - 1 : i];
    }

private:
    InternedBytes m_codes;
    std::vector<DocumentTypeFacts> m_facts;  // by the code's number, then the defaults
};

}  // namespace vlt
