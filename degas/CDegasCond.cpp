/*
 * Builds, loads, saves, copies and reports the degas conditions of one sample. The constructors
 * choose the ramp-rate kind and descriptors from the feature set, fill in defaults and then
 * reload, so stored values land in an object that already has its shape. ReadBody accepts older
 * record layouts while WriteBody writes only the current one, and both hand the heating steps to
 * the table. The same features later decide, through GetLayoutVariant, which tables AddToReport
 * prints and how the backfill is worded. The ramp-rate kind links these parts: it says which of a
 * row's stored rates is the step's rate.
 */
#include "degas/CDegasCond.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/Degas.h"
#include "resources/ids/Foundation.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNarrowCommentBytes = 51;
// Attribute numbers in the subset file. SaveToFile writes 0 to 4; number 8 is only read here, by
// UsesTableOnlyLayout.
constexpr std::int16_t kAttrApplication = 0;
constexpr std::int16_t kAttrVersion = 1;
constexpr std::int16_t kAttrTag = 2;
constexpr std::int16_t kAttrRecordVersion = 3;
constexpr std::int16_t kAttrComment = 4;
constexpr std::int16_t kAttrApplicationName = 8;
constexpr std::int32_t kReportLeft = 75;
constexpr std::int32_t kReportRight = 775;
// Vacuum levels of old records were stored in thousandths of the pressure unit.
constexpr double kVacuumLevelScale = 0.001;

// A value that shows equal to a limit becomes that limit exactly; one shown outside stays.
void Snap(TFormattedNumeric<double>& value) {
    // With an upper limit of 10 shown to one decimal, 10.02 shows as 10.0 and becomes 10, while
    // 10.2 is left alone.
    const auto& desc = value.GetDesc();
    if (desc.IsWithinLimits(value.Get())) value.Set(std::clamp(value.Get(), desc.lowerLimit, desc.upperLimit));
}

// Kinds 1 and 2, and unknown kinds, share the default branch, so a caller gets a descriptor for
// whatever it passes. GetStepRampRate switches the same way; the two must agree, or a missing row
// would answer with another quantity than a present one.
const TNumericDesc<double>& RampRateDesc(std::uint16_t kind) {
    switch (kind) {
    case 0:
        return DZQRampRate::Descriptor();
    case 3:
        return DHeatingMantleRampRate::Descriptor();
    case 4:
        return DPrepRampRate::Descriptor();
    default:
        return DDVRampRate::Descriptor();
    }
}

bool Skip16(std::istream& in) {
    std::uint16_t skipped = 0;
    return ReadLE(in, skipped);
}

bool ReadValue(std::istream& in, TFormattedNumeric<double>& value) {
    // Read into a local first, so a failed read leaves `value` as it was.
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

} // namespace

CDegasCond::CDegasCond(const CFileSpec& spec, std::int32_t mode, std::uint16_t sectionId)
    : CCoordSubset(spec, mode, 1), m_sectionId(sectionId) {
    // Loading waits for this body: while the base is being constructed, virtual calls such as
    // ReadBody do not reach this class, and m_table does not exist yet.
    Construct();
}

CDegasCond::CDegasCond(CCoordSubset* parent, std::uint16_t sectionId) : CCoordSubset(parent), m_sectionId(sectionId) {
    Construct();
}

CDegasCond::~CDegasCond() = default;

void CDegasCond::Construct() {
    const auto& features = GetFeatureSet();
    const bool a = features.IsEnabled(kFeatureHeaterA);
    const bool b = features.IsEnabled(kFeatureHeaterB);
    // Both heater features give 2, A alone 4, B alone 1 and neither 0. Kind 3 is handled elsewhere
    // but is not produced here.
    m_rampRateKind = a ? (b ? 2 : 4) : (b ? 1 : 0);
    m_table = std::make_unique<CDegasTable>(m_rampRateKind);
    // This value and the vacuum set point must get their descriptors before Reset runs, because
    // Reset rebuilds both from the descriptor they already hold.
    m_evacRampRate = TFormattedNumeric<double>(RampRateDesc(m_rampRateKind), 0.0);
    m_vacSetPoint = TFormattedNumeric<double>(
        features.IsEnabled(kFeatureStandardVacuum) ? GetStandardVacuumLevelDesc() : DVacLevelStd::Descriptor());
    // Defaults first: an object without a file (or whose file lacks the section) is not read.
    Reset();
    Reload();
}

void CDegasCond::Reset() {
    SetComment(CStr(res::IDS_DEGAS_DEFAULT_COMMENT));
    m_table->Reset();
    ResetEvacuationSoakAndBackfill();
}

