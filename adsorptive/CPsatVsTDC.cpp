/*
 * Saves and restores the saturation point list, supplies its ten default points and lays it out as
 * a report table. ReadBody chooses the layout by the stored version: 1 is the former table,
 * anything else a count followed by pairs, which is also what WriteBody produces. A failed
 * ReadFromStream ends in Reset, so the list is usable either way. Points enter through Add, which
 * holds the list to its limit.
 */
#include "adsorptive/CPsatVsTDC.h"

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CColumnTable.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Adsorptive.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>
#include <vector>

namespace {

constexpr std::int32_t kReportLeft = 75;
constexpr std::int32_t kReportRight = 775;

// Temperature comes first here, the reverse of Add's arguments.
struct SDefaultPoint {
    double temperature;
    double pressure;
};

// Ascending in both columns, as the queries need, and exactly as many as the list can hold; Add
// would drop a further one.
constexpr SDefaultPoint kDefaultPoints[] = {
    {75.4, 600.193},  {75.85, 634.512}, {76.35, 674.383}, {76.9, 720.42},   {77.15, 742.119},
    {77.35, 759.833}, {77.55, 777.867}, {77.85, 805.525}, {78.35, 853.268}, {78.85, 903.122},
};

// One point of the former table: a reserved 16-bit word, then x (pressure) and y (temperature).
bool ReadOldPoint(std::istream& in, NPsatVsT::SElement& point)
{
    std::uint16_t reserved = 0;
    return ReadLE(in, reserved) && ReadLE(in, point.Pressure) && ReadLE(in, point.Temperature);
}

} // namespace

CPsatVsTDC::~CPsatVsTDC() = default;

void CPsatVsTDC::Reset()
{
    Clear();
    for (const SDefaultPoint& p : kDefaultPoints) Add(p.pressure, p.temperature);
}

bool CPsatVsTDC::ReadFromStream(std::istream& in)
{
    if (CDataContainer::ReadFromStream(in)) return true;
    Reset();
    return false;
}

bool CPsatVsTDC::ReadBody(std::istream& in)
{
    if (GetStoredVersion() == 1) {
        std::uint16_t count = 0, reserved = 0;
        NPsatVsT::SElement point;
        // The former table holds one point ahead of the counted ones; it is read and dropped. A
        // count of 3 therefore means four points of 18 bytes after the 4-byte head.
        if (!ReadLE(in, count) || !ReadLE(in, reserved) || !ReadOldPoint(in, point)) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        // Only what the list can keep is held; the rest is still read.
        std::vector<NPsatVsT::SElement> kept;
        for (std::uint16_t i = 0; i < count; ++i) {
            if (!ReadOldPoint(in, point)) {
                in.setstate(std::ios_base::failbit);
                return false;
            }
            if (kept.size() < kMaxPoints) kept.push_back(point);
        }
        // Cleared only once all points are read, so a short stream leaves the list as it was.
        Clear();
        for (const auto& p : kept) Add(p.Pressure, p.Temperature);
        return in.good();
    }
    std::uint32_t count = 0;
    if (!ReadLE(in, count)) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    Clear();
    // Points beyond the limit are read but ignored by Add, which leaves the stream behind the last
    // pair. A count larger than the data stops at the first failed read, and the result is false.
    for (std::uint32_t i = 0; i < count; ++i) {
        double pressure = 0, temperature = 0;
        if (!ReadLE(in, pressure) || !ReadLE(in, temperature)) break;
        Add(pressure, temperature);
    }
    return in.good();
}

bool CPsatVsTDC::WriteBody(std::ostream& out) const
{
    // A 32-bit count, then pressure before temperature, in step with ReadBody: ten points take 164
    // bytes.
    WriteLE(out, static_cast<std::uint32_t>(GetCount()));
    for (const auto& p : GetPoints()) {
        WriteLE(out, p.Pressure);
        WriteLE(out, p.Temperature);
    }
    return out.good();
}

CReportTableData* CPsatVsTDC::AddToReport(CReportPageData& page, CReportDataItemBase* previous, bool showHeading) const
{
    CColumnTable table = CColumnTable::Create(showHeading, &page, CTableCellText(CStr(res::IDS_ADS_RPT_PSAT_TABLE), {}), 3,
                                              kReportLeft, kReportRight);
    table.SetColumnTitle(0, CStr());
    table.SetColumnTitle(1, CStr(FormatFromResource(res::IDS_ADS_RPT_PSAT_PRESSURE) % DPoPress().GetUnitLabel()));
    table.SetColumnTitle(2, CStr(FormatFromResource(res::IDS_ADS_RPT_PSAT_TEMPERATURE) % DPsatTemperature().GetUnitLabel()));
    // Numbers, right-aligned.
    for (std::uint16_t c = 0; c < 3; ++c)
        if (auto column = table.GetColumn(c)) column->alignment = COLUMN_ALIGN_RIGHT;
    // Cells and titles use the same quantity types, so values and unit labels must be changed
    // together. Rows are numbered from 1.
    for (std::size_t i = 0; i < GetCount(); ++i) {
        table.AddColumnText(0, CStr(boost::wformat(L"%d") % (i + 1)));
        table.AddColumnText(1, DPoPress(GetPressure(i)).Format());
        table.AddColumnText(2, DPsatTemperature(GetTemperature(i)).Format());
    }
    return table.GetItem(previous);
}
