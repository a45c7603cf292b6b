// The isotherm kind's tabular part on a sample document: its lines (points and Po readings
// interleaved by minute), its columns by the sample's settings, and the blank quantities of a
// data set that cannot be normalised.
#include "reporttypes/isotherm/tests/IsothermSampleFixture.h"

#include "foundation/QuantityTypes.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/ReportItemViews.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/IsothermReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::vector<SIsoRow> kTabRows{{0.1, 10.0, 10}, {0.2, 12.0, 25}, {0.3, 14.0, 40}};

// Each line as its cells joined by "|": a number by its value (relative pressure) or a letter
// (A absolute, Q quantity, P Po), "-" for none; texts as they stand.
std::vector<std::string> TabLines(const CReportTableData& table) {
    std::vector<std::string> lines;
    const std::size_t rows = table.GetColumnCount() ? table.GetColumn(0)->GetColumnDataSet()->GetRowCount() : 0;
    for (std::size_t r = 0; r < rows; ++r) {
        std::string line;
        for (std::size_t c = 0; c < table.GetColumnCount(); ++c) {
            const CTableColumnInfo& column = *table.GetColumn(c);
            if (c) line += "|";
            if (column.GetColumnDataSet()->IsText()) {
                line += column.GetCellText(r).ToUtf8();
                continue;
            }
            const double value = column.GetCellValue(r);
            const std::string title = column.GetTitleText(false).ToUtf8();
            if (std::isnan(value)) line += "-";
            else if (title.rfind("Relative", 0) == 0) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", value);
                line += text;
            } else line += title.substr(0, 1) == "A" ? "A" : title.substr(0, 1) == "Q" ? "Q" : "P";
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TabTitles(const CReportTableData& table) {
    std::vector<std::string> titles;
    for (std::size_t c = 0; c < table.GetColumnCount(); ++c) titles.push_back(table.GetColumn(c)->GetTitleText(false).ToUtf8());
    return titles;
}

class IsothermTabular : public IsothermSampleTest {
protected:
    CReportTableData* Make() {
        page = model.AddPage(u"tabular");
        CReportDataItemBase* last = kind->MakeTabularPart(*page, *list, nullptr);
        for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
            if (auto* table = dynamic_cast<CReportTableData*>(it->get())) {
                lastItem = last;
                return table;
            }
        return nullptr;
    }
    CReportModel model{u"isotherm"};
    CReportPageData* page = nullptr;
    CReportDataItemBase* lastItem = nullptr;
};

TEST(IsothermTabularText, FormatMinutesAndComposition) {
    EXPECT_EQ(CIsothermReportType::FormatMinutes(0), u"");
    EXPECT_EQ(CIsothermReportType::FormatMinutes(5), u"00:05");
    EXPECT_EQ(CIsothermReportType::FormatMinutes(125), u"02:05");
    // 1 cm³ STP/g of a gas of M 28.01 is 0.12497 weight %.
    EXPECT_NEAR(IsothermComposition(1.0, 28.01), 0.12497, 5e-6);
}

// Lines by table: readings interleave by minute, one in a point's minute joins its line, those
// after the last point are left out, data kind 1 lists every reading first.
TEST_F(IsothermTabular, LinesInterleaveReadingsByMinute) {
    struct Case {
        const char* what;
        std::vector<SIsoReading> readings;
        std::uint16_t dataKind;
        int excluded;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no readings: no Po column", {}, 0, -1, {"0.1|A|Q|00:10|0010", "0.2|A|Q|00:25|0015", "0.3|A|Q|00:40|0015"}},
        {"same minute, one earlier, one after the last point",
         {{745.0, 24}, {750.0, 25}, {755.0, 50}},
         0,
         -1,
         {"0.1|A|Q|00:10|0010|-", "-|-|-|00:24|0014|P", "0.2|A|Q|00:25|0001|P", "0.3|A|Q|00:40|0015|-"}},
        {"data kind 1", {{745.0, 5}, {750.0, 8}, {752.0, 25}}, 1, -1,
         {"-|-|00:05||P", "-|-|00:08|0003|P", "-|-|00:25|0017|P", "0.1|Q|00:10|-015|-", "0.2|Q|00:25|0015|-",
          "0.3|Q|00:40|0015|-"}},
        // The isotherm kind takes no point selection: a row another kind leaves out is listed.
        {"row excluded elsewhere", {{745.0, 24}}, 0, 1,
         {"0.1|A|Q|00:10|0010|-", "-|-|-|00:24|0014|P", "0.2|A|Q|00:25|0001|-", "0.3|A|Q|00:40|0015|-"}},
    };
    kind->tabularOptions = {1, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GAD& dataSet = SetRows(kTabRows, 3);
        if (c.excluded >= 0) {
            EXPECT_EQ(dataSet.GetExclusionBit(102), CPressureData::kMaxReportIds);
            dataSet.points.GetAt(static_cast<std::uint16_t>(c.excluded)).SetAssigned(0, true);
        }
        SetReadings(c.readings);
        sample->GetGasAdsSampleInformation()->collectedDataType = c.dataKind;
        CReportTableData* table = Make();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(TabLines(*table), c.lines);
        EXPECT_EQ(table->GetTitleText(), CStr(res::IDS_ISO_TITLE_TABULAR));
        EXPECT_TRUE(table->IsShowColumnHeaders());
    }
    // A reading is shown in the absolute-pressure display unit.
    SetRows(kTabRows, 3);
    SetReadings({{750.0, 25}});
    sample->GetGasAdsSampleInformation()->collectedDataType = 0;
    CReportTableData* table = Make();
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(table->GetColumn(5)->GetCellValue(1), DPressureAbs::Descriptor().format.units.ToDisplay(750.0));
    // A row at minute 0 shows no time.
    SetRows({{0.1, 10.0, 0}, {0.2, 12.0, 5}}, 2);
    SetReadings({});
    table = Make();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(TabLines(*table), (std::vector<std::string>{"0.1|A|Q||0000", "0.2|A|Q|00:05|0005"}));
}

// An isotherm entered by hand has no times and no Po readings: the time and Po columns are
// headed only over lines that show one, whatever the time switch says.
TEST_F(IsothermTabular, AnEnteredIsothermHeadsNoEmptyColumns) {
    const CStr absUnit = DPressureAbs::Descriptor().format.GetUnitLabel();
    const std::string po = "Saturation Pressure (" + absUnit.ToUtf8() + ")";
    struct Case {
        const char* what;
        std::vector<SIsoRow> rows;
        std::vector<SIsoReading> readings;
        bool time;
        bool saturation;
    };
    const std::vector<SIsoRow> entered{{0.1, 10.0, 0}, {0.2, 12.0, 0}, {0.3, 14.0, 0}};
    const Case cases[] = {
        {"entered: no times, no readings", entered, {}, false, false},
        {"measured without Po readings", kTabRows, {}, true, false},
        {"measured with a Po reading", kTabRows, {{750.0, 25}}, true, true},
    };
    kind->tabularOptions = {1, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRows(c.rows, static_cast<std::uint16_t>(c.rows.size()));
        SetReadings(c.readings);
        CReportTableData* table = Make();
        ASSERT_NE(table, nullptr);
        const std::vector<std::string> titles = TabTitles(*table);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), CStr(res::IDS_ISO_TAB_COL_TIME).ToUtf8()), c.time ? 1 : 0);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), po), c.saturation ? 1 : 0);
        EXPECT_EQ(titles.size(), 3u + c.time + c.saturation);
    }
}

