#pragma once
// The free-space point table of free-space type 3: at whole minutes of the analysis, the
// quantity and pressure that correct the entered free space. A point's stream form has no
// version byte: quantity and pressure as 8-byte doubles, the minutes in 2 bytes. As a nested
// record: version byte 1, the 16-bit count, a 16-bit 0, the default point, every point.

#include "foundation/CBaseDataContainer.h"
#include "foundation/TDynamicTableDC.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;

class CQuasiHalvekPoint : public CBaseDataContainer {
public:
    static constexpr double kDefaultPressure = 760.0;

    CQuasiHalvekPoint() = default;
    CQuasiHalvekPoint(double quantity, double pressure, std::uint16_t minutes)
        : m_quantity(quantity), m_pressure(pressure), m_minutes(minutes) {}

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    double m_quantity = 0.0;
    double m_pressure = kDefaultPressure;
    std::uint16_t m_minutes = 0;
};

class CQuasiHalvekTable : public TDynamicTableDC<CQuasiHalvekPoint, 0, 1> {
public:
    // The quantity and the pressure at `minutes`: of the first point whose time is not below
    // it, or of the last point; 0 for an empty table.
    double QuantityAt(std::uint16_t minutes) const;
    double PressureAt(std::uint16_t minutes) const;

    // Nothing for an empty table (answers `previous`); else a column table on `page` below
    // `previous` (number from 0, minutes, pressure in the pressure unit, quantity), and
    // answers its item.
    CReportDataItemBase* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

private:
    const CQuasiHalvekPoint* PointAt(std::uint16_t minutes) const;
};
