#pragma once
// The adsorptive-parameter block of the pore-size and Dubinin report kinds: eight entries, each
// an adsorptive's name with the value the report uses and a second value old records filled.
// A kind looks the data set's adsorptive up by name; an unknown name gives the empty entry.

#include "foundation/CBaseDataContainer.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <array>
#include <cstddef>

class AdsData : public CBaseDataContainer {
public:
    AdsData() = default;
    AdsData(const CStr& name, double value, double value2) : m_Name(name), m_Value{value, value2} {}

    void Reset() override;
    // A tag byte, the name in its tagged text form, then the two values; an older form holds
    // the name in 8 narrow bytes instead.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;
    bool IsEmpty() const { return m_Name.IsEmpty() && m_Value[0] == 0.0 && m_Value[1] == 0.0; }
    // The shared answer for names that are not found: empty name, 0, 0.
    static const AdsData& Empty();

    CStr m_Name;
    std::array<double, 2> m_Value{};
};

class AdsParameters : public CDataContainer {
public:
    static constexpr std::size_t kEntryCount = 8;
    static constexpr std::size_t kNotFound = 9;

    AdsParameters() { Reset(); }
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Names compare without regard to case.
    const AdsData& FindByName(const CStr& name) const;
    std::size_t IndexOfName(const CStr& name) const;

    std::array<AdsData, kEntryCount> m_Entries;
};

// The member tables of the two records (the block's eight entries numbered from 1, each its
// name and first value); a second call keeps the first registration.
void AdsDataDescriptors();
void AdsParametersDescriptors();
