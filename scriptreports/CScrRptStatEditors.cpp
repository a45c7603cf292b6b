/*
 * Builds the dialogs that set up one-variable and two-variable statistics of recorded data: the
 * quantity and its unit, the statistics to show and their limits. The dialogs bind their controls
 * straight to the report item. A sub-editor keeps the chosen list entry and turns it into a
 * parameter id through the data set, or uses the entry's number itself when there is none.
 * Choosing another parameter refills the unit list and goes back to its first unit. The two Edit
 * methods at the end run a dialog and store the chosen parameters after OK.
 */
#include "scriptreports/CScrRptStatEditors.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrShowIfButton.h"

#include <boost/format.hpp>

namespace {
using Combo = CVHComboBoxTypedField<std::uint16_t>;
// From kShown on these are bases to which the row number is added: row 3 has its check at 1823 and
// its limits button at 1883. They lie 20 apart, so a dialog with more than 20 rows would run one
// range into the next.
constexpr int kDataSetName = 1550, kItemName = 1551, kShown = 1820, kDecimals = 1840, kLabel = 1860, kLimits = 1880;
constexpr std::uint32_t kTextStyle = 0x10020, kNameStyle = 0x20;
constexpr double kLimitRange = 999999.999999999;

// Describes a number without units, using one width and precision for both styles of the format.
TNumericDesc<double> PlainDesc(int width, int precision, double lower, double upper) {
    SNumberStyle style;
    style.width = width;
    style.decimals = precision;
    return TNumericDesc<double>{SNumericFormat(CUnits(), style, style), lower, upper, 0.0};
}

// Selects the entry whose value is `value` (the first entry when none is).
void SelectValue(Combo* list, std::int32_t value) {
    // Entries are compared by value, not by index, because the fill methods skip unnamed
    // parameters: with column 1 unnamed, the entry at index 1 holds the value 2.
    if (!list || !list->Exists()) return;
    int found = 0;
    for (int i = 0, n = static_cast<int>(list->SendMessage(ui::CB_GETCOUNT)); i < n; ++i)
        if (list->GetItemValue(i) == value) {
            found = i;
            break;
        }
    list->SetCurSel(found, true);
}

// The chosen entry's value; none without a choice.
std::int32_t ChosenValue(Combo* list) {
    // Item values are columns or indexes from 0 up, so -1 cannot be mistaken for one; the change
    // handlers test for a negative result and then leave their state alone.
    if (!list) return -1;
    const int index = list->GetCurSel();
    return index < 0 ? -1 : list->GetItemValue(index);
}

std::uint16_t ColumnCount(int kind, const SScrDataSet* dataSet) {
    return dataSet ? dataSet->GetParameterCount()
                   : static_cast<std::uint16_t>(GetScriptStepRegistry(kind).parameters.size());
}

// The parameter of list column c: the data set's, or the registry's parameter c itself.
std::uint16_t ParameterAt(const SScrDataSet* dataSet, std::uint16_t c) {
    // For a set recording parameters 4 and 7, column 1 gives 7 and column 5, past the end, gives
    // 0; without a set column 5 gives 5.
    return dataSet ? (c < dataSet->GetParameterCount() ? dataSet->parameters[c] : 0) : c;
}

CStr ParameterName(int kind, std::uint16_t parameter) {
    // A name id of 0 marks a parameter without a name. The empty text returned for it is what
    // makes the list fillers leave the column out.
    const std::uint16_t id = GetScriptStepRegistry(kind).GetParameterDesc(parameter).name;
    return id != 0 ? CStr(id) : CStr();
}

void FillUnitChoices(int kind, Combo* list, std::uint16_t parameter, std::uint16_t chosen) {
    list->ResetContent();
    const SScrParameterUnits& units = GetScriptStepRegistry(kind).GetParameterUnits(parameter);
    // The value of an entry is its index in unitIds, and that index is what the selection stores.
    // A stored choice past the end, such as 3 with two units, selects the first entry.
    for (std::size_t u = 0; u < units.unitIds.size(); ++u)
        list->AddItem(CStr(units.unitIds[u]), static_cast<std::int32_t>(u), u == chosen);
    SelectValue(list, chosen);
}

// The rows of an item editor: shown check, decimals, label and limits button; the check enables
// the other three.
template <class Dialog>
void AddStatRow(Dialog* dialog, std::uint16_t* shown, CStr* decimals, CStr* label, int labelLength, int row, bool settings,
                int (Dialog::*onLimits)(zEvent*)) {
    // The check field works on a short, and C++ allows a uint16_t to be accessed through its
    // signed counterpart, so the check changes the item's own flag.
    CVHCheckField* check = dialog->AddCheckField(reinterpret_cast<short*>(shown), kShown + row);
    // A row without settings gets its check alone; some 2-D statistics are such rows.
    if (!settings || !check) return;
    CVHField* fields[] = {dialog->AddTextEditField(decimals, 1, kTextStyle, kDecimals + row),
                          dialog->AddTextEditField(label, labelLength, kTextStyle, kLabel + row),
                          dialog->AddTypedField(new CVHButtonField(kLimits + row, dialog, onLimits))};
    for (CVHField* field : fields)
        if (field) check->EnableWhenChecked(field, false);
}

template <std::size_t N>
void TrimAll(std::array<CStr, N>& texts) {
    for (CStr& text : texts) text.Trim();
}

template <class Item>
bool RunLimits(ui::Window* parent, Item& item, int i, int width, int precision) {
    // The three arrays below and the copying back after OK share one order: low, high, second low,
    // second high. The dialog walks them with a single index, so a swap in one array would pair a
    // flag with the wrong number or text.
    const auto k = static_cast<std::size_t>(i);
    CScrStatLimitsDlg::SBinding binding{{&item.lowOn[k], &item.highOn[k], &item.lowOn2[k], &item.highOn2[k]},
                                        {&item.low[k], &item.high[k], &item.low2[k], &item.high2[k]},
                                        {item.lowText[k], item.highText[k], item.lowText2[k], item.highText2[k]}};
    CScrStatLimitsDlg dialog(parent, binding, width, precision);
    // On cancel the edited texts are dropped together with the binding.
    if (!dialog.RunModal()) return false;
    item.lowText[k] = binding.texts[0];
    item.highText[k] = binding.texts[1];
    item.lowText2[k] = binding.texts[2];
    item.highText2[k] = binding.texts[3];
    return true;
}
} // namespace

