/*
 * Shows a text file's contents, read-only and unwrapped, in a plain window.
 */
#include "core/TfiMSKKResults.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vlt {

TfiMSKKResults::TfiMSKKResults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiMSKKResults"));
    setWindowTitle(QStringLiteral("Αποτελέσματα Αλλαγής Μ.Σ.Κ.Κ."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mmMSKKResults = new QPlainTextEdit(this);
    mmMSKKResults->setObjectName(QStringLiteral("mmMSKKResults"));
    mmMSKKResults->setReadOnly(true);
    mmMSKKResults->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(mmMSKKResults);
    resize(640, 480);
}

bool TfiMSKKResults::loadFromFile(const QString& path) {
    // The memo is cleared before the open, so a failed read leaves it empty, not showing an
    // earlier file.
    mmMSKKResults->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The whole file is decoded as UTF-8 in one piece.
    mmMSKKResults->setPlainText(QString::fromUtf8(f.readAll()));
    return true;
}

}  // namespace vlt
