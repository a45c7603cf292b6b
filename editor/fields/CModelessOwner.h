#pragma once
// Owns a dialog that runs modeless: closes it when the owner goes, and forgets it when the
// dialog's window is gone (the dialog deletes itself).

#include "editor/fields/CVHFormDialog.h"

class CModelessOwner : public CVHFormDialog::IObserver {
public:
    // Takes the dialog (may be null).
    explicit CModelessOwner(CVHFormDialog* dialog);
    ~CModelessOwner() override;
    CModelessOwner(const CModelessOwner&) = delete;
    CModelessOwner& operator=(const CModelessOwner&) = delete;

    // Creates the owned dialog modeless under `parent`; false without a dialog or on failure.
    bool Create(ui::Window* parent);
    void OnDialogDestroyed(CVHFormDialog* dialog) override;
    CVHFormDialog* GetDialog() const { return m_pDialog; }

private:
    CVHFormDialog* m_pDialog;
};
