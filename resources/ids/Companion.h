#pragma once
// String resource ids of the import of older instruments' data files with their companion
// helium files.

namespace res {

constexpr unsigned IDS_COMPANION_NO_LIBRARY = 6637;
constexpr unsigned IDS_COMPANION_UNREADABLE = 6638;
constexpr unsigned IDS_COMPANION_OLD_VERSION = 6639;
constexpr unsigned IDS_COMPANION_UNKNOWN_GAS = 6640;

} // namespace res
