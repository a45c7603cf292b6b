// The graph-axis record: built from a quantity, reset to the quantity's limits, its two stored
// versions, refused and short records, copies and its member table.
#include "report/model/CGraphAxisOptions.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// The eight bytes of the double as they lie in memory, to be joined into the records expected
// below.
std::string AxisDouble(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value; a failed write is reported and the bytes written so far are still compared.
std::string AxisWritten(const CGraphAxisOptions& axis) {
    std::ostringstream out;
    EXPECT_TRUE(axis.WriteToStream(out));
    return out.str();
}

// A version 2 record is 21 bytes: one for the version, two for autoScale, eight each for minimum
// and maximum, and two for the axis scale, low byte first.
TEST(CGraphAxisOptions, FromAPrototypeThenResetIsGolden) {
    const DPoreWidth prototype(25.0);
    CGraphAxisOptions axis(prototype);
    // The prototype's value twice: the constructor does not reset.
    EXPECT_EQ(AxisWritten(axis), Bytes({2, 1, 0}) + AxisDouble(25.0) + AxisDouble(25.0) + Bytes({0, 0}));
    // Compared by address: the limits must share the quantity's own descriptor, not one that
    // merely looks like it.
    EXPECT_EQ(&axis.minimum.GetDesc(), &DPoreWidth::Descriptor());

    // Both fields are moved off their defaults first, so that Reset has something to undo besides
    // the two limits.
    axis.autoScale = 0;
    axis.axisScale = eLogAxis;
    axis.Reset();
    EXPECT_EQ(AxisWritten(axis), Bytes({2, 1, 0}) + AxisDouble(0.01) + AxisDouble(10000.0) + Bytes({0, 0}));
}

TEST(CGraphAxisOptions, ReadsBothVersionsAndResetsOnBadRecords) {
    const std::string v2 = Bytes({2, 0, 0}) + AxisDouble(1.5) + AxisDouble(300.0) + Bytes({1, 0});
    CGraphAxisOptions axis{DPoreWidth()};
    std::istringstream in2(v2);
    // ASSERT, since after a failed read the checks below would only report the reset values.
    ASSERT_TRUE(axis.ReadFromStream(in2));
    EXPECT_EQ(axis.autoScale, 0);
    EXPECT_EQ(axis.minimum.Get(), 1.5);
    EXPECT_EQ(axis.maximum.Get(), 300.0);
    EXPECT_EQ(axis.axisScale, eLogAxis);
    EXPECT_EQ(AxisWritten(axis), v2);

    // Version 1: 18 bytes, no scale; the scale read before does not survive.
    const std::string v1 = Bytes({1, 0, 0}) + AxisDouble(2.0) + AxisDouble(20.0);
    std::istringstream in1(v1);
    ASSERT_TRUE(axis.ReadFromStream(in1));
    EXPECT_EQ(axis.minimum.Get(), 2.0);
    EXPECT_EQ(axis.maximum.Get(), 20.0);
    EXPECT_EQ(axis.axisScale, eLinearAxis);

    // The records are 21, 1, 20 and 14 bytes long. As the lengths all differ, the size printed
    // with a failure tells which record it was.
    const std::string bad[] = {
        Bytes({3, 0, 0}) + AxisDouble(2.0) + AxisDouble(20.0) + Bytes({1, 0}),  // newer
        Bytes({0}),                                                              // no version
        Bytes({2, 0, 0}) + AxisDouble(2.0) + AxisDouble(20.0) + Bytes({1}),      // short scale
        Bytes({1, 0, 0}) + AxisDouble(2.0) + std::string(3, '\0'),               // short maximum
    };
    for (const std::string& record : bad) {
        // Set again for each record, because the failure before has already put the defaults back
        // and would hide a missing reset.
        axis.autoScale = 0;
        axis.axisScale = eLogAxis;
        std::istringstream in(record);
        EXPECT_FALSE(axis.ReadFromStream(in)) << record.size();
        EXPECT_EQ(axis.autoScale, 1) << record.size();
        // The short records still carry a whole 2.0 for the minimum, so 0.01 here shows that
        // nothing of a half-read record stays.
        EXPECT_EQ(axis.minimum.Get(), 0.01) << record.size();
        EXPECT_EQ(axis.maximum.Get(), 10000.0) << record.size();
        EXPECT_EQ(axis.axisScale, eLinearAxis) << record.size();
    }
}

TEST(CGraphAxisOptions, CopiesLeaveTheSubEditorBehind) {
    CGraphAxisOptions axis{DPoreWidth(4.0)};
    axis.autoScale = 0;
    axis.axisScale = eLogAxis;
    // Only a non-null value is needed, to see it dropped by the copy. It does not point to a real
    // sub-editor and must not be followed.
    axis.subEditor = reinterpret_cast<CGraphAxisSubEditor*>(&axis);
    const CGraphAxisOptions copy(axis);
    EXPECT_EQ(copy.subEditor, nullptr);
    // Comparing the written bytes covers autoScale, both limits and the scale at once.
    EXPECT_EQ(AxisWritten(copy), AxisWritten(axis));
    CGraphAxisOptions assigned{DPoreWidth()};
    assigned = axis;
    EXPECT_EQ(assigned.subEditor, nullptr);
    EXPECT_EQ(AxisWritten(assigned), AxisWritten(axis));
}

TEST(CGraphAxisOptions, MemberTableAndScaleLabels) {
    RegisterGraphAxisOptionsDescriptor();
    CGraphAxisOptions axis{DPoreWidth(12.5)};
    axis.autoScale = 0;
    axis.axisScale = eLogAxis;
    const NMeta::STypeValue tree = Describe(axis);
    EXPECT_EQ(FindTypeDescriptor(typeid(CGraphAxisOptions)).Label(), u"");
    std::string text;
    // Joining the nodes into one string checks their number, order, labels and values in a single
    // comparison. Both limits show 12.50 because the constructor gives each the prototype's value.
    for (const auto& node : tree.Values) text += "{" + node.Label.ToUtf8() + "=" + node.Literal.ToUtf8() + "}";
    // Texts 3574 and 3575 are the labels the plot record's limits use too.
    EXPECT_EQ(text, "{Automatic axis=No}{Linear=   12.50 Å}{Logarithmic=   12.50 Å}{Axis limits=Logarithmic plot}");
    EXPECT_EQ(GetLogLinearAxisLabel(eLinearAxis), u"Linear plot");
    // 2 is one past the logarithmic scale; an unknown scale gets a placeholder label.
    EXPECT_EQ(GetLogLinearAxisLabel(2), u"(none)");
}

} // namespace
