// The sample's report content by export flags, status and features; the flat list of report
// parts; the alpha-s reference file against scipy; the user-defined reports' dictionary.

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CGasCollFreespace.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/LogDispatch.h"
#include "samplereport/SampleLogReport.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/tests/ReportTableText.h"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/Degas.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleReport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

#include <boost/python.hpp>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

// Answers questions from a script (then Cancel) and keeps what was asked or shown.
class SmpScriptedLog {
public:
    // Puts a sink in place as the message log and hands its ownership over. The sink refers back
    // to this object by plain pointer, so the object has to stay where it is while messages can
    // still be shown.
    explicit SmpScriptedLog(std::vector<SLogAnswer> answers) : m_answers(std::move(answers)) {
        auto sink = std::make_unique<Sink>();
        sink->owner = this;
        InstallMessageLog(std::move(sink));
    }
    std::vector<std::string> shown;

private:
    // Only ShowEntry does any work; the other overrides give the plainest answer that lets the log
    // run without a database.
    struct Sink : CLogUIInterface {
        SmpScriptedLog* owner = nullptr;
        bool Open() override { return true; }
        bool OpenDatabase() override { return false; }
        std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
            return {};
        }
        bool WasClosedAbnormally() override { return false; }
        bool RecordEntry(const SLogEntry&) override { return true; }
        SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
            owner->shown.push_back(entry.text.ToUtf8());
            // Counted after the entry is added, so the first message takes answer 0. With two
            // answers in the script, the third message gets Cancel.
            const std::size_t n = owner->shown.size();
            return n <= owner->m_answers.size() ? owner->m_answers[n - 1] : kAnswerCancel;
        }
    };
    std::vector<SLogAnswer> m_answers;
};

// Adds readers for finished report pages to the report fixture, so that tests compare texts from
// the resources instead of literals.
class SampleContentTest : public SampleReportTest {
protected:
    // Headings (text items) on the page, in order.
    static std::vector<std::string> Headings(const CReportPageData& page) {
        std::vector<std::string> texts;
        // Items of other types, such as tables, fail the cast and are skipped.
        for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
            if (const auto* text = dynamic_cast<const CReportTextData*>(it->get()))
                texts.push_back(text->GetTextCell().GetText().ToUtf8());
        return texts;
    }
    static std::string T(unsigned id) { return CStr(id).ToUtf8(); }
};

TEST_F(SampleContentTest, SectionsByFlagsStatusAndFeatures) {
    const std::string log = T(GetSampleLogTitleId());
    const std::string collected = T(res::IDS_SMP_RPT_COLLECTED);
    // The five flags go into the export options as they are. answersPrevious says that nothing is
    // added, so the call has to hand back the item it was given.
    struct Case {
        const char* name;
        std::uint16_t status;
        std::uint8_t labels, sampleLog, contents, detailsA, detailsB;
        std::vector<std::string> headings;
        bool answersPrevious;
    };
    // Status 8 suppresses the collected data even with both detail flags set, while the contents
    // section still appears for it. In the last case the headings are missing but items are added,
    // so answersPrevious is false although the list is empty.
    const std::vector<Case> cases{
        {"nothing asked", 1, 1, 0, 0, 0, 0, {}, true},
        {"the log alone", 1, 1, 1, 0, 0, 0, {log}, false},
        {"collected data", 1, 1, 0, 0, 1, 0, {collected}, false},
        {"a new sample never shows its data", 8, 1, 0, 0, 1, 1, {}, true},
        {"sections without 1035: no tube", 8, 1, 0, 1, 0, 0,
         {T(res::IDS_SMP_RPT_INFORMATION), T(res::IDS_DEGAS_DEFAULT_COMMENT), T(res::IDS_SMP_RPT_CONDITIONS),
          T(res::IDS_SMP_RPT_ADSORPTIVE), T(res::IDS_REPORT_OPTIONS_DEFAULT_COMMENT)},
         false},
        {"no headings without flag 1", 2, 0, 1, 1, 1, 1, {}, false},
    };
    for (const Case& c : cases) {
        auto s = WithPoints(dir / "content.SMP", 3);
        s->SetStatus(c.status);
        CExportOptions options;
        options.withHeadings = c.labels;
        options.withSampleLog = c.sampleLog;
        options.withContents = c.contents;
        options.withDetailsA = c.detailsA;
        options.withDetailsB = c.detailsB;
        CReportPageData page(u"p");
        // Stands for an item added earlier. Getting its address back means that no item followed
        // it.
        CReportTextData before;
        CReportDataItemBase* last = s->AddToReport(&page, nullptr, options, &before);
        EXPECT_EQ(Headings(page), c.headings) << c.name;
        EXPECT_EQ(last == &before, c.answersPrevious) << c.name;
        // The page must be empty in exactly the cases that return the earlier item, so an item
        // added without being reported fails here.
        EXPECT_EQ(page.GetItemCount() == 0, c.answersPrevious) << c.name;
    }
    // The options report lists the tube whatever 1035 says.
    auto s = Make(dir / "options.SMP");
    CReportPageData page(u"p");
    s->AddConditionsToOptionsReport(&page, nullptr, nullptr);
    const auto headings = Headings(page);
    // Only the tube's presence is checked, not its place among the headings.
    EXPECT_NE(std::find(headings.begin(), headings.end(), T(res::IDS_TUBE_DEFAULT_NAME)), headings.end());
}

