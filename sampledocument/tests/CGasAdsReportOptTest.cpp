// The gas-adsorption report options: report selections imported from older instruments' bytes,
// the companion import, the settings rows and the "*.RPO" document made by its factory.

#include "sampledocument/CGasAdsReportOpt.h"

#include "ReportOptKinds.h"

#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "sample/tests/CompanionFileWriter.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a zero-filled record and sets the listed bytes. Offsets at or past size are dropped, so
// one table row can name a byte and also cut the record before it: with size kGdPoreSize + 1 the
// pore size byte stays and the branches byte is gone.
Bytes RoptBytes(std::size_t size, const std::map<std::size_t, std::uint8_t>& set) {
    Bytes b(size, 0);
    for (auto [at, value] : set)
        if (at < size) b[at] = value;
    return b;
}

// Writes the float least significant byte first whatever the host's order: 6.0f is 0x40C00000 and
// becomes 00 00 C0 40. The caller must leave four bytes from at on, since the indexing is not
// checked.
void RoptPutFloat(Bytes& b, std::size_t at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Each test gets its own kind list, root object and options, tied together in SetUp. The kinds
// write what is done to them into the shared log, so a test can check calls as well as the
// resulting selection.
class GasAdsReportOptTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        // The options are built from the kind list and the root's raw pointer, so both have to
        // exist first.
        kinds = std::make_unique<RoptKindList>(RoptAllKinds(), log);
        root = std::make_unique<TestObject>(300, CFileSpec(), 0);
        options = std::make_unique<CGasAdsReportOpt>(kinds->List(), root.get());
    }
    void TearDown() override {
        // Reverse order of SetUp: the options go before the root and the list they were built
        // from.
        options.reset();
        root.reset();
        kinds.reset();
        DataObjectTest::TearDown();
    }
    // Only the first GetSelectedCount() entries of the id array are the selection. Their order is
    // kept, so comparisons with an expected list check order too.
    static std::vector<unsigned> Selected(const CReportOptionsBase& o) {
        return {o.GetSelectedIds().begin(), o.GetSelectedIds().begin() + o.GetSelectedCount()};
    }
    // The id must belong to a RoptKind in the fixture's list, because the result of the cast is
    // dereferenced unchecked.
    RoptKind& Kind(ReportID id) { return *dynamic_cast<RoptKind*>(options->GetReportList().FindById(id)); }
    // Gives the root exactly the listed features. Each call registers a new set under a new name
    // (set1, set2 and so on), so nothing enabled by an earlier call carries over, and an empty
    // list means no feature at all.
    void Features(std::initializer_list<std::int32_t> enabled) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : enabled) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("set" + std::to_string(++sets));
        RegisterSubsetOptions(name, set);
        root->SetFeatureSetByName(name);
    }

    // Held jointly with the kinds. Tests compare the whole list, so an extra, missing or misplaced
    // call fails.
    RoptLog log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<RoptKindList> kinds;
    std::unique_ptr<TestObject> root;
    std::unique_ptr<CGasAdsReportOpt> options;
    int sets = 0;
};

// In this record 102 always comes first and 100 last, even when the record is empty. Any nonzero
// byte counts as set, as the 7 and 9 show. Pore reports need both the pore size byte and a branch
// bit: bit 0 gives 106, bit 1 gives 107, so 0xFF gives both.
TEST_F(GasAdsReportOptTest, GasDataRecordBytesSelectReports) {
    using O = CGasAdsReportOpt;
    struct Case {
        const char* name;
        std::size_t size;
        std::map<std::size_t, std::uint8_t> set;
        std::vector<unsigned> ids;
    };
    const Case cases[] = {
        {"nothing set", 19604, {}, {102, 100}},
        {"fits", 19604, {{O::kGdBET, 1}, {O::kGdLangmuir, 7}, {O::kGdTPlot, 1}}, {102, 103, 104, 105, 100}},
        {"pore branches without pore sizes", 19604, {{O::kGdPoreBranches, 3}}, {102, 100}},
        {"adsorption branch", 19604, {{O::kGdPoreSize, 1}, {O::kGdPoreBranches, 1}}, {102, 106, 100}},
        {"desorption branch", 19604, {{O::kGdPoreSize, 1}, {O::kGdPoreBranches, 2}}, {102, 107, 100}},
        {"both branches", 19604, {{O::kGdPoreSize, 9}, {O::kGdPoreBranches, 0xFF}}, {102, 106, 107, 100}},
        // A record cut before its bytes: absent bytes select nothing.
        {"cut before the branches", O::kGdPoreSize + 1, {{O::kGdPoreSize, 1}, {O::kGdPoreBranches, 3}}, {102, 100}},
        {"empty", 0, {}, {102, 100}},
    };
    for (const Case& c : cases) {
        options->AddReportId(109);  // every import starts from an empty selection
        const Bytes record = RoptBytes(c.size, c.set);
        CStr message;
        options->ImportFromGasDataRecord(message, record);
        EXPECT_EQ(Selected(*options), c.ids) << c.name;
    }
}

