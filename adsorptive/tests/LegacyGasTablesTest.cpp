/*
 * Checks how old data files' gas information is turned into an analysis gas. The tests write small
 * gas-table files, read them into records and look up names by code, where reading a file also
 * changes the shared name rows that the lookups use. Other tests put gases into a library, import
 * a code, a name, a companion record or raw record bytes into an analysis gas, and compare its
 * fields and the message. An import that finds no gas still fills in placeholder names and
 * explains itself in the message. Because the name rows are shared, the fixture holds a scope
 * object that puts them back.
 */
#include "adsorptive/LegacyGasTables.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "adsorptive/tests/AdsorptiveLibraryFixture.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Adsorptive.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Builds table files byte by byte instead of through a writer, so the readers are checked against
// a layout stated here.
class LegacyGasTablesTest : public AdsorptiveLibraryFixture {
protected:
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a reader opens the file. Binary mode keeps bytes that look like line ends unchanged.
    void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A gas-table file's bytes by its layout: the names, then every float 1.5 except the first.
    static AdsorptiveBytes GasTable(const std::u16string& name, const std::u16string& shortName)
    {
        AdsorptiveBytes b;
        b.utf16(name, 16).utf16(shortName, 4).f32(0.25f);
        for (int i = 1; i < 123; ++i) b.f32(1.5f);
        return b;
    }
    static AdsorptiveBytes MixtureTable(const std::u16string& name, const std::u16string& shortName)
    {
        // The filler makes positions visible: the sixteen reserved bytes count from 0 to 15, and
        // the seven floats of entry e hold e. A reader off by one entry would return 8 instead of
        // 9 for entry 9.
        AdsorptiveBytes b;
        b.utf16(name, 16).utf16(shortName, 4);
        for (int i = 0; i < 16; ++i) b.u8(static_cast<std::uint8_t>(i));
        for (int e = 0; e < 10; ++e) {
            for (int v = 0; v < 7; ++v) b.f32(static_cast<float>(e));
            for (int x = 0; x < 16; ++x) b.u8(7);
        }
        return b;
    }
    // The message expected when a short name has no match in the library; the name is put into the
    // text of resource 6600.
    static CStr NotInLibrary(const CStr& shortName) { return CStr(FormatFromResource(6600) % shortName); }

    // The gas is given the address of the fixture's sample, which outlives the gases held as
    // locals in a test body.
    std::unique_ptr<CGasAdsAdsorptiveData> Analysis()
    {
        return std::make_unique<CGasAdsAdsorptiveData>(&sample, 320, u"N2");
    }

    // Needed because reading a table file overwrites row 1 of the gas names or row 0 of the
    // mixture names, and a later test would see the change.
    ScopedLegacyGasTables tables;
    TestObject sample{300, CFileSpec(), 0};
};

