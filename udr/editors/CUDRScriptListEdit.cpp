/*
 * Lets the user import, replace, remove and edit the Python scripts of a report and pick one
 * script per slot. The list edit, its modal script editor and the slot combo work on one shared
 * script list, and the slot configurations refer to scripts by id, with 0 for none. A change made
 * through the buttons runs in a fixed order: the script list, then the affected configurations,
 * then the list box, the editor's modified flag and last the notification, so a listener sees
 * finished data. Rows of the list box stand in the same order as the scripts, and index lookups
 * rely on that.
 */
#include "udr/editors/CUDRScriptListEdit.h"

#include "app/fileselector/CFileSelector.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRScripts.h"

#include <algorithm>

namespace {
constexpr std::int32_t kScriptFolderKind = 16;
constexpr std::int32_t kScriptBrowseKind = 1;
constexpr std::int32_t kPyFileType = 35, kPywFileType = 36;
} // namespace

CUDRScriptsChangeNotify::~CUDRScriptsChangeNotify() = default;

int CUDRScriptsChangeNotify::OnScriptsChanged(std::int32_t) { return 0; }

// The editor gets the new fields and this object keeps plain pointers to them, which it never
// deletes. A double-click in the list runs the same handler as the Edit button.
CUDRScriptListEdit::CUDRScriptListEdit(CVHEditorBase* editor, CUDRScriptsChangeNotify* notify,
                                       std::shared_ptr<CUDRScripts> scripts, UDRConfigs configs)
    : m_pEditor(editor), m_pScripts(std::move(scripts)), m_Configs(std::move(configs)), m_pNotify(notify) {
    m_pList = editor->AddTypedField(new CVHListBoxField(kList));
    m_pList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CUDRScriptListEdit::OnEdit);
    m_pList->GetDragAndDropServer().Subscribe(this, CVHListBoxBase::kFilesDropped, 0, 0, &CUDRScriptListEdit::OnFilesDropped);
    m_pAdd = editor->AddTypedField(new CVHButtonField(kAdd, this, &CUDRScriptListEdit::OnAdd));
    m_pReplace = editor->AddTypedField(new CVHButtonField(kReplace, this, &CUDRScriptListEdit::OnReplace));
    m_pRemove = editor->AddTypedField(new CVHButtonField(kRemove, this, &CUDRScriptListEdit::OnRemove));
    m_pEdit = editor->AddTypedField(new CVHButtonField(kEdit, this, &CUDRScriptListEdit::OnEdit));
}

// Rebuilds the rows from the shared list. The selection must be read before the reset, because it
// is carried over as a row index and not as a script id.
void CUDRScriptListEdit::RefreshList() {
    if (!m_pList) return;
    if (m_pList->Exists()) ui::DragAcceptFiles(m_pList->GetHandle(), true);
    const int selection = m_pList->GetCurSel();
    m_pList->ResetContent();
    const auto& scripts = m_pScripts->GetScripts();
    for (const CUDRScripts::SEntry& entry : scripts) m_pList->AddItemWithData(entry.name, entry.id, false);
    const int last = static_cast<int>(scripts.size()) - 1;
    // With three scripts and row 2 selected, removing that script leaves last = 1, so row 1
    // becomes selected. No selection (-1) becomes row 0.
    if (last >= 0) m_pList->SetCurSel(std::clamp(selection, 0, last), true);
    const bool any = !scripts.empty();
    for (CVHButtonField* button : {m_pReplace, m_pEdit, m_pRemove})
        if (button) button->Enable(any);
    if (m_pAdd) m_pAdd->Enable(static_cast<std::int32_t>(scripts.size()) < m_pScripts->GetMaximum());
}

