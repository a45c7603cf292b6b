#pragma once
// String resource ids of the thickness equations and the user's thickness curve. 3465 and 3475
// hold other records' labels, so the type and constants labels have ids of their own.

namespace res {

// Names the constructors give.
constexpr unsigned IDS_THK_NAME_HARKINS_JURA = 5040;
constexpr unsigned IDS_THK_NAME_HALSEY = 5041;
constexpr unsigned IDS_THK_NAME_CARBON_BLACK = 5047;
constexpr unsigned IDS_THK_NAME_BROEKHOFF_DE_BOER = 5048;
constexpr unsigned IDS_THK_NAME_USER = 5049;
constexpr unsigned IDS_THK_NAME_KJS = 5050;
constexpr unsigned IDS_THK_USER_FORMULA = 5051;
constexpr unsigned IDS_THK_FILE_UNREADABLE = 5593;
// The curve-file text the alpha-s reference curves use too: more points than a curve keeps.
constexpr unsigned IDS_THK_FILE_TOO_MANY = 5595;

// Kind texts.
constexpr unsigned IDS_THK_KIND_USER = 3615;
constexpr unsigned IDS_THK_KIND_HALSEY = 8770;
constexpr unsigned IDS_THK_KIND_HARKINS_JURA = 8771;
constexpr unsigned IDS_THK_KIND_CARBON_BLACK = 8772;
constexpr unsigned IDS_THK_KIND_BROEKHOFF_DE_BOER = 8773;
constexpr unsigned IDS_THK_KIND_KJS = 8774;

// Settings rows.
constexpr unsigned IDS_THK_HEADING_HARKINS_JURA = 6390;
constexpr unsigned IDS_THK_HEADING_HALSEY = 6391;
constexpr unsigned IDS_THK_HEADING_CARBON_BLACK = 6392;
constexpr unsigned IDS_THK_HEADING_BROEKHOFF_DE_BOER = 6393;
constexpr unsigned IDS_THK_HEADING_USER = 6394;
constexpr unsigned IDS_THK_HEADING_KJS = 6395;
constexpr unsigned IDS_THK_ROW_A = 6400;
constexpr unsigned IDS_THK_ROW_B = 6401;
constexpr unsigned IDS_THK_ROW_EXPONENT = 6402;
constexpr unsigned IDS_THK_ROW_FACTOR = 6403;
constexpr unsigned IDS_THK_ROW_QUADRATIC = 6404;
constexpr unsigned IDS_THK_ROW_LINEAR = 6405;
constexpr unsigned IDS_THK_ROW_CONSTANT = 6406;

// Member labels.
constexpr unsigned IDS_THK_NAME_LABEL = 3450;
constexpr unsigned IDS_THK_PORE_VALUE_LABEL = 3451;
constexpr unsigned IDS_THK_CONSTANTS_LABEL = 16165;
constexpr unsigned IDS_THK_TYPE_LABEL = 16166;
constexpr unsigned IDS_THK_PRESSURE_LABEL = 3514;
constexpr unsigned IDS_THK_RELATIVE_LABEL = 3543;
constexpr unsigned IDS_THK_THICKNESSES_LABEL = 8782;

// The equation pages' formula lines, filled with the pressure unit's label.
constexpr unsigned IDS_THK_FORMULA_HALSEY = 6410;
constexpr unsigned IDS_THK_FORMULA_HARKINS_JURA = 6411;
constexpr unsigned IDS_THK_FORMULA_CARBON_QUADRATIC = 6412;
constexpr unsigned IDS_THK_FORMULA_CARBON_CONSTANT = 6413;
constexpr unsigned IDS_THK_FORMULA_BROEKHOFF_DE_BOER = 6414;

// The equation pages' and dialogs' templates.
constexpr unsigned IDD_THK_HALSEY = 5153;
constexpr unsigned IDD_THK_HARKINS_JURA = 5154;
constexpr unsigned IDD_THK_KJS = 5155;
constexpr unsigned IDD_THK_CARBON_BLACK = 5156;
constexpr unsigned IDD_THK_USER_CURVE = 5274;
constexpr unsigned IDD_THK_BROEKHOFF_DE_BOER = 5275;

// The curve grid, its file buttons and its messages.
constexpr unsigned IDS_THK_COLUMN_PRESSURE = 6351;
constexpr unsigned IDS_THK_COLUMN_PRESSURE_HINT = 7312;
constexpr unsigned IDS_THK_COLUMN_THICKNESS = 5592;
constexpr unsigned IDS_THK_COLUMN_THICKNESS_HINT = 5603;
constexpr unsigned IDS_THK_INSERT_AT_FLOOR = 5053;
constexpr unsigned IDS_THK_IMPORT_TITLE = 5596;
constexpr unsigned IDS_THK_EXPORT_TITLE = 5597;

} // namespace res
