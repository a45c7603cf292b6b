#pragma once
// String resource ids of the application shell.

namespace res {

// The application title, fed the product name and its version.
constexpr unsigned IDS_APP_TITLE = 1573;
// The caption of message boxes shown before the message log is ready.
constexpr unsigned IDS_MESSAGE_BOX_CAPTION = 1574;

} // namespace res
