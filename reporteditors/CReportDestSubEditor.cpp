/*
 * Edits where a report goes, working on member copies of the record's values that the fields are
 * bound to. A change of the destination, the folder, the type or the name ends in
 * UpdateFileFields, which rebuilds m_File from the folder, the type's pattern and the typed name
 * and marks a bad name. Enabling is done by rules on the radio group and, once added, on a check
 * box; Update applies them and then settles the folder's error, which depends on their result.
 * Commit first pulls the field contents into the members and then writes the members to the
 * record.
 */
#include "reporteditors/CReportDestSubEditor.h"

#include "app/fileselector/CVHDirSelectEditField.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHSpinButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnits.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportPdfExport.h"
#include "resources/ids/ReportEditors.h"

#include <algorithm>

namespace {

// A destination without a folder starts in this document kind's folder.
constexpr std::int32_t kDestDocumentFolderKind = 1;
// The file-name field's length: a file name the folder field does not hold.
constexpr int kDestFileNameLength = 255;
// What an existing file, a "*" or an invalid name shows.
constexpr int kDestFileNameError = 4;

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
// In list order; PDF only while the PDF library is there.
constexpr SDestFileTypeRow kDestFileTypeRows[] = {{REPORT_FILE_PDF, res::IDS_FILE_TYPE_PDF},
                                                  {REPORT_FILE_XLS, res::IDS_FILE_TYPE_XLS},
                                                  {REPORT_FILE_XML, res::IDS_FILE_TYPE_XML},
                                                  {REPORT_FILE_TEXT, res::IDS_FILE_TYPE_TEXT}};

// A name the file systems the reports go to can hold: not empty, no separators, wildcards,
// device characters or control characters, not only dots and blanks.
bool DestFileNameIsValid(const std::u16string& name) {
    if (name.empty()) return false;
    bool onlyDots = true;
    for (char16_t c : name) {
        // The star is not in this set; UpdateFileFields looks for it in the typed text itself.
        if (c < 0x20 || std::u16string_view(u"<>:\"/\\|?").find(c) != std::u16string_view::npos) return false;
        if (c != u'.' && c != u' ') onlyDots = false;
    }
    // A name such as "..." or ". ." gets this far without a forbidden character and is refused
    // here, while "a." passes.
    return !onlyDots;
}

std::u16string DestUpper(std::u16string text) {
    // Only the letters a to z are changed, which is enough for comparing extensions; other
    // characters must match exactly.
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

} // namespace

int SEnableTwoCond::Evaluate() {
    // The state is read afresh on each call. A check box that is checked but disabled counts as
    // off, and so does a missing check box or radio group.
    const bool on = m_pCheck && m_pCheck->IsEnabled() && m_pCheck->IsChecked() && m_pRadio &&
                    m_pRadio->GetSelection() == m_nValue;
    return on ? kSetAsExpected : kNotSetButExpected;
}

const CReportDestSubEditor::SControlSet& CReportDestSubEditor::ControlSet(bool set1) {
    // The values follow the member order of SControlSet, so a new member has to go into both sets
    // at the same place. The sets are static because m_Ids keeps a reference to one of them.
    static const SControlSet one{res::IDC_DEST_SCREEN,      res::IDC_DEST_PRINTER,     res::IDC_DEST_FILE,
                                 res::IDC_DEST_FOLDER,      res::IDC_DEST_COPIES_SPIN, res::IDC_DEST_COPIES_EDIT,
                                 res::IDC_DEST_FILE_TYPE,   res::IDC_DEST_PRINTER_LABEL, res::IDC_DEST_FILE_LABEL};
    static const SControlSet zero{res::IDC_EXPDEST_SCREEN,    res::IDC_EXPDEST_PRINTER,     res::IDC_EXPDEST_FILE,
                                  res::IDC_EXPDEST_FOLDER,    res::IDC_EXPDEST_COPIES_SPIN, res::IDC_EXPDEST_COPIES_EDIT,
                                  res::IDC_EXPDEST_FILE_TYPE, res::IDC_EXPDEST_PRINTER_LABEL, res::IDC_EXPDEST_FILE_LABEL};
    return set1 ? one : zero;
}

CReportDestSubEditor::CReportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination, bool controlSet1)
    : CSubEditor(parent), m_Dest(destination), m_Ids(ControlSet(controlSet1)), m_Copies(DestCopiesDesc()) {
    m_nReportSwitch = m_Dest.GetReportSwitch();
    m_nExportSwitch = m_Dest.GetExportSwitch();
    m_nExportVariant = m_Dest.GetExportVariant();
    // A stored kind outside the range from screen to file would match none of the three buttons,
    // so it is moved to the nearest end.
    m_nKind = static_cast<short>(std::clamp<int>(m_Dest.GetKind(), REPORT_DEST_SCREEN, REPORT_DEST_FILE));
    // Out of range (0 or 11 stored) the spin field moves it to 1 when it attaches.
    m_Copies.Set(static_cast<std::uint16_t>(std::clamp<int>(m_Dest.GetCopies(), 0, 0xFFFF)));
    // A stored type of 0 is read as PDF; other values are kept as they are.
    m_nFileType = m_Dest.GetFileType() == 0 ? std::int16_t{REPORT_FILE_PDF} : m_Dest.GetFileType();
    m_File = m_Dest.GetOutputFile();
    if (m_File.GetFolderPath().IsEmpty())
        if (CFileSubsystem* files = GetFileSubsystem()) {
            m_File.SetFolderPath(files->FindDirectoryInfo(kDestDocumentFolderKind).GetFolder());
            // The record takes the default folder at once, without waiting for Commit.
            m_Dest.SetOutputFile(m_File);
        }
    m_Folder = m_File.GetFolderPath();
    m_FileName = m_File.GetFileName();

    // The members must hold the record's values before the fields are made, since each field is
    // given the address of its member.
    m_pFolder = dynamic_cast<CVHDirSelectEditField*>(AddField(new CVHDirSelectEditField(m_Ids.folder, &m_Folder)));
    if (m_pFolder) {
        // Listening to both events keeps m_Folder and m_File in step while the user types as well
        // as when the value is accepted.
        for (int code : {CEventServer::EV_TEXT_CHANGING, CEventServer::EV_VALUE_ACCEPTED})
            m_pFolder->GetChangedServer().Subscribe(this, code, 0, 0, &CReportDestSubEditor::OnFolderChanged);
    }
    m_pCopies = dynamic_cast<CVHSpinButtonField*>(
        AddField(new CVHSpinButtonField(m_Ids.copiesSpin, m_Ids.copiesEdit, &m_Copies, 1, 10)));
    m_pFileType = dynamic_cast<CVHComboBoxTypedField<std::int16_t>*>(
        AddField(new CVHComboBoxTypedField<std::int16_t>(m_Ids.fileType, &m_nFileType)));
    if (m_pFileType) {
        const bool pdf = IsPdfLibraryPresent();
        for (const SDestFileTypeRow& row : kDestFileTypeRows) {
            if (row.type == REPORT_FILE_PDF && !pdf) continue;
            CStr text;
            text.LoadString(row.text);
            m_pFileType->AddItem(text, row.type, false);
        }
        m_pFileType->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                  &CReportDestSubEditor::OnFileTypeSelected);
    }
    m_pDestination = dynamic_cast<CVHRadioField*>(AddField(new CVHRadioField(m_Ids.screen, m_Ids.file, &m_nKind)));
    m_pPrinterLabel = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(m_Ids.printerLabel)));
    m_pFileLabel = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(m_Ids.fileLabel)));

    if (m_pDestination) {
        // The edit box beside the spin button is a field of its own and needs its own rule. Casts
        // that failed leave null entries in the list, which are skipped.
        for (CVHField* f : {static_cast<CVHField*>(m_pPrinterLabel), static_cast<CVHField*>(m_pCopies),
                            m_pCopies ? static_cast<CVHField*>(&m_pCopies->GetBuddyField()) : nullptr})
            if (f) m_pDestination->EnableWhenSelected(f, m_Ids.printer, false);
        for (CVHField* f : {static_cast<CVHField*>(m_pFolder), static_cast<CVHField*>(m_pFileLabel),
                            static_cast<CVHField*>(m_pFileType)})
            if (f) m_pDestination->EnableWhenSelected(f, m_Ids.file, false);
        m_pDestination->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                     &CReportDestSubEditor::OnDestinationChanged);
    }
    // This runs last because it uses the folder, the type and the kind set above. It leaves m_File
    // with the type's pattern as its name.
    OnFileTypeChanged();
}

