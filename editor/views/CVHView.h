#pragma once
// A button bar: a plain child view holding a row of button fields that it lays out itself,
// along the bottom of document windows and wizard frames.

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/CVHFrameInterface.h"
#include "platform/ui/Window.h"

#include <vector>

namespace ui {
class DC;
struct MinMaxInfo;
}

class CVHView : public ui::Window, public CVHEditorBase, public CVHFrameInterface {
public:
    // Placement kinds: 1 right group (a new one goes before the kind-1 buttons present), 2 the
    // rightmost, 3 left group, 4 the leftmost, 5 left group whose presence lets the gaps grow.
    enum : int { kRight = 1, kRightmost = 2, kLeft = 3, kLeftmost = 4, kLeftSpread = 5 };
    struct SButton {
        CVHField* field = nullptr;
        int kind = 0;
    };

    // An empty rectangle (left == right and top == bottom) takes the parent's client area.
    CVHView(ui::Window* parent, int left, int top, int right, int bottom, int templateId = 0);
    ~CVHView() override;

    // Registers the button field (the view's field list owns it) and places it by its kind;
    // a field whose control id is taken already is deleted and nothing else happens.
    void AddButton(CVHField* field, int kind);
    const std::vector<SButton>& GetButtons() const { return m_Buttons; }

    // Places the buttons: kinds 1 and 2 from the right edge leftwards, 3, 4 and 5 from the
    // left edge rightwards, each centred vertically; gaps of at most 10 pixels unless a kind-5
    // button is present and the buttons fit, then the free width is spread evenly.
    virtual void LayoutButtons();
    virtual void OnSizeHook(unsigned type, int cx, int cy);
    virtual bool EraseBackground(ui::DC& dc);
    virtual void ApplyTrackSizes(ui::MinMaxInfo& info);

    bool HasFields() const override { return !m_Buttons.empty(); }
    ui::Window* GetWindow() const override;
    bool HandleMnemonic(char16_t character) override;

    void Activate() override { SetInitialFocus(); }
    void PrepareFocusFirst() override;
    void PrepareFocusLast() override;
    void CreateTabFields() override;
    ui::Window* GetWnd() const override { return GetWindow(); }
    bool CanActivate() override { return !m_Buttons.empty(); }

    bool PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

    std::vector<SButton> m_Buttons;
    unsigned long m_BackgroundColour = 0;

private:
    ui::LResult OnSizeMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnEraseMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam);
};
