/*
 * Wraps one owned tube record as a file section or a document of its own. Both constructors create
 * the record and then load it, and reading, writing and resetting are forwarded to it. Editors
 * come from a pair of makers shared by the whole program. The pair starts empty, so editor
 * requests answer null until makers are installed.
 */
#include "sample/CSampleTube.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"

namespace {

constexpr std::int16_t kAttrApplication = 0;
constexpr std::int16_t kAttrVersion = 1;
constexpr std::int16_t kAttrTag = 2;
constexpr std::int16_t kAttrComment = 4;
constexpr std::int32_t kCategory = 1;

// A function-local static is built on first use, so makers can be installed during start-up
// whatever the order of static initialisation.
SSampleTubeEditorFactories& TubeEditorFactories() {
    static SSampleTubeEditorFactories factories;
    return factories;
}

} // namespace

CSampleTube::CSampleTube(CCoordSubset* parent)
    : CCoordSubset(parent), m_data(std::make_unique<CSampleTubeData>(this)) {
    // Loading waits until m_data exists, because the Reset and ReadBody overrides dereference it.
    // The base constructor could not reach those overrides, as virtual calls there stop at the
    // base class.
    Reload();
}

CSampleTube::CSampleTube(const CFileSpec& spec, std::int32_t mode)
    : CCoordSubset(spec, mode, 1), m_data(std::make_unique<CSampleTubeData>(this)) {
    Reload();
}

CSampleTube::~CSampleTube() = default;

int CSampleTube::SaveToFile(CSubsetFile* file) {
    const int written = CCoordSubset::SaveToFile(file);
    int attributes = 0;
    if (!GetParent() && file) {
        auto* manager = CFileManager::GetInstance();
        file->SetAttribute(kAttrApplication, manager ? manager->GetApplicationName(kSectionId) : CStr());
        file->SetAttribute(kAttrVersion, u"V01.00");
        file->SetAttribute(kAttrTag, u"SampTube");
        file->SetAttribute(kAttrComment, GetComment());
        attributes = file->SaveAttributes();
    }
    // Callers take any nonzero answer for a saved section.
    if ((written & 0xFFFF) == 0) return 0;
    // With 1 from the section and 1 from the attributes the answer is 0x10001. A section with a
    // parent leaves the high half 0.
    return (written & 0xFFFF) | (attributes << 16);
}

CSubEditor* CSampleTube::AddNoviceSubEditor(CVHFieldContainerBase* host, std::int32_t controlId,
                                            const SSampleTubeOwnerLookup& lookup) {
    const auto& make = TubeEditorFactories().makeNoviceSubEditor;
    return host && make ? make(*this, host, controlId, lookup) : nullptr;
}

CVHEditor* CSampleTube::CreateEditor(ui::Window* parent) {
    // The page belongs to its document window, which destroys it: without one nothing would.
    auto* container = dynamic_cast<CContainer*>(parent);
    const auto& make = TubeEditorFactories().makeEditor;
    return container && make ? make(*this, container) : nullptr;
}

int CSampleTube::CreateEditors(CContainer* container) { return CreateEditor(container) ? 1 : 0; }

void CSampleTube::SetEditorFactories(SSampleTubeEditorFactories factories) {
    TubeEditorFactories() = std::move(factories);
}

// The feature matters only when the type is neither 0 nor 2: type 1, or a stray value, gives 5322
// with feature 8208 and 5323 without it.
std::uint16_t CSampleTube::GetEditorTemplate() const {
    switch (m_data->m_tubeType) {
    case CSampleTubeData::TUBE_TYPE_0:
        return kTemplateTypeZero;
    case CSampleTubeData::TUBE_TYPE_2:
        return kTemplateTypeTwo;
    default:
        return GetFeatureSet().IsEnabled(CSampleTubeData::kFeatureSystemTubes) ? kTemplateSystemTubes : kTemplateOther;
    }
}

CCoordSubset* CreateSampleTube(const CFileSpec& spec, std::int32_t mode) { return new CSampleTube(spec, mode); }

void RegisterSampleTubeType() { RegisterDataObjectType(CSampleTube::kSectionId, CreateSampleTube, kCategory); }
