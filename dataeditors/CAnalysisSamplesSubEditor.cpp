/*
 * Runs the panel that lists the samples of an analysis, one row of buttons and fields per slot of
 * the shared CAnalysisSamplesData list. A sample is held either by its slot or by an open document
 * editor, and the panel passes the document between the two: it watches editor windows, notes in
 * the row which file it waits for, and takes the document back when the window closes. Field
 * contents live in row buffers, which RefreshRow fills and CommitRow writes back. Where the page
 * has method controls, one open editor locks all rows, because the samples share a method.
 */
#include "dataeditors/CAnalysisSamplesSubEditor.h"

#include "dataeditors/CMassFieldsSubEditor.h"
#include "dataeditors/TemplateControls.h"
#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSampleMass.h"
#include "datafiles/IMainFrame.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CMethodCombo.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace {
// A row's button: the panel's operation for its row.
class SamplesPanelButton : public CVHButtonField {
public:
    SamplesPanelButton(int controlId, std::function<void()> action) : CVHButtonField(controlId), m_Action(std::move(action)) {}
    void OnClicked() override {
        // The base class handles the click first; the action comes last because it may change the
        // state of the row and its buttons.
        CVHButtonField::OnClicked();
        if (m_Action) m_Action();
    }

private:
    std::function<void()> m_Action;
};

// Errors are ignored on purpose of the signature: a file that is already gone or cannot be removed
// does not stop the operation that called this.
void SamplesPanelDeleteFile(const CFileSpec& file) {
    if (file.IsEmpty()) return;
    std::error_code ec;
    std::filesystem::remove(file.GetSystemPath(), ec);
}

// Without a file manager the name is empty, and the method list is still created.
CStr SamplesPanelMethodApplication(std::uint16_t type) {
    const CFileManager* manager = CFileManager::GetInstance();
    return manager ? manager->GetApplicationName(type) : CStr();
}

// The kinds of file whose new name a row follows.
bool SamplesPanelFollowsRename(const CFileSpec& file) {
    // Renames to other kinds of file leave the rows as they are. Only the new name is tested, see
    // OnFileRenamed.
    static const char16_t* const kinds[] = {u"*.SMP", u"*.MTH", u"*.KRX", u"*.SAC", u"*.SRO", u"*.KRX-412", u"*.SAC-412", u"*.SRO-412"};
    for (const char16_t* kind : kinds)
        if (file.MatchesPattern(CFileSpec(CStr(kind)))) return true;
    return false;
}

// The file a document window's document is in now (a Save As moves the document, not the
// window's hub key).
CFileSpec SamplesPanelFileOf(const CContainer& container) {
    const CCoordSubset* data = container.GetDataObject();
    return data ? data->GetFileSpec() : container.GetDocumentFile();
}

// Gives null when no hook is installed, when the file is empty or when no editor shows it, so
// callers can treat all three as not being edited.
CContainer* SamplesPanelEditorOf(const CFileSpec& file) {
    const auto& editorOf = SamplesPanelHooks().editorOf;
    return editorOf && !file.IsEmpty() ? editorOf(file) : nullptr;
}
} // namespace

// One set shared by all panels, created at the first call. Entries may be unset, so callers test
// each one before using it.
SSamplesPanelHooks& SamplesPanelHooks() {
    static SSamplesPanelHooks hooks;
    return hooks;
}

