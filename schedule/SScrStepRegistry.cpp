#include "schedule/SScrStepRegistry.h"

#include "foundation/SNumericFormat.h"
#include "schedule/CScrAnlStep.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

SScrStepRegistry::SScrStepRegistry(int kind) : kind(kind) {}

SScrStepRegistry::~SScrStepRegistry() = default;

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

namespace {

// "%.<precision>f" of a finite double as printf writes it in the "C" numeric form: the exact
// binary value rounded to `precision` decimals, ties to even. Works in 128-bit integers; false
// (nothing written) for a precision above 9 or a magnitude of 2^63 and more. `out` takes 32 chars.
char* FormatFixedExact(double value, int precision, char* out) {
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (precision < 0 || precision > 9) return nullptr;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF) return nullptr;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;  // value = mantissa * 2^exponent
    using u128 = unsigned __int128;
    u128 scaled = 0;  // the value times 10^precision, rounded to an integer
    if (exponent >= 0) {
        if (exponent > 10) return nullptr;
        scaled = static_cast<u128>(mantissa << exponent) * kPowers[precision];
    } else {
        const u128 n = static_cast<u128>(mantissa) * kPowers[precision];  // below 2^83
        const int shift = -exponent;
        if (shift <= 100) {
            scaled = n >> shift;
            const u128 rest = n - (scaled << shift);
            const u128 half = static_cast<u128>(1) << (shift - 1);
            if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
        }  // else below half a unit of the last decimal: 0
    }
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = end;
    // Two digits per division.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    auto write = [&p](auto v) {
        while (v >= 100) {
            const auto pair = static_cast<std::size_t>(v % 100) * 2;
            v /= 100;
            *--p = kPairs[pair + 1];
            *--p = kPairs[pair];
        }
        if (v >= 10) {
            const auto pair = static_cast<std::size_t>(v) * 2;
            *--p = kPairs[pair + 1];
            *--p = kPairs[pair];
        } else {
            *--p = static_cast<char>('0' + static_cast<int>(v));
        }
    };
    // 64-bit division where it suffices: the 128-bit one is a library call.
    if (scaled >> 64 == 0) write(static_cast<std::uint64_t>(scaled));
    else write(scaled);
    // At least one digit before the point.
    while (end - p < precision + 1) *--p = '0';
    if (negative) *out++ = '-';
    out = std::copy(p, end - precision, out);
    if (precision > 0) {
        *out++ = '.';
        out = std::copy(end - precision, end, out);
    }
    return out;
}

// The row's printf text of `value` without printf, which costs several times the rest of a
// table: the exact form above, or std::to_chars (the same digits, the same ties-to-even
// rounding). False for what only printf renders: a decimal point other than '.', infinities,
// NaN, widths and texts past the buffer.
bool FormatParameterValueFast(std::uint16_t width, std::uint16_t precision, bool exponent, double value, std::u16string& text) {
    const char* point = nl_langinfo(RADIXCHAR);
    if (!std::isfinite(value) || !point || point[0] != '.' || point[1] != '\0') return false;
    char buffer[512];
    if (width >= sizeof buffer) return false;
    char* end = exponent ? nullptr : FormatFixedExact(value, precision, buffer);
    if (!end) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          exponent ? std::chars_format::scientific : std::chars_format::fixed, static_cast<int>(precision));
        if (result.ec != std::errc()) return false;
        end = result.ptr;
    }
    const auto n = static_cast<std::size_t>(end - buffer);
    // Right-aligned in the row's width; made whole on the stack, then copied once.
    char16_t wide[sizeof buffer];
    const std::size_t pad = n < width ? width - n : 0;
    std::fill_n(wide, pad, u' ');
    std::copy(buffer, end, wide + pad);
    text.assign(wide, pad + n);
    return true;
}

} // namespace

CStr FormatParameterValue(std::uint16_t index, int kind, double value) {
    std::u16string text;
    FormatParameterValue(index, kind, value, text);
    return CStr(std::move(text));
}

void FormatParameterValue(std::uint16_t index, int kind, double value, std::u16string& text) {
    text.clear();
    const auto& registry = GetScriptStepRegistry(kind);
    if (index >= registry.parameters.size()) return;
    const auto& row = registry.GetParameter(index);
    // Tables format one value per record: printf's wide form costs several times the rest.
    if (FormatParameterValueFast(row.width, row.precision, row.exponent != 0, value, text)) return;
    const std::wstring format =
        L"%" + std::to_wstring(row.width) + L"." + std::to_wstring(row.precision) + (row.exponent ? L"e" : L"f");
    // Room for the widest fixed double (309 digits) beyond the row's width and precision.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(row.width) + row.precision + 400);
    const int n = std::swprintf(buffer.data(), buffer.size(), format.c_str(), value);
    if (n < 0) return;
    text = FromWideText(std::wstring(buffer.data(), static_cast<std::size_t>(n))).Str();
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
