// The isotherm record that every report kind reads: the recalculated points of the collected
// data, cut after the first desorption branch's trough, with the adsorptive's values.

#include "sampledocument/CGasAdsCollectedData.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "conditions/BranchTurningPoints.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "reporttypebase/GAD.h"
#include "sample/CReportOptionsSubset.h"

#include <algorithm>
#include <vector>

// Fills the record from the recalculated collected data and returns Recalculate's status
// unchanged; the record is filled whatever that status is.
int CGasAdsCollectedData::GetIsothermData(GAD& record) {
    record.Reset();
    // Runs before the table is read below, so that the counts and points copied come after the
    // recalculation. Missing report options count as no thermal transpiration.
    const int status = Recalculate(m_reportOptions && m_reportOptions->GetThermalTranspiration() != 0 ? 1 : 0);
    const std::uint16_t adsorption = m_pressureTable->m_adsorptionCount;
    record.adsorptionCount = adsorption;
    record.analysisTemperature = GetAnalysisTemperature();
    record.gasName = m_adsorptive ? m_adsorptive->GetSecondName() : CStr();
    if (m_adsorptive) {
        record.densityFactor = m_adsorptive->GetDensityConversionFactor(record.analysisTemperature, GetActiveData());
        record.crossSectionalArea = m_adsorptive->GetCrossSectionalArea();
        record.adsorptiveValue = m_adsorptive->GetHardSphereDiameter();
    }
    record.SetDisplayLetter(GetModelCodeByte());
    const CPressureTable& table = m_pressureTable->GetPoints();
    record.CopyPoints(table);
    const std::uint16_t rows = table.GetRowCount();
    std::uint16_t end = rows;
    if (rows > adsorption) {
        std::vector<double> relative(rows);
        for (std::uint16_t r = 0; r < rows; ++r) relative[r] = table.GetRow(r).GetPointValue(1);
        STurningPoints turn;
        // The cut applies if the first peak is the last adsorption row. With 10 rows, 5 of them
        // adsorption, a peak at row 4 and a trough at row 7 give end 8, and rows 8 and 9 are
        // dropped.
        if (FindBranchTurningPoints(relative, 0, true, turn) && adsorption > 0 && turn.top == adsorption - 1u &&
            turn.bottom > turn.top)
            end = static_cast<std::uint16_t>(turn.bottom + 1);
    }
    // Signed arithmetic lets an adsorption count above end go negative and be clamped to 0 instead
    // of wrapping. In the example this gives 3, or 4 when the reference flag is 0.
    const int desorption = int{end} - int{adsorption} + (m_poAndT->m_referenceFlag == 0 ? 1 : 0);
    record.desorptionCount = static_cast<std::uint16_t>(std::max(0, desorption));
    if (rows > end) {
        // The cycle index takes the full table; the record's own points are shortened afterwards.
        record.BuildCycleIndex(table);
        record.points.SetSize(end);
    }
    return status;
}
