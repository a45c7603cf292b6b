/*
 * Keeps the saturation pressure (Po) and temperature data of a sample's collected data and turns
 * them into a CPoAndT model. m_poSource decides everything: GetPoReadings uses it to pick one of
 * the reading tables, GetPoAndT combines those readings with the bath or Po-derived temperature
 * and the ambient temperature, and GetPoAtReadings evaluates the resulting model at the reading
 * times. The methods that take over analysis conditions or older records therefore set the source
 * along with the readings. Tables hold times in minutes, while the vectors and models take
 * milliseconds.
 */
#include "conditions/CGasCollPoAndT.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CAdjustedPo.h"
#include "conditions/CEnteredPo.h"
#include "conditions/CMeasuredPo.h"
#include "conditions/CPoFromPsat.h"
#include "conditions/CPoFromT.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/CGasCollPoAndTEditor.h"
#include "conditions/editors/CSeparateCollPoAndTEditor.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "sample/CompanionImport.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

bool PoTReadValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0.0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

void PoTWriteValue(std::ostream& out, const TFormattedNumeric<double>& value) { WriteLE(out, value.Get()); }

// One reading in each vector.
void PoTSingleReading(CNumVector<double>& po, CNumVector<std::uint32_t>& times, double value, std::uint32_t ms) {
    po.Resize(1);
    times.Resize(1);
    po[0] = value;
    times[0] = ms;
}

// Stands in for the stored ambient temperature when GetEffectiveAmbient finds that the stored one
// does not apply.
constexpr double kPoTFixedAmbient = 298.0;

} // namespace

// `psat` may be null; the methods that use m_psat test it first. Reset does not touch it, so the
// link lasts through resets and failed reads.
CGasCollPoAndT::CGasCollPoAndT(CCoordSubset* owner, CCollPsatAdsorptiveData* psat)
    : CLinkSubsetOptions(owner), m_psat(psat) {
    CGasCollPoAndT::Reset();
}

bool CGasCollPoAndT::FeatureOn(std::int32_t id) const { return GetOwnerFeatureSet(GetOwner()).IsEnabled(id); }

void CGasCollPoAndT::Reset() {
    m_enteredPo = DPoPress();
    m_referencePo = DPoPress();
    m_bathTemperature = DBathTemp();
    m_ambient = DAmbientTemperature();
    for (PoTable* table : {&m_readings1, &m_readings3, &m_readings2, &m_readings8, &m_readings5}) table->Reset();
    m_poSource = PoEntered;
    m_referenceFlag = 0;
    m_referenceTime = 0;
    m_tempSource = TempEntered;
    m_psatTable.Clear();
}

// A failed read resets the section, so that no half-read mixture of source and readings remains.
bool CGasCollPoAndT::ReadFromStream(std::istream& in) {
    if (CDataContainer::ReadFromStream(in)) return true;
    Reset();
    return false;
}

// Tables 1, 3 and 2 come first in the stream, then table 5 from version 3 on. This order must stay
// equal to the one in WriteBody.
bool CGasCollPoAndT::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    const bool ok = PoTReadValue(in, m_enteredPo) && PoTReadValue(in, m_referencePo) &&
                    PoTReadValue(in, m_bathTemperature) && m_readings1.ReadFromStream(in) &&
                    m_readings3.ReadFromStream(in) && m_readings2.ReadFromStream(in) &&
                    (v < 3 || m_readings5.ReadFromStream(in));
    if (ok && in.good()) {
        ReadLE(in, m_poSource);
        ReadLE(in, m_referenceFlag);
        if (v >= 2)
            ReadLE(in, m_referenceTime);
        else
            m_referenceTime = 0;
        ReadLE(in, m_tempSource);
    }
    // A stored bath temperature below the type's lower limit is raised to that limit, whatever the
    // record's version.
    const double lowest = DBathTemp::Descriptor().lowerLimit;
    if (m_bathTemperature.Get() < lowest) m_bathTemperature.Set(lowest);
    if (v >= 4)
        PoTReadValue(in, m_ambient);
    else
        m_ambient = DAmbientTemperature();
    // In records before version 5 this pair of settings becomes PoFromBathTemperature, so
    // GetPoAndT computes Po from the bath temperature instead of from tube readings. The test
    // needs both m_poSource and m_tempSource, so it has to follow their reads.
    if (v < 5 && m_poSource == PoFromPsatTube && m_tempSource == TempEntered) m_poSource = PoFromBathTemperature;
    if (v >= 6) m_psatTable.ReadFromStream(in);
    if (v >= 7) {
        m_readings8.Reset();
        m_readings8.ReadFromStream(in);
    } else {
        // Records before version 7 have no table 8. It starts as a copy of table 2, which must
        // already have been read, so that source 8 finds readings.
        m_readings8 = m_readings2;
    }
    return in.good();
}

