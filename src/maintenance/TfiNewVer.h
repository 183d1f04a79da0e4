#pragma once
// The new-version window and check. The update service's address is a setting; while it is
// not set, no request is made and nothing is shown.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vlt::maintenance {

class TfiNewVer : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewVer(QWidget* parent = nullptr);

    QLabel* lbNotice = nullptr;
    QPushButton* btNewVersion = nullptr;  // "Ενημέρωση Εφαρμογής"
    QPushButton* btExit = nullptr;        // "Έξοδος    "
    QStatusBar* sbInfo = nullptr;
    QLabel* sbPanel1 = nullptr;
    QLabel* sbPanel2 = nullptr;
    QProgressBar* pbInfo = nullptr;

    // Verbose false: the silent start-up mode. Returns true when the program is to end
    // (a new version was fetched and started).
    bool CheckNewVersion(bool Verbose);
    void btNewVersionClick();

    // The built-in version text the service compares with.
    static QString versionText() { return QStringLiteral("2022 (ver 05.03)"); }
    // The setting that holds the update service's address (empty: no service).
    static QString serviceSetting() { return QStringLiteral("UpdateService"); }
    static QString serviceAddress();
};

}  // namespace vlt::maintenance
