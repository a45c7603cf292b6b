#pragma once
// The widgets of a schematic read from a layout text: every character cell is an 8 x 8 pixel
// cell of the view and a character names the template of which a copy is placed there. The
// view over it has no geometric navigation: arrows and Tab walk one ring of the selectable
// widgets in layout order.

#include "instrument/manualcontrol/CManualControlViewBase.h"

#include <cstdint>
#include <vector>

class CMCControl;

class CManualControlGraph {
public:
    static constexpr int kCellSize = 8;

    CManualControlGraph() = default;
    virtual ~CManualControlGraph();
    CManualControlGraph(const CManualControlGraph&) = delete;
    CManualControlGraph& operator=(const CManualControlGraph&) = delete;

    const std::vector<CMCControl*>& GetWidgets() const { return m_Widgets; }

protected:
    // Deletes every placed widget.
    void ClearWidgets();

    std::vector<CMCControl*> m_Widgets;   // owned
    std::vector<CMCControl*> m_TabOrder;  // the selectable ones, not owned
};

class CManualControlViewGraph : public CManualControlGraph, public CManualControlViewBase {
public:
    CManualControlViewGraph(ui::Window* parent, int left, int top, int right, int bottom);
    ~CManualControlViewGraph() override;

    void SetOperable(bool operable) override;
    std::int32_t NavigateUp(std::int32_t index) override { return NavigateStep(index, false); }
    std::int32_t NavigateLeft(std::int32_t index) override { return NavigateStep(index, false); }
    std::int32_t NavigatePrevious(std::int32_t index) override { return NavigateStep(index, false); }
    std::int32_t NavigateDown(std::int32_t index) override { return NavigateStep(index, true); }
    std::int32_t NavigateRight(std::int32_t index) override { return NavigateStep(index, true); }
    std::int32_t NavigateNext(std::int32_t index) override { return NavigateStep(index, true); }
    CMCControl* GetControl(std::int32_t index) const override;
    std::int32_t GetControlCount() const override { return static_cast<std::int32_t>(m_Widgets.size()); }
    const std::vector<CMCControl*>& GetTabOrder() const override { return m_TabOrder; }

    // `lines` and `templates` end with a null entry; templates may hold null entries before.
    void ReadLayout(const char* const* lines, CMCControl* const* templates);
    std::int32_t NavigateStep(std::int32_t index, bool forward) const;

private:
    std::int32_t IndexOf(const CMCControl* control) const;
};
