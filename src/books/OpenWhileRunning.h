#pragma once
#include <QString>

#include "core/DataModule.h"
#include "platform/Table.h"

namespace vlt::books {

// Opens a data-module table for the run and leaves it as it found it.
class OpenWhileRunning {
public:
    OpenWhileRunning(TdmTables& dm, const char* component) : m_t(dm.tbl(QString::fromLatin1(component))) {
        m_wasOpen = m_t.active();
        if (!m_wasOpen) m_t.open();
    }
    ~OpenWhileRunning() {
        if (!m_wasOpen) {
            try {
                m_t.close();
            } catch (...) {
            }
        }
    }
    OpenWhileRunning(const OpenWhileRunning&) = delete;
    OpenWhileRunning& operator=(const OpenWhileRunning&) = delete;

private:
    Table& m_t;
    bool m_wasOpen = false;
};

}  // namespace vlt::books
