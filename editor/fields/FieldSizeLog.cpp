/*
 * Measures control captions and appends the sizes to a text file that stays open between calls.
 * One shared SizeLog holds the file and remembers whether opening was attempted; WriteFieldSizeLog
 * opens it on first need and ResetFieldSizeLog starts over. Writing does not look at the setting,
 * so a caller has to ask IsFieldSizeLogOn first.
 */
#include "editor/fields/FieldSizeLog.h"

#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Font.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

struct SizeLog {
    std::FILE* file = nullptr;
    // Set at the first attempt to open, so a failure is not retried for each line.
    bool tried = false;
    ~SizeLog() {
        if (file) std::fclose(file);
    }
};

SizeLog& Log() {
    // Made on first use; its destructor closes the file at normal program exit.
    static SizeLog log;
    return log;
}

} // namespace

bool IsFieldSizeLogOn() {
    CDefaults* defaults = GetDefaults();
    if (!defaults || !defaults->IsValid()) return false;
    int value = 0;
    defaults->GetIniFile().ReadInt(u"private", u"LogDlgSizeError", value, 0);
    return value != 0;
}

int ControlTextMargin(const ui::Window& control) {
    switch (ui::GetWindowKind(control.GetHandle())) {
    case ui::WindowKind::CheckBox: return 18;
    case ui::WindowKind::PushButton:
    case ui::WindowKind::RadioButton: return 8;
    case ui::WindowKind::Static: return 2;
    default: return 0;
    }
}

int MeasureControlText(const ui::Window& control, const CStr& text) {
    return ui::GetControlTextExtent(control, text.Str()).cx;
}

void WriteFieldSizeLog(int templateId, int controlId, int need, int available) {
    SizeLog& log = Log();
    if (!log.file && !log.tried) {
        // Set before the defaults are checked, so missing defaults use up the attempt too, until
        // ResetFieldSizeLog is called.
        log.tried = true;
        CDefaults* defaults = GetDefaults();
        if (!defaults || !defaults->IsValid()) return;
        CFileSpec spec = defaults->GetIniFolder();
        spec.SetFileName(u"FieldSizes.txt");
        // Append mode keeps the entries of earlier runs.
        log.file = std::fopen(spec.GetSystemPath().c_str(), "a");
        if (!log.file) return;  // the log fails silently
        std::tm local{};
        // Stays empty when the local time cannot be had, and the "Start:" line is then written
        // without a time.
        char stamp[64] = "";
        if (sys::CurrentClock().ToLocalTime(sys::CurrentClock().WallTime(), local))
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(log.file, "%s\nStart: %s\n", std::string(69, '-').c_str(), stamp);
    }
    if (!log.file) return;
    std::fprintf(log.file, "Dialog %d: Control %d: need %d  avail %d \n", templateId, controlId, need, available);
    // Flushed after each line, so the entries do not wait in the buffer until the file is closed.
    std::fflush(log.file);
}

void ResetFieldSizeLog() {
    SizeLog& log = Log();
    if (log.file) std::fclose(log.file);
    log.file = nullptr;
    log.tried = false;
}
