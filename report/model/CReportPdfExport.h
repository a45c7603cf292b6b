#pragma once
// A report written as PDF: the PDF-writing library beside the program hands out an A4 canvas a
// page, the report window prints each sheet onto it, and the library keeps them as pages until
// the file is saved. Failures of the library are logged by its error code.

#include "foundation/CStr.h"

#include <memory>
#include <string>

namespace kits {
class PdfLibrary;
}
namespace ui {
class DC;
}

struct SPdfCanvasSize {
    int width = 0;
    int height = 0;
};

class CReportPdfExport {
public:
    // Loads the library from the program's folder and sizes the canvas from the screen.
    CReportPdfExport();
    ~CReportPdfExport();  // the library's instance released, then the library unloaded
    CReportPdfExport(const CReportPdfExport&) = delete;
    CReportPdfExport& operator=(const CReportPdfExport&) = delete;

    bool IsUsable() const;
    // A new canvas of the prepared size at the screen's resolution; null when unusable. It
    // stays valid until the next page is added or canvas taken.
    ui::DC* GetCanvasDC();
    // The drawn canvas as the first page, or appended; a refusal is logged (ReportLastError).
    bool AddFirstPage();
    bool AddNextPage();
    // Unusable: message 3005 shown. Else the file written and 3004 logged, or the error logged.
    bool SaveToFile(const CStr& path);
    // The message of the library's last error code, logged when the code has one.
    void ReportLastError();

    int GetResolution() const { return m_resolution; }
    SPdfCanvasSize GetCanvasSize() const { return m_canvas; }

    // An A4 page of 8.27 x 11.7 inches at (dpiX, dpiY) under a monitor scale, in single
    // precision as the screen's own arithmetic has it.
    static SPdfCanvasSize ComputeCanvasSize(int dpiX, int dpiY, double scaleX, double scaleY);
    // The message id of a library error code; 0 for a code without one.
    static unsigned MessageForErrorCode(int code);

private:
    std::unique_ptr<kits::PdfLibrary> m_library;
    int m_resolution = 96;   // x: the pages' resolution
    int m_resolutionY = 96;
    SPdfCanvasSize m_canvas;
};

// The library's file name, and whether it lies in the program's folder (where it is loaded from).
CStr GetPdfLibraryName();
bool IsPdfLibraryPresent();

// Tests: the folder the library is looked for in and loaded from, instead of the program's.
class ScopedPdfLibraryFolder {
public:
    explicit ScopedPdfLibraryFolder(std::string utf8Folder);
    ~ScopedPdfLibraryFolder();
    ScopedPdfLibraryFolder(const ScopedPdfLibraryFolder&) = delete;
    ScopedPdfLibraryFolder& operator=(const ScopedPdfLibraryFolder&) = delete;

private:
    std::string m_previous;
};
