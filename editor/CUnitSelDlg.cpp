/*
 * Lets the user change the program's display units while the views follow at once. Registering
 * stores the rows and puts a handler on the main menu; the command makes one modeless dialog,
 * whose radio fields write button indexes into a vector. A click compares these with the indexes
 * last applied, sets the selections that differ and tells the listeners. OK only saves, as the
 * choices already hold, while Cancel sets the opening units again.
 */
#include "editor/CUnitSelDlg.h"

#include "datafiles/CDefaults.h"
#include "editor/CVHMenu.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace {

int gTemplateId = 0;
CUnitSelDlg* gOpenDialog = nullptr;

// The menu's subscriber for command 1100.
struct UnitsCommand {
    int OnCommand(zEvent*) {
        OpenUnitsDialog();
        return 1;
    }
};
UnitsCommand gUnitsCommand;

ui::Window* MainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

// An index outside the choices falls back to the first one, and a row without choices gives 0:
// with {5, 7}, index 1 gives 7 and index 2 gives 5.
std::int32_t ChoiceAt(const SUnitDialogRow& row, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(row.choices.size()) ? row.choices[static_cast<size_t>(index)]
                                                                            : row.choices.empty() ? 0 : row.choices.front();
}

} // namespace

void RegisterUnitsDialog(int templateId, const std::vector<SUnitDialogRow>& rows) {
    gTemplateId = templateId;
    SetUnitDialogRows(rows);
    // Without a main window that carries the program's menu the rows are stored but no command is
    // subscribed, so the menu must be in place first.
    ui::Window* main = MainWindow();
    if (CVHMenu* menu = main ? CVHMenu::FromWindow(*main) : nullptr)
        menu->SubscribeCommand(&gUnitsCommand, &UnitsCommand::OnCommand, CUnitSelDlg::kCommand, CUnitSelDlg::kCommand);
}

void OpenUnitsDialog() {
    if (gOpenDialog) {
        if (gOpenDialog->Exists()) {
            ui::SetWindowPos(gOpenDialog->GetHandle(), ui::HWND_TOP, 0, 0, 0, 0,
                             ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_SHOWWINDOW);
            gOpenDialog->SetFocus();
        }
        return;
    }
    gOpenDialog = new CUnitSelDlg();
    // A dialog whose window could not be made has nothing to delete it.
    if (!gOpenDialog->Exists()) {
        delete gOpenDialog;
        gOpenDialog = nullptr;
    }
}

CUnitSelDlg* CUnitSelDlg::GetOpenDialog() { return gOpenDialog; }

CUnitSelDlg::CUnitSelDlg() : CMessageFormDlg(MainWindow(), gTemplateId, false, true) {
    const auto& rows = GetUnitDialogRows();
    // Sized before a field is made: each field is given the address of its element, which a later
    // resize could move.
    m_Current.assign(rows.size(), 0);
    m_Applied.assign(rows.size(), 0);
    m_Opening.assign(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const SUnitDialogRow& row = rows[i];
        const std::int32_t current = row.selection ? row.selection->GetCurrent() : 0;
        // The unit itself, which the row may not offer (a psi read from the .INI).
        m_Opening[i] = current;
        // With choices {2, 4} and a current unit of 9 the index becomes 0, but m_Opening keeps 9.
        // m_Applied gets the same index, so this substitution alone does not count as a change.
        const auto at = std::find(row.choices.begin(), row.choices.end(), current);
        m_Current[i] = at == row.choices.end() ? 0 : static_cast<std::int32_t>(at - row.choices.begin());
        m_Applied[i] = m_Current[i];
        const int first = row.firstControlId;
        // A first id of 1200 with three choices ends at 1202; the minimum of 1 keeps the range
        // valid for a row without choices.
        const int last = first + std::max<int>(1, static_cast<int>(row.choices.size())) - 1;
        auto* radio = AddTypedField(new CVHRadioField(first, last, &m_Current[i]));
        if (!radio) continue;
        if (i == 0) SetFocusedField(radio);
        radio->GetClickedServer().Subscribe(this, 1, 0, 0, &CUnitSelDlg::OnRadioClicked);
    }
    CreateFromTemplate(MainWindow(), gTemplateId);
}

CUnitSelDlg::~CUnitSelDlg() {
    if (gOpenDialog == this) gOpenDialog = nullptr;
}

bool CUnitSelDlg::OnInitDialog() {
    gOpenDialog = this;
    return CMessageFormDlg::OnInitDialog();
}

void CUnitSelDlg::PostNcDestroy() {
    // Done before the base call, after which the object may already be deleted.
    if (gOpenDialog == this) gOpenDialog = nullptr;
    CMessageFormDlg::PostNcDestroy();
}

int CUnitSelDlg::OnRadioClicked(zEvent*) {
    const auto& rows = GetUnitDialogRows();
    bool changed = false;
    for (size_t i = 0; i < rows.size() && i < m_Current.size(); ++i) {
        if (m_Current[i] != m_Applied[i] && rows[i].selection) {
            rows[i].selection->SetCurrent(ChoiceAt(rows[i], m_Current[i]));
            changed = true;
        }
        m_Applied[i] = m_Current[i];
    }
    // Comes after the loop, so that listeners see the new unit of every row.
    if (changed) NotifyUnitSelectionChanged();
    return 1;
}

bool CUnitSelDlg::CanOk() {
    if (CDefaults* defaults = GetDefaults()) defaults->SaveUnitSelections();
    // From here the closing dialog no longer counts as open, and a new one may be made; the
    // destructor's comparison then leaves the newer pointer alone.
    if (gOpenDialog == this) gOpenDialog = nullptr;
    return true;
}

bool CUnitSelDlg::CanCancel() {
    // The units go back as values, not through ChoiceAt, so one that no button offers returns too.
    const auto& rows = GetUnitDialogRows();
    for (size_t i = 0; i < rows.size() && i < m_Opening.size(); ++i)
        if (rows[i].selection) rows[i].selection->SetCurrent(m_Opening[i]);
    NotifyUnitSelectionChanged();
    if (gOpenDialog == this) gOpenDialog = nullptr;
    return true;
}