CReportDestSubEditor::~CReportDestSubEditor() = default;

void CReportDestSubEditor::AddFileNameField(bool automaticNames) {
    // A second call does nothing, so the first caller's choice of automatic names stands.
    if (m_pFileName) return;
    m_bAutomaticNames = automaticNames;
    m_FileName = m_File.GetFileName();
    // A name with a star, such as "*.pdf", is a pattern and not a file, so the field starts empty
    // and the user has to type a name.
    if (automaticNames || m_FileName.Str().find(u'*') != std::u16string::npos) m_FileName = CStr();
    m_pFileName = dynamic_cast<CVHTextEditField*>(
        AddField(new CVHTextEditField(res::IDC_DEST_FILE_NAME, &m_FileName, kDestFileNameLength, res::IDC_DEST_FILE_NAME_LABEL, 0)));
    if (!m_pFileName) return;
    if (automaticNames) {
        // Returning here leaves out the radio rule that would enable the field again and the
        // handlers that would check its text.
        m_pFileName->Enable(false);
        return;
    }
    if (m_pDestination) m_pDestination->EnableWhenSelected(m_pFileName, m_Ids.file, false);
    m_pFileName->GetChangedServer().Subscribe(this, CEventServer::EV_TEXT_CHANGING, 0, 0,
                                              &CReportDestSubEditor::OnFileNameChanged);
    m_pFileName->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                              &CReportDestSubEditor::OnFileNameChanged);
}

