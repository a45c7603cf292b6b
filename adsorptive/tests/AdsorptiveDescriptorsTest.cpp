/*
 * Checks the trees that describe adsorptive records and the documents holding them. Describing an
 * object yields nodes with a raw value, a literal, a label and child nodes, and the checks compare
 * these with resource strings looked up by id. The fixture registers the descriptors before every
 * test, because describing looks them up by type. A test then fills a record, describes it and
 * picks members by their number, which starts at 1.
 */
#include "adsorptive/AdsorptiveDescriptors.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CPsatVsT.h"

#include "adsorptive/tests/AdsorptiveFixture.h"

#include <gtest/gtest.h>

namespace {

// Registrations are process-wide; every test registers what it describes (the first stands).
class AdsorptiveDescriptorsTest : public AdsorptiveFixture {
protected:
    void SetUp() override
    {
        AdsorptiveFixture::SetUp();
        NPsatVsT::RegisterDescriptors();
        RegisterMassSpecDescriptors();
        RegisterAdsorptiveDataMembers();
        RegisterAdsorptiveSubsetMembers();
        RegisterGasAdsAdsorptiveDataMembers();
        UseFeatures(u"plain", {});
    }
    static const NMeta::STypeValue& Member(const NMeta::STypeValue& record, std::size_t number)
    {
        // Member 16 is Values[15]; at() throws on a number past the end, so a shortened tree fails
        // the test instead of reading beyond the vector.
        return record.Values.at(number - 1);
    }
    static std::string Node(const NMeta::STypeValue& node)
    {
        return node.Raw.ToUtf8() + "|" + node.Literal.ToUtf8() + "|" + node.Label.ToUtf8();
    }
    static std::string Text(unsigned id) { return CStr(id).ToUtf8(); }
};

TEST_F(AdsorptiveDescriptorsTest, MemberValuesAsGoldenStrings)
{
    SAdsorptiveData d;
    d.Reset();
    d.Name = u"N2";
    d.DosingMode = 3;
    d.NoSaturationPressure = 2;
    // All 16 bits set reads as -1 when taken as signed, which is what member 29 has to show.
    d.IsMixture = 65535;
    d.HardSphereDiameter = 3.86;
    d.ManifoldPressure.Set(925);
    d.NonIdeality.Set(0.000062);
    d.VaporPressureRelation = 1;
    // No correction has the value 9, so member 14 must fall back to string 3433, as dosing modes
    // past the last one do below.
    d.CompressibilityCorrection = 9;
    const NMeta::STypeValue root = Describe(d);
    ASSERT_EQ(root.Values.size(), 32u);
    EXPECT_EQ(Node(Member(root, 1)), "N2|\"N2\"|" + Text(3464));
    EXPECT_EQ(Node(Member(root, 3)), "3|" + Text(3473) + "|" + Text(3471));
    // Only the raw part is compared here, since the literal carries a unit; that half is checked
    // against FormatWithUnit further down.
    EXPECT_EQ(Node(Member(root, 4)).substr(0, 4), "925|");
    EXPECT_EQ(Node(Member(root, 5)), "2|" + Text(10348) + "|" + Text(3483));
    EXPECT_EQ(Node(Member(root, 6)).substr(0, 8), "6.2e-05|");
    EXPECT_EQ(Node(Member(root, 8)), "3.86|3.86|" + Text(3486));
    EXPECT_EQ(Node(Member(root, 14)), "9|" + Text(3433) + "|" + Text(3493));
    EXPECT_EQ(Node(Member(root, 15)), "1|" + Text(3495) + "|" + Text(3494));
    EXPECT_EQ(Member(root, 16).Label.ToUtf8(), Text(3475) + "A");
    EXPECT_EQ(Member(root, 18).Label.ToUtf8(), Text(3475) + "C");
    EXPECT_EQ(Member(root, 22).Label.ToUtf8(), Text(3476) + " (" + Text(3477) + ")");
    EXPECT_EQ(Node(Member(root, 24)), "0|" + Text(10349) + "|" + Text(3499));
    // Flags are shown signed.
    EXPECT_EQ(Node(Member(root, 29)), "-1|" + Text(10348) + "|" + Text(3505));
    EXPECT_EQ(Node(Member(root, 32)), "|\"\"|" + Text(3508));
    // A typed value shows with its unit.
    EXPECT_EQ(Member(root, 4).Literal, d.ManifoldPressure.FormatWithUnit(0));

    // Modes 0 to 4 index the five texts, so mode 3 gives string 3473; modes 5 to 7 lie past them
    // and give 3433.
    for (std::uint16_t mode = 0; mode < 8; ++mode) {
        d.DosingMode = mode;
        const unsigned texts[] = {3472, 3479, 3480, 3473, 3481};
        EXPECT_EQ(Member(Describe(d), 3).Literal, CStr(mode < 5 ? texts[mode] : 3433u)) << mode;
    }
}

TEST_F(AdsorptiveDescriptorsTest, ListsNumberTheirElements)
{
    SAdsorptiveData d;
    d.Reset();
    ASSERT_EQ(d.PsatVsT.GetCount(), 10u);
    SMassSpecTableEntry entry;
    entry.name = u"CO2";
    entry.masses[0] = 44;
    entry.intensities[0] = 100;
    ASSERT_TRUE(d.MassSpecList.Add(entry));
    NMeta::STypeValue root = Describe(d);
    const NMeta::STypeValue& points = Member(root, 12);
    EXPECT_EQ(Node(points), "||" + Text(3491));
    ASSERT_EQ(points.Values.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(points.Values[i].Label.ToUtf8(), std::to_string(i + 1));
        EXPECT_EQ(points.Values[i].Values.size(), 2u);
    }
    const NMeta::STypeValue& spectra = Member(root, 21);
    ASSERT_EQ(spectra.Values.size(), 1u);
    EXPECT_EQ(spectra.Values[0].Label.ToUtf8(), "1");
    EXPECT_EQ(spectra.Values[0].Values.at(0).Raw, u"CO2");
    const NMeta::STypeValue& factors = Member(root, 22);
    ASSERT_EQ(factors.Values.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Node(factors.Values[i]), "0|0|" + std::to_string(i + 1));
    // Plain numbers carry 14 significant digits.
    d.MassSpecFactors.Resize(1);
    d.MassSpecFactors[0] = 1.0 / 3.0;
    // The new tree replaces the one that points, spectra and factors refer into, so they must not
    // be used after this; member 22 is looked up afresh.
    root = Describe(d);
    EXPECT_EQ(Member(root, 22).Values.at(0).Raw, u"0.33333333333333");
    d.MassSpecFactors.Resize(0);
    EXPECT_TRUE(Member(Describe(d), 22).Values.empty());
}

TEST_F(AdsorptiveDescriptorsTest, SubsetAndDocumentNodes)
{
    TestObject root(300, CFileSpec(), 0);
    CGasAdsAdsorptiveData gas(&root, 320, u"N2");
    const CAdsorptiveDataSubset& subset = gas;
    // The address comes from a reference to the base class, so it matches the type id passed along
    // with it.
    const NMeta::STypeValue described = DescribeObject(&subset, typeid(CAdsorptiveDataSubset));
    ASSERT_EQ(described.Values.size(), 1u);
    EXPECT_EQ(Node(described.Values[0]), "||");
    ASSERT_EQ(described.Values[0].Values.size(), 32u);
    EXPECT_EQ(described.Values[0].Values[0].Label.ToUtf8(), Text(3464));
    EXPECT_EQ(described.Values[0].Values[15].Label.ToUtf8(), Text(3475) + "A");
    // The document's one node holds what the subset's description gives.
    const NMeta::STypeValue document = Describe(gas);
    ASSERT_EQ(document.Values.size(), 1u);
    ASSERT_EQ(document.Values[0].Values.size(), 1u);
    // The document adds one level: its node holds, as its single child, the same node the subset's
    // description starts with.
    EXPECT_EQ(document.Values[0].Values[0], described.Values[0]);
    EXPECT_EQ(FindTypeDescriptor(typeid(CAdsorptiveDataSubset)).Label(), CStr(3468u));
}

TEST_F(AdsorptiveDescriptorsTest, TheFirstRegistrationStands)
{
    SMemberEntry other;
    other.Describer = NMeta::DescribeNothing();
    // The fixture has registered the 32 members already, so neither this call nor the one-member
    // list before it may change the description.
    RegisterTypeDescriptor<SAdsorptiveData>(NMeta::DefaultTextSource(), {other});
    RegisterAdsorptiveDataMembers();
    SAdsorptiveData d;
    d.Reset();
    EXPECT_EQ(Describe(d).Values.size(), 32u);
}

TEST_F(AdsorptiveDescriptorsTest, TextHelpers)
{
    EXPECT_EQ(ElementIndexText(0), u"1");
    EXPECT_EQ(ElementIndexText(41), u"42");
    EXPECT_EQ(CompressibilityCorrectionText(CAdsorptiveDataSubset::CORRECTION_COMPRESSIBILITY_DATA), CStr(3466u));
    EXPECT_EQ(CompressibilityCorrectionText(CAdsorptiveDataSubset::CORRECTION_NON_IDEALITY), CStr(3484u));
    EXPECT_EQ(VaporPressureRelationText(CAdsorptiveDataSubset::VAPOR_RELATION_NONE), CStr(3474u));
    // Value 5 is one past the last mode: the helper gives an empty text, whereas the described
    // member shows string 3433 for it.
    EXPECT_TRUE(DosingModeText(static_cast<EDosingMode>(5)).IsEmpty());
    EXPECT_EQ(MakePrefixedTextSource(u"B")(), CStr(3475u) + u"B");
}

} // namespace
