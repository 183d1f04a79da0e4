#include "e3/E3PrintJob.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/OutputFile.h"
#include "platform/report/Printout.h"

namespace vlt::e3 {

QPageLayout E3PrintJob::pageLayout() const {
    const QPageSize size(paper == E3Paper::A3 ? QPageSize::A3 : QPageSize::A4);
    const QMarginsF m(qMax(0.0, marginsMm.left()), qMax(0.0, marginsMm.top()), qMax(0.0, marginsMm.right()),
                      qMax(0.0, marginsMm.bottom()));
    return QPageLayout(size, orientation, m, QPageLayout::Millimeter);
}

void paintE3Job(QPagedPaintDevice& device, QPainter& painter, const E3PrintJob& job, bool firstPageDone) {
    bool pageDone = firstPageDone;
    for (const E3PrintForm* form : job.pages) {
        if (pageDone) {
            // A new layout takes effect on the page begun after it is set.
            device.setPageLayout(job.pageLayout());
            device.newPage();
        }
        painter.save();
        form->paint(painter, report::dotsPerMm(device));
        painter.restore();
        pageDone = true;
    }
}

namespace {

QPrinter::DuplexMode e3QtDuplex(E3Duplex d) {
    switch (d) {
    case E3Duplex::LongSide: return QPrinter::DuplexLongSide;
    case E3Duplex::ShortSide: return QPrinter::DuplexShortSide;
    case E3Duplex::None: break;
    }
    return QPrinter::DuplexNone;
}

// One painter for the whole job on the configured printer; the pages painted.
int e3PaintOnPrinter(QPrinter& printer, const E3PrintJob& job) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    paintE3Job(printer, painter, job, false);
    return painter.end() ? int(job.pages.size()) : 0;
}

}  // namespace

struct QtE3PrintOutput::Pdf {
    QString target;
    QString side;  // the hidden file written, moved over the target when whole
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool failed = false;
    bool anyPage = false;
};

QtE3PrintOutput::QtE3PrintOutput() = default;
QtE3PrintOutput::~QtE3PrintOutput() {
    if (!m_pdf) return;
    if (m_pdf->painter.isActive()) m_pdf->painter.end();
    m_pdf->writer.reset();
    QFile::remove(m_pdf->side);
}

bool QtE3PrintOutput::print(const E3PrintJob& job) {
    if (job.pages.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    Session::current().PrintSetup.applyTo(printer);
    // The job holds its own pages: no page range of an earlier print applies.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setCopyCount(qMax(1, job.copies));
    printer.setDuplex(e3QtDuplex(job.duplex));
    // Paper and orientation first: a printer that cannot print as close to the edge as asked
    // keeps its own least margins, never the wrong paper.
    const QPageLayout layout = job.pageLayout();
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(layout.margins(), QPageLayout::Millimeter);
    printer.setDocName(job.title);

    int pages = 0;
    const QString target = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !target.isEmpty()) {
        // A print into a file replaces it only when whole.
        output::writeFile(target, [&](const QString& side) {
            printer.setOutputFileName(side);
            pages = e3PaintOnPrinter(printer, job);
            return pages > 0;
        });
        printer.setOutputFileName(target);
    } else {
        pages = e3PaintOnPrinter(printer, job);
    }
    if (pages <= 0) Dialogs::error(report::printFailureMessage(printer));
    return pages > 0;
}

void QtE3PrintOutput::beginPdf(const QString& path) {
    m_pdf = std::make_unique<Pdf>();
    m_pdf->target = path;
    m_pdf->side = output::sidePath(path);
    QFile::remove(m_pdf->side);  // left by a run that was killed
    m_pdf->writer = std::make_unique<QPdfWriter>(m_pdf->side);
    m_pdf->writer->setTitle(QStringLiteral("DilosiE3"));
}

void QtE3PrintOutput::appendPdf(const E3PrintJob& job) {
    if (!m_pdf || m_pdf->failed || job.pages.isEmpty()) return;
    Pdf& pdf = *m_pdf;
    if (!pdf.painter.isActive()) {
        pdf.writer->setPageLayout(job.pageLayout());
        if (!pdf.painter.begin(pdf.writer.get())) {
            pdf.failed = true;
            return;
        }
    }
    paintE3Job(*pdf.writer, pdf.painter, job, pdf.anyPage);
    pdf.anyPage = true;
}

bool QtE3PrintOutput::endPdf() {
    if (!m_pdf) return false;
    std::unique_ptr<Pdf> pdf = std::move(m_pdf);
    bool ok = !pdf->failed;
    if (pdf->painter.isActive() && !pdf->painter.end()) ok = false;
    pdf->writer.reset();  // the end of the document is written into the file
    if (ok && !pdf->anyPage) {
        // Nothing was exported: the earlier file stays, and there is nothing to say.
        QFile::remove(pdf->side);
        return false;
    }
    if (ok) ok = output::commitSide(pdf->side, pdf->target);
    else QFile::remove(pdf->side);
    if (!ok) Dialogs::error(output::cannotWriteMessage(pdf->target));
    return ok;
}

namespace {
std::unique_ptr<E3PrintOutput>& e3OutputSlot() {
    static std::unique_ptr<E3PrintOutput> slot;
    return slot;
}
}  // namespace

E3PrintOutput& e3PrintOutput() {
    auto& slot = e3OutputSlot();
    if (!slot) slot = std::make_unique<QtE3PrintOutput>();
    return *slot;
}

void setE3PrintOutput(std::unique_ptr<E3PrintOutput> output) { e3OutputSlot() = std::move(output); }

}  // namespace vlt::e3
