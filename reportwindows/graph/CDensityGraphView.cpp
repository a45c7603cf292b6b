/*
 * Draws a block of series as a colour map of filled rectangles and writes the same numbers as
 * tab-separated text. Both ways read the columns through Values, where a missing or non-numeric
 * column counts as empty, so the column lengths decide how far each goes. Draw needs both axes
 * with their range and rectangle already set: it cuts each cell to the axis range in display
 * units, then asks the axes for pixels and DensityColor for the fill. WriteText also works without
 * axes and then writes the stored units. The view holds only references and pointers, so the block
 * and the axes must outlive it.
 */
#include "reportwindows/graph/CDensityGraphView.h"

#include "reportwindows/graph/CGraphAxisView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportSeriesBlock.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/DC.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

const std::vector<double>& Values(const std::shared_ptr<CDataSetColumn>& column) {
    // Static, so that the reference returned for an empty column stays valid after the call.
    static const std::vector<double> none;
    return column && column->IsNumeric() ? column->GetValues() : none;
}

} // namespace

// The scale is cut into quarters, and in each one a single channel rises or falls. For 3 on a
// scale of 0 to 8, t is 0.375, in the second quarter, so blue is 1 - 4 * 0.125 = 0.5 and the
// colour is (0, 255, 127). The value must be a number; Draw leaves NaN out beforehand.
COLORREF DensityColor(double value, double lo, double hi) {
    const double d = hi - lo;
    // The test on d avoids a division by zero and also keeps clamp from being called with its
    // limits the wrong way round.
    const double t = d > 0 ? (std::clamp(value, lo, hi) - lo) / d : 0.0;
    double red, green, blue;
    if (t < 0.25) {
        red = 0, green = 4 * t, blue = 1;
    } else if (t < 0.5) {
        red = 0, green = 1, blue = 1 - 4 * (t - 0.25);
    } else if (t < 0.75) {
        red = 4 * (t - 0.5), green = 1, blue = 0;
    } else {
        red = 1, green = 1 - 4 * (t - 0.75), blue = 0;
    }
    // With a factor just under 256, a full channel comes to 255 and still fits a byte.
    auto byte = [](double channel) { return static_cast<unsigned>(std::floor(std::clamp(channel, 0.0, 1.0) * 255.99)); };
    return ui::Rgb(byte(red), byte(green), byte(blue));
}

CDensityGraphView::CDensityGraphView(const CReportSeriesBlock& data, CGraphAxisView* xAxis, CGraphAxisView* positionAxis,
                                     const CReportGraphAxis& valueAxis)
    : data_(data), xAxis_(xAxis), positionAxis_(positionAxis), valueAxis_(valueAxis) {}

CDensityGraphView::~CDensityGraphView() = default;

std::array<double, 4> CDensityGraphView::GetCell(std::size_t xIndex, std::size_t seriesIndex) const {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    auto at = [&](std::size_t series, std::size_t x) {
        const std::vector<double>& values = Values(data_.GetYData(series));
        // A series that is too short or not numeric gives NaN for that corner.
        return x < values.size() ? values[x] : kNone;
    };
    // Index 0 has no neighbour before it, and subtracting 1 from the unsigned index would wrap
    // round.
    if (xIndex == 0 || seriesIndex == 0) return {kNone, kNone, kNone, kNone};
    return {at(seriesIndex - 1, xIndex - 1), at(seriesIndex - 1, xIndex), at(seriesIndex, xIndex), at(seriesIndex, xIndex - 1)};
}