// Gives width and precision, so the variation takes 8 characters with 5 decimals and the duration
// 6 with none; the other statistics share the wide layout that the 2-D limits use as well.
std::pair<int, int> GetStat1DLimitLayout(int statistic) {
    if (statistic == CScrRpt1DStat::kVariation) return {8, 5};
    if (statistic == CScrRpt1DStat::kDuration) return {6, 0};
    return {17, 9};
}

// ---- the 1-D sub-editor

CNoviceRpt1DStatSubEditor::CNoviceRpt1DStatSubEditor(int scriptKind, CVHFieldContainerBase* parent, const SScrDataSet* dataSet,
                                                     CScr1DComboBoxData* selection, std::uint16_t statistic, bool showStatistics)
    : CSubEditor(parent), m_kind(scriptKind), m_statistic(statistic), m_dataSet(dataSet), m_selection(selection),
      m_showStatistics(showStatistics) {
    // The combo is bound to m_position, which holds a column of the data set and not a parameter
    // id; GetChosenParameter does the translation.
    m_parameters = dynamic_cast<Combo*>(AddField(new Combo(1570, &m_position)));
    m_units = dynamic_cast<Combo*>(AddField(new Combo(1578, &m_selection->unitChoice)));
    SNumberStyle style;
    // Three characters are enough for the upper bound of 999 minutes.
    style.width = 3;
    m_window = dynamic_cast<CFixedNumericEditField*>(AddField(new CFixedNumericEditField(
        1577, &m_selection->windowMinutes, TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), style, style), 1, 999, 60})));
    if (m_parameters)
        m_parameters->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                      &CNoviceRpt1DStatSubEditor::OnParameterChanged);
    FillParameterList();
    // The item editors have a row for each statistic and pass false, which leaves m_statistics
    // null; FillStatisticList and ChosenValue both accept that.
    if (m_showStatistics) {
        m_statistics = dynamic_cast<Combo*>(AddField(new Combo(2297, &m_statistic)));
        FillStatisticList();
        if (m_statistics)
            m_statistics->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                          &CNoviceRpt1DStatSubEditor::OnStatisticChanged);
    }
}

