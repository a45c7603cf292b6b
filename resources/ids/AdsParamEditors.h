#pragma once
// Ids of the adsorptive-parameter pages and dialogs and of the fixed pore-size grid.

namespace res {

// Templates: the BJH and the Dollimore-Heal adsorptive parameters, the Dubinin ones, the fixed
// pore sizes.
constexpr unsigned IDD_BJH_ADS_PARAMS = 5125;
constexpr unsigned IDD_DH_ADS_PARAMS = 5326;
constexpr unsigned IDD_DUBININ_ADS_PARAMS = 5171;
constexpr unsigned IDD_FIXED_PORE_TABLE = 5119;

// Controls: the adsorptive combo and the value of entry k are 11070 + k and 11110 + k.
constexpr int IDC_ADS_NAME_FIRST = 11070;
constexpr int IDC_ADS_VALUE_FIRST = 11110;
constexpr int IDC_ADS_UNIT = 11147;
constexpr int IDC_FIXED_PORE_GRID = 11162;
constexpr int IDC_FIXED_PORE_APPEND = 2160;
constexpr int IDC_FIXED_PORE_INSERT = 2162;
constexpr int IDC_FIXED_PORE_CLEAR = 2163;
constexpr int IDC_FIXED_PORE_DELETE = 2164;

// Texts.
constexpr unsigned IDS_ADS_NAME_TAKEN = 5052;
constexpr unsigned IDS_FIXED_PORE_UNIT = 5410;
constexpr unsigned IDS_FIXED_PORE_HEADING = 5414;

} // namespace res
