// The editor's focus: the first and last fields the focus goes to, and giving it to them.
#include "editor/fields/CVHEditorBase.h"

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/views/CVHTabField.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

// The field recorded as focused wins over a search, so coming back to the editor returns to the
// same place. A field found by the search is recorded before it gets the focus; if none is found,
// nothing happens.
void CVHEditorBase::FocusFirstField() {
    if (m_Fields.empty()) return;
    if (!m_pFocusedField) m_pFocusedField = GetFirstFocusField();
    if (m_pFocusedField) m_pFocusedField->SetFocus();
}

// Unlike FocusFirstField, this gives the focus to the editor's window when no field can take it.
// An editor without fields does neither.
void CVHEditorBase::SetInitialFocus() {
    if (m_Fields.empty()) return;
    if (!m_pFocusedField) m_pFocusedField = GetFirstFocusField();
    if (m_pFocusedField && !m_pFocusedField->HasFocus()) m_pFocusedField->SetFocus();
    else if (ui::Window* w = GetWindow(); w && !m_pFocusedField) w->SetFocus();
}

namespace {

bool IsFocusSearchTabButton(const CVHField* f) {
    return f->GetControlId() == CVHEditorBase::kFirstTabButton || f->GetControlId() == CVHEditorBase::kLastTabButton;
}

} // namespace

// With the first tab button in front, the window's tab order decides; otherwise, or if that stop
// belongs to no field, list order does. A list of one or two fields answers null.
CVHField* CVHEditorBase::FindFirstFocusField() {
    if (m_Fields.size() <= 2) return nullptr;
    ui::Window* window = GetWindow();
    if (window && m_Fields.back() && m_Fields.front()->GetControlId() == kFirstTabButton && m_Fields.front()->GetWnd()) {
        ui::HWND next = ui::GetNextDlgTabItem(*window, m_Fields.front()->GetWnd()->GetHandle(), false);
        // One text edit field right after the button is passed over for the next stop; a second
        // one in a row is taken.
        if (dynamic_cast<CVHTextEditField*>(ui::FromHandle(next)))
            next = ui::GetNextDlgTabItem(*window, next, false);
        for (size_t i = 1; i < m_Fields.size() && next; ++i)
            if (ui::Window* w = m_Fields[i]->GetWnd(); w && w->GetHandle() == next) return m_Fields[i].get();
    }
    for (auto& f : m_Fields)
        if (!IsFocusSearchTabButton(f.get()) && f->IsActive()) return f.get();
    return nullptr;
}

CVHField* CVHEditorBase::FindLastFocusField() {
    if (m_Fields.empty()) return nullptr;
    ui::Window* window = GetWindow();
    const size_t n = m_Fields.size();
    // With n at least 3, index n - 2 is never the first entry: for n = 3 it is the middle field.
    if (window && n >= 3 && m_Fields.back()->GetControlId() == kLastTabButton && m_Fields[n - 2] &&
        m_Fields.back()->GetWnd()) {
        ui::HWND previous = ui::GetNextDlgTabItem(*window, m_Fields.back()->GetWnd()->GetHandle(), true);
        // A tab strip before the button is no place for the focus: the stop before the
        // second-to-last field's window instead.
        if (dynamic_cast<CVHTabField*>(ui::FromHandle(previous)) && m_Fields[n - 2]->GetWnd())
            previous = ui::GetNextDlgTabItem(*window, m_Fields[n - 2]->GetWnd()->GetHandle(), true);
        for (size_t i = n; i-- > 0 && previous;)
            if (ui::Window* w = m_Fields[i]->GetWnd(); w && w->GetHandle() == previous) return m_Fields[i].get();
    }
    for (size_t i = n; i-- > 0;)
        if (!IsFocusSearchTabButton(m_Fields[i].get()) && m_Fields[i]->IsActive()) return m_Fields[i].get();
    return nullptr;
}

// A field set by the caller counts only while it is visible and enabled. The pointer is kept
// meanwhile, so it applies again later.
CVHField* CVHEditorBase::GetFirstFocusField() {
    if (m_pFirstFocusField && m_pFirstFocusField->IsActive()) return m_pFirstFocusField;
    return FindFirstFocusField();
}

CVHField* CVHEditorBase::GetLastFocusField() {
    if (m_pLastFocusField && m_pLastFocusField->IsActive()) return m_pLastFocusField;
    return FindLastFocusField();
}
