// The description trees of the Dollimore-Heal desorption kind and of an imported pore data
// set, as goldens.
#include "DHTestSupport.h"

#include "foundation/NMeta.h"
#include "report/model/ReportModelDescriptors.h"
#include "sample/CImportedPoreDataSet.h"
#include "sample/CReportOptionsSubset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One line a node: indentation by depth, then label, raw and literal; members, then base parts.
void Print(const NMeta::STypeValue& node, int depth, int maxDepth, std::string& out) {
    // Both separators are printed even when a field is empty, so a node with no label, raw or
    // literal text shows as "||". That is the form an unlabelled node takes in the goldens below.
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.Label.ToUtf8() + "|" + node.Raw.ToUtf8() + "|" +
           node.Literal.ToUtf8() + "\n";
    // The check comes after the node's own line, so a node at maxDepth is still printed and only
    // its children are dropped. A limit of 0 gives the root line alone.
    if (depth == maxDepth) return;
    for (const auto& child : node.Values) Print(child, depth + 1, maxDepth, out);
    for (const auto& child : node.Objects) Print(child, depth + 1, maxDepth, out);
}

std::string Tree(const NMeta::STypeValue& node, int maxDepth) {
    std::string out;
    Print(node, 0, maxDepth, out);
    return out;
}

// The DH desorption kind: its class label and one unlabelled base part described by the BJH
// settings' own table.
TEST(MesoporeDescriptorTables, TheDHDesorptionKindIsItsLabelOverTheBJHSettings) {
    RegisterReportModelDescriptors();
    RegisterBJHReportTypeDescriptors();
    RegisterDHReportTypeDescriptors();
    DHSample sample;
    const NMeta::STypeValue tree = Describe(*sample.dhDes);
    // The cast yields the address of the base part, which has to agree with the type named beside
    // it.
    const NMeta::STypeValue base = DescribeObject(static_cast<const CBJHBaseReportType*>(sample.dhDes.get()),
                                                  typeid(CBJHBaseReportType));
    EXPECT_EQ(FindTypeDescriptor(typeid(CDHDesReportType)).Label(), CStr(3421u));
    EXPECT_EQ(Tree(tree, 0), "||\n");
    EXPECT_TRUE(tree.Values.empty());
    // ASSERT ends the test here on a mismatch, since the lines below index Objects[0].
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_EQ(tree.Objects[0].Label, CStr());
    EXPECT_EQ(tree.Objects[0].Values, base.Values);
    EXPECT_EQ(tree.Objects[0].Objects, base.Objects);
    // Without this check two empty lists would also compare equal above and the test would prove
    // nothing.
    EXPECT_FALSE(base.Values.empty());
}

TEST(MesoporeDescriptorTables, AnImportedSetNumbersItsBoundariesAndValues) {
    RegisterReportOptionsDescriptors();
    CImportedPoreDataSet set;
    set.m_name = u"carbon";
    const double boundaries[] = {1.0, 2.0, 4.0};
    const double values[] = {0.5, 0.25};
    // The vectors differ in length, 3 against 2, so exchanging them would show in the golden.
    set.m_boundaries = CNumVector<double>(3, boundaries);
    set.m_values = CNumVector<double>(2, values);
    // The numbers used are exact in binary, so their printed text carries no rounding.
    set.m_startValue = 0.125;
    set.m_endValue = 8.0;
    // Labels are fetched by id at run time, so the golden fixes which text is used and not its
    // wording.
    const auto label = [](unsigned id) { return CStr(id).ToUtf8(); };
    EXPECT_EQ(FindTypeDescriptor(typeid(CImportedPoreDataSet)).Label(), CStr(3528u));
    const std::string golden = std::string("||\n") +                        //
                               "  " + label(3531) + "|carbon|\"carbon\"\n" +  //
                               "  " + label(3527) + "||\n" +                  //
                               "    1|1|1\n    2|2|2\n    3|4|4\n" +          //
                               "  " + label(3532) + "||\n" +                  //
                               "    1|0.5|0.5\n    2|0.25|0.25\n" +           //
                               "  " + label(3532) + " (" + label(3529) + ")|0.125|0.125\n" +
                               "  " + label(3532) + " (" + label(3530) + ")|8|8\n";
    // Members stand at depth 1 and vector elements, numbered from 1, at depth 2. The limit of 3
    // leaves room for an unexpected deeper level to show up.
    EXPECT_EQ(Tree(Describe(set), 3), golden);
}

} // namespace
