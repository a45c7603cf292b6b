#pragma once
// A reusable group of fields inside an editor. The parent editor owns the sub-editor and its
// fields; the sub-editor keeps the list of its own fields for its group operations.

#include "editor/fields/CVHFieldContainerBase.h"

#include <vector>

class CVHEditorBase;

class CSubEditor : public CVHFieldContainerBase {
public:
    // Registers with `parent` (which owns it from then on) unless the parent owns it already.
    explicit CSubEditor(CVHFieldContainerBase* parent);
    ~CSubEditor() override;
    CSubEditor(const CSubEditor&) = delete;
    CSubEditor& operator=(const CSubEditor&) = delete;

    void AddFileStateLockedField(CVHField* field, std::uint32_t stateMask) override;
    CVHField* FindField(bool byId, std::uintptr_t key) override;
    CVHField* FindFieldById(int controlId) override;
    // Hands `subEditor` with its ownership on to the parent; nothing is kept here.
    void AddSubEditor(CSubEditor* subEditor) override;
    // The field goes into this group and its ownership to the parent. Without a parent the
    // field is discarded and null answered.
    CVHField* AddField(CVHField* field) override;
    virtual void Update() {}
    virtual void Commit() {}
    virtual void EnableAllFields();
    virtual void DisableAllFields();
    virtual void HideAllFields();
    virtual bool HasPendingChanges() const;
    // Some field holds an error, enabled or not.
    virtual bool HasErrors() const;

    CVHFieldContainerBase* GetParent() const { return m_pParent; }
    // The editor at the top of the chain of parents; null when there is none.
    CVHEditorBase* GetOwningEditor() const;
    const std::vector<CVHField*>& GetFields() const { return m_Fields; }
    // Set by the parent when it takes the sub-editor over; a second hand-over is refused.
    bool IsHandedOver() const { return m_bHandedOver; }
    void SetHandedOver() { m_bHandedOver = true; }

private:
    CVHFieldContainerBase* m_pParent;
    std::vector<CVHField*> m_Fields;
    bool m_bHandedOver = false;
};
