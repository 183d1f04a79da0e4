/*
 * Builds the download status line and appends it to the given layout: first the status bar with
 * its two fixed-width panels and no size grip, then the progress bar, starting at 0. It returns
 * pointers to all four widgets so the caller can update them during the download.
 */
#include "maintenance/DownloadStatus.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace vlt::maintenance {

DownloadStatus addDownloadStatus(QWidget* window, QBoxLayout* layout) {
    DownloadStatus s;
    s.sbInfo = new QStatusBar(window);
    s.sbInfo->setObjectName(QStringLiteral("sbInfo"));
    s.sbInfo->setSizeGripEnabled(false);
    s.sbPanel1 = new QLabel(s.sbInfo);
    s.sbPanel2 = new QLabel(s.sbInfo);
    s.sbPanel1->setFixedWidth(220);
    s.sbPanel2->setFixedWidth(220);
    s.sbInfo->addWidget(s.sbPanel1);
    s.sbInfo->addWidget(s.sbPanel2);
    layout->addWidget(s.sbInfo);
    s.pbInfo = new QProgressBar(window);
    s.pbInfo->setObjectName(QStringLiteral("pbInfo"));
    s.pbInfo->setRange(0, 100);
    s.pbInfo->setValue(0);
    layout->addWidget(s.pbInfo);
    return s;
}

}  // namespace vlt::maintenance