// Reads the member and not the control, so Edit can still call it after the dialog has closed.
std::uint16_t CNoviceRpt1DStatSubEditor::GetChosenParameter() const { return ParameterAt(m_dataSet, m_position); }

// Rebuilds both lists and looks for the column that records the selection's parameterId. If
// several columns record it, the first one sets m_position.
void CNoviceRpt1DStatSubEditor::FillParameterList() {
    if (!m_parameters || !m_units) return;
    m_position = 0;
    m_parameters->ResetContent();
    m_units->ResetContent();
    bool matched = false;
    for (std::uint16_t c = 0, n = ColumnCount(m_kind, m_dataSet); c < n; ++c) {
        const std::uint16_t parameter = ParameterAt(m_dataSet, c);
        const CStr name = ParameterName(m_kind, parameter);
        // A skipped column still uses up its number, so the values in the list may have gaps but
        // remain valid columns.
        if (name.IsEmpty()) continue;
        const bool selected = parameter == m_selection->parameterId;
        if (selected && !matched) {
            m_position = c;
            matched = true;
        }
        m_parameters->AddItem(name, c, selected);
    }
    // A parameter the set does not record opens on its first column.
    if (!matched && m_dataSet && m_dataSet->GetParameterCount() > 0) m_selection->parameterId = m_dataSet->parameters[0];
    SelectValue(m_parameters, m_position);
    // Without a data set an unmatched parameterId is kept, and the units listed are those of that
    // id and not of the entry shown.
    FillUnitList(matched || m_dataSet ? GetChosenParameter() : m_selection->parameterId);
}

void CNoviceRpt1DStatSubEditor::FillUnitList(std::uint16_t parameter) {
    FillUnitChoices(m_kind, m_units, parameter, m_selection->unitChoice);
}

void CNoviceRpt1DStatSubEditor::FillStatisticList() {
    if (!m_statistics) return;
    m_statistics->ResetContent();
    for (std::uint16_t i = 0; i < 7; ++i) {
        // The window range shows its length in its name, taken from windowMinutes when the list is
        // filled. The other names are found by adding the statistic's number to the first string
        // id, so the strings must stay in the order of the statistics.
        const CStr text = i == CScrRpt1DStat::kWindowRange
                              ? CStr(FormatFromResource(res::IDS_STAT_WINDOW_RANGE_CHOICE) % m_selection->windowMinutes)
                              : CStr(res::IDS_STAT1D_MEAN + i);
        m_statistics->AddItem(text, i, i == m_statistic);
    }
    SelectValue(m_statistics, m_statistic);
}

void CNoviceRpt1DStatSubEditor::SetDataSet(const SScrDataSet* dataSet) {
    m_dataSet = dataSet;
    // Cleared before the refill, because filling the units reads it, and an index into the old
    // parameter's units means nothing for the new one.
    m_selection->unitChoice = 0;
    FillParameterList();
    // FillParameterList reopens on the earlier parameter if the new set records it, so the
    // position is put back to 0 afterwards and the units are filled again. The selection's
    // parameterId may still hold the earlier parameter; GetChosenParameter gives the current one.
    m_position = 0;
    SelectValue(m_parameters, 0);
    FillUnitList(GetChosenParameter());
}

