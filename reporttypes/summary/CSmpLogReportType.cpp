/*
 * Implements a report kind whose single part is a table of the first sample's log. The stored flag
 * works through GetPartCount, which answers 1 or 0 parts; MakeReportPart does not look at it
 * again. Reading accepts an older layout by skipping its leading record, and falls back to the
 * default flag on failure.
 */
#include "reporttypes/summary/CSmpLogReportType.h"

#include "datafiles/CSampleBase.h"
#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/IsothermPeriphery.h"
#include "resources/ids/IsothermReport.h"
#include "resources/ids/OptionsReport.h"
#include "samplereport/SampleLogReport.h"

#include <istream>
#include <ostream>

CSmpLogReportType::CSmpLogReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    // Reset comes before Reload so that Reload starts from a defined flag.
    Reset();
    Reload();
}

CSmpLogReportType::CSmpLogReportType(CCoordSubset* owner) : CReportType(owner, 0) {
    Reset();
    Reload();
}

CSmpLogReportType::~CSmpLogReportType() = default;

void CSmpLogReportType::Reset() { flags = {1}; }

bool CSmpLogReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

bool CSmpLogReportType::ReadBody(std::istream& in) {
    // Version 1 has the old record in front of the flag, so it must be consumed first; otherwise
    // its leading bytes would be read as the flag.
    if (GetStoredVersion() < 2 && !SkipLegacyReportRecord(in)) return false;
    if (!ReadLE(in, flags[eSmpLogTable])) return false;
    return in.good();
}

bool CSmpLogReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, flags[eSmpLogTable]);
    return out.good();
}

// The title id is asked for at each call and not kept, so caption and report name follow the same
// current choice.
CStr CSmpLogReportType::GetInteractiveCaptionText() const { return CStr(GetSampleLogTitleId()); }

CReportTypeBase* CSmpLogReportType::Clone(CCoordSubset* owner) const { return new CSmpLogReportType(owner); }

CStr CSmpLogReportType::GetReportName() const { return CStr(GetSampleLogTitleId()); }

CReportDataItemBase* CSmpLogReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                       GADList& list, CReportDataItemBase* previous) {
    (void)part;
    (void)model;
    // An empty list still gives an entry here, and a null or unrelated sample ends in a null cast.
    const auto* sample = dynamic_cast<const CSampleBase*>(list.GetAt(0).GetSample());
    if (!sample) return previous;
    // The shared pointer is held in a local, which keeps the log alive while the table is built
    // from it.
    const std::shared_ptr<CSampleLog> log = sample->GetSampleLog();
    if (!log) return previous;
    CReportDataItemBase* table = AddSampleLogTable(*log, &page, previous);
    // A null table must not replace the chain, or the items placed before it would be lost to the
    // caller.
    return table ? table : previous;
}

bool CSmpLogReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

bool CSmpLogReportType::DoPlotReport(GADList& list, std::int32_t sampleCount) {
    (void)sampleCount;
    // The list's own count decides; sampleCount plays no part.
    if (list.GetCount() > 0) return true;
    AddNoSampleDataError();
    return false;
}

CStr GetSmpLogReportLabel(int value) {
    // The lambda below passes the array index, which for the one-element array is 0.
    return value == eSmpLogTable ? CStr(res::IDS_ISO_TABULAR) : CStr(res::IDS_PLOT_NO_LABEL);
}

void RegisterSmpLogReportTypeDescriptor() {
    RegisterTypeDescriptor<CSmpLogReportType>(
        MakeResourceTextSource(res::IDS_SMPLOG_CLASS),
        {MakeMemberEntry(&CSmpLogReportType::flags, MakeResourceTextSource(res::IDS_OPTIONS_REPORT_FLAGS),
                         NMeta::MakeArrayDescriber<std::int16_t, 1>(
                             NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText),
                             [](const std::int32_t& index) { return GetSmpLogReportLabel(index); }))});
}
