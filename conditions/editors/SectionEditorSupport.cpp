/*
 * Lets section pages ask which controls exist, before or after their window is made, and query the
 * hub for their file's status.
 */
#include "conditions/editors/SectionEditorSupport.h"

#include "datafiles/CVHIHub.h"
#include "editor/containers/CVHEditor.h"
#include "platform/ui/Window.h"

SectionControls::SectionControls(const CVHEditor& editor)
    : m_pWindow(editor.GetWindow()), m_Template(ui::DialogTemplate::Load(static_cast<unsigned>(editor.GetTemplateId()))) {}

bool SectionControls::Has(int id) const {
    if (m_pWindow) return m_pWindow->GetDlgItem(id) != nullptr;
    if (!m_Template) return false;
    for (const auto& item : m_Template->items)
        if (item.id == id) return true;
    return false;
}

EVHIResponse QuerySectionFileStatus(CVHEditor& editor, std::uint16_t& status) {
    CVHIHub* hub = CVHIHub::GetInstance();
    // `status` is not written on this path, so the caller's initial value stands.
    if (!hub || editor.GetFileKey().IsNull()) return VHI_NOT_CONCERNED;
    return hub->QueryFileStatus(&editor, editor.GetFileKey(), status);
}
