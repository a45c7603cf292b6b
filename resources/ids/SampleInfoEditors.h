#pragma once
// Dialog and control ids of the sample information and sample tube editors.

namespace res {

// Tube editor forms, by tube type (and, for the other types, by the system-tube feature).
constexpr unsigned IDD_TUBE_TYPE_ZERO = 5240;
constexpr unsigned IDD_TUBE_TYPE_TWO = 5320;
constexpr unsigned IDD_TUBE_SYSTEM = 5322;
constexpr unsigned IDD_TUBE_OTHER = 5323;
// The method's default sample information (the sample's page is IDD_SMP_INFORMATION, 5364).
constexpr unsigned IDD_SMP_DEFAULTS = 5540;

constexpr int IDC_TUBE_NOVICE_AREA = 101;
constexpr int IDC_TUBE_STEM_FIRST = 102;
constexpr int IDC_TUBE_STEM_LAST = 104;
constexpr int IDC_TUBE_VOLUME = 105;
constexpr int IDC_TUBE_FIRST_OPTION = 106;
constexpr int IDC_TUBE_SECOND_OPTION = 107;
constexpr int IDC_TUBE_VOLUME_UNIT = 108;
constexpr int IDC_TUBE_WARM = 110;
constexpr int IDC_TUBE_COLD = 111;
constexpr int IDC_TUBE_NONIDEALITY = 112;
constexpr int IDC_TUBE_SEAL_FIRST = 113;
constexpr int IDC_TUBE_SEAL_MIDDLE = 114;
constexpr int IDC_TUBE_SEAL_LAST = 115;
constexpr int IDC_TUBE_TAKE_FROM_SAMPLE = 116;
constexpr int IDC_TUBE_WARM_UNIT = 117;
constexpr int IDC_TUBE_COLD_UNIT = 118;
constexpr int IDC_TUBE_NONIDEALITY_LABEL = 119;
// System volumes: 200 the area; tables at 201, 204, 207 and 210, each + stem size; 213 to 225
// their labels.
constexpr int IDC_TUBE_SYSTEM_AREA = 200;
constexpr int IDC_TUBE_FIRST_VOLUMES = 201;
constexpr int IDC_TUBE_SECOND_VOLUMES = 204;
constexpr int IDC_TUBE_FIRST_ADDITIONS = 207;
constexpr int IDC_TUBE_SECOND_ADDITIONS = 210;
constexpr int IDC_TUBE_SYSTEM_LAST = 225;

// Hosting editors: the tube picker's area and field, and the button that opens the tube editor.
constexpr int IDC_SMP_TUBE_AREA = 10000;
constexpr int IDC_SMP_TUBE_FILE = 10001;
constexpr int IDC_SMP_OPEN_TUBE = 12707;
constexpr int IDC_SMP_LOAD_FROM_SAMPLE = 500;
constexpr int IDC_SMP_ADD_LOG_ENTRY = 501;
constexpr int IDC_SMP_DATA_MEASURED = 1074;
constexpr int IDC_SMP_DATA_ENTERED = 1075;
constexpr int IDC_SMP_USER_VALUE1 = 1012;
constexpr int IDC_SMP_USER_VALUE2 = 1043;
constexpr int IDC_SMP_USER_LABEL1 = 1000;
constexpr int IDC_SMP_USER_LABEL2 = 1031;

// User parameters: names 2184 to 2186, values 2187 to 2189, not-in-use boxes 2190 to 2192, and
// the parameters' heading 2193.
constexpr int IDC_PARAM_NAME_FIRST = 2184;
constexpr int IDC_PARAM_VALUE_FIRST = 2187;
constexpr int IDC_PARAM_NOT_USED_FIRST = 2190;
constexpr int IDC_PARAM_HEADING = 2193;

// The simple pages: a sample's (5431) and a method's (5541), each gathering the information's
// first fields, the section pickers and the two buttons; a method's adds its numbering.
constexpr unsigned IDD_SMP_SIMPLE = 5431;
constexpr unsigned IDD_MTH_SIMPLE = 5541;
constexpr int IDC_SMP_METHOD_FILE = 1169;
constexpr int IDC_SMP_DEGAS_AREA = 10002;
constexpr int IDC_SMP_DEGAS_FILE = 10003;
constexpr int IDC_SMP_CONDITIONS_FILE = 10005;
constexpr int IDC_SMP_ADSORPTIVE_FILE = 10007;
constexpr int IDC_SMP_REPORTS_FILE = 10009;
// The method's numbering on its simple page.
constexpr int IDC_MTH_NEXT_ID = 1164;
constexpr int IDC_MTH_FILE_NAME = 1165;
constexpr int IDC_MTH_OWN_FOLDER = 2400;
constexpr int IDC_MTH_FOLDER = 2401;
constexpr int IDC_MTH_OWN_NUMBERING = 2403;

// Test form of the parameter grid without its boxes.
constexpr unsigned IDD_TEST_PARAMETERS = 31330;

} // namespace res
