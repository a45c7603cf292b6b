#pragma once
// The report style: how every report looks. One process-wide record (ReportStyle.h), stored
// in "reportstyle.dta" beside the program's .INI file.

#include "foundation/CDataContainer.h"
#include "report/model/SRSCommonHeader.h"
#include "report/model/SSingleFontData.h"

#include <array>
#include <cstdint>

namespace NRSDefaults {

// Answer of the grid queries: no grid, or one of the two line kinds the renderer draws.
enum EGridStyle : std::int32_t {
    GRID_NONE = 0,
    GRID_LINE_1 = 1,
    GRID_LINE_2 = 2,
};

// Font slots, by what they draw; 0 and 8 are edited and stored like the others.
enum EStyleSlot : std::int32_t {
    STYLE_SLOT_TEXT = 1,
    STYLE_SLOT_TITLE = 2,  // page-header title and table titles
    STYLE_SLOT_COLUMN_HEADING = 3,
    STYLE_SLOT_TABLE_CELL = 4,
    STYLE_SLOT_GRAPH_TITLE = 5,
    STYLE_SLOT_AXIS_TITLE = 6,
    STYLE_SLOT_AXIS_NUMBER = 7,
    STYLE_SLOT_LEGEND = 9,
    STYLE_SLOT_HEADER_CELL = 10,
    STYLE_SLOT_COUNT = 11,
};

struct SReportStyleData : public CDataContainer {
    // Index into gridFlags: major and minor alternate, x before y, linear before logarithmic.
    static constexpr int GridFlagIndex(bool minor, int direction, bool linear) {
        return (direction != 0 ? 4 : 0) + (linear ? 0 : 2) + (minor ? 1 : 0);
    }

    SReportStyleData() { ResetToDefaults(); }

    void Reset() override { ResetToDefaults(); }
    void ResetToDefaults();
    // A splitter fraction read as anything but a number takes its default; one outside 0 to 1
    // the nearer end.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    SRSCommonHeader header;
    std::array<SSingleFontData, STYLE_SLOT_COUNT> fonts;
    std::int16_t curveLineWidth = 2;
    std::int32_t markerHatch = -1;  // -1 solid, else the hatch style
    std::int16_t frameLineWidth = 1;
    std::array<bool, 8> gridFlags{};
    std::int16_t majorGridKind = 1;
    std::int16_t minorGridKind = 1;
    double splitterFraction = 0.2;
};

} // namespace NRSDefaults
