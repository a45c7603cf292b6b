#pragma once
// The PDF-writing library ("quickpdf.so" beside the program) behind its seven entry points. Each
// canvas it hands out is drawn as a `ui::DC`; a page call ends that drawing and hands the canvas
// back, and the library replays it into an A4 page of the document it keeps until saved.

#include "platform/ui/DC.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kits {

// The library's file name in the program's folder.
const char* PdfLibraryFileName();

// The screen as the canvas is sized from it: logical pixels per inch and the monitor's scale
// (its pixels over its logical pixels; 1 when unknown).
struct ScreenPdfMetrics {
    int dpiX = 96;
    int dpiY = 96;
    double scaleX = 1.0;
    double scaleY = 1.0;
};
ScreenPdfMetrics GetScreenPdfMetrics();

class PdfLibrary {
public:
    // Loads the library from an absolute path only (a relative one would be searched for);
    // unusable when the file, an entry point or the library's instance is missing.
    explicit PdfLibrary(const std::string& absolutePath);
    ~PdfLibrary();  // the instance released, then the library unloaded
    PdfLibrary(const PdfLibrary&) = delete;
    PdfLibrary& operator=(const PdfLibrary&) = delete;

    bool IsUsable() const;
    // A new canvas of width x height pixels measuring as `caps`; the one before is dropped.
    // Null when unusable or refused. The DC lives until the next page call or canvas.
    ui::DC* GetCanvasDC(int width, int height, const ui::DeviceCaps& caps);
    // The current canvas as the document's first page, or appended as the next one. False when
    // the library refused it (LastErrorCode says why).
    bool LoadFromCanvas(double resolution, int options);
    bool NewPageFromCanvas(double resolution, int options);
    // The file as a whole or not at all: false keeps what was at `path` (LastErrorCode says what
    // failed and, for a write, errno why).
    bool SaveToFile(const std::u16string& path);
    int LastErrorCode() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace kits
