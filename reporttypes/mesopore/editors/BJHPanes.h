#pragma once
// Panes the BJH and Dollimore-Heal pages open: keyed by the object they edit, so a second click
// brings the pane forward while another kind's or record's click (same template) gets its own.

#include "editor/containers/CContainer.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Messages.h"

// `make` builds the editor in the new pane's window. Nothing opens without a container or when
// the template cannot be made.
template <class Make>
void OpenBJHPane(CContainer* container, int templateId, const void* object, Make make) {
    if (!container || !object) return;
    if (const int found = container->FindPane(object, templateId); found >= 0) {
        container->ShowPane(found, ui::SW_SHOW);
        return;
    }
    if (MeasureDialogTemplate(static_cast<unsigned>(templateId)).success == 0) return;
    const int pane = container->AddPane(object, nullptr);
    if (pane < 0) return;
    make(container->GetPaneWnd(pane));
    container->FitPane(pane);
    container->ShowPane(pane, ui::SW_SHOW);
}
