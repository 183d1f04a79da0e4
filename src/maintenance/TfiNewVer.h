#pragma once
// The new-version window and check. The update service's address is a setting; while it is
// not set, no request is made (the window's button says that no address is set).
//
// The check asks the service for its current version text, and when it is newer and the user
// agrees, for the file list (the expected size) and the setup program with its signature. The
// requests run asynchronously; meanwhile the check's window TfiNoConnection waits,
// application-modal, so no command can start, with a button that stops the check. Every request
// has a limit on its whole exchange, follows redirects only to https addresses (http only on the
// loopback address) and keeps at most a bounded answer. The setup program is streamed into a side
// file beside "Upgrade/Setup.exe" and stopped as soon as it passes the size the file list gives
// (with a small margin) or a hard ceiling; its signature is checked on that file. Only a verified
// setup program becomes "Upgrade/Setup.exe", made executable and started, and the program is asked
// to end; on any failure the side file goes and nothing is started.
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vlt::maintenance {

class TfiNoConnection;
}  // namespace vlt::maintenance

namespace vlt::output {
class OutputFile;
}

namespace vlt::maintenance {

class TfiNewVer : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewVer(QWidget* parent = nullptr);
    ~TfiNewVer() override;

    QLabel* lbNotice = nullptr;
    QPushButton* btNewVersion = nullptr;  // "Ενημέρωση Εφαρμογής"
    QPushButton* btExit = nullptr;        // "Έξοδος    "
    QStatusBar* sbInfo = nullptr;
    QLabel* sbPanel1 = nullptr;
    QLabel* sbPanel2 = nullptr;
    QProgressBar* pbInfo = nullptr;
    QNetworkAccessManager* HTTP = nullptr;

    // Runs the whole check and returns when it is over. Verbose false: the silent start-up
    // mode (nothing is said when there is no newer version). Returns true when the program is
    // to end (a new version was fetched, verified and started).
    bool CheckNewVersion(bool Verbose);
    void btNewVersionClick();
    void btExitClick();
    // Progress of the transfer in progress, and its end (on both windows' status bars).
    void HTTPWork(qint64 count);
    void HTTPWorkEnd();

    bool endRequested() const { return m_endRequested; }
    // The check's window while a check runs (tests look at it), else null.
    TfiNoConnection* noConnection() const { return m_noConnection; }

    // Byte counters of the current check: the transfer in progress, every finished transfer's
    // bytes, and the sum of the sizes of the file list (zero until one is read).
    qint64 currentBytes() const { return m_current; }
    qint64 receivedBytes() const { return m_received; }
    qint64 expectedBytes() const { return m_expected; }

    // The built-in version text the service compares with.
    static QString versionText() { return QStringLiteral("2022 (ver 05.03)"); }
    // The setting that holds the update service's address (empty: no service).
    static QString serviceSetting();
    static QString serviceAddress();

    // The longest wait for data on a connection (connecting included).
    static constexpr int kTimeoutMs = 5000;

    // Bounds of the exchanges: the whole of a short request (version text, file list, signature)
    // and of the setup program's download, the most bytes a short answer may hold, the margin a
    // setup program may pass the file list's size by and the most it may ever hold.
    struct Limits {
        int textExchangeMs = 30000;
        int setupExchangeMs = 30 * 60 * 1000;
        qint64 textBytes = 64 * 1024;
        qint64 setupMarginBytes = 64 * 1024;
        qint64 setupCeilingBytes = qint64(512) * 1024 * 1024;
    };
    static Limits limits();
    // The most bytes the setup program's download takes: the file list's size with its margin
    // (the larger of setupMarginBytes and 1%), never past the ceiling; the ceiling when the list
    // gives no size. A size past the ceiling is refused before the download.
    static qint64 setupBound(qint64 expected, const Limits& limits);
    // Tests shorten them; the default values back with Limits{}.
    static void setLimits(const Limits& limits);

    // Stops the check in progress ("Διακοπή" of the check's window): the request is dropped, the
    // side file removed, and the program goes on.
    void stopCheck();

private:
    using Continuation = std::function<void(const QByteArray& body)>;
    enum class Exchange { Text, Setup, Signature };
    // GET of an endpoint; the continuation runs with the body of a successful answer (empty for
    // the setup program, which goes into the side file). A failure ends the check: with the
    // failure dialog when the service cannot be reached or answers with an error, with a message
    // when the setup program is too large, a redirect is refused or the signature is missing.
    void get(const QString& endpoint, Exchange kind, Continuation next);
    void versionRead(const QByteArray& body);
    void fileListRead(const QByteArray& body);
    void setupRead();
    void signatureRead(const QByteArray& signature);
    void installSetup();
    void dropSetup();
    void refuse(const QString& message);
    void fail();
    void endCheck();
    void showProgress(const QString& panel1, const QString& panel2, int position);

    bool m_verbose = false;
    bool m_running = false;
    bool m_failed = false;
    bool m_endRequested = false;
    QString m_base;
    qint64 m_current = 0;
    qint64 m_received = 0;
    qint64 m_expected = 0;
    TfiNoConnection* m_noConnection = nullptr;  // lives on CheckNewVersion's stack
    QPointer<QNetworkReply> m_reply;            // the request in progress
    bool m_stopped = false;
    std::unique_ptr<output::OutputFile> m_setup;  // the side file of the setup program
    qint64 m_setupBytes = 0;
};

}  // namespace vlt::maintenance
