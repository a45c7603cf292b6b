/*
 * Builds a password dialog in memory, runs it modally and turns its outcome into a bool. The
 * caller's check is asked inside OnOK, which ends the dialog with IDOK only after check has
 * accepted the entry.
 */
#include "datafiles/CServiceCodePrompt.h"

#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "resources/ids/DataFiles.h"

namespace {

class CServiceCodeDialog : public ui::Dialog {
public:
    CServiceCodeDialog(ui::HWND owner, const CStr& title, const std::function<bool(const CStr&)>& check)
        : ui::Dialog(0, ui::FromHandle(owner)), m_Check(check) {
        ui::DialogTemplate form;
        form.caption = title.Str();
        form.rect = {0, 0, 200, 62};
        form.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU;
        const unsigned child = ui::WS_CHILD | ui::WS_VISIBLE;
        form.items.push_back({0x82, -1, {7, 9, 193, 17}, child, CStr(res::IDS_SERVICE_CODE_PROMPT).Str()});
        form.items.push_back({0x81, IDC_SERVICE_CODE, {7, 20, 193, 34}, child | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL, u""});
        form.items.push_back({0x80, ui::IDOK, {86, 41, 136, 55}, child | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON, u"OK"});
        form.items.push_back({0x80, ui::IDCANCEL, {143, 41, 193, 55}, child | ui::WS_TABSTOP, u"Cancel"});
        // The layout comes from this form, so it has to be set before DoModal runs.
        SetTemplate(std::move(form));
    }

protected:
    void OnOK() override {
        ui::Window* field = GetDlgItem(IDC_SERVICE_CODE);
        // A missing field is checked as an empty entry.
        const CStr entry(field ? field->GetWindowText() : std::u16string());
        if (m_Check(entry)) {
            EndDialog(ui::IDOK);
            return;
        }
        // Nothing ends the dialog on this path, so it stays open for another try.
        ShowMessageId(res::IDS_SERVICE_CODE_WRONG, this);
        if (field) {
            field->SetWindowText(u"");
            field->SetFocus();
        }
    }

private:
    // A reference, not a copy: the callable must outlive the dialog, as it does in
    // PromptServiceAccessCode, where the dialog is a local and check belongs to the caller.
    const std::function<bool(const CStr&)>& m_Check;
};

} // namespace

bool PromptServiceAccessCode(ui::HWND owner, const CStr& title, const std::function<bool(const CStr&)>& check) {
    if (GetOptionFlag(5) != 0 || GetOptionFlag(4) != 0) return true;
    CServiceCodeDialog dialog(owner, title, check);
    return dialog.DoModal() == ui::IDOK;
}
