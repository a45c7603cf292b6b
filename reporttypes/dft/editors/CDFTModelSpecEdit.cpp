/*
 * Edits a DFT model specification and a smoothing setting in place, through combo boxes, a numeric
 * field and a check box placed in a report editor. A field event reaches a handler here, which
 * writes the referenced object and then tells the observer, if there is one. Type and geometry
 * narrow the model list, so a change of either refills that list before the chosen model is
 * copied. Both sub-editors keep plain references, so the specification and the smoothing setting
 * must outlive them.
 */
#include "reporttypes/dft/editors/CDFTModelSpecEdit.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "resources/ids/DFTReport.h"

namespace {

// Every user of list fields shares the registered message from start-up on.
[[maybe_unused]] const ui::Msg kMoveListBoxEntry = WM_MOVELISTBOXENTRY;

constexpr const char16_t* kUserSuffix = u" (user)";

} // namespace

// The default runs the hook and returns false; CDFTBaseReportEditor overrides it to clear the
// calculations first and returns true. The event can be null, as when OnKindChanged leads here, so
// an override must test it before use.
bool CModelSpecChangeNotify::HandleModelSpecEvent(zEvent*) {
    OnModelSpecChanged();
    return false;
}

// CDFTBaseReportEditor overrides this one too, dropping a stored calculation before the hook runs.
bool CModelSpecChangeNotify::HandleUserSmoothingEvent(zEvent*) {
    OnUserSmoothingChanged();
    return false;
}

// This default drops no stored calculation. The interactive editors answer the hook by refreshing
// their results instead of starting again.
bool CModelSpecChangeNotify::HandleSmoothingChoiceEvent(zEvent*) {
    OnSmoothingChoiceChanged();
    return false;
}

// Without withTypeList, m_typeField stays null and OnKindChanged leaves the specification's type
// as it was.
CDFTModelSpecEdit::CDFTModelSpecEdit(CDFTModelList& models, CDFTModelSpec& spec, CVHFieldContainerBase* parent,
                                     int typeId, int geometryId, int geometryLabelId, int modelId,
                                     CModelSpecChangeNotify* observer, bool withTypeList, bool dualModelOnly)
    : CSubEditor(parent), m_models(models), m_spec(spec), m_typeId(typeId), m_geometryId(geometryId),
      m_geometryLabelId(geometryLabelId), m_modelId(modelId), m_dualModelOnly(dualModelOnly), m_observer(observer) {
    // An empty model list is only logged: the fields are still built and the model list then shows
    // its placeholder entry.
    if (m_models.empty()) LogMessageId(res::IDS_DFT_NO_MODELS, ELogKind::Error);
    if (withTypeList) {
        m_typeField = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(m_typeId)));
        if (m_typeField) {
            // OnKindChanged casts the selected position to EDFTType, so the order of these items
            // must follow the values of the enum.
            m_typeField->AddItem(CStr(res::IDS_DFT_TYPE_DFT_CHOICE), 0, m_spec.m_type == eDFTTypeDFT);
            m_typeField->AddItem(CStr(res::IDS_DFT_TYPE_OTHER_CHOICE), 1, m_spec.m_type == eDFTTypeOther);
            m_typeField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                         &CDFTModelSpecEdit::OnKindChanged);
        }
    }
    m_geometryField = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(m_geometryId)));
    if (m_geometryField) {
        // The same rule holds here: the position is cast to EDFTGeometry.
        m_geometryField->AddItem(CStr(res::IDS_DFT_GEOMETRY_SLIT_CHOICE), 0, m_spec.m_geometry == eDFTSlit);
        m_geometryField->AddItem(CStr(res::IDS_DFT_GEOMETRY_CYLINDER_CHOICE), 1, m_spec.m_geometry == eDFTCylinder);
        m_geometryField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                         &CDFTModelSpecEdit::OnKindChanged);
    }
    m_modelField = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(m_modelId)));
    if (m_modelField) {
        // The first fill comes before the subscription, so no selection event from it can reach
        // OnModelChanged. Both filters are still off here, with the temperature at -1 and the gas
        // empty, until SetAdsorptive is called.
        FillModelList();
        m_modelField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                      &CDFTModelSpecEdit::OnModelChanged);
    }
}

CDFTModelSpecEdit::~CDFTModelSpecEdit() = default;

// The result is an index into m_models, not a position in the visible list. The loop runs on after
// a match, so with matches at 1 and 4 it returns 4.
int CDFTModelSpecEdit::FindCurrentModel() const {
    int found = -1;
    for (std::size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i] && m_models[i]->IsSameModel(m_spec)) found = static_cast<int>(i);
    return found;
}

