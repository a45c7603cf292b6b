/*
 * Holds the analysis gas of a document and moves it between the file, the gas library and the code
 * that calculates with it. Every constructor first makes a record with defaults; what follows
 * depends on the source, be it the document's own section, a library gas or a parent's file.
 * Documents without a parent also repeat a few values as file attributes, and OpenLibraryGas uses
 * one of these to turn down a file before opening it. The last methods derive pressures and
 * factors from the record and a compressibility model, with m_saturationChecked linking two of
 * them.
 */
#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/editors/CAdsorptiveDataEditor.h"
#include "editor/containers/CContainer.h"

#include "adsorptive/CCompressibilityData.h"
#include "adsorptive/CGasCompressibilityBase.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "resources/ids/Adsorptive.h"

#include <algorithm>
#include <string>

namespace {

// These numbers identify the attributes inside stored documents, so changing one would cut
// existing files off from their values.
constexpr std::int16_t kAttrApplication = 0;
constexpr std::int16_t kAttrVersion = 1;
constexpr std::int16_t kAttrTag = 2;
constexpr std::int16_t kAttrName = 4;
constexpr std::int16_t kAttrShortName = 6;
constexpr std::int16_t kAttrMixture = 10;
constexpr std::int16_t kAttrDosingMode = 11;
// The "*.ADP" row of the file types; its documents live in the folder of directory kind 7.
constexpr std::int32_t kAdsorptiveFileType = 5;
constexpr double kCm3StpPerMole = 22414.0;
constexpr double kManifoldSaturationShare = 0.975;
constexpr double kHighManifoldPressureValue = 1050.0;

CStr Decimal(int value) { return CStr::FromUtf8(std::to_string(value)); }

// The library document of a gas: "<name>.ADP" in the adsorptive folder; empty without a
// folder, or for a name that would leave it.
CFileSpec LibrarySpec(const CStr& name)
{
    const CFileSubsystem* files = GetFileSubsystem();
    if (!files || name.IsBlank()) return {};
    // The name may come straight from an imported record, as in ImportFromCompanionRecord, so
    // separators and drive colons are refused before it becomes part of a path.
    for (char16_t c : name.Str())
        if (c == u'/' || c == u'\\' || c == u':') return {};
    if (name == u"." || name == u"..") return {};
    const CStr& folder = files->FindDirectoryInfoForFileType(kAdsorptiveFileType).GetFolder();
    if (folder.IsEmpty()) return {};
    CFileSpec spec;
    spec.SetFolderPath(folder);
    spec.SetNameAndExtension(name, u".ADP");
    return spec;
}

} // namespace

CAdsorptiveDataSubset::CAdsorptiveDataSubset(const CFileSpec& spec, std::int32_t mode, std::uint16_t subsetId,
                                             const CStr& defaultName)
    : CCoordSubset(spec, mode, 1), m_subsetId(subsetId)
{
    Construct();
    // Comes before the load, so that a stored record replaces the library gas while a new document
    // keeps it.
    FillFromLibrary(defaultName);
    LoadDocument();
}

// Used by OpenLibraryGas. If a library document took a library gas while opening, it could end up
// opening the same file over and over.
CAdsorptiveDataSubset::CAdsorptiveDataSubset(const CFileSpec& spec, std::int32_t mode, std::uint16_t subsetId, SkipLibrary)
    : CCoordSubset(spec, mode, 1), m_subsetId(subsetId)
{
    Construct();
    LoadDocument();
}

// Loads nothing itself: whoever creates the object reads the section into it afterwards, as the
// library scan does. A null libraryGas leaves the defaults.
CAdsorptiveDataSubset::CAdsorptiveDataSubset(const CFileSpec& spec, const CFAttrGroup& attributes, std::uint16_t subsetId,
                                             const SAdsorptiveData* libraryGas)
    : CCoordSubset(spec, attributes), m_subsetId(subsetId)
{
    Construct();
    if (libraryGas) *m_data = *libraryGas;
}

CAdsorptiveDataSubset::CAdsorptiveDataSubset(CCoordSubset* parent, std::uint16_t subsetId, const CStr& defaultName)
    : CCoordSubset(parent), m_subsetId(subsetId)
{
    Construct();
    // The order is the reverse of the document constructor's: the parent's file is tried first,
    // and the library is asked only when that load returns 0.
    if (!LoadFromFile(GetSubsetFile())) FillFromLibrary(defaultName);
}

CAdsorptiveDataSubset::~CAdsorptiveDataSubset() = default;

void CAdsorptiveDataSubset::Construct()
{
    m_saturationChecked = false;
    // Must exist before ResetToDefaults, which writes through the pointer.
    m_data = std::make_unique<SAdsorptiveData>();
    ResetToDefaults();
    Reattach();
}

