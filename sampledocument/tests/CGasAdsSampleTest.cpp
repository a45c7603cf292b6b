// The sample document: made through its factories, filled, saved, saved as a method, reopened
// by the file's own sections; the chains' failures and the edge cases of its operations.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/LibraryGases.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "degas/CDegasCond.h"
#include "foundation/NMeta.h"
#include "resources/ids/Adsorptive.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Degas.h"
#include "resources/ids/Sample.h"
#include "resources/ids/SampleDocument.h"
#include "reporttypebase/GAD.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// A section of the given bytes as they stand.
struct SmpRawSection : ISubsetSection {
    SmpRawSection(std::uint16_t id, std::string bytes) : id(id), bytes(std::move(bytes)) {}
    std::uint16_t SectionId() const override { return id; }
    std::uint32_t MeasureSection() override { return static_cast<std::uint32_t>(bytes.size()); }
    bool WriteSection(std::ostream& out) override { return bool(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))); }
    bool ReadSection(std::istream&) override { return false; }
    std::uint16_t id;
    std::string bytes;
};

class GasAdsSampleTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        CGasAdsCollectedData::ResetIniCache();
        RegisterGasAdsSampleFactories({});
    }
    void TearDown() override {
        CGasAdsCollectedData::ResetIniCache();
        DataObjectTest::TearDown();
    }

    std::unique_ptr<CGasAdsSample> Make(const std::filesystem::path& p, std::int32_t mode = VHI_EXCLUSIVE) {
        return std::unique_ptr<CGasAdsSample>(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(p), mode)));
    }
    std::unique_ptr<CGasAdsSample> Open(const std::filesystem::path& p, std::int32_t mode = VHI_SHARE) {
        CCoordSubset* object = CreateObjectFromFile(Spec(p), mode, false);
        auto* sample = dynamic_cast<CGasAdsSample*>(object);
        if (!sample) delete object;
        return std::unique_ptr<CGasAdsSample>(sample);
    }
    // A new sample with a description, a conditions title, a tube name and three points.
    std::unique_ptr<CGasAdsSample> MakeFilled(const std::filesystem::path& p) {
        auto s = Make(p);
        EXPECT_TRUE(s && s->IsOpen() && s->IsComplete());
        if (!s) return s;
        s->GetGasAdsSampleInformation()->SetComment(u"alumina pellets");
        s->GetAnalysisConditions()->SetComment(u"N2 77 K");
        s->GetSampleTube()->SetComment(u"tube 9");
        CPressureTable& points = s->GetGasAdsCollectedData()->GetPortData().GetPoints();
        for (std::uint16_t i = 0; i < 3; ++i) points.InsertRow(CPressureData(100.0 * (i + 1)), i);
        s->GetGasAdsCollectedData()->GetPortData().m_adsorptionCount = 3;
        return s;
    }
    static std::set<std::uint16_t> Sections(const std::filesystem::path& p) {
        CSubsetFile f(Spec(p), Key(p), 1);
        return f.GetSectionIds();
    }
};

