#pragma once
// The chain's two modeless dialogs: adding a unit by its serial, and choosing a configured
// unit to remove.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <utility>
#include <vector>

class CAddDVLDialog : public CVHFormDialog {
public:
    static constexpr int kSerialControl = 100;

    explicit CAddDVLDialog(ui::Window* parent);

    // The serial numbers other installations drive, with the .INI that names each.
    bool CollectUsedSerials();
    bool CanOk() override;

    CStr& GetSerial() { return m_Serial; }

    // The leading decimal number of a text (0 when none).
    static long LeadingNumber(const CStr& text);

private:
    CStr m_Serial;
    std::vector<long> m_UsedSerials;
    std::vector<std::pair<CStr, CStr>> m_UsedBy;  // the .INI's name and folder
};

class CRemoveDVLDialog : public CVHFormDialog {
public:
    static constexpr int kUnitControl = 100;

    explicit CRemoveDVLDialog(ui::Window* parent);

    void FillUnits();
    bool CanOk() override;
};
