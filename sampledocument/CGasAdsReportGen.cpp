/*
 * Builds the report of one sample entirely within the constructor: it fills the sample's own data
 * set, collects those of the overlay samples, gathers messages about what went wrong and, given a
 * model, writes the pages. The page builder comes last because it reads the data sets and prints
 * the messages gathered so far, along with its own. On status 8 the selection is cut down for the
 * run, and a snapshot then puts the options back. The overlay samples are owned here and must
 * outlive the data sets.
 */
#include "sampledocument/CGasAdsReportGen.h"

#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportLines.h"
#include "reporttypebase/CReportType.h"
#include "resources/ids/SampleReport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/ReportHeaderText.h"

#include <boost/format.hpp>

#include <cstdlib>
#include <string>

namespace {

constexpr std::uint16_t kGenStatusNew = 8;
constexpr ReportID kGenFirstId = 100;
constexpr ReportID kGenLastId = 128;
constexpr ReportID kGenOptionsId = 101;
constexpr std::int32_t kGenOverlayAccess = 6;

// The file's attribute 3, read as decimal text, wins over the sample's own status. Text that does
// not start with a number gives 0, which is not the status 8 the constructor looks for.
std::uint16_t GenFileStatus(const CGasAdsSample& sample) {
    const CSubsetFile* file = sample.GetSubsetFile();
    if (!file) return sample.GetStatus();
    return static_cast<std::uint16_t>(std::strtol(file->GetAttribute(3).ToUtf8().c_str(), nullptr, 10));
}

// A failed fill still returns its data set, so the sample keeps its place in the list; the caller
// turns a nonzero `failure` into a message.
std::unique_ptr<GAD> GenFilledDataSet(CGasAdsSample& sample, int& failure) {
    auto dataSet = std::make_unique<GAD>(&sample);
    failure = sample.FillDataSet(*dataSet);
    return dataSet;
}

// Ties the wait cursor to a scope, so the early return in BuildPages ends it too. A copy would end
// it a second time.
class GenWaitCursor {
public:
    GenWaitCursor() { ui::Application::Instance().BeginWaitCursor(); }
    ~GenWaitCursor() { ui::Application::Instance().EndWaitCursor(); }
    GenWaitCursor(const GenWaitCursor&) = delete;
    GenWaitCursor& operator=(const GenWaitCursor&) = delete;
};

} // namespace

CGasAdsReportGen::CGasAdsReportGen(CGasAdsSample& sample, CReportModel* model) : m_sample(sample) {
    const std::uint16_t status = GenFileStatus(sample);
    int failure = 0;
    // Appended before the overlays are collected, so the sample's own set holds position 0 and
    // CollectOverlays can insert from 1.
    Append(GenFilledDataSet(sample, failure));
    if (failure != 0) AddMessage(2, &sample, CStr(), failure);

    CReportOptionsSubset* options = sample.GetReportOptions();
    // Taken before the selection is touched, because the options belong to the sample; restored
    // only after BuildPages, which reads the selection from them.
    CContainerSnapshot snapshot;
    if (options) snapshot.Add(*options);
    // A new sample has nothing to report but its options. Each other kind ticked says so, by
    // the name it was ticked by, rather than vanishing from the report.
    if (options && status == kGenStatusNew) {
        for (std::uint16_t n = 0; CReportTypeBase* kind = options->GetSelectedReport(n); ++n)
            if (kind->IsAvailable() && kind->GetReportId() != kGenOptionsId)
                AddMessage(3, nullptr, kind->GetInteractiveCaptionText(), 0);
        // Covers ids 100 to 128, both ends included, and adds 101 even when it was not ticked. The
        // messages come first because this loop removes the selection they are read from.
        for (ReportID id = kGenFirstId; id <= kGenLastId; ++id) {
            if (id == kGenOptionsId) options->AddReportId(id);
            else options->RemoveReportId(id);
        }
    }
    CollectOverlays();
    if (model) BuildPages(*model);
    if (options && status == kGenStatusNew) snapshot.Restore();
}

CGasAdsReportGen::~CGasAdsReportGen() {
    // The data sets refer to the overlay samples: they go first.
    RemoveAll();
    for (auto& overlay : m_overlays) overlay.reset();
}

// Slots follow the options' list, not the data-set positions: with usable overlays only in slots 0
// and 3, the samples sit in 0 and 3 while their data sets are at 1 and 2.
CGasAdsSample* CGasAdsReportGen::GetOverlaySample(std::size_t slot) const {
    return slot < kOverlaySlots ? m_overlays[slot].get() : nullptr;
}

void CGasAdsReportGen::CollectOverlays() {
    const CReportOptionsSubset* options = m_sample.GetReportOptions();
    if (!options) return;
    std::uint16_t position = 1;
    for (std::size_t slot = 0; slot < kOverlaySlots; ++slot) {
        const CStr name = options->GetOverlayName(slot);
        if (name.IsEmpty()) continue;
        CFileSpec spec(name);
        if (!spec.IsAbsolute()) spec.MakeAbsolute(m_sample.GetFileSpec());
        if (!spec.Exists()) {
            AddMessage(0, nullptr, spec.GetFullPath(), 0);
            continue;
        }
        std::unique_ptr<CCoordSubset> object(CreateGasAdsSample(spec, kGenOverlayAccess));
        auto* overlay = dynamic_cast<CGasAdsSample*>(object.get());
        if (!overlay || !overlay->IsOpen()) continue;
        // Ownership moves only after both checks, so an object that is no open gas-adsorption
        // sample is destroyed by `object` and its slot stays null.
        object.release();
        m_overlays[slot].reset(overlay);
        int failure = 0;
        auto dataSet = GenFilledDataSet(*overlay, failure);
        if (failure != 0) AddMessage(2, overlay, spec.GetFullPath(), failure);
        InsertAt(position++, std::move(dataSet));
    }
}

