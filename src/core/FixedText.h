#pragma once
// A text field of fixed capacity: a longer value is cut to its first N characters.
#include <QString>

namespace vlt {

template <int N>
class FixedText {
public:
    static constexpr int capacity = N;
    FixedText() = default;
    FixedText(const QString& s) : m_s(s.left(N)) {}
    FixedText(const char* s) : m_s(QString::fromUtf8(s).left(N)) {}
    FixedText& operator=(const QString& s) {
        m_s = s.left(N);
        return *this;
    }
    FixedText& operator=(const char* s) { return *this = QString::fromUtf8(s); }
    operator const QString&() const { return m_s; }
    const QString& str() const { return m_s; }
    bool isEmpty() const { return m_s.isEmpty(); }
    int size() const { return int(m_s.size()); }
    void clear() { m_s.clear(); }
    bool operator==(const QString& o) const { return m_s == o; }
    bool operator==(const FixedText& o) const { return m_s == o.m_s; }

private:
    QString m_s;
};

}  // namespace vlt
