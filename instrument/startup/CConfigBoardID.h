#pragma once
// The unit's board identity block, read only: the backplane record or one of the 15 slot
// records, chosen in a combo box.

#include "editor/fields/CMessageFormDlg.h"

#include <array>
#include <cstdint>

class CInstInitStartup;
class CVHComboBoxField;
struct zEvent;

class CConfigBoardID : public CMessageFormDlg {
public:
    static constexpr int kSlotCombo = 1284;
    static constexpr int kSlots = 15;
    static constexpr std::array<int, 9> kFields{1300, 1304, 1307, 1311, 1213, 1312, 1315, 1314, 1316};

    CConfigBoardID(ui::Window* parent, const CInstInitStartup& startup);

    // 0: the backplane; 1 to 15: that slot; larger values show nothing new.
    void ShowBoardRecord(int selection);
    int OnSelection(zEvent* event);
    const CStr& GetFieldText(int index) const { return m_Texts[static_cast<std::size_t>(index)]; }

private:
    const std::uint8_t* m_pBlock;
    std::array<CStr, 9> m_Texts;
    CVHComboBoxField* m_pCombo = nullptr;
};