// A sample made from nothing, filled, saved; saved as a method; both reopened by their sections.
TEST_F(GasAdsSampleTest, CreatedSavedSavedAsMethodAndReopened) {
    const auto smp = dir / "run.SMP";
    const auto mth = dir / "run.MTH";
    {
        auto s = MakeFilled(smp);
        ASSERT_TRUE(s);
        // The accessors stand before any load.
        EXPECT_NE(s->GetAdsorptiveData(), nullptr);
        EXPECT_NE(s->GetReportOptions(), nullptr);
        EXPECT_EQ(s->GetCollectedDataType(), 0);
        EXPECT_EQ(s->GetStatus(), 8);
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    }
    for (std::uint16_t id : {300, 301, 1021, 725, 302, 320, 334, 335, 336, 304, 303, 705})
        EXPECT_TRUE(Sections(smp).count(id)) << id;
    {
        auto s = Open(smp, VHI_EXCLUSIVE);
        ASSERT_TRUE(s);
        EXPECT_EQ(dynamic_cast<CGasAdsMethod*>(s.get()), nullptr);
        EXPECT_EQ(s->GetComment(), u"alumina pellets");
        EXPECT_EQ(s->GetAnalysisConditions()->GetComment(), u"N2 77 K");
        EXPECT_EQ(s->GetSampleTube()->GetComment(), u"tube 9");
        EXPECT_EQ(s->GetCollectedPressureTable()->GetRowCount(), 3);
        EXPECT_EQ(s->GetSubsetFile()->GetAttribute(2), u"Sample");
        EXPECT_EQ(s->GetSubsetFile()->GetAttribute(1), u"V01.00");
        EXPECT_EQ(s->GetSubsetFile()->GetAttribute(4), u"alumina pellets");
        s->SetStatus(2);
        ASSERT_EQ(s->SaveAs(Spec(mth)), 1);
        EXPECT_EQ(s->GetStatus(), 8);
    }
    // A sample saved as a method keeps its own record: it reopens as a sample.
    for (std::uint16_t id : {300, 301, 1021, 725, 302, 304, 303, 705}) EXPECT_TRUE(Sections(mth).count(id)) << id;
    auto m = Open(mth);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetSubsetFile()->GetAttribute(2), u"Method");
    EXPECT_EQ(m->GetSubsetFile()->GetAttribute(3), u"8");
    EXPECT_EQ(m->GetAnalysisConditions()->GetComment(), u"N2 77 K");
    // A method carries empty collected data.
    EXPECT_EQ(m->GetCollectedPressureTable()->GetRowCount(), 0);
}

// Saved as a method over an earlier method file, a sample is written as a method all the same:
// the new file made beside the target carries its extension.
TEST_F(GasAdsSampleTest, SavedAsMethodOverAnEarlierMethodIsAMethod) {
    const auto smp = dir / "run.SMP";
    const auto mth = dir / "run.MTH";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a new method file" : "over the earlier one");
        auto s = MakeFilled(smp);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->SaveAs(Spec(mth)), 1);
    }
    auto m = Open(mth);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetSubsetFile()->GetAttribute(2), u"Method");
    EXPECT_EQ(m->GetCollectedPressureTable()->GetRowCount(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().rfind("~vht", 0), 0u) << entry.path() << " was left behind";
}

// A method made through its factory carries its own record and the sample-ID template, and
// reopens as a method.
TEST_F(GasAdsSampleTest, MethodDocument) {
    const auto mth = dir / "own.MTH";
    {
        std::unique_ptr<CGasAdsSample> m(static_cast<CGasAdsSample*>(CreateGasAdsMethod(Spec(mth), VHI_EXCLUSIVE)));
        ASSERT_TRUE(m && m->IsOpen());
        m->GetAnalysisConditions()->SetComment(u"method conditions");
        ASSERT_EQ(m->SaveAs(CFileSpec()), 1);
    }
    const auto ids = Sections(mth);
    for (std::uint16_t id : {338, 250, 301, 1021, 725, 302, 334, 335, 336, 320, 304, 303, 705})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_FALSE(ids.count(300));
    auto m = Open(mth);
    ASSERT_TRUE(m);
    EXPECT_NE(dynamic_cast<CGasAdsMethod*>(m.get()), nullptr);
    EXPECT_EQ(m->GetSubsetId(), 338);
    EXPECT_EQ(m->GetAnalysisConditions()->GetComment(), u"method conditions");
    EXPECT_EQ(m->GetSubsetFile()->GetAttribute(2), u"Method");
    EXPECT_EQ(m->LoadFromFile(m->GetSubsetFile()), 1);
}

