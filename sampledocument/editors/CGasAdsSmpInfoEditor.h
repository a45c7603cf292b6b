#pragma once
// A sample's information page: the generic page with the kind of collected data, the sample
// tube's picker and editor, taking sections from another sample file, a sample-log note, and the
// user parameters.

#include "dataeditors/SmpInfoEditorBase.h"
#include "sampledocument/editors/SmpInfoEditorParts.h"

class CGasAdsSample;
class CGasAdsSmpInfo;
class CParameterSubEditor;
class CVHRadioField;

class CGasAdsSmpInfoEditor : public SmpInfoEditorBase {
public:
    static constexpr std::uint32_t kDataTypeMask = 3;
    static constexpr std::uint32_t kLoadButtonMask = 39;

    CGasAdsSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, CContainer* container, CGasAdsSample* sample);

    int OnCollectedDataTypeChanged(zEvent* event) override;
    int OnAddLogEntry(zEvent* event);
    int OnLoadFromSampleFile(zEvent* event);

    CGasAdsSmpInfo* GetSampleInformation() const { return m_pInfo; }
    CSmpInfoTubeHost& GetTubeHost() { return m_tube; }
    CVHRadioField* GetDataTypeField() const { return m_pDataType; }
    CParameterSubEditor* GetParameters() const { return m_pParameters; }

private:
    CGasAdsSmpInfo* m_pInfo;
    CGasAdsSample* m_pSample;
    CSmpInfoTubeHost m_tube;
    CVHRadioField* m_pDataType = nullptr;
    CParameterSubEditor* m_pParameters = nullptr;
};
