/*
 * Keeps a plot's display flags and axis limits, reads and writes them, takes over an older form of
 * the options and lists them as a report table. The limits are two points, minimum and maximum,
 * with x at index 0 and y at index 1. An axis's limits are reported only while its automatic flag
 * is off. Labels for the flags and limits are looked up by the same indexes that the arrays use.
 */
#include "report/model/CPlotData.h"

#include "foundation/BinaryStream.h"
#include "foundation/CUnits.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/IsothermReport.h"

#include <istream>
#include <ostream>

void CPlotData::Reset() {
    flags = {1, 1, 1, 1, 0};
    // The manual range starts as 0 to 1 in x and 0 to 1000 in y.
    limits = {CVHPoint(0.0, 0.0), CVHPoint(1.0, 1000.0)};
}

// Reads in WriteBody's order: the five flags, the minimum point, then the maximum point. It stops
// at the first failure, and values read until then stay in the record.
bool CPlotData::ReadBody(std::istream& in) {
    for (std::int16_t& flag : flags)
        if (!ReadLE(in, flag)) return false;
    if (!limits[ePlotScaleMin].DoRead(in) || !limits[ePlotScaleMax].DoRead(in)) return false;
    return in.good();
}

bool CPlotData::WriteBody(std::ostream& out) const {
    for (std::int16_t flag : flags) WriteLE(out, flag);
    limits[ePlotScaleMin].DoWrite(out);
    limits[ePlotScaleMax].DoWrite(out);
    return out.good();
}

// The old single choice becomes two flags: 0 shows both series, 1 only the second, 2 only the
// first, and any other value neither. The overlay flag is not touched.
void CPlotData::ConvertOldPlotOptions(const SOldPlotOptions& old) {
    switch (old.curves) {
    case 0: flags[ePlotFlag0] = 1, flags[ePlotFlag1] = 1; break;
    case 1: flags[ePlotFlag0] = 0, flags[ePlotFlag1] = 1; break;
    case 2: flags[ePlotFlag0] = 1, flags[ePlotFlag1] = 0; break;
    default: flags[ePlotFlag0] = 0, flags[ePlotFlag1] = 0; break;
    }
    ConvertOldRange(old);
}

void CPlotData::ConvertOldRange(const SOldPlotOptions& old) {
    // The old options mark an automatic axis by both limits being exactly zero. A range of 0 to
    // 0.5 is therefore manual, and so is -5 to 0.
    const bool xAuto = old.xMin == 0.0f && old.xMax == 0.0f;
    const bool yAuto = old.yMin == 0.0f && old.yMax == 0.0f;
    SetFlag(ePlotAutoScaleX, xAuto);
    SetFlag(ePlotAutoScaleY, yAuto);
    // An automatic axis keeps the limits it had, so after a Reset x still holds 0 to 1 for a later
    // switch to manual.
    if (!xAuto) {
        limits[ePlotScaleMin].At(0) = static_cast<double>(old.xMin);
        limits[ePlotScaleMax].At(0) = static_cast<double>(old.xMax);
    }
    if (!yAuto) {
        limits[ePlotScaleMin].At(1) = static_cast<double>(old.yMin);
        limits[ePlotScaleMax].At(1) = static_cast<double>(old.yMax);
    }
}

namespace {

// "{%0-v%} to {%1-v%} " and the unit's label: the label is appended as text, never read as a
// placeholder of its own.
void PlotRangeRow(CLabelValueTable& table, unsigned labelId, const CUnits& unit, double first, double second) {
    CStr pattern(u"{%0-v%} to {%1-v%} ");
    pattern += unit.GetLabel();
    // The limits are converted to the display unit now and wrapped as generic numbers. Values and
    // label come from the same `unit`, so they agree, but they do not follow a later change of
    // units.
    table.AddRowCells(CTableCellText(CStr(labelId), {}),
                      CTableCellText(pattern, {DGeneric1(unit.ToDisplay(first)), DGeneric1(unit.ToDisplay(second))}));
}

} // namespace

