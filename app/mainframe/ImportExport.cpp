// The main frame's import of other instruments' data files into samples and its export of
// documents through the exporters the product registers.
#include "app/mainframe/CMainFrameBase.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/fileselector/ShellFileDialog.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/App.h"

#include <boost/format.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {
constexpr unsigned kReplaceQuestionId = 1502;  // (full path)
constexpr unsigned kImportedId = 1790;         // (source, target)
constexpr unsigned kImportCommentId = 1792;    // "$" the target's name; also the selector's description
constexpr unsigned kImportFailedId = 1793;     // (source, target)
constexpr unsigned kExportOkId = 2427;
constexpr unsigned kExportTitleId = 1602;
constexpr unsigned kAllDocumentsId = 1330;
constexpr std::int32_t kImportRecord = 15;
constexpr std::int32_t kSampleFolderRecord = 1;
constexpr std::int32_t kSampleType = 300;
constexpr int kMaxDataSets = 9999;
constexpr int kImportCompactLength = 54;

CStr ImportFormat2(unsigned id, const CStr& a, const CStr& b) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    return CStr(f % a % b);
}

// Falls back to the default record when there is no file subsystem, so callers can use the
// reference without a test.
CFileSelectorInfo& ImportRecord(std::int32_t kind) {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kind) : CFileSelectorInfo::GetDefaultRecord();
}

// Chooses the type of data object that reads the source, by extension and without regard to case:
// "run.saa" gives 907, "run.iccs" 901, and any other name the plain sample type 300.
std::int32_t ImportTypeOf(const CFileSpec& source) {
    const CStr& extension = source.GetExtension();
    if (extension.CompareNoCaseText(u".SAA") == 0) return 907;
    if (extension.CompareNoCaseText(u".ICCS") == 0) return 901;
    return kSampleType;
}

// An existing sample that an import replaces: moved aside beside itself, removed once the new
// sample is written, put back when the import or the write fails.
class ImportSetAside {
public:
    ImportSetAside() = default;
    ImportSetAside(const ImportSetAside&) = delete;
    ImportSetAside& operator=(const ImportSetAside&) = delete;
    ~ImportSetAside() {
        // A filled m_kept means that the old sample was moved and the new one not committed. The
        // partly written target is removed first to free its name, then the old file returns. The
        // error-code overloads keep the destructor from throwing.
        if (m_kept.empty()) return;
        std::error_code error;
        std::filesystem::remove(m_target, error);
        std::filesystem::rename(m_kept, m_target, error);
    }
    // False when the target stands where it was (nothing was moved).
    bool Move(const CFileSpec& target) {
        m_target = std::filesystem::path(target.GetFullPath().ToUtf8());
        // Looks for a free name beside the target: "A.SMP" becomes "A.SMP.import-0", or
        // "A.SMP.import-1" if that is taken. A name that exists or cannot be checked is passed
        // over, so a file left from an earlier run is not overwritten.
        for (int n = 0; n < 100; ++n) {
            std::filesystem::path kept = m_target;
            kept += ".import-" + std::to_string(n);
            std::error_code error;
            if (std::filesystem::exists(kept, error) || error) continue;
            std::filesystem::rename(m_target, kept, error);
            if (error) return false;
            // Set only after the rename has succeeded. Were it set earlier, the destructor would
            // delete a target that had not been moved.
            m_kept = kept;
            return true;
        }
        return false;
    }
    // The new sample is written: the old one goes.
    void Commit() {
        std::error_code error;
        if (!m_kept.empty()) std::filesystem::remove(m_kept, error);
        // Clearing the path disarms the destructor, even if the old file could not be removed.
        // Without an earlier Move nothing happens.
        m_kept.clear();
    }

private:
    std::filesystem::path m_target;
    std::filesystem::path m_kept;
};

CStr ImportFormat1(unsigned id, const CStr& a) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    return CStr(f % a);
}

// The template's "$" marks stand for `name`, each once (the name may hold "$" itself).
CStr ImportFillName(const CStr& text, const CStr& name) {
    std::u16string out;
    for (char16_t c : text.Str()) {
        if (c == u'$') out += name.Str();
        else out += c;
    }
    return CStr(out);
}

CStr ImportFailureLine(const CFileSpec& source, const CFileSpec& target) {
    return ImportFormat2(kImportFailedId, source.GetCompactPath(kImportCompactLength), target.GetCompactPath(kImportCompactLength));
}
} // namespace

