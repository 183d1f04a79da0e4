#pragma once
// "Παρουσίαση Ηλεκτρονικών Εγγράφων": the open company's scanned documents (JPEG pictures in
// "Docs/<AFM>" of the data root), one at a time at its own size with scroll bars, and printed
// on one A4 page (TfiPrnDocs). Nothing is written into that folder.
#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vlt::maintenance {

class TfiShowDocs : public QDialog {
public:
    explicit TfiShowDocs(QWidget* parent = nullptr);

    QScrollArea* sbDocs = nullptr;
    QLabel* imgDoc = nullptr;  // takes the size of the loaded picture
    QPushButton* btGetDocs = nullptr;
    QPushButton* btPrintDocs = nullptr;
    QPushButton* Button1 = nullptr;

    // The open company's folder of documents.
    static QString docsFolder();
    static QString noDocsMessage(const QString& folder);

    // Chooses a picture of the company's folder and shows it; the working directory stays.
    void btGetDocsClick();
    // Prints the shown picture after the print dialog, through the preview.
    void btPrintDocsClick();
    void Button1Click() { reject(); }

    const QImage& picture() const { return m_picture; }

private:
    QImage m_picture;
};

}  // namespace vlt::maintenance
