#pragma once
// File requests: one row per request kind (open, save, report, export, folder, ...), copied by
// callers, adjusted and handed to a CFileSelector.
//
// Kinds 2, 14 and 15 save a file; kind 12 picks a folder; every other kind opens files. Kind 11
// shows the program's own list dialog, the others the file dialog.

#include "foundation/CStr.h"

#include <cstdint>

struct SBrowseInfo {
    std::int32_t kind = 1;
    std::int32_t dialogId = 0;  // the own dialog's template; 0 where it is never shown
    CStr title;
    CStr okCaption;
    CStr reportPattern;
    CStr pattern;
    std::uint8_t reportDestination = 0;
    std::uint8_t fileNameField = 0;
    std::uint8_t descriptionField = 0;
    std::uint8_t statusFilter = 0;
    std::uint8_t folderField = 0;
    std::uint8_t choiceField = 0;
    std::uint8_t multiSelect = 0;
    std::uint8_t mustExist = 0;
    std::uint8_t confirmOverwrite = 0;
    std::uint8_t extraColumnA = 0;  // the own list's application-id column
    std::uint8_t extraColumnB = 0;  // the own list's attribute-9 column
    std::int32_t acceptAnyApplication = 0;

    bool IsSaveKind() const { return kind == 2 || kind == 14 || kind == 15; }
    bool IsFolderKind() const { return kind == 12; }
};

// A copy of the first row of `kind`; kinds without a row get row 1 (kind 1). Under
// user-account mode kinds 4 and 15 must exist for analysts, and kinds 3, 4, 14 and 15 never
// confirm an overwrite.
SBrowseInfo GetFileTypeBrowseInfo(std::int32_t kind);

void SetBrowseTitle(SBrowseInfo& info, unsigned stringId);
void SetBrowsePrompt(SBrowseInfo& info, unsigned stringId);
void SetBrowsePromptText(SBrowseInfo& info, const CStr& text);
void SetBrowseReportPattern(SBrowseInfo& info, const CStr& pattern);
void SetBrowsePattern(SBrowseInfo& info, const CStr& pattern);
void SetBrowseDescriptionField(SBrowseInfo& info, bool on);
void SetBrowseMultiSelect(SBrowseInfo& info, bool on);
void SetBrowseMustExist(SBrowseInfo& info, bool on);
void SetBrowseExtraColumnA(SBrowseInfo& info, bool on);
void SetBrowseExtraColumnB(SBrowseInfo& info, bool on);
void SetBrowseAcceptAnyApplication(SBrowseInfo& info, std::int32_t accept);
