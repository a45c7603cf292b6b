#pragma once
// A combo of gas mnemonics: a given set, or the distinct mnemonics of the adsorptive files that
// pass a filter, with the current text's line selected. It binds nothing of the edited object.

#include "editor/lists/CComboAddBrowseCtrl.h"

#include <set>

class CVHFieldContainerBase;

class CGasMnemonicComboBox : public CComboAddBrowseCtrl {
public:
    struct SCollateLess {
        bool operator()(const CStr& a, const CStr& b) const { return a < b; }
    };
    using MnemonicSet = std::set<CStr, SCollateLess>;

    CGasMnemonicComboBox(int controlId, const MnemonicSet& mnemonics, const CStr& current);
    CGasMnemonicComboBox(int controlId, const SAttrCriterion& filter, const CStr& current);

    // A mnemonic already listed is selected (when marked) instead of added a second time.
    int AddItem(const CStr& text, std::int32_t value, bool marked) override;
    void OnEditChange() override;
    // The browse entry is handled before the selection reaches subscribers: they see the
    // chosen file's mnemonic, or the line chosen before when the browse is cancelled.
    bool OnSelChange() override;
    // Lines selected by the program count as the line chosen before, which a cancelled browse
    // puts back.
    int SelectString(const CStr& text, bool flag) override;
    int SetCurSel(int index, bool flag) override;
    const MnemonicSet& GetMnemonics() const { return m_mnemonics; }

private:
    void CollectMnemonics();
    void AddMnemonicLines(const CStr& current);

    MnemonicSet m_mnemonics;
    // Resolving a browse selects the chosen mnemonic, which must not resolve again.
    bool m_resolving = false;
};

// The filter of the adsorptive combos of an editor: without feature 8196 on the first data
// object up the editor chain (sub-editors to their page), only files whose attribute 10 is "0"; otherwise a filter that
// clears the filters.
SAttrCriterion MakeAdsorptiveFeatureFilter(CVHFieldContainerBase* editor);
// The scratch text the adsorptive combos bind.
CStr& AdsorptiveComboScratchText();
// The directory record of the adsorptive files.
CFileSelectorInfo& AdsorptiveDirectoryRecord();
