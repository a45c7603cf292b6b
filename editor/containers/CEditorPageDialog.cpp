#include "editor/containers/CEditorPageDialog.h"

#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHField.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

// The button row below the page, in dialog units.
constexpr int kPageButtonRow = 26;
constexpr int kPageButtonWidth = 50;
constexpr int kPageButtonHeight = 14;
constexpr int kPageButtonGap = 7;
constexpr unsigned kPageDialogStyle = 0x80C800C0;  // popup, caption, system menu, modal frame
constexpr unsigned kPageOkStyle = 0x50010001;      // visible tab-stop default push button
constexpr unsigned kPageCancelStyle = 0x50010000;

// The page template's caption and size with OK and Cancel at its bottom right.
ui::DialogTemplate PageHostTemplate(int pageTemplateId) {
    ui::DialogTemplate host;
    host.style = kPageDialogStyle;
    const auto page = ui::DialogTemplate::Load(static_cast<unsigned>(pageTemplateId));
    if (!page) return host;
    const int width = page->rect.Width();
    const int height = page->rect.Height() + kPageButtonRow;
    host.caption = page->caption;
    host.rect = {0, 0, width, height};
    const int top = height - kPageButtonRow + (kPageButtonRow - kPageButtonHeight) / 2;
    const int cancelLeft = width - kPageButtonGap - kPageButtonWidth;
    const int okLeft = cancelLeft - kPageButtonGap - kPageButtonWidth;
    host.items.push_back({0x80, ui::IDOK, {okLeft, top, okLeft + kPageButtonWidth, top + kPageButtonHeight},
                          kPageOkStyle, u"OK"});
    host.items.push_back({0x80, ui::IDCANCEL, {cancelLeft, top, cancelLeft + kPageButtonWidth, top + kPageButtonHeight},
                          kPageCancelStyle, u"Cancel"});
    return host;
}

} // namespace

CEditorPageDialog::CEditorPageDialog(ui::Window* parent, int pageTemplateId, PageFactory makePage)
    : CVHFormDialog(parent, pageTemplateId), m_makePage(std::move(makePage)) {
    // Without the page's template there is no dialog: the run fails as for a missing template.
    if (ui::DialogTemplate::Load(static_cast<unsigned>(pageTemplateId))) SetTemplate(PageHostTemplate(pageTemplateId));
}

// The page goes before the dialog's window, while its data still stands.
CEditorPageDialog::~CEditorPageDialog() { m_page.reset(); }

bool CEditorPageDialog::OnInitDialog() {
    const bool result = CVHFormDialog::OnInitDialog();
    if (m_makePage) m_page.reset(m_makePage(*this));
    // A page that could not be made leaves nothing to confirm.
    if (!m_page || !m_page->Exists()) {
        if (ui::Window* ok = GetDlgItem(ui::IDOK)) ok->EnableWindow(false);
        return result;
    }
    m_page->FocusFirstField();
    return false;
}

bool CEditorPageDialog::CanOk() {
    if (!m_page) return false;
    CVHField* focused = m_page->GetFocusedField();
    if (focused && focused->Validate() != CVHField::kValid) return false;
    if (m_page->HasErrors()) return false;
    if (focused && focused->IsChangePending()) focused->CommitChange();
    return true;
}

bool CEditorPageDialog::CanCancel() {
    // No focus change while the dialog closes may write into the restored data.
    if (m_page) m_page->SetFieldsCommitEnabled(false);
    return true;
}
