#pragma once
// String resource ids of the analysis-condition sections' report blocks (preparation,
// equilibration, backfill, pressure options, dosing, Po and T) and of the Po and T choices.
// Texts marked %1% are formats taking the one argument named.

namespace res {

// A value outside its enumeration.
constexpr unsigned IDS_COND_NO_VALUE_TEXT = 3433;  // its text lives with the conditions' texts

// Units of the preparation rows.
constexpr unsigned IDS_CSR_UNIT_HOURS = 10277;
constexpr unsigned IDS_CSR_UNIT_SECONDS = 10278;
constexpr unsigned IDS_CSR_UNIT_MINUTES = 10279;   // its text lives with the pressure tables' report texts

// The preparation block.
constexpr unsigned IDS_CSR_PREP_TITLE = 6665;      // its text lives with the section's labels
constexpr unsigned IDS_CSR_PREP_FAST_EVAC = 6666;
constexpr unsigned IDS_CSR_PREP_EVAC_RATE = 6667;
constexpr unsigned IDS_CSR_PREP_EVAC_PRESSURE = 6670;
constexpr unsigned IDS_CSR_PREP_EVAC_TIME = 6671;
constexpr unsigned IDS_CSR_PREP_TIMED_STEP = 6680;
constexpr unsigned IDS_CSR_PREP_TIMED_DURATION = 6681;
constexpr unsigned IDS_CSR_BACKFILL_GAS = 6714;     // also the backfill block's gas row
constexpr unsigned IDS_CSR_PREP_VACUUM_SET_POINT = 6716;
constexpr unsigned IDS_CSR_PREP_TARGET_VACUUM = 6717;
constexpr unsigned IDS_CSR_PREP_EXTRA_OPTION = 6718;
constexpr unsigned IDS_CSR_PREP_HEATING = 8254;
constexpr unsigned IDS_CSR_PREP_ELEVATOR = 8255;
constexpr unsigned IDS_CSR_PREP_ELEVATOR_0 = 8256;  // 8256 to 8258: elevator operations 0 to 2
constexpr unsigned IDS_CSR_PREP_HEAT_RAMP = 8338;   // the texts of 8338, 8339 and 8347 live with the degas texts
constexpr unsigned IDS_CSR_PREP_HEAT_TARGET = 8339;
constexpr unsigned IDS_CSR_PREP_HOLD_PRESSURE = 8347;
constexpr unsigned IDS_CSR_PREP_EXTENDED_VACUUM = 8830;

// The equilibration block.
constexpr unsigned IDS_CSR_EQUIL_TABLE_TITLE = 6702;
constexpr unsigned IDS_CSR_EQUIL_RELATIVE = 6295;   // %1%: unit label; lives with the pressure tables' texts
constexpr unsigned IDS_CSR_EQUIL_ABSOLUTE = 6300;   // %1%: unit label; lives with the pressure tables' texts
constexpr unsigned IDS_CSR_EQUIL_INTERVAL_HEAD = 6312;
constexpr unsigned IDS_CSR_HIGH_PRESSURE_DELAY = 6704; // %1%: the relative-pressure unit label
constexpr unsigned IDS_CSR_EQUIL_INTERVAL = 6705;
constexpr unsigned IDS_CSR_EQUIL_TITLE = 6707;
constexpr unsigned IDS_CSR_EQUIL_FIXED_TIME = 6911;
constexpr unsigned IDS_CSR_EQUIL_METHOD = 6924;
constexpr unsigned IDS_CSR_EQUIL_METHOD_INTERVAL = 6925;
constexpr unsigned IDS_CSR_EQUIL_METHOD_FIXED = 6927;

// The backfill block.
constexpr unsigned IDS_CSR_BACKF_TITLE = 6711;
constexpr unsigned IDS_CSR_BACKF_FLAG = 6712;
constexpr unsigned IDS_CSR_BACKF_TERMINAL = 6713;
constexpr unsigned IDS_CSR_BACKF_TITLE_ADSORPTIVE = 8264;

// The pressure options' and dosing blocks.
constexpr unsigned IDS_CSR_POPT_TITLE = 6651;
constexpr unsigned IDS_CSR_POPT_FIRST_ON = 6652;
constexpr unsigned IDS_CSR_POPT_FIRST_AMOUNT = 6653;
constexpr unsigned IDS_CSR_POPT_MAX_VOLUME_ON = 6654;
constexpr unsigned IDS_CSR_POPT_MAX_VOLUME = 6655;
constexpr unsigned IDS_CSR_POPT_TOLERANCE = 6656;
constexpr unsigned IDS_CSR_LOW_DOSE_ON = 6661;
constexpr unsigned IDS_CSR_LOW_DOSE_AMOUNT = 6662;
constexpr unsigned IDS_CSR_RANGE_MIN = 6663;
constexpr unsigned IDS_CSR_RANGE_MAX = 6664;
constexpr unsigned IDS_CSR_POPT_MAX_DECANTS = 6668;
constexpr unsigned IDS_CSR_DOSE_START = 6783;       // %1%: unit label
constexpr unsigned IDS_CSR_DOSE_TITLE = 6787;
constexpr unsigned IDS_CSR_DOSE_INCREMENT = 6790;   // %1%: unit label
constexpr unsigned IDS_CSR_DOSE_PARAMETER = 6791;

// The Po and T block; %1% is the Po unit name.
constexpr unsigned IDS_CSR_POT_TITLE = 6230;        // %1%
constexpr unsigned IDS_CSR_POT_PO_OPTION = 6231;    // %1%
constexpr unsigned IDS_CSR_POT_ENTERED = 6232;
constexpr unsigned IDS_CSR_POT_FROM_BATH = 6234;
constexpr unsigned IDS_CSR_POT_SINGLE = 6235;
constexpr unsigned IDS_CSR_POT_SERIES = 6236;
constexpr unsigned IDS_CSR_POT_ENTERED_PO = 6237;   // %1%
constexpr unsigned IDS_CSR_POT_INTERVAL = 6240;
constexpr unsigned IDS_CSR_POT_AMBIENT = 6252;
constexpr unsigned IDS_CSR_POT_MEASURED_INTERVAL = 6330;
constexpr unsigned IDS_CSR_POT_SERIES_SECOND = 6331;
constexpr unsigned IDS_CSR_POT_TUBE_GAS = 6332;
constexpr unsigned IDS_CSR_POT_TEMP_FROM_PO = 6333; // %1%
constexpr unsigned IDS_CSR_POT_MEASURED_DURING = 6334;
constexpr unsigned IDS_CSR_POT_BATH = 6335;
constexpr unsigned IDS_CSR_POT_ADJUSTED = 8259;
constexpr unsigned IDS_CSR_POT_FROM_TUBE = 8260;
constexpr unsigned IDS_CSR_POT_SERIES_THIRD = 8261;
constexpr unsigned IDS_CSR_POT_SECOND_PO = 8262;    // %1%
constexpr unsigned IDS_CSR_POT_TEMP_OPTION = 8263;

// The combined Po and T choices: 6260 + choice (0 to 10), 6253 for choice 3 with the flag; %1%.
constexpr unsigned IDS_CSR_POSEL_FIRST = 6260;
constexpr unsigned IDS_CSR_POSEL_3_FLAGGED = 6253;

} // namespace res
