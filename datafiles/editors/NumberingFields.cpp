/*
 * Builds the edit fields of a sample numbering over its control, hands each to the editor's
 * container and returns it as its concrete type.
 */
#include "datafiles/editors/NumberingFields.h"

#include "datafiles/NewSampleIDControl.h"
#include "datafiles/editors/CFileNameTemplateEditField.h"
#include "datafiles/editors/CSampleSeqEditField.h"
#include "editor/fields/CVHFieldContainerBase.h"

CSampleSeqEditField* AddSequenceField(NewSampleIDControl& control, CVHFieldContainerBase& editor, int controlId) {
    control.nextId = control.FormatNextId();
    // The cast answers null if AddField returns no field, or one of another type.
    return dynamic_cast<CSampleSeqEditField*>(editor.AddField(new CSampleSeqEditField(controlId, &control)));
}

CFileNameTemplateEditField* AddFileNameTemplateField(NewSampleIDControl& control, CVHFieldContainerBase& editor,
                                                     int controlId) {
    return dynamic_cast<CFileNameTemplateEditField*>(
        editor.AddField(new CFileNameTemplateEditField(controlId, &control)));
}
