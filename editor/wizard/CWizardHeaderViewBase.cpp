/*
 * Builds the label and the entry list from the entries the frame has at that moment, so they must
 * be added before the header is made. A choice in the list runs through OnEntrySelected to the
 * frame's SelectEntry, which calls SyncSelection back; a SelectEntry from elsewhere updates the
 * list by the same call. m_nLastApplied ends this round, since a key already applied is not
 * switched to again.
 */
#include "editor/wizard/CWizardHeaderViewBase.h"

#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CWizardFrameBase.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "resources/ids/EditorWizard.h"

#include <algorithm>

namespace {
int HeaderHeight() { return 3 * GetDialogTextMetrics().height; }
} // namespace

CWizardHeaderViewBase::CWizardHeaderViewBase(CWizardFrameBase* frame)
    : CVHView(frame, 0, 0, frame ? frame->GetFrameViewRect().right : 0, HeaderHeight()), m_pFrame(frame) {
    // Without a frame the view stays empty and m_pEntryList null, which SyncSelection checks for.
    if (!frame) return;
    frame->RegisterClient(this, 0);
    const ui::HFONT font = CreateDialogFont();

    const CStr label(res::IDS_WIZARD_HEADER_LABEL);
    const ui::Size labelSize = ui::GetTextExtent(font, label.Str());
    auto* labelField = new CVHStaticField(this, {0, 0, labelSize.cx, labelSize.cy}, ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_CENTER, 0);
    AddButton(labelField, kLeft);
    labelField->SetText(label);

    int widest = 0, height = 0;
    for (const CWizardFrameBase::SEntry& entry : frame->GetEntries()) {
        const ui::Size size = ui::GetTextExtent(font, entry.text.Str());
        // The height is that of the widest text, not the greatest height.
        if (size.cx > widest) {
            widest = size.cx;
            height = size.cy;
        }
    }
    const int count = static_cast<int>(frame->GetEntries().size());
    m_pEntryList = new CVHComboBoxTypedField<int>(kEntryListId, &m_nSelectedKey);
    // The list is half as wide again as its widest text, and its height leaves room for the opened
    // part: four entries, the widest 100 by 16 pixels, give 150 by 128.
    if (Exists())
        m_ListControl.Create(ui::WindowKind::ComboBox, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWNLIST,
                             {0, 0, widest + widest / 2, count * height * 2}, this, kEntryListId);
    AddButton(m_pEntryList, kLeft);
    m_pEntryList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, kEntryListId, kEntryListId,
                                                  &CWizardHeaderViewBase::OnEntrySelected);
    for (const CWizardFrameBase::SEntry& entry : frame->GetEntries()) m_pEntryList->AddItem(entry.text, entry.key, false);
    if (Exists()) m_pEntryList->AttachEditor(this);
    SetFocusedField(m_pEntryList);
}

CWizardHeaderViewBase::~CWizardHeaderViewBase() {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
}

void CWizardHeaderViewBase::SyncSelection(int key) {
    if (!m_pFrame || !m_pEntryList) return;
    const auto& entries = m_pFrame->GetEntries();
    const auto it = std::find_if(entries.begin(), entries.end(), [key](const auto& e) { return e.key == key; });
    // A key that is not among the entries leaves both the list and the members as they were.
    if (it == entries.end()) return;
    // Keys and positions are kept apart: the list shows the position, the members hold the key.
    m_nSelectedKey = key;
    // Set before SetCurSel, so that a selection event raised by that call finds the key already
    // applied and does not switch the frame again.
    m_nLastApplied = key;
    m_pEntryList->SetCurSel(static_cast<int>(it - entries.begin()), true);
}

int CWizardHeaderViewBase::OnEntrySelected(zEvent*) {
    if (!m_pFrame) return 1;
    // The list position is translated into a key: position 2 stands for the key of the third
    // entry, whatever its value.
    const int index = m_pEntryList->GetCurSel();
    const auto& entries = m_pFrame->GetEntries();
    if (index >= 0 && index < static_cast<int>(entries.size())) m_nSelectedKey = entries[static_cast<size_t>(index)].key;
    // The key -1 never causes a switch, so it cannot serve as the key of an entry.
    if (m_nSelectedKey != -1 && m_nSelectedKey != m_nLastApplied) {
        // Noted before the switch, as SelectEntry comes back into this object through
        // SyncSelection.
        m_nLastApplied = m_nSelectedKey;
        m_pFrame->SelectEntry(m_nSelectedKey);
    }
    return 1;
}