// ---- import ----

int CMainFrameBase::OnImport(zEvent*) {
    ImportDataFiles();
    return 1;
}

// Works in two passes. The first settles the target of every chosen source and asks about existing
// samples; the second imports the agreed pairs. Results gather in one report that is logged once
// at the end.
void CMainFrameBase::ImportDataFiles() {
    CFileSelectorInfo& importRecord = ImportRecord(kImportRecord);
    CFileSelectorInfo& sampleRecord = ImportRecord(kSampleFolderRecord);
    CFileSpec initial;
    initial.SetFolderPath(importRecord.GetFolder());
    initial.SetFileName(GetFirstNamedPattern());
    CFileSpec sampleTarget;
    sampleTarget.SetFolderPath(sampleRecord.GetFolder());
    sampleTarget.SetFileName(u"*.SMP");

    SBrowseInfo request = GetFileTypeBrowseInfo(10);
    request.reportPattern = sampleTarget.GetFullPath();
    std::unique_ptr<CFileSelector> selector =
        MakeFileSelectorEx(&request, initial.GetFullPath(), &importRecord, 0, CStr(kImportCommentId));
    if (!selector->Run()) return;

    const std::vector<CFileSpec> chosen = selector->GetSelectedFileSpecs();
    if (chosen.empty()) return;
    // The folder of the first chosen file serves for all targets, so the samples are written
    // beside their sources. Both directory records remember it for the next selection.
    const CStr targetFolder = chosen.front().GetFolderPath();
    importRecord.SetDirectory(targetFolder);
    sampleRecord.SetDirectory(targetFolder);

    struct SImportPair {
        CFileSpec source, target;
        bool replace = false;  // the target existed and the user agreed to replace it
    };
    std::vector<SImportPair> pairs;
    for (const CFileSpec& source : chosen) {
        CFileSpec target;
        target.SetFolderPath(targetFolder);
        target.SetNameAndExtension(source.GetName(), u".SMP");
        // A target that is open in an editor has to be closed before its file is replaced. If the
        // editor does not close, this source is skipped and the others go on.
        if (IEditorContainer* editor = FindEditorByFile(target))
            if (!editor->CloseFrame(0)) continue;
        bool replace = false;
        if (target.Exists()) {
            SLogAnswer answer = kAnswerFirst;
            AskYesNoCancel(answer, ImportFormat1(kReplaceQuestionId, target.GetFullPath()), this);
            // Cancel stops the questions, but the pairs already gathered are still imported. Any
            // other answer than the first leaves out this source alone.
            if (AnswerIsCancel(answer)) break;
            if (!AnswerIsFirst(answer)) continue;
            // Mended: the old sample stays until the new one is written (ImportFile).
            replace = true;
        }
        pairs.push_back({source, target, replace});
    }

    CStr report;
    bool failed = false;
    // A sample written by this import is never replaced by a later source of the same name.
    std::set<std::u16string> written;
    for (const SImportPair& pair : pairs) {
        CFileSpec target = pair.target;
        std::int32_t type = 0;
        // Example: "A.SAA" and "A.ICCS" both lead to "A.SMP", and the user agreed to replace it
        // for both. Once the first has written it, the consent no longer counts for the second,
        // which ImportFile then refuses and reports.
        const bool replace = pair.replace && !written.count(target.GetFullPath().Str());
        // The call for index 0 also tells how many data sets the source holds. It may rename
        // `target`, which is why the file is looked up under the changed name afterwards.
        const int count = ImportFile(pair.source, 0, target, report, failed, type, replace);
        // A failed import put the old sample back: a later source may still replace it.
        if (count > 0 && target.Exists()) written.insert(target.GetFullPath().Str());
        // With a count of 3 this imports indexes 1 and 2. The target is reset each time because
        // ImportFile adds the index to its name; otherwise the suffixes would pile up as "A-0-1".
        for (int index = 1; index < count && index <= kMaxDataSets; ++index) {
            target = pair.target;
            ImportFile(pair.source, index, target, report, failed, type);
        }
        // ImportFile sets the type to 0 at its start, so the last data set decides here. A type
        // remains just for 907 and 901, whose sample is then opened in a container.
        if (type == 0) continue;
        CCoordSubset* object = CreateDataObject(static_cast<std::uint16_t>(type), target, 3, true);
        // After a successful CreateContainer the object must stay alive, so it is left alone. In
        // the other cases it is still ours and is deleted; deleting null does nothing.
        if (object && object->IsOpen() && object->CreateContainer()) continue;
        delete object;
    }
    // The whole import is logged as one entry, with level 2 when something failed and 3 otherwise.
    if (!report.IsEmpty()) LogError(report, failed ? 2 : 3);
}

