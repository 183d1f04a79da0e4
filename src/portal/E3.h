#pragma once
// The form-field routines of the portal pages (unit E3): a form by name, and the reading and
// writing of its fields by name.
#include <QString>
#include <memory>

#include "webview/HtmlDocument.h"

namespace vlt::portal {

// A form element of a page (PortalForm): null when the page had none.
struct PortalFormRef {
    std::shared_ptr<webview::HtmlDocument> document;
    int handle = -1;
    explicit operator bool() const { return document && handle >= 0; }
};

PortalFormRef GetPortalForm(const std::shared_ptr<webview::HtmlDocument>& document, const QString& FormName);
// Into an INPUT, SELECT or TEXTAREA of that name; any other element is left alone.
void SetPortalFieldValue(const PortalFormRef& form, const QString& Name, const QString& Value);
// Into an INPUT of that name, which is then clicked; any other element is left alone.
void SetPortalInputAndClick(const PortalFormRef& form, const QString& Name, const QString& Value);
// The value of an INPUT, SELECT or TEXTAREA of that name; empty when the form has no such
// element; `Value` unchanged for an element of another tag.
void GetPortalFieldValue(const PortalFormRef& form, const QString& Name, QString& Value);

}  // namespace vlt::portal

namespace vlt::portal {

// The name of the portal's E3 form: "E3Form_2019" until an E3 login chooses "E3Form_2021"
// (natural person) or "E3Form_2021_NP" (legal entity); it keeps its value for the program's run.
QString& PortalE3FormName();
// Raised by one on every tick of the E3 window's tmExtraPinakas; the waits reset it.
int& ExtraTablesTicks();

}  // namespace vlt::portal
