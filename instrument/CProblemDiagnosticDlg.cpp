/*
 * Lets the user describe a problem, choose sample files and pack them with the unit's own files
 * into a ZIP archive. The typed fields write straight into the unit's data and the dialog's
 * description, while m_Files is the master list that the list box is refilled from after each
 * change. BuildPackage asks the questions and then hands over to WritePackage, which adds the
 * entries one after another. An entry that fails is logged and skipped; just a failure to create
 * or close the archive makes the whole package fail. Temporary files are removed again on every
 * way out.
 */
#include "instrument/CProblemDiagnosticDlg.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/CProblemDiagnosticData.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogFile.h"
#include "platform/kits/ZipWriter.h"
#include "platform/sys/Guid.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Application.h"
#include "resources/ids/Instrument.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Document folders: samples, and where packages are saved ("ProbDiagDirectoryInfo").
constexpr std::int32_t kProbDiagSampleFolder = 1;
constexpr std::int32_t kProbDiagPackageFolder = 17;
// File types: the selectors' browse kinds and the ZIP filter.
constexpr std::int32_t kProbDiagOpenKind = 3;
constexpr std::int32_t kProbDiagSaveKind = 15;
constexpr std::int32_t kProbDiagZipType = 38;
// The selector's title, "Select Files".
constexpr unsigned kProbDiagSelectTitle = 1613;
// Typed texts: one-line fields, the address and the problem's description.
constexpr int kProbDiagLineLength = 128;
constexpr int kProbDiagAddressLength = 512;
constexpr int kProbDiagDescriptionLength = 8000;
// The settings key whose values never leave the machine.
constexpr char16_t kProbDiagSecretKey[] = u"XAPIToken";

// Drops a CR just when an LF follows it: "a", CR, LF, "b" becomes "a", LF, "b", while a lone CR is
// kept. The index check keeps a CR at the very end from reading past the text.
std::u16string ProbDiagLineFeeds(const CStr& text) {
    std::u16string out;
    const std::u16string& in = text.Str();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n') continue;
        out += in[i];
    }
    return out;
}

// Gives an empty text when there is no file subsystem; the selectors then start without a folder.
CStr ProbDiagFolder(std::int32_t kind) {
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kind).GetFolder() : CStr();
}

// Removes the file when it goes out of scope, whatever path left the package's steps.
class ProbDiagTempFile {
public:
    ProbDiagTempFile() = default;
    ~ProbDiagTempFile() { Remove(); }
    // A copy would hold the same path and delete the file while the other object still counts on
    // it.
    ProbDiagTempFile(const ProbDiagTempFile&) = delete;
    ProbDiagTempFile& operator=(const ProbDiagTempFile&) = delete;
    void Set(std::string path) { m_Path = std::move(path); }
    // May be called early and then again by the destructor, since the cleared path turns the
    // second call into nothing. The error_code form reports a failed removal without throwing,
    // which a destructor must not do.
    void Remove() {
        if (m_Path.empty()) return;
        std::error_code error;
        std::filesystem::remove(m_Path, error);
        m_Path.clear();
    }

private:
    std::string m_Path;
};

// An entry that could not be packed is named in a warning; the package goes on without it.
void ProbDiagLeftOut(const CStr& entry, const std::string& reason) {
    LogWarning(CStr(FormatFromResource(res::IDS_PROBDIAG_ENTRY_FAILED) % entry % CStr::FromUtf8(reason)), 2);
}

// The file is stored under the entry name given here, which need not be its name on disk; the
// calibration copy relies on that.
void ProbDiagAddFile(kits::ZipWriter& zip, const CFileSpec& file, const CStr& entry) {
    if (!zip.AddFile(entry.ToUtf8(), file.GetSystemPath())) ProbDiagLeftOut(entry, zip.GetLastError());
}

} // namespace

