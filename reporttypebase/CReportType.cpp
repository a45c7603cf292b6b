/*
 * Supplies what the report kinds share: default parts and titles, error-list headings, curve
 * styling, validation notices, pressure editing and a snapshot that carries point exclusions. A
 * kind finds its sample through its parent, the sample's report options; without that sample the
 * exclusion work is skipped. The range belongs to the kind, but the exclusion flags live in the
 * sample's collected pressure table, under the bit that the table's report list gives the kind's
 * id. Notices run DoPlotReport or Validate inside a QuietRun before they decide whether to add a
 * line. The validation check and the pressures dialog are functions installed from outside, and
 * both count as a refusal until then.
 */
#include "reporttypebase/CReportType.h"

#include "conditions/CPressureTable.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/views/DialogFont.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CDataArchive.h"
#include "foundation/CFileSpec.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/MessageFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypebase/IGADSample.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/SurfaceReports.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

constexpr ReportID kReportTypeValidationId = 122;
// An overlay heading shows its sample file's path compacted to this many characters.
constexpr int kReportTypeHeadingPathLength = 54;
// Passed to DesaturateColor for fit lines, left-out points and the overlays' variant curves, so
// that they stay related to a series colour.
constexpr float kReportTypeLightFactor = 0.4f;

CReportType::ValidationCheck& ReportTypeValidationCheck() {
    // Held in a function rather than at namespace level, so it is constructed on first use even
    // when another unit installs its check during start-up.
    static CReportType::ValidationCheck check;
    return check;
}

CReportType::ReportPressuresDialog& ReportTypePressuresDialog() {
    static CReportType::ReportPressuresDialog dialog;
    return dialog;
}

// The sample whose report options own `kind`, or null (a prototype, options of their own file).
IGADSample* ReportTypeOwnerSample(const CReportType& kind) {
    const CCoordSubset* options = kind.GetParent();
    if (!options) return nullptr;
    auto* sample = dynamic_cast<IGADSample*>(options->GetParent());
    // A sample as grandparent is not enough: the parent must be that sample's own report options
    // section. Otherwise a kind in another section would read and write the exclusions of the
    // sample's collected points.
    return sample && sample->GetReportOptionsSection() == options ? sample : nullptr;
}

// A centred notice line across the page, below `previous` or placed freely.
CReportTextData* AddReportTypeNotice(CReportPageData& page, const CStr& text, CReportDataItemBase* previous) {
    CReportTextData* item = page.AddTextItem();
    item->SetText(CTableCellText(text, {}));
    item->SetRect(MakeItemRect(0, 0, 775, 25), true);
    item->SetAlignCenter();
    item->SetStyleSlot(2);
    if (previous)
        item->PlaceBelow(previous, 6);
    else
        item->ResetPlacement();
    return item;
}

} // namespace

void SDataSetFailures::Clear() {
    failed = 0;
    perIndex.fill(0);
}

void SDataSetFailures::MarkFailed(std::size_t index) {
    failed = 1;
    // Index 25 is the last with a flag; index 26 sets only the run's failure byte, and the bounds
    // test keeps the write inside the array.
    if (index < kFlagCount) perIndex[index] = 1;
}

bool CReportType::AcceptsDataSetCount(std::int32_t count, std::int32_t limit) {
    if (count > 0 && count <= limit) return true;
    AddNoSampleDataError();
    return false;
}

void CReportType::AddDataSetHeading(const GAD& dataSet, std::size_t index) {
    if (index == 0) {
        AddErrorText(CStr(res::IDS_SURF_PRIMARY_NOTICE));
        return;
    }
    // An overlay takes two entries, the announcement and then its path line, while the primary
    // data set takes one.
    AddErrorMessage(res::IDS_SURF_OVERLAY_NOTICE);
    AddErrorText(CStr(res::IDS_SURF_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kReportTypeHeadingPathLength));
}

void CReportType::AddDataSetHeading(const GAD& dataSet, std::size_t index, CStr& primaryNotice,
                                    std::span<CStr> overlayNotices) {
    if (index == 0) {
        const CStr heading(res::IDS_SURF_PRIMARY_NOTICE);
        // The text is compared, not a flag, so an empty store means the heading has not been added
        // yet.
        if (heading != primaryNotice) {
            AddErrorText(heading);
            primaryNotice = heading;
        }
        return;
    }
    const CStr heading =
        CStr(res::IDS_SURF_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kReportTypeHeadingPathLength);
    // Overlays are recognised by heading text and not by index, so two files whose compacted paths
    // read the same share one heading.
    if (std::find(overlayNotices.begin(), overlayNotices.end(), heading) != overlayNotices.end()) return;
    AddErrorMessage(res::IDS_SURF_OVERLAY_NOTICE);
    AddErrorText(heading);
    const auto empty =
        std::find_if(overlayNotices.begin(), overlayNotices.end(), [](const CStr& text) { return text.IsEmpty(); });
    // With no empty place left the heading is shown but not remembered, so the search above misses
    // it in the next run as well.
    if (empty != overlayNotices.end()) *empty = heading;
}

