/*
 * Checks the binary form of gas descriptions and the lookup and storage of stoichiometry items.
 * Description(v) builds the bytes of one version field by field, and the tests read them through
 * GasDescription::Read, compare the members and, for version 7, write them out again. Lower
 * versions hold fewer fields, so each expectation depends on the version from which its field
 * exists.
 */
#include "adsorptive/GasDescription.h"
#include "adsorptive/StoichiometryItem.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "resources/ids/Adsorptive.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

std::string ContainerBytes()
{
    std::ostringstream out;
    CCompressibilityDataContainer c;
    c.SetFlag(1);
    c.WriteToStream(out);
    return out.str();
}

// A description of version v as its writer laid it out.
std::string Description(std::uint8_t v)
{
    AdsorptiveBytes b;
    b.u8(0xE0).u8(v).text(u"Argon").text(u"Ar").f64(1.4).f64(3.4);
    if (v >= 2) b.f64(500);
    // These two bytes exist only in versions 3 to 6; version 7 drops them, so a reader has to test
    // both ends of the range.
    if (v >= 3 && v <= 6) b.u16(0xFFFF);
    if (v >= 4) b.f64(15);
    if (v >= 5) b.raw(ContainerBytes());
    if (v >= 6) b.text(u"Ar").text(u"He");
    if (v >= 7) b.u16(1).f64(0.142).f64(39.95).f64(0.7).text(u"ar.fpi").u16(1).f64(1).f64(2).f64(-3).f64(4).f64(5);
    return b.data;
}

TEST(GasDescriptionTest, CurrentFormIsPinnedAndReadsBack)
{
    GasDescription n2(u"N2", u"N2");
    EXPECT_EQ(n2.GetData().HardSphereDiameter, 0.0);
    std::ostringstream out;
    ASSERT_TRUE(n2.Write(out));
    EXPECT_EQ(out.str().size(), 265u);
    EXPECT_EQ(out.str().substr(0, 2), std::string("\xE0\x07"));

    GasDescription read;
    std::istringstream in(Description(7));
    ASSERT_TRUE(read.Read(in));
    std::ostringstream again;
    // Comparing whole byte strings catches a field that is lost, reordered or changed between Read
    // and Write.
    read.Write(again);
    EXPECT_EQ(again.str(), Description(7));
}

TEST(GasDescriptionTest, EveryVersionAndTheLegacyForm)
{
    for (std::uint8_t v = 1; v <= 7; ++v) {
        GasDescription d;
        std::string bytes = Description(v) + "Z";
        std::istringstream in(bytes);
        ASSERT_TRUE(d.Read(in)) << int(v);
        // Exactly the version's fields were taken: the next byte is the one after them.
        EXPECT_EQ(in.get(), 'Z') << int(v);
        const auto& g = d.GetData();
        EXPECT_EQ(g.Name, u"Argon");
        EXPECT_EQ(d.GetShortName(), u"Ar");
        EXPECT_EQ(g.MFCGasConstant.Get(), 1.4);
        EXPECT_EQ(g.HardSphereDiameter, 3.4);
        // Version 1 ends before the pressure, so 925 is the default that a read leaves for a field
        // its version lacks.
        EXPECT_EQ(g.ManifoldPressure.Get(), v >= 2 ? 500 : 925) << int(v);
        EXPECT_EQ(d.GetActiveGasConcentration().Get(), v >= 4 ? 15 : 0) << int(v);
        EXPECT_EQ(g.Compressibility.GetFlag(), v >= 5 ? 1 : 0) << int(v);
        EXPECT_EQ(g.MixtureActiveGas, v >= 6 ? u"Ar" : u"") << int(v);
        EXPECT_EQ(g.MixtureBalanceGas, v >= 6 ? u"He" : u"") << int(v);
        EXPECT_EQ(g.IsMixture, v >= 7 ? 1 : 0) << int(v);
        EXPECT_EQ(g.MolecularWeight.Get(), v >= 7 ? 39.95 : 28.01) << int(v);
        EXPECT_EQ(g.VaporParamC.Get(), v >= 7 ? -3 : 0) << int(v);
    }

    GasDescription legacy;
    // The old form has no 0xE0 and version bytes, just two narrow texts of widths 41 and 4, whose
    // outer blanks are stripped on reading.
    std::istringstream in(AdsorptiveBytes().narrow("  Argon gas ", 41).narrow(" Ar", 4).data);
    ASSERT_TRUE(legacy.Read(in));
    EXPECT_EQ(legacy.GetData().Name, u"Argon gas");
    EXPECT_EQ(legacy.GetShortName(), u"Ar");

    // A description cut short resets to the default one.
    GasDescription cut(u"x", u"y");
    std::istringstream shortIn(Description(7).substr(0, 40));
    EXPECT_FALSE(cut.Read(shortIn));
    EXPECT_EQ(cut.GetData().Name, CStr(res::IDS_ADS_DEFAULT_DESCRIPTION));
    EXPECT_TRUE(cut.GetShortName().IsEmpty());
    EXPECT_EQ(cut.GetData().HardSphereDiameter, 3.86);
}

TEST(GasDescriptionTest, StoichiometryItems)
{
    std::array<StoichiometryItem, 12> items;
    for (int i = 0; i < 12; ++i) items[i].Factor = i + 2.0;
    // Addresses are compared because an index outside the items must yield the shared default
    // object itself; 12 is the first index past the end.
    for (int index : {-1, 12, 13})
        EXPECT_EQ(&GetStoichiometryItem(items, index), &StoichiometryItem::Default()) << index;
    EXPECT_EQ(StoichiometryItem::Default().Factor, 1.0);
    EXPECT_EQ(GetStoichiometryItem(items, 11).Factor, 13.0);
    // Item 5 exists in the array but not in the span of three, so the bound has to come from the
    // span.
    EXPECT_EQ(&GetStoichiometryItem(std::span(items).first(3), 5), &StoichiometryItem::Default());

    StoichiometryItem item;
    item.Gas = GasDescription(u"Hydrogen", u"H2");
    item.Factor = 0.5;
    std::ostringstream out;
    ASSERT_TRUE(item.Write(out));
    StoichiometryItem read;
    std::istringstream in(out.str());
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.Gas.GetShortName(), u"H2");
    EXPECT_EQ(read.Factor, 0.5);
}

} // namespace
