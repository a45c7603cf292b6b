/*
 * Checks the set of materials that CHKPhysicalParams holds: an adsorbent and an adsorbate table of
 * eight rows each, a selected adsorbent index and a current adsorbate name. The tests fill a set
 * with Reset, then look rows up, store new ones, or send the set through byte strings and back.
 * The Phys helpers turn records into names, value arrays or bytes, so that a whole set can be
 * compared in one step. Older layouts are built by hand, since the writer yields version 3 alone.
 * Several checks compare addresses, because unknown names and bad indexes lead to shared records.
 */
#include "sample/CHKPhysicalParams.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PhysValues = std::array<double, 5>;

// PhysRecord writes its values in this same order, so one literal serves for comparing and for
// building bytes. Comparing arrays is exact, with no tolerance.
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
    // The eight rows exist before Reset, all unnamed; Reset fills rows and does not add them.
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
    // Differs from row 2 in the last value alone, 1.35e-28 against 1.05e-29, so a mixed-up copy of
    // the row would show here.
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
    // Names match without regard to case: "n2" finds row 0. A name not in the table gives -1.
    EXPECT_EQ(set.FindAdsorbateIndex(u"n2"), 0);
    EXPECT_EQ(set.FindAdsorbateIndex(u"Xe"), -1);
    // An unknown name still yields a usable reference. Callers that must know whether the gas is
    // present have to ask FindAdsorbateIndex.
    const CPhysParameter& fallback = set.FindAdsorbate(u"Xe");
    EXPECT_EQ(&fallback, &GetDefaultPhysParameter());
    EXPECT_EQ(fallback.m_name, CStr(u"N2"));
    EXPECT_EQ(PhysValuesOf(fallback), (PhysValues{3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29}));
    EXPECT_EQ(&set.FindAdsorbate(u"ar"), &set.m_adsorbates[1]);

    CPhysParameter kr;
    kr.m_name = u"Kr";
    // Rows 0 to 2 hold N2, Ar and CO2, so a new name takes row 3, the first unnamed one.
    EXPECT_EQ(set.StoreAdsorbate(kr), 3);
    CPhysParameter upper(u"KR", 4.0, 3.4, 1e14, 2e-24, 4e-29);
    // "KR" matches the stored "Kr", so row 3 is overwritten, spelling and values alike, and no
    // second row is used.
    EXPECT_EQ(set.StoreAdsorbate(upper), 3);
    EXPECT_EQ(set.m_adsorbates[3].m_name, CStr(u"KR"));
    EXPECT_EQ(set.m_adsorbates[3].m_diameter, 4.0);
    // Four more names use up rows 4 to 7. After that a new name is turned away with -1 and leaves
    // no trace in the table.
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) EXPECT_GE(set.StoreAdsorbate(CPhysParameter(name, 1, 1, 1, 1, 1)), 4);
    EXPECT_EQ(set.StoreAdsorbate(CPhysParameter(u"Ne", 1, 1, 1, 1, 1)), -1);
    EXPECT_EQ(set.FindAdsorbateIndex(u"Ne"), -1);
    // The stored fallback is not the set's: changing the set's N2 leaves it.
    set.m_adsorbates[0].m_density = 1.0;
    EXPECT_EQ(GetDefaultPhysParameter().m_density, 6.71e14);
}

std::string PhysWrite(const CDataContainer& record) {
    std::ostringstream out;
    record.WriteToStream(out);
    return out.str();
}

// Hands back only the record's own verdict; the helper does not look at bytes left in the stream,
// so the tests compare contents or a second write as well.
bool PhysRead(CDataContainer& record, const std::string& bytes) {
    std::istringstream in(bytes);
    return record.ReadFromStream(in);
}

void PhysPut(std::string& out, double v) {
    std::ostringstream s;
    WriteLE(s, v);
    out += s.str();
}