TEST_F(LegacyGasTablesTest, GasTableFilesByTheirLayouts)
{
    // Guards the builders: a layout that differs in size from the record would make the later
    // results meaningless.
    ASSERT_EQ(GasTable(u"", u"").size(), SGasTableRecord::kSize);
    ASSERT_EQ(MixtureTable(u"", u"").size(), SGasMixtureTableRecord::kSize);
    const auto gasdat = Data() / "GASDAT.DAT";
    // Whole, with a 16-character name that has no room for a NUL.
    WriteFile(gasdat, GasTable(u"Sixteen chars ok", u"SF6").data);
    SGasTableRecord record;
    ReadGasTableRecord(record, Spec(gasdat));
    // The name comes from the shared row, not from the record: the read stored it there as a side
    // effect.
    EXPECT_EQ(GetLegacyGasName(1), u"Sixteen chars ok");
    EXPECT_EQ(GetLegacyGasShortName(1), u"SF6");
    EXPECT_EQ(record.constants[0], 0.25f);
    EXPECT_EQ(record.userGases[24][3], 1.5f);
    // Short: the defaults, and the row reads them.
    WriteFile(gasdat, GasTable(u"User gas", u"USR").data.substr(0, 531));
    // A whole file has 532 bytes: 40 for the names and 123 floats of 4. With 531 just the last
    // byte is missing, yet the names, though complete, are dropped with the rest.
    ReadGasTableRecord(record, Spec(gasdat));
    EXPECT_EQ(GetLegacyGasName(1), u"OTHER");
    EXPECT_EQ(GetLegacyGasShortName(1), u"OTH");
    EXPECT_EQ(record.constants[2], 9.53f);
    EXPECT_EQ(record.gases[4][3], -11.82f);
    ReadGasTableRecord(record, Spec(Data() / "missing.DAT"));
    EXPECT_EQ(GetLegacyGasName(1), u"OTHER");
    // Other rows stay.
    EXPECT_EQ(GetLegacyGasName(4), u"Krypton");
    // Codes outside the rows, above or below, give an empty name instead of reading past the
    // table.
    EXPECT_TRUE(GetLegacyGasName(5).IsEmpty());
    EXPECT_TRUE(GetLegacyGasShortName(-1).IsEmpty());

    const auto gasdatm = Data() / "GASDATM.DAT";
    WriteFile(gasdatm, MixtureTable(u"Helium mix", u"HeMx").data);
    SGasMixtureTableRecord mixture;
    ReadGasMixtureTableRecord(mixture, Spec(gasdatm));
    EXPECT_EQ(GetLegacyMixtureGasName(0), u"Helium mix");
    EXPECT_EQ(GetLegacyMixtureGasShortName(0), u"HeMx");
    // The last reserved byte, the last float of the last entry and its extra bytes together show
    // that the whole layout lines up.
    EXPECT_EQ(mixture.reserved[15], 15);
    EXPECT_EQ(mixture.entries[9].values[6], 9.0f);
    EXPECT_EQ(mixture.entries[9].extra[0], 7);
    // One byte short of the full 40 + 16 + 10 * (28 + 16) = 496. The read falls back to the
    // defaults as a whole, so the 9.0 and 7 from the earlier file must be gone too.
    WriteFile(gasdatm, MixtureTable(u"Helium mix", u"HeMx").data.substr(0, 495));
    ReadGasMixtureTableRecord(mixture, Spec(gasdatm));
    EXPECT_EQ(GetLegacyMixtureGasName(0), u"OTHER");
    EXPECT_EQ(mixture.entries[3].values[6], 3.86f);
    EXPECT_EQ(mixture.entries[9].extra[0], 0);
    EXPECT_EQ(GetLegacyMixtureGasShortName(2), u"CO2");
    EXPECT_TRUE(GetLegacyMixtureGasName(4).IsEmpty());
}

TEST_F(LegacyGasTablesTest, ScopedTablesRestoreTheRows)
{
    {
        ScopedLegacyGasTables inner;
        SGasTableRecord record;
        WriteFile(Data() / "g.DAT", GasTable(u"Mine", u"MN").data);
        ReadGasTableRecord(record, Spec(Data() / "g.DAT"));
        EXPECT_EQ(GetLegacyGasName(1), u"Mine");
    }
    // The row returns to its earlier spelling "Other", not to the "OTHER" that a failed read
    // leaves, so restoring can be told from resetting to defaults.
    EXPECT_EQ(GetLegacyGasName(1), u"Other");
}

TEST_F(LegacyGasTablesTest, FilesBesideTheImportedFile)
{
    // The relative name starts from the folder of the data file, so run/OLD.DAT with one step up
    // gives the folder above run. The backslash must work as a separator on the host system as
    // well.
    const CFileSpec data(CStr::FromUtf8((Data() / "run" / "OLD.DAT").string()));
    EXPECT_EQ(ResolveBesideDataFile(data, u"..\\GASDAT.DAT").GetFullPath(), CStr::FromUtf8((Data() / "GASDAT.DAT").string()));
    EXPECT_TRUE(ResolveBesideDataFile(CFileSpec(), u"..\\GASDAT.DAT").IsEmpty());
}