// The options report lists the free spaces an analysis takes, once: the analysis conditions'
// entered ones, or, for free space from tube data, the tube's; the tube's entered free spaces
// stand only then.
TEST_F(SampleContentTest, OptionsReportListsOneSetOfFreeSpaces) {
    auto s = Make(dir / "freespaces.SMP");
    ASSERT_NE(s->GetAnalysisConditions(), nullptr);
    const std::string warm = T(res::IDS_FSR_WARM);
    // Both tables must label the warm free space with the same text; otherwise the single search
    // below would miss one of them and the count would prove nothing.
    ASSERT_EQ(warm, T(res::IDS_TUBE_REPORT_WARM_FREE_SPACE));
    const struct {
        EnumFreeSpaceType type;
        bool fromTube;
    } cases[] = {{FreeSpaceEntered, false}, {FreeSpaceFromTube, true}, {FreeSpaceMeasured, false}};
    // One sample serves the three cases, since only the free space type differs and it is set anew
    // each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        s->GetAnalysisConditions()->m_freeSpace.m_type = c.type;
        CReportPageData page(u"p");
        s->AddConditionsToOptionsReport(&page, nullptr, nullptr);
        // The title of each table that lists a warm free space.
        std::vector<std::string> listing;
        // Collects the tables' text for the failure messages alone.
        std::string all;
        for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
            if (const auto* table = dynamic_cast<const CReportTableData*>(it->get())) {
                const std::string text = DescribeTable(*table);
                all += text + "\n";
                // The opening bracket ties the match to the start of a cell, so a title or a
                // longer label that merely contains the words is not counted.
                if (text.find("[" + warm) != std::string::npos) listing.push_back(table->GetTitleText().ToUtf8());
            }
        // Measured free spaces are not known beforehand, so no table may list one.
        if (c.type == FreeSpaceMeasured) {
            EXPECT_TRUE(listing.empty()) << all;
            continue;
        }
        // Both a missing set and a doubled one fail here, and the assertion guards the access to
        // the first title.
        ASSERT_EQ(listing.size(), 1u) << all;
        // Compares two truth values: the title is that of the analysis conditions exactly when the
        // free space does not come from the tube.
        EXPECT_EQ(listing[0] == T(res::IDS_FSR_TITLE), !c.fromTube) << all;
    }
}