std::string BuildProblemSummary(const CProblemDiagnosticData& data, const CStr& description) {
    std::u16string text(1, u'\xFEFF');
    // Runs one step past the contact texts: i from 0 to 4 takes a text, i = 5 takes the
    // description. The labels must therefore be six string resources with consecutive ids in that
    // same order.
    for (int i = 0; i < CProblemDiagnosticData::kTexts + 1; ++i) {
        text += CStr(res::IDS_PROBDIAG_LABEL_BASE + static_cast<unsigned>(i)).Str();
        text += ProbDiagLineFeeds(i < CProblemDiagnosticData::kTexts ? data.GetText(i) : description);
        text += u'\n';
    }
    std::string bytes;
    bytes.reserve(text.size() * 2);
    // Written low byte first, which matches the FF FE that the leading mark turns into.
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

CProblemDiagnosticDlg::CProblemDiagnosticDlg(CProblemDiagnosticData& data, CInstrumentSystemBase& system, std::shared_ptr<CInstLog> log)
    : CVHFormDialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), kTemplate), m_Data(data), m_System(system),
      m_pLog(std::move(log)) {
    // Position here is the text's index in the stored data, not the order of the control ids:
    // index 1 is the address (2503) and index 2 the telephone (2501). Reordering the array would
    // show stored texts in the wrong fields.
    constexpr std::array<int, CProblemDiagnosticData::kTexts> ids = {kName, kAddress, kPhone, kFax, kEmail};
    for (int i = 0; i < CProblemDiagnosticData::kTexts; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        // The address takes several lines: line breaks are no refused characters there.
        if (id == kAddress) AddTypedField(new CVHTextEditField(id, &m_Data.GetText(i), kProbDiagAddressLength, 0u, 0, 0));
        else AddTypedField(new CVHTextEditField(id, &m_Data.GetText(i), kProbDiagLineLength));
    }
    // As with the address, the description may hold line breaks; BuildProblemSummary later
    // shortens them to single line feeds.
    AddTypedField(new CVHTextEditField(kDescription, &m_Description, kProbDiagDescriptionLength, 0u, 0, 0));
    m_pList = AddTypedField(new CVHListBoxField(kFiles));
    // Keeps the remove buttons in step with the selection when the user clicks in the list.
    if (m_pList) m_pList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CProblemDiagnosticDlg::OnListSelection);
    AddTypedField(new CVHButtonField(kAdd, this, &CProblemDiagnosticDlg::OnAddButton));
    AddTypedField(new CVHButtonField(kRemove, this, &CProblemDiagnosticDlg::OnRemoveButton));
    AddTypedField(new CVHButtonField(kRemoveAll, this, &CProblemDiagnosticDlg::OnRemoveAllButton));
    AddTypedField(new CVHButtonField(kBuild, this, &CProblemDiagnosticDlg::OnBuildButton));
}

CProblemDiagnosticDlg::~CProblemDiagnosticDlg() = default;

// The list is filled after the base has attached the fields, as it needs its control by then. The
// base's result is passed on unchanged.
bool CProblemDiagnosticDlg::AttachFields() {
    const bool attached = CVHFormDialog::AttachFields();
    RefillList();
    return attached;
}

int CProblemDiagnosticDlg::OnAddButton(zEvent*) {
    AddSampleFiles();
    return 1;
}

int CProblemDiagnosticDlg::OnRemoveButton(zEvent*) {
    RemoveSelectedFile();
    return 1;
}

int CProblemDiagnosticDlg::OnRemoveAllButton(zEvent*) {
    RemoveAllFiles();
    return 1;
}

int CProblemDiagnosticDlg::OnBuildButton(zEvent*) {
    BuildPackage();
    return 1;
}

int CProblemDiagnosticDlg::OnListSelection(zEvent*) {
    ApplySelectionRule();
    return 1;
}

// Gives -1 when there is no list, the same value callers have to expect for no selection.
int CProblemDiagnosticDlg::SelectedIndex() { return m_pList ? m_pList->GetCurSel() : -1; }