CAnalysisSamplesSubEditor::CAnalysisSamplesSubEditor(CVHEditorBase* editor, std::shared_ptr<CAnalysisSamplesData> list,
                                                     bool massFields)
    : CSubEditor(editor), m_pEditor(editor), m_pList(std::move(list)), m_MethodText(res::IDS_SAMPLES_NO_METHOD) {
    const int count = m_pList ? m_pList->GetCount() : 0;
    // The rows get their final number here. The text fields below keep pointers to pathText and
    // descriptionText inside them, so the vector must not be resized later.
    m_Rows.resize(static_cast<size_t>(count));
    const TemplateControls controls(editor);
    // A control missing from the dialog template gives a null field. That is why the row's fields
    // are tested for null wherever they are used.
    auto button = [&](int id, std::function<void()> action) -> CVHField* {
        return controls.Has(id) ? AddField(new SamplesPanelButton(id, std::move(action))) : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        SRow& row = m_Rows[static_cast<size_t>(i)];
        row.newButton = button(kNewButton + i, [this, i] { NewSample(i); });
        row.browseButton = button(kBrowseButton + i, [this, i] { BrowseRow(i, true); });
        row.editButton = button(kEditButton + i, [this, i] { EditRow(i); });
        row.clearButton = button(kClearButton + i, [this, i] { ClearRow(i); });
        if (controls.Has(kPathText + i))
            row.path = dynamic_cast<CVHTextEditField*>(AddField(new CVHTextEditField(kPathText + i, &row.pathText, 260)));
        if (controls.Has(kDescriptionText + i))
            row.description = dynamic_cast<CVHTextEditField*>(
                AddField(new CVHTextEditField(kDescriptionText + i, &row.descriptionText, kDescriptionLength)));
        if (massFields) {
            row.mass = std::make_unique<CSampleMass>();
            // The page owns it: it outlives the panel while the page goes.
            row.massEditor = new CMassFieldsSubEditor(editor, row.mass.get(), i);
        }
        // A file an editor holds comes to the row when the editor lets it go.
        const CFileSpec file = m_pList->GetSlotFile(i);
        // Three cases: a slot that already holds its sample is left alone, a file shown in an
        // editor makes the row wait, and anything else is opened into the slot.
        CContainer* shown = m_pList->LockSlotSample(i) ? nullptr : SamplesPanelEditorOf(file);
        if (shown) {
            // Has to be set before Watch, which looks through the rows to decide whether the
            // document should be taken from the editor.
            row.waitedFor = file;
            Watch(shown);
        } else {
            m_pList->OpenSample(i, file, 3, true);
        }
        // Rows start with no sample and not edited, so only New and Browse are on; RefreshRow sets
        // the real state from the slot.
        EnableRow(i, false, false);
    }
    if (m_pList && controls.Has(kMethodList)) {
        const std::uint16_t type = m_pList->GetDefaultType();
        m_pMethodList = dynamic_cast<CMethodCombo*>(
            AddField(new CMethodCombo(kMethodList, m_MethodText, type, SamplesPanelMethodApplication(type))));
        if (m_pMethodList)
            m_pMethodList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, kMethodList, kMethodList,
                                                           &CAnalysisSamplesSubEditor::OnMethodSelected);
    }
    m_pOpenMethod = button(kOpenMethodButton, [this] { OpenMethod(); });
    m_pClearAll = button(kClearAllButton, [this] { ClearAllRows(); });
    // The first loaded sample names the method shown; the others are not compared here.
    for (int i = 0; i < count; ++i)
        if (std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(i)) {
            SetMethodFromSample(*sample);
            break;
        }
    SetMethodButtons(m_pList && m_pList->GetMethodFile().Exists());
}

// Each pass removes the last entry, so the loop ends. Giving the documents back matters: an editor
// that outlives the panel must delete its document itself again.
CAnalysisSamplesSubEditor::~CAnalysisSamplesSubEditor() {
    while (!m_Watched.empty()) Unwatch(m_Watched.back().container, true);
}

// The result points into m_Watched and is valid only until an entry is added or removed.
CAnalysisSamplesSubEditor::SWatched* CAnalysisSamplesSubEditor::FindWatched(const CContainer* container) {
    for (SWatched& watched : m_Watched)
        if (watched.container == container) return &watched;
    return nullptr;
}

// A row wants a file either under the name it waits for or under the name the file was renamed to.
// An empty file matches no row, although idle rows have both names empty.
bool CAnalysisSamplesSubEditor::RowWantsFile(const SRow& row, const CFileSpec& file) const {
    return !file.IsEmpty() && (row.waitedFor == file || row.nameToTake == file);
}

