/*
 * Builds the table item's dialog and writes the outcome back to the item. Name, stride, minutes,
 * counts and window mode are bound by pointer straight to the item's members, while the eight
 * columns go through m_choice: the constructor folds kind and parameter number into one entry
 * value per column, and CanOk splits it again. The item must therefore outlive the dialog, which
 * Edit ensures by running it modally within a call on that item.
 */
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
using TableColumnCombo = CVHComboBoxTypedField<std::uint16_t>;
// The combo of column c has control number kTableEdFirstCombo + c, so the eight columns take 1800
// to 1807, and no other control may use these.
constexpr int kTableEdName = 1551, kTableEdStride = 2000, kTableEdUseStart = 2001, kTableEdUseEnd = 2002, kTableEdStart = 2003, kTableEdEnd = 2004, kTableEdFirstRadio = 2009,
              kTableEdLastRadio = 2010, kTableEdFirstN = 2011, kTableEdLastN = 2012, kTableEdFirstCombo = 1800;
constexpr std::uint32_t kTableEdNameStyle = 0x20;

// Both minute fields run from 0 to 99999.99; the longest value has eight characters and fits the
// width of nine.
TNumericDesc<double> TableMinutesDesc() {
    SNumberStyle style;
    style.width = 9;
    style.decimals = 2;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), 0.0, 99999.99, 0.0};
}

// Returns the parameter numbers a column may offer. With a data set these are its first
// GetParameterCount() entries, in its own order; without one, each index of the kind's registry,
// from 0 to its size less one.
std::vector<std::uint16_t> TableOfferedParameters(int kind, const SScrDataSet* dataSet) {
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
    AddTextEditField(&item.name, 32, kTableEdNameStyle, kTableEdName);
    AddTypedField(new CScrShowIfButton(&item, this));
    SNumberStyle strideStyle;
    strideStyle.width = 5;
    AddTypedField(new CFixedNumericEditField(kTableEdStride, &item.stride,
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), strideStyle, strideStyle), 1, 10000, 1}));
    // Each check box governs its own minutes field. The flags are unsigned 16-bit members while
    // the check field takes a short*; the width is the same, so the cast reads and writes the same
    // two bytes.
    for (const auto& [check, field, member, flag] :
         {std::tuple{kTableEdUseStart, kTableEdStart, &item.startMinutes, &item.useStart}, std::tuple{kTableEdUseEnd, kTableEdEnd, &item.endMinutes, &item.useEnd}}) {
        CVHCheckField* box = AddCheckField(reinterpret_cast<short*>(flag), check);
        CVHField* number = AddTypedField(new CVHNumericEditField(field, member, TableMinutesDesc()));
        if (box && number) box->EnableWhenChecked(number, false);
    }
    CVHRadioField* mode = AddRadioField(reinterpret_cast<short*>(&item.windowMode), kTableEdFirstRadio, kTableEdLastRadio);
    for (const auto& [id, member, radio] : {std::tuple{kTableEdFirstN, &item.firstN, kTableEdFirstRadio}, std::tuple{kTableEdLastN, &item.lastN, kTableEdLastRadio}}) {
        auto* count = AddTypedField(new CUInt32EditField(id, member, CUInt32EditField::MakeDesc(7)));
        if (count) count->SetLimits(1, 65000);
        if (mode && count) mode->EnableWhenSelected(count, radio, false);
    }
    const std::vector<std::uint16_t> offered = TableOfferedParameters(kind, dataSet);
    const SScrStepRegistry& registry = GetScriptStepRegistry(kind);
    for (int c = 0; c < CScrRptTable::kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // The combo is given the address of this element, so it has to live in the dialog and not
        // in a local; the parameter loop below may still change it after the combo is made.
        std::uint16_t& choice = m_choice[k];
        switch (item.columnKind[k]) {
        case CScrRptTable::kRecordTime: choice = kChoiceTime; break;
        case CScrRptTable::kElapsedTime: choice = kChoiceElapsed; break;
        // A parameter column starts as none too. The loop over the offered parameters sets its
        // value when it meets the column's parameter, so one that is not listed shows as none, and
        // is stored as none on OK.
        default: choice = kChoiceNone; break;
        }
        auto* combo = AddTypedField(new TableColumnCombo(kTableEdFirstCombo + c, &choice));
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
            // Parameter 4 becomes entry value 3 + 4 = 7, clear of the fixed choices 0 to 2.
            const auto value = static_cast<std::uint16_t>(kParameterBase + p);
            if (item.columnKind[k] == CScrRptTable::kParameter && item.columnParameter[k] == p) choice = value;
            combo->AddItem(text, value, false);
        }
    }
}

// The base class checks first, and its refusal leaves the item's columns as they were.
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
            // Entry value 7 gives back 7 - 3 = parameter 4. The other kinds leave columnParameter
            // untouched, so it may hold an old number and is to be read only along with
            // kParameter.
            m_item.columnParameter[k] = static_cast<std::uint16_t>(choice - kParameterBase);
        }
    }
    return true;
}

bool CScrRptTable::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrReportOptionsTableEditor dialog(scriptKind, parent, dataSet, *this);
    return dialog.RunModal();
}
