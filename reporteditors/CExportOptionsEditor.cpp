/*
 * Lets the user choose what an export of settings includes and where it goes, then builds one
 * report for each selected file. The handler classifies the files, runs the dialog once for all of
 * them, opens each document in turn, lets the installed reporter fill a page and passes the report
 * on to its destination. The dialog works on copies of the flags, which reach the options only on
 * OK.
 */
#include "reporteditors/CExportOptionsEditor.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/fields/CVHCheckField.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalService.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportModel.h"
#include "reporteditors/CReportDestSubEditor.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/ReportEditors.h"
#include "resources/ids/ReportWindows.h"

#include <memory>
#include <utility>

namespace {

// The check boxes in the order of `m_Flags`.
constexpr int kExportCheckIds[] = {res::IDC_EXPORT_HEADINGS,  res::IDC_EXPORT_SAMPLE_LOG, res::IDC_EXPORT_CONTENTS,
                                   res::IDC_EXPORT_DETAILS_A, res::IDC_EXPORT_DETAILS_B,  res::IDC_EXPORT_CONTENTS_EXTRA};

// Must keep the order of `kExportCheckIds` and `m_Flags`: the same index links a box, its copy and
// the option, both on loading and on OK.
std::array<std::uint8_t*, 6> ExportFlagMembers(CExportOptions& o) {
    return {&o.withHeadings, &o.withSampleLog, &o.withContents,
            &o.withDetailsA, &o.withDetailsB, &o.withContentsExtra};
}

// Made on first use, so a reporter can be installed even while other static objects are being set
// up. It starts empty, which the caller has to test for.
ExportSettingsReporter& ExportReporter() {
    static ExportSettingsReporter reporter;
    return reporter;
}

CStr ExportFormatName(unsigned id, const CStr& name) {
    CStr text;
    text.LoadString(id);
    std::u16string s = text.Str();
    // Only the first "%s" is replaced; a text without one comes back unchanged.
    if (const auto at = s.find(u"%s"); at != std::u16string::npos) s.replace(at, 2, name.Str());
    return CStr(s);
}

} // namespace

CExportOptionsEditor::CExportOptionsEditor(ui::Window* parent, CReportDest& destination, CExportOptions& options,
                                           bool contentsAllowed, bool extraDependent, int templateId)
    : CMessageFormDlg(parent, templateId), m_Options(options) {
    const auto members = ExportFlagMembers(options);
    for (std::size_t i = 0; i < m_Flags.size(); ++i) m_Flags[i] = *members[i] != 0;

    // The field is bound to the address of the flag inside this object. Boxes are added in another
    // order than the array's, so each is stored under its own index.
    auto check = [this](std::size_t i) { return m_Checks[i] = AddBoolCheckField(&m_Flags[i], kExportCheckIds[i]); };
    CVHCheckField* contents = check(2);
    CVHCheckField* contentsExtra = check(5);
    CVHCheckField* detailsA = check(3);
    CVHCheckField* detailsB = check(4);
    CVHCheckField* sampleLog = check(1);
    check(0);
    // Captured by value, because the hook runs after the constructor's arguments are gone.
    SetOnInit([=] {
        if (!contentsAllowed)
            for (CVHCheckField* f : {contents, detailsA, detailsB, sampleLog})
                if (f) f->Enable(false);
        if (contentsExtra && !extraDependent) contentsExtra->Enable(false);
    });
    // Only the dependent case links the two boxes; otherwise the hook above disables the extra
    // one.
    if (contents && contentsExtra && extraDependent) contents->EnableWhenChecked(contentsExtra, false);
    m_pDestEditor = AddReportDestSubEditor(destination, *this);
    SetOnOk([this] { OnOkHook(); });
}

// Null for an id that is not one of the six, and also for a box that was not created.
CVHCheckField* CExportOptionsEditor::GetCheckField(int controlId) const {
    for (std::size_t i = 0; i < m_Checks.size(); ++i)
        if (kExportCheckIds[i] == controlId) return m_Checks[i];
    return nullptr;
}

