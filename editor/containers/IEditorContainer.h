#pragma once
// What the main frame asks of an open editor container (the document window of a data file).
// The container class implements it; the frame keeps a list of these and never owns them.

#include "platform/ui/Types.h"

class CFileSpec;

class IEditorContainer {
public:
    virtual ~IEditorContainer() = default;
    // Asks the container to close; false when it refused (unsaved changes kept).
    virtual bool CloseFrame(int flags) = 0;
    // Brings its frame to the front.
    virtual void ActivateFrame() = 0;
    // The file of its document.
    virtual const CFileSpec& GetDocumentFile() const = 0;
    // The document's data-object type id.
    virtual std::uint32_t GetDocumentTypeId() const = 0;
    // The container (itself or one of its panes) that shows the MDI child `child`, or null.
    virtual IEditorContainer* FindContainer(ui::HWND child) = 0;
    // The root of its pane tree.
    virtual IEditorContainer* GetRootContainer() = 0;
    // Saves its document; `button` as when the Save button was pressed.
    virtual bool SaveFile(bool button) = 0;
    // Moves the focus to the current editor's first field, so a field being edited commits.
    virtual void SetInitialFocus() = 0;
};
