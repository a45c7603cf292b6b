/*
 * Opens schedule, conditions and report-options files as documents with editors, and finds free
 * names for new schedule files. An open request first asks the activation hook for an editor that
 * already holds the file; failing that, a document object is built, checked for being open and
 * handed to an editor container, which then owns it. Whatever belongs to the main frame goes
 * through one shared set of hooks, and each hook is tested before its call, so the code also works
 * with none installed. The script kind passed in selects the ids and file patterns.
 */
#include "schedule/document/ScheduleDocuments.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/ModalService.h"

#include <boost/format.hpp>
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleKinds.h"

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <memory>

namespace {
constexpr std::int32_t kSchedOpenMode = 3;
constexpr std::uint32_t kSchedCounterEnd = 60000;
constexpr std::int32_t kSchedServiceFolderKind = 4;

// The shared last steps of the three open functions. Until CreateContainer succeeds the unique_ptr
// owns the document, so both early returns destroy it; calling release any sooner would leak it on
// failure.
template <class Doc>
bool OpenScheduleFamilyDocument(std::unique_ptr<Doc> doc, bool stamp) {
    // The constructors report no failure themselves, so a file that could not be opened shows up
    // here as a document that is not open.
    if (!doc || !doc->IsOpen()) return false;
    if (stamp)
        if (CSubsetFile* file = doc->GetSubsetFile()) file->SetAttribute(0, CStr(u"Dravelin"));
    if (!doc->CreateContainer()) return false;
    doc.release(); // the editor container owns it now
    return true;
}

// With no hook installed this answers false, and the callers go on to open the file themselves.
bool SchedActivated(const CFileSpec& spec) {
    auto& hooks = ScheduleDocumentHooks();
    return hooks.activateEditorOf && hooks.activateEditorOf(spec);
}

// Compares the end of the full path with the pattern's text after its star, one UTF-16 unit at a
// time and ignoring case: "a.krx-412" matches "*.KRX-412" but not "*.KRX". The pattern must hold
// at least one character, because substr(1) throws on an empty string.
bool SchedExtensionIs(const CFileSpec& file, const char16_t* pattern) {
    std::u16string name = file.GetFullPath().Str();
    std::u16string ext = std::u16string(pattern).substr(1); // "*.KRX-412" -> ".KRX-412"
    // Without this test the subtraction in the next line would wrap round for a name shorter than
    // the extension.
    if (name.size() < ext.size()) return false;
    name = name.substr(name.size() - ext.size());
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::towupper(name[i]) != std::towupper(ext[i])) return false;
    // The extension is the whole of it: ".KRX" does not match a name ending ".XKRX".
    return true;
}

// Keeps what is safe inside one file name: no separators, drive colons, dots that could climb,
// control or reserved characters.
std::u16string SchedSafeNamePart(const CStr& text) {
    // Unwanted characters are dropped, not replaced, so "a/b..c" becomes "abc". Different texts
    // can therefore give the same part, and a text made up of such characters gives an empty one.
    std::u16string out;
    for (char16_t c : text.Str()) {
        if (c < 0x20 || c == 0x7F) continue;
        if (std::u16string_view(u"/\\:*?\"<>|.").find(c) != std::u16string_view::npos) continue;
        out.push_back(c);
    }
    return out;
}

// Widens char by char, which is right for plain ASCII such as the counter digits and would garble
// UTF-8.
std::u16string SchedUtf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
} // namespace

// One instance for the whole program, built on the first call. It is handed out by mutable
// reference so that start-up can fill it in; a hook left empty tests as false.
SScheduleDocumentHooks& ScheduleDocumentHooks() {
    static SScheduleDocumentHooks hooks;
    return hooks;
}

void RegisterScheduleDocumentKinds(int scriptKind) {
    const SScheduleKind& ids = ScheduleKind(scriptKind);
    // The schedule id serves as the family for all three kinds. Without the hook this step is
    // skipped and the factories below are still registered.
    if (auto& hooks = ScheduleDocumentHooks(); hooks.registerKind) {
        hooks.registerKind(ids.schedule, ids.schedule, CStr(ids.schedulePattern));
        hooks.registerKind(ids.schedule, ids.conditions, CStr(ids.conditionsPattern));
        hooks.registerKind(ids.schedule, ids.reportOptions, CStr(ids.reportOptionsPattern));
    }
    // The factories run long after this function has returned, so they capture the script kind by
    // value.
    RegisterDataObjectType(
        ids.schedule, [scriptKind](const CFileSpec& spec, std::int32_t mode) { return MakeScheduleSample(scriptKind, spec, mode); }, 3);
    RegisterDataObjectType(
        ids.conditions, [scriptKind](const CFileSpec& spec, std::int32_t mode) { return MakeScriptConditions(scriptKind, spec, mode); }, 2);
    RegisterDataObjectType(
        ids.reportOptions,
        [scriptKind](const CFileSpec& spec, std::int32_t mode) { return MakeScriptReportOptions(scriptKind, spec, mode); }, 1);
}

bool OpenScheduleDocument(int scriptKind, const CFileSpec& spec) {
    // Activating comes first so that a file already shown in an editor is not opened a second
    // time.
    if (SchedActivated(spec)) return true;
    return OpenScheduleFamilyDocument(std::make_unique<CScrSample>(scriptKind, spec, kSchedOpenMode, true), scriptKind == 1);
}

