#include "schedule/SScrStepRegistry.h"

#include "foundation/SNumericFormat.h"
#include "schedule/CScrAnlStep.h"

#include <array>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Registries {
    std::unique_ptr<SScrStepRegistry> byKind[2] = {std::make_unique<SScrStepRegistry>(0),
                                                   std::make_unique<SScrStepRegistry>(1)};
};

// Made once, even when two threads ask first at the same time.
Registries& AllRegistries() {
    static Registries registries;
    return registries;
}

const SScrParameterRow& ZeroRow() {
    static const SScrParameterRow row;
    return row;
}

bool IsUnitKind(int kind) { return kind == 1; }

} // namespace

void SScrStepRegistry::SetStepPrototypes(const CStr& tagText, std::uint16_t version,
                                         std::vector<std::unique_ptr<CScrAnlStep>> steps) {
    RegisterScheduleDocumentKinds(kind);
    tag = tagText;
    formatVersion = version;
    // A type code is 16 bits wide: prototypes beyond that could never be stored.
    if (steps.size() > 0xFFFF) steps.resize(0xFFFF);
    prototypes = std::move(steps);
}

void SScrStepRegistry::AddStepParameters(std::span<const SScrParameterRow> rows) {
    for (const auto& row : rows) parameters.push_back(&row);
}

void SScrStepRegistry::ClearPrototypes() { prototypes.clear(); }

const CScrAnlStep* SScrStepRegistry::GetPrototype(std::uint16_t code) const {
    return code < prototypes.size() ? prototypes[code].get() : nullptr;
}

const SScrParameterRow& SScrStepRegistry::GetParameter(std::uint16_t index) const {
    return index < parameters.size() && parameters[index] ? *parameters[index] : ZeroRow();
}

const SScrParameterUnits& SScrStepRegistry::GetParameterUnits(std::uint16_t id) const {
    static const SScrParameterUnits none;
    const auto found = parameterUnits.find(id);
    return found == parameterUnits.end() ? none : found->second;
}

void SScrStepRegistry::SetParameterUnits(std::uint16_t id, SScrParameterUnits units) {
    parameterUnits[id] = std::move(units);
}

const SScrParameterRow& SScrStepRegistry::GetExtraParameter(std::uint16_t index) const {
    return index < extraParameters.size() && extraParameters[index] ? *extraParameters[index] : ZeroRow();
}

std::vector<CStr> SScrStepRegistry::GetNames() const {
    std::vector<CStr> names;
    for (const auto& [key, id] : nameMap) names.emplace_back(static_cast<unsigned>(id));
    return names;
}

CStr SScrStepRegistry::GetName(std::size_t n) const {
    const auto names = GetNames();
    return n < names.size() ? names[n] : CStr();
}

const CScrAnlStep* SScrStepRegistry::FindGroupStartPrototype() const {
    for (const auto& p : prototypes)
        if (p && p->IsGroupStart()) return p.get();
    return nullptr;
}

CStr SScrStepRegistry::GetSchedulePattern() const { return IsUnitKind(kind) ? u"*.KRX-412" : u"*.KRX"; }
CStr SScrStepRegistry::GetConditionsPattern() const { return IsUnitKind(kind) ? u"*.SAC-412" : u"*.SAC"; }
CStr SScrStepRegistry::GetReportOptionsPattern() const { return IsUnitKind(kind) ? u"*.SRO-412" : u"*.SRO"; }
std::int32_t SScrStepRegistry::GetScheduleFileType() const { return IsUnitKind(kind) ? 24 : 19; }
std::int32_t SScrStepRegistry::GetConditionsFileType() const { return IsUnitKind(kind) ? 25 : 20; }
std::int32_t SScrStepRegistry::GetReportOptionsFileType() const { return IsUnitKind(kind) ? 26 : 21; }
std::uint16_t SScrStepRegistry::GetScheduleSubsetId() const { return IsUnitKind(kind) ? 1620 : 1050; }

SScrStepRegistry& GetScriptStepRegistry(int kind) { return *AllRegistries().byKind[IsUnitKind(kind) ? 1 : 0]; }

void ClearStepRegistries() {
    for (auto& r : AllRegistries().byKind) r->ClearPrototypes();
}

CStr GetParameterFormat(std::uint16_t index, int kind) {
    const auto& registry = GetScriptStepRegistry(kind);
    if (index >= registry.parameters.size()) return u"%f";
    const auto& row = registry.GetParameter(index);
    const std::string format =
        "%" + std::to_string(row.width) + "." + std::to_string(row.precision) + (row.exponent ? "e" : "f");
    return CStr::FromUtf8(format);
}

CStr FormatParameterValue(std::uint16_t index, int kind, double value) {
    const auto& registry = GetScriptStepRegistry(kind);
    if (index >= registry.parameters.size()) return {};
    const auto& row = registry.GetParameter(index);
    const std::wstring format =
        L"%" + std::to_wstring(row.width) + L"." + std::to_wstring(row.precision) + (row.exponent ? L"e" : L"f");
    // Room for the widest fixed double (309 digits) beyond the row's width and precision.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(row.width) + row.precision + 400);
    const int n = std::swprintf(buffer.data(), buffer.size(), format.c_str(), value);
    if (n < 0) return {};
    return FromWideText(std::wstring(buffer.data(), static_cast<std::size_t>(n)));
}

std::span<const SScrParameterRow> GetUnitParameterTable() {
    static const std::array<SScrParameterRow, 20> table = [] {
        std::array<SScrParameterRow, 20> rows{};
        auto set = [&](std::size_t i, std::uint16_t name, std::uint16_t label, std::uint16_t width,
                       std::uint16_t precision, bool exponent) {
            rows[i] = SScrParameterRow{name, label, width, precision, exponent ? 1 : 0, {}};
        };
        set(0, 8596, 10077, 9, 4, false);
        set(1, 8597, 10077, 5, 2, true);
        set(2, 8598, 10077, 9, 4, false);
        set(3, 8599, 10077, 5, 2, true);
        set(4, 8612, 10077, 9, 4, false);
        for (std::size_t i = 5; i <= 16; ++i) set(i, static_cast<std::uint16_t>(8600 + i - 5), 10063, 5, 2, false);
        set(17, 8613, 10077, 9, 4, false);
        set(18, 8614, 10077, 5, 2, true);
        set(19, 8615, 10063, 5, 2, false);
        return rows;
    }();
    return table;
}

ScopedStepRegistries::ScopedStepRegistries() {
    auto& all = AllRegistries();
    for (int k = 0; k < 2; ++k) {
        m_saved[k] = std::move(all.byKind[k]);
        all.byKind[k] = std::make_unique<SScrStepRegistry>(k);
    }
}

ScopedStepRegistries::~ScopedStepRegistries() {
    auto& all = AllRegistries();
    for (int k = 0; k < 2; ++k) all.byKind[k] = std::move(m_saved[k]);
}
