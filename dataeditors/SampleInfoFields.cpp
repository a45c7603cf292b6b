/*
 * Makes fields over the sample information: user labels whose field class follows the control
 * found in the dialog, and a method combo that is locked by the file's state.
 */
#include "dataeditors/SampleInfoFields.h"

#include "datafiles/CSampleInformationBase.h"
#include "dataeditors/TemplateControls.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CSubEditor.h"
#include "editor/lists/CMethodCombo.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"

namespace {
constexpr int kInfoLabelLength = 21;
} // namespace

void AddUserLabelFields(CSampleInformationBase& info, CVHFieldContainerBase& dialog, CSubEditor& subEditor) {
    // The controls are looked up through the dialog, while the fields made for them go into the
    // sub-editor.
    const TemplateControls controls(&dialog);
    for (const auto& [k, id] : {std::pair{1, 1000}, std::pair{2, 1031}}) {
        // Kind answers Generic when there is neither a window nor a template to ask, and then the
        // label gets no field.
        const auto kind = controls.Kind(id);
        if (!kind) continue;
        CStr& label = info.userLabel[static_cast<std::size_t>(k)];
        if (*kind == ui::WindowKind::Edit) subEditor.AddField(new CVHTextEditField(id, &label, kInfoLabelLength));
        else if (*kind == ui::WindowKind::Static) subEditor.AddField(new CVHStaticField(id, label));
    }
}

CMethodCombo* CreateMethodCombo(CSampleInformationBase& info, CVHEditor& editor, int controlId, std::uint16_t typeId,
                                const CStr& applicationName) {
    auto* combo = editor.AddTypedField(new CMethodCombo(controlId, info.sourceDescription, typeId, applicationName));
    if (combo) editor.AddFileStateLockedField(combo, 39);
    return combo;
}
