// The Po and T choices: the combined choice table both ways, the choice labels and the separate
// editor's radio index.

#include "conditions/PoAndTChoices.h"

#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The table's position is the choice number, and each row is checked in both directions. Po alone
// can't identify a choice: choices 1 and 4 both use PoMeasuredAtInterval and differ only in the
// temperature option.
TEST(PoAndTChoices, EveryChoiceStandsForItsOptions) {
    // {temperature, Po} of choices 0 to 9.
    const std::vector<std::pair<TempEnum, PoEnum>> table = {
        {TempFromPo, PoFromPsatTube},   {TempFromPo, PoMeasuredAtInterval}, {TempFromPo, PoEntered},
        {TempEntered, PoFromBathTemperature}, {TempEntered, PoMeasuredAtInterval}, {TempEntered, PoEntered},
        {TempEntered, PoMeasured4},     {TempEntered, PoMeasured3},          {TempEntered, PoMeasured5},
        {TempEntered, PoMeasuredAdjusted},
    };
    for (std::uint16_t choice = 0; choice < table.size(); ++choice) {
        const auto options = PoSelOptions(choice);
        // An assert rather than an expect, because the next lines dereference the optional.
        ASSERT_TRUE(options.has_value()) << choice;
        EXPECT_EQ(options->temperature, table[choice].first) << choice;
        EXPECT_EQ(options->po, table[choice].second) << choice;
        // The choice a pair of options shows is the one that set them.
        EXPECT_EQ(PoSelFromOptions(options->temperature, options->po), choice);
    }
    // Choice 10 works one way only: PoSelFromOptions can return it, but PoSelOptions has no
    // options to give for it.
    EXPECT_FALSE(PoSelOptions(PoSelTubeEnteredBath).has_value()) << "choice 10 has no button";
    EXPECT_FALSE(PoSelOptions(11).has_value());
}

// Pairs are given as raw numbers so that values outside the enums can be tried too. An entered
// temperature (0) with Po from the tube (2) gives choice 10, and 0/0 is choice 5's own pair. The
// rest fall back to choice 5: 2/1, for instance, has a usable Po option but a temperature option
// that doesn't exist.
TEST(PoAndTChoices, OptionsWithoutAChoiceOfTheirOwn) {
    struct Case {
        std::uint16_t temperature, po;
        EPoSel choice;
    } cases[] = {
        {0, 2, PoSelTubeEnteredBath}, {0, 8, PoSelEntered}, {0, 9, PoSelEntered},   {0, 0, PoSelEntered},
        {1, 3, PoSelEntered},         {1, 7, PoSelEntered}, {1, 99, PoSelEntered},  {2, 1, PoSelEntered},
        {7, 0, PoSelEntered},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PoSelFromOptions(c.temperature, c.po), c.choice) << c.temperature << "/" << c.po;
}

TEST(PoAndTChoices, LabelsCarryThePoName) {
    ScopedUnitChoices units;
    // Unit 39 names the quantity "p°" and unit 38 names it "Po". The name is put in when the text
    // is asked for, so one label follows the current unit; choice 0 takes it in two places.
    GetUnitSelectionGasPressureSym()->SetCurrent(39);
    EXPECT_EQ(PoUnitName(), CStr(u"p°"));
    EXPECT_EQ(GetPoSelText(0, false), CStr(u"p° from the tube, temperature from p°"));
    EXPECT_EQ(GetPoSelText(3, false), CStr(u"p° calculated from the bath temperature"));
    EXPECT_EQ(GetPoSelText(3, true), CStr(u"p° calculated from the bath temperature (p° source fixed)"));
    EXPECT_EQ(GetPoSelText(5, true), CStr(u"p° entered")) << "only choice 3 has a flagged text";
    GetUnitSelectionGasPressureSym()->SetCurrent(38);
    EXPECT_EQ(GetPoSelText(10, false), CStr(u"Po from the imported conditions"));
    // The loop includes 10, which has a label although it has no button.
    for (std::uint16_t choice = 0; choice <= 10; ++choice) {
        const CStr text = GetPoSelText(choice, false);
        EXPECT_FALSE(text.IsEmpty()) << choice;
        EXPECT_EQ(text.ToUtf8().find('%'), std::string::npos) << "every place filled: " << text.ToUtf8();
    }
    EXPECT_TRUE(GetPoSelText(11, false).IsEmpty()) << "no text past the choices";
}

TEST(PoAndTChoices, SeparateRadioIndexBothWays) {
    // Index 0 to 7 and the Po option each stands for.
    const PoEnum byIndex[] = {PoMeasured5, PoMeasured4, PoMeasuredAdjusted, PoMeasured8,
                              PoFromPsatTube, PoFromBathTemperature, PoEntered, PoMeasuredAtInterval};
    for (std::uint16_t index = 0; index < 8; ++index) {
        EXPECT_EQ(SeparateIndexToPoOption(index), byIndex[index]) << index;
        EXPECT_EQ(PoOptionToSeparateIndex(byIndex[index]), index) << index;
    }
    // The two fallbacks agree: an unknown index gives PoEntered, and an option without a row gives
    // 6, the index of PoEntered in the table above.
    EXPECT_EQ(SeparateIndexToPoOption(8), PoEntered) << "an index without a row";
    EXPECT_EQ(SeparateIndexToPoOption(0xFFFF), PoEntered);
    EXPECT_EQ(PoOptionToSeparateIndex(PoMeasured3), 6) << "Po option 3 has no button";
    EXPECT_EQ(PoOptionToSeparateIndex(9), 6);
    EXPECT_EQ(PoOptionToSeparateIndex(0xFFFF), 6);
}

// Unlike PoSelOptions, this mapping answers for every number, so choice 10 and values past it need
// a defined Po option as well.
TEST(PoAndTChoices, CollectionSideWritesEveryChoiceBack) {
    // Po option of choices 0 to 10; 10 is Po from the tube with an entered temperature, and a
    // value past it the entered Po of choice 5.
    const PoEnum expected[] = {PoFromPsatTube, PoMeasuredAtInterval, PoEntered,   PoFromBathTemperature,
                               PoMeasuredAtInterval, PoEntered, PoMeasured4, PoMeasured3,
                               PoMeasured5,    PoMeasuredAdjusted, PoFromPsatTube};
    for (std::uint16_t choice = 0; choice < std::size(expected); ++choice) {
        EXPECT_EQ(PoSelToPoEnum(choice), expected[choice]) << choice;
        // Choices up to PoSelEnteredTempFromPo take the temperature from Po and later ones have it
        // entered. That separates choices sharing a Po option: PoFromPsatTube leads back to 0 with
        // the first and to 10 with the second.
        const std::uint16_t temperature = choice <= PoSelEnteredTempFromPo ? TempFromPo : TempEntered;
        EXPECT_EQ(PoSelFromOptions(temperature, expected[choice]), choice) << choice;
    }
    EXPECT_EQ(PoSelToPoEnum(11), PoEntered);
}
