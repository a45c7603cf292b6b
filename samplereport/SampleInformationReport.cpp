/*
 * Lays out a sample's information as a label-value table on a report page.
 * AddSampleInformationRows adds the rows in reading order and lets AddSampleMassRows write the
 * mass part into the same table. InstallSampleReportBuilders hands the first function to the data
 * class as a pointer, so it has to run before a report relies on that pointer.
 */
#include "samplereport/SampleInformationReport.h"

#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/CTableCellText.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/ReportModel.h"

namespace {

constexpr std::int16_t kApplicationAttribute = 0;
constexpr std::int16_t kCreatorAttribute = 8;

} // namespace

CReportDataItemBase* AddSampleInformationRows(const CSampleInformationBase& information, CReportPageData* page,
                                              const CBaseReport*, CReportDataItemBase* resultItem) {
    // With no page nothing is built, and the caller gets back the item it passed in.
    if (!page) return resultItem;
    // Report data carry no show-labels choice yet: the labels show.
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(), 75, 775);
    // An empty source leaves its row out, whereas the notes row at the end is added even when
    // empty.
    if (!information.sourceDescription.IsEmpty()) table.AddRowById(res::IDS_REPORT_SOURCE, information.sourceDescription);
    // The user's labels stand among ours, which end in a colon.
    for (std::int16_t k = 1; k <= 4; ++k)
        if (information.IsUserFieldHidden(k) == 0)
            table.AddRow(LabelWithColon(information.GetUserLabel(k)), information.GetUserValue(k));
    AddSampleMassRows(information.massInfo, table);
    // Only the value 0 reads as measured; any other value is reported as entered.
    table.AddRowByIds(res::IDS_REPORT_DATA_KIND,
                      information.collectedDataType == 0 ? res::IDS_REPORT_DATA_MEASURED : res::IDS_REPORT_DATA_ENTERED);
    const CSubsetFile* file = information.GetSubsetFile();
    // The application row is added even without a file, with an empty value; the creator row needs
    // both a file and a non-empty attribute.
    table.AddRowById(res::IDS_REPORT_APPLICATION, file ? file->GetAttribute(kApplicationAttribute) : CStr());
    if (file && !file->GetAttribute(kCreatorAttribute).IsEmpty())
        table.AddRowById(res::IDS_REPORT_CREATED_BY, file->GetAttribute(kCreatorAttribute));
    table.AddRowById(res::IDS_REPORT_HEADER_COMMENT, information.notes);
    return table.GetItem(resultItem);
}

void AddSampleMassRows(const CSampleMass& mass, CLabelValueTable& table) {
    table.AddRowById(res::IDS_REPORT_MASS_TYPE, MassTypeText(mass.massType));
    // Tare and gross are added for this type alone: it gets five rows, the other types three.
    if (mass.massType == CSampleMass::TareAndGross) {
        table.AddQuantityRowById(res::IDS_REPORT_TARE_MASS, mass.tareMass, nullptr);
        table.AddQuantityRowById(res::IDS_REPORT_GROSS_MASS, mass.grossMass, nullptr);
    }
    table.AddQuantityRowById(res::IDS_REPORT_SAMPLE_MASS, mass.sampleMass, nullptr);
    table.AddQuantityRowById(res::IDS_REPORT_DENSITY, mass.density, nullptr);
}

void InstallSampleReportBuilders() {
    CSampleInformationBase::SetReportRowsBuilder(&AddSampleInformationRows);
}
