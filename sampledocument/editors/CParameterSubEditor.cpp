/*
 * Binds the entries of a user parameter list to the controls of a form, and in the value layout
 * keeps labels and visibility in step with that list. CreateUserParameterFields reads the layout
 * off the controls the form has and hands it to the constructor, which makes the fields row by
 * row. The fields point straight into the list, so the list must outlive them. Refresh then reads
 * the list again, either directly or through Update, and changes nothing in the definition layout.
 */
#include "sampledocument/editors/CParameterSubEditor.h"

#include "dataeditors/TemplateControls.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CharFilter.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CUserParameterList.h"

#include <memory>

namespace {
// Plain numbers with three decimals, nine wide, within the parameters' limits; kept to program
// end, as the fields refer to it.
const TNumericDesc<double>& ParameterValueDesc() {
    static const std::unique_ptr<TNumericDesc<double>> desc = [] {
        SNumberStyle style;
        style.width = 9;
        style.decimals = 3;
        return std::unique_ptr<TNumericDesc<double>>(
            NewNumericDesc(CParameterSubEditor::kLowestValue, CParameterSubEditor::kHighestValue, 0.0, style, style));
    }();
    return *desc;
}
} // namespace

CParameterSubEditor::CParameterSubEditor(CUserParameterList* list, CVHFieldContainerBase* host, bool valueLayout)
    : CSubEditor(host), m_pList(list), m_valueLayout(valueLayout) {
    for (std::uint16_t i = 0; i < CUserParameterList::kCount; ++i) {
        CUserParameter& parameter = (*m_pList)[i];
        // Control ids of one kind must run without gaps in list order, since a row is reached by
        // adding its index: entry 2 has its name at 2184 + 2 = 2186 and its box at 2190 + 2 =
        // 2192.
        const int offset = static_cast<int>(i);
        if (m_valueLayout) {
            // The label is made without text or a link to the name; Refresh puts the name in.
            AddField(new CVHStaticField(res::IDC_PARAM_NAME_FIRST + offset));
            AddField(new CVHNumericEditField(res::IDC_PARAM_VALUE_FIRST + offset, &parameter.value, ParameterValueDesc()));
            continue;
        }
        CVHField* name = AddField(new CVHTextEditField(res::IDC_PARAM_NAME_FIRST + offset, &parameter.name, kNameLength,
                                                       CVHEditField::kEmptyAllowed | CC_Printable, 0, 0));
        CVHField* value =
            AddField(new CVHNumericEditField(res::IDC_PARAM_VALUE_FIRST + offset, &parameter.value, ParameterValueDesc()));
        auto* notUsed = dynamic_cast<CVHCheckField*>(
            AddField(new CVHCheckField(res::IDC_PARAM_NOT_USED_FIRST + offset, &parameter.notUsed)));
        if (!notUsed) continue;
        if (name) notUsed->EnableWhenUnchecked(name, false);
        if (value) notUsed->EnableWhenUnchecked(value, false);
    }
}

void CParameterSubEditor::Refresh() {
    CVHEditorBase* editor = GetOwningEditor();
    if (!m_valueLayout || !editor) return;
    const TemplateControls controls(editor);
    bool anyInUse = false;
    for (std::uint16_t i = 0; i < CUserParameterList::kCount; ++i) {
        const int nameId = res::IDC_PARAM_NAME_FIRST + static_cast<int>(i);
        // A form may have fewer rows than the list. A row without a name control is passed over
        // whole, so a parameter in use there does not bring up the heading either.
        if (!controls.Has(nameId)) continue;
        const CUserParameter& parameter = (*m_pList)[i];
        if (CVHField* name = FindFieldById(nameId)) name->SetText(parameter.name);
        const bool inUse = parameter.notUsed == 0;
        // With notUsed at 1, 0 and 1 only the middle row shows and the heading stays; with all of
        // them nonzero the heading goes too.
        anyInUse = anyInUse || inUse;
        editor->ShowControl(nameId, inUse);
        editor->ShowControl(res::IDC_PARAM_VALUE_FIRST + static_cast<int>(i), inUse);
    }
    editor->ShowControl(res::IDC_PARAM_HEADING, anyInUse);
}

CParameterSubEditor* CreateUserParameterFields(CUserParameterList& list, CVHEditorBase& host) {
    const TemplateControls controls(&host);
    if (!controls.Has(res::IDC_PARAM_NAME_FIRST)) return nullptr;
    // The first box alone settles the layout for all rows, so a form must have either the full set
    // of boxes or none.
    return new CParameterSubEditor(&list, &host, !controls.Has(res::IDC_PARAM_NOT_USED_FIRST));
}
