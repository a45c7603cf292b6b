/*
 * Pairs a list field with a hidden message window, so that Ctrl with an arrow key in the list ends
 * in a call of OnMoveEntry. The constructor makes a fresh class name, hands it to the field and
 * creates the window under it; the field later looks the window up by that name to post its
 * request. Inserting and deleting change the field's colours at the same index as its lines.
 */
#include "editor/lists/CVHFancyListCtrl.h"

#include "foundation/CStr.h"
#include "platform/ui/Messages.h"
#include "platform/ui/OwnerDraw.h"

#include <string>

namespace {

// Class names are never reused within a run.
int gInstances = 0;

} // namespace

CVHFancyListCtrl::CVHFancyListCtrl(CVHFieldContainerBase* parent, int controlId) : CSubEditor(parent) {
    const std::string number = std::to_string(++gInstances);
    m_ClassName = u"CVHFancyListCtrl" + std::u16string(number.begin(), number.end());
    m_pField = dynamic_cast<CVHFancyListField*>(AddField(new CVHFancyListField(controlId, m_ClassName)));
    // The name shows whether the field that came back is the one just made; another control's
    // field would post its moves to a different window.
    if (m_pField && m_pField->GetOwnerClassName() != m_ClassName) m_pField = nullptr;
    ui::CreateMessageWindow(*this, m_ClassName, u"CVHFancyListCtrl");
}

CVHFancyListCtrl::~CVHFancyListCtrl() = default;

int CVHFancyListCtrl::InsertItem(int index, const CStr& text, std::int32_t value, bool marked, std::uint32_t colour) {
    if (!m_pField) return -1;
    auto& colours = m_pField->GetColors();
    // A negative or too large index appends, as it does for pending items: with 3 colours, -1 and
    // 7 both give 3.
    const auto at = index < 0 || static_cast<std::size_t>(index) > colours.size() ? colours.size()
                                                                                   : static_cast<std::size_t>(index);
    colours.insert(colours.begin() + static_cast<std::ptrdiff_t>(at), colour);
    return m_pField->InsertItem(index, text, value, marked);
}

int CVHFancyListCtrl::DeleteItem(int index) {
    if (!m_pField) return -1;
    auto& colours = m_pField->GetColors();
    if (index >= 0 && static_cast<std::size_t>(index) < colours.size())
        colours.erase(colours.begin() + index);
    if (!m_pField->Exists()) return -1;
    return static_cast<int>(m_pField->SendMessage(ui::LB_DELETESTRING, static_cast<ui::WParam>(index)));
}

void CVHFancyListCtrl::ResetContent() {
    if (m_pField) m_pField->ResetContent();
}

ui::LResult CVHFancyListCtrl::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == WM_MOVELISTBOXENTRY) return OnMoveEntry(static_cast<unsigned>(wParam), static_cast<int>(lParam));
    return ui::Window::WindowProc(msg, wParam, lParam);
}