// Status 2 saved under another name: 1 with points, 8 without, except in access modes 3, 4
// and 7, whose copy keeps 2; the document keeps 2.
TEST_F(GasAdsSampleTest, StatusOfACopy) {
    // One row is enough for a copy to hold collected data.
    const struct {
        std::int32_t mode;
        std::uint16_t rows;
        const char16_t* expected;
    } cases[] = {{VHI_MODIFIABLE, 3, u"1"}, {VHI_MODIFIABLE, 1, u"1"}, {VHI_MODIFIABLE, 0, u"8"},
                 {VHI_EXCLUSIVE, 3, u"2"}, {VHI_EXCLUSIVE, 1, u"2"}, {VHI_EXCLUSIVE, 0, u"2"}};
    int n = 0;
    for (const auto& c : cases) {
        const auto smp = dir / ("s" + std::to_string(++n) + ".SMP");
        const auto copy = dir / ("copy" + std::to_string(n) + ".SMP");
        {
            auto s = MakeFilled(smp);
            CPressureTable* points = s->GetCollectedPressureTable();
            while (points->GetRowCount() > c.rows) points->RemoveAt(static_cast<std::uint16_t>(points->GetRowCount() - 1));
            ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
        }
        auto s = Make(smp, c.mode);
        s->SetStatus(2);
        ASSERT_EQ(s->SaveAs(Spec(copy)), 1) << n;
        EXPECT_EQ(s->GetStatus(), 2);
        s.reset();
        CSubsetFile f(Spec(copy), Key(copy), 1);
        EXPECT_EQ(f.GetAttribute(3), c.expected) << n;
    }
}

// Reset returns every section but the tube and the degas conditions to its defaults.
TEST_F(GasAdsSampleTest, ResetKeepsTubeAndDegas) {
    auto s = MakeFilled(dir / "r.SMP");
    s->GetDegasConditions()->SetComment(u"degas kept");
    s->Reset();
    EXPECT_EQ(s->GetSampleTube()->GetComment(), u"tube 9");
    EXPECT_EQ(s->GetDegasConditions()->GetComment(), u"degas kept");
    EXPECT_NE(s->GetComment(), u"alumina pellets");
    EXPECT_NE(s->GetAnalysisConditions()->GetComment(), u"N2 77 K");
    EXPECT_EQ(s->GetStatus(), 8);
}

// A damaged section ends the load and resets the document; a record of version 2 is refused.
TEST_F(GasAdsSampleTest, DamagedSectionsResetTheDocument) {
    struct Case {
        std::uint16_t section;
        std::string bytes;
    };
    const Case cases[] = {{1021, std::string("\x07", 1)}, {303, std::string("\x0e\x01", 2)},
                          {705, std::string("\x09", 1)}, {300, std::string("\x02", 1)}};
    for (const Case& c : cases) {
        const auto smp = dir / ("d" + std::to_string(c.section) + ".SMP");
        {
            auto s = MakeFilled(smp);
            ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
        }
        {
            CSubsetFile f(Spec(smp), Key(smp), 2);
            SmpRawSection bad(c.section, c.bytes);
            ASSERT_TRUE(f.WriteSubset(bad));
        }
        auto s = Open(smp, VHI_EXCLUSIVE);
        ASSERT_TRUE(s) << c.section;
        EXPECT_EQ(s->LoadFromFile(s->GetSubsetFile()), 0) << c.section;
        EXPECT_NE(s->GetAnalysisConditions()->GetComment(), u"N2 77 K") << c.section;
        EXPECT_EQ(s->GetCollectedPressureTable()->GetRowCount(), 0) << c.section;
    }
}

