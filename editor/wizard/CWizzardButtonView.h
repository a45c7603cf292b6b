#pragma once
// The row of the four wizard buttons (ids 500 to 503): 0 and 1 at the left, 2 and 3 at the
// right. Captions, visibility and enabled state mirror the wizard's flags; a click becomes the
// wizard's OnButton.

#include "editor/views/CVHView.h"

#include <array>

class CInstrumentSystemFrame;
class CVHButtonField;
class CWizzardHandler;
struct zEvent;

class CWizzardButtonView : public CVHView {
public:
    static constexpr int kFirstButtonId = 500;

    CWizzardButtonView(CInstrumentSystemFrame* frame, CWizzardHandler* wizard);
    ~CWizzardButtonView() override;

    int OnButtonClicked(zEvent* event);
    void RefreshButtonEnabled(int index);
    void RefreshButtonVisible(int index);
    void RefreshButtonText(int index);
    // The first active button in the order 1, 0, 2, 3 takes the focus when the row is activated.
    void ChooseDefaultButton();
    // The button when the wizard has it enabled and visible, else none.
    CVHButtonField* GetActiveButton(int index) const;

    CVHButtonField* GetButton(int index) const { return index >= 0 && index < 4 ? m_Buttons4[static_cast<size_t>(index)] : nullptr; }
    CWizzardHandler* GetWizard() const { return m_pWizard; }
    void DetachWizard() { m_pWizard = nullptr; }
    CInstrumentSystemFrame* GetInstrumentFrame() const;

private:
    void ApplyEnabled(int index);

    CWizzardHandler* m_pWizard;
    std::array<CVHButtonField*, 4> m_Buttons4{};
};
