/*
 * Copies the session's PrintSetup into a QPrinter before a print or preview, and back out of it
 * after the print dialog has edited it. Both directions keep copies at 1 or more and keep a page
 * range only when it starts above 0, so a round trip turns a bad range into all pages.
 */
#include "platform/report/PrintSetup.h"

#include <QPrinter>

namespace vlt::report {

void PrintSetup::applyTo(QPrinter& printer) const {
    if (output == PdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFileName);
    } else {
        // The file name is dropped before going native, so no PDF target from an earlier print
        // stays on the printer.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        // The name is set only when the printer really is native and its name differs.
        if (printer.outputFormat() == QPrinter::NativeFormat && !printerName.isEmpty() &&
            printer.printerName() != printerName)
            printer.setPrinterName(printerName);
    }
    printer.setCopyCount(qMax(1, copies));
    printer.setCollateCopies(collate);
    printer.setPageOrder(lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setColorMode(grayScale ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDuplex(QPrinter::DuplexMode(duplex));
    if (range == PageRange && fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // The last page is raised to the first page when lower. For example, from 3 to 0 prints
        // page 3 alone.
        printer.setFromTo(fromPage, qMax(fromPage, toPage));
    } else {
        printer.setPrintRange(QPrinter::AllPages);
        // Using 0 and 0 clears any range left by an earlier setup on this printer.
        printer.setFromTo(0, 0);
    }
    // An invalid size leaves the printer's own paper.
    if (pageSize.isValid()) printer.setPageSize(pageSize);
    printer.setPageOrientation(orientation);
}

void PrintSetup::readFrom(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        output = Printer;
        printerName = printer.printerName();
        outputFileName.clear();
    } else {
        output = PdfFile;
        outputFileName = printer.outputFileName();
    }
    copies = qMax(1, printer.copyCount());
    collate = printer.collateCopies();
    lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    grayScale = printer.colorMode() == QPrinter::GrayScale;
    duplex = int(printer.duplex());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range = PageRange;
        fromPage = printer.fromPage();
        // The same clamp as applyTo, so the stored range is never reversed.
        toPage = qMax(fromPage, printer.toPage());
    } else {
        range = AllPages;
    }
    orientation = printer.pageLayout().orientation();
    pageSize = printer.pageLayout().pageSize();
}

}  // namespace vlt::report
