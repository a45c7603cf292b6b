#pragma once
// A graph window with vertical markers on its x axis, each a value with a listener of its own;
// the user drags a marker sideways. A click beside every marker is the graph window's.

#include "reportwindows/graph/CReportGraphWin.h"

#include <memory>
#include <vector>

class CReportGraphPointWinNotify {
public:
    virtual ~CReportGraphPointWinNotify() = default;
    // While dragging (final false) and once more when the button is released (final true).
    virtual void PointMoved(int /*marker*/, bool /*final*/, double /*value*/) {}
};

class CReportGraphPointWin : public CReportGraphWin {
public:
    explicit CReportGraphPointWin(unsigned markerCount = 0);

    // A new count gives every marker a null listener; the values stay where the array was kept.
    void SetMarkerCount(unsigned count);
    // The value in the x axis' internal units. An index past the count does nothing.
    void SetMarker(unsigned index, double value, CReportGraphPointWinNotify* listener);
    unsigned GetMarkerCount() const { return m_count; }
    double GetMarker(unsigned index) const { return index < m_count ? m_positions[index] : 0.0; }
    // 0 idle, 1 over a marker, 2 dragging one.
    int GetDragState() const { return m_state; }
    int GetMarkerIndex() const { return m_index; }
    // The marker under (x, y): the last in index order; -1 for none.
    int HitMarker(int x, int y) const;

    bool GetAxisRangeHint(CGraphAxisView& axis, double& lo, double& hi) override;
    void DrawGraph(ui::DC& dc) override;

protected:
    void OnButtonDown(unsigned keys, int x, int y) override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnButtonUp(unsigned keys, int x, int y) override;

private:
    void MoveMarkerTo(int x);
    void Notify(bool final);

    unsigned m_count = 0;
    unsigned m_capacity = 0;
    std::unique_ptr<double[]> m_positions;
    std::vector<CReportGraphPointWinNotify*> m_listeners;
    int m_state = 0;
    int m_index = 0;
};
