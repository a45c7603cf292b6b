/*
 * Calls the routines of refprop.dll by name and turns their results into the units of the gas
 * models. A model made by MakeRefPropModel holds just a fluid name and four constants; its
 * property calls go through GetRefProp to one shared bridge. The bridge looks the name up in a
 * list built from the fluid files, sets the library up for that fluid and then calls the routine,
 * which is itself told no fluid name. That set-up is shared state, so a property call has to pass
 * Ready first, and models of different fluids keep switching it. Failures come back as false, -1,
 * 0 or null.
 */
#include "adsorptive/CNISTRefProp.h"

#include "adsorptive/FluidLibraryAbi.h"
#include "datafiles/CDefaults.h"
#include "platform/sys/Library.h"
#include "platform/sys/PathMapping.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <istream>
#include <mutex>
#include <string>

namespace {

// Multiply to go from mmHg to kPa, divide to come back: 760 mmHg is 101.325 kPa.
constexpr double kKPaPerMmHg = 0.1333224;
// In J/(mol K). One kPa times one litre is one joule, so pressures in kPa and densities in mol per
// litre need no further factor.
constexpr double kGasConstant = 8.31441;
constexpr std::size_t kFluidLineLimit = 999;

using FluidText = std::array<char, static_cast<std::size_t>(kFluidPathLength)>;
using FluidModel = std::array<char, static_cast<std::size_t>(kFluidModelLength)>;

// A NUL-padded buffer holding `text`; false when it does not fit with its NUL.
template <std::size_t N>
bool FillFluidBuffer(std::array<char, N>& buffer, const std::string& text)
{
    // Clearing the whole buffer first supplies the closing NUL and leaves the buffer empty when
    // the text is refused.
    buffer.fill('\0');
    // A text of exactly N characters is refused too, since no place would be left for the NUL.
    if (text.size() >= N) return false;
    std::copy(text.begin(), text.end(), buffer.begin());
    return true;
}

// Puts a NUL in the last place, so that a text the library wrote to the full length of the buffer
// still ends inside it.
template <std::size_t N>
void EndFluidText(std::array<char, N>& buffer)
{
    buffer[N - 1] = '\0';
}

// A fluid name may only name a file of the fluids folder.
bool IsPlainFluidName(const CStr& name)
{
    // Separators, a drive colon or ".." would let the name lead out of the folder once it is
    // joined to the path; an embedded NUL would cut that path short.
    if (name.IsEmpty() || name.Str().find(u"..") != std::u16string::npos) return false;
    return std::none_of(name.Str().begin(), name.Str().end(),
                        [](char16_t c) { return c == u'/' || c == u'\\' || c == u':' || c == u'\0'; });
}

// Joins the entry to the settings folder's path as it stands, adding no separator. The result is
// empty while there are no defaults or no settings folder, and callers test for that.
CFileSpec SettingsFolderEntry(const char16_t* entry)
{
    const CDefaults* defaults = GetDefaults();
    if (!defaults) return {};
    const CFileSpec folder = defaults->GetIniFolder();
    if (folder.GetFolderPath().IsEmpty()) return {};
    return CFileSpec(folder.GetFolderPath() + entry);
}

// Looks at the disk on each call and loads nothing, so it can be asked before the bridge exists.
bool IsRefPropInstalled()
{
    const CFileSpec library = CNISTRefProp::GetLibrarySpec();
    const CFileSpec fluids = CNISTRefProp::GetFluidsFolder();
    return !library.IsEmpty() && library.Exists() && !fluids.IsEmpty() && fluids.DirectoryExists();
}

// The mutex guards the making and dropping of the bridge, not the property calls made through it.
struct SRefPropInstance {
    std::mutex mutex;
    std::unique_ptr<CNISTRefProp> bridge;
};

SRefPropInstance& RefPropInstance()
{
    static SRefPropInstance instance;
    return instance;
}

} // namespace

CFileSpec CNISTRefProp::GetLibrarySpec() { return SettingsFolderEntry(u"refprop.dll"); }

CFileSpec CNISTRefProp::GetFluidsFolder() { return SettingsFolderEntry(u"fluids\\"); }

