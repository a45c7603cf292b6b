// The main frame's import, export and file reports, driven through menu 128: the overwrite
// question, data sets into numbered samples, the report lines, Cancel, the exporter groups
// and the audit trail's database list.
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHTextEditField.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

// What the scripted import finds in a source: its data sets and its error text.
struct SImportScript {
    // Number of data sets the source claims to hold. Zero makes the import of that source fail,
    // one gives a sample with the source's own stem (D.DAT to D.SMP), and more than one gives
    // numbered samples.
    int count = 1;
    CStr error;
};
// One map shared by the tests and the samples, which the main frame creates out of the tests'
// reach. Keys are bare file names without a folder, matched exactly, and the fixture clears the
// map before and after each test so that no script leaks into the next.
std::map<std::u16string, SImportScript>& ImportScripts() {
    static std::map<std::u16string, SImportScript> scripts;
    return scripts;
}

// One class serves every sample type the fixture registers: the factory passes the type in, and
// GetSubsetId reports it back, so the frame can tell instrument data from converted samples.
class ScriptedSample : public SmallSample {
public:
    ScriptedSample(std::uint16_t type, const CFileSpec& spec, std::int32_t mode) : SmallSample(spec, mode), type(type) {}
    std::uint16_t GetSubsetId() const override { return type; }
    // The return value is the scripted number of data sets, whatever index is asked for. A source
    // without a script gives 0 and leaves errorText untouched; a scripted one sets errorText even
    // when it succeeds, normally to an empty text.
    int ImportDataSet(const CFileSpec& source, int index, CStr& errorText) override {
        const auto found = ImportScripts().find(source.GetFileName().Str());
        if (found == ImportScripts().end()) return 0;
        errorText = found->second.error;
        imported = index;
        return found->second.count;
    }
    // Its own section first, as every sample document writes its sections before the attributes.
    int SaveToFile(CSubsetFile* file) override { return CCoordSubset::SaveToFile(file) && SmallSample::SaveToFile(file); }
    int CreateEditors(CContainer* container) override;
    std::uint16_t type;
    // Stays -1 until a scripted source has been imported, then holds the index of the last data
    // set requested.
    int imported = -1;
    CStr name{u"sample"};
};

// A minimal editor page, there so that a sample opened by the import gets a real window that
// FindEditorByFile can find.
class ImportedPage : public CVHEditor {
public:
    ImportedPage(CContainer* container, ScriptedSample* doc)
        : CVHEditor(static_cast<int>(res::IDD_TEST_VIEW_FORM), container, doc, doc->GetFileSpec()) {
        AddTextEditField(&doc->name, 40, 0, 1311);
        AttachFields();
    }
};

// Defined only here because it needs the complete ImportedPage, which in turn needs
// ScriptedSample. The new page is not kept by the document: it is tied to the container through
// its constructor.
int ScriptedSample::CreateEditors(CContainer* container) {
    new ImportedPage(container, this);
    return 1;
}

// The message log: questions answered from a script (Yes when it runs out), errors kept.
class ImportSink : public CLogUIInterface {
public:
    // The three pointers lead to members of the fixture and are not owned, so the log must be
    // closed before the fixture goes away; TearDown does that.
    ImportSink(std::deque<SLogAnswer>* answers, std::vector<CStr>* asked, std::vector<SLogEntry>* posted)
        : answers_(answers), asked_(asked), posted_(posted) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    // Only entries of kind Error are kept, so posted.size() in the tests ignores other traffic. A
    // wholly successful import is posted with this kind too and differs only in its severity.
    bool RecordEntry(const SLogEntry& entry) override {
        if (entry.kind == ELogKind::Error) posted_->push_back(entry);
        return true;
    }
    // Only the overwrite questions count (the selector may tell of an unset folder).
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        // Any other message gets the first answer without being counted and without using up a
        // scripted answer, so the answers stay lined up with the overwrite questions.
        if (entry.text.Str().find(u"exists already") == std::u16string::npos) return kAnswerFirst;
        asked_->push_back(entry.text);
        if (answers_->empty()) return kAnswerFirst;
        const SLogAnswer answer = answers_->front();
        answers_->pop_front();
        return answer;
    }

private:
    std::deque<SLogAnswer>* answers_;
    std::vector<CStr>* asked_;
    std::vector<SLogEntry>* posted_;
};

