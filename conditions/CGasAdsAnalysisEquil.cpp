/*
 * Holds the equilibration rows, method and delays of an analysis, moves them to and from a
 * versioned binary record, and prints them. Reading branches on the stored record version, while
 * writing has a single layout, the one read back for version 3. The report has two forms: a
 * feature of the owning document selects a short method table, otherwise the rows are listed with
 * the high-pressure delay beneath them. The row count decides how many rows are printed, but not
 * how many are stored.
 */
#include "conditions/CGasAdsAnalysisEquil.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"
#include "resources/ids/Conditions.h"

#include <boost/format.hpp>

#include <algorithm>

#include <istream>
#include <ostream>

void CGasAdsAnalysisEquil::Reset() {
    m_rowCount = 1;
    m_rows[0] = {5, 1.0};
    m_highPressureDelay = 600;
    m_method = MethodInterval;
    m_fixedTime = 10;
}

// Also the path for records before version 3, which hold one interval and no pressure: the row
// gets pressure 1.0, as after a reset.
void CGasAdsAnalysisEquil::SetSingleInterval(std::uint16_t interval) {
    m_rowCount = 1;
    m_rows[0] = {interval, 1.0};
}

// A version 1 record has no method or fixed time, so both members keep what they held before the
// read. A failure part way leaves the fields already read in place.
bool CGasAdsAnalysisEquil::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 3) {
        std::uint16_t interval = 0;
        if (!ReadLE(in, interval)) return false;
        SetSingleInterval(interval);
    } else {
        std::uint16_t count = 0;
        if (!ReadLE(in, count)) return false;
        // Checked before the member is assigned, so a rejected count such as 11 leaves the old one
        // standing. Setting failbit makes later reads from the stream fail too. A count of 0
        // passes and prints no rows.
        if (count > kMaxRows) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        m_rowCount = count;
        // All ten rows are in the record whatever the count; stopping at the count would leave the
        // delay to be read from row bytes.
        for (auto& row : m_rows)
            if (!ReadLE(in, row.interval) || !ReadLE(in, row.pressure)) return false;
    }
    if (!ReadLE(in, m_highPressureDelay)) return false;
    if (v >= 2) {
        std::uint16_t method = 0;
        if (!ReadLE(in, method) || !ReadLE(in, m_fixedTime)) return false;
        // The number is not checked: a stored 7 stays 7 and is written back as 7.
        m_method = static_cast<EnumAnalysisMethod>(method);
    }
    return in.good();
}

// The record is always 108 bytes: count 2, ten rows of 10, then three words of 2. Field order must
// stay in step with ReadBody.
bool CGasAdsAnalysisEquil::WriteBody(std::ostream& out) const {
    WriteLE(out, m_rowCount);
    for (const auto& row : m_rows) {
        WriteLE(out, row.interval);
        WriteLE(out, row.pressure);
    }
    WriteLE(out, m_highPressureDelay);
    WriteLE(out, static_cast<std::uint16_t>(m_method));
    WriteLE(out, m_fixedTime);
    return out.good();
}

CStr EnumAnalysisMethodName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_ANC_EQUILIBRATION);
    case 1:
        return CStr(res::IDS_EQUIL_METHOD_FIXED);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}

CReportTableData* CGasAdsAnalysisEquil::AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels,
                                                    bool absolute) const {
    if (!page) return nullptr;
    // This layout ignores `absolute` and prints only the first row's interval, even when more rows
    // are set.
    if (GetOwnerFeatureSet(GetOwner()).IsEnabled(kFeatureMethodLayout)) {
        CLabelValueTable table =
            CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_CSR_EQUIL_TITLE), {}), 75, 775);
        // The method holds the editor's button index; every one but the first is the fixed time.
        const bool fixed = m_method != MethodInterval;
        table.AddRowByIds(res::IDS_CSR_EQUIL_METHOD, fixed ? res::IDS_CSR_EQUIL_METHOD_FIXED : res::IDS_CSR_EQUIL_METHOD_INTERVAL);
        if (fixed)
            table.AddNumericRowById(res::IDS_CSR_EQUIL_FIXED_TIME, 0, m_fixedTime, CStr(res::IDS_CSR_UNIT_MINUTES).GetText());
        else
            table.AddRowById(res::IDS_CSR_EQUIL_INTERVAL, UIEquilibrationInterval(m_rows[0].interval).FormatWithUnit());
        return table.GetItem(previous);
    }

    CColumnTable rows =
        CColumnTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_CSR_EQUIL_TABLE_TITLE), {}), 3, 75, 775);
    rows.SetColumnTitle(0, CStr());
    rows.SetColumnTitle(1, absolute ? CStr(FormatFromResource(res::IDS_CSR_EQUIL_ABSOLUTE) % DPressureAbs().GetUnitLabel())
                                    : CStr(FormatFromResource(res::IDS_CSR_EQUIL_RELATIVE) % DPressureRel().GetUnitLabel()));
    rows.SetColumnTitle(2, CStr(res::IDS_CSR_EQUIL_INTERVAL_HEAD));
    // The reader keeps the count within the ten rows; a count set past them stops there.
    const std::uint16_t count = std::min(m_rowCount, kMaxRows);
    for (std::uint16_t i = 0; i < count; ++i) {
        const NGasAdsAnalysisEquil::SEquil& row = m_rows[i];
        rows.AddColumnText(0, CStr(boost::wformat(L"%d") % (i + 1)));
        // A stored 0.5 prints as 500 in absolute mode and as 0.5 in relative mode, each in its
        // type's format.
        rows.AddColumnText(1, absolute ? DPressureAbs(row.pressure * 1000.0).Format() : DPressureRel(row.pressure).Format());
        rows.AddColumnText(2, CStr(boost::wformat(L"%d") % row.interval));
    }
    CReportTableData* last = rows.GetItem(previous);
    if (absolute) return last;

    // Created without a title and placed below the rows by passing `last` on, so the caller gets
    // the delay table as the item to continue from.
    CLabelValueTable delay = CLabelValueTable::Create(showLabels, page, CTableCellText(), 75, 775);
    const CStr label(FormatFromResource(res::IDS_CSR_HIGH_PRESSURE_DELAY) % DPressureRel().GetUnitLabel());
    delay.AddQuantityRow(label, DHighPressureEquilDelay(m_highPressureDelay), nullptr);
    return delay.GetItem(last);
}
