// The degas conditions' own editor page and their document registration.

#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CDegasCond.h"
#include "degas/editors/CDegasCondEditor.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/DegasEditors.h"

#include <memory>
#include <new>

namespace {
constexpr std::int32_t kDegasDocumentCategory = 2;
constexpr const char16_t* kDegasOwnApplication = u"Dravelin";
} // namespace

unsigned CDegasCond::GetEditorTemplateId() const {
    // Variants 0, 1 and 3 have their own pages; 2 and any other value get the summary page.
    switch (GetLayoutVariant()) {
    case 0:
        return res::IDD_DEGAS_COND_SOAK;
    case 1:
        return res::IDD_DEGAS_COND_STEPS;
    case 3:
        return res::IDD_DEGAS_COND_TABLE_ONLY;
    default:
        return res::IDD_DEGAS_COND_SUMMARY;
    }
}

CVHEditor* CDegasCond::CreateEditor(ui::Window* parent) {
    const unsigned templateId = GetEditorTemplateId();
    // Checking that the template loads comes first, so a missing one gives null and no editor is
    // built.
    if (!ui::DialogTemplate::Load(templateId)) return nullptr;
    // A parent that isn't a CContainer becomes null in the cast, and the editor is still made.
    return new CDegasCondEditor(static_cast<int>(templateId), this, dynamic_cast<CContainer*>(parent));
}

// The answer is the number of editors made, 1 or 0; the pointer isn't kept here.
int CDegasCond::CreateEditors(CContainer* container) { return CreateEditor(container) ? 1 : 0; }

void RegisterDegasCondDocument() {
    // This program's own documents have the first heater feature alone: ramp-rate kind 4 and
    // the summary layout. Options already registered keep their values.
    auto own = std::make_shared<CSubsetOptions>();
    own->options[CDegasCond::kFeatureHeaterA] = 1;
    // The other features are written as explicit zeros, so each of the four has an entry in the
    // options.
    for (std::int32_t id : {CDegasCond::kFeatureHeaterB, CDegasCond::kFeatureStandardVacuum, CDegasCond::kFeatureTableOnly})
        own->options[id] = 0;
    RegisterSubsetOptions(kDegasOwnApplication, own);
    RegisterDataObjectType(
        CDegasCond::kSampleSectionId,
        [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
            // A failed allocation gives the caller null instead of an exception.
            return new (std::nothrow) CDegasCond(spec, mode, CDegasCond::kSampleSectionId);
        },
        kDegasDocumentCategory);
}
