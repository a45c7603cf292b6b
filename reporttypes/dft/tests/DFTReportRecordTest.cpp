// The DFT report records: the three kinds in every stored version, the sub-report lists, the
// pore table with its columns, the result graph, and the member trees.

#include "foundation/NMeta.h"
#include "report/model/CBaseReportList.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "resources/ids/DFTReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A reset axis-options record of a quantity (its own record, tested with the report model).
std::string Axis(const TFormattedNumeric<double>& prototype) {
    CGraphAxisOptions axis(prototype);
    // The expected bytes come from the axis class itself, so a change to its record changes both
    // sides of a comparison and does not fail here.
    axis.Reset();
    return DFTWrite(axis);
}

// Appends one graph record: version 2, the enabled flag, a zero, the overlay, then the two axis
// records. The graph type is not stored; it just selects the second axis. The buffer is returned
// so that calls can be chained.
DFTBytes& Graph(DFTBytes& b, std::int32_t category, int type, std::uint16_t overlay = 1) {
    b.Byte(2).Put<std::int16_t>(1).Put<std::uint16_t>(0).Put<std::uint16_t>(overlay);
    b.Raw(Axis(category == 1 ? TFormattedNumeric<double>(DSurfaceEnergy()) : TFormattedNumeric<double>(DPoreWidth())));
    // Surface-energy graphs have an area axis for every type, pore-size graphs for types 2, 3 and
    // 4. Type 9 therefore gets a volume axis in category 0 and an area axis in category 1.
    const bool area = category == 1 || type == 2 || type == 3 || type == 4;
    return b.Raw(Axis(area ? TFormattedNumeric<double>(DDFTSurfaceArea()) : TFormattedNumeric<double>(DDFTPoreVolume())));
}

// A list entry of a sub-report whose record is the enabled flag only.
DFTBytes& Simple(DFTBytes& b, std::int16_t enabled = 1) { return b.Put<std::uint16_t>(0).Byte(1).Put(enabled); }

// The default lists as stored: entry flag, then the entry's record.
std::string PoreSizeList() {
    DFTBytes b;
    // List version 1, then the entry count: the pore table, one simple entry, eight graphs and two
    // simple entries make 12.
    b.Byte(1).Put<std::uint16_t>(12);
    // Entry flag, table version 2, enabled flag, and then version 1 of the column record that is
    // nested in the table.
    b.Put<std::uint16_t>(0).Byte(2).Put<std::int16_t>(1).Byte(1);
    // Six column codes. The last one, 0, stands for an unused column, so five count.
    for (std::uint16_t c : {1, 3, 2, 7, 6, 0}) b.Put(c);
    Simple(b);
    // The order fixes the indexes: these graphs take 2 to 9, which puts type 9 at index 4 and type
    // 10 at index 8. The version-1 test depends on that.
    for (int type : {2, 3, 9, 4, 5, 6, 10, 7}) Graph(b.Put<std::uint16_t>(0), 0, type);
    Simple(b);
    Simple(b);
    return b.Str();
}

std::string SurfaceEnergyList() {
    DFTBytes b;
    // Two simple entries, three graphs and two more simple entries make 7.
    b.Byte(1).Put<std::uint16_t>(7);
    Simple(b);
    Simple(b);
    for (int type : {2, 3, 9}) Graph(b.Put<std::uint16_t>(0), 1, type);
    Simple(b);
    Simple(b);
    return b.Str();
}

// Nothing is reset here. The argument is written as it stands, so callers must pass an object that
// is freshly built, apart from fields they changed on purpose.
std::string Reset(const CDataContainer& prototypeReset) { return DFTWrite(prototypeReset); }

// The settings in front of the list: regularization, model, range.
std::string Head(std::int32_t category) {
    CDFTRegularization regularization;
    CDFTModelSpec model;
    // The model's category follows the kind, 1 for surface energy and 0 for the other two, and is
    // the one difference between their heads.
    model.m_category = static_cast<EDFTCategory>(category);
    DFTBytes b;
    b.Raw(Reset(regularization)).Raw(Reset(model));
    // The range record: version 2, the limits 0 and 1, and a 16-bit flag.
    b.Byte(2).Put(0.0).Put(1.0).Put<std::int16_t>(1);
    return b.Str();
}

