/*
 * Writes small binary data and helium files into a scratch folder, reads them back through
 * ReadHiHeFile or a whole CompanionImport, and checks values, status codes and message texts.
 * CompanionFileWriter produces the bytes from a version, a port count and ports with their doses.
 * The gas models are replaced by fakes that the fixture's flags control, so files and flags have
 * to be in place before an import is constructed. Two last tests cover the conversion of date and
 * time texts and the reading of a raw header block.
 */
#include "sample/CompanionImport.h"

#include "sample/tests/CompanionTestFiles.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "datafiles/tests/SectionFixture.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class CompanionImportTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The lambdas inside point back to this fixture, so the replacement must not outlive it.
        // TearDown undoes the steps in reverse, dropping the models before the folder.
        models = std::make_unique<ScopedCompanionGasModels>(Models());
    }
    void TearDown() override {
        models.reset();
        ScratchFolder::TearDown();
    }
    SCompanionGasModels Models() {
        SCompanionGasModels m;
        m.available = [this] { return available; };
        // The gas name selects the outcome. Xe has no model, which the import reports as status 3.
        // A name starting with Z gets a model but an empty fluid name, reported as status 4. Other
        // names serve as their own fluid name. The length is tested before GetAt because the name
        // may be empty.
        m.make = [this](const CStr& gas, CStr& fluid) -> std::unique_ptr<CGasCompressibilityBase> {
            if (gas == CStr(u"He")) {
                fluid = u"HELIUM";
                return makeHelium ? std::make_unique<CompanionFakeGas>(0.0) : nullptr;
            }
            if (gas == CStr(u"Xe")) return nullptr;
            fluid = gas.GetLength() > 0 && gas.GetAt(0) == u'Z' ? CStr() : gas;
            return std::make_unique<CompanionFakeGas>(0.05, critical);
        };
        return m;
    }
    CFileSpec Write(const std::string& name, const std::string& content) {
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before a test reads it. Binary mode keeps bytes that look like line
        // ends unchanged.
        std::ofstream(dir / name, std::ios::binary) << content;
        return CFileSpec(CStr::FromUtf8((dir / name).string()));
    }
    CFileSpec DataFile(const std::string& content) { return Write("SAMPLE.DAT", content); }
    // The import is given the data file alone and looks for the helium file beside it, so this
    // base name has to match the one in DataFile.
    void Helium(const std::string& content) { Write("SAMPLE.hihe", content); }
    static CompanionPort Port(std::vector<CompanionDose> doses, float c, float d, const std::string& gas = "N2") {
        CompanionPort p;
        p.doses = std::move(doses);
        p.volumeC = c;
        p.volumeD = d;
        p.gas = gas;
        return p;
    }

    // The model lambdas read this flag and the two below through the fixture when they are called,
    // so a change made in a test applies to the next import.
    bool available = true;
    bool makeHelium = true;
    double critical = 400.0;
    std::unique_ptr<ScopedCompanionGasModels> models;
};