// May be called again for a container already watched. The observer is then not added twice, but
// the document can still be taken over if a row has begun to wait for it since.
void CAnalysisSamplesSubEditor::Watch(CContainer* container) {
    if (!container) return;
    SWatched* watched = FindWatched(container);
    if (!watched) {
        container->AddCloseObserver(this);
        m_Watched.push_back({container, SamplesPanelFileOf(*container), false});
        watched = &m_Watched.back();
    }
    // The document a row waits for outlives its editor: the row takes it over.
    bool wanted = false;
    for (const SRow& row : m_Rows) wanted = wanted || RowWantsFile(row, watched->file);
    // Only a sample the container really owns is taken. The disowned mark records that this panel
    // switched ownership off, so that only such containers get it back.
    if (wanted && !watched->disowned && container->GetOwnsData() && dynamic_cast<CSampleBase*>(container->GetDataObject())) {
        container->SetOwnsData(false);
        watched->disowned = true;
    }
}

// With giveBack false the ownership stays off and the caller must settle it, as
// OnContainerDestroyed does. The entry is erased, so pointers from FindWatched are stale
// afterwards.
void CAnalysisSamplesSubEditor::Unwatch(CContainer* container, bool giveBack) {
    for (auto it = m_Watched.begin(); it != m_Watched.end(); ++it) {
        if (it->container != container) continue;
        container->RemoveCloseObserver(this);
        if (giveBack && it->disowned) container->SetOwnsData(true);
        m_Watched.erase(it);
        return;
    }
}

void CAnalysisSamplesSubEditor::OnContainerOpened(CContainer* container) {
    // Ends as the first accessible slot with the editor's file, or -1 when the editor shows some
    // other document.
    int shown = -1;
    for (int i = 0; i < m_pList->GetCount() && shown < 0; ++i)
        if (m_pList->IsAccessible(i) && m_pList->GetSlotFile(i) == SamplesPanelFileOf(*container)) shown = i;
    AfterEditorEvent(shown);
}

// Hands the document of a closing editor to the first row that wants its file. All other rows
// wanting it stop waiting too, since a document can go into one slot only.
void CAnalysisSamplesSubEditor::OnContainerDestroyed(CContainer* container) {
    SWatched* watched = FindWatched(container);
    if (!watched) return;
    // Copied first, because Unwatch erases the entry that watched points to.
    const CFileSpec file = watched->file;
    const bool disowned = watched->disowned;
    Unwatch(container, false);
    int taker = -1;
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) {
        SRow& row = m_Rows[static_cast<size_t>(i)];
        if (!RowWantsFile(row, file)) continue;
        row.waitedFor = CFileSpec();
        row.nameToTake = CFileSpec();
        if (taker < 0) taker = i;
    }
    if (disowned) {
        // For a disowned document nobody else is responsible, so each path must name an owner: the
        // slot, through a new shared pointer, or the container again. The duplicate check keeps
        // one file from standing in two slots.
        auto* document = dynamic_cast<CSampleBase*>(container->GetDataObject());
        // The container deletes a document no row can take.
        if (taker < 0 || !document || !m_pList->IsAccessible(taker) || !m_pList->CheckNotDuplicate(taker, file)) {
            container->SetOwnsData(true);
        } else {
            m_pList->TakeSample(taker, std::shared_ptr<CSampleBase>(document));
        }
    }
    if (taker >= 0) RefreshRow(taker);
    AfterEditorEvent(taker);
}

void CAnalysisSamplesSubEditor::OnContainerFileChanged(CContainer* container) {
    SWatched* watched = FindWatched(container);
    if (!watched || watched->file == SamplesPanelFileOf(*container)) return;
    // The old name is kept, because the rows are still recorded under it and OnFileRenamed finds
    // them by it.
    const CFileSpec previous = watched->file;
    watched->file = SamplesPanelFileOf(*container);
    OnFileRenamed(previous, watched->file);
    AfterEditorEvent(-1);
}

