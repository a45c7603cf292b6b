#pragma once
// The file combo over a folder's attribute database: the files of the pattern (and of a type, and
// passing the attribute filters) by their description, optionally a first line without a file
// and the bound text first; the list is rebuilt when the folders change, on load and whenever
// the drop-down opens. `GetSelectedFile` hands out the file the user has just chosen.

#include "editor/lists/CComboAddBrowseCtrl.h"

#include <optional>

class CFileSelectComboField : public CComboAddBrowseCtrl {
public:
    enum ESelectionState : int { kSelectionNone = 0, kSelectionUnchanged = 1, kSelectionChanged = 2 };

    CFileSelectComboField(int controlId, CFileSelectorInfo& record, CStr& boundText, const CStr& pattern,
                          const CStr& defaultEntry, bool listBoundFirst, const CStr& typeFilter,
                          std::optional<std::uint16_t> fixedObjectType = std::nullopt);
    CFileSelectComboField(int controlId, CFileSelectorInfo& record, CStr& boundText, const CStr& pattern,
                          bool listBoundFirst, const CStr& typeFilter,
                          std::optional<std::uint16_t> fixedObjectType = std::nullopt);

    void LoadControl() override { Refresh(true); }
    bool OnSelChange() override;
    void OnDropDown() override;
    void RefreshList() override { Refresh(false); }
    void SetBoundText(const CStr& text) override;

    // Gathers the listed files in order.
    virtual void CollectFiles(std::deque<SFileComboEntry>& lines);
    virtual bool AcceptFile(const CFileSpec&) { return true; }

    // Rebuilds the list when the folders changed, or always when forced.
    void Refresh(bool force);
    void ClearSelectFirst() { m_selectFirst = false; }
    // Lists the record's own folder rather than the folder of the pattern's file type (a list
    // of templates kept apart from the files of their type).
    void ListRecordFolder() { m_listRecordFolder = true; }
    bool GetSelectedFile(CFileSpec& file) { return GetSelectedFileEx(file, false); }
    bool GetSelectedFileEx(CFileSpec& file, bool acceptUnchanged);
    int GetSelectionState() const { return m_selectionState; }

private:
    bool m_listBoundFirst;
    CStr m_typeFilter;
    bool m_hasDefaultEntry;
    CStr m_defaultEntry;
    bool m_selectFirst = true;
    bool m_listRecordFolder = false;
    int m_selectionState = kSelectionNone;
    std::optional<std::uint16_t> m_fixedObjectType;
};