bool CGasCollPoAndT::WriteBody(std::ostream& out) const {
    PoTWriteValue(out, m_enteredPo);
    PoTWriteValue(out, m_referencePo);
    PoTWriteValue(out, m_bathTemperature);
    // m_readings8 is missing from this loop on purpose of the layout: it joined the record in
    // version 7 and is written last. Writing it here would shift every field that ReadBody expects
    // after the tables.
    for (const PoTable* table : {&m_readings1, &m_readings3, &m_readings2, &m_readings5})
        if (!table->WriteToStream(out)) return false;
    WriteLE(out, m_poSource);
    WriteLE(out, m_referenceFlag);
    WriteLE(out, m_referenceTime);
    WriteLE(out, m_tempSource);
    PoTWriteValue(out, m_ambient);
    if (!m_psatTable.WriteToStream(out)) return false;
    return m_readings8.WriteToStream(out) && out.good();
}

// Sources 5 and 6 share table 5 and fall back to table 1 when it is empty. The table returned may
// itself be empty; a null pointer means that the source has no table at all.
const PoTable* CGasCollPoAndT::ReadingsOfSource(std::uint16_t source) const {
    switch (source) {
    case 1: return &m_readings1;
    case 2: return &m_readings2;
    case 3: return &m_readings3;
    case 8: return &m_readings8;
    case 5:
    case 6: return m_readings5.GetCount() > 0 ? &m_readings5 : &m_readings1;
    default: return nullptr;
    }
}

// PoMeasured4 gives a single reading: the reference Po at its time if the flag is set, else the
// entered Po at time 0. A source without a table leaves both vectors exactly as they came in,
// which GetPoAtReadings relies on. An empty table gives the entered Po at time 0.
void CGasCollPoAndT::GetPoReadings(CNumVector<double>& po, CNumVector<std::uint32_t>& times) const {
    if (m_poSource == PoMeasured4) {
        if (m_referenceFlag != 0)
            PoTSingleReading(po, times, m_referencePo.Get(), std::uint32_t{m_referenceTime} * 60000u);
        else
            PoTSingleReading(po, times, m_enteredPo.Get(), 0);
        return;
    }
    const PoTable* table = ReadingsOfSource(m_poSource);
    if (!table) return;  // sources 0 and 7 take no readings
    if (table->GetCount() == 0) {
        PoTSingleReading(po, times, m_enteredPo.Get(), 0);
        return;
    }
    po.Resize(table->GetCount());
    times.Resize(table->GetCount());
    std::uint32_t i = 0;
    for (const PoPoint& reading : *table) {
        po[i] = reading.m_Po;
        // 15 minutes become 900000 ms. Even 65535 minutes give 3932100000, which still fits an
        // unsigned 32-bit value.
        times[i] = std::uint32_t{reading.m_Minutes} * 60000u;
        ++i;
    }
}

// Mode 1, temperature derived from Po, needs both a nonzero m_tempSource and the feature. Without
// the feature the stored temperature source has no effect and the bath temperature is used.
int CGasCollPoAndT::GetTemperatureMode() const {
    return m_tempSource != 0 && FeatureOn(kFeatureTemperatureFromPo) ? 1 : 0;
}

// The stored ambient temperature counts for fluid-library data or with the ambient feature. The
// cast of a null owner gives null, so a section without an owner is decided by the feature alone.
double CGasCollPoAndT::GetEffectiveAmbient() const {
    const auto* owner = dynamic_cast<const IGasCollOwner*>(GetOwner());
    if ((owner && owner->IsFluidLibraryDataKind()) || FeatureOn(kFeatureAmbient)) return m_ambient.Get();
    return kPoTFixedAmbient;
}