std::string Tail(std::int32_t category, std::uint16_t branch) {
    CDFTModelSpec second;
    second.m_category = static_cast<EDFTCategory>(category);
    DFTBytes b;
    // The part after the list: an empty second file name, the second model, the second range from
    // 1e-9 to 1, and the branch as the last field.
    b.Text(u"").Raw(Reset(second)).Byte(2).Put(1e-9).Put(1.0).Put<std::int16_t>(1).Put(branch);
    return b.Str();
}

TEST(DFTReportRecordTest, ResetKindsWriteVersionFour) {
    TestObject owner(338, nullptr);
    CDFTPoreSizeReportType poreSize(&owner);
    // The leading byte is the version. Comparing whole strings also catches a field that is added,
    // lost or moved.
    EXPECT_EQ(DFTWrite(poreSize), std::string(1, '\4') + Head(0) + PoreSizeList() + Tail(0, 0));
    CDFTSurfaceEnergyReportType energy(&owner);
    EXPECT_EQ(DFTWrite(energy), std::string(1, '\4') + Head(1) + SurfaceEnergyList() + Tail(1, 0));
    CDFTDualModelReportType dual(&owner);
    // A reset dual-model kind writes the same bytes as the pore-size kind, so the record does not
    // tell which kind it belongs to.
    EXPECT_EQ(DFTWrite(dual), std::string(1, '\4') + Head(0) + PoreSizeList() + Tail(0, 0));
}

// A kind's report name titles its settings, its messages and its checks: the heading the report
// list shows, with nothing after it.
TEST(DFTReportRecordTest, ReportNamesAreTheHeadingsAlone) {
    TestObject owner(338, nullptr);
    CDFTPoreSizeReportType poreSize(&owner);
    CDFTSurfaceEnergyReportType energy(&owner);
    CDFTDualModelReportType dual(&owner);
    const std::pair<const CDFTReportType*, const char*> kinds[] = {
        {&poreSize, "DFT Pore Size Report"}, {&energy, "DFT Surface Energy Report"}, {&dual, "DFT Dual Model Report"}};
    for (const auto& [kind, name] : kinds) EXPECT_EQ(kind->GetReportName().ToUtf8(), name);
}

TEST(DFTReportRecordTest, ChangedSettingsReadBack) {
    TestObject owner(338, nullptr);
    CDFTDualModelReportType dual(&owner);
    // The changes touch every part of the record: range and model in front of the list, an enabled
    // flag and a table column inside it, and file, second range and branch behind it.
    dual.m_branch = CDFTReportType::eBranchBoth;
    dual.m_secondSampleFile = u"/data/second.SMP";
    dual.SetSecondRange(0.01, 0.5);
    dual.range.Set(0.001, 0.8, 1);
    dual.m_model.m_identifier = u"N2 slit";
    dual.GetSubReports().GetAt(3)->SetEnabled(false);
    static_cast<CDFTPoreResultTable*>(dual.GetSubReports().GetAt(0))->GetColumns().SetColumn(5, 9);
    CDFTDualModelReportType copy(&owner);
    // The copy starts from defaults, so a value that the reader failed to restore would show as a
    // difference when both are written again.
    ASSERT_TRUE(DFTRead(copy, DFTWrite(dual)));
    EXPECT_EQ(DFTWrite(copy), DFTWrite(dual));
    EXPECT_EQ(copy.GetBranchText(), CStr(u"Adsorption + Desorption "));
    EXPECT_EQ(copy.GetSecondRange().GetLowerLimit(), 0.01);
}

