#pragma once
// The model and smoothing choices as sub-editors of a report editor: the model lists filtered
// by kind, dual-model tag, temperature and gas; the fifteen smoothing values and the user's.
// Owners learn of changes through CModelSpecChangeNotify.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

class CDFTModelList;
class CDFTModelSpec;
class CDFTRegularization;
class CVHCheckField;
class CVHComboBoxField;
class CVHNumericEditField;
struct zEvent;

class CModelSpecChangeNotify {
public:
    virtual ~CModelSpecChangeNotify() = default;
    // The model or the logarithmic-smoothing check changed.
    virtual void OnModelSpecChanged() {}
    virtual bool HandleModelSpecEvent(zEvent* event);
    virtual void OnUserSmoothingChanged() {}
    virtual bool HandleUserSmoothingEvent(zEvent* event);
    virtual void OnSmoothingChoiceChanged() {}
    virtual bool HandleSmoothingChoiceEvent(zEvent* event);
};

class CDFTModelSpecEdit : public CSubEditor {
public:
    // Ids: type list, geometry list, the control shown with the geometry list, model list.
    CDFTModelSpecEdit(CDFTModelList& models, CDFTModelSpec& spec, CVHFieldContainerBase* parent, int typeId,
                      int geometryId, int geometryLabelId, int modelId, CModelSpecChangeNotify* observer,
                      bool withTypeList, bool dualModelOnly);
    ~CDFTModelSpecEdit() override;

    // The count of list entries when one was listed; 0 when only text 3352 stands.
    int FillModelList();
    // The last list entry that is the edited model, or -1.
    int FindCurrentModel() const;
    // Status 8 (no data yet) keeps the temperature filter.
    void SetAdsorptive(std::uint16_t status, double temperature, const CStr& gas);
    void EnableFields(bool enable);
    void ShowGeometry(bool show);

    int OnKindChanged(zEvent* event);
    int OnModelChanged(zEvent* event);

    CVHComboBoxField* GetTypeField() const { return m_typeField; }
    CVHComboBoxField* GetGeometryField() const { return m_geometryField; }
    CVHComboBoxField* GetModelField() const { return m_modelField; }
    double GetTemperatureFilter() const { return m_temperatureFilter; }
    const CStr& GetGasFilter() const { return m_gasFilter; }

private:
    CDFTModelList& m_models;
    CDFTModelSpec& m_spec;
    int m_typeId;
    int m_geometryId;
    int m_geometryLabelId;
    int m_modelId;
    bool m_dualModelOnly;
    CVHComboBoxField* m_typeField = nullptr;
    CVHComboBoxField* m_geometryField = nullptr;
    CVHComboBoxField* m_modelField = nullptr;
    CModelSpecChangeNotify* m_observer;
    double m_temperatureFilter = -1.0;
    CStr m_gasFilter;
};

class CDFTRegularizationEdit : public CSubEditor {
public:
    static constexpr int kListId = 10010;
    static constexpr int kUserValueId = 10011;
    static constexpr int kLogCheckId = 10012;

    CDFTRegularizationEdit(CDFTRegularization& regularization, CVHFieldContainerBase* parent,
                           CModelSpecChangeNotify* observer, bool showCheckBox);
    ~CDFTRegularizationEdit() override;

    void Update() override { FillList(); }
    void FillList();
    // Ignored when n is not an entry of the list.
    void Select(int n);

    int OnSelectionChanged(zEvent* event);
    int OnUserValueChanged(zEvent* event);

    CVHComboBoxField* GetListField() const { return m_listField; }
    CVHNumericEditField* GetUserValueField() const { return m_userValueField; }
    CVHCheckField* GetCheckField() const { return m_checkField; }

private:
    void MarkOwnerModified();

    CDFTRegularization& m_regularization;
    CVHComboBoxField* m_listField = nullptr;
    CVHNumericEditField* m_userValueField = nullptr;
    CVHCheckField* m_checkField = nullptr;
    CModelSpecChangeNotify* m_observer;
    bool m_hasNotified = false;
    double m_notifiedValue = 0.0;
};
