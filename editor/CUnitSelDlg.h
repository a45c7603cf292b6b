#pragma once
// The units dialog: one group of radio buttons per registered unit selection. A click applies
// the choice at once to every view (the unit-selection listeners), OK keeps the choices in the
// .INI file, Cancel puts back those in force when the dialog opened. At most one exists; main
// menu command 1100 opens it or brings the open one to the top.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/CUnitSelection.h"

#include <cstdint>
#include <vector>

struct zEvent;

// Stores the template and the rows (program-wide), then subscribes command 1100 on the main
// window's menu. A row's 16-bit member is the id of its first radio button; its buttons follow
// one per choice.
void RegisterUnitsDialog(int templateId, const std::vector<SUnitDialogRow>& rows);
// Brings the open units dialog to the top, or makes one.
void OpenUnitsDialog();

class CUnitSelDlg : public CMessageFormDlg {
public:
    static constexpr std::uint32_t kCommand = 1100;

    // Makes the dialog modeless under the main window; it deletes itself when its window goes.
    CUnitSelDlg();
    ~CUnitSelDlg() override;

    // Applies every row whose button changed and tells the listeners once.
    int OnRadioClicked(zEvent* event);
    // Stores every unit selection of the program in the .INI file.
    bool CanOk() override;
    // Puts back the choices in force when the dialog opened and tells the listeners once.
    bool CanCancel() override;

    // The units dialog that exists, or null.
    static CUnitSelDlg* GetOpenDialog();

protected:
    bool OnInitDialog() override;
    void PostNcDestroy() override;

private:
    std::vector<std::int32_t> m_Current;
    std::vector<std::int32_t> m_Applied;
    std::vector<std::int32_t> m_Opening;  // each row's unit when the dialog opened (a value, not an index)
};
