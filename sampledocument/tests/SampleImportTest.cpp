// A sample made from older instruments' files the test writes from their layouts: the kind by
// extension or name, the refusals, the mean Po, the copied count, the record kinds' status and
// collected data, the gas table beside the data and the companion file's ports.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/LegacyGasTables.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/tests/LegacyBytes.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Companion.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/OlderReportSettings.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GAD.h"
#include "sample/tests/CompanionFileWriter.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Holds one exclusively opened sample at data/new.SMP below the test's own folder. A test lays out
// a legacy record byte by byte, stores it with Write, passes the resulting spec to Import and then
// reads the status, the conditions, the collected rows and the text from the sample. A second
// Import goes into the same sample unless Fresh is called first, so tests that loop over cases
// call Fresh to keep one case's result out of the next.
class SampleImportTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        // The cache is reached through a static call and so outlives a single sample; it is reset
        // here and again in TearDown to keep tests independent of their order.
        CGasAdsCollectedData::ResetIniCache();
        RegisterGasAdsSampleFactories({});
        std::filesystem::create_directories(Root() / "data");
        Fresh();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the sample
        // without checking it again.
        ASSERT_TRUE(sample && sample->IsComplete());
    }
    // A new sample in place of the one before.
    void Fresh() {
        // Two steps on purpose: with the second reset alone, the new sample would be created while
        // the old one still held the same file exclusively.
        sample.reset();
        sample.reset(static_cast<CGasAdsSample*>(CreateGasAdsSample(Spec(Root() / "data" / "new.SMP"), VHI_EXCLUSIVE)));
    }
    void TearDown() override {
        // The sample is destroyed first, while what the base fixture set up is still in place.
        sample.reset();
        CGasAdsCollectedData::ResetIniCache();
        DataObjectTest::TearDown();
    }
    const std::filesystem::path& Root() const { return dir; }
    CFileSpec Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path p = Root() / "data" / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the returned spec is used. Binary mode keeps the record's offsets exact.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return Spec(p);
    }
    std::uint16_t Import(const CFileSpec& file, std::uint16_t port = 0) {
        // Cleared for each call, so that a text found afterwards comes from this import and an
        // empty one means that it gave none.
        text = CStr();
        return sample->ImportFromFile(text, file, port);
    }
    CGasAdsAnalysisCond& Conditions() { return *sample->GetAnalysisConditions(); }
    std::uint16_t CollectedRows() { return sample->GetGasAdsCollectedData()->GetPortData().GetPoints().GetRowCount(); }

    std::unique_ptr<CGasAdsSample> sample;
    CStr text;
};

// A block of `layout` ('A', 'K' with port, 'B') with a title and two targets, of kind `kind`.
LegacyRecordBytes Block(std::uint8_t kind, char layout = 'A') {
    LegacyRecordBytes rec(3072);
    // The kind is byte 0 in each layout. The text at offset 1 is the one the import puts into
    // userValue[1] of the sample information.
    rec.U8(0, kind).Text(1, "Alumina", 41).F32(193, 0.5f);
    // Layout B has its own offsets after the common head, so it is filled and returned before the
    // offsets of the other two are written.
    if (layout == 'B') {
        rec.Text(612, "Layout B", 25).U16(727, 2).F32(729, 0.1f).F32(733, 0.2f).U16(1739, 2).F32(1741, 3.0f).F32(1745, 4.0f);
        return rec;
    }
    // The 'K' title starts one byte earlier, and its text differs too. Read at the wrong offset,
    // 656, it would come out as "ayout AP", so a title check also proves the layout that was
    // chosen.
    rec.Text(layout == 'A' ? 656 : 655, layout == 'A' ? "Layout A" : "Layout AP", 25);
    // The target count stands at both 743 and 1746 because the import picks the place by kind.
    // With 2 in both, a block gives two targets whatever its kind; tests that care overwrite one
    // of them.
    rec.U16(743, 2).F32(745, 0.1f).F32(749, 0.2f).U16(1746, 2).U16(1748, 2).F32(1750, 3.0f).F32(1754, 4.0f);
    return rec;
}

