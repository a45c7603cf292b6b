// The sample file's user-defined report kind: its section's records (both versions, refused
// ones), the built-in reports a script's quotes make it compute first, job names, slot counts,
// settings rows, and the points and values a slot's job copies from a data set.

#include "udr/tests/UDRTestSupport.h"

#include "conditions/CPressureTable.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/ReportItemViews.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRScripts.h"
#include "udr/CUDRType.h"
#include "udr/SampleScript.h"
#include "udr/editors/CUDRInteractiveEditor.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

using NGasAds::CUDRType;
using NGasAds::SUDRConfig;

// Builds one slot's record by hand. WriteLE takes each field's width from the parameter's type, so
// inUse and script fill four bytes, overlays and mode two, and the limits eight. Changing a
// parameter's type changes the expected record.
std::string ConfigBytes(std::int32_t inUse, std::int16_t overlays, std::int32_t script, const CStr& title, double low,
                        double high, std::int16_t mode) {
    std::ostringstream out;
    WriteLE<std::uint8_t>(out, 1);
    WriteLE(out, inUse);
    WriteLE(out, overlays);
    WriteLE(out, script);
    title.Write(out);
    // From here on the bytes belong to the nested pressure range, which has a leading byte of its
    // own before its limits and mode.
    WriteLE<std::uint8_t>(out, 2);
    WriteLE(out, low);
    WriteLE(out, high);
    WriteLE(out, mode);
    return out.str();
}

// The default range runs from 0 to 1 in mode 1, which the range cases further down use for
// relative pressure; mode 0 is absolute pressure there.
std::string DefaultConfigBytes() { return ConfigBytes(0, 0, 0, CStr(res::IDS_UDR_SCRIPT_TITLE), 0.0, 1.0, 1); }

std::string EmptyScriptsBytes() {
    std::ostringstream out;
    WriteLE<std::uint8_t>(out, 2);
    WriteLE<std::int32_t>(out, 0);
    // The next id starts at 1 even with no entries, since 0 is not handed out as an id.
    WriteLE<std::int32_t>(out, 1);
    return out.str();
}

std::string SampleUDRWritten(const CDataContainer& container) {
    std::ostringstream out;
    container.WriteToStream(out);
    return out.str();
}

// A record of the kind with a script in slot 2, to read back.
std::string SampleBody(std::uint8_t version, const std::string& legacy) {
    // The old texts, if there are some, sit between the version byte and the first configuration.
    // From there on the body is the same for both versions, which lets one set of expectations
    // serve all the read cases.
    std::string body(1, static_cast<char>(version));
    body += legacy;
    for (int i = 0; i < 5; ++i)
        body += i == 2 ? ConfigBytes(1, 1, 1, CStr(u"Fit"), 0.05, 0.3, 1) : DefaultConfigBytes();
    // A fresh list gives its first script the id 1, which is the script id written into slot 2's
    // configuration above. With another id the name lookup after reading would find nothing.
    CUDRScripts scripts;
    scripts.AddScript(u"fit.py", u"import vht\n");
    body += SampleUDRWritten(scripts);
    return body;
}

class UDRRecordTest : public ::testing::Test {
protected:
    // The kind is built without a section behind it. The cast gives the null argument a definite
    // pointer type for choosing the constructor.
    CUDRType kind{static_cast<CCoordSubset*>(nullptr)};
};

TEST_F(UDRRecordTest, AResetKindWritesFiveDefaultConfigurationsAndAnEmptyScriptList) {
    std::string expected(1, '\x02');
    for (int i = 0; i < 5; ++i) expected += DefaultConfigBytes();
    expected += EmptyScriptsBytes();
    EXPECT_EQ(SampleUDRWritten(kind), expected);
    // A configuration written alone gives the same bytes as inside the kind's record, so the kind
    // adds no length or tag around its slots.
    EXPECT_EQ(SampleUDRWritten(*kind.GetConcreteState()->configs[0]), DefaultConfigBytes());
}

TEST_F(UDRRecordTest, BothVersionsReadTheSameBody) {
    // Both old forms carry version 1: two texts followed by eight further bytes. The texts are
    // tagged here and plain 80-byte fields below, 168 bytes in all with the tail, so the reader
    // has to tell the forms apart from the data itself.
    std::ostringstream tagged;
    CStr(u"old one").Write(tagged);
    CStr(u"old two").Write(tagged);
    tagged << std::string(8, '\x07');
    std::string narrow(80, 'a');
    narrow += std::string(80, 'b') + std::string(8, '\x07');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"v2", SampleBody(2, {})}, {"v1 tagged texts", SampleBody(1, tagged.str())},
                 {"v1 80-byte texts", SampleBody(1, narrow)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, values left by the case before could satisfy the checks, as the cases
        // all expect the same result.
        kind.Reset();
        std::istringstream in(c.bytes);
        ASSERT_TRUE(kind.ReadFromStream(in));
        const auto& config = *kind.GetConcreteState()->configs[2];
        EXPECT_EQ(config.inUse, 1);
        EXPECT_EQ(config.overlays, 1);
        EXPECT_EQ(config.title, u"Fit");
        EXPECT_EQ(config.range.GetUpperLimit(), 0.3);
        EXPECT_EQ(kind.GetConcreteState()->scripts->GetName(config.scriptId), u"fit.py");
        // SampleUDRWritten back as version 2, without the old record.
        EXPECT_EQ(SampleUDRWritten(kind), SampleBody(2, {}));
    }
}