// Of the fixture's kinds only 103 supplies an importer. Every import call makes a new one, runs it
// once with the import's own data and deletes it before returning.
TEST_F(GasAdsReportOptTest, TheKindsImporterRunsOnceAndIsDeleted) {
    const Bytes record(19604, 0);
    CStr message;
    options->ImportFromGasDataRecord(message, record);
    EXPECT_EQ(*log, (std::vector<std::string>{"importer 103", "record 103 19604", "deleted 103"}));
    // The text the importer leaves reaches the caller through the message argument.
    EXPECT_EQ(message, u"[gd]");
    // Cleared so that the next comparison covers the two layout imports alone. The 100 in their
    // entries is the block's size, and the gas name is handed through unchanged.
    log->clear();
    const Bytes block(100, 0);
    options->ImportFromLayoutA(message, {}, block, u"Ar");
    options->ImportFromLayoutB(message, {}, block, u"Kr");
    EXPECT_EQ(*log, (std::vector<std::string>{"importer 103", "A 103 100 Ar", "deleted 103", "importer 103",
                                              "B 103 100 Kr", "deleted 103"}));
}

// Unlike the gas data record, a block selects nothing by default: 102 and 100 need their own
// bytes. The two layouts use different offsets. Byte 27 in A and byte 38 in B must be set before a
// fit byte counts, so B with 68 alone gives nothing, while 38 and 68 give 103.
TEST_F(GasAdsReportOptTest, LayoutBlocksSelectReportsInRowOrder) {
    struct Case {
        const char* name;
        bool layoutB;
        std::map<std::size_t, std::uint8_t> set;
        std::vector<unsigned> ids;
    };
    const Case cases[] = {
        {"A isotherm 25", false, {{25, 1}}, {102}},
        {"A isotherm 26", false, {{26, 1}}, {102}},
        // Without byte 27 neither fit is taken.
        {"A fits off", false, {{52, 1}, {53, 1}, {70, 1}, {71, 1}}, {}},
        {"A BET", false, {{27, 1}, {53, 1}}, {103}},
        {"A Langmuir", false, {{27, 1}, {71, 1}}, {104}},
        {"A all", false, {{33, 1}, {30, 1}, {29, 1}, {28, 1}, {27, 1}, {70, 1}, {52, 1}, {25, 1}},
         {102, 103, 104, 105, 106, 107, 100}},
        {"A ignores B's bytes", false, {{36, 1}, {40, 1}, {41, 1}, {42, 1}, {43, 1}}, {}},
        {"B isotherm", true, {{37, 1}}, {102}},
        {"B fits off", true, {{66, 1}, {68, 1}, {88, 1}, {90, 1}}, {}},
        {"B BET", true, {{38, 1}, {68, 1}}, {103}},
        {"B Langmuir", true, {{38, 1}, {88, 1}}, {104}},
        {"B all", true, {{43, 1}, {42, 1}, {41, 1}, {40, 1}, {39, 1}, {38, 1}, {90, 1}, {66, 1}, {36, 1}},
         {102, 103, 104, 105, 108, 109, 110, 100}},
        {"B has no pore branches", true, {{29, 1}, {30, 1}}, {}},
    };
    for (const Case& c : cases) {
        // 124 is in no expected list, so a selection surviving from before the import would show.
        // 109 could not serve here, since the full B row expects it.
        options->AddReportId(124);
        // 120 bytes reach past the highest offset in the table, 90, so no listed byte is dropped.
        const Bytes block = RoptBytes(120, c.set);
        CStr message;
        if (c.layoutB) options->ImportFromLayoutB(message, {}, block, u"N2");
        else options->ImportFromLayoutA(message, {}, block, u"N2");
        EXPECT_EQ(Selected(*options), c.ids) << c.name;
    }
}

