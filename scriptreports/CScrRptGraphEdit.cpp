/*
 * Builds the dialog that edits a graph item and runs it modally. Most fields are bound directly to
 * the item's members, so their values need no copying here. The slot combos are the exception:
 * they work on m_choice, where one number stands for either a parameter id or a leading entry such
 * as a time or no parameter. The constructor derives those numbers from the item, and CanOk turns
 * them back into the horizontal mode, use flags and parameters.
 */
#include "scriptreports/CScrRptGraphEdit.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CUInt32EditField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "scriptreports/CScrRptGraph.h"
#include "scriptreports/CScrShowIfButton.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
using GraphSlotCombo = CVHComboBoxTypedField<std::int32_t>;
// The ids for combo, automatic, minimum, maximum and scale are bases to which the slot number is
// added, so each needs a free run behind it. Slot 6, for example, has its combo at 1766.
constexpr int kGraphEdName = 1551, kGraphEdStride = 2000, kGraphEdUseStart = 2001, kGraphEdUseEnd = 2002, kGraphEdStart = 2003, kGraphEdEnd = 2004, kGraphEdFirstRadio = 2009,
              kGraphEdLastRadio = 2010, kGraphEdFirstN = 2011, kGraphEdLastN = 2012, kGraphEdMarkers = 1667, kGraphEdLines = 1710, kGraphEdCombo = 1760, kGraphEdAuto = 1720,
              kGraphEdMin = 1730, kGraphEdMax = 1750, kGraphEdScale = 1770;

TNumericDesc<double> GraphEdDesc(int width, int decimals, double lower, double upper) {
    SNumberStyle style;
    style.width = width;
    style.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), lower, upper, 0.0};
}
} // namespace

