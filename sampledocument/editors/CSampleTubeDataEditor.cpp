/*
 * Builds the controls for one tube record and can fill part of that record from a sample file.
 * ChooseLayout turns tube type and owner features into a layout, and the constructor then goes one
 * of two ways: CreateVolumeFields for layout A, CreateEnteredFields with the seal adjustments and
 * the button for the others. The fields point into the record, which must therefore outlive the
 * editor. The button runs OnTakeFromSample, which asks for a file and leaves the rest to
 * TakeFromSampleFile; that writes the record first and refreshes the host afterwards.
 */
#include "sampledocument/editors/CSampleTubeDataEditor.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "dataeditors/TemplateControls.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CSampleTubeData.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <memory>

namespace {
constexpr std::int32_t kFeatureSealButton = 1037;
constexpr std::int32_t kSampleBrowseKind = 3;
constexpr std::int32_t kSampleDirectoryKind = 7;
constexpr std::int32_t kSampleFileCategory = 5;
constexpr unsigned kTubeBrowseTitle = 1613;
constexpr unsigned kTubeBrowsePrompt = 2429;
constexpr std::int32_t kSampleReadMode = 2;

bool TubeServiceMode() {
    const CDefaults* defaults = GetDefaults();
    // Without defaults the answer is no, so the system volumes stay hidden.
    return defaults && defaults->IsServiceMode();
}

// The sample file whose collected data button 116 reads; empty when cancelled.
CFileSpec ChooseTubeSourceSample(ui::Window* owner) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kSampleBrowseKind);
    SetBrowseTitle(request, kTubeBrowseTitle);
    SetBrowsePrompt(request, kTubeBrowsePrompt);
    SetBrowsePattern(request, u"*.SMP");
    SetBrowseMultiSelect(request, false);
    SetBrowseMustExist(request, true);
    CFileSubsystem* files = GetFileSubsystem();
    // FindDirectoryInfo returns a reference, so HasDirectoryInfo is asked first; the selector gets
    // null when there is no record for this kind.
    CFileSelectorInfo* record =
        files && files->HasDirectoryInfo(kSampleDirectoryKind) ? &files->FindDirectoryInfo(kSampleDirectoryKind) : nullptr;
    CFileSpec start;
    // The start path is the folder for sample files with the pattern as its file name; without a
    // file subsystem only the pattern is left.
    if (files) start.SetFolderPath(files->GetDirectoryForType(kSampleFileCategory));
    start.SetFileName(CStr(u"*.SMP"));
    CFileSelector selector(&request, start.GetFullPath(), record, 0, CStr(), owner);
    if (!selector.Run()) return {};
    const CStr chosen = selector.GetSelectedFile();
    return chosen.IsEmpty() ? CFileSpec() : CFileSpec(chosen);
}
} // namespace

// Types 0 and 2 have a layout of their own whatever the features are; for the other types the
// system-tubes feature decides between C and D.
CSampleTubeDataEditor::ELayout CSampleTubeDataEditor::ChooseLayout(const CSampleTubeData& data) {
    switch (data.m_tubeType) {
    case CSampleTubeData::TUBE_TYPE_0:
        return kLayoutA;
    case CSampleTubeData::TUBE_TYPE_2:
        return kLayoutB;
    default:
        return data.GetOwnerFeatures().IsEnabled(CSampleTubeData::kFeatureSystemTubes) ? kLayoutC : kLayoutD;
    }
}

// The record must not be null: it is dereferenced for the layout before the body runs. The layout
// is not worked out again, so a later change of tube type needs a new editor.
CSampleTubeDataEditor::CSampleTubeDataEditor(CSampleTubeData* data, CVHFieldContainerBase* parent)
    : CSubEditor(parent), m_pData(data), m_layout(ChooseLayout(*data)) {
    AddField(new CVHCheckField(res::IDC_TUBE_FIRST_OPTION, &m_pData->m_firstOption));
    AddField(new CVHCheckField(res::IDC_TUBE_SECOND_OPTION, &m_pData->m_secondOption));
    if (m_layout == kLayoutA) {
        CreateVolumeFields();
        return;
    }
    const CSubsetOptions& features = m_pData->GetOwnerFeatures();
    // Non-ideality can be entered in layout D, in layout B only with its feature, and not in
    // layout C.
    CreateEnteredFields(m_layout == kLayoutD || (m_layout == kLayoutB && features.IsEnabled(CSampleTubeData::kFeatureNonIdeality)));
    if (m_layout == kLayoutB && features.IsEnabled(CSampleTubeData::kFeatureSealInsert))
        if (ui::Window* window = Host() ? Host()->GetWindow() : nullptr)
            if (ui::Window* seal = window->GetDlgItem(res::IDC_TUBE_SEAL_MIDDLE)) seal->SetWindowText(CStr(7606u).Str());
    // m_pSeal is set by CreateEnteredFields, so this has to follow that call. Only the last seal
    // choice is disabled; the others stay open.
    if (m_layout == kLayoutD && m_pSeal && !features.IsEnabled(kFeatureSealButton))
        m_pSeal->EnableButton(res::IDC_TUBE_SEAL_LAST, false);
    AddField(new CVHButtonField(res::IDC_TUBE_TAKE_FROM_SAMPLE, this, &CSampleTubeDataEditor::OnTakeFromSample));
}

