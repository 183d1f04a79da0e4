#pragma once
// The rows a RowGrid shows, as their owner keeps them; a plain interface, so that the stores that
// keep the rows need no widget.
#include <QString>

namespace vlt {

// The rows a RowGrid shows; index is the 0-based data row.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    virtual QString text(int col, int index) const = 0;
    // Takes the row out (the grid calls it between its own notices of the removal).
    virtual void removeAt(int index) = 0;
};

}  // namespace vlt
