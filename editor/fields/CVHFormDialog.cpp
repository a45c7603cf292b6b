/*
 * Runs an editor's fields inside a modal or modeless dialog, from initialisation to the end of the
 * window. OK has to pass the focused field's validation, the check for other errors and CanOk
 * before the callback runs and the dialog ends; Cancel puts the tracked data back first. Both go
 * through EndWith. A modeless dialog deletes itself after its window is gone, so it must be
 * created with new, and handlers that may close it hold a CFormDialogHandlerScope.
 */
#include "editor/fields/CVHFormDialog.h"

#include "editor/fields/CVHButtonField.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {
constexpr unsigned kRunFailedText = 1403;
} // namespace

CVHFormDialog::CVHFormDialog(ui::Window* parent, int templateId)
    : ui::Dialog(static_cast<unsigned>(templateId), parent), CVHEditorBase(templateId), m_SavedCursor(ui::GetCursor()) {}

CVHFormDialog::~CVHFormDialog() {
    // Keeps PostNcDestroy, reached through DestroyWindow below, from deleting the object a second
    // time. Hooks overridden in a derived class no longer run at this point, as that part is
    // already destroyed.
    m_bInDestructor = true;
    // The window goes while the fields still live, so they release their controls first.
    if (Exists()) DestroyWindow();
    ui::SetCursor(m_SavedCursor);
}

const ui::MessageMap* CVHFormDialog::Map() {
    static const ui::MessageMap map(ui::Dialog::Map(), {
        ui::OnMessage(ui::WM_ACTIVATE, &CVHFormDialog::OnActivateMessage),
        ui::OnMessageIf(ui::WM_DESTROY, &CVHFormDialog::OnDestroyMessage),
        ui::OnControl(ui::BN_CLICKED, kOkCommand, &CVHFormDialog::OnOkControl),
        ui::OnMessageIf(ui::WM_GETMINMAXINFO, &CVHFormDialog::OnMinMaxInfo),
    });
    return &map;
}

// Null before creation and after destruction, which is what makes the fields refuse to attach at
// those times.
ui::Window* CVHFormDialog::GetWindow() const { return Exists() ? const_cast<CVHFormDialog*>(this) : nullptr; }

void CVHFormDialog::AddObserver(IObserver* observer) {
    if (observer && std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
        m_Observers.push_back(observer);
}

void CVHFormDialog::RemoveObserver(IObserver* observer) { std::erase(m_Observers, observer); }

bool CVHFormDialog::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    if (!m_Title.IsEmpty()) SetWindowText(m_Title.Str());
    // Counts as cancelled until OK goes through, so a window closed in some other way does not
    // read as accepted.
    m_bCancelled = 1;
    // A button field set beforehand is kept. The buttons are added before AttachFields so that
    // they are attached along with the rest.
    if (!m_pOkField) {
        if (GetDlgItemHandle(kOkCommand)) m_pOkField = AddButtonField(kOkCommand);
        else if (GetDlgItemHandle(ui::IDOK)) m_pOkField = AddButtonField(ui::IDOK);
    }
    if (!m_pCancelField && GetDlgItemHandle(ui::IDCANCEL)) m_pCancelField = AddButtonField(ui::IDCANCEL);
    const bool result = AttachFields();
    if (m_OnInit) m_OnInit();
    RefreshFields();
    return result;
}

// Holds off the self-deletion of a modeless dialog for the length of a handler; the last scope
// to end deletes a dialog whose window went meanwhile. Nothing may touch the dialog after it.
class CFormDialogHandlerScope {
public:
    explicit CFormDialogHandlerScope(CVHFormDialog& dialog) : m_dialog(dialog) { ++m_dialog.m_nHandlerDepth; }
    ~CFormDialogHandlerScope() {
        // Scopes may nest: at depth 2 the inner one only counts down to 1, and the outer one
        // reaches 0 and deletes.
        if (--m_dialog.m_nHandlerDepth == 0 && m_dialog.m_bDeletePending) delete &m_dialog;
    }
    CFormDialogHandlerScope(const CFormDialogHandlerScope&) = delete;
    CFormDialogHandlerScope& operator=(const CFormDialogHandlerScope&) = delete;

private:
    CVHFormDialog& m_dialog;
};

void CVHFormDialog::OnOkControl() { OnOkCommand(); }

void CVHFormDialog::OnOkCommand() {
    CVHField* focused = GetFocusedField();
    // The focus may still be in the field, with OnKillFocus not yet run, so its newest input is
    // validated here and a pending change is committed below.
    if (focused && focused->Validate() != CVHField::kValid) return;
    if (HasErrors()) return;
    if (focused && focused->IsChangePending()) focused->CommitChange();
    // CanOk and the callback may close the dialog; the scope keeps the object alive so that
    // Exists() and the members can still be used after them.
    CFormDialogHandlerScope scope(*this);
    if (!CanOk()) return;
    // The OK action may have closed the dialog (a reset of the view that opened it).
    if (!Exists()) return;
    if (m_OnOk) m_OnOk();
    m_bCancelled = 0;
    EndWith(ui::IDOK);
}

