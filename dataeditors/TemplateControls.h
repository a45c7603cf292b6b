#pragma once
// What kind of control a container's dialog holds under an id: asked of the dialog window once
// it exists, else of the editor's template, so fields can be made only for controls present.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

#include <optional>

class CVHEditorBase;
class CVHFieldContainerBase;

// The editor at the top of a chain of sub-editors, null when there is none.
CVHEditorBase* RootEditorOf(CVHFieldContainerBase* container);

class TemplateControls {
public:
    explicit TemplateControls(CVHFieldContainerBase* container);

    // The control's kind; nothing when the dialog has no such control. Without a window or a
    // template to ask, every control is taken as present (kind Generic): the editor's attach
    // still skips controls that turn out missing.
    std::optional<ui::WindowKind> Kind(int controlId) const;
    bool Has(int controlId) const { return Kind(controlId).has_value(); }
    // The id when the control exists, else 0 (label and unit controls of a field).
    int IdIfPresent(int controlId) const { return Has(controlId) ? controlId : 0; }

private:
    CVHEditorBase* m_pEditor;
    std::optional<ui::DialogTemplate> m_Template;
};
