// The measured points of older instruments' records into the gas-collection pressure table.

#include "conditions/CGasCollPressTable.h"

#include "conditions/IGasCollOwner.h"
#include "sample/CompanionImport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// These rooms match the offsets below: 1000 four-byte pressures from 8604 end at 12604, where the
// quantities start, and those end at 16604, where the minutes start. Likewise 200 quantities from
// 1750 end at 2550.
constexpr std::uint16_t kFillGasDataRoom = 1000;
constexpr std::uint16_t kFillLayoutRoom = 200;
constexpr std::uint8_t kFillRelativeKind = 4;

// Where one record kind keeps its points (offsets from the record's start).
struct SFillLayout {
    std::size_t pressures;
    std::size_t quantities;
    std::size_t minutes;
    std::size_t mass;
};

constexpr SFillLayout kFillGasData{8604, 12604, 16604, 8520};
constexpr SFillLayout kFillLayoutA{745, 1750, 2550, 193};
constexpr SFillLayout kFillLayoutB{729, 1741, 2541, 193};

// A damaged record's NaN or infinity is stored as 0: no stored table holds either.
float FillFinite(float value) { return std::isfinite(value) ? value : 0.0f; }

// q / m in single precision; a mass of 0 gives 0 rather than an infinity.
double FillPerGram(float quantity, float mass) {
    // The quotient is checked again because two finite floats can overflow: 1e30 / 1e-10 exceeds
    // the float range and is stored as 0.
    return mass == 0.0f ? 0.0 : static_cast<double>(FillFinite(quantity / mass));
}

double FillMass(legacy::Record record, const SFillLayout& layout) {
    return static_cast<double>(FillFinite(legacy::F32(record, layout.mass)));
}

// Replaces all rows of the table. `scale` applies to the pressures only; the quantities are
// divided by the record's mass.
void FillRows(CPressureTable& points, legacy::Record record, const SFillLayout& layout, std::uint16_t count,
              double scale) {
    points.RemoveAll();
    points.ReserveRows(count);
    const float mass = FillFinite(legacy::F32(record, layout.mass));
    for (std::uint16_t j = 0; j < count; ++j) {
        CPressureData row(0.0, 0.0, 0.0, 0.0, 0);
        row.ElapsedMinutes = legacy::U16(record, layout.minutes + 2u * j);
        const double pressure = static_cast<double>(FillFinite(legacy::F32(record, layout.pressures + 4u * j))) * scale;
        row.GetPointValue(0) = pressure;
        row.GetPointValue(3) = pressure;
        row.GetPointValue(4) = FillPerGram(FillFinite(legacy::F32(record, layout.quantities + 4u * j)), mass);
        points.AppendRow(std::move(row));
    }
}

} // namespace

void CGasCollPressTable::FillFromGasDataRecord(legacy::Record record, const IGasCollOwner& owner) {
    // The stored count is capped at the room, so a damaged count of 1200 cannot make quantities be
    // read as pressures.
    const std::uint16_t n = std::min(legacy::U16(record, 8600), kFillGasDataRoom);
    // The adsorption branch ends where pressure and quantity first fall together.
    std::uint16_t adsorption = n;
    for (std::uint16_t j = 1; j < n; ++j) {
        const float dp = legacy::F32(record, kFillGasData.pressures + 4u * j) -
                         legacy::F32(record, kFillGasData.pressures + 4u * (j - 1u));
        const float dq = legacy::F32(record, kFillGasData.quantities + 4u * j) -
                         legacy::F32(record, kFillGasData.quantities + 4u * (j - 1u));
        // Both must fall: pressures 100, 300, 250, 200 with quantities 5, 9, 10, 8 give a count of
        // 3, since at index 2 the quantity still rises. ApplyLegacyIsothermFlags looks at pressure
        // alone, so with a positive Po it already turns to desorption at index 2.
        if (dp < 0.0f && dq < 0.0f) {
            adsorption = j;
            break;
        }
    }
    m_adsorptionCount = adsorption;
    FillRows(m_points, record, kFillGasData, n, 1.0);
    // The order matters: the doses are computed on the filled table, and the flags need existing
    // rows to select on.
    owner.ComputeImportDoses(m_points, FillMass(record, kFillGasData));
    m_points.ApplyLegacyIsothermFlags(record, 0);
}