// The old container gets its document back before the new one is watched. The rename comes before
// Watch, since Watch takes the document over only if a row already wants the file under its new
// name.
void CAnalysisSamplesSubEditor::OnContainerReplaced(CContainer* oldContainer, CContainer* newContainer) {
    SWatched* watched = FindWatched(oldContainer);
    if (!watched) return;
    const CFileSpec previous = watched->file;
    Unwatch(oldContainer, true);
    if (!newContainer) return;
    if (!(previous == SamplesPanelFileOf(*newContainer))) OnFileRenamed(previous, SamplesPanelFileOf(*newContainer));
    Watch(newContainer);
    AfterEditorEvent(-1);
}

// Switches the row from waiting for a file to taking it under the given name; RowWantsFile accepts
// either, so the row still gets the document when its editor closes.
void CAnalysisSamplesSubEditor::SetRowPendingName(int row, const CFileSpec& file) {
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    SRow& r = m_Rows[static_cast<size_t>(row)];
    r.waitedFor = CFileSpec();
    r.nameToTake = file;
}

// Example: a row waits for A.SMP and the editor saves it as B.SMP. The row's waitedFor becomes
// empty and nameToTake becomes B.SMP. A row whose slot has the old file follows in the same way.
void CAnalysisSamplesSubEditor::OnFileRenamed(const CFileSpec& oldName, const CFileSpec& newName) {
    if (oldName.IsEmpty() || !SamplesPanelFollowsRename(newName)) return;
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) {
        const SRow& row = m_Rows[static_cast<size_t>(i)];
        if (row.waitedFor == oldName || m_pList->GetSlotFile(i) == oldName) SetRowPendingName(i, newName);
    }
}

// Like the two getters below, accepts any row number and answers with an empty value for one that
// does not exist.
CFileSpec CAnalysisSamplesSubEditor::GetWaitedFor(int row) const {
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[static_cast<size_t>(row)].waitedFor : CFileSpec();
}

CFileSpec CAnalysisSamplesSubEditor::GetNameToTake(int row) const {
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[static_cast<size_t>(row)].nameToTake : CFileSpec();
}

CMassFieldsSubEditor* CAnalysisSamplesSubEditor::GetMassEditor(int row) const {
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[static_cast<size_t>(row)].massEditor : nullptr;
}

bool CAnalysisSamplesSubEditor::AnySlotInEditor() const {
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (m_pList->IsAccessible(i) && EditorShows(m_pList->GetSlotFile(i))) return true;
    return false;
}

// Common end of the editor events. Rows are updated first; the method buttons are only switched on
// here, and only once no slot's file is in an editor and the method file exists. Clear all also
// needs a loaded slot.
void CAnalysisSamplesSubEditor::AfterEditorEvent(int shown) {
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) UpdateRowState(i);
    if (HasMethodControls() && !AnySlotInEditor() && m_pList->GetMethodFile().Exists()) {
        if (m_pOpenMethod) m_pOpenMethod->Enable(true);
        if (m_pClearAll) m_pClearAll->Enable(m_pList->AnySlotLoaded());
    }
    if (m_pEditor) m_pEditor->RefreshFields();
    if (std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(shown)) ShowSampleInfo(*sample);
}

void CAnalysisSamplesSubEditor::SetMethodButtons(bool enabled) {
    if (m_pOpenMethod) m_pOpenMethod->Enable(enabled);
    if (m_pClearAll) m_pClearAll->Enable(enabled);
}

// Without a main frame nothing counts as open.
bool CAnalysisSamplesSubEditor::EditorShows(const CFileSpec& file) const {
    const IMainFrame* frame = IMainFrame::Get();
    return frame && !file.IsEmpty() && frame->IsFileOpenInEditor(file);
}

bool CAnalysisSamplesSubEditor::AnyRowWaiting() const {
    for (const SRow& row : m_Rows)
        if (!row.waitedFor.IsEmpty()) return true;
    return false;
}

