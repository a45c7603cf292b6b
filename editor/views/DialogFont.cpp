#include "editor/views/DialogFont.h"

#include "platform/ui/Window.h"

void SetDialogFont(ui::Window&) {}
