#pragma once
// The small field factories the selector and its callers use: a button field for a control id,
// alone or added to an editor, and a static field added to an editor. (A combo bound to a
// 32-bit value is MakeComboBoxTypedFieldInt, a list-control field MakeListCtrlField.)

#include <memory>

class CVHButtonField;
class CVHEditorBase;
class CVHStaticField;

std::unique_ptr<CVHButtonField> MakeButtonField(int controlId);
// Owned by the editor; the editor's field when it has one of that id already.
CVHButtonField* AddButtonFieldForId(CVHEditorBase& editor, int controlId);
CVHStaticField* AddStaticField(CVHEditorBase& editor, int controlId);