// A version-1 list of the pore-size kinds held 10 entries; they land in 0, 1, 2, 3, 5, 6, 7,
// 9, 10 and 11, and the two per-width graphs the old list lacked stay, switched off.
TEST(DFTReportRecordTest, VersionOneOfEachKind) {
    TestObject owner(338, nullptr);
    DFTBytes list;
    list.Byte(1).Put<std::uint16_t>(10);
    list.Put<std::uint16_t>(0).Byte(1).Put<std::int16_t>(0);  // pore table v1: default columns
    Simple(list, 0);
    for (int type : {2, 3, 4, 5, 6}) Graph(list.Put<std::uint16_t>(0), 0, type, 0);
    // Old entry 7 lands at index 9, past the inserted graph at index 8. Its overlay of 5 marks it,
    // so the check on entry 9 proves the shift.
    Graph(list.Put<std::uint16_t>(0), 0, 7, 5);
    Simple(list, 0);
    Simple(list, 1);
    DFTBytes v1;
    // Version 1 has a block of 168 bytes after the version byte, which the reader must step over,
    // and it ends with the list.
    v1.Byte(1).Raw(std::string(168, '\0')).Raw(Head(0)).Raw(list.Str());
    CDFTPoreSizeReportType poreSize(&owner);
    // File name and branch are set beforehand because version 1 does not store them. The reader
    // has to put back the defaults instead of leaving the old values.
    poreSize.m_secondSampleFile = u"left over";
    poreSize.m_branch = CDFTReportType::eBranchDesorption;
    ASSERT_TRUE(DFTRead(poreSize, v1.Str()));
    CBaseReportList& entries = poreSize.GetSubReports();
    ASSERT_EQ(entries.GetCount(), 12);
    // Old entries 0, 1 and 8 were stored switched off and land at 0, 1 and 10. Indexes 4 and 8 had
    // no old entry and are off as well. The other seven are on.
    const bool enabled[12] = {false, false, true, true, false, true, true, true, false, true, false, true};
    for (std::uint16_t i = 0; i < 12; ++i) EXPECT_EQ(entries.GetAt(i)->IsEnabled(), enabled[i]) << i;
    EXPECT_EQ(static_cast<CDFTResultGraph*>(entries.GetAt(9))->m_overlay, 5);
    EXPECT_EQ(static_cast<CDFTResultGraph*>(entries.GetAt(9))->m_graphType, CDFTResultGraph::eGraphVolumePerLogWidth);
    EXPECT_EQ(static_cast<CDFTResultGraph*>(entries.GetAt(8))->m_graphType, CDFTResultGraph::eGraphVolumePerWidth);
    EXPECT_EQ(static_cast<CDFTPoreResultTable*>(entries.GetAt(0))->CountColumns(), 5);
    EXPECT_TRUE(poreSize.m_secondSampleFile.IsEmpty());
    EXPECT_EQ(poreSize.GetSecondRange().GetLowerLimit(), 1e-9);
    EXPECT_EQ(poreSize.GetSecondRange().GetUpperLimit(), 1.0);
    EXPECT_EQ(poreSize.m_branch, CDFTReportType::eBranchAdsorption);

    // The surface-energy kind stored its list as it stands.
    DFTBytes e1;
    e1.Byte(1).Raw(std::string(168, '\0')).Raw(Head(1)).Raw(SurfaceEnergyList());
    CDFTSurfaceEnergyReportType energy(&owner);
    ASSERT_TRUE(DFTRead(energy, e1.Str()));
    // Writing the object again gives version 4 with a default tail, so an old record is converted
    // by one read and one write.
    EXPECT_EQ(DFTWrite(energy), std::string(1, '\4') + Head(1) + SurfaceEnergyList() + Tail(1, 0));
}

