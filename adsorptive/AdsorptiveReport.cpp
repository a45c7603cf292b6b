// The adsorptive record's rows in reports: one label-value table whose rows follow the record's
// selectors and the features of the document's instrument family.

#include "adsorptive/CAdsorptiveDataSubset.h"

#include "datafiles/CSubsetOptions.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/Adsorptive.h"

#include <boost/format.hpp>

namespace {

namespace adsreport {
// Ids under which the document's feature set is asked what its instrument family offers. They have
// to agree with the ids the feature set is filled with.
constexpr std::int32_t kMfcGasConstant = 8193;
constexpr std::int32_t kMixture = 8195;
constexpr std::int32_t kPsatTable = 8198;
constexpr std::int32_t kCompressibilityData = 8199;
constexpr std::int32_t kDosingMode1 = 8200;
constexpr std::int32_t kDosingOptions = 8203;
constexpr std::int32_t kDosingMode = 8204;
constexpr std::int32_t kNonIdealityFactor = 8209;
constexpr std::int32_t kHardSphereDiameter = 8212;
constexpr std::int32_t kCompressibilityFlag = 8192;
// Unlike the ids above, this one is a key into the feature set's values and yields the limit
// itself, not a yes or no.
constexpr std::int32_t kDosingLimit = 8217;
} // namespace adsreport

constexpr std::int32_t kAdsReportLeft = 75;
constexpr std::int32_t kAdsReportRight = 775;

// Shared by the families without compressibility data and by records that chose the non-ideality
// correction, so both show the same two rows.
void AddAdsNonIdealityRows(CLabelValueTable& table, const SAdsorptiveData& d)
{
    table.AddQuantityRowById(res::IDS_ADS_RPT_NON_IDEALITY, d.NonIdeality, nullptr);
    table.AddQuantityRowById(res::IDS_ADS_RPT_DCF, d.DensityConversionFactor, nullptr);
}

} // namespace

// The limit is quoted only when the dosing options are enabled and a limit value is present; if
// either is lacking, the text says there is no limit.
CStr GetDosingLimitText(const CSubsetOptions& features)
{
    const auto limit = features.values.find(adsreport::kDosingLimit);
    if (features.IsEnabled(adsreport::kDosingOptions) && limit != features.values.end())
        return CStr(FormatFromResource(res::IDS_ADS_RPT_DOSING_LIMIT) % limit->second);
    return CStr(res::IDS_ADS_RPT_DOSING_NO_LIMIT);
}

