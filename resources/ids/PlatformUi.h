#pragma once
// Resource ids of the window layer's own templates.

namespace res {

// A dialog with one control of every kind the layer builds; the layer's tests open it and
// its screenshot shows the dialog-unit layout.
constexpr unsigned IDD_UI_CONTROL_GALLERY = 31000;
// A small frame menu (File, Edit with a nested popup) for the layer's tests.
constexpr unsigned IDR_UI_TEST_MENU = 31001;
// A 24 x 16 test picture for the layer's icon tests: the left half opaque red (255, 0, 0), the
// right half fully transparent.
constexpr unsigned IDI_UI_TEST_ICON = 31002;

} // namespace res
