#pragma once
// The report select dialog (template 1198): the available report kinds of a report-options
// record, each ticked while selected. A tick or untick changes the record's selection at once;
// the dialog keeps no copy of it.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

#include <vector>

class CReportOptionsBase;
class CVHCheckListBoxField;
struct zEvent;

// How far the dialog grows for its longest name: the list and the dialog widen by `growth`, OK
// and Cancel move right by `okShift` and `cancelShift`. No growth when the names fit.
struct SReportSelectGrowth {
    int growth = 0;
    int gap = 0;
    int okShift = 0;
    int cancelShift = 0;
};
SReportSelectGrowth ReportSelectGrowth(int textWidth, int listWidth);

class CReportSelectDlg : public CVHFormDialog {
public:
    CReportSelectDlg(ui::Window* parent, CReportOptionsBase& owner);
    ~CReportSelectDlg() override;

    // Event 5 of the check list; always handled.
    int OnCheckChanged(zEvent* event);
    // OK while no field holds an error.
    bool CanClose() const { return !HasErrors(); }
    bool CanOk() override { return CanClose(); }

    CVHCheckListBoxField* GetReportList() const { return m_pReportList; }
    const std::vector<CStr>& GetNames() const { return m_Names; }
    CReportOptionsBase& GetOwner() const { return m_Owner; }

protected:
    bool OnInitDialog() override;

private:
    // Widens list and dialog to the longest name in the dialog font.
    void FitToNames();

    CReportOptionsBase& m_Owner;
    CVHCheckListBoxField* m_pReportList = nullptr;
    std::vector<CStr> m_Names;
};

// Installs the select dialog behind CReportOptionsBase::RunReportSelectDialog (under the main
// window), the graph-axis records' sub-editor maker and the overlay files' chooser.
void InstallReportSelectDialog();
// OverlayList::Select's chooser: the file-list selector over the sample folder.
void InstallOverlayListChooser();
