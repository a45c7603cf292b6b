/*
 * Builds the name, value and optional not-in-use fields for the parameters of a list and links
 * them. CreateParameterSubEditor first checks that the host's form has the grid at all; the
 * constructor then adds the fields parameter by parameter. The fields are given pointers into the
 * list, so the list has to outlive them.
 */
#include "sample/document/editors/CParameterSubEditor.h"

#include "datafiles/editors/TemplateControls.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHNumericEditField.h"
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

CParameterSubEditor::CParameterSubEditor(CUserParameterList* list, CVHFieldContainerBase* host)
    : CSubEditor(host), m_pList(list) {
    const TemplateControls controls(host);
    // The first box alone decides for the whole grid: a form without it gets names and values
    // only.
    const bool definitions = controls.Has(res::IDC_PARAM_NOT_USED_FIRST);
    for (std::uint16_t i = 0; i < CUserParameterList::kCount; ++i) {
        CUserParameter& parameter = (*m_pList)[i];
        const int offset = static_cast<int>(i);
        // Control ids run in step with the index, so the third parameter (offset 2) uses
        // IDC_PARAM_NAME_FIRST + 2.
        CVHField* name = AddField(new CVHTextEditField(res::IDC_PARAM_NAME_FIRST + offset, &parameter.name, kNameLength,
                                                       CVHEditField::kEmptyAllowed | CC_Printable, 0, 0));
        CVHField* value =
            AddField(new CVHNumericEditField(res::IDC_PARAM_VALUE_FIRST + offset, &parameter.value, ParameterValueDesc()));
        if (!definitions) continue;
        // EnableWhenUnchecked needs the check field's own type, which AddField's result has to be
        // cast back to; a null result leaves name and value unlinked.
        auto* notUsed = dynamic_cast<CVHCheckField*>(
            AddField(new CVHCheckField(res::IDC_PARAM_NOT_USED_FIRST + offset, &parameter.notUsed)));
        if (!notUsed) continue;
        if (name) notUsed->EnableWhenUnchecked(name, false);
        if (value) notUsed->EnableWhenUnchecked(value, false);
    }
}

CParameterSubEditor* CreateParameterSubEditor(CUserParameterList& list, CVHEditorBase& host) {
    if (!TemplateControls(&host).Has(res::IDC_PARAM_NAME_FIRST)) return nullptr;
    return new CParameterSubEditor(&list, &host);
}
