/*
 * Turns control numbers and document values into fields added to the adsorptive editor. The makers
 * share one path: refuse a null editor, construct the field, pass it to AddTypedField and return
 * what that answers. A null result means there is no field, so callers test it before subscribing
 * or locking. The fields are bound to the caller's values, which must therefore outlive them.
 */
#include "adsorptive/editors/AdsorptiveFieldBuilders.h"

#include "editor/lists/CGasMnemonicComboBox.h"

CFileSelectComboField* MakeMixtureComponentCombo(CVHEditorBase* editor, int controlId, CStr& member,
                                                 const CStr& typeFilter) {
    if (!editor) return nullptr;
    auto* combo = editor->AddTypedField(
        new CFileSelectComboField(controlId, AdsorptiveDirectoryRecord(), member, u"*.ADP", true, typeFilter));
    if (!combo) return nullptr;
    // A component is chosen, never browsed for nor taken by default while the text is empty.
    combo->ShowBrowseEntry(false);
    combo->ClearSelectFirst();
    // A mixture cannot be a component, nor can a gas dosed as vapour.
    combo->AddAttributeFilter(kAdsorptiveMixtureAttribute, u"0", true);
    // The last argument sets the sense of the filter: true above keeps entries that have the
    // value, false here drops them.
    combo->AddAttributeFilter(kAdsorptiveDosingModeAttribute, u"3", false);
    return combo;
}

CVHNumericEditField* AddNumericField(CVHEditorBase* editor, int controlId, double* value,
                                     const TNumericDesc<double>& desc, int labelId, int unitId) {
    if (!editor) return nullptr;
    return editor->AddTypedField(new CVHNumericEditField(controlId, value, desc, labelId, unitId));
}

CVHNumericEditField* AddNumericField(CVHEditorBase* editor, int controlId, TFormattedNumeric<double>* value,
                                     int labelId, int unitId) {
    if (!editor) return nullptr;
    // AddTypedField takes a plain pointer, so release gives up the ownership that the maker's
    // result held.
    return editor->AddTypedField(CreateNumericEditField(controlId, value, labelId, unitId).release());
}

CVHRadioField* AddCorrectionRadioGroup(CVHEditorBase* editor, std::uint16_t* correction, int firstId, int lastId) {
    // A missing value is refused as well, since the group would have nothing to read its choice
    // from or store it in.
    if (!editor || !correction) return nullptr;
    return editor->AddTypedField(new CVHRadioField(firstId, lastId, correction));
}

CVHRadioField* AddVaporRelationRadioGroup(CVHEditorBase* editor, std::uint16_t* relation, int firstId, int lastId) {
    if (!editor || !relation) return nullptr;
    return editor->AddTypedField(new CVHRadioField(firstId, lastId, relation));
}
