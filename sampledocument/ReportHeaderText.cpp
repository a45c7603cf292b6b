/*
 * Turns one sample into the heading of its reports: program and identity lines, label and value
 * rows, notes and the table of preparation steps. Write runs the whole sequence, starting with
 * WriteIdentity and ending with WriteNotesAndSteps, and each step reads the sample again and adds
 * to the same header object. Collected data, sample information and analysis conditions may each
 * be null; a row then shows empty text or zero, or is left out. Feature 1030 chooses between two
 * sets of rows, so a change to one set usually has to be weighed against the other.
 */
#include "sampledocument/ReportHeaderText.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollFreespace.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CUserAccountInfo.h"
#include "degas/CDegasCond.h"
#include "degas/CDegasTable.h"
#include "degas/CDegasTableEntry.h"
#include "degas/DegasQuantityTypes.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportHeaderData.h"
#include "resources/ids/Degas.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/FreeSpace.h"
#include "resources/ids/SampleReport.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "platform/sys/Clock.h"

#include <boost/format.hpp>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// Feature ids asked of the sample's or the collected data's feature set. The user option below is
// a separate option flag, and the last constant is compared with the sample's status.
constexpr std::int32_t kHdrFeatureFullEditor = 1030;
constexpr std::int32_t kHdrFeaturePort = 1045;
constexpr std::int32_t kHdrFeatureModelName = 1055;
constexpr std::int32_t kHdrFeaturePortVolume = 8210;
constexpr std::int32_t kHdrFeatureModelRow = 8216;
constexpr int kHdrUserOption = 7;
constexpr std::uint16_t kHdrStatusLoaded = 4;

CStr HdrText(const char* narrow) { return CStr::FromUtf8(narrow); }

CStr HdrNumberAndUnit(unsigned number, unsigned unitId) {
    // Ten digits, the space and the end byte need 12 characters, so 32 leave room where unsigned
    // is 32 bits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u ", number);
    return HdrText(buffer) + CStr(unitId);
}

CStr HdrStampText(const CTimeStamp& stamp) {
    // An unset stamp gives empty text, so the row keeps its label and shows no made-up date.
    if (stamp.IsUnset()) return CStr();
    CTimeStamp copy(stamp);
    return copy.FormatLocal();
}

CStr HdrYesNo(bool on) { return CStr(on ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO); }

bool HdrFeature(const CGasAdsSample& sample, std::int32_t id) { return sample.GetFeatureSet().IsEnabled(id); }

} // namespace

// Takes the first name that is not empty: the collected data's auxiliary text, then attribute 8 of
// the subset file, then attribute 0. Without a subset file the result is empty.
CStr GetInstrumentNameText(const CGasAdsSample& sample) {
    if (const CGasAdsCollectedData* data = sample.GetGasAdsCollectedData())
        if (!data->GetAuxiliaryText().IsEmpty()) return data->GetAuxiliaryText();
    const CSubsetFile* file = sample.GetSubsetFile();
    if (!file) return CStr();
    return file->GetAttribute(8).IsEmpty() ? file->GetAttribute(0) : file->GetAttribute(8);
}

// Maps a model letter to its display name. Case matters: 'T' is found in the table, while 't'
// belongs to the lower-case series handled after it.
CStr InstrumentModelName(char16_t letter) {
    struct Entry {
        char16_t letter;
        const char16_t* name;
    };
    static constexpr std::array<Entry, 7> kNames{{
        {u'L', u"Dravelin Lumen"},
        {u'M', u"Dravelin Meridian"},
        {u'N', u"Dravelin Nadir"},
        {u'S', u"Dravelin Sextant"},
        {u'T', u"Dravelin Transit"},
        {u'U', u"Dravelin Umbra"},
        {u'V', u"Dravelin Vernier"},
    }};
    for (const Entry& entry : kNames)
        if (entry.letter == letter) return CStr(entry.name);
    // These three share one name, with the letter itself put between the brackets.
    if (letter == u'a' || letter == u'p' || letter == u't') {
        CStr name(u"Dravelin Series 2 (");
        name.AppendChar(letter);
        name.AppendText(u")");
        return name;
    }
    return CStr(u"INTERNAL: Not Halvek");
}

