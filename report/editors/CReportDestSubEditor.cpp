#include "report/editors/CReportDestSubEditor.h"

#include "app/fileselector/CVHDirSelectEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHSpinButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnits.h"
#include "report/model/CReportDest.h"
#include "resources/ids/ReportEditors.h"

#include <algorithm>

namespace {

// A destination without a folder starts in this document kind's folder.
constexpr std::int32_t kDestDocumentFolderKind = 1;

// Printed copies: whole numbers from 1 to 10.
const TNumericDesc<std::uint16_t>& DestCopiesDesc() {
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 1, 10, 1};
    return desc;
}

struct SDestFileTypeRow {
    std::int16_t type;
    unsigned text;
};
// In list order. PDF stays listed: the report windows answer for a missing writer themselves.
constexpr SDestFileTypeRow kDestFileTypeRows[] = {{REPORT_FILE_PDF, res::IDS_FILE_TYPE_PDF},
                                                  {REPORT_FILE_XLS, res::IDS_FILE_TYPE_XLS},
                                                  {REPORT_FILE_XML, res::IDS_FILE_TYPE_XML},
                                                  {REPORT_FILE_TEXT, res::IDS_FILE_TYPE_TEXT}};

} // namespace

CStr GetReportFilePattern(std::int16_t fileType) {
    switch (fileType) {
    case REPORT_FILE_XLS: return CStr(u"*.XLS");
    case REPORT_FILE_XML: return CStr(u"*.XML");
    case REPORT_FILE_PDF: return CStr(u"*.PDF");
    case REPORT_FILE_TEXT: return CStr(u"*.TXT");
    default: return CStr();
    }
}

CReportDestSubEditor::CReportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination)
    : CSubEditor(parent), m_Dest(destination), m_Copies(DestCopiesDesc()) {
    m_nKind = static_cast<short>(std::clamp<int>(m_Dest.GetKind(), REPORT_DEST_SCREEN, REPORT_DEST_FILE));
    m_Copies.Set(static_cast<std::uint16_t>(std::clamp<int>(m_Dest.GetCopies(), 1, 10)));
    m_nFileType = m_Dest.GetFileType() == 0 ? std::int16_t{REPORT_FILE_PDF} : m_Dest.GetFileType();
    m_Folder = m_Dest.GetOutputFile().GetFolderPath();

    if (m_Folder.IsEmpty())
        if (CFileSubsystem* files = GetFileSubsystem()) {
            m_Folder = files->FindDirectoryInfo(kDestDocumentFolderKind).GetFolder();
            CFileSpec file(m_Dest.GetOutputFile());
            file.SetFolderPath(m_Folder);
            m_Dest.SetOutputFile(file);
        }

    m_pFolder = dynamic_cast<CVHDirSelectEditField*>(AddField(new CVHDirSelectEditField(res::IDC_DEST_FOLDER, &m_Folder)));
    auto* copies = dynamic_cast<CVHSpinButtonField*>(
        AddField(new CVHSpinButtonField(res::IDC_DEST_COPIES_SPIN, res::IDC_DEST_COPIES_EDIT, &m_Copies, 1, 10)));
    m_pFileType = dynamic_cast<CVHComboBoxTypedField<std::int16_t>*>(
        AddField(new CVHComboBoxTypedField<std::int16_t>(res::IDC_DEST_FILE_TYPE, &m_nFileType)));
    if (m_pFileType) {
        for (const SDestFileTypeRow& row : kDestFileTypeRows) {
            CStr text;
            text.LoadString(row.text);
            m_pFileType->AddItem(text, row.type, false);
        }
    }
    m_pDestination = dynamic_cast<CVHRadioField*>(
        AddField(new CVHRadioField(res::IDC_DEST_SCREEN, res::IDC_DEST_FILE, &m_nKind)));
    auto* printerLabel = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(res::IDC_DEST_PRINTER_LABEL)));
    auto* fileLabel = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(res::IDC_DEST_FILE_LABEL)));

    if (m_pDestination) {
        for (CVHField* f : {static_cast<CVHField*>(printerLabel), static_cast<CVHField*>(copies),
                            copies ? static_cast<CVHField*>(&copies->GetBuddyField()) : nullptr})
            if (f) m_pDestination->EnableWhenSelected(f, res::IDC_DEST_PRINTER, false);
        m_pDestination->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                     &CReportDestSubEditor::OnDestinationChanged);
        for (CVHField* f : {static_cast<CVHField*>(m_pFolder), static_cast<CVHField*>(fileLabel),
                            static_cast<CVHField*>(m_pFileType)})
            if (f) m_pDestination->EnableWhenSelected(f, res::IDC_DEST_FILE, false);
    }
}

void CReportDestSubEditor::Update() {
    // The rules take effect once the controls exist, before the user touches the buttons.
    if (m_pDestination) m_pDestination->UpdateDependents();
    ClearHiddenFolderError();
}

int CReportDestSubEditor::OnDestinationChanged(zEvent*) {
    Update();
    return 0;
}

// A missing folder matters only for the file destination: its error must not hold up OK for
// the screen or the printer.
void CReportDestSubEditor::ClearHiddenFolderError() {
    if (!m_pFolder) return;
    if (!m_pFolder->IsEnabled()) {
        // The field drops its error quietly when disabled; the dialog still has to hear of it,
        // or its OK stays disabled from the error raised when the controls were made.
        m_pFolder->SetError(true, CVHField::kValid, true);
        if (CVHEditorBase* editor = m_pFolder->GetEditor()) editor->OnFieldErrorCleared(m_pFolder);
    } else if (const int code = m_pFolder->Validate(); code != CVHField::kValid) {
        m_pFolder->SetError(false, code, true);
    }
}

void CReportDestSubEditor::Commit() {
    for (CVHField* field : GetFields()) field->CommitChange();
    m_Dest.SetKind(m_nKind);
    m_Dest.SetCopies(static_cast<std::int16_t>(m_Copies.Get()));
    CFileSpec file(m_Dest.GetOutputFile());
    // A type chosen here names the file by its pattern; the folder is the field's.
    if (m_Dest.GetFileType() != m_nFileType || file.GetFileName().IsEmpty())
        file.SetFileName(GetReportFilePattern(m_nFileType));
    file.SetFolderPath(m_Folder);
    m_Dest.SetOutputFile(file);
    m_Dest.SetFileType(m_nFileType);
}

CReportDestSubEditor* AddReportDestSubEditor(CReportDest& destination, CVHFieldContainerBase& container) {
    auto* editor = new CReportDestSubEditor(&container, destination);
    container.AddSubEditor(editor);
    return editor;
}
