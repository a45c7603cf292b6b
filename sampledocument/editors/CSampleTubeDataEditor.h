#pragma once
// The fields of one tube record. Which fields depends on the tube type and the owner's
// features, decided once when the sub-editor is built: type 0 shows the tube volume, stem and
// (in service mode, for tubes with system data) the system volumes; the other types the entered
// free spaces, non-ideality and seal, and a button that takes the free spaces from a sample.

#include "editor/fields/CSubEditor.h"

class CFileSpec;
class CSampleTubeData;
class CVHEditorBase;
class CVHRadioField;
struct zEvent;

class CSampleTubeDataEditor : public CSubEditor {
public:
    enum ELayout { kLayoutA, kLayoutB, kLayoutC, kLayoutD };

    CSampleTubeDataEditor(CSampleTubeData* data, CVHFieldContainerBase* parent);

    // The layout for the record's type and its owner's features.
    static ELayout ChooseLayout(const CSampleTubeData& data);
    ELayout GetLayout() const { return m_layout; }
    CVHRadioField* GetSealField() const { return m_pSeal; }

    // Button 116: the warm and cold free space and the non-ideality factor of a sample file's
    // collected data. The sample is opened read-only and never saved.
    int OnTakeFromSample(zEvent* event);
    // The same with the sample file chosen; true when the record took the values.
    bool TakeFromSampleFile(const CFileSpec& file);

private:
    void CreateVolumeFields();
    void CreateEnteredFields(bool nonIdeality);
    CVHEditorBase* Host() const;

    CSampleTubeData* m_pData;
    ELayout m_layout;
    CVHRadioField* m_pSeal = nullptr;
};
