/*
 * Lets the user choose which report kinds a document produces, take settings over from an options
 * file and open a kind's own options. The constructor creates the fields and subscribes the
 * handlers, then RefreshFields fills the list from the options; the handlers write changes back to
 * the same options object and mark the page modified. Handlers for the list go through
 * SelectedKindIndex, because a position in the list box is not an index into the report list.
 * Loading a file is guarded by a snapshot, so a failed load leaves the options as they were.
 */
#include "sampledocument/editors/CROBaseEditor.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSubsetFile.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportOptionsBase.h"
#include "reporttypebase/CReportType.h"
#include "resources/ids/ReportOptionsEditor.h"
#include "resources/ids/SampleDocument.h"

#include <boost/format.hpp>

#include <limits>

namespace {

constexpr std::int32_t kROFileCategory = 4;     // "*.RPO"
constexpr std::int32_t kROSpcFileCategory = 9;  // "*.SPC"
constexpr std::int32_t kROApplicationAttribute = 0;
constexpr unsigned kROForeignApplication = 1418;  // "%1%" file, "%2%" its application
// Upper end of the id range given to Subscribe. With 0 as the lower end no control id is filtered
// out; the field whose server is subscribed to already settles where the event comes from.
constexpr std::uint32_t kROAllIds = std::numeric_limits<std::uint32_t>::max();

const CFileTypeData& ROFileTypes() {
    static const CFileTypeData types;
    return types;
}

// Options kept in an SPC-report document pick from those; every other record from "*.RPO" files.
std::int32_t ROFileCategory(const CReportOptionsBase& options) {
    // The choice rests on the extension of the options' own file compared with that of the
    // category's pattern, not on the type of the options object.
    const SFileTypeRecord& spc = ROFileTypes().FindByCategory(kROSpcFileCategory);
    return options.GetFileSpec().HasSameExtension(CFileSpec(spc.pattern)) ? kROSpcFileCategory : kROFileCategory;
}

CStr ROAttribute(const CCoordSubset* object, std::int32_t id) {
    // A null object or one without a subset file gives an empty string, which callers read as "no
    // name known".
    const CSubsetFile* file = object ? object->GetSubsetFile() : nullptr;
    return file ? file->GetAttribute(id) : CStr();
}

// This program's name as its default document carries it.
CStr ROOwnApplication(const CFileManager& manager) {
    const CFileSubsystem* files = GetFileSubsystem();
    // The name comes from the default document of type 0; without a file subsystem, a document or
    // a stored name, the manager's own entry 0 is used instead.
    const CStr name = ROAttribute(files ? files->GetTypeSubset(0) : nullptr, kROApplicationAttribute);
    return name.IsEmpty() ? manager.GetApplicationName(0) : name;
}

} // namespace

CFileSelectComboField* NewReportOptionsFileCombo(int controlId, CStr& boundText, std::int32_t category) {
    const SFileTypeRecord& type = ROFileTypes().FindByCategory(category);
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the combo still gets a folder record, the shared default one,
    // because the field takes it by reference.
    CFileSelectorInfo& folder = files ? files->FindDirectoryInfoForFileType(type.typeId) : CFileSelectorInfo::GetDefaultRecord();
    return new CFileSelectComboField(controlId, folder, boundText, type.pattern, true, CStr());
}

bool LoadReportOptionsFromFile(CReportOptionsBase& options, const CFileSpec& file) {
    // A failed read resets what it reached; the user's settings must come back unseen.
    CContainerSnapshot kept(options);
    CReportListBase& kinds = options.GetReportList();
    // The kinds are added to the snapshot one by one, as the import reaches their settings too; a
    // kind left out here would not come back with Restore.
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i)
        if (CReportTypeBase* kind = kinds.GetAt(i)) kept.Add(*kind);
    // A file without a readable record of its own would leave the defaults in place.
    const bool loaded = options.ImportFromFile(file, VHI_SHARE) != 0;
    // Both tests are needed: the import can report success while the options' own record was
    // missing or unreadable.
    if (loaded && options.GetOwnRecordError() == 0) return true;
    // The most specific error wins: the record's own, then the manager's open error if that was 0,
    // then kSectionMissing if both were 0, so that a failure is not reported with error number 0.
    int error = options.GetOwnRecordError();
    if (const CFileManager* manager = CFileManager::GetInstance(); error == 0 && manager) error = manager->GetOpenError();
    kept.Restore();
    ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, file.GetFullPath(), 2);
    return false;
}

