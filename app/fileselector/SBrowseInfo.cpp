/*
 * Supplies the settings for each kind of file request. A compact constant table is expanded once
 * into SBrowseInfo records with their texts loaded, and GetFileTypeBrowseInfo hands out a copy of
 * the matching record, changed where user-account mode asks for it. Callers then adjust their copy
 * through the setters, which leaves the shared table as it was.
 */
#include "app/fileselector/SBrowseInfo.h"

#include "datafiles/CUserAccountInfo.h"
#include "foundation/COptionKeyNotify.h"

#include <array>
#include <vector>

namespace {

constexpr int kUserAccountFlag = 7;

// Each bit becomes one on/off field of SBrowseInfo in Build, so a new flag needs a line there too.
enum Flag : unsigned {
    REPORT = 1u << 0,
    NAME = 1u << 1,
    DESCRIPTION = 1u << 2,
    STATUS = 1u << 3,
    FOLDER = 1u << 4,
    CHOICE = 1u << 5,
    MULTI = 1u << 6,
    EXIST = 1u << 7,
    OVERWRITE = 1u << 8,
};

struct SRow {
    std::int32_t kind;
    std::int32_t dialogId;
    unsigned title;  // 0: empty
    unsigned okCaption;
    const char16_t* reportPattern;
    const char16_t* pattern;
    unsigned flags;
};

// Shared by the kinds that open existing files; rows add STATUS or CHOICE to it.
constexpr unsigned kOpenFiles = REPORT | NAME | FOLDER | MULTI | EXIST;

// Row 11 repeats kind 7 and is never found: the first row of a kind wins.
constexpr std::array<SRow, 15> kRows{{
    {1, 0, 0, 2421, u"", u"*.*", MULTI},
    {2, 0, 0, 2422, u"", u"*.*", OVERWRITE},
    {3, 1195, 1613, 2421, u"*.RPT", u"*.SMP", NAME | DESCRIPTION | STATUS | FOLDER | MULTI},
    {4, 1225, 2662, 2421, u"", u"*.STB", NAME | DESCRIPTION | FOLDER | MULTI},
    {5, 1076, 1618, 2421, u"*.RPT", u"*.SMP", kOpenFiles | STATUS},
    {6, 1077, 2663, 2425, u"", u"*.RPT", kOpenFiles},
    {7, 1076, 1603, 2425, u"*.RPT", u"*.SMP", kOpenFiles | STATUS},
    {8, 1077, 2663, 2425, u"", u"*.RPT", kOpenFiles},
    {9, 1083, 1602, 2427, u"*.RPT", u"*.SMP", kOpenFiles | STATUS | CHOICE},
    {10, 1079, 1601, 2430, u"*.MGD", u"*.SMP", NAME | FOLDER | CHOICE | MULTI | EXIST},
    {7, 1090, 1603, 2425, u"*.RPT", u"*.SMP", DESCRIPTION | STATUS | FOLDER | MULTI},
    {11, 1090, 1613, 2425, u"*.RPT", u"*.SMP", DESCRIPTION | STATUS | FOLDER | MULTI},
    {12, 0, 3098, 1716, u"", u"", 0},
    {14, 1195, 2664, 2661, u"*.RPT", u"*.SMP", NAME | DESCRIPTION | STATUS | FOLDER | OVERWRITE},
    {15, 1225, 2665, 2661, u"", u"*.STB", NAME | DESCRIPTION | FOLDER | OVERWRITE},
}};

CStr BrowseText(unsigned id) {
    CStr text;
    if (id != 0) text.LoadString(id);
    return text;
}

SBrowseInfo Build(const SRow& row) {
    SBrowseInfo info;
    info.kind = row.kind;
    info.dialogId = row.dialogId;
    info.title = BrowseText(row.title);
    info.okCaption = BrowseText(row.okCaption);
    // An empty pattern in a row falls back to a default, so a request from this table always has
    // both patterns set.
    info.reportPattern = CStr(*row.reportPattern ? row.reportPattern : u"*.RPT");
    info.pattern = CStr(*row.pattern ? row.pattern : u"*.*");
    info.reportDestination = (row.flags & REPORT) != 0;
    info.fileNameField = (row.flags & NAME) != 0;
    info.descriptionField = (row.flags & DESCRIPTION) != 0;
    info.statusFilter = (row.flags & STATUS) != 0;
    info.folderField = (row.flags & FOLDER) != 0;
    info.choiceField = (row.flags & CHOICE) != 0;
    info.multiSelect = (row.flags & MULTI) != 0;
    info.mustExist = (row.flags & EXIST) != 0;
    info.confirmOverwrite = (row.flags & OVERWRITE) != 0;
    return info;
}

// Built on first use: the texts come from the resource library.
const std::vector<SBrowseInfo>& BrowseTable() {
    // The texts are loaded once and kept, so string resources changed after the first request do
    // not show up here.
    static const std::vector<SBrowseInfo> table = [] {
        std::vector<SBrowseInfo> rows;
        for (const SRow& row : kRows) rows.push_back(Build(row));
        return rows;
    }();
    return table;
}

} // namespace

SBrowseInfo GetFileTypeBrowseInfo(std::int32_t kind) {
    const std::vector<SBrowseInfo>& table = BrowseTable();
    SBrowseInfo info = table.front();
    for (const SBrowseInfo& row : table)
        if (row.kind == kind) {
            // Stopping at the first match is what makes the order of rows count: kind 7 gets
            // dialog 1076, not the 1090 of its later row.
            info = row;
            break;
        }
    // Applied to the copy on each call, so a changed option or account takes effect with the next
    // request. Kind 15 shows both rules: an analyst gets mustExist 1, anyone else 0, and
    // confirmOverwrite is cleared although its row sets OVERWRITE.
    if (GetOptionFlag(kUserAccountFlag)) {
        if (info.kind == 4 || info.kind == 15) info.mustExist = IsAnalystAccount() ? 1 : 0;
        // With this cleared, CDialogEventHandler::OnOverwrite refuses to replace a file instead of
        // asking.
        if (info.kind == 3 || info.kind == 4 || info.kind == 14 || info.kind == 15) info.confirmOverwrite = 0;
    }
    return info;
}

void SetBrowseTitle(SBrowseInfo& info, unsigned stringId) { info.title = BrowseText(stringId); }
// The prompt is the caption of the OK button; this form loads it from a string id,
// SetBrowsePromptText takes the text as given.
void SetBrowsePrompt(SBrowseInfo& info, unsigned stringId) { info.okCaption = BrowseText(stringId); }
void SetBrowsePromptText(SBrowseInfo& info, const CStr& text) { info.okCaption = text; }
void SetBrowseReportPattern(SBrowseInfo& info, const CStr& pattern) { info.reportPattern = pattern; }
void SetBrowsePattern(SBrowseInfo& info, const CStr& pattern) { info.pattern = pattern; }
void SetBrowseDescriptionField(SBrowseInfo& info, bool on) { info.descriptionField = on; }
void SetBrowseMultiSelect(SBrowseInfo& info, bool on) { info.multiSelect = on; }
void SetBrowseMustExist(SBrowseInfo& info, bool on) { info.mustExist = on; }
void SetBrowseExtraColumnA(SBrowseInfo& info, bool on) { info.extraColumnA = on; }
void SetBrowseExtraColumnB(SBrowseInfo& info, bool on) { info.extraColumnB = on; }
void SetBrowseAcceptAnyApplication(SBrowseInfo& info, std::int32_t accept) { info.acceptAnyApplication = accept; }
