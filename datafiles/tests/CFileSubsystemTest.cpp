/*
 * Runs CFileSubsystem through its life: folder records per kind, settings, menu commands, template
 * objects, the idle queue and report lists. Make prepares the folders and the .INI text, then
 * builds the subsystem and connects it to menu_. Command sends a menu command through that event
 * server, Stored reads the result from the file, and Close destroys the subsystem, which saves its
 * settings. Template objects come from hooks, which have to be set before CreateTypeSubsets. The
 * idle queue and the report lists show what the subsystem does at its end with objects it was
 * handed.
 */
#include "DefaultsFixture.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CInteruptFunc.h"
#include "datafiles/SInterruptQueue.h"
#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <fstream>

namespace {

class FileSubsystem : public DefaultsFixture {
protected:
    // The program's set-up: kinds 11, 16, 21 and 22 removed, folders built and settings loaded.
    CFileSubsystem& Make(const std::string& ini = "[private]\n") {
        // A record whose sub-folder is missing would fall back to the .INI folder and log a
        // message, which would upset the tests that compare folders.
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults(ini);
        // A test that calls Make twice should call Close in between. This assignment builds the
        // new subsystem before it destroys the old one, whose save would then land on top of the
        // fresh .INI text.
        subsystem_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        // Kinds are removed before the records are built, so that no record is made for them.
        subsystem_->RemoveDirectoryKinds({11, 16, 21, 22});
        subsystem_->BuildDirectoryInfos();
        subsystem_->InstallMenuHandlers(menu_);
        return *subsystem_;
    }
    // Destroying the subsystem saves its settings.
    void Close() { subsystem_.reset(); }
    std::optional<std::u16string> Stored(const char16_t* key, const char16_t* section = u"private") {
        return sys::ProfileValue(Path("ini/dravelin.ini"), section, key);
    }
    // Sends the command the way a menu would, without a window. A result of 1 means that the
    // command was handled, even if it changed nothing.
    int Command(unsigned id) { return menu_.Notify(nullptr, CEventServer::EV_COMMAND, id, 0); }

