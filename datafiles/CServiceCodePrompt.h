#pragma once
// The default service access code prompt: a small modal dialog with a password field, run
// through the modal-interaction service. OK is accepted only for an entry that `check` takes;
// another entry shows message 1980 and empties the field. Option flags 4 and 5 grant at once.

#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <functional>

bool PromptServiceAccessCode(ui::HWND owner, const CStr& title, const std::function<bool(const CStr&)>& check);

// Control ids of the prompt.
enum : int { IDC_SERVICE_CODE = 1014 };
