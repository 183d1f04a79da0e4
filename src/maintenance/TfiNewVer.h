#pragma once
// The new-version window and check. The update service's address is a setting; while it is
// not set, no request is made and nothing is shown.
//
// The check asks the service for its current version text, and when it is newer and the user
// agrees, for the file list (the expected size) and the setup program with its signature. The
// requests run asynchronously; meanwhile the check's window TfiNoConnection waits,
// application-modal, so no command can start. A setup program whose signature matches is
// written to "Upgrade/Setup.exe", made executable, started, and the program is asked to end.
#include <QDialog>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vlt::maintenance {

class TfiNoConnection;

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

    static constexpr int kTimeoutMs = 5000;

private:
    using Continuation = std::function<void(const QByteArray& body)>;
    // GET of an endpoint; the continuation runs with the body of a successful answer, a failure
    // ends the check with the failure dialog.
    void get(const QString& endpoint, Continuation next);
    void versionRead(const QByteArray& body);
    void fileListRead(const QByteArray& body);
    void setupRead(const QByteArray& body);
    void signatureRead(const QByteArray& setup, const QByteArray& signature);
    void installSetup(const QByteArray& setup);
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
};

}  // namespace vlt::maintenance
