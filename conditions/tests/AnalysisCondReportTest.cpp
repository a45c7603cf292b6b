// The analysis conditions' report table and the nested sections chained after it, by features,
// collection type and export flags; and the collection Po/T section's report items.

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPoAndT.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "conditions/tests/SectionReportText.h"
#include "datafiles/tests/SectionFixture.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportTextData.h"
#include "resources/ids/SampleReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds report sections under freely chosen features and searches the text of their tables.
// Sections are held by the tests, their parent objects by the fixture, so the parents outlive
// them.
class AncReportTest : public AdsorptiveFixture {
protected:
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        // The pressure unit is fixed so that the printed text does not depend on an earlier
        // choice.
        GetUnitSelectionGasPressure()->SetCurrent(34);
    }
    // Installs the features first and then builds the section, so its constructor already runs
    // under them. Further arguments go to the section after its parent.
    template <class Section, class... Args>
    std::unique_ptr<Section> WithFeatures(std::initializer_list<std::int32_t> features, Args&&... args) {
        // The counter gives each call a set name of its own (anc1, anc2 and so on), so one case
        // cannot pick up the features of another.
        const std::u16string name = std::u16string(u"anc") + CStr::FromUtf8(std::to_string(++m_sets)).GetText();
        UseFeatures(name.c_str(), features);
        // The section gets only a plain pointer to its parent, so the parent is stored in the
        // fixture and lives until the test is over.
        m_roots.push_back(std::make_unique<TestObject>(300, CFileSpec(), 0));
        return std::make_unique<Section>(m_roots.back().get(), std::forward<Args>(args)...);
    }
    // Expected texts come from the string resources, so the checks follow the wording of the
    // program.
    static std::string Text(unsigned id) { return CStr(id).ToUtf8(); }
    // True when at least one table holds the piece; which table it is does not matter.
    static bool Contains(const std::vector<std::string>& tables, const std::string& piece) {
        return std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return t.find(piece) != std::string::npos; });
    }

    ScopedUnitChoices m_units;
    LocaleScope m_locale{"C.UTF-8"};
    std::vector<std::unique_ptr<TestObject>> m_roots;
    int m_sets = 0;
};

TEST_F(AncReportTest, TableRowsAndNestedSectionsByFeaturesAndFlags) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        CGasAdsAnalysisCond::EIsoCollectType collect;
        bool titleRow;
        std::uint8_t labels;
        std::uint8_t flag6;
        bool heading;        // the table holds the heading row alone
        bool collectRow;     // 6795
        bool equilibration;  // equilibration items follow
        bool dosing;         // dosing items follow
        bool pressureOpts;   // pressure options follow
        // Compared only with zero below: the check is whether target tables appear, not how many.
        std::size_t targets; // target tables
    };
    // Targets need both the pressure table and flag6: the 1046 case has both and gets them, while
    // the dosing cases have flag6 at 1 and still get none. Feature 8204 adds dosing items under
    // collection by dosing and pressure options under collection by table.
    const Case cases[] = {
        {"no title row, features on", {1025, 1026, 1028}, CGasAdsAnalysisCond::eCollectByPressureTable, false, 1, 0, true,
         false, true, false, false, 0},
        {"title rows by features", {1025, 1026, 1028}, CGasAdsAnalysisCond::eCollectByPressureTable, true, 1, 0, false, true,
         true, false, false, 0},
        {"1046 leaves the equilibration out", {1046}, CGasAdsAnalysisCond::eCollectByPressureTable, true, 1, 1, false, false,
         false, false, false, 1},
        {"dosing: never the pressure table, dosing only with 8204", {8204}, CGasAdsAnalysisCond::eCollectByDosing, true, 1, 1,
         false, false, true, true, false, 0},
        {"dosing without 8204", {}, CGasAdsAnalysisCond::eCollectByDosing, true, 1, 1, false, false, true, false, false, 0},
        {"table with 8204: pressure options", {8204}, CGasAdsAnalysisCond::eCollectByPressureTable, true, 1, 0, false, false,
         true, false, true, 0},
    };
    for (const Case& c : cases) {
        auto conditions = WithFeatures<CGasAdsAnalysisCond>(c.features);
        conditions->m_collectType = c.collect;
        conditions->m_title = u"N2 run";
        CExportOptions options;
        options.withHeadings = c.labels;
        options.withContentsExtra = c.flag6;
        options.withDetailsB = 1;
        CReportPageData page(u"p");
        // Builds the conditions' own table and chains the nested sections after it; the returned
        // item is the end of that chain.
        CReportDataItemBase* last = conditions->BuildReportTable(&page, nullptr, options, nullptr, c.titleRow);
        const auto tables = SectionPageText(page);
        ASSERT_FALSE(tables.empty()) << c.name;
        EXPECT_EQ(tables.back().find("(not chained)"), std::string::npos) << c.name;
        // The returned item must be the last on the page, because a caller chains whatever follows
        // onto it.
        EXPECT_EQ(last, (page.ItemsEnd() - 1)->get()) << c.name;
        const std::string& first = tables.front();
        // Compares the whole text of the table, so a single extra row after the heading makes it
        // fail.
        EXPECT_EQ(first == " [" + Text(res::IDS_ANC_RPT_HEADING) + "=]", c.heading) << c.name << ": " << first;
        EXPECT_EQ(first.find(Text(res::IDS_ANC_RPT_COLLECT_TYPE)) != std::string::npos, c.collectRow) << c.name;
        // Each nested block by its table's title.
        EXPECT_EQ(Contains(tables, "Analysis targets"), c.targets != 0) << c.name;
        // Nested sections are recognised by their table titles, which are searched for in all
        // tables of the page.
        EXPECT_EQ(Contains(tables, "Dosing"), c.dosing) << c.name;
        EXPECT_EQ(Contains(tables, "Pressure options"), c.pressureOpts) << c.name;
        EXPECT_EQ(Contains(tables, "Equilibration intervals"), c.equilibration) << c.name;
        for (const char* always : {"Preparation", "Free space", "Po and temperature"})
            EXPECT_TRUE(Contains(tables, always)) << c.name;
    }
}

