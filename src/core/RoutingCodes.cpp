#include "core/RoutingCodes.h"

namespace vlt {

RoutingCodeLists& routingCodeLists() {
    static RoutingCodeLists lists;
    return lists;
}

int routingCodeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3) return -1;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return -1;
    return t.toInt();
}

}  // namespace vlt
