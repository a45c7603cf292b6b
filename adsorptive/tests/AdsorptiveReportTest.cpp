/*
 * Checks which label-value rows an adsorptive gas section adds to a report page, in what order and
 * with what text. A test fills the shared `data` record and calls Report with feature ids; that
 * registers and selects a feature set, builds a gas section holding the record and reads the
 * resulting table back as strings. Expected labels are given as resource ids and compared as the
 * texts they load. SetUp resets the record and puts one table on the page, so a test states just
 * the fields that matter to it.
 */
#include "adsorptive/CGasAdsAdsorptiveData.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "foundation/MessageFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Adsorptive.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

namespace {

class AdsorptiveReportTest : public AdsorptiveFixture {
protected:
    // The table's rows as {label, value} for a record under exactly these features (and
    // values), with the gas the test prepared.
    struct Rows {
        std::vector<CStr> labels;
        std::vector<CStr> values;
        // What AddReportRows returned: the label-value table itself, or the saturation table
        // anchored to it. Tests read both pointers after the gas section that made the items is
        // destroyed.
        CReportDataItemBase* answer = nullptr;
        CReportTableData* table = nullptr;
    };
    Rows Report(std::initializer_list<std::int32_t> features, const std::map<std::int32_t, std::int32_t>& values = {})
    {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : features) set->options[id] = 1;
        set->values = values;
        // The counter gives each call its own name, "set1", "set2" and so on, since one test may
        // call Report several times with different features.
        const CStr name = CStr::FromUtf8("set" + std::to_string(++sets));
        RegisterSubsetOptions(name, set);
        // Selection has to precede the root below, because a root takes its feature set when it is
        // constructed.
        SelectFeatureSet(name);
        TestObject root(300, CFileSpec(), 0);
        CGasAdsAdsorptiveData gas(&root, 320, u"N2");
        gas.GetData() = data;
        Rows rows;
        rows.answer = gas.AddReportRows(&page, 0, nullptr, previous);
        // The label-value table is the answer, or the item the saturation table follows.
        rows.table = dynamic_cast<CReportTableData*>(rows.answer);
        // An answer anchored to `previous` is the label-value table. Otherwise it is the
        // saturation table, and one step back along the anchor gives the table wanted: answer,
        // table, previous.
        if (rows.table && rows.table->GetAnchor() != previous)
            rows.table = dynamic_cast<CReportTableData*>(rows.table->GetAnchor());
        if (!rows.table) return rows;
        const auto& columns = rows.table->GetColumns();
        for (std::size_t r = 0; r < columns[0]->data->GetRowCount(); ++r) {
            rows.labels.push_back(columns[0]->GetCellText(r));
            rows.values.push_back(columns[1]->data->GetCells()[r].GetText());
        }
        return rows;
    }
    static std::vector<CStr> Texts(std::initializer_list<unsigned> ids)
    {
        std::vector<CStr> texts;
        for (unsigned id : ids) texts.emplace_back(id);
        return texts;
    }
    // Returns the value of the first row with this label. The "(absent)" marker keeps a missing
    // row apart from a row with an empty value, which CorrectionBlocks expects for label 3228.
    static CStr ValueOf(const Rows& rows, unsigned label)
    {
        for (std::size_t i = 0; i < rows.labels.size(); ++i)
            if (rows.labels[i] == CStr(label)) return rows.values[i];
        return u"(absent)";
    }

    void SetUp() override
    {
        AdsorptiveFixture::SetUp();
        data.Reset();
        data.Name = u"Nitrogen";
        data.SecondName = u"N2";
        // Gives the new table something to anchor to and lets Report tell the label-value table
        // from the saturation table.
        previous = page.AddTableItem();
    }

    SAdsorptiveData data;
    CReportPageData page{u"Page"};
    CReportTableData* previous = nullptr;
    int sets = 0;
};

TEST_F(AdsorptiveReportTest, WithoutFeaturesEightRows)
{
    const Rows rows = Report({});
    EXPECT_EQ(rows.labels, Texts({3203, 3225, 3206, 3210, 3226, 3331, 3207, 3208}));
    EXPECT_EQ(rows.values[0], u"Nitrogen (N2)");
    EXPECT_EQ(rows.values[1], CStr(10349u));
    EXPECT_EQ(rows.answer, rows.table);
    EXPECT_EQ(rows.table->GetAnchor(), previous);
    EXPECT_EQ(rows.table->GetRect().left, 75);
    EXPECT_EQ(rows.table->GetRect().right, 775);
    // No page: nothing is made and the caller's item comes back.
    TestObject root(300, CFileSpec(), 0);
    CGasAdsAdsorptiveData gas(&root, 320, u"N2");
    EXPECT_EQ(gas.AddReportRows(nullptr, 0, nullptr, previous), previous);
}

TEST_F(AdsorptiveReportTest, FeaturesAddTheirRows)
{
    data.HardSphereDiameter = 3.86;
    data.VaporPressureRelation = 1;
    const Rows rows = Report({8212, 8193});
    // The eight rows of the featureless record keep their order; 3209 and 3227 slot in between
    // them and 3727 to 3731 follow at the end, fifteen in total.
    EXPECT_EQ(rows.labels, Texts({3203, 3225, 3206, 3209, 3210, 3226, 3227, 3331, 3207, 3208, 3727, 3728, 3729, 3730, 3731}));
}