TEST(DFTReportRecordTest, VersionsTwoThreeAndRefusedFive) {
    TestObject owner(338, nullptr);
    DFTBytes v2;
    v2.Byte(2).Raw(std::string(168, '\0')).Raw(Head(0)).Raw(PoreSizeList());
    v2.Text(u"C:\\data\\b.smp").Raw(Reset(CDFTModelSpec())).Byte(2).Put(0.05).Put(0.7).Put<std::int16_t>(1);
    DFTBytes v3;
    // Version 3 is version 2 without the block of 168 bytes. Both end after the second range and
    // store no branch.
    v3.Byte(3).Raw(Head(0)).Raw(PoreSizeList());
    v3.Text(u"C:\\data\\b.smp").Raw(Reset(CDFTModelSpec())).Byte(2).Put(0.05).Put(0.7).Put<std::int16_t>(1);
    for (const std::string& bytes : {v2.Str(), v3.Str()}) {
        CDFTDualModelReportType dual(&owner);
        // Set to a value other than the default, so the adsorption branch checked below must come
        // from the reader.
        dual.m_branch = CDFTReportType::eBranchBoth;
        ASSERT_TRUE(DFTRead(dual, bytes));
        EXPECT_EQ(dual.m_secondSampleFile, CStr(u"C:\\data\\b.smp"));
        EXPECT_EQ(dual.GetSecondRange().GetUpperLimit(), 0.7);
        EXPECT_EQ(dual.m_branch, CDFTReportType::eBranchAdsorption);
    }
    CDFTPoreSizeReportType poreSize(&owner);
    poreSize.m_branch = CDFTReportType::eBranchBoth;
    const std::string current = DFTWrite(CDFTPoreSizeReportType(&owner));
    std::string v5 = current;
    // A valid record with just its version byte changed, so the refusal can have no other cause.
    v5[0] = 5;
    EXPECT_FALSE(DFTRead(poreSize, v5));
    // A refused read does not keep the old state: the branch was set to both before, yet the
    // object now writes the bytes of a new one.
    EXPECT_EQ(DFTWrite(poreSize), current);
}

TEST(DFTReportRecordTest, PoreTableColumns) {
    CDFTPoreResultTable table;
    // Empties one column first. The count of 5 after the version-1 read, which holds no columns,
    // then shows that the defaults were restored.
    table.GetColumns().SetColumn(0, 0);
    ASSERT_TRUE(DFTRead(table, DFTBytes().Byte(1).Put<std::int16_t>(0).Str()));
    EXPECT_FALSE(table.IsEnabled());
    EXPECT_EQ(table.CountColumns(), 5);

    DFTBytes v2;
    v2.Byte(2).Put<std::int16_t>(1).Byte(1);
    // Code 12 in the first column and 0 in the rest, so one column counts.
    for (std::uint16_t c : {12, 0, 0, 0, 0, 0}) v2.Put(c);
    ASSERT_TRUE(DFTRead(table, v2.Str()));
    EXPECT_EQ(table.GetColumns().GetColumn(0), 12);
    EXPECT_EQ(table.CountColumns(), 1);
    EXPECT_EQ(DFTWrite(table), v2.Str());

    CPoreColumns& columns = table.GetColumns();
    // Valid indexes are 0 to 5. Setting index 6 or the code -1 is ignored, so column 0 keeps 12,
    // and reading index 6 gives 0.
    columns.SetColumn(6, 3);
    columns.SetColumn(0, -1);
    EXPECT_EQ(columns.GetColumn(0), 12);
    EXPECT_EQ(columns.GetColumn(6), 0);
    std::vector<CStr> names;
    columns.GetChoiceNames(names);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[2], CStr(5292u));
    EXPECT_EQ(GetPoreColName(12), CStr(3433u));
}

