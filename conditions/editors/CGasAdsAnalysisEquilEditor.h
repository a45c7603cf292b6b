#pragma once
// The equilibration page of the analysis conditions: the method with its single interval and
// fixed time (one layout), or the interval table with the high-pressure delay (the other).
// Fields are made only for the controls the template has; the document's file state locks them.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CGasAdsAnalysisEquil;
class CEquilIntTableEditor;
class CFixedNumericEditField;
class CVHRadioField;

class CGasAdsAnalysisEquilEditor : public CVHEditor {
public:
    static constexpr std::int32_t kFeatureLockMask = 8206;

    // The page joins `container`; `absolute`: the analysis pressures are absolute.
    CGasAdsAnalysisEquilEditor(int templateId, CGasAdsAnalysisEquil* section, CContainer* container, bool absolute);

    // Hands the mode to the grid (columns and rows rebuilt) and shows the delay's three
    // controls only in relative mode.
    void SetAbsoluteMode(bool absolute);

    // Whether the hub refused the file's status at construction (no fields were made).
    bool IsRefused() const { return m_bRefused; }
    CEquilIntTableEditor* GetTable() const { return m_pTable; }
    CVHRadioField* GetMethodField() const { return m_pMethod; }
    CFixedNumericEditField* GetIntervalField() const { return m_pInterval; }
    CFixedNumericEditField* GetTimeField() const { return m_pTime; }
    std::uint32_t GetLockMask() const { return m_nLockMask; }

private:
    void CreateFields();
    void ShowDelayControls();
    // The file's status word after the fields are attached; 8 when no holder answers.
    void LockByFileState();

    CGasAdsAnalysisEquil* m_pSection;
    bool m_bAbsolute;
    bool m_bRefused = false;
    std::uint32_t m_nLockMask = 7;
    CVHRadioField* m_pMethod = nullptr;
    CFixedNumericEditField* m_pInterval = nullptr;
    CFixedNumericEditField* m_pTime = nullptr;
    CEquilIntTableEditor* m_pTable = nullptr;
};
