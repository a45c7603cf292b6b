#pragma once
// The fields that edit a sample numbering, made for the editors that hold one. Each is added
// to `editor`, which owns it; the answer is the field registered under the id.

class CFileNameTemplateEditField;
class CSampleSeqEditField;
class CVHFieldContainerBase;
class NewSampleIDControl;

// The next-ID field; the control's next-ID text is set to the ID its counter gives first.
CSampleSeqEditField* AddSequenceField(NewSampleIDControl& control, CVHFieldContainerBase& editor, int controlId);
CFileNameTemplateEditField* AddFileNameTemplateField(NewSampleIDControl& control, CVHFieldContainerBase& editor,
                                                     int controlId);
