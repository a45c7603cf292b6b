/*
 * Drives the step list of a conditions script: the buttons and the list lead to methods that
 * change the script, rebuild the affected lines, refresh the buttons and mark the editor as
 * modified, in that order. List lines and script steps share the same index, and a line equal to
 * the step count stands for the place after the last step. Block starts and ends are steps of
 * their own, and inserting, deleting, importing and moving each take care to keep them paired. In
 * read-only mode the changing methods refuse, while viewing a step still works.
 */
#include "schedule/editors/CScrAnlScriptSubedit.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/editors/CScrAnlSelStep.h"
#include "schedule/editors/CScrStepsListCtrl.h"

#include <boost/format.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr std::int32_t kStepsMessageSeverity = 2;
constexpr std::int32_t kStepsImportMode = 2;
constexpr std::int32_t kStepsImportBrowse = 3;
constexpr std::int32_t kStepsImportFolder = 3;

// Accepts null and answers false for it, so a caller can pass a step it has just looked up.
bool StepIsMarker(const CScrAnlStep* step) { return step && (step->IsBlockStart() || step->IsBlockEnd()); }

// The matching end of the block start at `at` (walking forward) or start of the block end
// (walking backward); -1 when the walk leaves the script first.
int MatchingMarker(const CScrAnlScript& script, int at) {
    // `at` must be the index of an existing step, as the result is used without a null test.
    const CScrAnlStep* selected = script.GetStep(static_cast<std::uint16_t>(at));
    const int count = script.GetStepCount();
    // Counts the markers opened so far, including the one at `at`, so nested blocks are passed
    // over. For start, start, end, end and at = 0 the count goes 1, 2, 1, and the end at index 3
    // is met with the count at 1, so 3 is the match.
    int open = 0;
    if (selected->IsBlockStart()) {
        for (int i = at; i < count; ++i) {
            const CScrAnlStep* step = script.GetStep(static_cast<std::uint16_t>(i));
            if (step->IsBlockStart()) {
                ++open;
            } else if (step->IsBlockEnd()) {
                if (open == 1) return i;
                --open;
            }
        }
    } else if (selected->IsBlockEnd()) {
        // The mirror image of the walk above: ends open and starts close. A step that is no marker
        // runs neither loop and gives -1.
        for (int i = at; i >= 0; --i) {
            const CScrAnlStep* step = script.GetStep(static_cast<std::uint16_t>(i));
            if (step->IsBlockEnd()) {
                ++open;
            } else if (step->IsBlockStart()) {
                if (open == 1) return i;
                --open;
            }
        }
    }
    return -1;
}
} // namespace

CScrAnlScriptSubedit::CScrAnlScriptSubedit(int kind, CVHEditorBase* parent, CScrAnlScript* script, bool editable)
    : CSubEditor(parent), m_kind(kind), m_editor(parent), m_script(script), m_editable(editable) {
    // Dialogs differ in which controls they have, so the parent's template is read first and
    // fields are added just for the ids found in it. The other methods cope with a missing button
    // or details text.
    const auto layout = ui::DialogTemplate::Load(static_cast<unsigned>(parent ? parent->GetTemplateId() : 0));
    auto inTemplate = [&layout](int id) {
        return layout && std::any_of(layout->items.begin(), layout->items.end(),
                                     [id](const ui::DialogItem& item) { return item.id == id; });
    };
    using Handler = int (CScrAnlScriptSubedit::*)(zEvent*);
    const std::pair<int, Handler> buttons[] = {
        {kInsertButton, &CScrAnlScriptSubedit::OnInsert},   {kEditButton, &CScrAnlScriptSubedit::OnEdit},
        {kDeleteButton, &CScrAnlScriptSubedit::OnDelete},   {kClearButton, &CScrAnlScriptSubedit::OnClear},
        {kCopyButton, &CScrAnlScriptSubedit::OnCopy},       {kImportButton, &CScrAnlScriptSubedit::OnImport},
        {kMoveUpButton, &CScrAnlScriptSubedit::OnMoveUp},   {kMoveDownButton, &CScrAnlScriptSubedit::OnMoveDown},
    };
    for (const auto& [id, handler] : buttons)
        if (inTemplate(id)) AddField(new CVHButtonField(id, this, handler));
    if (inTemplate(kDetailsText)) m_details = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(kDetailsText, CStr(u" "))));
    // Owned by the editor beside this sub-editor: the editor deletes its sub-editors in no set order.
    m_list = new CScrStepsListCtrl(parent, kStepList, script, this);
    // Both events arrive through the list field's own servers, so without a field there is nothing
    // to subscribe to.
    if (CVHFancyListField* list = m_list->GetListField()) {
        list->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrAnlScriptSubedit::OnSelChange);
        list->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CScrAnlScriptSubedit::OnDoubleClick);
    }
    if (!m_editable) {
        // The Edit button is left out on purpose: it stays as the way to view a step.
        for (int id : {kInsertButton, kImportButton, kDeleteButton, kClearButton, kCopyButton, kMoveUpButton, kMoveDownButton})
            SetButton(id, false);
    }
}