void CProblemDiagnosticDlg::RefillList() {
    if (!m_pList) return;
    // Notifications are off while the list is rebuilt, so OnListSelection does not run on a
    // half-filled list. The former setting is put back afterwards, and the button rule then runs
    // once by hand.
    const bool notify = m_pList->SetNotifyChanges(false);
    m_pList->ResetContent();
    for (const CFileSpec& file : m_Files) m_pList->AddString(file.GetFullPath());
    // The empty last line stands for "at the end".
    m_pList->AddString(CStr());
    m_pList->SetNotifyChanges(notify);
    ApplySelectionRule();
}

void CProblemDiagnosticDlg::ApplySelectionRule() {
    const int selected = SelectedIndex();
    // The empty last line has the index m_Files.size() and so does not count as a file. With three
    // files, 0 to 2 enable the buttons, while 3 and -1 disable them.
    const bool onFile = selected >= 0 && selected < static_cast<int>(m_Files.size());
    // Remove All follows the selection as well, so it is grey while the empty line is selected
    // even if there are files.
    for (int id : {kRemove, kRemoveAll})
        if (ui::Window* button = GetDlgItem(id)) button->EnableWindow(onFile);
}

void CProblemDiagnosticDlg::AddSampleFiles() {
    const int count = static_cast<int>(m_Files.size());
    const int selected = SelectedIndex();
    // New files go in before the selected line. With three files, selection 1 inserts before the
    // second file; selection 3, the empty line, and -1 both append at index 3.
    const int at = selected < 0 || selected > count ? count : selected;

    SBrowseInfo request = GetFileTypeBrowseInfo(kProbDiagOpenKind);
    SetBrowseTitle(request, kProbDiagSelectTitle);
    request.multiSelect = 1;
    request.mustExist = 1;
    CFileSpec start(ProbDiagFolder(kProbDiagSampleFolder));
    start.SetFileName(CStr(u"*.SMP"));
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, start.GetFullPath(), nullptr);
    // Cancelling leaves the file list and the list box as they were.
    if (!selector || !selector->Run()) return;
    // Each at the same place: the last chosen ends up first.
    for (const CFileSpec& file : selector->GetSelectedFileSpecs())
        m_Files.insert(m_Files.begin() + at, file);
    RefillList();
}

void CProblemDiagnosticDlg::RemoveSelectedFile() {
    const int selected = SelectedIndex();
    // The empty last line passes as a selection in the list box but has no element in m_Files, so
    // it must be stopped before the erase.
    if (m_Files.empty() || selected < 0 || selected >= static_cast<int>(m_Files.size())) return;
    m_Files.erase(m_Files.begin() + selected);
    RefillList();
    // The same index now shows the next file. After removing index 2 of three files it lands on
    // the empty line, so it is always a valid line.
    if (m_pList) m_pList->SetCurSel(selected, true);
    // RefillList applied the rule before this selection was set, so it has to be applied again.
    ApplySelectionRule();
}

void CProblemDiagnosticDlg::RemoveAllFiles() {
    if (m_Files.empty()) return;
    m_Files.clear();
    RefillList();
    if (m_pList) m_pList->SetCurSel(0, true);
    ApplySelectionRule();
}

CFileSpec CProblemDiagnosticDlg::GetSummarySpec() const {
    const auto& config = m_System.GetConfig();
    // Without a configuration there is no folder to write to; WritePackage takes the empty result
    // as a sign to leave the summary out.
    if (!config) return CFileSpec();
    CFileSpec spec;
    spec.SetFolderPath(config->GetHardwareFolderSpec().GetFolderPath());
    spec.SetFileName(CStr(u"UserInformation.TXT"));
    return spec;
}

