/*
 * Edits the free-space type, the entered values and the non-ideality source of a section, and
 * shows the measured values as text. Two templates share the class: the number template has just a
 * plain cold number, while the other has warm and cold values and the non-ideality controls. The
 * constructor may first correct the stored type, then creates and attaches the fields, applies the
 * file-state lock and sets the type buttons. In the number template the cold value is edited in
 * m_dColdNumber and copied to the section by OnValueChanged and CommitAll. Some settings belong to
 * the section's owner and are reached through IGasCollOwner, which may be absent.
 */
#include "conditions/editors/CGasCollFreespaceEditor.h"

#include "conditions/CGasCollFreespace.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

#include <cmath>

namespace {
constexpr double kCfsNumberLimit = 10.0;
constexpr std::uint16_t kCfsStatusRun = 1;
// Stands in for a measured value whose flag is 0.
const char16_t* const kCfsNoValue = u"    ---  ";

// The cold value as a plain number: 4 decimals in a field of 9, -10 to 10.
const TNumericDesc<double>& CfsNumberDesc() {
    static const TNumericDesc<double> desc = [] {
        SNumberStyle entry;
        entry.width = 9;
        entry.decimals = 4;
        SNumberStyle text;
        text.decimals = 4;
        return TNumericDesc<double>{SNumericFormat(CUnits(), entry, text), -kCfsNumberLimit, kCfsNumberLimit, 0.0};
    }();
    return desc;
}

// Evaluated while the base class is being built, so null has to be handled here and yields an
// empty file spec.
CFileSpec CfsOwnerFile(const CGasCollFreespace* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}

CStr CfsInMessage(unsigned messageId, const CStr& value) {
    boost::wformat f = FormatFromResource(messageId);
    // Switches off the exceptions boost::format throws when placeholders and arguments do not
    // match, so a resource text without a placeholder still gives a usable string.
    f.exceptions(boost::io::no_error_bits);
    f % ToWideText(value);
    return CStr(f);
}

// Widens a control by `units` dialog units; with `move` the control moves right instead.
void CfsShift(ui::Window* page, int id, int units, bool move) {
    ui::Window* control = page ? page->GetDlgItem(id) : nullptr;
    if (!control) return;
    // The shift is given in dialog units, which depend on the dialog font, and must be turned into
    // pixels before it is added to a window rectangle.
    const int pixels = ui::MapDialogRect({0, 0, units, 0}).right;
    // The window rectangle is in screen coordinates, but a child window is moved in its parent's,
    // hence the mapping to the page.
    ui::Rect r = ui::MapWindowPoints(0, page->GetHandle(), control->GetWindowRect());
    // For a control from 20 to 60 and a shift of 15 pixels, widening gives 20 to 75, while moving
    // gives 35 to 75 and keeps the width at 40.
    if (move) r.left += pixels;
    r.right += pixels;
    control->MoveWindow(r);
}
} // namespace

CGasCollFreespaceEditor::CGasCollFreespaceEditor(CGasCollFreespace* section, CContainer* container, int templateId,
                                                 bool keepStoredType)
    : CVHEditor(templateId > 0 ? templateId : (section ? section->GetEditorTemplateId() : 0), container, section,
                CfsOwnerFile(section)),
      m_pSection(section) {
    // Leaves an empty page; the base class was given template 0 if the caller named none either.
    if (!m_pSection) return;
    // A run sample whose measured values are not both valid cannot keep a measured type.
    std::uint16_t status = 0;
    const bool bothMeasured = m_pSection->m_warmMeasured != 0 && m_pSection->m_coldMeasured != 0;
    // Both flags must be set for a measured type to stay: with only the warm value measured, the
    // type still falls back to entered. The change is made before CreateFields so that the radio
    // starts from the corrected type. Passing keepStoredType skips the correction.
    if (!keepStoredType && QuerySectionFileStatus(*this, status) == VHI_HANDLED && status == kCfsStatusRun &&
        !bothMeasured && (m_pSection->m_type == FreeSpaceMeasured || m_pSection->m_type == FreeSpaceMeasuredSecondMethod))
        m_pSection->m_type = FreeSpaceEntered;
    CreateFields();
    AttachFields();
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) ApplyFileStateLock(status, true);
    // Comes after attaching and locking because it sets the button windows directly, on top of
    // what the fields have done.
    ApplyTypeButtons();
}

