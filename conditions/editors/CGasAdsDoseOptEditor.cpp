/*
 * Edits a dose section either as a list of entries, each worked through a modal dialog, or as
 * plain option fields; a low-pressure group can join both layouts. A list line and its entry share
 * the same index, and one blank line follows the last entry. The list handlers change the section
 * first, then set the shared selection and call FillList, which rebuilds the lines and refreshes
 * the buttons. An edit that is cancelled or breaks the pressure order is rolled back from a
 * snapshot.
 */
#include "conditions/editors/CGasAdsDoseOptEditor.h"

#include "conditions/CGasAdsDoseOpt.h"
#include "conditions/editors/CGasAdsDoseOptEntryDlg.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <cstdio>
#include <string>

namespace {
constexpr std::uint16_t kDoseStatusReadOnly = 1;
// Unlike status 1, which locks the page in every case, this one locks it only while the feature
// kFeatureLockMask is off.
constexpr std::uint16_t kDoseStatusLocked = 2;

// Evaluated in the base class initialiser, before the section is tested, so null has to be
// accepted for both section and owner.
CFileSpec DoseOwnerFile(const CGasAdsDoseOpt* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}

// The text style is a copy of the entry style with its width set to 0, so both show the same
// decimals. No units are attached.
TNumericDesc<double> DoseDesc(int width, int decimals, double lower, double upper, double initial) {
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text = entry;
    text.width = 0;
    return TNumericDesc<double>{SNumericFormat(CUnits(), entry, text), lower, upper, initial};
}
} // namespace

CGasAdsDoseOptEditor::CGasAdsDoseOptEditor(int templateId, CGasAdsDoseOpt* section, CContainer* container, bool absolute)
    : CVHEditor(templateId, container, section, DoseOwnerFile(section)), m_pSection(section), m_bAbsolute(absolute) {
    if (!m_pSection) return;
    if (GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureEntryList)) CreateListFields();
    else CreateOptionFields();
    CreateLowPressureFields();
    AttachFields();
    // Does nothing in the option layout, where there is no list. In the list layout it may add a
    // first entry to an empty section.
    FillList();
    UpdateCaptions();
    std::uint16_t status = 0;
    // Only a handled query counts; after any other result the page stays editable.
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) {
        const bool lockedByTwo = !GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureLockMask) && status == kDoseStatusLocked;
        if (status == kDoseStatusReadOnly || lockedByTwo) {
            // The list and its buttons are not registered as locked fields. They follow this flag
            // through UpdateButtons, and the handlers that change entries test it as well.
            m_bReadOnly = true;
            ApplyFileStateLock(kLockMask, true);
        }
    }
    // Needed again although FillList has already refreshed the buttons, because m_bReadOnly was
    // set after that.
    UpdateButtons();
}

// The two options each pair a check box with a value that is usable only while the box is ticked;
// the two tolerances stand alone.
void CGasAdsDoseOptEditor::CreateOptionFields() {
    const SectionControls controls(*this);
    auto number = [&](int id, double* value, const TNumericDesc<double>& desc, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(new CVHNumericEditField(id, value, desc, controls.IdIfPresent(label), controls.IdIfPresent(unit)));
        if (field) AddFileStateLockedField(field, kLockMask);
        return field;
    };
    auto check = [&](int id, std::int16_t* member) -> CVHCheckField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddCheckField(member, id);
        if (field) AddFileStateLockedField(field, kLockMask);
        return field;
    };
    // Static, so each descriptor is built once, on the first page of this layout, and shared by
    // later ones.
    static const auto firstDesc = DoseDesc(9, 5, 0.00045, 2.23074, 0.01);
    static const auto secondDesc = DoseDesc(9, 6, 4.5e-05, 44.570159, 25.0);
    static const auto absDesc = DoseDesc(6, 2, 0.0, 760.0, 5.0);
    static const auto pctDesc = DoseDesc(6, 2, 0.0, 100.0, 5.0);
    // Either half of a pair may be missing from the template, so the link is made only when both
    // exist. The 0 passed for the value's label means that it has none.
    auto* first = check(res::IDC_DOSE_FIRST_OPTION, &m_pSection->m_firstOption);
    auto* firstValue = number(res::IDC_DOSE_FIRST_VALUE, &m_pSection->m_firstOptionValue, firstDesc, 0, res::IDC_DOSE_FIRST_UNIT);
    if (first && firstValue) first->EnableWhenChecked(firstValue, false);
    auto* second = check(res::IDC_DOSE_SECOND_OPTION, &m_pSection->m_secondOption);
    auto* secondValue = number(res::IDC_DOSE_SECOND_VALUE, &m_pSection->m_secondOptionValue, secondDesc, 0, res::IDC_DOSE_SECOND_UNIT);
    if (second && secondValue) second->EnableWhenChecked(secondValue, false);
    number(res::IDC_DOSE_ABS_TOLERANCE, &m_pSection->m_absTolerance, absDesc, res::IDC_DOSE_ABS_TOLERANCE_LABEL,
           res::IDC_DOSE_ABS_TOLERANCE_UNIT);
    number(res::IDC_DOSE_PCT_TOLERANCE, &m_pSection->m_percentTolerance, pctDesc, res::IDC_DOSE_PCT_TOLERANCE_LABEL,
           res::IDC_DOSE_PCT_TOLERANCE_UNIT);
}