// `result` is cleared first, so a source that no case covers leaves it null and callers have to
// test it. In mode 1 the models get the owner's active compressibility data in place of a bath
// temperature.
void CGasCollPoAndT::GetPoAndT(std::shared_ptr<CPoAndT>& result) const {
    result.reset();
    CNumVector<double> p;
    CNumVector<std::uint32_t> t;
    GetPoReadings(p, t);
    const double bath = m_bathTemperature.Get();
    const double ambient = GetEffectiveAmbient();
    const bool mode = GetTemperatureMode() == 1;
    const bool feature8207 = FeatureOn(kFeatureTemperatureFromPo);
    const auto* owner = dynamic_cast<const IGasCollOwner*>(GetOwner());
    const CGasCompressibilityBase* g = owner ? owner->GetActiveCompressibility() : nullptr;
    const CGasCompressibilityBase* h = m_psat ? &m_psat->GetCompressibilityTable() : nullptr;
    // The change is made on a local copy, so the stored source stays as selected. An adjusted
    // source without a reference reading has nothing to adjust to and is treated as plain measured
    // readings; `p` and `t`, fetched above, stay in use.
    std::uint16_t source = m_poSource;
    if (source == PoMeasuredAdjusted && m_referenceFlag == 0) source = PoMeasured5;
    const std::uint32_t referenceMs = std::uint32_t{m_referenceTime} * 60000u;
    switch (source) {
    case PoEntered:
        result = mode ? std::make_shared<CEnteredPo>(m_enteredPo.Get(), g, ambient)
                      : std::make_shared<CEnteredPo>(m_enteredPo.Get(), bath, ambient);
        break;
    case PoMeasuredAtInterval:
    case PoMeasured3:
    case PoMeasured4:
    case PoMeasured5:
    case PoMeasured8:
        result = mode ? std::make_shared<CMeasuredPo>(p, t, g, ambient) : std::make_shared<CMeasuredPo>(p, t, bath, ambient);
        break;
    // Mode 1 already implies feature 8207, so there are three cases: temperature from Po, bath
    // temperature with the adsorptive's tables, and, without the feature, the section's own Psat
    // table. The casts to CPsatVsT give make_shared a typed pointer to forward.
    case PoFromPsatTube:
        if (mode)
            result = std::make_shared<CPoFromPsat>(p, t, h, g, ambient);
        else if (feature8207)
            result = std::make_shared<CPoFromPsat>(p, t, bath, h, g, ambient);
        else  // no second table: its Po is 0, which the recalculation reports
            result = std::make_shared<CPoFromPsat>(p, t, bath, &m_psatTable, static_cast<const CPsatVsT*>(nullptr),
                                                   ambient);
        break;
    case PoMeasuredAdjusted:
        result = mode ? std::make_shared<CAdjustedPo>(p, t, m_referencePo.Get(), referenceMs, g, ambient)
                      : std::make_shared<CAdjustedPo>(p, t, m_referencePo.Get(), referenceMs, bath, ambient);
        break;
    case PoFromBathTemperature:
        // Without the feature the section's own Psat table gives Po at the bath temperature.
        result = feature8207 ? std::make_shared<CPoFromT>(bath, g, ambient)
                             : std::make_shared<CPoFromT>(bath, static_cast<const CPsatVsT*>(&m_psatTable), ambient);
        break;
    default: break;
    }
}

// The entered Po at time 0 is put in first because GetPoReadings leaves the vectors alone for
// sources without readings. PoFromBathTemperature, for example, thus yields one entry at time 0,
// holding the model's Po. If no model can be built, the unprocessed readings remain.
void CGasCollPoAndT::GetPoAtReadings(CNumVector<double>& po, CNumVector<std::uint32_t>& times) const {
    PoTSingleReading(po, times, m_enteredPo.Get(), 0);
    GetPoReadings(po, times);
    std::shared_ptr<CPoAndT> source;
    GetPoAndT(source);
    if (!source) return;
    const std::uint32_t n = std::min(po.GetCount(), times.GetCount());
    for (std::uint32_t i = 0; i < n; ++i) po[i] = source->GetPoAt(times[i]);
}

// Selection numbers are not m_poSource values: selection 7 needs table 3, which belongs to source
// 3. Selections 2, 3 and 5 need no measured data, and 6 needs the reference reading.
bool CGasCollPoAndT::IsSelectionAvailable(int selection) const {
    switch (selection) {
    case 0: return m_readings2.GetCount() > 0;
    case 1:
    case 4: return m_readings1.GetCount() > 0;
    case 2:
    case 3:
    case 5: return true;
    case 6: return m_referenceFlag != 0;
    case 7: return m_readings3.GetCount() > 0;
    case 8:
    case 9: return m_readings5.GetCount() > 0;
    default: return false;
    }
}