// Gives null when the section has no owner or the owner does not implement the interface, so
// callers test the result. The section itself must not be null.
IGasCollOwner* CGasCollFreespaceEditor::Owner() const { return dynamic_cast<IGasCollOwner*>(m_pSection->GetOwner()); }

bool CGasCollFreespaceEditor::IsNumberTemplate() const { return GetTemplateId() == res::IDD_COLL_FREESPACE_NUMBER; }

// Creates the type radio first, as the other fields are linked to it, then the measured texts and
// entered values, and for the larger template the non-ideality group. The number template leaves
// before that last part.
void CGasCollFreespaceEditor::CreateFields() {
    const SectionControls controls(*this);
    const bool number = IsNumberTemplate();
    const int lastType = number ? res::IDC_CFS_TYPE_EIGHTH : res::IDC_CFS_TYPE_FIFTH;
    m_pType = AddTypedField(new CVHRadioField(res::IDC_CFS_TYPE_FIRST, lastType, &m_pSection->m_type));
    if (m_pType) {
        // The type radio is the one field registered here for the file-state lock.
        AddFileStateLockedField(m_pType, kTypeLockMask);
        m_pType->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                              &CGasCollFreespaceEditor::OnValueChanged);
        SetFirstFocusField(m_pType);
    }
    const bool bothMeasured = m_pSection->m_warmMeasured != 0 && m_pSection->m_coldMeasured != 0;
    // Measured texts are linked to the radio only if both values were measured. They are then
    // enabled for type 0, and in the larger template for type 1 as well.
    auto measuredText = [&](int id) {
        auto* text = AddTypedField(new CVHStaticField(id));
        if (!text || !m_pType) return text;
        if (bothMeasured) {
            m_pType->EnableWhenSelected(text, res::IDC_CFS_TYPE_FIRST, false);
            if (!number) m_pType->EnableWhenSelected(text, res::IDC_CFS_TYPE_FIRST + 1, false);
        }
        return text;
    };
    m_pMeasuredCold = measuredText(res::IDC_CFS_MEASURED_COLD);
    auto whileEntered = [&](CVHField* field) {
        if (field && m_pType) m_pType->EnableWhenSelected(field, res::IDC_CFS_TYPE_FIRST + FreeSpaceEntered, false);
        // The cast picks out numeric fields and gives null for a null field, so the subscription
        // is skipped safely in both cases.
        if (auto* numeric = dynamic_cast<CVHNumericEditField*>(field))
            numeric->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                  &CGasCollFreespaceEditor::OnValueChanged);
    };
    if (number) {
        // Values beyond the limit are reset in the section before the copy is taken: -11 becomes
        // 0, 10 stays. The field and the section therefore start with the same number.
        if (std::fabs(m_pSection->m_enteredCold.Get()) > kCfsNumberLimit) m_pSection->m_enteredCold.Set(0.0);
        m_dColdNumber = m_pSection->m_enteredCold.Get();
        m_pCold = AddTypedField(new CVHNumericEditField(res::IDC_CFS_COLD, &m_dColdNumber, CfsNumberDesc(),
                                                        controls.IdIfPresent(res::IDC_CFS_COLD_LABEL),
                                                        controls.IdIfPresent(res::IDC_CFS_COLD_UNIT)));
        whileEntered(m_pCold);
    } else {
        // Only this template shows a measured warm text, which is why later code tests
        // m_pMeasuredWarm.
        m_pMeasuredWarm = measuredText(res::IDC_CFS_MEASURED_WARM);
        m_pWarm = AddTypedField(new CVHNumericEditField(res::IDC_CFS_WARM, &m_pSection->m_enteredWarm,
                                                        controls.IdIfPresent(res::IDC_CFS_WARM_LABEL),
                                                        controls.IdIfPresent(res::IDC_CFS_WARM_UNIT)));
        m_pCold = AddTypedField(new CVHNumericEditField(res::IDC_CFS_COLD, &m_pSection->m_enteredCold,
                                                        controls.IdIfPresent(res::IDC_CFS_COLD_LABEL),
                                                        controls.IdIfPresent(res::IDC_CFS_COLD_UNIT)));
        whileEntered(m_pWarm);
        whileEntered(m_pCold);
    }
    // Without both measurements the texts have no link to the radio, so disabling them once is
    // enough: choosing another type does not enable them through it.
    if (!bothMeasured) {
        if (m_pMeasuredCold) m_pMeasuredCold->Disable();
        if (m_pMeasuredWarm) m_pMeasuredWarm->Disable();
    }
    if (controls.Has(res::IDC_CFS_PORT_VOLUME))
        AddTypedField(new CVHStaticField(res::IDC_CFS_PORT_VOLUME,
                                         m_pSection->m_portVolume.Format().Trim() + u" " + m_pSection->m_portVolume.GetUnitLabel()));
    if (number) return;

    IGasCollOwner* owner = Owner();
    m_pSource = AddTypedField(new CVHRadioField(res::IDC_CFS_SOURCE_FILE, res::IDC_CFS_SOURCE_ENTERED,
                                                &m_pSection->m_nonIdealitySource));
    if (m_pSource)
        m_pSource->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                &CGasCollFreespaceEditor::OnSourceChanged);
    // The check box edits the owner's own variable through this pointer. Without an owner or an
    // option there is no box, and the links below skip it.
    std::int16_t* option = owner ? owner->GetNonIdealityFileOption() : nullptr;
    CVHCheckField* check = option ? AddCheckField(option, res::IDC_CFS_FILE_OPTION) : nullptr;
    if (check)
        check->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                            &CGasCollFreespaceEditor::OnFileOptionChanged);
    m_pFileName = AddTypedField(new CVHStaticField(res::IDC_CFS_NONIDEALITY_FILE));
    m_pNonIdeality = AddTypedField(new CVHNumericEditField(res::IDC_CFS_NONIDEALITY, &m_pSection->m_nonIdeality,
                                                           0, controls.IdIfPresent(res::IDC_CFS_NONIDEALITY_LABEL)));
    if (m_pSource) {
        // The check box and the file name go with the file source, the number with the entered
        // source.
        if (check) m_pSource->EnableWhenSelected(check, res::IDC_CFS_SOURCE_FILE, false);
        if (m_pFileName) m_pSource->EnableWhenSelected(m_pFileName, res::IDC_CFS_SOURCE_FILE, false);
        if (m_pNonIdeality) m_pSource->EnableWhenSelected(m_pNonIdeality, res::IDC_CFS_SOURCE_ENTERED, false);
    }
}

