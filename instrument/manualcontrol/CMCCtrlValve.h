#pragma once
// A valve of the schematic: two state frames (closed, open), toggled by activation, opened and
// closed from its context menu; P runs its third action. Green while open, light yellow while
// the operator may operate it.

#include "foundation/CStr.h"
#include "instrument/manualcontrol/CMCCtrlBitmap.h"

class CMCCtrlValve : public CMCCtrlBitmap {
public:
    static constexpr std::uint32_t kOpenColour = 0x00C000;
    static constexpr std::uint32_t kOperableColour = 0x80FFFF;

    CMCCtrlValve(bool openVariant, bool menuVariant, char layoutChar);

    virtual void Open() { SetState(1); }
    virtual void Close() { SetState(0); }
    virtual void ValveAction3() {}
    virtual ui::Point GetLabelOffset() const;

    std::uint32_t GetColour() const override;
    void Activate(ui::Window* view) override;
    void OnCommand(unsigned commandId, ui::Window* view) override;
    bool OnKey(unsigned virtualKey) override;
    void PrepareMenu(ui::Menu& menu) override;
    void Draw(ui::DC* dc) override;
    CMCControl* Clone(ui::Point point, char suffix) override;

    void SetLabel(const CStr& label) { m_Label = label; }
    const CStr& GetLabel() const { return m_Label; }
    bool IsOpenVariant() const { return m_bOpenVariant != 0; }
    bool IsMenuVariant() const { return m_bMenuVariant != 0; }

private:
    std::uint16_t m_bOpenVariant;
    std::uint16_t m_bMenuVariant;
    CStr m_Label;
};