void CReportType::AddResultNotice() { AddErrorText(CStr(res::IDS_SURF_RESULT_NOTICE)); }

void CReportType::AddResultNotice(CStr& resultNotice) {
    const CStr notice(res::IDS_SURF_RESULT_NOTICE);
    if (notice == resultNotice) return;
    AddErrorText(notice);
    resultNotice = notice;
}

CReportType::CReportType(const CFileSpec& spec, std::int32_t access, int constructionValue)
    : CReportTypeBase(spec, access, constructionValue) {
    BindSerializer();
}

CReportType::CReportType(CCoordSubset* owner, int constructionValue) : CReportTypeBase(owner, constructionValue) {
    BindSerializer();
}

CReportType::~CReportType() {
    // The serialiser reaches into this object: it goes before the object does.
    SetSerializer({});
}

void CReportType::BindSerializer() {
    // The lambda holds a bare pointer to this object, so it must not outlive it; the destructor
    // clears it. Both constructors bind it, which gives the sample-owned and the file-level forms
    // the same archive layout.
    SetSerializer([this](CDataArchive& archive) { SerializeWithExclusions(archive); });
}

bool CReportType::CanCreateTemplate(unsigned templateId) {
    return MeasureDialogTemplate(templateId).success != 0;
}

bool CReportType::CreateOptionsEditor(ui::Window* parent) {
    (void)parent;
    return false;
}

CReportDataItemBase* CReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                                     CReportDataItemBase* previous) {
    (void)page;
    (void)value;
    (void)context;
    return previous;
}

CReportDataItemBase* CReportType::AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                                CReportDataItemBase* resultItem) {
    // The listing slot is final and only forwards, so a kind changes its rows by overriding
    // AppendOptionsItems.
    return AppendOptionsItems(page, id, reportData, resultItem);
}

// The default part is a placeholder table with one cell, the first data set's file path, for a
// kind that lays out nothing of its own. The list must hold at least one data set, because the
// first is read without asking the count.
CReportDataItemBase* CReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                                 CReportDataItemBase* previous) {
    (void)part;
    (void)model;
    CReportTableData* table = page.AddTableItem();
    table->SetTitle(CStr(res::IDS_SURF_PLACEHOLDER_TITLE));
    table->SetRect(MakeItemRect(75, 0, 775, 50), true);
    if (previous)
        table->PlaceBelow(previous, 6);
    else
        table->ResetPlacement();
    table->SetShowColumnHeaders(true);
    auto cells = CDataSetColumn::Create();
    cells->AddText(CStr());
    // A path from the file system is a plain text: nothing in it is taken for a placeholder.
    cells->AddText(list.GetAt(0).GetSampleFile().GetFullPath());
    auto column = table->AddColumn(CStr(), cells);
    column->width = 500;
    column->alignment = COLUMN_ALIGN_CENTRE;
    return table;
}

std::int32_t CReportType::GetSampleCount(const GADList& list) const {
    const std::int32_t count = list.GetCount();
    if (count == 0) return 0;
    // Outside the editors the kind decides whether overlays count; inside them the user's
    // all-samples switch does. With three data sets the answer is 3 or 1, and an empty list gives
    // 0 in both cases.
    if (!IsInteractive()) return OverlaysSamples() ? count : 1;
    return UsesAllSamples() ? count : 1;
}

CStr CReportType::GetPartTitle(int part) const {
    const unsigned titleId = GetReportKindTitleId(GetReportId());
    CStr title = titleId != 0 ? CStr(titleId) : CStr();
    // Parts count from 0 but read from 1, and the first has no suffix: part 1 of a kind adds " -
    // 2". An id without a title resource leaves just the suffix, or an empty title for part 0.
    if (part != 0) {
        boost::wformat suffix(L" - %d");
        suffix % (part + 1);
        title += CStr(suffix);
    }
    return title;
}

CStr CReportType::GetNothingToPrintAdvice() const { return CStr(res::IDS_SURF_TICK_A_PART); }

