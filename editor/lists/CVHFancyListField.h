#pragma once
// An owner-drawn list box whose lines each have a text colour. Up and Down move the selection
// themselves; with Ctrl held they ask the owning fancy list control (found by its window-class
// name) to move the caret's line, by posting it WM_MOVELISTBOXENTRY.

#include "editor/lists/CVHListBoxField.h"
#include "platform/ui/OwnerDraw.h"

#include <cstdint>
#include <string>
#include <vector>

class CVHFancyListField : public CVHListBoxField {
public:
    CVHFancyListField(int controlId, std::u16string ownerClassName);

    // One colour (0x00BBGGRR) per line; lines beyond the list draw black.
    std::vector<std::uint32_t>& GetColors() { return m_Colors; }
    const std::u16string& GetOwnerClassName() const { return m_OwnerClassName; }

    void ResetContent() override;

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    virtual void DrawItem(const ui::DrawItem& item);
    // Always -2: the box does no keyboard handling of its own.
    virtual int VKeyToItem(unsigned key, int caret);

private:
    std::optional<ui::LResult> OnDrawItem(ui::WParam, ui::LParam lParam);
    std::optional<ui::LResult> OnVKeyToItem(ui::WParam wParam, ui::LParam);

    std::vector<std::uint32_t> m_Colors;
    std::u16string m_OwnerClassName;
};
