// The collected data's member tables: the gas-adsorption collected data's eleven entries in
// order with their (joined) labels, the numbers, the intensity matrix as "rows=… cols=…" with one
// "n:" row a line at 14 significant digits, the mass list, the sections as nested objects, and the
// header part whose thirteen entries describe nothing.

#include "adsorptive/AdsorptiveDescriptors.h"
#include "adsorptive/CCompressibilityDataContainer.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CPsatVsT.h"
#include "conditions/CollFreespaceDescriptors.h"
#include "conditions/GasCollDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/grid/CVHPoint.h"
#include "foundation/NMeta.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/SampleDocument.h"
#include "sample/SampleTubeDescriptors.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CollectedDataDescriptors.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

void CdtRegisterAll() {
    RegisterVHPointDescriptor();
    NPsatVsT::RegisterDescriptors();
    RegisterMassSpecDescriptors();
    RegisterAdsorptiveDataMembers();
    RegisterAdsorptiveSubsetMembers();
    RegisterGasAdsAdsorptiveDataMembers();
    RegisterCompressibilityDescriptors();
    RegisterSampleTubeDescriptors();
    RegisterPressureTableDescriptors();
    RegisterCollFreespaceDescriptors();
    RegisterGasCollDescriptors();
    RegisterCollectedDataDescriptors();
}

// One line a node to `depth`: its label, "=" and its raw text, then its values and objects.
void CdtDump(const NMeta::STypeValue& node, int depth, std::string& out, int indent = 0) {
    out += std::string(indent * 2, ' ') + node.Label.ToUtf8() + "=" + node.Raw.ToUtf8();
    out += " [" + std::to_string(node.Values.size()) + "/" + std::to_string(node.Objects.size()) + "]\n";
    if (depth == 0) return;
    for (const auto& v : node.Values) CdtDump(v, depth - 1, out, indent + 1);
    for (const auto& o : node.Objects) CdtDump(o, depth - 1, out, indent + 1);
}

TEST(CollectedDataDescriptors, TreesGolden) {
    CdtRegisterAll();
    TestObject root(300, CFileSpec(), 0);
    CGasAdsCollectedData data(&root);
    CNumVector<double> masses(2);
    masses[0] = 28.0, masses[1] = 44.0;
    CNumMatrix intensities(2, 3);
    intensities(0, 0) = 1.5, intensities(0, 1) = 1.0 / 3.0, intensities(0, 2) = 123456.78901234567;
    intensities(1, 0) = 1e-7, intensities(1, 1) = -0.5, intensities(1, 2) = 0.0;
    data.SetMassSpecData(masses, intensities);
    data.SetFSFactor(0.0075);
    data.SetNonidealityCorrection(0.25);
    data.SetCompressibility(u"Tabulated", CCompressibilityDataContainer());

    const NMeta::STypeValue tree = Describe(data);
    std::string top;
    CdtDump(tree, 1, top);
    // Values first (numbers, text, matrix, masses), then the objects in table order: the header
    // part (describing nothing), the three sections, the compressibility container, the tube gas.
    const std::string golden =
        "= [5/6]\n"
        "  Free-space factor=0.0075 [0/0]\n"
        "  Non-ideality factor=0.25 [0/0]\n"
        "  Gas property file=Tabulated [0/0]\n"
        "  Intensity matrix (Mass-spectrometer components)=rows=2 cols=3 [2/0]\n"
        "  Masses (Mass-spectrometer components)=28,44, [0/0]\n"
        "  = [0/0]\n"
        "  Pressure table= [2/1]\n"
        "  Po and temperature= [12/0]\n"
        "  Free space= [16/1]\n"
        "  Use tabulated compressibility= [2/0]\n"
        "  Saturation pressure tube adsorptive= [0/1]\n";
    EXPECT_EQ(FindTypeDescriptor(typeid(CGasAdsCollectedData)).Label(), CStr(res::IDS_SMP_COLLECTED_DATA));
    // The matrix rows: "n:" then each value at 14 significant digits with its ",".
    ASSERT_EQ(tree.Values.size(), 5u);
    const NMeta::STypeValue& matrix = tree.Values[3];
    EXPECT_EQ(matrix.Raw, CStr(u"rows=2 cols=3"));
    ASSERT_EQ(matrix.Values.size(), 2u);
    EXPECT_EQ(matrix.Values[0].Raw, CStr(u"1:1.5,0.33333333333333,123456.78901235,"));
    EXPECT_EQ(matrix.Values[1].Raw, CStr(u"2:1e-07,-0.5,0,"));
    // The header part is there, with nothing of its own.
    ASSERT_EQ(tree.Objects.size(), 6u);
    EXPECT_TRUE(tree.Objects[0].Values.empty());
    EXPECT_TRUE(tree.Objects[0].Objects.empty());
    EXPECT_EQ(top, golden);
    // A locale with a decimal comma (the program takes the user's) writes the same numbers.
    LocaleScope german("de_DE.UTF-8");
    EXPECT_EQ(Describe(data).Values[3], matrix);
}

// A collected data without points or mass-spectrometer data: an empty matrix and list.
TEST(CollectedDataDescriptors, EmptyMatrixAndList) {
    CdtRegisterAll();
    TestObject root(300, CFileSpec(), 0);
    CGasAdsCollectedData data(&root);
    const NMeta::STypeValue tree = Describe(data);
    ASSERT_EQ(tree.Values.size(), 5u);
    EXPECT_EQ(tree.Values[3].Raw, CStr(u"rows=0 cols=0"));
    EXPECT_TRUE(tree.Values[3].Values.empty());
    EXPECT_EQ(tree.Values[4].Raw, CStr());
    // Registering again changes nothing: the first registration stands.
    RegisterCollectedDataDescriptors();
    EXPECT_EQ(Describe(data), tree);
}

} // namespace
