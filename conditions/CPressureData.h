#pragma once
// One row of a pressure table: an analysis target (a relative pressure, or a range with its
// dose and equilibration interval) or a measured isotherm point, with the report types it is
// selected for. A fixed-size value: tables hold rows by value and copy them freely.

#include "conditions/AssignmentData.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CBaseDataContainer.h"
#include "foundation/QuantityTypes.h"

#include <array>
#include <cstdint>
#include <iosfwd>

class CReportListBase;

namespace NPressureData {

constexpr std::uint32_t kColumnCount = 11;

// The value columns: 0 absolute pressure (mmHg), 1 relative pressure (or the end of a range),
// 2 quantity dosed, 3 absolute pressure as used, 4 quantity adsorbed, 5 to 9 gas composition
// (percent), 10 goodness of the composition fit. Only 0 to 2 are stored.
struct SData {
    std::array<double, kColumnCount> Columns{};
};

} // namespace NPressureData

class CPressureData : public CBaseDataContainer, public AssignmentData {
public:
    static constexpr std::uint16_t kMaxReportIds = 31;
    static constexpr std::uint16_t kVersion = 5;

    // Columns 0 and 3 take the absolute pressure; no arguments give the empty row.
    explicit CPressureData(double absolutePressure = 0.0, double relativePressure = 0.0, double quantityAdsorbed = 0.0,
                           double quantityDosed = 0.0, std::uint16_t elapsedMinutes = 0);
    CPressureData(const CPressureData&) = default;
    CPressureData(CPressureData&&) noexcept = default;
    CPressureData& operator=(const CPressureData& other) = default;
    CPressureData& operator=(CPressureData&&) noexcept = default;
    ~CPressureData() override = default;

    // Copies everything except the two selection bytes, which keep their values.
    CPressureData& Assign(const CPressureData& other) { return *this = other; }

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;
    // The row, then one byte that replaces its legacy selection flag (old tables).
    virtual bool ReadWithTrailingFlag(std::istream& in);

    // Column n, or column 10 for any index past it.
    double& GetPointValue(std::uint32_t n);
    double GetPointValue(std::uint32_t n) const;

    bool IsAssigned(std::uint16_t n) const;
    void SetAssigned(std::uint16_t n, bool on);
    void SetAllAssigned(bool on);
    bool IsCurrentAssigned() const override { return IsAssigned(CurrentReport); }
    // On: appends an id not yet held while fewer than 31 are; off: removes it, keeping order.
    void SetReportId(std::uint16_t id, bool on);
    bool HasSelectedFlag() const { return Selected != 0; }

    // The mask from the stored ids: bit k for the report type at position k of the list.
    void RebuildMask(const CReportListBase& list);
    // The mask back into ids, for every report type of the list; other ids stay.
    void StoreMaskAsIds(const CReportListBase& list);

    std::uint16_t ElapsedMinutes = 0;
    // Beside the values (in the padding before them): the report kinds read a row's mask with
    // its pressure and quantity, and the rows are long.
    std::uint32_t AssignedMask = 0;
    NPressureData::SData Values;
    std::uint8_t Selected = 0;
    std::uint16_t ReportIdCount = 0;
    std::array<std::uint16_t, kMaxReportIds> ReportIds{};
    double StartPressure = 0.0;
    DPressureRel PressureIncrement{0.0};
    DDoseIncrement DoseIncrement{0.0};
    UIEquilibrationInterval EquilibrationInterval;

private:
    bool ReadMarkerForm(std::istream& in, std::uint16_t version);
    bool ReadVersion1Rest(std::istream& in);
    bool ReadHeaderless(std::istream& in);
    bool ReadIds(std::istream& in, std::uint16_t count);
};

