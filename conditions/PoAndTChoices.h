#pragma once
// The choices the Po and T editors offer over the section's two options: the combined editor's
// single choice (`EPoSel`, each fixing both options) and the separate editor's Po radio index.
// The collection-side Po editor uses the same tables.

#include "conditions/PoAndTEnums.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <optional>

enum EPoSel : std::uint16_t {
    PoSelTubeTempFromPo = 0,
    PoSelIntervalTempFromPo = 1,
    PoSelEnteredTempFromPo = 2,
    PoSelFromBath = 3,
    PoSelInterval = 4,
    PoSelEntered = 5,
    PoSelSingle = 6,
    PoSelSeries = 7,
    PoSelSecondSeries = 8,
    PoSelAdjusted = 9,
    PoSelTubeEnteredBath = 10,  // no button: choosing it leaves the options as they are
};

struct SPoSelOptions {
    TempEnum temperature;
    PoEnum po;
};

// The options a choice stands for; none for choice 10 and any value past it.
std::optional<SPoSelOptions> PoSelOptions(std::uint16_t choice);
// The choice that shows a temperature and Po option; 5 for pairs without one of their own.
EPoSel PoSelFromOptions(std::uint16_t temperatureOption, std::uint16_t poOption);
// The Po option a choice writes on the collection side, where choice 10 stands for Po from the
// tube with an entered temperature; a value past 10 gives the entered Po of choice 5.
PoEnum PoSelToPoEnum(std::uint16_t choice);
// The choice's label: text 6253 for choice 3 with the flag, else 6260 + choice, with the Po
// unit name in every place its text names it.
CStr GetPoSelText(std::uint16_t choice, bool flag);

// The separate editor's Po radio: button 12600 + index. A Po option without a button shows as
// index 6 (entered); an index without a row stands for Po option 0.
std::uint16_t PoOptionToSeparateIndex(std::uint16_t poOption);
PoEnum SeparateIndexToPoOption(std::uint16_t index);

// The current name of the saturation pressure (`UT_GasPo`), fed into the Po formats.
CStr PoUnitName();