void CGasAdsDoseOptEditor::CreateListFields() {
    const SectionControls controls(*this);
    if (controls.Has(res::IDC_DOSE_LIST)) {
        m_pList = AddTypedField(new CVHListBoxField(res::IDC_DOSE_LIST));
        if (m_pList) {
            m_pList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CGasAdsDoseOptEditor::OnSelChanged);
            // A double click shares the handler of the Edit button. On the blank last line that
            // handler goes on to add an entry.
            m_pList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CGasAdsDoseOptEditor::OnEdit);
        }
    }
    // A missing control gives null, and UpdateButtons tests each pointer before using it.
    auto button = [&](int id, int (CGasAdsDoseOptEditor::*handler)(zEvent*)) -> CVHButtonField* {
        return controls.Has(id) ? AddTypedField(new CVHButtonField(id, this, handler)) : nullptr;
    };
    m_pAdd = button(res::IDC_DOSE_ADD, &CGasAdsDoseOptEditor::OnAdd);
    m_pEdit = button(res::IDC_DOSE_EDIT, &CGasAdsDoseOptEditor::OnEdit);
    m_pReset = button(res::IDC_DOSE_RESET, &CGasAdsDoseOptEditor::OnReset);
    m_pDelete = button(res::IDC_DOSE_DELETE, &CGasAdsDoseOptEditor::OnDelete);
}

// The check box decides for the whole group: if the template lacks it, none of the other controls
// get a field.
void CGasAdsDoseOptEditor::CreateLowPressureFields() {
    const SectionControls controls(*this);
    if (!controls.Has(res::IDC_DOSE_LOW)) return;
    static const auto amountDesc = DoseDesc(6, 2, 0.01, 50.0, 0.01);
    static const auto rangeDesc = DoseDesc(6, 2, 0.0, 999.0, 0.0);
    auto* low = AddCheckField(&m_pSection->m_lowPressureDose, res::IDC_DOSE_LOW);
    if (low) AddFileStateLockedField(low, kLockMask);
    auto number = [&](int id, double* value, const TNumericDesc<double>& desc, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(new CVHNumericEditField(id, value, desc, controls.IdIfPresent(label), controls.IdIfPresent(unit)));
        if (field) {
            AddFileStateLockedField(field, kLockMask);
            // Every number of the group is usable only while the low-pressure box is ticked.
            if (low) low->EnableWhenChecked(field, false);
        }
        return field;
    };
    number(res::IDC_DOSE_LOW_AMOUNT, &m_pSection->m_lowPressureAmount, amountDesc, res::IDC_DOSE_LOW_AMOUNT_LABEL,
           res::IDC_DOSE_LOW_AMOUNT_UNIT);
    // The note follows the box like the numbers but is not registered for the file lock, as it
    // holds no value.
    if (controls.Has(res::IDC_DOSE_LOW_STATIC))
        if (auto* note = AddStaticField(res::IDC_DOSE_LOW_STATIC); note && low) low->EnableWhenChecked(note, false);
    auto* minimum = number(res::IDC_DOSE_RANGE_MIN, &m_pSection->m_rangeMin, rangeDesc, res::IDC_DOSE_RANGE_MIN_LABEL,
                           res::IDC_DOSE_RANGE_MIN_UNIT);
    auto* maximum = number(res::IDC_DOSE_RANGE_MAX, &m_pSection->m_rangeMax, rangeDesc, res::IDC_DOSE_RANGE_MAX_LABEL,
                           res::IDC_DOSE_RANGE_MAX_UNIT);
    // Couples the two ends of the range. Both share one descriptor, 0 to 999, which alone would
    // not keep the minimum below the maximum.
    AddMinMaxSubEditor(this, minimum, maximum);
}

// Entries hold the relative pressure. Absolute mode multiplies it by kAbsoluteScale for the text
// only and leaves the entry unchanged.
CStr CGasAdsDoseOptEditor::PressureText(const CGasAdsDoseOptEntry& entry) const {
    if (!m_bAbsolute) return entry.m_startPressure.Format();
    return DPressureAbs(entry.m_startPressure.Get() * CGasAdsDoseOptEntryDlg::kAbsoluteScale).Format();
}

