#include "maintenance/TfiNewVer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "platform/Paths.h"

namespace vlt::maintenance {

TfiNewVer::TfiNewVer(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::Tool) {
    setObjectName(QStringLiteral("fiNewVer"));
    setWindowTitle(QStringLiteral("Έλεγχος για νέα έκδοση της εφαρμογής"));
    auto* lay = new QVBoxLayout(this);
    lbNotice = new QLabel(QStringLiteral("Για να μπορέσετε να ενημερωθείτε με τη νέα έκδοση της εφαρμογής πρέπει "
                                         "απαραιτήτως να συνδεθείτε στο internet"),
                          this);
    lbNotice->setObjectName(QStringLiteral("lbNotice"));
    lbNotice->setWordWrap(true);
    QFont f = lbNotice->font();
    f.setBold(true);
    lbNotice->setFont(f);
    lay->addWidget(lbNotice);

    btNewVersion = new QPushButton(QStringLiteral("Ενημέρωση Εφαρμογής"), this);
    btNewVersion->setObjectName(QStringLiteral("btNewVersion"));
    btExit = new QPushButton(QStringLiteral("Έξοδος    "), this);
    btExit->setObjectName(QStringLiteral("btExit"));
    lay->addLayout(buttonRow({btNewVersion, btExit}));

    sbInfo = new QStatusBar(this);
    sbInfo->setObjectName(QStringLiteral("sbInfo"));
    sbInfo->setSizeGripEnabled(false);
    sbPanel1 = new QLabel(sbInfo);
    sbPanel2 = new QLabel(sbInfo);
    sbPanel1->setFixedWidth(220);
    sbPanel2->setFixedWidth(220);
    sbInfo->addWidget(sbPanel1);
    sbInfo->addWidget(sbPanel2);
    lay->addWidget(sbInfo);
    pbInfo = new QProgressBar(this);
    pbInfo->setObjectName(QStringLiteral("pbInfo"));
    pbInfo->setRange(0, 100);
    pbInfo->setValue(0);
    lay->addWidget(pbInfo);

    connect(btNewVersion, &QPushButton::clicked, this, &TfiNewVer::btNewVersionClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfiNewVer::serviceAddress() { return paths::settings().value(serviceSetting()).toString().trimmed(); }

bool TfiNewVer::CheckNewVersion(bool Verbose) {
    Q_UNUSED(Verbose);
    // Without an address there is no service to ask: no request, no message.
    if (serviceAddress().isEmpty()) return false;
    // The exchange with the update service is not built yet; nothing is asked.
    return false;
}

void TfiNewVer::btNewVersionClick() { CheckNewVersion(true); }

}  // namespace vlt::maintenance
