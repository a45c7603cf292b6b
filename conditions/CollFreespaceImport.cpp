// The collection free-space section filled from older instruments' collected data. Their
// records held free spaces as single-precision values: in atmospheres (A) or per kelvin (C to
// E, products formed in single precision as those instruments did).

#include "conditions/CGasCollFreespace.h"

namespace {

// The ice point in kelvin, held as a float so that a product with it stays in single precision.
constexpr float kCollImportIcePoint = 273.15f;

// The multiplication comes before the cast, so the result keeps its single-precision rounding.
// Widening the value first would change the last digits.
double CollImportScaled(float value) { return static_cast<double>(value * kCollImportIcePoint); }

} // namespace

// Common last step of the fills. The point table is emptied so that no earlier points can correct
// the imported data. The blank's value is cleared unless the caller has just stored one, as
// ImportMeasured does.
void CGasCollFreespace::FinishImport(bool clearBlank)
{
    m_table.RemoveAll();
    m_spare = 0;
    m_portVolume.Set(0.0);
    if (clearBlank) m_blankCold = 0.0;
}

void CGasCollFreespace::ImportMeasured(const SLegacyMeasuredFreeSpace& source)
{
    m_warmMeasured = 1;
    m_coldMeasured = 1;
    m_measuredWarm.Set(0.0);
    m_reserved1 = 0;
    m_reserved2 = 0;
    // Atmospheres become mmHg: 0.05 gives 38. An invalid record gives 0, yet both parts still
    // count as measured.
    m_measuredCold.Set(source.valid ? static_cast<double>(source.freeSpace) * 760.0 : 0.0);
    m_blankCold = source.blank;
    FinishImport(false);
}

void CGasCollFreespace::ImportValues(const SLegacyFreeSpaceValues& source)
{
    m_measuredCold.Set(source.measuredCold);
    m_measuredWarm.Set(source.measuredWarm);
    // The test is on the value as shown, so a remainder too small to appear counts as not
    // measured. One measured part is enough for the measured type.
    m_coldMeasured = m_measuredCold.DiffersWhenShown(0.0) ? 1 : 0;
    m_warmMeasured = m_measuredWarm.DiffersWhenShown(0.0) ? 1 : 0;
    m_type = (m_coldMeasured || m_warmMeasured) ? FreeSpaceMeasured : FreeSpaceEntered;
    m_reserved1 = 0;
    m_reserved2 = 0;
    m_upperStemVolume.Set(source.upperStemVolume);
    m_nonIdealitySource = 0;
    FinishImport(true);
}

void CGasCollFreespace::ImportKindValue(const SLegacyKindFreeSpace& source)
{
    // The type stays measured with both flags off, and values held from before are left as they
    // were.
    if (source.kind == kLegacyKindWithoutFreeSpace) {
        m_type = FreeSpaceMeasured;
        m_warmMeasured = 0;
        m_coldMeasured = 0;
        FinishImport(true);
        return;
    }
    ImportValue(source);
}

void CGasCollFreespace::ImportValue(const SLegacyKindFreeSpace& source)
{
    m_type = FreeSpaceMeasured;
    m_warmMeasured = 1;
    m_coldMeasured = 1;
    m_measuredCold.Set(CollImportScaled(source.value));
    m_measuredWarm.Set(0.0);
    m_reserved1 = 0;
    m_reserved2 = 0;
    FinishImport(true);
}

void CGasCollFreespace::ImportKindValues(const SLegacyKindFreeSpace& source)
{
    // Without a valid pair the section falls back to the entered type and keeps its other values.
    const bool valid = source.kind != kLegacyKindWithoutFreeSpace && source.freeSpaceFlag != 0;
    m_warmMeasured = valid ? 1 : 0;
    m_coldMeasured = valid ? 1 : 0;
    if (valid) {
        m_type = FreeSpaceMeasured;
        m_measuredCold.Set(CollImportScaled(source.value));
        m_measuredWarm.Set(CollImportScaled(source.secondValue));
        m_reserved1 = 0;
        m_reserved2 = 0;
    } else {
        m_type = FreeSpaceEntered;
    }
    FinishImport(true);
}