// The current model is looked up among all models, before filtering, so one that fails a filter
// leaves no entry preselected. The result counts the models, not the visible items: with 40 models
// of which 3 pass, it is 40.
int CDFTModelSpecEdit::FillModelList() {
    if (!m_modelField) return 0;
    m_modelField->ResetContent();
    const int current = FindCurrentModel();
    int added = 0;
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        const CDFTModelSpec* entry = m_models[i].get();
        if (!entry) continue;
        if (m_dualModelOnly && entry->m_listTag != 2) continue;
        if (!entry->IsSameKind(m_spec)) continue;
        // A temperature of zero or below switches this filter off, as an empty gas name does for
        // the next one.
        if (m_temperatureFilter > 0.0 && !entry->IsNearTemperature(m_temperatureFilter)) continue;
        if (!m_gasFilter.IsEmpty() && !entry->IsForGas(m_gasFilter)) continue;
        // The item data is the index in m_models, because skipped models make positions and
        // indexes differ: if models 0, 2 and 5 pass, positions 0, 1 and 2 carry 0, 2 and 5.
        m_modelField->AddItem(entry->m_identifier, static_cast<std::int32_t>(i), static_cast<int>(i) == current);
        ++added;
    }
    if (added == 0) {
        // The data -1 marks an entry that stands for no index in m_models.
        m_modelField->AddItem(CStr(res::IDS_DFT_NO_MODELS_ENTRY), -1, true);
        return 0;
    }
    return static_cast<int>(m_models.size());
}

// The gas is replaced whatever the status. Only the visible list changes: the specification keeps
// its model even when that model no longer passes.
void CDFTModelSpecEdit::SetAdsorptive(std::uint16_t status, double temperature, const CStr& gas) {
    if (status != 8) m_temperatureFilter = temperature;
    m_gasFilter = gas;
    FillModelList();
}

void CDFTModelSpecEdit::EnableFields(bool enable) {
    if (m_geometryField) m_geometryField->Enable(enable);
    if (m_modelField) m_modelField->Enable(enable);
}

// The label is a control of the owning editor and not a field added here, so it is reached through
// the owner; without one, only the list changes.
void CDFTModelSpecEdit::ShowGeometry(bool show) {
    if (m_geometryField) m_geometryField->Show(show);
    if (CVHEditorBase* owner = GetOwningEditor()) owner->ShowControl(m_geometryLabelId, show);
}

// Serves both the type and the geometry list by reading both positions again; a missing list or an
// empty selection leaves its part of the specification alone.
int CDFTModelSpecEdit::OnKindChanged(zEvent*) {
    if (m_typeField && m_typeField->GetCurSel() >= 0)
        m_spec.m_type = static_cast<EDFTType>(m_typeField->GetCurSel());
    if (m_geometryField && m_geometryField->GetCurSel() >= 0)
        m_spec.m_geometry = static_cast<EDFTGeometry>(m_geometryField->GetCurSel());
    // The refill must follow both writes, since IsSameKind compares each model with the
    // specification just changed.
    FillModelList();
    // Runs by hand because the refilled list may select something else. It also notifies the
    // observer, so a change of kind counts as a change of model.
    OnModelChanged(nullptr);
    if (m_modelField) m_modelField->LoadControl();
    if (CVHEditorBase* owner = GetOwningEditor()) owner->SetModified(true);
    return 1;
}

// Without a selection only the identifier is emptied; gas, label, description and bath temperature
// keep their old values. The observer is told in either case.
int CDFTModelSpecEdit::OnModelChanged(zEvent* event) {
    const int selection = m_modelField ? m_modelField->GetCurSel() : -1;
    if (selection < 0) {
        m_spec.m_identifier = CStr();
    } else {
        const CStr chosen = m_modelField->GetItemText(selection);
        for (const auto& entry : m_models) {
            // The text alone could also match a model of another kind, hence the kind test. If
            // several entries match, the last one wins, as in FindCurrentModel.
            if (!entry || !entry->IsSameKind(m_spec) || !(entry->m_identifier == chosen)) continue;
            m_spec.m_gas = entry->m_gas;
            m_spec.m_identifier = entry->m_identifier;
            m_spec.m_label = entry->m_label;
            m_spec.m_description = entry->m_description;
            m_spec.m_bathTemperature = entry->m_bathTemperature;
        }
    }
    if (m_observer) m_observer->HandleModelSpecEvent(event);
    return 1;
}