void CGasAdsReportGen::AddMessage(int kind, const CGasAdsSample* sample, const CStr& text, int failure, const CStr& advice) {
    CStr message;
    switch (kind) {
    case 0: message = CStr(FormatFromResource(res::IDS_GEN_OVERLAY_MISSING) % text); break;
    case 1:
        message = CStr(res::IDS_GEN_NO_PARTS) + u"  " + CStr(FormatFromResource(res::IDS_GEN_NO_PARTS_KIND) % text);
        if (!advice.IsEmpty()) message += u" " + advice;
        break;
    case 3:
        message = CStr(res::IDS_GEN_NO_PARTS) + u"  " + CStr(FormatFromResource(res::IDS_GEN_NO_DATA_KIND) % text);
        break;
    case 2:
        if (sample != &m_sample) message = CStr(u"\r\n") + CStr(res::IDS_HDR_FILE) + u" " + text + u"\r\n";
        if (sample)
            if (const CGasAdsCollectedData* data = sample->GetGasAdsCollectedData()) message += data->GetPoText(failure);
        message += u"\r\n";
        break;
    default: break;
    }
    if (!message.IsEmpty()) m_messages.push_back(message);
}

void CGasAdsReportGen::BuildPages(CReportModel& model) {
    const CReportOptionsSubset* options = m_sample.GetReportOptions();
    if (!options) return;
    std::vector<CReportTypeBase*> kinds;
    for (std::uint16_t n = 0; CReportTypeBase* kind = options->GetSelectedReport(n); ++n)
        if (kind->IsAvailable()) kinds.push_back(kind);
    // Every kind is prepared before the first page is made, since the part counts feed the error
    // page, which precedes the report pages. `initialised` shares its index with `kinds`.
    std::vector<bool> initialised;
    for (CReportTypeBase* kind : kinds) {
        auto* reportKind = dynamic_cast<CReportType*>(kind);
        initialised.push_back(reportKind && reportKind->DoPlotReport(*this, reportKind->GetSampleCount(*this)));
    }
    // A kind without parts is named as the user ticked it (its report name may be shorter), with
    // what to change so that it prints.
    for (CReportTypeBase* kind : kinds)
        if (const auto* reportKind = dynamic_cast<CReportType*>(kind); reportKind && kind->GetPartCount() == 0)
            AddMessage(1, nullptr, kind->GetInteractiveCaptionText(), 0, reportKind->GetNothingToPrintAdvice());

    const ReportHeaderText headerText(m_sample);
    const CGasAdsSmpInfo* info = m_sample.GetGasAdsSampleInformation();
    const ReportRemarkLines remark(info ? info->notes : CStr());
    const bool longRemark = remark.IsLong();
    if (longRemark) {
        CReportPageData* page = model.AddPage(CStr(res::IDS_GEN_REMARK_PAGE));
        if (CReportHeaderData* header = page ? page->AddHeaderItem() : nullptr) headerText.Write(*header, true);
        if (page) remark.AddTable(*page);
    }
    // All messages must be in by now: one added during the page loop below would not be printed.
    if (!m_messages.empty()) {
        CReportPageData* page = model.AddPage(CStr(u"Error Report"));
        if (page) {
            if (CReportHeaderData* header = page->AddHeaderItem()) headerText.Write(*header, longRemark);
            CReportTableData* table = page->AddTableItem();
            table->SetTitle(CStr(res::IDS_GEN_ERRORS_TITLE));
            table->SetRect(MakeItemRect(75, 0, 775, 50), true);
            table->ResetPlacement();
            table->SetShowColumnHeaders(false);
            auto data = CDataSetColumn::Create();
            for (const CStr& message : m_messages) data->AddText(message);
            table->AddColumn(CStr(), data)->width = 500;
        }
    }
    GenWaitCursor wait;
    for (std::size_t h = 0; h < kinds.size(); ++h) {
        auto* kind = dynamic_cast<CReportType*>(kinds[h]);
        if (!kind) continue;
        // A kind whose preparation failed still gets one page, under its report name. A prepared
        // kind gets a page per part: 3 parts give 3 pages, 0 parts give none, only the message
        // added above.
        const int parts = initialised[h] ? kind->GetPartCount() : 1;
        for (int part = 0; part < parts; ++part) {
            CReportPageData* page = model.AddPage(initialised[h] ? kind->GetPartTitle(part) : kind->GetReportName());
            CReportHeaderData* header = page ? page->AddHeaderItem() : nullptr;
            // Without a page or its header the whole build stops, leaving the pages already made
            // in the model.
            if (!header) return;
            headerText.Write(*header, longRemark);
            kind->MakeReportPart(part, model, *page, *this, nullptr);
        }
    }
}
