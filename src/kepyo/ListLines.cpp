#include "kepyo/ListLines.h"

#include "core/PeriodReader.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

std::vector<ListLine> listLines(PeriodReader& reader, bool with1014) {
    // The lines' partial index ListLinesIdx holds the lines left out or on "10.14" accounts;
    // without those, only the term of its condition that names the lines left out.
    std::vector<ListLine> out;
    reader.readIndexedLines(QStringLiteral("k.KathariAxia, k.AxiaFPA, k.GoToMYF = 2, k.LogCode"), QStringLiteral("ListLinesIdx"),
                            with1014 ? QString() : QStringLiteral("GoToMYF = 2"), [&](const Row& r) {
                                ListLine l;
                                l.aa = r.integer(0);
                                l.nbr = r.integer(1);
                                l.net = r.number(2);
                                l.vat = r.number(3);
                                l.leftOut = r.integer(4) == 1;
                                l.account1014 = with1014 && r.utf8(5).startsWith("10.14");
                                out.push_back(l);
                                return true;
                            });
    return out;
}

}  // namespace vlt::kepyo
