/*
 * Ties the adsorptive record to its editor forms, the data object registry and the member
 * descriptions. The editor form follows from an option flag and the enabled features. The
 * saturation-pressure variant is a section with its own id that can also load from or save to an
 * adsorptive document, by answering with the analysis gas id for the length of that call. The
 * factories create objects under that same id with N2 as the default name.
 */
#include "adsorptive/CGasAdsAdsorptiveData.h"

#include "adsorptive/editors/CGasAdsAdsorptiveDataEditor.h"

#include "datafiles/CSubsetFile.h"
#include "editor/containers/CContainer.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/views/DialogFont.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/NMeta.h"

#include <new>

namespace {

constexpr int kOptionFlagSimpleEditor = 10;
constexpr std::int32_t kDataObjectCategory = 1;

// Whether the file is an adsorptive document by its extension, ignoring case.
bool IsAdsorptiveDocument(const CSubsetFile* file)
{
    // Static, so the extension to compare with is worked out once. A null file answers false.
    static const CStr extension = CFileSpec(u"*.ADP").GetExtension();
    return file && file->GetFileSpec().GetExtension().CompareNoCase(extension) == 0;
}

} // namespace

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode, std::uint16_t sectionId,
                                             const CStr& defaultName)
    : CAdsorptiveDataSubset(spec, mode, sectionId, defaultName)
{
}

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(CCoordSubset* parent, std::uint16_t sectionId, const CStr& defaultName)
    : CAdsorptiveDataSubset(parent, sectionId, defaultName)
{
}

CGasAdsAdsorptiveData::CGasAdsAdsorptiveData(const CFileSpec& spec, const CFAttrGroup& attributes,
                                             const SAdsorptiveData* libraryGas)
    : CAdsorptiveDataSubset(spec, attributes, kAnalysisGasId, libraryGas)
{
}

CGasAdsAdsorptiveData::~CGasAdsAdsorptiveData() = default;

std::uint16_t CGasAdsAdsorptiveData::GetEditorFormId() const
{
    // The option flag outranks every feature.
    if (GetOptionFlag(kOptionFlagSimpleEditor)) return 5390;
    const CSubsetOptions& features = GetFeatureSet();
    static constexpr struct {
        std::int32_t feature;
        std::uint16_t form;
    } kForms[] = {{1029, 5369}, {8193, 5177}, {8199, 5176}, {8202, 5177}, {1052, 5181}};
    // The first enabled feature in table order wins: with 8193 and 8199 both on, the form is 5177,
    // not 5176. Reordering the table changes the choice.
    for (const auto& f : kForms)
        if (features.IsEnabled(f.feature)) return f.form;
    return 5178;
}

CVHEditor* CGasAdsAdsorptiveData::CreateEditor(ui::Window* parent)
{
    // No editor on a form that cannot be made.
    if (MeasureDialogTemplate(GetEditorFormId()).success == 0) return nullptr;
    // The page belongs to its document window, which destroys it: without one nothing would.
    auto* container = dynamic_cast<CContainer*>(parent);
    // A null parent and a window of another kind both end here, as the cast gives null for either.
    if (!container) return nullptr;
    return new CGasAdsAdsorptiveDataEditor(GetEditorFormId(), this, container, false);
}

CPsatAdsorptiveData::CPsatAdsorptiveData(CCoordSubset* parent, std::uint16_t sectionId)
    : CGasAdsAdsorptiveData(parent, sectionId, u"N2")
{
}

CPsatAdsorptiveData::~CPsatAdsorptiveData() = default;

std::uint16_t CPsatAdsorptiveData::GetSubsetId() const
{
    // The id depends on m_adpFile, which is set only while a load or save runs; at other times the
    // section's own id is returned.
    return m_adpFile ? kAnalysisGasId : CGasAdsAdsorptiveData::GetSubsetId();
}

int CPsatAdsorptiveData::LoadFromFile(CSubsetFile* file)
{
    // Set before the base's load so that the id already fits the file when the section is looked
    // up, and cleared afterwards so that the object goes back to its own id.
    m_adpFile = IsAdsorptiveDocument(file);
    const int loaded = CGasAdsAdsorptiveData::LoadFromFile(file);
    m_adpFile = false;
    return loaded != 0 ? 1 : 0;
}

int CPsatAdsorptiveData::SaveToFile(CSubsetFile* file)
{
    // The same switch as in LoadFromFile, so a save to an adsorptive document goes under the id
    // that a load from one uses.
    m_adpFile = IsAdsorptiveDocument(file);
    const int saved = CGasAdsAdsorptiveData::SaveToFile(file);
    m_adpFile = false;
    return saved != 0 ? 1 : 0;
}

CCollPsatAdsorptiveData::~CCollPsatAdsorptiveData() = default;

CCoordSubset* CreateGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode)
{
    // A failed allocation of the object gives null here, while exceptions from the constructor
    // still pass through.
    return new (std::nothrow) CGasAdsAdsorptiveData(spec, mode, CGasAdsAdsorptiveData::kAnalysisGasId, u"N2");
}

std::shared_ptr<CGasAdsAdsorptiveData> MakeSharedGasAdsAdsorptiveData(const CFileSpec& spec, std::int32_t mode)
{
    // Unlike the factory above, this throws when memory runs out and never returns null.
    return std::make_shared<CGasAdsAdsorptiveData>(spec, mode, CGasAdsAdsorptiveData::kAnalysisGasId, u"N2");
}

void RegisterGasAdsAdsorptiveData()
{
    RegisterDataObjectType(CGasAdsAdsorptiveData::kAnalysisGasId, CreateGasAdsAdsorptiveData, kDataObjectCategory);
}

void RegisterGasAdsAdsorptiveDataMembers()
{
    SMemberEntry entry;
    entry.Label = NMeta::DefaultTextSource();
    entry.Describer = [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        NMeta::STypeValue group(CStr(), CStr(), desc.Label);
        // Looked up when an object is described, not at registration, so the two types may be
        // registered in either order.
        const SMemberEntry& subset = FindTypeDescriptor(typeid(CAdsorptiveDataSubset));
        if (subset.Describer) {
            // The value is an untyped pointer to a CGasAdsAdsorptiveData, so it is cast to that
            // type first; only then can the compiler find the base part within it.
            const auto* object = static_cast<const CAdsorptiveDataSubset*>(static_cast<const CGasAdsAdsorptiveData*>(desc.Value));
            subset.Describer({object, subset.Label ? subset.Label : NMeta::DefaultTextSource(), nullptr}, group);
        }
        // The group is added even when the base type has no describer, and is then empty.
        node.Values.push_back(std::move(group));
        return node;
    };
    RegisterTypeDescriptor<CGasAdsAdsorptiveData>(NMeta::DefaultTextSource(), {entry});
}
