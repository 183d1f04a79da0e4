/*
 * Wraps a page's form as a document plus element handle and reads or writes the form's fields by
 * name. Writes only reach elements of the accepted tags, and every routine does nothing for a null
 * form. Two function-local statics hold values shared across the program's run: the E3 form name
 * chosen at login, and the tick counter of the E3 window's timer.
 */
#include "portal/E3.h"

namespace vlt::portal {

namespace {

// Tag names are compared in upper case only.
bool e3IsField(const QString& tag) {
    return tag == QLatin1String("INPUT") || tag == QLatin1String("SELECT") || tag == QLatin1String("TEXTAREA");
}

}  // namespace

PortalFormRef GetPortalForm(const std::shared_ptr<webview::HtmlDocument>& document, const QString& FormName) {
    PortalFormRef r;
    if (!document) return r;
    const webview::ElementInfo f = document->form(FormName);
    if (f.isNull()) return r;
    r.document = document;
    r.handle = f.handle;
    return r;
}

void SetPortalFieldValue(const PortalFormRef& form, const QString& Name, const QString& Value) {
    if (!form) return;
    const webview::ElementInfo e = form.document->formItem(form.handle, Name);
    // A missing name, or an element such as a BUTTON, is left untouched.
    if (e.isNull() || !e3IsField(e.tagName)) return;
    form.document->setValue(e.handle, Value);
}

void SetPortalInputAndClick(const PortalFormRef& form, const QString& Name, const QString& Value) {
    if (!form) return;
    const webview::ElementInfo e = form.document->formItem(form.handle, Name);
    if (e.isNull() || e.tagName != QLatin1String("INPUT")) return;
    form.document->setValue(e.handle, Value);
    form.document->click(e.handle);
}

void GetPortalFieldValue(const PortalFormRef& form, const QString& Name, QString& Value) {
    if (!form) return;
    const webview::ElementInfo e = form.document->formItem(form.handle, Name);
    // A missing element clears Value. An element of another tag leaves Value as it was, so callers
    // pass an empty string to detect both cases.
    if (e.isNull()) {
        Value.clear();
        return;
    }
    if (e3IsField(e.tagName)) Value = form.document->value(e.handle);
}

}  // namespace vlt::portal

namespace vlt::portal {

QString& PortalE3FormName() {
    // Returned by reference, so an assignment through it changes the name for every later
    // GetPortalForm lookup.
    static QString name = QStringLiteral("E3Form_2019");
    return name;
}

int& ExtraTablesTicks() {
    // Returned by reference. The timer slot increments it and the waits reset it to zero before
    // counting.
    static int ticks = 0;
    return ticks;
}

}  // namespace vlt::portal