// Can be null, so callers test the result before they use it.
CVHEditorBase* CSampleTubeDataEditor::Host() const { return RootEditorOf(GetParent()); }

void CSampleTubeDataEditor::CreateVolumeFields() {
    AddField(CreateNumericEditField(res::IDC_TUBE_VOLUME, &m_pData->m_tubeVolume, 0, res::IDC_TUBE_VOLUME_UNIT).release());
    AddField(new CVHRadioField(res::IDC_TUBE_STEM_FIRST, res::IDC_TUBE_STEM_LAST, &m_pData->m_stemSize));
    // Both conditions must hold: the record has system data and the program is in service mode.
    // Otherwise the controls of the system area are hidden below.
    if (m_pData->m_systemDataFlag != 0 && TubeServiceMode()) {
        CSampleTubeSystemData& system = m_pData->m_systemVolumes;
        for (std::size_t i = 0; i < CSampleTubeSystemData::kStemSizes; ++i) {
            // Each stem size has one control in each of the four groups, reached by adding the
            // stem index to the group's first id; the ids must follow the order of the arrays.
            const int stem = static_cast<int>(i);
            AddField(CreateNumericEditField(res::IDC_TUBE_FIRST_VOLUMES + stem, &system.m_firstVolume[i]).release());
            AddField(CreateNumericEditField(res::IDC_TUBE_SECOND_VOLUMES + stem, &system.m_secondVolume[i]).release());
            AddField(CreateNumericEditField(res::IDC_TUBE_FIRST_ADDITIONS + stem, &system.m_firstAddition[i]).release());
            AddField(CreateNumericEditField(res::IDC_TUBE_SECOND_ADDITIONS + stem, &system.m_secondAddition[i]).release());
        }
        return;
    }
    CVHEditorBase* host = Host();
    if (!host) return;
    const TemplateControls controls(host);
    // The whole id range is walked, and ids the form does not have are skipped.
    for (int id = res::IDC_TUBE_SYSTEM_AREA; id <= res::IDC_TUBE_SYSTEM_LAST; ++id)
        if (controls.Has(id)) host->ShowControl(id, false);
}

void CSampleTubeDataEditor::CreateEnteredFields(bool nonIdeality) {
    AddField(CreateNumericEditField(res::IDC_TUBE_WARM, &m_pData->m_warmFreeSpace, 0, res::IDC_TUBE_WARM_UNIT).release());
    AddField(CreateNumericEditField(res::IDC_TUBE_COLD, &m_pData->m_coldFreeSpace, 0, res::IDC_TUBE_COLD_UNIT).release());
    if (nonIdeality) {
        AddField(CreateNumericEditField(res::IDC_TUBE_NONIDEALITY, &m_pData->m_nonIdeality, res::IDC_TUBE_NONIDEALITY_LABEL).release());
    } else if (CVHEditorBase* host = Host()) {
        // The edit control and its label are hidden together, or a label would be left standing
        // alone.
        host->ShowControl(res::IDC_TUBE_NONIDEALITY, false);
        host->ShowControl(res::IDC_TUBE_NONIDEALITY_LABEL, false);
    }
    m_pSeal = dynamic_cast<CVHRadioField*>(
        AddField(new CVHRadioField(res::IDC_TUBE_SEAL_FIRST, res::IDC_TUBE_SEAL_LAST, &m_pData->m_sealType)));
}

// Returns 1 whether or not values were taken; an empty file means the user cancelled, and the
// record is left alone.
int CSampleTubeDataEditor::OnTakeFromSample(zEvent*) {
    CVHEditorBase* host = Host();
    const CFileSpec file = ChooseTubeSourceSample(host ? host->GetWindow() : nullptr);
    if (!file.IsEmpty()) TakeFromSampleFile(file);
    return 1;
}

// All the tests come before the first write, so false means that the record is unchanged.
bool CSampleTubeDataEditor::TakeFromSampleFile(const CFileSpec& file) {
    if (!file.Exists()) return false;
    // Read-only and owned here: it goes on every path and is never written.
    const std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(file, kSampleReadMode));
    // The cast gives null both when no sample was made and when it is of another type, so one test
    // covers both. The unique_ptr remains the owner; this pointer and the collected data are valid
    // only inside this method.
    auto* sample = dynamic_cast<CGasAdsSample*>(made.get());
    const CGasAdsCollectedData* collected = sample && sample->IsOpen() ? sample->GetGasAdsCollectedData() : nullptr;
    if (!collected) return false;
    // Without a free-space model the sample has no free spaces to give: the entered ones stay.
    if (collected->GetFreeSpaceModel(collected->GetPoAndTSource().get())) {
        double warm = 0.0;
        double cold = 0.0;
        collected->GetFreeSpaceValues(warm, cold, false);
        m_pData->m_warmFreeSpace.Set(warm);
        m_pData->m_coldFreeSpace.Set(cold);
    }
    // Taken even when there is no free-space model, and also in layout C, where the form does not
    // show it.
    m_pData->m_nonIdeality.Set(collected->GetNonIdeality());
    // The controls still hold the old numbers until the host is refreshed, so that comes after the
    // last value is set.
    if (CVHEditorBase* host = Host()) {
        host->RefreshFields();
        host->SetModified(true);
    }
    return true;
}
