#pragma once
// The fields that edit a sample numbering, made for the editors that hold one. Each is added
// to `editor`, which owns it; the answer is the field registered under the id.

#include "foundation/CStr.h"

#include <functional>

class CFileNameTemplateEditField;
class CSampleSeqEditField;
class CVHEditorBase;
class CVHField;
class CVHFieldContainerBase;
class NewSampleIDControl;

// The next-ID field; the control's next-ID text is set to the ID its counter gives first.
CSampleSeqEditField* AddSequenceField(NewSampleIDControl& control, CVHFieldContainerBase& editor, int controlId);
CFileNameTemplateEditField* AddFileNameTemplateField(NewSampleIDControl& control, CVHFieldContainerBase& editor,
                                                     int controlId);

// Makes the field of a numbering's own folder on `controlId`, bound to `folder`. The program
// installs the folder chooser of its file selector at start-up; without one the folder is a
// plain path field.
using FolderFieldFactory = std::function<CVHField*(int controlId, CStr* folder)>;
void SetFolderFieldFactory(FolderFieldFactory factory);

// The numbering block of a template that has it: the next ID on 1164 (the editor's focused
// field), check box 2400 (own folder) enabling the folder on 2401 and check box 2403 (own
// numbering), which enables the next ID; the file-name template on 1165. Answers the next-ID
// field.
CSampleSeqEditField* AddSampleIdFields(NewSampleIDControl& control, CVHEditorBase& editor);