int CMainFrameBase::ImportFile(const CFileSpec& source, int index, CFileSpec& target, CStr& report, bool& failed,
                               std::int32_t& type, bool replace) {
    // The result is the source's number of data sets, or 0 when nothing could be imported. A
    // nonzero count is also returned when the user declines or saving fails, so that the caller
    // still tries the remaining indexes.
    type = 0;
    if ((target.Exists() && !replace) || index > 10000) {
        report += ImportFailureLine(source, target);
        return 0;
    }
    // Declared before the object: an object that goes leaves its file before the old one returns.
    ImportSetAside aside;
    // Reached with an existing target only when `replace` is set, as the check above has turned
    // the other cases away. If the old sample cannot be moved, it stays in place and the import
    // gives up.
    if (target.Exists() && !aside.Move(target)) {
        failed = true;
        report += ImportFailureLine(source, target);
        report += ImportFormat1(res::IDS_IMPORT_TARGET_KEPT, target.GetFullPath());
        report += u"\r\n";
        return 0;
    }
    const std::int32_t objectType = ImportTypeOf(source);
    std::unique_ptr<CCoordSubset> object(CreateDataObject(static_cast<std::uint16_t>(objectType), target, 3, true));
    // The cast of a null object is null too, so the test below covers an object that was not
    // created, one that is no sample and one that did not open.
    auto* sample = dynamic_cast<CSampleBase*>(object.get());
    if (!sample || !sample->IsOpen()) {
        // Mended: the report says which source could not be taken in.
        failed = true;
        report += ImportFailureLine(source, target);
        report += u"\r\n";
        return 0;
    }
    sample->CreateSampleLog();
    CStr errorText;
    const int count = sample->ImportDataSet(source, index, errorText);
    // Returning here destroys the object first and `aside` after it, which brings the old sample
    // back once the new file is let go.
    if (count == 0 && !errorText.IsEmpty()) {
        // Mended: a source that failed with a reason is reported, not dropped silently.
        failed = true;
        report += ImportFailureLine(source, target);
        report += errorText;
        report += u"\r\n";
        return 0;
    }
    ImportSetAside asideOfIndex;
    if (count > 1) {
        // A source with several data sets gets a sample for each: for "A.SMP" and index 1 the name
        // becomes "A-1.SMP", with indexes counted from 0. A single data set keeps the plain name.
        target.SetNameAndExtension(target.GetName() + CStr::FromUtf8("-" + std::to_string(index)), target.GetExtension());
        if (target.Exists()) {
            SLogAnswer answer = kAnswerFirst;
            AskYesNoCancel(answer, ImportFormat1(kReplaceQuestionId, target.GetFullPath()), this);
            // No and cancel are treated alike: this data set is not saved. Nothing has been
            // committed, so a sample moved aside at the start returns to its place.
            if (!AnswerIsFirst(answer)) return count;
            if (!asideOfIndex.Move(target)) {
                failed = true;
                report += ImportFailureLine(source, target);
                report += ImportFormat1(res::IDS_IMPORT_TARGET_KEPT, target.GetFullPath());
                report += u"\r\n";
                return count;
            }
        }
    }
    if (count != 0) {
        // A comment brought in by the import is kept; only an empty one is filled from the
        // template, with the final name that may carry the index.
        if (sample->GetComment().IsEmpty()) {
            sample->SetComment(ImportFillName(CStr(kImportCommentId), target.GetName()));
        }
        // When saving fails, the return comes before the commits, and the destructors restore the
        // samples that were moved aside.
        if (!sample->SaveToFileSpec(target)) {
            failed = true;
            report += ImportFailureLine(source, target);
            report += u"\r\n";
            return count;
        }
        // Only now may the old samples go, since the new one is on disk. With a count of 0 this
        // block is passed over and the old sample comes back.
        aside.Commit();
        asideOfIndex.Commit();
    }
    // An error text together with a nonzero count means that the sample was saved although the
    // source had a complaint. The sample stays, but the report counts as failed.
    if (!errorText.IsEmpty()) {
        failed = true;
        report += ImportFailureLine(source, target);
        report += errorText;
        report += u"\r\n";
    } else if (objectType == kSampleType) {
        report += ImportFormat2(kImportedId, source.GetCompactPath(kImportCompactLength), target.GetCompactPath(kImportCompactLength));
    }
    if ((objectType == 907 || objectType == 901) && count != 0) type = objectType;
    return count;
}

