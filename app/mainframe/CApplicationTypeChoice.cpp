/*
 * Offers candidate application ids as buttons or as a list, depending on how many there are.
 * AttachFields builds one of the two forms and subscribes its handler; OnChoice and OnListChoice
 * both store the chosen id in m_chosenId and end the dialog with IDOK, while the OK path reads the
 * list's selection in CanOk. Button number and list row both serve as index into the candidates,
 * so that vector must keep its order and size while the dialog is open.
 */
#include "app/mainframe/CApplicationTypeChoice.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CVHListBoxField.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Font.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {
constexpr unsigned kChoiceLeftText = 0x100;  // the caption at the button's left
constexpr unsigned kChoiceButtonStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | kChoiceLeftText;
constexpr int kChoiceFontTenths = 120;

ui::Window* ChoiceOwner() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }
} // namespace

// Categories without a case of their own, 3 among them, answer two zeros. A zero caption id leaves
// a button's text empty, while FillList falls back to the application's name.
SCategoryIconAndCaption CategoryIconAndCaption(std::int32_t category) {
    switch (category) {
    case 1: return {202, 3105};
    case 2: return {201, 3104};
    case 4: return {210, 3106};
    case 5: return {219, 3107};
    case 6: return {220, 3109};
    case 7: return {221, 3108};
    default: return {};
    }
}

// Only the address of `candidates` is kept, so the caller's vector must outlive the dialog; a
// temporary would leave the pointer dangling.
CApplicationTypeChoice::CApplicationTypeChoice(const std::vector<std::int32_t>& candidates, const CStr& title)
    : CVHFormDialog(ChoiceOwner(), kTemplateId), m_candidates(&candidates) {
    if (!title.IsEmpty()) SetTitle(title);
}

CApplicationTypeChoice::~CApplicationTypeChoice() {
    // Controls only borrow a font set with WM_SETFONT, so the dialog has to free it itself.
    if (m_buttonFont) ui::DeleteFont(m_buttonFont);
}

bool CApplicationTypeChoice::AttachFields() {
    // The check keeps a repeated call from creating a second font and losing the handle of the
    // first.
    if (!m_buttonFont)
        m_buttonFont = ui::CreatePointFont(kDialogFontFace, kChoiceFontTenths, ui::FW_NORMAL, ui::GetWindowDpi(ui::Application::Instance().GetMainWindow()));
    const CFileManager* manager = CFileManager::GetInstance();
    const int count = static_cast<int>(m_candidates->size());
    // Six candidates still fit the buttons; the seventh switches to the list.
    if (count > kButtonCount) {
        // Too many for the buttons: every candidate in the list.
        m_pList = AddTypedField(new CVHListBoxField(kListId));
        if (m_pList) m_pList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CApplicationTypeChoice::OnListChoice);
        for (int i = 0; i < kButtonCount; ++i) ShowControl(kFirstButton + i, false);
        // The base attaches the fields before FillList runs, because FillList does nothing while
        // the list field has no window.
        const bool attached = CVHFormDialog::AttachFields();
        ShowControl(kListId, true);
        FillList();
        return attached;
    }
    ShowControl(kListId, false);
    for (int i = 0; i < count && i < kButtonCount; ++i) {
        const std::int32_t id = (*m_candidates)[static_cast<std::size_t>(i)];
        // Without a file manager the category is 0, so the button still appears and works, but
        // without a caption.
        const std::int32_t category = manager ? CFileSubsystem::GetApplicationTag(manager->GetApplicationName(id)) : 0;
        const SCategoryIconAndCaption look = CategoryIconAndCaption(category);
        auto* button = static_cast<CVHButtonField*>(
            AddField(new CVHButtonField(this, kFirstButton + i, look.iconId, kChoiceButtonStyle)));
        if (!button) continue;
        button->SetWindowText(look.captionId ? CStr(look.captionId).Str() : std::u16string());
        button->SendMessage(ui::WM_SETFONT, static_cast<ui::WParam>(m_buttonFont), 1);
        // All buttons share one handler, which tells them apart by the control id in the event.
        button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CApplicationTypeChoice::OnChoice);
    }
    for (int i = count; i < kButtonCount; ++i) ShowControl(kFirstButton + i, false);
    // With exactly six candidates the template's own height already fits.
    if (count != kButtonCount) {
        const ui::Rect window = GetWindowRect();
        const ui::Rect client = GetClientRect();
        // SetWindowPos takes the outer height, so the title and borders are measured here and
        // added to the wanted client height. With a client height of 184 and two candidates, a row
        // is (184 - 4) / 6 = 30 and the client becomes 2 * 30 + 4 = 64.
        const int frame = (window.bottom - window.top) - (client.bottom - client.top);
        const int height = ClientHeightFor(count, client.bottom - client.top) + frame;
        ui::SetWindowPos(GetHandle(), 0, 0, 0, window.right - window.left, height,
                         ui::SWP_NOMOVE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
    }
    return CVHFormDialog::AttachFields();
}

void CApplicationTypeChoice::FillList() {
    if (!m_pList || !m_pList->GetWnd()) return;
    const CFileManager* manager = CFileManager::GetInstance();
    const ui::HWND list = m_pList->GetWnd()->GetHandle();
    // CanOk and OnListChoice use the row number as index into the candidates, so each candidate
    // must give a row. That is why an id with neither caption nor name is shown as its number
    // instead of being left out.
    for (std::int32_t id : *m_candidates) {
        const CStr name = manager ? manager->GetApplicationName(id) : CStr();
        const SCategoryIconAndCaption look = CategoryIconAndCaption(manager ? CFileSubsystem::GetApplicationTag(name) : 0);
        CStr text = look.captionId ? CStr(look.captionId) : name;
        if (text.IsEmpty()) text = CStr::FromUtf8(std::to_string(id));
        ui::SendMessage(list, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(text.Str().c_str()));
    }
    // The first row starts selected, so OK without a click takes the first candidate.
    ui::SendMessage(list, ui::LB_SETCURSEL, 0, 0);
}

bool CApplicationTypeChoice::CanOk() {
    // Only a choice still unset is read from the list. LB_GETCURSEL answers a negative value when
    // no row is selected, and m_chosenId then stays 0.
    if (m_pList && m_pList->GetWnd() && m_chosenId == 0) {
        const auto index = static_cast<int>(ui::SendMessage(m_pList->GetWnd()->GetHandle(), ui::LB_GETCURSEL));
        if (index >= 0 && index < static_cast<int>(m_candidates->size())) m_chosenId = (*m_candidates)[static_cast<std::size_t>(index)];
    }
    return CVHFormDialog::CanOk();
}

int CApplicationTypeChoice::OnListChoice(zEvent* event) {
    const int index = event ? static_cast<int>(event->value) : -1;
    if (index >= 0 && index < static_cast<int>(m_candidates->size())) m_chosenId = (*m_candidates)[static_cast<std::size_t>(index)];
    // A double-click that hits no row leaves the dialog open as long as nothing has been chosen.
    if (m_chosenId != 0) EndDialog(ui::IDOK);
    return 1;
}

int CApplicationTypeChoice::OnChoice(zEvent* event) {
    // Control ids run on from kFirstButton: a click on control 102 gives index 2, the third
    // candidate.
    const int index = event ? static_cast<int>(event->id) - kFirstButton : -1;
    if (index >= 0 && index < static_cast<int>(m_candidates->size())) m_chosenId = (*m_candidates)[static_cast<std::size_t>(index)];
    EndDialog(ui::IDOK);
    return 1;
}