TEST_F(CompanionImportTest, ReadingTheLayout) {
    CompanionFileData data;
    EXPECT_EQ(ReadHiHeFile(CFileSpec(CStr::FromUtf8((dir / "none.dat").string())), 0, data), 1);

    // Version 4: status 5, nothing after the header.
    CompanionFileData old;
    EXPECT_EQ(ReadHiHeFile(Write("v4.DAT", CompanionFileWriter::Make(4, 1, {})), 0, old), 5);
    EXPECT_EQ(old.header.textB, CStr(u"Header B"));
    EXPECT_EQ(old.sample.mass, 0.0);

    // Port count 0 counts as one port; the port index equal to the count is refused.
    CompanionPort a = Port({kDataDose1}, 1.0f, 2.0f, "Ar");
    CompanionFileData one;
    EXPECT_EQ(ReadHiHeFile(Write("p0.DAT", CompanionFileWriter::Make(6, 0, {a})), 0, one), 6);
    EXPECT_EQ(one.portCount, 1);
    CompanionFileData past;
    EXPECT_EQ(ReadHiHeFile(Write("p1.DAT", CompanionFileWriter::Make(6, 1, {a})), 1, past), 2);

    // The second of two ports: its block, and only its first records of each four.
    CompanionPort b = Port({kDataDose1, kDataDose2, kDataDose1}, 3.0f, 4.0f, "Kr");
    b.t2 = -10;
    CompanionFileData second;
    // Port a holds one dose and port b three, so reaching b means stepping over a block of another
    // length. Kr and volume 3.0 show that the right block was read.
    const std::string two = CompanionFileWriter::Make(7, 2, {a, b});
    ASSERT_EQ(ReadHiHeFile(Write("two.DAT", two), 1, second), 6);
    EXPECT_EQ(second.gasName, CStr(u"Kr"));
    EXPECT_EQ(second.volumeC, 3.0);
    EXPECT_EQ(second.temperature2, -10 + kCompanionCelsiusOffset);
    EXPECT_EQ(second.sample.texts[1], CStr(u"The remark"));
    EXPECT_EQ(second.sample.mass, 0.25);
    EXPECT_EQ(second.c8, 3.5);
    ASSERT_EQ(second.doses.size(), 3u);
    EXPECT_EQ(second.doses[1]->x[6], 1.6);
    // x3 of 20 turns the temperatures to kelvin.
    EXPECT_EQ(second.doses[0]->x[3], 20.0 + kCompanionCelsiusOffset);
    EXPECT_EQ(second.doses[0]->x[11], 24.0 + kCompanionCelsiusOffset);
    // x[3] decides for the whole record, so e[3] gets the offset although it is 0.0 in the file,
    // while x[4] keeps its 0.03.
    EXPECT_EQ(second.doses[0]->e[3], 0.0 + kCompanionCelsiusOffset);
    EXPECT_EQ(second.doses[0]->x[4], 0.03);

    // Cut inside a dose: status 2. A negative dose count reads none.
    CompanionFileData cut;
    EXPECT_EQ(ReadHiHeFile(Write("cut.DAT", two.substr(0, two.size() - 10)), 1, cut), 2);
    CompanionPort negative = Port({}, 1.0f, 1.0f);
    // Sets the stored count apart from the list of doses, so the count in the file and the records
    // behind it can disagree.
    negative.doseCount = -5;
    CompanionFileData none;
    EXPECT_EQ(ReadHiHeFile(Write("neg.DAT", CompanionFileWriter::Make(7, 1, {negative})), 0, none), 6);
    EXPECT_TRUE(none.doses.empty());
    // A count far beyond the file reserves nothing and fails at the end of the bytes.
    CompanionPort huge = Port({kDataDose1}, 1.0f, 1.0f);
    huge.doseCount = 0x7FFFFFFF;
    CompanionFileData big;
    EXPECT_EQ(ReadHiHeFile(Write("huge.DAT", CompanionFileWriter::Make(7, 1, {huge})), 0, big), 2);

    // A record already in kelvin stays.
    CompanionDose warm = kDataDose1;
    warm.x[3] = 300.0;
    CompanionFileData kelvin;
    // Version 5 is the lowest one that reaches status 6 in these tests; versions 3 and 4 end with
    // status 5.
    ASSERT_EQ(ReadHiHeFile(Write("k.DAT", CompanionFileWriter::Make(5, 1, {Port({warm}, 1.0f, 1.0f)})), 0, kelvin), 6);
    EXPECT_EQ(kelvin.doses[0]->x[3], 300.0);
    EXPECT_EQ(kelvin.doses[0]->x[5], 21.0);
    EXPECT_EQ(kelvin.doses[0]->c8, 7.0);
}

