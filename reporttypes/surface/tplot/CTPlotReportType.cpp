/*
 * Holds the settings of the t-plot report, moves them to and from a stored record, opens their
 * editors, and lists and checks them on report pages. Reading and writing walk the record in one
 * fixed order, so a new field needs a change on both sides and a new version. The equation type
 * picks which one of the equation objects is in force, while the others keep their own settings.
 * The script results and the checks take their figures from GetCalc, which answers with a default
 * record until DoPlotReport has filled the list.
 */
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "report/model/SReportResults.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/editors/CTPlotEditor.h"
#include "reporttypes/surface/tplot/COldTPlotReportConverter.h"
#include "resources/ids/TPlotReport.h"
#include "resources/ids/ThicknessEquations.h"

#include <istream>
#include <memory>
#include <ostream>
#include <utility>

namespace {

// The slot of the t-plot in LegacySummaryFlags. The switch found in old records and the selected
// mark both go to this slot, so they have to share the one constant.
constexpr int kTPlotSummaryEntry = 2;

CStr JoinTPlotTexts(unsigned first, unsigned second) { return CStr(first) + CStr(u", ") + CStr(second); }

} // namespace

// Names the slots of m_TPlotParams for the member table, which passes the array index as the
// value. The cases therefore have to follow the slot order 0, 1, 2.
CStr TPlotEnumText(int value) {
    switch (value) {
    case ThicknessMin: return JoinTPlotTexts(res::IDS_TPLOT_THICKNESSES, res::IDS_TPLOT_MINIMUM);
    case ThicknessMax: return JoinTPlotTexts(res::IDS_TPLOT_THICKNESSES, res::IDS_TPLOT_MAXIMUM);
    case CorrectionFactor: return JoinTPlotTexts(res::IDS_TPLOT_CORRECTION, res::IDS_TPLOT_TOTAL_AREA);
    default: return CStr(3433u);
    }
}

// ReadBody takes the source code as stored, without a range check, so a value outside 0 to 2 needs
// a text here too.
CStr TPlotTotAreaEnumText(int value) {
    switch (value) {
    case BETArea: return JoinTPlotTexts(res::IDS_TPLOT_TOTAL_AREA, res::IDS_TPLOT_BET_AREA);
    case LangmuirArea: return JoinTPlotTexts(res::IDS_TPLOT_TOTAL_AREA, res::IDS_TPLOT_LANGMUIR_AREA);
    case EnteredArea: return JoinTPlotTexts(res::IDS_TPLOT_TOTAL_AREA, res::IDS_TPLOT_ENTERED);
    default: return CStr(3433u);
    }
}

// Both calls stand here and not in the base constructor, because only now do the members exist and
// virtual calls resolve to this class. Reset comes first, so Reload starts from defined settings.
CTPlotReportType::CTPlotReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    Reset();
    Reload();
}

CTPlotReportType::CTPlotReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    Reload();
}

CTPlotReportType::~CTPlotReportType() = default;

void CTPlotReportType::ResetEnteredArea() { m_EnteredArea = DSurfaceArea(1.0); }

// Restores settings only: the records, failure flags and notices of the last run stay as they are.
void CTPlotReportType::Reset() {
    m_ShowTable = 1;
    m_ShowPlot = 1;
    m_TPlotParams = {3.5, 5.0, 1.0};
    m_EquationType = CThicknessFunction::HarkinsJura;
    m_Halsey.Reset();
    m_HarkinsJura.Reset();
    m_CarbonBlack.Reset();
    m_BroekhoffDeBoer.Reset();
    m_UserDefined.Reset();
    m_KrukJaroniecSayari.Reset();
    m_TotalAreaSource = BETArea;
    ResetEnteredArea();
    m_PlotData.Reset();
    // The two limits are set after range.Reset, which would otherwise put its own values over
    // them.
    range.Reset();
    range.lowerLimit = 0.05;
    range.upperLimit = 0.7;
}

// ReadBody writes straight into the members, so a failure halfway leaves a mixture of stored and
// earlier settings. Reset clears that mixture.
bool CTPlotReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

