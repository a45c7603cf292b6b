#pragma once
// The message functions' presenter over the window layer's modal service: installed at
// start-up, it shows each message or question as a message box, so tests answer it by script.

#include "foundation/LogDispatch.h"

// The presenter; the caption is the product's name.
MessageBoxPresenter MakeModalMessagePresenter();
