#pragma once
// A schedule report: one entry of a schedule's report list. The report kinds (log, data,
// summary, Python-computed) live above the schedule library and install a maker per kind code
// at start-up; the list creates its reports through that table.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

class CReportDataItemBase;
class CReportModel;
class CReportPageData;
class CSampleLog;
class CScrCollectedData;
class CScrRptView;
class CheckResultList;
class SScrDataSetList;
namespace ui {
class Window;
}

class CScrRpt : public CDataContainer {
public:
    // Report kind codes of the list stream.
    enum : int { kLog = 0, kData = 1, kSummary = 2, kScript = 3, kKindCount = 4 };

    virtual std::unique_ptr<CScrRpt> Clone() const = 0;
    virtual int GetKind() const = 0;
    virtual CStr GetName() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The report's editor over the script's data sets; true for OK. No editor: false.
    virtual bool Edit([[maybe_unused]] ui::Window* parent, [[maybe_unused]] const SScrDataSetList* dataSets) { return false; }
    // The viewer of the service-test results, the same for every kind (installed with the
    // makers); none before it is installed.
    virtual std::unique_ptr<CScrRptView> CreateView(ui::Window* parent, const ui::Rect& rect, const SScrDataSetList* dataSets,
                                                    CScrCollectedData* data, std::shared_ptr<CSampleLog> log);
    // Adds the report's content to `page` below `previous`; the last item added.
    virtual CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                                       const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                       const std::shared_ptr<CSampleLog>& log) = 0;
    virtual bool HasContent(const CScrCollectedData* data) const = 0;
    // Titled with the report's name; the entries for the check summary page.
    virtual CheckResultList GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const = 0;
    virtual bool HasEditor() const { return false; }
    // The settings rows of the schedule's listing, below `previous`; the last item added.
    virtual CReportDataItemBase* DescribeSettings([[maybe_unused]] CReportPageData& page, CReportDataItemBase* previous) const {
        return previous;
    }
};

using ScrRptMaker = std::function<std::unique_ptr<CScrRpt>(int scriptKind)>;
using ScrRptViewMaker = std::function<std::unique_ptr<CScrRptView>(CScrRpt& report, ui::Window* parent, const ui::Rect& rect,
                                                                   const SScrDataSetList* dataSets, CScrCollectedData* data,
                                                                   std::shared_ptr<CSampleLog> log)>;
// Installed at start-up (and by tests); an empty maker removes the kind.
void SetScrRptMaker(int kind, ScrRptMaker maker);
bool HasScrRptMaker(int kind);
// A new report of the kind with its defaults; none when the kind has no maker.
std::unique_ptr<CScrRpt> MakeScrRpt(int kind, int scriptKind);
void SetScrRptViewMaker(ScrRptViewMaker maker);

// Reads that met a report or item kind whose maker is not installed yet note it here, so that
// the list keeps its stream whole instead of cutting what it cannot hold.
void NoteScrRptMakerMissing();
std::uint32_t ScrRptMakerMissingCount();
