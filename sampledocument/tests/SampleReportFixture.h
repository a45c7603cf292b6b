/*
 * Report kinds here stand in for real ones and write down what is asked of them, so that a test
 * can check the order and the arguments of the calls. InstallKinds builds prototypes from the
 * specs, sets their option flags and passes them to a sample's report options. Prototypes and
 * their clones write to one vector, which the fixture creates and the test reads back. The fixture
 * also makes samples, fills them with predictable points, and clears the collected data's ini
 * cache before and after each test.
 */
#pragma once
// Test report kinds with a chosen id, option flag, part count and initialisation answer, which
// log what the generator asks of them; and a fixture with fresh option flags and the sample
// file's factories.

#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/COptionKeyNotify.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/CReportType.h"
#include "conditions/CGasCollPressTable.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One field serves two questions: `parts` is both the number of printed parts and the number of
// interactive pages. `initialises` is the answer DoPlotReport gives.
struct SGenKindSpec {
    ReportID id;
    int optionFlag;
    std::uint16_t parts;
    bool initialises;
};

// Holds no report data of its own, so reading and writing a body succeed without touching the
// stream. What a test learns comes from the shared log and from lastDataSets.
class GenKind : public CReportType {
public:
    GenKind(CCoordSubset* owner, const SGenKindSpec& spec, std::shared_ptr<std::vector<std::string>> log)
        : CReportType(owner, spec.optionFlag), spec(spec), log(std::move(log)) {}

    // Moves the id into a range of its own: kind 100 gives 900 and kind 103 gives 903, so
    // different small ids keep different subset ids.
    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(900 + spec.id - 100); }
    void Reset() override {}
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    CStr GetClassName() const override { return u"GenKind"; }
    CStr GetReportName() const override { return CStr::FromUtf8("Kind " + std::to_string(spec.id)); }
    std::uint16_t GetPartCount() const override { return spec.parts; }
    int GetInteractiveCount() const override { return spec.parts; }
    CStr GetInteractiveCaption(int index) const override {
        return CStr::FromUtf8("Page " + std::to_string(spec.id) + "/" + std::to_string(index));
    }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return spec.id; }
    // The name the select dialog offers it by: longer than its report name.
    CStr GetInteractiveCaptionText() const override { return CStr::FromUtf8("Kind " + std::to_string(spec.id) + " Report"); }
    CStr GetPartTitle(int part) const override { return GetInteractiveCaption(part); }
    // The clone gets the same log pointer, so its entries land in the vector the test reads.
    // lastDataSets is not carried over and starts at 0 again.
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new GenKind(owner, spec, log); }
    bool Validate(GADList&) override { return false; }
    // The data set count is noted before the answer, so it is there even for a kind that refuses
    // to initialise.
    bool DoPlotReport(GADList& list, std::int32_t) override {
        lastDataSets = list.GetCount();
        return spec.initialises;
    }
    // Handing back `previous` adds no item to the page. The log is the evidence of the call, for
    // example: make 103.1 on "Title" sets 2.
    CReportDataItemBase* MakeReportPart(int part, CReportModel&, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override {
        log->push_back("make " + std::to_string(spec.id) + "." + std::to_string(part) + " on \"" + page.GetTitle().ToUtf8() +
                       "\" sets " + std::to_string(list.GetCount()));
        return previous;
    }
    // No window is opened. A missing isotherm is logged as owner 0 and a missing list as 0 sets,
    // so both cases can be checked by text.
    bool CreateInteractiveEditor(ui::Window*, CReportType* isotherm, std::shared_ptr<GADList> list, int index) override {
        log->push_back("run " + std::to_string(spec.id) + "." + std::to_string(index) + " owner " +
                       std::to_string(isotherm ? isotherm->GetReportId() : 0) + " sets " +
                       std::to_string(list ? list->GetCount() : 0));
        return true;
    }

    SGenKindSpec spec;
    std::shared_ptr<std::vector<std::string>> log;
    // Belongs to the single object that was plotted; a prototype does not see the count its clone
    // received.
    std::uint16_t lastDataSets = 0;
};

// What an independent reader of the container format finds in a saved sample or method.
inline std::string SmpToolListing(const std::filesystem::path& p) {
    // Both paths stand in single quotes so that the shell keeps a path with spaces as one
    // argument.
    const std::string command = std::string(DRAVELIN_PYTHON) + " '" + DRAVELIN_SOURCE_DIR +
                                "/tools/subset_file.py' '" + p.string() + "'";
    std::string listing;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return listing;
    // A line longer than the buffer arrives in pieces, which the appending joins again without
    // loss.
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) listing += line;
    // pclose waits for the tool to end. A nonzero exit status fails the test, yet the text read so
    // far is still returned.
    EXPECT_EQ(pclose(pipe), 0);
    return listing;
}

class SampleReportTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        CGasAdsCollectedData::ResetIniCache();
        RegisterGasAdsSampleFactories({});
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the cache goes first, while the base fixture still stands.
        CGasAdsCollectedData::ResetIniCache();
        DataObjectTest::TearDown();
    }
    // The cast is unchecked and relies on the factory making a CGasAdsSample. The caller owns the
    // result.
    std::unique_ptr<CGasAdsSample> Make(const std::filesystem::path& p, std::int32_t mode = VHI_EXCLUSIVE) {
        return std::unique_ptr<CGasAdsSample>(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(p), mode)));
    }
    // A sample with `n` adsorption points whose pressures and doses rise.
    std::unique_ptr<CGasAdsSample> WithPoints(const std::filesystem::path& p, std::uint16_t n) {
        auto s = Make(p);
        CGasCollPressTable& table = s->GetGasAdsCollectedData()->GetPortData();
        CPressureTable& points = table.GetPoints();
        for (std::uint16_t i = 0; i < n; ++i) {
            // For i = 0, 1, 2 the pressures are 40, 100, 160 and the doses 20, 28.5, 38; the dose
            // step grows with each point, so neighbouring rows are easy to tell apart.
            CPressureData row(40.0 + 60.0 * i);
            row.GetPointValue(2) = 20.0 + 8.0 * i + 0.5 * i * i;
            points.InsertRow(row, i);
        }
        // The count is set by hand to match the rows just inserted.
        table.m_adsorptionCount = n;
        return s;
    }
    // The kinds in the sample's report list (made under its report options), each flag set.
    void InstallKinds(CGasAdsSample& sample, const std::vector<SGenKindSpec>& kinds) {
        CReportListBase prototypes;
        // Keeps the prototypes alive until FillReportList has returned. They are destroyed with
        // this vector, so nothing may hold on to a pointer to one of them.
        std::vector<std::unique_ptr<GenKind>> owned;
        for (const SGenKindSpec& k : kinds) {
            owned.push_back(std::make_unique<GenKind>(nullptr, k, log));
            prototypes.Append(owned.back().get());
            SetOptionFlag(k.optionFlag);
        }
        sample.GetReportOptions()->FillReportList(prototypes);
    }
    // Page titles in order.
    static std::vector<std::string> Titles(const CReportModel& model) {
        std::vector<std::string> titles;
        for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle().ToUtf8());
        return titles;
    }

    CScopedOptionFlags flags;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};
