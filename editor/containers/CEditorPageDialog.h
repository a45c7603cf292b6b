#pragma once
// A modal dialog around one editor page: the page fills the dialog above an OK and a Cancel
// button. OK takes the page's edits once its fields are valid; Cancel puts the tracked data
// containers back as they were.

#include "editor/fields/CVHFormDialog.h"

#include <functional>
#include <memory>

class CVHEditor;

class CEditorPageDialog : public CVHFormDialog {
public:
    // Makes the page (template `pageTemplateId`) inside the dialog's window; the dialog owns it.
    using PageFactory = std::function<CVHEditor*(ui::Window& host)>;

    CEditorPageDialog(ui::Window* parent, int pageTemplateId, PageFactory makePage);
    ~CEditorPageDialog() override;

    // The page while the dialog runs (and after, without its window); null before.
    CVHEditor* GetPage() const { return m_page.get(); }

    bool CanOk() override;
    bool CanCancel() override;

protected:
    bool OnInitDialog() override;

private:
    PageFactory m_makePage;
    std::unique_ptr<CVHEditor> m_page;
};