CScrAnlScriptSubedit* CScrAnlScriptSubedit::Create(int kind, CVHEditorBase* parent, CScrAnlScript* script, bool editable) {
    // Answers null when there is no parent or no script, so the constructor does not run without
    // them.
    return parent && script ? new CScrAnlScriptSubedit(kind, parent, script, editable) : nullptr;
}

// A linear search by control id; null when the template did not have the button.
CVHField* CScrAnlScriptSubedit::Button(int id) const {
    for (CVHField* field : GetFields())
        if (field->GetControlId() == id) return field;
    return nullptr;
}

void CScrAnlScriptSubedit::SetButton(int id, bool enabled) {
    if (CVHField* button = Button(id)) button->Enable(enabled);
}

void CScrAnlScriptSubedit::MarkModified() {
    if (m_editor) m_editor->SetModified(true);
}

void CScrAnlScriptSubedit::SetDetails(const CStr& text) {
    if (m_details) m_details->SetText(text);
}

void CScrAnlScriptSubedit::Update() {
    if (!m_list || !m_script) return;
    // Fills the list again from the script before the selection is looked at, because the old
    // selection may be gone. When no line is selected, the first one is chosen and scrolled to the
    // top.
    m_list->Fill();
    if (m_list->GetSelectedLine() < 0) {
        m_list->SelectLine(0);
        if (CVHFancyListField* list = m_list->GetListField(); list && list->Exists()) list->SendMessage(ui::LB_SETTOPINDEX, 0);
    }
    UpdateButtons();
}

std::uint16_t CScrAnlScriptSubedit::GetPosition() const {
    const int count = m_script ? m_script->GetStepCount() : 0;
    const int line = m_list ? m_list->GetSelectedLine() : -1;
    return static_cast<std::uint16_t>(line < 0 || line > count ? count : line);
}

void CScrAnlScriptSubedit::UpdateButtons() {
    if (!m_script) return;
    const int count = m_script->GetStepCount();
    const int line = m_list ? m_list->GetSelectedLine() : -1;
    // Stays null when nothing is selected or the line after the last step is, and the step buttons
    // are then switched off.
    const CScrAnlStep* step = line >= 0 && line < count ? m_script->GetStep(static_cast<std::uint16_t>(line)) : nullptr;
    if (CVHField* edit = Button(kEditButton)) edit->SetText(CStr(m_editable ? res::IDS_STEPS_EDIT : res::IDS_STEPS_VIEW));
    SetButton(kEditButton, step && step->HasEditor());
    if (m_editable) {
        SetButton(kInsertButton, true);
        SetButton(kImportButton, true);
        SetButton(kDeleteButton, step != nullptr);
        // The same condition as in CopyStep, so the button is enabled just when the copy would be
        // tried. Change the two together.
        SetButton(kCopyButton, step && !StepIsMarker(step) &&
                                   step->CanInsertAt(static_cast<std::uint16_t>(count), m_script->GetSteps(),
                                                     static_cast<std::uint16_t>(line + 1)));
    } else {
        for (int id : {kInsertButton, kImportButton, kDeleteButton, kClearButton, kCopyButton}) SetButton(id, false);
    }
    // A single blank clears the text of the step shown before.
    SetDetails(step ? step->GetDetails() : CStr(u" "));
}

