/*
 * Drives the bridge to the fluid property library against a small fake that computes by known
 * formulas and logs the calls it gets. Install lays out the library, fluid files and mixing-rule
 * file in the test's ini folder; the bridge then loads them on first use and keeps its state until
 * ResetRefProp. Tests compare the models' answers with the same formulas, and read the log to see
 * which routines were called and in what order. The last test needs none of this and parses
 * formula lines from a string.
 */
#include "adsorptive/CNISTRefProp.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "adsorptive/tests/fakefluid/FakeFluidFormulas.h"
#include "platform/sys/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One mmHg in kPa. Model pressures are multiplied by it to reach the library's formulas and
// results are divided by it: 760 becomes about 101.325.
constexpr double kKPa = 0.1333224;

class CNISTRefPropTest : public AdsorptiveFixture {
protected:
    void SetUp() override
    {
        AdsorptiveFixture::SetUp();
        // The bridge is shared by the process, so it has to forget what it found in another test's
        // folder.
        ResetRefProp();
    }
    // Both holders of the library, the bridge and `log`, let go of it before the fixture's own
    // teardown runs.
    void TearDown() override
    {
        ResetRefProp();
        log.Unload();
        AdsorptiveFixture::TearDown();
    }
    std::filesystem::path Ini() const { return root_ / "ini"; }
    std::filesystem::path Fluids() const { return Ini() / "fluids"; }
    // The settings folder with the library (`library`: a built fake, or bytes that are none),
    // the fluid files and the mixing-rule file.
    void Install(const std::string& library = FAKE_FLUID_LIBRARY)
    {
        // Call this once per test: copy_file fails when refprop.dll is already there.
        std::filesystem::create_directories(Fluids());
        if (std::filesystem::exists(library)) std::filesystem::copy_file(library, Ini() / "refprop.dll");
        else std::ofstream(Ini() / "refprop.dll") << library;
        // The files differ on purpose: the formula may stand on a later line, the extension may be
        // in either case, and argon's file name is not its formula. The readme has a formula line
        // but the wrong extension, so xenon must stay unknown.
        std::ofstream(Fluids() / "N2.FLD") << "nitrogen\n" << "N2              !chemical formula\n";
        std::ofstream(Fluids() / "argon.fld") << "Ar  !chemical formula\n";
        std::ofstream(Fluids() / "readme.txt") << "Xe !chemical formula\n";
        std::ofstream(Fluids() / "HMX.BNC") << "mixing rules\n";
    }
    // The fake's call log, read through the library the bridge loaded.
    std::string Calls()
    {
        // Loading a path that is already loaded gives the same image in this process, so the log
        // seen here is the one the bridge's calls wrote to. It is loaded on demand because the
        // file exists only after Install.
        if (!log.IsLoaded()) log.Load((Ini() / "refprop.dll").string());
        auto read = reinterpret_cast<const char* (*)()>(log.Symbol("FakeFluidCallLog"));
        return read ? read() : "";
    }
    void ClearCalls()
    {
        // Called just to have the library loaded; the text is dropped.
        Calls();
        reinterpret_cast<void (*)()>(log.Symbol("FakeFluidClearLog"))();
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    sys::Library log;
};

TEST_F(CNISTRefPropTest, NothingInstalledNothingAvailable)
{
    EXPECT_FALSE(IsRefPropAvailable());
    EXPECT_EQ(MakeRefPropModel(u"N2"), nullptr);
    EXPECT_TRUE(GetRefProp().GetFluids().empty());
    // The fluids folder alone is not enough, nor a library that does not load.
    ResetRefProp();
    Install("not a shared library");
    EXPECT_FALSE(IsRefPropAvailable());
    EXPECT_FALSE(GetRefProp().IsLoaded());
    EXPECT_EQ(MakeRefPropModel(u"N2"), nullptr);
    EXPECT_EQ(GetRefProp().CompressibilityAtTP(u"N2", 760, 77), -1);
}

TEST_F(CNISTRefPropTest, LoadsListsAndSetsUpNitrogen)
{
    Install();
    ASSERT_TRUE(IsRefPropAvailable());
    const CNISTRefProp& bridge = GetRefProp();
    ASSERT_EQ(bridge.GetFluids().size(), 2u);
    // A fluid is found by its formula or by its file name, in any case: "AR" matches the formula
    // Ar and "Argon" the file argon.fld, and both give the file's own spelling.
    EXPECT_EQ(bridge.LookupFluidFileName(u"n2"), u"N2");
    EXPECT_EQ(bridge.LookupFluidFileName(u"AR"), u"argon");
    EXPECT_EQ(bridge.LookupFluidFileName(u"Argon"), u"argon");
    EXPECT_TRUE(bridge.LookupFluidFileName(u"Xe").IsEmpty());
    EXPECT_EQ(bridge.GetCurrentFluid(), u"N2");
    const std::string calls = Calls();
    // The bridge hands over resolved paths, so the expected text needs them too, should the
    // temporary folder lie behind a symbolic link.
    const std::string fluids = std::filesystem::canonical(Fluids()).string();
    // The model choice has to precede the fluid setup. Nitrogen is set up by loading alone, and
    // the lookups above add no calls.
    EXPECT_EQ(calls, "SETMODdll 1 EOS NBS NBS Ok\nSETUPdll 1 " + fluids + "/N2.FLD " + fluids + "/HMX.BNC DEF\n");
    EXPECT_EQ(MakeRefPropModel(u"Xe"), nullptr);
}

TEST_F(CNISTRefPropTest, ModelAnswersByTheLibrarysFormulas)
{
    Install();
    const auto model = MakeRefPropModel(u"N2");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetNumberOfAtoms(), 1);
    EXPECT_EQ(model->GetMolecularWeight(), fakefluid::kMolecularWeight);
    EXPECT_EQ(model->GetCriticalTemperature(), fakefluid::kCriticalTemperature);
    EXPECT_DOUBLE_EQ(model->GetCriticalPressure(), fakefluid::kCriticalPressure / kKPa);
    EXPECT_EQ(model->GetTriplePointTemperature(), fakefluid::kTriplePoint);