TEST_F(SampleImportTest, KindByExtensionOrName) {
    // The full length of a gas-data record. The target count is at 274, with the targets as floats
    // from 278 on.
    LegacyRecordBytes gas(19604);
    gas.U16(274, 1).F32(278, 0.3f).F32(8520, 0.25f);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint16_t result;
        std::uint16_t status;
    };
    // QQ0004 has the same bytes as si0001, so only its name can cause the refusal; "S" is too
    // short to hold a two-letter prefix. A refused import leaves the status at 8, the value a new
    // sample has.
    const std::vector<Case> cases{
        {"run.mgd", gas.bytes, 1, 1},
        {"RUN.MGD", gas.bytes, 1, 1},
        {"si0001", Block(3).bytes, 1, 1},   // lower-case letters are upper-cased
        {"SK0002", Block(3, 'K').bytes, 1, 1},
        {"Sm0003", Block(3, 'B').bytes, 1, 1},
        {"QQ0004", Block(3).bytes, 0, 8},
        {"S", Block(3).bytes, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new sample, status 1 from an accepted file would still be there when a refused
        // one is checked.
        Fresh();
        EXPECT_EQ(Import(Write(c.name, c.bytes)), c.result);
        EXPECT_EQ(sample->GetStatus(), c.status);
        // The expected text is built from the same resource and the same path shortened to 54, so
        // the check holds whatever the resource's wording.
        if (c.result == 0) {
            const CFileSpec file(Spec(Root() / "data" / c.name));
            EXPECT_EQ(text, CStr(FormatFromResource(res::IDS_LEG_UNKNOWN_FILE) % file.GetCompactPath(54)));
        }
    }
}

// A gas-data file that cannot be opened is refused with its reason; a short one is zero-filled.
TEST_F(SampleImportTest, GasDataFileOpenAndShort) {
    // Only the spec is made, the file never is, so the import fails on opening and not on the
    // contents.
    const CFileSpec missing = Spec(Root() / "data" / "gone.MGD");
    EXPECT_EQ(Import(missing), 0);
    EXPECT_EQ(text, CStr(FormatFromResource(res::IDS_COMPANION_UNREADABLE) % missing.GetCompactPath(54)));
    EXPECT_EQ(sample->GetStatus(), 8);

    // 300 bytes end shortly after the two targets; the fields further on, such as the mass at
    // 8520, are past the end of the file.
    LegacyRecordBytes shortRecord(300);
    shortRecord.U16(274, 2).F32(278, 0.05f).F32(282, 0.15f);
    EXPECT_EQ(Import(Write("short.MGD", shortRecord.bytes)), 1);
    EXPECT_EQ(sample->GetStatus(), 1);
    EXPECT_EQ(Conditions().m_pressureTable.GetRowCount(), 2);
    // The record stores a float, so the expected value is the float widened to double. The double
    // 0.15 is a different number and would fail this exact comparison.
    EXPECT_EQ(Conditions().m_pressureTable.GetRow(1).GetPointValue(1), static_cast<double>(0.15f));
}

