#pragma once
// The page of degas conditions ("*.DEG" documents and the degas section of samples): its
// template and fields follow the layout variant and the ramp-rate kind. The values can be
// taken over from another degas file (Cancel still returns to the values before) or from a
// port of a running unit (which then become the values Cancel returns to).

#include "degas/DegasQuantityTypes.h"
#include "editor/containers/CVHEditor.h"
#include "foundation/CStr.h"

#include <cstdint>

class CDegasCond;
class CFileSelectComboField;
class CDegasTableEditor;
class CVHCheckField;
class CVHComboBoxField;
class CVHRadioField;
struct zEvent;

class CDegasCondEditor : public CVHEditor {
public:
    // Fields are locked while the file's state meets this mask; the header combo only for 1, 2.
    static constexpr std::uint32_t kLockedMask = 35;
    static constexpr std::uint32_t kHeaderLockedMask = 3;

    CDegasCondEditor(int templateId, CDegasCond* cond, CContainer* container);
    ~CDegasCondEditor() override;

    int OnFileChosen(zEvent* event);
    int OnPortChosen(zEvent* event);
    int OnVacuumLevelChanged(zEvent* event);
    // Locks the fields whose mask meets `state`; states 1, 2 and 32 make the grid read-only.
    void LockForFileState(std::uint16_t state);

    CDegasCond* GetConditions() const { return m_pCond; }
    CDegasTableEditor* GetTableEditor() const { return m_pTable; }
    CFileSelectComboField* GetFileCombo() const { return m_pFileCombo; }
    CVHComboBoxField* GetUnitCombo() const { return m_pUnitCombo; }
    CVHComboBoxField* GetPortCombo() const { return m_pPortCombo; }
    CVHRadioField* GetBackfillTypeField() const { return m_pBackfillType; }
    // The port position last taken over (1 to 6), 0 when none.
    int GetTakenPort() const { return m_nTakenPort; }
    const TFormattedNumeric<double>& GetVacuumLevel() const { return m_vacLevel; }
    // The file state the page was locked with; -1 when the hub refused to answer.
    int GetFileState() const { return m_nFileState; }

private:
    void AddLocked(CVHField* field, std::uint32_t mask = kLockedMask);
    void BuildTakeOverCombos();
    void BuildEvacuationFields();
    void ApplyFileState();

    CDegasCond* m_pCond;
    CDegasTableEditor* m_pTable = nullptr;
    CFileSelectComboField* m_pFileCombo = nullptr;
    CStr m_fileComboText;  // the header combo's line: the comment, then the chosen file's
    CVHComboBoxField* m_pUnitCombo = nullptr;
    CVHComboBoxField* m_pPortCombo = nullptr;
    CVHCheckField* m_pBackfill = nullptr;
    CVHRadioField* m_pBackfillType = nullptr;
    bool m_bTakeOverDisabled = false;
    int m_nTakenPort = 0;
    int m_nFileState = -1;
    TFormattedNumeric<double> m_vacLevel = DDVVacSet();
};
