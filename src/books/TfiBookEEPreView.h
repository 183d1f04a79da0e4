#pragma once
// "Προεπισκόπηση": the text of a book printout (the Windows file) as it will print, in a
// fixed-pitch font, read only.
#include <QDialog>

class QPlainTextEdit;

namespace vlt::books {

class TfiBookEEPreView : public QDialog {
    Q_OBJECT
public:
    explicit TfiBookEEPreView(QWidget* parent = nullptr);
    // Loads a code-page-1253 text file into rePreView; false when it cannot be read.
    bool loadFile(const QString& path);

    QPlainTextEdit* rePreView = nullptr;
};

}  // namespace vlt::books
