/*
 * Fills a curve's column slots, styles it and grows its chain of linked companions. Point methods
 * work on the x and y columns together, while the style functions start at a given curve and walk
 * down the chain by its linked pointers. Each curve owns the next one, so destroying the head
 * destroys the whole chain. Pointers from CreateLinkedCurve and GetLinkedCurve therefore last no
 * longer than the curve they were asked from.
 */
#include "report/model/CReportGraphCurve.h"

#include "foundation/CPolynomial.h"
#include "foundation/CUnitsContext.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"

#include <algorithm>
#include <utility>

namespace {

// Rule of every style setter: the chain follows while it matches the old value.
template <class Field, class Value>
void Propagate(CReportGraphCurve& curve, Field CReportGraphCurve::*field, Value value) {
    // The match is tested before the old value is overwritten, or every comparison would be
    // against the new one. The walk ends at the first mismatch: setting 7 on a chain of 5, 5, 9, 5
    // gives 7, 7, 9, 5, the last one untouched although it held the old value.
    for (CReportGraphCurve* c = &curve; c != nullptr;) {
        CReportGraphCurve* next = c->linked.get();
        const bool follows = next != nullptr && next->*field == c->*field;
        c->*field = value;
        c = follows ? next : nullptr;
    }
}

// A function line y = f(x); kind 1 is the vertical line of an overlay.
constexpr int kFitLineKind = 0;

} // namespace

CReportGraphCurve::CReportGraphCurve(const CTableCellText& title) : title(title) {}

// Defined here because the header only declares CReportCurveFunction, and the unique_ptr needs the
// complete type to delete it.
CReportGraphCurve::~CReportGraphCurve() = default;

CStr CReportGraphCurve::GetTitleText() const {
    const auto& owner = context != nullptr ? context : GetDefaultPlaceholderContext();
    return owner->ExpandNumericPlaceholders(title);
}

void CReportGraphCurve::SetSlotData(int slot, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId) {
    if (slot < 0 || slot >= CURVE_SLOT_COUNT) return;
    SCurveSlot& target = slots[static_cast<std::size_t>(slot)];
    // The flag and axis id are worked out first, since moving the pointer into the slot leaves
    // data null.
    target.used = data != nullptr ? 1 : 0;
    target.axisId = data != nullptr ? axisId : 0;
    target.data = std::move(data);
}

const SCurveSlot& CReportGraphCurve::GetSlot(int slot) const {
    // Shared by all bad indices, so the returned reference stays valid; its data pointer is null.
    static const SCurveSlot empty;
    return slot >= 0 && slot < CURVE_SLOT_COUNT ? slots[static_cast<std::size_t>(slot)] : empty;
}

void CReportGraphCurve::AppendPoint(double x, double y) {
    // Both columns are checked before either is touched, so x and y can't get out of step.
    if (!GetXData() || !GetYData()) return;
    GetXData()->AddValues(&x, 1);
    GetYData()->AddValues(&y, 1);
}

void CReportGraphCurve::SetPoints(const double* x, const double* y, std::size_t count) {
    if (!GetXData() || !GetYData()) return;
    GetXData()->SetValues(x, count);
    GetYData()->SetValues(y, count);
}

void CReportGraphCurve::SetPoints(const std::vector<double>& x, const std::vector<double>& y) {
    SetPoints(x.data(), y.data(), std::min(x.size(), y.size()));
}

void CReportGraphCurve::SetPoints(std::vector<double>&& x, std::vector<double>&& y) {
    if (!GetXData() || !GetYData()) return;
    const std::size_t count = std::min(x.size(), y.size());
    // Cuts both lists to a common length before they are handed over: 5 x values and 3 y values
    // give 3 points.
    x.resize(count);
    y.resize(count);
    GetXData()->SetValues(std::move(x));
    GetYData()->SetValues(std::move(y));
}

void CReportGraphCurve::ClearPoints() {
    SetPoints(nullptr, nullptr, 0);
}

bool CReportGraphCurve::IsEmpty(bool withChain) const {
    if (!GetXData()) return false;
    const bool empty = GetXData()->GetRowCount() == 0;
    // A companion without an x column answers false, which makes the whole chain count as not
    // empty.
    if (withChain && linked) return empty && linked->IsEmpty(true);
    return empty;
}

void SetCurveDrawMode(CReportGraphCurve& curve, std::int32_t mode) {
    Propagate(curve, &CReportGraphCurve::drawMode, mode);
}

void SetCurveMarker(CReportGraphCurve& curve, std::int32_t shape, std::uint8_t variant) {
    for (CReportGraphCurve* c = &curve; c != nullptr;) {
        CReportGraphCurve* next = c->linked.get();
        const bool follows = next != nullptr && next->markerShape == c->markerShape;
        // Propagate handles a single field, but here the shape decides for two: a companion with
        // the same shape also loses its own variant.
        c->markerShape = shape;
        c->markerVariant = variant;
        c = follows ? next : nullptr;
    }
}

