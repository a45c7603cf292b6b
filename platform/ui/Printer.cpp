/*
 * Runs print jobs through QPrinter behind a single DC that callers keep from measuring to drawing.
 * The constructor picks and sets up the printer, then builds the DC on a one-pixel bitmap with the
 * printer's measurements. Begin puts a painter on the printer into that same DC, NewSheet moves on
 * a page and End closes the painter. A job destroyed between Begin and End is aborted. One
 * process-wide flag hides the system's printers from the name lists and from new jobs alike.
 */
#include "platform/ui/Printer.h"

#include "platform/ui/DCImpl.h"
#include "platform/ui/Internal.h"
#include "platform/ui/ModalService.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Handed out by reference so that OnlyPdfPrinter can swap the value and put it back.
bool& OnlyPdf() {
    static bool only = false;
    return only;
}

// The PDF-writing printer lays out like a laser printer: 600 dpi, a margin of 5 mm.
constexpr int kPdfResolution = 600;
// At 600 dpi this is about 118 pixels a side, leaving 200 mm of A4's 210 mm width, some 4724
// pixels.
constexpr double kPdfMarginMm = 5.0;

} // namespace

std::vector<std::u16string> GetPrinterNames() {
    std::vector<std::u16string> names;
    if (!OnlyPdf()) {
        for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(detail::FromQ(name));
    }
    // Added last whatever the system reports, so the list is never empty.
    names.emplace_back(kPdfPrinterName);
    return names;
}

std::u16string GetDefaultPrinterName() {
    if (!OnlyPdf()) {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty()) return detail::FromQ(name);
    }
    return std::u16string(kPdfPrinterName);
}

struct PrintJob::Impl {
    std::u16string name;
    bool pdf = false;
    // Null marks an invalid job.
    std::unique_ptr<QPrinter> printer;
    // Before the document begins the DC measures on this: a pixel with the printer's resolution.
    Bitmap probe{1, 1};
    // Declared after the printer and the probe, the two things it draws on, so that it is
    // destroyed before them.
    std::unique_ptr<DC> dc;
    bool begun = false;
    std::u16string outputFile;
};

PrintJob::PrintJob(std::u16string printer, int copies) : impl_(std::make_unique<Impl>()) {
    if (printer.empty()) printer = GetDefaultPrinterName();
    impl_->name = printer;
    // The name alone decides: a system printer called the same would not be reached.
    impl_->pdf = printer == kPdfPrinterName;
    if (impl_->pdf) {
        impl_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impl_->printer->setOutputFormat(QPrinter::PdfFormat);
        impl_->printer->setResolution(kPdfResolution);
        impl_->printer->setColorMode(QPrinter::Color);
    } else {
        // Leaves `printer` and `dc` null; the name asked for is kept.
        if (OnlyPdf()) return;
        const QPrinterInfo info = QPrinterInfo::printerInfo(detail::ToQ(printer));
        if (info.isNull()) return;
        impl_->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    QPrinter& p = *impl_->printer;
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    if (impl_->pdf) p.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    p.setCopyCount(std::max(copies, 1));

    // Read only after page size, orientation and margins are set, since these change the printable
    // width and height.
    DeviceCaps caps;
    caps.logPixelsX = p.logicalDpiX();
    caps.logPixelsY = p.logicalDpiY();
    caps.technology = DT_RASPRINTER;
    caps.numColors = p.colorMode() == QPrinter::GrayScale ? 2 : -1;
    caps.horzRes = p.width();
    caps.vertRes = p.height();
    caps.horzSizeMm = p.widthMM();
    caps.vertSizeMm = p.heightMM();
    impl_->dc = std::make_unique<DC>(impl_->probe, caps);
}

PrintJob::~PrintJob() {
    // An invalid job has a DC only if GetDC was called; it was never begun, so the null printer is
    // not touched below.
    if (!impl_->dc) return;
    // abort() leaves `begun` true, which the file removal below still tests. After End it is false
    // and the finished file stays.
    if (impl_->begun) impl_->printer->abort();
    impl_->dc.reset();  // its painter ends before the printer goes
    // What an aborted PDF job wrote so far is no document.
    if (impl_->begun && impl_->pdf && !impl_->outputFile.empty()) QFile::remove(detail::ToQ(impl_->outputFile));
}

bool PrintJob::IsValid() const { return impl_->printer != nullptr; }
const std::u16string& PrintJob::GetPrinterName() const { return impl_->name; }
bool PrintJob::IsPdf() const { return impl_->pdf; }
bool PrintJob::IsBegun() const { return impl_->begun; }
const std::u16string& PrintJob::GetOutputFile() const { return impl_->outputFile; }

DC& PrintJob::GetDC() {
    if (!impl_->dc) impl_->dc = std::make_unique<DC>(impl_->probe);  // an invalid job: a harmless pixel
    return *impl_->dc;
}

bool PrintJob::Begin(HWND owner, std::u16string_view documentName) {
    if (!IsValid() || impl_->begun) return false;
    QPrinter& p = *impl_->printer;
    if (impl_->pdf) {
        FileDialogRequest request;
        request.save = true;
        // A document named "Report" is offered as "Report.pdf".
        request.initialPath = std::u16string(documentName) + u".pdf";
        request.filter = u"PDF files (*.pdf)|*.pdf";
        // Declining leaves the job not begun, so Begin can be called again.
        if (!ModalService::Current().FileDialog(owner, request) || request.paths.empty() || request.paths.front().empty())
            return false;
        impl_->outputFile = request.paths.front();
        p.setOutputFileName(detail::ToQ(impl_->outputFile));
    }
    // The file and document names must be set before the painter begins, because QPrinter does not
    // take them while it is printing.
    p.setDocName(detail::ToQ(documentName));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&p)) return false;
    // The DC goes on drawing where it measured: same state, now on the sheet.
    DC::Impl& dc = impl_->dc->GetImpl();
    // A new painter starts with default settings, so the font used for measuring is carried over
    // by hand.
    painter->setFont(dc.state.font);
    dc.owned = std::move(painter);
    // Must follow the move: `painter` is a plain pointer to what `owned` now holds.
    dc.painter = dc.owned.get();
    dc.caps.horzRes = dc.caps.vertRes = 0;
    impl_->begun = true;
    return true;
}

bool PrintJob::NewSheet() {
    if (!impl_->begun) return false;
    return impl_->printer->newPage();
}

bool PrintJob::End() {
    if (!impl_->begun) return false;
    DC::Impl& dc = impl_->dc->GetImpl();
    // Ending the painter finishes the output, so the printer's state is read only afterwards.
    const bool ended = dc.painter->end();
    // Cleared even when ending failed: the destructor then neither aborts the job nor deletes its
    // file.
    impl_->begun = false;
    return ended && impl_->printer->printerState() != QPrinter::Error;
}

namespace test {
// Keeping the earlier value lets these objects nest, provided they end in reverse order. Jobs
// already constructed keep their printer.
OnlyPdfPrinter::OnlyPdfPrinter() : previous_(std::exchange(OnlyPdf(), true)) {}
OnlyPdfPrinter::~OnlyPdfPrinter() { OnlyPdf() = previous_; }
} // namespace test

} // namespace ui
