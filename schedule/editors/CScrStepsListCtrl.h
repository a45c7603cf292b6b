#pragma once
// The numbered step list of a script: one line per step, indented two blanks per nesting depth,
// block starts and ends in blue, and one empty line at the end that stands for inserting there.
// Ctrl+Up and Ctrl+Down move the caret's step through its sub-editor.

#include "editor/lists/CVHFancyListCtrl.h"
#include "foundation/CStr.h"

#include <cstdint>

class CScrAnlScript;
class CScrAnlScriptSubedit;

class CScrStepsListCtrl : public CVHFancyListCtrl {
public:
    static constexpr std::uint32_t kMarkerColour = 0x00FF0000;

    CScrStepsListCtrl(CVHFieldContainerBase* parent, int controlId, CScrAnlScript* script, CScrAnlScriptSubedit* owner);

    // The line's text: "%3d", two blanks per depth, the summary; the end line is empty.
    static CStr LineText(const CScrAnlScript& script, std::uint16_t position);
    static std::uint32_t LineColour(const CScrAnlScript& script, std::uint16_t position);

    // Every line written again; the selection is kept when it still exists.
    void Fill();
    // Lines from `first` to the end written again (the list may have grown or shrunk), then
    // `select` selected and scrolled into view.
    void RebuildFrom(int first, int select);
    // Lines `first` to `last` written again in place, then `select` selected.
    void RebuildRange(int first, int last, int select);
    // The selected line, -1 when none.
    int GetSelectedLine() const;
    void SelectLine(int line);
    int GetLineCount() const;

protected:
    ui::LResult OnMoveEntry(unsigned key, int index) override;

private:
    void WriteLine(int line);
    // The first visible line stays unless the selection lies above it or below the list.
    void ScrollTo(int line, int previousTop);

    CScrAnlScript* m_script;
    CScrAnlScriptSubedit* m_owner;
};
