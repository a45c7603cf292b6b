/*
 * Builds one dialog page over a preparation section and makes a field only where the template has
 * the control. The fields are given pointers to the section's own members, so the section has to
 * outlive the page. The constructor fixes the lock mask first, then creates and attaches the
 * fields, sets the heating state, hides controls by feature and finally applies the file's lock.
 * Afterwards two check boxes drive the page through value-accepted events: one changes the range
 * of the vacuum field, the other opens or closes the heating inputs.
 */
#include "conditions/editors/CGasAdsAnalysisPrepEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisPrep.h"
#include "conditions/editors/CErrorDoubleField.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "degas/editors/CDegasTableEditor.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::int16_t kPrepPublicAttribute = 10;  // "0" on the adsorptive files every product offers
// Used for the fields whose lock does not vary with the document's features; the others take
// m_lockMask, which may drop to 5, that is 7 without bit 2.
constexpr std::uint32_t kPrepFixedMask = 7;

// Runs in the base class initialiser, before the constructor body can test the section, so a null
// section or owner has to yield an empty file spec here.
CFileSpec PrepOwnerFile(const CGasAdsAnalysisPrep* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}

// Both styles share the decimals, but only the entry style gets the width; the text style keeps
// its default one.
TNumericDesc<double> PrepDesc(const CUnits& units, int width, int decimals, double lower, double upper, double initial) {
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(units, entry, text), lower, upper, initial};
}

// The descriptor is built on the first call and shared by every page after that, so the returned
// reference stays valid. This one accepts 1 to 1000 and starts at 300.
const TNumericDesc<double>& PrepRatePerMinuteDesc() {
    static const auto desc = PrepDesc(UT_GasPressureRateMin(), 6, 1, 1.0, 1000.0, 300.0);
    return desc;
}
// Counterpart of the per-minute descriptor for the other rate member: 1 to 50, starting at 5. Both
// serve the same control, so they have to be chosen together with the member.
const TNumericDesc<double>& PrepRateDesc() {
    static const auto desc = PrepDesc(UT_GasPressureRate(), 5, 1, 1.0, 50.0, 5.0);
    return desc;
}
const TNumericDesc<double>& PrepTimeDesc() {
    static const auto desc = PrepDesc(CUnits(), 6, 2, 0.0, 999.0, 0.1);
    return desc;
}
const TNumericDesc<double>& PrepPressureDesc() {
    static const auto desc = PrepDesc(UT_GasPressure(), 4, 1, 0.5, 30.0, 5.0);
    return desc;
}
// A whole number held in 16 bits, from 1 to 10000 and 120 at the start. The lambda lets the entry
// width be set before the static is initialised.
const TNumericDesc<std::uint16_t>& PrepDurationDesc() {
    static const TNumericDesc<std::uint16_t> desc = [] {
        SNumberStyle entry;
        entry.width = 7;
        return TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), entry, SNumberStyle()), 1, 10000, 120};
    }();
    return desc;
}
} // namespace

// A null section leaves a page without fields, and the later handlers count on that: they use
// m_pSection without testing it.
CGasAdsAnalysisPrepEditor::CGasAdsAnalysisPrepEditor(int templateId, CGasAdsAnalysisPrep* section, CContainer* container)
    : CVHEditor(templateId, container, section, PrepOwnerFile(section)), m_pSection(section) {
    if (!m_pSection) return;
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // Has to be set before CreateFields, whose helpers hand this mask over with each field they
    // register.
    m_lockMask = features.IsEnabled(kFeatureLockMask) ? 5 : 7;
    CreateFields();
    AttachFields();
    // Sets the starting state from the stored flag; later changes arrive through OnHeatingChanged.
    if (features.IsEnabled(kFeatureHeating)) ApplyHeating();
    // The rate field is still created and attached; only its three controls are hidden.
    if (!features.IsEnabled(kFeatureShowRate))
        for (int id : {res::IDC_PREP_RATE, res::IDC_PREP_RATE_LABEL, res::IDC_PREP_RATE_UNIT}) ShowControl(id, false);
    if (!features.IsEnabled(kFeatureShowVacuum))
        for (int id : {res::IDC_PREP_VACUUM, res::IDC_PREP_VACUUM_LABEL, res::IDC_PREP_VACUUM_UNIT}) ShowControl(id, false);
    // The lock comes after the heating state has been applied. A refused query leaves the page as
    // it is, without a file lock.
    std::uint16_t status = 0;
    if (QuerySectionFileStatus(*this, status) != VHI_REFUSE) ApplyFileStateLock(status, true);
}