void CReportDestSubEditor::GovernByCheck(CVHCheckField* check) {
    if (!check || !m_pDestination) return;
    // The radio group itself follows the check box. The two rules below are still needed, because
    // its dependents must go off with the check box even while their button stays selected.
    check->EnableWhenChecked(m_pDestination, false);
    // These rules compare the group's selection value, whereas the EnableWhenSelected rules in the
    // constructor name the button by its control id.
    auto printer = std::make_shared<SEnableTwoCond>(check, m_pDestination, REPORT_DEST_PRINTER);
    auto file = std::make_shared<SEnableTwoCond>(check, m_pDestination, REPORT_DEST_FILE);
    // The shared pointers are kept here as well, so the rules live at least as long as this
    // editor.
    m_Rules.push_back(printer);
    m_Rules.push_back(file);
    for (CVHField* f : {static_cast<CVHField*>(m_pPrinterLabel), static_cast<CVHField*>(m_pCopies),
                        m_pCopies ? static_cast<CVHField*>(&m_pCopies->GetBuddyField()) : nullptr})
        if (f) check->AddDependent(f, printer, false);
    for (CVHField* f : {static_cast<CVHField*>(m_pFolder), static_cast<CVHField*>(m_pFileLabel),
                        static_cast<CVHField*>(m_pFileType)})
        if (f) check->AddDependent(f, file, false);
    // A click on the check box takes the same path as a click on the radio buttons and so ends in
    // a full Update.
    check->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CReportDestSubEditor::OnDestinationChanged);
}

void CReportDestSubEditor::AddReportSwitch() {
    if (m_pReportSwitch) return;
    m_pReportSwitch = dynamic_cast<CVHCheckField*>(AddField(new CVHCheckField(res::IDC_DEST_REPORT_SWITCH, &m_nReportSwitch)));
    GovernByCheck(m_pReportSwitch);
}

void CReportDestSubEditor::Update() {
    // The rules take effect once the controls exist, before the user touches the buttons.
    if (m_pDestination) m_pDestination->UpdateDependents();
    for (CVHField* f : GetFields())
        if (auto* check = dynamic_cast<CVHCheckField*>(f)) check->UpdateDependents();
    // This has to follow the rules, because it asks whether the folder field is enabled.
    ClearHiddenFolderError();
    UpdateFileFields();
}

int CReportDestSubEditor::OnDestinationChanged(zEvent*) {
    Update();
    return 0;
}

int CReportDestSubEditor::OnFileTypeSelected(zEvent*) {
    OnFileTypeChanged();
    return 0;
}

int CReportDestSubEditor::OnFolderChanged(zEvent*) {
    // The commit brings the text on screen into m_Folder, from which m_File is then filled. Before
    // the control is attached there is no text to fetch, and m_Folder is used as it stands.
    if (m_pFolder && m_pFolder->IsAttached()) m_pFolder->CommitChange();
    m_File.SetFolderPath(m_Folder);
    UpdateFileFields();
    return 0;
}

int CReportDestSubEditor::OnFileNameChanged(zEvent*) {
    UpdateFileFields();
    return 0;
}

void CReportDestSubEditor::OnFileTypeChanged() {
    m_File.SetFolderPath(m_Folder);
    // The pattern replaces the whole name, which brings in the new type's extension. If the file
    // destination is chosen, UpdateFileFields then puts the typed name back in front of it.
    m_File.SetFileName(GetReportFilePattern(m_nFileType));
    UpdateFileFields();
}

