/*
 * Builds the page that edits the sample numbering together with the default sample information.
 * The constructor stores the two data objects and calls CreateFields, which asks the template
 * which controls it has and makes the fields to match. The numbering fields come from the shared
 * makers, the labels, values and notes are bound straight to the information, and AttachFields
 * closes the sequence.
 */
#include "dataeditors/SampleIDEditor.h"

#include "dataeditors/CSampleSeqEditField.h"
#include "dataeditors/NumberingFields.h"
#include "dataeditors/TemplateControls.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/NewSampleIDControl.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CFileSpec.h"
#include "foundation/CharFilter.h"

namespace {
constexpr std::uint32_t kTextClasses = CVHEditField::kEmptyAllowed | CC_Printable;
constexpr std::uint32_t kNotesClasses = CVHEditField::kEmptyAllowed | CC_MultiLine;
constexpr int kLabelLength = 21;
} // namespace

SampleIDEditor::SampleIDEditor(int templateId, NewSampleIDControl* control, CSampleInformationBase* info,
                               CContainer* container)
    : CVHEditor(templateId, container, control, control->GetFileSpec()), m_pControl(control), m_pInfo(info) {
    // Called from the constructor, this runs the version of this class even when a derived editor
    // overrides CreateFields.
    CreateFields();
}

void SampleIDEditor::CreateFields() {
    m_pControl->nextId = m_pControl->FormatNextId();
    const TemplateControls controls(this);
    // The folder control 2401 stands for the whole numbering block. Without it the page gets the
    // next ID and, if the template has one, the file name template.
    if (controls.Has(2401)) {
        AddSampleIdFields(*m_pControl, *this);
    } else {
        if (CSampleSeqEditField* sequence = AddSequenceField(*m_pControl, *this, 1164)) SetFocusedField(sequence);
        if (controls.Has(1165)) AddFileNameTemplateField(*m_pControl, *this, 1165);
    }

    auto text = [this](CStr* member, int length, std::uint32_t classes, int id) {
        return AddTextEditField(member, length, classes, id);
    };
    text(&m_pInfo->userLabel[1], kLabelLength, kTextClasses, 1000);
    text(&m_pInfo->userValue[1], 51, kTextClasses, 1012);
    if (controls.Has(1166)) {
        // Each hidden flag closes its label and value; field 4 follows field 3's box when the
        // template has none of its own.
        CVHCheckField* hidden2 = AddCheckField(&m_pInfo->userField2Hidden, 1166);
        CVHCheckField* hidden3 = AddCheckField(&m_pInfo->userField3Hidden, 1167);
        // Without control 1168, hidden4 is the box 1167 itself, so that one box governs the labels
        // and values of both field 3 and field 4.
        CVHCheckField* hidden4 = controls.Has(1168) ? AddCheckField(&m_pInfo->userField4Hidden, 1168) : hidden3;
        const struct {
            CVHCheckField* box;
            std::size_t k;
            int labelId;
            int valueId;
        } blocks[] = {{hidden2, 2, 1031, 1043}, {hidden3, 3, 1056, 1066}, {hidden4, 4, 1224, 1222}};
        for (const auto& b : blocks) {
            // Field 4 is left out only when both of its controls are missing; one of 1224 and 1222
            // is enough to go on.
            if (b.k == 4 && !controls.Has(b.labelId) && !controls.Has(b.valueId)) continue;
            CVHTextEditField* label = text(&m_pInfo->userLabel[b.k], kLabelLength, kTextClasses, b.labelId);
            CVHTextEditField* value = text(&m_pInfo->userValue[b.k], 41, kTextClasses, b.valueId);
            if (!b.box) continue;
            if (label) b.box->EnableWhenUnchecked(label, false);
            if (value) b.box->EnableWhenUnchecked(value, false);
        }
    }
    if (controls.Has(1117)) text(&m_pInfo->notes, 512, kNotesClasses, 1117);
    AttachFields();
}
