#include "maintenance/TfiNewVer.h"

#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "maintenance/DownloadStatus.h"
#include "maintenance/TfiNoConnection.h"
#include "maintenance/UpdateService.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/OutputFile.h"

namespace vlt::maintenance {

namespace {

QString notInstalled(const QString& why) { return QStringLiteral("Η νέα έκδοση δεν εγκαταστάθηκε: ") + why; }

QString bytes(qint64 n) { return greek::locale().toString(n); }

}  // namespace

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

    const DownloadStatus status = addDownloadStatus(this, lay);
    sbInfo = status.sbInfo;
    sbPanel1 = status.sbPanel1;
    sbPanel2 = status.sbPanel2;
    pbInfo = status.pbInfo;

    // Cookies are kept by the client's own jar; the default user agent is Qt's.
    HTTP = new QNetworkAccessManager(this);
    HTTP->setObjectName(QStringLiteral("HTTP"));

    connect(btNewVersion, &QPushButton::clicked, this, &TfiNewVer::btNewVersionClick);
    connect(btExit, &QPushButton::clicked, this, &TfiNewVer::btExitClick);
}

TfiNewVer::~TfiNewVer() = default;

QString TfiNewVer::serviceSetting() { return update::serviceSetting(); }

QString TfiNewVer::serviceAddress() { return paths::settings().value(serviceSetting()).toString().trimmed(); }

bool TfiNewVer::CheckNewVersion(bool Verbose) {
    // Without an address there is no service to ask: no request, no message.
    const QString base = serviceAddress();
    if (base.isEmpty() || m_running) return false;
    if (!update::endpointUrl(base, QStringLiteral("versions/current")).isValid()) {
        Dialogs::message(QStringLiteral("Η διεύθυνση της υπηρεσίας ενημερώσεων (ρύθμιση %1) δεν είναι διεύθυνση https.")
                             .arg(serviceSetting()),
                         Icon::Warning, isVisible() ? this : nullptr);
        return false;
    }
    m_verbose = Verbose;
    m_base = base;
    m_failed = false;
    m_endRequested = false;
    // The counters and the bars belong to this check alone.
    m_current = m_received = m_expected = 0;
    showProgress(QString(), QString(), 0);

    TfiNoConnection window(isVisible() ? this : nullptr);
    m_noConnection = &window;
    m_running = true;
    get(QStringLiteral("versions/current"), [this](const QByteArray& body) { versionRead(body); });
    window.waitForCheck();
    if (m_failed) {
        // Whatever Verbose says, the failure is shown, and the start-up check can be switched off.
        window.showFailure();
        Dialogs::execModal(window);
    }
    m_noConnection = nullptr;
    return m_endRequested;
}

void TfiNewVer::btNewVersionClick() {
    // A fetched and started setup program ends the program: this window goes first.
    if (CheckNewVersion(true)) accept();
}

void TfiNewVer::btExitClick() { reject(); }

void TfiNewVer::get(const QString& endpoint, Continuation next) {
    QNetworkRequest request(update::endpointUrl(m_base, endpoint));
    request.setRawHeader("Accept", "text/html, */*");
    // Bounds the connection and every wait for data.
    request.setTransferTimeout(kTimeoutMs);
    m_current = 0;
    QNetworkReply* reply = HTTP->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { HTTPWork(received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, next = std::move(next)] {
        reply->deleteLater();
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        HTTPWork(body.size());
        HTTPWorkEnd();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            fail();
            return;
        }
        next(body);
    });
}

void TfiNewVer::versionRead(const QByteArray& body) {
    if (!update::isNewerVersion(body, versionText())) {
        if (m_verbose) Dialogs::message(QStringLiteral("Δεν υπάρχει νεώτερη έκδοση της εφαρμογής"), Icon::Information, m_noConnection);
        endCheck();
        return;
    }
    const Answer a = Dialogs::ask(QStringLiteral("Υπάρχει νέα έκδοση της εφαρμογής.\n Η διαδικασία ενημέρωσης θα διαρκέσει "
                                                 "πολύ λίγο χρόνο. Θέλετε να την κατεβάσετε τώρα;"),
                                  Buttons::YesNo, m_noConnection);
    if (a != Answer::Yes) {
        endCheck();
        return;
    }
    get(QStringLiteral("versions/files?cp=*.txt"), [this](const QByteArray& list) { fileListRead(list); });
}

