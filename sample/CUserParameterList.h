#pragma once
// The fixed list of a sample's three user parameters. Its stored form is the record table's;
// whatever count a record states, the list keeps three parameters and reads three.

#include "foundation/TDynamicTableDC.h"
#include "sample/CUserParameter.h"

#include <cstdint>
#include <iosfwd>

class CUserParameterList : public TDynamicTableDC<CUserParameter, 3, 0> {
public:
    static constexpr std::uint16_t kCount = 3;

    CUserParameterList() { CUserParameterList::Reset(); }

    // Every parameter takes the defaults, then parameter i is named "<default name> i" (from 1).
    void Reset() override;
    // Only a count of three resizes (to exactly three); any other leaves the list as it is.
    std::uint16_t SetSize(std::uint16_t n) override;
    bool ReadBody(std::istream& in) override;
};