// The evacuation ramp rate and the vacuum set point are rebuilt from their own descriptors, since
// Construct chose those by feature. The other values have one fixed quantity type, so a fresh
// default object is enough.
void CDegasCond::ResetEvacuationSoakAndBackfill() {
    m_evacRampRate = TFormattedNumeric<double>(m_evacRampRate.GetDesc());
    m_evacTempTarget = DDVTempTarget();
    m_evacRate = DDVEvacRate();
    m_unresEvac = DDVUnresEvac();
    m_vacSetPoint = TFormattedNumeric<double>(m_vacSetPoint.GetDesc());
    m_evacTime = DDVEvacTime();
    m_soakRampRate = DPrepRampRate();
    m_soakTempTarget = DDVTempTarget();
    m_soakTime = UISoakTime();
    m_holdPress = DDVHoldPress();
    m_backfill = 1;
    m_backfillType = NDegasCond::BACKFILL_TYPE_0;
}

// For records that end before the evacuation values. Kind 0 makes GetStepRampRate answer a row's
// m_zqRampRate, the one rate that the oldest row version stores.
void CDegasCond::ApplyEarlyVersionDefaults() {
    m_rampRateKind = 0;
    ResetEvacuationSoakAndBackfill();
}

// The stored version selects the layout, and fields must be read in exactly the order they were
// written. On false, the values read so far stay in the object.
bool CDegasCond::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    auto finish = [&] {
        // A table stored without rows gets the single soak step these conditions hold. The
        // target is taken in internal degrees Celsius: the user's display unit must not shift it.
        if (m_table->GetRowCount() == 0) {
            // Truncation drops the fraction: 350.7 becomes 350. Snap then works with the limits of
            // the row's own soak temperature, not those of the target it came from.
            CDegasTableEntry row;
            row.m_soakTemp.Set(std::trunc(m_soakTempTarget.Get()));
            Snap(row.m_soakTemp);
            row.m_zqRampRate.Set(m_soakRampRate.Get());
            row.m_dvRampRate.Set(m_soakRampRate.Get());
            row.m_soakTime = UISoakTime(m_soakTime.Get());
            m_table->InsertRow(row, 0);
        }
        return in.good();
    };
    // Nothing is read from a version 1 body. Reset leaves one default row in the table, so finish
    // adds none.
    if (v == 1) {
        Reset();
        ApplyEarlyVersionDefaults();
        return finish();
    }
    CStr comment;
    if (v < 5)
        comment.ReadNarrowText(in, kNarrowCommentBytes);
    else
        comment.Read(in);
    if (!in.good()) return false;
    SetComment(comment);
    // A table that refuses its record resets itself; the rest keeps its values.
    if (!m_table->ReadFromStream(in)) return in.good();
    // A version 2 record ends with the table, so everything after it takes defaults.
    if (v < 3) {
        ApplyEarlyVersionDefaults();
        return finish();
    }
    // Versions 3 to 7 hold a 16-bit number here that is read only to keep the position. Without
    // the skip, every later value would be read two bytes off.
    if (v <= 7 && !Skip16(in)) return false;
    if (!ReadValue(in, m_evacRampRate) || !ReadValue(in, m_evacTempTarget) || !ReadValue(in, m_evacRate) ||
        !ReadValue(in, m_unresEvac) || !ReadValue(in, m_vacSetPoint))
        return false;
    // A stored 500 becomes 0.5. The multiplication can land a hair beside a limit, which Snap then
    // pulls back onto it.
    if (v < 6) {
        m_vacSetPoint.Set(m_vacSetPoint.Get() * kVacuumLevelScale);
        Snap(m_vacSetPoint);
    }
    std::uint16_t soakTime = 0;
    if (!ReadValue(in, m_evacTime) || !ReadValue(in, m_soakRampRate) || !ReadValue(in, m_soakTempTarget) ||
        !ReadLE(in, soakTime))
        return false;
    m_soakTime = UISoakTime(soakTime);
    if (!ReadValue(in, m_holdPress) || !ReadLE(in, m_backfill)) return false;
    // Version 3 has no backfill type and so keeps 0, BACKFILL_TYPE_0.
    std::uint16_t backfillType = 0;
    if (v >= 4 && !ReadLE(in, backfillType)) return false;
    // The enum has a fixed 16-bit underlying type, so a number outside its two names survives the
    // cast and is written back unchanged.
    m_backfillType = static_cast<NDegasCond::EBackfillType>(backfillType);
    // Version 6 alone has two more 16-bit numbers at its end.
    if (v == 6 && !(Skip16(in) && Skip16(in))) return false;
    return finish();
}