CStr CGasAdsDoseOptEditor::EntryLine(const CGasAdsDoseOptEntry& entry) const {
    const std::string pressure = PressureText(entry).ToUtf8();
    char line[256];
    if (entry.m_doseType == CGasAdsDoseOptEntry::DoseByParameter)
        std::snprintf(line, sizeof line, "%s\t%-4s\t%7.3lf", pressure.c_str(), " ", entry.m_doseParameter);
    else
        std::snprintf(line, sizeof line, "%s %s", pressure.c_str(), entry.m_doseIncrement.Format().ToUtf8().c_str());
    return CStr::FromUtf8(line);
}

void CGasAdsDoseOptEditor::FillList() {
    if (!m_pList) return;
    // The list layout keeps at least one entry, so an empty section gets a default one here. This
    // does not mark the page as modified.
    if (m_pSection->GetEntryCount() == 0) m_pSection->InsertEntry(CGasAdsDoseOptEntry(), 0);
    // Rebuilding must not look like a choice by the user, since OnSelChanged would then overwrite
    // m_nSelection. The former setting is put back at the end, so a caller that had already
    // switched notices off keeps them off.
    const bool notify = m_pList->SetNotifyChanges(false);
    m_pList->ResetContent();
    for (const CGasAdsDoseOptEntry& entry : m_pSection->GetEntries()) m_pList->AddString(EntryLine(entry));
    // Its index equals the entry count, which is how OnEdit recognises it.
    m_pList->AddString(CStr(u" "));
    // Handlers have to set m_nSelection before they call FillList; a negative value leaves the
    // fresh list without a selection.
    if (m_nSelection >= 0) m_pList->SetCurSel(m_nSelection, true);
    m_pList->SetNotifyChanges(notify);
    UpdateButtons();
}

// The units come from default-made values of the pressure and increment types, so the captions do
// not depend on the entries. Without a window there is nothing to label.
void CGasAdsDoseOptEditor::UpdateCaptions() {
    ui::Window* page = GetWindow();
    if (!page) return;
    char text[128];
    const CUnits pressureUnits = m_bAbsolute ? DPressureAbs().GetDesc().format.units : DPressureRel().GetDesc().format.units;
    if (ui::Window* caption = page->GetDlgItem(res::IDC_DOSE_PRESSURE_CAPTION)) {
        std::snprintf(text, sizeof text, "(%s)", pressureUnits.GetLabel().ToUtf8().c_str());
        caption->SetWindowText(CStr::FromUtf8(text).Str());
    }
    if (ui::Window* caption = page->GetDlgItem(res::IDC_DOSE_INCREMENT_CAPTION)) {
        std::snprintf(text, sizeof text, "(%s)", DDoseIncrement().GetUnitLabel().ToUtf8().c_str());
        caption->SetWindowText(CStr::FromUtf8(text).Str());
    }
}

void CGasAdsDoseOptEditor::SetAbsoluteMode(bool absolute) {
    // Has to change first, because both calls below read it. Stored pressures are not converted.
    m_bAbsolute = absolute;
    FillList();
    UpdateCaptions();
}

// With three entries, rows 0 to 2 allow Edit and Delete. Row 3 is the blank line, where both are
// off although a double click still adds. Add also stops at kMaxEntries, and in read-only state
// the list window itself is disabled.
void CGasAdsDoseOptEditor::UpdateButtons() {
    const int count = m_pSection ? m_pSection->GetEntryCount() : 0;
    const bool onEntry = m_nSelection >= 0 && m_nSelection < count;
    if (m_pList && GetWindow())
        if (ui::Window* list = GetWindow()->GetDlgItem(res::IDC_DOSE_LIST)) list->EnableWindow(!m_bReadOnly);
    if (m_pAdd) m_pAdd->Enable(!m_bReadOnly && count < CGasAdsDoseOpt::kMaxEntries);
    if (m_pEdit) m_pEdit->Enable(!m_bReadOnly && onEntry);
    if (m_pDelete) m_pDelete->Enable(!m_bReadOnly && onEntry);
    if (m_pReset) m_pReset->Enable(!m_bReadOnly && count > 0);
}

int CGasAdsDoseOptEditor::OnSelChanged(zEvent*) {
    if (m_pList) m_nSelection = m_pList->GetCurSel();
    UpdateButtons();
    return 0;
}