// The record asks for 105 through its t-plot byte and for 100 by default, but an id the list
// cannot find is skipped without disturbing the others.
TEST_F(GasAdsReportOptTest, UnknownReportIdsAreNotSelected) {
    // A list without the t-plot and the summary.
    RoptLog other = std::make_shared<std::vector<std::string>>();
    CReportListBase registry;
    // The list takes over the kinds created with new below.
    registry.SetOwning(true);
    for (ReportID id : {102, 103}) registry.Append(new RoptKind(nullptr, {id}, other));
    // Declared after the list it is built from, so it is destroyed first.
    CGasAdsReportOpt few(registry, root.get());
    const Bytes record = RoptBytes(19604, {{CGasAdsReportOpt::kGdBET, 1}, {CGasAdsReportOpt::kGdTPlot, 1}});
    CStr message;
    few.ImportFromGasDataRecord(message, record);
    EXPECT_EQ(Selected(few), (std::vector<unsigned>{102, 103}));
    // No kind of this list keeps older settings.
    EXPECT_TRUE(other->empty());
}

TEST_F(GasAdsReportOptTest, LayoutBTakesTheSwitchAndOnlyADiameterInRange) {
    struct Case {
        const char* name;
        std::size_t size;
        std::uint8_t transpiration;
        float diameter;
        double expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"6.0 taken", 120, 1, 6.0f, 6.0},
        {"1.0 taken", 120, 0, 1.0f, 1.0},
        {"12.0 taken", 120, 1, 12.0f, 12.0},
        {"0.5 kept out", 120, 1, 0.5f, 7.5},
        {"12.5 kept out", 120, 1, 12.5f, 7.5},
        {"NaN kept out", 120, 1, nan, 7.5},
        {"infinity kept out", 120, 1, inf, 7.5},
        // The block ends inside the float: it reads as 0.
        {"cut float", 28, 1, 6.0f, 7.5},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a refused diameter shows as 7.5 and not as the value of the case
        // before. No case supplies 7.5 itself.
        options->SetTubeDiameter(7.5);
        Bytes block = RoptBytes(120, {{25, c.transpiration}});
        RoptPutFloat(block, 26, c.diameter);
        // Cut only after the float is written, because RoptPutFloat needs all four bytes. Size 28
        // keeps bytes 26 and 27, half of the float.
        block.resize(c.size);
        CStr message;
        options->ImportFromLayoutB(message, {}, block, u"N2");
        EXPECT_EQ(options->GetTubeDiameter(), c.expected) << c.name;
        EXPECT_EQ(options->GetThermalTranspiration(), c.transpiration) << c.name;
    }
    // Layout A has no switch: it is turned off.
    CStr message;
    // The last case left the switch on, and byte 25 of this block is 1 as well, yet layout A must
    // still end with it off.
    options->ImportFromLayoutA(message, {}, Bytes(120, 1), u"N2");
    EXPECT_EQ(options->GetThermalTranspiration(), 0);
}

TEST_F(GasAdsReportOptTest, TitlesAreTextUpToTheirZeroByteOrFieldEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string comment;
    };
    // The explicit length 15 keeps the zero byte and the junk behind it in the string. The
    // Windows-1252 literal is split because the C would otherwise be read as another hex digit of
    // the escape.
    const Case cases[] = {
        {"percent signs stay", std::string("50%s %d %%\0junk", 15), u"50%s %d %%"},
        {"no zero byte", "Alumina", u"Alumina"},
        {"Windows-1252", "\xB0" "C \x80 5", u"\u00B0C \u20AC 5"},
        {"empty", std::string(), u""},
    };
    // The same options object serves all cases, so the empty title at the end also shows that it
    // replaces the comment before it.
    for (const Case& c : cases) {
        const Bytes title(c.bytes.begin(), c.bytes.end());
        CStr message;
        options->ImportFromLayoutA(message, title, Bytes(40, 0), u"N2");
        EXPECT_EQ(options->GetComment(), CStr(c.comment)) << c.name;
        options->ImportFromLayoutB(message, title, Bytes(40, 0), u"N2");
        EXPECT_EQ(options->GetComment(), CStr(c.comment)) << c.name;
    }
}

