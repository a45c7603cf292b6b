/*
 * An edit field for a folder with a browse button, which checks the folder as it is loaded,
 * changed or left. Validate judges the text and sets the error state that OnCtlColor turns into a
 * background colour. SetFolder writes to the caller's string, and listeners hear of an accepted
 * value only when it has no error. Typed text arrives through OnLeave, a browsed folder through
 * OnBrowse and OnAfterUpdate.
 */
#include "app/fileselector/CVHDirSelectEditField.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "editor/fields/CVHEditorBase.h"
#include "foundation/CEventServer.h"
#include "foundation/CFileSpec.h"
#include "platform/ui/EditBrowse.h"
#include "platform/ui/Messages.h"

namespace {

CFileSpec DirFolderSpec(const CStr& text) {
    CFileSpec spec;
    spec.SetFolderPath(text);
    return spec;
}

} // namespace

// The base class and m_pFolder share the caller's string, which must outlive the field.
CVHDirSelectEditField::CVHDirSelectEditField(int controlId, CStr* folder)
    : CVHTextEditField(controlId, folder, 0, kDefaultTextStyle, 0, 0), m_pFolder(folder) {}

CVHDirSelectEditField::~CVHDirSelectEditField() = default;

std::unique_ptr<CVHDirSelectEditField> MakeDirSelectEditField(int controlId, CStr* folder) {
    return std::make_unique<CVHDirSelectEditField>(controlId, folder);
}

const ui::MessageMap* CVHDirSelectEditField::Map() {
    static const ui::MessageMap map(CVHTextEditField::Map(), {
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHDirSelectEditField::OnBrowseCommand),
        ui::OnMessage(ui::WM_KILLFOCUS, &CVHDirSelectEditField::OnLeave),
    });
    return &map;
}

bool CVHDirSelectEditField::AttachEditor(CVHEditorBase* editor) {
    // A repeated call must not set up the existing control again.
    if (Exists()) return true;
    if (!CVHTextEditField::AttachEditor(editor)) return false;
    ui::SetEditBrowseButton(GetHandle(), true);
    LoadControl();
    return true;
}

void CVHDirSelectEditField::Enable(bool enable) {
    CVHTextEditField::Enable(enable);
    if (!Exists()) return;
    // A disabled field counts as valid, so the state has to be judged anew after switching; the
    // pending mark makes the next loss of focus accept the folder again.
    m_bChangePending = true;
    Validate();
}

// The field's own text changes are no user edits (SetText raises no change notification).
void CVHDirSelectEditField::ShowWithoutNotify(const CStr& text) { SetText(text); }

void CVHDirSelectEditField::LoadControl() {
    if (m_pFolder && Exists()) ShowWithoutNotify(*m_pFolder);
    Validate();
}

// Once there is a window its own state decides; before that the stored enable state does.
bool CVHDirSelectEditField::IsDisabled() const {
    if (ui::Window* window = GetWnd()) return !window->IsWindowEnabled();
    return m_nEnableState == 4;
}

// Checks the text in the control, even if not yet stored, and falls back on the caller's string
// while there is no window. A disabled field shows no error.
int CVHDirSelectEditField::Validate() {
    if (IsDisabled()) {
        m_nErrorCode = kValid;
        SetErrorText(kValid);
        Repaint();
        return kValid;
    }
    const CFileSpec spec = DirFolderSpec(Exists() ? GetText() : (m_pFolder ? *m_pFolder : CStr()));
    bool valid = false;
    try {
        // The order matters: the directory is only looked up when the text isn't empty and its
        // drive exists.
        valid = !spec.GetFolderPath().IsEmpty() && spec.DriveExists() && spec.DirectoryExists();
    } catch (...) {
        valid = false;  // a check that fails counts as a missing folder
    }
    m_nErrorCode = valid ? kValid : kFolderMissing;
    SetErrorText(m_nErrorCode);
    Repaint();
    return m_nErrorCode;
}

// Uses the result of the last Validate, so painting never touches the disk.
CVHEditField::SBackground CVHDirSelectEditField::OnCtlColor() const {
    if (m_nErrorCode != kValid && !IsDisabled()) return {kErrorColor, false};
    return {kNormalColor, true};
}

void CVHDirSelectEditField::SetFolder(const CStr& folder) {
    // Text that matches the stored folder directly or after conversion to a folder path changes
    // nothing and raises no modification, though the display is still refreshed.
    if (m_pFolder && *m_pFolder != folder && DirFolderSpec(folder).GetFolderPath() != *m_pFolder) {
        *m_pFolder = folder;
        NotifyModified();
    }
    if (Exists()) ShowWithoutNotify(folder);
    m_bChangePending = true;
    Validate();
}

// Runs the file selector on the current folder and takes over the folder of the first chosen file.
// Cancelling leaves the field untouched.
void CVHDirSelectEditField::OnBrowse() {
    SBrowseInfo request = GetFileTypeBrowseInfo(12);
    CFileSpec initial = DirFolderSpec(m_pFolder ? *m_pFolder : CStr());
    initial.SetFileName(CStr(u"*.*"));
    auto selector = std::make_unique<CFileSelector>(&request, initial.GetFullPath(), nullptr, 0, CStr(),
                                                    m_pEditor ? m_pEditor->GetWindow() : nullptr);
    if (selector->Run()) {
        const std::vector<CStr>& chosen = selector->GetSelectedFiles();
        const CStr folder = chosen.empty() ? CStr() : DirFolderSpec(chosen.front()).GetFolderPath();
        SetFolder(folder);
        OnAfterUpdate();
    }
}

// Stores the folder even if it is invalid, but reports it as accepted only when it is valid and
// the field is attached.
void CVHDirSelectEditField::OnAfterUpdate() {
    Validate();
    SetFolder(Exists() ? GetText() : (m_pFolder ? *m_pFolder : CStr()));
    if (IsAttached() && !HasError())
        m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(m_nControlId), 0);
}

std::optional<ui::LResult> CVHDirSelectEditField::OnBrowseCommand(ui::WParam wParam, ui::LParam) {
    // An empty result leaves other command notifications to the rest of the handling.
    if (ui::HiWord(wParam) != ui::EN_BROWSE) return std::nullopt;
    if (!IsDisabled()) OnBrowse();
    return 0;
}

ui::LResult CVHDirSelectEditField::OnLeave(ui::WParam next, ui::LParam lParam) {
    // Remembered before the base handling of the focus loss, which may clear the mark.
    const bool wasPending = m_bChangePending;
    OnKillFocus(static_cast<ui::HWND>(next));
    if (Exists()) DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    Validate();
    // Unlike OnAfterUpdate, an invalid folder is not stored here; the text stays in the control
    // with its error.
    if (wasPending && !HasError()) {
        SetFolder(GetText());
        // Has to follow SetFolder, which sets the mark again.
        m_bChangePending = false;
        if (IsAttached())
            m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(m_nControlId), 0);
    }
    Repaint();
    return 0;
}