CROBaseEditor::CROBaseEditor(int templateId, CReportOptionsBase* options, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, options, options ? options->GetFileSpec() : CFileSpec(), {}, host),
      m_pOptions(options) {
    // Without options the page stays without fields, and the field pointers keep their null
    // defaults; the handlers and RefreshFields test for that.
    if (!m_pOptions) return;
    m_optionsFileText = m_pOptions->GetComment();
    // The combo is bound to m_optionsFileText by reference, so the text is set before the field is
    // made and has to live as long as the field.
    m_pOptionsFile =
        AddTypedField(NewReportOptionsFileCombo(res::IDC_RO_OPTIONS_FILE, m_optionsFileText, ROFileCategory(*m_pOptions)));
    if (m_pOptionsFile) {
        // Its line is no stored data: only a file taken over changes the document.
        m_pOptionsFile->DisableModifyMarking();
        m_pOptionsFile->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, kROAllIds,
                                                       &CROBaseEditor::OnOptionsFileChosen);
    }
    // The overlay button is optional. The form is asked first, and only when the window exists, so
    // that forms without the button get no field for it.
    if (Exists() && GetDlgItem(res::IDC_RO_OVERLAYS)) m_pOverlayButton = AddButtonField(res::IDC_RO_OVERLAYS);
    if (m_pOverlayButton)
        m_pOverlayButton->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, kROAllIds,
                                                      &CROBaseEditor::OnEditOverlays);
    m_pEditButton = AddButtonField(res::IDC_RO_EDIT_OPTIONS);
    m_pReportList = AddTypedField(new CVHCheckListBoxField(res::IDC_RO_REPORT_LIST));
    if (m_pReportList) {
        m_pReportList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, kROAllIds,
                                                   &CROBaseEditor::OnReportChecked);
        m_pReportList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, kROAllIds,
                                                      &CROBaseEditor::OnReportSelChanged);
        m_pReportList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, kROAllIds,
                                                   &CROBaseEditor::OnEditReportOptions);
    }
    if (m_pEditButton)
        m_pEditButton->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, kROAllIds,
                                                   &CROBaseEditor::OnEditReportOptions);
    // RefreshFields has to come last: it fills the list of kinds, and does so only once the list
    // field has a window.
    QueryFileStateAndLock(true);
    AttachFields();
    RefreshFields();
}

CROBaseEditor::~CROBaseEditor() = default;

void CROBaseEditor::RefreshFields() {
    // The comment is read again before the base class refreshes the fields, or the combo would
    // show the line from before a file was loaded.
    if (m_pOptions) m_optionsFileText = m_pOptions->GetComment();
    CVHEditor::RefreshFields();
    // The list field is made only when there are options, so getting past this test also means
    // that m_pOptions is not null for FillReportList.
    if (!m_pReportList || !m_pReportList->GetWnd()) return;
    // The position has to be read before ResetContent empties the list. It is a position, not a
    // kind: if it was 4 and only 3 entries come back, the selection falls to entry 0.
    const int remembered = m_pReportList->GetCurSel();
    m_pReportList->ResetContent();
    FillReportList();
    const int count = static_cast<int>(m_pReportList->SendMessage(ui::LB_GETCOUNT));
    m_pReportList->SetCurSel(remembered >= 0 && remembered < count ? remembered : 0, true);
}

void CROBaseEditor::FillReportList() {
    const CReportListBase& kinds = m_pOptions->GetReportList();
    // Kinds that are not available are left out, so each entry keeps its kind's list index as
    // its value: positions and indices part as soon as one is missing.
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i) {
        const CReportTypeBase* kind = kinds.GetAt(i);
        if (!kind || !kind->IsAvailable()) continue;
        // With kinds 0, 1 and 2 and kind 1 not available, position 1 in the list carries the value
        // 2.
        m_pReportList->AddItem(kind->GetInteractiveCaptionText(), i, m_pOptions->IsSelectedAt(i));
    }
}

// Turns the selected position into a report-list index through the value stored with the entry. A
// result of 0 or more also tells callers that the list field and the options exist, which is why
// they use both without testing again.
int CROBaseEditor::SelectedKindIndex() {
    if (!m_pReportList || !m_pOptions) return -1;
    const int selection = m_pReportList->GetCurSel();
    if (selection < 0) return -1;
    const std::int32_t index = m_pReportList->GetItemValue(selection);
    return index >= 0 && index < m_pOptions->GetReportList().GetCount() ? index : -1;
}

