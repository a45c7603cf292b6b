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

} // namespace res
