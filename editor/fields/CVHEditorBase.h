#pragma once
// The editor side of fields: owns them, attaches and loads them when its window exists, commits
// them, tracks the edited data for Cancel, and answers for their errors, focus and mnemonics.
// Form dialogs, views and document editors inherit it.

#include "editor/fields/CVHFieldContainerBase.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

namespace ui {
class Window;
}

class CContainerSnapshot;
class CDataContainer;
class CVHButtonField;
class CVHCheckField;
class CVHRadioField;
class CVHStaticField;
class CVHTextEditField;

class CVHEditorBase : public CVHFieldContainerBase {
public:
    // The invisible first and last buttons of embedded editor views.
    static constexpr int kFirstTabButton = 2140;
    static constexpr int kLastTabButton = 2141;

    explicit CVHEditorBase(int templateId = 0);
    ~CVHEditorBase() override;
    CVHEditorBase(const CVHEditorBase&) = delete;
    CVHEditorBase& operator=(const CVHEditorBase&) = delete;

    void AddFileStateLockedField(CVHField* field, std::uint32_t stateMask) override;
    CVHField* FindField(bool byId, std::uintptr_t key) override;
    CVHField* FindFieldById(int controlId) override;
    void AddSubEditor(CSubEditor* subEditor) override;
    CVHField* AddField(CVHField* field) override;

    virtual void RestoreTrackedData();
    virtual bool AttachFields();
    virtual bool CommitAll();
    virtual void RefreshFields();
    virtual void SetModified(bool modified);
    virtual bool IsModified() const;
    virtual void ShowFieldMessage(const CStr& text);
    // Some enabled field holds an error.
    virtual bool HasErrors() const;
    virtual void OnFieldErrorRaised(CVHField* field);
    virtual void OnFieldErrorCleared(CVHField* field);
    virtual void SetTitle(const CStr& title);
    // The editor's window once it has one, else null.
    virtual ui::Window* GetWindow() const = 0;
    virtual bool IsWindowEnabled() const;
    virtual void SetInitialFocus();
    virtual bool HasFields() const;
    virtual void OnGridFocusChanged(bool validCell);
    virtual bool HandleMnemonic(char16_t character);
    virtual void FocusFirstField();

    // Field-creating operations: the field is made, registered and answered typed. When the
    // id is registered already, the registered field is answered if it is of the same kind,
    // else null; the new one is discarded.
    CVHCheckField* AddCheckField(short* member, int controlId);
    CVHCheckField* AddBoolCheckField(bool* member, int controlId);
    CVHRadioField* AddRadioField(short* member, int firstId, int lastId);
    CVHTextEditField* AddTextEditField(CStr* text, int maxLength, std::uint32_t styleWord, int controlId,
                                       int labelId = 0, int unitId = 0);
    CVHButtonField* AddButtonField(int controlId);
    CVHStaticField* AddStaticField(int controlId);
    // Registers a field made by the caller and answers it typed, as the operations above do.
    template <class T>
    T* AddTypedField(T* field) {
        static_assert(std::is_base_of_v<CVHField, T>);
        return dynamic_cast<T*>(AddField(field));
    }

    // Registers at `position`; outside the list, as AddField.
    CVHField* InsertFieldAt(CVHField* field, int position);
    void EnableControl(int controlId, bool enable);
    void ShowControl(int controlId, bool show);
    void DisableAllFields();
    void UpdateSubEditors();
    void CheckControlSizes();
    void CheckControlSize(ui::Window* control);
    void TrackDataContainer(CDataContainer& container);
    void UntrackDataContainer(CDataContainer& container, bool restore);
    CStr GetWindowText() const;
    void SetFieldsCommitEnabled(bool enable);
    void UnsubclassFields();
    CVHField* FindFirstFocusField();
    CVHField* FindLastFocusField();
    CVHField* GetFirstFocusField();
    CVHField* GetLastFocusField();
    void RemoveSubEditor(CSubEditor* subEditor);
    // Takes out and destroys the fields of the control ids from `firstId` to `lastId`, so that a
    // page whose fields are made again over other data gets new ones (AddField answers the field
    // registered first).
    void RemoveFieldsById(int firstId, int lastId);

    CVHField* GetFocusedField() const { return m_pFocusedField; }
    void SetFocusedField(CVHField* field) { m_pFocusedField = field; }
    void SetFirstFocusField(CVHField* field) { m_pFirstFocusField = field; }
    void SetLastFocusField(CVHField* field) { m_pLastFocusField = field; }
    const std::vector<std::unique_ptr<CVHField>>& GetFields() const { return m_Fields; }
    int GetTemplateId() const { return m_nTemplateId; }
    const CStr& GetTitle() const { return m_Title; }
    bool IsDestroying() const { return m_bDestroying; }
    // Sub-editors made with this editor as parent and not yet handed over.
    void RegisterSubEditor(CSubEditor* subEditor);
    bool OwnsSubEditor(const CSubEditor* subEditor) const;

protected:
    bool HasFieldError() const;

    std::vector<std::unique_ptr<CVHField>> m_Fields;
    CStr m_Title;
    CVHField* m_pFocusedField = nullptr;
    std::vector<std::unique_ptr<CSubEditor>> m_OwnedSubEditors;
    std::set<CSubEditor*> m_RegisteredSubEditors;
    CVHField* m_pFirstFocusField = nullptr;
    CVHField* m_pLastFocusField = nullptr;
    bool m_bModified = false;
    bool m_bDestroying = false;
    int m_nTemplateId = 0;
    int m_nTemplateIdCopy = 0;
    std::unique_ptr<CContainerSnapshot> m_pSnapshots;

private:
    CVHField* Register(CVHField* field, int position);
};
