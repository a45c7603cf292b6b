#pragma once
// A graph on a report page: axes by id, curves that draw data columns against them, function
// overlays, an optional block of series, a title and a subtitle.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"
#include "report/model/CReportDataItemBase.h"
#include "report/model/CReportGraphLine.h"
#include "report/model/ReportColor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDataSetColumn;
class CReportCurveFunction;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportSeriesBlock;
class CReportTextData;
class CUnitsContext;

class CReportGraphData : public CReportDataItemBase {
public:
    using AxisMap = std::map<std::int32_t, std::unique_ptr<CReportGraphAxis>>;
    using CurveList = std::vector<std::unique_ptr<CReportGraphCurve>>;
    using OverlayList = std::vector<std::unique_ptr<CReportCurveFunction>>;

    CReportGraphData();
    ~CReportGraphData() override;

    // Empties the graph; the graph mode stays.
    void Clear();
    // Also handed to every axis, curve and both texts.
    void SetPlaceholderContext(std::shared_ptr<CUnitsContext> context);

    // Replaces an axis of the same id. No notice.
    CReportGraphAxis* AddAxis(std::int32_t position, std::int32_t id, const CStr& title);
    CReportGraphAxis* FindAxis(std::int32_t id) const;
    bool HasAxis(std::int32_t id) const { return FindAxis(id) != nullptr; }
    const AxisMap& GetAxes() const { return m_axes; }
    // Saves the state of every axis, before the user rescales.
    void UpdateAxes();

    // A curve with new empty x and y columns (and a third one for a third axis id above 0).
    CReportGraphCurve* AddCurve(const CStr& title, std::int32_t xAxisId, std::int32_t yAxisId, std::int32_t thirdAxisId);
    // A curve over the given columns; a null column leaves its slot empty.
    CReportGraphCurve* AddCurveWithData(const CStr& title, std::shared_ptr<CDataSetColumn> xData, std::int32_t xAxisId,
                                        std::shared_ptr<CDataSetColumn> yData, std::int32_t yAxisId,
                                        std::shared_ptr<CDataSetColumn> thirdData, std::int32_t thirdAxisId,
                                        const std::vector<std::int32_t>& extraValues);
    const CurveList& GetCurves() const { return m_curves; }
    // Null for an index the graph does not have.
    CReportGraphCurve* GetCurve(std::size_t index) const;
    void ClearCurves();

    CReportCurveFunction* AddFunctionOverlay(double parameter, std::int32_t xAxisId, std::int32_t yAxisId);
    const OverlayList& GetFunctionOverlays() const { return m_overlays; }

    CReportSeriesBlock* SetSeriesBlock(std::int32_t xAxisId, std::int32_t yAxisId, std::int32_t thirdAxisId);
    CReportSeriesBlock* GetSeriesBlock() const { return m_seriesBlock.get(); }

    void SetTitleText(const CTableCellText& title);
    void SetSubtitle(const CTableCellText& subtitle);
    CReportTextData* GetTitleItem() const { return m_title.get(); }
    CReportTextData* GetSubtitleItem() const { return m_subtitle.get(); }

    // 0 no legend, 2 the legend of curve titles.
    void SetGraphMode(std::int32_t mode) { m_graphMode = mode; }
    std::int32_t GetGraphMode() const { return m_graphMode; }
    // Off: the window draws the curves last to first, so the first ends on top.
    void SetDrawInListOrder(bool inListOrder) { m_drawInListOrder = inListOrder ? 1 : 0; }
    bool IsDrawInListOrder() const { return m_drawInListOrder != 0; }

    std::vector<CReportGraphLine>& GetReferenceLines() { return m_referenceLines; }

    // The windows' zoom, cursor lines, menus and dialogs work only while this is set; users who
    // are not restricted get it from the interactive report views.
    void SetInteractive(bool interactive) { m_interactive = interactive ? 1 : 0; }
    bool IsInteractive() const { return m_interactive != 0; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    void SetFrameColor(COLORREF color) { m_frameColor = color; }

    // The palette colour of a series: index mod 10.
    static COLORREF GetCurveColor(std::uint16_t seriesIndex);

private:
    CReportGraphCurve* AppendCurve(std::unique_ptr<CReportGraphCurve> curve);

    std::uint8_t m_drawInListOrder = 0;
    std::uint8_t m_interactive = 0;
    COLORREF m_frameColor = 0;
    std::shared_ptr<CUnitsContext> m_context;
    AxisMap m_axes;
    CurveList m_curves;
    OverlayList m_overlays;
    std::unique_ptr<CReportSeriesBlock> m_seriesBlock;
    std::unique_ptr<CReportTextData> m_title;
    std::unique_ptr<CReportTextData> m_subtitle;
    std::int32_t m_graphMode = 2;
    std::vector<CReportGraphLine> m_referenceLines;
};
