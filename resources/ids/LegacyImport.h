#pragma once
// String resource ids of the imports into a sample's collected data: isotherm text (a file or
// the clipboard) and older instruments' data files.

namespace res {

constexpr unsigned IDS_ITI_CLIPBOARD = 8128;          // the source's name without a file
constexpr unsigned IDS_ITI_FAILED = 8129;             // "%1%": the source's name
constexpr unsigned IDS_ITI_REJECTED = 8130;           // "%1%": the source's name
constexpr unsigned IDS_ITI_SUMMARY_TITLE = 8131;
constexpr unsigned IDS_ITI_FORMAT_1 = 8132;           // 8132 to 8140: the expected format
constexpr unsigned IDS_ITI_FORMAT_LAST = 8140;
constexpr unsigned IDS_ITI_POINTS_READ = 8141;        // "%1%": points read
constexpr unsigned IDS_ITI_POINTS_KEPT = 8142;        // "%1%": rows in the table
constexpr unsigned IDS_ITI_POINTS_REJECTED = 8143;    // "%1%": rejected points
constexpr unsigned IDS_ITI_REJECTED_WHY = 8144;
constexpr unsigned IDS_ITI_REJECTED_CHECK = 8145;
constexpr unsigned IDS_ITI_NOTHING_KEPT = 8146;

// Older instruments' records in the collected data.
constexpr unsigned IDS_LEG_ENTERED_MODEL = 8160;     // "Bexamond": model of entered data
constexpr unsigned IDS_LEG_ENTERED_SERIAL = 8161;    // "ENTERED"
constexpr unsigned IDS_LEG_MODEL_LAYOUT_A = 8162;    // model and serial of layout-A records
constexpr unsigned IDS_LEG_MODEL_LAYOUT_AP = 8163;   // of layout-A records with a port
constexpr unsigned IDS_LEG_MODEL_LAYOUT_B = 8164;    // of layout-B records
constexpr unsigned IDS_LEG_NO_CONVERSION_PO = 8165;  // a relative record without a Po
constexpr unsigned IDS_LEG_NO_TARGET_PO = 8166;      // targets without a Po to make them relative

// The analysis conditions and the sample document from older instruments' files.
constexpr unsigned IDS_LEG_POINTS_DROPPED = 1791;    // layout-A targets out of their branch order
constexpr unsigned IDS_LEG_UNKNOWN_FILE = 6603;      // "%1%": the file's compacted path
constexpr unsigned IDS_LEG_REPORT_NOT_CONVERTED = 8167;  // "%1%" the report's name, "%2%" why

} // namespace res