TEST_F(CompanionImportTest, FreeSpacesAndAmountsAgainstReference) {
    // Reference: tools/companion_reference.py (float64, numpy).
    Helium(CompanionFileWriter::Make(7, 1, {Port({kHeliumDose1, kHeliumDose2}, 10.0f, 12.0f)}));
    const CFileSpec file = DataFile(CompanionFileWriter::Make(6, 1, {Port({kDataDose1, kDataDose2}, 20.0f, 25.0f)}));
    CompanionImport import(file, 0);
    ASSERT_TRUE(import.IsComplete());
    EXPECT_EQ(import.GetHeliumStatus(), 6);
    // Calculated results are compared within 1e-9 of the reference, while values taken straight
    // from the file are compared exactly.
    EXPECT_NEAR(import.GetHeliumFreeSpace1(), 16.172204120004466, 1e-9);
    EXPECT_NEAR(import.GetHeliumFreeSpace2(), 4.296202016954572, 1e-9);
    EXPECT_EQ(import.GetHeliumTemperature(), 25 + kCompanionCelsiusOffset);
    ASSERT_EQ(import.GetPressures().GetCount(), 2u);
    EXPECT_NEAR(import.GetPressures()[0], 427.53634058895005, 1e-9);
    EXPECT_NEAR(import.GetPressures()[1], 735.0624803108265, 1e-9);
    EXPECT_NEAR(import.GetAmounts()[0], 18.64150585190077, 1e-9);
    EXPECT_NEAR(import.GetAmounts()[1], 32.771330214531254, 1e-9);
    EXPECT_EQ(import.GetThirdList().GetCount(), 0u);
    // This is 24 + 273.1499938964844, and the second number is 273.15 held in single precision. An
    // offset of 273.15 in double precision would break this exact comparison.
    EXPECT_EQ(import.GetAverageTemperature(), 297.1499938964844);
    EXPECT_NEAR(import.GetLargestPressure(), 735.0624803108265, 1e-9);
    // The average of about 297 K is below the fake critical temperature of 400, so the model is
    // asked and returns 500.0.
    EXPECT_TRUE(import.HasSaturationPressure());
    EXPECT_EQ(import.GetSaturationPressure(), 500.0);
    EXPECT_EQ(import.GetMolarMass(), 28.0);
    EXPECT_EQ(import.GetSampleMass(), 0.25);
    EXPECT_EQ(import.GetSampleText1(), CStr(u"Sample one"));
    EXPECT_EQ(import.GetSampleText2(), CStr(u"The remark"));
    EXPECT_EQ(import.GetHeaderTextB(), CStr(u"Header B"));
    EXPECT_EQ(import.GetGasName(), CStr(u"N2"));
    EXPECT_EQ(import.GetReferenceVolume(), 3.5);
    EXPECT_EQ(import.GetPortCount(), 1);
    EXPECT_EQ(import.GetStatusText(), CStr());

    // The extra fields of version 7.
    NQRMX::SData d;
    d.x = {0, 1.2, 0.01, 20.0 + kCompanionCelsiusOffset, 0.02, 21.0, 1.1, 22.0 + kCompanionCelsiusOffset, 0.6, 23.0,
           0.5, 24.0, 0};
    d.e = {0.55, 0.45, 290.0, 25.0 + kCompanionCelsiusOffset};
    d.extra = d.isNew = true;
    d.c8 = 3.5;
    const SDoseQuantities q = ComputeDoseQuantities(d, 20.0, 25.0, CompanionFakeGas(0.05));
    EXPECT_NEAR(q.pressure, 322.52741483026057, 1e-9);
    EXPECT_NEAR(q.dosed, 21.11524963796012, 1e-9);
    EXPECT_NEAR(q.freeSpace, 1.4813990638291503, 1e-9);
    EXPECT_EQ(q.temperature, 298.1499938964844);
}

