#pragma once
// What an editor container asks of the program's main frame: its list of open containers, the
// pending-attribute entry of a saved file, and Save As of a container's document. The shell's
// frame implements it; a container under any other main window (a test's frame, a dialog at
// start-up) finds none and goes on without it.

class CContainer;
class CFileSpec;
class IEditorContainer;

class IContainerHost {
public:
    // The host when the application's main window is one, else null.
    static IContainerHost* Get();

    virtual void RegisterModeless(IEditorContainer* container) = 0;
    virtual void UnregisterModeless(IEditorContainer* container) = 0;
    // Drops the attributes waiting to be written for `file` (it has just been saved or closed).
    virtual void ForgetPendingFile(const CFileSpec& file) = 0;
    // Asks for a new name and saves the container's document under it; false when cancelled
    // or failed.
    virtual bool SaveContainerAs(CContainer& container, bool button) = 0;

protected:
    virtual ~IContainerHost() = default;
};
