#include "scriptreports/CScrRptTableEdit.h"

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
#include "scriptreports/CScrRptTable.h"
#include "scriptreports/CScrShowIfButton.h"

namespace {
using Combo = CVHComboBoxTypedField<std::uint16_t>;
constexpr int kName = 1551, kStride = 2000, kUseStart = 2001, kUseEnd = 2002, kStart = 2003, kEnd = 2004, kFirstRadio = 2009,
              kLastRadio = 2010, kFirstN = 2011, kLastN = 2012, kFirstCombo = 1800;
constexpr std::uint32_t kNameStyle = 0x20;

TNumericDesc<double> MinutesDesc() {
    SNumberStyle style;
    style.width = 9;
    style.decimals = 2;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), 0.0, 99999.99, 0.0};
}

std::vector<std::uint16_t> OfferedParameters(int kind, const SScrDataSet* dataSet) {
    std::vector<std::uint16_t> ids;
    if (dataSet) ids.assign(dataSet->parameters.begin(), dataSet->parameters.begin() + dataSet->GetParameterCount());
    else
        for (std::size_t p = 0; p < GetScriptStepRegistry(kind).parameters.size(); ++p) ids.push_back(static_cast<std::uint16_t>(p));
    return ids;
}
} // namespace

CScrReportOptionsTableEditor::CScrReportOptionsTableEditor(int kind, ui::Window* parent, const SScrDataSet* dataSet, CScrRptTable& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_TABLE_EDITOR)), m_item(item) {
    TrackDataContainer(item);
    AddTextEditField(&item.name, 32, kNameStyle, kName);
    AddTypedField(new CScrShowIfButton(&item, this));
    SNumberStyle strideStyle;
    strideStyle.width = 5;
    AddTypedField(new CFixedNumericEditField(kStride, &item.stride,
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), strideStyle, strideStyle), 1, 10000, 1}));
    for (const auto& [check, field, member, flag] :
         {std::tuple{kUseStart, kStart, &item.startMinutes, &item.useStart}, std::tuple{kUseEnd, kEnd, &item.endMinutes, &item.useEnd}}) {
        CVHCheckField* box = AddCheckField(reinterpret_cast<short*>(flag), check);
        CVHField* number = AddTypedField(new CVHNumericEditField(field, member, MinutesDesc()));
        if (box && number) box->EnableWhenChecked(number, false);
    }
    CVHRadioField* mode = AddRadioField(reinterpret_cast<short*>(&item.windowMode), kFirstRadio, kLastRadio);
    for (const auto& [id, member, radio] : {std::tuple{kFirstN, &item.firstN, kFirstRadio}, std::tuple{kLastN, &item.lastN, kLastRadio}}) {
        auto* count = AddTypedField(new CUInt32EditField(id, member, CUInt32EditField::MakeDesc(7)));
        if (count) count->SetLimits(1, 65000);
        if (mode && count) mode->EnableWhenSelected(count, radio, false);
    }
    const std::vector<std::uint16_t> offered = OfferedParameters(kind, dataSet);
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (int c = 0; c < CScrRptTable::kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        std::uint16_t& choice = m_choice[k];
        switch (item.columnKind[k]) {
        case CScrRptTable::kRecordTime: choice = kChoiceTime; break;
        case CScrRptTable::kElapsedTime: choice = kChoiceElapsed; break;
        default: choice = kChoiceNone; break;
        }
        auto* combo = AddTypedField(new Combo(kFirstCombo + c, &choice));
        m_combos[k] = combo;
        if (!combo) continue;
        combo->AddItem(CStr(res::IDS_TABLE_CHOICE_NONE), kChoiceNone, false);
        combo->AddItem(CStr(res::IDS_STAT_TIME), kChoiceTime, false);
        combo->AddItem(CStr(res::IDS_STAT_ELAPSED_TIME), kChoiceElapsed, false);
        for (std::uint16_t p : offered) {
            const std::uint16_t nameId = registry.GetParameterDesc(p).name;
            const CStr text = nameId != 0 ? CStr(nameId) : CStr();
            // A parameter without a name cannot be told apart in the list.
            if (text.IsEmpty()) continue;
            const auto value = static_cast<std::uint16_t>(kParameterBase + p);
            if (item.columnKind[k] == CScrRptTable::kParameter && item.columnParameter[k] == p) choice = value;
            combo->AddItem(text, value, false);
        }
    }
}

bool CScrReportOptionsTableEditor::CanOk() {
    if (!CMessageFormDlg::CanOk()) return false;
    for (int c = 0; c < CScrRptTable::kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // The entry's own value names the parameter, whatever entries were left out before it.
        const std::uint16_t choice = m_choice[k];
        if (choice == kChoiceNone) {
            m_item.columnKind[k] = CScrRptTable::kNone;
        } else if (choice == kChoiceTime) {
            m_item.columnKind[k] = CScrRptTable::kRecordTime;
        } else if (choice == kChoiceElapsed) {
            m_item.columnKind[k] = CScrRptTable::kElapsedTime;
        } else {
            m_item.columnKind[k] = CScrRptTable::kParameter;
            m_item.columnParameter[k] = static_cast<std::uint16_t>(choice - kParameterBase);
        }
    }
    return true;
}

bool CScrRptTable::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrReportOptionsTableEditor dialog(scriptKind, parent, dataSet, *this);
    return dialog.RunModal();
}
