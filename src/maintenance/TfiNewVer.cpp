/*
 * Runs the update check as a chain of asynchronous GETs: the version text, then the file list,
 * then the setup program, then its signature. Each continuation starts the next step through
 * get(). CheckNewVersion starts the first request and then blocks in the TfiNoConnection window's
 * own loop until endCheck() closes it; refuse(), fail() and the success path all end in
 * endCheck(). m_running guards against a second check, stopCheck() sets m_stopped, and m_setup
 * holds the side file that dropSetup() discards. The byte counters feed both windows' status bars,
 * and the Limits are one static shared by every instance.
 */
#include "maintenance/TfiNewVer.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <memory>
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
#include "core/widgets/QxEdits.h"
#include "maintenance/DownloadStatus.h"
#include "maintenance/TfiNoConnection.h"
#include "maintenance/UpdateService.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/OutputFile.h"

namespace vlt::maintenance {

namespace {

// Every refusal about the setup program shares this prefix, followed by the reason.
QString notInstalled(const QString& why) { return QStringLiteral("Η νέα έκδοση δεν εγκαταστάθηκε: ") + why; }
QString notWritten() { return notInstalled(QStringLiteral("το αρχείο «Upgrade/Setup.exe» δεν γράφτηκε.")); }
QString notVerified() {
    return notInstalled(QStringLiteral("δεν ήταν δυνατό να επαληθευτεί, γιατί η υπηρεσία ενημερώσεων δεν έστειλε "
                                       "την υπογραφή του αρχείου."));
}

QString bytes(qint64 n) { return greek::locale().toString(n); }

// A function-local static, so limits() and setLimits() read and write the same values for every
// TfiNewVer.
TfiNewVer::Limits& currentLimits() {
    static TfiNewVer::Limits l;
    return l;
}

}  // namespace

// Example with the defaults (ceiling 536,870,912, margin 65,536): expected 10,000,000 gives a
// slack of max(65,536, 100,000) = 100,000, so the bound is 10,100,000. Expected 536,800,000 gives
// a slack of 5,368,000, which is at least the 70,912 left below the ceiling, so the bound is the
// ceiling.
qint64 TfiNewVer::setupBound(qint64 expected, const Limits& limits) {
    const qint64 ceiling = std::max<qint64>(limits.setupCeilingBytes, 0);
    // A zero or unknown size, or one already at or past the ceiling, takes the ceiling itself. A
    // negative ceiling was clamped to 0, so the bound is then 0.
    if (expected <= 0 || expected >= ceiling) return ceiling;
    // expected + slack, kept at the ceiling, compared before it is added: nothing can overflow.
    const qint64 slack = std::max<qint64>(std::max<qint64>(limits.setupMarginBytes, 0), expected / 100);
    return slack >= ceiling - expected ? ceiling : expected + slack;
}

// Returns a copy, so a get() already under way keeps the limits it started with.
TfiNewVer::Limits TfiNewVer::limits() { return currentLimits(); }
void TfiNewVer::setLimits(const Limits& limits) { currentLimits() = limits; }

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

    // These status bar widgets are the ones showProgress() writes, together with the same widgets
    // in the check's window.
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
    setClosesWindow(btExit);
}

TfiNewVer::~TfiNewVer() = default;

QString TfiNewVer::serviceSetting() { return update::serviceSetting(); }

// trimmed() makes a setting holding only whitespace count as no address.
QString TfiNewVer::serviceAddress() { return paths::settings().value(serviceSetting()).toString().trimmed(); }

