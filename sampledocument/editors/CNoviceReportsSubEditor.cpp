/*
 * Offers the report options files in one combo and reads the chosen one into the document's own
 * options object. The combo's line is bound to a member that holds the options' comment, so it is
 * filled before the combo is made and again after each choice.
 */
#include "sampledocument/editors/CNoviceReportsSubEditor.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CEventServer.h"
#include "report/model/CReportOptionsBase.h"
#include "sampledocument/editors/CROBaseEditor.h"

#include <limits>

namespace {
constexpr std::int32_t kNoviceReportsCategory = 4;  // "*.RPO"
} // namespace

CNoviceReportsSubEditor::CNoviceReportsSubEditor(CVHFieldContainerBase* host, CReportOptionsBase* options, int controlId)
    : CSubEditor(host), m_pOptions(options) {
    // Without options there is no combo, and GetCombo answers null.
    if (!m_pOptions) return;
    m_comboText = m_pOptions->GetComment();
    m_pCombo = dynamic_cast<CFileSelectComboField*>(
        AddField(NewReportOptionsFileCombo(controlId, m_comboText, kNoviceReportsCategory)));
    if (!m_pCombo) return;
    // Its line is no stored data: only a file taken over changes the document.
    m_pCombo->DisableModifyMarking();
    // The range from 0 to the largest value accepts the event under any id.
    m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, std::numeric_limits<std::uint32_t>::max(),
                                             &CNoviceReportsSubEditor::OnFileChosen);
}

int CNoviceReportsSubEditor::OnFileChosen(zEvent*) {
    CFileSpec file;
    if (!m_pOptions || !m_pCombo || !m_pCombo->GetSelectedFile(file)) return 0;
    const bool loaded = LoadReportOptionsFromFile(*m_pOptions, file);
    // Taken from the options even after a failed load, so the line shows what they hold and not
    // the file picked.
    m_comboText = m_pOptions->GetComment();
    CVHEditorBase* editor = GetOwningEditor();
    if (!editor) return 0;
    editor->RefreshFields();
    // A failed load still refreshes the page but leaves the document unmodified.
    if (loaded) editor->SetModified(true);
    return 0;
}
