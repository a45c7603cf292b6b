/*
 * Holds the controls of one set by value, one vector per kind, and drives them by name. AddControl
 * fills the vectors and hands out dialog ids; Attach, RefreshDisplay and GetUsedControlIds then
 * walk m_ControlOrder and look up each name with FindControl, so a control missing from that order
 * gets no fields, texts or reported ids. Controls point back to the set that holds them to reach
 * its editor, which is why copying has to redirect those pointers.
 */
#include "udr/CUDRControlSet.h"

#include "editor/fields/CVHEditorBase.h"

namespace {

// The result points into the vector itself, so it holds only until that vector grows or is
// assigned.
template <class T>
CUDRControl* FindIn(std::vector<T>& controls, const CStr& name) {
    for (T& control : controls)
        if (control.GetName() == name) return &control;
    return nullptr;
}

template <class T>
void Repoint(std::vector<T>& controls, CUDRControlSet* set) {
    for (T& control : controls) control.SetControlSet(set);
}

} // namespace

CUDRControlSet::CUDRControlSet(const CUDRControlSet& other)
    : m_nNextButtonId(0), m_nNextEditId(0), m_nNextNumericLabelId(0), m_nNextStaticId(0), m_nNextDFTId(0),
      m_nNextCheckBoxId(0), m_nNextListBoxId(0), m_ControlOrder(other.m_ControlOrder), m_SetId(other.m_SetId) {
    CopyControls(other);
}

CUDRControlSet& CUDRControlSet::operator=(const CUDRControlSet& other) {
    // Without this check, assigning a set to itself would go on to drop its editor and owner.
    if (this == &other) return *this;
    CopyControls(other);
    m_ControlOrder = other.m_ControlOrder;
    m_SetId = other.m_SetId;
    // Attach refuses a second editor, so the old one must go before the set can be bound
    // elsewhere.
    m_pEditor = nullptr;
    m_pOwner = nullptr;
    return *this;
}

// Copied controls belong to the set that holds them: a control left pointing at the set it was
// copied from (a temporary kept while a dialog runs) would outlive it.
void CUDRControlSet::CopyControls(const CUDRControlSet& other) {
    m_Samples = other.m_Samples;
    m_Texts = other.m_Texts;
    m_Numerics = other.m_Numerics;
    m_Statics = other.m_Statics;
    m_FileSelects = other.m_FileSelects;
    m_GraphBars = other.m_GraphBars;
    m_SubDialogs = other.m_SubDialogs;
    m_CheckBoxes = other.m_CheckBoxes;
    m_ListBoxes = other.m_ListBoxes;
    m_DFTModels = other.m_DFTModels;
    // Only the back pointer changes: a copied subdialog still names the same m_pNestedSet as its
    // source.
    Repoint(m_Samples, this);
    Repoint(m_Texts, this);
    Repoint(m_Numerics, this);
    Repoint(m_Statics, this);
    Repoint(m_FileSelects, this);
    Repoint(m_GraphBars, this);
    Repoint(m_SubDialogs, this);
    Repoint(m_CheckBoxes, this);
    Repoint(m_ListBoxes, this);
    Repoint(m_DFTModels, this);
}

// AddControl refuses a name already held, so the order of the kinds decides only when a vector was
// filled another way.
CUDRControl* CUDRControlSet::FindControl(const CStr& name) {
    if (CUDRControl* c = FindIn(m_GraphBars, name)) return c;
    if (CUDRControl* c = FindIn(m_Statics, name)) return c;
    if (CUDRControl* c = FindIn(m_FileSelects, name)) return c;
    if (CUDRControl* c = FindIn(m_Samples, name)) return c;
    if (CUDRControl* c = FindIn(m_Numerics, name)) return c;
    if (CUDRControl* c = FindIn(m_SubDialogs, name)) return c;
    if (CUDRControl* c = FindIn(m_CheckBoxes, name)) return c;
    if (CUDRControl* c = FindIn(m_ListBoxes, name)) return c;
    if (CUDRControl* c = FindIn(m_Texts, name)) return c;
    return FindIn(m_DFTModels, name);
}

void CUDRControlSet::Attach(CVHEditorBase* editor, IUDRControlOwner* owner) {
    // A different editor ends the call before the owner is replaced or a field is made. A null
    // editor keeps the present binding.
    if (editor) {
        if (!m_pEditor) m_pEditor = editor;
        else if (m_pEditor != editor) return;
    }
    if (owner) m_pOwner = owner;
    // The loop runs over a copy of the order, so a change to m_ControlOrder during CreateFields
    // cannot upset it. A name without a control is skipped.
    for (const CStr& name : std::vector<CStr>(m_ControlOrder))
        if (CUDRControl* control = FindControl(name)) control->CreateFields();
}