// A check already running makes a second call return false at once, without touching the one in
// progress.
bool TfiNewVer::CheckNewVersion(bool Verbose) {
    if (m_running) return false;
    // Without an address there is no service to ask: no request. At start-up nothing is said; a
    // check the user asked for says why nothing happens.
    const QString base = serviceAddress();
    if (base.isEmpty()) {
        if (Verbose)
            Dialogs::message(QStringLiteral("Δεν έχει οριστεί διεύθυνση της υπηρεσίας ενημερώσεων (ρύθμιση %1): ο έλεγχος "
                                            "για νέα έκδοση της εφαρμογής δεν μπορεί να γίνει.")
                                 .arg(serviceSetting()),
                             Icon::Information, isVisible() ? this : nullptr);
        return false;
    }
    // An address that endpointUrl rejects is reported whatever Verbose says, unlike a missing
    // address.
    if (!update::endpointUrl(base, QStringLiteral("versions/current")).isValid()) {
        Dialogs::message(QStringLiteral("Η διεύθυνση της υπηρεσίας ενημερώσεων (ρύθμιση %1) δεν είναι διεύθυνση https.")
                             .arg(serviceSetting()),
                         Icon::Warning, isVisible() ? this : nullptr);
        return false;
    }
    m_verbose = Verbose;
    m_base = base;
    m_failed = false;
    m_stopped = false;
    m_endRequested = false;
    // The counters and the bars belong to this check alone.
    m_current = m_received = m_expected = 0;
    showProgress(QString(), QString(), 0);

    TfiNoConnection window(isVisible() ? this : nullptr);
    connect(&window, &TfiNoConnection::stopRequested, this, &TfiNewVer::stopCheck);
    m_noConnection = &window;
    // m_running must be set before the first request, because stopCheck() and endCheck() rely on
    // it.
    m_running = true;
    get(QStringLiteral("versions/current"), Exchange::Text, [this](const QByteArray& body) { versionRead(body); });
    // Replies and their continuations run inside this nested loop. If endCheck() already came, the
    // window's m_finished flag makes this return at once.
    window.waitForCheck();
    // Only fail() sets m_failed: the service could not be reached, answered with an error, or sent
    // an unreadable file list.
    if (m_failed) {
        // Whatever Verbose says, the failure is shown, and the start-up check can be switched off.
        window.showFailure();
        Dialogs::execModal(window);
    }
    m_noConnection = nullptr;
    // True only when installSetup() launched the setup program.
    return m_endRequested;
}

void TfiNewVer::btNewVersionClick() {
    // A fetched and started setup program ends the program: this window goes first.
    if (CheckNewVersion(true)) accept();
}

void TfiNewVer::btExitClick() { reject(); }

// While a reply is in flight, aborting it fires its finished handler, which sees m_stopped and
// cleans up. With no reply in flight, the cleanup is done here.
void TfiNewVer::stopCheck() {
    if (!m_running) return;
    m_stopped = true;
    if (m_reply) {
        m_reply->abort();  // its end drops what was fetched and ends the check
        return;
    }
    dropSetup();
    endCheck();
}

