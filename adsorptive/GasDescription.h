#pragma once
// A compact copy of one gas's properties for embedding in other records: it owns a whole
// adsorptive record but stores only some members, behind a tag byte 0xE0 and a version (7 is
// written). A stream without the tag is the oldest form: a 41-byte name and a 4-byte short name.

#include "adsorptive/SAdsorptiveData.h"
#include "foundation/CBaseDataContainer.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

class GasDescription : public CBaseDataContainer {
public:
    static constexpr std::uint8_t kTag = 0xE0;
    static constexpr std::uint8_t kVersion = 7;

    // The record as a new record stands (no reset), with these names.
    GasDescription(const CStr& name, const CStr& shortName);
    // The record reset, with the names of the program-wide default description.
    GasDescription();
    GasDescription(const GasDescription& other);
    GasDescription& operator=(const GasDescription& other);
    ~GasDescription() override;

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;
    virtual TFormattedNumeric<double> GetActiveGasConcentration() const { return m_data->ActiveGasConcentration; }

    const CStr& GetShortName() const { return m_data->SecondName; }
    SAdsorptiveData& GetData() { return *m_data; }
    const SAdsorptiveData& GetData() const { return *m_data; }

    // Made on first use, safely also when first used from two threads at once.
    static const GasDescription& Default();

private:
    std::unique_ptr<SAdsorptiveData> m_data;
};
