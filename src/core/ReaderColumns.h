#pragma once
// The columns a computation asks of the period reader (core/PeriodReader), named once: the list
// handed to the reader and each column's place in the rows it gives back, so that a row is read
// by the column's name rather than by a count kept in step with the SQL text.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLatin1StringView>
#include <QString>

namespace vlt {

class ReaderColumns {
public:
    // The reader's own columns, before the ones asked for: a document's AA and ParDate, a line's
    // ParAA and KinisiNbr.
    static constexpr int kKey = 0;
    static constexpr int kDateOrNumber = 1;

    // Names as the SQL writes them ("p.ParCatType", "k.KathariAxia").
    ReaderColumns(std::initializer_list<const char*> names) : m_names(names) {}

    // The list for the reader ("p.ParCatType, p.CustAFM").
    QString sql() const {
        QString list;
        for (const char* name : m_names) {
            if (!list.isEmpty()) list += QStringLiteral(", ");
            list += QLatin1StringView(name);
        }
        return list;
    }

    // The place of the column named in the reader's rows; a name not in the list is a fault of
    // the caller's code.
    int operator()(const char* name) const {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (QLatin1StringView(m_names[i]) == QLatin1StringView(name)) return kFirst + int(i);
        throw std::logic_error(std::string("a column not asked of the reader: ") + name);
    }

private:
    static constexpr int kFirst = 2;
    std::vector<const char*> m_names;
};

}  // namespace vlt
