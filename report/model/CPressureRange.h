#pragma once
// Which pressures of an isotherm a report works on: two limits and whether they are relative
// pressures or absolute ones (mmHg). The limits are not ordered: either may be the larger.

#include "foundation/CDataContainer.h"

#include <cstdint>
#include <iosfwd>

class CPressureRange : public CDataContainer {
public:
    static constexpr std::uint8_t kVersion = 2;

    // 0 to 1, relative.
    CPressureRange() = default;
    // Stored as given, no check.
    CPressureRange(double lower, double upper, std::int16_t mode) : lowerLimit(lower), upperLimit(upper), mode(mode) {}

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // A refused (newer) version or a short record leaves the defaults.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    // Always the current body: lower, upper (8-byte doubles), mode (16 bits).
    bool WriteBody(std::ostream& out) const override;

    virtual void SetMode(std::int16_t value) { mode = value; }
    virtual void Set(double lower, double upper, std::int16_t value);

    double GetLowerLimit() const { return lowerLimit; }
    double GetUpperLimit() const { return upperLimit; }
    void SetLowerLimit(double value) { lowerLimit = value; }
    void SetUpperLimit(double value) { upperLimit = value; }
    std::int16_t GetMode() const { return mode; }
    bool IsAbsolute() const { return mode == 0; }
    // Between the limits, both included, in either order.
    bool Contains(double x) const;
    void CopyFrom(const CPressureRange& other);

    double lowerLimit = 0.0;
    double upperLimit = 1.0;
    std::int16_t mode = 1;  // 0 absolute (mmHg), anything else relative
};

// The range's member table (the two limits and the mode); start-up calls it once.
void RegisterPressureRangeDescriptors();
