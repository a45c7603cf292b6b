/*
 * Lets the user pick a tube file and copies its record into a tube that belongs to someone else. A
 * choice first settles which tube is meant, then loads the file with a snapshot as a fallback, and
 * finally shows the tube's comment in the combo. The loading and combo helpers are free functions,
 * so other editors can use them without this sub-editor.
 */
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"

#include "dataeditors/TemplateControls.h"
#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "sampledocument/CGasAdsSample.h"

#include <limits>

namespace {
constexpr std::int32_t kSampleTubeFileType = 8;  // "*.STB"
constexpr std::int32_t kTubeReadMode = 2;

CFileSelectorInfo& SampleTubeFilesRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the default record is used, so the combo can still be built.
    return files ? files->FindDirectoryInfoForFileType(kSampleTubeFileType) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

CFileSelectComboField* NewSampleTubeFileCombo(int controlId, CStr& boundText) {
    return new CFileSelectComboField(controlId, SampleTubeFilesRecord(), boundText, u"*.STB", true, CStr());
}

bool LoadSampleTubeFromFile(CSampleTube& tube, const CFileSpec& file) {
    // A failed read resets the section: the tube must keep what it held.
    CContainerSnapshot kept(tube);
    // Nonzero means the file was read; the snapshot is then dropped unused.
    if (tube.LoadFromFileSpec(file, kTubeReadMode) != 0) return true;
    kept.Restore();
    const int error = tube.GetFileError();
    ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, file.GetFullPath(), 2);
    return false;
}

std::weak_ptr<CGasAdsSample> GetGasAdsSampleAt(const CAnalysisSamplesData& samples, unsigned index) {
    // A larger index would turn negative in the cast: 2147483648 would become -2147483648. It is
    // answered with an empty pointer instead.
    if (index > static_cast<unsigned>(std::numeric_limits<std::int32_t>::max())) return {};
    // The result is weak, so holding it does not keep the sample alive; callers must lock it
    // before use.
    return std::dynamic_pointer_cast<CGasAdsSample>(samples.GetSlotSample(static_cast<std::int32_t>(index)).lock());
}

CNoviceSampleTubeEditor::CNoviceSampleTubeEditor(CVHFieldContainerBase* host, CSampleTube* tube, int controlId,
                                                 SSampleTubeOwnerLookup lookup)
    : CSubEditor(host), m_pTube(tube), m_lookup(std::move(lookup)) {
    // Set before the combo is made, which is bound to this member.
    if (m_pTube) m_fileText = m_pTube->GetComment();
    m_pFileField = dynamic_cast<CFileSelectComboField*>(AddField(NewSampleTubeFileCombo(controlId, m_fileText)));
    if (!m_pFileField) return;
    // The same id is both ends of the range, so events of other controls do not arrive here.
    const auto id = static_cast<std::uint32_t>(controlId);
    m_pFileField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, id, id,
                                                 &CNoviceSampleTubeEditor::OnFileChosen);
}

// Updates the member and the field together, so the two do not drift apart.
void CNoviceSampleTubeEditor::SetFileText(const CStr& text) {
    m_fileText = text;
    if (m_pFileField) m_pFileField->SetBoundText(text);
}

int CNoviceSampleTubeEditor::OnFileChosen(zEvent*) {
    CFileSpec file;
    if (!m_pFileField || !m_pFileField->GetSelectedFile(file)) return 1;
    // Looked up at each choice, since the list may hold another sample by now. If none is found,
    // the tube used so far stays the target.
    if (m_lookup.samples) {
        if (const std::shared_ptr<CGasAdsSample> sample = GetGasAdsSampleAt(*m_lookup.samples, m_lookup.index).lock())
            if (CSampleTube* tube = sample->GetSampleTube()) m_pTube = tube;
    }
    if (!m_pTube) return 1;
    const bool loaded = LoadSampleTubeFromFile(*m_pTube, file);
    // Also after a failed load: the combo then returns to the name of the tube that was kept.
    SetFileText(m_pTube->GetComment());
    if (!loaded) return 1;
    // Reached just after a successful load, so a file that cannot be read does not mark the
    // document as modified.
    if (CVHEditorBase* host = RootEditorOf(GetParent())) {
        host->RefreshFields();
        host->SetModified(true);
    }
    return 1;
}
