#pragma once
// Resource ids of the wizards of the editor framework.

namespace res {

// Captions of the four wizard buttons, 0 to 3.
constexpr unsigned IDS_WIZARD_BUTTON_0 = 2025;
constexpr unsigned IDS_WIZARD_BUTTON_1 = 2026;
constexpr unsigned IDS_WIZARD_BUTTON_2 = 2027;
constexpr unsigned IDS_WIZARD_BUTTON_3 = 2028;
// The label of a wizard frame's header.
constexpr unsigned IDS_WIZARD_HEADER_LABEL = 2029;

} // namespace res