bool CReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                          int editorIndex) {
    (void)parent;
    (void)isothermKind;
    (void)editorIndex;
    // Without an editor to keep the data sets, this call's share of the list is given up at once;
    // false tells the caller that no editor was made.
    list.reset();
    return false;
}

CReportDataItemBase* CReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                          CReportDataItemBase* previous) {
    (void)page;
    (void)model;
    (void)list;
    return previous;
}

void CReportType::MarkSelectedForSummary(bool selected) {
    (void)selected;
}

std::unique_ptr<COldReportConverter> CReportType::CreateOldConverter() {
    return nullptr;
}

CReportGraphCurve* CReportType::AddGraphCurve(CReportGraphData& graph, const CStr& title, std::int32_t xColumn,
                                              std::int32_t yColumn, std::uint16_t series, int companion, bool withLine,
                                              std::uint16_t variant) const {
    // Both columns start empty and are filled after the curve is returned. A null result means the
    // graph took no curve, so callers must test it.
    CReportGraphCurve* curve =
        graph.AddCurveWithData(title, CDataSetColumn::Create(), xColumn, CDataSetColumn::Create(), yColumn, nullptr, 0, {});
    if (!curve) return nullptr;
    COLORREF colour = GetSeriesColor(series);
    // Taken before the interactive branch can change the colour: the fit line and the left-out
    // points keep the lightened colour of the series even when the curve itself is recoloured.
    const COLORREF light = DesaturateColor(colour, kReportTypeLightFactor);
    std::int32_t marker = GetMarkerIndex(series);
    if (IsInteractive()) {
        if (companion == 1) {
            // Series 0 gets marker 4 and the others cycle through 3 to 8: series 1 gives 4, series
            // 5 gives 8 and series 6 gives 3.
            marker = series == 0 ? 4 : series % 6 + 3;
        } else if (series == 0) {
            // The primary data set can have several curves in an editor, so the variant, not the
            // series, tells them apart by colour and marker.
            colour = GetSeriesColor(variant);
            marker = GetMarkerIndex(variant);
        } else {
            // Overlays start two palette places further on, so series 1 takes the colour of place
            // 3. They share one marker, and a non-zero variant only lightens the colour.
            colour = GetSeriesColor(static_cast<std::uint16_t>(series + 2));
            if (variant != 0) colour = DesaturateColor(colour, kReportTypeLightFactor);
            marker = 11;
        }
    }
    SetCurveMarker(*curve, marker, 0);
    SetCurveColor(*curve, colour);
    SetCurveDrawMode(*curve, CURVE_LINE_AND_MARKERS);
    SetCurvePenStyle(*curve, 0);
    ShowCurve(*curve);
    if (withLine) {
        // The zero coefficients are placeholders until the fit is known. With a fit line present
        // the curve drops to markers, so that the points are not also joined up.
        SetCurveFitLine(*curve, 0.0, 0.0);
        curve->fitLine->SetColor(light);
        curve->fitLine->SetPenStyle(0);
        SetCurveDrawMode(*curve, CURVE_MARKERS);
    }
    if (companion == 1) {
        // The linked curve holds the points left out of the fit, in the light colour and with a
        // marker that alternates between even and odd series. The main curve then shows markers
        // only, because a line through it would bridge the gaps those points leave.
        CReportGraphCurve* left = CreateLinkedCurve(*curve, CStr(res::IDS_SURF_EXCLUDED_POINTS));
        SetCurveMarker(*left, series % 2 == 0 ? 7 : 8, 0);
        SetCurveDrawMode(*left, CURVE_MARKERS);
        SetCurveColor(*left, light);
        SetCurvePenStyle(*left, 0);
        ShowCurve(*left);
        SetCurveDrawMode(*curve, CURVE_MARKERS);
    }
    return curve;
}

bool CReportType::AcceptsDensityFactor(const GAD& dataSet) {
    if (IsUsableDensityFactor(dataSet.densityFactor)) return true;
    AddErrorText(GetDensityFactorReason());
    return false;
}

CStr CReportType::GetDensityFactorReason() { return CStr(res::IDS_BJH_ERR_DENSITY); }

bool CReportType::ValidateQuietly(GADList& list) {
    // The guard lives until the return, so it covers the whole check; Validate's answer passes
    // through unchanged, true meaning that a check failed.
    QuietRun quiet(*this);
    return Validate(list);
}