int CNoviceRpt1DStatSubEditor::OnParameterChanged(zEvent*) {
    const std::int32_t chosen = ChosenValue(m_parameters);
    if (chosen < 0) return 1;
    m_position = static_cast<std::uint16_t>(chosen);
    // The unit index belongs to the previous parameter's list, so it starts again at 0. The new
    // parameter id is not written to the selection here; Edit does that after OK.
    m_selection->unitChoice = 0;
    FillUnitList(GetChosenParameter());
    return 1;
}

int CNoviceRpt1DStatSubEditor::OnStatisticChanged(zEvent*) {
    const std::int32_t chosen = ChosenValue(m_statistics);
    if (chosen >= 0) m_statistic = static_cast<std::uint16_t>(chosen);
    // The minutes matter to the window range alone, so the field follows the statistic; without a
    // choice the previous statistic still decides.
    if (m_window) m_window->Enable(m_statistic == CScrRpt1DStat::kWindowRange);
    return 1;
}

void CNoviceRpt1DStatSubEditor::EnableAllFields() {
    // The base call has to come first, or it could enable again the field that is disabled below.
    CSubEditor::EnableAllFields();
    // Only the window range has a window; the item editors enable it by its row's check.
    if (m_showStatistics && m_window && m_statistic != CScrRpt1DStat::kWindowRange) m_window->Enable(false);
}

// ---- the 2-D sub-editor

CNoviceRpt2DStatSubEditor::CNoviceRpt2DStatSubEditor(int scriptKind, CVHFieldContainerBase* parent, const SScrDataSet* dataSet,
                                                     CScr2DComboBoxData* selection, std::uint16_t statistic, bool showStatistics)
    : CSubEditor(parent), m_kind(scriptKind), m_statistic(statistic), m_dataSet(dataSet), m_selection(selection) {
    m_x = dynamic_cast<Combo*>(AddField(new Combo(1571, &m_xChoice)));
    m_y = dynamic_cast<Combo*>(AddField(new Combo(1580, &m_yChoice)));
    m_xUnits = dynamic_cast<Combo*>(AddField(new Combo(1579, &m_selection->xUnitChoice)));
    m_yUnits = dynamic_cast<Combo*>(AddField(new Combo(1581, &m_selection->yUnitChoice)));
    if (m_x) m_x->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CNoviceRpt2DStatSubEditor::OnXChanged);
    if (m_y) m_y->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CNoviceRpt2DStatSubEditor::OnYChanged);
    // Runs after all four combos are added, since it fills the unit lists along with the X and Y
    // lists.
    FillLists();
    auto* range = dynamic_cast<CVHCheckField*>(AddField(new CVHCheckField(1572, reinterpret_cast<short*>(&m_selection->rangeOn))));
    const TNumericDesc<double> desc = PlainDesc(17, 9, -kLimitRange, kLimitRange);
    auto* lo = dynamic_cast<CVHNumericEditField*>(AddField(new CVHNumericEditField(1574, &m_selection->xMin, desc)));
    auto* hi = dynamic_cast<CVHNumericEditField*>(AddField(new CVHNumericEditField(1575, &m_selection->xMax, desc)));
    // The two bounds of the X range can be edited only while the range check is on.
    if (range) {
        if (lo) range->EnableWhenChecked(lo, false);
        if (hi) range->EnableWhenChecked(hi, false);
    }
    if (lo && hi && GetParent()) MakeMinMaxSubEditor(GetParent(), lo, hi);
    if (showStatistics) {
        m_statistics = dynamic_cast<Combo*>(AddField(new Combo(2306, &m_statistic)));
        if (m_statistics)
            for (std::uint16_t i = 0; i < CScrRpt2DStat::kStatistics; ++i)
                m_statistics->AddItem(CStr(res::IDS_STAT2D_SLOPE + i), i, i == m_statistic);
    }
}

std::uint16_t CNoviceRpt2DStatSubEditor::ParameterOf(std::uint16_t column) const { return ParameterAt(m_dataSet, column); }