    // Declared before subsystem_ and so destroyed after it: the event server is still there while
    // the subsystem that installed handlers in it goes away.
    CEventServer menu_;
    std::unique_ptr<CFileSubsystem> subsystem_;
};

TEST_F(FileSubsystem, FolderRecordsOfTheKindsAndFileTypes) {
    CFileSubsystem& files = Make();
    EXPECT_TRUE(files.IsInitialised());
    EXPECT_FALSE(files.HasDirectoryInfo(11));
    // A removed kind still gives a record to refer to, with empty name and folder, so callers tell
    // it apart by its content and not by a null pointer.
    EXPECT_TRUE(files.FindDirectoryInfo(11).GetName().IsEmpty());
    EXPECT_TRUE(files.FindDirectoryInfo(11).GetFolder().IsEmpty());
    const CFileSelectorInfo& samples = files.FindDirectoryInfo(1);
    EXPECT_EQ(samples.GetName(), CStr(u"SampleDirectoryInfo"));
    EXPECT_EQ(samples.GetFolder(), Folder("ini/data"));
    EXPECT_EQ(samples.GetFilter(), CStr(u"*.SMP"));
    EXPECT_EQ(files.FindDirectoryInfo(4).GetFolder(), Folder("ini/service/userdiag"));
    EXPECT_EQ(files.FindDirectoryInfo(8).GetFolder(), Folder("ini"));  // no sub-folder
    EXPECT_EQ(files.FindDirectoryInfoForFileType(45).GetName(), CStr(u"ParamDirectoryInfo"));
    // Type 3 leads to no folder record, and type 7 belongs to a removed kind; both give the same
    // empty record as a removed kind does.
    EXPECT_TRUE(files.FindDirectoryInfoForFileType(3).GetName().IsEmpty());
    EXPECT_TRUE(files.FindDirectoryInfoForFileType(7).GetName().IsEmpty());  // kind 21 was removed
    EXPECT_TRUE(script_.Seen().empty());
    Close();
    // Read after Close, because the end of the subsystem is what saves the records.
    EXPECT_EQ(Stored(u"Directory", u"SampleDirectoryInfo"), Folder("ini/data").Str());
    EXPECT_EQ(Stored(u"Status", u"ParamDirectoryInfo"), std::u16string(u"0"));
    EXPECT_FALSE(Stored(u"Directory", u"ReferenceDirectoryInfo"));
}

TEST_F(FileSubsystem, MissingFolderIsReportedAndFallsBackToTheIniFolder) {
    // The folder "gone" is not created, so each of the two sections names a missing folder.
    const std::string ini = "[private]\n[SampleDirectoryInfo]\nDirectory=" + Path("gone") + "/\n"
                            "[MethodDirectoryInfo]\nDirectory=" + Path("gone") + "/\n";
    std::filesystem::remove_all(root_ / "ini" / "param");
    // Make() creates "param" again; build the files by hand to keep it missing.
    for (const char* sub : {"data", "service/userdiag", "service/template", "Libraries"})
        std::filesystem::create_directories(root_ / "ini" / sub);
    ValidDefaults(ini);
    CFileSubsystem files(u"Dravelin");
    // Kind 1 is left out of this list, so building the records reports the one missing folder of
    // SampleDirectoryInfo.
    files.RemoveDirectoryKinds({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    files.BuildDirectoryInfos();
    EXPECT_EQ(files.FindDirectoryInfo(1).GetFolder(), Folder("ini/data"));  // its own sub-folder
    EXPECT_EQ(Stored(u"Directory", u"SampleDirectoryInfo"), Folder("ini/data").Str());
    // Kind 2 is gone here; its record alone shows the second fallback: the .INI folder itself.
    CFileSelectorInfo method(u"MethodDirectoryInfo", u"param", u"*.MTH", 0, 1944);
    // "param" is missing too, so the sub-folder step fails and the .INI folder is taken.
    method.LoadFromIni(GetDefaults()->GetIniFile(), GetDefaults()->GetIniFolder().GetFolderPath(), GetDefaults()->GetIniFolder());
    EXPECT_EQ(method.GetFolder(), Folder("ini"));
    EXPECT_EQ(method.GetFilter(), CStr(u"*.MTH"));
    // One entry comes from BuildDirectoryInfos and one from the record loaded by hand; both name
    // the missing folder.
    ASSERT_EQ(PendingLogEntries().size(), 2u);
    for (const SLogEntry& entry : PendingLogEntries())
        EXPECT_NE(entry.text.Str().find(CStr::FromUtf8(Path("gone")).Str()), std::u16string::npos);
}

struct OptionCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* ini;
    // The destination and flag fields hold the expected results for the text in ini.
    std::uint16_t exportDest;
    std::uint16_t reportDest;
    bool cupFlag;
    bool asphaltFlag;
};

// Cases print by name, not as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class FileSubsystemOptions : public FileSubsystem, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(FileSubsystemOptions, LoadsDestinationsAndOptionalFlags) {
    const OptionCase& c = GetParam();
    CFileSubsystem& files = Make(std::string("[private]\n") + c.ini);
    EXPECT_EQ(files.GetExportDestination(), c.exportDest);
    EXPECT_EQ(files.GetReportDestination(), c.reportDest);
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_CUP_PROPERTIES), c.cupFlag ? 1 : 0);
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_ASPHALT), c.asphaltFlag ? 1 : 0);
}

