#pragma once
// The degassing unit's nine valves (indices 0 to 8, named "1" to "9"), no extra item, and the
// valve record (type 6): the valves to put in state 0 and in state 1, each list ended by 0xFF.

#include "schedule/steps/NScrSetValvesConfig.h"

class CScrDVLSetValvesConfig : public NScrSetValves::CConfig {
public:
    CScrDVLSetValvesConfig();

    CStr GetTypeName() const override;
    std::uint16_t GetTypeCode() const override { return 7; }
    const NScrSetValves::SLayout& GetLayout() const override { return m_layout; }
    CStr GetValveName(std::int32_t valveIndex) const override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadStates(std::istream& in, std::uint8_t version, NScrSetValves::SScrState& states) const override;
    bool WriteStates(std::ostream& out, const NScrSetValves::SScrState& states) const override;
    void EmitStates(CScrScriptDVL& buffer, const std::vector<std::int32_t>& valveIndices,
                    const std::vector<NScrSetValves::EValveState>& states,
                    NScrSetValves::EValveState extra) const override;

private:
    NScrSetValves::SLayout m_layout;
};
