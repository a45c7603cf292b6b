#pragma once
// A hidden message-only window owning a fancy list field. Each instance has its own window-class
// name ("CVHFancyListCtrl1", "CVHFancyListCtrl2", …), by which its field finds it to ask for a
// line to move; subclasses move their own entry in `OnMoveEntry` and refill the list.

#include "editor/fields/CSubEditor.h"
#include "editor/lists/CVHFancyListField.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

class CVHFancyListCtrl : public ui::Window, public CSubEditor {
public:
    // The list field for `controlId` goes to `parent` through this sub-editor.
    CVHFancyListCtrl(CVHFieldContainerBase* parent, int controlId);
    ~CVHFancyListCtrl() override;

    // Null when the parent kept another field under the id.
    CVHFancyListField* GetListField() const { return m_pField; }
    const std::u16string& GetClassName() const { return m_ClassName; }

    int InsertItem(int index, const CStr& text, std::int32_t value, bool marked, std::uint32_t colour);
    // The remaining count, or -1.
    int DeleteItem(int index);
    void ResetContent();

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    // `key` VK_UP or VK_DOWN, `index` the caret's line.
    virtual ui::LResult OnMoveEntry(unsigned key, int index) = 0;

private:
    std::u16string m_ClassName;
    CVHFancyListField* m_pField = nullptr;
};
