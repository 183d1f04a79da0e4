#pragma once
// The amount box of the E3 declaration's windows: an amount edit that takes only what the
// declaration's 6-byte reals keep to the cent (kE3LargestExactAmount). A larger amount is refused
// as the box is left, as an amount beyond the program's limit is: the message names the largest
// amount the declaration keeps, the text stays as typed and the focus comes back to the box.
#include "core/widgets/QxEdits.h"

namespace vlt::e3 {

class E3AmountEdit : public TEditReal {
    Q_OBJECT
public:
    explicit E3AmountEdit(QWidget* parent = nullptr) : TEditReal(parent) {}

    // A box of a percentage (a ratio code, the sum of the shareholders' percentages): the cent
    // rule of the amounts is not its own, and it refuses only what every amount box refuses.
    void setPercentage(bool on) { m_percentage = on; }
    bool isPercentage() const { return m_percentage; }

protected:
    void exitField() override;

private:
    bool m_percentage = false;
};

}  // namespace vlt::e3
