/*
 * Shows a still picture or plays an animated GIF with a sound. Loading decodes the frames and
 * prepares a canvas; StartShow then draws a still at once or starts a thread that draws frame
 * after frame and posts a repaint to the window. The canvas, the play flags and the observer list
 * each have their own mutex. The frames have none, so the thread must be joined before they
 * change, which Clear does through StopShow.
 */
#include "app/options/CPictureEx.h"

#include "app/options/GifWalk.h"
#include "platform/sys/FileBytes.h"
#include "platform/sys/Sound.h"
#include "platform/ui/AnyThreadPost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureDecode.h"

#include <chrono>

namespace {
// Posted by the drawing thread: the canvas changed.
constexpr ui::Msg kPictureRepaint = ui::WM_APP + 0x164;
} // namespace

CPictureEx::CPictureEx(const CFileSpec& folder) : m_Spec(folder) { m_Spec.SetNameAndExtension(u"splash", u".*"); }

CPictureEx::~CPictureEx() {
    sys::StopSound();
    Clear();
}

CFileSpec CPictureEx::GetPictureFileSpec() const {
    CFileSpec spec(m_Spec);
    spec.SetExtension(u"gif");
    return spec;
}

CFileSpec CPictureEx::GetSoundFileSpec() const {
    CFileSpec spec(m_Spec);
    spec.SetExtension(u"wav");
    return spec;
}