// Extends the base class's attaching with everything that needs real windows: texts, visibility
// and label widths. The result is the base class's own and is not affected by these additions.
bool CGasCollFreespaceEditor::AttachFields() {
    const bool result = CVHEditor::AttachFields();
    if (!m_pSection || !GetWindow()) return result;
    RefreshMeasuredTexts();
    RefreshFileName();
    if (IsNumberTemplate()) return result;
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    const bool nonIdeality = features.IsEnabled(kFeatureNonIdeality);
    const bool fileOption = features.IsEnabled(kFeatureNonIdealityFile);
    // A choice of source makes sense only if both sources are offered. With the non-ideality
    // feature alone, the radio and the file controls are hidden and the entered value stays
    // visible.
    if (!nonIdeality || !fileOption)
        for (int id : {res::IDC_CFS_SOURCE_FILE, res::IDC_CFS_SOURCE_ENTERED}) ShowControl(id, false);
    if (!fileOption)
        for (int id : {res::IDC_CFS_FILE_OPTION, res::IDC_CFS_NONIDEALITY_FILE, res::IDC_CFS_FILE_LABEL}) ShowControl(id, false);
    if (!nonIdeality)
        for (int id : {res::IDC_CFS_NONIDEALITY, res::IDC_CFS_NONIDEALITY_LABEL}) ShowControl(id, false);
    IGasCollOwner* owner = Owner();
    // The system labels are set before the controls are shifted to make room for them.
    if (owner && owner->UsesSystemFreeSpaceLabels()) {
        if (ui::Window* warm = GetWindow()->GetDlgItem(res::IDC_CFS_WARM_LABEL)) warm->SetWindowText(CStr(res::IDS_CFS_WARM_SYSTEM).Str());
        if (ui::Window* cold = GetWindow()->GetDlgItem(res::IDC_CFS_COLD_LABEL)) cold->SetWindowText(CStr(res::IDS_CFS_COLD_SYSTEM).Str());
        WidenSystemLabels();
    }
    return result;
}

