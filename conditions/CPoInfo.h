#pragma once
// The saturation pressure Po (mmHg) of an analysis, at an elapsed time or as one value.

#include <cstdint>

class CPoInfo {
public:
    // `elapsed`: milliseconds since the start of the analysis (a point's minutes times 60000).
    virtual double GetPoAt(const std::uint32_t& elapsed) const = 0;
    virtual double GetPo() const = 0;
    virtual ~CPoInfo() = default;
};