bool CPictureEx::LoadFile(const CFileSpec& path) {
    std::string bytes;
    if (sys::ReadFileBytes(path.GetSystemPath(), bytes) != sys::FileReadResult::Read) return false;
    return LoadMemory({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool CPictureEx::LoadStill(std::span<const std::uint8_t> bytes) {
    m_Still = ui::DecodePicture(bytes.data(), bytes.size());
    if (!m_Still) return false;
    // A GIF has already set its screen size; other pictures take the size of the decoded bitmap.
    if (m_Width <= 0 || m_Height <= 0) {
        const ui::Size size = m_Still->GetSize();
        m_Width = size.cx;
        m_Height = size.cy;
    }
    return PrepareCanvas(m_Width, m_Height);
}

bool CPictureEx::LoadMemory(std::span<const std::uint8_t> bytes) {
    Clear();
    const GifLayout layout = WalkGif(bytes);
    m_IsGif = layout.isGif;
    if (!m_IsGif) return LoadStill(bytes);
    m_Width = layout.width;
    m_Height = layout.height;
    if (layout.hasBackground)
        m_Background = ui::Rgb(layout.backgroundRgb[0], layout.backgroundRgb[1], layout.backgroundRgb[2]);
    if (layout.blocks.empty()) return false;
    // A GIF with one block needs no thread. m_Frames stays empty, so StartShow takes the path for
    // stills although m_IsGif is true.
    if (layout.blocks.size() == 1) return LoadStill(bytes);
    for (const GifGraphicBlock& block : layout.blocks) {
        // The decoder handles one picture at a time, so each block is wrapped into a GIF of its
        // own. A block that cannot be decoded is left out and the rest still play.
        const std::vector<std::uint8_t> one = BuildFrameGif(bytes, layout, block);
        SPictureFrame frame;
        frame.picture = ui::DecodePicture(one.data(), one.size());
        if (!frame.picture) continue;
        const ui::Size size = frame.picture->GetSize();
        frame.width = block.width > 0 ? block.width : size.cx;
        frame.height = block.height > 0 ? block.height : size.cy;
        // The decoder gives the whole screen with the frame at its offset: keep the frame alone.
        if (size.cx > frame.width || size.cy > frame.height) {
            // Example: on a 200 x 100 screen a 50 x 20 frame lies at (30, 10). The decoded bitmap
            // is 200 x 100, and the copy takes the 50 x 20 pixels from (30, 10) to the corner of
            // the new one.
            auto cut = std::make_unique<ui::Bitmap>(frame.width, frame.height);
            ui::DC(*cut).BitBlt(0, 0, frame.width, frame.height, *frame.picture, block.left, block.top, ui::SRCCOPY);
            frame.picture = std::move(cut);
        }
        frame.left = block.left;
        frame.top = block.top;
        frame.delay = block.delay;
        frame.disposal = block.disposal;
        m_Frames.push_back(std::move(frame));
    }
    if (m_Frames.empty()) return false;
    return PrepareCanvas(m_Width, m_Height);
}

bool CPictureEx::PrepareCanvas(int width, int height) {
    // A screen size from the file is not trusted to allocate: a canvas no screen shows is refused.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (Exists()) ui::SetWindowPos(GetHandle(), 0, 0, 0, width, height, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    m_Background = ui::GetSysColor(ui::COLOR_BTNFACE);
    auto canvas = std::make_unique<ui::Bitmap>(width, height);
    auto under = std::make_unique<ui::Bitmap>(width, height);
    {
        ui::DC dc(*canvas);
        dc.FillSolidRect({0, 0, width, height}, ui::GetSysColor(ui::COLOR_WINDOW));
    }
    // The bitmaps are made and filled before the lock is taken, so a painter waits just for the
    // two pointers to be exchanged.
    std::lock_guard lock(m_CanvasMutex);
    m_Canvas = std::move(canvas);
    m_Under = std::move(under);
    m_CanvasReady = true;
    return true;
}

// True means that a still picture is on the canvas. False covers both a started animation and
// nothing to show, so IsPlaying has to tell these apart.
bool CPictureEx::StartShow() {
    if (!m_CanvasReady) return false;
    m_PostTo = GetHandle();
    if (m_IsGif && m_Frames.size() >= 2) {
        // An earlier thread must be joined first: assigning to a std::thread that is still
        // joinable ends the program.
        StopShow();
        {
            std::lock_guard lock(m_ExitMutex);
            // Set before the thread starts; set afterwards, it could overwrite the false that a
            // short show has already left.
            m_Playing = true;
        }
        m_Thread = std::thread([this] { PlayFrames(); });
        return false;
    }
    if (!m_Still) return false;
    {
        std::lock_guard lock(m_CanvasMutex);
        ui::DC dc(*m_Canvas);
        dc.DrawBitmap(0, 0, *m_Still);
    }
    if (Exists()) Invalidate(false);
    return true;
}

bool CPictureEx::WaitFrame(std::uint64_t ms) {
    // A set m_FrameWait takes the place of the timed wait. True from this method means that the
    // show is to stop, false that the frame's time is over.
    if (m_FrameWait) {
        if (m_FrameWait(ms)) return true;
        std::lock_guard lock(m_ExitMutex);
        return m_ExitRequested;
    }
    std::unique_lock lock(m_ExitMutex);
    return m_ExitSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ExitRequested; });
}

void CPictureEx::PostRepaint() {
    if (m_PostTo) ui::PostMessageFromAnyThread(m_PostTo, kPictureRepaint);
}

// Prepares the canvas for the next frame: disposal 2 fills the frame's area with the background, 3
// puts back what was under it, and other values leave the frame standing.
void CPictureEx::Dispose(const SPictureFrame& frame) {
    std::lock_guard lock(m_CanvasMutex);
    ui::DC dc(*m_Canvas);
    if (frame.disposal == 2)
        dc.FillSolidRect({frame.left, frame.top, frame.left + frame.width, frame.top + frame.height}, m_Background);
    else if (frame.disposal == 3)
        dc.BitBlt(frame.left, frame.top, frame.width, frame.height, *m_Under, 0, 0, ui::SRCCOPY);
}

void CPictureEx::PlayFrames() {
    sys::PlaySoundFile(GetSoundFileSpec().GetSystemPath());
    // m_Current is not reset here, so a show that was stopped goes on with the frame it had
    // reached.
    while (m_Current < m_Frames.size()) {
        {
            std::lock_guard lock(m_ExitMutex);
            if (m_ExitRequested) break;
        }
        const SPictureFrame& frame = m_Frames[m_Current];
        {
            std::lock_guard lock(m_CanvasMutex);
            if (frame.disposal == 3) {
                ui::DC under(*m_Under);
                // The covered area is saved at the corner of m_Under, not at the frame's offset;
                // Dispose reads it back from there.
                under.BitBlt(0, 0, frame.width, frame.height, *m_Canvas, frame.left, frame.top, ui::SRCCOPY);
            }
            ui::DC dc(*m_Canvas);
            dc.BitBlt(frame.left, frame.top, frame.width, frame.height, *frame.picture, 0, 0, ui::SRCCOPY);
        }
        PostRepaint();
        // A stop during the wait leaves before Dispose, so the current frame stays visible on the
        // canvas.
        if (WaitFrame(GifFrameWaitMs(frame.delay))) break;
        Dispose(frame);
        ++m_Current;
    }
    const bool ended = m_Current >= m_Frames.size();
    {
        std::lock_guard lock(m_ExitMutex);
        m_Playing = false;
    }
    // Observers are told only after a full run, when IsPlaying is already false. They are called
    // on this drawing thread, so they must not call StopShow or Clear, which would join the thread
    // from within itself.
    if (ended) {
        sys::StopSound();
        NotifyAll();
    }
}

void CPictureEx::StopShow() {
    {
        std::lock_guard lock(m_ExitMutex);
        // Set under the mutex that WaitFrame holds while testing it, so the wake-up cannot be
        // missed. The lock is released before the join because the thread needs it to finish.
        m_ExitRequested = true;
        m_Playing = false;
    }
    m_ExitSignal.notify_all();
    // Joined, not waited on for a while: the canvas and frames it draws are freed after this.
    if (m_Thread.joinable()) m_Thread.join();
    std::lock_guard lock(m_ExitMutex);
    // Reset after the join, ready for the next show; any earlier, the thread might miss the
    // request.
    m_ExitRequested = false;
}

bool CPictureEx::IsPlaying() const {
    std::lock_guard lock(m_ExitMutex);
    return m_Playing;
}

void CPictureEx::Clear() {
    StopShow();
    m_Still.reset();
    m_Frames.clear();
    m_Current = 0;
    {
        std::lock_guard lock(m_CanvasMutex);
        m_Canvas.reset();
        m_Under.reset();
    }
    m_Width = m_Height = 0;
    m_Background = ui::Rgb(255, 255, 255);
    m_IsGif = false;
    m_CanvasReady = false;
}

void CPictureEx::AddNotify(CNotify* observer) {
    std::lock_guard lock(m_NotifyMutex);
    if (observer) m_Notify.push_back(observer);
}

void CPictureEx::NotifyAll() {
    std::vector<CNotify*> observers;
    {
        std::lock_guard lock(m_NotifyMutex);
        // Taking the list out tells each entry once and lets an observer call AddNotify again
        // without blocking on the mutex.
        observers.swap(m_Notify);
    }
    for (CNotify* observer : observers) observer->OnPictureDone();
}

unsigned long CPictureEx::GetCanvasPixel(int x, int y) const {
    std::lock_guard lock(m_CanvasMutex);
    return m_Canvas ? m_Canvas->GetPixel(x, y) : 0;
}

void CPictureEx::PaintCanvas(ui::DC& dc) const {
    std::lock_guard lock(m_CanvasMutex);
    if (m_Canvas) dc.DrawBitmap(0, 0, *m_Canvas);
}

void CPictureEx::OnPaint(ui::DC& dc) { PaintCanvas(dc); }

ui::LResult CPictureEx::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == kPictureRepaint) {
        Invalidate(false);
        // The window holding the control may be the one that shows the canvas.
        if (ui::Window* parent = GetParent()) parent->Invalidate(false);
        return 0;
    }
    // The thread is joined before the window goes, so it posts no more repaints to it.
    if (msg == ui::WM_DESTROY) StopShow();
    // A click tells the observers early. The list is empty afterwards, so the end of the show does
    // not tell them again.
    if (msg == ui::WM_LBUTTONDOWN) NotifyAll();
    return ui::Window::WindowProc(msg, wParam, lParam);
}
