#pragma once
// The instruction videos of the main window: the list that the maker's web service sends, and
// the right-hand panel that shows up to ten of them and opens the one clicked.
//
// The service address is the setting "HelpVideoService", a base address such as
// "http://127.0.0.1:8080/" (with or without the closing "/"). The list is asked at
// <base>help/videos/list?app=1; a video plays at <base>help/videos/play?lnk=<link>, the link
// percent-encoded, so that no link from the service can lead anywhere but that one address.
// With no address set nothing is asked; the panel says that no service is set and where to set it.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

namespace vlt {

class StringGrid;

// Name of the setting that holds the service's base address.
QString helpVideoServiceSetting();

// The number of video panels, hence of videos shown.
inline constexpr int kHelpVideoPanels = 10;

struct HelpVideo {
    QString title;
    QString link;
};

// The answer of the service read line by line.
//
// The lines are the stretches of the answer between "\n" line ends, each without the "\r"s at its
// ends (so CRLF, LF and LFCR answers read alike). Each line is read whole. Empty lines are
// skipped. Every other line holds one video: the title between "<CODE>" and "<DESCR>", the
// link between "<DESCR>" and "<LINK>" (taken as they stand, blanks included; either may be
// empty). A line in which a marker is missing, or stands before the marker that should precede
// it, fails; so does the line of an eleventh video, for which there is no panel. Reading stops
// at the first failure; the videos before it are kept.
struct HelpVideoList {
    std::vector<HelpVideo> videos;  // in the order of the answer, at most kHelpVideoPanels
    // The failed line: its 1-based position among the lines of the answer that hold text
    // (empty lines are skipped, not counted), and its text; 0 when none failed.
    int failedLine = 0;
    QString failedText;

    bool ok() const { return failedLine == 0; }
};

HelpVideoList parseHelpVideos(const QString& body);

// The message of a failed fill: i + "-" + text + "-" + "Πρόβλημα με την εισαγωγή των στοιχείων".
QString helpVideoFailureMessage(int line, const QString& text);
// The panel's note when no service address is set: that none is set, and the setting and the
// settings file where it is set.
QString helpVideoNoServiceMessage(const QString& settingsFile);

// The list and play addresses on a base address; empty (invalid) when the base is not an http or
// https address with a host.
QUrl helpVideoListUrl(const QString& base);
QUrl helpVideoPlayUrl(const QString& base, const QString& link);

// The right-hand panel "pnVideoHelp" of the main window.
//
// LoadHelpVideos asks the service in the background and fills the panels when the answer
// comes; videosLoaded() tells that the fill is over (after a failure too, and at once when no
// service is set). Any failure is reported with one message (helpVideoFailureMessage): the
// failed line of the answer, or line 0 with the list address when the request failed (no
// answer, time-out, an HTTP error) or the answer is not valid UTF-8. The panels filled before a
// failure stay.
class THelpVideoPanel : public QWidget {
    Q_OBJECT
public:
    explicit THelpVideoPanel(QWidget* parent = nullptr);
    ~THelpVideoPanel() override;

    QLabel* pnVideosTitle = nullptr;
    QLabel* lbNoService = nullptr;  // shown instead of the videos while no service address is set
    StringGrid* sgVideos = nullptr;  // hidden; column 0 the title, column 1 the link; row n-1 for panel n
    // Video panel n (1 to 10), named "pnVideo" + n, its tag (property "tag") n; nullptr outside.
    QLabel* pnVideo(int n) const;

    // Empties the panels and asks the service again; a request still running is abandoned.
    void LoadHelpVideos();
    // Opens the video of panel n; a panel without a link (or not filled) does nothing.
    void HelpVideosClick(int n);

    // True while a request is running.
    bool loading() const { return m_reply != nullptr; }
    // The height of the visible content: the title's height + 10 + each shown panel's height.
    int contentHeight() const;

    // The request's transfer time-out.
    static constexpr int kTimeoutMs = 2000;

signals:
    void videosLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearVideos();
    void abandonRequest();
    void replyFinished(QNetworkReply* reply);
    void fill(const HelpVideoList& list);
    void finishFill(int failedLine, const QString& failedText);

    QWidget* m_area = nullptr;  // the title and the video panels; its height is the sum
    std::array<QLabel*, kHelpVideoPanels> m_videos{};
    QNetworkAccessManager* m_http = nullptr;
    QNetworkReply* m_reply = nullptr;
    QString m_service;  // the base address the shown videos came from
    QUrl m_listUrl;
};

}  // namespace vlt