// Columns by the sample's settings: the compressibility correction drops relative pressure
// and Po, data kind 1 the absolute pressure, the composition needs data kind 0 and its switch;
// quantities per entered area are divided by it and say so in their title.
TEST_F(IsothermTabular, ColumnsFollowTheSettings) {
    const CStr quantityUnit = DVolumeAds::Descriptor().format.GetUnitLabel();
    const CStr absUnit = DPressureAbs::Descriptor().format.GetUnitLabel();
    struct Case {
        const char* what;
        bool compressibility;
        std::uint16_t dataKind;
        std::array<std::int16_t, 3> tabular;
        std::int16_t quantityMode;
        std::size_t columns;
        std::string first;
        std::string quantityTitle;
    };
    const std::string perArea = "Quantity Adsorbed (" + quantityUnit.ToUtf8() + "/(m²/g))";
    const std::string plain = "Quantity Adsorbed (" + quantityUnit.ToUtf8() + ")";
    const Case cases[] = {
        {"all", false, 0, {1, 1, 1}, 0, 7, "Relative", plain},
        {"compressibility", true, 0, {0, 0, 0}, 0, 2, "Absolute Pressure (" + absUnit.ToUtf8() + ")", plain},
        {"data kind 1", false, 1, {0, 0, 1}, 2, 3, "Relative", perArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample->GetAdsorptiveData()->SetCompressibilityCorrection(!c.compressibility);
        sample->GetGasAdsSampleInformation()->collectedDataType = c.dataKind;
        kind->tabularOptions = c.tabular;
        kind->volumeAdsMode = c.quantityMode;
        kind->surfaceArea.Set(50.0);
        SetRows(kTabRows, 3);
        SetReadings({{750.0, 25}});
        CReportTableData* table = Make();
        ASSERT_NE(table, nullptr);
        const std::vector<std::string> titles = TabTitles(*table);
        ASSERT_EQ(titles.size(), c.columns);
        EXPECT_EQ(titles[0].rfind(c.first, 0), 0u) << titles[0];
        const auto quantity = std::find_if(titles.begin(), titles.end(), [](const std::string& t) { return t.rfind("Quantity", 0) == 0; });
        ASSERT_NE(quantity, titles.end());
        EXPECT_EQ(*quantity, c.quantityTitle);
        const double factor = c.quantityMode == 2 ? 1.0 / 50.0 : 1.0;
        const std::size_t at = static_cast<std::size_t>(quantity - titles.begin());
        // The second point's line: data kind 1 lists the reading before the first point.
        const std::size_t line = c.dataKind == 1 ? 2 : 1;
        EXPECT_DOUBLE_EQ(table->GetColumn(at)->GetCellValue(line), DVolumeAds::Descriptor().format.units.ToDisplay(12.0 * factor));
        if (c.tabular[eIsoTabComposition] != 0 && c.dataKind == 0) {
            EXPECT_NEAR(table->GetColumn(at + 1)->GetCellValue(line),
                        IsothermComposition(12.0, kind->GetMolecularWeight(*list, 0)), 1e-12);
        }
    }
    sample->GetAdsorptiveData()->SetCompressibilityCorrection(true);
}

// A quantity that cannot be normalised (per BET area without a BET kind) is left blank, never
// 0, and the notice under the table names the sample.
TEST_F(IsothermTabular, NoNormalisationLeavesTheQuantitiesBlank) {
    kind->volumeAdsMode = eIsoVolAdsPerBETArea;
    kind->tabularOptions = {0, 0, 1};
    SetRows(kTabRows, 3);
    SetReadings({});
    CReportTableData* table = Make();
    ASSERT_NE(table, nullptr);
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_TRUE(std::isnan(table->GetColumn(2)->GetCellValue(r))) << r;
        EXPECT_TRUE(std::isnan(table->GetColumn(3)->GetCellValue(r))) << r;
        EXPECT_FALSE(std::isnan(table->GetColumn(0)->GetCellValue(r))) << r;
    }
    auto* notice = dynamic_cast<CReportTextData*>(lastItem);
    ASSERT_NE(notice, nullptr);
    const std::string text = notice->GetTextCell().GetText().ToUtf8();
    EXPECT_EQ(text.rfind(CStr(res::IDS_ISO_NO_FACTOR).ToUtf8(), 0), 0u);
    EXPECT_NE(text.find("iso.SMP"), std::string::npos);
}

