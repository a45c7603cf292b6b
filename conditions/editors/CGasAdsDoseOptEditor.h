#pragma once
// The dosing page of the analysis conditions. With feature 1040 the dose entries are a list
// (one line each, a blank last line meaning "add") worked through the entry dialog, kept
// rising then falling in start pressure; without it, the two dosing options and the two
// tolerances. Both layouts may carry the low-pressure dose group.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasAdsDoseOpt;
class CGasAdsDoseOptEntry;
class CVHButtonField;
class CVHListBoxField;
struct zEvent;

class CGasAdsDoseOptEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureEntryList = 1040;
    static constexpr std::int32_t kFeatureLockMask = 8206;
    static constexpr std::uint32_t kLockMask = 5;

    CGasAdsDoseOptEditor(int templateId, CGasAdsDoseOpt* section, CContainer* container, bool absolute);

    // The conditions' absolute-pressure switch: the list and its caption follow it.
    void SetAbsoluteMode(bool absolute);
    bool IsAbsoluteMode() const { return m_bAbsolute; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // The list's line of one entry.
    CStr EntryLine(const CGasAdsDoseOptEntry& entry) const;
    void FillList();
    void UpdateButtons();

    int OnAdd(zEvent* = nullptr);
    int OnEdit(zEvent* = nullptr);
    int OnDelete(zEvent* = nullptr);
    int OnReset(zEvent* = nullptr);
    int OnSelChanged(zEvent* = nullptr);

    CVHListBoxField* GetList() const { return m_pList; }
    int GetSelection() const { return m_nSelection; }

private:
    void CreateOptionFields();
    void CreateListFields();
    void CreateLowPressureFields();
    void UpdateCaptions();
    CStr PressureText(const CGasAdsDoseOptEntry& entry) const;
    // Runs the entry dialog; true on OK.
    bool RunEntryDialog(CGasAdsDoseOptEntry& entry, unsigned titleId, bool first);

    CGasAdsDoseOpt* m_pSection;
    bool m_bAbsolute;
    bool m_bReadOnly = false;
    int m_nSelection = -1;
    CVHListBoxField* m_pList = nullptr;
    CVHButtonField* m_pAdd = nullptr;
    CVHButtonField* m_pEdit = nullptr;
    CVHButtonField* m_pDelete = nullptr;
    CVHButtonField* m_pReset = nullptr;
};