// The parts of the installed kinds are numbered through from 0, in list order, and a kind without
// parts takes no number.
TEST_F(SampleContentTest, ReportPartsAsOneList) {
    auto s = Make(dir / "parts.SMP");
    InstallKinds(*s, {{103, 3, 2, true}, {104, 4, 0, true}, {105, 5, 3, true}});
    // The third number of each entry is its part count: 2 + 0 + 3 = 5.
    EXPECT_EQ(s->GetReportPartCount(), 5);
    CStr name(u"stale");
    // Indexes 0 and 1 belong to 103 and 104 has no parts, so index 2 is the first part of 105.
    s->GetReportPartName(name, 2);
    EXPECT_EQ(name, u"Page 105/0");
    // Index 5 is one past the end; the name must be cleared and not left as it was.
    s->GetReportPartName(name, 5);
    EXPECT_TRUE(name.IsEmpty());
    // No isotherm kind: nothing runs.
    EXPECT_EQ(s->RunReportPart(nullptr, 0), 0);
    InstallKinds(*s, {{102, 2, 1, true}, {103, 3, 2, true}});
    // 102 has one part, so index 2 is the second part of 103, number 1 counted from 0. Index 3 is
    // past the end.
    EXPECT_EQ(s->RunReportPart(nullptr, 2), 1);
    EXPECT_EQ(s->RunReportPart(nullptr, 3), 0);
    // A single entry shows that the two calls that answered 0 ran nothing.
    EXPECT_EQ(*log, (std::vector<std::string>{"run 103.1 owner 102 sets 1"}));
}

