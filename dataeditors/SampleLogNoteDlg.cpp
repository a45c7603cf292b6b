/*
 * Asks for a log note in a modal form and installs that question as the prompt of CSampleLog. An
 * accepted empty text is still a note, distinct from the missing value that a cancel gives.
 */
#include "dataeditors/SampleLogNoteDlg.h"

#include "datafiles/CSampleLog.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHEditField.h"
#include "foundation/CharFilter.h"
#include "resources/ids/DataFiles.h"

namespace {

constexpr int kNoteControl = 1017;
constexpr int kNoteLength = 255;
constexpr std::uint32_t kNoteClasses = CVHEditField::kEmptyAllowed | CC_Printable;

} // namespace

std::optional<CStr> AskSampleLogNote(ui::Window* parent) {
    // Declared before the dialog, whose field holds its address, so that it is destroyed after it.
    CStr note;
    CMessageFormDlg dialog(parent, res::IDD_SAMPLE_LOG_NOTE);
    dialog.AddTextEditField(&note, kNoteLength, kNoteClasses, kNoteControl);
    if (!dialog.RunModal() || dialog.IsCancelled()) return std::nullopt;
    return note;
}

void InstallSampleLogNotePrompt() {
    CSampleLog::SetNotePrompt(AskSampleLogNote);
}
