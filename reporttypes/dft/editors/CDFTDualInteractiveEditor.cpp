// The dual-model kind's interactive editor: the fit range of either isotherm, the first data set
// fitted against the second sample.
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"

#include "datafiles/CSampleInformationBase.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CEventServer.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportColor.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/DFTReport.h"
#include "sampledocument/CGasAdsSample.h"

#include <utility>
#include <vector>

namespace {

// The two ids mark the ends of the radio group, whose choice is written to m_isothermSelection.
constexpr int kFirstIsothermRadio = 130;
constexpr int kSecondIsothermRadio = 131;

// Gives an empty string when the data set has no sample, the sample is not a CGasAdsSample or it
// carries no information, so the curve title is simply built without a name.
CStr SampleName(const GAD& dataSet) {
    const auto* sample = dynamic_cast<const CGasAdsSample*>(dataSet.GetSample());
    const CSampleInformationBase* info = sample ? sample->GetSampleInformation() : nullptr;
    return info ? info->GetUserValue(1) : CStr();
}

} // namespace

// The list is moved into the base, so the body must not use the parameter; the data sets are
// reached through FirstDataSet(). Without a report type the constructor stops before
// FinishConstruction, which leaves the windows without content and m_constructed false.
CDFTDualInteractiveEditor::CDFTDualInteractiveEditor(CDFTReportType* reportType, std::shared_ptr<GADList> list,
                                                     CContainer* container, ui::Window* host)
    : CDFTInteractiveBase(dft_templates::kDualInteractive, reportType, std::move(list), container, host) {
    if (!m_dftReportType) return;
    m_selectionField = AddTypedField(new CVHRadioField(kFirstIsothermRadio, kSecondIsothermRadio, &m_isothermSelection));
    if (m_selectionField)
        m_selectionField->GetClickedServer().Subscribe(static_cast<void*>(this), CEventServer::EV_CLICK, 0, 0,
                                                       [this](zEvent* event) { return OnIsothermSelectionChanged(event); });
    // Only the first data set is fitted against the second sample; never switched back, as
    // printed reports do not read the flag while the kind is not interactive.
    m_dftReportType->SetUseAllSamples(false);
    // Must come last, from this class's own constructor: it calls SetUpIsothermGraph, which
    // reaches this class's version once the base part is complete, and it attaches the radio field
    // added above.
    FinishConstruction();
}

// Uses the data set's own range and not the fit range, so points outside the fit stay on the
// graph; MarkUsedPoints tells the two apart. Without a data set the curve keeps its points.
void CDFTDualInteractiveEditor::FillFirstPoints(CReportGraphCurve& curve) const {
    const GAD* dataSet = FirstDataSet();
    if (dataSet) FillBranch(curve, *dataSet, GAD_ADSORPTION, dataSet->range);
}

