// The separate Po and T page opened in its document window over an adsorptive folder of 500
// "*.ADP" files (the tube gas combo lists them all), up to the first idle pass of the message
// loop, against the same template made as a plain child dialog in the same run.

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/CAdsorptiveComboBox.h"
#include "conditions/editors/CSeparatePoAndTEditor.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "platform/sys/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/ConditionsEditors.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPoTBenchFiles = 500;

CFileSpec PoTBenchSpec(const std::filesystem::path& p) { return CFileSpec(CStr::FromUtf8(p.string())); }

// A settings folder whose adsorptive folder holds the files, for the whole run.
struct PoTBenchSandbox {
    // The two scoped members are given raw pointers to the object declared just before them, so
    // that object must outlive them. The destructor keeps to this.
    std::filesystem::path root;
    std::unique_ptr<CDefaults> defaults;
    std::unique_ptr<CScopedDefaults> scopedDefaults;
    std::unique_ptr<CFileSubsystem> subsystem;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles;

    // Builds the whole environment in order: folders, registry variables, ini file, registry
    // entry, defaults, file subsystem, file manager, and then the adsorptive files. A failed check
    // aborts the process, because a page timed over an incomplete folder would give a meaningless
    // figure.
    PoTBenchSandbox() {
        namespace fs = std::filesystem;
        // The process id in the folder name keeps two runs at the same time from sharing files.
        root = fs::temp_directory_path() / ("dravelin-pot-bench-" + std::to_string(::getpid()));
        for (const char* sub : {"prog", "ini/data", "ini/param", "ini/service/userdiag", "ini/service/template", "ini/Libraries"})
            fs::create_directories(root / sub);
        ::setenv("DRAVELIN_REGISTRY_USER", (root / "user.reg").c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", (root / "machine.reg").c_str(), 1);
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before CDefaults is constructed.
        std::ofstream(root / "ini" / "dravelin.ini") << "[private]\n";
        const CFileSpec program = PoTBenchSpec(root / "prog" / "dravelin");
        std::string key = IniRegistryKey(program).ToUtf8();
        // The key goes between brackets without its last character. pop_back needs a key that is
        // not empty.
        key.pop_back();
        // Append mode keeps whatever the registry file already holds. The entry maps the program
        // folder, prefixed with "v", to the sandbox's ini folder with a closing slash, and it must
        // be written before CDefaults is made from the same program path.
        std::ofstream(sys::RegistryFile(sys::RegistryRoot::CurrentUser), std::ios::app)
            << "[" << key << "]\nv" << program.GetFolderPath().ToUtf8() << "=\"" << (root / "ini").string() << "/\"\n";
        defaults = std::make_unique<CDefaults>(program);
        if (!defaults->IsValid()) std::abort();
        scopedDefaults = std::make_unique<CScopedDefaults>(defaults.get());
        subsystem = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem->BuildDirectoryInfos();
        scopedFiles = std::make_unique<CScopedFileSubsystem>(subsystem.get());
        CFileManager::GetInstance()->SetApplicationItems({{0, u"Dravelin", 2}});
        CFileManager::GetInstance()->RegisterApplicationName(320, u"Dravelin");
        RegisterAllSubsetOptions();
        const std::filesystem::path folder = subsystem->GetDirectoryForType(0).ToUtf8();
        for (int i = 0; i < kPoTBenchFiles; ++i) {
            // For i = 7 this makes GAS7.ADP with the name "Gas 7" and the second name "G7", so
            // each file has its own title in the combo.
            CGasAdsAdsorptiveData doc(PoTBenchSpec(folder / ("GAS" + std::to_string(i) + ".ADP")), VHI_EXCLUSIVE, 320, u"N2");
            doc.SetName(CStr::FromUtf8("Gas " + std::to_string(i)));
            doc.SetSecondName(CStr::FromUtf8("G" + std::to_string(i)));
            if (doc.SaveAs(CFileSpec()) != 1) std::abort();
        }
        // The first page of a run reads the folder's records once; the figure is the page
        // opened again, as the user opens it after that.
        if (GetAdsorptiveFileCache().size() != kPoTBenchFiles) std::abort();
    }
    // Releases in reverse: each scoped object goes before the object it points to, and the folder
    // is removed only after the objects that worked on it are gone.
    ~PoTBenchSandbox() {
        scopedFiles.reset();
        subsystem.reset();
        CFileManager::DeleteInstance();
        scopedDefaults.reset();
        defaults.reset();
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// A document not on disk whose page is the separate Po and T page.
class PoTBenchHolder : public CCoordSubset {
public:
    // Members are built in declaration order, so adsorptive exists before section receives its
    // address, and it is destroyed after section.
    PoTBenchHolder() : adsorptive(this), section(this, &adsorptive) {}
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
    int CreateEditors(CContainer* container) override {
        // The page is kept as a plain pointer for the benchmark to look at; this class never
        // deletes it.
        page = new CSeparatePoAndTEditor(res::IDD_POT_SEPARATE, &section, container, false);
        return 1;
    }
    CPsatAdsorptiveData adsorptive;
    PoAndTDC section;
    // Null until CreateEditors has run, which lets the benchmark tell whether opening the frame
    // produced a page.
    CSeparatePoAndTEditor* page = nullptr;
};

// The first call builds the sandbox and then the main frame; later calls return the same frame.
// Both benchmarks therefore share one set of files, and whichever runs first pays for it before
// its timed loop.
ui::MdiFrameWindow& PoTBenchFrame() {
    static ui::MdiFrameWindow* frame = [] {
        static PoTBenchSandbox sandbox;
        auto* f = new ui::MdiFrameWindow;
        f->CreateFrame(u"Station", {0, 0, 1000, 760});
        f->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(f->GetHandle());
        return f;
    }();
    return *frame;
}

// Pumps messages until the application reports its first idle pass, which is the end point of both
// measurements.
void PoTBenchRunToFirstIdle() {
    ui::Application& app = ui::Application::Instance();
    bool idle = false;
    app.SetIdleHandler([&idle](long) {
        idle = true;
        return false;
    });
    // The posted message gives PumpMessage something to handle even when the queue is otherwise
    // empty, so the loop can get to the idle pass.
    ui::PostMessage(PoTBenchFrame().GetHandle(), ui::WM_NULL);
    while (!idle) app.PumpMessage();
    // The handler refers to the local variable idle, so it must be taken out before this function
    // returns.
    app.SetIdleHandler(nullptr);
}

// The baseline: the same template without the section, the combo's records or the container.
// Creation, the first idle pass and teardown are all inside the timed body, as in the page
// benchmark, so the two figures can be compared.
void BM_PoAndTFormAsPlainDialog(benchmark::State& state) {
    ui::Application::Instance();
    ui::MdiFrameWindow& main = PoTBenchFrame();
    for (auto _ : state) {
        ui::Window child;
        constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_OVERLAPPEDWINDOW;
        if (!child.Create(ui::WindowKind::MdiChild, u"", kStyle, {0, 0, 760, 520}, &main, 0)) state.SkipWithError("no child");
        ui::Dialog dialog(static_cast<unsigned>(res::IDD_POT_SEPARATE));
        if (!dialog.CreateChild(&child)) state.SkipWithError("no template");
        dialog.ShowWindow(ui::SW_SHOW);
        PoTBenchRunToFirstIdle();
        child.DestroyWindow();
        ui::test::ProcessPending();
    }
}
BENCHMARK(BM_PoAndTFormAsPlainDialog)->Unit(benchmark::kMillisecond);

void BM_SeparatePoAndTPageOver500Files(benchmark::State& state) {
    ui::Application::Instance();
    // Called for its side effect: the sandbox and frame exist before timing starts, so writing the
    // files is not counted.
    PoTBenchFrame();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto* holder = new PoTBenchHolder;
        CContainer container(holder, true);
        if (!container.CreateChildFrame({0, 0, 760, 520}) || !holder->page) state.SkipWithError("not opened");
        PoTBenchRunToFirstIdle();
        // Read while the page still exists, since DestroyWindow follows. The last iteration's
        // count is the one checked after the loop.
        if (holder->page && holder->page->GetTubeGasCombo()) listed = holder->page->GetTubeGasCombo()->GetRecords().size();
        container.DestroyWindow();
        ui::test::ProcessPending();
    }
    // FillList adds one record when no file's title equals the section's name, or when that name
    // is empty, so 500 files give 501. The count found is printed because the skip message below
    // does not carry it.
    if (listed != kPoTBenchFiles + 1) std::fprintf(stderr, "listed %zu\n", listed);
    // The files and the current-name record.
    if (listed != kPoTBenchFiles + 1) state.SkipWithError("the combo did not list every file");
}
BENCHMARK(BM_SeparatePoAndTPageOver500Files)->Unit(benchmark::kMillisecond);

} // namespace
