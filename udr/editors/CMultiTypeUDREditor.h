#pragma once
// The multi-type user-defined report document's page (template 1354): the controls its script
// declared at the last run, bound to that run's job; before a run, the values the document kept
// and that Report runs the script.

#include "editor/containers/CVHEditor.h"
#include "udr/CMultiTypeUDR.h"
#include "udr/CUDRControlSet.h"

class CContainer;

class CMultiTypeUDREditor : public CVHEditor, public IUDRControlOwner, public NMultiType::IControlsPage {
public:
    CMultiTypeUDREditor(NMultiType::CUDRType& document, CContainer* container);
    ~CMultiTypeUDREditor() override;

    ui::Window* GetParentWindow() override { return this; }
    // A changed value is kept for the next report; nothing runs now.
    void Recalculate() override {}
    void AttachControls() override;
    CStr GetUntitledName() const override;

private:
    NMultiType::CUDRType& m_Document;
};

// The document type, its page and its report command.
void RegisterMultiTypeUDRDocument();
// File > New: a new, untitled document in the script folder over a script file the user
// chooses; null when none was read (a read failure is shown).
NMultiType::CUDRType* NewMultiTypeUDRDocument(ui::Window* parent);
