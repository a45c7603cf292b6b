/*
 * Keeps the pore table's column choice, stores it after the base record and lets the user change
 * it in the column dialog. The constructor creates the column set before it calls Reset, which
 * already needs it; reading, writing, editing and counting then work on that one object.
 */
#include "reporttypes/dft/report/CDFTPoreResultTable.h"

#include "editor/fields/CVHEditorBase.h"
#include "foundation/BinaryStream.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"
#include "resources/ids/DFTReport.h"

CDFTPoreResultTable::CDFTPoreResultTable() : m_columns(std::make_unique<CPoreColumns>()) {
    SetName(CStr(res::IDS_DFT_PORE_TABLE));
    Reset();
}

CDFTPoreResultTable::~CDFTPoreResultTable() = default;

void CDFTPoreResultTable::Reset() {
    CBaseReport::Reset();
    m_columns->Reset();
}

bool CDFTPoreResultTable::ReadBody(std::istream& in) {
    if (!CBaseReport::ReadBody(in)) return false;
    // A record older than version 2 ends after the base part, so nothing more may be read from the
    // stream here.
    if (GetStoredVersion() < 2) {
        m_columns->Reset();
        return in.good();
    }
    // A column set that cannot be read takes its defaults; the enabled flag read stays.
    if (!m_columns->ReadFromStream(in)) m_columns->Reset();
    // Defaulted columns do not hide a broken stream: its state still decides the answer.
    return in.good();
}

bool CDFTPoreResultTable::WriteBody(std::ostream& out) const {
    return CBaseReport::WriteBody(out) && m_columns->WriteToStream(out);
}

void CDFTPoreResultTable::OpenSettingsEditor(CVHEditorBase* callingEditor) {
    ui::Window* parent = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // The dialog runs even without a calling editor; accepted columns are then kept and nobody is
    // marked modified.
    if (m_columns->EditColumns(parent, GetName()) && callingEditor) callingEditor->SetModified(true);
}

bool CDFTPoreResultTable::EditSettings(CReport* interactiveObject, CVHEditorBase* callingDialog) {
    (void)interactiveObject;
    ui::Window* parent = callingDialog ? callingDialog->GetWindow() : nullptr;
    // A cancelled dialog answers false and leaves the caller's modified state alone.
    if (!m_columns->EditColumns(parent, GetName())) return false;
    if (callingDialog) callingDialog->SetModified(true);
    return true;
}

int CDFTPoreResultTable::CountColumns() const {
    int count = 0;
    for (std::size_t i = 0; i < CPoreColumns::kColumnCount; ++i) count += m_columns->GetColumn(static_cast<int>(i)) != 0 ? 1 : 0;
    return count;
}
