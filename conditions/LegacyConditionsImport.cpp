// The analysis conditions an older instrument used, taken from its data records: the settings
// of the nested sections and the target pressures, which become the pressure table.

#include "conditions/CGasAdsAnalysisCond.h"

#include "conditions/EnumFreeSpaceType.h"
#include "resources/ids/GasCollection.h"
#include "resources/ids/LegacyImport.h"
#include "sample/CompanionImport.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The bath temperature in kelvin, near the boiling point of nitrogen, for records from which none
// is read.
constexpr double kImportBathTemperature = 77.15;
constexpr double kImportPreparationPressure = 10.0;
constexpr double kImportEvacuationTime = 0.25;
constexpr std::uint16_t kImportGasDataRoom = 1000;
// The second list runs to the end of the 19604-byte record.
constexpr std::uint16_t kImportGasDataSecondRoom = 3831;
constexpr std::uint16_t kImportLayoutRoom = 200;
// Room of a layout record's title, up to the next field.
constexpr std::size_t kImportTitleRoom = 25;
// The per-point flag helpers are given the flags' offset less this.
constexpr std::size_t kImportFlagsBase = 827;
// By the code, kind 1 marks targets that are stored as they are; targets of the other kinds are
// divided by a Po.
constexpr std::int8_t kImportKindAbsolute = 1;
constexpr std::int8_t kImportGasWithFreeSpace = 4;

// Where one layout keeps each member (offsets from the record's start).
struct SImportLayout {
    std::size_t title;
    std::size_t fastEvacuation, timedStep, timedStepDuration;
    std::size_t equilibration;
    std::size_t absTolerance, relTolerance;
    std::size_t poMeasured, storedPo, poInterval;
    std::size_t count, firstPressure;
    // The flags follow the room for 200 four-byte targets: in layout A, 745 + 200 * 4 = 1545.
    std::size_t flags;
};

// The initialisers are positional, so they must follow the declaration order of SImportLayout;
// moving a member there would silently shift the offsets.
constexpr SImportLayout kImportLayoutA{656, 681, 682, 683, 685, 687, 691, 695, 698, 696, 743, 745, 1545};
constexpr SImportLayout kImportLayoutAP{655, 680, 681, 682, 684, 686, 690, 694, 697, 695, 743, 745, 1545};
constexpr SImportLayout kImportLayoutB{612, 641, 646, 647, 667, 669, 673, 660, 663, 661, 727, 729, 1529};

// A damaged record's NaN or infinity is stored as 0: no stored value holds either.
double ImportFloat(legacy::Record record, std::size_t at) {
    const float value = legacy::F32(record, at);
    return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

void ImportAppendText(CStr& message, unsigned id) {
    // The line break goes only between texts, so what the caller's message already holds is kept.
    if (!message.IsEmpty()) message += u"\n";
    message += CStr(id);
}

void ImportAppendTarget(CPressureTable& table, double relative) {
    CPressureData row;
    // Column 1 holds the target. The check is repeated here because the caller's division can
    // overflow even when both numbers are finite.
    row.GetPointValue(1) = std::isfinite(relative) ? relative : 0.0;
    table.AppendRow(std::move(row));
}

// A count as the record holds it, never past its room (negative counts are 0).
std::uint16_t ImportCount(std::int32_t stored, std::uint16_t room) {
    return static_cast<std::uint16_t>(std::clamp<std::int32_t>(stored, 0, room));
}

// Layout A keeps only the targets of one rising-then-falling run that starts at the smallest.
std::vector<double> ImportBranchOrdered(const std::vector<double>& values, bool& dropped) {
    std::vector<double> kept;
    if (values.empty()) return kept;
    const auto smallest = static_cast<std::size_t>(std::min_element(values.begin(), values.end()) - values.begin());
    const auto largest = static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
    // Targets before the smallest are never visited, so they count as dropped.
    dropped = smallest != 0;
    bool rising = true;
    // Starting from 0 also drops negative targets while the run is rising.
    double previous = 0.0;
    // From 0.1, 0.3, 0.2, 0.5, 0.4 the 0.2 is dropped, 0.5 turns the run and 0.4 is kept. If the
    // largest lies before the smallest, the run never turns: 0.9, 0.1, 0.5, 0.3 keeps 0.1 and 0.5.
    for (std::size_t i = smallest; i < values.size(); ++i) {
        const double value = values[i];
        // Equal neighbours pass in both directions. previous changes only when a value is kept, so
        // a dropped one does not affect the next comparison.
        if (rising ? value < previous : value > previous) {
            dropped = true;
            continue;
        }
        kept.push_back(value);
        previous = value;
        if (i == largest) rising = false;
    }
    return kept;
}

} // namespace