CFileSpec CProblemDiagnosticDlg::DefaultArchiveSpec() const {
    const auto& config = m_System.GetConfig();
    // std::tm counts years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of 0
    // become 2024 and 1 in the name below.
    const std::tm today = CTimeStamp().GetTm();
    // The serial comes from the settings: only as a plain file name.
    const CStr name = NInstLog::SafeFileName(config ? config->GetName() : CStr());
    boost::wformat format = FormatFromResource(res::IDS_PROBDIAG_ARCHIVE_NAME);
    // The pattern comes from a string resource. With the error bits off, a text that uses fewer or
    // more arguments than the four supplied does not throw.
    format.exceptions(boost::io::no_error_bits);
    CFileSpec spec;
    spec.SetFolderPath(ProbDiagFolder(kProbDiagPackageFolder));
    spec.SetFileName(CStr(CStr(format % name % (today.tm_year + 1900) % (today.tm_mon + 1) % today.tm_mday).Str() + u".zip"));
    return spec;
}

bool CProblemDiagnosticDlg::BuildPackage() {
    // The typed texts must be in m_Data and m_Description before anything below reads them, as the
    // user may press Build while still in a field.
    CommitAll();
    SBrowseInfo request = GetFileTypeBrowseInfo(kProbDiagSaveKind);
    SetBrowseTitle(request, res::IDS_PROBDIAG_SAVE_TITLE);
    request.pattern = CStr(u"*.zip");
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, DefaultArchiveSpec().GetFullPath(), nullptr);
    if (!selector) return false;
    selector->AddFileType(kProbDiagZipType);
    if (!selector->Run()) return false;
    const CStr chosen = selector->GetSelectedFile();
    if (chosen.IsEmpty()) return false;

    // WritePackage overwrites this file and then deletes it, so one that already exists is given
    // up only after the user agrees. The question comes before the archive is created, so a
    // refusal leaves no empty archive behind.
    if (GetSummarySpec().Exists()) {
        SLogAnswer answer = kAnswerSecond;
        if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_PROBDIAG_REPLACE_SUMMARY, this))) return false;
    }
    return WritePackage(CFileSpec(chosen));
}

