/*
 * Holds the fields and sub-editors of one dialog window and carries data between them and the
 * controls. Fields are registered first, in an order that keeps the last tab button at the end;
 * AttachFields then binds them to the window's controls and loads their values, and CommitAll
 * writes them back. Data containers can be tracked as snapshots, so that RestoreTrackedData can
 * undo edits and reload the controls. The editor owns what is registered with it, and its lookups
 * by control id decide whether a request goes to a field or straight to a window.
 */
#include "editor/fields/CVHEditorBase.h"

#include "editor/fields/CSubEditor.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/fields/FieldSizeLog.h"
#include "foundation/CContainerSnapshot.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <algorithm>

CVHEditorBase::CVHEditorBase(int templateId)
    : m_nTemplateId(templateId), m_nTemplateIdCopy(templateId), m_pSnapshots(std::make_unique<CContainerSnapshot>()) {}

CVHEditorBase::~CVHEditorBase() {
    m_pFocusedField = nullptr;
    // Set before anything is deleted, so that code running during the teardown can tell that the
    // editor is going away.
    m_bDestroying = true;
    m_OwnedSubEditors.clear();
    // These are raw pointers but owned all the same. A sub-editor must therefore never be in both
    // collections, or it would be deleted twice; RegisterSubEditor and AddSubEditor keep them
    // apart.
    for (CSubEditor* sub : m_RegisteredSubEditors) delete sub;
    m_RegisteredSubEditors.clear();
    m_Fields.clear();
    m_pSnapshots.reset();
}

void CVHEditorBase::AddFileStateLockedField(CVHField*, std::uint32_t) {}

// The key is either a control id or the address of the bound data; the first match wins. Plain
// buttons have no bound data, so an address of 0 finds the first such field.
CVHField* CVHEditorBase::FindField(bool byId, std::uintptr_t key) {
    for (auto& f : m_Fields) {
        if (byId ? f->GetControlId() == static_cast<int>(key)
                 : reinterpret_cast<std::uintptr_t>(f->GetBoundData()) == key)
            return f.get();
    }
    return nullptr;
}

CVHField* CVHEditorBase::FindFieldById(int controlId) { return FindField(true, static_cast<std::uintptr_t>(controlId)); }

void CVHEditorBase::RegisterSubEditor(CSubEditor* subEditor) {
    if (subEditor && !OwnsSubEditor(subEditor)) m_RegisteredSubEditors.insert(subEditor);
}

bool CVHEditorBase::OwnsSubEditor(const CSubEditor* subEditor) const {
    return std::any_of(m_OwnedSubEditors.begin(), m_OwnedSubEditors.end(),
                       [subEditor](const auto& s) { return s.get() == subEditor; });
}

void CVHEditorBase::AddSubEditor(CSubEditor* subEditor) {
    // One owner: a sub-editor handed over before is not taken a second time.
    if (!subEditor || OwnsSubEditor(subEditor) || subEditor->IsHandedOver()) return;
    // Ownership moves from the set to the unique_ptr list, so the raw entry has to go first.
    m_RegisteredSubEditors.erase(subEditor);
    // The mark stays on the sub-editor itself, so another editor's AddSubEditor refuses it as
    // well.
    subEditor->SetHandedOver();
    m_OwnedSubEditors.emplace_back(subEditor);
}

// The pointer is only compared, never followed, so this may be called while the sub-editor is
// being destroyed.
void CVHEditorBase::RemoveSubEditor(CSubEditor* subEditor) {
    for (auto it = m_OwnedSubEditors.begin(); it != m_OwnedSubEditors.end(); ++it) {
        if (it->get() != subEditor) continue;
        // The sub-editor is being destroyed by someone else: forget it without deleting.
        (void)it->release();
        m_OwnedSubEditors.erase(it);
        break;
    }
    m_RegisteredSubEditors.erase(subEditor);
}

// Takes ownership of the field in every case. Control ids stay unique, so callers must go on with
// the returned pointer: the one passed in is already deleted if its id was taken.
CVHField* CVHEditorBase::Register(CVHField* field, int position) {
    if (!field) return nullptr;
    if (CVHField* registered = FindFieldById(field->GetControlId())) {
        // The registered field stays; the caller gets it back, never the discarded one.
        delete field;
        return registered;
    }
    std::unique_ptr<CVHField> owned(field);
    // With five fields, position 2 inserts at index 2 and moves the rest back, while -1 and 5 fall
    // through to the append cases. A position in range is at most the last index, so this case too
    // leaves a last tab button at the end.
    if (position >= 0 && position < static_cast<int>(m_Fields.size())) {
        m_Fields.insert(m_Fields.begin() + position, std::move(owned));
    } else if (!m_Fields.empty() && (!m_Fields.back() || m_Fields.back()->GetControlId() == kLastTabButton)) {
        // The last tab button stays last.
        m_Fields.insert(m_Fields.end() - 1, std::move(owned));
    } else {
        m_Fields.push_back(std::move(owned));
    }
    return field;
}