// Count 3 of 757, 758, 762 with the switch set: x = 759, the targets divided by it; count 0
// or the switch clear: the stored Po. A kind other than 1 takes the count from 1746.
TEST_F(SampleImportTest, MeanPoAndCopiedCount) {
    struct Case {
        std::uint8_t poSwitch;
        std::int16_t count;
        double expected;
    };
    // The three values sum to 2277, so their mean is 759 and the target becomes 379.5 / 759 = 0.5;
    // with the stored Po it is 379.5 / 750 = 0.506. A count of -2 must act like 0 and not as a
    // large unsigned number.
    for (const Case& c : {Case{1, 3, 379.5 / 759.0}, Case{1, 0, 379.5 / 750.0}, Case{0, 3, 379.5 / 750.0},
                          Case{1, -2, 379.5 / 750.0}}) {
        Fresh();
        LegacyRecordBytes rec = Block(2);
        // The 9 at 743 is a decoy: for kind 2 the count is the 1 at 1746, which the row count
        // below confirms. 695 holds the switch and 698 the stored Po.
        rec.U16(743, 9).U16(1746, 1).F32(745, 379.5f).U8(695, c.poSwitch).F32(698, 750.0f);
        // The count is signed in the record and is written as its 16-bit pattern, -2 as 65534.
        rec.U16(2950, static_cast<std::uint16_t>(c.count)).F32(2952, 757.0f).F32(2956, 758.0f).F32(2960, 762.0f);
        EXPECT_EQ(Import(Write("SI0005", rec.bytes)), 1);
        ASSERT_EQ(Conditions().m_pressureTable.GetRowCount(), 1);
        EXPECT_DOUBLE_EQ(Conditions().m_pressureTable.GetRow(0).GetPointValue(1), c.expected) << c.count;
        EXPECT_EQ(sample->GetStatus(), 8);  // kind 2 leaves status and collected data alone
    }
    // Kind 1 keeps its own count at 743.
    LegacyRecordBytes rec = Block(1);
    // Here the 5 at 1746 is the decoy. The sample still has the one row of the last case, so
    // finding 2 rows also shows that the import replaces the table instead of adding to it.
    rec.U16(743, 2).U16(1746, 5);
    EXPECT_EQ(Import(Write("SI0006", rec.bytes)), 1);
    EXPECT_EQ(Conditions().m_pressureTable.GetRowCount(), 2);
}

// Runs kinds 3 and 4 through the three layouts and checks what each pair leaves in the sample.
TEST_F(SampleImportTest, RecordKindsSetStatusAndCollectedData) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint16_t status, rows;
        CStr title;
    };
    // Kind 3 gives status 1 and kind 4 gives status 4. The rows follow the kind alone except for
    // kind 4 in an SK file, which brings no collected rows.
    const std::vector<Case> cases{
        {"SI0007", 3, 1, 2, u"Layout A"}, {"SK0008", 3, 1, 2, u"Layout AP"}, {"SM0009", 3, 1, 2, u"Layout B"},
        {"SI0010", 4, 4, 2, u"Layout A"}, {"SK0011", 4, 4, 0, u"Layout AP"}, {"SM0012", 4, 4, 2, u"Layout B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The second letter of the name picks the layout, as it does in the import, so the block
        // and its name always match.
        const char layout = c.name[1] == 'I' ? 'A' : c.name[1] == 'K' ? 'K' : 'B';
        LegacyRecordBytes rec = Block(c.kind, layout);
        // The stored Po lies at a different offset in each layout; for 'K' it is one byte before
        // that of 'A', as the title is.
        rec.F32(c.name[1] == 'I' ? 698 : c.name[1] == 'K' ? 697 : 663, 760.0f);
        EXPECT_EQ(Import(Write(c.name, rec.bytes)), 1);
        EXPECT_EQ(sample->GetStatus(), c.status);
        EXPECT_EQ(CollectedRows(), c.rows);
        EXPECT_EQ(Conditions().m_title, c.title);
        EXPECT_EQ(sample->GetGasAdsSampleInformation()->userValue[1], CStr(u"Alumina"));
    }
}

