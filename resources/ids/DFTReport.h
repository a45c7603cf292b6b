#pragma once
// String resource ids of the DFT models and the smoothing choice. Labels other records share
// (3433, 3464, 3465, 3469, 3475, 3509, 3531, 3627, 10348, 10349) are named where they stand and
// reused here under DFT names.

namespace res {

// Category texts of reports.
constexpr unsigned IDS_DFT_CATEGORY_PORE_SIZE_REPORT = 3340;
constexpr unsigned IDS_DFT_CATEGORY_OTHER_REPORT = 3341;
// Type and geometry choices of the model sub-editor.
constexpr unsigned IDS_DFT_TYPE_OTHER_CHOICE = 3342;
constexpr unsigned IDS_DFT_TYPE_DFT_CHOICE = 3343;
constexpr unsigned IDS_DFT_GEOMETRY_SLIT_CHOICE = 3344;
constexpr unsigned IDS_DFT_GEOMETRY_CYLINDER_CHOICE = 3345;
// The chosen smoothing value: format with one argument, the value.
constexpr unsigned IDS_DFT_SMOOTHING_VALUE = 3346;
constexpr unsigned IDS_DFT_NO_MODELS = 3351;
constexpr unsigned IDS_DFT_NO_MODELS_ENTRY = 3352;

// Member-table labels.
constexpr unsigned IDS_DFT_NO_VALUE = 3433;
constexpr unsigned IDS_DFT_IDENTIFIER = 3464;
constexpr unsigned IDS_DFT_TYPE = 3465;  // also the label and the smoothing index
constexpr unsigned IDS_DFT_GAS = 3469;
constexpr unsigned IDS_DFT_SMOOTHING_VALUES = 3475;
constexpr unsigned IDS_DFT_TEMPERATURE = 3509;
constexpr unsigned IDS_DFT_DESCRIPTION = 3531;
constexpr unsigned IDS_DFT_SMOOTHING = 3555;
constexpr unsigned IDS_DFT_USER_VALUE = 3615;
constexpr unsigned IDS_DFT_LOG_SMOOTHING = 3616;
constexpr unsigned IDS_DFT_CATEGORY = 3617;
constexpr unsigned IDS_DFT_GEOMETRY = 3618;
constexpr unsigned IDS_DFT_TEMPERATURE_UNIT = 3619;

// Enumeration value texts.
constexpr unsigned IDS_DFT_TYPE_DFT = 3620;
constexpr unsigned IDS_DFT_TYPE_OTHER = 3621;
constexpr unsigned IDS_DFT_CATEGORY_PORE_SIZE = 3622;
constexpr unsigned IDS_DFT_GEOMETRY_SLIT = 3623;
constexpr unsigned IDS_DFT_GEOMETRY_CYLINDER = 3624;
constexpr unsigned IDS_DFT_CATEGORY_SURFACE_ENERGY = 3627;

} // namespace res