TEST_F(CompanionImportTest, HeliumFileEdgeCases) {
    // Four imports share this data file; the helium file changes between them, and critical before
    // the last. The first import needs the helium file to be absent, so it has to come before the
    // first Helium call.
    const CFileSpec file = DataFile(CompanionFileWriter::Make(6, 1, {Port({kDataDose1}, 20.0f, 25.0f)}));
    {  // no helium file: status 1, defaults, the data file read
        CompanionImport import(file, 0);
        EXPECT_EQ(import.GetHeliumStatus(), 1);
        EXPECT_TRUE(import.IsComplete());
        // The fallback of 298.0 differs from the 25 + 273.1499938964844 that the reference test
        // gets from a usable helium file, so the two outcomes cannot be confused.
        EXPECT_EQ(import.GetHeliumTemperature(), 298.0);
    }
    // Three doses: no free spaces.
    Helium(CompanionFileWriter::Make(7, 1, {Port({kHeliumDose1, kHeliumDose2, kHeliumDose1}, 10.0f, 12.0f)}));
    {
        CompanionImport import(file, 0);
        EXPECT_EQ(import.GetHeliumFreeSpace1(), 0.0);
        EXPECT_EQ(import.GetHeliumFreeSpace2(), 0.0);
        EXPECT_EQ(import.GetHeliumTemperature(), 298.0);
    }
    // A negative free space is stored as 0 (a huge reference volume against a small one).
    Helium(CompanionFileWriter::Make(5, 1, {Port({kHeliumDose2, kHeliumDose2}, 0.01f, 0.01f)}));
    {
        CompanionImport import(file, 0);
        EXPECT_EQ(import.GetHeliumStatus(), 6);
        EXPECT_EQ(import.GetHeliumFreeSpace1(), 0.0);
    }
    // No Psat asked above the critical temperature.
    critical = 100.0;
    CompanionImport hot(file, 0);
    EXPECT_FALSE(hot.HasSaturationPressure());
    EXPECT_EQ(hot.GetSaturationPressure(), 760.0);
}

