// The file selector's outside inputs: the [FileSelector] column settings of the .INI file and
// the names a user types (the own dialog's file-name field, the file dialog's default-extension
// rule). The first input byte picks the reader; the rest is the input.
#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/fileselector/ShellFileDialog.h"
#include "foundation/CIniFile.h"
#include "foundation/CStr.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Setting {
    std::filesystem::path root;
    std::filesystem::path ini;
    Setting() {
        root = std::filesystem::temp_directory_path() / ("selector-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        ini = root / "dravelin.ini";
    }
};

Setting& Folder() {
    static Setting setting;
    return setting;
}

// Nothing in a fuzz run may wait for a person: every modal interaction is cancelled.
struct NoPerson : ui::ModalService {
    int MessageBox(ui::HWND, std::u16string_view, std::u16string_view, unsigned) override { return 2; }
    int RunDialog(ui::Dialog&) override { return 2; }
    bool FileDialog(ui::HWND, ui::FileDialogRequest&) override { return false; }
    bool RunProgramFileDialog(ui::ProgramFileDialog&, ui::HWND) override { return false; }
};

} // namespace

// The dialogs' fields need the window layer, never a screen.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ui::Application::Instance();
    static NoPerson noPerson;
    ui::ModalService::Install(&noPerson);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const CStr typed = CStr::FromUtf8(text);
    switch (data[0] % 3) {
    case 0: {
        // Column settings as the .INI holds them.
        std::ofstream(Folder().ini) << "[FileSelector]\n" << text << "\n";
        const CIniFile ini(CFileSpec(CStr::FromUtf8(Folder().ini.string())));
        if (LoadColumnSettings(ini).size() > static_cast<std::size_t>(kMaxStoredColumns)) std::abort();
        break;
    }
    case 1: {
        // A name typed into the own dialog's file-name field.
        SBrowseInfo request = GetFileTypeBrowseInfo(3);
        CFileSelector selector(&request, CStr::FromUtf8((Folder().root / "data" / "x.SMP").string()), nullptr, 0, CStr(), nullptr);
        selector.OnFileNameChangedForText(typed);
        break;
    }
    default: {
        // The default-extension rule on a typed name, under every kind's filters.
        SBrowseInfo request = GetFileTypeBrowseInfo(1 + static_cast<int>(size % 15));
        CFileSelector selector(&request, CStr::FromUtf8((Folder().root / "data" / "x.SMP").string()), nullptr, 0, CStr(), nullptr);
        selector.AddFileTypes({1, 2, static_cast<std::int32_t>(size % 66)}, u"All");
        const CStr renamed = ApplyDefaultExtension(typed, selector.GetFilterList());
        // The rule appends at most once: its answer is final.
        if (ApplyDefaultExtension(renamed, selector.GetFilterList()) != renamed && MatchesFilterExtension(renamed, selector.GetFilterList()))
            std::abort();
        break;
    }
    }
    return 0;
}
