#pragma once
// A method's default sample information: the new-sample numbering, the mass, the sample tube's
// picker and editor, taking sections from another file, a sample-log note and the user
// parameters. The defaults always describe measured data.

#include "dataeditors/SampleIDEditor.h"
#include "sampledocument/editors/SmpInfoEditorParts.h"

class CGasAdsSample;
class CGasAdsSmpInfo;
class CParameterSubEditor;
class CVHRadioField;
struct zEvent;

class CGasAdsDefSmpInfoEditor : public SampleIDEditor {
public:
    static constexpr std::uint32_t kLoadButtonMask = 103;

    CGasAdsDefSmpInfoEditor(int templateId, NewSampleIDControl* numbering, CGasAdsSmpInfo* info, CContainer* container,
                            CGasAdsSample* method);

    int OnAddLogEntry(zEvent* event);
    int OnLoadFromSampleFile(zEvent* event);

    CSmpInfoTubeHost& GetTubeHost() { return m_tube; }
    CVHRadioField* GetDataTypeField() const { return m_pDataType; }
    CParameterSubEditor* GetParameters() const { return m_pParameters; }

private:
    CGasAdsSmpInfo* m_pGasAdsInfo;
    CGasAdsSample* m_pMethod;
    CSmpInfoTubeHost m_tube;
    CVHRadioField* m_pDataType = nullptr;
    CParameterSubEditor* m_pParameters = nullptr;
};