TEST_F(CompanionImportTest, StatusesAndTheirTexts) {
    const std::string good = CompanionFileWriter::Make(6, 1, {Port({kDataDose1}, 20.0f, 25.0f)});
    const auto dataText = [&](const CFileSpec& f) { return CStr(FormatFromResource(6638) % f.GetCompactPath(54)); };
    // Preparation is stored as a function because it changes flags and files, which must happen in
    // the case's own turn. The text is a function of the file because the scratch path is part of
    // the message.
    struct Case {
        const char* name;
        std::function<CFileSpec()> prepare;
        int helium, data;
        std::function<CStr(const CFileSpec&)> text;
    };
    // The status pairs show the order of work. A missing data file leaves helium at 0, so the data
    // file is looked for first. A broken (2) or old (5) helium file ends the import with data at
    // 0, while an absent one (1) lets the data be read. The gas name Zz%1% contains a format
    // placeholder and has to appear in the message unexpanded.
    const Case cases[] = {
        {"missing data", [&] { return CFileSpec(CStr::FromUtf8((dir / "NONE.DAT").string())); }, 0, 1, dataText},
        {"no library", [&] { available = false; return DataFile(good); }, 3, 3, [](const CFileSpec&) { return CStr(6637u); }},
        {"no helium model", [&] { makeHelium = false; return DataFile(good); }, 3, 3,
         [](const CFileSpec&) { return CStr(6637u); }},
        {"broken helium", [&] { Helium(good.substr(0, 400)); return DataFile(good); }, 2, 0,
         [](const CFileSpec& f) {
             // The message names the helium file by the data file's path with the extension
             // spelled HIHe, although the file on disk is SAMPLE.hihe.
             CFileSpec h = f;
             h.SetExtension(u"HIHe");
             return CStr(FormatFromResource(6638) % h.GetCompactPath(54));
         }},
        {"old helium", [&] { Helium(CompanionFileWriter::Make(3, 1, {})); return DataFile(good); }, 5, 0,
         [](const CFileSpec& f) {
             CFileSpec h = f;
             h.SetExtension(u"HIHe");
             return CStr(FormatFromResource(6639) % h.GetCompactPath(54) % 3);
         }},
        {"port past the count", [&] { return DataFile(CompanionFileWriter::Make(6, 1, {Port({}, 1.0f, 1.0f)}) ); }, 1, 6,
         [](const CFileSpec&) { return CStr(); }},
        {"old data", [&] { return DataFile(CompanionFileWriter::Make(4, 1, {})); }, 1, 5,
         [](const CFileSpec& f) { return CStr(FormatFromResource(6639) % f.GetCompactPath(54) % 4); }},
        {"gas without model", [&] { return DataFile(CompanionFileWriter::Make(6, 1, {Port({kDataDose1}, 1, 1, "Xe")})); },
         1, 3, [](const CFileSpec&) { return CStr(6637u); }},
        {"gas unknown", [&] { return DataFile(CompanionFileWriter::Make(6, 1, {Port({kDataDose1}, 1, 1, "Zz%1%")})); }, 1,
         4, [](const CFileSpec&) { return CStr(FormatFromResource(6640) % CStr(u"Zz%1%")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have cleared a flag or left a helium file behind. Without this
        // reset, a case that expects helium status 1 would find the old file.
        available = makeHelium = true;
        std::filesystem::remove(dir / "SAMPLE.hihe");
        const CFileSpec file = c.prepare();
        CompanionImport import(file, 0);
        EXPECT_EQ(import.GetHeliumStatus(), c.helium);
        EXPECT_EQ(import.GetDataStatus(), c.data);
        EXPECT_EQ(import.GetStatusText(), c.text(file));
    }
    // Port 1 of a file with one port.
    CompanionImport past(DataFile(good), 1);
    EXPECT_EQ(past.GetDataStatus(), 2);
    EXPECT_EQ(past.GetStatusText(), dataText(CFileSpec(CStr::FromUtf8((dir / "SAMPLE.DAT").string()))));

    // A dose without a finite amount (an absolute zero temperature) ends the read with status 2.
    CompanionDose first = kDataDose1;
    // Version 7 is written below so that these extra fields reach the file. The first dose gives a
    // finite amount and is kept, the second does not, which leaves one pressure beside status 2.
    first.e = {0.55, 0.45, 290.0, 25.0};
    CompanionDose frozen = first;
    frozen.e[2] = 0.0;
    CompanionImport stopped(DataFile(CompanionFileWriter::Make(7, 1, {Port({first, frozen}, 1, 1)})), 0);
    EXPECT_EQ(stopped.GetDataStatus(), 2);
    EXPECT_EQ(stopped.GetPressures().GetCount(), 1u);
}

TEST_F(CompanionImportTest, AnalysisTimeIsLocal) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv runs, because changing the environment may invalidate the text that
    // getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // The month comes first. With the zone set to UTC, midnight of that day is 1426291200, and
    // 10:05:00 adds 36300 seconds.
    EXPECT_EQ(CompanionAnalysisTime(u"3-14-2015", u"10:5:0"), std::time_t{1426327500});
    EXPECT_EQ(CompanionAnalysisTime(u"x", u"10:5:0"), 0);
    EXPECT_EQ(CompanionAnalysisTime(u"1-1-1900", u"0:0:0"), 0);  // before the epoch
    const CFileSpec file = DataFile(CompanionFileWriter::Make(6, 1, {Port({kDataDose1}, 20.0f, 25.0f)}));
    EXPECT_EQ(CompanionImport(file, 0).GetAnalysisTime(), std::time_t{1426327500});
    // The pointer is tested for null alone, which tells an unset variable from an empty one. The
    // checks above are EXPECT, so a failure still gets here; an ASSERT would return early and
    // leave the zone changed for later tests.
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(CompanionImportTest, LegacyHeaderBlock) {
    // The filler differs from both expected values, 5 and 127, so a byte that was not written
    // cannot pass.
    std::vector<std::uint8_t> buffer(3072, 0xAA);
    ReadLegacyHeaderBlock(Write("SI0001.DAT", std::string(100, '\x05')), buffer.data());
    EXPECT_EQ(buffer[0], 5);  // short: what there is
    EXPECT_EQ(buffer[99], 5);
    std::filesystem::create_directory(dir / "SIDIR.DAT");
    // Filled again so that nothing from the first read remains. A directory then serves as a path
    // that exists but has no bytes to read.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0xAA});
    ReadLegacyHeaderBlock(CFileSpec(CStr::FromUtf8((dir / "SIDIR.DAT").string())), buffer.data());
    EXPECT_EQ(buffer[0], 127);  // unreadable
}

} // namespace
