// The BJH report kinds' parts (count, order, titles), validation checks, the summary switch, the
// converter of older records and the distribution handed to user scripts.

#include "editor/containers/CContainer.h"
#include "foundation/CUnitSelection.h"
#include "foundation/LogDispatch.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/SReportResults.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/bjh/COldBJHReportConverter.h"
#include "reporttypes/mesopore/editors/CBJHEditors.h"
#include "resources/ids/BJHEditors.h"
#include "resources/ids/BJHReport.h"

#include <limits>

namespace {

// Supplies what a BJH or Dollimore-Heal report needs around its numbers: editors, the numbering
// and titles of its parts, validation checks and results for scripts. A part number counts just
// the selected parts, so PartKind turns it into a fixed kind, and both the titles and
// MakeReportPart start from that kind. The three checks serve two callers: Validate passes no
// table and wants a verdict, while AppendValidationDetails passes a table that collects their
// rows. Items of a page form a chain, in which a method takes the previous item and returns the
// last one it added.
constexpr int kBJHReportAdEntry = 3;
constexpr int kBJHReportDesEntry = 4;
constexpr double kBJHReachPressure = 0.95;
constexpr double kBJHMinimumReliableSize = 17.0;
constexpr std::int32_t kPoreWidthChoice = 29;
constexpr std::int32_t kPoreDiameterChoice = 31;

} // namespace

// Title types run from 0 to 7: 0 is the tabular report, 1 to 6 are the plots and 7 is the error
// report. A plot kind without a case of its own gets 1, the cumulative volume title.
int PlotKindTitleType(std::uint16_t plotKind) {
    switch (plotKind) {
    case eBJHPlotDVdD: return 2;
    case eBJHPlotDVdLogD: return 3;
    case eBJHPlotCumArea: return 4;
    case eBJHPlotDAdD: return 5;
    case eBJHPlotDAdLogD: return 6;
    default: return 1;
    }
}

CStr CBJHBaseReportType::GetMethodName() const { return CStr(IsBJHMethod() ? res::IDS_BJH_METHOD : res::IDS_DH_METHOD); }

CStr CBJHBaseReportType::GetBranchName() const { return CStr(GetBranchNameId()); }

bool CBJHBaseReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Both tests come before the new, so a parent that is not a CContainer, or a refused template,
    // returns false with no editor created.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CBJHEditor(GetOptionsDialogId(), this, pane);
    return true;
}

bool CBJHBaseReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                 std::shared_ptr<GADList> list, int editorIndex) {
    (void)editorIndex;
    const unsigned templateId = IsBJHMethod() ? res::IDD_BJH_INTERACTIVE : res::IDD_DH_INTERACTIVE;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    // The list is tested here because it is moved into the editor below; after that call the local
    // pointer must not be used.
    if (!container || !list || !CanCreateTemplate(templateId)) return false;
    new CBJHInteractiveEditor(static_cast<int>(templateId), this, isothermKind, std::move(list), container);
    return true;
}

bool CBJHBaseReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(GetOptionsDialogId())) return false;
    // A parent that is not a CVHEditorBase reaches the dialog as a null pointer, since the cast
    // result is passed on untested.
    CBJHDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

// Part k of reportParts belongs to plots[k - 1], because entry 0 is the tabular report. A plot set
// to overlay samples counts only while its part is selected.
bool CBJHBaseReportType::OverlaysSamples() const {
    for (int k = 1; k <= kPlotCount; ++k)
        if (reportParts[static_cast<std::size_t>(k)] != 0 && plots[static_cast<std::size_t>(k - 1)].overlayData == eBJHPlotOverlays)
            return true;
    return false;
}

std::uint16_t CBJHBaseReportType::GetPartCount() const {
    // The error report is an extra part that exists only when a sample failed. PartKind has to
    // count in the same way, or part numbers and kinds drift apart.
    std::uint16_t count = anyFailed != 0 ? 1 : 0;
    for (int j = 0; j < kPartCount - 1; ++j)
        if (reportParts[static_cast<std::size_t>(j)] != 0) ++count;
    return count;
}

// Turns a position among the parts present into a fixed kind: 0 tabular, 1 and up the plots, 7 the
// error report. With parts 0 and 2 selected and no failure, part 1 is kind 2. If a sample failed,
// part 0 is the error report, part 1 becomes kind 0 and part 2 becomes kind 2. A number past the
// end also gives 7, which is why MakeReportPart tests the part number as well.
int CBJHBaseReportType::PartKind(int part) const {
    if (anyFailed != 0) {
        if (part == 0) return 7;
        --part;
    }
    for (int j = 0; j < kPartCount - 1; ++j) {
        if (reportParts[static_cast<std::size_t>(j)] == 0) continue;
        // The count drops at selected parts only, since unselected ones were skipped above; the
        // part is found when it was already 0 before the decrement.
        if (part-- == 0) return j;
    }
    return 7;
}