// Conditions from another file: refused at status 1 unless forced; forced keeps the data type.
TEST_F(GasAdsSampleTest, ConditionsFromAnotherFile) {
    const auto donor = dir / "donor.SMP";
    {
        auto s = MakeFilled(donor);
        s->GetGasAdsSampleInformation()->collectedDataType = 1;
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    }
    auto s = Make(dir / "target.SMP");
    ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    s->SetStatus(1);
    EXPECT_EQ(s->LoadConditionsFrom(Spec(donor), false), 0);
    EXPECT_NE(s->GetAnalysisConditions()->GetComment(), u"N2 77 K");
    EXPECT_EQ(s->LoadConditionsFrom(Spec(donor), true), 1);
    EXPECT_EQ(s->GetAnalysisConditions()->GetComment(), u"N2 77 K");
    EXPECT_EQ(s->GetSampleTube()->GetComment(), u"tube 9");
    EXPECT_EQ(s->GetCollectedDataType(), 0);
    EXPECT_EQ(s->GetCollectedPressureTable()->GetRowCount(), 0);
}

// Only flags 4 and 8 clear; 4 leaves one blank row.
TEST_F(GasAdsSampleTest, ClearCollectedDataByFlags) {
    const struct {
        std::uint32_t flags;
        std::uint16_t rows;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {8, 0}, {4, 1}};
    for (const auto& c : cases) {
        auto s = MakeFilled(dir / ("c" + std::to_string(c.flags) + ".SMP"));
        s->ClearCollectedData(c.flags);
        EXPECT_EQ(s->GetCollectedPressureTable()->GetRowCount(), c.rows) << c.flags;
    }
}

// The data set of a report kind comes from the collected data's isotherm.
TEST_F(GasAdsSampleTest, FillDataSetFromTheCollectedData) {
    auto s = MakeFilled(dir / "f.SMP");
    GAD record(s.get());
    s->FillDataSet(record);
    EXPECT_EQ(record.adsorptionCount, 3);
    EXPECT_EQ(record.points.GetCount(), 3);
    EXPECT_EQ(record.GetSample(), s.get());
    EXPECT_TRUE(s->IsSelectable());
}

// A file without a container opens nothing but the first section.
TEST_F(GasAdsSampleTest, NoFileStopsConstruction) {
    CFileManager::DeleteInstance();
    auto s = Make(dir / "none.SMP");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->IsComplete());
    EXPECT_EQ(s->GetSampleTube(), nullptr);
    EXPECT_EQ(s->LoadFromFile(nullptr), 0);
    EXPECT_EQ(s->SaveToFile(nullptr), 0);
    manager = CFileManager::CreateInstance(u"Dravelin");
}

} // namespace

