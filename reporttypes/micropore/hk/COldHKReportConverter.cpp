/*
 * Moves the settings held in an old fixed-layout sample record into a Horvath-Kawazoe report kind.
 * ConvertSampleRecord passes the record and the remembered gas name to Convert, which checks the
 * length once, then reads each field at its byte offset and writes it straight into the kind it
 * refers to. A gas set with SetAnalysisGas has to be given before ConvertSampleRecord, since it
 * names the adsorbate. The two gas table methods convert nothing and answer false.
 */
#include "reporttypes/micropore/hk/COldHKReportConverter.h"

#include "reporttypes/micropore/hk/CHKReportType.h"

#include <cmath>

namespace {

// Byte offsets into the record. The six column codes fill 177 to 182, and each plot record takes
// 20 bytes, so the second ends at 203 + 20 = 223, which is kRecordLength.
constexpr std::size_t kSummaryFlag = 43;
constexpr std::size_t kAdsorbateDiameter = 156;
constexpr std::size_t kAdsorbateZero = 160;
constexpr std::size_t kAdsorbentDiameter = 164;
constexpr std::size_t kAdsorbentZero = 168;
constexpr std::size_t kInteraction = 172;
constexpr std::size_t kTabularFlag = 176;
constexpr std::size_t kColumns = 177;
constexpr std::size_t kPlots[2] = {183, 203};
constexpr int kOtherAdsorbent = 5;

} // namespace

// Keeps a reference to the kind, which must outlive the converter.
COldHKReportConverter::COldHKReportConverter(CHKReportType& kind)
    : m_kind(kind), m_gasName(kind.GetPhysicalParams().m_adsorbateName) {}

bool COldHKReportConverter::Convert(const std::uint8_t* record, std::size_t length, const CStr& gasName) {
    ClearError();
    // Every field lies below the end of the second plot record: check that once.
    if (!HasField(record, length, 0, kRecordLength)) return SkipShortRecord(length, kRecordLength - 1);
    // The reads are dereferenced unchecked and rely on the length check above; a field placed past
    // 223 needs a larger kRecordLength.
    const auto f = [&](std::size_t at) { return static_cast<double>(*ReadFloat(record, length, at)); };
    // A diameter that is not a number (a damaged record) leaves the material's own value.
    const auto lengthOr = [&](std::size_t at, double fallback) {
        const double v = f(at);
        return std::isfinite(v) ? v : fallback;
    };
    const auto b = [&](std::size_t at) { return *ReadUInt8(record, length, at); };

    CHKPhysicalParams& params = m_kind.GetPhysicalParams();
    // A material already stored under the gas name is kept as it is, and the record's adsorbate
    // values are then ignored. A new one starts from the default material, so whatever the record
    // does not hold keeps its default.
    if (params.FindAdsorbateIndex(gasName) < 0) {
        CPhysParameter material(params.m_adsorbates.GetDefault());
        material.m_name = gasName;
        material.m_diameter = lengthOr(kAdsorbateDiameter, material.m_diameter);
        material.m_zeroEnergyDist = lengthOr(kAdsorbateZero, material.m_zeroEnergyDist);
        params.StoreAdsorbate(material);
    }
    params.SetSelectedAdsorbent(kOtherAdsorbent);
    CPhysParameter& adsorbent = params.GetAdsorbent(kOtherAdsorbent);
    adsorbent.m_diameter = lengthOr(kAdsorbentDiameter, adsorbent.m_diameter);
    adsorbent.m_zeroEnergyDist = lengthOr(kAdsorbentZero, adsorbent.m_zeroEnergyDist);

    m_kind.m_poreModel = CHKCalc::eHKSlit;
    m_kind.m_loadingCorrection = 0;
    m_kind.m_ipSelection = HK_IP_ENTERED;
    // The record holds the parameter in units of 1e-43: a stored 3.49 becomes 3.49e-43.
    m_kind.m_enteredIP = f(kInteraction) * 1e-43;
    // The flags go in HKReportEnum order: table, cumulative plot, differential plot, summary. Any
    // nonzero byte becomes 1.
    m_kind.m_reportFlags = {static_cast<std::uint16_t>(b(kTabularFlag) != 0), static_cast<std::uint16_t>(b(kPlots[0]) != 0),
                            static_cast<std::uint16_t>(b(kPlots[1]) != 0), static_cast<std::uint16_t>(b(kSummaryFlag) != 0)};
    for (int i = 0; i < 6; ++i) {
        int code = b(kColumns + static_cast<std::size_t>(i));
        // Codes 1 and 2 change places: an old 1 becomes absolute pressure (2) and an old 2
        // relative pressure (1). Other codes pass through unchanged.
        if (code == 1)
            code = 2;
        else if (code == 2)
            code = 1;
        m_kind.m_columns.SetColumn(i, code);
    }
    // An old plot record: the part switch at 0, four limits (x min, x max, y min, y max) at 2,
    // the curve choice at 18.
    for (std::size_t i = 0; i < 2; ++i) {
        // For the second plot the limits are read at 205, 209, 213 and 217 and the curve choice at
        // 221.
        SOldPlotOptions old;
        old.xMin = static_cast<float>(f(kPlots[i] + 2));
        old.xMax = static_cast<float>(f(kPlots[i] + 6));
        old.yMin = static_cast<float>(f(kPlots[i] + 10));
        old.yMax = static_cast<float>(f(kPlots[i] + 14));
        old.curves = b(kPlots[i] + 18);
        m_kind.m_plots[i].ConvertOldPlotOptions(old);
    }
    return true;
}

bool COldHKReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    return Convert(record, length, m_gasName);
}

bool COldHKReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return false;
}

bool COldHKReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return false;
}
