/*
 * Runs the dialogs that pick where a report or an export goes, and hooks them into the file
 * selector. The selector's destination object holds one record, hands a copy of it to the dialog
 * it opens and takes the copy back only on OK. Each dialog leaves the editing to a sub-editor,
 * which it updates when it starts and commits on OK. InstallReportDestEditors puts the factory and
 * the sub-editor maker in place.
 */
#include "reporteditors/CReportDestDlg.h"

#include "app/fileselector/ReportDestination.h"
#include "datafiles/CDefaults.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CIniFile.h"
#include "reporteditors/CReportDestSubEditor.h"
#include "resources/ids/ReportEditors.h"

#include <memory>

namespace {

// Writes the key only when its stored value differs, so an unchanged choice leaves the file alone.
void DestWriteIniIfChanged(const char16_t* key, int value) {
    CDefaults* defaults = GetDefaults();
    if (!defaults) return;
    CIniFile& ini = defaults->GetIniFile();
    int stored = -1;
    // A missing key reads as -1, so a value of 0 or more is then written.
    ini.GetInt(CIniFile::SECTION_PRIVATE, CStr(key), stored, -1);
    if (stored != value) ini.SetInt(CIniFile::SECTION_PRIVATE, CStr(key), value);
}

// The file selector's destination: the report model's record, with the selection's path beside it.
class CSelectorReportDest : public IReportDestination {
public:
    std::unique_ptr<IReportDestination> Clone() const override { return std::make_unique<CSelectorReportDest>(*this); }
    void SetFilePattern(const CStr& pattern) override {
        if (pattern.IsEmpty()) return;
        CFileSpec file(m_Dest.GetOutputFile());
        // Only the name part of the pattern is used; the folder already in the record stays.
        file.SetFileName(CFileSpec(pattern).GetFileName());
        m_Dest.SetFileSpec(file);
    }
    void SetPath(const CFileSpec& path) override { m_Path = path; }
    CFileSpec GetPath() const override { return m_Path; }
    void AddSubEditor(CVHFormDialog& dialog) override {
        CReportDestSubEditor* editor = AddReportDestSubEditor(m_Dest, dialog);
        dialog.SetOnOk([editor] { editor->Commit(); });
    }
    bool RunDialog(ui::Window* owner, bool severalFiles, bool exportDialog, const CStr& choiceText) override {
        CReportDest copy(m_Dest);
        bool ok = false;
        if (exportDialog) {
            CExportDestDlg dialog(owner, copy, severalFiles, choiceText);
            ok = dialog.RunModal();
        } else {
            CReportDestDlg dialog(owner, copy, false, severalFiles);
            ok = dialog.RunModal();
        }
        if (ok) m_Dest = copy;
        return ok;
    }
    const CReportDest& Get() const { return m_Dest; }

private:
    CReportDest m_Dest;
    CFileSpec m_Path;
};

} // namespace

CReportDestDlg::CReportDestDlg(ui::Window* parent, CReportDest& destination, bool switched, bool automaticNames)
    : CVHFormDialog(parent, static_cast<int>(switched ? res::IDD_REPORT_DEST_SWITCHED : res::IDD_REPORT_DEST)),
      m_Dest(destination),
      m_nKindAtOpening(destination.GetKind()),
      m_nTypeAtOpening(destination.GetFileType()) {
    m_pEditor = AddReportDestSubEditor(destination, *this);
    if (switched) m_pEditor->AddReportSwitch();
    else m_pEditor->AddFileNameField(automaticNames);
    SetOnInit([this] { m_pEditor->Update(); });
    SetOnOk([this] { OnOkHook(); });
}

void CReportDestDlg::OnOkHook() {
    m_pEditor->Commit();
    // The next destination anywhere starts from this choice.
    if (m_Dest.GetKind() != m_nKindAtOpening || m_Dest.GetFileType() != m_nTypeAtOpening) {
        // Commit has already put the new values into m_Dest. A change in either one leads to both
        // keys being compared with the file.
        DestWriteIniIfChanged(kReportDestinationKey, m_Dest.GetKind());
        DestWriteIniIfChanged(kReportFileTypeKey, m_Dest.GetFileType());
    }
}

CExportDestDlg::CExportDestDlg(ui::Window* parent, CReportDest& destination, bool automaticNames, const CStr& choice)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_EXPORT_DEST)), m_Dest(destination), m_Copy(destination) {
    // The variant list below needs the export kind of editor. If the record yields none, one is
    // made and added here.
    m_pEditor = dynamic_cast<CExportDestSubEditor*>(m_Copy.CreateSubEditor(*this));
    if (!m_pEditor) {
        m_pEditor = new CExportDestSubEditor(this, m_Copy, true);
        AddSubEditor(m_pEditor);
    }
    m_pEditor->AddFileNameField(automaticNames);
    // The text is listed with the value 0, which becomes the record's export variant when it is
    // picked.
    if (!choice.IsEmpty() && m_pEditor->GetVariantField()) m_pEditor->GetVariantField()->AddItem(choice, 0, true);
    SetOnInit([this] { m_pEditor->Update(); });
    SetOnOk([this] {
        m_pEditor->Commit();
        // Commit only fills m_Copy; the caller's record changes with this line, so it must come
        // second.
        m_Dest.Assign(m_Copy);
    });
}

void InstallReportDestEditors() {
    SetReportDestSubEditorMaker([](CReportDest& destination, CVHFieldContainerBase& container) -> CReportDestSubEditor* {
        auto* editor = new CExportDestSubEditor(&container, destination, true);
        // The maker adds the editor to the container itself, so its caller must not add it again.
        container.AddSubEditor(editor);
        return editor;
    });
    SetReportDestinationFactory([] { return std::make_unique<CSelectorReportDest>(); });
}

const CReportDest* GetSelectorReportDest(const IReportDestination* destination) {
    // The result points into the destination object and is valid only as long as that object
    // lives. A null argument gives null as well.
    const auto* d = dynamic_cast<const CSelectorReportDest*>(destination);
    return d ? &d->Get() : nullptr;
}