// The second sample's points come from the report type, not from m_dataSets. An empty table leaves
// an empty curve, because the old points are cleared first.
void CDFTDualInteractiveEditor::FillSecondPoints(CReportGraphCurve& curve) const {
    const GADPointTable& points = m_dftReportType->GetSecondPoints();
    std::vector<double> xs, ys;
    for (const CVHPoint& point : points) {
        xs.push_back(point.X());
        ys.push_back(point.Y());
    }
    curve.ClearPoints();
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Adds the four curves in a fixed order: 0 first points, 1 first fit, 2 second points, 3 second
// fit. RefreshResults and OnRangeChanged find them by these indexes, so a curve added or moved
// here must be followed there. Curves 1 to 3 get their points later, in RefreshResults.
void CDFTDualInteractiveEditor::SetUpIsothermGraph() {
    if (!IsIsothermReady()) return;
    CReportGraphData& graph = *GetGraphItem();
    const GAD& dataSet = *FirstDataSet();
    PrepareIsothermGraph();
    const CStr adsorption(res::IDS_DFT_BRANCH_ADSORPTION);
    if (CReportGraphCurve* first = graph.AddCurve(DFTFormatText(u"%s : %s", dataSet.GetDataSetLabel(), adsorption), 1, 2, 0)) {
        SetCurveSeriesStyle(*first, CURVE_MARKERS, 0, 0);
        SetCurveMarker(*first, 4, 0);
        FillFirstPoints(*first);
    }
    // Emptied first so that flags from an earlier set-up cannot remain in the vector.
    m_adsorptionFlags.Resize(0);
    dataSet.GetExclusionFlags(true, m_dftReportType->GetReportId(), m_adsorptionFlags);
    const double low = m_dftReportType->range.GetLowerLimit(), high = m_dftReportType->range.GetUpperLimit();
    ShowRange(low, high, m_adsorptionFlags);
    const SPointMask mask = MaskOf(m_adsorptionFlags);
    // Hands the stored limits and flags through the same path as a user's change. When this runs
    // from the constructor, m_constructed is still false, so the report is not marked as modified.
    SetPressureRange(low, high, &mask);
    MarkUsedPoints(0, low, high, &m_adsorptionFlags);
    GetRangeWindow()->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);

    graph.UpdateAxes();
    if (CReportGraphAxis* x = graph.FindAxis(1)) {
        // Replaces the linear 0 to 1 axis made by PrepareIsothermGraph. A logarithmic axis cannot
        // start at 0, hence the small positive lower end.
        x->linear = 0;
        SetAxisScaleFlags(*x, false, false);
        x->min = 1e-10;
        x->max = 1.0;
    }
    const COLORREF black = MakeReportColor(0, 0, 0);
    const CStr firstFit = DFTFormatText(u"%s : %s - %s", SampleName(dataSet), adsorption, CStr(res::IDS_DFT_FITTED_ISOTHERM));
    if (CReportGraphCurve* fit = graph.AddCurve(firstFit, 1, 2, 0)) {
        SetCurveSeriesStyle(*fit, CURVE_LINE, 1, 0);
        SetCurveColor(*fit, black);
    }
    // Title and points stay empty until RefreshResults has a successful fit to show.
    if (CReportGraphCurve* second = graph.AddCurve(CStr(), 1, 2, 0)) {
        SetCurveSeriesStyle(*second, CURVE_MARKERS, 2, 0);
        SetCurveMarker(*second, 4, 0);
        SetCurveColor(*second, CReportGraphData::GetCurveColor(1));
        SetCurvePenStyle(*second, 0);
        ShowCurve(*second);
    }
    if (CReportGraphCurve* secondFit = graph.AddCurve(CStr(), 1, 2, 0)) {
        SetCurveSeriesStyle(*secondFit, CURVE_LINE, 3, 0);
        SetCurveColor(*secondFit, black);
    }
    CReportGraphRangeWin& window = *GetRangeWindow();
    if (window.Exists()) window.UpdateWindow();
    graph.UpdateAxes();
    Notify(window);
    if (window.Exists()) window.ShowWindow(ui::SW_SHOW);
}

void CDFTDualInteractiveEditor::RangeSelectionChanged(int, bool final, double low, double high, const SPointMask* mask) {
    OnRangeChanged(final, low, high, mask);
}