bool CTPlotReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // Records below version 5 begin with an older block that has to be stepped over, or every
    // later field would be read from the wrong place.
    if (v < 5 && !SkipLegacyReportRecord(in)) return false;
    if (!ReadThicknessType(in, m_EquationType)) return false;
    if (!m_Halsey.ReadFromStream(in) || !m_HarkinsJura.ReadFromStream(in) || !m_PlotData.ReadFromStream(in)) return false;
    for (double& param : m_TPlotParams)
        if (!ReadLE(in, param)) return false;
    // The loop has already put the raw factor into its slot; this passes it through the range
    // check and stores the result over it.
    SetCorrectionFactorFromRecord(m_TPlotParams[CorrectionFactor]);
    if (v < 3) {
        // Table and graph switches, two bytes nobody reads, the summary switch, two more.
        std::int16_t block[5] = {};
        // All five words are read although three are used, to bring the stream to the next field.
        for (std::int16_t& word : block)
            if (!ReadLE(in, word)) return false;
        m_ShowTable = block[0];
        m_ShowPlot = block[1];
        // This changes a program-wide option and not a member, so a Reset after a later failure
        // does not take it back.
        LegacySummaryFlags::SetSummaryOption(kTPlotSummaryEntry, static_cast<std::uint16_t>(block[3]));
    } else if (!ReadLE(in, m_ShowTable) || !ReadLE(in, m_ShowPlot)) {
        return false;
    }
    // From here version 1 stores nothing more, version 2 the carbon black equation and the
    // pressure range, and version 3 adds two equations, the area source and the entered area.
    if (v >= 2) {
        if (!m_CarbonBlack.ReadFromStream(in) || !range.ReadFromStream(in)) return false;
    } else {
        m_CarbonBlack.Reset();
        range.Reset();
    }
    if (v >= 3) {
        if (!m_BroekhoffDeBoer.ReadFromStream(in) || !m_UserDefined.ReadFromStream(in)) return false;
        // The version 4 equation sits between the user table and the area source. A version 3
        // record must not consume bytes for it, or the area fields would be misread.
        if (v >= 4) {
            if (!m_KrukJaroniecSayari.ReadFromStream(in)) return false;
        } else {
            m_KrukJaroniecSayari.Reset();
        }
        double area = 0.0;
        if (!ReadLE(in, m_TotalAreaSource) || !ReadLE(in, area)) return false;
        m_EnteredArea = DSurfaceArea(area);
    } else {
        m_BroekhoffDeBoer.Reset();
        m_UserDefined.Reset();
        m_KrukJaroniecSayari.Reset();
        m_TotalAreaSource = BETArea;
        ResetEnteredArea();
    }
    return in.good();
}

// Writes the version 5 layout, field for field the path ReadBody takes for that version. Single
// writes are not checked, since a stream that fails stays failed until the final good().
bool CTPlotReportType::WriteBody(std::ostream& out) const {
    WriteThicknessType(out, m_EquationType);
    m_Halsey.WriteToStream(out);
    m_HarkinsJura.WriteToStream(out);
    m_PlotData.WriteToStream(out);
    for (double param : m_TPlotParams) WriteLE(out, param);
    WriteLE(out, m_ShowTable);
    WriteLE(out, m_ShowPlot);
    m_CarbonBlack.WriteToStream(out);
    range.WriteToStream(out);
    m_BroekhoffDeBoer.WriteToStream(out);
    m_UserDefined.WriteToStream(out);
    m_KrukJaroniecSayari.WriteToStream(out);
    WriteLE(out, m_TotalAreaSource);
    WriteLE(out, m_EnteredArea.Get());
    return out.good();
}

std::uint16_t CTPlotReportType::GetOptionsDialogId() const { return res::IDD_TPLOT_OPTIONS; }

CStr CTPlotReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_TPLOT_TITLE); }

// Copies no member of this object: the new one gets its settings from Reset and Reload in its
// constructor. The caller owns it.
CReportTypeBase* CTPlotReportType::Clone(CCoordSubset* owner) const { return new CTPlotReportType(owner); }

CStr CTPlotReportType::GetReportName() const { return CStr(res::IDS_TPLOT_REPORT_NAME); }