void CGasAdsAnalysisCond::ImportFromGasDataRecord(CStr& message, legacy::Record record) {
    (void)message;
    // Clears first, so that what the record does not supply cannot survive from earlier settings.
    Reset();
    m_preparation.m_evacuationTime = ImportFloat(record, 256);
    m_equilibration.SetSingleInterval(legacy::U16(record, 8282));
    m_freeSpace.m_type = FreeSpaceMeasured;
    m_poAndT.m_poOption = PoEntered;
    m_poAndT.SetActivePo(ImportFloat(record, 8524));
    m_poAndT.m_tempOption = TempEntered;
    m_poAndT.m_bathTemperature.Set(kImportBathTemperature);

    m_pressureTable.RemoveAll();
    // The rooms keep the reads inside the record: 278 + 4 * 1000 ends at 4278, where the second
    // count lies, and 4280 + 4 * 3831 ends at 19604.
    const std::uint16_t n = ImportCount(legacy::I16(record, 274), kImportGasDataRoom);
    const std::uint16_t m = ImportCount(legacy::I16(record, 4278), kImportGasDataSecondRoom);
    // The shared target is counted once: n = 10 and m = 5 reserve 14 rows. The test on m keeps an
    // empty second list from taking one off.
    m_pressureTable.ReserveRows(static_cast<std::uint16_t>(n + (m > 0 ? m - 1 : 0)));
    for (std::uint16_t k = 0; k < n; ++k) ImportAppendTarget(m_pressureTable, ImportFloat(record, 278 + 4u * k));
    // The second list's first value repeats the first list's last.
    for (std::uint16_t k = 1; k < m; ++k) ImportAppendTarget(m_pressureTable, ImportFloat(record, 4280 + 4u * k));
    m_pressureTable.SetModeWord(0);
}

// Unlike the gas data import this does not reset, so members not set here keep their values, and
// the rows of the pressure table are left alone.
void CGasAdsAnalysisCond::ImportFromCompanionFile(CStr& message, const CompanionImport& import) {
    (void)message;
    m_title = CStr(res::IDS_GC_FLUID_LIBRARY_KIND) + CStr(u"  (NIST REFPROP 8.0)");
    m_freeSpace.m_type = FreeSpaceMeasured;
    m_freeSpace.m_warm.Set(import.GetHeliumFreeSpace1());
    m_freeSpace.m_cold.Set(import.GetHeliumFreeSpace2());
    m_poAndT.m_poOption = PoEntered;
    m_poAndT.SetActivePo(import.GetSaturationPressure());
    m_poAndT.m_tempOption = TempEntered;
    m_poAndT.m_bathTemperature.Set(import.GetAverageTemperature());
    m_absolutePressures = 1;
    m_switch8682 = 0;
    m_pressureTable.SetModeWord(1);
}