void CExportOptionsEditor::OnOkHook() {
    const auto members = ExportFlagMembers(m_Options);
    // Any nonzero option was loaded as true, so what is written back is exactly 0 or 1.
    for (std::size_t i = 0; i < m_Flags.size(); ++i) *members[i] = m_Flags[i] ? 1 : 0;
    if (m_pDestEditor) m_pDestEditor->Commit();
}

bool RunExportOptionsDialog(CReportDest& destination, CExportOptions& options, bool remember, bool contentsAllowed,
                            bool extraDependent, int templateId, const CStr& title) {
    // Loaded even without `remember`: the destination is then kept, while the flags are
    // overwritten by the fixed set below.
    options.LoadDestination(destination);
    if (!remember) {
        options.withHeadings = 1;
        options.withSampleLog = 0;
        options.withContents = 1;
        options.withDetailsA = 0;
        options.withDetailsB = 0;
        options.withContentsExtra = extraDependent ? 1 : 0;
        options.extra = 0;
    }
    CExportOptionsEditor dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), destination, options,
                                contentsAllowed, extraDependent, templateId);
    if (!title.IsEmpty()) dialog.SetTitle(title);
    // Cancel saves nothing, but `options` has already been changed by the loading and the reset.
    if (!dialog.RunModal()) return false;
    if (remember) options.SaveDestination(destination);
    return true;
}

ExportSettingsReporter SetExportSettingsReporter(ExportSettingsReporter reporter) {
    return std::exchange(ExportReporter(), std::move(reporter));
}

SettingsExportHandler MakeExportHandler(int templateId, const CStr& title) {
    // The title is copied into the handler, which may be called long after this function has
    // returned.
    return [templateId, title](const std::vector<CFileSpec>& files, CReportDest& destination, CExportOptions& options) {
        const SExportFileKinds kinds = ClassifyExportFiles(files);
        // The classification decides the dialog: samples or methods make it remember its settings,
        // samples allow the contents boxes, and any known kind makes the extra box dependent.
        if (!RunExportOptionsDialog(destination, options, kinds.samplesOrMethods, kinds.hasSamples, kinds.anyKnown,
                                    templateId, title))
            return false;
        const ui::HWND main = ui::Application::Instance().GetMainWindow();
        if (main == 0) return false;
        std::size_t exported = 0;
        for (const CFileSpec& spec : files) {
            // Owned for one round of the loop, so the document is still open while the reporter
            // reads it and is released before the next file.
            std::unique_ptr<CCoordSubset> document(CreateObjectFromFile(spec, 2, true));
            if (!document || !document->IsOpen()) continue;  // skipped without a message
            ++exported;
            const CStr reportTitle = ExportFormatName(res::IDS_EXPORT_REPORT_TITLE, spec.GetFileName());
            auto model = std::make_shared<CReportModel>(reportTitle);
            CReportPageData* page = model->AddPage(reportTitle);
            if (ExportReporter() && page) ExportReporter()(*document, *model, *page, options);
            // A fresh copy for each file, so that the name made for one does not become the
            // starting point of the next.
            CReportDest target(destination);
            if (target.GetKind() == REPORT_DEST_FILE) {
                CFileSpec out(target.GetOutputFile());
                CStr suffix;
                suffix.LoadString(res::IDS_EXPORT_FILE_SUFFIX);
                // The name comes from the source file and the extension from the chosen output:
                // source "a12" with output "all.pdf" gives "a12", the suffix and the extension of
                // "all.pdf".
                out.SetNameAndExtension(CStr(spec.GetName().Str() + suffix.Str()), out.GetExtension());
                target.SetOutputFile(out);
            }
            ShowReportModel(res::IDI_REPORT, model, target, spec);
        }
        // Mended: a selection of which nothing opened used to end in silence.
        if (exported == 0) ui::MessageBox(main, CStr(res::IDS_EXPORT_NOTHING).Str(), u"", ui::MB_OK | ui::MB_ICONWARNING);
        // Also reached when no file opened; only a cancelled dialog or a missing main window
        // answers false.
        return true;
    };
}
