/*
 * Builds a valve form from a configuration's layout and edits a working copy of the state. The
 * radio fields and the set-all and copy-previous buttons change the copy, and the OK handler moves
 * it into the caller's state, so cancelling leaves the step as it was.
 */
#include "schedule/steps/NScrSetValvesEditor.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHRadioField.h"

namespace NScrSetValves {

CEditor::CEditor(const CConfig& config, SScrState& state, std::optional<SScrState> previous, ui::Window* parent,
                 bool editable)
    : CVHFormDialog(parent, config.GetLayout().dialogId), m_config(config), m_state(state), m_copy(state),
      m_previous(std::move(previous)), m_bEditable(editable) {
    const SLayout& layout = config.GetLayout();
    // The copy's vector is never resized from here on: the fields hold its elements' addresses.
    m_copy.valves.resize(layout.valves.size(), VS_NoChange);
    for (std::size_t i = 0; i < layout.valves.size(); ++i)
        AddTypedField(new CVHRadioField(layout.valves[i].first, layout.valves[i].last, &m_copy.valves[i]));
    // The extra item gets its group when both the step has one and the layout gives it buttons.
    if (m_copy.extra != VS_Absent && layout.extraFirst != -1)
        AddTypedField(new CVHRadioField(layout.extraFirst, layout.extraLast, &m_copy.extra));
    for (std::int32_t id : {layout.setAll0, layout.setAll1, layout.setAll2, layout.copyPrevious}) {
        if (id == -1) continue;
        CVHButtonField* button = AddButtonField(id);
        if (!button) continue;
        // First and last id are the same, so the subscription covers this one button, and OnButton
        // tells the buttons apart by event id.
        button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                             static_cast<std::uint32_t>(id), &CEditor::OnButton);
        if (id == layout.copyPrevious && !m_previous) button->Disable();
    }
    SetOnInit([this] {
        if (!m_bEditable && m_pOkField) m_pOkField->Enable(false);
    });
    SetOnOk([this] {
        m_state.valves = m_copy.valves;
        m_state.extra = m_copy.extra;
    });
}

// A disabled OK can still be reached by Enter: a view-only editor never ends with OK.
bool CEditor::CanOk() { return m_bEditable; }

// An absent extra item stays VS_Absent; giving it a state would make the step report and emit an
// item it does not have.
void CEditor::SetAll(EValveState state) {
    for (EValveState& v : m_copy.valves) v = state;
    if (m_copy.extra != VS_Absent) m_copy.extra = state;
}

int CEditor::OnButton(zEvent* event) {
    const SLayout& layout = m_config.GetLayout();
    const auto id = static_cast<std::int32_t>(event->id);
    if (id == layout.setAll0) SetAll(VS_State0);
    else if (id == layout.setAll1) SetAll(VS_State1);
    else if (id == layout.setAll2) SetAll(VS_NoChange);
    else if (id == layout.copyPrevious && m_previous) {
        // Element by element: the fields are bound to the copy's elements.
        for (std::size_t i = 0; i < m_copy.valves.size() && i < m_previous->valves.size(); ++i)
            m_copy.valves[i] = m_previous->valves[i];
        m_copy.extra = m_previous->extra;
    } else {
        // Returns 0 for an id it does not handle, and also for copy-previous without a previous
        // step.
        return 0;
    }
    // The handlers above changed the copy directly, so the fields have to load it again to show
    // the new states.
    RefreshFields();
    return 1;
}

} // namespace NScrSetValves