// A sample without a method description leaves the shown text alone. The list is reloaded because
// it displays m_MethodText itself.
void CAnalysisSamplesSubEditor::SetMethodFromSample(const CSampleBase& sample) {
    const CSampleInformationBase* info = sample.GetSampleInformation();
    if (!info || info->sourceDescription.IsEmpty()) return;
    m_MethodText = info->sourceDescription;
    if (m_pMethodList) m_pMethodList->LoadControl();
}

void CAnalysisSamplesSubEditor::RefreshAll() {
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) RefreshRow(i);
}

void CAnalysisSamplesSubEditor::CommitAll() {
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) CommitRow(i);
}

// Fills the row's buffers from the slot's sample, or empties them, and only then loads the
// controls, which read those buffers. A row without path or description field is skipped
// altogether.
void CAnalysisSamplesSubEditor::RefreshRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    SRow& r = m_Rows[static_cast<size_t>(row)];
    if (!r.path || !r.description) return;
    if (std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(row)) {
        r.pathText = sample->GetFileSpec().GetCompactPath(kPathShown);
        const CSampleInformationBase* info = sample->GetSampleInformation();
        r.descriptionText = info ? info->GetComment() : CStr();
        if (r.mass) {
            // The masses are copied by value, so edits in the fields reach the sample only through
            // CommitRow.
            if (info) *r.mass = info->massInfo;
            else r.mass->Reset();
        }
    } else {
        r.pathText = CStr();
        r.descriptionText = CStr();
        if (r.mass) r.mass->Reset();
    }
    r.path->LoadControl();
    r.description->LoadControl();
    if (r.massEditor) r.massEditor->LoadControls();
    UpdateRowState(row);
    // Uses up the mark that tells BrowseRow which slots received a file; BrowseRow therefore tests
    // it before refreshing.
    m_pList->ClearAssigned(row);
}

// The reverse of RefreshRow: controls into buffers, buffers into the sample in memory. Nothing is
// written to disk here.
void CAnalysisSamplesSubEditor::CommitRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    SRow& r = m_Rows[static_cast<size_t>(row)];
    std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(row);
    if (!sample || !r.description) return;
    // On a page with method controls nothing is committed until the list has a method file.
    if (HasMethodControls() && !m_pList->GetMethodFile().Exists()) return;
    // Must come before the buffers are read below, or the sample would get the previous text and
    // masses.
    r.description->CommitChange();
    if (r.massEditor) r.massEditor->CommitChanges();
    CSampleInformationBase* info = sample->GetSampleInformation();
    if (!info) return;
    info->SetComment(r.descriptionText);
    if (r.mass) info->massInfo = *r.mass;
}

bool CAnalysisSamplesSubEditor::CloseEditors() { return m_pList->CloseSampleEditors(); }

// Works out two things: whether the row itself is being edited and, with method controls, whether
// any row is. In the second case this row counts as edited and as having no sample, which switches
// off its Edit button as well.
void CAnalysisSamplesSubEditor::UpdateRowState(int row) {
    const SRow& r = m_Rows[static_cast<size_t>(row)];
    bool edited = !r.waitedFor.IsEmpty() || EditorShows(m_pList->GetSlotFile(row));
    bool methodBusy = false;
    if (HasMethodControls()) {
        methodBusy = !r.waitedFor.IsEmpty() || !r.nameToTake.IsEmpty();
        for (int i = 0; i < m_pList->GetCount(); ++i)
            if (m_pList->IsAccessible(i) && EditorShows(m_pList->GetSlotFile(i))) methodBusy = true;
        edited = edited || methodBusy;
    }
    EnableRow(row, m_pList->LockSlotSample(row) != nullptr && !methodBusy, edited);
}

// False means a field holds an error and nothing was committed; EditRow then stops before the
// sample is saved or released.
bool CAnalysisSamplesSubEditor::ValidateRow(int row) {
    const SRow& r = m_Rows[static_cast<size_t>(row)];
    if ((r.description && r.description->HasError()) || (r.massEditor && r.massEditor->HasErrors())) return false;
    CommitRow(row);
    EnableRow(row, true, false);
    return true;
}