// The page in the real report frame: "screenshots/IsothermTabularReport.png".
TEST_F(IsothermTabular, ThePageInItsFrame) {
    ui::Application::Instance();
    kind->tabularOptions = {1, 1, 1};
    std::vector<SIsoRow> rows;
    for (int i = 0; i < 12; ++i) {
        const double x = 0.02 + 0.08 * i;
        rows.push_back({x, 45.0 + 60.0 * x / (1.0 + 4.0 * x), static_cast<std::uint16_t>(14 + 9 * i)});
    }
    SetRows(rows, 12);
    SetReadings({{758.2, 5}, {758.9, 50}, {759.4, 95}, {758.6, 200}});
    auto shown = MakeReportModel(CStr(u"Sample 7: alumina"));
    CReportPageData* page = shown->AddPage(kind->GetPartTitle(0));
    CReportHeaderData* header = page->AddHeaderItem();
    header->SetIdentityLines(CStr(u"Sample 7: alumina"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
    ASSERT_NE(kind->MakeTabularPart(*page, *list, header), nullptr);

    ScopedReportStyle style;
    RegisterReportItemViews();
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1000, 900}));
    main.ShowWindow(ui::SW_SHOW);
    const ui::HWND previousMain = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    ShowReportModel(0, shown, CReportDest(), CFileSpec());
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabPng(main.GetHandle(), (folder / "IsothermTabularReport.png").string()));
    CloseAllReportFrames();
    ui::test::ProcessPending();
    ui::Application::Instance().SetMainWindow(previousMain);
    main.DestroyWindow();
}

} // namespace