CReportDataItemBase* CAdsorptiveDataSubset::AddReportRows(CReportPageData* page, std::int32_t, const CBaseReport*,
                                                          CReportDataItemBase* resultItem)
{
    // Without a page nothing is added, and the caller gets its own item back to carry on from.
    if (!page) return resultItem;
    // Not tested for null, because every constructor goes through Construct, which makes the
    // record.
    const SAdsorptiveData& d = *m_data;
    const CSubsetOptions& features = GetFeatureSet();
    // Report data carry no show-labels choice yet: the labels show.
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(), kAdsReportLeft, kAdsReportRight);
    // Full name with the short name in brackets, such as "Nitrogen (N2)".
    table.AddRowById(res::IDS_ADS_RPT_ADSORPTIVE, d.Name + u" (" + d.SecondName + u")");

    const bool compressibility = features.IsEnabled(adsreport::kCompressibilityData);
    const bool nonIdeality = features.IsEnabled(adsreport::kNonIdealityFactor);
    const bool mode1 = features.IsEnabled(adsreport::kDosingMode1);
    // Left out only for a family that has compressibility data but no non-ideality factor.
    if (!compressibility || nonIdeality) table.AddYesNoRow(res::IDS_ADS_RPT_NO_PSAT, d.NoSaturationPressure != 0);
    table.AddQuantityRowById(res::IDS_ADS_RPT_MANIFOLD, d.ManifoldPressure, nullptr);
    // The record holds this diameter as a bare double, so it is wrapped as a length to get a
    // quantity row like its neighbours.
    if (features.IsEnabled(adsreport::kHardSphereDiameter))
        table.AddQuantityRowById(res::IDS_ADS_RPT_HARD_SPHERE, TFormattedNumeric<double>(DLength::Descriptor(), d.HardSphereDiameter),
                                 nullptr);
    table.AddQuantityRowById(res::IDS_ADS_RPT_CS_AREA, d.CrossSectionalArea, nullptr);
    table.AddQuantityRowById(res::IDS_ADS_RPT_MOL_WEIGHT, d.MolecularWeight, nullptr);
    if (features.IsEnabled(adsreport::kMfcGasConstant))
        table.AddQuantityRowById(res::IDS_ADS_RPT_MFC_CONSTANT, d.MFCGasConstant, nullptr);
    table.AddQuantityRowById(res::IDS_ADS_RPT_THERMAL_CONDUCTIVITY, d.ThermalConductivity, nullptr);
    if (features.IsEnabled(adsreport::kMixture)) {
        // The yes or no shows for a pure gas as well; the three rows that describe the mixture
        // follow only for a yes.
        table.AddYesNoRow(res::IDS_ADS_RPT_MIXTURE, d.IsMixture != 0);
        if (d.IsMixture != 0) {
            table.AddRowById(res::IDS_ADS_RPT_BALANCE_GAS, d.MixtureBalanceGas);
            table.AddRowById(res::IDS_ADS_RPT_ACTIVE_GAS, d.MixtureActiveGas);
            table.AddQuantityRowById(res::IDS_ADS_RPT_ACTIVE_CONCENTRATION, d.ActiveGasConcentration, nullptr);
        }
    }

    // Three cases. With the feature on and compressibility data chosen, the file is shown. With
    // the feature on and the other correction chosen, a heading and the two factors are shown.
    // With the feature off, the factors stand without a heading, whatever correction the record
    // stores.
    if (compressibility && d.CompressibilityCorrection == CORRECTION_COMPRESSIBILITY_DATA) {
        // Saying that the non-ideality correction is off makes sense only where the family offers
        // it.
        if (nonIdeality) table.AddRowById(res::IDS_ADS_RPT_NON_IDEALITY_OFF, CStr());
        if (features.IsEnabled(adsreport::kCompressibilityFlag))
            table.AddYesNoRow(res::IDS_ADS_RPT_COMPRESSIBILITY_FLAG, d.Compressibility.GetFlag() != 0);
        table.AddRowById(res::IDS_ADS_RPT_COMPRESSIBILITY_FILE, d.CompressibilityFile);
    } else if (compressibility) {
        table.AddRowById(res::IDS_ADS_RPT_NON_IDEALITY_ON, CStr());
        AddAdsNonIdealityRows(table, d);
    } else {
        AddAdsNonIdealityRows(table, d);
    }

    if (features.IsEnabled(adsreport::kDosingMode)) {
        // The text id is found by adding the mode to the id of mode 0, so the five ids must follow
        // one another in mode order: mode 3 takes IDS_ADS_RPT_DOSING_MODE_0 + 3.
        const std::uint16_t mode = d.DosingMode;
        // A mode beyond the five would name an unrelated text.
        CStr text(mode <= DOSING_MODE_4 ? res::IDS_ADS_RPT_DOSING_MODE_0 + mode : res::IDS_ADS_NO_VALUE);
        // Mode 2 shows the limit text in every family. Mode 1 does so only where the family lacks
        // the mode 1 feature; elsewhere it keeps its own text.
        if (mode == DOSING_MODE_2 || (mode == DOSING_MODE_1 && !mode1)) text = GetDosingLimitText(features);
        table.AddRowById(res::IDS_ADS_RPT_DOSING, text);
        // Depends on the mode and not on the text chosen above, so mode 1 gets these rows even
        // when it kept its own text.
        if (features.IsEnabled(adsreport::kDosingOptions) && (mode == DOSING_MODE_1 || mode == DOSING_MODE_2)) {
            table.AddYesNoRow(res::IDS_ADS_RPT_DOSING_OPTION1, d.DosingOption1 != 0);
            table.AddYesNoRow(res::IDS_ADS_RPT_DOSING_OPTION2, d.DosingOption2 != 0);
        }
        if (mode == DOSING_MODE_3) {
            table.AddQuantityRowById(res::IDS_ADS_RPT_VAPOR_TEMPERATURE, d.VaporTemperature, nullptr);
            table.AddYesNoRow(res::IDS_ADS_RPT_VAPOR_DOSING, d.VaporDosingOption != 0);
        }
    }

    if (d.VaporPressureRelation == VAPOR_RELATION_ABC) {
        // The order matters: the loop counts the label id up from IDS_ADS_RPT_VAPOR_A, so C takes
        // that id + 2 and the upper end of the range that id + 4. A new parameter needs its id at
        // the matching place.
        const TFormattedNumeric<double>* params[] = {&d.VaporParamA, &d.VaporParamB, &d.VaporParamC, &d.VaporRangeLow,
                                                     &d.VaporRangeHigh};
        unsigned id = res::IDS_ADS_RPT_VAPOR_A;
        for (const TFormattedNumeric<double>* p : params) table.AddQuantityRowById(id++, *p, nullptr);
    }

    // The rows become an item first, so that the saturation table, where the family has one, is
    // chained behind them and its result is what the caller continues from.
    CReportTableData* item = table.GetItem(resultItem);
    if (features.IsEnabled(adsreport::kPsatTable)) return d.PsatVsT.AddToReport(*page, item, true);
    return item;
}