int CBJHBaseReportType::PartTitleType(int kind) const {
    if (kind == 0) return 0;
    if (kind >= 1 && kind <= kPlotCount) return PlotKindTitleType(plots[static_cast<std::size_t>(kind - 1)].plotKind);
    return 7;
}

// Cumulative titles name the direction of summing, derivative titles name the pore dimension they
// are taken over. A type outside 0 to 7 gives an empty title.
CStr CBJHBaseReportType::PartTitle(int titleType) const {
    const CStr m = GetMethodName();
    const CStr b = GetBranchName();
    const CStr direction(cumulativeDirection != 0 ? res::IDS_BJH_DIRECTION_BACKWARD_TITLE
                                                  : res::IDS_BJH_DIRECTION_FORWARD_TITLE);
    const CStr dp = UT_BJHPoreDim().GetLabel();
    switch (titleType) {
    case 0: return BJHFormat(res::IDS_BJH_TITLE_TABULAR, m, b);
    case 1: return BJHFormat(res::IDS_BJH_TITLE_CUM_VOLUME, m, b, direction);
    case 2: return BJHFormat(res::IDS_BJH_TITLE_DV_DD, m, b, dp);
    case 3: return BJHFormat(res::IDS_BJH_TITLE_DV_DLOGD, m, b, dp);
    case 4: return BJHFormat(res::IDS_BJH_TITLE_CUM_AREA, m, b, direction);
    case 5: return BJHFormat(res::IDS_BJH_TITLE_DA_DD, m, b, dp);
    case 6: return BJHFormat(res::IDS_BJH_TITLE_DA_DLOGD, m, b, dp);
    case 7: return BJHFormatText(CStr(u"%s %s Error Report"), m, b);
    default: return CStr();
    }
}

// Plots may share a plot kind and so a title. The earlier parts with the same type are counted and
// the repeat gets a number: the first of two equal plots keeps the plain title, the second ends in
// 2.
CStr CBJHBaseReportType::GetPartTitle(int part) const {
    const int type = PartTitleType(PartKind(part));
    CStr title = PartTitle(type);
    unsigned same = 0;
    for (int j = 0; j < part; ++j)
        if (PartTitleType(PartKind(j)) == type) ++same;
    if (same > 0) title = BJHFormatText(CStr(u"%s %u"), title, same + 1);
    return title;
}

CReportDataItemBase* CBJHBaseReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                        GADList& list, CReportDataItemBase* previous) {
    (void)model;
    // The value handed on to the curves: the report generator passes none of its own.
    const std::int32_t value = 0;
    previous = AppendExtraItem(list, page, previous);
    const int kind = PartKind(part);
    // Comes before the test for an empty list because the error table is built without the list,
    // so it still appears when no sample is left to report.
    if (kind == 7 && part == 0) return AddReportErrorTable(page, previous);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    if (kind == 0) return MakeTabularPart(page, list, previous);
    if (kind >= 1 && kind <= kPlotCount) return MakePlotPart(kind, value, page, list, previous);
    return previous;
}

// Returns true for a warning. Without a table it only gives the verdict; with one it also writes a
// row for a passed check. A sample without points returns false and writes no row.
bool CBJHBaseReportType::CheckPressureReach(GADList& list, CLabelValueTable* table) const {
    GADPointTable points;
    list.GetAt(0).GetReportPoints(points, GAD::kRelativeColumn, *this);
    if (points.GetCount() == 0) return false;
    const bool adsorption = IsAdsorptionBranch();
    // The point compared is the last one on the adsorption branch and the first one on the other
    // branch. The test below is strict, so 0.94 warns and 0.95 passes.
    const CVHPoint& reference = points.GetAt(adsorption ? static_cast<std::uint16_t>(points.GetCount() - 1) : 0);
    bool warned = false;
    if (reference.X() < kBJHReachPressure) {
        warned = true;
        if (table)
            table->AddRowPair(CStr(res::IDS_BJH_CHECK_REACH), BJHFormat(res::IDS_BJH_CHECK_REACH_LOW, GetMethodName()),
                              CStr(res::IDS_BJH_CHECK_REACH_REMARK));
    } else if (table) {
        table->AddRowPair(CStr(res::IDS_BJH_CHECK_REACH), CStr(res::IDS_BJH_CHECK_PASSED), CStr());
    }
    if (adsorption) {
        bool tensile = false;
        for (const CVHPoint& point : points)
            if (point.X() >= 0.40 && point.X() <= 0.45) tensile = true;
        // Joined with the earlier result rather than assigned, so that a pressure warning found
        // above is not lost when this check passes.
        warned = warned || tensile;
        if (table)
            table->AddRowPair(CStr(res::IDS_BJH_CHECK_TENSILE),
                              CStr(tensile ? res::IDS_BJH_CHECK_TENSILE_FOUND : res::IDS_BJH_CHECK_PASSED),
                              tensile ? CStr(res::IDS_BJH_CHECK_TENSILE_REMARK) : CStr());
    }
    return warned;
}