// Runs a real main frame with its outside contacts replaced: the file dialog returns chosen, the
// message log answers from logAnswers, and sources are read through ImportScripts. Tests set these
// up, choose a menu command, then check the files in dir and what requests, asked and posted have
// collected.
class ImportExport : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        ImportScripts().clear();
        // The factory captures the type by value because it runs long after this loop has ended,
        // when the frame creates a sample.
        for (std::uint16_t type : {300, 907, 901})
            RegisterDataObjectType(type, [type](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                auto* doc = new ScriptedSample(type, spec, mode);
                doc->Reload();
                return doc;
            }, 3);
        ASSERT_EQ(InstallMessageLog(std::make_unique<ImportSink>(&logAnswers, &asked, &posted)), 3);
        SetAppDefaults(&defaults);
        OpenProgramMainFrame(frame, menu, previousMain);
        // An ASSERT that fails inside a helper only leaves the helper, so the failure has to be
        // checked here before the rest of the setup relies on the frame.
        if (HasFatalFailure()) return;
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            // Recorded before the cancel check, so a cancelled dialog still counts as a request.
            requests.push_back(selector.GetRequest());
            // An empty chosen plays the user pressing Cancel (2); otherwise the dialog ends with
            // OK (1).
            if (chosen.empty()) return 2;
            selector.SelectedFiles().clear();
            for (const std::string& name : chosen) selector.SelectedFiles().push_back(CStr::FromUtf8((dir / name).string()));
            result = selector.SelectedFiles().front();
            return 1;
        };
    }
    // The frame closes while the defaults and the message log are still in place, and only then
    // are those removed. The dialog runner is static, so the saved one must be put back for later
    // tests.
    void TearDown() override {
        CFileSelector::ShellRunner() = savedRunner;
        CloseProgramMainFrame(frame, previousMain);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
        CloseMessageLog();
        ImportScripts().clear();
        DataObjectTest::TearDown();
    }
    // An empty list cancels the dialog. Pending messages are processed before returning, so
    // callers can check the results at once.
    void Import(std::vector<std::string> files) {
        chosen = std::move(files);
        ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));
        ui::test::ProcessPending();
    }
    CFileSpec File(const std::string& name) const { return CFileSpec(CStr::FromUtf8((dir / name).string())); }
    bool Has(const std::string& name) const { return std::filesystem::exists(dir / name); }

    ScopedDataObjectRegistry types;
    CTempFolder folder;
    // Takes its path from folder, so it has to be declared after it: members are initialized in
    // declaration order.
    CTestDefaults defaults{folder.File("Dravelin.INI"), true};
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::vector<std::string> chosen;
    std::vector<SBrowseInfo> requests;
    std::deque<SLogAnswer> logAnswers;
    std::vector<CStr> asked;
    std::vector<SLogEntry> posted;
};

// Case-sensitive search; the part is converted from UTF-8 so that paths from std::filesystem can
// be compared with the UTF-16 text.
bool Holds(const CStr& text, const std::string& part) { return text.Str().find(CStr::FromUtf8(part).Str()) != std::u16string::npos; }

} // namespace

TEST_F(ImportExport, ImportAsksBeforeReplacingAndNumbersSeveralDataSets) {
    Spit(dir / "A.SAA", "instrument data");
    Spit(dir / "B.DAT", "three data sets");
    Spit(dir / "A.SMP", "older sample");
    ImportScripts()[u"A.SAA"] = {1, CStr()};
    ImportScripts()[u"B.DAT"] = {3, CStr()};
    Import({"A.SAA", "B.DAT"});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, 10);
    // The question names the existing sample's full path; Yes replaced it.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(Holds(asked[0], (dir / "A.SMP").string()));
    EXPECT_TRUE(Has("A.SMP"));
    EXPECT_NE(Slurp(dir / "A.SMP"), "older sample");
    // The instrument-data sample opens in an editor; three data sets make three numbered samples.
    EXPECT_NE(frame->FindEditorByFile(File("A.SMP")), nullptr);
    for (const char* name : {"B-0.SMP", "B-1.SMP", "B-2.SMP"}) EXPECT_TRUE(Has(name)) << name;
    // Numbering starts at 0 and replaces the plain name, so three data sets give B-0 to B-2 and no
    // B.SMP.
    EXPECT_FALSE(Has("B.SMP"));
    EXPECT_EQ(frame->FindEditorByFile(File("B-0.SMP")), nullptr);
    // 1790 for each converted sample of type 300, none for 907; posted as one entry, no failure.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].severity, 3) << posted[0].text.ToUtf8();
    EXPECT_TRUE(Holds(posted[0].text, "B-2.SMP"));
    EXPECT_FALSE(Holds(posted[0].text, "A.SAA"));
}

