#pragma once
// A spin control bound to an unsigned 16-bit typed value, with its buddy edit field. Typed or
// stepped, the buddy's text is taken only after it has settled for kSettleTime: then it is
// clamped into the range, stored, announced (event 3) and shown again.

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "foundation/CSoftTimer.h"
#include "platform/ui/UpDown.h"

#include <cstdint>
#include <memory>

class CVHSpinButtonField : public ui::UpDown, public CVHField, public CVHFieldChangedMixin {
public:
    static constexpr std::uint32_t kSettleTime = 500;  // ms

    CVHSpinButtonField(int controlId, int buddyId, TFormattedNumeric<std::uint16_t>* value, std::uint16_t lower = 1,
                       std::uint16_t upper = 10);
    ~CVHSpinButtonField() override;

    // Internal units, either order; may be set before the controls exist.
    void SetRange(std::uint16_t lower, std::uint16_t upper);
    CFixedNumericEditField& GetBuddyField();
    bool IsSettling() const { return m_Timer.IsActive(); }

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    std::vector<ui::Window*> GetWindows() override;
    void* GetBoundData() const override { return m_pValue; }
    // A value still settling is taken at once.
    bool CommitChange() override;
    void LoadControl() override;
    int Validate() override { return kValid; }

private:
    class CBuddy;
    void OnSettled();

    TFormattedNumeric<std::uint16_t>* m_pValue;
    std::unique_ptr<CBuddy> m_pBuddy;
    CSoftTimer m_Timer;
    std::uint16_t m_nLower, m_nUpper;
};
