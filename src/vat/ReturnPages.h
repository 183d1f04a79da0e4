#pragma once
// Page tables of the return forms: every ruled box, code and caption of a form's pages with its
// position in millimetres, and the control laid over it. The screen form and the printout draw
// the same table: our own drawing of the official page, no scans.
#include <QList>
#include <QRectF>
#include <QString>

#include "core/RoutingCodes.h"

namespace vlt::vat {

enum class BoxKind {
    Amount,    // an amount edit "edF1" + code, bound to Amounts[code]
    Text,      // a header edit bound to a text field (Afm and LastName: the column part)
    Date,      // a period date edit (disabled), bound to a text field "dd/mm/yyyy"
    Int,       // the late-filing factor, bound to an int32 field
    XBox,      // a speed button bound to a flag of a flags field
    Label,     // a word-wrapping label bound to a text field (the amount in words)
    CheckBox,  // the check box cbCalcOff (entry 999 of Amounts)
    Caption,   // drawn text only
    Frame      // drawn ruled box only
};

struct PageItem {
    int page = 1;  // 1-based
    BoxKind kind = BoxKind::Caption;
    QString name;     // component name; empty for drawn-only items
    QRectF mm;        // position and size on the page, in millimetres
    QString code;     // box code drawn in the box's corner ("301"); empty for none
    QString caption;  // drawn text (Caption, Frame), the glyph of an X-box, the check box's text
    QString field;    // the record field bound (Text, Date, Int, XBox, Label)
    int flag = 0;     // XBox: the flag's number in its field, from 1
    int amount = 0;   // Amount: the box code
    BoxValue value = BoxValue::Amount;  // Amount: what the box holds (a rate, a coefficient, ...)
    int maxLength = 0;  // Text: the edit's maximum length (0: none)
    int group = 0;      // XBox: group number (0: alone)
    bool fixedGroup = false;  // XBox: once one box of the group is down, one stays down
    bool ruled = true;        // drawn with its rule (a printed label without one: false)
    int charIndex = 0;        // a printed character box: the character's number, from 1
    double fontMm = 0;        // Caption: the text's height in millimetres (0: from the item's height)
    double valueInsetMm = 0;  // Amount: room at the box's left kept for a caption printed inside it
};

struct PageTable {
    int pageCount = 1;
    double widthMm = 210;
    double heightMm = 297;
    QList<PageItem> items;

    QList<const PageItem*> itemsOf(int page) const;
    const PageItem* item(const QString& name) const;  // by component name, case-insensitive
};

// The F1 form of tax year 2010: pages 1 and 2.
const PageTable& f1PageTable();
// The F1 forms of tax years 2011 to 2014 and of tax year 2016: page 1 as on the 2010 form, page 2
// with the rate rows of the later forms.
const PageTable& f1PageTable2011();
const PageTable& f1PageTable2016();

}  // namespace vlt::vat