// Lets the user choose a step type, clones its prototype, opens the step's editor if it has one,
// and inserts the result at the selected position. Cancelling the chooser or the editor drops the
// clone and leaves the script untouched.
bool CScrAnlScriptSubedit::InsertStep() {
    if (!m_editable || !m_script || !m_list) return false;
    const std::uint16_t position = GetPosition();
    ui::Window* window = m_editor ? m_editor->GetWindow() : nullptr;
    CScrAnlSelStep chooser(window, m_kind, m_script->GetStepCount(), m_script->GetSteps(), position);
    if (!chooser.RunModal() || chooser.GetChosen() < 0) return false;
    const CScrAnlStep* prototype = GetScriptStepRegistry(m_kind).GetPrototype(static_cast<std::uint16_t>(chooser.GetChosen()));
    // The prototype is shared through the registry, so it is cloned and the user edits the copy.
    std::unique_ptr<CScrAnlStep> step = prototype ? prototype->Clone() : nullptr;
    if (!step) return false;
    if (step->HasEditor() &&
        !step->EditAt(window, true, m_script->GetDataSets(), true, m_script->GetSteps(), position))
        return false;
    // The matching end must be made now, because the next call moves `step` away.
    std::unique_ptr<CScrAnlStep> end = step->IsBlockStart() ? step->CreateBlockEnd() : nullptr;
    if (!m_script->InsertStep(std::move(step), position)) {
        // After a refused insert, `step` is still set if the script did not take it over; its data
        // is then detached before it is destroyed.
        if (step) step->DetachData(m_script->GetDataSets());
        return false;
    }
    if (end) m_script->InsertStep(std::move(end), static_cast<std::uint16_t>(position + 1));
    m_list->RebuildFrom(position, position + 1);
    UpdateButtons();
    MarkModified();
    return true;
}

bool CScrAnlScriptSubedit::EditStep() {
    if (!m_script || !m_list) return false;
    const int line = m_list->GetSelectedLine();
    CScrAnlStep* step = line >= 0 ? m_script->GetStep(static_cast<std::uint16_t>(line)) : nullptr;
    if (!step || !step->HasEditor()) return false;
    ui::Window* window = m_editor ? m_editor->GetWindow() : nullptr;
    // In read-only mode the step's own editor is told so through m_editable, and the fourth
    // argument marks this as an existing step, where InsertStep passes true.
    if (!step->EditAt(window, m_editable, m_script->GetDataSets(), false, m_script->GetSteps(), static_cast<std::uint16_t>(line)))
        return false;
    m_list->RebuildRange(line, line, line);
    UpdateButtons();
    // A step only viewed has not changed.
    if (m_editable) MarkModified();
    return true;
}

// Deleting a block start or end removes its partner too, so no marker is left unpaired; the steps
// between them stay in the script.
bool CScrAnlScriptSubedit::DeleteStep() {
    if (!m_editable || !m_script || !m_list) return false;
    const int line = m_list->GetSelectedLine();
    if (line < 0 || line >= m_script->GetStepCount()) return false;
    std::vector<int> removed{line};
    if (const int match = MatchingMarker(*m_script, line); match >= 0) removed.push_back(match);
    // Sorted from high to low, so that removing one step does not shift the index of the next one
    // to be removed.
    std::sort(removed.rbegin(), removed.rend());
    // The first step after the selected one that stays, counted after the removals.
    int select = -1;
    for (int old = line + 1; old < m_script->GetStepCount() && select < 0; ++old)
        if (std::find(removed.begin(), removed.end(), old) == removed.end())
            select = old - static_cast<int>(std::count_if(removed.begin(), removed.end(), [old](int r) { return r < old; }));
    for (int position : removed) m_script->RemoveStep(static_cast<std::uint16_t>(position));
    // Nothing after the selected step stayed, so the place after the last step is selected,
    // counted after the removals.
    if (select < 0) select = m_script->GetStepCount();
    // The last entry is the lowest removed index, from which the list lines have changed.
    m_list->RebuildFrom(removed.back(), select);
    UpdateButtons();
    MarkModified();
    return true;
}

