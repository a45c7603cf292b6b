/*
 * Checks how message templates are filled with numbers and text. An SExpandedMessage gets its
 * template through the installed message tables, replaces the tokens from left to right and keeps
 * the arguments, from which the message can be rendered again later. Registered converters and the
 * selected pressure unit are state outside the message, so a later rendering can differ from the
 * first.
 */
#include "foundation/CFmtNum.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using CFmtNum::SExpandedMessage;
using CFmtNum::SMessageArg;

const std::map<unsigned, CStr> kTemplates = {
    {100, u"Wait [SEC] s"},
    {101, u"pi=[2] long=[12] odd=[2x] zero=[0]"},
    {102, u"P=[PR2] [pr-u]"},
    {103, u"[SEC] [SEC] [3] [PR2] [unknown] [open"},
    {104, u"no tokens"},
    {105, u"[sec]"},
    {7005, u"ranged [1]"},
};

class FmtNumTest : public ::testing::Test {
protected:
    FmtNumTest()
        : m_tables([](unsigned id) {
              auto it = kTemplates.find(id);
              // An unknown id gives an empty template, not an error.
              return it == kTemplates.end() ? CStr() : it->second;
          }) {
        RegisterExpandType(u"[PR2]", CFmtNum::TBasicConverter<DPressure2>());
        RegisterExpandType(u"[PR-U]", CFmtNum::TBasicUnitsConverter<DPressure0>());
        // In the expected texts below, choice 34 prints as mmHg and 32 as kPa.
        GetUnitSelectionGasPressure()->SetCurrent(34);
    }

    // A text argument fails the test but still adds its value, so positions stay aligned.
    static std::vector<double> Numbers(const std::vector<SMessageArg>& args) {
        std::vector<double> numbers;
        for (const auto& a : args) {
            EXPECT_TRUE(a.IsNumber());
            numbers.push_back(a.GetValue());
        }
        return numbers;
    }

    // Members are built in this order and destroyed in reverse, so the locale and the saved
    // choices are in place before the constructor body selects a unit.
    LocaleScope m_locale{"de_DE.UTF-8"};  // fixed tokens must not follow it
    ScopedUnitChoices m_restoreChoices;
    ScopedMessageTables m_tables;
};

TEST_F(FmtNumTest, SecondsRoundToAtLeastOne) {
    // Halves go up (2.5 gives 3), anything below 1 is raised to 1, and 1e300 is held at the
    // largest 32-bit int.
    const std::pair<double, const char*> cases[] = {{0.2, "Wait 1 s"}, {2.5, "Wait 3 s"}, {-7, "Wait 1 s"},
                                                    {1e300, "Wait 2147483647 s"}};
    for (auto [value, text] : cases) {
        const SExpandedMessage message(100, std::vector<double>{value});
        EXPECT_EQ(message.text.ToUtf8(), text);
        // The argument keeps the raw value: 0.2 is recorded although the text says 1.
        EXPECT_EQ(Numbers(message.args), std::vector<double>{value});
    }
}

TEST_F(FmtNumTest, DigitTokensPrintFixedWithAFullStop) {
    // The token's digits give the number of decimals: [12] prints 1/3 with twelve, [0] prints a
    // bare 5, and [2x] still counts as 2.
    const SExpandedMessage message(101, std::vector<double>{3.14159, 1.0 / 3, 2.0, 5.0});
    EXPECT_EQ(message.text.ToUtf8(), "pi=3.14 long=0.333333333333 odd=2.00 zero=5");
    EXPECT_EQ(message.args.size(), 4u);
}

TEST_F(FmtNumTest, ConvertersFollowTheUnitsWhenRenderedAgain) {
    const SExpandedMessage logged(102, std::vector<double>{760.0});
    EXPECT_EQ(logged.text.ToUtf8(), "P=760,00 mmHg") << "converters use the number locale";
    EXPECT_EQ(Numbers(logged.args), std::vector<double>{760.0}) << "the unit token records nothing";

    GetUnitSelectionGasPressure()->SetCurrent(32);
    // The stored 760 does not depend on the unit shown, so rendering converts it afresh: 760 mmHg
    // is 101.325 kPa.
    const SExpandedMessage again(102, logged.args);
    EXPECT_EQ(again.text.ToUtf8(), "P=101,325 kPa");
}

