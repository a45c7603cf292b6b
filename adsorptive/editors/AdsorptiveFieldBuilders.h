#pragma once
// Small makers of the adsorptive editor's fields: each makes one field, hands it to the editor
// (which owns it from then on) and answers it for the editor's later updates.

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CFileSelectComboField.h"

// Attribute numbers of the adsorptive document's folder entry that the component combos filter.
inline constexpr std::int16_t kAdsorptiveMixtureAttribute = 10;
inline constexpr std::int16_t kAdsorptiveDosingModeAttribute = 11;

// The adsorptive-document combo of a mixture component bound to `member`: no browse entry, no
// first file chosen for an empty text, and only documents that are neither mixtures nor dosed in
// mode 3 (an empty attribute passes). `typeFilter` limits the listing to one application type.
CFileSelectComboField* MakeMixtureComponentCombo(CVHEditorBase* editor, int controlId, CStr& member,
                                                 const CStr& typeFilter);

template <class T>
CFileSelectComboField* AddMixtureComponentCombo(T* editor, int controlId, CStr& member, const CStr& typeFilter,
                                                int (T::*handler)(zEvent*)) {
    CFileSelectComboField* combo = MakeMixtureComponentCombo(editor, controlId, member, typeFilter);
    if (combo && handler) combo->GetSelChangedServer().Subscribe(editor, CEventServer::EV_SELCHANGE, 0, 0, handler);
    return combo;
}

template <class T>
CVHButtonField* AddButtonField(int controlId, T* editor, int (T::*handler)(zEvent*)) {
    return editor->AddTypedField(new CVHButtonField(controlId, editor, handler));
}

// A plain double's field with its width, decimals, label, unit and unit type.
CVHNumericEditField* AddNumericField(CVHEditorBase* editor, int controlId, double* value,
                                     const TNumericDesc<double>& desc, int labelId = 0, int unitId = 0);
// A typed value's field with its label and unit.
CVHNumericEditField* AddNumericField(CVHEditorBase* editor, int controlId, TFormattedNumeric<double>* value,
                                     int labelId = 0, int unitId = 0);

// Radio groups whose button k stands for value k; a stored value beyond the last button becomes 0.
CVHRadioField* AddCorrectionRadioGroup(CVHEditorBase* editor, std::uint16_t* correction, int firstId, int lastId);
CVHRadioField* AddVaporRelationRadioGroup(CVHEditorBase* editor, std::uint16_t* relation, int firstId, int lastId);
