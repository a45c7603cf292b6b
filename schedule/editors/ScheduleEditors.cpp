#include "schedule/editors/ScheduleEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"

#include <new>

namespace {
// Locked while the file is read-only or held by a run.
constexpr std::uint32_t kScrEditLockMask = 7;

} // namespace

CScrSimpleSampleEditor::CScrSimpleSampleEditor(CScrSample* schedule, CContainer* container)
    : CVHEditor(res::IDD_SCR_SCHEDULE, container, schedule, schedule ? schedule->GetFileSpec() : CFileSpec()),
      m_schedule(schedule) {
    if (!m_schedule) return;
    CScrSampleInfo* info = m_schedule->GetScrSampleInfo();
    if (info) {
        AddTextEditField(&info->userValue[1], 51, CVHEditField::kDefaultTextStyle, res::IDC_SCR_TEST);
        AddTypedField(new CVHStaticField(res::IDC_SCR_TEST_LABEL, info->GetUserLabel(1)));
        AddTextEditField(&info->userValue[2], 41, CVHEditField::kDefaultTextStyle, res::IDC_SCR_OPERATOR);
        AddTypedField(new CVHStaticField(res::IDC_SCR_OPERATOR_LABEL, info->GetUserLabel(2)));
        AddFileStateLockedField(AddTextEditField(&info->shortCode, 3, CVHEditField::kDefaultTextStyle, res::IDC_SCR_NAME),
                                kScrEditLockMask);
    }
    if (CScrAnalysisCond* conditions = m_schedule->GetConditions())
        AddFileStateLockedField(AddTypedField(new CVHStaticField(res::IDC_SCR_CONDITIONS, conditions->GetComment())), 3);
    if (CScrReportOpt* options = m_schedule->GetReportOptions())
        AddFileStateLockedField(AddTypedField(new CVHStaticField(res::IDC_SCR_REPORT_OPTIONS, options->GetComment())), 3);
    AttachFields();
    QueryFileStateAndLock(true);
    RefreshFields();
}

CScrReportOptEditor::CScrReportOptEditor(CScrReportOpt* options, CContainer* container)
    : CVHEditor(res::IDD_SCR_REPORT_OPTIONS, container, options, options ? options->GetFileSpec() : CFileSpec()),
      m_options(options) {
    if (!m_options) return;
    AddFileStateLockedField(AddTextEditField(&m_options->Description(), 41,
                                             CVHEditField::kDefaultTextStyle, res::IDC_SCR_DESCRIPTION),
                            3);
    AttachFields();
    QueryFileStateAndLock(true);
    RefreshFields();
}

int CScrSample::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_SCHEDULE)) return 0;
    return new (std::nothrow) CScrSimpleSampleEditor(this, container) ? 1 : 0;
}

int CScrAnalysisCond::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_CONDITIONS)) return 0;
    return new (std::nothrow) CScrAnalysisCondEditor(this, container) ? 1 : 0;
}

int CScrReportOpt::CreateEditors(CContainer* container) {
    if (!ui::DialogTemplate::Load(res::IDD_SCR_REPORT_OPTIONS)) return 0;
    return new (std::nothrow) CScrReportOptEditor(this, container) ? 1 : 0;
}
