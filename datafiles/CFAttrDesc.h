#pragma once
// One file attribute: a 16-bit id and its text (numbers are texts too).

#include "foundation/CBaseDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>

class CFAttrDesc : public CBaseDataContainer {
public:
    static constexpr std::int16_t kDefaultId = 0x7FFF;

    CFAttrDesc() = default;
    CFAttrDesc(std::int16_t id, CStr name) : id(id), name(std::move(name)) {}

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    std::int16_t id = kDefaultId;
    CStr name;
};
