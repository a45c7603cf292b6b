#pragma once
// The editor page of one sample's information: the user fields with their labels, the mass
// fields and the notes. Sample editors derive from it and add the collected-data type, which
// may only change with the consent of the user and of the file's other holders.

#include "editor/containers/CVHEditor.h"

#include <cstdint>

class CMethodCombo;
class CSampleInformationBase;
struct zEvent;

class SmpInfoEditorBase : public CVHEditor {
public:
    SmpInfoEditorBase(int templateId, CSampleInformationBase* info, CContainer* container);

    // Bound by derived editors to their collected-data type field: a refused change puts the
    // previous type back in the data and on the form.
    virtual int OnCollectedDataTypeChanged(zEvent* event);
    // Asks the user unless the file is held with status 8, then tells the other holders.
    virtual bool RequestCollectedDataTypeChange(std::int16_t newType);
    // The method combo's selection: takes over the chosen file's settings.
    virtual int OnMethodSelected(zEvent* event);
    // Takes over the settings of `method` when the information belongs to a sample: labels,
    // fields and container refreshed, the page modified. A failure reports the file's error
    // with its path and changes nothing on the form.
    void ApplyMethodFile(const CFileSpec& method);
    bool HasErrors() const override;

    // Label texts on 1000, 1031, 1056 (and 1224 with field 4); hidden user fields hide their
    // label and value controls.
    void ApplyUserFieldLabels();

    CSampleInformationBase* GetInformation() const { return m_pInfo; }
    CMethodCombo* GetMethodCombo() const { return m_pMethodCombo; }

private:
    CSampleInformationBase* m_pInfo;
    std::int16_t m_acceptedType;
    CMethodCombo* m_pMethodCombo = nullptr;
};