// The dialog works directly on the entry it is given. Callers therefore pass a local one, or take
// a snapshot of the section beforehand.
bool CGasAdsDoseOptEditor::RunEntryDialog(CGasAdsDoseOptEntry& entry, unsigned titleId, bool first) {
    CGasAdsDoseOptEntryDlg dialog(&entry, GetWindow(), first, m_bAbsolute);
    dialog.SetTitle(CStr(titleId));
    return dialog.RunModal();
}

int CGasAdsDoseOptEditor::OnAdd(zEvent*) {
    // The limit is tested here too, because OnEdit can arrive from the blank line while the Add
    // button is disabled.
    if (m_bReadOnly || m_pSection->GetEntryCount() >= CGasAdsDoseOpt::kMaxEntries) return 0;
    CGasAdsDoseOptEntry entry;
    if (!RunEntryDialog(entry, res::IDS_DOSE_ADD_TITLE, false)) return 0;
    // An entry whose pressure shows like one of its run is dropped.
    const auto position = m_pSection->FindInsertPosition(entry.m_startPressure.Get(), m_nSelection, m_bAbsolute);
    // Tests whether a position was found, not its value: 0 is a valid place at the front. Without
    // one the new entry is dropped and the section stays untouched.
    if (!position || !m_pSection->InsertEntry(entry, *position)) return 0;
    m_nSelection = *position;
    SetModified(true);
    FillList();
    return 0;
}

int CGasAdsDoseOptEditor::OnEdit(zEvent*) {
    if (m_bReadOnly || !m_pList) return 0;
    // Read afresh from the list, so the handler does not rely on OnSelChanged having run before
    // it.
    m_nSelection = m_pList->GetCurSel();
    // With three entries the blank line has index 3, and choosing it means adding.
    if (m_nSelection == m_pSection->GetEntryCount()) return OnAdd();
    if (m_nSelection < 0 || m_nSelection > m_pSection->GetEntryCount()) return 0;
    // Taken before the dialog opens, because the dialog edits the section's own entry. Both a
    // cancel and a refused order need the old state back.
    CContainerSnapshot snapshot(*m_pSection);
    const auto index = static_cast<std::uint16_t>(m_nSelection);
    if (!RunEntryDialog(m_pSection->GetEntry(index), res::IDS_DOSE_EDIT_TITLE, index == 0)) {
        snapshot.Restore();
        return 0;
    }
    // Changing a pressure may break the sequence, and this can only be judged on the whole list.
    // The check uses the mode in which the pressures are shown.
    if (!m_pSection->IsEntryOrderValid(m_bAbsolute)) {
        ShowMessageId(res::IDS_DOSE_ORDER_REFUSED, GetWindow());
        snapshot.Restore();
    } else {
        SetModified(true);
    }
    // Also runs after a refusal, so that the lines match the restored section.
    FillList();
    return 0;
}

int CGasAdsDoseOptEditor::OnDelete(zEvent*) {
    const int count = m_pSection->GetEntryCount();
    if (m_bReadOnly || m_nSelection < 0 || m_nSelection >= count) return 0;
    // The last entry cannot be deleted, which keeps the section from becoming empty.
    if (count == 1) {
        ShowMessageId(res::IDS_DOSE_LAST_ENTRY, GetWindow());
        return 0;
    }
    const auto index = static_cast<std::uint16_t>(m_nSelection);
    // Neighbours showing the same pressure would stand side by side: the following one goes too.
    if (index > 0 && index + 1 < count &&
        PressureText(m_pSection->GetEntry(index - 1)).Compare(PressureText(m_pSection->GetEntry(index + 1))) == 0)
        m_pSection->RemoveEntry(index + 1);
    // The following entry went first, so this index still fits. With pressures 10, 20, 10 and the
    // middle one selected, entry 2 is removed, then entry 1, and a single 10 remains.
    m_pSection->RemoveEntry(index);
    // Deleting entry 2 of three leaves two, so the selection moves back to 1. At least one entry
    // is left at this point, so the result cannot be negative.
    if (m_nSelection >= m_pSection->GetEntryCount()) m_nSelection = m_pSection->GetEntryCount() - 1;
    SetModified(true);
    FillList();
    return 0;
}

int CGasAdsDoseOptEditor::OnReset(zEvent*) {
    if (m_bReadOnly) return 0;
    // Local to the call, so the question is put again at every reset.
    SLogAnswer answer = kAnswerNotAsked;
    if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_DOSE_RESET_QUESTION, GetWindow()))) return 0;
    while (m_pSection->GetEntryCount() > 0) m_pSection->RemoveEntry(0);
    // Starts over with one default entry, which is then selected, as the section must not stay
    // empty.
    m_pSection->InsertEntry(CGasAdsDoseOptEntry(), 0);
    m_nSelection = 0;
    SetModified(true);
    FillList();
    return 0;
}