void TfiNewVer::fileListRead(const QByteArray& body) {
    const std::optional<qint64> expected = update::expectedBytes(body);
    if (!expected) {
        fail();
        return;
    }
    m_expected = *expected;
    get(QStringLiteral("versions/setup"), [this](const QByteArray& setup) { setupRead(setup); });
}

void TfiNewVer::setupRead(const QByteArray& body) {
    // A short body is no setup program: dropped without a message.
    if (body.size() <= update::kLeastSetupBytes) {
        endCheck();
        return;
    }
    get(QStringLiteral("versions/setup.sig"),
        [this, body](const QByteArray& signature) { signatureRead(body, signature); });
}

void TfiNewVer::signatureRead(const QByteArray& setup, const QByteArray& signature) {
    const QString key = paths::settings().value(update::publicKeySetting()).toString();
    const update::Signature verdict = update::checkSignature(setup, signature, key);
    if (verdict == update::Signature::Valid) {
        installSetup(setup);
        return;
    }
    // Nothing unverified stays in the setup folder.
    QFile::remove(update::setupPath());
    Dialogs::message(verdict == update::Signature::NoKey
                         ? notInstalled(QStringLiteral("δεν έχει οριστεί το κλειδί ελέγχου των ενημερώσεων (ρύθμιση %1).")
                                            .arg(update::publicKeySetting()))
                         : notInstalled(QStringLiteral("η υπογραφή του αρχείου που παραλήφθηκε δεν είναι έγκυρη.")),
                     Icon::Warning, m_noConnection);
    endCheck();
}

void TfiNewVer::installSetup(const QByteArray& setup) {
    const QString path = update::setupPath();
    QDir().mkpath(update::setupFolder());
    const bool written = output::writeBytes(path, setup) &&
                         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther);
    if (!written) {
        QFile::remove(path);
        Dialogs::message(notInstalled(QStringLiteral("το αρχείο «Upgrade/Setup.exe» δεν γράφτηκε.")), Icon::Warning,
                         m_noConnection);
    } else if (!update::launch(QFileInfo(path).absoluteFilePath(), {}, paths::dataRoot())) {
        Dialogs::message(notInstalled(QStringLiteral("το πρόγραμμα εγκατάστασης «Upgrade/Setup.exe» δεν ξεκίνησε.")),
                         Icon::Warning, m_noConnection);
    } else {
        m_endRequested = true;
    }
    endCheck();
}

void TfiNewVer::fail() {
    m_failed = true;
    endCheck();
}

void TfiNewVer::endCheck() {
    m_running = false;
    if (m_noConnection) m_noConnection->finishWaiting();
}

void TfiNewVer::HTTPWork(qint64 count) { m_current = count; }

void TfiNewVer::HTTPWorkEnd() {
    m_received += m_current;
    int position = -1;
    if (m_expected > 0) position = int(std::clamp<qint64>(qRound64(double(m_received) / double(m_expected) * 100.0), 0, 100));
    if (m_received > m_expected)
        showProgress(QString(), QString(), position);
    else
        showProgress(QStringLiteral("Παραλήφθησαν ") + bytes(m_received) + QStringLiteral(" Bytes"),
                     QStringLiteral("από σύνολο ") + bytes(m_expected) + QStringLiteral(" Bytes"), position);
}

void TfiNewVer::showProgress(const QString& panel1, const QString& panel2, int position) {
    // Both windows' status bars and bars alike; a negative position leaves the bars.
    sbPanel1->setText(panel1);
    sbPanel2->setText(panel2);
    if (position >= 0) pbInfo->setValue(position);
    if (m_noConnection) {
        m_noConnection->sbPanel1->setText(panel1);
        m_noConnection->sbPanel2->setText(panel2);
        if (position >= 0) m_noConnection->pbInfo->setValue(position);
    }
}

}  // namespace vlt::maintenance
