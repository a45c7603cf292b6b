#pragma once
// The stored options of one report graph: which of two series to draw, whether each axis is
// scaled automatically or to stored limits, and whether overlay samples are drawn. Report kinds
// hold one a plot and store it inside their own record.

#include "editor/grid/CVHPoint.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <iosfwd>

class CReportDataItemBase;
class CReportPageData;
class CUnits;

enum EPlotFlagEnum : int {
    ePlotFlag0 = 0,
    ePlotFlag1 = 1,
    ePlotAutoScaleX = 2,
    ePlotAutoScaleY = 3,
    ePlotOverlays = 4,
};

enum EPlotScaleEnum : int { ePlotScaleMin = 0, ePlotScaleMax = 1 };

// The plot record that older report files kept: a curve choice and four single-precision limits.
struct SOldPlotOptions {
    std::uint8_t curves = 0;
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
};

class CPlotData : public CDataContainer {
public:
    static constexpr std::uint8_t kVersion = 1;

    CPlotData() { Reset(); }
    CPlotData(const CPlotData&) = default;
    CPlotData& operator=(const CPlotData&) = default;
    ~CPlotData() override = default;

    // Flags 1, 1, 1, 1, 0; limits (0, 0) to (1, 1000).
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Five 16-bit flags, then the minimum and maximum points.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Old curve byte: 0 both series, 1 the second only, 2 the first only, else neither. An axis
    // whose two old limits are 0 becomes automatic and keeps its limits. Overlays stay.
    virtual void ConvertOldPlotOptions(const SOldPlotOptions& old);
    // Only the range part of the conversion: the curve choice and overlays stay.
    void ConvertOldRange(const SOldPlotOptions& old);

    // The plot-options table of a report's settings listing ("<heading> axis data"), spanning
    // 75 to 475 below `previous`; each range row in the display unit of its own axis.
    CReportDataItemBase* DescribeAxisOptions(CReportPageData* page, CReportDataItemBase* previous, const CUnits& xUnit,
                                             const CUnits& yUnit, const CStr& heading, bool seriesFlags,
                                             bool overlayFlag, bool showLabels) const;

    bool Flag(int index) const { return flags[static_cast<std::size_t>(index)] != 0; }
    void SetFlag(int index, bool on) { flags[static_cast<std::size_t>(index)] = on ? 1 : 0; }
    const CVHPoint& Minimum() const { return limits[ePlotScaleMin]; }
    const CVHPoint& Maximum() const { return limits[ePlotScaleMax]; }

    std::array<std::int16_t, 5> flags{};
    std::array<CVHPoint, 2> limits{};
};

// The labels of the two enumerations; 3433 for a value outside them.
CStr GetPlotFlagLabel(int value);
CStr GetPlotScaleLabel(int value);

// The plot record's member table (class label 3569); start-up calls it once.
void RegisterPlotDataDescriptor();
