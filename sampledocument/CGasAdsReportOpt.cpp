/*
 * Turns the settings of older instruments into a report selection, and shows the options on an
 * editor page, in a modal dialog and in the settings listing. The three record imports share a
 * path: clear the selection, tick report ids according to single bytes of the data, then hand the
 * same data to the importers of the kinds in the list. The companion import tests no such bytes
 * and passes its data straight to the kinds that accept it. The legacy summary flags lie outside
 * the object, so they are cleared before a version-1 read or a record import begins.
 */
#include "sampledocument/CGasAdsReportOpt.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CEditorPageDialog.h"
#include "editor/views/DialogFont.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "platform/ui/Application.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CPressureRange.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "resources/ids/ReportOptionsEditor.h"
#include "resources/ids/SampleDocument.h"
#include "resources/ids/SampleReport.h"
#include "sample/CompanionImport.h"
#include "sample/ReportOptionsKinds.h"
#include "sampledocument/LegacyCollectedData.h"
#include "sampledocument/editors/CGasAdsReportOptEditor.h"

#include <new>

namespace {

constexpr std::uint16_t kRptSampleType = 300;
constexpr ReportID kRptSummary = 100, kRptIsotherm = 102, kRptBET = 103, kRptLangmuir = 104, kRptTPlot = 105;
constexpr ReportID kRptBJHAds = 106, kRptBJHDes = 107, kRptHK = 108, kRptDubinin = 109, kRptMP = 110;
constexpr ReportID kRptUserDefined = 124;

bool RptAny(legacy::Record block, std::initializer_list<std::size_t> offsets) {
    for (std::size_t at : offsets)
        if (legacy::Byte(block, at) != 0) return true;
    return false;
}

// Every report kind of the list that keeps older settings hands out its importer once.
template <class Run>
void RptRunImporters(CReportListBase& list, Run run) {
    // Kinds that are no CReportType or that hand out no importer are passed over. The importer is
    // destroyed right after `run`, which must not keep a reference to it.
    for (std::uint16_t i = 0; i < list.GetCount(); ++i)
        if (auto* kind = dynamic_cast<CReportType*>(list.GetAt(i)))
            if (std::unique_ptr<CReportLegacyImporter> importer = kind->CreateLegacyImporter()) run(*importer);
}

template <class Kind>
Kind* RptFindKind(CReportListBase& list, ReportID id) {
    // Also null when the kind found does not implement `Kind`, so callers test the result before
    // use.
    return dynamic_cast<Kind*>(list.FindById(id));
}

} // namespace

CGasAdsReportOpt::CGasAdsReportOpt(const CReportListBase& registry, CCoordSubset* owner)
    : CReportOptionsSubset(owner, registry) {}

CGasAdsReportOpt::CGasAdsReportOpt(const CFileSpec& spec, std::int32_t mode, const CReportListBase& registry)
    : CReportOptionsSubset(spec, mode, registry) {}

CGasAdsReportOpt::~CGasAdsReportOpt() = default;

int CGasAdsReportOpt::CreateEditors(CContainer* container) {
    const SDialogTemplateSize measured = MeasureDialogTemplate(res::IDD_GAS_ADS_REPORT_OPT);
    if (measured.success) new CGasAdsReportOptEditor(res::IDD_GAS_ADS_REPORT_OPT, this, container);
    return measured.success;
}

bool CGasAdsReportOpt::RunDialog() {
    CEditorPageDialog dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), res::IDD_GAS_ADS_REPORT_OPT,
                             [this](ui::Window& host) -> CVHEditor* {
                                 return new (std::nothrow) CGasAdsReportOptEditor(res::IDD_GAS_ADS_REPORT_OPT, this, nullptr, &host);
                             });
    // A report-options file taken over changes the kinds' settings too.
    dialog.TrackDataContainer(*this);
    CReportListBase& kinds = GetReportList();
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i)
        if (CReportTypeBase* kind = kinds.GetAt(i)) dialog.TrackDataContainer(*kind);
    return dialog.RunModal();
}

void CGasAdsReportOpt::AddSettingsRows(CLabelValueTable& table) const {
    if (!GetOwnerFeatureSet(this).IsEnabled(kFeatureTranspiration)) return;
    table.AddYesNoRow(res::IDS_RO_SETTINGS_TRANSPIRATION, GetThermalTranspiration() != 0);
    if (GetThermalTranspiration() != 0)
        table.AddNumericRowById(res::IDS_RO_SETTINGS_DIAMETER, 2, GetTubeDiameter(), CStr(res::IDS_SMP_RPT_MM).GetText());
}

bool CGasAdsReportOpt::ReadBody(std::istream& in) {
    // Must come before the base reads the body, or marks left over from an earlier read would
    // still stand while this record is read.
    if (GetStoredVersion() == 1) LegacySummaryFlags::Clear();
    return CReportOptionsSubset::ReadBody(in);
}

void CGasAdsReportOpt::ImportFromGasDataRecord(CStr& message, legacy::Record record) {
    LegacySummaryFlags::Clear();
    ClearSelection();
    AddReportId(kRptIsotherm);
    if (legacy::Byte(record, kGdBET) != 0) AddReportId(kRptBET);
    if (legacy::Byte(record, kGdLangmuir) != 0) AddReportId(kRptLangmuir);
    if (legacy::Byte(record, kGdTPlot) != 0) AddReportId(kRptTPlot);
    if (legacy::Byte(record, kGdPoreSize) != 0) {
        // The pore-size byte gates both branches, and the branch byte is a bit set: 1 selects
        // report 106, 2 selects 107, 3 selects both and 4 neither.
        const std::uint8_t branches = legacy::Byte(record, kGdPoreBranches);
        if (branches & 1) AddReportId(kRptBJHAds);
        if (branches & 2) AddReportId(kRptBJHDes);
    }
    AddReportId(kRptSummary);
    // Importers are asked of every kind in the list, selected or not, so a kind left unticked can
    // still take its older settings.
    RptRunImporters(GetReportList(), [&](CReportLegacyImporter& importer) { importer.ImportFromGasDataRecord(message, record); });
}

