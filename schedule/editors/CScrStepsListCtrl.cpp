/*
 * Turns a script's steps into list box lines and rewrites all of them, a tail or a range after the
 * script has changed. Fill, RebuildFrom and RebuildRange write through WriteLine, which reads text
 * and colour from the script at that moment, so the script must be changed before they are called.
 * The two rebuilds note the first visible line before they touch the list and hand it to ScrollTo
 * at the end. Key moves go to the owner; the list does not reorder its own lines.
 */
#include "schedule/editors/CScrStepsListCtrl.h"

#include "editor/fields/CRedrawGuard.h"
#include "platform/ui/Messages.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/editors/CScrAnlScriptSubedit.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr unsigned kStepsVkUp = 0x26;
constexpr unsigned kStepsVkDown = 0x28;
} // namespace

CScrStepsListCtrl::CScrStepsListCtrl(CVHFieldContainerBase* parent, int controlId, CScrAnlScript* script,
                                     CScrAnlScriptSubedit* owner)
    : CVHFancyListCtrl(parent, controlId), m_script(script), m_owner(owner) {
    // Choosing a line changes nothing in the script.
    if (CVHFancyListField* list = GetListField()) list->DisableModifyMarking();
}

// The number counts from 1 and is padded to three places: position 4 at depth 1 gives two blanks,
// "5", two more blanks and the summary. A position without a step gives an empty text.
CStr CScrStepsListCtrl::LineText(const CScrAnlScript& script, std::uint16_t position) {
    const CScrAnlStep* step = script.GetStep(position);
    if (!step) return CStr(u"");
    char number[16];
    std::snprintf(number, sizeof number, "%3d", static_cast<int>(position) + 1);
    std::u16string text(number, number + std::char_traits<char>::length(number));
    // A negative depth counts as 0, since the cast to size_t would turn it into a huge run of
    // blanks.
    text.append(static_cast<std::size_t>(2 * std::max(0, script.GetStepDepth(position))), u' ');
    text += step->GetSummary().Str();
    return CStr(text);
}

std::uint32_t CScrStepsListCtrl::LineColour(const CScrAnlScript& script, std::uint16_t position) {
    const CScrAnlStep* step = script.GetStep(position);
    return step && (step->IsBlockStart() || step->IsBlockEnd()) ? kMarkerColour : 0;
}

int CScrStepsListCtrl::GetLineCount() const {
    CVHFancyListField* list = GetListField();
    // Without a window there is no list box to ask, so the field's stored colour entries give the
    // count.
    if (!list || !list->Exists()) return list ? static_cast<int>(list->GetColors().size()) : 0;
    return static_cast<int>(list->SendMessage(ui::LB_GETCOUNT));
}

int CScrStepsListCtrl::GetSelectedLine() const {
    CVHFancyListField* list = GetListField();
    if (!list || !list->Exists()) return -1;
    return static_cast<int>(list->SendMessage(ui::LB_GETCURSEL));
}

void CScrStepsListCtrl::SelectLine(int line) {
    CVHFancyListField* list = GetListField();
    if (!list || !list->Exists()) return;
    // Read before LB_SETCURSEL, which may itself scroll the list.
    const int top = static_cast<int>(list->SendMessage(ui::LB_GETTOPINDEX));
    list->SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(line));
    ScrollTo(line, top);
}

void CScrStepsListCtrl::WriteLine(int line) {
    if (!m_script) return;
    const auto position = static_cast<std::uint16_t>(line);
    // Inserts and does not overwrite, so a caller replacing a line must delete the old one first.
    InsertItem(line, LineText(*m_script, position), line, false, LineColour(*m_script, position));
}

void CScrStepsListCtrl::Fill() {
    CVHFancyListField* list = GetListField();
    if (!list || !m_script) return;
    // Read before ResetContent, which drops the selection.
    const int selected = GetSelectedLine();
    CRedrawGuard guard(list->Exists() ? list->GetHandle() : 0, true);
    ResetContent();
    for (int line = 0; line <= m_script->GetStepCount(); ++line) WriteLine(line);
    if (selected >= 0 && selected <= m_script->GetStepCount())
        list->SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(selected));
}

void CScrStepsListCtrl::RebuildFrom(int first, int select) {
    CVHFancyListField* list = GetListField();
    if (!list || !m_script) return;
    const int top = list->Exists() ? static_cast<int>(list->SendMessage(ui::LB_GETTOPINDEX)) : 0;
    {
        // The guard ends with this block, before ScrollTo runs.
        CRedrawGuard guard(list->Exists() ? list->GetHandle() : 0, true);
        first = std::max(0, first);
        for (int line = GetLineCount() - 1; line >= first; --line) DeleteItem(line);
        for (int line = first; line <= m_script->GetStepCount(); ++line) WriteLine(line);
        if (list->Exists()) list->SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(select));
    }
    ScrollTo(select, top);
}

void CScrStepsListCtrl::RebuildRange(int first, int last, int select) {
    CVHFancyListField* list = GetListField();
    if (!list || !m_script) return;
    const int top = list->Exists() ? static_cast<int>(list->SendMessage(ui::LB_GETTOPINDEX)) : 0;
    {
        CRedrawGuard guard(list->Exists() ? list->GetHandle() : 0, true);
        // Each line is deleted and inserted at the same index, so this fits changes that keep the
        // number of lines.
        for (int line = first; line <= last; ++line) {
            DeleteItem(line);
            WriteLine(line);
        }
        if (list->Exists()) list->SendMessage(ui::LB_SETCURSEL, static_cast<ui::WParam>(select));
    }
    ScrollTo(select, top);
}

void CScrStepsListCtrl::ScrollTo(int line, int previousTop) {
    CVHFancyListField* list = GetListField();
    if (!list || !list->Exists() || line < 0) return;
    int newTop = std::max(0, previousTop);
    if (line < newTop) {
        newTop = line;
    } else {
        const int height = list->GetClientRect().bottom;
        int sum = 0;
        for (int at = line; at >= newTop; --at) {
            sum += static_cast<int>(list->SendMessage(ui::LB_GETITEMHEIGHT, static_cast<ui::WParam>(at)));
            if (sum > height) {
                newTop = at + 1;
                break;
            }
        }
        // A line taller than the list itself would give line + 1 as the top; this brings it back
        // to the line.
        newTop = std::min(newTop, line);
    }
    list->SendMessage(ui::LB_SETTOPINDEX, static_cast<ui::WParam>(newTop));
}

ui::LResult CScrStepsListCtrl::OnMoveEntry(unsigned key, int index) {
    if (!m_owner || (key != kStepsVkUp && key != kStepsVkDown)) return 0;
    return m_owner->MoveStep(index, key == kStepsVkUp) ? 1 : 0;
}
