/*
 * Binds a text field to a NewSampleIDControl's fileNameTemplate and adds a template check after
 * the ordinary text checks.
 */
#include "dataeditors/CFileNameTemplateEditField.h"

#include "datafiles/NewSampleIDControl.h"
#include "foundation/CharFilter.h"
#include "resources/ids/DataFiles.h"

namespace {
constexpr std::uint32_t kStyle = CVHEditField::kEmptyAllowed | CC_Name;
constexpr int kMaxLength = 51;
} // namespace

CFileNameTemplateEditField::CFileNameTemplateEditField(int controlId, NewSampleIDControl* control)
    : CVHTextEditField(controlId, &control->fileNameTemplate, kMaxLength, kStyle, 0, 0) {}

int CFileNameTemplateEditField::Validate() {
    // The base class's failure code wins, so the template is checked only once the text passes
    // there.
    if (const int code = CVHTextEditField::Validate(); code != kValid) return code;
    return NewSampleIDControl::CheckFileNameTemplate(GetText());
}

void CFileNameTemplateEditField::SetErrorText(int code) {
    // Other codes, the base class's included, get their message there.
    if (code == NewSampleIDControl::kErrorNoIdPlace) m_MessageText = CStr(res::IDS_FILE_NAME_NO_ID);
    else CVHTextEditField::SetErrorText(code);
}
