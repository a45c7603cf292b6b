#pragma once
// The Python-computed schedule report (kind 3 of a schedule's report list): up to five user
// scripts, one per slot, each computing a sub-report from the schedule's recorded data sets and
// its log; what they return becomes the report's items.

#include "schedule/document/CScrRpt.h"
#include "scriptreports/CScrRptItem.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUserDefReportType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CScrCollectedData;

namespace NScr {

struct SUDRConfig : SUDRConfigBase, CDataContainer {
    SUDRConfig() = default;
    void Reset() override { ResetBase(); }
    // Enabled and script id as 32-bit integers, then the title; the overlay field and the rerun
    // flag are not stored.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
};

struct SUDRState : SUDRStateBase {
    SUDRState();
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> GetConfigs() const override;

    std::array<std::shared_ptr<SUDRConfig>, kUDRSlotCount> configs;
};

// What a schedule gives a script, copied on the GUI thread before the run: the recorded data
// sets with their variables, and the log.
struct SScheduleData {
    struct SVariable {
        std::string key;
        std::vector<float> values;
        CStr name;
        CStr format;
        CStr unit;
    };
    struct SDataSet {
        CStr name;
        std::vector<float> times;  // seconds
        std::vector<SVariable> variables;
    };
    std::vector<SDataSet> dataSets;
    std::vector<std::pair<std::int64_t, CStr>> log;
};

// Copies what the scripts see: data sets with no records or no variables are left out; a later
// set of the same name replaces an earlier one when the dictionary is built.
SScheduleData CollectScheduleData(int registryKind, const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                  const CSampleLog* log);

class CPyScript : public CUDRScriptBase {
public:
    CPyScript(int registryKind, std::shared_ptr<CUDRSubReport> output, std::shared_ptr<const SScheduleData> data,
              const CStr& errorPrefix, const CStr& script);

    // The text of string 2922 ("Service Test").
    CStr GetDataType() const override;
    bool FillInputData(boost::python::dict& input) override { return AddScheduleData(input); }
    // "krx-datasets" and "krx-log"; always true.
    bool AddScheduleData(boost::python::dict& input);

private:
    int m_nRegistryKind;
    std::shared_ptr<const SScheduleData> m_pData;
};

} // namespace NScr

class CScrRptUDR : public CScrRpt, public CScrShowIfBase {
public:
    explicit CScrRptUDR(int registryKind);
    ~CScrRptUDR() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::unique_ptr<CScrRpt> Clone() const override;
    int GetKind() const override { return kScript; }
    CStr GetName() const override { return m_Name; }
    bool IsEnabled() const override { return m_nEnabled != 0; }
    void SetEnabled(bool enabled) override { m_nEnabled = enabled ? 1 : 0; }
    // Runs the report's script dialog; whether it ended with OK.
    bool Edit(ui::Window* parent, const SScrDataSetList*) override;
    bool HasEditor() const override { return true; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSetList* dataSets, const CScrCollectedData* data,
                               const std::shared_ptr<CSampleLog>& log) override;
    bool HasContent(const CScrCollectedData* data) const override;
    CheckResultList GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;

    void SetName(const CStr& name) { m_Name = name; }
    CStr& NameRef() { return m_Name; }
    int GetRegistryKind() const { return m_nRegistryKind; }
    const std::shared_ptr<NScr::SUDRState>& GetState() const { return m_pState; }

private:
    int m_nRegistryKind;
    CStr m_Name;
    std::uint8_t m_nEnabled = 1;
    std::shared_ptr<NScr::SUDRState> m_pState;
};

// Installs the maker of kind 3 in the schedule report list (at start-up).
void RegisterScheduleScriptReport();
