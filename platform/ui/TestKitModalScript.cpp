// The test kit's scripted answerer of modal interactions.
#include "platform/ui/TestKit.h"

#include "platform/ui/Dialog.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ui::test {

// Answers modal interactions from a queue that the test fills beforehand. The Answer methods
// append steps; each modal call that consumes one notes itself in seen_, lets Take remove the
// front step, and turns that step into its result. The script installs itself as the modal service
// here and keeps the former one, which the destructor puts back, so nested scripts must end in
// reverse order. An empty `fail` is allowed: the mismatches then go unreported, but the answers
// stay the same.
ModalScript::ModalScript(std::function<void(const std::string&)> fail)
    : fail_(std::move(fail)), previous_(ModalService::Install(this)) {}

ModalScript::~ModalScript() {
    ModalService::Install(previous_);
    // Steps still queued mean that the program did not ask something the test expected.
    if (!steps_.empty() && fail_) fail_("modal script: " + std::to_string(steps_.size()) + " answer(s) never asked for");
}

ModalScript& ModalScript::AnswerMessageBox(int answer, std::u16string containing) {
    // The braces fill Step in its declared order: kind, answer, containing, work, paths, fontWork.
    // A field added in between shifts the values in every Answer method.
    steps_.push_back({Interaction::MessageBoxKind, answer, std::move(containing), {}, {}, {}});
    return *this;
}

ModalScript& ModalScript::AnswerDialog(std::function<void(Dialog&)> work) {
    steps_.push_back({Interaction::DialogKind, 0, {}, std::move(work), {}, {}});
    return *this;
}

ModalScript& ModalScript::AnswerDialog(int endCode) {
    return AnswerDialog([endCode](Dialog& d) { d.EndDialog(endCode); });
}

ModalScript& ModalScript::AnswerFileDialog(std::vector<std::u16string> paths) {
    steps_.push_back({Interaction::FileDialogKind, 0, {}, {}, std::move(paths), {}});
    return *this;
}

namespace {
std::string Narrow(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }
const char* KindName(Interaction::Kind k) {
    return k == Interaction::MessageBoxKind ? "message box"
           : k == Interaction::DialogKind   ? "dialog"
           : k == Interaction::ColorDialogKind ? "colour dialog"
           : k == Interaction::FontDialogKind  ? "font dialog"
                                               : "file dialog";
}
} // namespace

// Hands over the front step when its kind fits. On another kind the step stays queued, so an
// unexpected interaction does not use up the answer meant for a later one, and the caller has to
// cancel. A text that lacks `containing` is reported too, but the step is consumed and its answer
// still given.
bool ModalScript::Take(Interaction::Kind kind, Step& step, const std::u16string& what) {
    if (steps_.empty() || steps_.front().kind != kind) {
        if (fail_) fail_(std::string("unexpected ") + KindName(kind) + ": \"" + Narrow(what) + "\"");
        return false;
    }
    step = std::move(steps_.front());
    steps_.pop_front();
    if (!step.containing.empty() && what.find(step.containing) == std::u16string::npos) {
        if (fail_) fail_("message box \"" + Narrow(what) + "\" does not contain \"" + Narrow(step.containing) + "\"");
    }
    return true;
}

int ModalScript::MessageBox(HWND, std::u16string_view text, std::u16string_view, unsigned type) {
    std::u16string t(text);
    seen_.push_back({Interaction::MessageBoxKind, t, type});
    Step step;
    // A box with only an OK button has no Cancel to answer with, so it gets IDOK.
    if (!Take(Interaction::MessageBoxKind, step, t)) return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    return step.answer;
}

std::vector<unsigned>& DialogsWaitedOut() {
    static std::vector<unsigned> templates;
    return templates;
}

