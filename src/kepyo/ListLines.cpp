#include "kepyo/ListLines.h"

#include <algorithm>

#include "core/DamagedRows.h"
#include "core/PeriodReader.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

namespace {

// Whether a damaged line's fault lies in what the lists read of it: its net (2) and VAT (3),
// which they take off its document, or its number. A line damaged only in a value the lists never
// read (its rate, its coefficient, its total) is taken off its document as it stands.
bool readsDamage(const Row& r, const DamagedRow& damage) {
    if (!amountFault(damage.fault)) return true;
    QByteArray shown;
    return storedNumberFault(r, 2, false, shown).has_value() || storedNumberFault(r, 3, false, shown).has_value();
}

}  // namespace

std::vector<ListLine> listLines(PeriodReader& reader, bool with1014) {
    // The lines' partial index ListLinesIdx holds the lines left out or on "10.14" accounts;
    // without those, only the term of its condition that names the lines left out.
    std::vector<ListLine> out;
    reader.readIndexedLines(QStringLiteral("k.KathariAxia, k.AxiaFPA, k.GoToMYF = 2, k.LogCode"), QStringLiteral("ListLinesIdx"),
                            with1014 ? QString() : QStringLiteral("GoToMYF = 2"), [&](const Row& r, const DamagedRow* damage) {
                                // A line of a key not whole belongs to no document: it is taken
                                // off none, and named.
                                if (damage && damage->fault == RowFault::badDocumentKey) {
                                    DamagedRow named = *damage;
                                    named.notTakenOff = true;
                                    reader.note(named);
                                    return true;
                                }
                                ListLine l;
                                l.aa = r.integer(0);
                                l.nbr = r.integer(1);
                                if (damage && readsDamage(r, *damage)) {
                                    l.damage = *damage;
                                    l.damage->leavesDocument = true;
                                } else {
                                    l.net = r.number(2);
                                    l.vat = r.number(3);
                                }
                                l.leftOut = r.integer(4) == 1;
                                l.account1014 = with1014 && r.utf8(5).startsWith("10.14");
                                out.push_back(l);
                                return true;
                            });
    return out;
}

bool leftOutFor(PeriodReader& reader, const std::vector<ListLine>& lines, qint64 aa) {
    auto l = std::lower_bound(lines.begin(), lines.end(), aa, [](const ListLine& x, qint64 key) { return x.aa < key; });
    for (; l != lines.end() && l->aa == aa; ++l)
        if (l->damage) {
            reader.note(*l->damage);
            return true;
        }
    return false;
}

}  // namespace vlt::kepyo
