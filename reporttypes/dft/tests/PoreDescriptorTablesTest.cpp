// The description trees of the DFT pore-column choice and the pore result table, as goldens:
// each an unlabelled node whose base part carries the column choice's six numbered columns.
#include "foundation/NMeta.h"
#include "report/model/ReportModelDescriptors.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTSubReport.h"
#include "reporttypes/dft/report/CPoreColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Labels only, one line a node, members before base parts, indented by depth.
void Labels(const NMeta::STypeValue& node, int depth, std::string& out) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + "[" + node.Label.ToUtf8() + "]\n";
    for (const auto& child : node.Values) Labels(child, depth + 1, out);
    for (const auto& child : node.Objects) Labels(child, depth + 1, out);
}

std::string Tree(const NMeta::STypeValue& node) {
    std::string out;
    Labels(node, 0, out);
    return out;
}

std::string ColumnsBlock(int depth) {
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    std::string out = pad + "[" + CStr(3589u).ToUtf8() + "]\n";
    for (int i = 1; i <= 6; ++i) out += pad + "  [" + std::to_string(i) + "]\n";
    return out;
}

class PoreDescriptorTables : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelDescriptors();
        RegisterDFTSubReportDescriptors();
    }
};

TEST_F(PoreDescriptorTables, PoreColumnsHoldTheSixNumberedColumnsInTheirBasePart) {
    CPoreColumns columns;
    const NMeta::STypeValue tree = Describe(columns);
    EXPECT_EQ(Tree(tree), "[]\n  []\n" + ColumnsBlock(2));
    // Each column names its choice.
    const NMeta::STypeValue& first = tree.Objects.at(0).Values.at(0).Values.at(0);
    EXPECT_EQ(first.Raw, CStr::FromUtf8(std::to_string(columns.columns[0])));
    EXPECT_FALSE(first.Literal.IsEmpty());
}

TEST_F(PoreDescriptorTables, ThePoreResultTableNestsItsColumnsThroughThePointer) {
    CDFTPoreResultTable table;
    const NMeta::STypeValue tree = Describe(table);
    // The sub-report base (over the base report's own table), then the columns node.
    const NMeta::STypeValue base = DescribeObject(static_cast<const CBaseReport*>(&table), typeid(CBaseReport));
    std::string baseReport;
    for (const auto& child : base.Values) Labels(child, 3, baseReport);
    for (const auto& child : base.Objects) Labels(child, 3, baseReport);
    EXPECT_EQ(Tree(tree), "[]\n  []\n    []\n" + baseReport + "  [" + CStr(3589u).ToUtf8() + "]\n    []\n" + ColumnsBlock(3));
}

} // namespace
