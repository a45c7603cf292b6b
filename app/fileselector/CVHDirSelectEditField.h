#pragma once
// The form field for a folder: an edit with a browse button, bound to a folder text, red while
// the typed folder does not exist (error 8), choosing through the file selector's folder
// request (kind 12).

#include "editor/fields/CVHTextEditField.h"

#include <memory>

class CVHDirSelectEditField : public CVHTextEditField {
public:
    static constexpr int kFolderMissing = 8;

    CVHDirSelectEditField(int controlId, CStr* folder);
    ~CVHDirSelectEditField() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    void Enable(bool enable) override;
    void LoadControl() override;
    int Validate() override;
    SBackground OnCtlColor() const override;

    // Takes `folder` as typed when the bound folder differs from its folder part; the control
    // shows it, and the field is marked changed and validated.
    virtual void SetFolder(const CStr& folder);
    // The browse button: the folder request of the file selector.
    virtual void OnBrowse();
    // After the button changed the text: validates, stores it, and fires the change event.
    virtual void OnAfterUpdate();

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<ui::LResult> OnBrowseCommand(ui::WParam wParam, ui::LParam);
    ui::LResult OnLeave(ui::WParam next, ui::LParam lParam);
    void ShowWithoutNotify(const CStr& text);
    bool IsDisabled() const;

    CStr* m_pFolder;
};

// The report destination's folder field is made through this factory.
std::unique_ptr<CVHDirSelectEditField> MakeDirSelectEditField(int controlId, CStr* folder);
