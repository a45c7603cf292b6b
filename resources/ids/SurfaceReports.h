#pragma once
// String resource ids of the report-kind base and the surface-area reports.

namespace res {

// Titles of the report kinds by report id (100 to 128); the sample log's title (3313, or 3724
// under user rights) lives with the report model, Temkin's (7241) too.
constexpr unsigned IDS_SURF_TITLE_SUMMARY = 6169;
constexpr unsigned IDS_SURF_TITLE_OPTIONS = 6202;
constexpr unsigned IDS_SURF_TITLE_ISOTHERM = 5488;
constexpr unsigned IDS_SURF_TITLE_BET = 5201;
constexpr unsigned IDS_SURF_TITLE_LANGMUIR = 5131;
constexpr unsigned IDS_SURF_TITLE_TPLOT = 5607;
constexpr unsigned IDS_SURF_TITLE_BJH_ADSORPTION = 5221;
constexpr unsigned IDS_SURF_TITLE_BJH_DESORPTION = 5223;
constexpr unsigned IDS_SURF_TITLE_HK = 5791;
constexpr unsigned IDS_SURF_TITLE_DUBININ = 5626;
constexpr unsigned IDS_SURF_TITLE_MP = 5951;
constexpr unsigned IDS_SURF_TITLE_MANUFACTURER_ISOTHERM = 6481;
constexpr unsigned IDS_SURF_TITLE_SAMPLE_LOG = 3313;
constexpr unsigned IDS_SURF_TITLE_SAMPLE_LOG_AUDITED = 3724;
constexpr unsigned IDS_SURF_TITLE_FREUNDLICH = 7211;
constexpr unsigned IDS_SURF_TITLE_TEMKIN = 7241;
constexpr unsigned IDS_SURF_TITLE_ALPHA_S = 7286;
constexpr unsigned IDS_SURF_TITLE_FPLOT = 7322;
constexpr unsigned IDS_SURF_TITLE_DFT_PORE_SIZE = 7392;
constexpr unsigned IDS_SURF_TITLE_DFT_SURFACE_ENERGY = 7393;
constexpr unsigned IDS_SURF_TITLE_DH_ADSORPTION = 7831;
constexpr unsigned IDS_SURF_TITLE_DH_DESORPTION = 7833;
constexpr unsigned IDS_SURF_TITLE_VALIDATION = 7991;
constexpr unsigned IDS_SURF_TITLE_123 = 8174;
constexpr unsigned IDS_SURF_TITLE_DFT_DUAL_MODEL = 7445;
constexpr unsigned IDS_SURF_TITLE_DIFF_HYSTERESIS = 8876;
// Names the start-up registration shows when the summary or the user-defined kind fails.
constexpr unsigned IDS_SURF_NAME_SUMMARY = 6200;
constexpr unsigned IDS_SURF_NAME_USER_DEFINED = 3043;
// What a kind with no part to print asks the user to change.
constexpr unsigned IDS_SURF_TICK_A_PART = 6457;

// The label of every kind's pressure range: this text with IDS_RANGE_PRESSURE in parentheses.
constexpr unsigned IDS_SURF_RANGE_LABEL = 3566;
// The title of a companion curve of the points left out of a fit.
constexpr unsigned IDS_SURF_EXCLUDED_POINTS = 5062;
// The title of the placeholder part of a kind that makes no parts of its own.
constexpr unsigned IDS_SURF_PLACEHOLDER_TITLE = 6461;
// The notice of a kind whose validation check failed.
constexpr unsigned IDS_SURF_VALIDATION_NOTICE = 8054;
// A data set's label: the sample file's name, its comment.
constexpr unsigned IDS_SURF_DATA_SET_LABEL = 5059;
// A run's headings in the error list: the primary data set's; an overlay's announcement and the
// text its sample file's path follows; the notice after a data set computed.
constexpr unsigned IDS_SURF_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_SURF_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_SURF_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_SURF_RESULT_NOTICE = 5420;
// An older instrument's report record too short for a field: its length, the field's offset.
constexpr unsigned IDS_SURF_OLD_RECORD_SHORT = 16101;

// The interactive editors' context menu.
constexpr unsigned IDS_CONTEXT_INCLUDE_IN_REPORT = 2960;
constexpr unsigned IDS_CONTEXT_USE_ALL_SAMPLES = 2961;
constexpr unsigned IDS_CONTEXT_OVERLAY_SAMPLES = 2962;
constexpr unsigned IDS_CONTEXT_IMPORT_PORE_DATA = 2963;
constexpr unsigned IDS_CONTEXT_SHOW_IMPORTED = 2964;
constexpr unsigned IDS_CONTEXT_EDIT_IMPORTED = 2965;
constexpr unsigned IDS_CONTEXT_PARAMETERS = 2966;
} // namespace res
