#pragma once
// The modeless dialog a unit shows while it starts: its boot-block text, its firmware text and
// the start-up status. Cancel abandons the unit.

#include "editor/fields/CVHFormDialog.h"

class CCommInstInitBase;

class CCommInstInitDialog : public CVHFormDialog {
public:
    static constexpr int kBootLine = 1016, kFirmwareLine = 1032, kStatusLine = 1044;

    CCommInstInitDialog(CCommInstInitBase* owner, ui::Window* parent);

    bool CanCancel() override;
    void SetLine(int controlId, const CStr& text);
    // The owner went first: Cancel reaches nobody.
    void ForgetOwner() { m_pOwner = nullptr; }

private:
    CCommInstInitBase* m_pOwner;
};
