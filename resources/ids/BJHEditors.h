#pragma once
// Resource ids of the Dollimore-Heal kinds' identity and of the BJH and Dollimore-Heal editors:
// the options page, dialog and interactive editor, the plot options, the tabular options and
// the fixed pore-size table.

namespace res {

// Dollimore-Heal identity. The kind-name ids are pane keys only (their texts belong elsewhere).
constexpr unsigned IDS_DH_KIND_NAME_AD = 5361;
constexpr unsigned IDS_DH_KIND_NAME_DES = 5362;
constexpr unsigned IDS_DH_DESCRIPTION_AD = 7831;
constexpr unsigned IDS_DH_DESCRIPTION_DES = 7833;
constexpr unsigned IDS_DH_REPORT_NAME_AD = 7836;
constexpr unsigned IDS_DH_REPORT_NAME_DES = 7837;
constexpr unsigned IDS_DH_METHOD = 7839;
constexpr unsigned IDS_DH_BRANCH_AD = 7840;
constexpr unsigned IDS_DH_BRANCH_DES = 7841;
constexpr unsigned IDS_DH_CLASS_AD = 3420;
constexpr unsigned IDS_DH_CLASS_DES = 3421;

// The options editors: unit texts beside the pore-size range per pore-dimension choice (30, 31,
// 29), first for 11153 then for 11156; the plot editors' titles of types 2 to 7 (M, B, and Dp
// for 3, 4, 6, 7); the tabular editors' titles (B).
constexpr unsigned IDS_BJH_UNIT_TEXT_FIRST = 5243;
constexpr unsigned IDS_DH_UNIT_TEXT_FIRST = 7842;
constexpr unsigned IDS_BJH_PLOT_TITLE_FIRST = 5340;
constexpr unsigned IDS_BJH_TABULAR_TITLE = 5251;
constexpr unsigned IDS_DH_TABULAR_TITLE = 7849;

// Templates.
constexpr unsigned IDD_BJH_OPTIONS = 5114;
constexpr unsigned IDD_DH_OPTIONS = 5220;
constexpr unsigned IDD_BJH_INTERACTIVE = 5451;
constexpr unsigned IDD_DH_INTERACTIVE = 5460;
constexpr unsigned IDD_BJH_PLOT = 5152;

} // namespace res
