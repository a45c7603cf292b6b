// Saving and restoring the unit choices in section "private" of the program's .INI file, one key
// per selection whose value is the label text of the chosen unit.

#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/Profile.h"

#include <string>

namespace {

constexpr char16_t kSection[] = u"private";
// The settings buffer the choice is read into: at most 159 characters.
constexpr std::size_t kLabelBufferSize = 160;

std::string PathOf(const CStr& iniPath) {
    return sys::Utf16ToUtf8(std::u16string_view(iniPath.GetText(), iniPath.GetLength()));
}

std::u16string_view View(const CStr& text) {
    return std::u16string_view(text.GetText(), text.GetLength());
}

} // namespace

void RestoreUnitSelections(const CStr& iniPath) {
    ForEachUnitSelection(iniPath, [](const CStr& path, std::shared_ptr<CUnitSelection> selection) {
        const CStr current = selection->GetChoiceLabel();
        const std::u16string text =
            sys::ProfileString(PathOf(path), kSection, View(selection->GetName()), View(current), kLabelBufferSize);
        selection->SelectByLabel(CStr(text.c_str()));
    });
    NotifyUnitSelectionChanged();
}

void SaveUnitSelections(const CStr& iniPath) {
    ForEachUnitSelection(iniPath, [](const CStr& path, std::shared_ptr<CUnitSelection> selection) {
        // Nothing to report to: a settings file that cannot be written keeps its old choices.
        (void)sys::WriteProfileString(PathOf(path), kSection, View(selection->GetName()),
                                      View(selection->GetChoiceLabel()));
    });
}
