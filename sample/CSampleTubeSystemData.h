#pragma once
// The system volumes a type-0 tube's free space is computed from: a base volume and four
// tables indexed by stem size.

#include "foundation/CDataContainer.h"
#include "sample/DSampleTubeVolume.h"

#include <array>
#include <cstdint>
#include <iosfwd>

class CSampleTubeSystemData : public CDataContainer {
public:
    static constexpr std::size_t kStemSizes = 3;
    using Table = std::array<DSampleTubeVolume, kStemSizes>;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    // Version 1 lacks the second-volume table, which then reads 0.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    DSampleTubeVolume m_baseVolume;
    Table m_firstVolume;
    Table m_secondVolume;
    Table m_firstAddition;
    Table m_secondAddition;
};
