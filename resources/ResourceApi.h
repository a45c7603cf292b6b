#pragma once
// The entry points of the resource library. Plain C so that the library is loaded by name at
// run time, like the separate resource DLL of the original design.

#ifdef __cplusplus
extern "C" {
#endif

// The text of string resource `id` (UTF-16, not terminated) and its length in code units,
// or null when the library holds no such string.
typedef const char16_t* (*DravelinResourceStringFn)(unsigned id, unsigned* length);

// One row of a dialog template. The row with kind 0 is the dialog itself (rectangle, style and
// caption); the other rows are its controls in tab order: kind is the control class (0x80
// button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box), the rectangle is in dialog
// units, style holds the window and control style bits.
typedef struct DravelinDialogRow {
    unsigned dialog;
    unsigned kind;
    int id;
    short x, y, cx, cy;
    unsigned style;
    const char16_t* text;
} DravelinDialogRow;

// One row of a menu: level 0 are the items of the menu itself; an item with the popup flag
// (0x10) owns the rows of the next level that follow it.
typedef struct DravelinMenuRow {
    unsigned menu;
    unsigned level;
    unsigned id;
    unsigned flags;
    const char16_t* text;
} DravelinMenuRow;

// The rows of dialog template / menu `id`, in order, and their count (0 when there is none).
typedef unsigned (*DravelinResourceDialogFn)(unsigned id, const DravelinDialogRow** rows);
typedef unsigned (*DravelinResourceMenuFn)(unsigned id, const DravelinMenuRow** rows);

// The bytes of image `id` (a PNG file of resources/images/) and their count, 0 when the library
// holds no such image. Icons are images too: the program loads them by id.
typedef unsigned (*DravelinResourceImageFn)(unsigned id, const unsigned char** bytes);

#ifdef __cplusplus
}
#endif

#define DRAVELIN_RESOURCE_LIBRARY_NAME "libdravelinres.so"
#define DRAVELIN_RESOURCE_STRING_SYMBOL "DravelinResourceString"
#define DRAVELIN_RESOURCE_DIALOG_SYMBOL "DravelinResourceDialog"
#define DRAVELIN_RESOURCE_MENU_SYMBOL "DravelinResourceMenu"
#define DRAVELIN_RESOURCE_IMAGE_SYMBOL "DravelinResourceImage"
