#pragma once
// The step registry of a script kind: the tag and step format version stored scripts of the
// kind carry, the step prototypes indexed by type code, and the unit's recordable parameters
// with their number formats. Kind 1 is the degassing unit's; every other kind value means
// kind 0, whose registry nothing fills, so a kind-0 script refuses every stored step.

#include "foundation/CStr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CScrAnlStep;

// One recordable or promptable parameter of the unit; the parameter index is its row number.
struct SScrParameterRow {
    std::uint16_t name = 0;       // resource text of its name
    std::uint16_t label = 0;      // resource text beside its value in the data-entry prompt
    std::uint16_t width = 0;
    std::uint16_t precision = 0;
    std::int32_t exponent = 0;    // nonzero: exponent format
    std::string text;             // narrow; empty in every row
};

// The unit choices of a parameter: a value in choice u is the stored value times factors[u].
// Without unit ids the row's default unit stands for every choice; without factors each is 1.
struct SScrParameterUnits {
    std::uint16_t count = 0;
    std::vector<std::uint16_t> unitIds;
    std::vector<double> factors;

    std::uint16_t GetUnitId(std::uint16_t choice, std::uint16_t defaultId) const {
        return choice < unitIds.size() ? unitIds[choice] : defaultId;
    }
    double GetFactor(std::uint16_t choice) const { return choice < factors.size() ? factors[choice] : 1.0; }
};

struct SScrStepRegistry {
    // Out of line: the prototypes' destruction needs the whole step class, only named here.
    explicit SScrStepRegistry(int kind);
    ~SScrStepRegistry();
    SScrStepRegistry(const SScrStepRegistry&) = delete;
    SScrStepRegistry& operator=(const SScrStepRegistry&) = delete;

    // Registers the kind's schedule document kinds, then takes the prototypes over; the type
    // code of a prototype is its position.
    void SetStepPrototypes(const CStr& tagText, std::uint16_t version, std::vector<std::unique_ptr<CScrAnlStep>> steps);
    // Appends a pointer to each row; the table stays its creator's and must outlive the registry.
    void AddStepParameters(std::span<const SScrParameterRow> rows);
    void ClearPrototypes();

    std::uint16_t GetPrototypeCount() const { return static_cast<std::uint16_t>(prototypes.size()); }
    const CScrAnlStep* GetPrototype(std::uint16_t code) const;
    // A shared row of zeros when the index is not below the row count.
    const SScrParameterRow& GetParameter(std::uint16_t index) const;
    const SScrParameterRow& GetExtraParameter(std::uint16_t index) const;
    // The row of a parameter id (its label is the default unit text id).
    const SScrParameterRow& GetParameterDesc(std::uint16_t id) const { return GetParameter(id); }
    // The unit choices of a parameter id; a shared empty table when none are set (every row of
    // the unit: its parameters offer no choice).
    const SScrParameterUnits& GetParameterUnits(std::uint16_t id) const;
    void SetParameterUnits(std::uint16_t id, SScrParameterUnits units);
    std::vector<CStr> GetNames() const;
    CStr GetName(std::size_t n) const;
    // Always null for the unit's step types; the schedule reports ask it.
    const CScrAnlStep* FindGroupStartPrototype() const;

    CStr GetSchedulePattern() const;
    CStr GetConditionsPattern() const;
    CStr GetReportOptionsPattern() const;
    std::int32_t GetScheduleFileType() const;
    std::int32_t GetConditionsFileType() const;
    std::int32_t GetReportOptionsFileType() const;
    std::uint16_t GetScheduleSubsetId() const;

    int kind;
    std::vector<const SScrParameterRow*> parameters;
    std::vector<const SScrParameterRow*> extraParameters;
    std::map<int, std::uint16_t> nameMap;
    std::map<std::uint16_t, SScrParameterUnits> parameterUnits;
    CStr tag;
    std::uint16_t formatVersion = 0;
    // Owned: whatever is left when the registry goes is freed with it.
    std::vector<std::unique_ptr<CScrAnlStep>> prototypes;
};

// The registry of kind 1 for kind 1, else of kind 0; both are made on first use.
SScrStepRegistry& GetScriptStepRegistry(int kind);
// Deletes the prototypes of both registries (when the instrument side shuts down).
void ClearStepRegistries();
// Registers the schedule, conditions and report-options document kinds of a script kind.
void RegisterScheduleDocumentKinds(int kind);

// The printf format of a parameter: "%f" past the last row, else "%<width>.<precision>e" or
// "...f" by the row's exponent field.
CStr GetParameterFormat(std::uint16_t index, int kind);
// The value in that format, in the process locale; empty past the last row.
CStr FormatParameterValue(std::uint16_t index, int kind, double value);
// The same into `text`, whose room is kept: a table formats one per record.
void FormatParameterValue(std::uint16_t index, int kind, double value, std::u16string& text);

// The unit's twenty parameter rows, made once, as the unit's registration hands them to kind 1.
std::span<const SScrParameterRow> GetUnitParameterTable();

// Fresh empty registries for both kinds while it lives (tests register their own step types).
class ScopedStepRegistries {
public:
    ScopedStepRegistries();
    ~ScopedStepRegistries();
    ScopedStepRegistries(const ScopedStepRegistries&) = delete;
    ScopedStepRegistries& operator=(const ScopedStepRegistries&) = delete;

private:
    std::unique_ptr<SScrStepRegistry> m_saved[2];
};
