#pragma once
// The field part shared by list boxes, check lists and combo boxes: items added before the
// control exists wait as pending items and move into it on attach; user actions are published
// on five event servers. A concrete list field is a `ui::Window` first and this second.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <vector>

struct zEvent;

struct SListPendingItem {
    CStr text;
    std::int32_t value;
    bool marked;
    std::int32_t data;
};

// The registered message the fancy list posts to move an entry: wParam VK_UP or VK_DOWN,
// lParam the entry's index. Every user of it gets the same number.
ui::Msg MoveListBoxEntryMessage();
inline const ui::Msg WM_MOVELISTBOXENTRY = MoveListBoxEntryMessage();

class CVHListBoxBase : public CVHField,
                       public CVHFieldChangedMixin,
                       public CVHFieldSelChangedMixin,
                       public CVHFieldClickedMixin,
                       public CVHFieldDragAndDropMixin,
                       public CVHFieldCheckedMixin {
public:
    static constexpr std::int32_t kNoValue = INT32_MIN;
    // The event code of files dropped on a list.
    static constexpr std::int32_t kFilesDropped = 11;
    enum EAddMode : int { kModeNone = 0, kModeValue = 1, kModeData = 2 };

    explicit CVHListBoxBase(int controlId);
    CVHListBoxBase(CVHEditorBase* editor, int controlId);
    ~CVHListBoxBase() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetWnd() const override;
    bool SetNotifyChanges(bool notify) override;
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override;
    int Validate() override { return kValid; }

    virtual int AddString(const CStr& text);
    virtual int AddItemWithData(const CStr& text, std::int32_t data, bool marked);
    virtual int AddItem(const CStr& text, std::int32_t value, bool marked);
    virtual int InsertString(int index, const CStr& text);
    virtual int InsertItemWithData(int index, const CStr& text, std::int32_t data, bool marked);
    virtual int InsertItem(int index, const CStr& text, std::int32_t value, bool marked);
    virtual int SelectString(const CStr& text, bool flag) = 0;
    virtual int SetCurSel(int index, bool flag) = 0;
    virtual int GetCurSel() = 0;
    virtual bool IsSelected(int index) = 0;
    virtual CStr GetItemText(int index) = 0;
    virtual std::int32_t GetItemValue(int index) = 0;
    virtual std::int32_t GetItemData(int index) = 0;
    virtual void SetItemValue(int index, std::int32_t value) = 0;
    virtual void SetItemData(int index, std::int32_t data) = 0;
    virtual void ResetContent();
    virtual const std::vector<int>& GetSelectedIndices() = 0;
    // Called after a user selection change.
    virtual bool OnSelChange() { return true; }
    // The kind's primitive for a marked item: index or -1.
    virtual int SetItemState(int index, bool flag) = 0;
    virtual int AddControlString(const CStr& text) = 0;
    virtual int InsertControlString(int index, const CStr& text) = 0;
    virtual int FindItem(const CStr& text) = 0;

    int GetAddMode() const { return m_nAddMode; }
    int GetCachedSelection() const { return m_nCurSel; }
    const std::vector<SListPendingItem>& GetPendingItems() const { return m_Pending; }

protected:
    // Runs after the control was subclassed and its remembered state applied, before the
    // pending items move in.
    virtual void OnControlSubclassed() {}
    // The control's answer, -1 without a window.
    ui::LResult SendToControl(ui::Msg msg, ui::WParam wParam = 0, ui::LParam lParam = 0);
    // Position of the first pending item with this text, -1 when none.
    int FindPending(const CStr& text) const;
    void FireSelChanged(int value);
    std::uint32_t Id() const { return static_cast<std::uint32_t>(m_nControlId); }

    std::vector<SListPendingItem> m_Pending;
    int m_nCurSel = -1;
    bool m_bReapplying = false;  // LoadControl puts the cached selection back
    std::vector<int> m_SelectedIndices;
    int m_nAddMode = kModeNone;

private:
    int AddImpl(const CStr& text, std::int32_t value, std::int32_t data, bool marked, bool withData);
    int InsertImpl(int index, const CStr& text, std::int32_t value, std::int32_t data, bool marked, bool withData);
};
