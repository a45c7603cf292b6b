/*
 * Makes the fields that edit a sample numbering and links them through check boxes. The two
 * single-field makers bind a field to the control and hand it to the container, and
 * AddSampleIdFields combines them with the folder and the boxes. The folder field comes from one
 * factory shared by the whole program, so SetFolderFieldFactory affects only the fields made after
 * it.
 */
#include "dataeditors/NumberingFields.h"

#include "dataeditors/CFileNameTemplateEditField.h"
#include "dataeditors/CSampleSeqEditField.h"
#include "datafiles/NewSampleIDControl.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CharFilter.h"

namespace {

constexpr int kSequenceId = 1164;
constexpr int kFileNameId = 1165;
constexpr int kOwnFolderCheck = 2400;
constexpr int kFolderId = 2401;
constexpr int kOwnNumberingCheck = 2403;
constexpr int kFolderLength = 260;

FolderFieldFactory& FolderFactory() {
    static FolderFieldFactory factory;
    return factory;
}

} // namespace

CSampleSeqEditField* AddSequenceField(NewSampleIDControl& control, CVHFieldContainerBase& editor, int controlId) {
    // The new field is bound to nextId, so the text is brought in line with the counter before the
    // field exists.
    control.nextId = control.FormatNextId();
    return dynamic_cast<CSampleSeqEditField*>(editor.AddField(new CSampleSeqEditField(controlId, &control)));
}

CFileNameTemplateEditField* AddFileNameTemplateField(NewSampleIDControl& control, CVHFieldContainerBase& editor,
                                                     int controlId) {
    return dynamic_cast<CFileNameTemplateEditField*>(
        editor.AddField(new CFileNameTemplateEditField(controlId, &control)));
}

void SetFolderFieldFactory(FolderFieldFactory factory) { FolderFactory() = std::move(factory); }

CSampleSeqEditField* AddSampleIdFields(NewSampleIDControl& control, CVHEditorBase& editor) {
    CSampleSeqEditField* sequence = AddSequenceField(control, editor, kSequenceId);
    if (sequence) editor.SetFocusedField(sequence);
    CVHCheckField* ownFolder = editor.AddCheckField(&control.useOwnFolder, kOwnFolderCheck);
    // An empty std::function tests false, so without an installed factory the folder is a text
    // field that accepts an empty path.
    CVHField* folder =
        FolderFactory()
            ? editor.AddField(FolderFactory()(kFolderId, &control.folder))
            : editor.AddTextEditField(&control.folder, kFolderLength, CVHEditField::kEmptyAllowed | CC_Path, kFolderId);
    CVHCheckField* ownNumbering = editor.AddCheckField(&control.useOwnNumbering, kOwnNumberingCheck);
    if (ownFolder) {
        if (folder) ownFolder->EnableWhenChecked(folder, false);
        // Own numbering counts only together with an own folder.
        if (ownNumbering) ownFolder->EnableWhenChecked(ownNumbering, false);
    }
    // The links form a chain: box 2400 governs box 2403, which governs the next ID. A link is made
    // only when both of its ends exist.
    if (ownNumbering && sequence) ownNumbering->EnableWhenChecked(sequence, true);
    AddFileNameTemplateField(control, editor, kFileNameId);
    return sequence;
}
