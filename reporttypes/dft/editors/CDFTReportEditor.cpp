/*
 * Builds the fields of the DFT report kinds and writes what the user does with them back into the
 * report type, both in an editor window and in a modal dialog. The two share a base that holds the
 * report type and the field container. The template id decides which groups of fields are made,
 * and later steps test the field pointers for null. Lists, texts and enabled states are set once
 * the fields have been added. A change of model, branch or second sample goes through
 * HandleModelSpecEvent, which clears old calculations before the derived class reacts.
 */
#include "reporttypes/dft/editors/CDFTReportEditor.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/CSampleInformationBase.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Window.h"
#include "report/model/CBaseReportList.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypebase/GAD.h"
#include "resources/ids/DFTReport.h"
#include "sampledocument/CGasAdsSample.h"

#include <filesystem>

namespace {

using namespace dft_templates;

constexpr int kSubReportList = 120;
constexpr int kEditSubReport = 121;
constexpr int kPressures = 122;
constexpr int kSampleName = 123;
constexpr int kSelectSecond = 125;
constexpr int kClearSecond = 126;
constexpr int kOpenSecond = 128;
constexpr int kSecondName = 129;
// The branch choice spans the ids from 132 to 134, three radio buttons, so the templates must keep
// them consecutive.
constexpr int kBranchFirst = 132;
constexpr int kBranchLast = 134;
constexpr int kPoreSizeOnly = 135;
// AddDFTReportFields passes 143 to the second model sub-editor as its geometry label id; that
// sub-editor's model list has id 144.
constexpr int kSecondModelList = 143;
constexpr int kSecondModelLabel = 145;

// A template can belong to several of these groups: kDualModel has sub-reports and a second
// sample, kPoreSize has sub-reports and a branch.
bool HasSubReportList(int id) { return id == kPoreSize || id == kSurfaceEnergy || id == kDualModel || id == kDialog; }
bool HasSecondSample(int id) { return id == kDualModel || id == kDualInteractive; }
bool HasBranch(int id) { return id == kPoreSize || id == kInteractive; }

CGasAdsSample* OwningSample(CDFTReportType* type) { return DFTOwningSample(type); }
void FilterByAdsorptive(CDFTModelSpecEdit* edit, CGasAdsSample* sample) { DFTFilterByAdsorptive(edit, sample); }

// Gives an empty string when there is no sample or the sample has no information object.
CStr SampleName(const CGasAdsSample* sample) {
    const CSampleInformationBase* info = sample ? sample->GetSampleInformation() : nullptr;
    return info ? info->GetUserValue(1) : CStr();
}

// Does nothing when the container, its window or the control is missing, so callers need no test
// of their own.
void SetText(CVHEditorBase* fields, int id, const CStr& text) {
    ui::Window* window = fields ? fields->GetWindow() : nullptr;
    if (ui::Window* item = window ? window->GetDlgItem(id) : nullptr) item->SetWindowText(text.Str());
}

} // namespace

// The search starts at the parent, so the object passed in is never the result. The nearest sample
// above it wins; a null object or a chain without a sample gives null.
CGasAdsSample* DFTOwningSample(CCoordSubset* kind) {
    for (CCoordSubset* s = kind ? kind->GetParent() : nullptr; s; s = s->GetParent())
        if (auto* sample = dynamic_cast<CGasAdsSample*>(s)) return sample;
    return nullptr;
}

void DFTFilterByAdsorptive(CDFTModelSpecEdit* edit, CGasAdsSample* sample) {
    if (!edit || !sample) return;
    // A temporary data set is filled just to read the temperature and gas. The status goes along
    // because SetAdsorptive keeps its earlier temperature for a sample with status 8.
    GAD data(sample);
    sample->FillDataSet(data);
    edit->SetAdsorptive(sample->GetStatus(), data.analysisTemperature, data.gasName);
}

CDFTBaseReportEditor::CDFTBaseReportEditor(CDFTReportType* reportType, CVHEditorBase* fieldContainer)
    : m_reportType(reportType), m_fieldContainer(fieldContainer) {}

CDFTBaseReportEditor::~CDFTBaseReportEditor() = default;

bool CDFTBaseReportEditor::HandleModelSpecEvent(zEvent*) {
    // Clearing must come before the hook: the interactive editors restart their job there only
    // when both calculation lists are empty.
    if (m_reportType) m_reportType->ClearCalculations();
    OnModelSpecChanged();
    return true;
}

