#pragma once
// The first-level group of an account code, as the computations over the ledger lines read it.
#include <QByteArrayView>

namespace vlt {

// A first-level account code read as a number (blanks around it allowed); -1 when it is none.
inline int accountGroupOf(QByteArrayView code) {
    qsizetype i = 0, n = code.size();
    while (i < n && code[i] == ' ') ++i;
    while (n > i && code[n - 1] == ' ') --n;
    if (i == n || n - i > 9) return -1;
    int v = 0;
    for (; i < n; ++i) {
        const char c = code[i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace vlt