    double expected = 0, p = 0, t = 0;
    for (bool solid : {false, true}) {
        ASSERT_TRUE(fakefluid::SaturationPressure(60, solid, expected));
        ASSERT_TRUE(model->GetSaturationPressure(p, 60, solid));
        EXPECT_DOUBLE_EQ(p, expected / kKPa) << solid;
        // The model is asked for 100 mmHg, which the formula must see as 13.33224 kPa.
        ASSERT_TRUE(fakefluid::SaturationTemperature(100 * kKPa, solid, expected));
        ASSERT_TRUE(model->GetSaturationTemperature(t, 100, solid));
        EXPECT_DOUBLE_EQ(t, expected) << solid;
    }
    EXPECT_DOUBLE_EQ(model->GetLiquidMolarVolume(77.35), 1000.0 / fakefluid::LiquidDensity(77.35));
    for (double pressure : {1.0, 760.0, 5000.0})
        for (double temperature : {77.35, 195.0, 298.15})
            EXPECT_NEAR(model->GetCompressibility(pressure, temperature),
                        fakefluid::Compressibility(pressure * kKPa, temperature), 1e-12)
                << pressure << " " << temperature;
    // Refused like the tabulated model: above the critical point, or not positive; outputs stay.
    p = t = 42;
    EXPECT_FALSE(model->GetSaturationPressure(p, 130, false));
    EXPECT_FALSE(model->GetSaturationPressure(p, 0, false));
    // 30000 mmHg is about 4000 kPa.
    EXPECT_FALSE(model->GetSaturationTemperature(t, 30000, false));
    EXPECT_FALSE(model->GetSaturationTemperature(t, 0, false));
    EXPECT_EQ(p, 42);
    EXPECT_EQ(t, 42);
    EXPECT_EQ(GetRefProp().CompressibilityAtTP(u"N2", 760, 0), -1);
}

