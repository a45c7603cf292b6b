/*
 * Shorthand for making button and static fields: the stand-alone button belongs to the caller,
 * while the two Add functions pass straight on to the editor.
 */
#include "app/fileselector/FieldFactories.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"

std::unique_ptr<CVHButtonField> MakeButtonField(int controlId) { return std::make_unique<CVHButtonField>(controlId); }

CVHButtonField* AddButtonFieldForId(CVHEditorBase& editor, int controlId) { return editor.AddButtonField(controlId); }

CVHStaticField* AddStaticField(CVHEditorBase& editor, int controlId) { return editor.AddStaticField(controlId); }