// Must mirror ReadBody's path for version 8. After the comment and the table come eight doubles,
// the 16-bit soak time, the hold pressure and two 16-bit backfill numbers: 64 + 2 + 8 + 4 = 78
// bytes. Any change to this order needs a higher GetVersion() and a matching branch in ReadBody.
bool CDegasCond::WriteBody(std::ostream& out) const {
    GetComment().Write(out);
    if (!out || !m_table->WriteToStream(out)) return false;
    for (const auto* value : {&m_evacRampRate, &m_evacTempTarget, &m_evacRate, &m_unresEvac, &m_vacSetPoint,
                              &m_evacTime, &m_soakRampRate, &m_soakTempTarget})
        WriteLE(out, value->Get());
    WriteLE(out, m_soakTime.Get());
    WriteLE(out, m_holdPress.Get());
    WriteLE(out, m_backfill);
    WriteLE(out, static_cast<std::uint16_t>(m_backfillType));
    return out.good();
}

int CDegasCond::SaveToFile(CSubsetFile* file) {
    const int written = CCoordSubset::SaveToFile(file);
    // The attributes describe the whole file, so a section inside a parent's document leaves them
    // alone.
    if (!GetParent() && file) {
        auto* manager = CFileManager::GetInstance();
        file->SetAttribute(kAttrApplication, manager ? manager->GetApplicationName(kSampleSectionId) : CStr());
        file->SetAttribute(kAttrVersion, u"V01.00");
        file->SetAttribute(kAttrTag, u"DgCond");
        file->SetAttribute(kAttrComment, GetComment());
        // to_string widens the one-byte version to an int, which gives the text "8" and not the
        // character with code 8.
        file->SetAttribute(kAttrRecordVersion, CStr::FromUtf8(std::to_string(GetVersion())));
        file->SaveAttributes();
    }
    return written;
}

// The kind travels with the evacuation ramp rate and the table, because the kind decides how their
// rates are read. Copying one without the others would report a step by the wrong rate.
void CDegasCond::CopyValues(const CDegasCond& other) {
    SetComment(other.GetComment());
    m_rampRateKind = other.m_rampRateKind;
    m_table->CopyValues(*other.m_table);
    m_evacRampRate = other.m_evacRampRate;
    m_evacTempTarget = other.m_evacTempTarget;
    m_evacRate = other.m_evacRate;
    m_unresEvac = other.m_unresEvac;
    m_vacSetPoint = other.m_vacSetPoint;
    m_evacTime = other.m_evacTime;
    m_soakRampRate = other.m_soakRampRate;
    m_soakTempTarget = other.m_soakTempTarget;
    m_soakTime = other.m_soakTime;
    m_holdPress = other.m_holdPress;
    m_backfill = other.m_backfill;
    m_backfillType = other.m_backfillType;
}

TFormattedNumeric<double> CDegasCond::GetStepRampRate(std::uint16_t row) const {
    const CDegasTableEntry* entry = m_table->GetRow(row);
    // Null comes only for a row index of 5 or more, and the answer is then a default rate of the
    // right quantity. An index between the row count and 4 still answers what that unused slot
    // holds.
    if (!entry) return TFormattedNumeric<double>(RampRateDesc(m_rampRateKind));
    switch (m_rampRateKind) {
    case 0:
        return entry->m_zqRampRate;
    case 3:
        return entry->m_hmRampRate;
    case 4:
        return entry->m_prepRampRate;
    default:
        return entry->m_dvRampRate;
    }
}

// Layout variant 0 only says yes or no. The other variants also name the type when backfill is on,
// and any type other than 0 gets the text of type 1.
unsigned CDegasCond::GetBackfillTextId() const {
    if (GetLayoutVariant() == 0) return m_backfill ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO;
    if (!m_backfill) return res::IDS_ANSWER_NO;
    return m_backfillType == NDegasCond::BACKFILL_TYPE_0 ? res::IDS_DEGAS_BACKFILL_TYPE_0_ON
                                                          : res::IDS_DEGAS_BACKFILL_TYPE_1_ON;
}

bool CDegasCond::UsesTableOnlyLayout() const {
    if (GetFeatureSet().IsEnabled(kFeatureTableOnly)) return true;
    // The feature decides first; otherwise the file's application name does, and conditions
    // without a file count as not table-only.
    const auto* file = GetSubsetFile();
    return file && file->GetAttribute(kAttrApplicationName) == kTableOnlyApplicationName;
}

// Feature A is tested first, so B alone gives variant 0 even though Construct gives it ramp-rate
// kind 1. The variant and the kind are separate numbers and cannot stand in for each other.
int CDegasCond::GetLayoutVariant() const {
    const auto& features = GetFeatureSet();
    if (!features.IsEnabled(kFeatureHeaterA)) return 0;
    if (features.IsEnabled(kFeatureHeaterB)) return 1;
    return UsesTableOnlyLayout() ? 3 : 2;
}