TEST_F(AncReportTest, HiddenLabelsReachTheNestedSections) {
    auto conditions = WithFeatures<CGasAdsAnalysisCond>({1025});
    // The options are left at their defaults, under which the labels are expected to be hidden.
    CExportOptions options;
    CReportPageData page(u"p");
    conditions->AddToReport(&page, nullptr, options, nullptr);
    const auto tables = SectionPageText(page);
    // At least one table besides the conditions' own is needed; otherwise the loop would say
    // nothing about nested sections.
    ASSERT_GE(tables.size(), 2u);
    // Every label of every table prints as the blank text.
    for (const std::string& table : tables) {
        // A row starts with " [" followed by its label, so a blank label makes the third character
        // a space: " [ =5" passes and " [Title=5" fails. The search moves on by one character to
        // find every row of the table.
        for (std::size_t at = table.find(" ["); at != std::string::npos; at = table.find(" [", at + 1))
            EXPECT_EQ(table.compare(at, 3, " [ "), 0) << table;
    }
}

TEST_F(AncReportTest, CollectionPoAndTRowsBySource) {
    const std::string entered = Text(6232);
    const std::string tempLabel = Text(res::IDS_POT_RPT_TEMP_SOURCE);
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        std::uint16_t po;
        std::uint16_t temperature;
        std::string tempValue;  // the temperature-source row's value
        bool adsorptiveRow;
        bool ambientRow;
        std::size_t tables;
    };
    // Po source 2 adds the adsorptive row and a second table. Source 1 adds a second table too,
    // unless feature 1032 cuts it down to the summary; source 4 without readings has the summary
    // alone. Temperature source 5 is out of range and prints an empty value, while 1050 brings the
    // ambient row.
    const Case cases[] = {
        {"entered, entered", {}, 0, 0, entered, false, false, 1},
        {"tube gas", {}, 2, 0, entered, true, false, 2},
        {"temperature source out of range", {1050}, 0, 5, "", false, true, 1},
        {"interval Po with its readings", {}, 1, 0, entered, false, false, 2},
        {"interval Po, 1032: summary only", {1032}, 1, 0, entered, false, false, 1},
        {"measured Po without readings", {}, 4, 0, entered, false, false, 1},
    };
    for (const Case& c : cases) {
        auto section = WithFeatures<CGasCollPoAndT>(c.features, nullptr);
        section->m_poSource = c.po;
        section->m_tempSource = c.temperature;
        CReportPageData page(u"p");
        CReportDataItemBase* last = section->AddReportItems(&page, false, nullptr, 0, 1);
        const auto tables = SectionPageText(page);
        // Checked with ASSERT before front() is taken, so an empty page ends the test here.
        ASSERT_EQ(tables.size(), c.tables) << c.name;
        EXPECT_EQ(last, (page.ItemsEnd() - 1)->get()) << c.name;
        const std::string& summary = tables.front();
        // The closing bracket is part of the searched text, so for the out-of-range source the
        // value must really be empty and not merely start as expected.
        EXPECT_NE(summary.find("[" + tempLabel + "=" + c.tempValue + "]"), std::string::npos) << c.name << ": " << summary;
        const std::size_t adsorptive = summary.find("[" + Text(res::IDS_POT_RPT_ADSORPTIVE) + "=");
        EXPECT_EQ(adsorptive != std::string::npos, c.adsorptiveRow) << c.name;
        if (c.adsorptiveRow) {
            // Order counts as well: the adsorptive row has to stand before the temperature source.
            EXPECT_LT(adsorptive, summary.find("[" + tempLabel)) << c.name;
        }
        EXPECT_EQ(summary.find(Text(res::IDS_POT_RPT_AMBIENT)) != std::string::npos, c.ambientRow) << c.name;
    }
}

} // namespace