// Each cell spans two neighbouring x values and two neighbouring positions and takes its colour
// from the later of both. Five x values and four positions thus give 4 * 3 = 12 cells, and the
// first series and the first x value serve only as edges.
void CDensityGraphView::Draw(ui::DC& dc) const {
    if (xAxis_ == nullptr || positionAxis_ == nullptr) return;
    const std::vector<double>& xs = Values(data_.xData);
    const std::vector<double>& positions = Values(data_.thirdData);
    if (xs.size() < 2 || positions.size() < 2) return;
    // The colour scale starts at 0, so negative values get the lowest colour. Series 0 is left out
    // because it colours no cell.
    double max = 0;
    for (std::size_t h = 1; h < data_.yData.size(); ++h)
        if (!Values(data_.yData[h]).empty()) max = std::max(max, data_.yData[h]->GetMax());
    const std::size_t series = std::min(data_.yData.size(), positions.size());
    for (std::size_t h = 1; h < series; ++h) {
        const std::vector<double>& values = Values(data_.yData[h]);
        // A series of another length ends the map, and those after it are not drawn either. This
        // also keeps values[j] below within range.
        if (values.size() != xs.size()) break;
        double p0 = positionAxis_->ToDisplayUnits(positions[h - 1]);
        double p1 = positionAxis_->ToDisplayUnits(positions[h]);
        // Ordered after the conversion, since display units can run against the stored ones.
        if (p0 > p1) std::swap(p0, p1);
        if (p1 < positionAxis_->GetMin() || p0 > positionAxis_->GetMax()) continue;
        // A band partly in view is cut to the axis: 2 to 6 on an axis of 3 to 5 becomes 3 to 5.
        p0 = std::max(p0, positionAxis_->GetMin());
        p1 = std::min(p1, positionAxis_->GetMax());
        for (std::size_t j = 1; j < xs.size(); ++j) {
            // A cell without a value is left out.
            if (std::isnan(values[j])) continue;
            double x0 = xAxis_->ToDisplayUnits(xs[j - 1]);
            double x1 = xAxis_->ToDisplayUnits(xs[j]);
            if (x0 > x1) std::swap(x0, x1);
            if (x1 < xAxis_->GetMin() || x0 > xAxis_->GetMax()) continue;
            // Cut before the logarithm is taken, so on a logarithmic axis a cell starting at 0
            // begins at the axis minimum.
            x0 = std::max(x0, xAxis_->GetMin());
            x1 = std::min(x1, xAxis_->GetMax());
            // The range checks use display units, but DataToPixel wants the logarithm on a
            // logarithmic axis.
            auto plot = [](const CGraphAxisView& axis, double v) { return axis.IsLinear() ? v : std::log10(v); };
            const int left = xAxis_->DataToPixel(plot(*xAxis_, x0));
            const int right = xAxis_->DataToPixel(plot(*xAxis_, x1));
            const int upper = positionAxis_->DataToPixel(plot(*positionAxis_, p1));
            const int lower = positionAxis_->DataToPixel(plot(*positionAxis_, p0));
            // Pixel y grows downwards and an axis may be reversed, so the corners are put in order
            // here.
            dc.FillRect({std::min(left, right), std::min(upper, lower), std::max(left, right), std::max(upper, lower)},
                        {ui::Brush::Solid, 0, DensityColor(values[j], 0, max)});
        }
    }
}

// Writes a line of titles, then one line for each point. Unlike Draw it includes the first series,
// NaN values and series beyond the last position.
void CDensityGraphView::WriteText(std::wostream& out) const {
    auto wide = [](const CStr& text) { return sys::Utf16ToWide(text.Str()); };
    const std::vector<double>& xs = Values(data_.xData);
    const std::vector<double>& positions = Values(data_.thirdData);
    out << (xAxis_ != nullptr ? wide(xAxis_->GetAxis().GetTitleText(true)) : std::wstring()) << L'\t'
        << (positionAxis_ != nullptr ? wide(positionAxis_->GetAxis().GetTitleText(true)) : std::wstring()) << L'\t'
        << wide(valueAxis_.GetTitleText(true)) << L'\n';
    for (std::size_t h = 0; h < data_.yData.size(); ++h) {
        const std::vector<double>& values = Values(data_.yData[h]);
        if (values.size() != xs.size()) break;
        // A series without a position is still written, with NaN in that column.
        const double position = h < positions.size() ? positions[h] : std::numeric_limits<double>::quiet_NaN();
        for (std::size_t j = 0; j < xs.size(); ++j) {
            out << (xAxis_ != nullptr ? xAxis_->ToDisplayUnits(xs[j]) : xs[j]) << L'\t'
                << (positionAxis_ != nullptr ? positionAxis_->ToDisplayUnits(position) : position) << L'\t'
                << valueAxis_.ToDisplay(values[j]) << L'\n';
        }
    }
}
