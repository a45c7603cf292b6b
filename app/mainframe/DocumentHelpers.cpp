/*
 * Matches files, patterns and file types by extension alone, with DocumentFileType running the
 * comparison of DocumentHasExtension over the type table.
 */
#include "app/mainframe/DocumentHelpers.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

CStr DocumentMessage(unsigned id, const CStr& argument) {
    boost::wformat f = FormatFromResource(id);
    // Otherwise boost::format throws when the text has no place for the argument or more than one.
    f.exceptions(boost::io::no_error_bits);
    return CStr(f % argument);
}

bool DocumentHasExtension(const CFileSpec& file, const CStr& pattern) {
    const CStr extension = file.GetExtension();
    // The empty check keeps a file without an extension from matching a pattern without one.
    return !extension.IsEmpty() && CFileSpec(pattern).GetExtension().CompareNoCase(extension) == 0;
}

const SFileTypeRecord* DocumentFileType(const CStr& pattern) {
    const CFileSpec spec(pattern);
    // The first matching row wins, so table order decides between rows sharing an extension.
    for (const SFileTypeRecord& row : CFileTypeData::Table())
        if (!row.pattern.IsEmpty() && DocumentHasExtension(spec, row.pattern)) return &row;
    return nullptr;
}

CFileSelectorInfo& DocumentDirectoryRecord(std::int32_t kind) {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kind) : CFileSelectorInfo::GetDefaultRecord();
}