TEST_F(UDRRecordTest, RefusedVersionsAndShortBodiesLeaveTheDefaults) {
    // The declarators are initialised from left to right, so v3 and shortBody copy the whole valid
    // body before the lines below change one thing in each.
    std::string v0 = SampleBody(2, {}), v3 = v0, shortBody = v0;
    v0[0] = 0;
    v3[0] = 3;
    // The script list comes last in the body and ends with a four-byte flag, so dropping three
    // bytes breaks the record only at its very end, after all five configurations have been read.
    shortBody.resize(shortBody.size() - 3);
    for (const std::string& bytes : {v0, v3, shortBody}) {
        // A valid body is loaded first, which sets slot 2 in use and adds a script. Finding the
        // defaults afterwards shows that the failed read cleared the old state and kept nothing of
        // the partial one.
        std::istringstream good(SampleBody(2, {}));
        ASSERT_TRUE(kind.ReadFromStream(good));
        std::istringstream in(bytes);
        EXPECT_FALSE(kind.ReadFromStream(in));
        EXPECT_EQ(kind.GetConcreteState()->configs[2]->inUse, 0);
        EXPECT_TRUE(kind.GetConcreteState()->scripts->GetScripts().empty());
    }
}

// Counts the node itself and then descends through both child lists, since a label may sit in
// plain values or in nested objects at different depths.
int CountLabels(const NMeta::STypeValue& node, const CStr& label) {
    int n = node.Label == label ? 1 : 0;
    for (const auto& child : node.Values) n += CountLabels(child, label);
    for (const auto& child : node.Objects) n += CountLabels(child, label);
    return n;
}

// The settings tree reaches through the base's state to the five configurations and the scripts.
TEST_F(UDRRecordTest, TheDescriptionHoldsEveryConfigurationAndScript) {
    // The descriptors have to be registered before Describe is called on the kind, or the tree
    // would not show its labels.
    RegisterUserDefinedReportTypes();
    kind.GetConcreteState()->scripts->AddScript(u"fit.py", u"pass\n");
    const NMeta::STypeValue tree = Describe(kind);
    // Five, although no slot is in use here: the description covers a configuration whether or not
    // it is active.
    EXPECT_EQ(CountLabels(tree, CStr(res::IDS_UDR_IN_USE_LABEL)), 5);
    EXPECT_EQ(CountLabels(tree, CStr(res::IDS_UDR_CONFIG_TITLE)), 5);
    EXPECT_EQ(CountLabels(tree, CStr(res::IDS_UDR_SCRIPT_LABEL)), 1);
}

// A sample whose report list holds kinds that count their runs.
class SampleUDRCountingKind : public CReportType {
public:
    SampleUDRCountingKind(ReportID id, std::vector<ReportID>& runs) : CReportType(static_cast<CCoordSubset*>(nullptr), 0), m_id(id), m_runs(runs) {}
    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(900 + m_id); }
    void Reset() override {}
    CStr GetClassName() const override { return u"SampleUDRCountingKind"; }
    CStr GetReportName() const override { return u"Kind"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return u"Kind"; }
    // The user-defined kind's stand-in keeps a point selection of its own.
    bool UsesPointSelection() const override { return m_id == CUDRType::kReportId; }
    CReportTypeBase* Clone(CCoordSubset*) const override { return nullptr; }
    bool Validate(GADList&) override { return false; }
    // Notes the id and the state of error collection at the moment of the run. The caller switches
    // collection back on afterwards, so a test that asked later could not see that it had been
    // off.
    bool DoPlotReport(GADList&, std::int32_t) override {
        m_runs.push_back(m_id);
        collecting = IsCollectingErrors();
        return true;
    }
    // Stores the data set's index as the result, so a test can read back which data set the values
    // were asked for.
    void AddScriptResults(SReportResults& results, int index) override { results.values["index"] = index; }
    bool collecting = true;

private:
    ReportID m_id;
    std::vector<ReportID>& m_runs;
};