namespace {

// Layout A and B records of kind 4 store relative pressures: the collected data's Po scales them.
double FillScale(legacy::Record record, const IGasCollOwner& owner, std::uint16_t& enteredType) {
    // Other kinds keep their pressures and leave enteredType alone. For kind 4 the type is reset
    // to 0 and a stored 0.5 with a Po of 760 becomes 380.
    if (legacy::Byte(record, 0) != kFillRelativeKind) return 1.0;
    enteredType = 0;
    return owner.GetImportPo();
}

} // namespace

void CGasCollPressTable::FillFromLayoutARecord(legacy::Record record, const IGasCollOwner& owner) {
    const std::uint16_t n = std::min(legacy::U16(record, 1746), kFillLayoutRoom);
    // The branch cannot be longer than the table: a stored 180 with 150 points gives 150.
    m_adsorptionCount = std::min(legacy::U16(record, 1748), n);
    const double scale = FillScale(record, owner, m_enteredType);
    FillRows(m_points, record, kFillLayoutA, n, scale);
    owner.ComputeImportDoses(m_points, FillMass(record, kFillLayoutA));
    m_points.ApplyLegacyFlagsB(record, 718);
}

// Unlike FillFromLayoutARecord, this ignores the record's kind byte: pressures are taken unscaled
// and m_enteredType stays as it was.
void CGasCollPressTable::FillFromLayoutARecordWithPort(legacy::Record record, const IGasCollOwner& owner) {
    const std::uint16_t n = std::min(legacy::U16(record, 1746), kFillLayoutRoom);
    m_adsorptionCount = std::min(legacy::U16(record, 1748), n);
    FillRows(m_points, record, kFillLayoutA, n, 1.0);
    owner.ComputeImportDoses(m_points, FillMass(record, kFillLayoutA));
    m_points.ApplyLegacyFlagsB(record, 718);
}

void CGasCollPressTable::FillFromLayoutBRecord(legacy::Record record, const IGasCollOwner& owner) {
    const std::uint16_t n = std::min(legacy::U16(record, 1739), kFillLayoutRoom);
    // No separate branch count is read for this layout, so every point counts as adsorption.
    m_adsorptionCount = n;
    const double scale = FillScale(record, owner, m_enteredType);
    FillRows(m_points, record, kFillLayoutB, n, scale);
    owner.ComputeImportDoses(m_points, FillMass(record, kFillLayoutB));
    m_points.ApplyLegacyFlagsA(record, 702);
}

void CGasCollPressTable::FillFromCompanionFile(const CompanionImport& import) {
    const CNumVector<double>& pressures = import.GetPressures();
    const CNumVector<double>& amounts = import.GetAmounts();
    // The cap is applied in 32 bits before narrowing; narrowing first would turn 65537 points into
    // 1.
    const auto n = static_cast<std::uint16_t>(std::min<std::uint32_t>(pressures.GetCount(), kFillGasDataRoom));
    m_enteredType = NGasCollPressTable::EnteredImported;
    m_points.ModeWord = 1;
    m_points.RemoveAll();
    // The pressures set the number of rows; a missing amount becomes 0 and surplus amounts are
    // ignored.
    for (std::uint16_t j = 0; j < n; ++j)
        m_points.AppendRow(pressures[j], 0.0, 0.0, j < amounts.GetCount() ? amounts[j] : 0.0, 0);
    // Adding 1 turns the index into a count that includes that point: index 24 of 40 points gives
    // 25. The cap covers an index beyond the rows kept.
    m_adsorptionCount = static_cast<std::uint16_t>(n == 0 ? 0 : std::min<std::uint32_t>(import.GetLargestIndex() + 1u, n));
}
