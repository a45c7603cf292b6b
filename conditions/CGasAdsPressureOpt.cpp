/*
 * Stores the pressure options and reports those that the owner's features and the switches call
 * for. ReadBody takes the fields each stored version has and puts defaults in place of several
 * that it lacks, while WriteBody writes the complete current layout. The report starts with the
 * dose, volume and tolerance rows and goes on to the low-pressure rows only when that feature is
 * enabled.
 */
#include "conditions/CGasAdsPressureOpt.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

namespace {

bool ReadPressureOptValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

} // namespace

void CGasAdsPressureOpt::Reset() {
    m_firstDoseOn = 0;
    m_firstDoseAmount = kDefaultDoseAmount;
    m_maxVolumeIncOn = 0;
    m_maxVolumeInc = 25.0;
    m_absTolerance = 5.0;
    m_relTolerancePercent = 5.0;
    m_secondDoseOn = 0;
    m_secondDoseAmount = kDefaultDoseAmount;
    m_rangeMin = 0.0;
    m_rangeMax = 999.0;
    m_maxDecants = DMaxDecants();
    m_highPressureDelay = DHighPressureEquilDelay();
}

bool CGasAdsPressureOpt::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, m_secondDoseOn) || !ReadLE(in, m_secondDoseAmount) || !ReadLE(in, m_rangeMin) ||
        !ReadLE(in, m_rangeMax))
        return false;
    if (v >= 2) {
        if (!ReadLE(in, m_firstDoseOn) || !ReadLE(in, m_firstDoseAmount)) return false;
        // A stored zero counts as no amount and becomes the default. The second dose amount gets
        // no such treatment.
        if (m_firstDoseAmount == 0.0) m_firstDoseAmount = kDefaultDoseAmount;
    } else {
        m_firstDoseOn = 0;
        m_firstDoseAmount = kDefaultDoseAmount;
    }
    // The chain reads from left to right and stops at the first failure, so its order is the
    // stored order.
    if (v >= 3 && !(ReadLE(in, m_maxVolumeIncOn) && ReadLE(in, m_maxVolumeInc) && ReadLE(in, m_absTolerance) &&
                    ReadLE(in, m_relTolerancePercent)))
        return false;
    // The default is set first, so a record without this field does not keep the value of an
    // earlier load.
    m_maxDecants = DMaxDecants();
    // The version 5 field stands before the version 4 one. A version 4 record goes from the
    // tolerances straight to the delay; a version 5 record has the decants in between. Swapping
    // the two reads would exchange their values.
    if (v >= 5 && !ReadPressureOptValue(in, m_maxDecants)) return false;
    m_highPressureDelay = DHighPressureEquilDelay();
    if (v >= 4 && !ReadPressureOptValue(in, m_highPressureDelay)) return false;
    return in.good();
}

bool CGasAdsPressureOpt::WriteBody(std::ostream& out) const {
    WriteLE(out, m_secondDoseOn);
    WriteLE(out, m_secondDoseAmount);
    WriteLE(out, m_rangeMin);
    WriteLE(out, m_rangeMax);
    WriteLE(out, m_firstDoseOn);
    WriteLE(out, m_firstDoseAmount);
    WriteLE(out, m_maxVolumeIncOn);
    WriteLE(out, m_maxVolumeInc);
    WriteLE(out, m_absTolerance);
    WriteLE(out, m_relTolerancePercent);
    // Decants before delay, as ReadBody expects from version 5 on.
    WriteLE(out, m_maxDecants.Get());
    WriteLE(out, m_highPressureDelay.Get());
    return out.good();
}

CReportTableData* CGasAdsPressureOpt::AppendReportSettings(CReportPageData* page, CReportDataItemBase* previous,
                                                           bool showLabels, bool absolute) const {
    if (!page) return nullptr;
    const CSubsetOptions& features = GetOwnerFeatureSet(GetOwner());
    const bool ranges = features.IsEnabled(kFeatureRanges);
    CLabelValueTable table =
        CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_CSR_POPT_TITLE), {}), 75, 775);
    // With the ranges feature the first dose is left out of the report, whatever its switch holds.
    if (!ranges) {
        table.AddYesNoRow(res::IDS_CSR_POPT_FIRST_ON, m_firstDoseOn != 0);
        if (m_firstDoseOn != 0)
            table.AddQuantityRowById(res::IDS_CSR_POPT_FIRST_AMOUNT, DLowPressDose(m_firstDoseAmount), nullptr);
    }
    table.AddYesNoRow(res::IDS_CSR_POPT_MAX_VOLUME_ON, m_maxVolumeIncOn != 0);
    if (m_maxVolumeIncOn != 0)
        table.AddQuantityRowById(res::IDS_CSR_POPT_MAX_VOLUME, DMaxVolumeInc(m_maxVolumeInc), nullptr);
    // The doubled percent sign prints a single one, so 5.0 gives "5.0% or" followed by the
    // absolute tolerance with its unit.
    table.AddRowById(res::IDS_CSR_POPT_TOLERANCE, CStr(boost::wformat(L"%0.1f%% or %s") % m_relTolerancePercent %
                                                      DAbsPressTolerance(m_absTolerance).FormatWithUnit()));
    if (!features.IsEnabled(kFeatureLowPressureGroup)) return table.GetItem(previous);

    // Shared by both branches below and adds its rows to the table at the point of the call. The
    // test for the decants matters only with the ranges feature; the other branch calls this only
    // when the second dose is on.
    auto rangeRows = [&] {
        const CStr unit(res::IDS_CSR_UNIT_HOURS);
        table.AddNumericRowById(res::IDS_CSR_RANGE_MIN, 2, m_rangeMin, unit.GetText());
        table.AddNumericRowById(res::IDS_CSR_RANGE_MAX, 2, m_rangeMax, unit.GetText());
        // A count: no unit to follow it.
        if (m_secondDoseOn != 0) table.AddRowById(res::IDS_CSR_POPT_MAX_DECANTS, m_maxDecants.Format());
    };
    if (ranges) {
        // The label quotes the relative pressure unit, so the row is left out in absolute mode.
        if (!absolute) {
            const CStr label(FormatFromResource(res::IDS_CSR_HIGH_PRESSURE_DELAY) % DPressureRel().GetUnitLabel());
            table.AddQuantityRow(label, m_highPressureDelay, nullptr);
        }
        // Here the range rows appear even when the second dose is off, and neither its switch nor
        // its amount is shown.
        rangeRows();
    } else {
        table.AddYesNoRow(res::IDS_CSR_LOW_DOSE_ON, m_secondDoseOn != 0);
        if (m_secondDoseOn != 0) {
            table.AddQuantityRowById(res::IDS_CSR_LOW_DOSE_AMOUNT, DLowPressDose(m_secondDoseAmount), nullptr);
            rangeRows();
        }
    }
    // Taken once the rows are complete; the item goes below `previous`.
    return table.GetItem(previous);
}
