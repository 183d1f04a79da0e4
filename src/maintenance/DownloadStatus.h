#pragma once
// The status line of the download windows: two panels of 220 pixels (what is fetched, how much)
// and a progress bar from 0 to 100 under them, added at the end of the window's layout.
class QBoxLayout;
class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace vlt::maintenance {

struct DownloadStatus {
    QStatusBar* sbInfo = nullptr;
    QLabel* sbPanel1 = nullptr;
    QLabel* sbPanel2 = nullptr;
    QProgressBar* pbInfo = nullptr;
};

DownloadStatus addDownloadStatus(QWidget* window, QBoxLayout* layout);

}  // namespace vlt::maintenance
