/*
 * Makes a combo for choosing degas files, set up from the file subsystem's record for their type.
 */
#include "degas/editors/DegasFileCombo.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/lists/CFileSelectComboField.h"

namespace {
constexpr std::int32_t kDegasFileType = 9;  // "*.DEG"

CFileSelectorInfo& DegasFilesRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the default record stands in, so the reference stays valid.
    return files ? files->FindDirectoryInfoForFileType(kDegasFileType) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

CFileSelectComboField* NewDegasFileCombo(int controlId, CStr& boundText) {
    return new CFileSelectComboField(controlId, DegasFilesRecord(), boundText, u"*.DEG", true, CStr());
}
