// The pore-size and surface-energy kinds' interactive editor: the fit range of the isotherm's
// branch (and of the adsorption branch beside it when both are fitted).
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"

#include "report/model/CReportGraphData.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypebase/GADList.h"

#include <utility>

CDFTSingleInteractiveEditor::CDFTSingleInteractiveEditor(CDFTReportType* reportType, std::shared_ptr<GADList> list,
                                                         CContainer* container, ui::Window* host)
    : CDFTInteractiveBase(dft_templates::kInteractive, reportType, std::move(list), container, host) {
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    FinishConstruction();
}

void CDFTSingleInteractiveEditor::SetUpIsothermGraph() {
    if (!IsIsothermReady()) return;
    PrepareIsothermGraph();
    BuildIsothermCurves();
    LoadExcludedFlags();
    const double low = m_dftReportType->range.GetLowerLimit(), high = m_dftReportType->range.GetUpperLimit();
    ShowRange(low, high, BranchFlags());
    const SPointMask mask = MaskOf(BranchFlags());
    // Sends the stored limits and flags down the same path as a user's selection, which drops old
    // calculations and marks the points. While m_constructed is false this does not set the
    // modified state.
    OnRangeChanged(true, low, high, &mask);
    GetGraphItem()->UpdateAxes();
    CReportGraphRangeWin& window = *GetRangeWindow();
    Notify(window);
    if (window.Exists()) window.ShowWindow(ui::SW_SHOW);
}

// Curve 0 is marked by range and exclusion flags; curve 1, used only when both branches are
// fitted, gets the same range but no flags.
void CDFTSingleInteractiveEditor::MarkIsothermCurves(double low, double high) {
    MarkUsedPoints(0, low, high, &BranchFlags());
    if (m_dftReportType->IsBothBranches()) MarkUsedPoints(1, low, high, nullptr);
}

void CDFTSingleInteractiveEditor::RangeSelectionChanged(int, bool final, double low, double high, const SPointMask* mask) {
    OnRangeChanged(final, low, high, mask);
}

// Ignores selections that are not final. The range is stored before the marking because storing
// can replace the branch flags that the marking reads.
void CDFTSingleInteractiveEditor::OnRangeChanged(bool accepted, double low, double high, const SPointMask* mask) {
    if (!accepted || !m_dftReportType || !FirstDataSet()) return;
    SetPressureRange(low, high, mask);
    MarkIsothermCurves(low, high);
    if (GetRangeWindow()) GetRangeWindow()->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

void CDFTSingleInteractiveEditor::SetPressureRange(double low, double high, const SPointMask* mask) {
    CDFTReportType& type = *m_dftReportType;
    if (m_displayOnly) {
        // Nothing is stored for a restricted user; opening the editor still computes.
        if (m_constructed) return;
    } else {
        type.range.Set(low, high, 1);
        // Keeps the flags the data set hands back, not the mask itself; a null mask leaves the
        // current flags alone.
        if (mask) BranchFlags() = FirstDataSet()->ApplyBranchExclusionFlags(type.IsAdsorptionBranch(), type.GetReportId(), FlagsOf(*mask));
        if (m_constructed) SetModified(true);
    }
    // Cleared before the change is announced, so no result of the old range is still stored by
    // then.
    type.ClearCalculations();
    OnModelSpecChanged();
}

// Redraws from the report type's stored range without going through OnRangeChanged, which would
// clear the calculations and set the modified state again.
void CDFTSingleInteractiveEditor::RefreshResults() {
    CDFTInteractiveBase::RefreshResults();
    if (!m_dftReportType || !IsIsothermReady()) return;
    LoadExcludedFlags();
    const double low = m_dftReportType->range.GetLowerLimit(), high = m_dftReportType->range.GetUpperLimit();
    ShowRange(low, high, BranchFlags());
    BuildIsothermCurves();
    // Comes after the rebuild, so the marks go on the new curves.
    MarkIsothermCurves(low, high);
    GetGraphItem()->UpdateAxes();
    Notify(*GetRangeWindow());
}
