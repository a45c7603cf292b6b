/*
 * Tells the reflection layer how to present sub-reports, their lists and the lists of report
 * types. Registration handles the graph axis options first and then three types of the report
 * model. Both list types share one helper that combines a describer for the table with one for its
 * entries. MakeReportIdDescriber stands apart: it returns a describer for the caller to use and
 * registers nothing.
 */
#include "report/model/ReportModelDescriptors.h"

#include "report/model/CBaseReport.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CGraphAxisOptions.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "report/model/ReportTypeText.h"
#include "resources/ids/ReportModel.h"

#include <string>

namespace {

// Indexes count from 0 but are shown from 1, so the first entry is labelled "1: ".
CStr EntryPrefix(const int32_t& index) {
    return CStr::FromUtf8(std::to_string(index + 1) + ": ");
}

// The list itself is the member: its entries, each described as what it is.
template <class Table, class Element>
SMemberEntry MakeEntriesRow(const NMeta::TextSource& label, MemberAccess access) {
    return SMemberEntry{NMeta::MakeTableDescriber<Table>(NMeta::MakePointerDescriber<Element>(NMeta::MakeDynamicDescriber<Element>()),
                                                         EntryPrefix),
                        label, std::move(access), false, {}};
}

} // namespace

NMeta::Describer MakeReportIdDescriber() {
    return NMeta::MakeCodeDescriber<ReportID>([](const ReportID& id) { return ReportTypeIdToText(id); });
}

void RegisterReportModelDescriptors() {
    RegisterGraphAxisOptionsDescriptor();
    // The enabled flag is a 16-bit integer, so it is given a describer that shows it as a
    // yes-or-no text instead of a number.
    RegisterTypeDescriptor<CBaseReport>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&CBaseReport::m_enabled, MakeResourceTextSource(res::IDS_META_SUBREPORT_ENABLED),
                         NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText))});
    // An empty accessor fits here because this class is its own table, while CReportListBase below
    // keeps its table in a member and needs an accessor to reach it.
    RegisterTypeDescriptor<CBaseReportList>(NMeta::DefaultTextSource(),
                                            {MakeEntriesRow<CBaseReportList, CBaseReport>(NMeta::DefaultTextSource(), {})});
    RegisterTypeDescriptor<CReportListBase>(
        MakeResourceTextSource(res::IDS_META_REPORT_LIST),
        {MakeEntriesRow<CReportListBase::CTable, CReportTypeBase>(MakeResourceTextSource(res::IDS_META_REPORT_LIST),
                                                                   MemberAccessor(&CReportListBase::m_table))});
}
