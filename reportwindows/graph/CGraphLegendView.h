#pragma once
// The legend of a graph: one entry per curve style, as a list beside or above the plot, a grid
// below or above it, or a single row, in the legend font of the report style.

#include <cstdint>
#include <vector>

class CGraphCurveView;
namespace ui {
class DC;
}

class CGraphLegendView {
public:
    // The position is the graph's own value (0 none, 1 and 2 above, 3 left, 4 right, 5 below,
    // 6 and 7 a row without a side), read at each call.
    CGraphLegendView(const std::int32_t& position, const std::vector<CGraphCurveView*>& curves);

    void Measure(ui::DC& dc, int availableWidth);
    // True when Measure measures the curves' entries again, in the legend's font.
    bool MeasuresEntries() const;
    // At the place the layout gave: a right legend ends at x, a legend above ends at y.
    void Draw(ui::DC& dc, int x, int y) const;
    // Whether no earlier curve of the list has the same style.
    bool IsFirstOfItsStyle(std::size_t index) const;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetColumns() const { return columns_; }

private:
    std::vector<CGraphCurveView*> Listed() const;

    const std::int32_t& position_;
    const std::vector<CGraphCurveView*>& curves_;
    int width_ = 0;
    int height_ = 0;
    int gap_ = 0;  // a list right of the plot keeps half a sample's width from it
    std::uint16_t columns_ = 1;
    std::uint16_t cellWidth_ = 0;
    std::uint16_t cellHeight_ = 0;
};
