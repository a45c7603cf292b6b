/*
 * Binds a set of dose and tolerance options to their controls and keeps two of the dose switches
 * from being on together. The constructor creates the fields, attaches them, hides what the mode
 * or features rule out, and then applies the file-state lock. Afterwards the page is driven by
 * clicks: each group handler looks at both flags in the section, clears the other one if needed
 * and refreshes the fields. Values are edited directly in the section, which must outlive the
 * page.
 */
#include "conditions/editors/CGasAdsPressureOptEditor.h"

#include "conditions/CGasAdsPressureOpt.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::uint16_t kPoptStatusLocked = 2;

// Called from the base-class initializer, where the section has not yet been tested; a null
// section or owner gives an empty file spec.
CFileSpec PoptOwnerFile(const CGasAdsPressureOpt* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}

// Uses the same number of decimals for typing and for display, so a value looks the same before
// and after it is accepted.
TNumericDesc<double> PoptDesc(int decimals, double lower, double upper, double initial) {
    SNumberStyle entry;
    entry.width = 7;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(CUnits(), entry, text), lower, upper, initial};
}
} // namespace

CGasAdsPressureOptEditor::CGasAdsPressureOptEditor(int templateId, CGasAdsPressureOpt* section, CContainer* container,
                                                   bool absolute, std::uint32_t options)
    : CVHEditor(templateId, container, section, PoptOwnerFile(section)), m_pSection(section), m_bAbsolute(absolute) {
    if (!m_pSection) return;
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // Must be set before CreateFields, whose lock helper passes it along with each field.
    m_lockMask = features.IsEnabled(kFeatureLockMask) ? 5 : 7;
    CreateFields(options);
    AttachFields();
    // Hides or shows the delay controls once the fields are attached.
    SetAbsoluteMode(m_bAbsolute);
    if (!features.IsEnabled(kFeatureDecants))
        for (int id : {res::IDC_POPT_DECANTS, res::IDC_POPT_DECANTS_CAPTION}) ShowControl(id, false);
    std::uint16_t status = 0;
    const EVHIResponse answer = QuerySectionFileStatus(*this, status);
    // After a refusal the page keeps the state the fields gave it. Any other answer leads to the
    // lock, with status 0 if the query left it unchanged.
    if (answer == VHI_REFUSE) return;
    ApplyFileStateLock(status, true);
    // Mask 5 lacks exactly the bit of value 2 that mask 7 has. In that status the three switches
    // are therefore disabled one by one, while the value fields are not touched here.
    if (answer == VHI_HANDLED && features.IsEnabled(kFeatureLockMask) && status == kPoptStatusLocked)
        for (CVHCheckField* check : {m_pFirst, m_pVolume, m_pSecond})
            if (check) check->Enable(false);
}

