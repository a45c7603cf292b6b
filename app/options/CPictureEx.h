#pragma once
// The splash picture control: plays the frames of "splash.gif" from a folder once on a drawing
// thread of its own (or shows any other picture still), then tells its observers. The thread
// draws into a canvas under a mutex and posts the repaint; painting copies the canvas.

#include "foundation/CFileSpec.h"
#include "platform/ui/DC.h"
#include "platform/ui/Window.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

struct SPictureFrame {
    std::unique_ptr<ui::Bitmap> picture;
    std::int32_t width = 0, height = 0;
    std::int32_t left = 0, top = 0;
    std::int32_t delay = -1;   // hundredths of a second; -1: none (waits practically for ever)
    std::int32_t disposal = 0;
};

class CPictureEx : public ui::Window {
public:
    class CNotify {
    public:
        virtual ~CNotify() = default;
        virtual void OnPictureDone() {}
    };
    // Waits `ms` for the end of a frame; answers true when an exit was asked for meanwhile.
    using FrameWait = std::function<bool(std::uint64_t ms)>;

    explicit CPictureEx(const CFileSpec& folder);
    ~CPictureEx() override;

    CFileSpec GetPictureFileSpec() const;
    CFileSpec GetSoundFileSpec() const;

    // True when the picture was read, decoded and the canvas made.
    bool LoadFile(const CFileSpec& path);
    bool LoadMemory(std::span<const std::uint8_t> bytes);
    // True only when a still picture was drawn; an animation starts its thread and answers false.
    bool StartShow();
    // Ends the drawing thread (joined before anything it uses is freed).
    void StopShow();
    void Clear();
    ui::Size GetPictureSize() const { return {m_Width, m_Height}; }
    const std::vector<SPictureFrame>& GetFrames() const { return m_Frames; }
    bool IsPlaying() const;

    void AddNotify(CNotify* observer);
    // Tells every observer once; the list is emptied under its lock, so the click and the end
    // of the animation cannot both tell them.
    void NotifyAll();

    // The wait between frames (tests step it); empty: the exit-aware real wait.
    void SetFrameWait(FrameWait wait) { m_FrameWait = std::move(wait); }
    // The canvas's colour at a point (under the canvas lock).
    unsigned long GetCanvasPixel(int x, int y) const;
    // Copies the canvas to (0, 0) of `dc` (WM_PAINT of the control or of the window showing it).
    void PaintCanvas(ui::DC& dc) const;

    static constexpr int kMaxSide = 16384;

protected:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    void OnPaint(ui::DC& dc) override;

private:
    bool PrepareCanvas(int width, int height);
    bool LoadStill(std::span<const std::uint8_t> bytes);
    void PlayFrames();
    bool WaitFrame(std::uint64_t ms);
    void PostRepaint();
    void Dispose(const SPictureFrame& frame);

    CFileSpec m_Spec;
    std::unique_ptr<ui::Bitmap> m_Still;
    std::vector<SPictureFrame> m_Frames;
    std::size_t m_Current = 0;
    int m_Width = 0, m_Height = 0;
    unsigned long m_Background = ui::Rgb(255, 255, 255);
    mutable std::mutex m_CanvasMutex;
    std::unique_ptr<ui::Bitmap> m_Canvas;
    std::unique_ptr<ui::Bitmap> m_Under;  // the area under a frame of disposal 3
    bool m_IsGif = false;
    bool m_CanvasReady = false;

    mutable std::mutex m_ExitMutex;
    std::condition_variable m_ExitSignal;
    bool m_ExitRequested = false;
    bool m_Playing = false;
    std::thread m_Thread;
    FrameWait m_FrameWait;
    ui::HWND m_PostTo = 0;  // the control, for repaints posted by the thread

    std::mutex m_NotifyMutex;
    std::vector<CNotify*> m_Notify;
};
