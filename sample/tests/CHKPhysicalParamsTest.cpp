#include "sample/CHKPhysicalParams.h"

#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using PhysValues = std::array<double, 5>;

PhysValues PhysValuesOf(const CPhysParameterBase& p) {
    return {p.m_diameter, p.m_zeroEnergyDist, p.m_density, p.m_polarizability, p.m_magSusceptibility};
}

std::vector<CStr> PhysNames(const CPhysParameterTable& table) {
    std::vector<CStr> names;
    for (const CPhysParameter& p : table) names.push_back(p.m_name);
    return names;
}

TEST(CHKPhysicalParams, ResetFillsTheBuiltInMaterials) {
    CHKPhysicalParams set;
    EXPECT_EQ(PhysNames(set.m_adsorbates), std::vector<CStr>(8));
    set.Reset();
    EXPECT_EQ(PhysNames(set.m_adsorbents),
              (std::vector<CStr>{u"Aluminophosphate", u"Aluminosilicate", u"Carbon-Graphite (Ross/Olivier)",
                                 u"Carbon-Graphite (HK)", u"Zeolite", u"Other", CStr(), CStr()}));
    EXPECT_EQ(PhysNames(set.m_adsorbates),
              (std::vector<CStr>{u"N2", u"Ar", u"CO2", CStr(), CStr(), CStr(), CStr(), CStr()}));
    EXPECT_EQ(set.m_selectedAdsorbent, 2);
    EXPECT_EQ(set.m_adsorbateName, CStr(u"N2"));
    // The look-alike rows keep their differences.
    EXPECT_EQ(PhysValuesOf(set.m_adsorbents[2]), (PhysValues{3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29}));
    EXPECT_EQ(PhysValuesOf(set.m_adsorbents[3]), (PhysValues{3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28}));
    EXPECT_EQ(PhysValuesOf(set.m_adsorbents[5]), (PhysValues{3.0, 2.575, 1.5e15, 1.0e-24, 1.0e-29}));
    EXPECT_EQ(PhysValuesOf(set.m_adsorbates[2]), (PhysValues{3.23, 2.77, 5.45e14, 2.7e-24, 5.0e-29}));
    const PhysValues defaults{2.0, 1.0, 1e14, 1e-24, 1e-29};
    EXPECT_EQ(PhysValuesOf(set.m_adsorbates[7]), defaults);
    EXPECT_EQ(PhysValuesOf(CPhysParameter()), defaults);
    EXPECT_TRUE(CPhysParameter().m_name.IsEmpty());

    // A changed record leaves the built-in ones as they were: the next reset restores it.
    set.m_adsorbates[0].m_diameter = 9.0;
    set.m_adsorbents[2].m_name = u"Mine";
    set.Reset();
    EXPECT_EQ(set.m_adsorbates[0].m_diameter, 3.0);
    EXPECT_EQ(set.m_adsorbents[2].m_name, CStr(u"Carbon-Graphite (Ross/Olivier)"));
}

TEST(CHKPhysicalParams, LookUpAndStoreAdsorptives) {
    CHKPhysicalParams set;
    set.Reset();
    EXPECT_EQ(set.FindAdsorbateIndex(u"n2"), 0);
    EXPECT_EQ(set.FindAdsorbateIndex(u"Xe"), -1);
    const CPhysParameter& fallback = set.FindAdsorbate(u"Xe");
    EXPECT_EQ(&fallback, &GetDefaultPhysParameter());
    EXPECT_EQ(fallback.m_name, CStr(u"N2"));
    EXPECT_EQ(PhysValuesOf(fallback), (PhysValues{3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29}));
    EXPECT_EQ(&set.FindAdsorbate(u"ar"), &set.m_adsorbates[1]);

    CPhysParameter kr;
    kr.m_name = u"Kr";
    EXPECT_EQ(set.StoreAdsorbate(kr), 3);
    CPhysParameter upper(u"KR", 4.0, 3.4, 1e14, 2e-24, 4e-29);
    EXPECT_EQ(set.StoreAdsorbate(upper), 3);
    EXPECT_EQ(set.m_adsorbates[3].m_name, CStr(u"KR"));
    EXPECT_EQ(set.m_adsorbates[3].m_diameter, 4.0);
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) EXPECT_GE(set.StoreAdsorbate(CPhysParameter(name, 1, 1, 1, 1, 1)), 4);
    EXPECT_EQ(set.StoreAdsorbate(CPhysParameter(u"Ne", 1, 1, 1, 1, 1)), -1);
    EXPECT_EQ(set.FindAdsorbateIndex(u"Ne"), -1);
    // The stored fallback is not the set's: changing the set's N2 leaves it.
    set.m_adsorbates[0].m_density = 1.0;
    EXPECT_EQ(GetDefaultPhysParameter().m_density, 6.71e14);
}

TEST(CHKPhysicalParams, DescriptionOfAFreshSet) {
    RegisterPhysParameterDescriptors();
    CHKPhysicalParams set;
    set.Reset();
    const NMeta::STypeValue tree = Describe(set);
    ASSERT_EQ(tree.Values.size(), 4u);
    EXPECT_EQ(tree.Values[0].Label, CStr(3468u) + u" (" + CStr(3464u) + u")");
    EXPECT_EQ(tree.Values[0].Raw, CStr(u"N2"));
    EXPECT_EQ(tree.Values[1].Label, CStr(3468u) + u" (" + CStr(3632u) + u")");
    EXPECT_EQ(tree.Values[1].Raw, CStr(u"2"));
    EXPECT_EQ(tree.Values[2].Label, CStr(3634u));
    EXPECT_EQ(tree.Values[3].Label, CStr(3468u));
    for (std::size_t t : {2u, 3u}) {
        const auto& rows = tree.Values[t].Values;
        ASSERT_EQ(rows.size(), 8u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Label, CStr::FromUtf8(std::to_string(i + 1)));
            ASSERT_EQ(rows[i].Values.size(), 6u);
        }
    }
    const auto& graphite = tree.Values[2].Values[2].Values;
    const std::vector<CStr> labels = {CStr(3464u), CStr(3527u), CStr(3527u) + u" (" + CStr(8812u) + u")",
                                      CStr(3463u), CStr(8813u), CStr(8814u)};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(graphite[i].Label, labels[i]) << i;
    EXPECT_EQ(graphite[0].Raw, CStr(u"Carbon-Graphite (Ross/Olivier)"));
    EXPECT_EQ(graphite[1].Raw, CStr(u"3.4"));
    EXPECT_EQ(tree.Values[3].Values[7].Values[0].Raw, CStr());  // blank records are described too
}

} // namespace