CVHField* CVHEditorBase::AddField(CVHField* field) { return Register(field, -1); }

CVHField* CVHEditorBase::InsertFieldAt(CVHField* field, int position) { return Register(field, position); }

CVHCheckField* CVHEditorBase::AddCheckField(short* member, int controlId) {
    return AddTypedField(new CVHCheckField(controlId, member));
}

CVHCheckField* CVHEditorBase::AddBoolCheckField(bool* member, int controlId) {
    return AddTypedField(new CVHCheckField(controlId, member));
}

CVHRadioField* CVHEditorBase::AddRadioField(short* member, int firstId, int lastId) {
    return AddTypedField(new CVHRadioField(firstId, lastId, member));
}

CVHTextEditField* CVHEditorBase::AddTextEditField(CStr* text, int maxLength, std::uint32_t styleWord, int controlId,
                                                  int labelId, int unitId) {
    return AddTypedField(new CVHTextEditField(controlId, text, maxLength, styleWord, labelId, unitId));
}

CVHButtonField* CVHEditorBase::AddButtonField(int controlId) { return AddTypedField(new CVHButtonField(controlId)); }

CVHStaticField* CVHEditorBase::AddStaticField(int controlId) { return AddTypedField(new CVHStaticField(controlId)); }

void CVHEditorBase::RestoreTrackedData() {
    m_pSnapshots->Restore();
    // Without the reload the controls would still show the discarded values, and the next commit
    // would write them back.
    RefreshFields();
}

// Works in two passes and may be called again: fields already loaded are skipped in both.
// Attaching comes first for all fields, because loading one can act on others, as a check box does
// when it enables its dependents.
bool CVHEditorBase::AttachFields() {
    ui::Window* window = GetWindow();
    if (!window) return false;
    bool result = true;
    for (auto& f : m_Fields) {
        if (f->IsLoaded() || !f->HasControlIn(*window)) continue;
        if (!f->AttachEditor(this)) {
            // A failure ends only the attaching; the loading pass and the updates below still run,
            // and the caller learns of it through the result.
            result = false;
            break;
        }
    }
    // Errors found while attaching are reported once for the whole editor, hence no particular
    // field.
    if (HasErrors()) OnFieldErrorRaised(nullptr);
    for (auto& f : m_Fields) {
        if (f->IsLoaded()) continue;
        // Loading is not an edit, so change events are switched off for it and the former setting
        // is put back afterwards.
        const bool notify = f->SetNotifyChanges(false);
        f->LoadControl();
        f->SetNotifyChanges(notify);
        f->SetLoaded(true);
    }
    UpdateSubEditors();
    CheckControlSizes();
    return result;
}

bool CVHEditorBase::CommitAll() {
    bool all = true;
    // The loop does not stop at a refusal, so the remaining fields still get their values stored.
    for (auto& f : m_Fields)
        if (!f->CommitChange()) all = false;
    return all;
}

void CVHEditorBase::RefreshFields() {
    for (auto& f : m_Fields)
        if (f->GetWnd()) f->LoadControl();
    UpdateSubEditors();
}

void CVHEditorBase::SetModified(bool modified) { m_bModified = modified; }
bool CVHEditorBase::IsModified() const { return m_bModified; }
void CVHEditorBase::ShowFieldMessage(const CStr&) {}

// An error in a disabled field does not count here, since the user could not correct it;
// HasFieldError counts it.
bool CVHEditorBase::HasErrors() const {
    return std::any_of(m_Fields.begin(), m_Fields.end(), [](const auto& f) { return f->HasError() && f->IsEnabled(); });
}

bool CVHEditorBase::HasFieldError() const {
    return std::any_of(m_Fields.begin(), m_Fields.end(), [](const auto& f) { return f->HasError(); });
}

void CVHEditorBase::OnFieldErrorRaised(CVHField*) {}
void CVHEditorBase::OnFieldErrorCleared(CVHField*) {}

void CVHEditorBase::SetTitle(const CStr& title) {
    // Kept even without a window, when there is no caption to set yet.
    m_Title = title;
    if (ui::Window* w = GetWindow()) w->SetWindowText(title.Str());
}

bool CVHEditorBase::IsWindowEnabled() const {
    ui::Window* w = GetWindow();
    return w && w->IsWindowEnabled();
}

bool CVHEditorBase::HasFields() const { return !m_Fields.empty(); }
void CVHEditorBase::OnGridFocusChanged(bool) {}