TEST_F(CNISTRefPropTest, SetsUpOnlyWhenTheFluidChanges)
{
    Install();
    const auto n2 = MakeRefPropModel(u"N2");
    const auto ar = MakeRefPropModel(u"Ar");
    ASSERT_TRUE(n2 && ar);
    // Making the two models already caused setups; only the calls that follow are to be counted.
    ClearCalls();
    n2->GetCompressibility(760, 77);
    n2->GetCompressibility(760, 78);
    ar->GetCompressibility(760, 90);
    n2->GetCompressibility(760, 77);
    // Nitrogen is current by now, and its other spelling must not cause a fourth setup.
    GetRefProp().SetupFluid(u"n2");
    // The argon model's constants were asked last, so nitrogen is set up again first.
    std::istringstream lines(Calls());
    std::string sequence;
    // Keeps the routine's name, the first word of each log line.
    for (std::string line; std::getline(lines, line);) sequence += line.substr(0, line.find(' ')) + " ";
    EXPECT_EQ(sequence, "SETUPdll TPRHOdll TPRHOdll SETUPdll TPRHOdll SETUPdll TPRHOdll ");
    EXPECT_EQ(Count(Calls(), "/argon.fld"), 1);
    EXPECT_EQ(Count(Calls(), "TPRHOdll N2\n"), 3);
    EXPECT_EQ(Count(Calls(), "TPRHOdll argon\n"), 1);
}

TEST_F(CNISTRefPropTest, OnlyListedFluidsWithShortPathsAreSetUp)
{
    Install();
    // With its extension the name has 244 characters, which common file systems accept, but
    // "/ini/fluids/" in front makes the path 256 or longer.
    const std::string longName(240, 'x');
    std::ofstream(Fluids() / (longName + ".fld")) << "LONG !chemical formula\n";
    // The fluid list was possibly made before the long file existed, so the folder is read anew.
    ResetRefProp();
    CNISTRefProp& bridge = GetRefProp();
    ClearCalls();
    double p = 0, v = 0;
    // In turn: a path leading out of the folder, a formula found only in the readme, a file with
    // another extension, and a listed fluid whose path is too long.
    for (const char16_t* fluid : {u"../N2", u"Xe", u"readme", u"LONG"}) {
        EXPECT_EQ(bridge.CompressibilityAtTP(fluid, 760, 77), -1) << CStr(fluid).ToUtf8();
        EXPECT_FALSE(bridge.SaturationAtTemperature(fluid, 77, p, v, false));
        // The name is kept: asking again sets nothing up.
        EXPECT_EQ(bridge.GetCurrentFluid(), CStr(fluid));
    }
    EXPECT_EQ(Count(Calls(), "SETUPdll"), 0);
    EXPECT_EQ(Calls().find("TPRHOdll"), std::string::npos);
    // Back to a listed fluid works again.
    EXPECT_GT(bridge.CompressibilityAtTP(u"N2", 760, 77), 0);
}

TEST_F(CNISTRefPropTest, MissingRoutinesFail)
{
    // This fake loads but lacks some routines. Availability depends on loading, so each missing
    // routine must fail on its own while saturation pressure still works.
    Install(FAKE_FLUID_LIBRARY_PARTIAL);
    ASSERT_TRUE(IsRefPropAvailable());
    const auto model = MakeRefPropModel(u"N2");
    ASSERT_NE(model, nullptr);
    double t = 42, p = 0;
    EXPECT_EQ(model->GetCompressibility(760, 77), -1);
    EXPECT_FALSE(model->GetSaturationTemperature(t, 760, false));
    EXPECT_EQ(t, 42);
    EXPECT_TRUE(model->GetSaturationPressure(p, 77, false));
}

TEST(ReadFluidFormula, FormulaLines)
{
    struct Case {
        std::string text;
        bool found;
        const char16_t* formula;
    };
    const std::string longLine(2500, 'y');
    // The 2500 characters are read as 999, 999 and 502, none with a marker. The 1500 blanks split
    // after 999, leaving 501 blanks before "Ne" in the second piece, so formula and marker stay
    // together.
    const Case cases[] = {
        {"N2 !chemical formula\n", true, u"N2"},
        {"header\r\n  CO2\t !chemical formula  \r\n", true, u"CO2"},
        // The marker must follow something on its line.
        {"!chemical formula\nAr !chemical formula", true, u"Ar"},
        {"no marker here\n", false, u""},
        {"", false, u""},
        // Long lines are read in pieces of 999 characters.
        {longLine + "\nKr !chemical formula\n", true, u"Kr"},
        {std::string(1500, ' ') + "Ne !chemical formula\n", true, u"Ne"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CStr formula;
        EXPECT_EQ(ReadFluidFormula(in, formula), c.found) << c.text.substr(0, 40);
        // After a failed read the formula is left unchecked; the empty strings in those cases are
        // fillers.
        if (c.found) {
            EXPECT_EQ(formula, c.formula) << c.text.substr(0, 40);
        }
    }
}

} // namespace
