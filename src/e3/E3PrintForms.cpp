#include "e3/E3PrintForms.h"

#include <QHash>
#include <QPainter>

namespace vlt::e3 {

struct E3PrintForm::Data {
    E3PrintFormKind kind;
    QString family = QStringLiteral("Arial");
    QHash<QString, QString> captions;
    QHash<QString, bool> enabled;
};

E3PrintForm::E3PrintForm(E3PrintFormKind kind) : d(std::make_unique<Data>()) { d->kind = kind; }
E3PrintForm::~E3PrintForm() = default;

E3PrintFormKind E3PrintForm::kind() const { return d->kind; }
bool E3PrintForm::isA3() const { return d->kind == E3PrintFormKind::Sheet41 || d->kind == E3PrintFormKind::Sheet23; }
QMarginsF E3PrintForm::designMargins() const { return isA3() ? QMarginsF(4, 3.5, 8, 6.5) : QMarginsF(8, 3.5, 8, 6.5); }

QStringList E3PrintForm::labelNames() const { return d->captions.keys(); }
bool E3PrintForm::hasLabel(const QString& name) const { return d->captions.contains(name); }
QString E3PrintForm::caption(const QString& name) const { return d->captions.value(name); }
void E3PrintForm::setCaption(const QString& name, const QString& caption) {
    if (hasLabel(name)) d->captions[name] = caption;
}
bool E3PrintForm::isEnabled(const QString& name) const { return d->enabled.value(name, false); }
void E3PrintForm::setEnabled(const QString& name, bool enabled) {
    if (hasLabel(name)) d->enabled[name] = enabled;
}
void E3PrintForm::setFontFamily(const QString& family) { d->family = family; }
QString E3PrintForm::fontFamily() const { return d->family; }
void E3PrintForm::paint(QPainter&, double) const {}

void FillE3PrintPage1(E3PrintForm&) {}
void FillE3PrintPage2(E3PrintForm&) {}
void FillE3PrintPage3(E3PrintForm&) {}
void FillE3PrintPage4(E3PrintForm&) {}
void FillE3PrintSheet41(E3PrintForm&) {}
void FillE3PrintSheet23(E3PrintForm&) {}
void FillE3PrintForm(E3PrintForm& form) {
    switch (form.kind()) {
    case E3PrintFormKind::Page1: FillE3PrintPage1(form); break;
    case E3PrintFormKind::Page2: FillE3PrintPage2(form); break;
    case E3PrintFormKind::Page3: FillE3PrintPage3(form); break;
    case E3PrintFormKind::Page4: FillE3PrintPage4(form); break;
    case E3PrintFormKind::Sheet41: FillE3PrintSheet41(form); break;
    case E3PrintFormKind::Sheet23: FillE3PrintSheet23(form); break;
    }
}

}  // namespace vlt::e3