class SampleUDRFakeSample : public IGADSample {
public:
    SampleUDRFakeSample() {
        // The test fixtures hold the kinds in unique_ptrs, so the list must not delete them as
        // well.
        kinds.SetOwning(false);
        table = std::make_unique<CPressureTable>(kinds);
    }
    // The pressure table was made from the kinds, so it is released while they still exist. Its
    // place after kinds in the class gives the same order.
    ~SampleUDRFakeSample() override { table.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return nullptr; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return false; }
    CPressureTable* GetCollectedPressureTable() override { return table.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return table.get(); }
    CFileSpec GetSampleFileSpec() const override { return {}; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    // Fills nothing; the tests append rows and set the counts on the data sets themselves.
    int FillDataSet(GAD&) override { return 0; }

    CReportListBase kinds;
    std::unique_ptr<CPressureTable> table;
};

class UDRReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ids are out of order on purpose of the checks below: an ascending run order can then
        // come only from the kind under test, not from the order of this list. Report 108 ends up
        // as owned[1].
        for (ReportID id : {125, 108, 103, 105, 121, 124}) {
            owned.push_back(std::make_unique<SampleUDRCountingKind>(id, runs));
            sample.kinds.Append(owned.back().get());
        }
        // Both data sets point to the one sample, which is enough for tests that only count them.
        list.Append(std::make_unique<GAD>(&sample));
        list.Append(std::make_unique<GAD>(&sample));
    }
    // Adds a new script on each call and points the slot at it. An earlier script of the slot
    // stays in the list but is no longer referred to by it.
    void UseScript(int slot, const char16_t* text) {
        auto state = kind.GetConcreteState();
        auto& config = *state->configs[static_cast<std::size_t>(slot)];
        config.scriptId = state->scripts->AddScript(u"s.py", text);
        config.inUse = 1;
    }

    // Members are destroyed from the last to the first, so the kind and the data sets go before
    // the sample, and the counting kinds before the vector they write to. Keep that order when
    // adding members.
    std::vector<ReportID> runs;
    std::vector<std::unique_ptr<SampleUDRCountingKind>> owned;
    SampleUDRFakeSample sample;
    GADList list;
    CUDRType kind{static_cast<CCoordSubset*>(nullptr)};
};

TEST_F(UDRReferenceTest, OnlyQuotedShortNamesAreComputedOnceInAscendingIdOrder) {
    // Only 'hk' counts here. In the comment line hk and bet stand without quotes and tplot has
    // double ones, and 'incremental distribution' is quoted but names no report.
    UseScript(0, u"r = vht.report('hk', 'incremental distribution')\n# hk bet \"tplot\"\n");
    // A second slot naming the same report must not run it twice, which is why one run and one
    // entry are expected below.
    UseScript(3, u"vht.report('hk')\n");
    kind.PrepareReferencedReports(list);
    EXPECT_EQ(runs, std::vector<ReportID>{108});
    ASSERT_EQ(kind.GetReferencedReports().size(), 1u);
    EXPECT_EQ(kind.GetReferencedReports()[0].shortName, u"hk");
    // Its errors are not collected while it runs for the script.
    EXPECT_FALSE(owned[1]->collecting);
    // Collection was on before the run, and the kind has to hand it back that way, or the report's
    // own later errors would be lost.
    EXPECT_TRUE(owned[1]->IsCollectingErrors());

    runs.clear();
    // The quotes come in the order nldft, bet, dhdes, yet the runs go by id. Report 108 runs again
    // because slots 0 and 3 still quote 'hk': each call gathers the names of all slots in use
    // afresh.
    UseScript(4, u"vht.report('nldft'); vht.report('bet'); vht.report('dhdes')\n");
    kind.PrepareReferencedReports(list);
    EXPECT_EQ(runs, (std::vector<ReportID>{103, 108, 121, 125}));
}

TEST_F(UDRReferenceTest, AnInteractiveRunLooksOnlyAtTheSlotsItReruns) {
    UseScript(0, u"vht.report('bet')\n");
    UseScript(1, u"vht.report('tplot')\n");
    kind.SetInteractive(true);
    // Slot 0 is in use too, but its flag is not set, so its 'bet' is left out and only report 105
    // for 'tplot' runs.
    kind.GetConcreteState()->configs[1]->rerun = 1;
    kind.PrepareReferencedReports(list);
    EXPECT_EQ(runs, std::vector<ReportID>{105});
}

TEST_F(UDRReferenceTest, SlotCountsJobNamesAndEditorNames) {
    UseScript(0, u"pass\n");
    UseScript(1, u"pass\n");
    auto state = kind.GetConcreteState();
    state->configs[1]->overlays = 1;
    state->configs[1]->title = u"Isotherm";
    // Without overlays a slot takes the first data set alone; with them, as in slot 1, it takes
    // the whole list of two. The cases below give 0 for a slot not in use, an index past the last
    // slot and an empty list.
    EXPECT_EQ(kind.SlotSampleCount(0, list), 1);
    EXPECT_EQ(kind.SlotSampleCount(1, list), 2);
    EXPECT_EQ(kind.SlotSampleCount(2, list), 0);  // not in use
    EXPECT_EQ(kind.SlotSampleCount(5, list), 0);
    EXPECT_EQ(kind.SlotSampleCount(0, GADList()), 0);
    // Interactive: the kind's own overlay switch decides.
    kind.SetInteractive(true);
    // The switch overrides the slots in both directions: slot 1 drops to one data set despite its
    // own overlays, and slot 0 below gets two without having them.
    kind.SetUseAllSamples(false);
    EXPECT_EQ(kind.SlotSampleCount(1, list), 1);
    kind.SetUseAllSamples(true);
    EXPECT_EQ(kind.SlotSampleCount(0, list), 2);

    // Slot 1 is left out because it has a title of its own. Slot 0 is in use but still has the
    // default title, so it is named by number like the unused ones.
    for (int slot : {0, 2, 3, 4}) {
        boost::wformat format = FormatFromResource(res::IDS_UDR_SLOT_FORMAT);
        EXPECT_EQ(kind.MakeJobName(slot), CStr(format % (slot + 1)));
    }
    EXPECT_EQ(kind.MakeJobName(1), u"Isotherm : ");
    EXPECT_EQ(kind.GetInteractiveCaption(1), u"Isotherm");
    // Slots still under the default title are told apart by their numbers.
    EXPECT_EQ(kind.GetInteractiveCaption(0), CStr(res::IDS_UDR_SCRIPT_TITLE) + u" 1");
    EXPECT_EQ(kind.GetInteractiveCaption(4), CStr(res::IDS_UDR_SCRIPT_TITLE) + u" 5");
    // Index 5 is past the last slot, so the plain default title comes back, without a number.
    EXPECT_EQ(kind.GetInteractiveCaption(5), CStr(res::IDS_UDR_SCRIPT_TITLE));
    EXPECT_EQ(kind.GetInteractiveCount(), 5);
}