// A material record as stored: version 2 with the tagged name, or 1 with 41 narrow bytes.
std::string PhysRecord(std::uint8_t version, const std::string& name, const PhysValues& values) {
    // The version byte leads. A version 1 record is therefore 1 + 41 + 5 * 8 = 82 bytes long,
    // whatever its name.
    std::string out(1, static_cast<char>(version));
    if (version == 1) {
        std::string field(41, '\0');
        // Replaces as many bytes as it inserts, which keeps the field at 41; a name may have at
        // most 40 characters if a closing zero is to remain.
        field.replace(0, name.size(), name);
        out += field;
    } else {
        std::ostringstream s;
        CStr::FromUtf8(name).Write(s);
        out += s.str();
    }
    for (double v : values) PhysPut(out, v);
    return out;
}

TEST(CHKPhysicalParams, StoredSetByVersion) {
    CHKPhysicalParams set;
    set.Reset();
    const std::string bytes = PhysWrite(set);
    // Version 3, the name, 2 bytes, then two tables of 1 + 2 + 2 bytes and nine material records.
    std::ostringstream name;
    CStr(u"N2").Write(name);
    std::size_t expected = 1 + name.str().size() + 2;
    for (const CPhysParameterTable* table : {&set.m_adsorbents, &set.m_adsorbates}) {
        // The table's default record is stored too, between the five header bytes and the rows,
        // which makes nine records a table.
        expected += 5 + PhysWrite(table->GetDefault()).size();
        for (const CPhysParameter& p : *table) expected += PhysWrite(p).size();
    }
    ASSERT_EQ(bytes.size(), expected);
    // The last two bytes are the selected adsorbent, 2, low byte first.
    EXPECT_EQ(bytes.substr(0, 1 + name.str().size() + 2), std::string("\x03") + name.str() + std::string("\x02\x00", 2));
    const std::size_t table = 1 + name.str().size() + 2;
    // The length 5 is given because the literal holds zero bytes, at which a plain conversion
    // would stop.
    EXPECT_EQ(bytes.substr(table, 5), std::string("\x01\x08\x00\x00\x00", 5));
    EXPECT_EQ(bytes.substr(table + 5, PhysWrite(CPhysParameter()).size()), PhysRecord(2, "", {2.0, 1.0, 1e14, 1e-24, 1e-29}));
    CHKPhysicalParams back;
    ASSERT_TRUE(PhysRead(back, bytes));
    EXPECT_EQ(PhysWrite(back), bytes);

    // Version 1: a narrow adsorbate name, one material read and dropped, the adsorbate table;
    // the adsorbents stay the built-in ones with selection 2.
    std::string v1 = "\x01";
    std::string field(41, '\0');
    field.replace(0, 2, "Ar");
    // The nines belong to the dropped material and must not turn up in any row.
    v1 += field + PhysRecord(1, "ignored", {9, 9, 9, 9, 9});
    v1 += std::string("\x01\x08\x00\x00\x00", 5) + PhysRecord(1, "", {2.0, 1.0, 1e14, 1e-24, 1e-29});
    for (int i = 0; i < 8; ++i) v1 += PhysRecord(1, i == 0 ? "Kr" : "", {4.0, 3.5, 1e14, 1e-24, 1e-29});
    CHKPhysicalParams old;
    // Set to 7 beforehand, so the 2 found after reading must come from the reader.
    old.m_selectedAdsorbent = 7;
    ASSERT_TRUE(PhysRead(old, v1));
    EXPECT_EQ(old.m_adsorbateName, CStr(u"Ar"));
    EXPECT_EQ(old.m_selectedAdsorbent, 2);
    EXPECT_EQ(old.m_adsorbents[5].m_name, CStr(u"Other"));
    EXPECT_EQ(old.FindAdsorbateIndex(u"kr"), 0);
    EXPECT_EQ(old.GetAdsorbate(0).m_diameter, 4.0);

    // Version 2: a 40-character narrow name reads back whole.
    const std::string forty(40, 'x');
    std::string v2 = bytes;
    // Swaps only the version byte and the tagged name for the narrow form. What follows, from the
    // selection word on, stays as version 3 wrote it.
    v2.replace(0, 1 + name.str().size(), "\x02" + forty + std::string(1, '\0'));
    CHKPhysicalParams narrow;
    narrow.Reset();
    ASSERT_TRUE(PhysRead(narrow, v2));
    EXPECT_EQ(narrow.m_adsorbateName, CStr::FromUtf8(forty));
    EXPECT_EQ(narrow.m_selectedAdsorbent, 2);

    // Versions 0 and 4 are refused: the set holds the built-in materials.
    for (char v : {'\0', '\x04'}) {
        std::string refused = bytes;
        refused[0] = v;
        CHKPhysicalParams changed;
        changed.Reset();
        changed.m_adsorbateName = u"Kr";
        changed.m_selectedAdsorbent = 5;
        EXPECT_FALSE(PhysRead(changed, refused));
        // Equal bytes show that the name and the selection went back to N2 and 2 as well, not just
        // the tables.
        EXPECT_EQ(PhysWrite(changed), bytes);
    }
    // A stored count other than 8 changes nothing: the table reads its own eight rows.
    std::string wrongCount = bytes;
    // Low byte of the stored count, right behind the table's version byte.
    wrongCount[table + 1] = 9;
    CHKPhysicalParams counted;
    EXPECT_TRUE(PhysRead(counted, wrongCount));
    EXPECT_EQ(counted.m_adsorbents.GetCount(), 8);
    EXPECT_EQ(PhysWrite(counted), bytes);
}

