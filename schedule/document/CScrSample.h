#pragma once
// A schedule: the document a user edits to run a step script on a unit and in which the run's
// results are stored. Four sections (sample information, conditions with the step script,
// report options with the schedule report list, collected data) and the sample log, in one
// container file ("*.KRX", "*.KRX-412").

#include "datafiles/CSampleBase.h"
#include "schedule/document/CScrAnalysisCond.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrReportOpt.h"
#include "schedule/document/CScrSampleInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class CheckResultList;
class CReportModel;
class CReportPageData;

class CScrSample : public CSampleBase {
public:
    CScrSample(int scriptKind, const CFileSpec& spec, std::int32_t mode, bool reportErrors);
    ~CScrSample() override;

    std::uint16_t GetSubsetId() const override;
    // A file that did not open shows 2061 with its name and error number; a holder's refusal
    // is the sample's own message.
    int ReportOpenError() override;
    // The record's reset: the sample's, then every section's and the log's.
    void Reset() override;
    int LoadFromFile(CSubsetFile* file) override;
    int SaveToFile(CSubsetFile* file) override;
    int SaveInPlace() override;
    bool GetFileNumbering(const CFileSpec&, const CFileSpec&, NewSampleIDControl&) override { return false; }
    int CreateEditors(CContainer* container) override;

    CSampleInformationBase* GetSampleInformation() override { return m_info.get(); }
    const CSampleInformationBase* GetSampleInformation() const override { return m_info.get(); }
    CollectedDataBase* GetCollectedData() override { return m_data.get(); }
    const CollectedDataBase* GetCollectedData() const override { return m_data.get(); }

    // Reads the sample information, conditions and report options of another schedule (or
    // stand-alone file) into this one; only while the sample status is 8.
    bool ImportMethod(const CFileSpec& spec);
    int SaveCollectedData() { return m_data && GetSubsetFile() && !m_readFailed ? m_data->SaveToFile(GetSubsetFile()) : 0; }

    // Reports: the check summary page, then one page per selected report of the list.
    void FillReport(CReportModel& model) override { GenerateReports(model); }
    int HasReportData() const override { return CountSelectedReports(); }
    // The report command for one schedule asks which reports to produce (dialog 1254).
    bool EditReportOptions() override;
    void GenerateReports(CReportModel& model);
    std::uint16_t CountSelectedReports() const;
    // The page header of schedule reports; the comments text only with `comment`.
    void AddReportHeader(CReportPageData& page, bool comment) const;
    // Lists without findings are dropped; no page when none is left.
    CReportPageData* AddCheckSummaryPage(CReportModel& model, const std::vector<CheckResultList>& lists) const;
    // The header and every section's report part; the last item added.
    CReportDataItemBase* AddFileReport(CReportPageData& page, CReportDataItemBase* placement) const;
    // The export commands' variant: a page of its own titled as the model, 2183 on the file line.
    CReportPageData* AddFileReportPage(CReportModel& model) const;
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                       CReportDataItemBase* resultItem) override;

    int GetScriptKind() const { return m_kind; }
    // Whether the stored schedule could not be read whole when it was opened: it was reset, is
    // shown read-only, and every save of it is refused so the file keeps what it holds.
    bool ReadFailed() const { return m_readFailed; }
    CScrSampleInfo* GetScrSampleInfo() const { return m_info.get(); }
    CScrAnalysisCond* GetConditions() const { return m_conditions.get(); }
    CScrReportOpt* GetReportOptions() const { return m_reportOptions.get(); }
    CScrCollectedData* GetScrCollectedData() const { return m_data.get(); }

private:
    CReportDataItemBase* AddFileReportParts(CReportPageData& page, CReportDataItemBase* placement, const CStr& fileLabel) const;

    int m_kind;
    bool m_readFailed = false;
    std::unique_ptr<CScrSampleInfo> m_info;
    std::unique_ptr<CScrAnalysisCond> m_conditions;
    std::unique_ptr<CScrReportOpt> m_reportOptions;
    std::unique_ptr<CScrCollectedData> m_data;
};

// The schedule documents' factories: report-errors set.
CCoordSubset* MakeScheduleSample(int scriptKind, const CFileSpec& spec, std::int32_t mode);