void CReportDestSubEditor::UpdateFileFields() {
    // The flag turns away calls that come back in through the field changes made below. For the
    // screen and the printer m_File stays as it is.
    if (m_nKind != REPORT_DEST_FILE || m_bUpdating) return;
    m_bUpdating = true;
    CFileSpec file(m_File);
    file.SetFolderPath(m_Folder);
    if (m_pFileName && !m_bAutomaticNames) {
        if (m_pFileName->IsAttached()) m_pFileName->CommitChange();
        std::u16string name = m_FileName.Str();
        const std::u16string extension = file.GetExtension().Str();
        // An extension the user typed is cut off first, in either case, so that it does not appear
        // twice. With the extension ".pdf", a typed "Report.PDF" is cut to "Report" and ends up as
        // "Report.pdf".
        if (!extension.empty() && name.size() >= extension.size() &&
            DestUpper(name.substr(name.size() - extension.size())) == DestUpper(extension))
            name.resize(name.size() - extension.size());
        // With nothing typed the pattern's name stays in the file, and the empty text is reported
        // as an error below.
        if (!name.empty()) file.SetBaseName(CStr(name));
        if (m_pFileName->IsAttached() && !name.empty() && file.GetFileName() != m_FileName) {
            m_FileName = file.GetFileName();
            // Notification is off while the completed name is put into the field, so that this
            // text does not count as typing. The earlier setting is restored afterwards.
            const bool notify = m_pFileName->SetNotifyChanges(false);
            m_pFileName->SetText(m_FileName);
            m_pFileName->SetNotifyChanges(notify);
        }
        const std::u16string typed = m_FileName.Str();
        // The star is sought in the text of the field and the other characters in the finished
        // name. An existing file counts as bad too, so its name cannot be taken over unnoticed.
        const bool bad = typed.empty() || !DestFileNameIsValid(file.GetFileName().Str()) ||
                         typed.find(u'*') != std::u16string::npos || file.Exists();
        // The first argument says whether the field is in order: false goes with an error code,
        // true with kValid.
        if (bad) m_pFileName->SetError(false, kDestFileNameError, true);
        else if (m_pFileName->IsEnabled()) m_pFileName->SetError(true, CVHField::kValid, true);
        m_pFileName->Invalidate(true);
    }
    // The new name is kept even if it was marked bad; the error on the field is what tells the
    // dialog.
    m_File = file;
    m_bUpdating = false;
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
        // The error was cleared while the field was disabled, so a folder that is still wrong has
        // to be reported again once the file destination is back.
        m_pFolder->SetError(false, code, true);
    }
}

void CReportDestSubEditor::Commit() {
    // The fields go first, because everything below reads the members they are bound to.
    for (CVHField* field : GetFields()) field->CommitChange();
    m_Dest.SetReportSwitch(m_nReportSwitch);
    m_Dest.SetExportSwitch(m_nExportSwitch);
    m_Dest.SetExportVariant(m_nExportVariant);
    m_Dest.SetKind(m_nKind);
    m_Dest.SetCopies(static_cast<std::int16_t>(m_Copies.Get()));
    CFileSpec file(m_File);
    // A type chosen here names the file by its pattern unless a name was given; the folder is the field's.
    if (file.GetFileName().IsEmpty()) file.SetFileName(GetReportFilePattern(m_nFileType));
    // The folder is set last, so m_Folder wins over whatever folder m_File carried.
    file.SetFolderPath(m_Folder);
    m_Dest.SetOutputFile(file);
    m_Dest.SetFileType(m_nFileType);
}

CExportDestSubEditor::CExportDestSubEditor(CVHFieldContainerBase* parent, CReportDest& destination, bool extended)
    : CReportDestSubEditor(parent, destination, false) {
    if (extended)
        m_pVariant = dynamic_cast<CVHComboBoxTypedField<std::int16_t>*>(
            AddField(new CVHComboBoxTypedField<std::int16_t>(res::IDC_EXPDEST_VARIANT, &m_nExportVariant)));
}

void CExportDestSubEditor::AddExportSwitch() {
    if (m_pExportSwitch) return;
    m_pExportSwitch = dynamic_cast<CVHCheckField*>(AddField(new CVHCheckField(res::IDC_EXPDEST_SWITCH, &m_nExportSwitch)));
    if (!m_pExportSwitch) return;
    // The variant is known only to this class, so it gets its rule here; the shared fields get
    // theirs from GovernByCheck.
    if (m_pVariant) m_pExportSwitch->EnableWhenChecked(m_pVariant, false);
    GovernByCheck(m_pExportSwitch);
}

CReportDestSubEditor* AddReportDestSubEditor(CReportDest& destination, CVHFieldContainerBase& container) {
    auto* editor = new CReportDestSubEditor(&container, destination, true);
    container.AddSubEditor(editor);
    return editor;
}
