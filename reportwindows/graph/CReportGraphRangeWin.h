#pragma once
// A graph window showing a range on its x axis as two vertical lines: the user drags either edge,
// and with Ctrl+click excludes or includes again single points of the graph's first curve.

#include "reportwindows/graph/CReportGraphWin.h"

#include <cstdint>
#include <vector>

// Per point of the first curve: 1 when the user excluded it.
struct SPointMask {
    std::vector<std::uint16_t> flags;

    unsigned GetSize() const { return static_cast<unsigned>(flags.size()); }
    // A point past the mask counts as included.
    bool IsExcluded(std::size_t point) const { return point < flags.size() && flags[point] != 0; }
};

class CReportGraphRangeWinNotify {
public:
    virtual ~CReportGraphRangeWinNotify() = default;
    // low is always the smaller, high the larger end.
    virtual void RangeMoved(int /*id*/, bool /*final*/, double /*low*/, double /*high*/) {}
    virtual void PointMaskChanged(int /*id*/, const SPointMask* /*mask*/) {}
    virtual void RangeSelectionChanged(int /*id*/, bool /*final*/, double /*low*/, double /*high*/,
                                       const SPointMask* /*mask*/) {}
};

class CReportGraphRangeWin : public CReportGraphWin {
public:
    // Drag states.
    enum : int { kIdle = 0, kOverLow = 1, kOverHigh = 2, kDraggingLow = 3, kDraggingHigh = 4 };

    // The ends in the x axis' internal units, kept as given (not ordered).
    void SetRange(double low, double high);
    void SetRangeListener(double low, double high, CReportGraphRangeWinNotify* listener, int id);
    void SetRangeSelection(double low, double high, const SPointMask& mask, CReportGraphRangeWinNotify* listener, int id);
    void SetMaskListener(CReportGraphRangeWinNotify* listener, int id);
    double GetLow() const { return m_low; }
    double GetHigh() const { return m_high; }
    const SPointMask& GetMask() const { return m_mask; }
    int GetDragState() const { return m_state; }
    // The edge under (x, y): 1 low, 2 high (low wins), 0 none.
    int HitEdge(int x, int y) const;
    // Ctrl+click at (x, y): the nearest point of the first curve within 9 pixels changes sides.
    void TogglePointAt(int x, int y);

    bool GetAxisRangeHint(CGraphAxisView& axis, double& lo, double& hi) override;
    void DrawGraph(ui::DC& dc) override;

protected:
    void OnButtonDown(unsigned keys, int x, int y) override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnButtonUp(unsigned keys, int x, int y) override;

private:
    void MoveDraggedEndTo(int x);
    void ReportRange(bool final);

    double m_low = 0.0;
    double m_high = 0.0;
    SPointMask m_mask;
    CReportGraphRangeWinNotify* m_rangeListener = nullptr;
    int m_rangeId = 0;
    CReportGraphRangeWinNotify* m_maskListener = nullptr;
    int m_maskId = 0;
    CReportGraphRangeWinNotify* m_selectionListener = nullptr;
    int m_selectionId = 0;
    int m_state = kIdle;
    bool m_rangeShown = true;
    bool m_exclusionEnabled = true;
};
