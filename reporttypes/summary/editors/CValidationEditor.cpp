/*
 * Builds a page of checks from the report's flag list, adding a field just where the template has
 * a control for that flag.
 */
#include "reporttypes/summary/editors/CValidationEditor.h"

#include "editor/fields/CVHCheckField.h"
#include "platform/ui/Window.h"
#include "reporttypes/summary/CValidationReportType.h"

CValidationEditor::CValidationEditor(int templateId, CValidationReportType* report, CContainer* container)
    : CVHEditor(templateId, container, report, report ? report->GetFileSpec() : CFileSpec()), m_pReport(report) {
    if (!m_pReport) return;
    ui::Window* window = GetWindow();
    for (std::size_t i = 0; i < m_pReport->flags.size(); ++i) {
        const int id = 100 + static_cast<int>(i);
        // The field keeps the flag's address, so the list must not be reallocated while the page
        // exists.
        if (window && window->GetDlgItem(id)) AddField(new CVHCheckField(id, &m_pReport->flags[i]));
    }
    AttachFields();
}

CValidationEditor::~CValidationEditor() = default;
