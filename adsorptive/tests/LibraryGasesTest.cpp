#include "adsorptive/LibraryGases.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/tests/AdsorptiveFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LibraryGasesTest : public AdsorptiveFixture {};

struct SStatedGas {
    const char* file;
    const char16_t* name;
    double bathTemperature;
    double crossSection;
    double molecularWeight;
    double densityFactor;
};

// The library written into the adsorptive folder ("param"), as scripts/run and the README install
// it: each document holds what the reports need, and a new analysis gas takes nitrogen from it.
TEST_F(LibraryGasesTest, TheWrittenLibraryHoldsWhatTheReportsNeed) {
    ASSERT_TRUE(WriteLibraryGases(CStr::FromUtf8(Library().string() + "/")));
    const SStatedGas stated[] = {
        {"N2.ADP", u"N2", 77.35, 0.162, 28.0134, 0.0015468},
        {"Ar.ADP", u"Ar", 87.3, 0.142, 39.948, 0.0012776},
    };
    ASSERT_EQ(GetLibraryGasCount(), std::size(stated));
    // With no compressibility table the gas model answers nothing: the factor must be the stated one.
    const CGasCompressibilityTable noTable;
    for (const SStatedGas& gas : stated) {
        SCOPED_TRACE(gas.file);
        ASSERT_TRUE(std::filesystem::exists(Library() / gas.file));
        CGasAdsAdsorptiveData document(Spec(Library() / gas.file), VHI_SHARE, 320, u"N2");
        ASSERT_TRUE(document.IsOpen());
        EXPECT_EQ(document.GetSecondName(), gas.name);
        EXPECT_TRUE(document.UsesNonIdealityCorrection());
        EXPECT_DOUBLE_EQ(document.GetDensityConversionFactor(gas.bathTemperature, noTable), gas.densityFactor);
        EXPECT_DOUBLE_EQ(document.GetCrossSectionalArea(), gas.crossSection);
        EXPECT_DOUBLE_EQ(document.GetData().MolecularWeight.Get(), gas.molecularWeight);
        // The Berthelot factor of the stated critical point: about 6.7e-5 and 5.6e-5 per mmHg.
        EXPECT_GT(document.GetNonIdeality(), 5e-5);
        EXPECT_LT(document.GetNonIdeality(), 7e-5);
        EXPECT_FALSE(document.HasNoSaturationPressure());
        // Both bath temperatures are their liquid's normal boiling point.
        double psat = 0.0;
        ASSERT_TRUE(document.GetPsatVsT().PsatAtTemperature(psat, gas.bathTemperature));
        EXPECT_NEAR(psat, 760.0, 2.0);
    }

    // A new document (as a new sample's analysis gas) is nitrogen from the library.
    CGasAdsAdsorptiveData fresh(Spec(Data() / "fresh.ADP"), VHI_EXCLUSIVE, 320, u"N2");
    EXPECT_EQ(fresh.GetSecondName(), u"N2");
    EXPECT_DOUBLE_EQ(fresh.GetDensityConversionFactor(77.35, noTable), 0.0015468);

    // Choosing argon copies every value over nitrogen's.
    const CGasAdsAdsorptiveData argon(Spec(Library() / "Ar.ADP"), VHI_SHARE, 320, u"N2");
    fresh.CopyValuesFrom(argon);
    EXPECT_EQ(fresh.GetSecondName(), u"Ar");
    EXPECT_DOUBLE_EQ(fresh.GetDensityConversionFactor(87.3, noTable), 0.0012776);
    EXPECT_DOUBLE_EQ(fresh.GetCrossSectionalArea(), 0.142);
}

// Writing again replaces the library's files rather than reading them.
TEST_F(LibraryGasesTest, WritingAgainReplacesTheFiles) {
    const CStr folder = CStr::FromUtf8(Library().string() + "/");
    ASSERT_TRUE(WriteLibraryGases(folder));
    {
        CGasAdsAdsorptiveData n2(Spec(Library() / "N2.ADP"), VHI_EXCLUSIVE, 320, u"N2");
        n2.GetCSAreaField().Set(0.5);
        ASSERT_EQ(n2.SaveAs(CFileSpec()), 1);
    }
    ASSERT_TRUE(WriteLibraryGases(folder));
    const CGasAdsAdsorptiveData n2(Spec(Library() / "N2.ADP"), VHI_SHARE, 320, u"N2");
    EXPECT_DOUBLE_EQ(n2.GetCrossSectionalArea(), 0.162);
    EXPECT_FALSE(WriteLibraryGases(CStr::FromUtf8((Library() / "missing" / "").string())));
}

} // namespace
