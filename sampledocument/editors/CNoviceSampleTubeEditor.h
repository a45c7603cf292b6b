#pragma once
// The tube file picker inside another editor: a combo of sample-tube files ("*.STB") whose
// choice is read into the tube's own record. The tube is not linked to the file; the combo
// shows the name of the tube it read.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"
#include "sample/CSampleTube.h"

#include <memory>

class CAnalysisSamplesData;
class CFileSelectComboField;
class CFileSpec;
class CGasAdsSample;
struct zEvent;

class CNoviceSampleTubeEditor : public CSubEditor {
public:
    // The field at `controlId` of `host`, which owns this sub-editor. With a lookup, a choice
    // goes to the tube of the lookup's sample when there is one.
    CNoviceSampleTubeEditor(CVHFieldContainerBase* host, CSampleTube* tube, int controlId,
                            SSampleTubeOwnerLookup lookup = {});

    void SetFileText(const CStr& text);
    int OnFileChosen(zEvent* event);

    CFileSelectComboField* GetFileField() const { return m_pFileField; }
    CSampleTube* GetTube() const { return m_pTube; }

private:
    CSampleTube* m_pTube;
    CStr m_fileText;
    SSampleTubeOwnerLookup m_lookup;
    CFileSelectComboField* m_pFileField = nullptr;
};

// The gas-adsorption sample at `index` of an analysis's sample list; empty past the end, for
// an emptied entry and for a sample of another kind.
std::weak_ptr<CGasAdsSample> GetGasAdsSampleAt(const CAnalysisSamplesData& samples, unsigned index);

// The combo of sample-tube files of their folder, its own line `boundText` (which must outlive
// it) first.
CFileSelectComboField* NewSampleTubeFileCombo(int controlId, CStr& boundText);

// Reads the tube's record from another tube file. A failed read keeps the record the tube had
// and reports the error with the file's path. True when read.
bool LoadSampleTubeFromFile(CSampleTube& tube, const CFileSpec& file);