bool OpenScriptConditionsDocument(int scriptKind, const CFileSpec& spec) {
    // The same order as for a schedule: a file that already has an editor is brought forward and
    // no new document is built.
    if (SchedActivated(spec)) return true;
    return OpenScheduleFamilyDocument(std::make_unique<CScrAnalysisCond>(scriptKind, spec, kSchedOpenMode), scriptKind == 1);
}

bool OpenScriptReportOptionsDocument(int scriptKind, const CFileSpec& spec) {
    if (SchedActivated(spec)) return true;
    return OpenScheduleFamilyDocument(std::make_unique<CScrReportOpt>(scriptKind, spec, kSchedOpenMode), scriptKind == 1);
}

CFileSpec ChooseScheduleFile(const SScheduleFileRequest& request) {
    // The hook gets the whole request. The fallback below uses just the save flag, the title and
    // the pattern.
    if (auto& hooks = ScheduleDocumentHooks(); hooks.chooseFile) return hooks.chooseFile(request);
    ui::FileDialogRequest plain;
    plain.save = request.save;
    plain.title = CStr(request.titleId).Str();
    plain.initialPath = request.pattern.Str();
    // The filter is a chain of label|pattern pairs, and the pattern serves as its own label:
    // "*.KRX" gives "*.KRX|*.KRX|*.*|*.*".
    plain.filter = request.pattern.Str() + u"|" + request.pattern.Str() + u"|*.*|*.*";
    if (!ui::ModalService::Current().FileDialog(0, plain) || plain.paths.empty()) return CFileSpec();
    return CFileSpec(CStr(plain.paths.front()));
}

bool ScheduleFileMatches(const CFileSpec& file, const char16_t* pattern) { return SchedExtensionIs(file, pattern); }

void OpenScheduleFiles(int scriptKind) {
    auto& hooks = ScheduleDocumentHooks();
    // There is no fallback dialog here, so without the hook the command does nothing.
    if (!hooks.chooseFiles) return;
    const SScheduleKind& ids = ScheduleKind(scriptKind);
    for (const CFileSpec& file : hooks.chooseFiles(scriptKind)) {
        // The order of these tests does not matter, since no pattern of a kind is the ending of
        // another. The results of the open calls are not used, so one file that fails does not
        // keep the next from opening.
        if (SchedExtensionIs(file, ids.schedulePattern))
            OpenScheduleDocument(scriptKind, file);
        else if (SchedExtensionIs(file, ids.conditionsPattern))
            OpenScriptConditionsDocument(scriptKind, file);
        else if (SchedExtensionIs(file, ids.reportOptionsPattern))
            OpenScriptReportOptionsDocument(scriptKind, file);
    }
}

// Tries numbers from `counter` upwards until no file of that name exists, then stores that number
// back. The counter stays on the number handed out, so the next call tests it again and moves on
// once the file has been created. The file itself is not created here. The result is returned and
// also written to `out`.
CFileSpec MakeUniqueScheduleFileName(const CScrSample& schedule, CFileSpec& out, std::uint16_t& counter,
                                     const CStr& given, const CStr& folder) {
    std::filesystem::path dir;
    if (!folder.IsEmpty()) {
        dir = std::filesystem::path(folder.Str());
    } else if (const CFileSubsystem* files = GetFileSubsystem()) {
        dir = std::filesystem::path(files->FindDirectoryInfo(kSchedServiceFolderKind).GetFolder().Str());
    }
    // Folder texts end with a separator ("…/userdiag/"); without it the check below compares
    // like with like.
    if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();
    // A schedule without an information section adds no name text, and the file name then starts
    // with `given`.
    const CScrSampleInfo* info = schedule.GetScrSampleInfo();
    // The cut to four characters comes after the cleaning, so dropped characters do not count:
    // "A.B.CDE" is cleaned to "ABCDE" and gives "ABCD".
    const std::u16string prefix = SchedSafeNamePart(info ? info->GetNameText() : CStr()) + SchedSafeNamePart(given).substr(0, 4);
    auto nameFor = [&](std::uint32_t n) {
        char digits[16];
        // Numbers stay below 60000, so five digits are enough and each name has the same length:
        // 42 becomes "00042".
        std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(n));
        return dir / std::filesystem::path(prefix + SchedUtf16(digits) + u".KRX");
    };
    // Counts in 32 bits; the value stored back is below 60000 and so fits the 16-bit counter.
    std::uint32_t n = counter;
    std::error_code ec;
    while (n < kSchedCounterEnd && std::filesystem::exists(nameFor(n), ec)) ++n;
    // The search does not wrap round: started at 59990 it tries ten numbers and gives up.
    // Resetting the counter makes the next call start from 0, and the message names the file with
    // number 0.
    if (n >= kSchedCounterEnd) {
        counter = 0;
        const CFileSpec reused(CStr(nameFor(0).u16string()));
        if (auto& hooks = ScheduleDocumentHooks(); hooks.showMessage)
            hooks.showMessage(CStr(FormatFromResource(res::IDS_SCHEDULE_NAMES_USED) % reused.GetFullPath()));
        out = CFileSpec();
        return out;
    }
    counter = static_cast<std::uint16_t>(n);
    const std::filesystem::path path = nameFor(n);
    // The cleaned name cannot leave its folder; checked all the same.
    if (path.parent_path() != dir) {
        out = CFileSpec();
        return out;
    }
    out = CFileSpec(CStr(path.u16string()));
    return out;
}
