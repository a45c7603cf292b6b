#pragma once
// The message log's window: an MDI child of the main window that lists the most recent entries
// of this run. Made hidden on first need, shown and hidden by the message-log command; closing
// it only hides it, so it keeps its lines until the program ends.

#include "editor/views/CVHViewFrame.h"
#include "foundation/CStr.h"

class CErrorLogView;

class CErrorLogFrame : public CVHViewFrame {
public:
    CErrorLogFrame();
    ~CErrorLogFrame() override;

    // Builds the view on template 1070; false when the template cannot be made.
    bool CreateContent() override;
    // A visible window hides instead of closing.
    bool CanClose() override;
    void OnDestroyFrame() override;

    CErrorLogView* GetView() const { return m_pView; }
    const CStr& GetTitle() const { return m_Title; }

private:
    CStr m_Title;
    CErrorLogView* m_pView = nullptr;
};

// Makes the log window when a message log exists, then shows or hides it.
void ShowLogWindow(bool show);