CReportDataItemBase* CPlotData::DescribeAxisOptions(CReportPageData* page, CReportDataItemBase* previous,
                                                    const CUnits& xUnit, const CUnits& yUnit, const CStr& heading,
                                                    bool seriesFlags, bool overlayFlag, bool showLabels) const {
    CStr title = heading;
    title += u" axis data";
    // The table is 400 wide, split evenly by the default label share. With a page, the page owns
    // the table, which therefore outlives this local builder.
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(title, {}), 75, 475);
    if (seriesFlags) {
        table.AddYesNoRow(res::IDS_PLOT_ROW_SERIES1, Flag(ePlotFlag0));
        table.AddYesNoRow(res::IDS_PLOT_ROW_SERIES2, Flag(ePlotFlag1));
    }
    if (overlayFlag) table.AddYesNoRow(res::IDS_PLOT_ROW_OVERLAYS, Flag(ePlotOverlays));
    table.AddYesNoRow(res::IDS_PLOT_ROW_AUTO_X, Flag(ePlotAutoScaleX));
    // A range row appears only for a manual axis, since the stored limits are not in force on an
    // automatic one.
    if (!Flag(ePlotAutoScaleX)) PlotRangeRow(table, res::IDS_PLOT_ROW_RANGE_X, xUnit, Minimum().X(), Maximum().X());
    table.AddYesNoRow(res::IDS_PLOT_ROW_AUTO_Y, Flag(ePlotAutoScaleY));
    if (!Flag(ePlotAutoScaleY)) PlotRangeRow(table, res::IDS_PLOT_ROW_RANGE_Y, yUnit, Minimum().Y(), Maximum().Y());
    return table.GetItem(previous);
}

CStr GetPlotFlagLabel(int value) {
    switch (value) {
    case ePlotFlag0: return CStr(res::IDS_PLOT_FLAG_SERIES1);
    case ePlotFlag1: return CStr(res::IDS_PLOT_FLAG_SERIES2);
    // Both axes share one resource text, and the axis letter is added to tell them apart.
    case ePlotAutoScaleX:
    case ePlotAutoScaleY: {
        CStr label(res::IDS_PLOT_FLAG_AUTOMATIC);
        label += value == ePlotAutoScaleX ? u", X" : u", Y";
        return label;
    }
    case ePlotOverlays: return CStr(res::IDS_PLOT_FLAG_OVERLAYS);
    default: return CStr(res::IDS_PLOT_NO_LABEL);
    }
}

CStr GetPlotScaleLabel(int value) {
    switch (value) {
    case ePlotScaleMin: return CStr(res::IDS_PLOT_SCALE_MIN);
    case ePlotScaleMax: return CStr(res::IDS_PLOT_SCALE_MAX);
    default: return CStr(res::IDS_PLOT_NO_LABEL);
    }
}

void RegisterPlotDataDescriptor() {
    // The point type is registered first because the limits below are described as CVHPoint
    // records.
    RegisterVHPointDescriptor();
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    RegisterTypeDescriptor<CPlotData>(
        MakeResourceTextSource(res::IDS_PLOT_CLASS),
        {MakeMemberEntry(&CPlotData::flags, MakeResourceTextSource(res::IDS_PLOT_FLAGS),
                         NMeta::MakeArrayDescriber<std::int16_t, 5>(
                             yesNo, [](const std::int32_t& index) { return GetPlotFlagLabel(index); })),
         MakeMemberEntry(&CPlotData::limits, MakeResourceTextSource(res::IDS_PLOT_LIMITS),
                         NMeta::MakeArrayDescriber<CVHPoint, 2>(
                             NMeta::MakeRecordDescriber<CVHPoint>(),
                             [](const std::int32_t& index) { return GetPlotScaleLabel(index); }))});
}
