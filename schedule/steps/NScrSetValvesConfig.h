#pragma once
// The generic set-valves step knows no unit: a configuration describes the valves, the editor's
// controls and the record format of one unit type.

#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class CScrScriptDVL;

namespace NScrSetValves {

// 0 and 1 are the two states a step sets; any other stored value leaves the valve alone.
enum EValveState : std::uint16_t {
    VS_State0 = 0,
    VS_State1 = 1,
    VS_NoChange = 2,
    VS_Absent = 3,  // the extra item is not there
};

struct SScrState {
    std::vector<EValveState> valves;  // in configuration order
    EValveState extra = VS_Absent;

    bool operator==(const SScrState&) const = default;
};

struct SLayout {
    struct SValve {
        std::int32_t index;
        std::int32_t first;   // radio button of state 0
        std::int32_t middle;  // state 1
        std::int32_t last;    // state 2
    };
    std::vector<SValve> valves;
    std::int32_t extraFirst = -1;
    std::int32_t extraMiddle = -1;
    std::int32_t extraLast = -1;
    std::int32_t dialogId = 0;
    std::int32_t setAll1 = -1;
    std::int32_t setAll2 = -1;
    std::int32_t copyPrevious = -1;
    std::int32_t setAll0 = -1;
};

class CConfig {
public:
    virtual ~CConfig();
    virtual CStr GetTypeName() const;
    virtual CStr GetExtraName() const;
    virtual std::uint16_t GetTypeCode() const = 0;
    virtual const SLayout& GetLayout() const = 0;
    virtual CStr GetValveName(std::int32_t valveIndex) const = 0;
    // The format version of the step body, which is also the step's record version.
    virtual std::uint8_t GetVersion() const = 0;
    virtual bool ReadStates(std::istream& in, std::uint8_t version, SScrState& states) const = 0;
    virtual bool WriteStates(std::ostream& out, const SScrState& states) const = 0;
    virtual void EmitStates(CScrScriptDVL& buffer, const std::vector<std::int32_t>& valveIndices,
                            const std::vector<EValveState>& states, EValveState extra) const = 0;
};

} // namespace NScrSetValves