TEST_F(LegacyGasTablesTest, GasCodeImports)
{
    UseLibrary({"lib"});
    WriteGas("lib", "n2.ADP", u"Nitrogen", u"N2", 28.5);
    // Stored in lower case on purpose, so that code 4, which looks for "Kr", misses it.
    WriteGas("lib", "kr.ADP", u"Krypton", u"kr", 83.8);
    struct Case {
        std::int32_t code;
        CStr name, shortName, message;
        double molecularWeight;
    };
    const CStr unknown(res::IDS_ADS_IMPORT_UNKNOWN_GAS);
    // The weight a gas keeps when no library gas replaces its values.
    const double plainWeight = DAdsorbateMolWeight().Get();
    // Code 0 finds nitrogen. Code 1 gives its own message, and code 7 has no short name, so its
    // message carries an empty one.
    const Case cases[] = {
        {0, u"Nitrogen", u"N2", u"", 28.5},
        // Short names compare case-sensitively here.
        {4, unknown, u"??", NotInLibrary(u"Kr"), plainWeight},
        {1, unknown, u"??", CStr(6597u), plainWeight},
        {7, unknown, u"??", NotInLibrary(u""), plainWeight},
    };
    SGasTableRecord record;
    SetGasTableDefaults(record);
    for (const Case& c : cases) {
        auto gas = Analysis();
        // Text already in the message must survive: an import appends, and a successful one adds
        // nothing.
        CStr message(u"before. ");
        gas->ImportLegacyGasCode(message, c.code, record);
        EXPECT_EQ(gas->GetComment(), c.name) << c.code;
        EXPECT_EQ(gas->GetSecondName(), c.shortName) << c.code;
        EXPECT_EQ(message, u"before. " + c.message) << c.code;
        EXPECT_EQ(gas->GetData().MolecularWeight.Get(), c.molecularWeight) << c.code;
    }
    // Code 1 stays unmatched even when the gas table names a library gas.
    WriteFile(Data() / "GASDAT.DAT", GasTable(u"Nitrogen", u"N2").data);
    // The row for code 1 now reads N2, which the library holds, so a lookup by that name would
    // succeed.
    ReadGasTableRecord(record, Spec(Data() / "GASDAT.DAT"));
    auto gas = Analysis();
    CStr message;
    gas->ImportLegacyGasCode(message, 1, record);
    EXPECT_EQ(gas->GetSecondName(), u"??");
    EXPECT_EQ(message, CStr(6597u));
}

TEST_F(LegacyGasTablesTest, MixtureAndNameImportsIgnoreCase)
{
    UseLibrary({"lib"});
    WriteGas("lib", "n2.ADP", u"Nitrogen", u"n2", 28.5);
    WriteGas("lib", "kr.ADP", u"Krypton", u"kr", 83.8);
    SGasMixtureTableRecord record;
    SetGasMixtureTableDefaults(record);
    struct Case {
        std::int32_t code;
        CStr shortName, message;
    };
    // Mixture codes are numbered differently from gas codes: here 0 is the code with its own
    // message and 3 is nitrogen. "N2" finds the stored "n2", unlike in the gas-code import.
    const Case cases[] = {
        {3, u"n2", u""},
        {0, u"??", CStr(6597u)},
        {1, u"??", NotInLibrary(u"Ar")},
        {4, u"??", NotInLibrary(u"")},
    };
    for (const Case& c : cases) {
        auto gas = Analysis();
        CStr message;
        gas->ImportLegacyMixtureCode(message, c.code, record, 3.5);
        EXPECT_EQ(gas->GetSecondName(), c.shortName) << c.code;
        EXPECT_EQ(message, c.message) << c.code;
        // The old file's diameter, also over a library gas's.
        EXPECT_EQ(gas->GetHardSphereDiameter(), 3.5) << c.code;
    }
    auto gas = Analysis();
    CStr message;
    gas->ImportLegacyByName(message, u"Kr");
    EXPECT_EQ(gas->GetComment(), u"Krypton");
    EXPECT_TRUE(message.IsEmpty());
    // The same object is used again, so a failed import must replace the krypton values left by
    // the one before.
    gas->ImportLegacyByName(message, u"OTH");
    EXPECT_EQ(gas->GetComment(), CStr(res::IDS_ADS_IMPORT_UNKNOWN_GAS));
    EXPECT_EQ(message, NotInLibrary(u"OTH"));
}

