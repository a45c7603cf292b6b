#pragma once
// String resource ids of the Foundation.

namespace res {

// Composed with a path when a file-system operation on it fails.
constexpr unsigned IDS_FILE_OPERATION_FAILED = 2719;

} // namespace res
