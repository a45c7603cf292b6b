/*
 * Exercises the per-kind registries that hold step prototypes, parameter rows and unit choices,
 * and the formatting built on those rows. Registries are shared state reached through a free
 * function, so each test opens a scope object first and then registers what it needs. Number
 * formatting also depends on the process locale, which the tests that compare text fix beforehand.
 */
#include "schedule/SScrStepRegistry.h"

#include "foundation/tests/LocaleScope.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

using namespace teststeps;

namespace {

// Counts the living CountedStep objects, so a prototype that is leaked or freed twice shows as a
// number other than zero.
int g_liveSteps = 0;

class CountedStep : public TextStep {
public:
    CountedStep() { ++g_liveSteps; }
    // Copies must count too: Clone makes its object through this constructor, and the destructor
    // takes one off for each object.
    CountedStep(const CountedStep& other) : TextStep(other) { ++g_liveSteps; }
    ~CountedStep() override { --g_liveSteps; }
    std::unique_ptr<CScrAnlStep> Clone() const override { return std::make_unique<CountedStep>(*this); }
};

TEST(SScrStepRegistry, ARegistryFreesThePrototypesItStillHolds) {
    {
        // The inner block ends the scope object's life before the final check, which is what frees
        // the prototype.
        ScopedStepRegistries registries;
        std::vector<std::unique_ptr<CScrAnlStep>> prototypes;
        prototypes.push_back(std::make_unique<CountedStep>());
        GetScriptStepRegistry(1).SetStepPrototypes(u"Dravelin", 1, std::move(prototypes));
        EXPECT_EQ(g_liveSteps, 1);
    }
    EXPECT_EQ(g_liveSteps, 0);
}

TEST(SScrStepRegistry, ParameterFormatsFollowTheRows) {
    ScopedStepRegistries registries;
    RegisterTestSteps();
    LocaleScope locale("C");
    struct Case {
        std::uint16_t index;
        const char16_t* format;
        double value;
        const char16_t* text;
    };
    // Row 1 uses the exponent form: 12345 with two decimals becomes 1.23e+04. Index 20 has no row;
    // its format falls back to %f, yet its value is shown as empty text.
    const Case cases[] = {
        {0, u"%9.4f", 1.5, u"   1.5000"},
        {1, u"%5.2e", 12345, u"1.23e+04"},
        {5, u"%5.2f", 3.14159, u" 3.14"},
        {19, u"%5.2f", 20, u"20.00"},
        {20, u"%f", 1, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParameterFormat(c.index, 1), c.format) << c.index;
        EXPECT_EQ(FormatParameterValue(c.index, 1, c.value), c.text) << c.index;
    }
    const auto& zero = GetScriptStepRegistry(1).GetParameter(20);
    // An index without a row gives a row of zeros instead of failing, so callers need no range
    // check.
    EXPECT_EQ(zero.name + zero.label + zero.width + zero.precision, 0);
    EXPECT_EQ(GetScriptStepRegistry(1).GetParameter(17).name, 8613);

    // The process locale decides the decimal separator.
    LocaleScope german("de_DE.UTF-8");
    EXPECT_EQ(FormatParameterValue(0, 1, 1.5), u"   1,5000");
}

// Cells are written without printf where it can be: the text must be printf's own, digit for
// digit, over widths, precisions, halfway cases, signs, extremes and the forms printf keeps.
TEST(SScrStepRegistry, FormattedValuesAreThoseOfPrintf) {
    ScopedStepRegistries registries;
    LocaleScope locale("C");
    // Widths from none to past any stack buffer, precisions up to 12, both forms.
    static const SScrParameterRow rows[] = {{1, 0, 9, 4, 0, {}},  {1, 0, 5, 2, 1, {}},  {1, 0, 0, 0, 0, {}},
                                            {1, 0, 3, 9, 0, {}},  {1, 0, 12, 1, 0, {}}, {1, 0, 8, 12, 0, {}},
                                            {1, 0, 0, 3, 1, {}},  {1, 0, 20, 6, 0, {}}, {1, 0, 600, 2, 0, {}}};
    // Nothing was registered before in this scope, so these rows get the indices 0 to 8 and the
    // loop index below serves both the array and the registry.
    GetScriptStepRegistry(1).AddStepParameters(rows);
    // Includes values that only look halfway: 2.675 is stored slightly below that, so two decimals
    // give 2.67. Rounding the decimal text instead of the stored value would give 2.68.
    const double values[] = {0.0, -0.0, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0005, 2.675, -0.0004, 9.99995, 0.1f, 3.14159f,
                             1234.5678f, 1e-5, 4.9e-324, -1e-300, 123456789.125, 9.2e18, 1e300, -1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (std::uint16_t index = 0; index < std::size(rows); ++index) {
        const std::string format = GetParameterFormat(index, 1).ToUtf8();
        for (const double value : values) {
            // Large enough for each case: the widest field is 600, and the longest number, the
            // lowest double with 12 decimals, takes a sign, 309 digits, a point and 12 more
            // digits, 323 in all.
            char expected[1000];
            std::snprintf(expected, sizeof expected, format.c_str(), value);
            EXPECT_EQ(FormatParameterValue(index, 1, value).ToUtf8(), expected) << format << " " << value;
        }
    }
}

TEST(SScrStepRegistry, RegisteringTheUnitTwiceReplacesItsParameterRows) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    const std::size_t rows = GetScriptStepRegistry(1).parameters.size();
    const std::uint16_t steps = GetScriptStepRegistry(1).GetPrototypeCount();
    RegisterPrepUnitSteps();
    EXPECT_EQ(GetScriptStepRegistry(1).parameters.size(), rows);
    EXPECT_EQ(GetScriptStepRegistry(1).GetPrototypeCount(), steps);
    // Rows are addressed by position, so a second registration has to replace them. Appending
    // would leave 40 rows.
    EXPECT_EQ(rows, 20u);
}

TEST(SScrStepRegistry, ParameterDescriptionsAndUnitChoices) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    const SScrStepRegistry& unit = GetScriptStepRegistry(1);
    // The row with its default unit text; every row of the unit offers no unit choice.
    EXPECT_EQ(&unit.GetParameterDesc(5), &unit.GetParameter(5));
    EXPECT_EQ(unit.GetParameterDesc(20).label, 0);
    // Runs to 20, one past the last row, so the index without a row is covered as well.
    for (std::uint16_t id = 0; id <= 20; ++id) {
        const SScrParameterUnits& units = unit.GetParameterUnits(id);
        EXPECT_EQ(units.count, 0) << id;
        EXPECT_EQ(units.GetFactor(0), 1.0) << id;
        // With no choices, a value is left unscaled and the caller's default unit id, here 77,
        // comes back.
        EXPECT_EQ(units.GetUnitId(0, 77), 77) << id;
    }
    // Two choices with factors but no unit ids. The change goes through the registry itself and is
    // seen through the const reference taken above.
    GetScriptStepRegistry(1).SetParameterUnits(3, SScrParameterUnits{2, {}, {1.0, 0.001}});
    const SScrParameterUnits& chosen = unit.GetParameterUnits(3);
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(chosen.GetFactor(1), 0.001);
    EXPECT_EQ(chosen.GetUnitId(1, 77), 77) << "without unit ids the default stands for every choice";
    EXPECT_EQ(chosen.GetFactor(5), 1.0) << "a choice past the list";
}

