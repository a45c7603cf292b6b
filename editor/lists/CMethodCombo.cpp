/*
 * Puts a template line ahead of the method files that the base class collects. The data-object
 * type given at construction selects the template's file and is also the fixed type the base uses
 * to resolve selections.
 */
#include "editor/lists/CMethodCombo.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"

namespace {
constexpr unsigned kTemplateLineId = 1833;

CFileSelectorInfo& MethodsRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfoForFileType(2) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

CMethodCombo::CMethodCombo(int controlId, CStr& boundText, std::uint16_t dataObjectType, const CStr& typeFilter)
    : CFileSelectComboField(controlId, MethodsRecord(), boundText, u"*.MTH", true, typeFilter, dataObjectType),
      m_dataObjectType(dataObjectType) {}

void CMethodCombo::CollectFiles(std::deque<SFileComboEntry>& lines) {
    CFileSpec templateFile;
    // Without a subsystem or a subset for the type, the template line is still listed, but with no
    // file.
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CCoordSubset* object = files->GetTypeSubset(m_dataObjectType)) templateFile = object->GetFileSpec();
    // Refresh has already added a non-empty bound text, so the template then comes second.
    lines.push_back({CStr(kTemplateLineId), templateFile, false});
    CFileSelectComboField::CollectFiles(lines);
}
