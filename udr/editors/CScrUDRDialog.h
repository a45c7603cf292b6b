#pragma once
// The schedule's Python-computed report in its dialog: name, show-if condition, the script and
// title of each of the five slots, and the report's own script list. Cancel leaves the report
// as it was (the form tracks the whole record).

#include "editor/fields/CMessageFormDlg.h"
#include "udr/editors/CUDRScriptListEdit.h"

#include <array>
#include <memory>

class CScrRptUDR;
class CVHTextEditField;
struct zEvent;

namespace NScr {

class CUDRDialog : public CMessageFormDlg, public CUDRScriptsChangeNotify {
public:
    enum : int { kTemplateId = 1389, kName = 1551, kTitle = 2550, kCombo = 2565 };

    CUDRDialog(ui::Window* parent, CScrRptUDR& report);
    ~CUDRDialog() override;

    int OnScriptsChanged(std::int32_t scriptId) override;
    int OnComboChanged(zEvent* event);
    CUDRScriptsSubEditor* GetSubEditor() const { return m_pSubEditor; }

protected:
    bool OnInitDialog() override;

private:
    void RefillAll();

    CScrRptUDR& m_Report;
    std::array<CUDRScriptsCombo*, kUDRSlotCount> m_Combos{};
    std::array<CVHTextEditField*, kUDRSlotCount> m_Titles{};
    CUDRScriptsSubEditor* m_pSubEditor = nullptr;
};

} // namespace NScr
