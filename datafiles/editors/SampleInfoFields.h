#pragma once
// Field makers over the sample information for the forms that edit it.

class CSampleInformationBase;
class CSubEditor;
class CVHFieldContainerBase;

// The labels of user fields 1 (control 1000) and 2 (control 1031, when present): an edit
// control gets a text field bound to the label (at most 21 characters), a static control a
// static field showing it, any other control nothing. The fields go into `subEditor`.
void AddUserLabelFields(CSampleInformationBase& info, CVHFieldContainerBase& dialog, CSubEditor& subEditor);