// A gas-data record keeps amounts per sample, divided by its mass on import. A mass of 0 (or a
// damaged one) leaves no amount per gram: the isotherm of the saved and reopened sample holds 0,
// never NaN; the same record with a mass of 0.25 holds 4, 8 and 12.
TEST_F(SampleImportTest, GasDataMassGivesFiniteIsothermAfterSaveAndReopen) {
    // A quiet NaN stands for the damaged mass. It passes comparisons such as mass == 0 unnoticed,
    // so it needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float mass;
        double amounts[3];
    };
    for (const Case& c : {Case{"zero.MGD", 0.0f, {0, 0, 0}}, Case{"nan.MGD", nan, {0, 0, 0}},
                          Case{"quarter.MGD", 0.25f, {4, 8, 12}}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        LegacyRecordBytes gas(19604);
        // The mass is at 8520 and the number of points at 8600.
        gas.F32(8520, c.mass).U16(8600, 3);
        // Pressures of 100, 200 and 300 go to 8604, 8608 and 8612, and amounts of 1, 2 and 3 to
        // 12604, 12608 and 12612. Divided by a mass of 0.25, the amounts become 4, 8 and 12.
        for (std::size_t j = 0; j < 3; ++j)
            gas.F32(8604 + 4 * j, 100.0f * static_cast<float>(j + 1)).F32(12604 + 4 * j, static_cast<float>(j + 1));
        ASSERT_EQ(Import(Write(c.name, gas.bytes)), 1);
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
        // The spec is copied out before the sample goes, since the reopening needs it afterwards.
        const CFileSpec saved = sample->GetFileSpec();
        // The exclusive holder has to be gone before the file is opened again for sharing.
        sample.reset();
        CCoordSubset* object = CreateObjectFromFile(saved, VHI_SHARE, false);
        std::unique_ptr<CGasAdsSample> reopened(dynamic_cast<CGasAdsSample*>(object));
        // The cast gives null for an object of another type, which the unique_ptr then does not
        // own, so it is deleted here before the assertion leaves the test.
        if (!reopened) delete object;
        ASSERT_TRUE(reopened);
        // The mass itself must be finite after the reload, even where the record held NaN.
        EXPECT_TRUE(std::isfinite(reopened->GetGasAdsSampleInformation()->GetSampleMass().Get()));
        GAD record(reopened.get());
        // Recalculated from the doses (the record gives no Po: status 3, the amounts still come).
        EXPECT_EQ(reopened->FillDataSet(record), 3);
        ASSERT_EQ(record.points.GetRowCount(), 3);
        for (std::uint16_t r = 0; r < 3; ++r) {
            // Column 4 is the amount; the other columns are checked only for being finite, since a
            // NaN could reach them as well.
            for (int column = 0; column < 5; ++column)
                EXPECT_TRUE(std::isfinite(record.points.GetRow(r).GetPointValue(column))) << r << "/" << column;
            EXPECT_NEAR(record.points.GetRow(r).GetPointValue(4), c.amounts[r], 1e-4) << r;
        }
        // The object is released before its file is removed. The next Fresh uses the same path and
        // must not find the saved sample of this case there.
        reopened.reset();
        std::filesystem::remove(Root() / "data" / "new.SMP");
    }
}

