#pragma once
// String resource ids of the sample tube.

namespace res {

constexpr unsigned IDS_TUBE_SYSTEM_CLASS = 3449;         // described class: system volumes
constexpr unsigned IDS_TUBE_LABEL_NAME = 3464;           // shared with the degas comment label
constexpr unsigned IDS_TUBE_LABEL_TYPE = 3465;
constexpr unsigned IDS_TUBE_LABEL_VOLUME = 3525;
constexpr unsigned IDS_TUBE_DEFAULT_NAME = 6961;         // also the free-space report's heading
constexpr unsigned IDS_TUBE_REPORT_COLUMN_UNIT = 6973;
constexpr unsigned IDS_TUBE_REPORT_BASE_VOLUME = 6990;
constexpr unsigned IDS_TUBE_REPORT_FIRST_TABLE = 6991;
constexpr unsigned IDS_TUBE_REPORT_SECOND_TABLE = 6992;
constexpr unsigned IDS_TUBE_REPORT_FIRST_ADDITION = 6993;
constexpr unsigned IDS_TUBE_REPORT_SECOND_ADDITION = 6994;
constexpr unsigned IDS_TUBE_REPORT_WARM_FREE_SPACE = 6995;
constexpr unsigned IDS_TUBE_REPORT_COLD_FREE_SPACE = 6996;
constexpr unsigned IDS_TUBE_REPORT_NON_IDEALITY = 6999;
constexpr unsigned IDS_TUBE_REPORT_SEAL = 7000;
constexpr unsigned IDS_TUBE_SEAL_0 = 7001;               // 7001 + seal type names the seal
constexpr unsigned IDS_TUBE_SEAL_1 = 7002;
constexpr unsigned IDS_TUBE_SEAL_2 = 7003;
constexpr unsigned IDS_TUBE_REPORT_STEM_SIZE = 7590;
constexpr unsigned IDS_TUBE_REPORT_NAME = 7591;
constexpr unsigned IDS_TUBE_STEM_0 = 7592;               // 7592 + stem size names the stem
constexpr unsigned IDS_TUBE_STEM_1 = 7593;
constexpr unsigned IDS_TUBE_STEM_2 = 7594;
constexpr unsigned IDS_TUBE_REPORT_VOLUME = 7601;
constexpr unsigned IDS_TUBE_REPORT_FIRST_OPTION = 7602;
constexpr unsigned IDS_TUBE_REPORT_SECOND_OPTION = 7603;
constexpr unsigned IDS_TUBE_SEAL_INSERT = 7606;
constexpr unsigned IDS_TUBE_CLASS = 8650;
constexpr unsigned IDS_TUBE_LABEL_STEM_SIZE = 8653;
constexpr unsigned IDS_TUBE_LABEL_FIRST_OPTION = 8654;
constexpr unsigned IDS_TUBE_LABEL_SECOND_OPTION = 8655;
constexpr unsigned IDS_TUBE_LABEL_SYSTEM_FLAG = 8656;
constexpr unsigned IDS_TUBE_LABEL_SYSTEM_VOLUMES = 8657;
constexpr unsigned IDS_TUBE_LABEL_NON_IDEALITY = 8658;
constexpr unsigned IDS_TUBE_LABEL_SEAL = 8659;
constexpr unsigned IDS_TUBE_LABEL_BASE_VOLUME = 8660;
constexpr unsigned IDS_TUBE_LABEL_FIRST_TABLE = 8661;
constexpr unsigned IDS_TUBE_LABEL_SECOND_TABLE = 8662;
constexpr unsigned IDS_TUBE_LABEL_FIRST_ADDITION = 8663;
constexpr unsigned IDS_TUBE_LABEL_SECOND_ADDITION = 8664;
constexpr unsigned IDS_TUBE_LABEL_COLD_FREE_SPACE = 8700;
constexpr unsigned IDS_TUBE_LABEL_WARM_FREE_SPACE = 8701;

// The sample information's user parameters.
constexpr unsigned IDS_USER_PARAMETER_DEFAULT_NAME = 1677;  // stored data: a new parameter's name
constexpr unsigned IDS_USER_PARAMETER_CLASS = 3439;
constexpr unsigned IDS_USER_PARAMETER_LABEL_NAME = 3450;     // the shared "Name" label (MassSpec.inc)
constexpr unsigned IDS_USER_PARAMETER_LABEL_VALUE = 3451;
constexpr unsigned IDS_USER_PARAMETER_LABEL_NOT_USED = 3452;
constexpr unsigned IDS_USER_PARAMETERS_LABEL = 8652;

// The report options' member tables (3527 "Diameter" and 3531 stand with the other texts).
constexpr unsigned IDS_RO_DIAMETER = 3527;
constexpr unsigned IDS_RO_PORE_SET_CLASS = 3528;
constexpr unsigned IDS_RO_PORE_START = 3529;
constexpr unsigned IDS_RO_PORE_END = 3530;
constexpr unsigned IDS_RO_OVERLAY_TEXTS = 3531;
constexpr unsigned IDS_RO_PORE_BOUNDARIES = 3527;
constexpr unsigned IDS_RO_PORE_VALUES = 3532;
constexpr unsigned IDS_RO_OVERLAY_CLASS = 3559;
constexpr unsigned IDS_RO_OVERLAY_FILES = 3563;
constexpr unsigned IDS_RO_TRANSPIRATION = 8766;
constexpr unsigned IDS_RO_PORE_DATA = 8767;
// The base part's members: the selection's count and ids, the smoothing switch, the overlays
// and the report types.
constexpr unsigned IDS_RO_SELECTION = 3562;
constexpr unsigned IDS_RO_SELECTION_COUNT = 3560;
constexpr unsigned IDS_RO_SELECTION_IDS = 3561;
constexpr unsigned IDS_RO_SMOOTHING = 3555;
constexpr unsigned IDS_RO_OVERLAYS = 3559;
constexpr unsigned IDS_RO_REPORT_TYPES = 3564;

} // namespace res