void CAnalysisSamplesSubEditor::NewSample(int row) {
    // The new sample is made in the slot itself, from the list's method when it has one.
    if (!m_pList->IsAccessible(row)) return;
    const CFileSpec file = m_pList->NewSampleFileName();
    if (file.IsEmpty() || !m_pList->SetSampleFile(row, file)) return;
    std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(row);
    // The sample is saved only when a method was applied to it. Otherwise its file may not exist
    // yet, which the step before opening the editor covers.
    if (sample && m_pList->GetMethodFile().Exists() && m_pList->ApplyMethod(*sample, m_pList->GetMethodFile()))
        sample->SaveToFileSpec(sample->GetFileSpec());
    RefreshRow(row);
    // Where the program edits documents, the new one opens in its editor at once; the editor
    // reads it from its file, so the file is written first.
    if (!sample || !AnalysisSamplesHooks().openEditorOf || !SamplesPanelHooks().editorOf) return;
    if (!file.Exists()) sample->SaveToFileSpec(sample->GetFileSpec());
    // The row hands its document over; nothing here may keep the file open.
    sample.reset();
    EditRow(row);
}

bool CAnalysisSamplesSubEditor::BrowseRow(int row, bool severalAllowed) {
    // Several files can be picked only while no row waits for an editor, since a waiting row has
    // an empty slot that is still spoken for.
    if (!m_pList->BrowseSample(row, severalAllowed && !AnyRowWaiting())) return false;
    // All slots are visited, not just the given row, because a choice of several files can fill
    // others too. The assigned mark picks out those that changed.
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(i);
        if (sample) ShowSampleInfo(*sample);
        if (!m_pList->IsAssigned(i)) continue;
        RefreshRow(i);
        if (!sample || !HasMethodControls()) continue;
        if (m_pList->GetMethodFile().Exists()) {
            const CSampleInformationBase* info = sample->GetSampleInformation();
            const CStr own = info ? info->sourceDescription : CStr();
            // The sample names another method than the list. With the first answer it keeps its
            // place and only its description is set to the list's method; with any other answer
            // the row is cleared.
            if (!(own == m_MethodText)) {
                SLogAnswer answer{};
                const CStr text(FormatFromResource(res::IDS_SAMPLES_METHOD_DIFFERS) % m_MethodText % own);
                if (AskYesNo(answer, text) == kAnswerFirst) {
                    if (CSampleInformationBase* writable = sample->GetSampleInformation()) writable->sourceDescription = m_MethodText;
                } else {
                    ClearRow(i);
                }
            }
        } else {
            // The list has no method file yet, so the sample's own description becomes the text
            // shown.
            SetMethodFromSample(*sample);
        }
    }
    if (m_pEditor) m_pEditor->RefreshFields();
    return true;
}

// Tries the ways to an editor in turn: a window that already shows the file, then the activation
// hook, then opening a new one. Only the last needs a loaded sample without field errors.
void CAnalysisSamplesSubEditor::EditRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    if (HasMethodControls()) SetMethodButtons(false);
    const CFileSpec file = m_pList->GetSlotFile(row);
    const SAnalysisSamplesHooks& hooks = AnalysisSamplesHooks();
    if (CContainer* shown = SamplesPanelEditorOf(file)) {
        shown->ActivateFrame();
        // The window may have been opened elsewhere, so the panel starts watching it here to hear
        // when it closes.
        Watch(shown);
        return;
    }
    if (hooks.activateEditorOf && hooks.activateEditorOf(file)) return;
    if (!m_pList->LockSlotSample(row) || !ValidateRow(row)) return;
    m_pList->SaveSlot(row);
    if (hooks.openEditorOf && SamplesPanelHooks().editorOf) {
        // The editor gets the file to itself, with what the row holds written; the row waits
        // for it and takes the document back when the editor lets it go.
        if (std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(row)) sample->SaveToFileSpec(sample->GetFileSpec());
        // The pointer used for saving ended with its if statement, so this method holds no
        // reference to the sample when the slot lets it go.
        m_pList->ReleaseSlot(row);
        SRow& r = m_Rows[static_cast<size_t>(row)];
        // Set before the editor opens, so that an opening event or Watch already finds the row
        // waiting.
        r.waitedFor = file;
        CContainer* editor = hooks.openEditorOf(file) ? SamplesPanelEditorOf(file) : nullptr;
        if (editor) {
            Watch(editor);
        } else {
            // No editor came up: the row stops waiting and loads its file again, so the slot does
            // not stay empty.
            r.waitedFor = CFileSpec();
            m_pList->OpenSample(row, file, 3, true);
        }
        RefreshRow(row);
        if (m_pEditor) m_pEditor->RefreshFields();
        return;
    }
    // Without the hooks the sample stays in its slot, and the row is only locked as being edited.
    EnableRow(row, true, true);
}

