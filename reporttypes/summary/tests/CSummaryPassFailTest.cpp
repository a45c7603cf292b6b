// The pass/fail tests: the verdict texts against their limits at display precision, the kind
// table's formats and texts, and the test's stream form in both body versions.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "reporttypes/summary/CSummaryPassFail.h"
#include "resources/ids/SummaryReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

namespace {

// Exercises CSummaryPassFail from three sides: the rows Evaluate returns for a value and its
// limits, the texts and value format that follow from the kind, and the binary body that WriteBody
// and ReadBody exchange. Tests are built either in memory by AreaTest or from hand-made bytes by
// VersionOneBody, then evaluated, listed or sent through a string stream. Rows are flattened to
// one string, so a single comparison covers their number, order, labels and texts. Expected
// amounts are mostly formatted through the same quantity types that the limits use, which keeps
// units and display precision out of the literals.
std::string Area(double v) { return DSurfaceArea(v).FormatWithUnit().ToUtf8(); }

// The brackets keep row boundaries visible. A failure with a message becomes "[A=...][ =Reject the
// batch]", so the message is a second row whose label is a single blank.
std::string RowsText(const std::vector<CSummaryPassFail::Row>& rows) {
    std::string text;
    for (const auto& [label, value] : rows) text += "[" + label.ToUtf8() + "=" + value.ToUtf8() + "]";
    return text;
}

// The kind is set first because GetValueFormat depends on it, and the numbers last because
// assigning a format replaces the whole limit. Both numbers are stored even when their check is
// off, which lets a case show that an unchecked limit is ignored.
CSummaryPassFail AreaTest(bool checkMin, double min, bool checkMax, double max) {
    CSummaryPassFail test;
    test.enabled = 1;
    test.kind = CSummaryPassFail::BetArea;
    test.minimum = test.GetValueFormat();
    test.maximum = test.GetValueFormat();
    test.checkMinimum = checkMin ? 1 : 0;
    test.checkMaximum = checkMax ? 1 : 0;
    test.minimum.Set(min);
    test.maximum.Set(max);
    return test;
}

TEST(CSummaryPassFailTest, VerdictsAgainstTheLimits) {
    const std::string pass = CStr(res::IDS_SUM_PASSED).ToUtf8();
    // The failure phrases are literals, so a change in their wording breaks the cases, while the
    // pass and not-available texts follow the string resources.
    const std::string below = "FAIL: below the minimum ";
    const std::string above = "FAIL: above the maximum ";
    const std::string unavailable = CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparison happens at display precision: 99.99999 is shown like 100 and passes a minimum of
    // 100. The amount after "by" is the distance to the broken limit, so 90 against 100 gives 10
    // and 250.5 against 200 gives 50.5. The last case fixes the order of the checks: with no limit
    // checked the answer is "no limits", even for a value that is not a number.
    const struct {
        const char* what;
        bool checkMin;
        double min;
        bool checkMax;
        double max;
        double value;
        const char16_t* minMessage;
        const char16_t* maxMessage;
        std::string expected;
    } cases[] = {
        {"no limit checked", false, 100, false, 200, 5, u"", u"", "[A=" + CStr(res::IDS_SUM_NO_LIMITS).ToUtf8() + "]"},
        {"only the maximum: below the stored minimum passes", false, 100, true, 200, 50, u"low", u"", "[A=" + pass + "]"},
        {"equal to the minimum as shown", true, 100, false, 0, 99.99999, u"low", u"", "[A=" + pass + "]"},
        {"equal to the maximum as shown", false, 0, true, 200, 200.00004, u"", u"high", "[A=" + pass + "]"},
        {"shortfall, no message", true, 100, true, 200, 90, u"", u"",
         "[A=" + below + Area(100) + " by " + Area(10) + "]"},
        {"shortfall with its message", true, 100, true, 200, 90, u"Reject the batch", u"",
         "[A=" + below + Area(100) + " by " + Area(10) + "][ =Reject the batch]"},
        {"excess with its message", true, 100, true, 200, 250.5, u"", u"Too fine",
         "[A=" + above + Area(200) + " by " + Area(50.5) + "][ =Too fine]"},
        {"minimum above maximum: shortfall only", true, 300, true, 200, 100, u"", u"",
         "[A=" + below + Area(300) + " by " + Area(200) + "]"},
        // A value its source did not compute is neither a pass nor a shortfall.
        {"not a number", true, 1, false, 0, nan, u"", u"", "[A=" + unavailable + "]"},
        {"infinity", false, 0, true, 5, std::numeric_limits<double>::infinity(), u"", u"", "[A=" + unavailable + "]"},
        {"not a number, no limit checked", false, 1, false, 5, nan, u"", u"", "[A=" + CStr(res::IDS_SUM_NO_LIMITS).ToUtf8() + "]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSummaryPassFail test = AreaTest(c.checkMin, c.min, c.checkMax, c.max);
        // Some passing cases carry a message too, which shows that a message appears only when its
        // own limit is broken.
        test.minimumMessage = CStr(c.minMessage);
        test.maximumMessage = CStr(c.maxMessage);
        EXPECT_EQ(RowsText(test.Evaluate(c.value, CStr(u"A"))), c.expected);
    }
}

// Declared ahead of its definition because the stored-limit test below already needs it. The
// limits go minimum then maximum, but the messages go maximum then minimum, as they lie in the
// body.
std::string VersionOneBody(std::uint16_t kind, double minimum, double maximum, const std::string& maxMessage,
                           const std::string& minMessage);

// Comparisons with NaN are false, so a bare "value < limit" would find no shortfall and report a
// pass. An infinite maximum or a minus infinite minimum would likewise let every finite value
// through.
TEST(CSummaryPassFailTest, ALimitThatIsNotANumberNeverPasses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::string unavailable = "[A=" + CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8() + "]";
    const struct {
        const char* what;
        bool checkMin;
        double min;
        bool checkMax;
        double max;
    } cases[] = {
        {"NaN minimum", true, nan, false, 200},
        {"NaN maximum", false, 100, true, nan},
        {"infinite maximum", true, 10, true, inf},
        {"minus infinite minimum", true, -inf, false, 0},
    };
    // The bad limit outranks an ordinary failure. With minimum 10 and an infinite maximum, -1e9 is
    // plainly too low, yet the expected row is still the not-available text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Once PASS for every value.
        for (double value : {-1e9, 0.0, 50.0, 1e9, nan})
            EXPECT_EQ(RowsText(AreaTest(c.checkMin, c.min, c.checkMax, c.max).Evaluate(value, CStr(u"A"))), unavailable) << value;
    }
    // A limit that is not checked plays no part.
    EXPECT_EQ(RowsText(AreaTest(true, 10, false, nan).Evaluate(50.0, CStr(u"A"))), "[A=" + CStr(res::IDS_SUM_PASSED).ToUtf8() + "]");
}

// The refusal belongs to ReadBody. It is checked for a version 1 body and for a body from the
// current writer, so both reading paths are covered.
TEST(CSummaryPassFailTest, AStoredLimitThatIsNotANumberIsRefused) {
    for (const auto& [minimum, maximum] : std::vector<std::pair<double, double>>{
             {std::numeric_limits<double>::quiet_NaN(), 20.0},
             {10.0, std::numeric_limits<double>::quiet_NaN()},
             {10.0, std::numeric_limits<double>::infinity()},
             {-std::numeric_limits<double>::infinity(), 20.0}}) {
        SCOPED_TRACE(std::to_string(minimum) + " " + std::to_string(maximum));
        // Even unchecked: a damaged record, refused as a cut one is.
        std::istringstream in(VersionOneBody(CSummaryPassFail::BetArea, minimum, maximum, "", ""));
        // VersionOneBody sets the minimum check and leaves the maximum check off, so the two rows
        // with a bad maximum are the ones that cover an unchecked limit.
        EXPECT_FALSE(CSummaryPassFail().ReadBody(in));
        CSummaryPassFail written = AreaTest(true, minimum, true, maximum);
        std::ostringstream out;
        // WriteBody succeeds with such a limit, so a caller learns of the problem only when the
        // body is read back.
        ASSERT_TRUE(written.WriteBody(out));
        std::istringstream again(out.str());
        EXPECT_FALSE(CSummaryPassFail().ReadBody(again));
    }
}

TEST(CSummaryPassFailTest, KindsGiveTheirTextsAndFormats) {
    CSummaryPassFail test;
    test.kind = CSummaryPassFail::AdsTotalPoreVolume;
    EXPECT_EQ(test.GetDescription(), CStr(u"Pore volume: Single point adsorption total pore volume"));
    // Descriptors are compared by address, so the format must refer to the quantity type's own
    // descriptor and not merely to one with an equal unit.
    EXPECT_EQ(&test.GetValueFormat().GetDesc(), &DPoreVolume::Descriptor());
    test.kind = CSummaryPassFail::NanoparticleSize;
    EXPECT_EQ(&test.GetValueFormat().GetDesc(), &DNanoparticleSize::Descriptor());
    // The leading blank is part of the expected text.
    EXPECT_EQ(test.GetDescription(), CStr(u" Nanoparticle size"));
    test.kind = CSummaryPassFail::HkPoreWidth;
    EXPECT_EQ(&test.GetValueFormat().GetDesc(), &DPoreWidth3::Descriptor());
    EXPECT_EQ(CSummaryPassFail::GetKindLabel(2), CStr(u"Quantity adsorbed per surface area (Langmuir surface area)"));
    // A kind from a newer program: the generic texts and format, still evaluated.
    test.kind = 31;
    EXPECT_EQ(test.GetDescription(), CStr(res::IDS_SUM_NOT_AVAILABLE) + CStr(6122u));
    EXPECT_EQ(CSummaryPassFail::GetKindLabel(31), CStr(3433u));
    EXPECT_NE(&test.GetValueFormat().GetDesc(), &DSurfaceArea::Descriptor());
    // An unknown kind still has a usable format: with a minimum of 2, the value 1 must give one
    // row that is not a pass. The size is asserted before the row is indexed.
    test.minimum = test.GetValueFormat();
    test.checkMinimum = 1;
    test.minimum.Set(2.0);
    ASSERT_EQ(test.Evaluate(1.0, CStr(u"x")).size(), 1u);
    EXPECT_NE(test.Evaluate(1.0, CStr(u"x"))[0].second, CStr(res::IDS_SUM_PASSED));
}

// Layout: version byte, four 16-bit fields (enabled, kind, minimum check, maximum check), four
// doubles (two pressures, two limits) and two 80-byte messages. That is 1 + 8 + 32 + 160 = 201
// bytes.
std::string VersionOneBody(std::uint16_t kind, double minimum, double maximum, const std::string& maxMessage,
                           const std::string& minMessage) {
    std::ostringstream out;
    WriteLE<std::uint8_t>(out, 1);
    WriteLE<std::int16_t>(out, 1);
    WriteLE<std::uint16_t>(out, kind);
    WriteLE<std::int16_t>(out, 1);
    WriteLE<std::int16_t>(out, 0);
    WriteLE(out, 0.25);
    WriteLE(out, 0.35);
    WriteLE(out, minimum);
    WriteLE(out, maximum);
    std::string a = maxMessage, b = minMessage;
    // Pads with zero bytes and would also cut a longer text to 80. Streaming a std::string writes
    // its full length, embedded zeros included, so the fields keep their fixed width.
    a.resize(80, '\0');
    b.resize(80, '\0');
    out << a << b;
    return out.str();
}

TEST(CSummaryPassFailTest, VersionOneMessagesAreNarrowAndWrittenBackTagged) {
    std::istringstream in(VersionOneBody(CSummaryPassFail::BetArea, 10, 20, "Zu gro\xdf", "Zu klein \xe4") + "X");
    CSummaryPassFail test;
    ASSERT_TRUE(test.ReadBody(in));
    // Exactly 80 bytes a message: the next byte is the caller's.
    EXPECT_EQ(in.get(), 'X');
    // One byte stands for one character here: 0xDF must arrive as U+00DF and 0xE4 as U+00E4.
    EXPECT_EQ(test.maximumMessage, CStr(u"Zu gro\u00df"));
    EXPECT_EQ(test.minimumMessage, CStr(u"Zu klein \u00e4"));
    EXPECT_EQ(test.adsPressure, 0.25);
    EXPECT_EQ(test.desPressure, 0.35);
    std::ostringstream out;
    ASSERT_TRUE(test.WriteBody(out));
    // The first byte is the body version. A test read from version 1 is written as version 2, and
    // the second read shows that the accented letters survive the change of form.
    EXPECT_EQ(static_cast<unsigned char>(out.str()[0]), 2u);
    std::istringstream again(out.str());
    CSummaryPassFail back;
    ASSERT_TRUE(back.ReadBody(again));
    EXPECT_EQ(back.maximumMessage, test.maximumMessage);
    EXPECT_EQ(back.minimumMessage, test.minimumMessage);
    EXPECT_EQ(back.minimum.Get(), 10.0);
    EXPECT_EQ(back.maximum.Get(), 20.0);
    EXPECT_EQ(back.checkMinimum, 1);
    // A cut body fails.
    std::istringstream cut(out.str().substr(0, 30));
    EXPECT_FALSE(CSummaryPassFail().ReadBody(cut));
}

TEST(CSummaryPassFailTest, LimitsTakeTheKindsFormatBeforeTheirValues) {
    CSummaryPassFail written;
    written.kind = CSummaryPassFail::AdsTotalPoreVolume;
    // Only the kind is set, so this limit still has its default format when written. The reader
    // has to take the pore volume format from the kind and then store 12.5 unconverted.
    written.minimum.Set(12.5);
    std::ostringstream out;
    written.WriteBody(out);
    std::istringstream in(out.str());
    CSummaryPassFail read;
    // Both limits of a new test share one descriptor, so finding the pore volume descriptor on
    // both afterwards shows that the reader changed each of them.
    ASSERT_EQ(&read.minimum.GetDesc(), &read.maximum.GetDesc());
    ASSERT_TRUE(read.ReadBody(in));
    EXPECT_EQ(&read.minimum.GetDesc(), &DPoreVolume::Descriptor());
    EXPECT_EQ(&read.maximum.GetDesc(), &DPoreVolume::Descriptor());
    EXPECT_EQ(read.minimum.Get(), 12.5);
    EXPECT_EQ(read.minimum.Format(), DPoreVolume(12.5).Format());
    // A limit below the smallest normal double is a number: read as written, not refused or
    // flushed to 0.
    written.maximum.Set(1e-320);
    std::ostringstream tiny;
    written.WriteBody(tiny);
    std::istringstream tinyIn(tiny.str());
    ASSERT_TRUE(read.ReadBody(tinyIn));
    EXPECT_EQ(read.maximum.Get(), 1e-320);
}

} // namespace

