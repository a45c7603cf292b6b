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

} // namespace res