// An unreadable block (an empty file) is refused without a text and changes nothing.
TEST_F(SampleImportTest, UnreadBlockChangesNothing) {
    // A marker that a partly applied import would overwrite.
    Conditions().m_title = u"kept";
    EXPECT_EQ(Import(Write("SI0013", {})), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(Conditions().m_title, CStr(u"kept"));
    // The prefix SM is a known one, so this name gets past the choice by name and fails on reading
    // instead.
    EXPECT_EQ(Import(Spec(Root() / "data" / "SM-missing")), 0);
    EXPECT_EQ(sample->GetStatus(), 8);
}

// "..\GASDAT.DAT" is the folder above the data file's, found whatever the case of its name.
TEST_F(SampleImportTest, GasTableBesideTheDataFile) {
    // Keeps the tables loaded by this import from staying in place for later tests.
    ScopedLegacyGasTables tables;
    LegacyRecordBytes table(SGasTableRecord::kSize);
    const std::u16string name = u"Testgas";
    // The name is stored as 16-bit units, two bytes per character, so "Testgas" takes bytes 0 to
    // 13.
    for (std::size_t i = 0; i < name.size(); ++i) table.U16(2 * i, name[i]);
    table.U16(32, u'T').U16(34, u'G');
    // The table is written in lower case and into Root(), while Write puts the data file into
    // Root()/data, one folder below.
    std::ofstream(Root() / "gasdat.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(table.bytes.data()), static_cast<std::streamsize>(table.bytes.size()));
    EXPECT_EQ(Import(Write("SI0014", Block(1).bytes)), 1);
    // The file's single record answers to gas number 1, so the numbers start at 1 and not at 0.
    EXPECT_EQ(GetLegacyGasName(1), CStr(u"Testgas"));
}

// Adds fake gas models for companion files to the sample fixture. They are installed once the base
// is set up and removed before it is torn down, so they stay within the sample environment's
// lifetime.
class SampleCompanionImportTest : public SampleImportTest {
protected:
    void SetUp() override {
        SampleImportTest::SetUp();
        models = std::make_unique<ScopedCompanionGasModels>(CompanionFakeModels());
    }
    void TearDown() override {
        models.reset();
        SampleImportTest::TearDown();
    }
    std::unique_ptr<ScopedCompanionGasModels> models;
};

TEST_F(SampleCompanionImportTest, PortsAndRefusal) {
    std::vector<CompanionPort> ports(4);
    for (std::size_t p = 0; p < ports.size(); ++p) {
        ports[p].doses = {kDataDose1, kDataDose2};
        // Each port gets its own volume, 20 to 23, so the ports' data are not identical.
        ports[p].volumeC = 20.0f + static_cast<float>(p);
        ports[p].volumeD = 25.0f;
    }
    const std::string file = CompanionFileWriter::Make(6, 4, ports);
    const CFileSpec spec = Write("RUN.HISH", std::vector<std::uint8_t>(file.begin(), file.end()));
    // A companion file answers 4 where the other kinds answer 1, and the sample's status becomes 4
    // too.
    EXPECT_EQ(Import(spec, 2), 4);
    EXPECT_EQ(sample->GetStatus(), 4);
    EXPECT_GT(CollectedRows(), 0);
    EXPECT_EQ(Conditions().m_absolutePressures, 1);
    EXPECT_EQ(sample->GetGasAdsSampleInformation()->notes, CStr(u"The remark"));

    // Not read completely: 0 with the reader's text.
    Fresh();
    // A file from the same writer with other leading arguments and no ports. Its lower-case
    // extension still leads to the companion reader.
    const std::string old = CompanionFileWriter::Make(4, 1, {});
    EXPECT_EQ(Import(Write("OLD.hish", std::vector<std::uint8_t>(old.begin(), old.end()))), 0);
    // Only the presence of a text is checked, because its wording belongs to the reader.
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(sample->GetStatus(), 8);
}

// Older report settings through each kind's converter: a kind whose converter refuses the record
// or fails on it keeps what it had and is named; the others convert, and a kind without a
// converter is left alone.
enum class EOldConversion { kConverts, kRefuses, kThrows, kNone };

// A report kind whose whole state is one number: 1 when fresh or reset, 7 once a converter has
// touched it. The outcome given to the constructor decides how its converter answers, so value
// shows afterwards whether a conversion was kept or undone.
class OlderSettingsKind : public CReportType {
public:
    OlderSettingsKind(CCoordSubset* owner, ReportID id, EOldConversion how) : CReportType(owner, 0), m_id(id), m_how(how) {}
    std::uint16_t GetSubsetId() const override { return static_cast<std::uint16_t>(900 + m_id); }
    void Reset() override { value = 1; }
    bool ReadBody(std::istream& in) override { return static_cast<bool>(in >> value); }
    // The blank ends the number; without it, 1 followed by 7 would be read back as 17.
    bool WriteBody(std::ostream& out) const override { return static_cast<bool>(out << value << ' '); }
    CStr GetClassName() const override { return u"OlderSettingsKind"; }
    // The import's message is searched for this name. "Kind 140" to "Kind 143" have the same
    // length, so none of them can match inside another.
    CStr GetReportName() const override { return CStr::FromUtf8("Kind " + std::to_string(m_id)); }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return GetReportName(); }
    // The outcome is carried over but the value is not, so a clone starts at 1.
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new OlderSettingsKind(owner, m_id, m_how); }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList&, std::int32_t) override { return true; }
    std::unique_ptr<COldReportConverter> CreateOldConverter() override {
        if (m_how == EOldConversion::kNone) return nullptr;
        // The converter keeps a reference to this kind and must not outlive it.
        return std::make_unique<Converter>(*this);
    }

    int value = 1;

