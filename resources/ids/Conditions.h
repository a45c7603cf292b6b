#pragma once
// String resource ids of the analysis conditions.

namespace res {

// Member labels of a Po reading.
constexpr unsigned IDS_COND_PO_READING = 3514;
constexpr unsigned IDS_COND_PO_ELAPSED_MINUTES = 3537;

// The Po readings report table: title, minutes heading, Po heading (the Po unit).
constexpr unsigned IDS_COND_PO_TABLE_TITLE = 6370;
constexpr unsigned IDS_COND_PO_TABLE_MINUTES = 6371;
constexpr unsigned IDS_COND_PO_TABLE_PO = 6372;

} // namespace res