TEST_F(LegacyGasTablesTest, WithoutALibraryEveryGasIsUnknown)
{
    // No library is set up here, so even a common name like N2 ends in the not-found message.
    auto gas = Analysis();
    CStr message;
    gas->ImportLegacyByName(message, u"N2");
    EXPECT_EQ(gas->GetSecondName(), u"??");
    EXPECT_EQ(message, NotInLibrary(u"N2"));
}

TEST_F(LegacyGasTablesTest, CompanionRecord)
{
    // The gas's own adsorptive document (the adsorptive folder, not the shell library).
    {
        CGasAdsAdsorptiveData co2(Spec(Library() / "CO2.ADP"), VHI_EXCLUSIVE, 320, u"N2");
        co2.SetName(u"Carbon dioxide");
        co2.SetSecondName(u"CO2");
        co2.SetMolecularWeight(44.01);
        // An empty file specification saves to the document's own path. The block then closes the
        // exclusively opened document before the import looks for it.
        ASSERT_EQ(co2.SaveAs(CFileSpec()), 1);
    }
    auto gas = Analysis();
    // Sets the correction and the compressibility flag to non-default values first, so the zeros
    // expected below prove that the import cleared them.
    gas->SetCompressibilityCorrection(true);
    gas->GetCompressibilityData().SetFlag(1);
    gas->GetCompressibilityTable().criticalTemperature = 304.1;
    CStr message;
    // The document's weight 44.01 wins over the 12.0 in the record.
    gas->ImportFromCompanionRecord(message, {u"CO2", 12.0, 1});
    EXPECT_EQ(gas->GetComment(), u"Carbon dioxide");
    EXPECT_EQ(gas->GetData().MolecularWeight.Get(), 44.01);
    EXPECT_EQ(gas->GetCompressibilityData().GetFlag(), 0);
    EXPECT_EQ(gas->GetData().CompressibilityCorrection, 0);

    // Without a document for the gas, its name fills both name fields and the weight comes from
    // the record. The last member is inverted: 0 sets NoSaturationPressure to 1.
    gas->ImportFromCompanionRecord(message, {u"Xe", 131.29, 0});
    EXPECT_EQ(gas->GetComment(), u"Xe");
    EXPECT_EQ(gas->GetSecondName(), u"Xe");
    EXPECT_EQ(gas->GetData().MolecularWeight.Get(), 131.29);
    EXPECT_EQ(gas->GetData().NoSaturationPressure, 1);
    // A name that would leave the adsorptive folder looks nowhere.
    gas->ImportFromCompanionRecord(message, {u"../CO2", 1.0, 1});
    EXPECT_EQ(gas->GetComment(), u"../CO2");
    EXPECT_EQ(gas->GetData().NoSaturationPressure, 0);
    EXPECT_TRUE(message.IsEmpty());
}

TEST_F(LegacyGasTablesTest, OldFixedRecordValues)
{
    // A zeroed record with three floats at offset 8336, occupying bytes 8336 to 8347.
    std::string record(19604, '\0');
    AdsorptiveBytes floats;
    floats.f32(0.2f).f32(0.0021f).f32(5.016f);
    record.replace(8336, 12, floats.data);
    auto gas = Analysis();
    gas->GetData().Name = u"kept?";
    CStr message;
    gas->ImportLegacyValues(message, reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
    // The expected non-ideality equals 5.016 / 76000.
    EXPECT_NEAR(gas->GetNonIdeality(), 6.6e-05, 1e-9);
    EXPECT_FLOAT_EQ(static_cast<float>(gas->GetCrossSectionalArea()), 0.2f);
    // The earlier name is not kept; it becomes the default name.
    EXPECT_EQ(gas->GetComment(), CStr(res::IDS_ADS_DEFAULT_NAME));
    // A record too short for the values gives the defaults.
    gas->ImportLegacyValues(message, reinterpret_cast<const std::uint8_t*>(record.data()), 8340);
    EXPECT_EQ(gas->GetNonIdeality(), DNonIdeality().Get());
}

} // namespace
