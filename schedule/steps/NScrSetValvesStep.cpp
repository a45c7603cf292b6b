/*
 * Implements a set-valves step that leaves names, layout, body format and records to its
 * configuration and keeps just the states. The constructor sizes the valve vector from the layout,
 * so state i belongs to layout valve i, and the editor, the details text and the emitted records
 * rely on that order.
 */
#include "schedule/steps/NScrSetValvesStep.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/NScrSetValvesEditor.h"

namespace NScrSetValves {

CStep::CStep(std::shared_ptr<const CConfig> config) : m_config(std::move(config)) {
    m_state.valves.resize(m_config->GetLayout().valves.size());
    Reset();
}

void CStep::Reset() {
    std::fill(m_state.valves.begin(), m_state.valves.end(), VS_NoChange);
    // A layout without radio buttons for the extra item makes it VS_Absent, which keeps it out of
    // the editor and its set-all buttons.
    m_state.extra = m_config->GetLayout().extraFirst == -1 ? VS_Absent : VS_NoChange;
}

bool CStep::ReadBody(std::istream& in) { return m_config->ReadStates(in, GetStoredVersion(), m_state); }
bool CStep::WriteBody(std::ostream& out) const { return m_config->WriteStates(out, m_state); }

// The copy has its own states but shares the configuration.
std::unique_ptr<CScrAnlStep> CStep::Clone() const { return std::make_unique<CStep>(*this); }

bool CStep::EditAt(ui::Window* parent, bool editable, SScrDataSetList&, bool, const std::unique_ptr<CScrAnlStep>* steps,
                   std::uint16_t position) {
    // The nearest earlier step of this type gives the state the copy button copies.
    std::optional<SScrState> previous;
    // From position 3 this looks at 2, 1 and 0 and stops at the first step with the same type
    // code. Without a step list it does not run, and the copy button stays disabled.
    for (int i = static_cast<int>(position) - 1; steps && i >= 0; --i) {
        const CScrAnlStep* step = steps[i].get();
        if (!step || step->GetTypeCode() != m_config->GetTypeCode()) continue;
        if (const auto* valves = dynamic_cast<const CStep*>(step)) previous = valves->GetState();
        break;
    }
    CEditor editor(*m_config, m_state, std::move(previous), parent, editable);
    return editor.RunModal();
}

CStr CStep::GetDetails() const {
    CStr text(res::IDS_VALVES_TYPE);
    text.AppendChar(u' ');
    // VS_NoChange and VS_Absent add no text, so a step that changes nothing shows just its type
    // name.
    auto append = [&text](EValveState state, const CStr& name) {
        if (state == VS_State0) text.Append(FormatText(res::IDS_VALVES_STATE0, {name}));
        else if (state == VS_State1) text.Append(FormatText(res::IDS_VALVES_STATE1, {name}));
    };
    const auto& valves = m_config->GetLayout().valves;
    for (std::size_t i = 0; i < valves.size() && i < m_state.valves.size(); ++i)
        append(m_state.valves[i], m_config->GetValveName(valves[i].index));
    append(m_state.extra, m_config->GetExtraName());
    return text;
}

void CStep::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) {
    // Indices and states go out as parallel vectors: entry i of both means the same valve.
    std::vector<std::int32_t> indices;
    for (const auto& valve : m_config->GetLayout().valves) indices.push_back(valve.index);
    m_config->EmitStates(buffer, indices, m_state.valves, m_state.extra);
}

} // namespace NScrSetValves
