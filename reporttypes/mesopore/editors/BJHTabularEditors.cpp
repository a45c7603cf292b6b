/*
 * Edits how the tabular report of a BJH or Dollimore-Heal kind is laid out: its mode, its columns
 * and its fixed pore sizes. The options and the pore table each exist as a pane and as a modal
 * dialog on the same template, with shared helpers adding the controls. The options pane opens the
 * pore table as another pane, while the options dialog runs it as a nested dialog and passes its
 * own owner on. All of them work directly on the report's members.
 */
#include "reporttypes/mesopore/editors/CBJHTabularEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHRadioField.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/editors/BJHPanes.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"
#include "reporttypes/mesopore/editors/CFPTable.h"
#include "resources/ids/AdsParamEditors.h"
#include "resources/ids/BJHEditors.h"

namespace {

// The report options' own container: panes opened from a pane belong to it, like the pane itself.
CContainer* OptionsContainer(CContainer* container) {
    while (container && container->GetParentContainer()) container = container->GetParentContainer();
    // A pane nested in another yields the outermost container. Null comes back as null, and
    // `OpenBJHPane` then opens nothing.
    return container;
}

// The template's caption serves as the format and the branch name as its argument.
CStr PoreTableTitle(const CStr& caption, unsigned branchNameId) { return BJHFormatText(caption, CStr(branchNameId)); }

} // namespace

CFPTable* AddPoreTableGrid(CVHFieldContainerBase& host, CFixedPoreTable& table) {
    auto* grid = new CFPTable(&host, res::IDC_FIXED_PORE_GRID, table);
    grid->BindRowButtons(res::IDC_FIXED_PORE_INSERT, res::IDC_FIXED_PORE_DELETE, res::IDC_FIXED_PORE_CLEAR,
                         res::IDC_FIXED_PORE_APPEND);
    return grid;
}

// Both hosts must supply `OnEditPoreTable` and `OnEditColumns`, because the buttons call the
// concrete class.
template <class Host>
void AddTabularOptionFields(CVHFieldContainerBase& fields, CBJHBaseReportType& r, Host* host) {
    auto* mode = dynamic_cast<CVHRadioField*>(fields.AddField(new CVHRadioField(11171, 11172, &r.tabularMode)));
    CVHField* poreTable = fields.AddField(new CVHButtonField(11174, host, &Host::OnEditPoreTable));
    fields.AddField(new CVHButtonField(11173, host, &Host::OnEditColumns));
    // The pore table button is available only while radio button 11171 is selected.
    if (mode && poreTable) mode->EnableWhenSelected(poreTable, 11171, true);
}

template void AddTabularOptionFields<BJHTabularEditor>(CVHFieldContainerBase&, CBJHBaseReportType&, BJHTabularEditor*);
template void AddTabularOptionFields<CBJHTabularDlg>(CVHFieldContainerBase&, CBJHBaseReportType&, CBJHTabularDlg*);

CStr BJHTabularTitle(const CBJHBaseReportType& report) {
    return BJHFormat(report.IsBJHMethod() ? res::IDS_BJH_TABULAR_TITLE : res::IDS_DH_TABULAR_TITLE, report.GetBranchName());
}

BJHTabularEditor::BJHTabularEditor(CBJHBaseReportType* report, CContainer* pane)
    : CVHEditor(kTemplateId, pane, report, report ? report->GetFileSpec() : CFileSpec()), m_report(report) {
    // Without a report the pane stays without fields or title, and the button handlers test for
    // the same case.
    if (!m_report) return;
    AddTabularOptionFields(*this, *m_report, this);
    SetTitle(BJHTabularTitle(*m_report));
    AttachFields();
    QueryFileStateAndLock(true);
}

BJHTabularEditor::~BJHTabularEditor() = default;

int BJHTabularEditor::OnEditPoreTable(zEvent*) {
    if (!m_report) return 1;
    CFixedPoreTable* table = &m_report->fixedPores;
    // The table's address is the pane's key, so a second click brings the open pane forward
    // instead of creating another. Capturing by reference is sound because `OpenBJHPane` runs the
    // lambda before it returns.
    const unsigned branch = m_report->GetBranchNameId();
    OpenBJHPane(OptionsContainer(GetContainer()), BJHPoreTableEditor::kTemplateId, table,
                [&](CContainer* pane) { new BJHPoreTableEditor(*table, pane, branch); });
    return 1;
}

int BJHTabularEditor::OnEditColumns(zEvent*) {
    // The pane is marked modified only when `EditColumns` returns true.
    if (m_report && m_report->columns.EditColumns(this, m_report->GetReportName())) SetModified(true);
    return 1;
}

// `parent` is the window the dialog sits on, `owner` the editor to be marked as modified. Unlike
// in the pane, `report` must not be null, since it is dereferenced at once, whereas `owner` is
// tested before it is marked.
CBJHTabularDlg::CBJHTabularDlg(ui::Window* parent, CVHEditorBase* owner, CBJHBaseReportType* report)
    : CInteractiveModalDialog(owner, BJHTabularEditor::kTemplateId, *report, parent), m_owner(owner), m_report(report) {
    AddTabularOptionFields(*this, *report, this);
    SetTitle(BJHTabularTitle(*report));
}

CBJHTabularDlg::~CBJHTabularDlg() = default;

int CBJHTabularDlg::OnEditColumns(zEvent*) {
    // Only the interactive owner is marked: this dialog's own Cancel still restores everything.
    if (m_report->columns.EditColumns(this, m_report->GetReportName()) && m_owner) m_owner->SetModified(true);
    return 1;
}

int CBJHTabularDlg::OnEditPoreTable(zEvent*) {
    // The dialog lives on the stack for the length of `RunModal`. Its result is not needed, as the
    // grid works on the report's own table.
    CBJHPoreTableDlg dialog(this, m_owner, m_report->fixedPores, m_report->GetBranchNameId());
    dialog.RunModal();
    return 1;
}

// --- The fixed pore sizes ---

BJHPoreTableEditor::BJHPoreTableEditor(CFixedPoreTable& table, CContainer* pane, unsigned branchNameId)
    : CVHEditor(kTemplateId, pane, &table, CFileSpec()), m_grid(AddPoreTableGrid(*this, table)) {
    // The caption can be read here because the pane's window exists once the base constructor is
    // done. The dialog has to wait for `OnInitDialog`.
    SetTitle(PoreTableTitle(CStr(ui::Window::GetWindowText()), branchNameId));
    AttachFields();
}

BJHPoreTableEditor::~BJHPoreTableEditor() = default;

CBJHPoreTableDlg::CBJHPoreTableDlg(ui::Window* parent, CVHEditorBase* owner, CFixedPoreTable& table, unsigned branchNameId)
    : CInteractiveModalDialog(owner, BJHPoreTableEditor::kTemplateId, table, parent), m_grid(AddPoreTableGrid(*this, table)),
      m_branchNameId(branchNameId) {}

CBJHPoreTableDlg::~CBJHPoreTableDlg() = default;

// The base call comes first, so the caption is read from the finished window. `m_branchNameId` is
// kept from the constructor for this step. The title replaces the format it was made from, so this
// should run only once per window.
bool CBJHPoreTableDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    SetTitle(PoreTableTitle(CStr(ui::Window::GetWindowText()), m_branchNameId));
    return result;
}