namespace {

// What the three layouts write alike; answers whether the Po option is a measured one.
bool ImportLayoutCommon(CGasAdsAnalysisCond& c, CStr& message, legacy::Record record, const SImportLayout& layout,
                        std::int8_t kind, double po, bool keepBranchOrder) {
    // The layout callers run this first and then overwrite what their own record holds, such as
    // the evacuation pressure and bath temperature of layout B. The opposite order would lose
    // those values.
    c.m_title.AssignNarrowString(legacy::Narrow(record, layout.title, kImportTitleRoom));
    c.m_preparation.m_fastEvacuation = legacy::Byte(record, layout.fastEvacuation) != 0 ? 1 : 0;
    c.m_preparation.m_timedStep = legacy::Byte(record, layout.timedStep) != 0 ? 1 : 0;
    c.m_preparation.m_timedStepDuration = legacy::U16(record, layout.timedStepDuration);
    c.m_preparation.m_evacuationPressure = kImportPreparationPressure;
    c.m_equilibration.SetSingleInterval(legacy::U16(record, layout.equilibration));
    // The volume limit and both doses start switched off; layouts A and B turn on the dose they
    // use.
    c.m_pressureOptions.m_maxVolumeIncOn = 0;
    c.m_pressureOptions.m_absTolerance = ImportFloat(record, layout.absTolerance);
    c.m_pressureOptions.m_relTolerancePercent = ImportFloat(record, layout.relTolerance);
    c.m_pressureOptions.m_firstDoseOn = 0;
    c.m_pressureOptions.m_secondDoseOn = 0;
    c.m_backfill.m_backfill = 1;
    c.m_backfill.m_terminalBackfill = 1;
    c.m_backfill.m_gasName = CStr(u"N2");

    // Needs both the record's flag and a Po other than 0 from the caller. Otherwise the stored Po
    // is used as an entered one.
    const bool measured = legacy::Byte(record, layout.poMeasured) != 0 && po != 0.0;
    const double storedPo = ImportFloat(record, layout.storedPo);
    // The temperature option first: with the temperature from Po the active Po is another one.
    c.m_poAndT.m_tempOption = TempEntered;
    c.m_poAndT.m_poOption = measured ? PoMeasuredAtInterval : PoEntered;
    c.m_poAndT.SetActivePo(storedPo);
    c.m_poAndT.m_interval.Set(legacy::I16(record, layout.poInterval));
    c.m_poAndT.m_bathTemperature.Set(kImportBathTemperature);

    std::vector<double> values;
    // The count is limited to the room before any target is read, so a damaged 65535 reads 200
    // targets and not the bytes after them.
    const std::uint16_t n = ImportCount(legacy::U16(record, layout.count), kImportLayoutRoom);
    values.reserve(n);
    for (std::uint16_t k = 0; k < n; ++k) values.push_back(ImportFloat(record, layout.firstPressure + 4u * k));
    if (keepBranchOrder) {
        bool dropped = false;
        values = ImportBranchOrdered(values, dropped);
        if (dropped) ImportAppendText(message, res::IDS_LEG_POINTS_DROPPED);
    }
    // Records of another kind hold absolute targets, made relative by the measured or stored Po.
    const double conversion = measured ? po : storedPo;
    const bool convert = kind != kImportKindAbsolute;
    // Reported once for the whole list, and only if there are targets that needed the Po.
    if (convert && !(conversion != 0.0 && std::isfinite(conversion)) && !values.empty())
        ImportAppendText(message, res::IDS_LEG_NO_TARGET_PO);
    c.m_pressureTable.RemoveAll();
    c.m_pressureTable.ReserveRows(static_cast<std::uint16_t>(values.size()));
    // With a Po of 760 a target of 380 becomes 0.5. Without a usable Po the targets become 0, but
    // the number of rows stays the same.
    for (double value : values) {
        if (!convert) ImportAppendTarget(c.m_pressureTable, value);
        else ImportAppendTarget(c.m_pressureTable, conversion != 0.0 ? value / conversion : 0.0);
    }
    // Only layout A uses the answer, to choose the tube as the Po source.
    return measured;
}

} // namespace