// ---- export ----

void CMainFrameBase::RegisterExporter(std::int32_t applicationId, std::int32_t reportId, const CStr& text) {
    ExportHandler handler;
    // Without this service an empty handler is stored. The id then still counts as registered, and
    // ExportFiles stops when it reaches it.
    if (FileReportServices().makeExportHandler) handler = FileReportServices().makeExportHandler(reportId, text);
    // Read before the insertion below, so that the export command 1016 is subscribed once, with
    // the first exporter. Registering the same id again replaces its handler.
    const bool first = m_exporters.empty();
    m_exporters[applicationId] = std::move(handler);
    if (first)
        if (CVHMenu* menu = GetProgramMenu()) menu->SubscribeCommand(this, &CMainFrameBase::OnExport, 1016, 0);
}

int CMainFrameBase::OnExport(zEvent*) {
    ExportFiles();
    return 1;
}

std::int32_t CMainFrameBase::ApplicationIdOfFile(const CFileSpec& file) {
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager) return 0;
    // The file's attribute 0 is a text, not a number; the id is found by comparing it with the
    // texts of the known application items. 0 stands for no manager, no text or no match.
    const CStr name = manager->GetFileAttribute(file, 0);
    if (name.IsEmpty()) return 0;
    for (const SFAttrItem& item : manager->GetApplicationItems())
        if (item.text == name) return static_cast<std::int32_t>(item.tag);
    return 0;
}

void CMainFrameBase::ExportFiles() {
    if (m_exporters.empty()) return;
    CFileSpec initial;
    // The selector starts at the sample of the active editor if that has a nonzero status,
    // otherwise at "*.SMP" in the sample folder.
    if (IEditorContainer* active = FindActiveEditor(0, true))
        if (auto* container = dynamic_cast<CContainer*>(active))
            if (auto* sample = dynamic_cast<CSampleBase*>(container->GetDataObject()); sample && sample->GetStatus() != 0)
                initial = sample->GetFileSpec();
    if (initial.IsEmpty()) {
        initial.SetFolderPath(ImportRecord(kSampleFolderRecord).GetFolder());
        initial.SetFileName(u"*.SMP");
    }
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    request.okCaption = CStr(kExportOkId);
    request.title = CStr(kExportTitleId);
    request.reportDestination = 0;
    request.reportPattern = initial.GetFullPath();
    request.extraColumnA = 1;
    request.mustExist = 1;
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, initial.GetFullPath(), &ImportRecord(kSampleFolderRecord));
    AddDocumentFileTypes(*selector);
    selector->AddCombinedFilter(CStr(kAllDocumentsId));
    selector->AddAllFilesFilter();
    if (!selector->Run()) return;

    std::map<std::int32_t, std::vector<CFileSpec>> groups;
    for (const CFileSpec& file : selector->GetSelectedFileSpecs()) {
        const std::int32_t id = ApplicationIdOfFile(file);
        // A file whose application has no exporter is left out without a message. The map orders
        // the groups, so the handlers run by ascending application id.
        if (m_exporters.count(id)) groups[id].push_back(file);
    }
    if (groups.empty()) return;
    // One run object is passed to all the handlers in turn, so they can share its state across the
    // groups.
    std::unique_ptr<SExportRun> run =
        FileReportServices().makeExportRun ? FileReportServices().makeExportRun() : std::make_unique<SExportRun>();
    if (!run) return;
    for (const auto& [id, files] : groups) {
        // The index operator adds nothing here, because a group exists only for an id found in
        // m_exporters.
        const ExportHandler& handler = m_exporters[id];
        // An empty handler, or one that returns false, ends the export; the groups with higher ids
        // are not started.
        if (!handler || !handler(files, *run)) break;
    }
}
