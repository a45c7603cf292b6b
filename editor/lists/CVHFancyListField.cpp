/*
 * Paints list lines in their own colours and takes over the Up and Down keys. The parent's
 * WM_DRAWITEM and WM_VKEYTOITEM come back reflected, and the map leads them to DrawItem and
 * VKeyToItem. A plain arrow key moves the selection here, while with Ctrl the list stays as it is
 * and the owner window is asked to act.
 */
#include "editor/lists/CVHFancyListField.h"

#include "editor/views/DialogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"

CVHFancyListField::CVHFancyListField(int controlId, std::u16string ownerClassName)
    : CVHListBoxField(controlId), m_OwnerClassName(std::move(ownerClassName)) {}

const ui::MessageMap* CVHFancyListField::Map() {
    static const ui::MessageMap map(CVHListBoxField::Map(), {
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_DRAWITEM, &CVHFancyListField::OnDrawItem),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_VKEYTOITEM, &CVHFancyListField::OnVKeyToItem),
    });
    return &map;
}

void CVHFancyListField::ResetContent() {
    // Colours are matched to lines by index alone, so old ones would tint the lines of a refilled
    // list.
    m_Colors.clear();
    CVHListBoxField::ResetContent();
}

std::optional<ui::LResult> CVHFancyListField::OnDrawItem(ui::WParam, ui::LParam lParam) {
    DrawItem(*reinterpret_cast<const ui::DrawItem*>(lParam));
    return 1;
}

std::optional<ui::LResult> CVHFancyListField::OnVKeyToItem(ui::WParam wParam, ui::LParam) {
    return VKeyToItem(ui::LoWord(wParam), static_cast<int>(ui::HiWord(wParam)));
}

void CVHFancyListField::DrawItem(const ui::DrawItem& item) {
    ui::DC& dc = *item.dc;
    // An empty list box reports item -1, which has no text to draw but can still show the focus.
    if (item.itemId < 0) {
        if (item.itemAction & ui::ODA_FOCUS) dc.DrawFocusRect(item.rcItem);
        return;
    }
    // The colours and font set below are undone by RestoreDC, because the device context is only
    // lent for this call.
    const int saved = dc.SaveDC();
    const bool selected = (item.itemState & ui::ODS_SELECTED) != 0;
    const unsigned long background = ui::GetSysColor(selected ? ui::COLOR_HIGHLIGHT : ui::COLOR_WINDOW);
    dc.FillSolidRect(item.rcItem, background);
    const auto line = static_cast<std::size_t>(item.itemId);
    dc.SetTextColor(selected ? 0xFFFFFFul : line < m_Colors.size() ? m_Colors[line] : 0ul);
    dc.SetBkColor(background);
    const ui::FontDescription description = ui::GetFontDescription(CreateDialogFont());
    ui::LogFont font;
    // A negative height asks for the character height rather than the cell height, so 11 pixels
    // are passed as -11.
    font.height = -description.pixelHeight;
    font.weight = description.weight;
    font.faceName = description.face;
    dc.SelectFont(font);
    dc.TextOut(item.rcItem.left, item.rcItem.top, GetItemText(item.itemId).Str());
    dc.RestoreDC(saved);
}

int CVHFancyListField::VKeyToItem(unsigned key, int caret) {
    if (key != ui::VK_UP && key != ui::VK_DOWN) return -2;
    const auto count = static_cast<int>(SendMessage(ui::LB_GETCOUNT));
    // No step leads past either end: with 3 lines, Up stops at caret 0 and Down at caret 2.
    if ((key == ui::VK_UP && caret == 0) || (key == ui::VK_DOWN && caret >= count - 1)) return -2;
    // The high bit of the key state means held down, which makes the value negative.
    if (ui::GetKeyState(ui::VK_CONTROL) < 0) {
        // Posted: the owner moves the line after this key's handling is over.
        if (const ui::HWND owner = ui::FindWindowEx(ui::HWND_MESSAGE, 0, m_OwnerClassName))
            ui::PostMessage(owner, WM_MOVELISTBOXENTRY, key, caret);
        return -2;
    }
    // Read before the loop, whose SetCurSel calls overwrite the cached selection. In a
    // multiple-selection box the old lines must be cleared one by one, and those calls also commit
    // and fire events.
    const int selected = GetCurSel();
    if (GetStyle() & (ui::LBS_MULTIPLESEL | ui::LBS_EXTENDEDSEL))
        for (int i = 0; i < count; ++i) SetCurSel(i, false);
    SetCurSel(selected + (key == ui::VK_UP ? -1 : 1), true);
    Invalidate(true);
    UpdateWindow();
    return -2;
}