int ModalScript::RunDialog(Dialog& dialog) {
    std::u16string caption = dialog.GetWindowText();
    const auto& waited = DialogsWaitedOut();
    // A scripted dialog answer at the front of the queue wins over waiting, so a test can still
    // work such a dialog itself.
    if ((steps_.empty() || steps_.front().kind != Interaction::DialogKind) &&
        std::find(waited.begin(), waited.end(), dialog.GetTemplateId()) != waited.end()) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        // Pending messages are pumped about every 10 ms, since the dialog can end only if its
        // messages are delivered. After two minutes it is reported and cancelled, so a stuck
        // dialog cannot hang the test run.
        while (!dialog.IsEnded() && dialog.Exists() && std::chrono::steady_clock::now() < giveUp) {
            ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!dialog.IsEnded() && dialog.Exists()) {
            if (fail_) fail_("dialog \"" + Narrow(caption) + "\" did not end by itself");
            dialog.EndDialog(IDCANCEL);
        }
        return dialog.GetResult();
    }
    seen_.push_back({Interaction::DialogKind, caption, 0});
    Step step;
    if (!Take(Interaction::DialogKind, step, caption)) {
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    // What was posted while the dialog was being created arrives before the work sees it; the
    // second call lets what the work posted, perhaps the ending itself, take effect before the
    // check below.
    ProcessPending();
    if (step.work) step.work(dialog);
    ProcessPending();
    if (!dialog.IsEnded() && dialog.Exists()) {
        if (fail_) fail_("scripted dialog \"" + Narrow(caption) + "\" was left open");
        dialog.EndDialog(IDCANCEL);
    }
    return dialog.GetResult();
}

ModalScript& ModalScript::AnswerColorDialog(long color) {
    // Colours of the form 0x00BBGGRR fit an int and stay positive, so the sign is free to mean
    // cancel; 0 is black, a real choice.
    steps_.push_back({Interaction::ColorDialogKind, static_cast<int>(color), {}, {}, {}, {}});
    return *this;
}

bool ModalScript::ColorDialog(HWND, ColorDialogRequest& request) {
    seen_.push_back({Interaction::ColorDialogKind, {}, request.flags});
    Step step;
    if (!Take(Interaction::ColorDialogKind, step, u"colour") || step.answer < 0) return false;
    request.color = static_cast<unsigned long>(step.answer);
    return true;
}

ModalScript& ModalScript::AnswerFontDialog(std::function<bool(FontDialogRequest&)> work) {
    steps_.push_back({Interaction::FontDialogKind, 0, {}, {}, {}, std::move(work)});
    return *this;
}

bool ModalScript::FontDialog(HWND, FontDialogRequest& request) {
    seen_.push_back({Interaction::FontDialogKind, request.styleName, request.flags});
    Step step;
    if (!Take(Interaction::FontDialogKind, step, request.styleName)) return false;
    // A step without a function counts as cancelled.
    return step.fontWork && step.fontWork(request);
}

bool ModalScript::FileDialog(HWND, FileDialogRequest& request) {
    seen_.push_back({Interaction::FileDialogKind, request.title, 0});
    Step step;
    if (!Take(Interaction::FileDialogKind, step, request.title)) return false;
    request.paths = step.paths;
    // An empty list of paths is the user's cancel.
    return !request.paths.empty();
}

ModalScript& ModalScript::AnswerProgramFileDialog(std::function<void(ProgramFileDialog&)> work) {
    // The marker step and its work are queued together, so the works stand in the same order as
    // their steps.
    steps_.push_back({Interaction::FileDialogKind, kLiveWork, {}, {}, {}, {}});
    fileWorks_.push_back(std::move(work));
    return *this;
}

bool ModalScript::RunProgramFileDialog(ProgramFileDialog& dialog, HWND owner) {
    const std::u16string title = dialog.GetTitle();
    seen_.push_back({Interaction::FileDialogKind, title, 0});
    Step step;
    if (!Take(Interaction::FileDialogKind, step, title)) return false;
    if (step.answer == kLiveWork) {
        auto work = std::move(fileWorks_.front());
        fileWorks_.pop_front();
        dialog.Open(owner);
        ProcessPending();
        if (work) work(dialog);
        ProcessPending();
        if (!dialog.IsEnded()) {
            if (fail_) fail_("scripted file dialog \"" + Narrow(title) + "\" was left open");
            dialog.Cancel();
        }
        // Success is judged by the results the dialog holds, not by how the work ended it.
        return !dialog.GetResults().empty();
    }
    // Answered with paths: each refused choice keeps the dialog open for the next answer.
    for (;;) {
        // With answers A then B, where A is refused and the dialog stays open, the loop notes a
        // second interaction and tries B. When no file answer is left, Take reports it and the
        // dialog is cancelled, which ends the loop.
        if (dialog.Choose(step.paths)) return true;
        if (dialog.IsEnded()) return false;
        seen_.push_back({Interaction::FileDialogKind, title, 0});
        if (!Take(Interaction::FileDialogKind, step, title)) {
            dialog.Cancel();
            return false;
        }
    }
}

} // namespace ui::test
