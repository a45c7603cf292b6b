#pragma once
// One number per analysis gas that the gas record does not carry (the pore reports' Kelvin
// constant, the Dubinin coefficient): eight entries of an adsorptive name and two values, looked
// up by the data set's adsorptive name without regard to case.

#include "foundation/CBaseDataContainer.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <iosfwd>

class AdsData : public CBaseDataContainer {
public:
    AdsData() = default;
    AdsData(const CStr& name, double value, double value2) : m_name(name), m_value(value), m_value2(value2) {}

    // The program-wide empty entry (empty name, 0, 0): the answer for a name nobody holds.
    static const AdsData& Empty();

    void Reset() override;
    // Tag byte 0xE0, the name's tagged text, the two doubles. Without the tag byte the name is an
    // older fixed field of 8 narrow characters.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    // m_value for an even i, m_value2 for an odd one.
    double GetValue(int i) const { return i % 2 == 0 ? m_value : m_value2; }
    void Assign(const AdsData& other);
    // Names equal without regard to case and both values equal.
    bool Equals(const AdsData& other) const;
    bool IsEmpty() const { return Equals(Empty()); }

    CStr m_name;
    double m_value = 0.0;
    double m_value2 = 0.0;
};

class AdsParameters : public CDataContainer {
public:
    static constexpr int kEntryCount = 8;
    // IndexOfName's answer for a name no entry holds.
    static constexpr int kNotFound = 9;

    AdsParameters() { AdsParameters::Reset(); }

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The first entry holding the name (case ignored), else the empty entry.
    const AdsData& FindByName(const CStr& name) const;
    int IndexOfName(const CStr& name) const;
    // Overwrites the entry of that name or the first empty one; with neither nothing is stored
    // and the empty entry answers.
    const AdsData& SetEntry(const CStr& name, double value, double value2);
    const AdsData& SetByName(const CStr& name, double value, double value2) { return SetEntry(name, value, value2); }
    const AdsData& Value(int i) const;

    std::array<AdsData, kEntryCount> m_entries;
};

// The member tables of the two records (the block's eight entries numbered from 1, each its
// name and first value); a second call keeps the first registration.
void AdsDataDescriptors();
void AdsParametersDescriptors();
