#pragma once
// One kernel read from a model file. The file (little-endian): a version byte, the model header
// (CDFTModelSpecBase), the filled-pore threshold rhoMin (double), the pressures and the grid
// (each a 32-bit count and doubles) and the kernel (32-bit rows, 32-bit columns, row by row).
// Trailing bytes are ignored; no version is refused.

#include "reporttypes/dft/models/CDFTModelBase.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class CDFTModel : public CDFTModelBase {
public:
    enum EStatus : std::int32_t {
        eUsable = 0,
        eBadFile = 1,     // missing, unreadable or truncated, sizes that disagree, or a value
                          // that is not a number
        eNoMatch = 2,     // the isotherm does not fit the kernel
    };

    // Reads the model file; the status tells how it went.
    explicit CDFTModel(const CStr& modelFile);
    // The same from the bytes of a model file.
    explicit CDFTModel(std::istream& in);

    bool IsDual() const override { return false; }
    std::int32_t GetCategory() const override { return m_header.m_category; }
    std::int32_t GetGeometry(std::uint32_t column) const override;
    bool IsValid() const override { return m_status == eUsable; }

    // Matches the kernel to a measured isotherm (pressures ascending, amounts alike): the
    // amounts at the kernel pressures inside the measured range, the row and column ranges and
    // masks. Answers the status: 0 when the kernel can be fitted, 2 when it cannot (also for a
    // measured value that is not a number); a model that was not read keeps its status 1 and
    // is not matched.
    std::int32_t MatchIsotherm(const std::vector<double>& pressures, const std::vector<double>& amounts);

    std::int32_t GetStatus() const { return m_status; }
    double GetRhoMin() const { return m_rhoMin; }
    const CDFTModelSpecBase& GetHeader() const { return m_header; }

private:
    void Read(std::istream& in);
    bool AllFinite() const;

    std::int32_t m_status = eUsable;
    double m_rhoMin = 0.0;
    CDFTModelSpecBase m_header;
};
