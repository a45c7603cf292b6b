#pragma once
// String resource ids of the sample's collected data and its isotherm calculation.

namespace res {

constexpr unsigned IDS_CD_PO_VALUE = 6255;                // "%1%": the Po with its unit
constexpr unsigned IDS_CD_PO_UNIT = 6453;
// Labels of the collected data's member table.
constexpr unsigned IDS_CD_LABEL_PRESSURE_TABLE = 8695;
constexpr unsigned IDS_CD_LABEL_PO_AND_T = 8680;
constexpr unsigned IDS_CD_LABEL_FREE_SPACE = 8692;
constexpr unsigned IDS_CD_LABEL_FS_FACTOR = 8764;
constexpr unsigned IDS_CD_LABEL_NONIDEALITY = 3484;
constexpr unsigned IDS_CD_LABEL_COMPRESSIBILITY_TEXT = 3492;
constexpr unsigned IDS_CD_LABEL_INTENSITIES = 3523;
constexpr unsigned IDS_CD_LABEL_MASS_SPEC = 3476;
constexpr unsigned IDS_CD_LABEL_MASSES = 3522;
constexpr unsigned IDS_CD_LABEL_COMPRESSIBILITY = 3498;
constexpr unsigned IDS_CD_LABEL_PSAT_GAS = 8684;                 // "%1%": the Po unit label
constexpr unsigned IDS_CD_RELATIVE_UNIT = 6455;           // "%1%": the relative-pressure unit label
constexpr unsigned IDS_CD_COMPRESSIBILITY_STORED = 6637;  // shared with the fluid library's notice
constexpr unsigned IDS_CD_MASS_SPEC_MISSING = 8181;
constexpr unsigned IDS_CD_MASS_SPEC_ROWS = 8182;          // "%1%" matrix rows, "%2%" points
constexpr unsigned IDS_CD_MASS_SPEC_COLUMNS = 8183;       // "%1%" matrix columns, "%2%" masses
constexpr unsigned IDS_SMP_OLDER_APPLICATION = 1401;      // "%1%": the program's application name; also the
                                                          // options pages' refusal of an unknown writer
constexpr unsigned IDS_SMP_CLASS = 3434;                  // described class: the sample document
constexpr unsigned IDS_SMP_REPORT_OPTIONS = 3437;         // described member: the report options
// The collected-data member's label; the id is shared with a pressure-table text.
constexpr unsigned IDS_SMP_COLLECTED_DATA = 3438;
constexpr unsigned IDD_SMP_INFORMATION = 5364;           // sample information page (the base editor's controls)

} // namespace res
