/*
 * Finds out which controls a dialog has, before or after its window exists. The constructor climbs
 * to the root editor and loads its template only while there is no window; Kind then prefers the
 * window and falls back to the template.
 */
#include "dataeditors/TemplateControls.h"

#include "editor/fields/CSubEditor.h"
#include "editor/fields/CVHEditorBase.h"

CVHEditorBase* RootEditorOf(CVHFieldContainerBase* container) {
    while (container) {
        if (auto* editor = dynamic_cast<CVHEditorBase*>(container)) return editor;
        auto* sub = dynamic_cast<CSubEditor*>(container);
        // A container that is neither an editor nor a sub-editor ends the climb with null.
        container = sub ? sub->GetParent() : nullptr;
    }
    return nullptr;
}

TemplateControls::TemplateControls(CVHFieldContainerBase* container) : m_pEditor(RootEditorOf(container)) {
    if (m_pEditor && !m_pEditor->GetWindow() && m_pEditor->GetTemplateId() > 0)
        m_Template = ui::DialogTemplate::Load(static_cast<unsigned>(m_pEditor->GetTemplateId()));
}

std::optional<ui::WindowKind> TemplateControls::Kind(int controlId) const {
    if (m_pEditor) {
        // The window is asked for on each call, so an object made before the window was created
        // switches to it afterwards.
        if (ui::Window* window = m_pEditor->GetWindow()) {
            ui::HWND item = window->GetDlgItemHandle(controlId);
            if (!item) return std::nullopt;
            return ui::GetWindowKind(item);
        }
    }
    if (!m_Template) return ui::WindowKind::Generic;
    for (const ui::DialogItem& item : m_Template->items)
        if (item.id == controlId) return ui::KindFromClass(item.controlClass, item.style);
    return std::nullopt;
}
