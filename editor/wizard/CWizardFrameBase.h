#pragma once
// A unit window that hosts a wizard beside pages of its own: a short list of entries (key,
// text, whether the wizard's states drive the page), switched from the header's list.

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

class CWizardFrameBase : public CInstrumentSystemFrame {
public:
    struct SEntry {
        std::int32_t key = 0;
        CStr text;
        std::int32_t statePage = 1;  // the low byte is the wizard view's state-page flag
    };

    explicit CWizardFrameBase(CInstrumentController* controller = nullptr, bool flag = false);
    // Deletes the header view.
    ~CWizardFrameBase() override;

    // False, and nothing added, for a key already present.
    bool AddEntry(const CStr& text, int key, int statePage);
    void SelectEntry(int key);
    // The main view for an entry: the wizard's view, after the frame set the buttons for the
    // entry (and, for a page of its own, put that page into the view); none for an unknown key.
    virtual CVHFrameInterface* CreateEntryView(int key) { (void)key; return nullptr; }

    int GetPreferredWidth() override { return 0; }
    int GetPreferredHeight() override { return 0; }

    const std::vector<SEntry>& GetEntries() const { return m_Entries; }
    int GetCurrentKey() const { return m_nCurrentKey; }

protected:
    std::int32_t m_nCurrentKey = 0;
    std::vector<SEntry> m_Entries;
};