TEST_F(UDRReferenceTest, SettingsListEverySlotAndTheDetailsOfThoseInUse) {
    UseScript(1, u"pass\n");
    kind.GetConcreteState()->configs[1]->title = u"Fit";
    auto model = MakeReportModel(u"Report");
    CReportPageData* page = model->AddPage(u"Settings");
    auto* table = dynamic_cast<CReportTableData*>(kind.AppendOptionsItems(page, 0, nullptr, nullptr));
    ASSERT_NE(table, nullptr);
    // Fatal, because the next line takes columns 0 and 1 and the loop reads through both.
    ASSERT_GE(table->GetColumnCount(), 2u);
    const auto labels = table->GetColumn(0), values = table->GetColumn(1);
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < labels->GetColumnDataSet()->GetRowCount(); ++r)
        rows.push_back(labels->GetCellText(r).ToUtf8() + "=" + values->GetCellText(r).ToUtf8());
    auto slot = [](int n) {
        boost::wformat format = FormatFromResource(res::IDS_UDR_SLOT_FORMAT);
        return CStr(format % n).ToUtf8();
    };
    const std::string yes = CStr(res::IDS_UDR_YES).ToUtf8(), no = CStr(res::IDS_UDR_NO).ToUtf8();
    // A slot not in use gives its state row and a separator, whose two cells hold one space each.
    // A slot in use adds its title, script name and overlay setting in between.
    const std::vector<std::string> expected = {
        slot(1) + "=" + no, " = ",
        slot(2) + "=" + yes, CStr(res::IDS_UDR_TITLE_LABEL).ToUtf8() + "=Fit",
        CStr(res::IDS_UDR_SCRIPT_NAME_LABEL).ToUtf8() + "=s.py", CStr(res::IDS_UDR_OVERLAYS_LABEL).ToUtf8() + "=" + no, " = ",
        slot(3) + "=" + no, " = ", slot(4) + "=" + no, " = ", slot(5) + "=" + no, " = "};
    EXPECT_EQ(rows, expected);
}

// A job asked for more data sets than the list holds copies only those, and the referenced
// reports' results only for the first 26, as the kinds keep them.
TEST_F(UDRReferenceTest, AJobNeverReadsPastTheListNorResultsPastTheTwentySixth) {
    // SetUp appended two data sets and this adds 25, which makes 27: one more than the 26 that get
    // results, and fewer than the 30 the job is asked for.
    for (int i = 2; i < 27; ++i) list.Append(std::make_unique<GAD>(&sample));
    const NGasAds::ReferencedReports referenced{{103, CStr(u"bet")}};
    NGasAds::CPyScript job(std::make_shared<CUDRSubReport>(), u"", referenced, CPressureRange(), list, 30, u"pass\n");
    ASSERT_EQ(job.GetSampleData().size(), 27u);
    ASSERT_EQ(job.GetReportResults().size(), 27u);
    // Index 25 is the twenty-sixth data set, the last with results. The counting kind stored the
    // index it was called with, so 25 also shows that results and data sets stay aligned.
    EXPECT_EQ(job.GetReportResults()[25][0]->values.at("index"), 25.0);
    // The twenty-seventh keeps an entry with the report's name but no values, so the results still
    // match the data sets one for one.
    EXPECT_TRUE(job.GetReportResults()[26][0]->values.empty());
    EXPECT_EQ(job.GetReportResults()[26][0]->name, u"bet");
}

// Rows: relative pressure, dose, absolute pressure, quantity.
void SampleUDRAddRow(CPressureTable& table, double relative, double dosed, double absolute, double quantity) {
    // The constructor takes absolute pressure before relative, while the columns hold relative,
    // dose, absolute and quantity in places 1 to 4. Setting the columns explicitly keeps the two
    // orders from being mixed up.
    CPressureData row(absolute, relative, quantity);
    row.Values.Columns[1] = relative;
    row.Values.Columns[2] = dosed;
    row.Values.Columns[3] = absolute;
    row.Values.Columns[4] = quantity;
    table.AppendRow(std::move(row));
}

