#pragma once
// The schedule family as documents: registration of its kinds, opening files in their editors,
// the open dialog and the unique names of service-test schedules. What the main frame does for
// them comes through hooks that start-up installs (the frame lies above this library).

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <vector>

class CScrSample;

// One file chosen in a load, import or save-as dialog of the schedule family.
struct SScheduleFileRequest {
    std::int32_t browseKind = 4;
    unsigned titleId = 0;
    unsigned promptId = 0;
    CStr pattern;
    std::int32_t folderKind = 3;
    // Offered in this order, then the combined filter (when more than one) and all files.
    std::vector<std::int32_t> fileTypes;
    bool save = false;
};

struct SScheduleDocumentHooks {
    // The main frame's document kind (family, kind, pattern).
    std::function<void(std::int32_t family, std::int32_t kind, const CStr& pattern)> registerKind;
    // Activates the editor that holds the file; false when none does.
    std::function<bool(const CFileSpec& file)> activateEditorOf;
    // The open dialog over the kind's three file types; the chosen files in order.
    std::function<std::vector<CFileSpec>(int scriptKind)> chooseFiles;
    // A single file by the request; the empty spec when cancelled.
    std::function<CFileSpec(const SScheduleFileRequest& request)> chooseFile;
    // A message of the schedule family (kind 2).
    std::function<void(const CStr& text)> showMessage;
};
SScheduleDocumentHooks& ScheduleDocumentHooks();

// The file the user chose: through the hook when start-up installed it, else the platform's
// plain file dialog over the pattern. The empty spec when cancelled.
CFileSpec ChooseScheduleFile(const SScheduleFileRequest& request);
// Whether the file's extension is that of `pattern` ("*.KRX-412"), ignoring case.
bool ScheduleFileMatches(const CFileSpec& file, const char16_t* pattern);

// Registers the kind's schedule, conditions and report-options documents with the main frame
// and their factories; a type that has a factory keeps it.
void RegisterScheduleDocumentKinds(int scriptKind);

// Activates the editor that holds the file, or opens the file and its editor; false when it
// could not be shown.
bool OpenScheduleDocument(int scriptKind, const CFileSpec& spec);
bool OpenScriptConditionsDocument(int scriptKind, const CFileSpec& spec);
bool OpenScriptReportOptionsDocument(int scriptKind, const CFileSpec& spec);
// The open dialog; each chosen file opens by its extension (others are ignored).
void OpenScheduleFiles(int scriptKind);

// "<name text><up to 4 characters of given><5-digit counter>.KRX" in `folder` (or the folder of
// directory kind 4), the counter advanced past names in use. Names and texts lose separators,
// ":", "..", control and reserved characters. With every number used it shows 2392 and answers
// the empty spec: callers start nothing.
CFileSpec MakeUniqueScheduleFileName(const CScrSample& schedule, CFileSpec& out, std::uint16_t& counter,
                                     const CStr& given, const CStr& folder);
