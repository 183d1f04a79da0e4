#pragma once
// "Αποτελέσματα Αλλαγής Μ.Σ.Κ.Κ.": a plain window that shows a result or error list. The caller
// creates it, may replace its caption, loads a text file into mmMSKKResults, shows it modally
// (Dialogs::execModal) and frees it.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace vlt {

class TfiMSKKResults : public QDialog {
public:
    explicit TfiMSKKResults(QWidget* parent = nullptr);

    QPlainTextEdit* mmMSKKResults = nullptr;

    // The file's lines, unchanged (UTF-8). False, and the memo left empty, when it cannot be read.
    bool loadFromFile(const QString& path);
};

}  // namespace vlt