CDFTRegularizationEdit::CDFTRegularizationEdit(CDFTRegularization& regularization, CVHFieldContainerBase* parent,
                                               CModelSpecChangeNotify* observer, bool showCheckBox)
    : CSubEditor(parent), m_regularization(regularization), m_observer(observer) {
    m_listField = dynamic_cast<CVHComboBoxField*>(AddField(new CVHComboBoxField(kListId)));
    if (m_listField) {
        FillList();
        m_listField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                     &CDFTRegularizationEdit::OnSelectionChanged);
    }
    // The field is bound to the user slot of m_values, the same slot that OnUserValueChanged and
    // FillList read.
    m_userValueField = dynamic_cast<CVHNumericEditField*>(
        AddField(new CVHNumericEditField(kUserValueId, &m_regularization.m_values[CDFTRegularization::eRegUserValue])));
    if (m_userValueField) {
        m_userValueField->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                       &CDFTRegularizationEdit::OnUserValueChanged);
        m_userValueField->Enable(m_regularization.m_index == CDFTRegularization::eRegUserValue);
        if (m_observer) {
            // An interactive owner recalculates while the value is typed.
            m_userValueField->GetChangedServer().Subscribe(static_cast<void*>(this), CEventServer::EV_TEXT_CHANGING, 0,
                                                           0, [this](zEvent* event) {
                                                               // Text that does not commit while typing leaves the
                                                               // observer undisturbed.
                                                               if (m_userValueField->CommitChange())
                                                                   OnUserValueChanged(event);
                                                               return 0;
                                                           });
        }
    }
    m_checkField = dynamic_cast<CVHCheckField*>(AddField(new CVHCheckField(kLogCheckId, &m_regularization.m_logSmoothing)));
    if (m_checkField) {
        if (showCheckBox && m_observer) {
            // The click handler holds this raw pointer, so the observer must live as long as the
            // subscription.
            CModelSpecChangeNotify* observer = m_observer;
            m_checkField->GetClickedServer().Subscribe(static_cast<void*>(this), CEventServer::EV_CLICK, 0, 0,
                                                       [observer](zEvent* event) {
                                                           return observer->HandleModelSpecEvent(event) ? 1 : 0;
                                                       });
        }
        // The field is made in either case and only hidden, so its link to m_logSmoothing stays.
        m_checkField->Show(showCheckBox);
    }
}

CDFTRegularizationEdit::~CDFTRegularizationEdit() = default;

// Each value stands at the position of its index, which OnSelectionChanged relies on when it casts
// the position to EType.
void CDFTRegularizationEdit::FillList() {
    if (!m_listField) return;
    m_listField->ResetContent();
    for (std::size_t i = 0; i < CDFTRegularization::kValueCount; ++i) {
        CStr text = m_regularization.m_values[i].Format();
        if (i == CDFTRegularization::eRegUserValue) text += CStr(kUserSuffix);
        m_listField->AddItem(text, static_cast<std::int32_t>(i), i == m_regularization.m_index);
    }
}

void CDFTRegularizationEdit::Select(int n) {
    if (!m_listField || n < 0 || n >= static_cast<int>(CDFTRegularization::kValueCount)) return;
    // The handler is called directly after the selection is set. Should SetCurSel already have
    // raised the event, the second call finds m_index equal to the selection and does nothing.
    m_listField->SetCurSel(n, true);
    OnSelectionChanged(nullptr);
}

void CDFTRegularizationEdit::MarkOwnerModified() {
    if (CVHEditorBase* owner = GetOwningEditor()) owner->SetModified(true);
}

// Choosing the entry already in force returns 0 without marking the owner modified or telling the
// observer.
int CDFTRegularizationEdit::OnSelectionChanged(zEvent*) {
    const int selection = m_listField ? m_listField->GetCurSel() : -1;
    if (selection < 0 || selection >= static_cast<int>(CDFTRegularization::kValueCount)
        || selection == static_cast<int>(m_regularization.m_index))
        return 0;
    m_regularization.m_index = static_cast<CDFTRegularization::EType>(selection);
    if (m_userValueField) m_userValueField->Enable(selection == CDFTRegularization::eRegUserValue);
    MarkOwnerModified();
    if (m_observer) m_observer->HandleSmoothingChoiceEvent(nullptr);
    return 1;
}

int CDFTRegularizationEdit::OnUserValueChanged(zEvent*) {
    // Leaving the field accepts the value already committed while it was typed.
    const double value = m_regularization.m_values[CDFTRegularization::eRegUserValue].Get();
    // Typing 0.5 notifies once; leaving the field then brings 0.5 again and stops here. The flag
    // lets the first value through even if it equals the initial 0.0.
    if (m_hasNotified && value == m_notifiedValue) return 0;
    m_hasNotified = true;
    m_notifiedValue = value;
    // The list shows the user value as one of its entries, so it is rebuilt before the observer
    // runs.
    FillList();
    if (m_listField) m_listField->LoadControl();
    if (m_observer) m_observer->HandleUserSmoothingEvent(nullptr);
    // Other subscribers of the field still see the change.
    return 0;
}

// The models come from the shared CDFTModelList instance, while this specification is edited
// directly and must outlive the sub-editor.
CDFTModelSpecEdit* CDFTModelSpec::AddEditor(CVHFieldContainerBase& parent, int typeId, int geometryId,
                                            int geometryLabelId, int modelId, CModelSpecChangeNotify* observer,
                                            bool withTypeList, bool dualModelOnly) {
    // The constructor hands the sub-editor to the parent, which owns it from then on.
    return new CDFTModelSpecEdit(CDFTModelList::Instance(), *this, &parent, typeId, geometryId, geometryLabelId, modelId,
                                 observer, withTypeList, dualModelOnly);
}

CDFTRegularizationEdit* CDFTRegularization::AddEditor(CVHFieldContainerBase& parent, CModelSpecChangeNotify* observer,
                                                      bool showCheckBox) {
    // The parent owns this sub-editor as well, so the returned pointer is not the caller's to
    // delete.
    return new CDFTRegularizationEdit(*this, &parent, observer, showCheckBox);
}
