#pragma once
// Printers: the system's, and always one that writes PDF files. A print job hands out a device
// context that measures like its printer from the start (layout and pagination run before the
// document begins) and draws on sheets between Begin and End.

#include "platform/ui/DC.h"
#include "platform/ui/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The printer that writes each job to a PDF file asked for when the job begins.
inline constexpr std::u16string_view kPdfPrinterName = u"PDF file";

// The system's printers, then the PDF-writing one.
std::vector<std::u16string> GetPrinterNames();
// The system's default printer; the PDF-writing one when the system has none.
std::u16string GetDefaultPrinterName();

class PrintJob {
public:
    // A job on `printer` (empty: the default) of which the driver makes `copies` copies (at
    // least 1). Sheets are A4. A printer that is not there gives an invalid job.
    explicit PrintJob(std::u16string printer = {}, int copies = 1);
    ~PrintJob();  // a begun job that was not ended is aborted
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool IsValid() const;
    const std::u16string& GetPrinterName() const;
    bool IsPdf() const;
    // The printer's DC: its own LOGPIXELS, HORZRES/VERTRES the printable area, HORZSIZE and
    // VERTSIZE in millimetres, TECHNOLOGY DT_RASPRINTER, NUMCOLORS 2 on a monochrome printer.
    // The origin is the printable area's top-left corner. Draws nothing before Begin.
    DC& GetDC();
    // Starts the document named `documentName` on its first sheet. The PDF-writing printer
    // first asks for its file through the modal service (false when the user cancels).
    bool Begin(HWND owner, std::u16string_view documentName);
    bool IsBegun() const;
    bool NewSheet();
    // Ends the document; false when the printer failed.
    bool End();
    // The PDF file the user named (also when it could not be written), empty for other
    // printers and when the user declined.
    const std::u16string& GetOutputFile() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

namespace test {
// While it lives, the system's printers are hidden: the PDF-writing printer is the only one and
// the default, so tests never reach paper.
class OnlyPdfPrinter {
public:
    OnlyPdfPrinter();
    ~OnlyPdfPrinter();
    OnlyPdfPrinter(const OnlyPdfPrinter&) = delete;
    OnlyPdfPrinter& operator=(const OnlyPdfPrinter&) = delete;

private:
    bool previous_;
};
} // namespace test

} // namespace ui
