#pragma once
// The one service through which every modal interaction runs: message boxes, modal dialogs and
// the common dialogs. The program uses the real one; tests install a script (TestKit.h).

#include "platform/ui/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Dialog;
class ProgramFileDialog;

struct FileDialogRequest {
    bool save = false;
    bool folder = false;           // choose a folder instead of a file
    std::u16string title;
    std::u16string initialPath;
    std::u16string filter;         // "Sample files (*.SMP)|*.SMP|All files (*.*)|*.*"
    // Result.
    std::vector<std::u16string> paths;
};

// The system colour dialog: starts at `color` (0x00BBGGRR) and answers the chosen one there.
constexpr unsigned CC_SOLIDCOLOR = 0x80;
struct ColorDialogRequest {
    unsigned long color = 0;
    unsigned flags = 0;  // CC_SOLIDCOLOR: solid colours only
};

// A font as the font dialog takes and gives it: height in device pixels (negative: character
// height), weight (700 bold), orientation in tenths of a degree.
struct LogFontRequest {
    int height = 0;
    int weight = 0;
    int orientation = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::u16string faceName;
};

// The font dialog: starts from `font`, `color` and `styleName` ("Bold Italic", "Bold", "Italic",
// "Regular"); `flags` as the caller's platform knew them (0x100C3: screen and printer fonts,
// initialised from the font, a style name, existing fonts only, no effects part). On OK the
// chosen font and colour are in the request.
struct FontDialogRequest {
    unsigned flags = 0;
    LogFontRequest font;
    unsigned long color = 0;
    std::u16string styleName;
};

class ModalService {
public:
    virtual ~ModalService() = default;
    // Answers IDOK, IDCANCEL, IDYES, … as the type's buttons allow.
    virtual int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, unsigned type) = 0;
    // The dialog's window exists and is initialised; answers its end code.
    virtual int RunDialog(Dialog& dialog) = 0;
    // True when the user chose; the paths are in the request.
    virtual bool FileDialog(HWND owner, FileDialogRequest& request) = 0;
    // The program's own file dialog (ProgramFileDialog.h): true when the user chose.
    virtual bool RunProgramFileDialog(ProgramFileDialog& dialog, HWND owner);
    // True when the user chose a colour (in the request).
    virtual bool ColorDialog(HWND owner, ColorDialogRequest& request);
    // True when the user chose a font.
    virtual bool FontDialog(HWND owner, FontDialogRequest& request);

    // The installed service (the real one when none was installed).
    static ModalService& Current();
    // Installs `service` (null: the real one again); answers the one installed before.
    static ModalService* Install(ModalService* service);
};

// Shorthands through the current service.
int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, unsigned type);

} // namespace ui