TEST_F(UDRReferenceTest, APointIsTakenOnceWithinTheRangeInEitherOrder) {
    GAD& dataSet = list.GetAt(0);
    // Adsorption 0.1 to 0.5, desorption 0.5 (the turning point counted in both) to 0.2.
    const double relative[] = {0.1, 0.2, 0.3, 0.5, 0.4, 0.2};
    for (int i = 0; i < 6; ++i) SampleUDRAddRow(dataSet.points, relative[i], 10.0 * i, relative[i] * 700.0, 100.0 + i);
    // Four and three make seven for six rows, since row 3 at 0.5 ends the adsorption branch and
    // also starts the desorption branch. The job must still copy it once.
    dataSet.adsorptionCount = 4;
    dataSet.desorptionCount = 3;
    // The expected points stand in row order, up and then down. For the absolute range of 200 to
    // 300, the pressures are 700 times the relative ones: 0.3 gives 210 and 0.4 gives 280, while
    // 0.2 at 140 and 0.5 at 350 fall outside. Only 0.3 lies on the adsorption branch, hence a
    // count of 1.
    const struct {
        const char* name;
        CPressureRange range;
        std::vector<double> relatives;
        std::int32_t adsorption;
    } cases[] = {
        {"relative, limits included", CPressureRange(0.2, 0.4, 1), {0.2, 0.3, 0.4, 0.2}, 2},
        {"relative, limits descending", CPressureRange(0.4, 0.2, 1), {0.2, 0.3, 0.4, 0.2}, 2},
        {"absolute mmHg", CPressureRange(200.0, 300.0, 0), {0.3, 0.4}, 1},
        {"everything", CPressureRange(0.0, 1.0, 1), {0.1, 0.2, 0.3, 0.5, 0.4, 0.2}, 4},
        {"marked rows left out", CPressureRange(0.0, 1.0, 1), {0.1, 0.3, 0.5, 0.2}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind's marks: the second adsorption row and the first row after the turning point
        // (the desorption branch's marks begin at the turning point, counted in both).
        const bool marked = std::string(c.name) == "marked rows left out";
        // These marks take out the first 0.2 and the 0.4, leaving 0.1, 0.3, 0.5 and the desorption
        // branch's 0.2, three of them adsorption points. Passing the flag instead of true clears
        // the marks for the other cases.
        dataSet.points.GetRow(1).SetAssigned(0, marked);
        dataSet.points.GetRow(4).SetAssigned(0, marked);
        const auto data = NGasAds::CPyScript::MakeSampleData(dataSet, c.range);
        EXPECT_EQ(data->relativePressures, c.relatives);
        EXPECT_EQ(data->adsorptionCount, c.adsorption);
        ASSERT_EQ(data->absolutePressures.size(), c.relatives.size());
        EXPECT_EQ(data->quantitiesDosed.size(), c.relatives.size());
        EXPECT_EQ(data->compressibilityFactors.size(), c.relatives.size());
        // The rows were built with absolute pressure as 700 times relative, so this shows that the
        // copied columns still belong to the same rows after the filtering.
        for (std::size_t k = 0; k < c.relatives.size(); ++k) EXPECT_DOUBLE_EQ(data->absolutePressures[k], c.relatives[k] * 700.0);
    }
}

TEST(UDRFreeSpaceTest, TheColdPartOfTheAnalysisFreeSpace) {
    // The value is cold minus warm over 1 - analysis / ambient, held between 0 and cold. At 77 it
    // is 10 / 0.7416, about 13.48. At 200 it would be about 30.4 and is cut to 15; with warm at 20
    // it would be negative and becomes 0. Nearly equal temperatures would divide by almost
    // nothing, so cold is returned directly.
    const struct {
        const char* name;
        double warm, cold, ambient, analysis, expected;
    } cases[] = {
        {"same temperature within 1e-6", 5.0, 15.0, 298.0, 298.0 + 5e-7, 15.0},
        {"b within the cold free space", 5.0, 15.0, 298.0, 77.0, 10.0 / (1.0 - 77.0 / 298.0)},
        {"b above it", 5.0, 15.0, 298.0, 200.0, 15.0},
        {"b below 0", 20.0, 15.0, 298.0, 77.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double b = NGasAds::ColdPartOfFreeSpace(c.warm, c.cold, c.ambient, c.analysis);
        if (c.expected > c.cold) {
            EXPECT_EQ(b, c.cold);
        } else {
            EXPECT_DOUBLE_EQ(b, c.expected);
        }
    }
}

// A script's run of the kind: results reach the slot's parts, named by title and kind, and the
// referenced reports' values reach the script.
class SampleUDRRunTest : public UDRTest {
protected:
    void SetUp() override {
        UDRTest::SetUp();
        // Error messages are gathered in shown instead of going to the usual presenter, so a test
        // can check that a run reported none and print them if it did.
        SetUDRErrorPresenter([this](const CStr& text) { shown += text; });
        owned = std::make_unique<SampleUDRCountingKind>(103, runs);
        sample.kinds.Append(owned.get());
        own = std::make_unique<SampleUDRCountingKind>(CUDRType::kReportId, runs);
        sample.kinds.Append(own.get());
        list.Append(std::make_unique<GAD>(&sample));
    }
    // The presenter set above captures this fixture, so it has to be removed before the fixture is
    // destroyed, or a later error would write to a dead object.
    void TearDown() override { SetUDRErrorPresenter({}); }

    std::vector<ReportID> runs;
    std::unique_ptr<SampleUDRCountingKind> owned, own;
    SampleUDRFakeSample sample;
    GADList list;
    CUDRType kind{static_cast<CCoordSubset*>(nullptr)};
    CStr shown;
};

// What a script receives, dumped with repr, equals what tools/udr_sample_reference.py computes
// from the same data sets: the range's points in either order of its limits, a marked
// desorption row left out with the turning point counted once, int keys, an overlay, the
// referenced report's results, no imported distributions.
TEST_F(SampleUDRRunTest, TheScriptsInputEqualsTheIndependentReference) {
    GAD& first = list.GetAt(0);
    const double relative[] = {0.1, 0.2, 0.3, 0.5, 0.4, 0.2};
    for (int i = 0; i < 6; ++i) SampleUDRAddRow(first.points, relative[i], 10.0 * i, relative[i] * 700.0, 100.0 + i);
    first.adsorptionCount = 4;
    first.desorptionCount = 3;
    first.points.GetRow(4).SetAssigned(0, true);
    list.Append(std::make_unique<GAD>(&sample));
    GAD& second = list.GetAt(1);
    // The columns are relative pressure, dose and quantity. The absolute pressure is derived as
    // 700 times the relative one, as for the first data set.
    const double overlay[][3] = {{0.05, 1.0, 50.0}, {0.15, 2.0, 60.0}, {0.45, 3.0, 70.0}};
    for (const auto& row : overlay) SampleUDRAddRow(second.points, row[0], row[1], row[0] * 700.0, row[2]);
    second.adsorptionCount = 3;
    for (GAD* dataSet : {&first, &second}) {
        dataSet->analysisTemperature = 77.35;
        dataSet->crossSectionalArea = 0.162;
        dataSet->adsorptiveValue = 3.54;
        dataSet->densityFactor = 0.0015468;
    }
    auto state = kind.GetConcreteState();
    SUDRConfig& config = *state->configs[0];
    // The script builds its dictionary from a fixed list of keys, so the printed order does not
    // vary and the text can be compared whole. Its last line is only a comment, but the quoted
    // 'bet' is what makes report 103 run before the script.
    config.scriptId = state->scripts->AddScript(
        u"dump.py", u"import vht\n"
                    u"keys = ('Isotherm', 'Overlay', 'SampleInfo', 'ScanData', 'ReportData', 'Import')\n"
                    u"vht.summary('Dump').add('input', ['repr'], [repr(dict((k, vht._param[k]) for k in keys))])\n"
                    u"# refers to 'bet'\n");
    config.inUse = 1;
    config.overlays = 1;
    // The limits are given high to low. The first data set keeps 0.1, 0.2, 0.3 and the last 0.2,
    // as 0.5 lies outside and 0.4 is marked; the overlay keeps 0.15 and 0.45, the latter being the
    // limit itself.
    config.range.Set(0.45, 0.1, 1);
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_TRUE(shown.IsEmpty()) << shown.ToUtf8();
    const OutputItemRef item = CUserDefReportType::GetOutputItem(state->subReports, 0);
    ASSERT_TRUE(item.summary);
    std::ifstream file(std::string(DRAVELIN_SOURCE_DIR) + "/udr/tests/SampleInputReference.txt");
    std::string reference((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!reference.empty() && reference.back() == '\n') reference.pop_back();
    // A file that cannot be opened reads as an empty string. Stopping here reports that plainly
    // instead of as a mismatch with the script's long dump.
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(item.summary->sections.at(0).rows.at(0).second.ToUtf8(), reference);
}

TEST_F(SampleUDRRunTest, ASlotsScriptBecomesItsPartsAndAnInteractiveRunKeepsSlotsNotRerun) {
    auto state = kind.GetConcreteState();
    state->configs[0]->scriptId = state->scripts->AddScript(
        u"a.py", u"import vht\n"
                 u"s = vht.summary('Results')\n"
                 u"s.add('BET', ['index', 'reports'], [str(vht.report('bet', 'index')), str(vht.report())])\n"
                 u"vht.graph('Results').add('c', [1, 2], [3, 4])\n");
    state->configs[0]->inUse = 1;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_TRUE(shown.IsEmpty()) << shown.ToUtf8();
    // The script asks for 'bet' more than once at run time, but the report was computed once
    // beforehand and the calls only read its stored results.
    EXPECT_EQ(runs, std::vector<ReportID>{103});
    ASSERT_EQ(kind.GetPartCount(), 2);
    // Graphs come first; the two items share their title, so each name carries its kind.
    EXPECT_EQ(kind.GetPartTitle(0).ToUtf8(), "Slot 1 : Results (" + CStr(res::IDS_UDR_KIND_GRAPH).ToUtf8() + ")");
    EXPECT_EQ(kind.GetPartTitle(1).ToUtf8(), "Slot 1 : Results (" + CStr(res::IDS_UDR_KIND_SUMMARY).ToUtf8() + ")");
    const OutputItemRef summary = CUserDefReportType::GetOutputItem(state->subReports, 1);
    ASSERT_TRUE(summary.summary);
    // The counting kind stored index 0 for the first data set; result values are floating point,
    // so Python prints it as 0.0.
    EXPECT_EQ(summary.summary->sections[0].rows[0].second, u"0.0");
    EXPECT_EQ(summary.summary->sections[0].rows[1].second, u"['bet']");

    // Interactive, nothing asked to rerun: the parts stay; slot 0 asked: it runs again.
    state->configs[0]->scriptId = state->scripts->AddScript(u"b.py", u"import vht\nvht.graph('Other').add('c', [1], [2])\n");
    kind.SetInteractive(true);
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    // The slot already points to the new script, which makes only one graph. Two parts therefore
    // mean that the earlier results were kept and the new script did not run.
    EXPECT_EQ(kind.GetPartCount(), 2);
    state->configs[0]->rerun = 1;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.GetPartCount(), 1);
    // Only one item is left under this slot, so its name no longer needs the kind in brackets.
    EXPECT_EQ(kind.GetPartTitle(0).ToUtf8(), "Slot 1 : Other");
}

} // namespace

namespace {

// One slot interactively, in a plain window: the panes its script's results fill, the stand-in
// texts for missing ones, a range drag that reruns this slot alone, and the rerun flag cleared
// on close.
class UDRInteractiveEditorTest : public SampleUDRRunTest {
protected:
    void SetUp() override {
        SampleUDRRunTest::SetUp();
        // The editor needs a parent window. If it cannot be created, the fatal check ends the
        // set-up and the test body is not run.
        ASSERT_TRUE(host.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
        // The editor takes a shared list, so this fixture fills its own and leaves the one
        // inherited from the base as it is.
        shared->Append(std::make_unique<GAD>(&sample));
        GAD& first = shared->GetAt(0);
        const double relative[] = {0.05, 0.1, 0.2, 0.3, 0.5};
        for (int i = 0; i < 5; ++i) SampleUDRAddRow(first.points, relative[i], 10.0 * i, relative[i] * 700.0, 100.0 + i);
        first.adsorptionCount = 5;
    }
    std::int32_t Use(int slot, const char16_t* text) {
        auto state = kind.GetConcreteState();
        state->configs[static_cast<std::size_t>(slot)]->scriptId = state->scripts->AddScript(u"s.py", text);
        state->configs[static_cast<std::size_t>(slot)]->inUse = 1;
        return state->configs[static_cast<std::size_t>(slot)]->scriptId;
    }
    ui::Window host;
    std::shared_ptr<GADList> shared = std::make_shared<GADList>();
};

TEST_F(UDRInteractiveEditorTest, PanesFollowTheScriptsResultsWithStandInsForMissingOnes) {
    struct Case {
        const char* name;
        const char16_t* script;
        // Pane 0 takes the first graph, pane 2 the second and pane 1 the summary. Each flag says
        // whether the pane has content; where it is false the error text is expected in its place.
        bool graph0, graph2, summary;
    };
    const Case cases[] = {
        {"one graph, no summary", u"import vht\nvht.graph('G').add('c', [1, 2], [3, 4])\n", true, false, false},
        {"a summary with no pairs", u"import vht\nvht.summary('S')\nvht.graph('A').add('c', [1], [2])\nvht.graph('B').add('c', [1], [2])\n",
         true, true, false},
        {"a summary with values", u"import vht\nvht.summary('S').add('Fit', ['C'], ['1.0'])\n", false, false, true},
    };
    for (const Case& c : cases) {
        // Drops the scripts and results of the case before, so the panes can be filled only by
        // what this case's script leaves.
        kind.Reset();
        Use(0, c.script);
        // Creating the editor already runs the slot's script, so the panes can be checked straight
        // away.
        NGasAds::CUDRInteractiveEditor editor(&kind, nullptr, 0, shared, nullptr, &host);
        EXPECT_TRUE(shown.IsEmpty()) << c.name << shown.ToUtf8();
        EXPECT_EQ(editor.GetGraph(0) != nullptr, c.graph0) << c.name;
        EXPECT_EQ(editor.IsErrorShown(0), !c.graph0) << c.name;
        EXPECT_EQ(editor.GetGraph(2) != nullptr, c.graph2) << c.name;
        EXPECT_EQ(editor.IsErrorShown(2), !c.graph2) << c.name;
        EXPECT_EQ(editor.IsErrorShown(1), !c.summary) << c.name;
        if (!c.graph2) {
            ASSERT_NE(editor.GetErrorTable(2), nullptr);
        }
        ui::test::ProcessPending();
    }
}

TEST_F(UDRInteractiveEditorTest, ARangeDragRerunsOnlyThisSlotAndClosingClearsTheRerunFlag) {
    const char16_t* script = u"import vht\nvht.summary('S').add('Fit', ['C'], ['1.0'])\nvht.graph('G').add('c', [1, 2], [3, 4])\n";
    Use(0, script);
    Use(1, script);
    auto state = kind.GetConcreteState();
    state->configs[1]->range.Set(0.0, 0.25, 1);
    // Keeps the other slot's range as its written bytes. Comparing those at the end covers the
    // mode as well as both limits.
    const CStr otherRange = [&] { std::ostringstream o; state->configs[1]->range.WriteToStream(o); return CStr::FromUtf8(o.str()); }();
    {
        NGasAds::CUDRInteractiveEditor editor(&kind, nullptr, 0, shared, nullptr, &host);
        EXPECT_EQ(state->configs[0]->rerun, 1);
        EXPECT_EQ(state->configs[1]->rerun, 0);
        // Slot 1's results are emptied so that a rerun would show: its script would add items
        // again, and the count would no longer be 0.
        state->subReports[1]->Clear();
        const int before = state->subReports[0]->GetCount();
        ASSERT_GT(before, 0);
        // Emptying the results after noting their number means that reaching the same number again
        // can come only from a new run, not from results left in place.
        state->subReports[0]->Clear();
        // The isotherm graph's range reaches the slot's configuration through the controller's hook.
        editor.RangeSelectionChanged(CInteractiveReport::kIsothermWindowId, false, 0.08, 0.35, nullptr);
        EXPECT_NEAR(state->configs[0]->range.GetLowerLimit(), 0.08, 1e-12);
        EXPECT_NEAR(state->configs[0]->range.GetUpperLimit(), 0.35, 1e-12);
        EXPECT_EQ(state->subReports[0]->GetCount(), before) << "this slot reran";
        EXPECT_EQ(state->subReports[1]->GetCount(), 0) << "the other slot did not";
        std::ostringstream o;
        state->configs[1]->range.WriteToStream(o);
        EXPECT_EQ(CStr::FromUtf8(o.str()), otherRange) << "the other slot keeps its range";
        EXPECT_TRUE(editor.IsModified());
        EXPECT_TRUE(shown.IsEmpty()) << shown.ToUtf8();
    }
    // The inner block has ended and the editor is gone. A flag left set would make the next
    // interactive run of the kind execute this slot again unasked.
    EXPECT_EQ(state->configs[0]->rerun, 0);
    ui::test::ProcessPending();
}

TEST_F(UDRInteractiveEditorTest, ARangeDragRunsTheSlotsScriptOnce) {
    // The process id in the name keeps test processes that run side by side from counting each
    // other's runs. The local name hides the fixture's vector of report ids.
    const auto runs = std::filesystem::temp_directory_path() / ("udr-runs-" + std::to_string(::getpid()));
    // The script appends to the file, so one left behind by an earlier process with the same id
    // would add to the count.
    std::filesystem::remove(runs);
    // Each run appends one character, which makes the file's size the number of runs. CPython
    // closes the unnamed file object as soon as the statement ends, so the character is on disk
    // when the run is over.
    const CStr script = CStr::FromUtf8("import vht\nopen('" + runs.string() + "', 'a').write('x')\n"
                                       "vht.graph('G').add('c', [1, 2], [3, 4])\n");
    Use(0, script.Str().c_str());
    auto count = [&] { return std::filesystem::exists(runs) ? std::filesystem::file_size(runs) : 0u; };
    {
        NGasAds::CUDRInteractiveEditor editor(&kind, nullptr, 0, shared, nullptr, &host);
        // Taken after the editor was created, since that has already run the script. Only the runs
        // caused by the drag are counted from here.
        const auto before = count();
        editor.RangeSelectionChanged(CInteractiveReport::kIsothermWindowId, false, 0.08, 0.35, nullptr);
        EXPECT_EQ(count(), before + 1);
        EXPECT_TRUE(editor.IsModified());
    }
    std::filesystem::remove(runs);
    ui::test::ProcessPending();
}

// "screenshots/UDRInteractiveEditor.png": the isotherm with slot 1's range, the script's graph of
// the points it read and its summary pane.
TEST_F(UDRInteractiveEditorTest, Screenshot) {
    // The script plots what it received, so the picture shows the effect of the range. Of the five
    // rows, 0.1, 0.2 and 0.3 lie within 0.08 to 0.35, which gives 3 points and a largest quantity
    // of 103.00.
    Use(0, u"import vht\n"
           u"x, q = vht.isotherm()[:2]\n"
           u"vht.graph('Quantity over pressure', xlabel='Relative pressure', ylabel='Quantity (cm3/g STP)')"
           u".add('In range', x, q, marker='O')\n"
           u"vht.summary('Points').add('Range', ['Points', 'Largest quantity'], [str(len(x)), '%.2f' % max(q)])\n");
    kind.GetConcreteState()->configs[0]->range.Set(0.08, 0.35, 1);
    // The summary pane's table shows through the report windows' item views.
    RegisterReportItemViews();
    // The other editor tests pass no isotherm kind; here one is supplied for the isotherm pane. It
    // is declared before the editor and so outlives it.
    CIsothermReportType isotherm(static_cast<CCoordSubset*>(nullptr));
    NGasAds::CUDRInteractiveEditor editor(&kind, &isotherm, 0, shared, nullptr, &host);
    ui::test::ProcessPending();
    EXPECT_TRUE(shown.IsEmpty()) << shown.ToUtf8();
    EXPECT_NE(editor.GetGraph(0), nullptr);
    EXPECT_FALSE(editor.IsErrorShown(1)) << "the summary pane shows the script's summary";
    editor.MoveWindow({0, 0, 1000, 700});
    // Handles the messages that the new size brought about, so that the panes are laid out and
    // drawn before the picture is taken.
    ui::test::ProcessPending();
    // The folder lies two levels above the program's own and is created if needed, so the test
    // does not depend on the directory it is started from.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (folder / "UDRInteractiveEditor.png").string()));
}

} // namespace
