/*
 * A read-only dialog that shows a printout text file unwrapped in a 9-point monospaced font. It is
 * built empty and loadFile fills it, decoding the bytes as Windows-1253 and turning CRLF line ends
 * into LF.
 */
#include "books/TfiBookEEPreView.h"

#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace vlt::books {

TfiBookEEPreView::TfiBookEEPreView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiBookEEPreView"));
    setWindowTitle(QStringLiteral("Προεπισκόπηση"));
    rePreView = new QPlainTextEdit(this);
    rePreView->setObjectName(QStringLiteral("rePreView"));
    rePreView->setReadOnly(true);
    rePreView->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    rePreView->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rePreView);
    resize(1000, 700);
}

bool TfiBookEEPreView::loadFile(const QString& path) {
    QFile file(path);
    // An unreadable file leaves the view as it was; the callers here ignore the result.
    if (!file.open(QIODevice::ReadOnly)) return false;
    QStringDecoder decode("windows-1253");
    QString text = decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    rePreView->setPlainText(text);
    return true;
}

}  // namespace vlt::books