CReportTableData* CDegasCond::AddToReport(CReportPageData& page, bool showLabels, CReportDataItemBase* previous) const {
    auto labelTable = [&](bool labels, const CTableCellText& title) {
        return CLabelValueTable::Create(labels, &page, title, kReportLeft, kReportRight);
    };
    auto titled = [](unsigned id) { return CTableCellText(CStr(id), {}); };

    CLabelValueTable heading = labelTable(showLabels, CTableCellText());
    heading.AddRowById(res::IDS_DEGAS_RPT_COMMENT, GetComment());
    CReportTableData* last = heading.GetItem(previous);

    // Each of these lambdas builds one table, places it below `last` and makes it the new `last`.
    // The order of the calls in the switch is therefore the order down the page.
    auto evacuation = [&] {
        CLabelValueTable table = labelTable(showLabels, titled(res::IDS_DEGAS_RPT_EVACUATION));
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_RAMP, m_evacRampRate, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_TEMP, m_evacTempTarget, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_RATE, m_evacRate, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_UNRESTRICTED, m_unresEvac, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_VACUUM, m_vacSetPoint, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_TIME, m_evacTime, nullptr);
        last = table.GetItem(last);
    };
    // This table and the hold table pass true instead of showLabels, so their labels print even
    // when the others are blank.
    auto soak = [&] {
        CLabelValueTable table = labelTable(true, titled(res::IDS_DEGAS_RPT_HEATING));
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_SOAK_RAMP, m_soakRampRate, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_SOAK_TEMP, m_soakTempTarget, nullptr);
        table.AddRowById(res::IDS_DEGAS_RPT_SOAK_TIME, CStr(boost::wformat(L"%u") % m_soakTime.Get()));
        last = table.GetItem(last);
    };
    auto hold = [&] {
        CLabelValueTable table = labelTable(true, titled(res::IDS_DEGAS_RPT_HOLD));
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_HOLD_PRESSURE, m_holdPress, nullptr);
        last = table.GetItem(last);
    };
    auto backfill = [&] {
        CLabelValueTable table = labelTable(showLabels, titled(res::IDS_DEGAS_RPT_BACKFILL_TITLE));
        table.AddRowByIds(res::IDS_DEGAS_RPT_BACKFILL, GetBackfillTextId());
        last = table.GetItem(last);
    };
    auto summary = [&] {
        CLabelValueTable table = labelTable(showLabels, titled(res::IDS_DEGAS_RPT_SUMMARY));
        table.AddRowByIds(res::IDS_DEGAS_RPT_BACKFILL, GetBackfillTextId());
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_RATE, m_evacRate, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_UNRESTRICTED, m_unresEvac, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_VACUUM, m_vacSetPoint, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_TIME, m_evacTime, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_RAMP, m_evacRampRate, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_EVAC_TEMP, m_evacTempTarget, nullptr);
        table.AddQuantityRowById(res::IDS_DEGAS_RPT_HOLD_PRESSURE, m_holdPress, nullptr);
        last = table.GetItem(last);
    };
    auto steps = [&] {
        // Unlike the table's own report, the time heading carries the time unit and the rates
        // follow these conditions' kind.
        const CStr timeHeading(FormatFromResource(res::IDS_DEGAS_RPT_HEAD_SOAK_TIME) % m_evacTime.GetUnitLabel());
        last = m_table->AddStepsToReport(page, last, CStr(res::IDS_DEGAS_RPT_HEATING), timeHeading,
                                         [this](std::uint16_t row) { return GetStepRampRate(row).Format(); });
    };

    // Variant 0 prints the single soak step held in this object and leaves the table's rows out;
    // the other variants print the rows.
    switch (GetLayoutVariant()) {
    case 0:
        evacuation();
        soak();
        hold();
        backfill();
        break;
    case 1:
        evacuation();
        steps();
        hold();
        backfill();
        break;
    case 2:
        summary();
        steps();
        break;
    default:
        steps();
        break;
    }
    return last;
}

std::unique_ptr<CDegasCond> NewDegasCond(const CFileSpec& spec, std::int32_t mode) {
    return std::make_unique<CDegasCond>(spec, mode, CDegasCond::kSampleSectionId);
}

// Takes the raw number, so a type outside the enum, which ReadBody lets through, still gets a
// text.
CStr GetBackfillTypeText(std::uint16_t type) {
    switch (type) {
    case 0:
        return CStr(res::IDS_DEGAS_BACKFILL_TYPE_0);
    case 1:
        return CStr(res::IDS_DEGAS_BACKFILL_TYPE_1);
    default:
        return CStr(res::IDS_META_NO_VALUE);
    }
}
