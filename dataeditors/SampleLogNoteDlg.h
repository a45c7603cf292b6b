#pragma once
// The sample log's note dialog: one text, handed to the log as the user's entry.

#include "foundation/CStr.h"

#include <optional>

namespace ui {
class Window;
}

// The typed note, or nothing when the dialog was cancelled.
std::optional<CStr> AskSampleLogNote(ui::Window* parent);
// Makes the dialog the sample log's note prompt; start-up calls it.
void InstallSampleLogNotePrompt();
