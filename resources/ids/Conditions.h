#pragma once
// String resource ids of the analysis conditions.

namespace res {

// Member labels of a Po reading.
constexpr unsigned IDS_COND_PO_READING = 3514;
constexpr unsigned IDS_COND_PO_ELAPSED_MINUTES = 3537;

} // namespace res