void CAnalysisSamplesSubEditor::ClearRow(int row) {
    if (!m_pList->IsAccessible(row)) return;
    // Read before the slot is released, because the file may have to be deleted afterwards.
    const CFileSpec file = m_pList->GetSlotFile(row);
    m_pList->ReleaseSlot(row);
    // The file is deleted only where there is a method list but HasMethodControls() is false.
    // Releasing the slot comes first, so that the slot no longer holds the document.
    if (m_pMethodList && !HasMethodControls()) SamplesPanelDeleteFile(file);
    m_pList->AttachSample(row, nullptr);
    SRow& r = m_Rows[static_cast<size_t>(row)];
    r.waitedFor = CFileSpec();
    r.nameToTake = CFileSpec();
    // An editor whose document no row waits for any more deletes it itself again.
    for (SWatched& watched : m_Watched) {
        bool wanted = false;
        for (const SRow& other : m_Rows) wanted = wanted || RowWantsFile(other, watched.file);
        // Ownership goes back only when no other row still wants the file; the editor stays
        // watched.
        if (watched.disowned && !wanted) {
            watched.container->SetOwnsData(true);
            watched.disowned = false;
        }
    }
    RefreshRow(row);
    if (!HasMethodControls()) return;
    // Clearing the last loaded row also removes the list's method file and resets the text, so the
    // next sample can bring its own method. As long as one sample is loaded, the method stays.
    if (!m_pList->AnySlotLoaded()) {
        SamplesPanelDeleteFile(m_pList->GetMethodFile());
        m_MethodText = CStr(res::IDS_SAMPLES_NO_METHOD);
        if (m_pMethodList) m_pMethodList->LoadControl();
        SetMethodButtons(false);
    } else {
        SetMethodButtons(true);
    }
}

void CAnalysisSamplesSubEditor::ClearAllRows() {
    for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) ClearRow(i);
}

// Being edited locks everything except Edit, which depends only on a sample being there and the
// fields being free of errors. The path is for display and stays disabled.
void CAnalysisSamplesSubEditor::EnableRow(int row, bool hasSample, bool beingEdited) {
    SRow& r = m_Rows[static_cast<size_t>(row)];
    auto enable = [](CVHField* field, bool on) {
        if (field) field->Enable(on);
    };
    enable(r.newButton, !beingEdited);
    enable(r.browseButton, !beingEdited);
    enable(r.description, hasSample && !beingEdited);
    enable(r.clearButton, hasSample && !beingEdited);
    // With a mass editor its error state decides alone; the description is asked only in rows
    // without one.
    const bool error = r.massEditor ? r.massEditor->HasErrors() : (r.description && r.description->HasError());
    enable(r.editButton, hasSample && !error);
    enable(r.path, false);
    if (r.massEditor) r.massEditor->EnableFields(hasSample && !beingEdited);
}

int CAnalysisSamplesSubEditor::OnMethodSelected(zEvent*) {
    CFileSpec method;
    // An entry that stands for no file is passed over, so the existing samples are not touched.
    if (m_pMethodList && m_pMethodList->GetSelectedFile(method)) OnMethodChosen(method);
    return 1;
}