class GasAdsReportOptCompanionTest : public GasAdsReportOptTest {
protected:
    CFileSpec WriteCompanion(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // before the path is handed out. Binary mode keeps newline bytes from being translated.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return Spec(dir / name);
    }
};

// The file does not exist, so the import has no Po. The 103 ticked beforehand is dropped and not
// chosen again, and kind 124 gets the range 0 to 380000 in mode 0, between the imports of 102 and
// 104.
TEST_F(GasAdsReportOptCompanionTest, WithoutPoTheUserDefinedRangeTurnsAbsolute) {
    CStr message;
    options->AddReportId(103);
    options->ImportFromCompanionFile(message, CompanionImport(Spec(dir / "missing.DAT"), 0));
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{102, 104}));
    EXPECT_EQ(*log, (std::vector<std::string>{"companion 102 no Po", "range 124", "companion 104 no Po"}));
    const CPressureRange& range = Kind(124).range;
    EXPECT_EQ(range.lowerLimit, 0.0);
    EXPECT_EQ(range.upperLimit, 380000.0);
    EXPECT_EQ(range.mode, 0);
}

TEST_F(GasAdsReportOptCompanionTest, WithPoTheBETIsSelectedAndTheRangeStays) {
    SCompanionGasModels models;
    models.available = [] { return true; };
    models.make = [](const CStr& gas, CStr& fluid) -> std::unique_ptr<CGasCompressibilityBase> {
        fluid = gas == CStr(u"He") ? CStr(u"HELIUM") : gas;
        return std::make_unique<CompanionFakeGas>(gas == CStr(u"He") ? 0.0 : 0.05);
    };
    // Installed before the companion file is read, and in force until the test ends.
    ScopedCompanionGasModels scoped(models);
    CompanionPort port;
    port.doses = {kDataDose1, kDataDose2};
    const CFileSpec file = WriteCompanion("SAMPLE.DAT", CompanionFileWriter::Make(6, 1, {port}));
    const CompanionImport companion(file, 0);
    // Everything below depends on Po having been found, so the test stops here without it.
    ASSERT_TRUE(companion.HasSaturationPressure());
    CStr message;
    options->ImportFromCompanionFile(message, companion);
    EXPECT_EQ(Selected(*options), (std::vector<unsigned>{102, 103, 104}));
    // There is no range entry for 124 this time, which is why its mode is still 1 below. 103 is
    // selected without a log entry of its own.
    EXPECT_EQ(*log, (std::vector<std::string>{"companion 102 Po", "companion 104 Po"}));
    EXPECT_EQ(Kind(124).range.mode, 1);
}

TEST_F(GasAdsReportOptTest, SettingsRowsFollowFeature8212AndTheSwitch) {
    // Builds a new table on each call and returns its rows as label=value. A missing item or one
    // without columns counts as no rows.
    const auto labels = [&] {
        CLabelValueTable table(nullptr, CTableCellText(), 0, 700);
        options->AddSettingsRows(table);
        std::vector<CStr> out;
        std::unique_ptr<CReportTableData> item = table.TakeItem();
        if (item && item->GetColumnCount() > 0)
            for (std::size_t r = 0; r < item->GetColumns()[0]->data->GetRowCount(); ++r)
                out.push_back(item->GetColumns()[0]->GetCellText(r) + u"=" +
                              item->GetColumns()[1]->data->GetCells()[r].GetText());
        return out;
    };
    options->SetThermalTranspiration(1);
    options->SetTubeDiameter(6.0);
    // The switch is on and a diameter is set, but without feature 8212 neither may produce a row.
    Features({});
    EXPECT_TRUE(labels().empty());
    Features({8212});
    const std::vector<CStr> on = labels();
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0], CStr(6842u) + u"=" + CStr(10348u));
    // Only the label is matched exactly; of the value just the unit is checked, so the number's
    // format is left open.
    EXPECT_EQ(on[1].Left(CStr(6840u).GetLength()), CStr(6840u));
    EXPECT_NE(on[1].Str().find(u" mm"), std::u16string::npos) << on[1].ToUtf8();
    // The feature stays enabled. The switch row remains with its other value text, and the
    // diameter row goes, as it is shown only while the switch is on.
    options->SetThermalTranspiration(0);
    const std::vector<CStr> off = labels();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0], CStr(6842u) + u"=" + CStr(10349u));
}