// Starts in the folder registered for scripts when the file subsystem is there, else with the bare
// pattern. A selector that can't be made counts as cancelled, just like one the user closes.
int SelectScriptFiles(std::vector<udr::ScriptPair>& pairs, unsigned titleId, int mostFiles, ui::Window* parent) {
    CFileSpec pattern(CStr(u"*.PY"));
    if (const CFileSubsystem* files = GetFileSubsystem()) {
        pattern = CFileSpec(files->FindDirectoryInfo(kScriptFolderKind).GetFolder());
        pattern.SetFileName(CStr(u"*.PY"));
    }
    SBrowseInfo request = GetFileTypeBrowseInfo(kScriptBrowseKind);
    request.title = CStr(titleId);
    request.okCaption = CStr(res::IDS_UDR_SCRIPT_PROMPT);
    request.multiSelect = mostFiles > 1 ? 1 : 0;
    request.mustExist = 1;
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, pattern.GetFullPath(), nullptr, 0, CStr());
    if (!selector) return udr::kScriptSelectCancelled;
    (void)parent;
    selector->AddFileType(kPyFileType);
    selector->AddFileType(kPywFileType);
    selector->AddCombinedFilter(CStr(res::IDS_UDR_SCRIPT_FILTER));
    if (!selector->Run()) return udr::kScriptSelectCancelled;
    std::vector<CFileSpec> chosen = selector->GetSelectedFileSpecs();
    // Surplus files are cut from the end: with room for 2 and 4 chosen, the first 2 are read. A
    // negative limit turns the cut off.
    if (mostFiles >= 0 && chosen.size() > static_cast<std::size_t>(mostFiles)) chosen.resize(static_cast<std::size_t>(mostFiles));
    return udr::ReadScriptFiles(chosen, pairs);
}

// Appends the id of each script it added to newIds. A cancelled selection has no message id, so it
// ends silently, while a read failure is shown first.
void CUDRScriptListEdit::AddFromFiles(std::vector<std::int32_t>& newIds, unsigned titleId, std::int32_t replaceId,
                                      bool singleFile) {
    const std::int32_t count = static_cast<std::int32_t>(m_pScripts->GetScripts().size());
    // A replacement may pick one file even when the list is full, since the old script makes room.
    // Otherwise the free places are the limit: a maximum of 10 with 8 scripts gives 2.
    const int most = singleFile ? 1 : std::max(0, m_pScripts->GetMaximum() - count);
    std::vector<udr::ScriptPair> pairs;
    const int code = SelectScriptFiles(pairs, titleId, most, m_pEditor ? m_pEditor->GetWindow() : nullptr);
    if (const unsigned message = udr::ScriptReadMessageId(code))
        ShowMessageId(message, m_pEditor ? m_pEditor->GetWindow() : nullptr);
    if (code != udr::kScriptReadOk && code != udr::kScriptUtf8Failed) return;
    // Nothing read leaves the script to replace in place.
    if (pairs.empty()) return;
    // The old script goes only once a new text is at hand, so cancelling or a failed read keeps
    // it. Removing it before the add means the two never stand in the list together.
    if (replaceId != 0) m_pScripts->RemoveScript(replaceId);
    for (const auto& [text, name] : pairs)
        if (const std::int32_t id = m_pScripts->AddScript(name, text)) newIds.push_back(id);
}

// The row is checked against the script count as well as against -1, so id is written only for a
// row that has a script behind it.
bool CUDRScriptListEdit::SelectedId(std::int32_t& id) {
    const int selection = m_pList ? m_pList->GetCurSel() : -1;
    if (selection < 0 || selection >= static_cast<int>(m_pScripts->GetScripts().size())) return false;
    id = m_pList->GetItemData(selection);
    return true;
}

// Without a listener the result is 1; otherwise the listener's own result goes back to the event's
// caller.
int CUDRScriptListEdit::Notify(std::int32_t id) { return m_pNotify ? m_pNotify->OnScriptsChanged(id) : 1; }

void CUDRScriptListEdit::MarkModified() {
    if (m_pEditor) m_pEditor->SetModified(true);
}

// Adds as many files as there is room for and notifies once, with the first new id, however many
// came in.
int CUDRScriptListEdit::OnAdd(zEvent*) {
    if (static_cast<std::int32_t>(m_pScripts->GetScripts().size()) >= m_pScripts->GetMaximum()) return 1;
    std::vector<std::int32_t> ids;
    AddFromFiles(ids, res::IDS_UDR_ADD_SCRIPTS_TITLE, 0, false);
    if (ids.empty()) return 0;
    RefreshList();
    // The first new script is selected, so that Edit opens what was just added.
    const auto& scripts = m_pScripts->GetScripts();
    // This must follow the refresh, which would otherwise put back the earlier selection. The
    // script's index serves directly as its row.
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (scripts[i].id == ids.front()) m_pList->SetCurSel(static_cast<int>(i), true);
    MarkModified();
    return Notify(ids.front());
}