void CGasAdsPressureOptEditor::CreateFields(std::uint32_t options) {
    const SectionControls controls(*this);
    // The descriptions are static, so they are built on the first call and shared by every page.
    // They hold only limits and formats, never a section's values.
    static const auto doseDesc = PoptDesc(2, 0.01, 50.0, 0.01);
    static const auto volumeDesc = PoptDesc(3, 0.001, 999.0, 25.0);
    static const auto absDesc = PoptDesc(2, 0.0, 760.0, 5.0);
    static const auto pctDesc = PoptDesc(2, 0.0, 100.0, 5.0);
    static const auto rangeDesc = PoptDesc(2, 0.0, 999.0, 0.0);
    auto lock = [this](CVHField* field) {
        if (field) AddFileStateLockedField(field, m_lockMask);
    };
    // Returns null when the template lacks the control, so callers test the result before linking
    // it to a switch. A field that is made is also registered for the file-state lock.
    auto number = [&](int id, double* value, const TNumericDesc<double>& desc, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(new CVHNumericEditField(id, value, desc, controls.IdIfPresent(label), controls.IdIfPresent(unit)));
        lock(field);
        return field;
    };
    // Both group switches: event 1 (the click) from any control id, handled by this page.
    auto clicked = [&](CVHCheckField* check, int (CGasAdsPressureOptEditor::*handler)(zEvent*)) {
        if (check) check->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, handler);
    };
    if (controls.Has(res::IDC_DOSE_FIRST_OPTION)) {
        m_pFirst = AddCheckField(&m_pSection->m_firstDoseOn, res::IDC_DOSE_FIRST_OPTION);
        lock(m_pFirst);
        // Only the first and second groups get a click handler, as they exclude each other. The
        // volume switch below is independent and may be combined with either.
        clicked(m_pFirst, &CGasAdsPressureOptEditor::OnFirstGroupClicked);
        auto* amount = number(res::IDC_DOSE_FIRST_VALUE, &m_pSection->m_firstDoseAmount, doseDesc, 0, res::IDC_DOSE_FIRST_UNIT);
        if (m_pFirst && amount) m_pFirst->EnableWhenChecked(amount, false);
    }
    if (controls.Has(res::IDC_DOSE_SECOND_OPTION)) {
        m_pVolume = AddCheckField(&m_pSection->m_maxVolumeIncOn, res::IDC_DOSE_SECOND_OPTION);
        lock(m_pVolume);
        auto* volume = number(res::IDC_DOSE_SECOND_VALUE, &m_pSection->m_maxVolumeInc, volumeDesc, 0, res::IDC_DOSE_SECOND_UNIT);
        if (m_pVolume && volume) m_pVolume->EnableWhenChecked(volume, false);
    }
    number(res::IDC_DOSE_ABS_TOLERANCE, &m_pSection->m_absTolerance, absDesc, res::IDC_DOSE_ABS_TOLERANCE_LABEL,
           res::IDC_DOSE_ABS_TOLERANCE_UNIT);
    number(res::IDC_DOSE_PCT_TOLERANCE, &m_pSection->m_relTolerancePercent, pctDesc, res::IDC_DOSE_PCT_TOLERANCE_LABEL,
           res::IDC_DOSE_PCT_TOLERANCE_UNIT);
    if (controls.Has(res::IDC_POPT_DELAY)) {
        lock(AddTypedField(CreateNumericEditField(res::IDC_POPT_DELAY, &m_pSection->m_highPressureDelay, 0,
                                                  controls.IdIfPresent(res::IDC_POPT_DELAY_UNIT)).release()));
        // Nested in the delay's own test, so the choice text is never made without the delay
        // field.
        if (controls.Has(res::IDC_POPT_DELAY_CHOICE))
            lock(AddTypedField(new CUnitText(res::IDC_POPT_DELAY_CHOICE, GetUnitSelectionGasPressureSym(),
                                             {{{38, res::IDS_EQUIL_DELAY_UPPER}, {39, res::IDS_EQUIL_DELAY_LOWER}, {}}})));
    }
    if (controls.Has(res::IDC_DOSE_LOW)) {
        m_pSecond = AddCheckField(&m_pSection->m_secondDoseOn, res::IDC_DOSE_LOW);
        lock(m_pSecond);
        clicked(m_pSecond, &CGasAdsPressureOptEditor::OnSecondGroupClicked);
        auto whenSecond = [&](CVHField* field) {
            if (field && m_pSecond) m_pSecond->EnableWhenChecked(field, false);
        };
        // Without this option bit the switch itself is still created, but its amount and static
        // text are not; the range further down tests the same bit.
        if ((options & kOptionSecondGroup) != 0) {
            whenSecond(number(res::IDC_DOSE_LOW_AMOUNT, &m_pSection->m_secondDoseAmount, doseDesc, res::IDC_DOSE_LOW_AMOUNT_LABEL,
                              res::IDC_DOSE_LOW_AMOUNT_UNIT));
            if (controls.Has(res::IDC_DOSE_LOW_STATIC)) AddStaticField(res::IDC_DOSE_LOW_STATIC);
        }
    }
    // Has to follow the second group, because m_pSecond is still null before it and the decants
    // would then not be tied to the switch.
    if (controls.Has(res::IDC_POPT_DECANTS)) {
        auto* decants = AddTypedField(CreateNumericEditField(res::IDC_POPT_DECANTS, &m_pSection->m_maxDecants,
                                                             controls.IdIfPresent(res::IDC_POPT_DECANTS_CAPTION)).release());
        lock(decants);
        if (decants && m_pSecond) m_pSecond->EnableWhenChecked(decants, false);
    }
    if (controls.Has(res::IDC_DOSE_RANGE_MIN) && (options & kOptionSecondGroup) != 0) {
        auto* minimum = number(res::IDC_DOSE_RANGE_MIN, &m_pSection->m_rangeMin, rangeDesc, res::IDC_DOSE_RANGE_MIN_LABEL,
                               res::IDC_DOSE_RANGE_MIN_UNIT);
        auto* maximum = number(res::IDC_DOSE_RANGE_MAX, &m_pSection->m_rangeMax, rangeDesc, res::IDC_DOSE_RANGE_MAX_LABEL,
                               res::IDC_DOSE_RANGE_MAX_UNIT);
        // The range belongs to the second group, so both ends are enabled by its switch. If the
        // template has no such switch, the fields are made without that link.
        for (CVHField* field : {static_cast<CVHField*>(minimum), static_cast<CVHField*>(maximum)})
            if (field && m_pSecond) m_pSecond->EnableWhenChecked(field, false);
        // Joins the two ends into one minimum and maximum pair, which is why both fields are kept
        // in variables.
        AddMinMaxSubEditor(this, minimum, maximum);
    }
}

// Changes visibility only: the stored delay keeps its value while hidden and appears again when
// the mode is switched back.
void CGasAdsPressureOptEditor::SetAbsoluteMode(bool absolute) {
    m_bAbsolute = absolute;
    for (int id : {res::IDC_POPT_DELAY, res::IDC_POPT_DELAY_CHOICE, res::IDC_POPT_DELAY_UNIT}) ShowControl(id, !absolute);
}

int CGasAdsPressureOptEditor::OnFirstGroupClicked(zEvent*) {
    // Relies on the click having already reached the section. If the second group is on and the
    // user ticks the first, both flags are 1 here, so the second is set to 0. Unticking leaves the
    // first at 0 and changes nothing, so both groups may be off.
    if (m_pSection->m_firstDoseOn != 0 && m_pSection->m_secondDoseOn != 0) {
        m_pSection->m_secondDoseOn = 0;
        // The flag was changed in the section and not through its check box, so the fields have to
        // be refreshed to show it.
        RefreshFields();
    }
    return 0;
}

// Mirror of OnFirstGroupClicked: here the second group wins and the first is cleared. Because each
// handler clears the other's flag, the last group ticked stays on.
int CGasAdsPressureOptEditor::OnSecondGroupClicked(zEvent*) {
    if (m_pSection->m_secondDoseOn != 0 && m_pSection->m_firstDoseOn != 0) {
        m_pSection->m_firstDoseOn = 0;
        RefreshFields();
    }
    return 0;
}
