#pragma once
// One curve of a report graph: data columns in five slots drawn against axes by id, its style,
// and an owned chain of linked companion curves that follow its style while they match it.

#include "foundation/CTableCellText.h"
#include "report/model/ReportColor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDataSetColumn;
class CReportCurveFunction;
class CUnitsContext;

enum ECurveSlot : int {
    CURVE_SLOT_X = 0,
    CURVE_SLOT_Y = 1,
    CURVE_SLOT_THIRD = 2,
    CURVE_SLOT_LABELS = 3,   // texts drawn next to the points
    CURVE_SLOT_MARKERS = 4,  // per point: 0 a hollow marker, anything else a filled one
    CURVE_SLOT_COUNT = 5,
};

enum ECurveDrawMode : std::int32_t {
    CURVE_BARS = 0,
    CURVE_LINE = 1,
    CURVE_MARKERS = 2,
    CURVE_LINE_AND_MARKERS = 3,
};

struct SCurveSlot {
    std::uint8_t used = 0;
    std::int32_t axisId = 0;
    std::shared_ptr<CDataSetColumn> data;
};

class CReportGraphCurve {
public:
    explicit CReportGraphCurve(const CTableCellText& title);
    ~CReportGraphCurve();
    CReportGraphCurve(const CReportGraphCurve&) = delete;
    CReportGraphCurve& operator=(const CReportGraphCurve&) = delete;

    CStr GetTitleText() const;
    void SetTitle(const CTableCellText& title) { this->title = title; }

    // A column fills the slot; none empties it (axis id 0). Slots beyond 4 are ignored.
    void SetSlotData(int slot, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId);
    const SCurveSlot& GetSlot(int slot) const;
    std::shared_ptr<CDataSetColumn> GetXData() const { return slots[CURVE_SLOT_X].data; }
    std::shared_ptr<CDataSetColumn> GetYData() const { return slots[CURVE_SLOT_Y].data; }

    // These work on the x and y columns and do nothing while either slot is empty.
    void AppendPoint(double x, double y);
    void SetPoints(const double* x, const double* y, std::size_t count);
    // Takes the length of the shorter list.
    void SetPoints(const std::vector<double>& x, const std::vector<double>& y);
    // Takes both lists over (the shorter length): points a report kind built for the curve.
    void SetPoints(std::vector<double>&& x, std::vector<double>&& y);
    void ClearPoints();

    // False without an x column; otherwise whether it has no rows (and, with the chain, the
    // linked curves have none either).
    bool IsEmpty(bool withChain) const;

    void SetExtraValues(const std::vector<std::int32_t>& values) { extraValues = values; }
    void SetPlaceholderContext(std::shared_ptr<CUnitsContext> context) { this->context = std::move(context); }

    std::shared_ptr<CUnitsContext> context;
    CTableCellText title;
    std::int32_t drawMode = CURVE_LINE;
    std::int32_t markerShape = 7;
    std::uint8_t markerVariant = 0;  // 0 filled, else hollow
    std::int32_t split = 1;
    std::int32_t visible = 1;
    COLORREF lineColor = 0;
    COLORREF fillColor = 0;
    std::int32_t penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    std::int32_t useStyleLineWidth = 1;
    std::int32_t lineWidth = 1;
    std::array<SCurveSlot, CURVE_SLOT_COUNT> slots;
    std::vector<std::int32_t> extraValues;
    std::unique_ptr<CReportGraphCurve> linked;
    std::unique_ptr<CReportCurveFunction> fitLine;
    std::uint8_t appendLinkedAtEnd = 1;
    std::int32_t labelPosition = 0;
    COLORREF labelColor = 0;
    std::vector<std::int32_t> breakIndices;
    std::uint8_t exportFlag = 1;  // the curve takes part in the graph's text output
};

// Style setters: the linked curve takes the new value too while its value equals this curve's
// old one, and so on down the chain. The marker compares shapes only.
void SetCurveDrawMode(CReportGraphCurve& curve, std::int32_t mode);
void SetCurveMarker(CReportGraphCurve& curve, std::int32_t shape, std::uint8_t variant);
void SetCurveSplitSegments(CReportGraphCurve& curve, std::int32_t split);
void SetCurveColor(CReportGraphCurve& curve, COLORREF color);
void SetCurveFillColor(CReportGraphCurve& curve, COLORREF color);
void SetCurvePenStyle(CReportGraphCurve& curve, std::int32_t style);

// The curve, every curve of its chain and their fit lines.
void ShowCurve(CReportGraphCurve& curve);
void HideCurve(CReportGraphCurve& curve);
void SetCurveVisible(CReportGraphCurve& curve, bool visible);

// Marker, colour (paler for a shade above 0) and draw mode of series `seriesIndex`; solid pen;
// the curve and its chain shown.
void SetCurveSeriesStyle(CReportGraphCurve& curve, std::int32_t drawMode, std::uint16_t seriesIndex, std::uint16_t shade);

// A companion curve on the same axes with new empty columns and the source's style, at the end
// of the source's chain; the caller fills its data.
CReportGraphCurve* CreateLinkedCurve(CReportGraphCurve& curve, const CStr& title);
CReportGraphCurve* GetLinkedCurve(const CReportGraphCurve& curve);

// The line intercept + slope * x on the curve's axes, in its pen, shown.
void SetCurveFitLine(CReportGraphCurve& curve, double slope, double intercept);

void SetCurveXData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId);
void SetCurveYData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId);
void SetCurveThirdData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId);