void CGasCollFreespaceEditor::WidenSystemLabels() {
    // AttachFields may run more than once, and each shift starts from the current position.
    // Without the flag the controls would move further right every time.
    if (m_bWidened) return;
    m_bWidened = true;
    ui::Window* page = GetWindow();
    // The label grows by 10 units and the edit and unit to its right move by the same 10, so the
    // gaps between them stay the same. The cold row does this with 16.
    CfsShift(page, res::IDC_CFS_WARM_LABEL, 10, false);
    CfsShift(page, res::IDC_CFS_WARM, 10, true);
    CfsShift(page, res::IDC_CFS_WARM_UNIT, 10, true);
    CfsShift(page, res::IDC_CFS_COLD_LABEL, 16, false);
    CfsShift(page, res::IDC_CFS_COLD, 16, true);
    CfsShift(page, res::IDC_CFS_COLD_UNIT, 16, true);
}

// Sets button windows by type value. Buttons 0 and 1 take turns: exactly one is shown, depending
// on IsFromAnalysisType1, and it is enabled only if both values were measured. Button 3 is always
// hidden, and button 4 needs an attached sample tube.
void CGasCollFreespaceEditor::ApplyTypeButtons() {
    ui::Window* page = GetWindow();
    if (!page) return;
    const bool both = m_pSection->m_warmMeasured != 0 && m_pSection->m_coldMeasured != 0;
    const bool type1 = m_pSection->IsFromAnalysisType1();
    auto button = [&](int value) { return page->GetDlgItem(res::IDC_CFS_TYPE_FIRST + value); };
    if (ui::Window* b = button(0)) {
        b->ShowWindow(type1 ? ui::SW_HIDE : ui::SW_SHOW);
        b->EnableWindow(both && !type1);
    }
    if (ui::Window* b = button(1)) {
        b->ShowWindow(type1 ? ui::SW_SHOW : ui::SW_HIDE);
        b->EnableWindow(both && type1);
    }
    if (ui::Window* b = button(3)) {
        b->EnableWindow(false);
        b->ShowWindow(ui::SW_HIDE);
    }
    if (ui::Window* b = button(4)) b->EnableWindow(m_pSection->GetAttachedSampleTube() != nullptr);
}

// Sets only the enabled state, not visibility, and writes the same windows as ApplyTypeButtons, so
// whichever runs last decides.
void CGasCollFreespaceEditor::EnableInteractiveButtons(bool allowMeasured) {
    ui::Window* page = GetWindow();
    if (!page) return;
    IGasCollOwner* owner = Owner();
    // The caller and the owner must both agree to the measured type; without an owner the caller's
    // word is enough.
    const bool measured = allowMeasured && (!owner || owner->AllowsMeasuredFreeSpace());
    const std::pair<int, bool> states[] = {{0, measured}, {1, false}, {2, true}, {3, false},
                                           {4, true},     {5, true},  {6, false}, {7, true}};
    // Pairs for buttons the template does not have are skipped, so one table serves both
    // templates.
    for (const auto& [value, on] : states)
        if (ui::Window* b = page->GetDlgItem(res::IDC_CFS_TYPE_FIRST + value)) b->EnableWindow(on);
}

