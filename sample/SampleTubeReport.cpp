// The report lines of the sample tube: one label/value table in the sample report, and in the
// free-space report the record's table with, in service mode, the system volumes.

#include "datafiles/CDefaults.h"
#include "datafiles/CSubsetOptions.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Sample.h"
#include "sample/CSampleTube.h"

namespace {

// Every table in both reports uses these two edges, so stacked tables line up.
constexpr std::int32_t kLeft = 75;
constexpr std::int32_t kRight = 775;
// One column for the row label, three for the stem sizes and one for the unit. The fixed index 4
// used below for the unit depends on this count.
constexpr std::uint16_t kSystemColumns = 5;

// The seal named by 7001 + seal type; a stored value outside the seals shows the "no value"
// text rather than a neighbouring resource.
CStr SealText(std::int16_t sealType) {
    if (sealType < CSampleTubeData::SEAL_TYPE_0 || sealType > CSampleTubeData::SEAL_TYPE_2)
        return CStr(res::IDS_META_NO_VALUE);
    // The seal texts must keep consecutive resource ids in the order of the seal types: type 2
    // gives 7001 + 2 = 7003. The range test above also stops negative values, which the unsigned
    // cast would wrap.
    return CStr(res::IDS_TUBE_SEAL_0 + static_cast<unsigned>(sealType));
}

// Tells AddRecordRows which report it fills: the choice changes the test for the seal insert and
// whether the tube volume shows its unit.
enum class EReport { Sample, FreeSpace };

void AddRecordRows(const CSampleTubeData& d, CLabelValueTable& table, EReport report, bool freeSpaces = true) {
    const auto& features = d.GetOwnerFeatures();
    const CStr unit(res::IDS_UNIT_FREE_SPACE_VOLUME);
    table.AddRowById(res::IDS_TUBE_REPORT_NAME, d.m_name);
    // Tube type 0 is described by stem size and volume, the other types by free spaces,
    // non-ideality and seal. The two option rows appear in both branches and have to be changed
    // together.
    if (d.m_tubeType != CSampleTubeData::TUBE_TYPE_0) {
        if (freeSpaces) {
            table.AddQuantityRowById(res::IDS_TUBE_REPORT_WARM_FREE_SPACE, d.m_warmFreeSpace, unit.GetText());
            table.AddQuantityRowById(res::IDS_TUBE_REPORT_COLD_FREE_SPACE, d.m_coldFreeSpace, unit.GetText());
        }
        if (features.IsEnabled(CSampleTubeData::kFeatureNonIdeality))
            table.AddQuantityRowById(res::IDS_TUBE_REPORT_NON_IDEALITY, d.m_nonIdeality, nullptr);
        table.AddYesNoRow(res::IDS_TUBE_REPORT_FIRST_OPTION, d.m_firstOption != 0);
        table.AddYesNoRow(res::IDS_TUBE_REPORT_SECOND_OPTION, d.m_secondOption != 0);
        // Seal type 1 has a second wording, chosen by a different rule in each report. With seal
        // type 1, tube type 1 and the insert feature enabled, the sample report shows the insert
        // text, while the free-space report shows the plain seal text because it asks for tube
        // type 2.
        const bool insert = d.m_sealType == CSampleTubeData::SEAL_TYPE_1 &&
                            (report == EReport::Sample ? features.IsEnabled(CSampleTubeData::kFeatureSealInsert)
                                                       : d.m_tubeType == CSampleTubeData::TUBE_TYPE_2);
        table.AddRowById(res::IDS_TUBE_REPORT_SEAL, insert ? CStr(res::IDS_TUBE_SEAL_INSERT) : SealText(d.m_sealType));
    } else {
        table.AddRowById(res::IDS_TUBE_REPORT_STEM_SIZE, GetStemSizeText(d.m_stemSize));
        table.AddQuantityRowById(res::IDS_TUBE_REPORT_VOLUME, d.m_tubeVolume,
                                 report == EReport::Sample ? nullptr : unit.GetText());
        table.AddYesNoRow(res::IDS_TUBE_REPORT_FIRST_OPTION, d.m_firstOption != 0);
        table.AddYesNoRow(res::IDS_TUBE_REPORT_SECOND_OPTION, d.m_secondOption != 0);
    }
}

// Adds two tables, the base volume and then the volumes by stem size. Each GetItem call is given
// the item before it, and the last item is returned so that the caller can go on from there.
CReportDataItemBase* AddSystemVolumes(const CSampleTubeData& d, CReportPageData* page, CReportDataItemBase* previous) {
    const auto& v = d.m_systemVolumes;
    const CStr unit(res::IDS_UNIT_FREE_SPACE_VOLUME);
    CLabelValueTable base(page, CTableCellText(), kLeft, kRight);
    base.AddQuantityRowById(res::IDS_TUBE_REPORT_BASE_VOLUME, v.m_baseVolume, unit.GetText());
    CReportDataItemBase* last = base.GetItem(previous);

    CColumnTable tables(page, CTableCellText(), kSystemColumns, kLeft, kRight);
    tables.SetColumnTitle(0, u" ");
    // Stem sizes 0 to 2 go to columns 1 to 3, since column 0 holds the row labels. The stem texts
    // need consecutive resource ids.
    for (std::uint16_t stem = 0; stem < CSampleTubeSystemData::kStemSizes; ++stem)
        tables.SetColumnTitle(static_cast<std::uint16_t>(stem + 1), CStr(res::IDS_TUBE_STEM_0 + stem));
    tables.SetColumnTitle(4, CStr(res::IDS_TUBE_REPORT_COLUMN_UNIT));
    const std::pair<unsigned, const CSampleTubeSystemData::Table*> rows[] = {
        {res::IDS_TUBE_REPORT_FIRST_TABLE, &v.m_firstVolume},
        {res::IDS_TUBE_REPORT_SECOND_TABLE, &v.m_secondVolume},
        {res::IDS_TUBE_REPORT_FIRST_ADDITION, &v.m_firstAddition},
        {res::IDS_TUBE_REPORT_SECOND_ADDITION, &v.m_secondAddition},
    };
    // Cells are added by column with no row number, so each pass must add one cell to each of the
    // five columns. Leaving one out would shift that column's later cells against their labels.
    for (const auto& [label, table] : rows) {
        tables.AddColumnText(0, CStr(label));
        for (std::uint16_t stem = 0; stem < CSampleTubeSystemData::kStemSizes; ++stem)
            tables.AddColumnValue(static_cast<std::uint16_t>(stem + 1), (*table)[stem].Get());
        tables.AddColumnText(4, unit);
    }
    return tables.GetItem(last);
}

} // namespace

