/*
 * Adds to the generic information page the tube, the kind of collected data, the user parameters
 * and two buttons. The constructor creates and attaches the fields, lets the file state lock them,
 * then applies the fixed-data-type option again and remembers the tube's field state. The stored
 * kind of data is kept as it is and shown by the radio field.
 */
#include "sampledocument/editors/CGasAdsSmpInfoEditor.h"

#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CEventServer.h"
#include "foundation/COptionKeyNotify.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CParameterSubEditor.h"

namespace {
constexpr std::int32_t kFeatureTubePicker = 1035;
constexpr int kOptionFixedDataType = 7;
} // namespace

// `info` must not be null. `sample` may be; the tube is then taken from `info`, and loading
// sections gets a null sample.
CGasAdsSmpInfoEditor::CGasAdsSmpInfoEditor(int templateId, CGasAdsSmpInfo* info, CContainer* container,
                                           CGasAdsSample* sample)
    : SmpInfoEditorBase(templateId, info, container), m_pInfo(info), m_pSample(sample), m_tube(*this) {
    m_tube.Create(sample ? sample->GetSampleTube() : info->GetSampleTube(),
                  info->GetFeatureSet().IsEnabled(kFeatureTubePicker));
    m_pDataType = AddTypedField(
        new CVHRadioField(res::IDC_SMP_DATA_MEASURED, res::IDC_SMP_DATA_ENTERED, &m_pInfo->collectedDataType));
    if (m_pDataType) {
        AddFileStateLockedField(m_pDataType, kDataTypeMask);
        // The click is subscribed even if the option disables the field just below.
        m_pDataType->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                  &CGasAdsSmpInfoEditor::OnCollectedDataTypeChanged);
        if (GetOptionFlag(kOptionFixedDataType)) m_pDataType->Enable(false);
    }
    AddField(new CVHButtonField(res::IDC_SMP_ADD_LOG_ENTRY, this, &CGasAdsSmpInfoEditor::OnAddLogEntry));
    if (CVHField* load = AddField(
            new CVHButtonField(res::IDC_SMP_LOAD_FROM_SAMPLE, this, &CGasAdsSmpInfoEditor::OnLoadFromSampleFile)))
        AddFileStateLockedField(load, kLoadButtonMask);
    m_pParameters = CreateUserParameterFields(m_pInfo->GetUserParameters(), *this);
    AttachFields();
    // Must follow AttachFields and come before the second disabling, which has the last word on
    // the data type.
    QueryFileStateAndLock(false);
    // The lock may have enabled it again.
    if (m_pDataType && GetOptionFlag(kOptionFixedDataType)) m_pDataType->Enable(false);
    // Comes after locking, so the remembered state includes what the lock did.
    m_tube.RememberFieldState();
}

int CGasAdsSmpInfoEditor::OnCollectedDataTypeChanged(zEvent* event) {
    // The base does the work; the override replaces its answer with 0.
    SmpInfoEditorBase::OnCollectedDataTypeChanged(event);
    return 0;
}

int CGasAdsSmpInfoEditor::OnAddLogEntry(zEvent*) {
    AddSampleLogNote(*this, *m_pInfo);
    return 1;
}

int CGasAdsSmpInfoEditor::OnLoadFromSampleFile(zEvent*) {
    LoadSectionsFromSampleFile(*this, m_pSample, *m_pInfo);
    return 1;
}