namespace {

// The member table: the six sections in order, each a nested object with its label.
TEST_F(GasAdsSampleTest, MemberTableListsTheSixSections) {
    RegisterGasAdsSampleDescriptors();
    auto s = Make(dir / "m.SMP");
    const NMeta::STypeValue tree = Describe(*s);
    const unsigned labels[] = {res::IDS_SAMPLE_INFO_CLASS, res::IDS_TUBE_CLASS, res::IDS_DEGAS_COND_CLASS,
                               res::IDS_ANC_CLASS, res::IDS_SMP_REPORT_OPTIONS, res::IDS_SMP_COLLECTED_DATA};
    ASSERT_EQ(tree.Objects.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(tree.Objects[k].Label, CStr(labels[k])) << k;
}

} // namespace

namespace {

// Files of the maker's older application names are brought up to date when they open; a method
// through its factory gets the same fix-ups.
TEST_F(GasAdsSampleTest, OlderApplicationNamesFixedOnOpen) {
    const struct {
        const char16_t* app;
        const char16_t* model;
        const char16_t* expected;
        bool tubeReset;
    } cases[] = {{u"6157", u"Pomaret 12", u"7722", true},   {u"6157", u"Halvek 3", u"Halvek", false},
                 {u"6153", u"Halvek 3", u"Halvek", false},  {u"6153", u"Pomaret 12", u"6153", false},
                 {u"Dravelin", u"Halvek 3", u"Dravelin", false}};
    int n = 0;
    for (const auto& c : cases) {
        for (bool method : {false, true}) {
            const auto p = dir / ("old" + std::to_string(++n) + (method ? ".MTH" : ".SMP"));
            {
                std::unique_ptr<CGasAdsSample> s(static_cast<CGasAdsSample*>(
                    method ? CreateGasAdsMethod(Spec(p), VHI_EXCLUSIVE) : CreateGasAdsSample(Spec(p), VHI_EXCLUSIVE)));
                s->GetGasAdsCollectedData()->SetModelId(c.model);
                ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
                // A method's save writes empty collected data: the instrument's record goes in apart.
                if (method) {
                    ASSERT_EQ(s->SaveCollectedData(s->GetSubsetFile()), 1);
                }
                s->GetSubsetFile()->SetAttribute(0, c.app);
                s->GetSubsetFile()->SetAttribute(8, c.app);
                ASSERT_TRUE(s->GetSubsetFile()->WriteAttributes());
            }
            auto s = Open(p, VHI_EXCLUSIVE);
            ASSERT_TRUE(s) << n;
            EXPECT_EQ(s->GetSubsetFile()->GetAttribute(0), c.expected) << n;
            EXPECT_EQ(s->GetSubsetFile()->GetAttribute(8), c.expected) << n;
            EXPECT_EQ(s->GetSampleTube()->GetData().m_tubeType == 0, c.tubeReset) << n;
        }
    }
}

} // namespace

namespace {

TEST_F(GasAdsSampleTest, IndependentReaderFindsSectionsAndAttributes) {
    manager->RegisterApplicationName(CGasAdsSample::kSectionId, u"Dravelin");
    manager->RegisterApplicationName(CGasAdsMethod::kSectionId, u"Dravelin");
    const auto smp = dir / "tool.SMP";
    const auto mth = dir / "tool.MTH";
    {
        auto s = MakeFilled(smp);
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
        std::unique_ptr<CGasAdsSample> m(static_cast<CGasAdsSample*>(CreateGasAdsMethod(Spec(mth), VHI_EXCLUSIVE)));
        ASSERT_EQ(m->SaveAs(CFileSpec()), 1);
    }
    const std::string sample = SmpToolListing(smp);
    for (int id : {300, 301, 1021, 725, 302, 334, 336, 335, 320, 304, 303, 337, 705})
        EXPECT_NE(sample.find("section " + std::to_string(id) + "\n"), std::string::npos) << id;
    for (const char* attr : {"attr 0 Dravelin\n", "attr 1 V01.00\n", "attr 2 Sample\n", "attr 3 8\n",
                             "attr 4 alumina pellets\n", "attr 8 Dravelin\n", "attr 9 "})
        EXPECT_NE(sample.find(attr), std::string::npos) << attr << sample;
    const std::string method = SmpToolListing(mth);
    for (int id : {338, 250}) EXPECT_NE(method.find("section " + std::to_string(id) + "\n"), std::string::npos) << id;
    EXPECT_EQ(method.find("section 300\n"), std::string::npos);
    EXPECT_NE(method.find("attr 2 Method\n"), std::string::npos) << method;
}

// The collection free-space page tells its owner which non-ideality it uses; the sample keeps
// that in its analysis adsorptive.
TEST_F(GasAdsSampleTest, FreeSpaceSourceSetsTheAdsorptiveSwitch) {
    auto s = Make(dir / "switch.SMP");
    ASSERT_TRUE(s->IsComplete());
    IGasCollOwner& owner = *s->GetGasAdsCollectedData();
    for (bool entered : {true, false, true}) {
        owner.SetUsesEnteredNonIdeality(entered);
        EXPECT_EQ(s->GetAdsorptiveData()->UsesNonIdealityCorrection(), entered);
    }
}

// A new sample's numbering: a method with its own numbering and folder numbers it and, when the
// name is taken for good (an extension), steps its counter in its file; any other file gives
// the defaults.
TEST_F(GasAdsSampleTest, NewSampleNumberingFromAMethodFile) {
    const auto mth = dir / "numbered.MTH";
    const auto folder = dir / "own";
    std::filesystem::create_directories(folder);
    {
        std::unique_ptr<CGasAdsSample> m(static_cast<CGasAdsSample*>(CreateGasAdsMethod(Spec(mth), VHI_EXCLUSIVE)));
        NewSampleIDControl& n = m->GetNumbering();
        n.SetIdTemplate(u"M-~~~");
        n.fileNameTemplate = u"S$";
        n.useOwnNumbering = 1;
        n.useOwnFolder = 1;
        n.folder = CStr::FromUtf8(folder.string());
        n.SelectCounter(m->GetFileSpec(), 41);
        ASSERT_EQ(m->SaveAs(CFileSpec()), 1);
    }
    const auto counterInFile = [&] {
        auto m = Open(mth);
        return m ? m->GetNumbering().GetCounter() : 0u;
    };
    auto s = Make(dir / "new.SMP");
    struct Case {
        const char16_t* pattern;
        std::uint32_t number, stored;
    };
    for (const Case& c : {Case{u"", 41, 41}, Case{u"*.SMP", 41, 42}, Case{u"*.SMP", 42, 43}}) {
        NewSampleIDControl numbering;
        ASSERT_TRUE(s->GetFileNumbering(CFileSpec(c.pattern), Spec(mth), numbering)) << c.number;
        EXPECT_EQ(numbering.GetIdTemplate(), u"M-~~~");
        EXPECT_EQ(numbering.GetCounter(), c.number);
        EXPECT_EQ(counterInFile(), c.stored);
    }
    NewSampleIDControl numbering;
    numbering.SetIdTemplate(u"kept?");
    EXPECT_FALSE(s->GetFileNumbering(CFileSpec(u"*.SMP"), Spec(dir / "other.SMP"), numbering));
    EXPECT_EQ(numbering.GetIdTemplate(), NewSampleIDControl().GetIdTemplate());
    EXPECT_EQ(numbering.GetCounter(), 0u);
}

// Samples of a settings folder: the adsorptive library in "param", the type template made the
// way start-up makes it, and new samples made the way File > New makes them.
class GasAdsSampleLibraryTest : public AdsorptiveFixture {
protected:
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        CGasAdsCollectedData::ResetIniCache();
        RegisterGasAdsSampleFactories({});
        SetSampleHook();
    }
    void SetSampleHook() {
        CFileSubsystem::SHooks hooks;
        hooks.createSampleObject = [](const CFileSpec& spec, std::int32_t mode) { return CreateGasAdsSample(spec, mode); };
        files->SetHooks(hooks);
    }
    // A later start on the same settings folder: a fresh file subsystem, its template made again.
    void Restart() {
        scopedFiles.reset();
        files.reset();
        files = std::make_unique<CFileSubsystem>(u"Dravelin");
        files->BuildDirectoryInfos();
        manager = CFileManager::GetInstance();
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        manager->RegisterApplicationName(320, u"Dravelin");
        scopedFiles = std::make_unique<CScopedFileSubsystem>(files.get());
        SetSampleHook();
    }
    void TearDown() override {
        CGasAdsCollectedData::ResetIniCache();
        AdsorptiveFixture::TearDown();
    }
    void InstallLibrary() { ASSERT_TRUE(WriteLibraryGases(CStr::FromUtf8(Library().string() + "/"))); }
    CGasAdsSample* Template() const { return dynamic_cast<CGasAdsSample*>(files->GetTypeSubset(CGasAdsSample::kSectionId)); }
    // The template reopened, the document made on its new file, the template's settings taken.
    std::unique_ptr<CGasAdsSample> NewSample(const std::filesystem::path& p) {
        CGasAdsSample* templ = Template();
        if (!templ) return nullptr;
        templ->Reload();
        std::unique_ptr<CGasAdsSample> s(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(p), 3)));
        EXPECT_TRUE(s && s->IsOpen() && s->IsComplete());
        if (s) EXPECT_NE(s->ApplyTemplateSettings(templ->GetFileSpec(), false), 0);
        return s;
    }
    static void ExpectNitrogen(CAnalysisCondAdsorptiveData& gas) {
        EXPECT_EQ(gas.GetComment(), u"Nitrogen");
        EXPECT_EQ(gas.GetSecondName(), u"N2");
        EXPECT_DOUBLE_EQ(gas.GetCrossSectionalArea(), 0.162);
        EXPECT_DOUBLE_EQ(gas.GetData().MolecularWeight.Get(), 28.0134);
        EXPECT_TRUE(gas.UsesNonIdealityCorrection());
        double psat = 0.0;
        ASSERT_TRUE(gas.GetPsatVsT().PsatAtTemperature(psat, 77.35));
        EXPECT_NEAR(psat, 760.0, 2.0);
    }
};

