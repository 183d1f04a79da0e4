#pragma once
// The items import window, "Εισαγωγή Πωλήσεων - Αγορών από Εμπορικό": the items layout and the
// file are chosen, and "Εισαγωγή Ειδών στα Κοράπι" imports the file's items (`ImportItems`). The
// window's commands are disabled while a run goes on.
#include <QDialog>

#include "import/Layouts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt::import {

class TfiInsertEidhFromFile : public QDialog {
    Q_OBJECT
public:
    explicit TfiInsertEidhFromFile(QWidget* parent = nullptr);

    QString EidhFileName;
    QString EidhProtypoName;
    EidhProtypoFileRec EidhProtypoFileRec_;  // the layout of the run

    QLineEdit* edProtypoFileDescr = nullptr;  // read-only
    QToolButton* sbProtypoFileDescr = nullptr;
    QLineEdit* edEmpFileName = nullptr;       // read-only
    QToolButton* sbEmpFileName = nullptr;
    QPushButton* btInsert = nullptr;          // "Εισαγωγή Ειδών στα Κοράπι"
    QLabel* lbDataResult = nullptr;           // hidden until a run
    QLabel* imDataResult = nullptr;
    QLabel* lbRecNbr = nullptr;

    void sbEmpFileNameClick();
    void sbProtypoFileDescrClick();
    void btInsertClick();
    // Imports the file EidhFileName by the layout in EidhProtypoFileRec_.
    void ImportItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCommandsEnabled(bool on);
};

}  // namespace vlt::import