bool CVHEditorBase::HandleMnemonic(char16_t character) {
    ui::Window* window = GetWindow();
    if (!window) return false;
    // Key and caption are both compared in upper case, so "f" finds "&File".
    const char16_t key = CStr(std::u16string(1, character)).MakeUpper().GetAt(0);
    for (ui::HWND child : window->GetChildren()) {
        ui::Window* c = ui::FromHandle(child);
        if (!c || !c->IsWindowEnabled() || !c->IsWindowVisible()) continue;
        CStr text(c->GetWindowText());
        if (text.IsEmpty()) continue;
        text.MakeUpper();
        // "&&" shows a literal ampersand and marks nothing.
        bool match = false;
        const std::u16string& t = text.Str();
        // For "Save && E&xit" and the key x, the pair at 5 and 6 is skipped and the "&" at 9
        // matches the X at 10. The bound keeps t[i + 1] inside the text, so a single "&" at the
        // very end marks nothing.
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] != u'&') continue;
            if (t[i + 1] == u'&') {
                ++i;
                continue;
            }
            if (t[i + 1] == key) {
                match = true;
                break;
            }
        }
        if (!match) continue;
        window->SetFocus();
        // Bit 29 of lParam says that Alt is held, which makes the control treat the character as
        // its mnemonic. The message is posted, so it is handled after this method has returned.
        ui::PostMessage(child, ui::WM_SYSCHAR, character, ui::LParam{1} << 29);
        return true;
    }
    return false;
}

void CVHEditorBase::EnableControl(int controlId, bool enable) {
    // A registered field goes first because its own Enable does more than the window's: an edit
    // field takes its label and unit along, a check box updates its dependents.
    if (CVHField* f = FindFieldById(controlId)) f->Enable(enable);
    else if (ui::Window* w = GetWindow(); w && w->GetDlgItem(controlId)) w->GetDlgItem(controlId)->EnableWindow(enable);
}

void CVHEditorBase::ShowControl(int controlId, bool show) {
    if (CVHField* f = FindFieldById(controlId)) f->Show(show);
    else if (ui::Window* w = GetWindow(); w && w->GetDlgItem(controlId))
        w->GetDlgItem(controlId)->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
}

void CVHEditorBase::DisableAllFields() {
    for (auto& f : m_Fields) f->Disable();
}

void CVHEditorBase::UpdateSubEditors() {
    auto update = [this](CSubEditor* sub) {
        if (sub->GetParent() && GetWindow()) sub->Update();
    };
    for (auto& sub : m_OwnedSubEditors) update(sub.get());
    // The loop runs over a copy, so an Update that adds to or removes from the set does not
    // invalidate the iteration.
    for (CSubEditor* sub : std::vector<CSubEditor*>(m_RegisteredSubEditors.begin(), m_RegisteredSubEditors.end()))
        update(sub);
}

void CVHEditorBase::CheckControlSizes() {
    ui::Window* window = GetWindow();
    if (!window) return;
    for (ui::HWND child : window->GetChildren())
        if (ui::Window* c = ui::FromHandle(child)) CheckControlSize(c);
}

void CVHEditorBase::CheckControlSize(ui::Window* control) {
    if (!control || !control->Exists() || !IsFieldSizeLogOn()) return;
    const int margin = ControlTextMargin(*control);
    CStr text(control->GetWindowText());
    if (text.IsEmpty()) return;
    // The "&" of a mnemonic is drawn as an underline and takes no width.
    text.RemoveAll(u"&");
    const int need = MeasureControlText(*control, text) + margin;
    const int available = control->GetClientRect().Width();
    // A text of 95 with a margin of 10 needs 105 and is logged for a control 100 wide; a control
    // without any width is passed over.
    if (available > 0 && need > available) WriteFieldSizeLog(m_nTemplateId, control->GetDlgCtrlID(), need, available);
}

void CVHEditorBase::TrackDataContainer(CDataContainer& container) { m_pSnapshots->Add(container); }

void CVHEditorBase::UntrackDataContainer(CDataContainer& container, bool restore) {
    m_pSnapshots->Remove(container, restore);
}

CStr CVHEditorBase::GetWindowText() const {
    ui::Window* w = GetWindow();
    return w ? CStr(w->GetWindowText()) : CStr();
}

void CVHEditorBase::SetFieldsCommitEnabled(bool enable) {
    for (auto& f : m_Fields) f->SetCommitEnabled(enable);
}

// Both ends of the range are included, and empty entries are kept.
void CVHEditorBase::RemoveFieldsById(int firstId, int lastId) {
    for (auto it = m_Fields.begin(); it != m_Fields.end();) {
        CVHField* field = it->get();
        const int id = field ? field->GetControlId() : 0;
        if (!field || id < firstId || id > lastId) {
            ++it;
            continue;
        }
        // Erasing destroys the field, so the focus pointers to it must be cleared first or they
        // would dangle.
        if (m_pFocusedField == field) m_pFocusedField = nullptr;
        if (m_pFirstFocusField == field) m_pFirstFocusField = nullptr;
        if (m_pLastFocusField == field) m_pLastFocusField = nullptr;
        it = m_Fields.erase(it);
    }
}

void CVHEditorBase::UnsubclassFields() {
    for (auto& f : m_Fields)
        for (ui::Window* w : f->GetWindows())
            if (w && w->Exists() && ui::FromHandle(w->GetHandle()) == w) w->UnsubclassWindow();
}
