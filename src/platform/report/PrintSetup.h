#pragma once
// The print setup of the session: everything the main window's print dialog chose (the printer
// or the file printed to, copies, page range, orientation, paper and the printer's options),
// kept between prints and read by every report when it previews or prints.
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;

namespace vlt::report {

struct PrintSetup {
    enum Range { AllPages, PageRange };
    // Where the print goes: the printer, or a PDF file.
    enum Output { Printer, PdfFile };

    QString printerName;  // empty: the system's default printer
    Output output = Printer;
    QString outputFileName;  // the PDF file when output is PdfFile
    int copies = 1;
    bool collate = true;
    bool lastPageFirst = false;
    bool grayScale = false;
    int duplex = 0;  // QPrinter::DuplexMode; 0: none
    Range range = AllPages;
    // The pages the dialog offers or the user chose (1-based, inclusive); printed only when
    // range is PageRange. 0 and 0: none given.
    int fromPage = 0;
    int toPage = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageSize pageSize;  // invalid: the printer's own

    // Configures a printer from the setup. The printer name is set only on a printer that
    // prints through the system (not on one that writes a PDF file); an empty name keeps the
    // printer the QPrinter chose, which is the default printer.
    void applyTo(QPrinter& printer) const;
    // Takes the setup from a printer (after the print dialog has edited it).
    void readFrom(const QPrinter& printer);

    bool operator==(const PrintSetup&) const = default;
};

}  // namespace vlt::report
