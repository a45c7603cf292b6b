// The file combos over a folder of 2,000 adsorptive files ("*.ADP"), each against the folder's
// names listed by std::filesystem into a plain combo of the same template, in the same run:
// - a file combo's forced refresh (the folder database's search, the filters, the lines);
// - the adsorptive file cache's first fill (search and mnemonics), made anew each time.
#include "datafiles/CDefaults.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Editor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAdsorptives = 2000;
constexpr int kBenchCombo = 1303;

// Runs while the program's statics are set up, before main, so the variable is in place when Qt
// creates its application object and picks its platform.
const bool kComboBenchOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0; }();

// Answers every question with its first choice (the folder database's "read them all?").
class ComboBenchSink : public CLogUIInterface {
public:
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry&, ui::Window*) override { return kAnswerFirst; }
};

// A folder tree with its own registry, settings and adsorptive files, and the two program services
// that work on it. Members are destroyed in reverse order, so each scoped object goes before the
// object whose pointer it was given; keep that order of declaration.
struct ComboSandbox {
    std::filesystem::path root;
    std::unique_ptr<CDefaults> defaults;
    std::unique_ptr<CScopedDefaults> scopedDefaults;
    std::unique_ptr<CFileSubsystem> subsystem;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles;

    ComboSandbox() {
        namespace fs = std::filesystem;
        ui::Application::Instance();
        InstallMessageLog(std::make_unique<ComboBenchSink>());
        // The process id keeps the folders of two simultaneous runs apart.
        root = fs::temp_directory_path() / ("dravelin-file-combo-bench-" + std::to_string(::getpid()));
        for (const char* sub : {"prog", "ini/data", "ini/param"}) fs::create_directories(root / sub);
        ::setenv("DRAVELIN_REGISTRY_USER", (root / "user.reg").c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", (root / "machine.reg").c_str(), 1);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // CDefaults is made.
        std::ofstream(root / "ini" / "dravelin.ini") << "[private]\n";
        const CFileSpec program(CStr::FromUtf8((root / "prog" / "dravelin").string()));
        std::string key = IniRegistryKey(program).ToUtf8();
        key.pop_back();
        // Written only after both variables point into the sandbox. The entry pairs the program's
        // folder with the sandbox's ini folder and has to be there before CDefaults is made from
        // the same program path.
        std::ofstream(sys::RegistryFile(sys::RegistryRoot::CurrentUser), std::ios::app)
            << "[" << key << "]\nv" << program.GetFolderPath().ToUtf8() << "=\"" << (root / "ini").string() << "/\"\n";
        defaults = std::make_unique<CDefaults>(program);
        if (!defaults->IsValid()) std::abort();
        scopedDefaults = std::make_unique<CScopedDefaults>(defaults.get());
        subsystem = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem->BuildDirectoryInfos();
        scopedFiles = std::make_unique<CScopedFileSubsystem>(subsystem.get());
        CFileManager::GetInstance()->SetApplicationItems({{0, u"Dravelin", 2}});
        // File 41 holds "Gas number 41" and the mnemonic "G1": the remainder by 40 gives 40
        // different mnemonics, each shared by 50 of the 2,000 files.
        for (int i = 0; i < kAdsorptives; ++i)
            std::ofstream(root / "ini" / "param" / ("gas-" + std::to_string(i) + ".ADP"))
                << "Dravelin|Gas number " << i << "|G" << (i % 40) << "|0\n";
        // Adsorptive files whose attributes are their text: type, description, mnemonic, 10.
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line, field;
            std::getline(in, line);
            std::stringstream parts(line);
            // The ids pair with the fields in order: for file 41, attribute 4 gets "Gas number
            // 41", 6 gets "G1" and 10 gets "0". A line with fewer fields leaves the remaining
            // attributes unset.
            for (std::int16_t id : {0, 4, 6, 10})
                if (std::getline(parts, field, '|')) group.SetAttribute(id, CStr::FromUtf8(field));
            return true;
        };
        GetAdsorptiveFileCache();  // the folder database is made and filled once, here
    }
    ~ComboSandbox() { std::filesystem::remove_all(root); }
    std::filesystem::path Folder() const { return root / "ini" / "param"; }
};

// Built at the first call and shared by the three benchmarks, which call this before their timed
// loops, so writing the 2,000 files is not measured.
ComboSandbox& TheComboSandbox() {
    static ComboSandbox sandbox;
    return sandbox;
}

// The baseline: the folder's "*.ADP" names into a plain combo.
void BM_NamesIntoPlainCombo(benchmark::State& state) {
    // Comes first because building the sandbox also makes the application object, which has to
    // exist before the dialog.
    ComboSandbox& sandbox = TheComboSandbox();
    ui::Dialog dialog(res::IDD_TEST_LISTS);
    if (!dialog.Create()) state.SkipWithError("no template");
    const ui::HWND combo = dialog.GetDlgItemHandle(kBenchCombo);
    for (auto _ : state) {
        // Emptied on each pass; otherwise the list would grow by 2,000 lines every time.
        ui::SendMessage(combo, ui::CB_RESETCONTENT);
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.Folder())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".ADP") continue;
            const std::u16string name = entry.path().filename().u16string();
            const auto at = ui::SendMessage(combo, ui::CB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(name.c_str()));
            // The number goes to the position CB_ADDSTRING returned, which in a sorted combo need
            // not be the last line.
            ui::SendMessage(combo, ui::CB_SETITEMDATA, static_cast<ui::WParam>(at), n++);
        }
        benchmark::DoNotOptimize(ui::SendMessage(combo, ui::CB_GETCOUNT));
    }
    dialog.DestroyWindow();
    ui::test::ProcessPending();
}
BENCHMARK(BM_NamesIntoPlainCombo)->Unit(benchmark::kMillisecond);

void BM_FileComboForcedRefresh(benchmark::State& state) {
    ComboSandbox& sandbox = TheComboSandbox();
    // Declared before the dialog, so that it outlives the dialog and the field bound to it.
    CStr bound;
    CVHFormDialog dialog(nullptr, static_cast<int>(res::IDD_TEST_LISTS));
    auto* combo = dialog.AddTypedField(new CFileSelectComboField(
        kBenchCombo, sandbox.subsystem->FindDirectoryInfoForFileType(5), bound, u"*.ADP", false, CStr()));
    // SkipWithError does not leave the function, but the timed loop then makes no pass and control
    // goes on to the clean-up.
    if (!dialog.Create(nullptr)) state.SkipWithError("no template");
    for (auto _ : state) {
        combo->Refresh(true);
        benchmark::DoNotOptimize(combo->GetFiles().size());
    }
    state.counters["lines"] = static_cast<double>(combo->GetFiles().size());
    dialog.DestroyWindow();
    ui::test::ProcessPending();
}
BENCHMARK(BM_FileComboForcedRefresh)->Unit(benchmark::kMillisecond);

void BM_AdsorptiveCacheFirstFill(benchmark::State& state) {
    // Called for its effect: the cache needs the sandbox's settings and files in force.
    TheComboSandbox();
    std::size_t records = 0;
    for (auto _ : state) {
        // Without the reset, later passes would find the cache already filled. The reset itself is
        // inside the timed part.
        ResetAdsorptiveFileCache();
        records = GetAdsorptiveFileCache().size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_AdsorptiveCacheFirstFill)->Unit(benchmark::kMillisecond);

} // namespace