// The record is dereferenced without a test, so m_data must be set. Passing false for freeSpaces
// leaves out the warm and cold rows.
CReportDataItemBase* CSampleTube::AddReportLines(CReportPageData* page, CReportDataItemBase* previous,
                                                 bool freeSpaces) const {
    CLabelValueTable table(page, CTableCellText(), kLeft, kRight);
    AddRecordRows(*m_data, table, EReport::Sample, freeSpaces);
    return table.GetItem(previous);
}

// Takes the mode from the defaults; when there are none, the report is built as outside service
// mode.
CReportDataItemBase* CSampleTubeData::AddReportLines(CReportPageData* page, CReportDataItemBase* previous) const {
    const CDefaults* defaults = GetDefaults();
    return AddReportLines(page, previous, defaults && defaults->IsServiceMode());
}

CReportDataItemBase* CSampleTubeData::AddReportLines(CReportPageData* page, CReportDataItemBase* previous,
                                                     bool serviceMode) const {
    CLabelValueTable table(page, CTableCellText(CStr(res::IDS_TUBE_DEFAULT_NAME), {}), kLeft, kRight);
    AddRecordRows(*this, table, EReport::FreeSpace);
    CReportDataItemBase* last = table.GetItem(previous);
    // The system volumes need both the record's own flag and service mode. Otherwise the record's
    // table stays the last item.
    if (m_systemDataFlag != 0 && serviceMode) last = AddSystemVolumes(*this, page, last);
    return last;
}
