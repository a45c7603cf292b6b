#pragma once
// The saturation-pressure table of a gas as a record keeps it: the point list with its ten
// default points (nitrogen near 77 K) and its stream form. Version 2 is written: a 32-bit count,
// then pressure and temperature of each point; version 1, the former point table, is read.

#include "adsorptive/CPsatVsT.h"
#include "foundation/CDataContainer.h"
#include "foundation/IsIterable.h"

#include <cstdint>
#include <iosfwd>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CPsatVsTDC : public CPsatVsT, public NMeta::IsIterable, public CDataContainer {
public:
    CPsatVsTDC() { CPsatVsTDC::Reset(); }
    CPsatVsTDC(const CPsatVsTDC& other) = default;
    CPsatVsTDC& operator=(const CPsatVsTDC& other) = default;
    ~CPsatVsTDC() override;

    // The ten default points.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    // Points beyond the list's ten are dropped.
    // A refused version resets as a damaged body does.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // A three-column table on `page` below `previous` when one is given: the point number,
    // pressure and temperature, headed with their units; the title only with `showHeading`.
    CReportTableData* AddToReport(CReportPageData& page, CReportDataItemBase* previous, bool showHeading) const;
};
