/*
 * Translates between three forms of the same setting: the combined choice, the pair of temperature
 * and Po options, and the separate editor's radio index. Tables give the options for a choice or
 * index, and the reverse lookups must be kept in step with them. Values without a match fall back
 * to an entered Po or, in PoSelOptions, to no result.
 */
#include "conditions/PoAndTChoices.h"

#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionSectionReports.h"

#include <boost/format.hpp>

#include <array>

namespace {

// {temperature, Po} of choices 0 to 9; choice 10 has no row.
constexpr std::array<SPoSelOptions, 10> kPoSelTable = {{
    {TempFromPo, PoFromPsatTube},
    {TempFromPo, PoMeasuredAtInterval},
    {TempFromPo, PoEntered},
    {TempEntered, PoFromBathTemperature},
    {TempEntered, PoMeasuredAtInterval},
    {TempEntered, PoEntered},
    {TempEntered, PoMeasured4},
    {TempEntered, PoMeasured3},
    {TempEntered, PoMeasured5},
    {TempEntered, PoMeasuredAdjusted},
}};

// Po option of each separate-editor index 0 to 7.
constexpr std::array<PoEnum, 8> kSeparateIndexPo = {
    PoMeasured5,    PoMeasured4,           PoMeasuredAdjusted, PoMeasured8,
    PoFromPsatTube, PoFromBathTemperature, PoEntered,          PoMeasuredAtInterval,
};

// Must stay the position of PoEntered in kSeparateIndexPo, so change both together.
constexpr std::uint16_t kSeparateIndexOfEntered = 6;

} // namespace

std::optional<SPoSelOptions> PoSelOptions(std::uint16_t choice) {
    if (choice >= kPoSelTable.size()) return std::nullopt;
    return kPoSelTable[choice];
}

// Reverses kPoSelTable for choices 0 to 9: choice 4 gives TempEntered with PoMeasuredAtInterval,
// which leads back to 4. Pairs that fall to PoSelEntered do not survive the round trip: TempFromPo
// with PoMeasured3 shows as 5, which stands for TempEntered with PoEntered.
EPoSel PoSelFromOptions(std::uint16_t temperatureOption, std::uint16_t poOption) {
    if (temperatureOption == TempEntered) {
        switch (poOption) {
        case PoMeasuredAtInterval: return PoSelInterval;
        case PoFromPsatTube: return PoSelTubeEnteredBath;
        case PoMeasured3: return PoSelSeries;
        case PoMeasured4: return PoSelSingle;
        case PoMeasured5: return PoSelSecondSeries;
        case PoMeasuredAdjusted: return PoSelAdjusted;
        case PoFromBathTemperature: return PoSelFromBath;
        default: return PoSelEntered;
        }
    }
    if (temperatureOption == TempFromPo) {
        switch (poOption) {
        case PoEntered: return PoSelEnteredTempFromPo;
        case PoMeasuredAtInterval: return PoSelIntervalTempFromPo;
        case PoFromPsatTube: return PoSelTubeTempFromPo;
        default: return PoSelEntered;
        }
    }
    return PoSelEntered;
}

PoEnum PoSelToPoEnum(std::uint16_t choice) {
    if (const auto options = PoSelOptions(choice)) return options->po;
    return choice == PoSelTubeEnteredBath ? PoFromPsatTube : PoEntered;
}

CStr GetPoSelText(std::uint16_t choice, bool flag) {
    // The id is found by addition, so the label resources must stay consecutive in EPoSel order.
    // The flag matters for PoSelFromBath alone.
    const unsigned id = flag && choice == PoSelFromBath ? res::IDS_CSR_POSEL_3_FLAGGED : res::IDS_CSR_POSEL_FIRST + choice;
    // One argument: the texts name it as %1% in as many places as they need.
    return CStr(FormatFromResource(id) % PoUnitName());
}

std::uint16_t PoOptionToSeparateIndex(std::uint16_t poOption) {
    // The position in the table is the radio index, so reordering its entries reassigns the
    // buttons.
    for (std::uint16_t index = 0; index < kSeparateIndexPo.size(); ++index)
        if (kSeparateIndexPo[index] == poOption) return index;
    return kSeparateIndexOfEntered;
}

PoEnum SeparateIndexToPoOption(std::uint16_t index) {
    return index < kSeparateIndexPo.size() ? kSeparateIndexPo[index] : PoEntered;
}

CStr PoUnitName() { return UT_GasPo().GetLabel(); }
