/*
 * Implements a report kind that stores one 16-bit flag and yields the settings which the first
 * data set's sample adds to the page. ReadBody steps over the older layouts by stored version
 * before it reaches the flag, while WriteBody emits just the current layout. DoPlotReport turns
 * down an empty list with an error, and MakeReportPart hands back the chain it was given when
 * there is no suitable sample.
 */
#include "reporttypes/summary/COptionsReportType.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/IsothermReport.h"
#include "resources/ids/OptionsReport.h"
#include "resources/ids/SurfaceReports.h"
#include "sampledocument/CGasAdsSample.h"

#include <istream>
#include <ostream>

COptionsReportType::COptionsReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    // The default goes in first, so the flag is defined whatever Reload does. Virtual calls made
    // in a constructor stop at this class, so an override in a subclass would not run here.
    Reset();
    Reload();
}

COptionsReportType::COptionsReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    Reload();
}

COptionsReportType::~COptionsReportType() = default;

void COptionsReportType::Reset() { flags = {1}; }

bool COptionsReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A failed read may already have changed the flag; the default replaces it, and the caller
    // still gets false.
    if (!ok) Reset();
    return ok;
}

bool COptionsReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    // The tests run in stream order: version 1 skips the report record and then the name list,
    // version 2 only the record, version 3 nothing.
    if (v < 3 && !SkipLegacyReportRecord(in)) return false;
    // The flag follows the old name list only when the list was read whole.
    if (v < 2 && !CReportOptionsBase::SkipLegacyBlock(in)) return false;
    if (!ReadLE(in, flags[eOptionsReportFlag])) return false;
    return in.good();
}

bool COptionsReportType::WriteBody(std::ostream& out) const {
    // A further field here needs a higher kVersion and a matching branch in ReadBody.
    WriteLE(out, flags[eOptionsReportFlag]);
    return out.good();
}

CStr COptionsReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_SURF_TITLE_OPTIONS); }

// The flag is not handed over: the new object is filled by its own Reset and Reload.
CReportTypeBase* COptionsReportType::Clone(CCoordSubset* owner) const { return new COptionsReportType(owner); }

CStr COptionsReportType::GetReportName() const { return CStr(res::IDS_OPTIONS_REPORT_SECOND_TEXT); }

bool COptionsReportType::CreateOptionsEditor(ui::Window* parent) {
    (void)parent;
    return false;
}

CReportDataItemBase* COptionsReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                        GADList& list, CReportDataItemBase* previous) {
    (void)part;
    // Past the count the list answers its default entry, a data set without a sample.
    const GAD& first = list.GetAt(0);
    // The cast gives null for a missing sample and for one of another type alike.
    auto* sample = dynamic_cast<CGasAdsSample*>(first.GetSample());
    if (!sample) return previous;
    return sample->AddConditionsToOptionsReport(&page, &model, previous);
}

bool COptionsReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

bool COptionsReportType::DoPlotReport(GADList& list, std::int32_t sampleCount) {
    (void)sampleCount;
    if (list.GetCount() > 0) return true;
    AddNoSampleDataError();
    return false;
}

CStr GetOptionsReportLabel(int value) {
    return value == eOptionsReportFlag ? CStr(res::IDS_ISO_TABULAR) : CStr(res::IDS_PLOT_NO_LABEL);
}

void RegisterOptionsReportTypeDescriptor() {
    RegisterTypeDescriptor<COptionsReportType>(
        MakeResourceTextSource(res::IDS_OPTIONS_REPORT_CLASS),
        {MakeMemberEntry(&COptionsReportType::flags, MakeResourceTextSource(res::IDS_OPTIONS_REPORT_FLAGS),
                         NMeta::MakeArrayDescriber<std::int16_t, 1>(
                             NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText),
                             [](const std::int32_t& index) { return GetOptionsReportLabel(index); }))});
}