void CGasAdsAnalysisPrepEditor::CreateFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    const bool perMinute = features.IsEnabled(kFeaturePerMinuteRate);
    const auto accepted = CEventServer::EV_VALUE_ACCEPTED;
    // Accepts null, so callers can pass on the result of an add call without testing it first.
    auto lock = [this](CVHField* field, std::uint32_t mask) {
        if (field) AddFileStateLockedField(field, mask);
    };
    // Gives null when the template lacks the control, which is why the links between fields below
    // test their pointers. Label and unit are optional too and are looked up one by one.
    auto plain = [&](int id, double* value, const TNumericDesc<double>& desc, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(new CVHNumericEditField(id, value, desc, controls.IdIfPresent(label), controls.IdIfPresent(unit)));
        lock(field, m_lockMask);
        return field;
    };
    if (controls.Has(res::IDC_PREP_FAST)) {
        m_pFast = AddCheckField(&m_pSection->m_fastEvacuation, res::IDC_PREP_FAST);
        lock(m_pFast, kPrepFixedMask);
    }
    // One control edits one of two section members. The feature picks member and descriptor
    // together: up to 1000 per minute, or up to 50 otherwise.
    m_pRate = perMinute ? plain(res::IDC_PREP_RATE, &m_pSection->m_evacuationRatePerMinute, PrepRatePerMinuteDesc(),
                                res::IDC_PREP_RATE_LABEL, res::IDC_PREP_RATE_UNIT)
                        : plain(res::IDC_PREP_RATE, &m_pSection->m_evacuationRate, PrepRateDesc(), res::IDC_PREP_RATE_LABEL,
                                res::IDC_PREP_RATE_UNIT);
    plain(res::IDC_PREP_TIME, &m_pSection->m_evacuationTime, PrepTimeDesc(), res::IDC_PREP_TIME_LABEL, res::IDC_PREP_TIME_UNIT);
    auto* pressure = plain(res::IDC_PREP_PRESSURE, &m_pSection->m_evacuationPressure, PrepPressureDesc(),
                           res::IDC_PREP_PRESSURE_LABEL, res::IDC_PREP_PRESSURE_UNIT);
    // Rate and pressure are usable only while the fast box is unchecked. The time field is not
    // tied to it.
    if (m_pFast) {
        if (m_pRate) m_pFast->EnableWhenUnchecked(m_pRate, false);
        if (pressure) m_pFast->EnableWhenUnchecked(pressure, false);
    }
    // With the per-minute rate none of the vacuum, extended limit, timed step or extra option
    // fields are made, so m_pVacuum and m_pExtended stay null.
    if (!perMinute) {
        if (controls.Has(res::IDC_PREP_VACUUM)) {
            const int label = controls.IdIfPresent(res::IDC_PREP_VACUUM_LABEL);
            const int unit = controls.IdIfPresent(res::IDC_PREP_VACUUM_UNIT);
            // The vacuum control edits the set point or the target vacuum. In the second case
            // m_pErrorVacuum and m_pVacuum point to the same field, the first keeping its own
            // type; with the set point m_pErrorVacuum stays null.
            if (features.IsEnabled(kFeatureSetPoint)) {
                m_pVacuum = AddTypedField(CreateNumericEditField(res::IDC_PREP_VACUUM, &m_pSection->m_vacuumSetPoint, label, unit).release());
            } else {
                m_pErrorVacuum = AddTypedField(new CErrorDoubleField(res::IDC_PREP_VACUUM, &m_pSection->m_targetVacuum, label, unit));
                m_pVacuum = m_pErrorVacuum;
            }
            lock(m_pVacuum, m_lockMask);
        }
        if (controls.Has(res::IDC_PREP_EXTENDED)) {
            m_pExtended = AddCheckField(&m_pSection->m_extendedVacuumLimit, res::IDC_PREP_EXTENDED);
            lock(m_pExtended, m_lockMask);
            // The range of the vacuum field depends on this box, so each accepted change has to
            // reach OnExtendedLimitChanged.
            if (m_pExtended) m_pExtended->GetChangedServer().Subscribe(this, accepted, 0, 0, &CGasAdsAnalysisPrepEditor::OnExtendedLimitChanged);
        }
        if (controls.Has(res::IDC_PREP_TIMED)) {
            auto* timed = AddCheckField(&m_pSection->m_timedStep, res::IDC_PREP_TIMED);
            lock(timed, m_lockMask);
            if (controls.Has(res::IDC_PREP_TIMED_DURATION)) {
                auto* duration = AddTypedField(new CFixedNumericEditField(
                    res::IDC_PREP_TIMED_DURATION, &m_pSection->m_timedStepDuration, PrepDurationDesc(),
                    controls.IdIfPresent(res::IDC_PREP_TIMED_LABEL), controls.IdIfPresent(res::IDC_PREP_TIMED_UNIT)));
                lock(duration, m_lockMask);
                if (timed && duration) timed->EnableWhenChecked(duration, false);
            }
        }
        if (controls.Has(res::IDC_PREP_EXTRA)) lock(AddCheckField(&m_pSection->m_extraOption, res::IDC_PREP_EXTRA), m_lockMask);
        // Brings the range in line with the stored flag at once, since the subscription only
        // covers later changes.
        if (m_pVacuum && m_pExtended) ApplyVacuumLimits();
    }
    if (features.IsEnabled(kFeatureHeating)) CreateHeatingFields();
    // The fast box is preferred and the rate is the fallback. The elevator is named after them,
    // and it exists only once CreateHeatingFields has run.
    if (m_pFast) SetFirstFocusField(m_pFast);
    else if (m_pRate) SetFirstFocusField(m_pRate);
    if (m_pElevator) SetFirstFocusField(m_pElevator);
}