void CNoviceRpt2DStatSubEditor::FillUnits(Combo* list, std::uint16_t parameter, bool time) {
    if (!list) return;
    // A time axis has minutes as its single unit. For a parameter, comparing the list with
    // m_xUnits decides which of the two stored unit choices applies, so this method serves both
    // axes.
    if (!time) {
        FillUnitChoices(m_kind, list, parameter, list == m_xUnits ? m_selection->xUnitChoice : m_selection->yUnitChoice);
        return;
    }
    list->ResetContent();
    list->AddItem(CStr(res::IDS_STAT_MINUTES), 0, true);
    SelectValue(list, 0);
}

// Fills the X and Y lists from the same columns but with different values. X starts with the two
// time entries, 0 and 1, so column 3 has the value 5 there and 3 in the Y list. The stored
// parameters are then matched to columns, with a fallback for each axis.
void CNoviceRpt2DStatSubEditor::FillLists() {
    if (!m_x || !m_y) return;
    m_xChoice = 0;
    for (Combo* list : {m_x, m_y, m_xUnits, m_yUnits})
        if (list) list->ResetContent();
    m_x->AddItem(CStr(res::IDS_STAT_TIME), 0, false);
    m_x->AddItem(CStr(res::IDS_STAT_ELAPSED_TIME), 1, false);
    bool xMatched = false, yMatched = false;
    // Remembers the first column that has a name, for use when the Y parameter is not found: with
    // column 0 unnamed this is 1. If no column has a name it stays -1, and the fallback below
    // turns that into 0.
    std::int32_t firstY = -1;
    for (std::uint16_t c = 0, n = ColumnCount(m_kind, m_dataSet); c < n; ++c) {
        const std::uint16_t parameter = ParameterOf(c);
        const CStr name = ParameterName(m_kind, parameter);
        if (name.IsEmpty()) continue;
        if (firstY < 0) firstY = c;
        // The X parameter counts only in parameter mode; in a time mode the stored id may be left
        // over from an earlier choice.
        if (m_selection->xMode == CScr2DComboBoxData::kParameter && parameter == m_selection->xParameter && !xMatched) {
            m_xChoice = static_cast<std::uint16_t>(c + kTimeEntries);
            xMatched = true;
        }
        if (parameter == m_selection->yParameter && !yMatched) {
            m_yChoice = c;
            yMatched = true;
        }
        m_x->AddItem(name, c + kTimeEntries, false);
        m_y->AddItem(name, c, false);
    }
    if (!yMatched) m_yChoice = static_cast<std::uint16_t>(std::max(firstY, 0));
    // The stored mode has the last word on X, whatever the loop matched.
    if (m_selection->xMode == CScr2DComboBoxData::kTime) m_xChoice = 0;
    else if (m_selection->xMode == CScr2DComboBoxData::kElapsed || !xMatched) {
        // An X parameter the set does not record opens on the elapsed time.
        m_selection->xMode = CScr2DComboBoxData::kElapsed;
        m_xChoice = 1;
    }
    // Brings the stored id in line with the entry shown, so that the Y units filled below belong
    // to that parameter.
    if (m_dataSet && m_yChoice < m_dataSet->GetParameterCount()) m_selection->yParameter = ParameterOf(m_yChoice);
    SelectValue(m_x, m_xChoice);
    SelectValue(m_y, m_yChoice);
    // Before the controls exist the bound members pick the entries.
    FillUnits(m_xUnits, m_selection->xParameter, m_selection->xMode != CScr2DComboBoxData::kParameter);
    FillUnits(m_yUnits, m_selection->yParameter, false);
}

void CNoviceRpt2DStatSubEditor::SetDataSet(const SScrDataSet* dataSet) {
    m_dataSet = dataSet;
    // Only the unit choices are cleared. Unlike the 1-D sub-editor, this one keeps its X and Y
    // parameters if the new set records them, since FillLists matches them again.
    m_selection->xUnitChoice = 0;
    m_selection->yUnitChoice = 0;
    FillLists();
}

