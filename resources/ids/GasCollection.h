#pragma once
// String resource ids of the collection side's sections: the gas-collection pressure table.
// 3433, 3465, 3543 and 8695 are shared with the conditions' texts (resources/ids/Conditions.h).

namespace res {

constexpr unsigned IDS_GCPT_CLASS = 8695;
constexpr unsigned IDS_GCPT_ADSORPTION_COUNT = 3524;
constexpr unsigned IDS_GCPT_ADSORPTION_COUNT_DETAIL = 8765;
constexpr unsigned IDS_GCPT_ENTERED_TYPE = 3465;
constexpr unsigned IDS_GCPT_ENTERED_MEASURED = 3543;
constexpr unsigned IDS_GCPT_ENTERED_IMPORTED = 3544;

// The Po and temperature collection section; all but 8621 stand with the conditions' texts.
constexpr unsigned IDS_GCPOT_CLASS = 8680;
constexpr unsigned IDS_GCPOT_PO = 3582;
constexpr unsigned IDS_GCPOT_ENTERED = 3460;
constexpr unsigned IDS_GCPOT_SINGLE = 8753;
constexpr unsigned IDS_GCPOT_TEMPERATURE = 3509;
constexpr unsigned IDS_GCPOT_READINGS = 3466;
constexpr unsigned IDS_GCPOT_TYPE = 3465;
constexpr unsigned IDS_GCPOT_AMBIENT = 3551;
constexpr unsigned IDS_GCPOT_PSAT_TABLE = 3491;
constexpr unsigned IDS_GC_PSAT_GAS = 3468;
// The collected data's data kind of the fluid-properties library: compared with stored data.
constexpr unsigned IDS_GC_FLUID_LIBRARY_KIND = 8621;

} // namespace res