bool CDFTBaseReportEditor::HandleUserSmoothingEvent(zEvent*) {
    // A new user value drops one calculation where a model change clears them. It too must precede
    // the hook, which would otherwise still find the old result.
    if (m_reportType) m_reportType->DropLastSmoothingCalc();
    OnUserSmoothingChanged();
    return true;
}

// Groups that the template lacks leave their pointers null, and the other methods rely on that.
// This object is handed to the sub-editors as observer, so their changes arrive at the Handle
// methods above.
void CDFTBaseReportEditor::AddDFTReportFields(int templateId) {
    if (!m_reportType || !m_fieldContainer) return;
    CDFTReportType& type = *m_reportType;
    CVHEditorBase& fields = *m_fieldContainer;
    // The logarithmic-smoothing check box shows for the pore-size kinds only.
    m_regularizationEdit = type.m_regularization.AddEditor(fields, this, type.IsPoreSizeKind());
    if (templateId != kDialog) {
        // The type list and the dual-model limit exclude each other: a dual-model kind gets no
        // type list and sees only models with list tag 2, while other kinds get the type list and
        // no such limit.
        m_modelEdit = type.m_model.AddEditor(fields, 111, 112, 113, 114, this, !type.IsDualModel(), type.IsDualModel());
        FilterByAdsorptive(m_modelEdit, OwningSample(&type));
    }
    if (HasSubReportList(templateId)) {
        fields.AddField(new CVHButtonField(kPressures, this, &CDFTBaseReportEditor::OnPressures));
        m_subReportList = fields.AddTypedField(new CVHCheckListBoxField(kSubReportList));
        if (m_subReportList) {
            m_subReportList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                             &CDFTBaseReportEditor::OnSubReportSelected);
            m_subReportList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0,
                                                          &CDFTBaseReportEditor::OnSubReportChecked);
            // A double click on a sub-report and the edit button share one handler.
            m_subReportList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0,
                                                          &CDFTBaseReportEditor::OnEditSubReport);
        }
        m_editSubReportButton =
            fields.AddTypedField(new CVHButtonField(kEditSubReport, this, &CDFTBaseReportEditor::OnEditSubReport));
    }
    if (HasSecondSample(templateId)) {
        m_secondModelEdit = type.m_secondModel.AddEditor(fields, 141, 142, 143, 144, this, false, true);
        // The second sample lives only for this statement. The sub-editor keeps the temperature
        // and gas in members of its own, so nothing points to the sample afterwards. Without a
        // second sample both filters stay off.
        if (std::unique_ptr<CGasAdsSample> second = type.LoadSecondSample()) FilterByAdsorptive(m_secondModelEdit, second.get());
        fields.AddField(new CVHButtonField(kSelectSecond, this, &CDFTBaseReportEditor::OnSelectSecondSample));
        m_clearSecondSampleButton =
            fields.AddTypedField(new CVHButtonField(kClearSecond, this, &CDFTBaseReportEditor::OnClearSecondSample));
        m_openSecondSampleButton =
            fields.AddTypedField(new CVHButtonField(kOpenSecond, this, &CDFTBaseReportEditor::OnOpenSecondSample));
    }
    if (HasBranch(templateId)) {
        m_branchField = fields.AddTypedField(new CVHRadioField(kBranchFirst, kBranchLast, &type.m_branch));
        if (m_branchField) {
            // The field is bound to m_branch, and a click is treated like a change of model, so
            // results of the former branch are cleared.
            m_branchField->GetClickedServer().Subscribe(static_cast<void*>(this), CEventServer::EV_CLICK, 0, 0,
                                                        [this](zEvent* event) { return HandleModelSpecEvent(event) ? 1 : 0; });
            m_branchField->Show(type.IsPoreSizeKind());
        }
    }
}

void CDFTBaseReportEditor::FillSubReportList() {
    if (!m_subReportList || !m_reportType) return;
    // The selection is read before the list is emptied and put back after the refill; with none,
    // the first entry is selected.
    int selection = m_subReportList->GetCurSel();
    if (selection < 0) selection = 0;
    m_subReportList->ResetContent();
    CBaseReportList& list = m_reportType->GetSubReports();
    for (std::uint16_t i = 0; i < list.GetCount(); ++i) {
        CBaseReport* report = list.GetAt(i);
        if (!report) continue;
        // The item data holds the index in the report list, because null reports are skipped: with
        // reports at 0 and 2 and a null at 1, positions 0 and 1 carry 0 and 2.
        m_subReportList->AddItemWithData(report->GetReportName(), i, report->IsEnabled());
    }
    m_subReportList->SetCurSel(selection, false);
    m_subReportList->LoadControl();
}

