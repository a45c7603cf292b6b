/*
 * Puts the parts of a schedule on a parent page and lets a file picked in a combo replace the
 * conditions or the report options. A selection change runs LoadPartFromComboFile, which fetches
 * the file and passes it to LoadPartFromFile for reading, undoing on failure and refreshing the
 * parent. The two derived classes supply the bound description, the file pattern of the script
 * kind and the step or report list. Fields are bound directly to the document's members, so the
 * document must outlive the page.
 */
#include "schedule/editors/ScheduleSubEditors.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "schedule/document/CScrAnalysisCond.h"
#include "schedule/document/CScrReportOpt.h"
#include "schedule/document/CScrSampleInfo.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/editors/CScrAnlScriptSubedit.h"
#include "schedule/editors/CScrRptListSubEdit.h"

#include <sstream>

namespace {
constexpr std::uint32_t kPartComboMask = 3;
constexpr std::uint32_t kPartNameMask = 7;
constexpr std::int32_t kPartFolderKind = 3;
constexpr std::int32_t kPartLoadMode = 2;
constexpr std::int32_t kPartMessageSeverity = 2;

CFileSelectorInfo& PartFolderRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the default record stands in, so the combo still gets a valid
    // reference.
    return files ? files->FindDirectoryInfo(kPartFolderKind) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

CScrPartComboSubEditor::CScrPartComboSubEditor(CVHEditorBase* parent, CCoordSubset* part, CStr* boundText, int comboId,
                                               const CStr& pattern)
    : CSubEditor(parent), m_editor(parent), m_part(part) {
    // Leaves m_combo null, which LoadPartFromComboFile tests before using it.
    if (!part || !boundText) return;
    m_combo = dynamic_cast<CFileSelectComboField*>(
        AddField(new CFileSelectComboField(comboId, PartFolderRecord(), *boundText, pattern, true, CStr())));
    if (!m_combo) return;
    AddFileStateLockedField(m_combo, kPartComboMask);
    const auto id = static_cast<std::uint32_t>(comboId);
    // From here on choosing a file is enough to load the part; there is no separate load button
    // for it.
    m_combo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, id, id, &CScrPartComboSubEditor::LoadPartFromComboFile);
}

bool CScrPartComboSubEditor::LoadPartFromFile(const CFileSpec& file) {
    if (!m_part || file.IsEmpty()) return false;
    // A failed read must not leave the part half read or reset.
    std::ostringstream kept;
    // The copy is the part's own stored form, held in memory, and must be taken before the load
    // starts to change the part.
    m_part->WriteToStream(kept);
    if (!m_part->LoadFromFileSpec(file, kPartLoadMode)) {
        std::istringstream back(kept.str());
        m_part->ReadFromStream(back);
        const int error = m_part->GetFileError();
        // A load can fail while the file error is 0. The missing-section error is then reported
        // instead, so that the failure still has a number.
        ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, file.GetFullPath(), kPartMessageSeverity);
        return false;
    }
    // Without a parent the part is still loaded and the result is true; there is just no page to
    // refresh or mark.
    if (m_editor) {
        m_editor->RefreshFields();
        m_editor->SetModified(true);
    }
    return true;
}

int CScrPartComboSubEditor::LoadPartFromComboFile(zEvent*) {
    CFileSpec file;
    // With no file selected the part stays as it is. Load errors have already been shown, so the
    // result is dropped.
    if (m_combo && m_combo->GetSelectedFile(file)) LoadPartFromFile(file);
    return 1;
}

CScrAnalysisCondNoviceSubEditor::CScrAnalysisCondNoviceSubEditor(CVHEditorBase* parent, CScrAnalysisCond* conditions)
    : CScrPartComboSubEditor(parent, conditions, conditions ? &conditions->Description() : nullptr, kCombo,
                             CStr(ScheduleKind(conditions ? conditions->GetScriptKind() : 1).conditionsPattern)) {
    // For null conditions the kind 1 above just yields a pattern to pass; the base builds no
    // combo, and no step list is made here.
    if (conditions)
        m_steps = CScrAnlScriptSubedit::Create(conditions->GetScriptKind(), parent, &conditions->GetScript(), false);
}

CScrReportOptNoviceSubEditor::CScrReportOptNoviceSubEditor(CVHEditorBase* parent, CScrReportOpt* options)
    : CScrPartComboSubEditor(parent, options, options ? &options->Description() : nullptr, kCombo,
                             CStr(ScheduleKind(options ? options->GetScriptKind() : 1).reportOptionsPattern)) {
    // The list is created on the parent and not on this sub-editor, so it belongs to the page like
    // the page's other fields.
    if (options) m_reportList = CreateReportListSubEditor(&options->GetReportList(), parent);
}

CScrSampleInfoSubEditor::CScrSampleInfoSubEditor(CVHEditorBase* parent, CScrSampleInfo* info) : CSubEditor(parent) {
    if (!info || !parent) return;
    constexpr std::uint32_t style = CVHEditField::kDefaultTextStyle;
    // The index ties a value to its label: userValue[1] goes with GetUserLabel(1), and 2 with 2.
    // Change both together.
    AddField(new CVHTextEditField(1012, &info->userValue[1], 51, style, 0, 0));
    AddField(new CVHStaticField(1000, info->GetUserLabel(1)));
    AddField(new CVHTextEditField(1043, &info->userValue[2], 41, style, 0, 0));
    AddField(new CVHStaticField(1031, info->GetUserLabel(2)));
    // These two controls get no field here and are hidden on the page.
    parent->ShowControl(1066, false);
    parent->ShowControl(1056, false);
    // Of the three text fields this is the one that also follows the file-state lock.
    if (CVHField* name = AddField(new CVHTextEditField(504, &info->shortCode, 3, style, 0, 0)))
        AddFileStateLockedField(name, kPartNameMask);
}
