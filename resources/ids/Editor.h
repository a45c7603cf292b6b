#pragma once
// Resource ids of the editor framework.

namespace res {

// The error report dialogs: a text (1007) with OK and Cancel, two layouts.
constexpr unsigned IDD_POST_ERROR = 1259;
constexpr unsigned IDD_POST_ERROR_WIDE = 1263;

// The units dialog: one row of radio buttons from 630 (gas pressure: kPa, mbar, mmHg).
constexpr unsigned IDD_UNITS = 30000;
constexpr unsigned IDC_UNITS_PRESSURE_FIRST = 630;

// String resources.
constexpr unsigned IDS_DIALOG_RUN_FAILED = 1403;      // (template id)
constexpr unsigned IDS_FIELD_ERROR_OTHER = 1700;      // codes 6 and up without their own text
constexpr unsigned IDS_FIELD_VALUE_LIMITS = 1703;     // (lower, upper)
constexpr unsigned IDS_FIELD_VALUE_RANGE = 1707;      // (lower, upper)
constexpr unsigned IDS_TEMPLATE_NOT_MEASURED = 1771;

// Templates the editor framework's tests and benchmark open.
constexpr unsigned IDD_TEST_FIELDS = 31100;      // one field of every kind, OK on 2124 and IDOK
constexpr unsigned IDD_TEST_EMPTY = 31101;       // no controls
constexpr unsigned IDD_TEST_FORM = 31102;        // the message form of the screenshot
constexpr unsigned IDD_TEST_EIGHTY = 31103;      // 80 fields, for the benchmark
constexpr unsigned IDD_TEST_EDITOR_VIEW = 31104; // between the invisible tab buttons 2140 and 2141
constexpr unsigned IDD_TEST_LISTS = 31106;       // list boxes (sorted; check list; tab stops), combos, an edit
constexpr unsigned IDD_TEST_VIEW_FORM = 31107;   // a form view's page: a labelled edit, an edit, a check box
// Three pages of a document window (a name, a text and a check box each), for the container's
// tests, screenshot and benchmark.
constexpr unsigned IDD_TEST_PAGE_SAMPLE = 31108;
constexpr unsigned IDD_TEST_PAGE_DEGAS = 31109;
constexpr unsigned IDD_TEST_PAGE_ANALYSIS = 31111;
// Two owner-drawn fancy lists (the first with multiple selection).
constexpr unsigned IDD_TEST_FANCY_LISTS = 31112;
// The picture of the tests' icon button (a folder).
constexpr unsigned IDI_TEST_BROWSE = 31105;

} // namespace res
