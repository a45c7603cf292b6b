/*
 * Keeps the settings of the isotherm report, turns them into a binary record and back, and opens
 * the editors that change them. Both constructors reset the settings and then call Reload;
 * ReadFromStream falls back to the defaults when a read fails. ReadBody understands seven record
 * layouts and fills in much of what an older one lacks, while WriteBody writes the newest layout
 * alone, so the two must change together. The editor methods check what they need before they
 * create anything and answer false when it is unsuitable.
 */
#include "reporttypes/isotherm/CIsothermReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "report/model/ReportTypeText.h"
#include "reporttypes/isotherm/COldIsoReportConverter.h"
#include "reporttypes/isotherm/editors/IsothermEditor.h"
#include "editor/containers/CContainer.h"
#include "editor/views/DialogFont.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/isotherm/editors/CIsothermInteractiveEditor.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/IsothermInteractiveEditor.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "resources/ids/IsothermReport.h"

#include <istream>
#include <ostream>

namespace {

bool ReadIsoFlags(std::istream& in, std::int16_t* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!ReadLE(in, flags[i])) return false;
    return true;
}

void WriteIsoFlags(std::ostream& out, const std::int16_t* flags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) WriteLE<std::int16_t>(out, flags[i]);
}

bool ReadIsoDouble(std::istream& in, TFormattedNumeric<double>& quantity) {
    double value = 0.0;
    if (!ReadLE(in, value)) return false;
    quantity.Set(value);
    return true;
}

} // namespace

// Reset must come before Reload, so that Reload starts from defined settings.
CIsothermReportType::CIsothermReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    Reset();
    Reload();
}

CIsothermReportType::CIsothermReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    Reload();
}

CIsothermReportType::~CIsothermReportType() = default;

void CIsothermReportType::Reset() {
    tabularOptions = {1, 0, 0};
    branchFlags = {1, 1};
    partFlags = {1, 1, 1, 1, 1, 1};
    linearPlot.Reset();
    logPlot.Reset();
    absLinearPlot.Reset();
    absLogPlot.Reset();
    volumeAdsMode = 0;
    pressureCompPlot.Reset();
    interPlotType = 0;
}

// A failed read may have overwritten some settings already; Reset replaces such a mixture with the
// defaults.
bool CIsothermReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

// Reads the fields in the order of WriteBody and lets the stored version decide which are present.
// Versions 4 and up hold six part flags and three tabular options, version 3 five and two, version
// 2 three part flags and no tabular options, version 1 a single plot with two part flags. A failed
// read returns at once and leaves the fields read so far changed.
bool CIsothermReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    readOldVersion = v < 6 ? 1 : 0;
    if (v < 7 && !SkipLegacyReportRecord(in)) return false;
    // These layouts do not hold the absolute plots, so their parts are switched off; the flags
    // left by Reset, which are 1, would otherwise add two plots the record never asked for.
    if (v < 3) {
        absLinearPlot.Reset();
        absLogPlot.Reset();
        tabularOptions = {1, 0, 0};
        volumeAdsMode = 0;
        partFlags[eIsoAbsLinearPlot] = 0;
        partFlags[eIsoAbsLogPlot] = 0;
    }
    if (v < 4) pressureCompPlot.Reset();
    if (v == 1) {
        std::int16_t scale = 0;
        if (!ReadLE(in, scale) || !linearPlot.ReadFromStream(in)) return false;
        if (!ReadIsoFlags(in, branchFlags.data(), 2) || !ReadIsoFlags(in, partFlags.data(), 2)) return false;
        partFlags[eIsoLogPlot] = 0;
        logPlot.Reset();
        // The single plot of the first form was logarithmic when its scale word was 0.
        if (partFlags[eIsoLinearPlot] != 0 && scale == 0) {
            // For example, part flags 1, 1 with scale word 0 end as tabular 1, linear 0, log 1,
            // and the log plot takes over the options just read.
            partFlags[eIsoLinearPlot] = 0;
            partFlags[eIsoLogPlot] = 1;
            logPlot = linearPlot;
        }
    } else {
        if (!linearPlot.ReadFromStream(in) || !logPlot.ReadFromStream(in)) return false;
        if (v >= 3) {
            if (!absLinearPlot.ReadFromStream(in) || !absLogPlot.ReadFromStream(in)) return false;
            if (v >= 4) {
                if (!pressureCompPlot.ReadFromStream(in) || !ReadIsoFlags(in, tabularOptions.data(), 3)) return false;
            } else if (!ReadIsoFlags(in, tabularOptions.data(), 2)) {
                return false;
            }
            if (!ReadLE(in, volumeAdsMode) || !ReadIsoDouble(in, surfaceArea)) return false;
        }
        // The part flags are stored in EIsothermReportEnum order with the later parts last, so a
        // shorter record fills the front of the array.
        const std::size_t parts = v >= 4 ? 6 : (v == 3 ? 5 : 3);
        if (!ReadIsoFlags(in, branchFlags.data(), 2) || !ReadIsoFlags(in, partFlags.data(), parts)) return false;
        if (v >= 4 && !ReadIsoDouble(in, molecularWeight)) return false;
    }
    if (v >= 5) {
        if (!ReadLE(in, interPlotType)) return false;
    } else {
        interPlotType = 0;
    }
    return in.good();
}

