#pragma once
// The show-if button (control 2308) of an item's or report's editor: a click edits the show-if
// conditions; it is disabled when the script kind has none.

#include "editor/fields/CVHButtonField.h"

class CScrShowIfBase;

class CScrShowIfButton : public CVHButtonField {
public:
    static constexpr int kControl = 2308;
    CScrShowIfButton(CScrShowIfBase* showIf, ui::Window* dialog, int controlId = kControl);

    bool AttachEditor(CVHEditorBase* editor) override;
    void OnClicked() override;

private:
    CScrShowIfBase* m_showIf;
    ui::Window* m_dialog;
};