// Goes from the selected position through the item data to the report, and returns null if any
// step fails, so callers need only test the result.
CReport* CDFTBaseReportEditor::SelectedSubReport() {
    if (!m_subReportList || !m_reportType) return nullptr;
    const int selection = m_subReportList->GetCurSel();
    if (selection < 0 || selection > 65534) return nullptr;
    const std::int32_t index = m_subReportList->GetItemData(selection);
    CBaseReportList& list = m_reportType->GetSubReports();
    // The data dates from the last fill, so it is checked against the present count before it is
    // narrowed to 16 bits.
    if (index < 0 || index >= list.GetCount()) return nullptr;
    return list.GetAt(static_cast<std::uint16_t>(index));
}

int CDFTBaseReportEditor::OnSubReportSelected(zEvent*) {
    if (!m_editSubReportButton) return 1;
    // Without a selected report the button keeps its state.
    if (CReport* report = SelectedSubReport()) m_editSubReportButton->Enable(report->HasSettingsEditor());
    return 1;
}

int CDFTBaseReportEditor::OnSubReportChecked(zEvent*) {
    auto* report = dynamic_cast<CBaseReport*>(SelectedSubReport());
    if (!report) return 1;
    // The list needs no null test here, since SelectedSubReport returns null without one.
    report->SetEnabled(m_subReportList->IsCheckListItemChecked(m_subReportList->GetCurSel()));
    if (m_fieldContainer) m_fieldContainer->SetModified(true);
    return 1;
}

int CDFTBaseReportEditor::OnPressures(zEvent*) {
    if (m_reportType) m_reportType->EditReportPressures(m_fieldContainer, nullptr, nullptr);
    return 0;
}

int CDFTBaseReportEditor::OnSelectSecondSample(zEvent*) {
    ui::FileDialogRequest request;
    request.title = CStr(1613u).Str();
    request.filter = u"*.SMP|*.SMP";
    const CStr current = m_reportType ? m_reportType->GetSecondSampleFile() : CStr();
    // The dialog opens in the folder of the present second sample, if one is set.
    if (!current.IsEmpty()) request.initialPath = CFileSpec(current).GetFolderPath().Str();
    ui::Window* owner = m_fieldContainer ? m_fieldContainer->GetWindow() : nullptr;
    if (!ui::ModalService::Current().FileDialog(owner ? owner->GetHandle() : ui::HWND{}, request) || request.paths.empty()
        || request.paths.front().empty())
        return 0;
    SetSecondSampleFile(CStr(request.paths.front()));
    return 1;
}

int CDFTBaseReportEditor::OnClearSecondSample(zEvent*) {
    // An empty path means no second sample, so clearing takes the same route as choosing.
    SetSecondSampleFile(CStr());
    return 1;
}

int CDFTBaseReportEditor::OnOpenSecondSample(zEvent*) {
    // Only a regular file: a stored path could name a device or a folder.
    if (!m_reportType || !m_reportType->SecondSampleExists()) return 0;
    IMainFrame* frame = IMainFrame::Get();
    return frame && frame->ShowFileInEditor(CFileSpec(m_reportType->GetSecondSampleFile())) ? 1 : 0;
}

// A null sample means there is none: the placeholder text appears and the second model's fields,
// label and buttons are disabled. The name is set first, because the rest is skipped when there is
// no second model sub-editor.
void CDFTBaseReportEditor::ShowSecondSample(const CGasAdsSample* loaded) {
    SetText(m_fieldContainer, kSecondName, loaded ? SampleName(loaded) : CStr(res::IDS_DFT_NO_SECOND_SAMPLE));
    if (!m_secondModelEdit) return;
    const bool enable = loaded != nullptr;
    m_secondModelEdit->EnableFields(enable);
    if (m_openSecondSampleButton) m_openSecondSampleButton->Enable(enable);
    if (m_clearSecondSampleButton) m_clearSecondSampleButton->Enable(enable);
    if (m_fieldContainer) {
        m_fieldContainer->EnableControl(kSecondModelList, enable);
        m_fieldContainer->EnableControl(kSecondModelLabel, enable);
    }
}

void CDFTBaseReportEditor::ShowSecondSampleTexts() {
    // Templates without a second sample leave here, before a sample would be loaded for nothing.
    if (!m_fieldContainer || !HasSecondSample(m_fieldContainer->GetTemplateId())) return;
    SetText(m_fieldContainer, kSampleName, SampleName(OwningSample(m_reportType)));
    // The sample is loaded just to show its name and is released on return; ShowSecondSample must
    // not keep the pointer.
    std::unique_ptr<CGasAdsSample> second = m_reportType ? m_reportType->LoadSecondSample() : nullptr;
    ShowSecondSample(second.get());
}