TEST(SScrStepRegistry, KindsOtherThanOneAreKindZero) {
    ScopedStepRegistries registries;
    RegisterTestSteps();
    auto& zero = GetScriptStepRegistry(0);
    // Compares addresses: kind 5 is not a copy but the very registry of kind 0, so whatever is
    // registered for one shows up in the other.
    EXPECT_EQ(&GetScriptStepRegistry(5), &zero);
    EXPECT_EQ(zero.GetPrototypeCount(), 0);
    EXPECT_EQ(GetParameterFormat(0, 5), u"%f") << "kind 0 has no rows";
    struct Case {
        int kind;
        const char16_t* schedule;
        const char16_t* conditions;
        const char16_t* options;
        std::int32_t types[3];
        std::uint16_t subset;
    };
    // Kind 5 stands here for the kinds that share registry 0; their patterns, file types and
    // subset id differ from those of kind 1.
    const Case cases[] = {{1, u"*.KRX-412", u"*.SAC-412", u"*.SRO-412", {24, 25, 26}, 1620},
                          {5, u"*.KRX", u"*.SAC", u"*.SRO", {19, 20, 21}, 1050}};
    for (const auto& c : cases) {
        const auto& r = GetScriptStepRegistry(c.kind);
        EXPECT_EQ(r.GetSchedulePattern(), c.schedule);
        EXPECT_EQ(r.GetConditionsPattern(), c.conditions);
        EXPECT_EQ(r.GetReportOptionsPattern(), c.options);
        EXPECT_EQ(r.GetScheduleFileType(), c.types[0]);
        EXPECT_EQ(r.GetConditionsFileType(), c.types[1]);
        EXPECT_EQ(r.GetReportOptionsFileType(), c.types[2]);
        EXPECT_EQ(r.GetScheduleSubsetId(), c.subset);
    }
    EXPECT_EQ(GetScriptStepRegistry(1).FindGroupStartPrototype(), nullptr);
}

TEST(SScrStepRegistry, ClearedPrototypesStillReadAnEmptyScript) {
    ScopedStepRegistries registries;
    RegisterTestSteps();
    CScrAnlScript empty(1), withStep(1);
    withStep.InsertStep(std::make_unique<TextStep>(u"x"), 0);
    // Both scripts are written while the prototypes are still registered; only the reading takes
    // place without them.
    const std::string emptyBytes = Write(empty), stepBytes = Write(withStep);

    ClearStepRegistries();
    EXPECT_EQ(GetScriptStepRegistry(1).GetPrototypeCount(), 0);
    CScrAnlScript read(1);
    std::istringstream a(emptyBytes), b(stepBytes);
    // An empty script holds no step to create, so it reads without prototypes. The second stream
    // has a step that nothing can create, so the read fails and the script is left with no steps.
    EXPECT_TRUE(read.ReadFromStream(a));
    EXPECT_FALSE(read.ReadFromStream(b));
    EXPECT_EQ(read.GetStepCount(), 0);
}

} // namespace