// A missing ExportDest gives 2, but one out of range gives 0: 7 and -1 both end at 0, not at the
// default. For the flags, a value other than zero switches on, as ShowAsphaltOption=5 shows.
INSTANTIATE_TEST_SUITE_P(Cases, FileSubsystemOptions,
                         ::testing::Values(OptionCase{"Defaults", "", 2, 0, false, false},
                                           OptionCase{"OutOfRange", "ExportDest=7\nReportDest=-1\n", 0, 0, false, false},
                                           OptionCase{"InRange", "ExportDest=1\nReportDest=2\n", 1, 2, false, false},
                                           OptionCase{"FlagsOn", "ShowCupProperties=1\nShowAsphaltOption=5\n", 2, 0, true, true},
                                           OptionCase{"ZeroKeepsFlagOff", "ShowCupProperties=0\n", 2, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSubsystem, OptionalSettingIsWrittenOnlyOnceItHasAValue) {
    CFileSubsystem& files = Make();
    EXPECT_FALSE(files.GetShowCupProperties().has_value());
    Close();
    // An optional setting without a value leaves no key behind, while a plain one such as
    // ExportDest is saved with its default of 2.
    EXPECT_FALSE(Stored(u"ShowCupProperties"));
    EXPECT_EQ(Stored(u"ExportDest"), std::u16string(u"2"));

    CFileSubsystem& again = Make();
    // The first toggle goes from no value to 1, the second from 1 to 0. Zero is a value of its own
    // from then on, so the setting stays in the file.
    EXPECT_EQ(Command(CFileSubsystem::CMD_SHOW_CUP_PROPERTIES), 1);
    EXPECT_EQ(Stored(u"ShowCupProperties"), std::u16string(u"1"));  // written at once
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_CUP_PROPERTIES), 1);
    EXPECT_EQ(Command(CFileSubsystem::CMD_SHOW_CUP_PROPERTIES), 1);
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_CUP_PROPERTIES), 0);
    EXPECT_EQ(again.GetShowCupProperties(), std::optional<std::uint8_t>(0));
    // Toggles of plain settings and of the splash setting.
    EXPECT_EQ(Command(CFileSubsystem::CMD_WARN_IF_NO_SHIELD), 1);
    EXPECT_FALSE(again.IsWarnIfNoShield());
    EXPECT_EQ(Stored(u"WarnIfNoShield"), std::u16string(u"0"));
    // The splash setting starts off and the shield warning starts on, so one toggle each shows
    // both directions.
    EXPECT_FALSE(again.IsShowSplash());
    EXPECT_EQ(Command(CFileSubsystem::CMD_SHOW_SPLASH), 1);
    EXPECT_TRUE(again.IsShowSplash());
    Close();
    EXPECT_EQ(Stored(u"ShowCupProperties"), std::u16string(u"0"));
}

TEST_F(FileSubsystem, PresentationChangesNeedThePasswordWhileRestricted) {
    CFileSubsystem& files = Make("[private]\nRestrictUser=1\nUserType=1\n");
    // Collects the flag of each password request, so the end of the test can check which commands
    // asked and in what order.
    std::vector<int> asked;
    bool pass = false;
    CFileSubsystem::SHooks hooks;
    // Captures by reference: setting pass later changes the answer without installing the hooks
    // again.
    hooks.presentationPassword = [&](ui::HWND, int flag) {
        asked.push_back(flag);
        return pass;
    };
    files.SetHooks(hooks);
    // The command still returns 1 when the password is refused; the refusal shows in the settings,
    // which stay as they were.
    EXPECT_EQ(Command(CFileSubsystem::CMD_UNRESTRICTED), 1);  // cancelled: nothing changes
    EXPECT_TRUE(files.IsRestrictUser());
    EXPECT_EQ(files.GetUserType(), 1);
    EXPECT_EQ(Stored(u"UserType"), std::u16string(u"1"));
    pass = true;
    EXPECT_EQ(Command(CFileSubsystem::CMD_UNRESTRICTED), 1);
    EXPECT_FALSE(files.IsRestrictUser());
    EXPECT_EQ(files.GetUserType(), 0);
    EXPECT_EQ(Stored(u"UserType"), std::u16string(u"0"));
    EXPECT_EQ(Stored(u"RestrictUser"), std::u16string(u"0"));
    // Unrestricted, only restricting asks (with flag 0); the expert choice does not.
    EXPECT_EQ(Command(CFileSubsystem::CMD_UNRESTRICTED_EXPERT), 1);
    EXPECT_EQ(files.GetUserType(), 1);
    EXPECT_EQ(Command(CFileSubsystem::CMD_RESTRICT_USER), 1);
    EXPECT_TRUE(files.IsRestrictUser());
    // Restricting also puts the user type back, here from 1 to 0.
    EXPECT_EQ(files.GetUserType(), 0);
    // The two attempts to lift the restriction asked with flag 1, restricting with flag 0. The
    // expert command added no entry.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 0}));
}