// Adds at most one row, and none when the feature for it is off. With letter 'S' the row shows the
// full name if the name feature is on, otherwise just "S".
void WriteInstrumentModel(CReportHeaderData& header, const CGasAdsCollectedData& data) {
    if (!data.GetFeatureSet().IsEnabled(kHdrFeatureModelRow)) return;
    const char16_t letter = data.GetModelCode();
    // Classic-locale letters only; 'Z' marks an unknown model.
    const bool alphabetic = (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z');
    if (!alphabetic || letter == u'Z') return;
    if (data.GetFeatureSet().IsEnabled(kHdrFeatureModelName))
        header.AddFieldById(res::IDS_HDR_MODEL_NAME, InstrumentModelName(letter));
    else
        header.AddFieldById(res::IDS_HDR_MODEL_LETTER, CStr(std::u16string(1, letter)));
}

// Equal limits collapse to one number: 10 and 10 give "10 " and the unit, 5 and 30 give "5 to 30 "
// and the unit. Two zeros, as when there are no analysis conditions, give "0 ".
CStr EquilibrationRangeText(std::uint16_t smallest, std::uint16_t largest) {
    if (smallest == largest) return HdrNumberAndUnit(smallest, res::IDS_HDR_SECONDS);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%u to %u ", static_cast<unsigned>(smallest), static_cast<unsigned>(largest));
    return HdrText(buffer) + CStr(res::IDS_HDR_SECONDS);
}

// Writes the top of the heading. Without sample information it stops after the number line, so
// neither the user's labels nor the file row appear.
void ReportHeaderText::WriteIdentity(CReportHeaderData& header) const {
    // The program that makes the report, by its title; the identity line names the instrument.
    header.SetProgramLine(GetReportProgramTitle(GetProgramTitle()));
    const CGasAdsCollectedData* data = m_sample.GetGasAdsCollectedData();
    if (data) {
        // A sample in status 4 passes 0 as its instrument number, whatever the collected data
        // holds. The port is likewise 0 when its feature is off.
        const int instrument = m_sample.GetStatus() == kHdrStatusLoaded ? 0 : data->GetInstrumentNumber();
        const int port = HdrFeature(m_sample, kHdrFeaturePort) ? data->GetPortNumber() : 0;
        header.SetIdentityLines(GetInstrumentNameText(m_sample), data->GetSerialNumber(), instrument, port,
                                data->GetHeaderText());
    } else {
        header.SetIdentityLines(GetInstrumentNameText(m_sample), CStr(), 0, 0, CStr());
    }
    header.SetNumberLine(1);
    const CGasAdsSmpInfo* info = m_sample.GetGasAdsSampleInformation();
    if (!info) return;
    // The user's labels stand above the file row's, which ends in a colon.
    header.AddLabelValue(LabelWithColon(info->GetUserLabel(1)), info->GetUserValue(1));
    for (std::int16_t k = 2; k <= 4; ++k)
        if (!info->IsUserFieldHidden(k)) header.AddLabelValue(LabelWithColon(info->GetUserLabel(k)), info->GetUserValue(k));
    header.AddLabelValueOrDefault(info->GetFileSpec().GetCompactPath(100), CStr(res::IDS_HDR_FILE));
}

// Writes the complete heading. The rows are added in the order of the calls, and the two feature
// branches put different rows in the same places, so moving a call changes the layout for both
// sets.
void ReportHeaderText::Write(CReportHeaderData& header, bool longRemark) const {
    WriteIdentity(header);
    const CGasAdsCollectedData* data = m_sample.GetGasAdsCollectedData();
    const CGasAdsSmpInfo* info = m_sample.GetGasAdsSampleInformation();
    const CGasAdsAnalysisCond* conditions = m_sample.GetAnalysisConditions();
    const bool full = HdrFeature(m_sample, kHdrFeatureFullEditor);
    // Brings in two rows further down, the header note and the user.
    const bool userRows = GetOptionFlag(kHdrUserOption) != 0;

    // Without collected data the row is still added with an empty value, so the number of rows
    // does not depend on it.
    header.AddFieldById(res::IDS_HDR_STARTED, data ? HdrStampText(data->GetStartTime()) : CStr());
    const CAnalysisCondAdsorptiveData* adsorptive = m_sample.GetAdsorptiveData();
    header.AddFieldById(res::IDS_HDR_ADSORPTIVE, adsorptive ? adsorptive->GetSecondName() : CStr());
    header.AddFieldById(res::IDS_HDR_COMPLETED, data ? HdrStampText(data->GetEndTime()) : CStr());
    // With the full set, missing conditions or a method other than the two below add no
    // equilibration row. The interval method shows the interval of the first row alone.
    if (full && conditions) {
        const CGasAdsAnalysisEquil& equil = conditions->m_equilibration;
        if (equil.m_method == CGasAdsAnalysisEquil::MethodInterval)
            header.AddFieldById(res::IDS_HDR_EQUIL_MODE0, HdrNumberAndUnit(equil.m_rows[0].interval, res::IDS_HDR_SECONDS));
        else if (equil.m_method == CGasAdsAnalysisEquil::MethodFixedTime)
            header.AddFieldById(res::IDS_HDR_EQUIL_MODE1, HdrNumberAndUnit(equil.m_fixedTime, res::IDS_HDR_MINUTES));
    } else if (!full) {
        // The reduced set shows the bath temperature in this place; without collected data it is
        // formatted from 0.
        header.AddFieldById(res::IDS_HDR_BATH_TEMP, DBathTemp(data ? data->GetAnalysisTemperature() : 0.0).FormatWithUnit());
    }
    if (userRows) header.AddFieldById(res::IDS_HDR_HEADER_NOTE, data ? data->GetHeaderNote() : CStr());
    CTimeStamp now;
    // The time comes from the program's clock object rather than from the system directly, so a
    // substituted clock also sets the reported time.
    now.SetFromTime64(sys::CurrentClock().WallTime());
    header.AddFieldById(res::IDS_HDR_REPORTED, now.FormatLocal());
    if (userRows) header.AddFieldById(res::IDS_HDR_USER, GetUserDisplayText());
    // The second place where the two sets differ: Po in the full one, the thermal transpiration
    // answer in the other. Missing report options read as no.
    if (full) {
        header.AddFieldById(res::IDS_HDR_PO, DPoPress(data ? data->GetPo() : 0.0).FormatWithUnit());
    } else {
        const CReportOptionsSubset* options = m_sample.GetReportOptions();
        header.AddFieldById(res::IDS_HDR_THERMAL_CORRECTION, HdrYesNo(options && options->GetThermalTranspiration() != 0));
    }
    header.AddFieldById(res::IDS_HDR_SAMPLE_MASS, info ? info->GetSampleMass().FormatWithUnit() : CStr());
    WriteFreeSpaceRows(header);
    if (data) WriteInstrumentModel(header, *data);
    WriteNotesAndSteps(header, longRemark);
}

// Writes the free-space rows and those that follow them. The full set needs four rows and returns
// early; the rest of the method serves the reduced set.
void ReportHeaderText::WriteFreeSpaceRows(CReportHeaderData& header) const {
    CGasAdsCollectedData* data = m_sample.GetGasAdsCollectedData();
    const CGasAdsSmpInfo* info = m_sample.GetGasAdsSampleInformation();
    const CGasAdsAnalysisCond* conditions = m_sample.GetAnalysisConditions();
    // Both start at zero so that a sample without collected data falls into the last branch below,
    // the one for corrected free space.
    double warm = 0.0;
    double cold = 0.0;
    CStr source;
    bool refProp = false;
    if (data) {
        data->GetFreeSpaceValues(warm, cold, false);
        source = data->GetFreeSpaceSection().GetFreeSpaceTypeText();
        refProp = data->UsesRefProp();
    }
    const CStr density = info ? info->massInfo.density.FormatWithUnit() : CStr();
    // Shows the cold value with its source in a row of its own; the warm value does not appear in
    // this set.
    if (HdrFeature(m_sample, kHdrFeatureFullEditor)) {
        header.AddFieldById(res::IDS_HDR_FREE_SPACE, DFreespaceVolume(cold).FormatWithUnit());
        header.AddFieldById(res::IDS_HDR_FS_SOURCE, source);
        header.AddFieldById(res::IDS_HDR_DENSITY, density);
        header.AddFieldById(res::IDS_HDR_EVAC_RATE,
                            DEvacRateMin(conditions ? conditions->m_preparation.m_evacuationRatePerMinute : 0.0).FormatWithUnit());
        return;
    }
    // Zero means that there is no value. A warm value brings both rows, with the source text
    // behind the warm one, and this is the one branch that can show the port volume.
    if (warm != 0.0) {
        // When the fluid library is in use the same values appear under other labels; the numbers
        // do not change.
        header.AddFieldById(refProp ? res::IDS_HDR_SYS_WARM_FS : res::IDS_HDR_WARM_FS,
                            DFreespaceVolume(warm).FormatWithUnit() + u" " + source);
        header.AddFieldById(refProp ? res::IDS_HDR_SYS_COLD_FS : res::IDS_HDR_COLD_FS, DFreespaceVolume(cold).FormatWithUnit());
        if (HdrFeature(m_sample, kHdrFeaturePortVolume))
            header.AddFieldById(res::IDS_HDR_PORT_VOLUME, DPortVolume(data ? data->GetPortVolume() : 0.0).FormatWithUnit());
    } else if (cold != 0.0) {
        const DFreespaceVolume volume(cold);
        header.AddFieldById(refProp ? res::IDS_HDR_SYS_COLD_FS : res::IDS_HDR_COLD_FS,
                            volume.Format() + u" " + volume.GetUnitLabel() + u" " + source);
    } else {
        header.AddFieldByIds(res::IDS_HDR_WARM_FS, res::IDS_FSR_CORRECTED);
        header.AddFieldByIds(res::IDS_HDR_COLD_FS, res::IDS_FSR_CORRECTED);
    }
    std::uint16_t smallest = 0;
    std::uint16_t largest = 0;
    // Both limits stay 0 when there are no conditions, and the row then shows a single zero.
    if (conditions) conditions->GetEquilibrationIntervalRange(smallest, largest);
    header.AddFieldById(res::IDS_HDR_EQUIL_INTERVAL, EquilibrationRangeText(smallest, largest));
    const double dose = conditions ? conditions->GetHeaderDoseValue() : 0.0;
    // A dose of exactly 0 is shown as the text for none instead of a number with its unit. Missing
    // conditions end up here too.
    if (dose == 0.0) header.AddFieldByIds(res::IDS_HDR_LOW_PRESS_DOSE, res::IDS_HDR_DOSE_NONE);
    else header.AddFieldById(res::IDS_HDR_LOW_PRESS_DOSE, DLowPressDose(dose).FormatWithUnit());
    header.AddFieldById(res::IDS_HDR_DENSITY, density);
    // The same option number decides in WriteNotesAndSteps whether the step table is written.
    header.AddFieldById(res::IDS_HDR_PREP_STEPS, HdrYesNo(info && info->optionNumber != 0));
}

// Adds the remark, the notes and then the table of preparation steps. Each early return leaves out
// the table but keeps the notes already added.
void ReportHeaderText::WriteNotesAndSteps(CReportHeaderData& header, bool longRemark) const {
    const CGasAdsCollectedData* data = m_sample.GetGasAdsCollectedData();
    const CGasAdsSmpInfo* info = m_sample.GetGasAdsSampleInformation();
    // With a long remark the sample's notes are not put into the heading.
    if (!longRemark && info) header.SetComment(info->notes);
    if (data && m_sample.GetStatus() == kHdrStatusLoaded && !data->IsRefPropModel())
        header.AddLine(CStr(res::IDS_HDR_NOTE_PREFIX) + CStr(res::IDS_HDR_NOTE_STATUS4));
    if (data && data->GetOptionFlag() != 0)
        header.AddLine(CStr(res::IDS_HDR_NOTE_PREFIX) + CStr(res::IDS_HDR_NOTE_OPTION));
    const CDegasCond* degas = m_sample.GetDegasConditions();
    // The table needs degassing conditions, sample information and a non-zero option number.
    if (!degas || !info || info->optionNumber == 0) return;
    // Ramp rate kinds 0 and 2 go on to the table; any other kind ends here.
    if (degas->GetRampRateKind() != 0 && degas->GetRampRateKind() != 2) return;
    header.SetPrepColumns(4);
    // The temperature unit stands in the column headings, since the cells below are formatted
    // without one. The ramp heading takes the same label.
    const CStr unit = DSoakTemp().GetUnitLabel();
    header.AddPrepCell(0, CStr(res::IDS_DEGAS_RPT_HEAD_STEP));
    header.AddPrepCell(1, CStr(FormatFromResource(res::IDS_DEGAS_RPT_HEAD_TEMP) % unit));
    header.AddPrepCell(2, CStr(FormatFromResource(res::IDS_DEGAS_RPT_HEAD_RAMP) % unit));
    header.AddPrepCell(3, CStr(res::IDS_DEGAS_RPT_HEAD_SOAK_TIME));
    // The steps as stored in the file, not as an editor may hold them.
    const std::unique_ptr<CDegasCond> stored = NewDegasCond(m_sample.GetFileSpec(), 2);
    if (!stored) return;
    const CDegasTable& table = stored->GetTable();
    for (std::uint16_t i = 0; i < table.GetRowCount(); ++i) {
        const CDegasTableEntry* row = table.GetRow(i);
        // The first missing row ends the table, even when the row count is higher.
        if (!row) break;
        char buffer[16];
        // Steps are numbered from 1 while the rows count from 0.
        std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(i + 1));
        header.AddPrepCell(0, HdrText(buffer));
        header.AddPrepCell(1, row->m_soakTemp.Format());
        // The ramp rate is asked of the stored conditions by row index, whereas the temperature
        // and the time are read from the row itself.
        header.AddPrepCell(2, stored->GetStepRampRate(i).Format());
        header.AddPrepCell(3, row->m_soakTime.Format());
    }
}