// The order matters: the fluid list must be filled before SetupFluid, which finds its file there,
// and the model choice is made before the first fluid is set up. An early return leaves the list
// empty, so later lookups find nothing.
CNISTRefProp::CNISTRefProp() : m_library(std::make_unique<sys::Library>())
{
    if (!IsRefPropInstalled()) return;
    // Only ever the settings folder's library, by its absolute path: never a search.
    const std::string path = GetLibrarySpec().GetSystemPath();
    if (!std::filesystem::path(path).is_absolute() || !m_library->Load(path)) return;
    ListFluids();
    // A library without this routine merely skips the step.
    if (auto setMod = reinterpret_cast<FluidSetModRoutine>(Routine("SETMODdll"))) {
        std::int32_t count = 1, error = 0;
        FluidModel type{}, mixing{}, component{};
        FluidText errorText{};
        FillFluidBuffer(type, "EOS");
        FillFluidBuffer(mixing, "NBS");
        FillFluidBuffer(component, "NBS");
        FillFluidBuffer(errorText, "Ok");
        setMod(&count, type.data(), mixing.data(), component.data(), &error, errorText.data(), kFluidModelLength,
               kFluidModelLength, kFluidModelLength, kFluidPathLength);
    }
    SetupFluid(u"N2");
}

CNISTRefProp::~CNISTRefProp() = default;

// The library object is created with the bridge even when nothing gets loaded, so the pointer can
// be used without a null test.
bool CNISTRefProp::IsLoaded() const { return m_library->IsLoaded(); }

void* CNISTRefProp::Routine(const char* name) const { return m_library->Symbol(name); }

void CNISTRefProp::SetupFluid(const CStr& name)
{
    // The name is compared as given, not as the file it leads to, so asking by formula and then by
    // file name sets the same fluid up twice. On a new bridge an empty name equals the current one
    // and returns here with the fluid still not ready.
    if (name.CompareNoCase(m_fluidName) == 0) return;
    m_fluidName = name;
    // Cleared before the checks, so that each early return below leaves the property calls failing
    // instead of answering for the previous fluid.
    m_fluidReady = false;
    // The listed file's own name, so the path names a file of the fluids folder.
    const CStr file = IsPlainFluidName(name) ? LookupFluidFileName(name) : CStr();
    auto setup = reinterpret_cast<FluidSetupRoutine>(Routine("SETUPdll"));
    if (file.IsEmpty() || !IsPlainFluidName(file) || !setup) return;
    const CFileSpec fluids = GetFluidsFolder();
    FluidText fluidPath{}, mixingPath{}, errorText{};
    FluidModel reference{};
    if (!FillFluidBuffer(fluidPath, CFileSpec(fluids.GetFolderPath() + file + u".fld").GetSystemPath()) ||
        !FillFluidBuffer(mixingPath, CFileSpec(fluids.GetFolderPath() + u"HMX.BNC").GetSystemPath()))
        return;
    FillFluidBuffer(reference, "DEF");
    FillFluidBuffer(errorText, "Ok");
    std::int32_t count = 1, error = 0;
    // The lengths at the end follow the order of the text arguments: fluid path, mixing path,
    // reference, error text. A changed buffer size must be changed there as well.
    setup(&count, fluidPath.data(), mixingPath.data(), reference.data(), &error, errorText.data(), kFluidPathLength,
          kFluidPathLength, kFluidModelLength, kFluidPathLength);
    EndFluidText(errorText);
    m_fluidReady = true;
}

bool CNISTRefProp::Ready(const CStr& fluid)
{
    SetupFluid(fluid);
    return m_fluidReady;
}

bool CNISTRefProp::SaturationAtTemperature(const CStr& fluid, double temperature, double& pressure,
                                           double& liquidMolarVolume, bool solid)
{
    auto satT = reinterpret_cast<FluidSatTRoutine>(Routine("SATTdll"));
    // Ready comes before the call because the routine works on whichever fluid was set up last.
    if (!Ready(fluid) || !satT) return false;
    // The composition is a single component with fraction 1, a pure fluid.
    double t = temperature, x[1] = {1.0}, p = 0, liquid = 0, vapour = 0, xl[1] = {0}, xv[1] = {0};
    std::int32_t phase = solid ? 3 : 2, error = 0;
    FluidText errorText{};
    satT(&t, x, &phase, &p, &liquid, &vapour, xl, xv, &error, errorText.data(), kFluidPathLength);
    EndFluidText(errorText);
    if (error != 0) return false;
    pressure = p / kKPaPerMmHg;
    // Mol per litre to cm3 per mole: a density of 28.8 gives 1000 / 28.8 = 34.7. A density of 0
    // gives a volume of 0 instead of a division by zero.
    liquidMolarVolume = liquid > 0 ? 1000.0 / liquid : 0.0;
    return true;
}

