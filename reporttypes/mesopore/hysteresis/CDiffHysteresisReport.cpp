/*
 * Keeps the report's options: sets their defaults, reads and writes them as a record, and opens
 * the editors that change them. The record body is four 16-bit flags, then the smoothing, then the
 * model; ReadBody and WriteBody must keep the same order, since nothing in the body marks the
 * fields. Changing options computes nothing by itself: results follow when a calling interactive
 * editor reruns the report.
 */
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "reporttypes/mesopore/hysteresis/editors/CDiffHysteresisEditors.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/DiffHysteresis.h"

#include <istream>
#include <ostream>

namespace {

// Any nonzero value reads as true, and a failed read leaves the flag as it was.
bool ReadFlag(std::istream& in, bool& flag) {
    std::uint16_t value = 0;
    if (!ReadLE(in, value)) return false;
    flag = value != 0;
    return true;
}

void WriteFlag(std::ostream& out, bool flag) { WriteLE<std::uint16_t>(out, flag ? 1 : 0); }

} // namespace

// The loop calculation starts as an uncomputed object, not null, because GetLoopCalc dereferences
// the pointer without a check.
CDiffHysteresisReport::CDiffHysteresisReport(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_loopCalc(std::make_shared<CDFTZandroviCalc>()) {
    Reset();
    Reload();
}

CDiffHysteresisReport::CDiffHysteresisReport(CCoordSubset* owner)
    : CReportType(owner, 0), m_loopCalc(std::make_shared<CDFTZandroviCalc>()) {
    Reset();
    Reload();
}

CDiffHysteresisReport::~CDiffHysteresisReport() = default;

void CDiffHysteresisReport::Reset() {
    m_showSummary = m_showDensityGraph = m_showDifferenceGraph = m_showScanGraph = true;
    m_regularization.Reset();
    m_model.Reset();
}

bool CDiffHysteresisReport::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // ReadBody writes straight into the members, so a record that ends early may already have
    // replaced some flags; Reset discards that mix.
    if (!ok) Reset();
    return ok;
}

bool CDiffHysteresisReport::ReadBody(std::istream& in) {
    // Refused before the first flag is read, so a record of another version changes no option
    // here.
    if (GetStoredVersion() != kVersion) return false;
    if (!ReadFlag(in, m_showSummary) || !ReadFlag(in, m_showDensityGraph) || !ReadFlag(in, m_showDifferenceGraph) ||
        !ReadFlag(in, m_showScanGraph))
        return false;
    return m_regularization.ReadFromStream(in) && m_model.ReadFromStream(in) && !in.fail();
}

bool CDiffHysteresisReport::WriteBody(std::ostream& out) const {
    WriteFlag(out, m_showSummary);
    WriteFlag(out, m_showDensityGraph);
    WriteFlag(out, m_showDifferenceGraph);
    WriteFlag(out, m_showScanGraph);
    m_regularization.WriteToStream(out);
    m_model.WriteToStream(out);
    return out.good();
}

std::uint16_t CDiffHysteresisReport::GetOptionsDialogId() const { return res::IDS_DH_NAME; }
CStr CDiffHysteresisReport::GetInteractiveCaptionText() const { return CStr(res::IDS_DH_REPORT_NAME); }
CStr CDiffHysteresisReport::GetReportName() const { return CStr(res::IDS_DH_REPORT_NAME); }

bool CDiffHysteresisReport::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(dh_templates::kOptions)) return false;
    new CDiffHysteresisReportEditor(this, pane);
    return true;
}

bool CDiffHysteresisReport::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind,
                                                    std::shared_ptr<GADList> list, int editorIndex) {
    (void)isothermKind;
    (void)editorIndex;
    auto* container = dynamic_cast<CContainer*>(parent);
    // An empty list is refused as well as a null one, and both are checked before the list is
    // moved into the editor.
    if (!container || !list || list->GetCount() == 0 || !CanCreateTemplate(dh_templates::kInteractive)) return false;
    new CDiffHysteresisInteractiveEditor(this, std::move(list), container);
    return true;
}

bool CDiffHysteresisReport::RunOptionsDialog(CVHEditorBase* callingEditor) {
    if (!CanCreateTemplate(dh_templates::kOptions)) return false;
    CDiffHysteresisReportDlg dialog(callingEditor, this);
    if (!dialog.RunModal()) return false;
    // The dialog's sub-editors change the options only: an interactive editor reruns now.
    if (auto* editor = dynamic_cast<CVHEditor*>(callingEditor)) {
        editor->SetModified(true);
        editor->RerunReport();
    }
    return true;
}

bool CDiffHysteresisReport::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    return RunOptionsDialog(dynamic_cast<CVHEditorBase*>(parent));
}