// Reads what is in the field now, even if it has not been accepted yet. The text is parsed into a
// copy of the section's value, which gives it the right format and leaves the section unchanged.
double CGasCollFreespaceEditor::GetEnteredWarmValue() {
    TFormattedNumeric<double> value(m_pSection->m_enteredWarm);
    if (m_pWarm) value.FromText(m_pWarm->GetText());
    return value.Get();
}

double CGasCollFreespaceEditor::GetEnteredColdValue() {
    if (IsNumberTemplate()) {
        double shown = m_dColdNumber;
        // If the text cannot be parsed, the last accepted number is returned, whatever the attempt
        // left in the variable.
        if (m_pCold && !m_pCold->ParseText(shown)) shown = m_dColdNumber;
        return shown;
    }
    TFormattedNumeric<double> value(m_pSection->m_enteredCold);
    if (m_pCold) value.FromText(m_pCold->GetText());
    return value.Get();
}

void CGasCollFreespaceEditor::RefreshMeasuredTexts() {
    const bool number = IsNumberTemplate();
    if (m_pMeasuredCold) {
        // Each text looks at its own flag, so a single measured value is shown even though the
        // texts are enabled only when both exist.
        const CStr value = m_pSection->m_coldMeasured != 0 ? m_pSection->m_measuredCold.FormatWithUnit() : CStr(kCfsNoValue);
        // The number template shows the bare value; the other puts it into a message text from the
        // resources.
        m_pMeasuredCold->SetText(number ? value : CfsInMessage(res::IDS_CFS_MEASURED_COLD, value));
    }
    if (m_pMeasuredWarm) {
        const CStr value = m_pSection->m_warmMeasured != 0 ? m_pSection->m_measuredWarm.FormatWithUnit() : CStr(kCfsNoValue);
        m_pMeasuredWarm->SetText(CfsInMessage(res::IDS_CFS_MEASURED_WARM, value));
    }
}

void CGasCollFreespaceEditor::RefreshFileName() {
    IGasCollOwner* owner = Owner();
    // Clears the name when there is no owner to ask.
    if (m_pFileName) m_pFileName->SetText(owner ? owner->GetNonIdealityFileName() : CStr());
}

bool CGasCollFreespaceEditor::CommitAll() {
    const bool all = CVHEditor::CommitAll();
    // Follows the base commit, which brings pending text into m_dColdNumber. The section is
    // updated even if the commit reports a failure, and then gets the copy's current number.
    if (IsNumberTemplate() && m_pCold) m_pSection->m_enteredCold.Set(m_dColdNumber);
    return all;
}

// Shared by the type radio and the entered-value fields. When the radio fires in the number
// template, the copy is simply stored again.
int CGasCollFreespaceEditor::OnValueChanged(zEvent*) {
    if (IsNumberTemplate()) m_pSection->m_enteredCold.Set(m_dColdNumber);
    RefreshMeasuredTexts();
    return 0;
}

int CGasCollFreespaceEditor::OnSourceChanged(zEvent*) {
    IGasCollOwner* owner = Owner();
    // Source 0 is the file and any other value means entered.
    const bool entered = m_pSection->m_nonIdealitySource != 0;
    // The message only informs the user: the choice stands and is passed to the owner either way.
    if (owner && owner->RequiresFileNonIdeality() && !entered) ShowMessageId(res::IDS_CFS_FILE_NONIDEALITY, GetWindow());
    if (owner) owner->SetUsesEnteredNonIdeality(entered);
    // Comes after the owner has been told, so the name is read from its updated state.
    RefreshFileName();
    return 0;
}

int CGasCollFreespaceEditor::OnFileOptionChanged(zEvent*) {
    // The check box has already changed the owner's option, which may affect the file name the
    // owner returns.
    RefreshFileName();
    return 0;
}