// Starts the whole list again from the chosen method. The existing sample files are deleted first,
// then each accessible slot gets a new file with the method applied. The first failure ends this,
// and the rows made before it stay.
bool CAnalysisSamplesSubEditor::OnMethodChosen(const CFileSpec& method) {
    const int count = m_pList->GetCount();
    for (int i = 0; i < count; ++i) {
        if (!m_pList->IsAccessible(i)) continue;
        const CFileSpec file = m_pList->GetSlotFile(i);
        // Slots without a file on disk have nothing to delete and are filled in the second loop.
        if (file.IsEmpty() || !file.Exists()) continue;
        m_pList->ReleaseSlot(i);
        SamplesPanelDeleteFile(file);
        m_pList->AttachSample(i, nullptr);
        RefreshRow(i);
    }
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        if (!m_pList->IsAccessible(i)) continue;
        const CFileSpec file = m_pList->NewSampleFileName();
        if (file.IsEmpty() || !m_pList->SetSampleFile(i, file)) {
            ok = false;
            break;
        }
        std::shared_ptr<CSampleBase> sample = m_pList->LockSlotSample(i);
        if (!sample || !m_pList->ApplyMethod(*sample, method)) {
            if (sample) sample->ReportOpenError();
            ok = false;
            break;
        }
        sample->SaveToFileSpec(sample->GetFileSpec());
        RefreshRow(i);
    }
    if (HasMethodControls() && ok) {
        // The list keeps its own copy of the method beside the samples.
        CFileSpec copy = m_pList->GetSlotFile(m_pList->IsSingleSample() ? m_pList->GetCurrentSlot() : 0);
        copy.SetExtension(u".MTH");
        std::error_code ec;
        std::filesystem::copy_file(method.GetSystemPath(), copy.GetSystemPath(), std::filesystem::copy_options::overwrite_existing, ec);
        // The list refers to the copy only once it exists. A failed copy leaves the method file as
        // it was and switches the method buttons off, but does not change the result.
        if (!ec) m_pList->SetMethodFile(copy);
        SetMethodButtons(!ec);
    }
    RefreshAll();
    return ok;
}

void CAnalysisSamplesSubEditor::OpenMethod() {
    const CFileSpec& method = m_pList->GetMethodFile();
    if (!method.Exists()) return;
    const SAnalysisSamplesHooks& hooks = AnalysisSamplesHooks();
    // An editor already showing the method is brought forward; a new one is opened only if that
    // fails. All rows are then locked until its window closes, when OnContainerDestroyed updates
    // them through AfterEditorEvent.
    if ((hooks.activateEditorOf && hooks.activateEditorOf(method)) || (hooks.openEditorOf && hooks.openEditorOf(method))) {
        if (m_pClearAll) m_pClearAll->Enable(false);
        for (int i = 0; i < static_cast<int>(m_Rows.size()); ++i) EnableRow(i, m_pList->LockSlotSample(i) != nullptr, true);
        // The rows come back when the method's editor goes.
        Watch(SamplesPanelEditorOf(method));
    }
}

void CAnalysisSamplesSubEditor::ShowSampleInfo(const CSampleBase& sample) {
    const CSampleInformationBase* info = sample.GetSampleInformation();
    // Rows can change before the page has a window, and there is nothing to write to then.
    if (!info || !m_pEditor || !m_pEditor->GetWindow()) return;
    ui::Window* dialog = m_pEditor->GetWindow();
    auto put = [dialog](int id, const CStr& text) {
        // Controls missing from the dialog are skipped, so pages with fewer fields can use the
        // same panel.
        if (ui::Window* item = dialog->GetDlgItem(id)) item->SetWindowText(text.Str());
    };
    put(1117, info->notes);
    put(1043, info->GetUserValue(2));
    put(1670, CStr::FromUtf8(std::to_string(info->GetRunCount())));
    put(1669, info->IsConfirmFlagSet() ? CStr(res::IDS_SAMPLES_CONFIRMED) : CStr(u" "));
}