private:
    // Every form changes the kind first, as the real converters' constructors do, then answers.
    struct Converter : COldReportConverter {
        explicit Converter(OlderSettingsKind& kind) : m_kind(kind) {}
        bool Convert(std::size_t length) {
            // Changed before the answer is known, so a refusal or an exception leaves a 7 behind
            // that the import has to take back.
            m_kind.value = 7;
            if (m_kind.m_how == EOldConversion::kThrows) throw std::runtime_error("damaged record");
            // The test's record has 64 bytes, far below the 9000 asked for here, so the conversion
            // is refused as too short.
            if (m_kind.m_how == EOldConversion::kRefuses) return SkipShortRecord(length, 9000);
            return true;
        }
        // The three record forms share one path, so a different result between them can only come
        // from the import.
        bool ConvertSampleRecord(const std::uint8_t*, std::size_t length) override { return Convert(length); }
        bool ConvertGasdatmRecord(const std::uint8_t*, std::size_t length) override { return Convert(length); }
        bool ConvertGasdatRecord(const std::uint8_t*, std::size_t length) override { return Convert(length); }
        OlderSettingsKind& m_kind;
    };
    ReportID m_id;
    EOldConversion m_how;
};

TEST(OlderReportSettingsTest, RefusedOrFailedConversionsKeepTheKindAndAreNamed) {
    struct Case {
        EOldConversion how;
        int value;   // after the conversion
        bool named;  // in the import's message
    };
    // The case index is also the offset of the kind's id from 140.
    const Case cases[] = {{EOldConversion::kConverts, 7, false},
                          {EOldConversion::kRefuses, 1, true},
                          {EOldConversion::kThrows, 1, true},
                          {EOldConversion::kNone, 1, false}};
    CReportListBase registry;
    // The list is made the owner before the kinds are added with new, so it deletes them at the
    // end.
    registry.SetOwning(true);
    for (std::size_t k = 0; k < std::size(cases); ++k)
        registry.Append(new OlderSettingsKind(nullptr, static_cast<ReportID>(140 + k), cases[k].how));
    for (const EOldRecordForm form : {EOldRecordForm::kSample, EOldRecordForm::kGasdatm, EOldRecordForm::kGasdat}) {
        // New options for each form, so the 7 left by one form cannot pass for the result of the
        // next.
        CGasAdsReportOpt options(registry, nullptr);
        const std::vector<std::uint8_t> record(64, 0);
        CStr message(u"earlier note");
        ImportOlderReportSettings(options, message, form, record);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            // The cast gives null both for a missing kind and for one of another type, so the
            // assertion below covers both.
            const auto* kind = dynamic_cast<const OlderSettingsKind*>(options.GetReportList().FindById(static_cast<ReportID>(140 + k)));
            ASSERT_NE(kind, nullptr);
            EXPECT_EQ(kind->value, cases[k].value) << k;
            EXPECT_EQ(message.Str().find(kind->GetReportName().Str()) != std::u16string::npos, cases[k].named) << k << " " << message.ToUtf8();
        }
        // Position 0 means that the names are added after the earlier text.
        EXPECT_EQ(message.Str().find(u"earlier note"), 0u) << "the import's notes so far are kept";
    }
}

} // namespace
