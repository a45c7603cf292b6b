#pragma once
// String resource ids of a sample's report: the page header, the generator's pages and
// messages, the sections' report items, the curve files.

namespace res {

// Page header
constexpr unsigned IDS_HDR_FILE = 2183;                 // file row label; also the overlay message's
constexpr unsigned IDS_HDR_NOTE_PREFIX = 1496;
constexpr unsigned IDS_HDR_NOTE_STATUS4 = 2549;
constexpr unsigned IDS_HDR_NOTE_OPTION = 6875;
constexpr unsigned IDS_HDR_HEADER_NOTE = 3657;
// The Part's id; the text table already uses it for another message (see the issue note).
constexpr unsigned IDS_HDR_USER = 3659;
constexpr unsigned IDS_HDR_STARTED = 6864;
constexpr unsigned IDS_HDR_ADSORPTIVE = 6865;
constexpr unsigned IDS_HDR_COMPLETED = 6866;
constexpr unsigned IDS_HDR_BATH_TEMP = 6867;
constexpr unsigned IDS_HDR_REPORTED = 6870;
constexpr unsigned IDS_HDR_THERMAL_CORRECTION = 6871;
constexpr unsigned IDS_HDR_SAMPLE_MASS = 6872;
constexpr unsigned IDS_HDR_WARM_FS = 6873;
constexpr unsigned IDS_HDR_COLD_FS = 6874;
constexpr unsigned IDS_HDR_EQUIL_INTERVAL = 6876;
constexpr unsigned IDS_HDR_LOW_PRESS_DOSE = 6877;
constexpr unsigned IDS_HDR_DOSE_NONE = 6890;
constexpr unsigned IDS_HDR_DENSITY = 6900;
constexpr unsigned IDS_HDR_PREP_STEPS = 6901;
constexpr unsigned IDS_HDR_EQUIL_MODE0 = 6941;
constexpr unsigned IDS_HDR_EQUIL_MODE1 = 6911;
constexpr unsigned IDS_HDR_EVAC_RATE = 6921;
constexpr unsigned IDS_HDR_PO = 6930;
constexpr unsigned IDS_HDR_FS_SOURCE = 6937;
constexpr unsigned IDS_HDR_FREE_SPACE = 6940;
constexpr unsigned IDS_HDR_MODEL_NAME = 6942;
constexpr unsigned IDS_HDR_MODEL_LETTER = 6943;
constexpr unsigned IDS_HDR_PORT_VOLUME = 6944;
constexpr unsigned IDS_HDR_SYS_WARM_FS = 8149;
constexpr unsigned IDS_HDR_SYS_COLD_FS = 8150;
constexpr unsigned IDS_HDR_SECONDS = 10278;
constexpr unsigned IDS_HDR_MINUTES = 10279;
// Generator
constexpr unsigned IDS_GEN_OVERLAY_MISSING = 2629;      // %1%: the overlay's full path
constexpr unsigned IDS_GEN_REMARK_PAGE = 3752;
constexpr unsigned IDS_GEN_ERRORS_TITLE = 5072;
constexpr unsigned IDS_GEN_NO_PARTS = 6456;
constexpr unsigned IDS_GEN_NO_PARTS_KIND = 6458;        // %1%: the report kind's name
constexpr unsigned IDS_GEN_NO_DATA_KIND = 6463;         // %1%: the report kind's name
// Analysis conditions' table
constexpr unsigned IDS_ANC_RPT_TITLE = 3322;
constexpr unsigned IDS_ANC_RPT_COLLECT_TYPE = 6795;
constexpr unsigned IDS_ANC_RPT_BY_TABLE = 6796;
constexpr unsigned IDS_ANC_RPT_BY_DOSING = 6797;
constexpr unsigned IDS_ANC_RPT_HEADING = 6802;
constexpr unsigned IDS_ANC_RPT_ABSOLUTE = 6805;
constexpr unsigned IDS_ANC_RPT_SWITCH = 6807;
// Po and temperature table
constexpr unsigned IDS_POT_RPT_TITLE = 6230;            // %1%: the Po unit
constexpr unsigned IDS_POT_RPT_SOURCE = 6231;           // %1%: the Po unit
constexpr unsigned IDS_POT_RPT_VALUE = 6238;            // %1%: the Po unit
constexpr unsigned IDS_POT_RPT_ADSORPTIVE = 6332;
constexpr unsigned IDS_POT_RPT_TEMP_SOURCE = 8263;
constexpr unsigned IDS_POT_RPT_TEMP_FROM = 6333;        // %1%: the Po unit
constexpr unsigned IDS_POT_RPT_BATH = 6335;
constexpr unsigned IDS_POT_RPT_AMBIENT = 6252;
// Collected data
constexpr unsigned IDS_CD_RPT_STARTED = 7012;
constexpr unsigned IDS_CD_RPT_COMPLETED = 7013;
constexpr unsigned IDS_CD_RPT_MODEL = 7014;
constexpr unsigned IDS_CD_RPT_INSTRUMENT = 7015;
constexpr unsigned IDS_CD_RPT_SERIAL = 7016;
constexpr unsigned IDS_CD_RPT_OPTION = 7019;
constexpr unsigned IDS_CD_RPT_PORT_VOLUME = 8148;
constexpr unsigned IDS_CD_RPT_CORRECTED_COLD = 8252;
// Sample report contribution
constexpr unsigned IDS_SMP_RPT_INFORMATION = 1821;
constexpr unsigned IDS_SMP_RPT_CONDITIONS = 1835;
constexpr unsigned IDS_SMP_RPT_ADSORPTIVE = 3240;
constexpr unsigned IDS_SMP_RPT_ENTERED = 1916;     // collected-data type nonzero
constexpr unsigned IDS_SMP_RPT_COLLECTED = 1917;   // collected-data type 0
constexpr unsigned IDS_SMP_RPT_TRANSPIRATION = 6972;
constexpr unsigned IDS_SMP_RPT_TUBE_DIAMETER = 6715;
constexpr unsigned IDS_SMP_RPT_MM = 10282;
constexpr unsigned IDS_SMP_ALPHAS_NO_POINTS = 7361;     // %1%: the file's full path

// The thickness-curve surface-area selector: kind radios (BET, Langmuir, entered), the two
// computed areas, the entered area and the companions of 103 to 105.
constexpr unsigned IDD_SURFACE_AREA_SELECTOR = 5278;
constexpr int IDC_SAS_BET = 100;
constexpr int IDC_SAS_LANGMUIR = 101;
constexpr int IDC_SAS_ENTERED = 102;
constexpr int IDC_SAS_BET_AREA = 103;
constexpr int IDC_SAS_LANGMUIR_AREA = 104;
constexpr int IDC_SAS_ENTERED_AREA = 105;
constexpr int IDC_SAS_BET_UNIT = 106;
constexpr int IDC_SAS_LANGMUIR_UNIT = 107;
constexpr int IDC_SAS_ENTERED_UNIT = 108;

} // namespace res
