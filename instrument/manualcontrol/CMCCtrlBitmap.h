#pragma once
// A widget drawn from a strip of frames in one bitmap resource: state frames, an optional shape
// frame and overlay frames side by side, and, for selectable widgets, a second row in the
// focused look. A template and its placed copies form a ring in which copies are found by key.
// The bitmaps are cached by id and counted; they go with the last widget that uses them.

#include "instrument/manualcontrol/CMCControl.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class Bitmap;
}

class CMCCtrlBitmap : public CMCControl {
public:
    static constexpr std::uint16_t kNoKey = 0xFFFF;
    static constexpr std::uint32_t kWhite = 0xFFFFFF;

    CMCCtrlBitmap(std::uint16_t bitmapId, std::uint16_t frameCount, bool selectable, std::uint16_t menuId,
                  std::uint16_t cursorId, bool hasShapeFrame, std::uint32_t overlayCount);
    ~CMCCtrlBitmap() override;
    CMCCtrlBitmap(const CMCCtrlBitmap&) = delete;
    CMCCtrlBitmap& operator=(const CMCCtrlBitmap&) = delete;

    virtual void SetState(std::uint16_t state) { m_uiState = state; }
    virtual std::uint16_t GetState() const { return m_uiState; }
    // The first member of the ring (from the one after this) with the key; this when none has.
    virtual CMCCtrlBitmap* FindInstance(std::uint16_t key);
    virtual void SetColour(std::uint32_t colour) { m_Colour = colour; }
    virtual std::uint32_t GetColour() const { return m_Colour; }
    virtual bool IsOverlayOn(std::uint32_t index) const { (void)index; return false; }
    virtual std::uint32_t GetOverlayColour(std::uint32_t index) const { (void)index; return 0; }

    bool DrawsOwnFocus() const override { return true; }
    void Draw(ui::DC* dc) override;
    void DrawShape(ui::DC* dc) override;
    char GetLayoutChar() const override { return m_cLayoutChar; }
    bool TakesSuffix() const override { return m_bKeyed || !m_SuffixChars.empty(); }
    CMCControl* Clone(ui::Point point, char suffix) override;

    // Moves the cache reference to another bitmap; rows 1 sets the second row, 0 clears it,
    // 2 leaves it.
    void SetBitmap(std::uint16_t bitmapId, int rows);
    void SetKeyed() { m_bKeyed = 1; }
    void SetSuffixChars(const char* text);
    void SetLayoutChar(char c) { m_cLayoutChar = c; }

    std::uint16_t GetBitmapId() const { return m_uiBitmapId; }
    std::uint16_t GetKey() const { return m_uiKey; }
    bool IsKeyed() const { return m_bKeyed != 0; }
    CMCCtrlBitmap* GetNext() const { return m_pNext; }
    // The frame size of the strip, {0, 0} without a bitmap.
    ui::Size GetFrameSize() const;

    // '0'-'9' → 0-9, 'a'-'z' and 'A'-'Z' → 10-35, anything else kNoKey.
    static std::uint16_t KeyOfSuffix(char suffix);
    // The shared drawing resources, for tests: cached bitmaps, references to one, widgets, and
    // whether the shared memory DC stands.
    static std::size_t CachedBitmapCount();
    static int CacheReferences(std::uint16_t bitmapId);
    static int WidgetCount();
    static bool HasSharedDC();

protected:
    // Position, size, key and state of a copy made by Clone (also for derived classes).
    void PlaceCopy(CMCCtrlBitmap* copy, ui::Point point, char suffix);
    const ui::Bitmap* LookUpBitmap() const;
    // Draws frame column `column` (frames of `frame` size) of the widget's row with the raster
    // operation.
    void BlitFrame(ui::DC& dc, const ui::Bitmap& bitmap, ui::Size frame, std::uint32_t column, unsigned long rop) const;
    // The frame size of the strip in `bitmap`.
    ui::Size FrameSizeOf(const ui::Bitmap& bitmap) const;

    std::uint16_t m_uiBitmapId;
    std::uint16_t m_uiState = 0;
    std::uint16_t m_uiFrameCount;
    std::uint8_t m_bHasShapeFrame;
    std::uint32_t m_Colour = kWhite;
    char m_cLayoutChar = 0;
    std::uint32_t m_uiOverlayCount;
    std::uint8_t m_bTwoRows;
    CMCCtrlBitmap* m_pNext;
    CMCCtrlBitmap* m_pPrev;
    std::uint16_t m_uiKey = kNoKey;
    std::uint16_t m_bKeyed = 0;
    std::vector<char> m_SuffixChars;

private:
    // The widget's last look, composed by the raster operations: every pixel of it follows from
    // the strip and the colours alone (the first operation copies the whole frame), so a look
    // already composed is copied as it is.
    struct SLook;
    std::unique_ptr<SLook> m_pLook;
};
