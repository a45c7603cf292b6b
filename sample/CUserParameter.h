#pragma once
// One of a sample's user parameters: a named number that can be marked as not in use.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>

class CUserParameter : public CDataContainer {
public:
    // The narrow name field of version-1 records.
    static constexpr int kVersion1NameBytes = 16;

    CUserParameter();
    CUserParameter(const CUserParameter&) = default;
    CUserParameter& operator=(const CUserParameter&) = default;

    void CopyFrom(const CUserParameter& other) { *this = other; }

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    // A refused version or a failed body leaves the defaults, not what came before.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr name;
    double value = 0.0;
    // Nonzero: the parameter is not in use.
    std::int16_t notUsed = 1;
};

// Registers the member table of CUserParameter; start-up calls it once.
void RegisterUserParameterDescriptors();