// The verdict rests on the chosen equation type alone; its coefficients play no part.
bool CBJHBaseReportType::CheckThicknessEquation(CLabelValueTable* table) const {
    const bool carbon = thicknessType == CThicknessFunction::CarbonBlack;
    if (table)
        table->AddRowPair(CStr(res::IDS_BJH_CHECK_THICKNESS), CStr(carbon ? res::IDS_BJH_CHECK_CARBON : res::IDS_BJH_CHECK_PASSED),
                          carbon ? CStr(res::IDS_BJH_CHECK_CARBON_REMARK) : CStr());
    return carbon;
}

bool CBJHBaseReportType::CheckMinimumPoreSize(CLabelValueTable* table) const {
    // The comparison is strict: 17.0 passes and 16.9 warns. The current pore dimension picks the
    // wording of the row below and does not change the verdict.
    const bool small = minPoreSize < kBJHMinimumReliableSize;
    if (table) {
        const std::int32_t choice = GetUnitSelectionBJHPoreDim()->GetCurrent();
        const unsigned nameId = choice == kPoreWidthChoice      ? res::IDS_BJH_DIM_WIDTH
                                : choice == kPoreDiameterChoice ? res::IDS_BJH_DIM_DIAMETER
                                                                : res::IDS_BJH_DIM_RADIUS;
        table->AddRowPair(BJHFormat(res::IDS_BJH_CHECK_MIN_SIZE, CStr(nameId)),
                          CStr(small ? res::IDS_BJH_CHECK_MIN_SIZE_LOW : res::IDS_BJH_CHECK_PASSED),
                          small ? CStr(res::IDS_BJH_CHECK_MIN_SIZE_REMARK) : CStr());
    }
    return small;
}

// True means at least one warning. The checks run from left to right and stop at the first
// warning, which does no harm here because no rows are being collected.
bool CBJHBaseReportType::Validate(GADList& list) {
    return CheckPressureReach(list, nullptr) || CheckMinimumPoreSize(nullptr) || CheckThicknessEquation(nullptr);
}

CReportDataItemBase* CBJHBaseReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                 GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    // A changed item means a notice was added to the page, and it then takes the place of the
    // checks.
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    // The verdicts are dropped on purpose: each check is called for its rows, so a warning in one
    // does not keep the next from being listed.
    CheckPressureReach(list, &table);
    CheckMinimumPoreSize(&table);
    CheckThicknessEquation(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}

// Both entries get the same value, so a call from either branch's report switches the two
// together.
void CBJHBaseReportType::MarkSelectedForSummary(bool selected) {
    LegacySummaryFlags::SetSelected(kBJHReportAdEntry, selected ? 1 : 0);
    LegacySummaryFlags::SetSelected(kBJHReportDesEntry, selected ? 1 : 0);
}

// Returns null for Dollimore-Heal, so the caller must test the pointer before using it.
std::unique_ptr<COldReportConverter> CBJHBaseReportType::CreateOldConverter() {
    if (!IsBJHMethod()) return nullptr;
    return std::make_unique<COldBJHReportConverter>(*this);
}

void CBJHBaseReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. An index out of range leaves results untouched, label included.
    if (sampleIndex < 0 || static_cast<std::size_t>(sampleIndex) >= kDataSetCount) return;
    const auto index = static_cast<std::size_t>(sampleIndex);
    results.label = CStr(u"incremental distribution");
    results.first.clear();
    results.second.clear();
    const CBJHCalc& result = GetResult(index);
    if (IsDataSetFailed(index) || result.m_status != CBJHCalc::eComputed) {
        // A failed sample yields one NaN pair instead of empty lists, so a script can tell it from
        // a distribution without intervals.
        results.first.push_back(std::numeric_limits<double>::quiet_NaN());
        results.second.push_back(std::numeric_limits<double>::quiet_NaN());
        if (index < sampleErrors.size() && !sampleErrors[index].IsEmpty()) LogWarning(sampleErrors[index], 2);
        return;
    }
    CNumVector<double> boundaries, increments;
    result.GetBoundaryDiameters(boundaries);
    result.GetVolumeIncrements(increments);
    // There is one more boundary than increments, and each increment is paired with the lower
    // boundary of its interval. Boundaries 100, 50, 20 with increments a and b give (50, a) and
    // (20, b). The second condition keeps i + 1 inside the boundaries.
    for (std::uint32_t i = 0; i < increments.GetCount() && i + 1 < boundaries.GetCount(); ++i) {
        results.first.push_back(boundaries[i + 1]);
        results.second.push_back(increments[i]);
    }
}