bool CNISTRefProp::SaturationAtPressure(const CStr& fluid, double& temperature, double pressure, bool solid)
{
    auto satP = reinterpret_cast<FluidSatPRoutine>(Routine("SATPdll"));
    if (!Ready(fluid) || !satP) return false;
    // Mirrors SaturationAtTemperature with pressure as the input, so the conversion to kPa happens
    // on the way in.
    double p = pressure * kKPaPerMmHg, x[1] = {1.0}, t = 0, liquid = 0, vapour = 0, xl[1] = {0}, xv[1] = {0};
    std::int32_t phase = solid ? 3 : 2, error = 0;
    FluidText errorText{};
    satP(&p, x, &phase, &t, &liquid, &vapour, xl, xv, &error, errorText.data(), kFluidPathLength);
    EndFluidText(errorText);
    if (error != 0) return false;
    temperature = t;
    return true;
}

double CNISTRefProp::CompressibilityAtTP(const CStr& fluid, double pressure, double temperature)
{
    auto tpRho = reinterpret_cast<FluidTPRhoRoutine>(Routine("TPRHOdll"));
    if (!Ready(fluid) || !tpRho) return -1;
    double t = temperature, p = pressure * kKPaPerMmHg, x[1] = {1.0}, density = 0;
    std::int32_t phase = 2, guess = 0, error = 0;
    FluidText errorText{};
    tpRho(&t, &p, x, &phase, &guess, &density, &error, errorText.data(), kFluidPathLength);
    EndFluidText(errorText);
    // A density of 0 would give an infinite Z.
    if (error != 0 || !(temperature > 1e-9) || !(density > 0)) return -1;
    // Z = P / (R T density). With 101.325 kPa, 273.15 K and 0.05 mol per litre, 101.325 / 2271.08
    // = 0.0446, and divided by 0.05 that is about 0.892.
    return p / (temperature * kGasConstant) / density;
}

void CNISTRefProp::GetFluidInfo(const CStr& fluid, double& molecularWeight, double& triplePoint,
                                double& criticalTemperature, double& criticalPressure)
{
    auto info = reinterpret_cast<FluidInfoRoutine>(Routine("INFOdll"));
    // The outputs stay untouched here; the zeros a model reports for an unknown fluid are the
    // initial values of its own fields.
    if (!Ready(fluid) || !info) return;
    std::int32_t component = 1;
    double wmm = 0, ttrp = 0, tnbp = 0, tc = 0, pc = 0, dc = 0, zc = 0, acf = 0, dip = 0, rgas = 0;
    info(&component, &wmm, &ttrp, &tnbp, &tc, &pc, &dc, &zc, &acf, &dip, &rgas);
    molecularWeight = wmm;
    triplePoint = ttrp;
    criticalTemperature = tc;
    // From kPa to mmHg: 3400 becomes about 25502. The other values the routine fills in are
    // dropped.
    criticalPressure = pc / kKPaPerMmHg;
}

bool CNISTRefProp::ListFluids()
{
    m_fluids.clear();
    const CFileSpec fluids = GetFluidsFolder();
    if (fluids.IsEmpty() || !fluids.DirectoryExists()) return false;
    std::error_code error;
    // The error code keeps an unreadable folder from throwing; the loop then ends and the list
    // holds what was read so far.
    std::filesystem::directory_iterator entries(sys::ResolvePath(fluids.GetFolderPath().ToUtf8()), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (!sys::NamesEqualNoCase(path.extension().string(), ".FLD")) continue;
        std::ifstream in(path, std::ios::binary);
        CStr formula;
        // A file without a formula line is not listed, and so can never be set up.
        if (in && ReadFluidFormula(in, formula))
            m_fluids.emplace_back(formula, CStr::FromUtf8(path.stem().string()));
    }
    return !m_fluids.empty();
}

