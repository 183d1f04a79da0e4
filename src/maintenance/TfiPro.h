#pragma once
// The news window, shown at the first activation of the main window while "editorial22.ini"
// exists in the working directory and the news page's address (setting NewsPage) is set. The
// page is shown in the embedded browser. Ticking "Να μην εμφανιστεί ξανά αυτό το μήνυμα" and
// leaving with "Έξοδος" (or Escape) deletes the marker; the close box leaves it.
#include <QDialog>
#include <QUrl>

class QCheckBox;
class QPushButton;

namespace vlt::webview {
class WebView;
}

namespace vlt::maintenance {

class TfiPro : public QDialog {
    Q_OBJECT
public:
    explicit TfiPro(QWidget* parent = nullptr);

    webview::WebView* iwb = nullptr;  // the news page
    QCheckBox* cbNot = nullptr;
    QPushButton* Button2 = nullptr;  // "Έξοδος"

    void Button2Click();

    static QString markerName() { return QStringLiteral("editorial22.ini"); }
    // The setting that holds the news page's address (empty: no page).
    static QString pageSetting() { return QStringLiteral("NewsPage"); }
    // The news page's address; empty while the setting holds no web address.
    static QUrl pageAddress();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vlt::maintenance
