/*
 * Lists each gas mnemonic once, in the order of a set that is either passed in or gathered from
 * the cached adsorptive files. AddItem keeps the set and the control in step, so a mnemonic picked
 * through the browse entry is added or, if already known, selected. While a browse is being
 * resolved, m_resolving stops nested selection calls from resolving again or replacing the
 * remembered line. MakeAdsorptiveFeatureFilter derives a criterion of the kind the second
 * constructor takes.
 */
#include "editor/lists/CGasMnemonicComboBox.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CSubEditor.h"
#include "editor/lists/AdsorptiveFileCache.h"

namespace {
constexpr std::int32_t kAdsorptiveFeature = 8196;
constexpr std::int16_t kAdsorptiveFeatureAttribute = 10;
} // namespace

// One static text serves all these combos: the reference stays valid after construction, and the
// last write wins.
CStr& AdsorptiveComboScratchText() {
    static CStr scratch;
    return scratch;
}

CFileSelectorInfo& AdsorptiveDirectoryRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    // The default record stands in when there is no file subsystem, since a reference must be
    // returned.
    return files ? files->FindDirectoryInfoForFileType(5) : CFileSelectorInfo::GetDefaultRecord();
}

CGasMnemonicComboBox::CGasMnemonicComboBox(int controlId, const MnemonicSet& mnemonics, const CStr& current)
    : CComboAddBrowseCtrl(controlId, AdsorptiveComboScratchText(), AdsorptiveDirectoryRecord(), u"*.ADP"),
      m_mnemonics(mnemonics) {
    AddMnemonicLines(current);
}

CGasMnemonicComboBox::CGasMnemonicComboBox(int controlId, const SAttrCriterion& filter, const CStr& current)
    : CComboAddBrowseCtrl(controlId, AdsorptiveComboScratchText(), AdsorptiveDirectoryRecord(), u"*.ADP") {
    // The filter must be in place before CollectMnemonics, which tests each file against it.
    AddAttributeFilter(filter.attributeId, filter.text, filter.mustEqual);
    CollectMnemonics();
    AddMnemonicLines(current);
}

void CGasMnemonicComboBox::CollectMnemonics() {
    for (const SAdsorptiveFileRecord& record : GetAdsorptiveFileCache())
        if (!record.mnemonic.IsEmpty() && PassesAttributeFilters(record.file)) m_mnemonics.insert(record.mnemonic);
}

void CGasMnemonicComboBox::AddMnemonicLines(const CStr& current) {
    std::int32_t position = 0;
    // Calls the base's AddItem on purpose: the override would find each mnemonic already in the
    // set and select it instead of adding a line. The values are the positions 0, 1, 2 and so on
    // in set order.
    for (const CStr& mnemonic : m_mnemonics)
        CComboAddBrowseCtrl::AddItem(mnemonic, position++, mnemonic.CompareNoCase(current) == 0);
}

int CGasMnemonicComboBox::AddItem(const CStr& text, std::int32_t value, bool marked) {
    // The browse entry and the two-blank line are handled before the insert, so neither ends up in
    // m_mnemonics.
    if (IsBrowseEntryText(text)) {
        CStr entry(BrowsePrefix());
        entry += GetBrowseLabel();
        return CComboAddBrowseCtrl::AddItem(entry, value, marked);
    }
    if (text == u"  ") return CComboAddBrowseCtrl::AddItem(text, value, marked);
    // With Ar and N2 in the set, adding "N2" only goes to SelectString, while "Kr" is inserted and
    // gets a new line.
    if (!m_mnemonics.insert(text).second) return SelectString(text, marked);
    return CComboAddBrowseCtrl::AddItem(text, value, marked);
}

bool CGasMnemonicComboBox::OnSelChange() {
    // Reached when the browse itself selects a line.
    if (m_resolving) return true;
    const int selected = GetCurSel();
    if (selected >= 0 && IsBrowseEntryText(GetItemText(selected))) {
        m_resolving = true;
        ResolveSelectionForActiveEditor(6);  // the file's mnemonic names the new line
        m_resolving = false;
    } else {
        // An ordinary choice becomes the line that a later cancelled browse returns to.
        RememberSelection();
    }
    return true;
}

int CGasMnemonicComboBox::SelectString(const CStr& text, bool flag) {
    const int index = CComboAddBrowseCtrl::SelectString(text, flag);
    // Selections made during a browse are not remembered, so the earlier line is still known if it
    // is cancelled.
    if (flag && !m_resolving) RememberSelection();
    return index;
}

int CGasMnemonicComboBox::SetCurSel(int index, bool flag) {
    const int answer = CComboAddBrowseCtrl::SetCurSel(index, flag);
    if (flag && !m_resolving) RememberSelection();
    return answer;
}

void CGasMnemonicComboBox::OnEditChange() { AdsorptiveComboScratchText() = GetEditText(); }

SAttrCriterion MakeAdsorptiveFeatureFilter(CVHFieldContainerBase* editor) {
    const CCoordSubset* object = nullptr;
    // Climbs from sub-editor to parent. The first page ends the search whether or not it yields an
    // object, and so does an editor that is neither page nor sub-editor.
    for (CVHFieldContainerBase* e = editor; e && !object;) {
        if (auto* page = dynamic_cast<CVHEditor*>(e)) {
            object = dynamic_cast<const CCoordSubset*>(page->GetDataObject());
            if (!object && page->GetContainer()) object = page->GetContainer()->GetDataObject();
            break;
        }
        auto* sub = dynamic_cast<CSubEditor*>(e);
        e = sub ? sub->GetParent() : nullptr;
    }
    if (object && !object->GetFeatureSet().IsEnabled(kAdsorptiveFeature))
        return {true, CStr(u"0"), kAdsorptiveFeatureAttribute};
    // Also the answer when no data object was found, so a missing object restricts nothing.
    return {false, CStr(), CComboAddBrowseCtrl::kClearFilters};
}
