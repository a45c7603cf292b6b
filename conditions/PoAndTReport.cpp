// The Po and T section's block of the analysis-conditions report.

#include "conditions/PoAndTDC.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/PoAndTChoices.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"

#include <boost/format.hpp>

#include <optional>

namespace {

// A detail row: its label and either a typed value or a text; no row when neither is there.
struct SPoAndTDetail {
    CStr label;
    // Takes precedence over the text when the row is written, so a case fills one of the two and
    // leaves the other empty.
    std::optional<TFormattedNumeric<double>> value;
    CStr text;
};

// Fills the placeholder of a resource text with the Po name, so the title, labels and option texts
// use one name.
CStr PoAndTFormatPo(unsigned id, const CStr& poName) { return CStr(FormatFromResource(id) % poName); }

} // namespace

// Builds the block from the top down: the Po option, at most one detail row for it, the
// temperature option with the bath value if that was entered, and the ambient temperature if its
// feature is on. The result is null without a page.
CReportTableData* PoAndTDC::AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const {
    if (!page) return nullptr;
    const CSubsetOptions& features = GetOwnerFeatureSet(GetOwner());
    // Matters to the PoMeasuredAtInterval case alone: with the feature on, the wording changes and
    // the interval row is dropped.
    const bool measured = features.IsEnabled(kFeatureMeasuredPo);
    const CStr poName = PoUnitName();

    // Stands when the stored option matches no enumerator: the switch has no default, so the
    // option row then shows the no-value text and no detail follows.
    unsigned description = res::IDS_COND_NO_VALUE_TEXT;
    SPoAndTDetail detail;
    switch (m_poOption) {
    case PoEntered:
        description = res::IDS_CSR_POT_ENTERED;
        detail = {PoAndTFormatPo(res::IDS_CSR_POT_ENTERED_PO, poName), m_enteredPo, {}};
        break;
    case PoMeasuredAtInterval:
        description = measured ? res::IDS_CSR_POT_MEASURED_DURING : res::IDS_CSR_POT_MEASURED_INTERVAL;
        if (!measured) detail = {CStr(res::IDS_CSR_POT_INTERVAL), m_interval, {}};
        break;
    case PoFromPsatTube:
        description = res::IDS_CSR_POT_FROM_TUBE;
        // The tube gas record's full name, not the section's copy of it.
        if (m_adsorptive != nullptr) detail = {CStr(res::IDS_CSR_POT_TUBE_GAS), std::nullopt, m_adsorptive->GetComment()};
        break;
    case PoMeasured3: description = res::IDS_CSR_POT_SERIES; break;
    case PoMeasured4:
        description = res::IDS_CSR_POT_SINGLE;
        detail = {PoAndTFormatPo(res::IDS_CSR_POT_SECOND_PO, poName), m_secondPo, {}};
        break;
    case PoMeasured5: description = res::IDS_CSR_POT_SERIES_SECOND; break;
    case PoMeasuredAdjusted: description = res::IDS_CSR_POT_ADJUSTED; break;
    case PoFromBathTemperature: description = res::IDS_CSR_POT_FROM_BATH; break;
    case PoMeasured8: description = res::IDS_CSR_POT_SERIES_THIRD; break;
    }

    CLabelValueTable table = CLabelValueTable::Create(
        showLabels, page, CTableCellText(PoAndTFormatPo(res::IDS_CSR_POT_TITLE, poName), {}), 75, 775);
    table.AddRow(PoAndTFormatPo(res::IDS_CSR_POT_PO_OPTION, poName), CStr(description));
    // A case without a detail, a null tube gas or one with an empty comment fails both tests, and
    // the option row stands alone.
    if (detail.value)
        table.AddQuantityRow(detail.label, *detail.value, nullptr);
    else if (!detail.text.IsEmpty())
        table.AddRow(detail.label, detail.text);

    // An entered temperature also shows its value; one taken from Po shows just the option, and
    // any other code the no-value text.
    if (m_tempOption == TempEntered) {
        table.AddRow(CStr(res::IDS_CSR_POT_TEMP_OPTION), CStr(res::IDS_CSR_POT_ENTERED));
        table.AddQuantityRow(CStr(res::IDS_CSR_POT_BATH), m_bathTemperature, nullptr);
    } else if (m_tempOption == TempFromPo) {
        table.AddRow(CStr(res::IDS_CSR_POT_TEMP_OPTION), PoAndTFormatPo(res::IDS_CSR_POT_TEMP_FROM_PO, poName));
    } else {
        table.AddRow(CStr(res::IDS_CSR_POT_TEMP_OPTION), CStr(res::IDS_COND_NO_VALUE_TEXT));
    }
    if (features.IsEnabled(kFeatureAmbientTemperature))
        table.AddQuantityRow(CStr(res::IDS_CSR_POT_AMBIENT), m_ambient, nullptr);
    return table.GetItem(previous);
}
