#pragma once
// The import window of sales and purchases, "Εισαγωγή Πωλήσεων - Αγορών από Εμπορικό": the layout,
// the mapping, the kind of file (sales or purchases) and the file are chosen, and "Εισαγωγή
// Στοιχείων στα Κοράπι" runs the fixed-record import (`ImportFixedRecords`, layout start column 0)
// or the listing import (`ImportListing`, start column 1 or more). The window's commands are
// disabled and the window cannot be closed while a run goes on.
#include <QDialog>

#include "import/DocumentImport.h"
#include "import/Layouts.h"
#include "import/Mappings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt::import {

class TfiInsertFromEmp : public QDialog {
    Q_OBJECT
public:
    explicit TfiInsertFromEmp(QWidget* parent = nullptr);

    qint32 EmpFileType = -1;  // 1 sales, 2 purchases; 0 or -1: none chosen
    QString EmpFileName;
    QString ProtypoFileName;
    qint32 ProtypoSysxID = 0;
    ProtypoFileRec ProtypoFileRec_;   // the layout of the run
    ProtypoSysxRec ProtypoSysxRec_;   // the mapping of the run
    ImportResult LastResult;          // what the last run did

    QLineEdit* edProtypoFileDescr = nullptr;  // read-only
    QToolButton* sbProtypoFileDescr = nullptr;
    QLineEdit* edProtypoSysx = nullptr;       // read-only
    QToolButton* sbProtypoSysx = nullptr;
    QComboBox* cbEmpFileType = nullptr;
    QLineEdit* edEmpFileName = nullptr;       // read-only
    QToolButton* sbEmpFileName = nullptr;
    QPushButton* btInsert = nullptr;          // "Εισαγωγή Στοιχείων στα Κοράπι"
    // The progress panel, hidden until a run shows it.
    QLabel* lbCheckParastat = nullptr;
    QLabel* imCheckparastat = nullptr;
    QLabel* lbCheckDates = nullptr;
    QLabel* imCheckDates = nullptr;
    QLabel* lbCheckAxies = nullptr;
    QLabel* imCheckAxies = nullptr;
    QLabel* lbDataResult = nullptr;
    QLabel* imDataResult = nullptr;
    QLabel* lbRecNbr = nullptr;

    void sbEmpFileNameClick();
    void sbProtypoFileDescrClick();
    void sbProtypoSysxClick();
    void btInsertClick();
    void ImportFixedRecords();
    void ImportListing();

    bool running() const { return m_running; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs one import and shows what it did.
    void runImport(bool listing, bool dos);
    void setCommandsEnabled(bool on);
    bool m_running = false;
};

}  // namespace vlt::import
