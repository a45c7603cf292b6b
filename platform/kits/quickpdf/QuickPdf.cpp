// The PDF-writing library loaded by the program at run time ("quickpdf.so" beside it). A canvas
// records what is drawn on it; a page call replays the recording into a new page of an A4
// document held in memory, so text stays text and lines stay lines. Saving writes the document.
//
// The canvas handle is the address of the recording's paint device: the program's layer puts a
// painter on it, and ends that painter before it hands the canvas back by a page call.

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// The codes this library answers; the program turns them into messages.
constexpr std::int32_t kDplNoError = 0;
constexpr std::int32_t kDplNoCanvas = 101;
constexpr std::int32_t kDplBadCanvasSize = 102;
constexpr std::int32_t kDplBadResolution = 103;
constexpr std::int32_t kDplNoDocument = 201;
constexpr std::int32_t kDplPageFailed = 202;
constexpr std::int32_t kDplBadPath = 301;
constexpr std::int32_t kDplWriteFailed = 302;
constexpr std::int32_t kDplNoInstance = 999;

// A canvas larger than this many pixels a side is refused (a page at 2400 dpi).
constexpr std::int32_t kDplMaxCanvasSide = 30000;

struct DplInstance {
    std::unique_ptr<QPicture> canvas;
    QByteArray document;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    bool finished = false;  // the pages are complete: saved again as they are
    std::int32_t lastError = kDplNoError;
};

DplInstance* DplFrom(std::intptr_t handle) { return reinterpret_cast<DplInstance*>(handle); }

void DplEndDocument(DplInstance& d) {
    if (d.painter && d.painter->isActive()) d.painter->end();
    d.painter.reset();
    d.writer.reset();
    d.buffer.reset();
}

// Replays the canvas into a page: the first of a new document, or the next one.
std::int32_t DplAddCanvas(DplInstance& d, double resolution, bool first) {
    if (!d.canvas) return kDplNoCanvas;
    if (!(resolution >= 1.0 && resolution <= 10000.0)) return kDplBadResolution;
    if (first) {
        DplEndDocument(d);
        d.document.clear();
        d.finished = false;
        d.buffer = std::make_unique<QBuffer>(&d.document);
        if (!d.buffer->open(QIODevice::WriteOnly)) return kDplPageFailed;
        d.writer = std::make_unique<QPdfWriter>(d.buffer.get());
        d.writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        d.writer->setResolution(static_cast<int>(std::lround(resolution)));
        d.painter = std::make_unique<QPainter>();
        if (!d.painter->begin(d.writer.get())) {
            DplEndDocument(d);
            return kDplPageFailed;
        }
    } else {
        if (!d.painter || !d.painter->isActive()) return kDplNoDocument;
        if (!d.writer->newPage()) return kDplPageFailed;
    }
    // The page keeps the document's resolution; a canvas drawn at another one is scaled to it.
    const double scale = d.writer->resolution() / resolution;
    d.painter->save();
    d.painter->scale(scale, scale);
    d.painter->drawPicture(0, 0, *d.canvas);
    d.painter->restore();
    d.canvas.reset();
    return kDplNoError;
}

} // namespace

#define DPL_EXPORT extern "C" __attribute__((visibility("default")))

DPL_EXPORT std::intptr_t DPLCreateLibrary() { return reinterpret_cast<std::intptr_t>(new DplInstance); }

DPL_EXPORT std::int32_t DPLReleaseLibrary(std::intptr_t instance) {
    DplInstance* d = DplFrom(instance);
    if (!d) return 0;
    DplEndDocument(*d);
    delete d;
    return 1;
}

DPL_EXPORT std::intptr_t DPLGetCanvasDC(std::intptr_t instance, std::int32_t width, std::int32_t height) {
    DplInstance* d = DplFrom(instance);
    if (!d) return 0;
    if (width <= 0 || height <= 0 || width > kDplMaxCanvasSide || height > kDplMaxCanvasSide) {
        d->lastError = kDplBadCanvasSize;
        return 0;
    }
    d->canvas = std::make_unique<QPicture>();
    d->canvas->setBoundingRect(QRect(0, 0, width, height));
    return reinterpret_cast<std::intptr_t>(static_cast<QPaintDevice*>(d->canvas.get()));
}

DPL_EXPORT std::int32_t DPLLoadFromCanvasDC(std::intptr_t instance, double resolution, std::int32_t /*options*/) {
    DplInstance* d = DplFrom(instance);
    if (!d) return 0;
    d->lastError = DplAddCanvas(*d, resolution, true);
    return d->lastError == kDplNoError ? 1 : 0;
}

DPL_EXPORT std::int32_t DPLNewPageFromCanvasDC(std::intptr_t instance, double resolution, std::int32_t /*options*/) {
    DplInstance* d = DplFrom(instance);
    if (!d) return 0;
    d->lastError = DplAddCanvas(*d, resolution, false);
    return d->lastError == kDplNoError ? 1 : 0;
}

// The path is UTF-16. The document's pages end here (a later page is refused); it can be saved
// again, to another path after a failed write.
DPL_EXPORT std::int32_t DPLSaveToFile(std::intptr_t instance, const char16_t* path) {
    DplInstance* d = DplFrom(instance);
    if (!d) return 0;
    if (!path || !*path) {
        d->lastError = kDplBadPath;
        return 0;
    }
    if (!d->painter && !d->finished) {
        d->lastError = kDplNoDocument;
        return 0;
    }
    if (d->painter) {
        DplEndDocument(*d);
        d->finished = true;
    }
    // Written beside the target and renamed over it once whole: a failed write keeps the file
    // that was there and leaves nothing where there was none. errno then says why it failed.
    QSaveFile file(QString::fromUtf16(path));
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly) && file.write(d->document) == d->document.size() && file.flush();
    // Open looks for the target first, which leaves ENOENT behind for a new file: only a
    // failed step's errno says why.
    int error = ok ? 0 : errno;
    ok = ok && file.commit();
    if (!ok) {
        if (error == 0) error = errno;
        d->lastError = kDplWriteFailed;
        errno = error != 0 ? error : EIO;
        return 0;
    }
    d->lastError = kDplNoError;
    return 1;
}

DPL_EXPORT std::int32_t DPLLastErrorCode(std::intptr_t instance) {
    const DplInstance* d = DplFrom(instance);
    return d ? d->lastError : kDplNoInstance;
}
