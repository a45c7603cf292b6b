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

// The analysis header: captions of the action, sample and report buttons.
constexpr unsigned IDS_ACTION3_CAPTION = 2175;  // button 500
constexpr unsigned IDS_ACTION1_CAPTION = 2176;  // button 501
constexpr unsigned IDS_ACTION2_CAPTION = 2177;  // button 502
constexpr unsigned IDS_SAMPLE_CAPTION = 2245;   // the one sample
constexpr unsigned IDS_SAMPLE_N_CAPTION = 2631; // (sample number)
constexpr unsigned IDS_REPORT_CAPTION = 2741;
// The prompts' texts, each with the unit's display text.
constexpr unsigned IDS_PROMPT_ACTION0 = 2178;
constexpr unsigned IDS_PROMPT_ACTION3 = 2179;
constexpr unsigned IDS_PROMPT_ACTION1 = 2180;
constexpr unsigned IDS_PROMPT_ACTION2 = 2181;
// The log texts of the actions, each with the sample file's path and the sample number.
constexpr unsigned IDS_LOG_ACTION0 = 2635;
constexpr unsigned IDS_LOG_ACTION1 = 2525;
constexpr unsigned IDS_LOG_ACTION2 = 2527;
constexpr unsigned IDS_LOG_ACTION3 = 2523;
// Icons of the header's buttons.
constexpr unsigned IDI_ACTION1 = 2051;
constexpr unsigned IDI_ACTION2 = 2052;
constexpr unsigned IDI_ACTION3 = 2053;
constexpr unsigned IDI_REPORT = 2060;
constexpr unsigned IDI_SINGLE_SAMPLE = 2000;
constexpr unsigned IDI_SAMPLE_FIRST = 2061;     // + sample index, six of them
// The prompts: six sample check boxes (100 to 105), or the text (2017).
constexpr unsigned IDD_PROMPT_SAMPLES = 1261;
constexpr unsigned IDD_PROMPT_TEXT = 1132;

} // namespace res
