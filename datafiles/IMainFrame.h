#pragma once
// What the data objects may ask of the program's main frame. The shell's frame implements it,
// so a data object finds it as the application's main window without reaching up into the
// shell; any other main window (a dialog at start-up, a test's window) is no main frame.

#include <cstdint>

class CCoordSubset;
class CFileSpec;

class IMainFrame {
public:
    // The main frame when the application's main window is one, else null.
    static IMainFrame* Get();

    // Whether an editor of the frame holds `file`.
    virtual bool IsFileOpenInEditor(const CFileSpec& file) const = 0;
    // Whether an editor of the frame holds `file` with changes not saved yet.
    virtual bool IsFileModifiedInEditor(const CFileSpec&) const { return false; }
    // The file-attribute flags the frame's file selector registers for a document type; 0 when
    // it registers none.
    virtual int GetFileSelectorFlags(int documentType) const {
        (void)documentType;
        return 0;
    }
    // The document of the active editor window when its type id is `typeId` (0: any); null
    // when there is none.
    virtual CCoordSubset* FindActiveDocument(std::uint32_t typeId) const {
        (void)typeId;
        return nullptr;
    }

    // The document of the editor window that holds `file`; null when none does.
    virtual CCoordSubset* FindDocumentByFile(const CFileSpec& file) const {
        (void)file;
        return nullptr;
    }

    // Activates the editor window that holds `file`, or opens the file (through the data
    // objects' own reader) in a new one; false when neither came about.
    virtual bool ShowFileInEditor(const CFileSpec& file) {
        (void)file;
        return false;
    }

protected:
    virtual ~IMainFrame() = default;
};