CDFTReportEditor::CDFTReportEditor(int templateId, CDFTReportType* reportType, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, reportType, reportType ? reportType->GetFileSpec() : CFileSpec(), {}, host),
      CDFTBaseReportEditor(reportType, this) {
    // A null report type leaves an editor without DFT fields.
    if (!reportType) return;
    AddDFTReportFields(templateId);
    // The fields must exist before they are attached. Within a constructor this call runs the
    // version of this class, even when a class derived from it overrides AttachFields.
    AttachFields();
    ShowSecondSampleTexts();
    SetTitle(CStr(reportType->GetEditorCaption()));
    QueryFileStateAndLock(true);
    // Comes last, since the earlier steps enable fields and would undo the lock for restricted
    // users.
    if (CFileSubsystem* files = GetFileSubsystem(); files && files->IsRestrictUser()) DisableAllFields();
}

CDFTReportEditor::~CDFTReportEditor() = default;

// The base attaches the fields first; the steps after it show, fill and enable them. It may run
// with a null report type, and then only the base part happens.
bool CDFTReportEditor::AttachFields() {
    const bool result = CVHEditor::AttachFields();
    if (!m_reportType) return result;
    if (m_modelEdit) m_modelEdit->ShowGeometry(m_reportType->IsPoreSizeKind());
    if (m_subReportList) FillSubReportList();
    // Needs the filled list, because the button's state depends on the selected sub-report.
    if (m_editSubReportButton) OnSubReportSelected(nullptr);
    if (!m_reportType->IsPoreSizeKind()) ShowControl(kPoreSizeOnly, false);
    return result;
}

void CDFTReportEditor::SetSecondSampleFile(const CStr& path) {
    if (!m_reportType) return;
    // The path is stored first, because LoadSecondSample takes the file from the report type.
    m_reportType->SetSecondSampleFile(path);
    std::unique_ptr<CGasAdsSample> loaded = path.IsEmpty() ? nullptr : m_reportType->LoadSecondSample();
    // After clearing, or when loading fails, the model list keeps the filters of the former
    // sample; ShowSecondSample then disables it.
    if (m_secondModelEdit && loaded) FilterByAdsorptive(m_secondModelEdit, loaded.get());
    ShowSecondSample(loaded.get());
    RefreshFields();
    SetModified(true);
    // Another second sample counts as a change of model: the calculations are cleared, then the
    // hook runs. There is no event to pass on.
    HandleModelSpecEvent(nullptr);
}

int CDFTReportEditor::OnEditSubReport(zEvent*) {
    auto* report = dynamic_cast<CBaseReport*>(SelectedSubReport());
    // The test is repeated here because a double click in the list arrives even while the button
    // is disabled.
    if (report && report->HasSettingsEditor()) report->OpenSettingsEditor(this);
    return 1;
}

// The report type is dereferenced for the base class, so unlike in CDFTReportEditor it must not be
// null.
CDFTReportDlg::CDFTReportDlg(int templateId, CReport* interactiveObject, CDFTReportType* reportType, CVHEditorBase* owner)
    : CInteractiveModalDialog(owner, templateId, *reportType), CDFTBaseReportEditor(reportType, this),
      m_interactiveObject(interactiveObject), m_dialogReportType(reportType) {
    AddDFTReportFields(templateId);
}

CDFTReportDlg::~CDFTReportDlg() = default;

bool CDFTReportDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // The texts go straight into the window's controls, so they wait until the dialog has been
    // initialized instead of being set in the constructor.
    ShowSecondSampleTexts();
    if (m_dialogReportType) SetWindowText(CStr(m_dialogReportType->GetEditorCaption()).Str());
    return result;
}

bool CDFTReportDlg::AttachFields() {
    const bool result = CInteractiveModalDialog::AttachFields();
    if (!m_reportType) return result;
    if (m_modelEdit && GetTemplateId() != kDialog) m_modelEdit->ShowGeometry(m_reportType->IsPoreSizeKind());
    // As in the editor, the list is filled before the button's state is worked out from its
    // selection.
    if (m_subReportList) FillSubReportList();
    if (m_editSubReportButton) OnSubReportSelected(nullptr);
    return result;
}

int CDFTReportDlg::OnEditSubReport(zEvent*) {
    CReport* report = SelectedSubReport();
    // Hands the interactive object to the sub-report with this dialog as owner, where the editor
    // window calls OpenSettingsEditor. EditSettings is called on CReport, so no cast is needed.
    if (report && report->HasSettingsEditor()) report->EditSettings(m_interactiveObject, this);
    return 1;
}