bool CTPlotReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // The cast gives null for a null parent as well as for a window of another kind, so one test
    // covers both.
    if (!pane || !CanCreateTemplate(TPlotEditor::kOptionsTemplateId)) return false;
    new TPlotEditor(TPlotEditor::kOptionsTemplateId, this, pane);
    return true;
}

bool CTPlotReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                               std::shared_ptr<GADList> list, int editorIndex) {
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on; without its template
    // nothing is made.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || !CanCreateTemplate(CTPlotInteractiveEditor::kTemplateId)) return false;
    new CTPlotInteractiveEditor(this, isothermKind, std::move(list), container);
    return true;
}

bool CTPlotReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(TPlotEditor::kOptionsTemplateId)) return false;
    // Unlike the two editors, the dialog is not refused when the parent is of another kind; it
    // then gets a null parent. It lives on the stack until RunModal returns.
    CTPlotDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

// The overlay flag counts only while the plot is shown, because the tables cover the first data
// set alone.
bool CTPlotReportType::OverlaysSamples() const { return m_ShowPlot != 0 && m_PlotData.Flag(ePlotOverlays); }

void CTPlotReportType::MarkSelectedForSummary(bool selected) {
    LegacySummaryFlags::SetSelected(kTPlotSummaryEntry, selected ? 1 : 0);
}

std::unique_ptr<COldReportConverter> CTPlotReportType::CreateOldConverter() {
    return std::make_unique<COldTPlotReportConverter>(*this);
}

// The keys are fixed, so a second call on the same results replaces the figures of the first.
void CTPlotReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    // Accepts 0 to 25. An index in that range but past the last run still writes the figures of
    // the default record.
    if (sampleIndex < 0 || sampleIndex >= static_cast<int>(kFlagCount)) return;
    const CTPlotCalc calc = GetCalc(static_cast<std::size_t>(sampleIndex));
    results.values["external surface area"] = calc.m_ExternalArea;
    results.values["micropore volume"] = calc.m_MicroporeVolume;
}

Equation& CTPlotReportType::GetSelectedEquation() {
    // Goes through the const overload to keep a single switch; casting const away is allowed
    // because this object is not const here.
    return const_cast<Equation&>(static_cast<const CTPlotReportType*>(this)->GetSelectedEquation());
}

// Returns a reference to a member, valid as long as this report lives; CollectInput hands its
// address to the kernel's input. Halsey and unknown types both end in the default branch.
const Equation& CTPlotReportType::GetSelectedEquation() const {
    switch (m_EquationType) {
    case CThicknessFunction::HarkinsJura: return m_HarkinsJura;
    case CThicknessFunction::CarbonBlack: return m_CarbonBlack;
    case CThicknessFunction::BroekhoffDeBoer: return m_BroekhoffDeBoer;
    case CThicknessFunction::UserTable: return m_UserDefined;
    case CThicknessFunction::KrukJaroniecSayari: return m_KrukJaroniecSayari;
    default: return m_Halsey;
    }
}

CStr CTPlotReportType::GetEquationName() const {
    switch (m_EquationType) {
    case CThicknessFunction::Halsey: return CStr(res::IDS_THK_NAME_HALSEY);
    case CThicknessFunction::HarkinsJura: return CStr(res::IDS_THK_NAME_HARKINS_JURA);
    case CThicknessFunction::CarbonBlack: return CStr(res::IDS_THK_NAME_CARBON_BLACK);
    case CThicknessFunction::BroekhoffDeBoer: return CStr(res::IDS_THK_NAME_BROEKHOFF_DE_BOER);
    case CThicknessFunction::UserTable: return m_UserDefined.GetName();
    case CThicknessFunction::KrukJaroniecSayari: return CStr(res::IDS_THK_NAME_KJS);
    default: return CStr();
    }
}

CStr CTPlotReportType::GetTotalAreaSourceText() const {
    switch (m_TotalAreaSource) {
    case BETArea: return CStr(res::IDS_TPLOT_SOURCE_BET);
    case LangmuirArea: return CStr(res::IDS_TPLOT_SOURCE_LANGMUIR);
    case EnteredArea: return CStr(res::IDS_TPLOT_SOURCE_ENTERED);
    default: return CStr();
    }
}

