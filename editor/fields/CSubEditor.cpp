/*
 * Groups fields that belong to an editor further up. Additions travel up the chain of parents, and
 * a sub-editor on the way also notes the field in its own list, so an outer group's operations
 * reach the fields of the groups inside it. The lists hold plain pointers and delete nothing.
 */
#include "editor/fields/CSubEditor.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHField.h"

#include <algorithm>

namespace {

// The editor at the top of a chain of sub-editors.
CVHEditorBase* RootEditor(CVHFieldContainerBase* container) {
    // Steps from group to parent; a container that is neither an editor nor a sub-editor ends the
    // walk with null.
    while (container) {
        if (auto* editor = dynamic_cast<CVHEditorBase*>(container)) return editor;
        auto* sub = dynamic_cast<CSubEditor*>(container);
        container = sub ? sub->GetParent() : nullptr;
    }
    return nullptr;
}

} // namespace

CSubEditor::CSubEditor(CVHFieldContainerBase* parent) : m_pParent(parent) {
    if (CVHEditorBase* editor = RootEditor(parent)) editor->RegisterSubEditor(this);
}

CSubEditor::~CSubEditor() {
    // The chain is walked again here, so the parents must still be alive. An editor that reports
    // its own destruction is not asked to remove the group.
    CVHEditorBase* editor = RootEditor(m_pParent);
    if (editor && !editor->IsDestroying()) editor->RemoveSubEditor(this);
}

CVHEditorBase* CSubEditor::GetOwningEditor() const { return RootEditor(m_pParent); }

void CSubEditor::AddFileStateLockedField(CVHField* field, std::uint32_t stateMask) {
    if (m_pParent) m_pParent->AddFileStateLockedField(field, stateMask);
}

CVHField* CSubEditor::FindField(bool byId, std::uintptr_t key) {
    for (CVHField* f : m_Fields) {
        // `key` is a control id or the address of the bound data; the first match in this group
        // wins.
        if (byId ? f->GetControlId() == static_cast<int>(key) : reinterpret_cast<std::uintptr_t>(f->GetBoundData()) == key)
            return f;
    }
    return nullptr;
}

CVHField* CSubEditor::FindFieldById(int controlId) { return FindField(true, static_cast<std::uintptr_t>(controlId)); }

void CSubEditor::AddSubEditor(CSubEditor* subEditor) {
    if (m_pParent) m_pParent->AddSubEditor(subEditor);
}

CVHField* CSubEditor::AddField(CVHField* field) {
    if (!field) return nullptr;
    if (!m_pParent) {
        delete field;
        return nullptr;
    }
    CVHField* registered = m_pParent->AddField(field);
    // The parent's answer is kept rather than `field`, and a field already listed is not added
    // twice.
    if (registered && std::find(m_Fields.begin(), m_Fields.end(), registered) == m_Fields.end())
        m_Fields.push_back(registered);
    return registered;
}

void CSubEditor::EnableAllFields() {
    for (CVHField* f : m_Fields) f->Enable(true);
}

void CSubEditor::DisableAllFields() {
    for (CVHField* f : m_Fields) f->Disable();
}

void CSubEditor::HideAllFields() {
    for (CVHField* f : m_Fields) f->Hide();
}

bool CSubEditor::HasPendingChanges() const {
    return std::any_of(m_Fields.begin(), m_Fields.end(), [](CVHField* f) { return f->IsChangePending(); });
}

bool CSubEditor::HasErrors() const {
    return std::any_of(m_Fields.begin(), m_Fields.end(), [](CVHField* f) { return f->HasError(); });
}
