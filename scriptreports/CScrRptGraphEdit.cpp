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
using Combo = CVHComboBoxTypedField<std::int32_t>;
constexpr int kName = 1551, kStride = 2000, kUseStart = 2001, kUseEnd = 2002, kStart = 2003, kEnd = 2004, kFirstRadio = 2009,
              kLastRadio = 2010, kFirstN = 2011, kLastN = 2012, kMarkers = 1667, kLines = 1710, kCombo = 1760, kAuto = 1720,
              kMin = 1730, kMax = 1750, kScale = 1770;

TNumericDesc<double> Desc(int width, int decimals, double lower, double upper) {
    SNumberStyle style;
    style.width = width;
    style.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), lower, upper, 0.0};
}
} // namespace

CScrRptGraphEditor::CScrRptGraphEditor(int kind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptGraph& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_GRAPH_EDITOR)), m_item(item) {
    TrackDataContainer(item);
    AddTextEditField(&item.name, 0, 0x20, kName);
    AddTypedField(new CScrShowIfButton(&item, this));
    SNumberStyle strideStyle;
    strideStyle.width = 5;
    AddTypedField(new CFixedNumericEditField(kStride, &item.stride,
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), strideStyle, strideStyle), 1, 10000, 1}));
    for (const auto& [check, field, member, flag] :
         {std::tuple{kUseStart, kStart, &item.startMinutes, &item.useStart}, std::tuple{kUseEnd, kEnd, &item.endMinutes, &item.useEnd}}) {
        CVHCheckField* box = AddCheckField(reinterpret_cast<short*>(flag), check);
        CVHField* number = AddTypedField(new CVHNumericEditField(field, member, Desc(9, 2, 0.0, 99999.99)));
        if (box && number) box->EnableWhenChecked(number, false);
    }
    CVHRadioField* mode = AddRadioField(reinterpret_cast<short*>(&item.windowMode), kFirstRadio, kLastRadio);
    for (const auto& [id, member, radio] : {std::tuple{kFirstN, &item.firstN, kFirstRadio}, std::tuple{kLastN, &item.lastN, kLastRadio}}) {
        auto* count = AddTypedField(new CUInt32EditField(id, member, CUInt32EditField::MakeDesc(7)));
        if (count) count->SetLimits(1, 65000);
        if (mode && count) mode->EnableWhenSelected(count, radio, false);
    }
    AddCheckField(reinterpret_cast<short*>(&item.drawMarkers), kMarkers);
    AddCheckField(reinterpret_cast<short*>(&item.drawLines), kLines);

    std::vector<std::uint16_t> offered;
    if (dataSet) offered = dataSet->parameters;
    else
        for (std::size_t p = 0; p < GetScriptStepRegistry(kind).parameters.size(); ++p) offered.push_back(static_cast<std::uint16_t>(p));
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (int s = 0; s < CScrRptGraph::kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        std::int32_t& choice = m_choice[k];
        const bool listed = std::find(offered.begin(), offered.end(), item.parameter[k]) != offered.end();
        choice = listed ? item.parameter[k] : (s == 1 && !offered.empty() ? offered.front() : kLeadFirst);
        if (s == 0 && item.horizontalMode == CScrRptGraph::kRecordTime) choice = kLeadFirst;
        if (s == 0 && item.horizontalMode == CScrRptGraph::kElapsedTime) choice = kLeadSecond;
        if (s >= 2 && !item.used[k]) choice = kLeadFirst;
        auto* combo = AddTypedField(new Combo(kCombo + s, &choice));
        if (combo) {
            if (s == 0) {
                combo->AddItem(CStr(res::IDS_STAT_TIME), kLeadFirst, false);
                combo->AddItem(CStr(res::IDS_STAT_ELAPSED_TIME), kLeadSecond, false);
            } else if (s >= 2) {
                combo->AddItem(CStr(res::IDS_TABLE_CHOICE_NONE), kLeadFirst, false);
            }
            for (std::uint16_t p : offered) {
                const std::uint16_t nameId = registry.GetParameterDesc(p).name;
                combo->AddItem(nameId != 0 ? CStr(nameId) : CStr(), p, false);
            }
        }
        CVHCheckField* automatic = AddCheckField(reinterpret_cast<short*>(&item.automatic[k]), kAuto + s);
        for (const auto& [id, member] : {std::pair{kMin + s, &item.minimum[k]}, std::pair{kMax + s, &item.maximum[k]}}) {
            CVHField* limit = AddTypedField(new CVHNumericEditField(id, member, Desc(14, 6, -1e99, 1e99)));
            if (automatic && limit) automatic->EnableWhenUnchecked(limit, false);
        }
        AddRadioField(reinterpret_cast<short*>(&item.scale[k]), kScale + 3 * s, kScale + 3 * s + 1);
    }
}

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

bool CScrRptGraph::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrRptGraphEditor dialog(scriptKind, parent, dataSet, *this);
    return dialog.RunModal();
}
