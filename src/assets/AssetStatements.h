#pragma once
// The fixed-asset statements over the company's print buffer: the register ("ΜΗΤΡΩΟ ΠΑΓΙΩΝ"),
// optionally with group rows by asset code, and the statement of sold assets.
#include <QString>
#include <QVector>

class QWidget;

namespace vlt::assets {

// What the manager's register buttons hand over once the grouping question is answered: the
// assets of its current list in its order, the answer, the text of its branch combo, and
// whether the preview button was pressed (else the print button).
struct AssetRegisterRequest {
    QVector<int> assets;  // Pag.AA in the manager's order
    bool groupByCode = false;
    QString branchText;
    bool preview = false;
};

// The rest of `btPrintPagiaClick`: fills the buffer and runs the report through the print
// dialog. Storage failures show their message.
void PrintAssetRegister(const AssetRegisterRequest& request, QWidget* parent);

}  // namespace vlt::assets
