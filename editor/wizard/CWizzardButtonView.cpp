/*
 * Shows the wizard's button flags on four button fields and hands clicks back as an index. The
 * wizard holds the flags: its setters store a value and then call a Refresh method here, which
 * reads it back. Either side may go first, as the row's destructor reports to the wizard and the
 * wizard's destructor detaches itself; after that the row ignores clicks and treats each button as
 * inactive.
 */
#include "editor/wizard/CWizzardButtonView.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CInstrumentSystemFrame.h"
#include "editor/wizard/CWizzardHandler.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Font.h"

CWizzardButtonView::CWizzardButtonView(CInstrumentSystemFrame* frame, CWizzardHandler* wizard)
    : CVHView(frame, 0, 0, 0, 0), m_pWizard(wizard) {
    if (frame) frame->RegisterClient(this, 2);
    // Eight wide letters give the four buttons a common starting size, whatever their captions.
    const ui::Size text = ui::GetTextExtent(CreateDialogFont(), u"HHHHHHHH");
    const ui::Rect rect{0, 0, text.cx + 8, text.cy + 8};
    for (int i = 0; i < 4; ++i) {
        const int id = kFirstButtonId + i;
        const CStr caption = wizard ? wizard->GetButtonText(i) : CStr();
        CVHButtonField* button = CVHButtonField::CreateWithIcon(this, rect, 0, caption, id, 0).release();
        AddButton(button, i < 2 ? kLeft : kRight);
        m_Buttons4[static_cast<size_t>(i)] = button;
        button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                             static_cast<std::uint32_t>(id), &CWizzardButtonView::OnButtonClicked);
    }
    CreateTabFields();
    for (int i = 0; i < 4; ++i) {
        // Without a wizard the buttons are created all the same, but hidden and disabled.
        m_Buttons4[static_cast<size_t>(i)]->Show(wizard && wizard->IsButtonVisible(i));
        ApplyEnabled(i);
    }
    CheckControlSizes();
}

CWizzardButtonView::~CWizzardButtonView() {
    if (m_pWizard) m_pWizard->ButtonViewGone(this);
    if (CInstrumentSystemFrame* frame = GetInstrumentFrame()) {
        // The frame may have let go of this row already, as CWizzardHandler::Leave does, or hold
        // another one; only its own entry is cleared.
        if (frame->GetButtonView() == this) frame->SetButtonView(nullptr);
        frame->UnregisterClient(this);
    }
}

CInstrumentSystemFrame* CWizzardButtonView::GetInstrumentFrame() const {
    return dynamic_cast<CInstrumentSystemFrame*>(GetOwnerFrame());
}

int CWizzardButtonView::OnButtonClicked(zEvent* event) {
    // The subtraction is unsigned, so one comparison covers both ends: id 502 gives 2, while 499
    // wraps to a huge number and is dropped.
    const unsigned index = event->id - static_cast<unsigned>(kFirstButtonId);
    if (index <= 3 && m_pWizard) m_pWizard->OnButton(static_cast<int>(index));
    return 1;
}

void CWizzardButtonView::ApplyEnabled(int index) {
    CVHButtonField* button = GetButton(index);
    if (!button) return;
    // A button has to be visible as well as enabled; one the wizard has hidden is disabled even if
    // its enabled flag is set.
    if (m_pWizard && m_pWizard->IsButtonEnabled(index) && m_pWizard->IsButtonVisible(index)) {
        button->Enable(true);
        return;
    }
    // A disabled button cannot keep the focus it would be given back.
    if (button->HasFocus()) SetFocusedField(nullptr);
    button->Disable();
}

void CWizzardButtonView::RefreshButtonEnabled(int index) { ApplyEnabled(index); }

void CWizzardButtonView::RefreshButtonVisible(int index) {
    if (CVHButtonField* button = GetButton(index)) button->Show(m_pWizard && m_pWizard->IsButtonVisible(index));
    // The enabled state depends on visibility too, so it is worked out again after each change.
    RefreshButtonEnabled(index);
}

void CWizzardButtonView::RefreshButtonText(int index) {
    CVHButtonField* button = GetButton(index);
    if (!button || !m_pWizard) return;
    button->SetText(m_pWizard->GetButtonText(index));
    // The new caption may need another width than the old one.
    CheckControlSizes();
}

// When no button is active the focus stays where it is.
void CWizzardButtonView::ChooseDefaultButton() {
    for (int index : {1, 0, 2, 3})
        if (CVHButtonField* button = GetActiveButton(index)) {
            SetFocusedField(button);
            return;
        }
}

CVHButtonField* CWizzardButtonView::GetActiveButton(int index) const {
    if (!m_pWizard || !m_pWizard->IsButtonEnabled(index) || !m_pWizard->IsButtonVisible(index)) return nullptr;
    return GetButton(index);
}
