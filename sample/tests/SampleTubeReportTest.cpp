/*
 * Checks the report tables that a sample tube adds to a page, against string ids rather than
 * literal text. The first test runs a table of cases through both entry points,
 * CSampleTube::AddReportLines and the free space variant on its data, and compares labels, seal
 * text and title. The second checks when the system volume tables join the page and where a stored
 * volume lands in them. UseFeatures has to run before the tube's lines are added, because the
 * selected feature set influences the rows.
 */
#include "sample/CSampleTube.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Labels and values of a label/value table, row by row.
std::vector<std::pair<CStr, CStr>> Rows(const CReportTableData& table) {
    // A table with fewer than two columns gives an empty result instead of an access past the end.
    // The first column decides the number of rows.
    std::vector<std::pair<CStr, CStr>> rows;
    const auto& columns = table.GetColumns();
    if (columns.size() < 2) return rows;
    for (std::size_t r = 0; r < columns[0]->GetColumnDataSet()->GetRowCount(); ++r)
        rows.emplace_back(columns[0]->GetCellText(r), columns[1]->GetCellText(r));
    return rows;
}

std::vector<CStr> Labels(std::initializer_list<unsigned> ids) {
    std::vector<CStr> labels;
    for (unsigned id : ids) labels.emplace_back(id);
    return labels;
}

class SampleTubeReportTest : public DataObjectTest {
protected:
    // Registers a set that holds just the listed ids and selects it. The counter gives each call a
    // new name, report1 and then report2, so a case does not meet the options of the one before
    // it.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("report" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    int m_sets = 0;
};

TEST_F(SampleTubeReportTest, RowsByTypeFeaturesAndReport) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        std::int16_t type, seal;
        bool freeSpaceReport;
        std::vector<CStr> labels;
        CStr sealText;  // empty: no seal row
    };
    // In the sample report feature 1038 switches the seal text of type 2 from 7002 to 7606. In the
    // free space report the tube type does so: type 2 gives 7606 without the feature, and type 1
    // keeps 7002 even with it. Type 0 has its own rows and no seal row.
    const Case cases[] = {
        {"sample, type 2", {}, 2, 1, false, Labels({7591, 6995, 6996, 7602, 7603, 7000}), CStr(7002u)},
        {"sample, feature 1038 names the insert", {1038}, 2, 1, false, Labels({7591, 6995, 6996, 7602, 7603, 7000}),
         CStr(7606u)},
        {"sample, feature 8209 adds non-ideality", {8209}, 1, 2, false,
         Labels({7591, 6995, 6996, 6999, 7602, 7603, 7000}), CStr(7003u)},
        {"sample, seal out of range", {}, 1, 7, false, Labels({7591, 6995, 6996, 7602, 7603, 7000}), CStr(3433u)},
        {"sample, type 0", {1040}, 0, 0, false, Labels({7591, 7590, 7601, 7602, 7603}), CStr()},
        {"free space, type 2 names the insert", {}, 2, 1, true, Labels({7591, 6995, 6996, 7602, 7603, 7000}),
         CStr(7606u)},
        {"free space, type 1", {1038}, 1, 1, true, Labels({7591, 6995, 6996, 7602, 7603, 7000}), CStr(7002u)},
        {"free space, type 0", {}, 0, 0, true, Labels({7591, 7590, 7601, 7602, 7603}), CStr()},
    };
    for (const auto& c : cases) {
        UseFeatures(c.features);
        TestObject sample(300, CFileSpec(), 0);
        CSampleTube tube(&sample);
        tube.GetData().SetTubeType(c.type);
        tube.GetData().m_sealType = c.seal;
        // 9 is outside the known stem sizes, so the type 0 cases expect the same text, 3433, that
        // a seal of 7 gives.
        tube.GetData().m_stemSize = 9;
        CReportPageData page(u"p");
        auto* item = c.freeSpaceReport ? tube.GetData().AddReportLines(&page, nullptr, false)
                                       : tube.AddReportLines(&page, nullptr);
        // A failed ASSERT ends the whole test, not just the case, so the case name in the message
        // tells how far the loop came.
        ASSERT_NE(item, nullptr) << c.name;
        ASSERT_EQ(page.GetItemCount(), 1u) << c.name;
        const auto rows = Rows(static_cast<const CReportTableData&>(*item));
        std::vector<CStr> labels;
        for (const auto& row : rows) labels.push_back(row.first);
        EXPECT_EQ(labels, c.labels) << c.name;
        EXPECT_EQ(rows[0].second, CStr(6961u)) << c.name;
        if (!c.sealText.IsEmpty()) {
            // The seal is expected as the last row, so a row added after it breaks this check.
            EXPECT_EQ(rows.back().second, c.sealText) << c.name;
        }
        if (c.type == 0) {
            EXPECT_EQ(rows[1].second, CStr(3433u)) << c.name;  // stem 9
        }
        // Only the free space table carries a title, and it is the same text as the value in its
        // first row.
        EXPECT_EQ(static_cast<const CReportTableData&>(*item).GetTitleText(),
                  c.freeSpaceReport ? CStr(6961u) : CStr()) << c.name;
    }
}

TEST_F(SampleTubeReportTest, SystemVolumesOnlyWithTheFlagInServiceMode) {
    TestObject sample(300, CFileSpec(), 0);
    CSampleTube tube(&sample);
    CSampleTubeData& d = tube.GetData();
    d.m_systemVolumes.m_secondAddition[2].Set(4.5);
    // Of the four combinations only flag and service together add two more tables, making 3 items;
    // the others leave the tube table alone.
    for (bool flag : {false, true}) {
        for (bool service : {false, true}) {
            d.m_systemDataFlag = flag ? 1 : 0;
            CReportPageData page(u"p");
            d.AddReportLines(&page, nullptr, service);
            EXPECT_EQ(page.GetItemCount(), flag && service ? 3u : 1u) << flag << service;
        }
    }
    CReportPageData page(u"p");
    // The loop ends with the flag set, so this call adds all three tables again and returns the
    // last of them.
    auto* last = static_cast<CReportTableData*>(d.AddReportLines(&page, nullptr, true));
    const auto& columns = last->GetColumns();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[1]->GetTitleText(false), CStr(7592u));
    EXPECT_EQ(columns[4]->GetTitleText(false), CStr(6973u));
    EXPECT_EQ(columns[0]->GetCellText(3), CStr(6994u));
    // Column 0 holds the row labels, so index 2 of m_secondAddition shows up in column 3. The 4.5
    // is expected in row 3, the one labelled 6994.
    EXPECT_EQ(columns[3]->GetColumnDataSet()->GetValues()[3], 4.5);
    EXPECT_EQ(columns[4]->GetCellText(0), CStr(10291u));
}

} // namespace
