/*
 * Streams the correction points of a free-space table, looks them up by time and prints them.
 * DoRead and DoWrite pass the three members in the same order, and that order is the record
 * layout. QuantityAt and PressureAt both go through PointAt, so for one minute they answer from
 * the same point. AddToReport walks the same elements to fill a four-column table.
 */
#include "conditions/CQuasiHalvekTable.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CColumnTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/FreeSpace.h"

#include <boost/format.hpp>

void CQuasiHalvekPoint::Reset()
{
    m_quantity = 0.0;
    m_pressure = kDefaultPressure;
    m_minutes = 0;
}

bool CQuasiHalvekPoint::DoRead(std::istream& in)
{
    // The chain stops at the first read that answers false, so the members after it keep their
    // earlier values.
    ReadLE(in, m_quantity) && ReadLE(in, m_pressure) && ReadLE(in, m_minutes);
    return in.good();
}

bool CQuasiHalvekPoint::DoWrite(std::ostream& out) const
{
    WriteLE(out, m_quantity);
    WriteLE(out, m_pressure);
    WriteLE(out, m_minutes);
    return out.good();
}

const CQuasiHalvekPoint* CQuasiHalvekTable::PointAt(std::uint16_t minutes) const
{
    const std::uint16_t count = GetCount();
    if (count == 0) return nullptr;
    // Picks a stored point without interpolating, which relies on times in ascending order. With
    // points at 0, 60 and 120 minutes, 60 gives the second, 61 the third, and 500 also the third
    // because the walk stops at the last index.
    std::uint16_t i = 0;
    while (i + 1 < count && m_elements[i].m_minutes < minutes) ++i;
    return &m_elements[i];
}

double CQuasiHalvekTable::QuantityAt(std::uint16_t minutes) const
{
    const CQuasiHalvekPoint* point = PointAt(minutes);
    return point ? point->m_quantity : 0.0;
}

double CQuasiHalvekTable::PressureAt(std::uint16_t minutes) const
{
    const CQuasiHalvekPoint* point = PointAt(minutes);
    return point ? point->m_pressure : 0.0;
}

CReportDataItemBase* CQuasiHalvekTable::AddToReport(CReportPageData* page, CReportDataItemBase* previous,
                                                    bool showLabels) const
{
    // Without a page the table would die with its builder.
    if (GetCount() == 0 || !page) return previous;
    CColumnTable table = CColumnTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_QH_TABLE_TITLE), {}), 4,
                                              75, 775);
    CReportTableData* item = table.GetItem(previous);
    table.SetColumnTitle(0, u" ");
    table.SetColumnTitle(1, CStr(res::IDS_QH_TABLE_MINUTES));
    table.SetColumnTitle(2, CStr(FormatFromResource(res::IDS_QH_TABLE_PRESSURE) % DPressureAbs().GetUnitLabel()));
    table.SetColumnTitle(3, CStr(res::IDS_QH_TABLE_QUANTITY));
    const auto& pressureFormat = DPressureAbs::Descriptor().format;
    const auto& quantityFormat = DDoseAmount::Descriptor().format;
    std::uint32_t number = 0;
    for (const CQuasiHalvekPoint& point : *this) {
        // Each pass adds one entry to all four columns, which keeps the rows aligned.
        table.AddColumnValue(0, static_cast<double>(number++));
        table.AddColumnValue(1, static_cast<double>(point.m_minutes));
        table.AddColumnText(2, pressureFormat.FormatSigned(point.m_pressure));
        table.AddColumnText(3, quantityFormat.FormatSigned(point.m_quantity));
    }
    return item;
}
