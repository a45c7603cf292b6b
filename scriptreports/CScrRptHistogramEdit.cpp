/*
 * Builds the editing form for one histogram item and carries the result back. Name, show-if rule
 * and scale are bound to the item itself, while bins, bounds and slot choices are edited in the
 * dialog's own members. CanOk copies those members into the item once the base form accepts. Edit
 * runs the dialog on the item and returns the dialog's result.
 */
#include "scriptreports/CScrRptHistogramEdit.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "scriptreports/CScrRptHistogram.h"
#include "scriptreports/CScrShowIfButton.h"

#include <algorithm>
#include <vector>

namespace {
using HistSlotCombo = CVHComboBoxTypedField<std::int32_t>;
// The slot combos take consecutive ids from kHistEdCombo, 1760 to 1765 for six slots, so that
// range must stay free for them.
constexpr int kHistEdName = 1551, kHistEdLogRadio = 1770, kHistEdLinearRadio = 1771, kHistEdBins = 2020, kHistEdLower = 2021, kHistEdUpper = 2022, kHistEdCombo = 1760;
} // namespace

CScrRptHistogramEditor::CScrRptHistogramEditor(int kind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptHistogram& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_HISTOGRAM_EDITOR)), m_item(item), m_bins(item.bins), m_lower(item.lower),
      m_upper(item.upper) {
    TrackDataContainer(item);
    AddTextEditField(&item.name, 32, 0x20, kHistEdName);
    AddTypedField(new CScrShowIfButton(&item, this));
    // The button order carries the value: logarithmic comes first for scale 0, linear second for
    // scale 1.
    AddRadioField(reinterpret_cast<short*>(&item.scale), kHistEdLogRadio, kHistEdLinearRadio);
    SNumberStyle binStyle;
    binStyle.width = 4;
    AddTypedField(new CFixedNumericEditField(kHistEdBins, &m_bins,
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), binStyle, binStyle), 10, 1024, 128}));
    SNumberStyle boundStyle;
    boundStyle.width = 8;
    boundStyle.decimals = 5;
    const TNumericDesc<double> bound{SNumericFormat(CUnits(), boundStyle, boundStyle), -1e7, 1e7, 0.0};
    AddTypedField(new CVHNumericEditField(kHistEdLower, &m_lower, bound));
    AddTypedField(new CVHNumericEditField(kHistEdUpper, &m_upper, bound));

    // With a data set, only its parameters can be picked; without one, every parameter registered
    // for the script kind is offered.
    std::vector<std::uint16_t> offered;
    if (dataSet) offered = dataSet->parameters;
    else
        for (std::size_t p = 0; p < GetScriptStepRegistry(kind).parameters.size(); ++p) offered.push_back(static_cast<std::uint16_t>(p));
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (int s = 0; s < CScrRptHistogram::kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        std::int32_t& choice = m_choice[k];
        const bool listed = std::find(offered.begin(), offered.end(), item.parameter[k]) != offered.end();
        // Slot 0 ignores its used flag and falls back to the first offered parameter, if there is
        // one; the other slots fall back to none. With 3 and 7 offered, a stored parameter 5
        // becomes 3 in slot 0 and kNoParameter in slot 2.
        choice = listed && (s == 0 || item.used[k]) ? item.parameter[k] : (s == 0 && !offered.empty() ? offered.front() : std::int32_t{kNoParameter});
        auto* combo = AddTypedField(new HistSlotCombo(kHistEdCombo + s, &choice));
        if (!combo) continue;
        if (s > 0) combo->AddItem(CStr(res::IDS_TABLE_CHOICE_NONE), kNoParameter, false);
        // A definition without parameters still gives slot 0 an entry to show.
        if (s == 0 && offered.empty()) combo->AddItem(CStr(), kNoParameter, false);
        for (std::uint16_t p : offered) {
            const std::uint16_t nameId = registry.GetParameterDesc(p).name;
            combo->AddItem(nameId != 0 ? CStr(nameId) : CStr(), p, false);
        }
    }
}

// If the base form refuses, the item's bins, bounds and slots stay as they were.
bool CScrRptHistogramEditor::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    m_item.bins = m_bins;
    m_item.lower = m_lower;
    m_item.upper = m_upper;
    for (int s = 0; s < CScrRptHistogram::kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        // The choice is wider than a parameter id and signed, so kNoParameter (-1) cannot collide
        // with a real 16-bit id.
        const std::int32_t choice = m_choice[k];
        m_item.used[k] = s == 0 || choice != kNoParameter ? 1 : 0;
        // Choosing none only clears the used flag; the slot's earlier parameter stays stored. Slot
        // 0 is marked used whatever its choice.
        if (choice >= 0) m_item.parameter[k] = static_cast<std::uint16_t>(choice);
    }
    return true;
}

bool CScrRptHistogram::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrRptHistogramEditor dialog(scriptKind, parent, dataSet, *this);
    return dialog.RunModal();
}