TEST_F(FmtNumTest, SurplusTokensStayAndUnknownOnesAreCopied) {
    std::vector<SMessageArg> args;
    const double values[] = {4.4};
    // The count of 1 lets only the first [SEC] take a value. [PR2] stays in the text yet still
    // records an argument, which the second [SEC] and [3] do not.
    EXPECT_EQ(ExpandMessage(103, 1, values, nullptr, args).ToUtf8(), "4 [SEC] [3] [PR2] [unknown] [open");
    EXPECT_EQ(Numbers(args), (std::vector<double>{4.4, 0.0})) << "a surplus converter records 0";
    EXPECT_EQ(RenderMessage(103, {SMessageArg(4.4)}, nullptr).ToUtf8(), "4 [SEC] [3] [PR2] [unknown] [open");
    EXPECT_EQ(SExpandedMessage(104, std::vector<double>{1, 2}).text.ToUtf8(), "no tokens");
    EXPECT_EQ(SExpandedMessage(105, std::vector<double>{1}).text.ToUtf8(), "[sec]") << "[SEC] is case-sensitive";
}

TEST_F(FmtNumTest, RegistryMatchesWithoutCaseAndKeepsTheFirstConverter) {
    RegisterExpandType(u"[pr2]", CFmtNum::TBasicConverter<DGeneric0>());
    // The value still has the two decimals of the first registration. The template's [pr-u] also
    // finds the converter registered as [PR-U].
    ASSERT_EQ(SExpandedMessage(102, std::vector<double>{1.5}).text.ToUtf8(), "P=1,50 mmHg");
}

TEST_F(FmtNumTest, CodeRangesMapCodesToStringIds) {
    EXPECT_EQ(SExpandedMessage(101, std::vector<double>{}).text.ToUtf8(), "pi=[2] long=[12] odd=[2x] zero=[0]")
        << "without ranges the code is the id";
    AddMessageCodeRange(500, 510, 7000);
    // 505 maps to 7000 + (505 - 500) = 7005. Once a range exists, a code outside it such as 101
    // expands to nothing, even though a template has that id.
    EXPECT_EQ(SExpandedMessage(505, std::vector<double>{2}).text.ToUtf8(), "ranged 2.0");
    const SExpandedMessage outside(101, std::vector<double>{1});
    EXPECT_TRUE(outside.text.IsEmpty());
    EXPECT_TRUE(outside.args.empty());
}

TEST(FmtNumArgs, TextArgumentsRenderTheirStoredText) {
    // Supplies its own text and takes no number, so it records an argument even when the value
    // list is empty. Having no state, one static instance can serve every GetShared call.
    struct Echo : CFmtNum::CExpandType {
        CStr GetText() const override { return u"now"; }
        bool TakesValue() const override { return false; }
        bool UsesContext() const override { return false; }
        int32_t GetArgKind() const override { return 1; }
        std::shared_ptr<CFmtNum::CExpandType> GetShared() const override {
            static const auto instance = std::make_shared<Echo>();
            return instance;
        }
    };
    ScopedMessageTables tables([](unsigned) { return CStr(u"at [WHEN]"); });
    RegisterExpandType(u"[when]", Echo());
    const SExpandedMessage logged(1, std::vector<double>{});
    ASSERT_EQ(logged.args.size(), 1u);
    EXPECT_FALSE(logged.args[0].IsNumber());
    EXPECT_EQ(logged.args[0].GetText().ToUtf8(), "now");
    EXPECT_EQ(logged.args[0].GetValue(), 0.0);
    // Rendering prints the stored "then", not the "now" that GetText would return, so a logged
    // message keeps its wording.
    EXPECT_EQ(RenderMessage(1, {SMessageArg(CStr(u"then"))}, nullptr).ToUtf8(), "at then");
    EXPECT_EQ(RenderMessage(1, {SMessageArg(3.0)}, nullptr).ToUtf8(), "at ") << "a number has no stored text";
}

} // namespace