TEST(CHKPhysicalParams, AdsorbentRowsAndSelection) {
    CHKPhysicalParams set;
    set.Reset();
    // Index -1 stands for the selected adsorbent, which is row 2 after a reset; 8, one past the
    // end, gives the table's default record.
    EXPECT_EQ(set.GetAdsorbent(-1).m_name, CStr(u"Carbon-Graphite (Ross/Olivier)"));
    EXPECT_EQ(&set.GetAdsorbent(8), &set.m_adsorbents.GetDefault());
    EXPECT_EQ(&set.GetAdsorbate(8), &set.m_adsorbates.GetDefault());
    EXPECT_EQ(set.GetAdsorbateCount(), 8);
    set.SetSelectedAdsorbent(-1);  // changes nothing
    set.SetSelectedAdsorbent(8);
    EXPECT_EQ(set.m_selectedAdsorbent, 2);
    set.SetSelectedAdsorbent(4);
    EXPECT_EQ(set.GetAdsorbent(-1).m_name, CStr(u"Zeolite"));
    EXPECT_EQ(&g_hkFallbackAdsorbate, &set.FindAdsorbate(u"Xe"));
    EXPECT_EQ(g_hkFallbackAdsorbate.m_density, 6.71e14);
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
            // Row labels count from 1 while the indexes count from 0, so row 7 is labelled "8".
            EXPECT_EQ(rows[i].Label, CStr::FromUtf8(std::to_string(i + 1)));
            ASSERT_EQ(rows[i].Values.size(), 6u);
        }
    }
    // Third adsorbent row; its six members are the name followed by the five values.
    const auto& graphite = tree.Values[2].Values[2].Values;
    const std::vector<CStr> labels = {CStr(3464u), CStr(3527u), CStr(3527u) + u" (" + CStr(8812u) + u")",
                                      CStr(3463u), CStr(8813u), CStr(8814u)};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(graphite[i].Label, labels[i]) << i;
    EXPECT_EQ(graphite[0].Raw, CStr(u"Carbon-Graphite (Ross/Olivier)"));
    EXPECT_EQ(graphite[1].Raw, CStr(u"3.4"));
    EXPECT_EQ(tree.Values[3].Values[7].Values[0].Raw, CStr());  // blank records are described too
}

} // namespace