int CNoviceRpt2DStatSubEditor::OnXChanged(zEvent*) {
    const std::int32_t chosen = ChosenValue(m_x);
    if (chosen < 0) return 1;
    m_xChoice = static_cast<std::uint16_t>(chosen);
    m_selection->xUnitChoice = 0;
    if (m_xChoice < kTimeEntries) {
        // The list value is stored directly as the mode, so the entries 0 and 1 must equal kTime
        // and kElapsed. The X parameter id is left as it was.
        m_selection->xMode = m_xChoice;
        FillUnits(m_xUnits, 0, true);
    } else {
        // Takes the two time entries off again: the value 5 is column 3, which the data set then
        // turns into a parameter id.
        m_selection->xParameter = ParameterOf(static_cast<std::uint16_t>(m_xChoice - kTimeEntries));
        m_selection->xMode = CScr2DComboBoxData::kParameter;
        FillUnits(m_xUnits, m_selection->xParameter, false);
    }
    return 1;
}

int CNoviceRpt2DStatSubEditor::OnYChanged(zEvent*) {
    const std::int32_t chosen = ChosenValue(m_y);
    if (chosen < 0) return 1;
    m_yChoice = static_cast<std::uint16_t>(chosen);
    m_selection->yParameter = ParameterOf(m_yChoice);
    // Reset before the refill, because FillUnits selects the entry that this member names.
    m_selection->yUnitChoice = 0;
    FillUnits(m_yUnits, m_selection->yParameter, false);
    return 1;
}

// Writes parameter ids only; mode and unit choices are kept up to date by the handlers. With X
// choice 5 and a set recording parameters 2, 5, 8 and 9, xParameter becomes 9; without a set it
// becomes 3.
void CNoviceRpt2DStatSubEditor::StoreChoices(CScr2DComboBoxData& selection) const {
    if (m_dataSet) {
        // With a time entry chosen there is no X column, and the stored X parameter stays
        // unchanged.
        if (m_xChoice >= kTimeEntries) selection.xParameter = ParameterOf(static_cast<std::uint16_t>(m_xChoice - kTimeEntries));
        // A column past the end would be translated to parameter 0, so the stored Y parameter is
        // kept instead.
        if (m_yChoice < m_dataSet->GetParameterCount()) selection.yParameter = ParameterOf(m_yChoice);
        return;
    }
    if (m_xChoice >= kTimeEntries) selection.xParameter = static_cast<std::uint16_t>(m_xChoice - kTimeEntries);
    selection.yParameter = m_yChoice;
}

// ---- the limits dialog

CScrStatLimitsDlg::CScrStatLimitsDlg(ui::Window* parent, SBinding& binding, int width, int precision)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_STAT_LIMITS)) {
    const TNumericDesc<double> desc = PlainDesc(width, precision, -kLimitRange, kLimitRange);
    for (int pair = 0; pair < 4; ++pair) {
        // Each limit takes three ids in a row for check, number and text, so the third limit uses
        // 1643, 1644 and 1645.
        const int first = 1637 + 3 * pair;
        const auto k = static_cast<std::size_t>(pair);
        CVHCheckField* check = AddCheckField(reinterpret_cast<short*>(binding.flags[k]), first);
        CVHField* number = AddTypedField(new CVHNumericEditField(first + 1, binding.values[k], desc));
        // The field edits the text inside the binding, so the binding has to outlive the dialog;
        // RunLimits declares it first for that reason.
        CVHField* text = AddTextEditField(&binding.texts[k], 1024, kTextStyle, first + 2);
        if (!check) continue;
        if (number) check->EnableWhenChecked(number, false);
        if (text) check->EnableWhenChecked(text, false);
    }
}

// ---- the item editors