TEST_F(GasAdsReportOptTest, TheFactoryMakesRPODocumentsThatSaveAndReopen) {
    // Factories registered here last only as long as this scope.
    ScopedDataObjectRegistry types;
    RegisterGasAdsSampleFactories({});
    const auto p = dir / "weekly.RPO";
    {
        // Opened exclusively, so the enclosing block has to destroy this object before the file is
        // opened again below.
        std::unique_ptr<CCoordSubset> made(CreateDataObject(304, Spec(p), VHI_EXCLUSIVE, false));
        auto* rpo = dynamic_cast<CGasAdsReportOpt*>(made.get());
        ASSERT_NE(rpo, nullptr);
        ASSERT_EQ(rpo->GetReportList().GetCount(), 11);
        rpo->SetComment(u"Weekly BET");
        // Ticked as 103 then 102, so the check after reopening proves that the order is stored and
        // not sorted by id.
        rpo->AddReportId(103);
        rpo->AddReportId(102);
        rpo->SetThermalTranspiration(1);
        rpo->SetTubeDiameter(6.0);
        // Set on the kind itself, so the round trip covers the kinds' own settings besides those
        // of the options.
        dynamic_cast<RoptKind*>(rpo->GetReportList().FindById(103))->setting = 42;
        ASSERT_EQ(rpo->SaveAs(CFileSpec()), 1);
    }
    // No type number is passed: the class has to be found from the file.
    std::unique_ptr<CCoordSubset> reopened(CreateObjectFromFile(Spec(p), VHI_SHARE, false));
    auto* rpo = dynamic_cast<CGasAdsReportOpt*>(reopened.get());
    ASSERT_NE(rpo, nullptr);
    EXPECT_EQ(rpo->GetComment(), u"Weekly BET");
    EXPECT_EQ(Selected(*rpo), (std::vector<unsigned>{103, 102}));
    EXPECT_EQ(rpo->GetThermalTranspiration(), 1);
    EXPECT_EQ(rpo->GetTubeDiameter(), 6.0);
    EXPECT_EQ(dynamic_cast<RoptKind*>(rpo->GetReportList().FindById(103))->setting, 42);
    EXPECT_EQ(rpo->GetSubsetFile()->GetAttribute(2), u"ROpts");
    // The sample's own section is of the same class.
    std::unique_ptr<CCoordSubset> sample(CreateGasAdsSample(Spec(dir / "s.SMP"), VHI_EXCLUSIVE));
    EXPECT_NE(dynamic_cast<CGasAdsReportOpt*>(static_cast<CGasAdsSample*>(sample.get())->GetReportOptions()), nullptr);
}

// The factory must return null both once the kind list is gone and under a fresh subsystem that
// was given no list. TearDown resets the same pointers again, which does nothing on empty ones.
TEST_F(GasAdsReportOptTest, NoReportListMeansNoDocument) {
    kinds.reset();
    options.reset();
    EXPECT_EQ(CreateGasAdsReportOpt(Spec(dir / "none.RPO"), VHI_EXCLUSIVE), nullptr);
    CFileSubsystem empty(u"Dravelin");
    CScopedFileSubsystem scope(&empty);
    EXPECT_EQ(CreateGasAdsReportOpt(Spec(dir / "none.RPO"), VHI_EXCLUSIVE), nullptr);
}

} // namespace