CScrRptGraphEditor::CScrRptGraphEditor(int kind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptGraph& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_GRAPH_EDITOR)), m_item(item) {
    TrackDataContainer(item);
    AddTextEditField(&item.name, 0, 0x20, kGraphEdName);
    AddTypedField(new CScrShowIfButton(&item, this));
    SNumberStyle strideStyle;
    strideStyle.width = 5;
    AddTypedField(new CFixedNumericEditField(kGraphEdStride, &item.stride,
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), strideStyle, strideStyle), 1, 10000, 1}));
    // Each time limit can be edited only while its check box is set. The check fields take a
    // pointer to short, so the flags behind them must stay 16 bits wide.
    for (const auto& [check, field, member, flag] :
         {std::tuple{kGraphEdUseStart, kGraphEdStart, &item.startMinutes, &item.useStart}, std::tuple{kGraphEdUseEnd, kGraphEdEnd, &item.endMinutes, &item.useEnd}}) {
        CVHCheckField* box = AddCheckField(reinterpret_cast<short*>(flag), check);
        CVHField* number = AddTypedField(new CVHNumericEditField(field, member, GraphEdDesc(9, 2, 0.0, 99999.99)));
        if (box && number) box->EnableWhenChecked(number, false);
    }
    CVHRadioField* mode = AddRadioField(reinterpret_cast<short*>(&item.windowMode), kGraphEdFirstRadio, kGraphEdLastRadio);
    // The radio selection decides which count can be edited. The dialog limits both to 1 through
    // 65000, although the members are 32 bits wide.
    for (const auto& [id, member, radio] : {std::tuple{kGraphEdFirstN, &item.firstN, kGraphEdFirstRadio}, std::tuple{kGraphEdLastN, &item.lastN, kGraphEdLastRadio}}) {
        auto* count = AddTypedField(new CUInt32EditField(id, member, CUInt32EditField::MakeDesc(7)));
        if (count) count->SetLimits(1, 65000);
        if (mode && count) mode->EnableWhenSelected(count, radio, false);
    }
    AddCheckField(reinterpret_cast<short*>(&item.drawMarkers), kGraphEdMarkers);
    AddCheckField(reinterpret_cast<short*>(&item.drawLines), kGraphEdLines);

    std::vector<std::uint16_t> offered;
    // Without a data set, every parameter id in the step registry is offered.
    if (dataSet) offered = dataSet->parameters;
    else
        for (std::size_t p = 0; p < GetScriptStepRegistry(kind).parameters.size(); ++p) offered.push_back(static_cast<std::uint16_t>(p));
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (int s = 0; s < CScrRptGraph::kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        std::int32_t& choice = m_choice[k];
        const bool listed = std::find(offered.begin(), offered.end(), item.parameter[k]) != offered.end();
        // The parameter is taken if it is offered; otherwise slot 1 falls back to the first
        // offered one and the others to kLeadFirst. The lines below then override this for time
        // modes and unused slots. An unused slot 3 that still holds parameter 1 thus starts at -1,
        // and slot 0 in elapsed time at -2.
        choice = listed ? item.parameter[k] : (s == 1 && !offered.empty() ? offered.front() : std::int32_t{kLeadFirst});
        if (s == 0 && item.horizontalMode == CScrRptGraph::kRecordTime) choice = kLeadFirst;
        if (s == 0 && item.horizontalMode == CScrRptGraph::kElapsedTime) choice = kLeadSecond;
        if (s >= 2 && !item.used[k]) choice = kLeadFirst;
        auto* combo = AddTypedField(new GraphSlotCombo(kGraphEdCombo + s, &choice));
        if (combo) {
            if (s == 0) {
                combo->AddItem(CStr(res::IDS_STAT_TIME), kLeadFirst, false);
                combo->AddItem(CStr(res::IDS_STAT_ELAPSED_TIME), kLeadSecond, false);
            } else if (s >= 2) {
                // Slot 1 gets no such entry, since the graph always plots it.
                combo->AddItem(CStr(res::IDS_TABLE_CHOICE_NONE), kLeadFirst, false);
            }
            for (std::uint16_t p : offered) {
                const std::uint16_t nameId = registry.GetParameterDesc(p).name;
                combo->AddItem(nameId != 0 ? CStr(nameId) : CStr(), p, false);
            }
        }
        CVHCheckField* automatic = AddCheckField(reinterpret_cast<short*>(&item.automatic[k]), kGraphEdAuto + s);
        for (const auto& [id, member] : {std::pair{kGraphEdMin + s, &item.minimum[k]}, std::pair{kGraphEdMax + s, &item.maximum[k]}}) {
            CVHField* limit = AddTypedField(new CVHNumericEditField(id, member, GraphEdDesc(14, 6, -1e99, 1e99)));
            // The limits matter only when automatic scaling is off, so they are open for editing
            // only then.
            if (automatic && limit) automatic->EnableWhenUnchecked(limit, false);
        }
        // Each slot has two adjacent radio ids at a step of three: 1770 and 1771 for slot 0, 1773
        // and 1774 for slot 1.
        AddRadioField(reinterpret_cast<short*>(&item.scale[k]), kGraphEdScale + 3 * s, kGraphEdScale + 3 * s + 1);
    }
}

// Nothing is translated if the base class refuses. Leading entries are negative and leave the
// stored parameter as it was, so slot 0 keeps its parameter while a time is chosen. Choosing -1 in
// slot 4 clears its use flag; choosing 12 sets the flag and stores 12.
bool CScrRptGraphEditor::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    for (int s = 0; s < CScrRptGraph::kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        const std::int32_t choice = m_choice[k];
        m_item.used[k] = 1;
        if (s == 0) m_item.horizontalMode = choice == kLeadFirst ? CScrRptGraph::kRecordTime
                                          : choice == kLeadSecond ? CScrRptGraph::kElapsedTime
                                                                  : CScrRptGraph::kParameterX;
        if (s >= 2 && choice == kLeadFirst) m_item.used[k] = 0;
        if (choice >= 0) m_item.parameter[k] = static_cast<std::uint16_t>(choice);
    }
    return true;
}

// The dialog works on this very item, not on a copy.
bool CScrRptGraph::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrRptGraphEditor dialog(scriptKind, parent, dataSet, *this);
    return dialog.RunModal();
}
