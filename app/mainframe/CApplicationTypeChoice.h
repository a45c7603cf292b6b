#pragma once
// The application choice the kind choice shows when a file could belong to several families:
// one button per candidate, with the icon and caption of its application's category; a click
// chooses and closes. The dialog is cut to as many button rows as there are candidates; more
// candidates than buttons are offered as a list of all of them instead (double-click or OK).

#include "editor/fields/CVHFormDialog.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <vector>

struct zEvent;

// The icon id and caption string id of an application category (0 and 0 for the others).
struct SCategoryIconAndCaption {
    unsigned iconId = 0;
    unsigned captionId = 0;
};
SCategoryIconAndCaption CategoryIconAndCaption(std::int32_t category);

class CApplicationTypeChoice : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1371;
    static constexpr int kFirstButton = 100;
    static constexpr int kButtonCount = 6;
    static constexpr int kListId = 106;

    CApplicationTypeChoice(const std::vector<std::int32_t>& candidates, const CStr& title);
    ~CApplicationTypeChoice() override;

    bool AttachFields() override;
    bool CanOk() override;
    // The candidate chosen; 0 while none is.
    std::int32_t GetChosenId() const { return m_chosenId; }
    // The client height for `count` buttons in a template of `templateClientHeight`.
    static int ClientHeightFor(int count, int templateClientHeight) {
        return count * ((templateClientHeight - 4) / kButtonCount) + 4;
    }

private:
    int OnChoice(zEvent* event);
    int OnListChoice(zEvent* event);
    void FillList();

    std::int32_t m_chosenId = 0;
    ui::HFONT m_buttonFont{};
    const std::vector<std::int32_t>* m_candidates;
    class CVHListBoxField* m_pList = nullptr;
};
