/*
 * Shows a log entry as a modal message box: the entry's kind picks buttons and icon, and the
 * button code is turned back into an answer.
 */
#include "app/shell/ModalMessagePresenter.h"

#include "app/shell/MessageComposition.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Window.h"
#include "resources/ids/App.h"

#include <boost/format.hpp>

namespace {

unsigned BoxType(ELogKind kind) {
    switch (kind) {
    case ELogKind::YesNo: return ui::MB_YESNO | ui::MB_ICONQUESTION;
    case ELogKind::YesNoCancel: return ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION;
    case ELogKind::OkCancel: return ui::MB_OKCANCEL | ui::MB_ICONQUESTION;
    case ELogKind::Warning: return ui::MB_OK | ui::MB_ICONWARNING;
    case ELogKind::Error: return ui::MB_OK | ui::MB_ICONERROR;
    default: return ui::MB_OK | ui::MB_ICONINFORMATION;
    }
}

// Yes and OK both fall to the default. A YesNoCancel box thus gives first, second or cancel, while
// an OkCancel box gives only first or cancel.
SLogAnswer Answer(int code) {
    switch (code) {
    case ui::IDNO: return kAnswerSecond;
    case ui::IDCANCEL: return kAnswerCancel;
    default: return kAnswerFirst;
    }
}

} // namespace

MessageBoxPresenter MakeModalMessagePresenter() {
    return [](const SLogEntry& entry, ui::Window* owner) -> SLogAnswer {
        boost::wformat caption;
        CStr title(FormatFromResource(caption, res::IDS_MESSAGE_BOX_CAPTION) % CStr::FromUtf8(sys::ProductName()));
        // Without an owner the box gets handle 0. The call blocks until the user answers.
        const int code = ui::MessageBox(owner ? owner->GetHandle() : 0, entry.text.Str(), title.Str(), BoxType(entry.kind));
        return Answer(code);
    };
}
