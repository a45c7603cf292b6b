#pragma once
// One popup of the message log: a small modeless window under the main window that shows a
// warning or error as it happens. Its owner keeps the list of open popups; a popup leaves it
// when its window goes.

#include "editor/fields/CVHFormDialog.h"

class CLogUI;
class CVHStaticField;

class CMessagePost : public CVHFormDialog {
public:
    static constexpr int kTextControl = 1007;
    // Severity 2 has its own look.
    static constexpr int kSevereTemplate = 1071;
    static constexpr int kTemplate = 1072;

    CMessagePost(const CStr& text, CLogUI* owner, bool severe);
    ~CMessagePost() override;

    const CStr& GetText() const { return m_Text; }
    // Shows a new text in the open popup.
    void SetText(const CStr& text);
    // The owner is going: the popup no longer reports to it.
    void ForgetOwner() { m_pOwner = nullptr; }

protected:
    bool OnInitDialog() override;

private:
    CVHStaticField* m_pTextField = nullptr;
    CStr m_Text;
    CLogUI* m_pOwner;
};