void CAdsorptiveDataSubset::LoadDocument()
{
    // A new document has no record yet: loading would only reset it and lose the library gas
    // it has just taken.
    CSubsetFile* file = GetSubsetFile();
    if (file && file->GetSectionIds().count(GetSubsetId()) != 0) LoadFromFile(file);
}

void CAdsorptiveDataSubset::ResetToDefaults()
{
    using namespace adsorptivefeature;
    m_saturationChecked = false;
    m_data->Reset();
    const CSubsetOptions& features = GetFeatureSet();
    if (features.IsEnabled(kHighManifoldPressure)) {
        // The preset is held within the limits of the quantity: with an upper limit of 1000, the
        // 1050 would become 1000.
        const auto& desc = DManifoldPress::Descriptor();
        m_data->ManifoldPressure.Set(std::clamp(kHighManifoldPressureValue, desc.lowerLimit, desc.upperLimit));
    }
    // A subset inside another document shares that document's file and must not stamp its own
    // attributes on it, so the file counts as absent when there is a parent.
    if (CSubsetFile* file = GetParent() ? nullptr : GetSubsetFile()) {
        // A reset keeps an application name that is already there, whereas SaveToFile writes it
        // anew.
        if (file->GetAttribute(kAttrApplication).IsEmpty()) {
            const CFileManager* manager = CFileManager::GetInstance();
            file->SetAttribute(kAttrApplication, manager ? manager->GetApplicationName(GetSubsetId()) : CStr());
        }
        file->SetAttribute(kAttrVersion, u"V01.00");
        file->SetAttribute(kAttrTag, u"AdsProp");
    }
    // Set after Reset, which would otherwise overwrite the family's choice.
    m_data->CompressibilityCorrection =
        features.IsEnabled(kNonIdealityFactor) ? CORRECTION_NON_IDEALITY : CORRECTION_COMPRESSIBILITY_DATA;
}

void CAdsorptiveDataSubset::FillFromLibrary(const CStr& defaultName)
{
    // A record that already names a gas is left alone; the default name is the sign that it is
    // still unfilled.
    if (m_data->Name != CStr(res::IDS_ADS_DEFAULT_NAME)) return;
    if (const auto entry = OpenLibraryGas(defaultName)) CopyValuesFrom(*entry);
}

std::unique_ptr<CAdsorptiveDataSubset> CAdsorptiveDataSubset::OpenLibraryGas(const CStr& defaultName)
{
    const CFileSpec spec = LibrarySpec(defaultName);
    // A missing library gas must not be made as an empty document by the attempt to open it.
    if (spec.IsEmpty() || !spec.Exists()) return nullptr;
    CFileManager* manager = CFileManager::GetInstance();
    // A library file that still carries the default name describes no gas. The attribute tells
    // this without the document being opened.
    if (!manager || manager->GetFileAttribute(spec, kAttrName) == CStr(res::IDS_ADS_DEFAULT_NAME)) return nullptr;
    // The library's entry itself is opened without looking in the library again.
    return std::unique_ptr<CAdsorptiveDataSubset>(new CAdsorptiveDataSubset(spec, VHI_SHARE, kDocumentTypeId, SkipLibrary{}));
}

void CAdsorptiveDataSubset::CopyValuesFrom(const CAdsorptiveDataSubset& other)
{
    // Replaces the entire record, both names included, but not the subset's id, its file or
    // m_saturationChecked.
    if (&other != this) *m_data = *other.m_data;
}

bool CAdsorptiveDataSubset::ReadFromStream(std::istream& in)
{
    if (CCoordSubset::ReadFromStream(in)) return true;
    // A failed read may have filled part of the record, so the defaults are put back rather than
    // leaving a mixture.
    ResetToDefaults();
    return false;
}

bool CAdsorptiveDataSubset::ReadBody(std::istream& in)
{
    return ReadAdsorptiveRecord(in, GetStoredVersion(), GetFeatureSet(), *m_data);
}

bool CAdsorptiveDataSubset::WriteBody(std::ostream& out) const { return WriteAdsorptiveRecord(out, *m_data); }

int CAdsorptiveDataSubset::LoadFromFile(CSubsetFile* file)
{
    const int ok = CCoordSubset::LoadFromFile(file);
    // Asked only after the base class has loaded, so that it is the version of the section just
    // read.
    const std::uint8_t v = GetStoredVersion();
    // The version decides where the compressibility table is. Below 5 there is none, so it is
    // emptied; from 5 to 8 it has a section of its own; from 9 on nothing more is read. Version 7
    // thus takes two loads, and the result is 1 only if both succeed.
    if (v < 5) {
        m_data->Compressibility.Reset();
        return ok;
    }
    if (v <= 8) {
        CCompressibilityData legacy(this, m_data->Compressibility, kLegacyCompressibilityId);
        const int loaded = legacy.LoadFromFile(file);
        return ok && loaded ? 1 : 0;
    }
    return ok;
}