namespace {

// A limit too small for its format's precision is not a 0: the page and the listing show it as
// written, in the limit's own unit.
TEST(CSummaryPassFailTest, ALimitBelowTheShownPrecisionIsShownAsWritten) {
    // Done before DescribeObject is asked about the type through its typeid.
    RegisterSummaryPassFailDescriptor();
    CSummaryPassFail test = AreaTest(true, 1e-320, true, 1e-7);
    const std::string unit = DSurfaceArea(0).GetUnitLabel().ToUtf8();
    // The shortfall is 1e-320 + 5, which is exactly 5 in double arithmetic, so only the limit
    // needs the unrounded notation.
    EXPECT_EQ(RowsText(test.Evaluate(-5.0, CStr(u"A"))),
              "[A=FAIL: below the minimum 1e-320 " + unit + " by " + Area(5) + "]");
    const NMeta::STypeValue listing = DescribeObject(&test, typeid(CSummaryPassFail));
    std::vector<std::string> limits;
    for (const NMeta::STypeValue& member : listing.Values)
        if (member.Label.ToUtf8() == "Value (Minimum)" || member.Label.ToUtf8() == "Value (Maximum)") limits.push_back(member.Literal.ToUtf8());
    EXPECT_EQ(limits, (std::vector<std::string>{"1e-320 " + unit, "1e-07 " + unit}));
    // A limit the format can show is shown in it.
    test.minimum.Set(12.5);
    // The shortfall is 12.5 - (-5) = 17.5.
    EXPECT_EQ(RowsText(test.Evaluate(-5.0, CStr(u"A"))), "[A=FAIL: below the minimum " + Area(12.5) + " by " + Area(17.5) + "]");
}

} // namespace
