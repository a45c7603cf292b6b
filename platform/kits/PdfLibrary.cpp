/*
 * Loads the PDF library at run time and lets callers draw its pages through a ui::DC. The
 * constructor resolves the entry points and creates one library instance, and later calls do
 * nothing useful without it. GetCanvasDC wraps the library's paint device in a painter; a page
 * call or a save ends that painter before the library is called. The order is therefore canvas,
 * drawing, page call, repeated for each page, then SaveToFile.
 */
#include "platform/kits/PdfLibrary.h"

#include "platform/sys/Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/DCImpl.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace kits {

namespace {

using DplCreateLibraryFn = std::intptr_t (*)();
using DplReleaseLibraryFn = std::int32_t (*)(std::intptr_t);
using DplGetCanvasDCFn = std::intptr_t (*)(std::intptr_t, std::int32_t, std::int32_t);
using DplPageFromCanvasFn = std::int32_t (*)(std::intptr_t, double, std::int32_t);
using DplSaveToFileFn = std::int32_t (*)(std::intptr_t, const char16_t*);
using DplLastErrorCodeFn = std::int32_t (*)(std::intptr_t);

} // namespace

const char* PdfLibraryFileName() { return "quickpdf.so"; }

ScreenPdfMetrics GetScreenPdfMetrics() {
    ScreenPdfMetrics m;
    // Qt knows its screens only once the application object exists. Without a screen the defaults
    // of 96 and 1 are returned.
    ui::Application::Instance();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return m;
    // Rounded, not cut off, so 95.9 gives 96.
    m.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    m.dpiY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    const double ratio = screen->devicePixelRatio();
    if (ratio > 0.0) m.scaleX = m.scaleY = ratio;
    return m;
}

struct PdfLibrary::Impl {
    sys::Library library;
    DplCreateLibraryFn create = nullptr;
    DplReleaseLibraryFn release = nullptr;
    DplGetCanvasDCFn getCanvas = nullptr;
    DplPageFromCanvasFn loadFromCanvas = nullptr;
    DplPageFromCanvasFn newPageFromCanvas = nullptr;
    DplSaveToFileFn save = nullptr;
    DplLastErrorCodeFn lastError = nullptr;
    // Nonzero only when all seven entry points were found, so a check of this field also covers
    // the function pointers.
    std::intptr_t instance = 0;
    std::unique_ptr<ui::DC> canvas;

    template <class Fn>
    bool Find(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(library.Symbol(name));
        return fn != nullptr;
    }
};

PdfLibrary::PdfLibrary(const std::string& absolutePath) : impl_(std::make_unique<Impl>()) {
    if (absolutePath.empty() || absolutePath.front() != '/') return;
    Impl& d = *impl_;
    if (!d.library.Load(absolutePath)) return;
    // The chain stops at the first missing symbol; the instance then stays 0 and the pointers
    // already found are not called.
    const bool complete = d.Find(d.create, "DPLCreateLibrary") && d.Find(d.release, "DPLReleaseLibrary") &&
                          d.Find(d.getCanvas, "DPLGetCanvasDC") && d.Find(d.loadFromCanvas, "DPLLoadFromCanvasDC") &&
                          d.Find(d.newPageFromCanvas, "DPLNewPageFromCanvasDC") && d.Find(d.save, "DPLSaveToFile") &&
                          d.Find(d.lastError, "DPLLastErrorCode");
    if (complete) d.instance = d.create();
}

PdfLibrary::~PdfLibrary() {
    impl_->canvas.reset();  // its painter ends before the recording goes
    if (impl_->instance) impl_->release(impl_->instance);
    // Unloading comes last because the release function's code lives in the library.
    impl_->library.Unload();
}

bool PdfLibrary::IsUsable() const { return impl_->instance != 0; }

ui::DC* PdfLibrary::GetCanvasDC(int width, int height, const ui::DeviceCaps& caps) {
    Impl& d = *impl_;
    // Dropped before anything can fail, so a DC from an earlier call is invalid even when this one
    // returns null.
    d.canvas.reset();
    if (!d.instance) return nullptr;
    ui::Application::Instance();  // fonts and the writer need the application
    const std::intptr_t handle = d.getCanvas(d.instance, width, height);
    if (!handle) return nullptr;
    auto dc = std::make_unique<ui::DC::Impl>();
    dc->owned = std::make_unique<QPainter>();
    // The handle is used as the address of a QPaintDevice, so the library has to be built against
    // a Qt compatible with the program's.
    if (!dc->owned->begin(reinterpret_cast<QPaintDevice*>(handle))) return nullptr;
    dc->painter = dc->owned.get();
    dc->caps = caps;
    // The caller's caps supply the other measures; the resolution has to be that of the canvas.
    dc->caps.horzRes = width;
    dc->caps.vertRes = height;
    dc->painter->setFont(QGuiApplication::font());
    // Read back from the painter so that the DC's recorded font matches the one it draws with.
    dc->state.font = dc->painter->font();
    d.canvas.reset(new ui::DC(std::move(dc)));
    return d.canvas.get();
}

bool PdfLibrary::LoadFromCanvas(double resolution, int options) {
    Impl& d = *impl_;
    if (!d.instance) return false;
    d.canvas.reset();  // the drawing ends: the library reads a finished recording
    return d.loadFromCanvas(d.instance, resolution, options) != 0;
}

bool PdfLibrary::NewPageFromCanvas(double resolution, int options) {
    Impl& d = *impl_;
    if (!d.instance) return false;
    d.canvas.reset();
    return d.newPageFromCanvas(d.instance, resolution, options) != 0;
}

bool PdfLibrary::SaveToFile(const std::u16string& path) {
    Impl& d = *impl_;
    if (!d.instance) return false;
    // Ends a drawing that no page call has taken; saving does not itself turn it into a page.
    d.canvas.reset();
    return d.save(d.instance, path.c_str()) != 0;
}

// Gives 0 when there is no instance, so 0 alone does not show that the library is usable.
int PdfLibrary::LastErrorCode() const { return impl_->instance ? impl_->lastError(impl_->instance) : 0; }

} // namespace kits
