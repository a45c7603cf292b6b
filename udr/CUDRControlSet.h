#pragma once
// One set of script-declared controls: the controls by kind, their order of declaration, the
// dialog control ids they take (seven pools, never reset), and the editor and owner the set is
// bound to while it is shown.

#include "udr/CUDRControl.h"

#include <cstdint>
#include <vector>

namespace ui {
class Window;
}

// The view that shows a set's controls: the parent of nested dialogs, and the recalculation a
// changed value asks for.
class IUDRControlOwner {
public:
    virtual ~IUDRControlOwner() = default;
    virtual ui::Window* GetParentWindow() = 0;
    virtual void Recalculate() = 0;
};

class CUDRControlSet {
public:
    static constexpr std::int32_t kFirstButtonId = 2570;
    static constexpr std::int32_t kFirstEditId = 2550;
    static constexpr std::int32_t kFirstNumericLabelId = 2555;
    static constexpr std::int32_t kFirstStaticId = 2575;
    static constexpr std::int32_t kFirstDFTId = 2586;
    static constexpr std::int32_t kFirstCheckBoxId = 2580;
    static constexpr std::int32_t kFirstListBoxId = 2585;

    CUDRControlSet() = default;
    // Copies the order, the controls and the set id; the copy's pools are 0 and it is unbound.
    CUDRControlSet(const CUDRControlSet& other);
    // Copies the controls, the order and the set id, unbinds the target and keeps its pools.
    CUDRControlSet& operator=(const CUDRControlSet& other);

    // The first control with the name, searched kind by kind: graph bars, statics, file selects,
    // samples, numerics, subdialogs, check boxes, list boxes, texts, DFT models.
    CUDRControl* FindControl(const CStr& name);
    // Binds the set (the first editor wins) and creates its controls' fields in declaration order.
    void Attach(CVHEditorBase* editor, IUDRControlOwner* owner);
    void Detach() { m_pEditor = nullptr; }

    // Adds a control of the kind the word names, its ids taken from the pools; null for an unknown
    // word or a name the set already holds. Unless `ordered`, its name waits for AppendToOrder.
    CUDRControl* AddControl(EUDRControlType type, const CStr& name, const CStr& subtype = CStr(), bool ordered = true);
    void AppendToOrder(const CStr& name) { m_ControlOrder.push_back(name); }

    // Writes every ordered control's texts into its fields (labels, button texts) in `editor`.
    void RefreshDisplay(CVHEditorBase* editor);
    // The dialog control ids the ordered controls use, their labels and displays included.
    std::vector<std::int32_t> GetUsedControlIds();

    // Marks the editor modified and lets the owner recalculate, each when present.
    void NotifyChanged();

    CVHEditorBase* GetEditor() const { return m_pEditor; }
    IUDRControlOwner* GetOwner() const { return m_pOwner; }
    const std::vector<CStr>& GetControlOrder() const { return m_ControlOrder; }
    const CStr& GetSetId() const { return m_SetId; }
    void SetSetId(const CStr& id) { m_SetId = id; }

    // The id pools: the next free id of each.
    std::int32_t m_nNextButtonId = kFirstButtonId;
    std::int32_t m_nNextEditId = kFirstEditId;
    std::int32_t m_nNextNumericLabelId = kFirstNumericLabelId;
    std::int32_t m_nNextStaticId = kFirstStaticId;
    std::int32_t m_nNextDFTId = kFirstDFTId;
    std::int32_t m_nNextCheckBoxId = kFirstCheckBoxId;
    std::int32_t m_nNextListBoxId = kFirstListBoxId;

    std::vector<CUDRSample> m_Samples;
    std::vector<CUDRTextField> m_Texts;
    std::vector<CUDRNumericField> m_Numerics;
    std::vector<CUDRStaticField> m_Statics;
    std::vector<CUDRFileSelect> m_FileSelects;
    std::vector<CUDRGraphBars> m_GraphBars;
    std::vector<CUDRSubDialog> m_SubDialogs;
    std::vector<CUDRCheckBoxField> m_CheckBoxes;
    std::vector<CUDRListBox> m_ListBoxes;
    std::vector<CUDRDFTModel> m_DFTModels;

private:
    void CopyControls(const CUDRControlSet& other);

    std::vector<CStr> m_ControlOrder;
    CVHEditorBase* m_pEditor = nullptr;
    IUDRControlOwner* m_pOwner = nullptr;
    CStr m_SetId;
};