void CVHFormDialog::OnCancel() {
    CFormDialogHandlerScope scope(*this);
    if (!CanCancel()) return;
    if (!Exists()) return;
    // Restored before the callback, which therefore sees the data as it was before the edit. A
    // refusal by CanCancel comes earlier and leaves the edits alone.
    RestoreTrackedData();
    if (m_OnCancel) m_OnCancel();
    m_bCancelled = 1;
    // No focus change while the dialog closes may write into the restored data.
    SetFieldsCommitEnabled(false);
    EndWith(ui::IDCANCEL);
}

// A modeless dialog has no modal loop to end, so its result is dropped and only m_bCancelled tells
// how it ended.
void CVHFormDialog::EndWith(int result) {
    if (m_bModeless) DestroyWindow();
    else EndDialog(result);
}

void CVHFormDialog::OnFieldErrorRaised(CVHField*) {
    if (m_pOkField) m_pOkField->Enable(false);
}

// With two fields in error, clearing the first leaves OK disabled; clearing the second enables it.
void CVHFormDialog::OnFieldErrorCleared(CVHField*) {
    if (m_pOkField && !HasErrors()) m_pOkField->Enable(true);
}

// Each axis stands alone: a recorded width of 0 leaves the minimum width already in `info`.
void CVHFormDialog::ApplyMinTrackSize(ui::MinMaxInfo& info) {
    if (m_InitialRect.Width()) info.minTrackSize.x = m_InitialRect.Width();
    if (m_InitialRect.Height()) info.minTrackSize.y = m_InitialRect.Height();
}

ui::LResult CVHFormDialog::OnActivateMessage(ui::WParam wParam, ui::LParam lParam) {
    const ui::LResult r = DefWindowProc(ui::WM_ACTIVATE, wParam, lParam);
    // The low word is the activation state and the high word tells of minimising: 0x00010001 gives
    // state 1 and minimized true.
    OnActivateHook(ui::LoWord(wParam), static_cast<ui::HWND>(lParam), ui::HiWord(wParam) != 0);
    return r;
}

std::optional<ui::LResult> CVHFormDialog::OnDestroyMessage(ui::WParam, ui::LParam) {
    // The hook runs while the fields still hold their controls. WM_DESTROY reaches a window before
    // its children are destroyed, so the controls still exist when they are released.
    OnDestroyHook();
    UnsubclassFields();
    return std::nullopt;
}

std::optional<ui::LResult> CVHFormDialog::OnMinMaxInfo(ui::WParam, ui::LParam lParam) {
    if (auto* info = reinterpret_cast<ui::MinMaxInfo*>(lParam)) ApplyMinTrackSize(*info);
    return std::nullopt;
}

void CVHFormDialog::PostNcDestroy() {
    ui::Dialog::PostNcDestroy();
    // Runs over a copy, because an observer may remove itself during the call and change
    // m_Observers.
    for (IObserver* observer : std::vector<IObserver*>(m_Observers)) observer->OnDialogDestroyed(this);
    if (m_bModeless && !m_bInDestructor) {
        if (m_nHandlerDepth > 0) m_bDeletePending = true;
        else delete this;
    }
}

bool CVHFormDialog::RunModal() {
    // Makes EndWith use EndDialog and keeps PostNcDestroy from deleting the object, which stays
    // with the caller.
    m_bModeless = false;
    const int result = DoModal();
    if (result == -1 || result == ui::IDABORT) {
        boost::wformat message = FormatFromResource(kRunFailedText);
        message % GetTemplateId();
        ShowMessage(CStr(message), nullptr, 2);
        m_bCancelled = 1;
        return false;
    }
    const bool ok = result == ui::IDOK;
    m_bCancelled = ok ? 0 : 1;
    return ok;
}

bool CVHFormDialog::CreateModeless(ui::Window* parent) {
    if (!Create(parent)) return false;
    // Set only after success, so a failed creation does not by this flag make the object delete
    // itself under the caller.
    m_bModeless = true;
    return true;
}

bool CVHFormDialog::CreateFromTemplate(ui::Window* parent, int templateId) {
    auto tmpl = ui::DialogTemplate::Load(static_cast<unsigned>(templateId));
    // A template that fails to load leaves the current template and id unchanged.
    if (!tmpl) return false;
    SetTemplate(std::move(*tmpl));
    m_nTemplateId = templateId;
    return CreateModeless(parent);
}
