#pragma once
// What the point and range windows share: the x axis (position 0) and y axis (position 2) views
// of a graph window with the pixels of the y range, the mapping of x values in internal units,
// and the clipping of their vertical lines to the plot.

#include "platform/ui/Types.h"

class CGraphAxisView;
class CReportGraphWin;

struct SGraphSegment {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Cuts the segment to the plot (inclusive edges) by its parameter t from 0 to 1: vertically, and
// horizontally too when `clipX`; the ends are rounded as floor(d * t + 0.5). False when nothing
// is left.
bool ClipGraphSegment(int x0, int y0, int x1, int y1, const ui::Rect& plot, bool clipX, SGraphSegment& out);

class CGraphXAxisFrame {
public:
    explicit CGraphXAxisFrame(const CReportGraphWin& window);

    // Both axis views are there.
    bool IsValid() const { return m_x != nullptr && m_y != nullptr; }
    // Both ends of the y range map onto their axis.
    bool IsYOnAxis() const { return m_yOn; }
    // The pixels of the y minimum (the lower, larger pixel) and the y maximum.
    int GetYLowPixel() const { return m_yLow; }
    int GetYHighPixel() const { return m_yHigh; }
    bool IsBetweenY(int y) const;
    // An x value in internal units as a pixel; `onAxis` says whether it lies on the axis.
    int ToPixel(double internal, bool& onAxis) const;
    double FromPixel(int pixel) const;
    // The value's display form lies below the axis minimum, or above its maximum.
    bool IsBelowAxis(double internal) const;
    bool IsAboveAxis(double internal) const;
    CGraphAxisView* GetXView() const { return m_x; }
    CGraphAxisView* GetYView() const { return m_y; }

private:
    CGraphAxisView* m_x = nullptr;
    CGraphAxisView* m_y = nullptr;
    int m_yLow = 0;
    int m_yHigh = 0;
    bool m_yOn = false;
};