CScrRpt1DStatEditor::CScrRpt1DStatEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRpt1DStat& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_STAT1D_EDITOR)), m_item(item) {
    TrackDataContainer(item);
    AddTypedField(new CVHStaticField(kDataSetName, dataSet ? dataSet->name : CStr()));
    AddTextEditField(&item.name, 0, kNameStyle, kItemName);
    AddTypedField(new CScrShowIfButton(&item, this));
    // The statistic passed as 0 has no effect, because the statistics list is not shown.
    m_sub = new CNoviceRpt1DStatSubEditor(scriptKind, this, dataSet, &item.selection, 0, false);
    for (int i = 0; i < CScrRpt1DStat::kStatistics; ++i) {
        const auto k = static_cast<std::size_t>(i);
        AddStatRow(this, &item.shown[k], &item.decimals[k], &item.label[k], 0, i, true, &CScrRpt1DStatEditor::OnLimits);
    }
    // The check is looked up by id, so this must follow the loop that adds the rows. It ties the
    // minutes field to the window range row.
    auto* windowCheck = dynamic_cast<CVHCheckField*>(FindFieldById(kShown + CScrRpt1DStat::kWindowRange));
    if (windowCheck && m_sub->GetWindowField()) windowCheck->EnableWhenChecked(m_sub->GetWindowField(), false);
}

bool CScrRpt1DStatEditor::CheckBeforeOk() {
    // Strips blanks from the decimals texts in the item before the base class decides whether the
    // dialog may close.
    TrimAll(m_item.decimals);
    return CMessageFormDlg::CanOk();
}

bool CScrRpt1DStatEditor::EditLimits(int i) {
    // The row number is also the statistic's number, which is why it can select the number layout.
    const auto [width, precision] = GetStat1DLimitLayout(i);
    return RunLimits(this, m_item, i, width, precision);
}

int CScrRpt1DStatEditor::OnLimits(zEvent* event) {
    // The button's id gives the row: 1883 less 1880 is row 3. The handler returns 1 whether the
    // limits were accepted or cancelled.
    if (event) EditLimits(static_cast<int>(event->id) - kLimits);
    return 1;
}

CScrRpt2DStatEditor::CScrRpt2DStatEditor(int scriptKind, ui::Window* parent, const SScrDataSet* dataSet, CScrRpt2DStat& item)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_STAT2D_EDITOR)), m_item(item) {
    TrackDataContainer(item);
    AddTypedField(new CVHStaticField(kDataSetName, dataSet ? dataSet->name : CStr()));
    AddTextEditField(&item.name, 0, kNameStyle, kItemName);
    AddTypedField(new CScrShowIfButton(&item, this));
    m_sub = new CNoviceRpt2DStatSubEditor(scriptKind, this, dataSet, &item.selection, 0, false);
    for (int i = 0; i < CScrRpt2DStat::kStatistics; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // HasRowSettings decides for each statistic whether it gets decimals, label and limits or
        // just the check.
        AddStatRow(this, &item.shown[k], &item.decimals[k], &item.label[k], 16, i, CScrRpt2DStat::HasRowSettings(i),
                   &CScrRpt2DStatEditor::OnLimits);
    }
}

bool CScrRpt2DStatEditor::CheckBeforeOk() {
    TrimAll(m_item.decimals);
    return CMessageFormDlg::CanOk();
}

// Every 2-D statistic shares one layout, so the row selects only which limits are edited.
bool CScrRpt2DStatEditor::EditLimits(int i) { return RunLimits(this, m_item, i, 17, 9); }

int CScrRpt2DStatEditor::OnLimits(zEvent* event) {
    if (event) EditLimits(static_cast<int>(event->id) - kLimits);
    return 1;
}

bool CScrRpt1DStat::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrRpt1DStatEditor dialog(scriptKind, parent, dataSet, *this);
    if (!dialog.RunModal()) return false;
    // Changing the parameter in the sub-editor moves only its position, so the id reaches the item
    // here, after OK.
    selection.parameterId = dialog.GetSubEditor()->GetChosenParameter();
    return true;
}

bool CScrRpt2DStat::Edit(ui::Window* parent, const SScrDataSet* dataSet) {
    CScrRpt2DStatEditor dialog(scriptKind, parent, dataSet, *this);
    if (!dialog.RunModal()) return false;
    // The ids are worked out from the sub-editor's stored choices while the dialog object still
    // exists; the item's own selection receives them.
    dialog.GetSubEditor()->StoreChoices(selection);
    return true;
}