void TfiNewVer::get(const QString& endpoint, Exchange kind, Continuation next) {
    QNetworkRequest request(update::endpointUrl(m_base, endpoint));
    request.setRawHeader("Accept", "text/html, */*");
    // Bounds the connection and every wait for data; the whole exchange has a limit of its own,
    // so that a service that trickles its answer cannot keep the check waiting.
    request.setTransferTimeout(kTimeoutMs);
    // With this policy Qt follows a redirect only when redirectAllowed is emitted from the
    // redirected handler below. Without that signal the redirect is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // m_current holds the bytes of this transfer alone; HTTPWorkEnd() adds it to m_received at the
    // end.
    m_current = 0;
    QNetworkReply* reply = HTTP->get(request);
    m_reply = reply;

    // How the exchange ended on this side, and the text answer collected.
    struct State {
        enum End { Open, TimedOut, TooLarge, RedirectRefused, NotWritten } end = Open;
        QUrl redirect;
        QByteArray body;
    };
    auto st = std::make_shared<State>();
    const Limits lim = limits();
    qint64 cap = lim.textBytes;
    if (kind == Exchange::Setup) cap = setupBound(m_expected, lim);
    // Only the first reason is kept, so a timeout after a size refusal still reports the size. The
    // abort leads to finished, where the reason is acted on.
    const auto end = [reply, st](State::End why) {
        if (st->end == State::Open) st->end = why;
        reply->abort();
    };

    // The timer is parented to the reply, so it is deleted with the reply and cannot fire after
    // it.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [end] { end(State::TimedOut); });
    timer->start(kind == Exchange::Setup ? lim.setupExchangeMs : lim.textExchangeMs);

    connect(reply, &QNetworkReply::redirected, this, [reply, st, end](const QUrl& url) {
        // A relative Location is resolved against the current URL before it is checked.
        const QUrl to = reply->url().resolved(url);
        if (update::isAllowedAddress(to)) {
            emit reply->redirectAllowed();
            return;
        }
        st->redirect = to;
        end(State::RedirectRefused);
    });
    // readAll() drains the reply even when the data is then ignored, so an ended exchange does not
    // keep buffering.
    const auto take = [this, reply, st, kind, cap, end] {
        const QByteArray chunk = reply->readAll();
        if (st->end != State::Open || chunk.isEmpty()) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) return;  // the body of a redirect
        if (kind == Exchange::Setup) {
            // The chunk is compared with the room left rather than with the sum, which avoids
            // overflow. Example: cap 10,100,000 with 10,090,000 already written leaves 10,000
            // bytes, so a chunk of 16,384 ends the exchange as TooLarge.
            if (chunk.size() > cap - m_setupBytes) return end(State::TooLarge);
            // A short write counts as not written. Without a side file nothing can be kept.
            if (!m_setup || m_setup->device().write(chunk) != chunk.size()) return end(State::NotWritten);
            m_setupBytes += chunk.size();
        } else {
            // A text answer may hold at most textBytes (64 KiB by default).
            if (st->body.size() + chunk.size() > cap) return end(State::TooLarge);
            st->body += chunk;
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    // The progress signal only records the count. It is added to the total in HTTPWorkEnd() when
    // the transfer finishes.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { HTTPWork(received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, st, kind, cap, take, next = std::move(next)] {
        // deleteLater() is used because the reply is still emitting this signal.
        reply->deleteLater();
        // m_reply is cleared only if it still refers to this reply.
        if (m_reply == reply) m_reply = nullptr;
        // Data that arrived with the end is taken before the counts are read.
        if (reply->isOpen()) take();
        // The figure recorded is the bytes kept, not the bytes the network delivered.
        HTTPWork(kind == Exchange::Setup ? m_setupBytes : st->body.size());
        HTTPWorkEnd();
        if (m_stopped) {
            // The user stopped the check: nothing more is said, nothing stays.
            dropSetup();
            endCheck();
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An answer counts only if there was no network error and the HTTP status is in 200..299.
        const bool answered = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
        switch (st->end) {
        case State::RedirectRefused:
            return refuse(QStringLiteral("Η υπηρεσία ενημερώσεων παρέπεμψε στη διεύθυνση «%1», που δεν είναι διεύθυνση "
                                         "https. Η παραπομπή δεν ακολουθήθηκε και ο έλεγχος για νέα έκδοση σταμάτησε.")
                              .arg(st->redirect.toDisplayString()));
        case State::TooLarge:
            if (kind == Exchange::Setup)
                return refuse(notInstalled(QStringLiteral("το αρχείο που έστειλε η υπηρεσία ενημερώσεων ξεπέρασε τα %1 Bytes "
                                                          "και η λήψη του σταμάτησε.")
                                               .arg(bytes(cap))));
            // A text answer that is too large falls through to fail(), or to the unverified
            // message for a signature.
            break;
        case State::NotWritten: return refuse(notWritten());
        case State::TimedOut:
        // A timeout, or an exchange that ended normally, is judged below by the status code and
        // error.
        case State::Open: break;
        }
        if (st->end != State::Open || !answered) {
            // A missing or unreadable signature leaves the setup program unverified.
            if (kind == Exchange::Signature) return refuse(notVerified());
            return fail();
        }
        // For the setup program the body is empty; its bytes are already in the side file.
        next(st->body);
    });
}

void TfiNewVer::versionRead(const QByteArray& body) {
    // An answer that is not newer ends the check; the message is shown only in verbose mode.
    if (!update::isNewerVersion(body, versionText())) {
        if (m_verbose) Dialogs::message(QStringLiteral("Δεν υπάρχει νεώτερη έκδοση της εφαρμογής"), Icon::Information, m_noConnection);
        endCheck();
        return;
    }
    const Answer a = Dialogs::ask(QStringLiteral("Υπάρχει νέα έκδοση της εφαρμογής.\n Η διαδικασία ενημέρωσης θα διαρκέσει "
                                                 "πολύ λίγο χρόνο. Θέλετε να την κατεβάσετε τώρα;"),
                                  Buttons::YesNo, m_noConnection);
    // Declining the question ends the check with no message.
    if (a != Answer::Yes) {
        endCheck();
        return;
    }
    get(QStringLiteral("versions/files?cp=*.txt"), Exchange::Text, [this](const QByteArray& list) { fileListRead(list); });
}

void TfiNewVer::fileListRead(const QByteArray& body) {
    // A list that yields no size counts as a failure of the service and brings the failure dialog.
    const std::optional<qint64> expected = update::expectedBytes(body);
    if (!expected) {
        fail();
        return;
    }
    m_expected = *expected;
    // A size past the ceiling is no setup program this check would take: refused before any byte
    // of it is asked for.
    const qint64 ceiling = limits().setupCeilingBytes;
    // The raw ceiling is compared here. setupBound() applies the same ceiling again while the file
    // downloads.
    if (m_expected > ceiling) {
        refuse(notInstalled(QStringLiteral("η λίστα αρχείων της υπηρεσίας ενημερώσεων δίνει μέγεθος %1 Bytes, "
                                           "μεγαλύτερο από το όριο των %2 Bytes.")
                                .arg(bytes(m_expected), bytes(ceiling))));
        return;
    }
    // The setup program goes straight into the side file beside its target.
    QDir().mkpath(update::setupFolder());
    // Each download gets a fresh side file and a byte count of zero, so nothing is left from an
    // earlier attempt.
    m_setup = std::make_unique<output::OutputFile>();
    m_setupBytes = 0;
    if (!m_setup->open(update::setupPath())) {
        refuse(notWritten());
        return;
    }
    get(QStringLiteral("versions/setup"), Exchange::Setup, [this](const QByteArray&) { setupRead(); });
}