// Does not sort the limits. With a minimum above the maximum, no thickness passes the range test.
void CTPlotReportType::SetThicknessRange(double minimum, double maximum) {
    m_TPlotParams[ThicknessMin] = minimum;
    m_TPlotParams[ThicknessMax] = maximum;
}

void CTPlotReportType::SetCorrectionFactorFromRecord(double factor) {
    // Both ends are accepted: 0.1 stays, 0.09 becomes 1.0. A NaN fails both comparisons and so
    // becomes 1.0 too.
    m_TPlotParams[CorrectionFactor] = factor >= 0.1 && factor <= 1.0 ? factor : 1.0;
}

CReportDataItemBase* CTPlotReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                          const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table(page, CTableCellText(GetReportName(), {}), 75, 775);
    table.AddYesNoRow(res::IDS_TPLOT_ROW_TABLE, m_ShowTable != 0);
    table.AddYesNoRow(res::IDS_TPLOT_ROW_PLOT, m_ShowPlot != 0);
    table.AddQuantityRowById(res::IDS_TPLOT_ROW_MINIMUM, DThickness(m_TPlotParams[ThicknessMin]), nullptr);
    table.AddQuantityRowById(res::IDS_TPLOT_ROW_MAXIMUM, DThickness(m_TPlotParams[ThicknessMax]), nullptr);
    table.AddNumericRowById(res::IDS_TPLOT_ROW_FACTOR, 3, m_TPlotParams[CorrectionFactor], nullptr);
    // An unknown type gets no settings rows; without this test GetSelectedEquation would list
    // those of Halsey.
    if (m_EquationType >= 0 && m_EquationType <= CThicknessFunction::KrukJaroniecSayari)
        GetSelectedEquation().AppendSettingsRows(table);
    table.AddRowById(res::IDS_TPLOT_ROW_SOURCE, GetTotalAreaSourceText());
    return table.GetItem(previous);
}

// Returns true when the check fails, which is when the first data set's figure is below 0; exactly
// 0 passes. A null table asks for the verdict without a row.
bool CTPlotReportType::CheckExternalArea(CLabelValueTable* table) const {
    const bool failed = GetCalc(0).m_ExternalArea < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_TPLOT_ROW_EXTERNAL_AREA),
                          CStr(failed ? res::IDS_TPLOT_CHECK_FAILED : res::IDS_TPLOT_CHECK_PASSED),
                          failed ? CStr(res::IDS_TPLOT_CHECK_REMARK) : CStr());
    return failed;
}

// Same contract as CheckExternalArea: true means failed, and the table may be null.
bool CTPlotReportType::CheckMicroporeArea(CLabelValueTable* table) const {
    const bool failed = GetCalc(0).m_MicroporeArea < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_TPLOT_CHECK_MICRO_AREA),
                          CStr(failed ? res::IDS_TPLOT_CHECK_FAILED : res::IDS_TPLOT_CHECK_PASSED),
                          failed ? CStr(res::IDS_TPLOT_CHECK_REMARK) : CStr());
    return failed;
}

// True means failed here as well, and Validate relies on the three checks agreeing in this.
bool CTPlotReportType::CheckMicroporeVolume(CLabelValueTable* table) const {
    const bool failed = GetCalc(0).m_MicroporeVolume < 0.0;
    if (table)
        table->AddRowPair(CStr(res::IDS_TPLOT_CHECK_MICRO_VOLUME),
                          CStr(failed ? res::IDS_TPLOT_CHECK_FAILED : res::IDS_TPLOT_CHECK_PASSED),
                          failed ? CStr(res::IDS_TPLOT_CHECK_REMARK) : CStr());
    return failed;
}

bool CTPlotReportType::Validate(GADList& list) {
    (void)list;
    // Stops at the first failed check, which is enough for a verdict without rows.
    return CheckExternalArea(nullptr) || CheckMicroporeArea(nullptr) || CheckMicroporeVolume(nullptr);
}

CReportDataItemBase* CTPlotReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                               CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    // A changed item means the notice was added, and it then stands in place of the check rows.
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    // The checks are called one by one and their results dropped, so a failure in the first does
    // not keep the other rows off the page.
    CheckExternalArea(&table);
    CheckMicroporeArea(&table);
    CheckMicroporeVolume(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}