TEST_F(SampleContentTest, AlphaSReferenceFileAgainstScipy) {
    auto s = WithPoints(dir / "alpha.SMP", 10);
    const auto file = dir / "ref.ALS";
    ASSERT_TRUE(s->WriteAlphaSReferenceFile(Spec(file)));
    // The sample's own isotherm, and scipy's Akima curve through it at 0.4.
    GAD record(s.get());
    // Filled from the same sample as the file, so both rest on the same points.
    ASSERT_EQ(s->FillDataSet(record), 0);
    std::ostringstream script;
    script << "import numpy, scipy.interpolate as i\nx=[";
    // 17 significant digits carry a double through text without loss, so scipy works on the very
    // same values. Column 1 goes in as x and column 4 as y.
    for (std::uint16_t r = 0; r < 10; ++r) script << std::setprecision(17) << record.points.GetRow(r).GetPointValue(1) << ",";
    script << "]\ny=[";
    for (std::uint16_t r = 0; r < 10; ++r) script << std::setprecision(17) << record.points.GetRow(r).GetPointValue(4) << ",";
    script << "]\nprint(repr(float(i.Akima1DInterpolator(x, y)(0.4))))\n";
    const auto scriptFile = dir / "akima.py";
    // The temporary stream closes at the end of the statement, so the script is complete before
    // Python reads it.
    std::ofstream(scriptFile) << script.str();
    FILE* pipe = ::popen((std::string(DRAVELIN_PYTHON) + " " + scriptFile.string()).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[64] = {};
    // No output, for example after an error in the script, ends the test here instead of letting
    // stod throw on an empty buffer.
    ASSERT_NE(std::fgets(buffer, sizeof buffer, pipe), nullptr);
    ::pclose(pipe);
    const double reference = std::stod(buffer);
    // The ratios below are divided by this value.
    ASSERT_NE(reference, 0.0);
    std::ifstream in(file);
    std::string line;
    for (std::uint16_t r = 0; r < 10; ++r) {
        ASSERT_TRUE(std::getline(in, line)) << r;
        // A line of the file is x, a tab and the ratio of the amount to the one at 0.4.
        const double x = std::stod(line.substr(0, line.find('\t')));
        const double ratio = std::stod(line.substr(line.find('\t') + 1));
        // The tolerance is absolute up to 1 and relative above it.
        EXPECT_NEAR(x, record.points.GetRow(r).GetPointValue(1), 1e-8 * std::max(1.0, x)) << r;
        // Interior points: the two Akima curves agree where neither extends its ends.
        if (r > 0 && r < 9) {
            // A relative tolerance of 0.2 percent, since the two curves come from separate
            // implementations.
            EXPECT_NEAR(ratio, record.points.GetRow(r).GetPointValue(4) / reference, 2e-3 * std::abs(ratio)) << r;
        }
    }
    // The file ends after the tenth point, with no extra line.
    EXPECT_FALSE(std::getline(in, line));
}

TEST_F(SampleContentTest, AlphaSWithoutPointsOrWithAFailedWrite) {
    {
        SmpScriptedLog answers({});
        auto empty = Make(dir / "empty.SMP");
        // Having no points counts as handled: the answer is true, one message names the file, and
        // no file is made.
        EXPECT_TRUE(empty->WriteAlphaSReferenceFile(Spec(dir / "none.ALS")));
        EXPECT_FALSE(std::filesystem::exists(dir / "none.ALS"));
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_NE(answers.shown[0].find("none.ALS"), std::string::npos);
    }
    auto s = WithPoints(dir / "retry.SMP", 6);
    // The parent folder does not exist yet, so writing the file has to fail.
    const auto target = dir / "missing-folder" / "ref.ALS";
    {
        // The first answer asks for another try, which fails again and asks again; the second
        // answer gives up. That makes two messages and the result false.
        SmpScriptedLog answers({kAnswerFirst, kAnswerSecond});
        EXPECT_FALSE(WriteAlphaSWithRetry(*s, Spec(target)));
        EXPECT_EQ(answers.shown.size(), 2u);
    }
    // The folder made while the question stands: OK writes.
    SmpScriptedLog answers({kAnswerFirst});
    // With the parent folder in place, the same target can now be written.
    std::filesystem::create_directories(target.parent_path());
    EXPECT_TRUE(WriteAlphaSWithRetry(*s, Spec(target)));
    EXPECT_TRUE(std::filesystem::exists(target));
    // No file with the added ".new" may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));
}

TEST_F(SampleContentTest, PythonDictionaryOfTheSample) {
    // The interpreter belongs to the whole process, so it is started only if nothing else has done
    // so.
    if (!Py_IsInitialized()) Py_Initialize();
    namespace py = boost::python;
    auto s = WithPoints(dir / "py.SMP", 4);
    // Two characters outside ASCII, which must arrive as UTF-8: C3 A4 and C3 9F in the check
    // below.
    s->GetGasAdsSampleInformation()->SetComment(u"Zeolith \u00e4\u00df");
    // The largest 16-bit value; passed on as a signed number it would arrive as -1.
    s->GetGasAdsCollectedData()->SetPortNumber(65535);
    // Two desorption rows after the adsorption points: left out.
    CPressureTable& points = s->GetGasAdsCollectedData()->GetPortData().GetPoints();
    // The four points take rows 0 to 3, so these go to 4 and 5 with falling pressure. The table
    // then has six rows, while the exported lists must keep four.
    points.InsertRow(CPressureData(150.0), 4);
    points.InsertRow(CPressureData(90.0), 5);
    py::dict dictionary;
    s->ExportToPython(dictionary);
    const py::list keys = dictionary.keys();
    std::vector<std::string> names;
    // A Python dictionary keeps the order of insertion, so comparing the names checks their order
    // as well.
    for (py::ssize_t i = 0; i < py::len(keys); ++i) names.push_back(py::extract<std::string>(keys[i]));
    EXPECT_EQ(names, (std::vector<std::string>{"sample description", "sample mass", "analysis gas", "average temperature",
                                               "model id", "serial number", "port number", "relative pressure",
                                               "absolute pressure", "quantity adsorbed"}));
    EXPECT_EQ(py::extract<std::string>(dictionary["sample description"])(), "Zeolith \xc3\xa4\xc3\x9f");
    EXPECT_EQ(py::extract<long>(dictionary["port number"])(), 65535);
    EXPECT_EQ(py::len(dictionary["relative pressure"]), 4);
    EXPECT_EQ(py::len(dictionary["quantity adsorbed"]), 4);
    EXPECT_DOUBLE_EQ(py::extract<double>(dictionary["absolute pressure"][0])(), 40.0);

    // A Po of 0 stops the isotherm: the seven values alone.
    s->GetGasAdsCollectedData()->GetPoAndTSection().SetPo(DPoPress(0.0));
    // A new dictionary, so the three lists of the first export cannot be counted again: 10 - 3 =
    // 7.
    py::dict failed;
    s->ExportToPython(failed);
    EXPECT_EQ(py::len(failed), 7);
}

TEST_F(SampleContentTest, CollectedDataItemsByFlagsAndFreeSpaceMode) {
    auto s = WithPoints(dir / "cd.SMP", 3);
    CGasAdsCollectedData& data = *s->GetGasAdsCollectedData();
    // Registers a feature set with just these features on and selects it for the sample.
    auto useFeatures = [&](const char16_t* name, const std::vector<std::int32_t>& on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        RegisterSubsetOptions(name, set);
        s->SetFeatureSetByName(name);
    };
    // Flags 3 and 5 off: the points alone, recalculated.
    {
        CExportOptions options;
        options.withHeadings = 1;
        options.withDetailsA = 1;
        CReportPageData page(u"p");
        // A value that no calculation gives for this point; if it is still there after the report,
        // the points were not recalculated.
        data.GetPortData().GetPoints().GetRow(0).GetPointValue(4) = -12345.0;
        CReportDataItemBase* last = data.AddReportItems(&page, nullptr, options, nullptr);
        // Checked with an assertion because the next line reads the first item.
        ASSERT_EQ(page.GetItemCount(), 1u);
        EXPECT_EQ(last, page.ItemsBegin()->get());
        EXPECT_NE(data.GetPortData().GetPoints().GetRow(0).GetPointValue(4), -12345.0);
    }
    // The header table: a cleared start time leaves its value empty.
    {
        CExportOptions options;
        options.withHeadings = 1;
        options.withContents = 1;
        CReportPageData page(u"p");
        data.AddReportItems(&page, nullptr, options, nullptr);
        const std::string header = DescribeTable(*dynamic_cast<const CReportTableData*>(page.ItemsBegin()->get()));
        // The label must be followed directly by the closing bracket, which means that the row is
        // there with an empty value.
        EXPECT_NE(header.find("[" + T(res::IDS_CD_RPT_STARTED) + "=]"), std::string::npos) << header;
    }
    struct Case {
        const char* name;
        std::vector<std::int32_t> features;
        std::uint16_t mode;
        std::vector<std::string> rows;  // labels in order
    };
    const std::string warm = T(res::IDS_FSR_WARM);
    const std::string cold = T(res::IDS_FSR_COLD);
    // Feature 1031 replaces the warm and cold rows of the measured mode by the corrected cold one.
    // An unknown mode gives no rows of its own, but the port volume of feature 8210 is still
    // listed.
    const std::vector<Case> cases{
        {"measured", {}, 0, {"", warm, cold}},
        {"measured, 1031", {1031}, 0, {"", T(res::IDS_CD_RPT_CORRECTED_COLD)}},
        {"corrected by the table, 1031", {1031}, 3, {T(res::IDS_FSR_CORRECTED)}},
        {"after the analysis", {}, 6, {"", T(res::IDS_CD_RPT_CORRECTED_COLD)}},
        {"none", {}, 7, {""}},
        {"unknown mode", {}, 9, {}},
        {"unknown mode, port volume", {8210}, 9, {T(res::IDS_CD_RPT_PORT_VOLUME)}},
    };
    int set = 0;
    for (const Case& c : cases) {
        // Each case gets a name of its own, cd1, cd2 and so on, so no set registered earlier is
        // picked up again.
        const std::u16string name = u"cd" + CStr::FromUtf8(std::to_string(++set)).Str();
        useFeatures(name.c_str(), c.features);
        // The cast lets the unknown mode 9 into the field as well.
        data.GetFreeSpaceSection().m_type = static_cast<EnumFreeSpaceType>(c.mode);
        CReportPageData page(u"p");
        data.AddFreeSpaceTable(&page, nullptr, nullptr, true);
        const auto* table = dynamic_cast<const CReportTableData*>(page.ItemsBegin()->get());
        ASSERT_NE(table, nullptr) << c.name;
        std::vector<std::string> labels;
        // A table without the label and value columns counts as having no labels, which is what
        // the unknown mode expects.
        if (table->GetColumnCount() == 2)
            for (std::size_t r = 0; r < table->GetColumn(0)->data->GetRowCount(); ++r)
                labels.push_back(table->GetColumn(0)->GetCellText(r).ToUtf8());
        EXPECT_EQ(labels, c.rows) << c.name;
    }
}

} // namespace
