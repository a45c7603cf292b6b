#pragma once
// A static text naming a unit of measure; follows the user's unit choices.

#include "editor/fields/CVHStaticField.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/CUnits.h"

#include <array>
#include <memory>

class CUnitSelection;

class CUnitText : public CVHStaticField, public CUnitSelectionChangeNotify {
public:
    struct SChoiceText {
        int choice = -1;
        unsigned textId = 0;
    };

    // The text of the first pair whose choice is the selection's current one.
    CUnitText(int controlId, std::shared_ptr<CUnitSelection> selection, const std::array<SChoiceText, 3>& pairs,
              const CStr& prefix = CStr(), const CStr& suffix = CStr());
    // The label of the unit.
    CUnitText(int controlId, const CUnits& units, const CStr& prefix = CStr(), const CStr& suffix = CStr());
    ~CUnitText() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    void LoadControl() override;
    void OnUnitSelectionChanged() override { LoadControl(); }

private:
    std::shared_ptr<CUnitSelection> m_pSelection;
    std::array<SChoiceText, 3> m_Pairs;
    CUnits m_Units;
    CStr m_Prefix;
    CStr m_Suffix;
};
