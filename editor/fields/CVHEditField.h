#pragma once
// The base of every text input: a character filter, the paste check, colours by state,
// validation on every change, and optional label and unit texts beside the box that follow it.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>

class CVHStaticField;

class CVHEditField : public ui::Window, public CVHField, public CVHFieldChangedMixin {
public:
    // The field's focus and repaint, not the bare window's.
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // Style word bits besides the character classes (0x1 to 0x400) of IsCharAllowed.
    static constexpr std::uint32_t kEmptyAllowed = 0x10000;
    static constexpr std::uint32_t kUpperCase = 0x20000;
    static constexpr std::uint32_t kLowerCase = 0x40000;
    // Printable characters, empty allowed: the style of text fields unless told otherwise.
    static constexpr std::uint32_t kDefaultTextStyle = 0x10020;

    static constexpr unsigned long kNormalColor = 0xFFFFFF;
    static constexpr unsigned long kErrorColor = 0x0000FF;    // pure red
    static constexpr unsigned long kWarningColor = 0x00FFFF;  // pure yellow

    // What OnCtlColor answers: the background and whether text is drawn on it opaquely.
    struct SBackground {
        unsigned long rgb = kNormalColor;
        bool opaque = true;
    };

    CVHEditField(int controlId, int labelId, int unitId);
    // A new edit control in the editor's window; style 0: child, visible, border, tab stop and
    // automatic horizontal scroll. It gets the dialog font.
    CVHEditField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId, int labelId, int unitId);
    ~CVHEditField() override;

    virtual void OnValidChange() {}
    virtual bool IsCharAllowed(char16_t character) const;
    virtual SBackground OnCtlColor() const;

    bool HasDisallowedChar(const CStr& text) const;
    void SetLabelText(const CStr& text);
    void SetUnitText(const CStr& text);
    void SetImmediateChange(bool immediate) { m_bImmediateChange = immediate; }
    // A background used instead of white; nullopt removes it.
    void SetCustomBackground(std::optional<unsigned long> rgb, bool opaque = true);
    std::uint32_t GetStyleWord() const { return m_nStyleWord; }
    CVHStaticField* GetLabelField() const { return m_pLabel.get(); }
    CVHStaticField* GetUnitField() const { return m_pUnit.get(); }

    bool AttachEditor(CVHEditorBase* editor) override;
    void SetText(const CStr& text) override;
    void Enable(bool enable) override;
    void Show(bool show) override;
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    std::vector<ui::Window*> GetWindows() override;
    bool SetNotifyChanges(bool notify) override;
    void LoadControl() override {}

    // The control's text changed (typed, pasted or set).
    virtual void OnTextChanged();
    // Pushes the colour of the current state to the control.
    void Repaint();

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    std::uint32_t m_nStyleWord = 0;

private:
    ui::LResult OnChar(ui::WParam character, ui::LParam lParam);
    ui::LResult OnPaste(ui::WParam, ui::LParam);
    std::optional<ui::LResult> OnKeyUp(ui::WParam key, ui::LParam lParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);
    ui::LResult OnFocusIn(ui::WParam previous, ui::LParam);
    ui::LResult OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnEnable(ui::WParam, ui::LParam);

    [[maybe_unused]] int m_nLabelId;
    [[maybe_unused]] int m_nUnitId;
    std::unique_ptr<CVHStaticField> m_pLabel;
    std::unique_ptr<CVHStaticField> m_pUnit;
    bool m_bChangeNotifications = true;
    bool m_bImmediateChange = false;
    std::optional<unsigned long> m_CustomBackground;
    bool m_bCustomOpaque = true;
};
