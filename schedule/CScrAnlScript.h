#pragma once
// A schedule script: the ordered steps a degassing unit runs, stored with the registry's tag
// and step format version, and compiled into the step-record program the unit executes.
//
// The script owns its steps and keeps the list of recording data sets they use: a step read
// or removed here attaches or detaches its data; a step given to InsertStep is attached by the
// caller.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "schedule/CScrRunSettings.h"
#include "schedule/SScrDataSetList.h"

#include <cstdint>
#include <memory>
#include <vector>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;
class CScrAnlMonCtrl;
class CScrAnlStep;
class CScrSample;
class CScrScriptDVL;
namespace ui {
class Dialog;
}

class CScrAnlScript : public CDataContainer {
public:
    explicit CScrAnlScript(int kind);
    ~CScrAnlScript() override;
    CScrAnlScript(const CScrAnlScript&) = delete;
    CScrAnlScript& operator=(const CScrAnlScript&) = delete;

    void Reset() override { ClearSteps(); }
    std::uint8_t GetVersion() const override { return 2; }
    // A refused record, its version byte included, leaves the script empty.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override { return ReadSteps(in); }
    bool WriteBody(std::ostream& out) const override { return WriteSteps(out); }

    // A refused script (another tag, a newer step format, an unknown type code, a step that
    // does not read) leaves the script empty and its data-set list as if nothing was read.
    bool ReadSteps(std::istream& in);
    bool WriteSteps(std::ostream& out) const;

    void ClearSteps();
    // Takes the step over and answers true. A refused step (past the count, a full script)
    // stays in the caller's pointer (one of this type: a pointer of a step class is converted
    // into a temporary that takes the step), who may still detach the data it attached.
    bool InsertStep(std::unique_ptr<CScrAnlStep>&& step, std::uint16_t position);
    void RemoveStep(std::uint16_t position);
    CScrAnlStep* GetStep(std::uint16_t position) const;
    // The step array as the steps' insertion checks and editors take it.
    const std::unique_ptr<CScrAnlStep>* GetSteps() const { return m_steps.data(); }
    // The two steps change places; false when either lies past the count.
    bool SwapSteps(std::uint16_t a, std::uint16_t b);
    std::uint16_t GetStepCount() const { return static_cast<std::uint16_t>(m_steps.size()); }
    SScrDataSetList& GetDataSets() { return m_dataSets; }
    const SScrDataSetList& GetDataSets() const { return m_dataSets; }
    int GetKind() const { return m_kind; }

    // Writes the program into the buffer; the number of recording data sets.
    std::uint16_t Compile(CScrScriptDVL& buffer, const ScrRunContext& settings);
    void PrepareRun(const ScrRunContext& settings);

    // The script-wide message number n: the text of the step whose range holds it.
    CStr GetMessageText(std::uint16_t number) const;
    CStr GetStepFieldText(std::uint16_t position, int fieldId) const;
    std::unique_ptr<ui::Dialog> CreateStepRunItem(CScrAnlMonCtrl* observer, std::uint16_t position,
                                                  std::uint16_t parameterIndex, const CStr& caption,
                                                  const std::shared_ptr<CScrSample>& schedule) const;
    // "n. summary" with the 1-based step number.
    CStr GetStatusText(std::uint16_t position) const;
    bool HasTimedWait(std::uint16_t position) const;
    // Two columns on `page`, 75 to 775 wide and placed below `previous` when one is given: the
    // 1-based step number (100 wide) and the step's report text (600); a script without steps
    // shows one empty row.
    CReportTableData* BuildStepsTable(CReportPageData& page, CReportDataItemBase* previous) const;
    // Block starts before the step minus block ends before it (never below 0), one less again
    // for a block end; blocks of different kinds close by counting alone.
    int GetStepDepth(std::uint16_t position) const;

private:
    int m_kind;
    std::vector<std::unique_ptr<CScrAnlStep>> m_steps;
    SScrDataSetList m_dataSets;
};