// Works on the selected entry, not on one named by the event, and brings the options' selection in
// line with its tick.
int CROBaseEditor::OnReportChecked(zEvent*) {
    const int index = SelectedKindIndex();
    if (index < 0) return 0;
    const bool checked = m_pReportList->IsCheckListItemChecked(m_pReportList->GetCurSel());
    const auto at = static_cast<std::uint16_t>(index);
    // When the options already agree with the tick there is nothing to do; going on would mark an
    // unchanged document as modified.
    if (checked == m_pOptions->IsSelectedAt(at)) return 0;
    const ReportID id = m_pOptions->GetReportList().GetAt(at)->GetReportId();
    if (checked) m_pOptions->AddReportId(id);
    else m_pOptions->RemoveReportId(id);
    // The selection is part of the document: closing must offer to save it.
    SetModified(true);
    return 0;
}

int CROBaseEditor::OnReportSelChanged(zEvent*) {
    if (!m_pEditButton) return 0;
    const int index = SelectedKindIndex();
    // No selection counts as a kind without options, so the button is disabled for an empty list
    // as well.
    const CReportTypeBase* kind = index < 0 ? nullptr : m_pOptions->GetReportList().GetAt(static_cast<std::uint16_t>(index));
    // The kinds' options open in panes of the document window: a page without one offers none.
    if (kind && kind->HasOptions() != 0 && GetContainer()) m_pEditButton->Enable(true);
    else m_pEditButton->Disable();
    return 0;
}

int CROBaseEditor::OnEditOverlays(zEvent*) {
    // Select returns false when the overlay list was not changed; the page is then not marked and
    // no listener is called.
    if (!m_pOptions || !m_pOptions->GetOverlayList().Select()) return 0;
    SetModified(true);
    for (const std::function<void()>& update : m_overlayListeners)
        if (update) update();
    return 0;
}

int CROBaseEditor::OnEditReportOptions(zEvent*) {
    const int index = SelectedKindIndex();
    CContainer* container = GetContainer();
    if (index < 0 || !container) return 0;
    // The options pane needs members of CReportType, while the list hands out the base type; a
    // kind of another type opens nothing.
    auto* kind = dynamic_cast<CReportType*>(m_pOptions->GetReportList().GetAt(static_cast<std::uint16_t>(index)));
    if (!kind || kind->HasOptions() == 0 || kind->GetOptionsPaneKey() == 0) return 0;
    // Two kinds may share a template: a pane belongs to its kind.
    const int templateId = kind->GetOptionsDialogId();
    // A pane already open for this kind is brought up again instead of adding a second one.
    if (const int pane = container->FindPane(kind, templateId); pane >= 0) {
        container->ShowPane(pane, ui::SW_SHOW);
        return 0;
    }
    const int pane = container->AddPane(kind, nullptr);
    if (pane < 0) return 0;
    // The pane has to exist first, since the options editor is created inside its window. The
    // template is measured before that, so a form that cannot be loaded ends in the branch that
    // removes the pane.
    if (MeasureDialogTemplate(static_cast<unsigned>(templateId)).success != 0 &&
        kind->CreateOptionsEditor(container->GetPaneWnd(pane))) {
        container->FitPane(pane);
        container->ShowPane(pane, ui::SW_SHOW);
    } else {
        // An empty pane would stand in the way of the next attempt.
        container->DestroyPane(pane);
    }
    return 0;
}

// Takes over the settings of the chosen file after two checks on the application name stored in
// it. Both come before the load, so a refused file has not touched the options.
int CROBaseEditor::OnOptionsFileChosen(zEvent*) {
    CFileSpec file;
    CFileManager* manager = CFileManager::GetInstance();
    if (!m_pOptionsFile || !m_pOptionsFile->GetSelectedFile(file) || !manager || !file.Exists()) return 0;
    const CStr application = manager->GetFileAttribute(file, kROApplicationAttribute);
    if (!manager->IsKnownApplicationName(application)) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SMP_OLDER_APPLICATION) % ROOwnApplication(*manager)));
        return 0;
    }
    const CStr own = ROAttribute(m_pOptions, kROApplicationAttribute);
    // Options that carry no application name accept a file from any known application. The
    // comparison ignores case, so names differing only in capitals count as the same.
    if (!own.IsEmpty() && application.CompareNoCase(own) != 0) {
        ShowMessage(CStr(FormatFromResource(kROForeignApplication) % file.GetFullPath() % application));
        return 0;
    }
    if (!LoadReportOptionsFromFile(*m_pOptions, file)) {
        // The options are back to their old state here, but the combo may still show the refused
        // file; the refresh returns it to the options' comment.
        RefreshFields();
        return 0;
    }
    // With a container the refresh goes beyond this page, as open panes of single kinds may show
    // settings the load has just replaced.
    if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
    else RefreshFields();
    // Set after the refresh, so that nothing the refresh does to the page's state can undo the
    // mark.
    SetModified(true);
    return 0;
}