void SetCurveSplitSegments(CReportGraphCurve& curve, std::int32_t split) {
    Propagate(curve, &CReportGraphCurve::split, split);
}

void SetCurveColor(CReportGraphCurve& curve, COLORREF color) {
    Propagate(curve, &CReportGraphCurve::lineColor, color);
}

void SetCurveFillColor(CReportGraphCurve& curve, COLORREF color) {
    Propagate(curve, &CReportGraphCurve::fillColor, color);
}

void SetCurvePenStyle(CReportGraphCurve& curve, std::int32_t style) {
    Propagate(curve, &CReportGraphCurve::penStyle, style);
}

void SetCurveVisible(CReportGraphCurve& curve, bool visible) {
    // Visibility has no matching rule: a companion hidden on its own is shown again with the rest.
    for (CReportGraphCurve* c = &curve; c != nullptr; c = c->linked.get()) {
        c->visible = visible ? 1 : 0;
        if (c->fitLine) c->fitLine->SetVisible(visible);
    }
}

void ShowCurve(CReportGraphCurve& curve) {
    SetCurveVisible(curve, true);
}

void HideCurve(CReportGraphCurve& curve) {
    SetCurveVisible(curve, false);
}

void SetCurveSeriesStyle(CReportGraphCurve& curve, std::int32_t drawMode, std::uint16_t seriesIndex, std::uint16_t shade) {
    SetCurveMarker(curve, GetMarkerIndex(seriesIndex), 0);
    COLORREF color = GetSeriesColor(seriesIndex);
    if (shade != 0) color = DesaturateColor(color, ShadeFactor(shade));
    SetCurveColor(curve, color);
    SetCurveFillColor(curve, color);
    SetCurveDrawMode(curve, drawMode);
    SetCurvePenStyle(curve, 0);
    ShowCurve(curve);
}

CReportGraphCurve* CreateLinkedCurve(CReportGraphCurve& curve, const CStr& title) {
    auto made = std::make_unique<CReportGraphCurve>(CTableCellText(title, {}));
    made->SetSlotData(CURVE_SLOT_X, CDataSetColumn::Create(), curve.slots[CURVE_SLOT_X].axisId);
    made->SetSlotData(CURVE_SLOT_Y, CDataSetColumn::Create(), curve.slots[CURVE_SLOT_Y].axisId);
    // An unused slot has axis id 0, so the companion gets a third column only where the source has
    // one.
    if (curve.slots[CURVE_SLOT_THIRD].axisId > 0)
        made->SetSlotData(CURVE_SLOT_THIRD, CDataSetColumn::Create(), curve.slots[CURVE_SLOT_THIRD].axisId);
    made->context = curve.context;
    made->visible = curve.visible;
    // Style comes from the given curve, not from the chain's last one. If a companion in between
    // differs in a value, later changes to that value stop there and don't reach the new curve.
    made->markerShape = curve.markerShape;
    made->drawMode = curve.drawMode;
    made->split = curve.split;
    made->lineColor = curve.lineColor;
    made->fillColor = curve.fillColor;
    made->penStyle = curve.penStyle;
    made->useStyleLineWidth = curve.useStyleLineWidth != 0 ? 1 : 0;
    made->lineWidth = curve.lineWidth;
    CReportGraphCurve* last = &curve;
    while (last->linked) last = last->linked.get();
    last->linked = std::move(made);
    return last->linked.get();
}

CReportGraphCurve* GetLinkedCurve(const CReportGraphCurve& curve) {
    return curve.linked.get();
}

void SetCurveFitLine(CReportGraphCurve& curve, double slope, double intercept) {
    auto line = std::make_unique<CReportCurveFunction>(kFitLineKind, curve.slots[CURVE_SLOT_X].axisId, curve.slots[CURVE_SLOT_Y].axisId);
    // Coefficients go in with the constant term first: slope 2 and intercept 1 give 7 at x = 3.
    // Colour and pen are copied at this moment, so style the curve before adding its line.
    line->Assign(CPolynomialCurve(CPolynomial(intercept, slope)));
    line->SetColor(curve.lineColor);
    line->SetPenStyle(curve.penStyle);
    line->SetVisible(true);
    curve.fitLine = std::move(line);
}

void SetCurveXData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId) {
    curve.SetSlotData(CURVE_SLOT_X, std::move(data), axisId);
}

void SetCurveYData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId) {
    curve.SetSlotData(CURVE_SLOT_Y, std::move(data), axisId);
}

void SetCurveThirdData(CReportGraphCurve& curve, std::shared_ptr<CDataSetColumn> data, std::int32_t axisId) {
    curve.SetSlotData(CURVE_SLOT_THIRD, std::move(data), axisId);
}