int CUDRScriptListEdit::OnReplace(zEvent*) {
    std::int32_t oldId = 0;
    if (!SelectedId(oldId)) return 1;
    // Taken before the import, because the old id is gone from the list afterwards.
    const CStr name = m_pScripts->GetName(oldId);
    std::vector<std::int32_t> ids;
    AddFromFiles(ids, res::IDS_UDR_REPLACE_SCRIPT_TITLE, oldId, true);
    if (ids.size() != 1 || ids.front() == 0) return 1;
    const std::int32_t newId = ids.front();
    // The new text keeps the old name, and the slots that ran the old script run the new one.
    m_pScripts->SetName(newId, name);
    // Several slots may run the same script, so the search doesn't stop at the first match. The
    // in-use flags stay as they are, as the slots still have a script.
    for (const auto& config : m_Configs)
        if (config && config->scriptId == oldId) config->scriptId = newId;
    RefreshList();
    MarkModified();
    return Notify(newId);
}

int CUDRScriptListEdit::OnRemove(zEvent*) {
    std::int32_t id = 0;
    if (!SelectedId(id)) return 1;
    if (id == 0 || !m_pScripts->Contains(id)) return 0;
    m_pScripts->RemoveScript(id);
    // Flag and id are cleared together: the combo takes a slot in use without a listed script as
    // inconsistent.
    for (const auto& config : m_Configs)
        if (config && config->scriptId == id) {
            config->inUse = 0;
            config->scriptId = 0;
        }
    RefreshList();
    MarkModified();
    return Notify(0);
}

int CUDRScriptListEdit::OnEdit(zEvent*) {
    std::int32_t id = 0;
    if (!SelectedId(id)) return 1;
    return EditScript(id);
}

// The dialog edits local copies, so cancelling leaves the list untouched. Name and text are
// compared and stored separately, and the listener hears of it only if at least one was really
// changed.
int CUDRScriptListEdit::EditScript(std::int32_t id) {
    CStr name = m_pScripts->GetName(id);
    CStr text = m_pScripts->GetText(id);
    {
        CUDRScriptEditor editor(*this, name, text);
        if (!editor.RunModal()) return 0;
    }
    bool changed = false;
    if (name != m_pScripts->GetName(id) && m_pScripts->SetName(id, name)) changed = true;
    if (text != m_pScripts->GetText(id) && m_pScripts->SetText(id, text)) changed = true;
    if (!changed) return 0;
    RefreshList();
    MarkModified();
    return Notify(id);
}

// Takes whatever scripts could be read from the dropped files. Unlike the Add button it refreshes
// and notifies once for each script added, and skips one that got no id.
int CUDRScriptListEdit::OnFilesDropped(zEvent* event) {
    std::vector<udr::ScriptPair> pairs;
    udr::ReadScriptFiles(CVHListBoxField::GetDroppedFiles(event), pairs);
    for (const auto& [text, name] : pairs) {
        const std::int32_t id = m_pScripts->AddScript(name, text);
        if (id == 0) continue;
        RefreshList();
        MarkModified();
        Notify(id);
    }
    return 1;
}

CUDRScriptsSubEditor::CUDRScriptsSubEditor(std::shared_ptr<CUDRScripts> scripts, UDRConfigs configs,
                                           CVHEditorBase* editor, CUDRScriptsChangeNotify* notify)
    : CSubEditor(editor),
      m_pListEdit(std::make_unique<CUDRScriptListEdit>(editor, notify, std::move(scripts), std::move(configs))) {}

CUDRScriptsSubEditor::~CUDRScriptsSubEditor() = default;

void CUDRScriptsSubEditor::Update() { m_pListEdit->RefreshList(); }

CUDRScriptsCombo::CUDRScriptsCombo(int controlId, std::shared_ptr<CUDRScripts> scripts,
                                   std::shared_ptr<SUDRConfigBase> config)
    : CVHComboBoxField(controlId), m_pScripts(std::move(scripts)), m_pConfig(std::move(config)) {}

