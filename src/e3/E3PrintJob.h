#pragma once
// The print jobs of the E3 printout. A job is what the printer receives at once: one A4 page, one
// A3 sheet, or the two pages or sheets of a two-sided print (front first). The print options build
// the jobs; an E3PrintOutput prints them on the session's printer or appends them to one PDF file.
// The Qt output is installed by default; tests install one that records the jobs.
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "e3/E3PrintForms.h"

class QPagedPaintDevice;
class QPainter;

namespace vlt::e3 {

enum class E3Paper { A4, A3 };
// None; LongSide: the Windows duplex mode 2 (vertical flip); ShortSide: mode 3 (horizontal flip).
enum class E3Duplex { None, LongSide, ShortSide };

struct E3PrintJob {
    QString title;
    QList<const E3PrintForm*> pages;  // in print order, each on a page of its own
    E3Paper paper = E3Paper::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    E3Duplex duplex = E3Duplex::None;
    int copies = 1;
    QMarginsF marginsMm;  // left, top, right, bottom, in millimetres; never below 0

    // The page layout of every page of the job.
    QPageLayout pageLayout() const;
};

class E3PrintOutput {
public:
    virtual ~E3PrintOutput() = default;
    // Prints the job on the printer of the session's print setup; false when nothing was printed
    // (the output has said why).
    virtual bool print(const E3PrintJob& job) = 0;
    // A PDF run: the file is begun, every job appended to it page after page, and it replaces
    // the file of that name only when finished whole. endPdf is false when the file could not be
    // written (the output has said why) or no page was appended (the earlier file stays).
    virtual void beginPdf(const QString& path) = 0;
    virtual void appendPdf(const E3PrintJob& job) = 0;
    virtual bool endPdf() = 0;
};

// The Qt output: QPrinter from the session's print setup, QPdfWriter for the PDF runs.
class QtE3PrintOutput : public E3PrintOutput {
public:
    QtE3PrintOutput();
    ~QtE3PrintOutput() override;
    bool print(const E3PrintJob& job) override;
    void beginPdf(const QString& path) override;
    void appendPdf(const E3PrintJob& job) override;
    bool endPdf() override;

private:
    struct Pdf;
    std::unique_ptr<Pdf> m_pdf;
};

// Paints the job's pages on the device, a new device page between two; the painter is begun on
// the device by the caller. firstPageDone: a page of the device is already painted, so the job
// starts on a new one.
void paintE3Job(QPagedPaintDevice& device, QPainter& painter, const E3PrintJob& job, bool firstPageDone);

// The output the print options use (the Qt one unless replaced); null restores the Qt one.
E3PrintOutput& e3PrintOutput();
void setE3PrintOutput(std::unique_ptr<E3PrintOutput> output);

}  // namespace vlt::e3