bool CScrAnlScriptSubedit::ClearScript() {
    if (!m_editable || !m_script) return false;
    // Starts as not asked, and the script is cleared only if the answer turns out to be the first
    // choice.
    SLogAnswer answer = kAnswerNotAsked;
    AskYesNoId(answer, res::IDS_STEPS_CLEAR_QUESTION, m_editor ? m_editor->GetWindow() : nullptr);
    if (!AnswerIsFirst(answer)) return false;
    m_script->ClearSteps();
    Update();
    MarkModified();
    return true;
}

// Duplicates the selected step. Block markers are refused, since a lone copy of one would have no
// partner.
bool CScrAnlScriptSubedit::CopyStep() {
    if (!m_editable || !m_script || !m_list) return false;
    const int line = m_list->GetSelectedLine();
    const int count = m_script->GetStepCount();
    const CScrAnlStep* step = line >= 0 && line < count ? m_script->GetStep(static_cast<std::uint16_t>(line)) : nullptr;
    if (!step || StepIsMarker(step) ||
        !step->CanInsertAt(static_cast<std::uint16_t>(count), m_script->GetSteps(), static_cast<std::uint16_t>(line + 1)))
        return false;
    std::unique_ptr<CScrAnlStep> copy = step->Clone();
    if (!copy) return false;
    // A clone made here has not been through the step editor, so it is attached to this script's
    // data sets before it goes in, and detached again if the insert is refused.
    copy->AttachData(m_script->GetDataSets());
    // The copy goes in at `line` and pushes the original to line + 1, which is the place
    // CanInsertAt was asked about. The two are alike, so the order is the same as with the copy
    // placed below, and line + 1 is selected.
    if (!m_script->InsertStep(std::move(copy), static_cast<std::uint16_t>(line))) {
        if (copy) copy->DetachData(m_script->GetDataSets());
        return false;
    }
    m_list->RebuildFrom(line, line + 1);
    UpdateButtons();
    MarkModified();
    return true;
}

// Copies the steps of another conditions file or schedule into the script at the selected
// position. Everything that can be refused beforehand is checked first: the position, the file and
// the data sets of the steps.
bool CScrAnlScriptSubedit::ImportSteps() {
    if (!m_editable || !m_script || !m_list) return false;
    std::uint16_t position = GetPosition();
    ui::Window* window = m_editor ? m_editor->GetWindow() : nullptr;
    // Counts the blocks open at the insert position. With a block from 2 to 6, position 4 gives 1
    // and is refused, while position 7, or position 2 just before the start, gives 0 and is
    // accepted.
    int open = 0;
    for (std::uint16_t i = 0; i < position; ++i) {
        const CScrAnlStep* step = m_script->GetStep(i);
        open += step->IsBlockStart() ? 1 : step->IsBlockEnd() ? -1 : 0;
    }
    if (open != 0) {
        ShowMessageId(res::IDS_STEPS_IMPORT_IN_BLOCK, window, kStepsMessageSeverity);
        return false;
    }
    const SScheduleKind& ids = ScheduleKind(m_kind);
    SScheduleFileRequest request;
    request.browseKind = kStepsImportBrowse;
    request.titleId = res::IDS_CONDITIONS_LOAD_TITLE;
    request.promptId = res::IDS_ADD_PROMPT;
    request.pattern = CStr(ids.schedulePattern);
    request.folderKind = kStepsImportFolder;
    request.fileTypes = {ids.conditionsFileType, ids.scheduleFileType};
    const CFileSpec file = ChooseScheduleFile(request);
    if (file.IsEmpty()) return false;

    // `source` points into this document, so the document must live until the last step has been
    // cloned. Both kinds of file are held through their common base.
    std::unique_ptr<CCoordSubset> document;
    const CScrAnlScript* source = nullptr;
    if (ScheduleFileMatches(file, ids.schedulePattern)) {
        auto schedule = std::make_unique<CScrSample>(m_kind, file, kStepsImportMode, true);
        // A schedule may have no conditions section; the null is caught together with a failed
        // open below.
        source = schedule->GetConditions() ? &schedule->GetConditions()->GetScript() : nullptr;
        document = std::move(schedule);
    } else if (ScheduleFileMatches(file, ids.conditionsPattern)) {
        auto conditions = std::make_unique<CScrAnalysisCond>(m_kind, file, kStepsImportMode);
        source = &conditions->GetScript();
        document = std::move(conditions);
    } else {
        return false;
    }
    if (!document->IsOpen() || !source) {
        document->ReportOpenError();
        return false;
    }
    // Each step is checked before the first is inserted, so a step whose data set does not fit
    // leaves the script unchanged.
    for (std::uint16_t i = 0; i < source->GetStepCount(); ++i) {
        const CScrAnlStep* step = source->GetStep(i);
        if (!step->CheckData(m_script->GetDataSets())) {
            ShowMessage(CStr(FormatFromResource(res::IDS_STEPS_IMPORT_DATASET) % step->GetDataSetName()), window,
                        kStepsMessageSeverity);
            return false;
        }
    }
    const std::uint16_t first = position;
    for (std::uint16_t i = 0; i < source->GetStepCount(); ++i) {
        std::unique_ptr<CScrAnlStep> copy = source->GetStep(i)->Clone();
        if (!copy) continue;
        copy->AttachData(m_script->GetDataSets());
        // A refused step ends the import. The steps inserted before it stay, and `position` then
        // lies right after them.
        if (!m_script->InsertStep(std::move(copy), position)) {
            if (copy) copy->DetachData(m_script->GetDataSets());
            break;
        }
        ++position;
    }
    // Rebuilds from the first inserted step and selects the line after the last one, so a second
    // import would follow the first.
    m_list->RebuildFrom(first, position);
    UpdateButtons();
    MarkModified();
    return true;
}

