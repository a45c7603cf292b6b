/*
 * Switches a wizard frame between its entries. SelectEntry looks the entry up by key, has the
 * header show it as chosen and puts in the main view that CreateEntryView returns; without a
 * header it only records the key.
 */
#include "editor/wizard/CWizardFrameBase.h"

#include "editor/wizard/CWizardHeaderViewBase.h"
#include "editor/wizard/CWizzardView.h"

#include <algorithm>

CWizardFrameBase::CWizardFrameBase(CInstrumentController* controller, bool flag) : CInstrumentSystemFrame(controller, flag) {}

CWizardFrameBase::~CWizardFrameBase() {
    // The member is cleared first, so code that runs during the delete finds no header in the
    // frame.
    CVHFrameInterface* header = m_pHeaderView;
    m_pHeaderView = nullptr;
    delete dynamic_cast<CWizardHeaderViewBase*>(header);
}

bool CWizardFrameBase::AddEntry(const CStr& text, int key, int statePage) {
    if (std::any_of(m_Entries.begin(), m_Entries.end(), [key](const SEntry& e) { return e.key == key; })) return false;
    m_Entries.push_back({key, text, statePage});
    return true;
}

void CWizardFrameBase::SelectEntry(int key) {
    // An unknown key keeps 1; a known one gives its low byte, so 0x100 counts as 0.
    std::uint8_t statePage = 1;
    const auto entry = std::find_if(m_Entries.begin(), m_Entries.end(), [key](const SEntry& e) { return e.key == key; });
    if (entry != m_Entries.end()) statePage = static_cast<std::uint8_t>(entry->statePage & 0xFF);
    m_nCurrentKey = key;
    auto* header = dynamic_cast<CWizardHeaderViewBase*>(m_pHeaderView);
    if (!header) return;
    if (auto* view = dynamic_cast<CWizzardView*>(m_pMainView)) view->SetStatePage(1);
    header->SyncSelection(key);
    SetMainView(CreateEntryView(key));
    if (auto* view = dynamic_cast<CWizzardView*>(m_pMainView)) view->SetStatePage(statePage);
}