void CGasAdsReportOpt::ImportFromLayoutA(CStr& message, legacy::Record title, legacy::Record block, const CStr& adsorptive) {
    LegacySummaryFlags::Clear();
    ClearSelection();
    // The title is text, never a format: a "%" in it stays as it is.
    SetComment(LegacyRecordText(title, 0, title.size()));
    // This import reads no transpiration setting, so the switch is put to off rather than left at
    // an earlier value.
    SetThermalTranspiration(0);
    if (RptAny(block, {25, 26})) AddReportId(kRptIsotherm);
    // Byte 27 gates both fits: with byte 27 at 0 and byte 52 at 1, BET stays unselected; with both
    // at 1 it is selected. The reports after the fits depend on their own byte alone.
    const bool fits = legacy::Byte(block, 27) != 0;
    if (fits && RptAny(block, {52, 53})) AddReportId(kRptBET);
    if (fits && RptAny(block, {70, 71})) AddReportId(kRptLangmuir);
    if (RptAny(block, {28})) AddReportId(kRptTPlot);
    if (RptAny(block, {29})) AddReportId(kRptBJHAds);
    if (RptAny(block, {30})) AddReportId(kRptBJHDes);
    if (RptAny(block, {33})) AddReportId(kRptSummary);
    RptRunImporters(GetReportList(),
                    [&](CReportLegacyImporter& importer) { importer.ImportFromLayoutA(message, block, adsorptive); });
}

// Takes the steps of the layout A import at other offsets: byte 25, an isotherm mark there, is the
// transpiration switch here. It can tick 108, 109 and 110 where layout A has the two BJH reports.
void CGasAdsReportOpt::ImportFromLayoutB(CStr& message, legacy::Record title, legacy::Record block, const CStr& adsorptive) {
    LegacySummaryFlags::Clear();
    ClearSelection();
    SetComment(LegacyRecordText(title, 0, title.size()));
    SetThermalTranspiration(legacy::Byte(block, 25) != 0 ? 1 : 0);
    // Only 1.0 to 12.0 is taken; a NaN or an infinity is outside.
    SetTubeDiameter(static_cast<double>(legacy::F32(block, 26)));
    if (RptAny(block, {36, 37})) AddReportId(kRptIsotherm);
    const bool fits = legacy::Byte(block, 38) != 0;
    if (fits && RptAny(block, {66, 68})) AddReportId(kRptBET);
    if (fits && RptAny(block, {88, 90})) AddReportId(kRptLangmuir);
    if (RptAny(block, {39})) AddReportId(kRptTPlot);
    if (RptAny(block, {40})) AddReportId(kRptHK);
    if (RptAny(block, {41})) AddReportId(kRptDubinin);
    if (RptAny(block, {42})) AddReportId(kRptMP);
    if (RptAny(block, {43})) AddReportId(kRptSummary);
    RptRunImporters(GetReportList(),
                    [&](CReportLegacyImporter& importer) { importer.ImportFromLayoutB(message, block, adsorptive); });
}

void CGasAdsReportOpt::ImportFromCompanionFile(CStr& message, const CompanionImport& companion) {
    (void)message;
    ClearSelection();
    CReportListBase& list = GetReportList();
    AddReportId(kRptIsotherm);
    if (auto* isotherm = RptFindKind<ICompanionSettingsKind>(list, kRptIsotherm)) isotherm->TakeCompanionSettings(companion);
    // With a saturation pressure BET is ticked. Without one the user-defined kind, if found, only
    // has its range set, from 0 to the pressure type's upper limit; it is not itself selected.
    if (companion.HasSaturationPressure()) {
        AddReportId(kRptBET);
    } else if (auto* userDefined = RptFindKind<IUserDefinedReportKind>(list, kRptUserDefined)) {
        // Without a saturation pressure only absolute pressures mean anything.
        userDefined->SetPressureRange(CPressureRange(0.0, DPressureAbsFull::Descriptor().upperLimit, 0));
    }
    // Ticked with or without a saturation pressure, as a Langmuir fit works on absolute pressures.
    AddReportId(kRptLangmuir);
    if (auto* langmuir = RptFindKind<ICompanionSettingsKind>(list, kRptLangmuir)) langmuir->TakeCompanionSettings(companion);
}

CCoordSubset* CreateGasAdsReportOpt(const CFileSpec& spec, std::int32_t mode) {
    // Null comes back in three cases: no file subsystem, no report list for type 300, or no memory
    // for the object. The constructor takes the list by reference, so the list is checked first.
    const CFileSubsystem* files = GetFileSubsystem();
    const CReportListBase* kinds = files ? files->GetReportList(kRptSampleType) : nullptr;
    if (!kinds) return nullptr;
    return new (std::nothrow) CGasAdsReportOpt(spec, mode, *kinds);
}

void RegisterGasAdsReportOptDescriptors() {
    RegisterTypeDescriptor<CGasAdsReportOpt>(MakeResourceTextSource(res::IDS_SMP_REPORT_OPTIONS),
                                             {MakeBaseEntry<CGasAdsReportOpt, CReportOptionsSubset>()});
}
