#include "core/widgets/CodeField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include "core/CodeTables.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt {

namespace {

// The watcher of one field: a child of the field, holding its rule.
class CodeFieldWatcher : public QObject {
public:
    CodeFieldWatcher(QLineEdit* field, CodeFieldRule rule) : QObject(field), m_field(field), m_rule(std::move(rule)) {
        setObjectName(QStringLiteral("vltCodeFieldWatcher"));
        field->installEventFilter(this);
    }

    QLineEdit* field() const { return m_field; }
    const CodeFieldRule& rule() const { return m_rule; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_field || event->type() != QEvent::FocusOut) return false;
        // The window losing its activation or a popup is no leaving, nor a click on «Έξοδος»
        // (the window's save, if its question asks for one, checks the typed code again).
        if (!leavesField(static_cast<QFocusEvent*>(event))) return false;
        if (!codeFieldTyped(m_field) || !m_field->window()->isVisible()) return false;
        checkCodeField(m_field, m_rule);
        return false;
    }

private:
    QPointer<QLineEdit> m_field;
    CodeFieldRule m_rule;
};

}  // namespace

bool isWatchedCodeField(const QLineEdit* field) {
    if (!field) return false;
    for (QObject* child : field->children())
        if (dynamic_cast<CodeFieldWatcher*>(child)) return true;
    return false;
}

bool codeFieldTyped(const QLineEdit* field) {
    return field && field->isModified() && field->isEnabled() && !field->isReadOnly();
}

bool checkCodeField(QLineEdit* field, const CodeFieldRule& rule) {
    if (!field) return true;
    const QString code = codetables::codeAsRead(field->text());
    if (code != field->text()) field->setText(code);  // blanks around a pasted code, lower case
    QWidget* window = field->window();
    if (code.isEmpty()) {
        field->setModified(false);  // no code: nothing to look up, and the name shown stays
        return true;
    }
    std::optional<QString> name;
    if (guarded(window, [&] { name = rule.lookup ? rule.lookup(code) : std::nullopt; })) {
        if (name) {
            field->setModified(false);  // looked up: the code is the record's now
            if (rule.showName) rule.showName(*name);
            return true;
        }
        Dialogs::message(rule.refusal ? rule.refusal(code) : codetables::noSuchCodeMessage(rule.what, code),
                         Icon::Warning, window);
    }
    // A code of nobody, or one that could not be looked up: the field keeps it, and the focus.
    field->setModified(true);
    refuseLeaving(field);
    return false;
}

void watchCodeField(QLineEdit* field, CodeFieldRule rule) {
    if (field) new CodeFieldWatcher(field, std::move(rule));
}

bool typedCodesAccepted(QWidget* window) {
    if (!window) return true;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (!codeFieldTyped(field)) continue;
        for (QObject* child : field->children()) {
            auto* watcher = dynamic_cast<CodeFieldWatcher*>(child);
            if (watcher && !checkCodeField(field, watcher->rule())) return false;
        }
    }
    return true;
}

}  // namespace vlt