TEST_F(FileSubsystem, TemplateObjectsComeFromTheApplicationAndStandInForTypesWithout) {
    CFileSubsystem& files = Make();
    ScopedSubsetOptionsRegistry options;
    RegisterAllSubsetOptions();
    CFileSpec made;
    int next = 0;
    CFileSubsystem::SHooks hooks;
    // The object is handed over to the subsystem: the test does not delete it. It is loaded with
    // Reload before it is returned.
    hooks.createSampleObject = [&](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
        made = spec;
        auto* object = new TestObject(300, spec, mode);
        object->Reload();
        return object;
    };
    // Returning null tells the subsystem that there are no further templates, so the hook is
    // called once here.
    hooks.createNextTemplateObject = [&](const CFileSpec&, std::int32_t) -> CCoordSubset* {
        ++next;
        return nullptr;
    };
    files.SetHooks(hooks);
    // Until CreateTypeSubsets has run there is no sample template to stand in, so the lookup gives
    // null.
    EXPECT_EQ(files.GetTypeSubset(0), nullptr);
    ASSERT_EQ(files.CreateTypeSubsets(), 1);
    EXPECT_EQ(made.GetFullPath(), Folder("ini") + u"dravelin.SMP");
    EXPECT_TRUE(made.Exists());  // a missing template file is made
    EXPECT_EQ(next, 1);
    CCoordSubset* sample = files.GetTypeSubset(300);
    ASSERT_NE(sample, nullptr);
    // Type 0 and a type without a template both give the sample template, so a caller gets an
    // object for any of the types tried here.
    EXPECT_EQ(files.GetTypeSubset(0), sample);
    EXPECT_EQ(files.GetTypeSubset(1234), sample);
    // A file is recognised as a template by its path; another name in the same folder gives type
    // 0.
    EXPECT_EQ(files.GetTemplateTypeOfFile(made), 300);
    EXPECT_EQ(files.GetTemplateTypeOfFile(CFileSpec(Folder("ini") + u"other.SMP")), 0);
}

// A sample template of any type id.
class NumberedTemplate : public SmallSample {
public:
    // While the SmallSample constructor runs, this class's GetSubsetId is not in effect and type
    // is not set. Work that needs the number has to wait until construction is over, so the hooks
    // call Reload afterwards.
    NumberedTemplate(std::uint16_t type, const CFileSpec& spec, std::int32_t mode)
        : SmallSample(spec, mode), type(type) {}
    std::uint16_t GetSubsetId() const override { return type; }
    std::uint16_t type;
};

TEST_F(FileSubsystem, AdvancingSampleNamesMovesEveryTemplatePastTakenNames) {
    CFileSubsystem& files = Make();
    CScopedFileSubsystem global(&files);
    ScopedSubsetOptionsRegistry options;
    RegisterAllSubsetOptions();
    bool second = false;
    CFileSubsystem::SHooks hooks;
    hooks.createSampleObject = [&](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
        auto* object = new NumberedTemplate(300, spec, mode);
        object->Reload();
        return object;
    };
    hooks.createNextTemplateObject = [&](const CFileSpec&, std::int32_t mode) -> CCoordSubset* {
        // The exchange returns the old value and sets the flag: the first call makes template 310,
        // the second returns null and ends the series.
        if (std::exchange(second, true)) return nullptr;
        auto* object = new NumberedTemplate(310, CFileSpec(Folder("ini") + u"second.SMP"), mode);
        object->Reload();
        return object;
    };
    files.SetHooks(hooks);
    ASSERT_EQ(files.CreateTypeSubsets(), 1);
    // A missing template would be hidden by the sample standing in for it, but then 300 and 310
    // would share one counter and the different results below could not both hold. The cast throws
    // if the object is no CSampleBase.
    auto numbering = [&](std::uint16_t type) -> NewSampleIDControl& {
        return dynamic_cast<CSampleBase&>(*files.GetTypeSubset(type)).GetNumbering();
    };
    // The tilde is the place of the counter, so "A~" with counter 0 names A0.
    numbering(300).SetIdTemplate(CStr(u"A~"));
    numbering(310).SetIdTemplate(CStr(u"B~"));
    const std::filesystem::path folder = root_ / "ini" / "data";
    // Each stream is a temporary, closed at the end of its statement, so the files are on disk
    // before the names are tried. C0 matches neither template and must have no effect.
    for (const char* taken : {"A0.SMP", "A1.SMP", "B0.SMP", "C0.SMP"}) std::ofstream(folder / taken) << "x";

    const CFileSpec path(Folder("ini/data") + u"new.SMP");
    files.AdvanceSampleFileNames(path);
    // A0 and A1 are taken, so the first template moves on to A2. B0 is taken and B1 is free, so
    // the second stops at 1.
    EXPECT_EQ(numbering(300).GetCounter(), 2u);
    EXPECT_EQ(numbering(310).GetCounter(), 1u);
    EXPECT_EQ(path.GetFileName(), u"new.SMP");
    // Names already free: nothing moves.
    files.AdvanceSampleFileNames(path);
    // A2 and B1 were not created, so they are still free and a second call must not count further.
    EXPECT_EQ(numbering(300).GetCounter(), 2u);
    EXPECT_EQ(numbering(310).GetCounter(), 1u);
}

