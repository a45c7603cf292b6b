/*
 * Puts a row-editable grid over the saturation table it is given on a dialog page, titles the page
 * after the owner and locks it by the owner file.
 */
#include "adsorptive/editors/PSatTableEditor.h"

#include "adsorptive/CPsatVsTDC.h"
#include "adsorptive/editors/CPSatVTTable.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>
#include "resources/ids/AdsorptiveEditors.h"

PSatTableEditor::PSatTableEditor(CPsatVsTDC* table, CContainer* container, const CStr& name, const CFileSpec& ownerFile)
    : CVHEditor(static_cast<int>(res::IDD_PSAT_TABLE), container, table, ownerFile) {
    m_pTable = new CPSatVTTable(this, res::IDC_PSAT_GRID, table);
    // The 0 leaves one button slot unused: this page offers insert, delete and append.
    m_pTable->BindRowButtons(res::IDC_PSAT_INSERT, res::IDC_PSAT_DELETE, 0, res::IDC_PSAT_APPEND);
    if (Exists()) {
        // The form's caption names the owner.
        boost::wformat title = FormatFromText(CStr(ui::Window::GetWindowText()));
        title % name;
        SetTitle(CStr(title));
    }
    AttachFields();
    QueryFileStateAndLock(true);
}