TEST_F(ImportExport, ImportReportsFailuresAndCancelKeepsWhatWasCollected) {
    for (const char* name : {"C.DAT", "D.DAT", "E.DAT", "F.DAT"}) Spit(dir / name, "x");
    Spit(dir / "E.SMP", "kept");
    Spit(dir / "F.SMP", "kept");
    ImportScripts()[u"C.DAT"] = {0, CStr(u"unknown format")};
    ImportScripts()[u"D.DAT"] = {1, CStr()};
    ImportScripts()[u"F.DAT"] = {1, CStr()};
    // One answer is enough: C.SMP and D.SMP do not exist, so E.SMP raises the first question.
    // E.DAT needs no script because it is never read.
    logAnswers = {kAnswerCancel};
    Import({"C.DAT", "D.DAT", "E.DAT", "F.DAT"});
    // Cancel at E stopped collecting: C and D were still imported, E and F left alone.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(Has("D.SMP"));
    EXPECT_FALSE(Has("C.SMP"));
    EXPECT_EQ(Slurp(dir / "E.SMP"), "kept");
    EXPECT_EQ(Slurp(dir / "F.SMP"), "kept");
    // The failure is a line of its own with the source's text; the entry counts as failed.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].severity, 2);
    EXPECT_TRUE(Holds(posted[0].text, "C.DAT"));
    EXPECT_TRUE(Holds(posted[0].text, "unknown format"));
    EXPECT_TRUE(Holds(posted[0].text, "D.SMP"));

    // A cancelled dialog imports nothing.
    posted.clear();
    Import({});
    EXPECT_TRUE(posted.empty());
}

// A sample the user agreed to replace stays until its replacement is written: a source that
// fails leaves it as it was, and a second source of the same name does not replace what the
// first one wrote. Nothing set aside is left behind.
TEST_F(ImportExport, ImportReplacesASampleOnlyOnceTheNewOneIsWritten) {
    for (const char* name : {"G.DAT", "H.DAT", "H.SAA", "K.DAT", "K.SAA"}) Spit(dir / name, "x");
    Spit(dir / "G.SMP", "kept");
    Spit(dir / "H.SMP", "older");
    Spit(dir / "K.SMP", "older");
    ImportScripts()[u"G.DAT"] = {0, CStr(u"unknown format")};
    ImportScripts()[u"H.DAT"] = {1, CStr()};
    ImportScripts()[u"H.SAA"] = {1, CStr()};
    // K.DAT fails and puts the old sample back; K.SAA of the same name may still replace it.
    ImportScripts()[u"K.DAT"] = {0, CStr(u"unknown format")};
    ImportScripts()[u"K.SAA"] = {1, CStr()};
    Import({"G.DAT", "H.DAT", "H.SAA", "K.DAT", "K.SAA"});
    // One question per source, not per sample: G.SMP is asked about once, H.SMP and K.SMP twice
    // each, once for each of their two sources.
    EXPECT_EQ(asked.size(), 5u);
    EXPECT_EQ(Slurp(dir / "G.SMP"), "kept");
    ASSERT_TRUE(Has("K.SMP"));
    EXPECT_NE(Slurp(dir / "K.SMP"), "older");
    ASSERT_TRUE(Has("H.SMP"));
    // This shows only that the old sample was replaced, not by which source; the missing editor
    // window below settles that it was H.DAT.
    EXPECT_NE(Slurp(dir / "H.SMP"), "older");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].severity, 2);
    EXPECT_TRUE(Holds(posted[0].text, "G.DAT"));
    EXPECT_TRUE(Holds(posted[0].text, "H.SAA")) << posted[0].text.ToUtf8();
    // H.SAA's data never reached the sample H.DAT wrote: no instrument-data window opened.
    EXPECT_EQ(frame->FindEditorByFile(File("H.SMP")), nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".import-"), std::string::npos) << entry.path();
}