// Rows are offset by one against the scripts because row 0 is the "no script" entry, so script 2
// stands in row 3.
void CUDRScriptsCombo::Refill() {
    if (!m_pConfig || !m_pScripts) return;
    const bool listed = m_pScripts->Contains(m_pConfig->scriptId);
    // Example: a slot in use with id 7 after script 7 has left the list is reset to unused with id
    // 0. A listed id on an unused slot is reset too.
    if ((m_pConfig->inUse != 0) != listed) {
        m_pConfig->inUse = 0;
        m_pConfig->scriptId = 0;
    }
    m_bRefilling = true;
    // Filling and selecting rows must not count as a user's choice, or it would write half-built
    // selections into the configuration. The previous notify setting is put back at the end.
    const bool notify = SetNotifyChanges(false);
    ResetContent();
    AddItemWithData(CStr(res::IDS_UDR_NO_SCRIPT), 0, false);
    int selected = 0;
    const auto& scripts = m_pScripts->GetScripts();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        AddItemWithData(scripts[i].name, scripts[i].id, false);
        if (scripts[i].id == m_pConfig->scriptId) selected = static_cast<int>(i) + 1;
    }
    SetCurSel(selected, true);
    SetNotifyChanges(notify);
    m_bRefilling = false;
}

// Ignores calls made during a refill. The return value compares ids before the new one is stored,
// so picking the same script again reports no change.
bool CUDRScriptsCombo::OnSelChange() {
    if (m_bRefilling || !m_pConfig || !m_pScripts) return false;
    int index = GetCurSel();
    const int count = Exists() ? static_cast<int>(SendMessage(ui::CB_GETCOUNT)) : 0;
    // An impossible row falls back to "no script". The largest valid row count is the script
    // maximum plus one for row 0.
    if (count == 0 || count > m_pScripts->GetMaximum() + 1 || index < 0 || index >= count) index = 0;
    const std::int32_t id = index == 0 ? 0 : GetItemData(index);
    const bool changed = id != m_pConfig->scriptId;
    m_pConfig->inUse = index != 0 ? 1 : 0;
    m_pConfig->scriptId = id;
    return changed;
}

// Name and text are held by reference and the fields write into them, so the caller's strings must
// outlive the dialog.
CUDRScriptEditor::CUDRScriptEditor(CUDRScriptListEdit& group, CStr& name, CStr& text)
    : CMessageFormDlg(group.GetEditor() ? group.GetEditor()->GetWindow() : nullptr, kTemplateId, false, true),
      m_Name(name), m_Text(text) {
    m_pName = AddTextEditField(&m_Name, 0, CVHEditField::kDefaultTextStyle, kName);
    m_pName->GetChangedServer().Subscribe(this, CEventServer::EV_TEXT_CHANGING, 0, 0, &CUDRScriptEditor::OnNameChanged);
    // Any character a script holds (line ends, tabs) is the text's own.
    m_pText = AddTextEditField(&m_Text, 0, 0, kText);
}

// The text control only borrows the font, so it is released here and not while the control may
// still draw with it.
CUDRScriptEditor::~CUDRScriptEditor() {
    if (m_hFont) ui::DeleteFont(m_hFont);
}

// The font can be set only once the base class has attached the control. The name check then runs
// once by hand, so that OK has the right state before the first keystroke.
bool CUDRScriptEditor::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    if (m_pText && m_pText->Exists()) {
        // The script keeps its columns: the same size in the fixed-pitch face.
        auto font = static_cast<ui::HFONT>(m_pText->SendMessage(ui::WM_GETFONT));
        int tenths = font ? ui::GetFontDescription(font).tenthsOfPoint : 0;
        // 80 tenths are 8 points, used when the control reports no font or no usable size.
        if (tenths <= 0) tenths = 80;
        m_hFont = ui::CreatePointFont(ui::FixedPitchFace(), tenths, ui::FW_NORMAL, ui::GetWindowDpi(m_pText->GetHandle()));
        if (m_hFont) m_pText->SendMessage(ui::WM_SETFONT, m_hFont, 1);
    }
    OnNameChanged(nullptr);
    return attached;
}

// The typed text is committed first, as the check reads m_Name. Trimming works on a copy: a name
// of blanks disables OK, but blanks around a real name are kept.
int CUDRScriptEditor::OnNameChanged(zEvent*) {
    if (m_pName) m_pName->CommitChange();
    CStr trimmed(m_Name);
    trimmed.Trim();
    if (CVHButtonField* ok = GetOkField()) ok->Enable(!trimmed.IsEmpty());
    else if (ui::Window* window = GetWindow())
        if (ui::Window* button = window->GetDlgItem(1)) button->EnableWindow(!trimmed.IsEmpty());
    return 0;
}