TEST_F(FileSubsystem, TemplateThatCannotBeMadeFailsTheStep) {
    CFileSubsystem& files = Make();
    EXPECT_EQ(files.CreateTypeSubsets(), 0);  // no application hook
    CFileSubsystem::SHooks hooks;
    // A hook that returns null fails the step just as a missing hook does, and no sample template
    // is left behind.
    hooks.createSampleObject = [](const CFileSpec&, std::int32_t) -> CCoordSubset* { return nullptr; };
    files.SetHooks(hooks);
    EXPECT_EQ(files.CreateTypeSubsets(), 0);
    EXPECT_EQ(files.GetTypeSubset(0), nullptr);
}

// A job that counts its steps and whether it was aborted.
class CountingJob : public CInteruptFunc {
public:
    // The counters belong to the test, so they can still be read once the job has ended. They must
    // outlive the job, which is why the test calls Close before it returns.
    CountingJob(int& steps, int& aborted) : steps_(steps), aborted_(aborted) {}
    // Returning itself keeps the job in the queue. It does not finish on its own, so it is still
    // there to be aborted when the subsystem closes.
    CInteruptFunc* RunStep() override {
        ++steps_;
        return this;
    }
    // Counts first, so that the object is not touched again after the base class has done its
    // part.
    void Abort() override {
        ++aborted_;
        CInteruptFunc::Abort();
    }

private:
    int& steps_;
    int& aborted_;
};

// The subsystem's idle queues run in the idle step while it lives; its end aborts what is left.
TEST_F(FileSubsystem, IdleQueueRunsJobsAndItsEndAbortsThem) {
    CFileSubsystem& files = Make();
    SInterruptQueue* queue = files.GetIdleQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->tag, 4);
    // With no job waiting the idle step reports false; it reports true once it has run one.
    EXPECT_FALSE(RunInterruptQueues());
    int steps = 0, aborted = 0;
    queue->Add(new CountingJob(steps, aborted));
    EXPECT_TRUE(RunInterruptQueues());
    EXPECT_EQ(steps, 1);
    Close();
    EXPECT_EQ(aborted, 1);
    // The queue went with the subsystem, so the idle step finds nothing to run. The pointer in
    // queue must not be used after Close.
    EXPECT_FALSE(RunInterruptQueues());
}

// The report model's list of report types; only its identity matters here.
} // namespace
// Defined at global scope: inside the unnamed namespace it would be a different type from the one
// CFileSubsystem's functions take.
class CReportListBase {
public:
    // Recorded at release, so a list can still be named after it has been deleted.
    int id = 0;
};
namespace {

TEST_F(FileSubsystem, ReportListsKeepTheFirstOfATypeAndAreReleasedAtTheEnd) {
    std::vector<int> released;
    auto list = [](int id) {
        auto* l = new CReportListBase;
        l->id = id;
        return l;
    };
    CFileSubsystem& files = Make();
    CReportListBase* refused = list(1);
    // Without a release function the list is refused and stays with the caller, who has to delete
    // it.
    EXPECT_FALSE(files.RegisterReportList(300, refused));  // nobody could release it
    delete refused;
    // The setting is static and captures a local vector, so it is set back to null before the test
    // ends.
    CFileSubsystem::SetReportListRelease([&](CReportListBase* l) {
        released.push_back(l->id);
        delete l;
    });
    CReportListBase* first = list(1);
    CReportListBase* second = list(2);
    EXPECT_TRUE(files.RegisterReportList(300, first));
    // The first list of a type stays. The refused one still belongs to the test, which deletes it
    // below.
    EXPECT_FALSE(files.RegisterReportList(300, second));
    EXPECT_TRUE(files.RegisterReportList(45, list(3)));
    EXPECT_EQ(files.GetReportList(300), first);
    EXPECT_EQ(files.GetReportList(12), nullptr);
    delete second;
    // Each list keeps the release it was taken with.
    CFileSubsystem::SetReportListRelease(nullptr);
    Close();
    // Sorted because the order of release does not matter here. List 2 was refused, so it must not
    // appear.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{1, 3}));
}

} // namespace