void CGasAdsAnalysisCond::ImportFromLayoutARecord(CStr& message, legacy::Record record, std::int8_t kind, double po,
                                                  std::int8_t gasIndex, std::int8_t byte201) {
    const bool measured = ImportLayoutCommon(*this, message, record, kImportLayoutA, kind, po, true);
    const double firstDose = ImportFloat(record, 702);
    // A dose of 0 or less leaves the option off and the amount already held unchanged.
    m_pressureOptions.m_firstDoseOn = firstDose > 0.0 ? 1 : 0;
    if (firstDose > 0.0) m_pressureOptions.m_firstDoseAmount = firstDose;
    // Only this gas index takes free-space settings from the import: byte201 decides about
    // measuring, and the evacuation time is set only when measuring is on.
    if (gasIndex == kImportGasWithFreeSpace) {
        m_freeSpace.m_measure = byte201 == 0 ? 0 : 1;
        if (byte201 != 0) m_freeSpace.m_evacuationTime.Set(kImportEvacuationTime);
        m_freeSpace.m_outgasTest = 1;
        m_freeSpace.m_outgasDuration.Set(legacy::U16(record, 696));
        // Replaces the interval option set by ImportLayoutCommon; an entered Po stays entered.
        if (measured) m_poAndT.m_poOption = PoFromPsatTube;
    }
    // Must follow ImportLayoutCommon, which creates the rows the flags belong to. The offset
    // handed over is 1545 - 827 = 718.
    m_pressureTable.ApplyLegacyFlagsB(record, kImportLayoutA.flags - kImportFlagsBase);
    m_pressureTable.SetModeWord(0);
}

// The variant whose targets keep the record's order, with none dropped.
void CGasAdsAnalysisCond::ImportFromLayoutARecordWithPort(CStr& message, legacy::Record record, std::int8_t kind,
                                                          double po) {
    ImportLayoutCommon(*this, message, record, kImportLayoutAP, kind, po, false);
    // Only the value 1 turns measuring off and the outgas test on; with any other value the
    // free-space settings stay as they were.
    if (legacy::Byte(record, 717) == 1) {
        m_freeSpace.m_measure = 0;
        m_freeSpace.m_outgasTest = 1;
        m_freeSpace.m_outgasDuration.Set(legacy::U16(record, 695));
    }
    m_pressureTable.ApplyLegacyFlagsB(record, kImportLayoutAP.flags - kImportFlagsBase);
    m_pressureTable.SetModeWord(0);
}

void CGasAdsAnalysisCond::ImportFromLayoutBRecord(CStr& message, legacy::Record record, std::int8_t kind, double po) {
    ImportLayoutCommon(*this, message, record, kImportLayoutB, kind, po, false);
    // Replaces the fixed pressure that ImportLayoutCommon has just set.
    m_preparation.m_evacuationPressure = ImportFloat(record, 642);
    m_preparation.m_evacuationTime = ImportFloat(record, 637);
    m_pressureOptions.m_secondDoseOn = 1;
    m_pressureOptions.m_secondDoseAmount = ImportFloat(record, 656);
    m_pressureOptions.m_rangeMin = ImportFloat(record, 677);
    m_pressureOptions.m_rangeMax = ImportFloat(record, 681);
    // This layout holds its own bath temperature, which replaces the fixed one.
    m_poAndT.m_bathTemperature.Set(ImportFloat(record, 651));
    // A byte of 0 means entered free spaces; any other value means measured ones.
    const bool entered = legacy::Byte(record, 685) == 0;
    m_freeSpace.m_type = entered ? FreeSpaceEntered : FreeSpaceMeasured;
    if (entered) {
        // A stored 0 counts as no value, so the free space already held is kept. With the measured
        // type neither value is read.
        if (const double warm = ImportFloat(record, 686); warm != 0.0) m_freeSpace.m_warm.Set(warm);
        if (const double cold = ImportFloat(record, 690); cold != 0.0) m_freeSpace.m_cold.Set(cold);
    }
    m_freeSpace.m_evacuationTime.Set(ImportFloat(record, 694));
    // The byte that ImportLayoutCommon reads as the timed-step flag; here it is kept as stored and
    // not reduced to 0 or 1.
    m_freeSpace.m_outgasTest = static_cast<std::int8_t>(legacy::Byte(record, 646));
    m_freeSpace.m_outgasDuration.Set(legacy::U16(record, 649));
    // This layout uses the other flag helper, with 1529 - 827 = 702, again once the rows exist.
    m_pressureTable.ApplyLegacyFlagsA(record, kImportLayoutB.flags - kImportFlagsBase);
    m_pressureTable.SetModeWord(0);
}
