#pragma once
// A member of a selection ring: Tab walks the ring to the next member that can take the
// selection. A new member is a ring of its own.

class CFocusItem {
public:
    CFocusItem();
    virtual ~CFocusItem();
    CFocusItem(const CFocusItem&) = delete;
    CFocusItem& operator=(const CFocusItem&) = delete;

    virtual bool CanFocus() const { return false; }
    // Marks this member and clears the mark of every other member; nothing when it cannot focus.
    virtual void TakeFocus();
    virtual void ClearFocusMark() { m_selected = false; }

    // Walk forward (backward) to the first member that can focus and give it the selection.
    // When none can, this member keeps or takes the mark if it can focus, else loses it.
    void FocusNext();
    void FocusPrevious();

    // Puts this member into `other`'s ring, right after it.
    void LinkAfter(CFocusItem& other);
    bool HasFocusMark() const { return m_selected; }
    CFocusItem* GetNextInRing() const { return m_next; }
    CFocusItem* GetPreviousInRing() const { return m_previous; }

protected:
    void SetFocusMark() { m_selected = true; }

private:
    void Walk(bool forward);
    void Unlink();

    CFocusItem* m_previous;
    CFocusItem* m_next;
    bool m_selected = false;
};
