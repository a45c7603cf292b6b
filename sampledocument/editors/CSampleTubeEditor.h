#pragma once
// The full editor of a sample tube: the page of a tube document ("*.STB") and the extra pane a
// sample's information page opens for the sample's tube. Its form follows the tube type.

#include "editor/containers/CVHEditor.h"
#include "foundation/CStr.h"

class CFileSelectComboField;
class CSampleTube;
class CSampleTubeDataEditor;
struct zEvent;

class CSampleTubeEditor : public CVHEditor {
public:
    CSampleTubeEditor(int templateId, CSampleTube* tube, CContainer* container);

    // The tube file field's choice: the tube reads its record from that file.
    int OnFileChosen(zEvent* event);

    CSampleTube* GetTube() const { return m_pTube; }
    CSampleTubeDataEditor* GetDataEditor() const { return m_pDataEditor; }
    CFileSelectComboField* GetFileField() const { return m_pFileField; }

private:
    CSampleTube* m_pTube;
    CSampleTubeDataEditor* m_pDataEditor = nullptr;
    CFileSelectComboField* m_pFileField = nullptr;
    // The field's line: the tube name, which a choice must not overwrite before the file is read.
    CStr m_fileText;
};

// The tube editor in `container` with the form of the tube's type; null when the form cannot
// be made.
CSampleTubeEditor* MakeSampleTubeEditor(CSampleTube& tube, CContainer* container);