// A return of true means the archive was closed properly, not that it holds each entry; those left
// out are named in warnings.
bool CProblemDiagnosticDlg::WritePackage(const CFileSpec& archive) {
    kits::ZipWriter zip;
    if (!zip.Create(archive.GetSystemPath())) {
        ShowMessage(CStr(FormatFromResource(res::IDS_PROBDIAG_CREATE_FAILED) % archive.GetFullPath() % CStr::FromUtf8(zip.GetLastError())),
                    this, 3);
        return false;
    }
    const auto& config = m_System.GetConfig();
    // Declared ahead of the steps, so leaving the function early or by an exception still deletes
    // both files.
    ProbDiagTempFile summaryCopy, calibrationCopy;

    // The settings with every token emptied; the file itself stays as it is. Never the file as it
    // is: without a copy that holds no token, the settings stay out and the summary says why.
    const CFileSpec ini = config ? config->GetIniSpec() : CFileSpec();
    std::string redacted;
    CStr iniLeftOut;
    if (!ini.IsEmpty()) {
        // Done before the summary is built, because the summary has to tell why the settings are
        // missing. An empty iniLeftOut means redacted can be packed; otherwise it holds the
        // reason.
        switch (sys::ProfileBytesWithKeyEmptied(ini.GetSystemPath(), kProbDiagSecretKey, redacted)) {
        case sys::ProfileCopyResult::Copied: break;
        case sys::ProfileCopyResult::Unreadable: iniLeftOut = CStr::FromUtf8("cannot read " + ini.GetSystemPath()); break;
        case sys::ProfileCopyResult::ValueRemains: iniLeftOut = CStr(u"a token in it could not be emptied"); break;
        }
    }
    // A copy takes the note, so the text in the dialog stays as typed and a second build does not
    // gather a second note.
    CStr description = m_Description;
    if (!iniLeftOut.IsEmpty())
        description += CStr(u"\r\n") + CStr(FormatFromResource(res::IDS_PROBDIAG_ENTRY_FAILED) % ini.GetFileName() % iniLeftOut);

    // The summary, packed and deleted.
    const CFileSpec summary = GetSummarySpec();
    if (!summary.IsEmpty()) {
        // Set before the file is opened, so a partly written summary is deleted too.
        summaryCopy.Set(summary.GetSystemPath());
        const std::string bytes = BuildProblemSummary(m_Data, description);
        std::ofstream out(summary.GetSystemPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before it is packed, so that buffered bytes are on disk and a late write error
        // shows in the stream's state.
        out.close();
        if (out) ProbDiagAddFile(zip, summary, summary.GetFileName());
        else ProbDiagLeftOut(summary.GetFileName(), "cannot write " + summary.GetSystemPath());
        // Deleting at this point relies on AddFile having read the contents by the time it
        // returns.
        summaryCopy.Remove();
    }

    // The entry is the bare file name, so the folders of the user's machine do not appear in the
    // archive.
    for (const CFileSpec& sample : m_Files) ProbDiagAddFile(zip, sample, sample.GetFileName());

    if (!ini.IsEmpty()) {
        // The settings are packed from memory, so no redacted copy has to be written to disk and
        // cleaned up.
        if (!iniLeftOut.IsEmpty()) ProbDiagLeftOut(ini.GetFileName(), iniLeftOut.ToUtf8());
        else if (!zip.AddBytes(ini.GetFileName().ToUtf8(), redacted)) ProbDiagLeftOut(ini.GetFileName(), zip.GetLastError());
    }

    if (config) {
        // Writes the information file afresh, so the package carries the present report and not
        // the one from the last saved calibration.
        m_System.WriteInfoFile();
        ProbDiagAddFile(zip, config->GetInfoFileSpec(), config->GetInfoFileSpec().GetFileName());
    }

    if (m_pLog && !m_pLog->GetFileSpec().IsEmpty()) ProbDiagAddFile(zip, m_pLog->GetFileSpec(), m_pLog->GetFileSpec().GetFileName());

    // The calibration goes in through a copy under a new unique name, packed under its own.
    if (config) {
        const CFileSpec calibration = config->GetCalibrationFileCopy();
        const std::string guid = sys::MakeGuidText();
        // Without a unique name the copy could land on an existing file, so the calibration is
        // left out instead.
        if (guid.empty()) {
            ProbDiagLeftOut(calibration.GetFileName(), "no unique name for its copy");
        } else {
            CFileSpec copy;
            copy.SetFolderPath(calibration.GetFolderPath());
            copy.SetFileName(CStr::FromUtf8(guid));
            // Set before copying, so a copy that breaks off halfway is removed as well.
            calibrationCopy.Set(copy.GetSystemPath());
            std::error_code error;
            // With an error_code, a missing or locked file becomes a warning for this entry and
            // does not throw out of the whole package.
            std::filesystem::copy_file(calibration.GetSystemPath(), copy.GetSystemPath(),
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (!error) ProbDiagAddFile(zip, copy, calibration.GetFileName());
            else ProbDiagLeftOut(calibration.GetFileName(), error.message());
            calibrationCopy.Remove();
        }
    }

    // A ZIP archive ends with its directory of entries, so it is complete only once closing
    // succeeds; a failure here spoils the package even if each entry went in.
    if (!zip.Close()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_PROBDIAG_CLOSE_FAILED) % archive.GetFullPath() % CStr::FromUtf8(zip.GetLastError())),
                    this, 3);
        return false;
    }
    return true;
}

bool RunProblemDiagnosticDialog(CProblemDiagnosticData& data, CInstrumentSystemBase& system, const std::shared_ptr<CInstLog>& log) {
    // The dialog keeps references to data and system, which is sound because it ends before this
    // call returns.
    CProblemDiagnosticDlg dialog(data, system, log);
    return dialog.RunModal();
}