void TfiNewVer::setupRead() {
    // A short body is no setup program: dropped without a message.
    if (m_setupBytes <= update::kLeastSetupBytes) {
        dropSetup();
        endCheck();
        return;
    }
    get(QStringLiteral("versions/setup.sig"), Exchange::Signature,
        [this](const QByteArray& signature) { signatureRead(signature); });
}

void TfiNewVer::signatureRead(const QByteArray& signature) {
    const QString key = paths::settings().value(update::publicKeySetting()).toString();
    update::Signature verdict = update::Signature::Invalid;
    bool readBack = false;
    // The file is flushed first so that the bytes read back are all of those written. A failed
    // flush counts as not written.
    if (m_setup && m_setup->device().flush()) {
        // The signature is checked on the file as written, mapped rather than read into memory.
        QFile side(m_setup->device().fileName());
        // The file on disk must hold exactly the bytes counted during the download; any other size
        // is treated as not written.
        if (side.open(QIODevice::ReadOnly) && side.size() == m_setupBytes) {
            if (uchar* p = side.map(0, m_setupBytes)) {
                readBack = true;
                verdict = update::checkSignature(
                    QByteArray::fromRawData(reinterpret_cast<const char*>(p), qsizetype(m_setupBytes)), signature, key);
                side.unmap(p);
            }
        }
    }
    if (!readBack) {
        refuse(notWritten());
        return;
    }
    if (verdict == update::Signature::Valid) {
        installSetup();
        return;
    }
    // Nothing unverified stays in the setup folder.
    dropSetup();
    // The target path is removed as well, so no stale setup program stays beside the side file.
    QFile::remove(update::setupPath());
    refuse(verdict == update::Signature::NoKey
               ? notInstalled(QStringLiteral("δεν έχει οριστεί το κλειδί ελέγχου των ενημερώσεων (ρύθμιση %1).")
                                  .arg(update::publicKeySetting()))
               : notInstalled(QStringLiteral("η υπογραφή του αρχείου που παραλήφθηκε δεν είναι έγκυρη.")));
}

void TfiNewVer::installSetup() {
    const QString path = update::setupPath();
    // The && chain stops at the first failure: permissions are set only after a successful commit,
    // and neither step runs without a side file.
    const bool written = m_setup && m_setup->commit() &&
                         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther);
    m_setup.reset();
    if (!written) {
        QFile::remove(path);
        Dialogs::message(notWritten(), Icon::Warning, m_noConnection);
    } else if (!update::launch(QFileInfo(path).absoluteFilePath(), {}, paths::dataRoot())) {
        Dialogs::message(notInstalled(QStringLiteral("το πρόγραμμα εγκατάστασης «Upgrade/Setup.exe» δεν ξεκίνησε.")),
                         Icon::Warning, m_noConnection);
    } else {
        // Only this branch makes CheckNewVersion return true.
        m_endRequested = true;
    }
    endCheck();
}

// Can be called when there is no side file, which is why every ending path calls it.
void TfiNewVer::dropSetup() {
    if (m_setup) m_setup->discard();
    m_setup.reset();
}

// The message's parent is the check's window, so it shows above the application-modal wait.
void TfiNewVer::refuse(const QString& message) {
    dropSetup();
    Dialogs::message(message, Icon::Warning, m_noConnection);
    endCheck();
}

// No message is shown here. CheckNewVersion turns the window into the failure dialog once the wait
// is over.
void TfiNewVer::fail() {
    dropSetup();
    m_failed = true;
    endCheck();
}

// finishWaiting() ends the window's loop if it is running, or marks it so that a later
// waitForCheck() returns at once.
void TfiNewVer::endCheck() {
    m_running = false;
    if (m_noConnection) m_noConnection->finishWaiting();
}

void TfiNewVer::HTTPWork(qint64 count) { m_current = count; }

// m_received counts every finished transfer, including the version text and the file list.
// Example: after a 20-byte version text with m_expected 0, the position is -1 and 20 > 0, so the
// panels are blanked and the bars left alone. With 5,000,000 of 10,000,000 received, the bars show
// 50.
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

// The check's window is updated only while m_noConnection is set.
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