// Called only with the heating feature on, and after m_lockMask has its final value. Without the
// feature the pointers set here stay null, and the rest of the class tests them.
void CGasAdsAnalysisPrepEditor::CreateHeatingFields() {
    const SectionControls controls(*this);
    auto lock = [this](CVHField* field, std::uint32_t mask) {
        if (field) AddFileStateLockedField(field, mask);
    };
    // Unlike the plain helper in CreateFields, this passes no descriptor. The release() call gives
    // up the smart pointer's ownership as the field goes to AddTypedField.
    auto typed = [&](int id, TFormattedNumeric<double>* value, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(CreateNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)).release());
        lock(field, m_lockMask);
        return field;
    };
    if (controls.Has(res::IDC_PREP_GAS_LABEL)) lock(AddStaticField(res::IDC_PREP_GAS_LABEL), kPrepFixedMask);
    // The combo works on the section's adsorptive by reference, so the control alone is not
    // enough; a section without one gets no selector.
    if (controls.Has(res::IDC_PREP_ADSORPTIVE) && m_pSection->GetAdsorptive()) {
        m_pSelector = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_PREP_ADSORPTIVE, *m_pSection->GetAdsorptive()));
        if (m_pSelector) {
            // Without the feature the list is filtered on the public attribute.
            if (!GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureAllAdsorptives))
                m_pSelector->AddAttributeFilter(kPrepPublicAttribute, CStr(u"0"), true);
            m_pSelector->SetResetCompressibility(true);
            lock(m_pSelector, kPrepFixedMask);
        }
    }
    if (controls.Has(res::IDC_PREP_HEATING)) {
        auto* heating = AddCheckField(&m_pSection->m_heating, res::IDC_PREP_HEATING);
        lock(heating, kPrepFixedMask);
        if (heating)
            heating->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CGasAdsAnalysisPrepEditor::OnHeatingChanged);
    }
    if (controls.Has(res::IDC_PREP_STEPS)) {
        m_pSteps = new CDegasTableEditor(this, res::IDC_PREP_STEPS, &m_pSection->m_stepTable);
        AddSubEditor(m_pSteps);
        m_pSteps->BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
    }
    m_pTarget = typed(res::IDC_PREP_TARGET, &m_pSection->m_heatTarget, res::IDC_PREP_TARGET_LABEL, res::IDC_PREP_TARGET_UNIT);
    m_pRamp = typed(res::IDC_PREP_RAMP, &m_pSection->m_heatRampRate, res::IDC_PREP_RAMP_LABEL, res::IDC_PREP_RAMP_UNIT);
    m_pHold = typed(res::IDC_PREP_HOLD, &m_pSection->m_holdPressure, res::IDC_PREP_HOLD_LABEL, res::IDC_PREP_HOLD_UNIT);
    if (controls.Has(res::IDC_PREP_HEATING_NOTE)) lock(AddStaticField(res::IDC_PREP_HEATING_NOTE), m_lockMask);
    if (controls.Has(res::IDC_PREP_ELEVATOR_FIRST)) {
        // Two button ids, first and last of the group, share the single member m_elevator.
        m_pElevator = AddTypedField(new CVHRadioField(res::IDC_PREP_ELEVATOR_FIRST, res::IDC_PREP_ELEVATOR_LAST, &m_pSection->m_elevator));
        lock(m_pElevator, m_lockMask);
    }
}