CUDRControl* CUDRControlSet::AddControl(EUDRControlType type, const CStr& name, const CStr& subtype, bool ordered) {
    // Checked before the switch, so a refused control uses up no id.
    if (type == UDR_CONTROL_UNKNOWN || FindControl(name)) return nullptr;
    CUDRControl* added = nullptr;
    switch (type) {
    case UDR_CONTROL_TEXT:
        added = &m_Texts.emplace_back(name, m_nNextEditId++, this);
        break;
    case UDR_CONTROL_SAMPLE: {
        const std::int32_t display = m_nNextStaticId++;
        added = &m_Samples.emplace_back(name, subtype, m_nNextButtonId++, display, this);
        break;
    }
    case UDR_CONTROL_FILE_SELECT: {
        const std::int32_t display = m_nNextStaticId++;
        added = &m_FileSelects.emplace_back(name, m_nNextButtonId++, display, this);
        break;
    }
    case UDR_CONTROL_XBAR:
        added = &m_GraphBars.emplace_back(name, this);
        break;
    case UDR_CONTROL_NUMERIC: {
        // Numerics share the edit pool with texts: in a fresh set, a text and then a numeric take
        // edits 2550 and 2551, and the numeric's label takes 2555.
        const std::int32_t label = m_nNextNumericLabelId++;
        added = &m_Numerics.emplace_back(name, m_nNextEditId++, label, this);
        break;
    }
    case UDR_CONTROL_STATIC:
        added = &m_Statics.emplace_back(name, m_nNextStaticId++, this);
        break;
    case UDR_CONTROL_SUBDIALOG:
        added = &m_SubDialogs.emplace_back(name, m_nNextButtonId++, this);
        break;
    case UDR_CONTROL_CHECKBOX:
        added = &m_CheckBoxes.emplace_back(name, m_nNextCheckBoxId++, this);
        break;
    case UDR_CONTROL_LISTBOX: {
        const std::int32_t label = m_nNextStaticId++;
        added = &m_ListBoxes.emplace_back(name, m_nNextListBoxId++, label, this);
        break;
    }
    case UDR_CONTROL_DFT_MODEL: {
        // Takes two ids from the DFT pool and one static id between them: the first model of a
        // fresh set gets {0, 2586, 2575, 2587}, the second {0, 2588, 2576, 2589}.
        const std::int32_t first = m_nNextDFTId++;
        const std::int32_t display = m_nNextStaticId++;
        const std::int32_t ids[4] = {0, first, display, m_nNextDFTId++};
        added = &m_DFTModels.emplace_back(name, ids, this);
        break;
    }
    case UDR_CONTROL_UNKNOWN:
        return nullptr;
    }
    if (ordered) m_ControlOrder.push_back(name);
    return added;
}

void CUDRControlSet::NotifyChanged() {
    // Detach clears only the editor, so a detached set still asks its owner to recalculate.
    if (m_pEditor) m_pEditor->SetModified(true);
    if (m_pOwner) m_pOwner->Recalculate();
}

void CUDRControlSet::RefreshDisplay(CVHEditorBase* editor) {
    for (const CStr& name : m_ControlOrder)
        if (CUDRControl* control = FindControl(name)) control->RefreshDisplay(editor);
}

std::vector<std::int32_t> CUDRControlSet::GetUsedControlIds() {
    std::vector<std::int32_t> ids;
    for (const CStr& name : m_ControlOrder) {
        CUDRControl* control = FindControl(name);
        if (!control) continue;
        switch (control->GetControlType()) {
        // This continue goes to the next name and so passes over the push after the switch; the
        // break cases reach it.
        case UDR_CONTROL_XBAR: continue;  // no window of its own
        case UDR_CONTROL_NUMERIC: ids.push_back(static_cast<CUDRNumericField*>(control)->m_nLabelDisplayId); break;
        case UDR_CONTROL_FILE_SELECT: ids.push_back(static_cast<CUDRFileSelect*>(control)->m_nPathDisplayId); break;
        case UDR_CONTROL_SAMPLE: ids.push_back(static_cast<CUDRSample*>(control)->m_nDescriptionDisplayId); break;
        case UDR_CONTROL_LISTBOX: ids.push_back(static_cast<CUDRListBox*>(control)->m_nLabelDisplayId); break;
        case UDR_CONTROL_DFT_MODEL:
            for (std::int32_t id : static_cast<CUDRDFTModel*>(control)->m_ModelIds)
                if (id != 0) ids.push_back(id);
            break;
        default: break;
        }
        // Comes after the label or display id: a lone list box in a fresh set gives 2575, then
        // 2585.
        ids.push_back(control->GetControlId());
    }
    return ids;
}