// A new sample's analysis gas is the library's nitrogen, through the template start-up makes and
// saves.
TEST_F(GasAdsSampleLibraryTest, NewSampleTakesNitrogenFromTheLibrary) {
    InstallLibrary();
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    ASSERT_NE(Template(), nullptr);
    ExpectNitrogen(*Template()->GetAdsorptiveData());
    auto s = NewSample(Data() / "000-000.SMP");
    ASSERT_TRUE(s);
    ExpectNitrogen(*s->GetAdsorptiveData());
    // The template's file holds nitrogen for the samples of later runs, library or not.
    std::filesystem::remove(Library() / "N2.ADP");
    const std::filesystem::path templateFile = Template()->GetFileSpec().GetSystemPath();
    TestObject root(CGasAdsSample::kSectionId, CFileSpec(), 0);
    CAnalysisCondAdsorptiveData stored(&root);
    ASSERT_EQ(stored.GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
    CSubsetFile file(Spec(templateFile), Key(templateFile), 1);
    ASSERT_TRUE(file.ReadSection(stored));
    ExpectNitrogen(stored);
}

// Without the library a new sample's gas stays unnamed and no library file is made. Installed
// later beside the template an earlier start wrote (as scripts/run installs it into a settings
// folder in use), the library gives the next start's new samples nitrogen.
TEST_F(GasAdsSampleLibraryTest, ALibraryInstalledLaterGivesNitrogen) {
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    {
        auto s = NewSample(Data() / "000-000.SMP");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetAdsorptiveData()->GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
        EXPECT_FALSE(std::filesystem::exists(Library() / "N2.ADP"));
    }
    Restart();
    InstallLibrary();
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    auto s = NewSample(Data() / "000-001.SMP");
    ASSERT_TRUE(s);
    ExpectNitrogen(*s->GetAdsorptiveData());
}

// Only an unnamed gas looks in the library: a sample saved with argon opens with argon.
TEST_F(GasAdsSampleLibraryTest, AChosenGasIsKept) {
    InstallLibrary();
    ASSERT_EQ(files->CreateTypeSubsets(), 1);
    const auto path = Data() / "argon.SMP";
    {
        auto s = NewSample(path);
        ASSERT_TRUE(s);
        const CGasAdsAdsorptiveData argon(Spec(Library() / "Ar.ADP"), VHI_SHARE, 320, u"N2");
        s->GetAdsorptiveData()->CopyValuesFrom(argon);
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    }
    auto s = std::unique_ptr<CGasAdsSample>(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(path), VHI_SHARE)));
    ASSERT_TRUE(s && s->IsOpen());
    EXPECT_EQ(s->GetAdsorptiveData()->GetSecondName(), u"Ar");
    EXPECT_DOUBLE_EQ(s->GetAdsorptiveData()->GetCrossSectionalArea(), 0.142);
}

} // namespace

