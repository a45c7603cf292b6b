/*
 * Builds a method's page of sample defaults in the constructor and binds its fields straight to
 * the information object and the tube. Fields are added first, then attached, and their enabled
 * state is settled and remembered last. The two button handlers pass the page and its information
 * to helpers shared with the sample's own page.
 */
#include "sampledocument/editors/CGasAdsDefSmpInfoEditor.h"

#include "dataeditors/CMassFieldsSubEditor.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/COptionKeyNotify.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CParameterSubEditor.h"

namespace {
constexpr std::int32_t kDefaultsFeatureTubePicker = 1035;
constexpr int kDefaultsOptionFixedDataType = 7;
} // namespace

// `info` must not be null, as it is used unchecked. `method` may be null; the tube then comes from
// `info`.
CGasAdsDefSmpInfoEditor::CGasAdsDefSmpInfoEditor(int templateId, NewSampleIDControl* numbering, CGasAdsSmpInfo* info,
                                                 CContainer* container, CGasAdsSample* method)
    : SampleIDEditor(templateId, numbering, info, container), m_pGasAdsInfo(info), m_pMethod(method), m_tube(*this) {
    AddSubEditor(new CMassFieldsSubEditor(this, &info->massInfo));
    m_tube.Create(method ? method->GetSampleTube() : info->GetSampleTube(),
                  info->GetFeatureSet().IsEnabled(kDefaultsFeatureTubePicker));
    // Set before the radio field is bound to it, so the page starts out showing measured data
    // whatever was stored.
    info->collectedDataType = Measured;
    m_pDataType = AddTypedField(
        new CVHRadioField(res::IDC_SMP_DATA_MEASURED, res::IDC_SMP_DATA_ENTERED, &info->collectedDataType));
    // This depends on the option; after attaching, the field is disabled whatever the option says.
    if (m_pDataType && GetOptionFlag(kDefaultsOptionFixedDataType)) m_pDataType->Enable(false);
    AddField(new CVHButtonField(res::IDC_SMP_ADD_LOG_ENTRY, this, &CGasAdsDefSmpInfoEditor::OnAddLogEntry));
    if (CVHField* load = AddField(
            new CVHButtonField(res::IDC_SMP_LOAD_FROM_SAMPLE, this, &CGasAdsDefSmpInfoEditor::OnLoadFromSampleFile)))
        AddFileStateLockedField(load, kLoadButtonMask);
    m_pParameters = CreateUserParameterFields(info->GetUserParameters(), *this);
    AttachFields();
    // A method's defaults always describe measured data.
    if (m_pDataType) m_pDataType->Enable(false);
    // Last, so that the state remembered is the one after attaching.
    m_tube.RememberFieldState();
}

int CGasAdsDefSmpInfoEditor::OnAddLogEntry(zEvent*) {
    AddSampleLogNote(*this, *m_pGasAdsInfo);
    return 1;
}

int CGasAdsDefSmpInfoEditor::OnLoadFromSampleFile(zEvent*) {
    // The method may be null here and is passed as it is.
    LoadSectionsFromSampleFile(*this, m_pMethod, *m_pGasAdsInfo);
    return 1;
}