// Single writes are not checked: a failed stream stays failed, so good() at the end answers for
// all of them. A new field needs a higher kVersion and a matching branch in ReadBody, or records
// already stored would be misread.
bool CIsothermReportType::WriteBody(std::ostream& out) const {
    linearPlot.WriteToStream(out);
    logPlot.WriteToStream(out);
    absLinearPlot.WriteToStream(out);
    absLogPlot.WriteToStream(out);
    pressureCompPlot.WriteToStream(out);
    WriteIsoFlags(out, tabularOptions.data(), 3);
    WriteLE(out, volumeAdsMode);
    WriteLE(out, surfaceArea.Get());
    WriteIsoFlags(out, branchFlags.data(), 2);
    WriteIsoFlags(out, partFlags.data(), 6);
    WriteLE(out, molecularWeight.Get());
    WriteLE(out, interPlotType);
    return out.good();
}

// The flag governs the two relative-pressure plots and the interactive plot type: with it the part
// flags are 1, 1, 1, 1, 1, 0, without it 1, 0, 0, 1, 1, 0.
void CIsothermReportType::ApplyImportDefaults(bool betSelected) {
    const std::int16_t f = betSelected ? 1 : 0;
    tabularOptions = {0, 0, 0};
    branchFlags = {1, 1};
    partFlags = {1, f, f, 1, 1, 0};
    interPlotType = betSelected ? eInterRelative : eInterAbsolute;
}

std::uint16_t CIsothermReportType::GetOptionsDialogId() const { return res::IDD_ISO_OPTIONS; }

CStr CIsothermReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_ISO_DESCRIPTION); }

CReportTypeBase* CIsothermReportType::Clone(CCoordSubset* owner) const { return new CIsothermReportType(owner); }

CStr CIsothermReportType::GetReportName() const { return CStr(res::IDS_ISO_REPORT_NAME); }

// Asks the five plot records by kind, 0 to 4, and not partFlags: a plot whose part is switched off
// still counts.
bool CIsothermReportType::OverlaysSamples() const {
    for (int kind = 0; kind < 5; ++kind)
        if (PlotOfKind(kind).Flag(ePlotOverlays)) return true;
    return false;
}

std::unique_ptr<COldReportConverter> CIsothermReportType::CreateOldConverter() {
    return std::make_unique<COldIsoReportConverter>(*this);
}

bool CIsothermReportType::CreateOptionsEditor(ui::Window* parent) {
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new IsothermEditor(this, pane);
    return true;
}

bool CIsothermReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(GetOptionsDialogId())) return false;
    CIsothermDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

bool CIsothermReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                  std::shared_ptr<GADList> list, int editorIndex) {
    (void)isothermKind;
    (void)editorIndex;
    // The editor joins the sample window's container, which owns it from then on; it edits the
    // summary's pressures, so a sample without a summary kind gets none.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || list->GetCount() == 0) return false;
    auto* sample = dynamic_cast<CGasAdsSample*>(list->GetAt(0).GetSample());
    if (!sample || !sample->GetReportOptions() || !dynamic_cast<CGasAdsCollectedData*>(sample->GetCollectedData()))
        return false;
    auto* summary = dynamic_cast<CSummaryReportType*>(
        sample->GetReportOptions()->GetReportList().FindById(CSummaryReportType::kReportId));
    if (!summary || MeasureDialogTemplate(res::IDD_ISOTHERM_INTERACTIVE).success == 0) return false;
    // The list is moved from here, so every lookup through it has to come before this line.
    new CIsothermInteractiveEditor(this, summary, sample, std::move(list), container);
    return true;
}

CPlotData& CIsothermReportType::PlotOfKind(int kind) {
    // Casting const away is sound because this overload runs on a non-const object, whose plot
    // members are themselves non-const.
    return const_cast<CPlotData&>(static_cast<const CIsothermReportType*>(this)->PlotOfKind(kind));
}

// Kinds differ from part numbers: kind 0 is the log plot, which is part 2. Values outside 0 to 3
// yield the composition plot.
const CPlotData& CIsothermReportType::PlotOfKind(int kind) const {
    switch (kind) {
    case 0: return logPlot;
    case 1: return linearPlot;
    case 2: return absLogPlot;
    case 3: return absLinearPlot;
    default: return pressureCompPlot;
    }
}