TEST(DFTReportRecordTest, ResultGraphVersionOneOverlay) {
    struct Case {
        std::int32_t category;
        std::uint8_t version;
        std::uint16_t stored, read;
    } const cases[] = {{1, 1, 4, 9}, {0, 1, 4, 4}, {1, 2, 4, 4}};
    // An overlay of 4 in a version-1 surface-energy graph is read as 9. The same number stays 4 in
    // a pore-size graph and in version 2, so the conversion needs both the old version and
    // category 1.
    for (const Case& c : cases) {
        CDFTResultGraph graph(c.category, CDFTResultGraph::eGraphCumulativeArea);
        DFTBytes b;
        Graph(b, c.category, 2, c.stored);
        std::string bytes = b.Str();
        // Graph writes version 2. The fields are laid out alike in version 1, so changing the
        // first byte is enough to make an old record.
        bytes[0] = static_cast<char>(c.version);
        ASSERT_TRUE(DFTRead(graph, bytes));
        EXPECT_EQ(graph.m_overlay, c.read) << c.category << " v" << int(c.version);
    }
    CDFTResultGraph graph(0, CDFTResultGraph::eGraphCumulativeVolume);
    // Set away from the default, so that the check after the refused version 3 shows the overlay
    // being reset.
    graph.m_overlay = 0;
    EXPECT_FALSE(DFTRead(graph, std::string(1, '\3') + "xxxxxx"));
    EXPECT_EQ(graph.m_overlay, CDFTResultGraph::eGraphSamples);
    EXPECT_TRUE(graph.OverlaysDataSets());
}

TEST(DFTReportRecordTest, MemberTrees) {
    // The descriptors must be registered before Describe can find the types and their labels.
    RegisterDFTReportTypeDescriptors();
    CPoreColumns columns;
    const NMeta::STypeValue tree = Describe(columns);
    std::vector<std::string> rows;
    std::function<void(const NMeta::STypeValue&)> walk = [&](const NMeta::STypeValue& node) {
        // One row per node, as label, raw value and readable text. "2=3" is the second column
        // holding code 3, and the rows follow the default codes 1, 3, 2, 7, 6, 0.
        rows.push_back(node.Label.ToUtf8() + "=" + node.Raw.ToUtf8() + "|" + node.Literal.ToUtf8());
        for (const auto& child : node.Values) walk(child);
        for (const auto& child : node.Objects) walk(child);
    };
    walk(tree);
    EXPECT_EQ(rows, (std::vector<std::string>{"=|", "=|", "Tabular columns=|", "1=1|Size (Pore)", "2=3|Tube volume (Pore, Cumulative)",
                                              "3=2|Tube volume (Pore, Pore volume)", "4=7|Area (Pore, Cumulative)",
                                              "5=6|Area (Pore, Pore volume)", "6=0|not determined"}));
}

// The kind's tree: the report type's seven members under the kind's class label.
TEST(DFTReportRecordTest, KindMemberTree) {
    RegisterDFTReportTypeDescriptors();
    TestObject owner(338, nullptr);
    CDFTDualModelReportType dual(&owner);
    dual.m_secondSampleFile = u"/data/b.SMP";
    const NMeta::STypeValue tree = Describe(dual);
    std::vector<std::string> labels;
    std::function<void(const NMeta::STypeValue&, int)> walk = [&](const NMeta::STypeValue& node, int depth) {
        // Stops below the kind's direct members, so the expected text does not depend on what the
        // records and the sub-reports contain.
        if (depth > 2) return;
        labels.push_back(std::string(static_cast<std::size_t>(depth), '>') + node.Label.ToUtf8() + "=" + node.Literal.ToUtf8());
        for (const auto& child : node.Values) walk(child, depth + 1);
        for (const auto& child : node.Objects) walk(child, depth + 1);
    };
    walk(tree, 0);
    std::string joined;
    for (const std::string& l : labels) joined += l + "\n";
    // Text values come before the records in a node (the reflection layer's split).
    EXPECT_EQ(joined,
              "=\n>=\n>>Overlay sample files (second sample)=\"/data/b.SMP\"\n>>Plot options (Regularization)=\n"
              ">>Model (Pore model)=\n>>Range (Po)=\n>>Report types=\n>>Model (second sample)=\n"
              ">>Range (Po, second sample)=\n");
    // The label is looked up by the C++ type, since the root node of the tree above has an empty
    // one.
    EXPECT_EQ(FindTypeDescriptor(typeid(CDFTDualModelReportType)).Label(), CStr(res::IDS_DFT_DUAL_MODEL_CLASS));
    EXPECT_EQ(FindTypeDescriptor(typeid(CDFTResultGraph)).Label(), CStr(res::IDS_DFT_RESULT_GRAPH_CLASS));
}

} // namespace
