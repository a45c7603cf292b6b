#pragma once
// The page of a running service test (form 1272): the script's report items that can be shown
// while it runs, in an upper and a lower pane whose split the operator drags; the split is kept
// in the .INI ("BodyPos", section "private").

#include "editor/views/CVHFormView.h"
#include "report/model/CReportDest.h"

#include <cstdint>
#include <memory>
#include <vector>

class CScrResultBody;
class CScrRptView;
class CScrSample;
class CServiceTestAnalysisState;
class CVHComboBoxField;
class CVHStaticField;

class CServiceTestAnalysisStateView : public CVHFormView {
public:
    static constexpr double kMinRatio = 0.1, kMaxRatio = 0.9;

    CServiceTestAnalysisStateView(ui::Window* parent, CServiceTestAnalysisState& state);
    ~CServiceTestAnalysisStateView() override;

    // The stored split: "BodyPos" read as a number, 0.5 when missing, kept within 0.1 to 0.9.
    static double ReadSplitRatio();
    // The split after a drag released at `y` on a page `height` high.
    static double RatioFromDrag(int y, int height, double ratio);

    // Shows the report item chosen in combo 2251 (the first at construction).
    void ShowReportItem();
    // Places the two pane frames in a client area of `width` by `height`.
    void LayoutPanes(int width, int height);
    void ClosePanes();
    void ForgetState() { m_pState = nullptr; }

    void OnMouseMoveHook(unsigned flags, int x, int y) override;
    void OnLButtonDownHook(unsigned flags, int x, int y) override;
    void OnLButtonUpHook(unsigned flags, int x, int y) override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    double GetRatio() const { return m_Ratio; }
    bool IsOverSplitBar() const { return m_bOverBar; }
    bool IsDragging() const { return m_bDragging; }
    const std::vector<int>& GetItemIndexes() const { return m_ItemIndexes; }
    CScrResultBody* GetBody() const { return m_pBody.get(); }
    // The viewer of the report chosen in combo 2251, or none.
    CScrRptView* GetViewer() const { return m_pViewer.get(); }
    const CReportDest& GetReportDest() const { return m_Dest; }

private:
    int OnItemChanged(struct zEvent*);
    int OnUpperChanged(struct zEvent*);
    void FillReportChoices();
    ui::Rect ClientRect() const;
    void ShowChoice(CVHComboBoxField* combo, CVHStaticField* label, bool show);

    CServiceTestAnalysisState* m_pState;
    std::unique_ptr<CScrResultBody> m_pBody;
    std::shared_ptr<CScrSample> m_schedule;
    std::unique_ptr<CScrRptView> m_pViewer;
    CReportDest m_Dest;
    double m_Ratio = 0.5;
    std::uint16_t m_nSelections = 0;
    std::vector<int> m_ItemIndexes;
    int m_nItem = 0, m_nUpper = 0, m_nLower = 0;
    CVHComboBoxField* m_pItem = nullptr;
    CVHComboBoxField* m_pUpper = nullptr;
    CVHComboBoxField* m_pLower = nullptr;
    CVHStaticField* m_pUpperLabel = nullptr;
    CVHStaticField* m_pLowerLabel = nullptr;
    CVHStaticField* m_pUpperPane = nullptr;
    CVHStaticField* m_pLowerPane = nullptr;
    bool m_bDragging = false;
    bool m_bOverBar = false;
    // The client height recorded when a pane's selection was applied; 0: no split bar.
    int m_nRecordedHeight = 0;
    int m_nDragHeight = 0, m_nDragWidth = 0;
};