int CAdsorptiveDataSubset::SaveToFile(CSubsetFile* file)
{
    const int written = CCoordSubset::SaveToFile(file);
    // The attributes repeat values of the record so that a file can be judged without loading it.
    // They belong to the whole file, so a subset with a parent leaves them alone.
    if (!GetParent() && file) {
        const CFileManager* manager = CFileManager::GetInstance();
        file->SetAttribute(kAttrApplication, manager ? manager->GetApplicationName(GetSubsetId()) : CStr());
        file->SetAttribute(kAttrVersion, u"V01.00");
        file->SetAttribute(kAttrTag, u"AdsProp");
        file->SetAttribute(kAttrName, m_data->Name);
        file->SetAttribute(kAttrShortName, m_data->SecondName);
        file->SetAttribute(kAttrMixture, Decimal(m_data->IsMixture));
        file->SetAttribute(kAttrDosingMode, Decimal(m_data->DosingMode));
        file->SaveAttributes();
    }
    return written;
}

CVHEditor* CAdsorptiveDataSubset::CreateEditor(ui::Window* parent)
{
    // The page belongs to its document window, which destroys it: without one nothing would.
    auto* container = dynamic_cast<CContainer*>(parent);
    // The cast also yields null for a null parent, so both a missing and an unsuitable window end
    // here.
    if (!container) return nullptr;
    return new CAdsorptiveDataEditor(GetEditorFormId(), this, container, false);
}

int CAdsorptiveDataSubset::CreateEditors(CContainer* container) { return CreateEditor(container) != nullptr ? 1 : 0; }

bool CAdsorptiveDataSubset::OpenEditor(ui::Window* parent) { return CreateEditor(parent) != nullptr; }

TFormattedNumeric<double> CAdsorptiveDataSubset::GetEffectiveManifoldPressure(double temperature) const
{
    const double m = m_data->ManifoldPressure.Get();
    const CGasCompressibilityTable& table = GetCompressibilityTable();
    double result = m;
    // Without compressibility data, or with a temperature of 0, the set pressure is returned
    // unchanged.
    if (m_data->CompressibilityCorrection == CORRECTION_COMPRESSIBILITY_DATA && !table.IsEmpty() && temperature != 0) {
        double p = 0;
        // The second form of the query runs only if the first finds no pressure; if both fail, the
        // setting stands. A pressure that is found can only lower it: for a setting of 925, p =
        // 760 gives 0.975 * 760 = 741, while p = 1000 gives 975 and so leaves 925.
        if (table.GetSaturationPressure(p, temperature, false) || table.GetSaturationPressure(p, temperature, true))
            result = std::min(kManifoldSaturationShare * p, m);
    }
    return TFormattedNumeric<double>(DManifoldPress::Descriptor(), result);
}

double CAdsorptiveDataSubset::GetDensityConversionFactor(double temperature, const CGasCompressibilityBase& model) const
{
    // The stored factor counts only for the non-ideality correction and only until
    // CheckSaturationRange has run. After that the model supplies the factor for both corrections.
    if (m_data->CompressibilityCorrection != CORRECTION_COMPRESSIBILITY_DATA && !m_saturationChecked)
        return m_data->DensityConversionFactor.Get();
    // A molar volume of 34.7 gives about 0.00155; a negative one from the model is cut off at 0.
    return std::max(model.GetLiquidMolarVolume(temperature) / kCm3StpPerMole, 0.0);
}

void CAdsorptiveDataSubset::CheckSaturationRange(const CGasCompressibilityBase& model, double temperature)
{
    // Set before the early return on purpose of order: even when the flag below is already set,
    // GetDensityConversionFactor turns to the model from now on, until ResetToDefaults clears this
    // again.
    m_saturationChecked = true;
    // The check can only add the flag: a gas already marked as having no saturation pressure is
    // never changed back.
    if (m_data->NoSaturationPressure != 0) return;
    double p = 0;
    // The model is asked for a pressure only below its critical temperature, and only its success
    // counts, not p. With a critical temperature of 126, a temperature of 300 sets the flag, and
    // 77 leaves it clear if the model finds a pressure.
    const bool below = temperature < model.GetCriticalTemperature() && model.GetSaturationPressure(p, temperature, false);
    m_data->NoSaturationPressure = below ? 0 : 1;
}
