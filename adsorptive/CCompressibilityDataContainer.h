#pragma once
// The tabulated compressibility model as a record nests it: the table and a 16-bit flag that
// the adsorptive summary shows as yes/no. Stream form: version byte 1, the table's own stream
// form, then the flag as a little-endian int16.

#include "adsorptive/CGasCompressibilityTable.h"
#include "foundation/CDataContainer.h"

#include <cstdint>
#include <iosfwd>

class CCompressibilityDataContainer : public CDataContainer {
public:
    CCompressibilityDataContainer() = default;
    CCompressibilityDataContainer(const CCompressibilityDataContainer& other) = default;
    CCompressibilityDataContainer& operator=(const CCompressibilityDataContainer& other) = default;
    ~CCompressibilityDataContainer() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    // A refused version resets as a damaged body does.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CGasCompressibilityTable& GetTable() { return m_table; }
    const CGasCompressibilityTable& GetTable() const { return m_table; }
    const std::int16_t& GetFlag() const { return m_flag; }
    void SetFlag(std::int16_t flag) { m_flag = flag; }

private:
    CGasCompressibilityTable m_table;
    std::int16_t m_flag = 0;
};

// Registers the member tables of the container and of its table with the type registry;
// start-up calls it.
void RegisterCompressibilityDescriptors();
