/*
 * Owns the parts of a graph and hands out plain pointers to them for the caller to fill. Curves
 * name their axes by id rather than by pointer, so axes and curves can be added in either order
 * and an axis can be replaced under its curves. New axes and curves receive the graph's current
 * placeholder context as they are added. A returned pointer lasts until its part is replaced or
 * cleared.
 */
#include "report/model/CReportGraphData.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTextData.h"

namespace {

constexpr std::int32_t kOverlayKind = 1;

} // namespace

CReportGraphData::CReportGraphData() : m_title(std::make_unique<CReportTextData>()), m_subtitle(std::make_unique<CReportTextData>()) {
    m_title->SetStyleSlot(5);
    m_subtitle->SetStyleSlot(1);
    // Clear writes to both text items, so they have to exist by now.
    Clear();
}

// Kept out of the header, where the types held by the unique_ptr members are only declared.
CReportGraphData::~CReportGraphData() = default;

void CReportGraphData::Clear() {
    // The placeholder context, frame colour and interactive flag also survive, so axes and curves
    // added afterwards still get the same context.
    m_drawInListOrder = 0;
    m_title->SetText(CTableCellText());
    m_subtitle->SetText(CTableCellText());
    m_seriesBlock.reset();
    m_overlays.clear();
    m_referenceLines.clear();
    m_curves.clear();
    m_axes.clear();
}

void CReportGraphData::SetPlaceholderContext(std::shared_ptr<CUnitsContext> context) {
    m_context = std::move(context);
    // The parameter has been moved from, so the loops must pass on the member.
    for (auto& [id, axis] : m_axes) axis->SetPlaceholderContext(m_context);
    for (auto& curve : m_curves) curve->SetPlaceholderContext(m_context);
    m_title->SetPlaceholderContext(m_context);
    m_subtitle->SetPlaceholderContext(m_context);
}

CReportGraphAxis* CReportGraphData::AddAxis(std::int32_t position, std::int32_t id, const CStr& title) {
    auto axis = std::make_unique<CReportGraphAxis>(position, id);
    axis->title = CTableCellText(title, {});
    axis->SetPlaceholderContext(m_context);
    // An id already in use gets its old axis destroyed here, and pointers to it from AddAxis or
    // FindAxis go stale. The new axis starts with default ranges and no saved state.
    auto& slot = m_axes[id];
    slot = std::move(axis);
    return slot.get();
}

CReportGraphAxis* CReportGraphData::FindAxis(std::int32_t id) const {
    auto found = m_axes.find(id);
    return found == m_axes.end() ? nullptr : found->second.get();
}

void CReportGraphData::UpdateAxes() {
    // Each axis has room for one state, so a second call overwrites what RestoreState would have
    // brought back.
    for (auto& [id, axis] : m_axes) axis->SaveState();
}

CReportGraphCurve* CReportGraphData::AppendCurve(std::unique_ptr<CReportGraphCurve> curve) {
    curve->SetPlaceholderContext(m_context);
    m_curves.push_back(std::move(curve));
    // Sent once the curve is in the list with its columns and context set. The caller's own
    // styling and points come later, after the pointer is returned.
    Notify(REPORT_UPDATE_CONTENT);
    // Read back from the list because the local pointer is empty after the move. Growing the list
    // moves only the owning pointers, so curves handed out earlier stay where they are.
    return m_curves.back().get();
}

CReportGraphCurve* CReportGraphData::AddCurve(const CStr& title, std::int32_t xAxisId, std::int32_t yAxisId, std::int32_t thirdAxisId) {
    auto curve = std::make_unique<CReportGraphCurve>(CTableCellText(title, {}));
    curve->SetSlotData(CURVE_SLOT_X, CDataSetColumn::Create(), xAxisId);
    curve->SetSlotData(CURVE_SLOT_Y, CDataSetColumn::Create(), yAxisId);
    if (thirdAxisId > 0) curve->SetSlotData(CURVE_SLOT_THIRD, CDataSetColumn::Create(), thirdAxisId);
    return AppendCurve(std::move(curve));
}

CReportGraphCurve* CReportGraphData::AddCurveWithData(const CStr& title, std::shared_ptr<CDataSetColumn> xData, std::int32_t xAxisId,
                                                      std::shared_ptr<CDataSetColumn> yData, std::int32_t yAxisId,
                                                      std::shared_ptr<CDataSetColumn> thirdData, std::int32_t thirdAxisId,
                                                      const std::vector<std::int32_t>& extraValues) {
    auto curve = std::make_unique<CReportGraphCurve>(CTableCellText(title, {}));
    // Columns are shared, not copied: AppendPoint on this curve also changes the column for
    // everyone else who holds it.
    if (xData) curve->SetSlotData(CURVE_SLOT_X, std::move(xData), xAxisId);
    if (yData) curve->SetSlotData(CURVE_SLOT_Y, std::move(yData), yAxisId);
    if (thirdData) curve->SetSlotData(CURVE_SLOT_THIRD, std::move(thirdData), thirdAxisId);
    curve->SetExtraValues(extraValues);
    return AppendCurve(std::move(curve));
}

CReportGraphCurve* CReportGraphData::GetCurve(std::size_t index) const {
    return index < m_curves.size() ? m_curves[index].get() : nullptr;
}

void CReportGraphData::ClearCurves() {
    // Takes the linked companions and fit lines along; axes, overlays and the series block stay.
    m_curves.clear();
}

CReportCurveFunction* CReportGraphData::AddFunctionOverlay(double parameter, std::int32_t xAxisId, std::int32_t yAxisId) {
    m_overlays.push_back(std::make_unique<CReportCurveFunction>(kOverlayKind, xAxisId, yAxisId));
    m_overlays.back()->SetValue(parameter);
    return m_overlays.back().get();
}

CReportSeriesBlock* CReportGraphData::SetSeriesBlock(std::int32_t xAxisId, std::int32_t yAxisId, std::int32_t thirdAxisId) {
    m_seriesBlock = std::make_unique<CReportSeriesBlock>(xAxisId, yAxisId, thirdAxisId);
    return m_seriesBlock.get();
}

void CReportGraphData::SetTitleText(const CTableCellText& title) {
    m_title->SetText(title);
}

void CReportGraphData::SetSubtitle(const CTableCellText& subtitle) {
    m_subtitle->SetText(subtitle);
}

COLORREF CReportGraphData::GetCurveColor(std::uint16_t seriesIndex) {
    // The same lookup SetCurveSeriesStyle starts from, before any shade is applied.
    return GetSeriesColor(seriesIndex);
}