// The first feature that matches wins, so with both 1032 and 1024 the answer is 5030. Feature 1053
// matters only together with 1048.
std::uint16_t CGasCollPoAndT::GetEditorDialogId() const {
    if (FeatureOn(1048)) return FeatureOn(1053) ? 5219 : 5217;
    if (FeatureOn(1032)) return 5030;
    if (FeatureOn(1024)) return 5222;
    if (FeatureOn(1043)) return 5510;
    return 5216;
}

// The separate editor works on this section and the related analysis conditions together, so it is
// refused without `related`; the ordinary editor ignores that argument.
bool CGasCollPoAndT::OpenEditor(std::uint16_t templateId, CContainer* container, const CFileSpec& file,
                                bool newDocument, PoAndTDC* related) {
    if (!container) return false;
    if (FeatureOn(kFeatureSeparateEditor)) {
        if (!related) return false;
        return new CSeparateCollPoAndTEditor(templateId, this, related, container, file, newDocument) != nullptr;
    }
    return new CGasCollPoAndTEditor(templateId, this, container, file, newDocument) != nullptr;
}

// The Po source is not copied, so the readings may not be the ones in use until CopySettings has
// brought over the matching m_poSource.
void CGasCollPoAndT::CopyReadings(const CGasCollPoAndT& other) {
    m_readings1 = other.m_readings1;
    m_readings3 = other.m_readings3;
    m_readings5 = other.m_readings5;
    m_referenceFlag = other.m_referenceFlag;
    m_referencePo = other.m_referencePo;
    m_readings2 = other.m_readings2;
    m_readings8 = other.m_readings8;
}

void CGasCollPoAndT::CopySettings(const CGasCollPoAndT& other) {
    m_poSource = other.m_poSource;
    m_enteredPo = other.m_enteredPo;
    m_tempSource = other.m_tempSource;
    m_bathTemperature = other.m_bathTemperature;
    m_ambient = other.m_ambient;
}

void CGasCollPoAndT::SetFromAnalysisPoAndT(const PoAndTDC& analysis) {
    m_poSource = analysis.m_poOption;
    // Where interval measurement is ruled out by the feature, the analysis' active Po is used as
    // an entered value instead.
    if (FeatureOn(kFeatureNoIntervalPo) && m_poSource == PoMeasuredAtInterval) m_poSource = PoEntered;
    m_enteredPo.Set(analysis.GetActivePo());
    m_tempSource = analysis.m_tempOption;
    m_bathTemperature = analysis.m_bathTemperature;
    // For this pair the readings move from table 1 to table 2. The source and temperature option
    // must already be set, and the copy must come before the reset or the readings are lost.
    if (m_poSource == PoFromPsatTube && m_tempSource == TempFromPo) {
        m_readings2 = m_readings1;
        m_readings1.Reset();
    }
    m_ambient.Set(analysis.GetAmbientTemperature());
    // An ambient temperature that shows as 0 counts as not given and is replaced by the type's
    // default.
    if (!m_ambient.DiffersWhenShown(0.0)) m_ambient = DAmbientTemperature();
    const CPsatAdsorptiveData* source = analysis.GetAdsorptive();
    if (m_psat && source) m_psat->CopyValuesFrom(*source);
    // A Psat table already present in this section is kept; the analysis' table only fills an
    // empty one.
    if (m_psatTable.GetCount() == 0) m_psatTable = analysis.m_psatTable;
    if (m_psat && !FeatureOn(kFeatureTemperatureFromPo)) {
        m_psat->SetName(analysis.m_longName);
        m_psat->SetSecondName(analysis.m_shortName);
    }
}

// Tables 2 and 8, the entered Po and the temperatures keep their values.
void CGasCollPoAndT::ClearForImport() {
    m_readings1.Reset();
    m_readings3.Reset();
    m_readings5.Reset();
    m_referenceFlag = 0;
    m_poSource = PoEntered;
}

// The import supplies one saturation pressure and an average bath temperature, so both sources are
// set to entered and GetPoAndT builds a CEnteredPo from them.
void CGasCollPoAndT::SetFromCompanionHelium(const CompanionImport& import) {
    m_readings1.Reset();
    m_readings3.Reset();
    m_readings5.Reset();
    m_referenceFlag = 0;
    m_ambient.Set(import.GetHeliumTemperature());
    m_bathTemperature.Set(import.GetAverageTemperature());
    m_enteredPo.Set(import.GetSaturationPressure());
    m_poSource = PoEntered;
    m_tempSource = TempEntered;
}

