/*
 * Describes nine valves to the shared valve step: their dialog controls, their names, their stored
 * states and their script record. The constructor fills the layout once, and GetLayout hands it
 * out. The body keeps one 16-bit state per array entry, whereas the record sorts valve indices
 * into lists by state.
 */
#include "schedule/steps/CScrDVLSetValvesConfig.h"

#include "foundation/BinaryStream.h"
#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLStep.h"

#include <map>

using namespace NScrSetValves;

namespace {

constexpr std::uint32_t kListEnd = 0xFF;
// Nine indices and the terminator fill a list exactly, so all nine valves can share one state.
constexpr std::size_t kListWords = 10;

} // namespace

CScrDVLSetValvesConfig::CScrDVLSetValvesConfig() {
    // Valve i takes three consecutive control ids from 202 + 3 * i: valve 0 has 202 to 204 and
    // valve 8 has 226 to 228, just below the button ids that follow.
    for (std::int32_t i = 0; i < 9; ++i) m_layout.valves.push_back({i, 202 + 3 * i, 203 + 3 * i, 204 + 3 * i});
    m_layout.dialogId = 5097;
    m_layout.setAll1 = 230;
    m_layout.setAll2 = 231;
    m_layout.copyPrevious = 232;
    m_layout.setAll0 = 229;
}

CStr CScrDVLSetValvesConfig::GetTypeName() const { return CStr(res::IDS_STEP_SET_VALVES); }

// The table is built on the first call and then shared. Index 0 gives "1"; an index outside 0 to 8
// gives a default CStr.
CStr CScrDVLSetValvesConfig::GetValveName(std::int32_t valveIndex) const {
    static const std::map<std::int32_t, CStr> names = [] {
        std::map<std::int32_t, CStr> map;
        for (std::int32_t i = 0; i < 9; ++i) map.emplace(i, CStr(std::u16string(1, static_cast<char16_t>(u'1' + i))));
        return map;
    }();
    const auto it = names.find(valveIndex);
    return it != names.end() ? it->second : CStr();
}

bool CScrDVLSetValvesConfig::ReadStates(std::istream& in, std::uint8_t, SScrState& states) const {
    for (auto& state : states.valves) {
        std::uint16_t value = 0;
        if (!ReadLE(in, value)) return false;
        state = static_cast<EValveState>(value);
    }
    return in.good();
}

bool CScrDVLSetValvesConfig::WriteStates(std::ostream& out, const SScrState& states) const {
    for (auto state : states.valves) WriteLE(out, static_cast<std::uint16_t>(state));
    return out.good();
}

// Indices 0, 1, 2 with states 0, 1, 0 put 0, 2, 0xFF at word 0 and 1, 0xFF at word 10.
void CScrDVLSetValvesConfig::EmitStates(CScrScriptDVL& buffer, const std::vector<std::int32_t>& valveIndices,
                                        const std::vector<EValveState>& states, EValveState) const {
    std::uint32_t words[CScrScriptDVL::kValvesSize / 4] = {};
    std::size_t used[2] = {0, 0};
    for (std::size_t i = 0; i < valveIndices.size() && i < states.size(); ++i) {
        // A valve in another state goes into neither list.
        if (states[i] != VS_State0 && states[i] != VS_State1) continue;
        const std::size_t list = states[i] == VS_State0 ? 0 : 1;
        // A list keeps its last word for the terminator, so no list runs into the next.
        if (used[list] + 1 >= kListWords) continue;
        words[list * kListWords + used[list]++] = static_cast<std::uint32_t>(valveIndices[i]);
    }
    words[used[0]] = kListEnd;
    words[kListWords + used[1]] = kListEnd;
    // Nothing is put in the third list, so its terminator is its first word.
    words[2 * kListWords] = kListEnd;
    TRecordPayload<CScrScriptDVL::kValvesSize> payload;
    for (auto word : words) payload.U32(word);
    buffer.WriteValves(payload.data());
}
