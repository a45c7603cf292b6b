#pragma once
// The Dubinin kind's enumerations: the method switches, the report parts, the fixed exponent
// and the contents a tabular column can take, with the labels the settings listing shows.

#include "foundation/CStr.h"

enum EDUBFlagEnum : int {
    DUB_FLAG_ASTAKHOV = 0,
    DUB_FLAG_RADUSHKEVICH = 1,
    DUB_FLAG_FIT_EXPONENT = 2,
};

enum EDUBReportEnum : int {
    DUB_REPORT_TABULAR = 0,
    DUB_REPORT_ISO_PLOT = 1,
    DUB_REPORT_PORE_PLOT = 2,
    // Not a part: the results are wanted in the summary report.
    DUB_REPORT_SUMMARY = 3,
};

enum EDUBDoubleEnum : int { DUB_DOUBLE_EXPONENT = 0 };

enum EDUBColumnEnum : int {
    DUB_COL_NONE = 0,
    DUB_COL_RELATIVE_PRESSURE = 1,
    DUB_COL_ABSOLUTE_PRESSURE = 2,
    DUB_COL_QUANTITY = 3,
    DUB_COL_LOG_QUANTITY = 4,
    DUB_COL_TRANSFORMED = 5,
    DUB_COL_DISTRIBUTION = 6,
    DUB_COL_PORE_WIDTH = 7,
};

// The part kinds of a Dubinin report.
enum EDUBPartKind : int {
    DUB_PART_RAD_TABLE = 0,
    DUB_PART_AST_TABLE = 1,
    DUB_PART_RAD_PLOT = 2,
    DUB_PART_AST_PLOT = 3,
    DUB_PART_PORE_PLOT = 4,
    DUB_PART_ERRORS = 5,
};

// Labels of the four enumerations; 3433 for a value outside them.
CStr DUBFlagLabel(int value);
CStr DUBReportLabel(int value);
CStr DUBDoubleLabel(int value);
CStr DUBColumnLabel(int value);
