#pragma once
// The dialog that edits a unit's scheduled-diagnostic plan: the schedule shown by a radio group,
// its time window, its day (weekly and monthly schedules), whether marked scripts are asked
// about and for how long, and its list of scripts. It works on the plan itself; the command
// that opens it saves the plan on OK and reads it back from its file on Cancel.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CFileSelectComboField;
class CScrScheduleDiagnosticData;
class CVHCheckField;
class CVHComboBoxField;
class CVHRadioField;
struct zEvent;

namespace ui {
class DateTimePicker;
}

class CScrSchedDiagDlg : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1320;
    enum : int {
        kRadioFirst = 2334,
        kRadioLast = 2337,
        kWeekday = 2338,
        kMonthDay = 2339,
        kWindowStart = 2340,
        kWindowEnd = 2341,
        kScript = 2342,
        kAdd = 2343,
        kRemove = 2344,
        kClear = 2345,
        kMinutes = 2347,
        kAsk = 2348,
        kList = 2349,
    };

    explicit CScrSchedDiagDlg(CScrScheduleDiagnosticData& plan);
    ~CScrSchedDiagDlg() override;

    bool CanOk() override;
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

    void OnScheduleChanged();
    void OnAskChanged();
    void OnMinutesChanged();
    void OnAdd();
    void OnRemove();
    void OnClear();
    void FillScriptList();
    void UpdateButtons();

    int GetShown() const { return m_nShown; }
    // The script the combo holds; without the program's folders (no combo) the one set here.
    void SetChosenScript(const CFileSpec& script) { m_Chosen = script; }
    ui::DateTimePicker* GetStartPicker() const { return m_pStart.get(); }
    ui::DateTimePicker* GetEndPicker() const { return m_pEnd.get(); }
    ui::Window* GetList() const { return m_pList.get(); }
    // The selected row; -1 for none.
    int GetSelectedRow() const;
    void SelectRow(int row);

protected:
    bool OnInitDialog() override;

private:
    int OnAddButton(zEvent*);
    int OnRemoveButton(zEvent*);
    int OnClearButton(zEvent*);
    int OnRadioEvent(zEvent*);
    int OnAskEvent(zEvent*);
    int OnMinutesEvent(zEvent*);
    void StorePickers();
    void ShowPickers();
    bool ChosenScript(CFileSpec& script);

    CStr m_Script;
    std::uint16_t m_nAsk = 0;
    std::uint16_t m_nMinutes = 15;
    int m_nRadio = 0;
    std::uint16_t m_Weekday = 0;
    std::uint16_t m_MonthDay = 0;
    CVHRadioField* m_pRadio = nullptr;
    CVHComboBoxField* m_pWeekday = nullptr;
    CVHComboBoxField* m_pMonthDay = nullptr;
    std::unique_ptr<ui::DateTimePicker> m_pStart;
    std::unique_ptr<ui::DateTimePicker> m_pEnd;
    CFileSelectComboField* m_pScript = nullptr;
    std::unique_ptr<ui::Window> m_pList;
    CVHCheckField* m_pAsk = nullptr;
    CVHComboBoxField* m_pMinutesCombo = nullptr;
    CScrScheduleDiagnosticData& m_Plan;
    int m_nShown;
    CFileSpec m_Chosen;
};