TEST_F(ImportExport, ExportGroupsFilesByTheirApplicationsExporter) {
    // No exporter: command 1016 is not even subscribed.
    EXPECT_TRUE(frame->GetExporters().empty());
    std::vector<std::pair<std::int32_t, std::vector<CFileSpec>>> calls;
    // Each handler remembers the report id it was made for and notes the files of every call, so
    // the test sees both the grouping and the exporter used.
    FileReportServices().makeExportHandler = [&calls](std::int32_t reportId, const CStr&) -> ExportHandler {
        return [&calls, reportId](const std::vector<CFileSpec>& files, SExportRun&) {
            calls.emplace_back(reportId, files);
            return true;
        };
    };
    frame->RegisterExporter(2, 5570, CStr());
    // The services can be reset already, because the handler was obtained during registration; the
    // export below still reaches calls.
    FileReportServices() = SFileReportServices();
    // Maps the application name stored in a file's attribute 0 to an id: Dravelin is 2, which has
    // the exporter registered above, and Other is 7, which has none.
    manager->SetApplicationItems({{0, u"Dravelin", 2}, {0, u"Other", 7}});
    MakeDocument("ours.DEG", {{300, "a"}});
    MakeDocument("theirs.DEG", {{300, "b"}});
    MakeDocument("ours2.DEG", {{300, "c"}});
    manager->SetFileAttribute(File("ours.DEG"), 0, u"Dravelin");
    manager->SetFileAttribute(File("theirs.DEG"), 0, u"Other");
    manager->SetFileAttribute(File("ours2.DEG"), 0, u"Dravelin");
    EXPECT_EQ(CMainFrameBase::ApplicationIdOfFile(File("theirs.DEG")), 7);
    // A file that does not exist yields id 0 instead of an error.
    EXPECT_EQ(CMainFrameBase::ApplicationIdOfFile(File("nowhere.DEG")), 0);

    chosen = {"ours.DEG", "theirs.DEG", "ours2.DEG"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1016));
    ui::test::ProcessPending();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, 3);
    EXPECT_EQ(requests[0].mustExist, 1);
    // Both files of application 2 arrive in a single call, in the order chosen; theirs.DEG belongs
    // to application 7 and is left out.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 5570);
    EXPECT_EQ(calls[0].second, (std::vector<CFileSpec>{File("ours.DEG"), File("ours2.DEG")}));
}

TEST_F(ImportExport, AuditTrailOffersTheCurrentDatabaseThenTheArchives) {
    frame->RegisterDocumentKind(300, 725, u"*.DEG", false, false);
    const std::filesystem::path ini(folder.File("Dravelin.INI"));
    // Only the first two count as archives. The others fail on one point each: another stem,
    // nothing after the dash, another extension. The lower-case .db3 shows that the extension's
    // case does not matter.
    for (const char* name : {"Dravelin-2025.DB3", "Dravelin-old.db3", "Other-1.DB3", "Dravelin-.DB3", "Dravelin-x.TXT"})
        Spit(ini.parent_path() / name, "");
    std::vector<CFileSpec> offered;
    CFileSpec destination;
    FileReportServices().runAuditTrailReport = [&](unsigned templateId, const CFileSpec& to, unsigned titleId,
                                                   const std::vector<CFileSpec>& databases) {
        EXPECT_EQ(templateId, 1267u);
        EXPECT_EQ(titleId, 3674u);
        destination = to;
        offered = databases;
    };
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1295));
    ui::test::ProcessPending();
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    FileReportServices() = SFileReportServices();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].GetFileName(), CStr(u"Dravelin.DB3"));
    std::vector<std::u16string> archives{offered[1].GetFileName().Str(), offered[2].GetFileName().Str()};
    // Directory order is unspecified, so the archives are sorted before comparing; only the
    // current database has a fixed place, the first.
    std::sort(archives.begin(), archives.end());
    EXPECT_EQ(archives, (std::vector<std::u16string>{u"Dravelin-2025.DB3", u"Dravelin-old.db3"}));
    EXPECT_EQ(destination.GetFileName(), CStr(u"audit-trail.*"));
}

TEST_F(ImportExport, ListFilesHandsTheChosenFilesToTheListReport) {
    frame->RegisterDocumentKind(300, 725, u"*.DEG", false, false);
    std::vector<CFileSpec> listed;
    CStr title;
    FileReportServices().buildFileListReport = [&](const CStr& t, const std::vector<CFileSpec>& files, IReportDestination*) {
        title = t;
        listed = files;
    };
    // These files are never created: the report hook receives just their names, and nothing here
    // opens them.
    chosen = {"a.DEG", "b.DEG"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1011));
    ui::test::ProcessPending();
    chosen.clear();
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1011));  // cancelled: no report
    ui::test::ProcessPending();
    FileReportServices() = SFileReportServices();
    // Two dialogs were shown, the second one cancelled. Had it produced a report, the hook would
    // have overwritten listed and the last check would fail.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, 7);
    EXPECT_TRUE(Holds(requests[0].reportPattern, "LIST.LST"));
    EXPECT_EQ(title, CStr(u"List Files"));
    EXPECT_EQ(listed, (std::vector<CFileSpec>{File("a.DEG"), File("b.DEG")}));
}
