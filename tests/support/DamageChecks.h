#pragma once
// The checks of a computation that met a damaged row: the messages a window showed hold the
// warning that names the damaged rows exactly once, and it names the row.
#include <gtest/gtest.h>

#include <QStringList>

#include "support/TestSupport.h"

namespace vlt::test {

inline void expectDamageNamedOnce(const QStringList& messages, const QString& said, const char* what) {
    const QString head = QString::fromUtf8("Βρέθηκαν εγγραφές με σφάλμα, που δεν περιλαμβάνονται στον υπολογισμό:");
    qsizetype warnings = 0;
    for (const QString& m : messages) {
        if (!m.startsWith(head)) continue;
        ++warnings;
        EXPECT_TRUE(m.contains(said)) << what << ": " << str(m);
        EXPECT_EQ(m.count(said), 1) << what << ": " << str(m);
    }
    EXPECT_EQ(warnings, 1) << what << ": " << str(messages.join(u'|'));
}

inline void expectNoDamage(const QStringList& messages, const char* what) {
    for (const QString& m : messages)
        EXPECT_FALSE(m.startsWith(QString::fromUtf8("Βρέθηκαν εγγραφές με σφάλμα"))) << what << ": " << str(m);
}

}  // namespace vlt::test
