#pragma once
// The sample information's rows in the sample report, and their installation as the data
// class's report builder.

class CBaseReport;
class CLabelValueTable;
class CReportDataItemBase;
class CReportPageData;
class CSampleInformationBase;
class CSampleMass;

// A label-value table on `page` (75..775, below `resultItem` when given): source, user fields
// (hidden ones left out), the mass rows, data kind, application, creator, notes. The table item.
CReportDataItemBase* AddSampleInformationRows(const CSampleInformationBase& information, CReportPageData* page,
                                              const CBaseReport* reportData, CReportDataItemBase* resultItem);
// Mass entry kind; tare and gross when weighed so; sample mass and density, as live quantities.
void AddSampleMassRows(const CSampleMass& mass, CLabelValueTable& table);

// Installs the builders above into the data classes; start-up calls it.
void InstallSampleReportBuilders();