CReportDataItemBase* CReportType::AddNotGeneratedNotice(GADList& list, CReportPageData& page, CReportDataItemBase* previous) {
    bool generated = false;
    {
        QuietRun quiet(*this);
        // The calculation really runs here, over as many data sets as GetSampleCount allows, so it
        // costs as much as a report run and refreshes the kind's results. The inner block ends the
        // quiet run before the notice is built.
        generated = DoPlotReport(list, GetSampleCount(list));
    }
    if (generated) return previous;
    boost::wformat text(L"%s not generated.");
    text.exceptions(boost::io::no_error_bits);
    text % ReportNameInText(GetReportName());
    return AddReportTypeNotice(page, CStr(text), previous);
}

// All of these must hold: the first data set has a sample, that sample lists this kind, both the
// validation report and this kind are selected, and the installed check accepts the id. Only the
// first data set's sample is asked, so overlays have no say.
bool CReportType::IsCheckedByValidation(const GADList& list) const {
    const IGADSample* sample = list.GetAt(0).GetSample();
    if (!sample) return false;
    const ReportID id = GetReportId();
    const CReportListBase& kinds = sample->GetReportKinds();
    if (!kinds.FindById(id)) return false;
    if (!sample->IsReportSelected(kReportTypeValidationId) || !sample->IsReportSelected(id)) return false;
    const CReportTypeBase* validation = kinds.FindById(kReportTypeValidationId);
    const ValidationCheck& check = ReportTypeValidationCheck();
    // An empty check function gives false here; calling it would throw std::bad_function_call.
    return validation && check && check(*validation, id);
}

CReportDataItemBase* CReportType::AppendExtraItem(GADList& list, CReportPageData& page, CReportDataItemBase* previous) {
    // The cheap coverage test comes first, so the checks are calculated only for a kind that the
    // validation report covers. A quiet result of false means that nothing failed, and no notice
    // is added.
    if (!IsCheckedByValidation(list) || !ValidateQuietly(list)) return previous;
    return AddReportTypeNotice(page, CStr(res::IDS_SURF_VALIDATION_NOTICE), previous);
}

std::unique_ptr<GAD> CReportType::GetOwnerDataSet() const {
    IGADSample* sample = ReportTypeOwnerSample(*this);
    if (!sample) return nullptr;
    auto dataSet = std::make_unique<GAD>(sample);
    // The fill is a separate step after construction, and the caller owns the result. Each call
    // makes a fresh data set, so changes to it are lost unless they are committed.
    sample->FillDataSet(*dataSet);
    return dataSet;
}

void CReportType::EditReportPressures(CVHEditorBase* editor, CDataContainer* second, std::uint16_t* value) {
    if (!editor || !editor->GetWindow()) return;
    // The switch is a plain number outside the containers, so the snapshot does not hold it and it
    // is kept by hand.
    const std::uint16_t remembered = value ? *value : 0;
    std::unique_ptr<GAD> dataSet = GetOwnerDataSet();
    SReportPressuresRequest request;
    request.parent = editor->GetWindow();
    request.dataSet = dataSet.get();
    request.reportId = GetReportId();
    request.reportName = GetReportName();
    request.range = &range;
    request.second = second;
    request.value = value;
    // The dialog edits the range, the second container and the data set's copy of the points;
    // only a confirmed dialog reaches the sample's collected points.
    CContainerSnapshot snapshot(range);
    if (second) snapshot.Add(*second);
    const ReportPressuresDialog& dialog = ReportTypePressuresDialog();
    // With no dialog installed this is false, and the call ends like a cancelled one.
    const bool confirmed = dialog && dialog(request);
    // Cancelling needs no step for the exclusions: they were changed only in the data set's copy,
    // which is dropped on return.
    if (!confirmed) {
        snapshot.Restore();
        if (value) *value = remembered;
        return;
    }
    // The exclusions are committed under this kind's id before the editor is marked modified.
    // Outside a sample there is no data set, and only the range, the second container and the
    // switch change.
    if (dataSet) dataSet->CommitExclusions(GetReportId());
    editor->SetModified(true);
}

void CReportType::SerializeWithExclusions(CDataArchive& archive) {
    // The record comes first in both directions, and the flags follow only when an owning sample
    // has a collected table. A snapshot must therefore be read back by a kind in the same position
    // as the one that wrote it, or the archive falls out of step.
    CDataContainer::Serialize(archive, *this);
    IGADSample* sample = ReportTypeOwnerSample(*this);
    CPressureTable* table = sample ? sample->GetCollectedPressureTable() : nullptr;
    if (!table) return;
    if (archive.IsLoading()) {
        std::vector<bool> flags;
        archive.SerializeBoolVector(flags);
        // The flags are applied only after a good read, so a failed load leaves the exclusions in
        // the table as they were.
        if (archive.IsGood()) ApplyExclusionFlags(*table, GetReportId(), flags);
    } else if (archive.IsGood()) {
        std::vector<bool> flags = CollectExclusionFlags(*table, GetReportId());
        archive.SerializeBoolVector(flags);
    }
}