CStr CNISTRefProp::LookupFluidFileName(const CStr& name) const
{
    // The list keeps the order in which the folder was read, which the file system decides, so
    // that order settles which of two files with the same formula wins.
    for (const auto& [formula, file] : m_fluids)
        if (formula.CompareNoCase(name) == 0 || file.CompareNoCase(name) == 0) return file;
    return {};
}

CNISTRefProp& GetRefProp()
{
    SRefPropInstance& instance = RefPropInstance();
    const std::lock_guard<std::mutex> lock(instance.mutex);
    // The constructor runs while the mutex is held, so nothing it calls may come back to
    // GetRefProp.
    if (!instance.bridge) instance.bridge = std::make_unique<CNISTRefProp>();
    return *instance.bridge;
}

// References obtained from GetRefProp before this call dangle afterwards.
void ResetRefProp()
{
    SRefPropInstance& instance = RefPropInstance();
    const std::lock_guard<std::mutex> lock(instance.mutex);
    instance.bridge.reset();
}

// The installed test comes first, so that no bridge is made while the files are absent. A bridge
// made without them stays unloaded until ResetRefProp.
bool IsRefPropAvailable() { return IsRefPropInstalled() && GetRefProp().IsLoaded(); }

bool ReadFluidFormula(std::istream& in, CStr& formula)
{
    static constexpr std::string_view kMarker = "!chemical formula";
    std::array<char, kFluidLineLimit + 1> line{};
    while (in) {
        in.getline(line.data(), static_cast<std::streamsize>(line.size()));
        const std::streamsize got = in.gcount();
        // A longer line goes on in the next piece.
        if (in.fail() && !in.bad() && !in.eof() && got == static_cast<std::streamsize>(kFluidLineLimit)) in.clear();
        else if (in.fail() && got == 0) break;
        const std::string_view text(line.data(), std::char_traits<char>::length(line.data()));
        const std::size_t at = text.find(kMarker);
        // A marker at the very start of the text has no formula before it, so the search goes on.
        if (at == std::string_view::npos || at == 0) continue;
        formula = CStr::FromUtf8(std::string(text.substr(0, at)));
        formula.Trim();
        return true;
    }
    return false;
}

// Keeps the listed file name, so that models asked for by formula or by file name share one
// set-up. A name not found leaves m_fluid empty and the constants 0.
CNISTRefPropCompressibility::CNISTRefPropCompressibility(const CStr& name)
{
    CNISTRefProp& bridge = GetRefProp();
    m_fluid = bridge.LookupFluidFileName(name);
    bridge.GetFluidInfo(m_fluid, m_molecularWeight, m_triplePoint, m_criticalTemperature, m_criticalPressure);
}

double CNISTRefPropCompressibility::GetCompressibility(double pressure, double temperature) const
{
    return GetRefProp().CompressibilityAtTP(m_fluid, pressure, temperature);
}

bool CNISTRefPropCompressibility::GetSaturationPressure(double& pressure, double temperature, bool solid) const
{
    // No saturation exists above the critical point. With a critical temperature of 0, as for an
    // unknown fluid, this refuses every temperature before the bridge is called.
    if (temperature > m_criticalTemperature || temperature <= 0) return false;
    double volume = 0;
    return GetRefProp().SaturationAtTemperature(m_fluid, temperature, pressure, volume, solid);
}

bool CNISTRefPropCompressibility::GetSaturationTemperature(double& temperature, double pressure, bool solid) const
{
    if (pressure > m_criticalPressure || pressure <= 0) return false;
    return GetRefProp().SaturationAtPressure(m_fluid, temperature, pressure, solid);
}

double CNISTRefPropCompressibility::GetLiquidMolarVolume(double temperature) const
{
    double pressure = 0, volume = 0;
    return GetRefProp().SaturationAtTemperature(m_fluid, temperature, pressure, volume, false) ? volume : 0.0;
}

std::unique_ptr<CGasCompressibilityBase> MakeRefPropModel(const CStr& name)
{
    // The availability test has to come first, because GetRefProp would otherwise create a bridge
    // just to search an empty list.
    if (!IsRefPropAvailable() || GetRefProp().LookupFluidFileName(name).IsEmpty()) return nullptr;
    return std::make_unique<CNISTRefPropCompressibility>(name);
}
