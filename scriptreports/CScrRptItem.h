#pragma once
// Report items of a data report and their show-if conditions. Item kinds: 0 table, 1 graph,
// 2 one- and 3 two-dimensional statistics, 4 histogram, 5 summary sub-report; each kind
// installs its maker at start-up.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CLabelValueTable;
class CReportDataItemBase;
class CReportModel;
class CReportPageData;
class CSampleLog;
class CScrCollTableData;
class CScrCollectedData;
class CVHDrawView;
class CheckResultEntry;
struct SScrDataSet;
namespace ui {
class Window;
}

// The show-if rule of an item: always shown, or per condition 0 must hold, 1 must not, 2 ignore.
class CScrShowIfData : public CDataContainer {
public:
    enum : std::uint16_t { kMustHold = 0, kMustNotHold = 1, kIgnore = 2 };

    explicit CScrShowIfData(int scriptKind);
    void Reset() override;
    std::uint8_t GetVersion() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The legacy number of older item records: 0 always shown, n hides unless condition n - 1
    // holds.
    void SetFromLegacyNumber(std::int32_t n);
    // Whether the item is shown under the run's condition states (none: shown).
    bool Evaluate(const std::map<std::uint32_t, std::uint16_t>* states) const;
    // Names of the conditions that must hold and of those that must not, "," joined.
    std::pair<CStr, CStr> GetConditionNames() const;

    std::uint16_t alwaysShown = 1;
    std::vector<std::uint16_t> states;
    int scriptKind;
};

class CScrShowIfBase {
public:
    explicit CScrShowIfBase(int scriptKind) : m_showIf(scriptKind) {}
    virtual ~CScrShowIfBase() = default;
    // The step type that edits show-if data; no step type of this program does, so false.
    bool EditShowIf(ui::Window* parent);
    CScrShowIfData& GetShowIf() { return m_showIf; }
    const CScrShowIfData& GetShowIf() const { return m_showIf; }

protected:
    CScrShowIfData m_showIf;
};

// Per script kind: entry v is the number of conditions a record of version v carries (the last
// the current number); the names are string ids in condition order.
void RegisterShowIfConditionCounts(int scriptKind, std::vector<std::uint16_t> counts, std::vector<unsigned> nameIds = {});
// The count table of a kind; empty when none is registered (no conditions).
const std::vector<std::uint16_t>& GetShowIfConditionCounts(int scriptKind);

class CScrRptItem : public CDataContainer {
public:
    enum : int { kTable = 0, kGraph = 1, kStat1D = 2, kStat2D = 3, kHistogram = 4, kSummarySub = 5, kKindCount = 6 };

    virtual CStr GetName() const = 0;
    virtual int GetKind() const = 0;
    virtual CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                                       const SScrDataSet* dataSet, const CScrCollTableData* table,
                                       const std::shared_ptr<CSampleLog>& log, const CStr& reportName) = 0;
    virtual bool IsShown(const CScrCollectedData* data) const = 0;
    // The live view of the item over `host`; none by default.
    // Out of line: destroying the returned view needs the whole class, which this header only names.
    virtual std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                    const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                    const std::shared_ptr<CSampleLog>& log);
    virtual CheckResultEntry GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const;
    virtual CReportDataItemBase* DescribeSettings([[maybe_unused]] CReportPageData& page, CReportDataItemBase* previous) const {
        return previous;
    }
    virtual bool Edit(ui::Window* parent, const SScrDataSet* dataSet) = 0;
};

using ScrRptItemMaker = std::function<std::unique_ptr<CScrRptItem>(int scriptKind)>;
void SetScrRptItemMaker(int kind, ScrRptItemMaker maker);
// A new item of the kind; none for a kind without maker.
std::unique_ptr<CScrRptItem> MakeScrRptItem(int kind, int scriptKind);

// The kind and the item's record; a missing item fails.
bool WriteReportItem(std::ostream& out, const CScrRptItem* item);
// Kinds 0 to 4 only. The item is handed out before its record is read, so the caller owns it
// even when the read fails.
bool ReadReportItem(std::istream& in, int scriptKind, std::unique_ptr<CScrRptItem>& item);

// The column of `parameterId` in the data set's records; the parameter count when absent.
std::uint16_t GetParameterColumn(std::uint16_t parameterId, const SScrDataSet* dataSet);
void AddShowIfRows(const CScrShowIfData& showIf, CLabelValueTable& table);
CheckResultEntry MakeEmptyPassFail();
CheckResultEntry MakeNoDataPassFail(const CStr& dataSetName);
