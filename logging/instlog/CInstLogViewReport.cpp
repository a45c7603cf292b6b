// The unit event log's report: the view's filter from a start day to now, as one table.
#include "logging/instlog/CInstLogView.h"

#include "logging/LogListings.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "report/model/CColumnTable.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "resources/ids/Logging.h"

#include <cstdio>

namespace {

// Names a type as the list does, but appends the number only from code 8 up; lower codes get
// blanks of the same width. Code 12 adds a blank, "12" and six more blanks.
CStr InstLogReportTypeName(int typeCode, bool showNumbers) {
    const unsigned nameId = typeCode >= 0 && typeCode <= 6 ? res::IDS_INSTLOG_TYPE_BASE + static_cast<unsigned>(typeCode)
                                                            : res::IDS_INSTLOG_TYPE_OTHER;
    std::u16string name = CStr(nameId).Str();
    if (showNumbers) {
        char number[24];
        if (typeCode < 8) std::snprintf(number, sizeof number, " %-8s", " ");
        else std::snprintf(number, sizeof number, " %-8i", typeCode);
        name += CStr::FromUtf8(number).Str();
    }
    return CStr(name);
}

} // namespace

std::shared_ptr<CReportModel> CInstLogView::BuildReport(std::int64_t start) {
    // The date range goes into a copy, so the list's own filter stays without it and live events
    // are unaffected.
    NInstLog::SEventFilter filter = m_Filter;
    filter.from.SetFromTime64(start);
    filter.to.SetFromTime64(sys::CurrentClock().WallTime());
    CReportDest& destination = m_Settings.destination;
    // A report into a file has the lower limit, 8000 events instead of 10000.
    const int limit = destination.GetKind() == REPORT_DEST_FILE ? kReportFileLimit : kReportLimit;
    const bool numbers = m_pOptions && m_pOptions->showNumbers;

    ui::Application& app = ui::Application::Instance();
    app.BeginWaitCursor();
    const CStr title(res::IDS_LOGREPORT_INSTLOG_TITLE);
    auto model = MakeReportModel(title);
    CReportPageData* page = model->AddPage(title);
    // The conditional yields a temporary shared_ptr, which the const reference keeps alive to the
    // end of the method. It may be null, and the header then gets an empty name and number 0.
    const auto& unit = m_pOptions ? m_pOptions->configuration : nullptr;
    AddLogListingHeader(*page, title, 1, unit ? unit->GetName() : CStr(), unit ? unit->GetUnitNumber() : 0);
    CColumnTable table = AddLogListingTable(*page, CStr(u" "),
                                            {{res::IDS_LOGREPORT_DATE, 0, 70},
                                             {res::IDS_LOGREPORT_TIME, 0, 100},
                                             {res::IDS_LOGREPORT_TYPE, 0, numbers ? 130 : 100},
                                             {res::IDS_LOGREPORT_MESSAGE, 0, numbers ? 370 : 400}});
    if (m_pLog) {
        // One event more than the limit tells that the list is cut; that row says so.
        NInstLog::IteratorPtr it;
        m_pLog->Query(it, limit + 1, filter);
        int count = 0;
        for (; it && !it->IsEnd(); it->Next()) {
            // `count` is compared before it is raised. With a limit of 8000, events 1 to 8000 see
            // 0 to 7999 and become rows; event 8001 sees 8000, and the notice takes its place.
            if (count++ == limit) {
                // The first three columns get empty cells so that the notice lines up in the
                // message column of its own row.
                for (std::uint16_t column = 0; column < 3; ++column) table.AddColumnText(column, CStr());
                table.AddColumnText(3, CStr(res::IDS_LOGREPORT_CUT));
                break;
            }
            NInstLog::SEvent event = it->Current();
            table.AddColumnText(0, event.time.FormatLocalDate());
            table.AddColumnText(1, event.time.FormatLocalTime());
            table.AddColumnText(2, InstLogReportTypeName(event.GetTypeCode(), numbers));
            table.AddColumnText(3, event.text);
        }
    }
    // The presenter is optional; without one the model is still built and returned to the caller.
    if (InstalledLogReportPresenter()) InstalledLogReportPresenter()(kLogListingFrame, model, destination, GetFileSpec());
    app.EndWaitCursor();
    return model;
}
