#pragma once
// The tube gas chooser of the Po and T pages: the titles of the adsorptive property files of
// the adsorptive folder, led by the section's own long name when no file carries it. The record
// of the chosen file is read once and kept until another title is chosen.

#include "datafiles/CFolderAttributeDb.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CFileSpec.h"

#include <memory>
#include <vector>

class CGasAdsAdsorptiveData;

class CAdsorptiveComboBox : public CVHComboBoxField {
public:
    // The file name of the record that stands for the current name when no file carries it.
    static constexpr const char16_t* kDefaultEntry = u"**default**";

    // Reads the adsorptive folder's records; the list is filled when the control attaches.
    CAdsorptiveComboBox(int controlId, const CStr& currentName);
    ~CAdsorptiveComboBox() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    // The current name first (data -1) unless a file carries it, then every "*.ADP" title.
    void FillList(const CStr& currentName);
    // The chosen file's record, read on first request; none for the current-name line, no
    // selection, or a file that could not be read.
    CGasAdsAdsorptiveData* GetSelectedAdsorptive();
    // The line of the current name (data -1) is selected.
    bool IsCurrentNameSelected();

    const std::vector<SFileSearchHit>& GetRecords() const { return m_records; }

private:
    CStr m_currentName;
    CFileSpec m_folder;
    std::vector<SFileSearchHit> m_records;
    std::unique_ptr<CGasAdsAdsorptiveData> m_cached;
    int m_lastSelection = -1;
};
