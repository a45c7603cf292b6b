#pragma once
// The program's own file dialog: a file dialog of the layer (never the desktop's), so the
// program decides every step: OK and folder vetoes, the reaction to a type change, the
// overwrite question, which files show, and two columns of the program's own. It runs through
// the modal service, so a test script works the live dialog or answers it with paths.

#include "platform/ui/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class ProgramFileDialog;

class FileDialogEvents {
public:
    virtual ~FileDialogEvents() = default;
    enum class Verdict { Accept, Refuse, Resubmit };
    // OK on `path` (a file or, picking folders, a folder); `resubmitted` when the dialog pressed
    // OK itself after a Resubmit, which gives the name to take in `newName`.
    virtual Verdict OnFileOk(ProgramFileDialog&, const std::u16string&, bool, std::u16string&) { return Verdict::Accept; }
    // False keeps the dialog where it is.
    virtual bool OnFolderChanging(ProgramFileDialog&, const std::u16string&) { return true; }
    virtual void OnFolderChange(ProgramFileDialog&) {}
    virtual void OnSelectionChange(ProgramFileDialog&) {}
    // The type (1-based) changed; also once as the dialog opens.
    virtual void OnTypeChange(ProgramFileDialog&, int) {}
    // Saving onto an existing file: false refuses (the dialog stays open).
    virtual bool OnOverwrite(ProgramFileDialog&, const std::u16string&) { return true; }
    // Which files show; folders always do.
    virtual bool IncludeItem(const std::u16string&) { return true; }
    // The text of the program's column `column` (0 or 1) for a file.
    virtual std::u16string ColumnText(const std::u16string&, int) { return {}; }
};

struct FileDialogType {
    std::u16string name;
    std::u16string patterns;  // "*.SMP" or "*.SMP; *.MTH"; matched ignoring case
};

class ProgramFileDialog {
public:
    ProgramFileDialog();
    ~ProgramFileDialog();
    ProgramFileDialog(const ProgramFileDialog&) = delete;
    ProgramFileDialog& operator=(const ProgramFileDialog&) = delete;

    // Set up before the run.
    void SetEvents(FileDialogEvents* events) { events_ = events; }
    void SetSave(bool save) { save_ = save; }
    void SetPickFolders(bool pick) { pickFolders_ = pick; }
    void SetMultiSelect(bool multi) { multi_ = multi; }
    void SetMustExist(bool must) { mustExist_ = must; }
    void SetTitle(std::u16string title) { title_ = std::move(title); }
    void SetOkLabel(std::u16string label) { okLabel_ = std::move(label); }
    void SetTypes(std::vector<FileDialogType> types) { types_ = std::move(types); }
    void SetTypeIndex(int index);
    // Titles of the program's two columns (empty: the column is hidden).
    void SetColumns(std::u16string first, std::u16string second);
    // Places: folders offered at the side.
    void SetPlaces(std::vector<std::u16string> places) { places_ = std::move(places); }

    bool IsSave() const { return save_; }
    bool IsPickFolders() const { return pickFolders_; }
    bool IsMultiSelect() const { return multi_; }
    bool IsMustExist() const { return mustExist_; }
    const std::u16string& GetTitle() const { return title_; }
    const std::vector<FileDialogType>& GetTypes() const { return types_; }
    const std::vector<std::u16string>& GetPlaces() const { return places_; }
    std::u16string GetColumnTitle(int column) const { return column == 0 ? column1_ : column2_; }

    // Live or before the run.
    void SetFolder(const std::u16string& folder);
    std::u16string GetFolder() const;
    void SetFileName(const std::u16string& name);
    std::u16string GetFileName() const;
    int GetTypeIndex() const;
    // The files the dialog shows now (names, in view order), for tests and the item filter.
    std::vector<std::u16string> GetShownFiles() const;
    // The live dialog's type list as it reads, the type it shows, and a type picked from the
    // list as the user picks it (false when no shown, enabled entry reads `shown`).
    std::vector<std::u16string> GetShownTypes() const;
    std::u16string GetShownType() const;
    bool ChooseType(std::u16string_view shown);
    // The title the live dialog shows.
    std::u16string GetShownTitle() const;
    // Whether the listing of the folder shown has been read completely (it is read in the
    // background; GetShownFiles may be short before).
    bool IsListingComplete() const;
    std::u16string GetShownColumnText(const std::u16string& name, int column) const;
    // The "Date Modified" text shown for a file (day and time of day).
    std::u16string GetShownDateText(const std::u16string& name) const;

    // Presses OK as the user would: the events decide.
    void PressOk();
    // Clicks the live dialog's button that shows `text` (mnemonics aside), as the user does: false
    // when no such button is shown and enabled.
    bool PressButton(std::u16string_view text);
    // Chooses `paths` as the user would and presses OK: true when the dialog closed with them.
    bool Choose(const std::vector<std::u16string>& paths);
    void Cancel();
    bool IsEnded() const { return ended_; }
    // The accepted paths.
    const std::vector<std::u16string>& GetResults() const { return results_; }

    // Runs through the modal service; true when the user chose.
    bool Show(HWND owner);
    // The service's part: makes the live dialog (hidden until shown) and runs it modally.
    bool Exec(HWND owner);
    // For scripts: makes the live dialog and shows it without a modal loop.
    void Open(HWND owner);
    HWND GetHandle() const;
    // Where the live dialog shows, its frame included; empty without one.
    Rect GetWindowRect() const;
    // The live dialog as a PNG (tests, screenshots); false without one.
    bool GrabPng(const std::string& utf8Path) const;

    struct Impl;

private:
    // A chosen path that names a folder, or a pattern ("*.SMP", "/data/*.SMP"), opens that folder
    // and shows what the pattern matches; true when it did (or the move was refused).
    bool LookThere(const std::u16string& path);
    bool Accept(std::vector<std::u16string> paths, bool resubmitted);

    FileDialogEvents* events_ = nullptr;
    bool save_ = false;
    bool pickFolders_ = false;
    bool multi_ = false;
    bool mustExist_ = false;
    bool ended_ = false;
    std::u16string title_;
    std::u16string okLabel_;
    std::u16string folder_;
    std::u16string fileName_;
    std::u16string column1_;
    std::u16string column2_;
    std::vector<FileDialogType> types_;
    int typeIndex_ = 1;
    std::vector<std::u16string> places_;
    std::vector<std::u16string> results_;
    std::unique_ptr<Impl> impl_;
};

} // namespace ui