void CGasCollPoAndT::ReadLegacyReadings(const std::uint8_t* data, std::size_t size, const SLegacyPoLayout& layout,
                                        std::int32_t count) {
    m_readings1.Reset();
    // Only the room before the times holds readings, and nothing is read past the record.
    count = std::clamp<std::int32_t>(count, 0, kMaxLegacyReadings);
    for (std::int32_t i = 0; i < count; ++i) {
        // Pressures are 4-byte floats and times 2-byte minutes in two separate runs: reading 2
        // lies at layout.po + 8 and layout.times + 4.
        const std::size_t poAt = layout.po + 4 * static_cast<std::size_t>(i);
        const std::size_t timeAt = layout.times + 2 * static_cast<std::size_t>(i);
        // A record that ends early keeps the readings taken so far.
        if (poAt + 4 > size || timeAt + 2 > size) break;
        float po = 0.0f;
        std::uint16_t minutes = 0;
        // The offset need not be aligned for a float, so the bytes are copied instead of read
        // through a cast pointer.
        std::memcpy(&po, data + poAt, 4);
        minutes = static_cast<std::uint16_t>(data[timeAt] | (data[timeAt + 1] << 8));
        m_readings1.SetPoint(static_cast<std::uint16_t>(i), static_cast<double>(po), minutes);
    }
}

namespace {

// The count is a signed 16-bit number, low byte first, so the bytes FF FF give -1, which
// ReadLegacyReadings clamps to 0. Missing data or a record too short for the field also counts as
// no readings.
std::int32_t PoTLegacyCount(const std::uint8_t* data, std::size_t size, std::size_t at) {
    if (!data || at + 2 > size) return 0;
    return static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
}

} // namespace

// A first byte of 4 marks a record without readings to take over. Otherwise the source becomes
// PoMeasuredAtInterval even if no reading is found; GetPoReadings then answers the entered Po.
void CGasCollPoAndT::ImportPoReadings(const std::uint8_t* data, std::size_t size, const SLegacyPoLayout& layout) {
    if (data && size > 0 && data[0] == 4) {
        m_readings1.Reset();
        m_poSource = PoEntered;
    } else {
        ReadLegacyReadings(data, size, layout, PoTLegacyCount(data, size, layout.count));
        m_poSource = PoMeasuredAtInterval;
    }
    m_readings3.Reset();
    m_readings5.Reset();
    m_referenceFlag = 0;
}

void CGasCollPoAndT::ImportPoReadingsIfFlagged(const std::uint8_t* data, std::size_t size) {
    m_readings3.Reset();
    m_readings2.Reset();
    m_readings5.Reset();
    m_referenceFlag = 0;
    // The size is tested before the flag byte is read. Unlike ImportPoReadings, this import needs
    // both the flag and a positive count before it selects measured readings.
    const bool flagged = data && size > kLegacyFlagOffset && data[kLegacyFlagOffset] != 0;
    const std::int32_t count = PoTLegacyCount(data, size, kLayoutA.count);
    if (flagged && count > 0) {
        ReadLegacyReadings(data, size, kLayoutA, count);
        m_poSource = PoMeasuredAtInterval;
    } else {
        m_poSource = PoEntered;
    }
}

// Times must ascend. Before the first and after the last reading the end value holds, and an empty
// table gives 0. With 760 at 0 minutes and 766 at 120, minute 30 gives 760 + 30 * 6 / 120 = 761.5.
double InterpolatePoAtTime(double minutes, const PoTable& table) {
    const std::uint16_t n = table.GetCount();
    if (n == 0) return 0.0;
    const PoPoint& first = table.GetAt(0);
    const PoPoint& last = table.GetAt(static_cast<std::uint16_t>(n - 1));
    if (minutes <= first.m_Minutes) return first.m_Po;
    if (minutes >= last.m_Minutes) return last.m_Po;
    for (std::uint16_t i = 1; i < n; ++i) {
        const PoPoint& b = table.GetAt(i);
        // The search stops at the first reading later than `minutes`, so its predecessor is at or
        // before it and the divisor below cannot be 0. Of two readings at the same minute, the
        // later entry is used as the starting point.
        if (b.m_Minutes <= minutes) continue;
        const PoPoint& a = table.GetAt(static_cast<std::uint16_t>(i - 1));
        return a.m_Po + (minutes - a.m_Minutes) * (b.m_Po - a.m_Po) / (b.m_Minutes - a.m_Minutes);
    }
    return last.m_Po;
}