// Ignores changes still in progress; an accepted one is stored before the points are marked,
// because SetPressureRange may replace m_adsorptionFlags, which MarkUsedPoints then reads. The
// current radio choice decides whether curve 0 or curve 2 is marked.
void CDFTDualInteractiveEditor::OnRangeChanged(bool accepted, double low, double high, const SPointMask* mask) {
    if (!accepted || !m_dftReportType || !FirstDataSet()) return;
    SetPressureRange(low, high, mask);
    if (m_isothermSelection == eIsothermFirst) {
        MarkUsedPoints(0, low, high, &m_adsorptionFlags);
    } else {
        // The second sample's points follow the new limits at once.
        GADFlagVector excluded(static_cast<std::uint32_t>(m_dftReportType->GetSecondExcluded().size()));
        for (std::size_t i = 0; i < m_dftReportType->GetSecondExcluded().size(); ++i)
            excluded[static_cast<std::uint32_t>(i)] = m_dftReportType->GetSecondExcluded()[i];
        MarkUsedPoints(2, low, high, &excluded);
    }
    if (GetRangeWindow()) GetRangeWindow()->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

// Stores the limits for the selected isotherm; the mask counts for the first one alone. In
// display-only mode nothing is stored: after construction the call returns at once, while during
// construction it still clears the calculations and reports the change.
void CDFTDualInteractiveEditor::SetPressureRange(double low, double high, const SPointMask* mask) {
    CDFTReportType& type = *m_dftReportType;
    if (m_displayOnly) {
        if (m_constructed) return;
    } else {
        if (m_isothermSelection == eIsothermSecond) {
            type.SetSecondRange(low, high);
        } else {
            type.range.Set(low, high, 1);
            // The data set returns the flags that now hold for the branch, and these replace the
            // editor's copy. A null mask leaves the flags as they were.
            if (mask) m_adsorptionFlags = FirstDataSet()->ApplyBranchExclusionFlags(true, type.GetReportId(), FlagsOf(*mask));
        }
        if (m_constructed) SetModified(true);
    }
    // Results computed with the old limits must be gone before OnModelSpecChanged runs, or it
    // could pick them up again.
    type.ClearCalculations();
    OnModelSpecChanged();
}

// Moves the range window to the limits stored for the newly chosen isotherm. No fit input changes,
// so the calculations are kept and the graphs are just refreshed.
int CDFTDualInteractiveEditor::OnIsothermSelectionChanged(zEvent*) {
    if (!m_dftReportType || !GetRangeWindow()) return 1;
    const CPressureRange& range = m_isothermSelection == eIsothermSecond ? m_dftReportType->GetSecondRange() : m_dftReportType->range;
    GetRangeWindow()->SetRange(range.GetLowerLimit(), range.GetUpperLimit());
    RefreshResults();
    return 1;
}

// The base version runs first because it applies the smoothing choice, on which the calculation
// fetched below depends. If the fit failed, the curves keep their previous contents, but the
// window is still notified at the end.
void CDFTDualInteractiveEditor::RefreshResults() {
    CDFTInteractiveBase::RefreshResults();
    if (!m_dftReportType || !GetGraphItem()) return;
    CDFTReportType& type = *m_dftReportType;
    CReportGraphData& graph = *GetGraphItem();
    const std::shared_ptr<const CDFTCalc> calc = type.GetCalc(0);
    if (calc->IsOk()) {
        if (CReportGraphCurve* first = graph.GetCurve(0); first && IsIsothermReady()) {
            FillFirstPoints(*first);
            MarkUsedPoints(0, type.range.GetLowerLimit(), type.range.GetUpperLimit(), &m_adsorptionFlags);
        }
        if (CReportGraphCurve* fit = graph.GetCurve(1)) CDFTReportType::FillFirstFitCurve(*fit, calc);
        const CStr title = DFTFormatText(u"%s : %s", type.GetSecondSampleLabel(), CStr(res::IDS_DFT_BRANCH_ADSORPTION));
        if (CReportGraphCurve* second = graph.GetCurve(2)) {
            second->title = CTableCellText(title, {});
            FillSecondPoints(*second);
            // Copied element by element into the flag type MarkUsedPoints takes; one flag stands
            // for one second-sample point, in the same order.
            GADFlagVector excluded(static_cast<std::uint32_t>(type.GetSecondExcluded().size()));
            for (std::size_t i = 0; i < type.GetSecondExcluded().size(); ++i)
                excluded[static_cast<std::uint32_t>(i)] = type.GetSecondExcluded()[i];
            MarkUsedPoints(2, type.GetSecondRange().GetLowerLimit(), type.GetSecondRange().GetUpperLimit(), &excluded);
        }
        if (CReportGraphCurve* secondFit = graph.GetCurve(3)) {
            secondFit->title = CTableCellText(title + CStr(u" - ") + CStr(res::IDS_DFT_FITTED_ISOTHERM), {});
            CDFTReportType::FillSecondFitCurve(*secondFit, calc);
        }
    }
    if (CReportGraphRangeWin* window = GetRangeWindow()) Notify(*window);
}