// The lower limit stays that of the descriptor; only the upper one moves. With the box ticked it
// is 30, and unticking it brings the descriptor's own upper limit back. The error field is tried
// first because m_pVacuum points to the same object when it exists.
void CGasAdsAnalysisPrepEditor::ApplyVacuumLimits() {
    const TNumericDesc<double>& desc = m_pSection->m_targetVacuum.GetDesc();
    const double upper = m_pSection->m_extendedVacuumLimit != 0 ? kExtendedVacuumLimit : desc.upperLimit;
    if (m_pErrorVacuum) m_pErrorVacuum->SetRange(desc.lowerLimit, upper);
    else if (m_pVacuum) m_pVacuum->SetRange(desc.lowerLimit, upper);
}

// The new range has to be in place before HasError is asked, so that the message matches the new
// limits. A value that fits passes an empty text, which replaces an earlier complaint.
int CGasAdsAnalysisPrepEditor::OnExtendedLimitChanged(zEvent*) {
    if (!m_pVacuum) return 0;
    ApplyVacuumLimits();
    SetModified(true);
    ShowFieldMessage(m_pVacuum->HasError() ? CStr(res::IDS_PREP_INVALID_ENTRY) : CStr());
    return 0;
}

int CGasAdsAnalysisPrepEditor::OnHeatingChanged(zEvent*) {
    ApplyHeating();
    return 0;
}

// Works from the section's flag, not from the box. Switching heating off makes the step table
// read-only and disables target, ramp and hold, but leaves their values in the section.
void CGasAdsAnalysisPrepEditor::ApplyHeating() {
    const bool on = m_pSection->m_heating != 0;
    if (m_pSteps) m_pSteps->SetReadOnlyMode(!on);
    for (CVHNumericEditField* field : {m_pTarget, m_pRamp, m_pHold})
        if (field) field->Enable(on);
}

// The base call has to come first, or the selector would load the adsorptive that is being given
// up.
void CGasAdsAnalysisPrepEditor::RestoreTrackedData() {
    CVHEditor::RestoreTrackedData();
    if (m_pSelector) m_pSelector->LoadControl();
}
