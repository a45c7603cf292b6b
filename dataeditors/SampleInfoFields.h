#pragma once
// Field makers over the sample information for the forms that edit it.

#include "foundation/CStr.h"

#include <cstdint>

class CMethodCombo;
class CSampleInformationBase;
class CSubEditor;
class CVHEditor;
class CVHFieldContainerBase;

// The labels of user fields 1 (control 1000) and 2 (control 1031, when present): an edit
// control gets a text field bound to the label (at most 21 characters), a static control a
// static field showing it, any other control nothing. The fields go into `subEditor`.
void AddUserLabelFields(CSampleInformationBase& info, CVHFieldContainerBase& dialog, CSubEditor& subEditor);

// The method combo on `controlId` over the methods of `typeId` written by `applicationName`,
// bound to the information's source description (the chosen method's description); added to `editor` and disabled while the file's state word meets 39.
CMethodCombo* CreateMethodCombo(CSampleInformationBase& info, CVHEditor& editor, int controlId, std::uint16_t typeId,
                                const CStr& applicationName);