TEST_F(AdsorptiveReportTest, DosingModes)
{
    struct Case {
        std::uint16_t mode;
        std::initializer_list<std::int32_t> features;
        std::map<std::int32_t, std::int32_t> values;
        CStr text;
        bool options;
    };
    // Resource 3215 is a format string; 500 is the number the cases store under value id 8217.
    const CStr limited = CStr(FormatFromResource(3215) % 500);
    const Case cases[] = {
        {0, {8204}, {}, CStr(3213u), false},
        {1, {8204, 8200}, {}, CStr(3214u), false},
        // Mode 1 without its own feature is shown as limited dosing.
        {1, {8204}, {}, CStr(3216u), false},
        {1, {8204, 8203}, {{8217, 500}}, limited, true},
        {2, {8204, 8203, 8200}, {{8217, 500}}, limited, true},
        // The limit only with the dosing options offered.
        {2, {8204}, {{8217, 500}}, CStr(3216u), false},
        {2, {8204, 8203}, {}, CStr(3216u), true},
        {3, {8204, 8203}, {}, CStr(3213u + 3), false},
        {4, {8204, 8203}, {}, CStr(3217u), false},
        {7, {8204}, {}, CStr(3433u), false},
    };
    for (const Case& c : cases) {
        data.DosingMode = c.mode;
        // With this option on, row 3220 shows a different text from row 3221, so swapping the two
        // rows would fail.
        data.DosingOption1 = 1;
        const Rows rows = Report(c.features, c.values);
        EXPECT_EQ(ValueOf(rows, 3212), c.text) << c.mode;
        EXPECT_EQ(ValueOf(rows, 3220) != u"(absent)", c.options) << c.mode;
        if (c.options) {
            EXPECT_EQ(ValueOf(rows, 3220), CStr(10348u));
            EXPECT_EQ(ValueOf(rows, 3221), CStr(10349u));
        }
        EXPECT_EQ(ValueOf(rows, 3223) != u"(absent)", c.mode == 3) << c.mode;
        EXPECT_EQ(ValueOf(rows, 3222) != u"(absent)", c.mode == 3) << c.mode;
    }
    // Without the feature there is no dosing row at all.
    EXPECT_EQ(ValueOf(Report({}), 3212), u"(absent)");
}

TEST_F(AdsorptiveReportTest, MixtureRowsOnlyForAMixture)
{
    const Rows single = Report({8195});
    EXPECT_EQ(ValueOf(single, 3332), CStr(10349u));
    EXPECT_EQ(ValueOf(single, 3333), u"(absent)");
    data.IsMixture = 1;
    data.MixtureBalanceGas = u"He";
    data.MixtureActiveGas = u"CO";
    const Rows mixture = Report({8195});
    // Four rows join the usual eight: 3332 comes with feature 8195 alone, while 3333, 3334 and
    // 3235 need IsMixture as well.
    EXPECT_EQ(mixture.labels, Texts({3203, 3225, 3206, 3210, 3226, 3331, 3332, 3333, 3334, 3235, 3207, 3208}));
    EXPECT_EQ(ValueOf(mixture, 3333), u"He");
    EXPECT_EQ(ValueOf(mixture, 3334), u"CO");
}

TEST_F(AdsorptiveReportTest, CorrectionBlocks)
{
    data.CompressibilityFile = u"n2.fpi";
    data.Compressibility.SetFlag(1);
    data.CompressibilityCorrection = 0;
    // Compressibility data: its rows replace the non-ideality rows.
    Rows rows = Report({8199, 8192});
    EXPECT_EQ(rows.labels, Texts({3203, 3206, 3210, 3226, 3331, 3230, 3231}));
    EXPECT_EQ(ValueOf(rows, 3230), CStr(10348u));
    EXPECT_EQ(ValueOf(rows, 3231), u"n2.fpi");
    rows = Report({8199, 8209});
    // Here 3228 and 3231 stand where 3207 and 3208 were, and 3225 is kept, unlike with features
    // 8199 and 8192.
    EXPECT_EQ(rows.labels, Texts({3203, 3225, 3206, 3210, 3226, 3331, 3228, 3231}));
    EXPECT_EQ(ValueOf(rows, 3228), CStr());
    // The non-ideality correction chosen where compressibility data are offered.
    data.CompressibilityCorrection = 1;
    rows = Report({8199});
    EXPECT_EQ(rows.labels, Texts({3203, 3206, 3210, 3226, 3331, 3229, 3207, 3208}));
}

TEST_F(AdsorptiveReportTest, SaturationTableFollowsTheTable)
{
    const Rows rows = Report({8198});
    auto* psat = dynamic_cast<CReportTableData*>(rows.answer);
    ASSERT_NE(psat, nullptr);
    ASSERT_NE(rows.table, nullptr);
    EXPECT_NE(psat, rows.table);
    EXPECT_EQ(psat->GetAnchor(), rows.table);
    EXPECT_EQ(psat->GetTitleText(), CStr(res::IDS_ADS_RPT_PSAT_TABLE));
    // Feature 8198 adds a second table, not rows, so the label-value table keeps its eight.
    EXPECT_EQ(rows.labels.size(), 8u);
}

} // namespace
