#pragma once
// A framed text box of the schematic: borderWidth nested one-pixel frames and a text inside.

#include "foundation/CStr.h"
#include "instrument/manualcontrol/CMCCtrlBitmap.h"

class CMCCtrlBorderText : public CMCCtrlBitmap {
public:
    CMCCtrlBorderText(ui::Size size, ui::Point margin, std::uint16_t borderWidth, std::uint16_t alignFlags, char layoutChar,
                      std::uint16_t formatFlags);

    // Assigns only a different text; answers whether it changed (the caller repaints).
    bool SetText(const CStr& text);
    const CStr& GetText() const { return m_Text; }

    void Draw(ui::DC* dc) override;
    void DrawHidden(ui::DC* dc) override;
    CMCControl* Clone(ui::Point point, char suffix) override;

    ui::Rect GetFrameRect() const;
    ui::Rect GetInnerRect() const;

private:
    CStr m_Text;
    ui::Point m_Margin;
    std::uint16_t m_uiBorderWidth;
    std::uint16_t m_uiAlignFlags;
    std::uint16_t m_uiFormatFlags;
};