// Swaps the step with its neighbour. A step at either end has no neighbour on that side, so the
// call is refused; this also covers a line of -1 when nothing is selected.
bool CScrAnlScriptSubedit::MoveStep(int line, bool up) {
    if (!m_editable || !m_script || !m_list) return false;
    const int count = m_script->GetStepCount();
    const int other = up ? line - 1 : line + 1;
    if (line < 0 || line >= count || other < 0 || other >= count) return false;
    // Two adjacent markers must not change places: a start and its end would come out in reverse
    // order. A marker may pass an ordinary step, which moves that step into or out of the block.
    if (StepIsMarker(m_script->GetStep(static_cast<std::uint16_t>(line))) &&
        StepIsMarker(m_script->GetStep(static_cast<std::uint16_t>(other))))
        return false;
    m_script->SwapSteps(static_cast<std::uint16_t>(line), static_cast<std::uint16_t>(other));
    // Just the two swapped lines are redrawn, and the selection follows the moved step, so
    // repeated clicks keep moving the same one.
    m_list->RebuildRange(std::min(line, other), std::max(line, other), other);
    UpdateButtons();
    MarkModified();
    return true;
}

int CScrAnlScriptSubedit::OnMoveUp(zEvent*) {
    if (m_list) MoveStep(m_list->GetSelectedLine(), true);
    return 1;
}

int CScrAnlScriptSubedit::OnMoveDown(zEvent*) {
    if (m_list) MoveStep(m_list->GetSelectedLine(), false);
    return 1;
}

int CScrAnlScriptSubedit::OnDoubleClick(zEvent*) {
    if (!m_script || !m_list) return 1;
    const int line = m_list->GetSelectedLine();
    // A double click on a step edits it; one below the last step, or with no selection, inserts a
    // new one.
    const bool onStep = line >= 0 && line < m_script->GetStepCount();
    const int id = onStep ? kEditButton : kInsertButton;
    CVHField* button = Button(id);
    // The button's state decides, so a double click can do no more than the button could. In
    // read-only mode Insert is disabled, while a step with an editor can still be opened for
    // viewing.
    if (!button || !button->IsEnabled()) return 1;
    if (onStep)
        EditStep();
    else
        InsertStep();
    return 1;
}