std::vector<bool> CReportType::CollectExclusionFlags(const CPressureTableBase& table, ReportID reportId) {
    std::vector<bool> flags;
    const int index = table.GetReportList().IndexOfId(reportId);
    // A report id the table does not list gives an empty vector, which ApplyExclusionFlags takes
    // as nothing to change. A listed id gives one flag per row, in row order.
    if (index < 0) return flags;
    const auto bit = static_cast<std::uint16_t>(index);
    flags.reserve(table.GetCount());
    for (std::uint16_t r = 0; r < table.GetCount(); ++r) flags.push_back(table.GetRow(r).IsAssigned(bit));
    return flags;
}

void CReportType::ApplyExclusionFlags(CPressureTableBase& table, ReportID reportId, const std::vector<bool>& flags) {
    const int index = table.GetReportList().IndexOfId(reportId);
    // The position in the table's report list, not the report id, picks the bit in a row. An
    // unlisted id, or a position at or past kMaxReportIds, changes nothing.
    if (index < 0 || index >= CPressureData::kMaxReportIds) return;
    const auto bit = static_cast<std::uint16_t>(index);
    // The table may have grown or shrunk since the flags were collected, so only the rows both
    // have are set. With 40 rows and 35 flags, rows 35 to 39 keep what they had; surplus flags are
    // ignored.
    const std::size_t rows = std::min<std::size_t>(table.GetCount(), flags.size());
    for (std::size_t r = 0; r < rows; ++r) table.GetRow(static_cast<std::uint16_t>(r)).SetAssigned(bit, flags[r]);
}

void CReportType::SetValidationCheck(ValidationCheck check) {
    // The check is one for the whole program: a later call replaces the earlier one, and an empty
    // function turns the validation notices off.
    ReportTypeValidationCheck() = std::move(check);
}

void CReportType::SetReportPressuresDialog(ReportPressuresDialog dialog) {
    ReportTypePressuresDialog() = std::move(dialog);
}

// The ids have gaps, such as 115 and 124, which fall to the default and give 0. Callers must test
// for 0 before loading a text, as GetPartTitle does.
unsigned GetReportKindTitleId(ReportID reportId) {
    switch (reportId) {
    case 100: return res::IDS_SURF_TITLE_SUMMARY;
    case 101: return res::IDS_SURF_TITLE_OPTIONS;
    case 102: return res::IDS_SURF_TITLE_ISOTHERM;
    case 103: return res::IDS_SURF_TITLE_BET;
    case 104: return res::IDS_SURF_TITLE_LANGMUIR;
    case 105: return res::IDS_SURF_TITLE_TPLOT;
    case 106: return res::IDS_SURF_TITLE_BJH_ADSORPTION;
    case 107: return res::IDS_SURF_TITLE_BJH_DESORPTION;
    case 108: return res::IDS_SURF_TITLE_HK;
    case 109: return res::IDS_SURF_TITLE_DUBININ;
    case 110: return res::IDS_SURF_TITLE_MP;
    case 111: return res::IDS_SURF_TITLE_MANUFACTURER_ISOTHERM;
    case 112:
        return GetOptionFlag(OPTION_USER_RIGHTS) ? res::IDS_SURF_TITLE_SAMPLE_LOG_AUDITED : res::IDS_SURF_TITLE_SAMPLE_LOG;
    case 113: return res::IDS_SURF_TITLE_FREUNDLICH;
    case 114: return res::IDS_SURF_TITLE_TEMKIN;
    case 116: return res::IDS_SURF_TITLE_ALPHA_S;
    case 117: return res::IDS_SURF_TITLE_FPLOT;
    case 118: return res::IDS_SURF_TITLE_DFT_PORE_SIZE;
    case 119: return res::IDS_SURF_TITLE_DFT_SURFACE_ENERGY;
    case 120: return res::IDS_SURF_TITLE_DH_ADSORPTION;
    case 121: return res::IDS_SURF_TITLE_DH_DESORPTION;
    case 122: return res::IDS_SURF_TITLE_VALIDATION;
    case 123: return res::IDS_SURF_TITLE_123;
    case 125: return res::IDS_SURF_TITLE_DFT_DUAL_MODEL;
    case 128: return res::IDS_SURF_TITLE_DIFF_HYSTERESIS;
    default: return 0;
    }
}
