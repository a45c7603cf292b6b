#pragma once
// A function line on a graph (a fitted line, an overlay): the curve function with the axes it is
// drawn on and its pen, kept in fields of their own rather than in the function's references.

#include "foundation/CCurveFunction.h"
#include "report/model/ReportColor.h"

#include <cstdint>

class CReportCurveFunction : public CCurveFunction {
public:
    CReportCurveFunction(std::int32_t kind, std::int32_t xAxisId, std::int32_t yAxisId)
        : CCurveFunction(kind, nullptr, nullptr), m_xAxisId(xAxisId), m_yAxisId(yAxisId) {}

    std::int32_t GetXAxisId() const { return m_xAxisId; }
    std::int32_t GetYAxisId() const { return m_yAxisId; }
    COLORREF GetColor() const { return static_cast<COLORREF>(field1); }
    void SetColor(COLORREF color) { field1 = static_cast<std::int32_t>(color); }
    std::int32_t GetPenStyle() const { return field2; }
    void SetPenStyle(std::int32_t style) { field2 = style; }
    bool IsVisible() const { return shown != 0; }
    void SetVisible(bool visible) { shown = visible ? 1 : 0; }

private:
    std::int32_t m_xAxisId;
    std::int32_t m_yAxisId;
};
